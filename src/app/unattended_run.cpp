#include "app/unattended_run.h"

#include <cstdio>
#include <exception>
#include <system_error>

#include <fmt/format.h>

#include "platform/data/company.h"
#include "platform/runtime/error.h"
#include "platform/runtime/halt.h"
#include "platform/ui/session.h"
#include "reportdefs/manager_restriction.h"
#include "reports/analysis/analysis_batch.h"

namespace vltjc::app {

RunOutcome runUnattended(const std::filesystem::path& company, const std::string& user,
                         const std::function<vlt::Result<std::filesystem::path>()>& print,
                         std::optional<vlt::data::SharedRead> state) {
  RunOutcome outcome;
  vlt::ui::UserSession session(vlt::ui::SessionOptions{
      .userId = user,
      .company = company,
      .unattended = true,
      .log = [](std::string_view line) { fmt::print(stderr, "{}\n", line); },
      .state = std::move(state)});
  session.start([&] {
    try {
      vlt::Result<std::filesystem::path> made = print();
      if (made) outcome.pdf = made.value();
      else outcome.problem = made.error().message;
    } catch (const vlt::Halt& halt) {
      // A table that cannot be opened or read ends the run; its name is
      // still the session thread's last error.
      const std::string table = vlt::errorFile();
      outcome.problem = vlt::errorCode() != 0 && !table.empty()
                            ? fmt::format("{}; the report stopped ({})", unreadableTableMessage(table), halt.message())
                            : halt.message();
      outcome.halted = true;
    } catch (const std::exception& failure) {
      outcome.problem = failure.what();
    }
  });
  session.wait();
  session.end();
  return outcome;
}

int finishRun(const RunOutcome& outcome, std::string_view nothingMade) {
  if (!outcome.pdf) {
    fmt::print(stderr, "vltjc: {}\n", outcome.problem.empty() ? nothingMade : std::string_view(outcome.problem));
    return outcome.halted ? 3 : 1;
  }
  fmt::print("{}\n", outcome.pdf->string());
  return 0;
}

bool holdsCompany(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::exists(vlt::data::Company(folder).storePath(), error);
}

vlt::Result<void> requireCompanyUser(const std::string& user) {
  const vlt::Result<bool> known = isCompanyUser(user);
  if (!known) return vlt::fail(unreadableTableMessage("USERFILE"));
  if (!known.value())
    return vlt::fail(fmt::format(
        "there is no user \"{}\" in the company's user file (USERFILE); a report runs only as one of the "
        "company's users",
        user));
  return {};
}

std::string userNotNamed(std::string_view command) {
  return fmt::format(
      "{} needs the company's user it prints as (--user ID): it prints no saved definition whose owner it could "
      "take",
      command);
}

}  // namespace vltjc::app
