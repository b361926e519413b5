/*
 * Runs one printing command with nobody at the screen and turns whatever happens into a message
 * and an exit status. runUnattended calls the given print function on a session's thread and folds
 * its file, its error, a halt or an exception into one RunOutcome, which finishRun then prints and
 * reduces to a status. The other functions prepare for a run: they clear what killed runs left,
 * and check the company and the user. Their errors map to a status through the same exitStatusOf
 * as a failed print.
 */
#include "app/unattended_run.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "app/exit_status.h"
#include "frame/nothing_to_print.h"
#include "platform/data/company.h"
#include "platform/data/schema.h"
#include "platform/report/page_file.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/error.h"
#include "platform/runtime/file_boundary.h"
#include "platform/runtime/halt.h"
#include "platform/ui/session.h"
#include "reportdefs/manager_restriction.h"
#include "reportdefs/temporary_definitions.h"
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
      if (made) {
        outcome.pdf = made.value();
      } else if (const std::optional<std::string> why = vltjc::printedNothing()) {
        // Each reason on a line of its own under the report's word.
        std::string reasons = *why;
        // Indents every further reason under the first: "a\nb" becomes "a\n  b", and the format
        // below adds the first line's own two blanks. The search goes on from at + 1, past the
        // newline just handled, so the loop moves forward and ends.
        for (std::size_t at = reasons.find('\n'); at != std::string::npos; at = reasons.find('\n', at + 1))
          reasons.insert(at + 1, "  ");
        outcome.problem = fmt::format("{}:\n  {}", made.error().message, reasons);
        outcome.status = kExitNothingToPrint;
      } else {
        outcome.problem = made.error().message;
        outcome.status = exitStatusOf(made.error().kind);
      }
    } catch (const vlt::Halt& halt) {
      // A table that cannot be opened or read ends the run; its name is
      // still the session thread's last error.
      const std::string table = vlt::errorFile();
      outcome.status = kExitHalted;
      if (vlt::errorCode() != 0 && !table.empty()) {
        const vlt::Error unreadable = unreadableTable(table);
        outcome.problem = fmt::format("{}; the report stopped ({})", unreadable.message, halt.message());
        // kExitHalted stands when unreadableTable can give no closer kind; mapping Other would
        // turn a halt into the plain kExitFailed.
        if (unreadable.kind != vlt::Failure::Other) outcome.status = exitStatusOf(unreadable.kind);
      } else {
        outcome.problem = halt.message();
      }
      outcome.halted = true;
    } catch (const vlt::data::StoredValueOutOfRange& damage) {
      outcome.problem = damage.what();
      outcome.status = kExitDamaged;
    } catch (const std::exception& failure) {
      outcome.problem = failure.what();
      outcome.status = kExitFailed;
    }
    // Comes after the handlers, so it covers a run that made its PDF, one that returned an error
    // and one that threw. A refusal replaces the status but keeps a problem already written; a
    // halt keeps its own status.
    if (std::optional<std::string> refusal = vlt::takeFileRefusal(); refusal && !outcome.halted) {
      outcome.status = kExitFileRefused;
      if (outcome.problem.empty()) outcome.problem = *refusal;
    }
  });
  // The session's body writes to outcome and calls print by reference, both living in this call,
  // so the function must not return before the body has finished.
  session.wait();
  session.end();
  return outcome;
}

ExitStatus exitStatusOf(vlt::Failure kind) {
  switch (kind) {
    case vlt::Failure::NotFound: return kExitNotFound;
    case vlt::Failure::Damaged: return kExitDamaged;
    case vlt::Failure::FileRefused: return kExitFileRefused;
    case vlt::Failure::FileSystem: return kExitFileSystem;
    case vlt::Failure::NothingToPrint: return kExitNothingToPrint;
    case vlt::Failure::Other: break;
  }
  return kExitFailed;
}

int failed(const vlt::Error& error) {
  fmt::print(stderr, "vltjc: {}\n", error.message);
  return exitStatusOf(error.kind);
}

int finishRun(const RunOutcome& outcome, std::string_view nothingMade) {
  if (!outcome.pdf || outcome.status == kExitFileRefused) {
    // A refused run that still made a PDF reports twice: the file's name on standard output, the
    // refusal on standard error.
    if (outcome.pdf) fmt::print("{}\n", outcome.pdf->string());
    fmt::print(stderr, "vltjc: {}\n", outcome.problem.empty() ? nothingMade : std::string_view(outcome.problem));
    // No PDF with the status still kExitDone counts as a failure, so success is not reported
    // without a file.
    return outcome.status == kExitDone ? kExitFailed : outcome.status;
  }
  fmt::print("{}\n", outcome.pdf->string());
  return kExitDone;
}

bool holdsCompany(const std::filesystem::path& folder) {
  std::error_code error;
  // With the error_code overload a folder that cannot be examined gives false instead of throwing.
  return std::filesystem::exists(vlt::data::Company(folder).storePath(), error);
}

void removeDeadRunsLeftovers(const std::filesystem::path& company) {
  vlt::report::removeDeadRunFolders(company);
  // removeDeadRunDefinitions takes no company, so the thread is bound to one first; the folder
  // removal above gets its path directly.
  const vlt::data::ThreadCompany binding{vlt::data::Company(company)};
  if (vlt::Result<void> removed = vltjc::removeDeadRunDefinitions(); !removed)
    fmt::print(stderr, "vltjc: what a killed run left in the company could not be removed: {}\n",
               removed.error().message);
}

vlt::Result<void> companyReadable(const std::filesystem::path& folder) {
  // Tested before the tables, so a folder without a store is reported as holding no company rather
  // than as having an unreadable table.
  if (!holdsCompany(folder)) return vlt::fail(fmt::format("{} holds no company", folder.string()), vlt::Failure::NotFound);
  if (vlt::data::checkTables(vlt::data::Company(folder), vlt::tables::allTables()) != 0)
    return unreadableTable(vlt::errorFile());
  return {};
}

vlt::Result<std::string> requireCompanyUser(const std::string& user) {
  const vlt::Result<std::optional<std::string>> known = companyUserId(user);
  // Two different failures: a failed result means USERFILE could not be read, while a good result
  // holding an empty optional means the file was read and has no such user.
  if (!known) return unreadableTable("USERFILE");
  if (!known.value())
    return vlt::fail(fmt::format(
                         "there is no user \"{}\" in the company's user file (USERFILE); a report runs only as one "
                         "of the company's users",
                         user),
                     vlt::Failure::NotFound);
  return **known;
}

std::string userNotNamed(std::string_view command) {
  return fmt::format(
      "{} needs the company's user it prints as (--user ID): it prints no saved definition whose owner it could "
      "take",
      command);
}

}  // namespace vltjc::app
