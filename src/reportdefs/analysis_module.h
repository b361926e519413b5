// What an analysis server shares with the reports it runs: the description
// of the definition being printed, the manager the user is restricted to,
// the run's retention totals and the activity-since queue.
//
// Each server keeps its own set, so a report never sees what the other
// server prepared; both live in the user session's report run (report_run.h),
// and the server hands its set to the report it calls. The server resets the
// set at the start of every run; it then stays as that run left it.
//
// ForcedManager applies to every report format, the custom job cost report
// ("P") included: a restricted user's run takes only jobs that have a
// JCManager row for that employee.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/runtime/decimal.h"
#include "platform/runtime/text.h"
#include "reportdefs/activity_queue.h"

namespace vltjc {

inline constexpr std::size_t kDescriptionWidth = 100;
inline constexpr std::size_t kDescriptionLines = 14;
// Lines 1 to 12 print in the page footer and follow "Report Parameters:" in
// an export; 13 and 14 are kept but never shown.
inline constexpr std::size_t kShownDescriptionLines = 12;

using DescriptionLine = vlt::Text<kDescriptionWidth>;
using LimitDescriptionLines = std::array<DescriptionLine, kDescriptionLines>;

struct AnalysisModule {
  LimitDescriptionLines LimitDescription{};
  std::int32_t ForcedManager = 0;  // PRE:EMPLOYEEID; 0: not restricted
  vlt::DecimalField<15, 2> GrandAmountRetained;
  vlt::DecimalField<15, 2> GrandRetentionOutstanding;
  ActivityQueue AQ;
};

}  // namespace vltjc
