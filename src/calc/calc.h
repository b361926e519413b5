// The calculation engine's entry: the figures of one budget line (mode "D")
// or of one job (mode "H") under a saved report definition.
//
// JCCALC fills twelve REAL slots and returns true; when the budget line, the
// job or the definition cannot be read it writes only slot 0 (the table: 1
// JCHeader, 2 JCCost, 3 JCLimits) and slot 1 (the read's error code) and
// returns false, and the caller hands those two slots to JCERROR and goes on
// with its next line. Slots a mode does not fill keep the caller's values.
// Any other mode shows a message and returns true with the slots untouched.
// Internally every figure is an exact decimal; only the slots are REALs.
//
// The engine runs on the calling thread, on that thread's file managers and
// record buffers, and leaves the buffers holding what it read last. With a
// limit ID the definition is read into the thread's JCLimits buffer; without
// one the figures are the stored ones, and the percent-complete step looks at
// whatever definition that buffer holds.
//
// A report wraps its loop of calls in a CalcRun: a table that cannot be
// opened is then reported once for the run, not once for every line, and
// JCERROR shows each of its messages once for the run. The company settings,
// a definition and the unposted batches it asks for are read once for the
// run too, at the first call that needs them, and stand for its later calls.
//
// The figures of many jobs at once come from JCCalcView (calc_view.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vlt::tables {
struct JCCostRecord;
}

namespace vltjc {

using CalcResults = std::array<double, 12>;

// Slots of a mode "D" call.
namespace line_slot {
inline constexpr int Percent = 0;
inline constexpr int Projected = 1;
inline constexpr int Cost = 2;
inline constexpr int Units = 3;
inline constexpr int StoredPercent = 4;
inline constexpr int OverUnder = 5;
inline constexpr int OverUnderToDate = 6;
inline constexpr int PercentWithCommitted = 7;
inline constexpr int Committed = 8;
inline constexpr int Revenue = 9;
inline constexpr int Labour = 10;
inline constexpr int Burden = 11;
}  // namespace line_slot

// Slots of a mode "H" call; slots 4 to 11 are not written.
namespace job_slot {
inline constexpr int Billed = 0;
inline constexpr int Received = 1;
inline constexpr int Retained = 2;
inline constexpr int Released = 3;
}  // namespace job_slot

// Slots of a failed call, and the table numbers slot 0 names.
namespace failure_slot {
inline constexpr int Table = 0;
inline constexpr int ErrorCode = 1;
}  // namespace failure_slot
namespace calc_table {
inline constexpr int JCHeader = 1;
inline constexpr int JCCost = 2;
inline constexpr int JCLimits = 3;
}  // namespace calc_table

// mode: "D" or "H" (trailing blanks ignored, case counts). key: the budget
// line's JCC.RecordID (mode "D") or the job's JCH.JobID (mode "H").
// useFieldReports: "Field Reports are Current" when its numeric value is 1.
// limitId: the saved definition whose options apply.
bool JCCALC(std::string_view mode, std::string_view key, CalcResults& results,
            std::optional<std::string_view> useFieldReports = std::nullopt,
            std::optional<std::uint32_t> limitId = std::nullopt);

// Mode "D" for a budget line the caller has read in the state of the company
// it holds (a ReadSnapshot around its walk): the line goes into the thread's
// JCCost buffer as it stands rather than being read again by its RecordID.
bool JCCALC(const vlt::tables::JCCostRecord& line, CalcResults& results,
            std::optional<std::string_view> useFieldReports = std::nullopt,
            std::optional<std::uint32_t> limitId = std::nullopt);

// The message of a failed JCCALC, from its slots 0 and 1. A file number of 0
// or less shows nothing; one that names no table of the engine halts the
// program (vlt::Halt).
void JCERROR(double fileNumber, double errorCode);

// One run of a report over the engine. While the outermost CalcRun of the
// thread lives, each table that cannot be opened is reported once, each
// JCERROR text is shown once, and what stays the same for the run is read
// once. Without one, a table is reported once for the life of the thread,
// JCERROR shows every message and every call reads afresh.
class CalcRun {
 public:
  CalcRun();
  ~CalcRun();
  CalcRun(const CalcRun&) = delete;
  CalcRun& operator=(const CalcRun&) = delete;
};

}  // namespace vltjc
