// Audit rows: the one line a maintenance action leaves in the suite's audit
// table USERLOG, for every writer of the library (the job form and list, job
// duplication, budget lines, change orders, cost codes).
//
// An AuditLog fixes the user, the date, the time (from the clock, so tests
// pin it) and the area once; each write() then inserts one row with its
// description, cut to the 100 characters the table holds, under the next
// record number. All rows of one AuditLog thus carry the same date and time.
// Nothing is written unless the company's activity logging
// (GLO:LOGUSERACTIVITY) is 2. A failed insert raises the table's standard
// warning and the action being logged goes on: write() returns the code.
//
// The job form's descriptions are made here too, so the texts live in one
// place: a new job's row, and the rows of a changed job (one per changed
// field of the 23 it tracks, in their order, or one "Changed job (" row when
// only other fields changed); and the change-order form's rows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_job.h"

namespace vltjc {

inline constexpr std::string_view kAuditAreaJobSetup = "JC Job Setup";
inline constexpr std::string_view kAuditAreaCostCodes = "JC Cost Codes";

class AuditLog {
 public:
  explicit AuditLog(std::string_view area);

  // Logging is switched on for the company.
  bool enabled() const { return enabled_; }
  [[nodiscard]] int write(std::string_view description);

 private:
  bool enabled_;
  std::string userId_;
  std::int32_t date_;
  std::int32_t time_;
  std::string area_;
};

// "Added job (" & CLIP(ID) & ") " & name.
std::string addedJobText(const vlt::tables::JCHeaderRecord& job);
// The rows of a job saved after a change: `before` is the job as the form
// found it when it opened. None when nothing changed.
std::vector<std::string> changedJobTexts(const vlt::tables::JCHeaderRecord& before,
                                         const vlt::tables::JCHeaderRecord& after);

// "Inserted <status> Change Order: Job <job>, CO: <ID>, Description: <text>"
// and the first amount of approved, requested and budget change that is not
// zero.
std::string addedChangeOrderText(const vlt::tables::JCCOHRecord& order);
// One row per changed ID, status, description, date and amount (the total
// cost being the budget change): "Job <job>, Change Order <new ID>; Changed
// <what> from <old> to <new>". None when none of these changed.
std::vector<std::string> changedChangeOrderTexts(const vlt::tables::JCCOHRecord& before,
                                                 const vlt::tables::JCCOHRecord& after);

}  // namespace vltjc
