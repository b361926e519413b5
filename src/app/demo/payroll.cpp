/*
 * Two find-or-create lookups, for checks by employee and pay day and for time sheets by batch and
 * employee, each numbering its new records from 1 in order of first request.
 */
#include "app/demo/job.h"

namespace vltjc::demo {

Payroll::Check& Payroll::check(int employee, std::int32_t payDay) {
  const auto key = std::make_pair(employee, payDay);
  auto found = checkIndex_.find(key);
  if (found == checkIndex_.end()) {
    // The size before the push is the new record's position, so the index entry must be made
    // first.
    found = checkIndex_.emplace(key, checks_.size()).first;
    checks_.push_back(Check{static_cast<std::uint32_t>(checks_.size() + 1), employee, payDay, 0});
  }
  return checks_[found->second];
}

std::int32_t Payroll::timesheet(int batch, int employee) {
  const auto key = std::make_pair(batch, employee);
  auto found = timesheetIndex_.find(key);
  if (found == timesheetIndex_.end()) {
    found = timesheetIndex_.emplace(key, timesheets_.size()).first;
    timesheets_.push_back(Timesheet{static_cast<std::int32_t>(timesheets_.size() + 1), employee, batch});
  }
  return timesheets_[found->second].id;
}

}  // namespace vltjc::demo
