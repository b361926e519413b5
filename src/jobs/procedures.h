// The named procedures that job maintenance and the cost-code dictionary open
// from other subsystems: the budget-line, change-order, phase, wage-rate and
// manager forms, the budget tools, the code listings and equivalency table,
// the schedule, closing and report-builder windows; and the job listing and
// equipment usage reports the listing definitions print.
//
// One table holds them by name. A subsystem that builds one of them fills its
// entry; until then the entry is empty, and opening it says "<name> is not
// available yet." and answers "cancelled" (GLOBALRESPONSE 2), so a caller
// always finds the response it waits for. Every name the module opens is
// listed in procedures.cpp: opening or overriding a name that is not there is
// a programmer error and throws.
//
// A ProcedureOverride puts another procedure behind a name for its lifetime
// (a test's stand-in) and restores the entry when it ends. Overrides are
// process-wide: make them before the sessions that open them start.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vltjc {

using NamedProcedure = std::function<void()>;

// Opens the procedure on the caller's thread, with the caller's
// GLOBALREQUEST and buffers as they stand.
void openProcedure(std::string_view name);
// The entry, or an empty function when nothing fills it yet.
NamedProcedure namedProcedure(std::string_view name);
// Every name of the table, in alphabetical order.
std::vector<std::string> procedureNames();

class ProcedureOverride {
 public:
  ProcedureOverride(std::string name, NamedProcedure procedure);
  ~ProcedureOverride();
  ProcedureOverride(const ProcedureOverride&) = delete;
  ProcedureOverride& operator=(const ProcedureOverride&) = delete;

 private:
  std::string name_;
  NamedProcedure previous_;
};

}  // namespace vltjc
