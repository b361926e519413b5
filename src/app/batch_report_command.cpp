/*
 * Prints saved report definitions to PDF from the command line and turns each run into an exit
 * status. One path prints a list of definitions as separate parts and merges them into a single
 * PDF; the other runs one universal definition and copies the PDFs it merged to an output folder.
 * Both settle the acting user and get the destination admitted before anything prints, then do the
 * printing, and any mailing, inside runUnattended. Problems go to standard error and the paths of
 * finished files to standard output.
 */
#include "app/batch_report_command.h"

#include <fmt/format.h>

#include <chrono>
#include <optional>
#include <system_error>

#include "app/exit_status.h"
#include "app/unattended_run.h"
#include "platform/data/company.h"
#include "platform/data/read_snapshot.h"
#include "platform/data/tables/ap.h"
#include "platform/kits/preview/pdf_email_front.h"
#include "platform/report/page_file.h"
#include "platform/report/pdf_merge.h"
#include "platform/runtime/error.h"
#include "platform/runtime/file.h"
#include "platform/runtime/file_boundary.h"
#include "platform/runtime/text.h"
#include "reportdefs/manager_restriction.h"
#include "reportdefs/report_families.h"
#include "reportdefs/universal_codes.h"
#include "reportdefs/universal_run.h"
#include "reports/analysis/analysis_batch.h"

namespace vltjc::app {

namespace fs = std::filesystem;

namespace {

// The user a run acts as: the one named, else the owner, either a user of
// the company.
vlt::Result<std::string> runningUser(const std::optional<std::string>& named, const std::string& owner,
                                     std::string_view definition) {
  // A named user who fails the check ends the matter: there is no falling back to the owner.
  if (named) {
    return requireCompanyUser(*named);
  }
  // An unreadable user table is reported as such, apart from an owner who is simply not in it.
  const vlt::Result<bool> known = isCompanyUser(owner);
  if (!known) return unreadableTable("USERFILE");
  if (known.value()) return owner;
  return vlt::fail(fmt::format("{} belongs to \"{}\", who is not in the company's user file (USERFILE); name one of "
                               "the company's users with --user",
                               definition, owner),
                   vlt::Failure::NotFound);
}

// Mails each PDF; false when one could not be sent (said on standard error).
bool mailEach(const std::vector<fs::path>& pdfs, const std::string& address) {
  // One failed mail does not stop the rest; it only turns the final answer to false.
  bool sent = true;
  for (const fs::path& pdf : pdfs) {
    const vlt::Result<vlt::kits::MailOutcome> mailed = vlt::kits::CPCSPDFEmailer(
        pdf, address, "", pdf.stem().string(), fmt::format("Attached: {}", pdf.filename().string()), vlt::kits::kSendAtOnce);
    // A call that succeeds can still report a mail that was not sent, so both the result and its
    // outcome are tested.
    if (!mailed || mailed.value() != vlt::kits::MailOutcome::Sent) {
      fmt::print(stderr, "vltjc: {} was not mailed to {}: {}\n", pdf.string(), address,
                 mailed ? std::string("the mail was cancelled") : mailed.error().message);
      sent = false;
    }
  }
  return sent;
}

// The problem text decides, not the status: without one the run counts as done, and a problem that
// arrives with kExitDone still becomes kExitFailed.
int outcomeCode(const RunOutcome& outcome) {
  if (outcome.problem.empty()) return kExitDone;
  fmt::print(stderr, "vltjc: {}\n", outcome.problem);
  return outcome.status == kExitDone ? kExitFailed : outcome.status;
}

}  // namespace

vlt::Result<ReportSubject> reportSubject(const fs::path& folder, std::uint32_t limitId,
                                         const std::optional<std::string>& user) {
  // The lookups below take no folder; they rely on this thread being bound to the company until
  // the function returns.
  const vlt::data::ThreadCompany binding{vlt::data::Company(folder)};
  vlt::Result<vlt::tables::JCLimitsRecord> definition = savedDefinition(limitId);
  if (!definition) return definition.error();
  ReportSubject subject;
  const std::string kind = vlt::clip(definition->REPORT.str());
  subject.family = reportFamily(kind);
  if (!subject.family)
    return vlt::fail(fmt::format("the saved definition {} is a \"{}\" definition, which prints no report", limitId, kind));
  vlt::Result<std::string> runAs =
      runningUser(user, vlt::clip(definition->USERID.str()), fmt::format("the saved definition {}", limitId));
  if (!runAs) return runAs.error();
  subject.user = runAs.value();
  return subject;
}

int printDefinitionsToPdf(const BatchReportCommand& command) {
  std::vector<ReportSubject> subjects;
  // Every definition is resolved before the first one prints, so a bad third ID out of three stops
  // the run with no part made.
  for (const std::uint32_t limitId : command.limitIds) {
    vlt::Result<ReportSubject> subject = reportSubject(command.folder, limitId, command.user);
    if (!subject) return failed(subject.error());
    subjects.push_back(subject.value());
  }
  // Refused before any definition runs: nothing is written for a name that may not be.
  const vlt::Result<fs::path> admitted =
      vlt::FileBoundary{.company = command.folder}.admit(fs::absolute(*command.pdf), vlt::FileAccess::Write);
  if (!admitted) {
    fmt::print(stderr, "vltjc: {}\n", admitted.error().message);
    return kExitFileRefused;
  }
  const fs::path& target = *admitted;
  // Parts are printed into a run folder created under the target's own folder; the target itself
  // is written only by the merge.
  vlt::Result<vlt::report::RunFolder> folder = vlt::report::RunFolder::create(target.parent_path());
  if (!folder) return failed(folder.error());
  // The merged PDF is one report: every part reads the company as it stood
  // when the run began, whatever other users save meanwhile. Each part has
  // a connection of its own reading that state, so what a part writes while
  // it prints moves no later part to a newer state.
  const vlt::data::ThreadCompany binding{vlt::data::Company(command.folder)};
  vlt::data::ReadSnapshot runState(static_cast<unsigned>(subjects.size()), vlt::data::writeTimeout());
  std::vector<vlt::data::SharedRead> states = runState.takeSharers();
  // One shared state is needed per definition. With fewer, some part would have to read a
  // different state, so the run stops before printing.
  if (states.size() < subjects.size()) {
    fmt::print(stderr,
               "vltjc: the company could not be read as one state for the whole run (another user kept saving "
               "for {} seconds, or its store could not be opened once per definition); nothing was printed\n",
               std::chrono::duration_cast<std::chrono::seconds>(vlt::data::writeTimeout()).count());
    return kExitFailed;
  }
  std::vector<fs::path> made;
  // When nothing is made, the exit status is the failures' own if they
  // were all of one kind.
  std::optional<ExitStatus> unmade;
  for (std::size_t i = 0; i < subjects.size(); ++i) {
    // Named by position, not by limit ID, so a definition listed twice gets two files: the first
    // part is "definition 0001.pdf".
    const fs::path pdf = folder->path() / fmt::format("definition {:04}.pdf", i + 1);
    // Each state is moved into its own run and cannot be used again.
    const RunOutcome outcome = runUnattended(
        command.folder, subjects[i].user, [&] { return subjects[i].family->printToPdf(command.limitIds[i], pdf); },
        std::move(states[i]));
    // These outcomes end the whole run, and parts already made are not merged. Other failures
    // below only drop their own part.
    if (outcome.halted || outcome.status == kExitFileRefused || outcome.status == kExitDamaged)
      return outcomeCode(outcome);
    if (outcome.pdf) {
      made.push_back(*outcome.pdf);
      continue;
    }
    fmt::print(stderr, "vltjc: {}\n", outcome.problem.empty() ? "the report made no PDF" : outcome.problem);
    const ExitStatus status = outcome.status == kExitDone ? kExitFailed : outcome.status;
    // Two failures of status A leave A; a following B turns it into kExitFailed, and it stays
    // there whatever comes next.
    unmade = !unmade || *unmade == status ? status : kExitFailed;
  }
  if (made.empty()) {
    fmt::print(stderr, "vltjc: no definition printed anything, so no PDF was made\n");
    return unmade.value_or(kExitFailed);
  }
  // Parts are merged in the order the definitions were given, leaving out those that made no PDF.
  if (vlt::Result<void> merged = vlt::report::mergePdfs(made, target); !merged) {
    fmt::print(stderr, "vltjc: Combine Files Error: {}\n", merged.error().message);
    return exitStatusOf(merged.error().kind);
  }
  fmt::print("{}\n", target.string());
  if (!command.email) return kExitDone;
  // Mailing runs as the first definition's user, even when later parts ran as others. The PDF is
  // already in place and its path printed, so a failure here changes only the exit status.
  const RunOutcome mailed = runUnattended(command.folder, subjects.front().user, [&]() -> vlt::Result<fs::path> {
    if (!mailEach({target}, *command.email)) return vlt::fail("the PDF was kept but not mailed");
    return target;
  });
  return outcomeCode(mailed);
}

int printUniversalToPdf(const BatchReportCommand& command) {
  std::string user;
  {
    // This binding lasts only for the block that looks up the definition and its user; the run
    // itself is handed the folder again.
    const vlt::data::ThreadCompany binding{vlt::data::Company(command.folder)};
    using namespace vlt::tables;
    if (APLimits.ensureOpen() != 0) return failed(unreadableTable("APLimits"));
    APLimits.clear();
    APL.LIMITID = *command.universal;
    // A definition that exists but is of another report kind gets the same answer as a missing
    // one.
    if (APLimits.fetch(APLimits.KEYLIMITID) != 0 ||
        vlt::compareText(vlt::clip(APL.REPORT.str()), kUniversalJobReport) != 0) {
      fmt::print(stderr, "vltjc: there is no universal report definition {}\n", *command.universal);
      return kExitNotFound;
    }
    vlt::Result<std::string> runAs = runningUser(command.user, vlt::clip(APL.USERID.str()),
                                                 fmt::format("the universal definition {}", *command.universal));
    if (!runAs) return failed(runAs.error());
    user = runAs.value();
  }
  // Without an output folder the company's own folder is used. Only the folder is checked here, as
  // the file names are known only after the run.
  const vlt::Result<fs::path> admitted = vlt::FileBoundary{.company = command.folder}.admit(
      fs::absolute(command.outFolder.value_or(command.folder)), vlt::FileAccess::ListFolder);
  if (!admitted) {
    fmt::print(stderr, "vltjc: {}\n", admitted.error().message);
    return kExitFileRefused;
  }
  const fs::path& out = *admitted;
  // Kept outside the run so that files copied before a failure are still listed: if the third copy
  // fails, the first two paths are printed.
  std::vector<fs::path> moved;
  bool someFailed = false;
  RunOutcome outcome = runUnattended(command.folder, user, [&]() -> vlt::Result<fs::path> {
    vlt::Result<UniversalRunResult> ran =
        runUniversalDefinition(*command.universal, UniversalRunOptions{.pdf = true, .open = false});
    if (!ran) return ran.error();
    for (const std::string& note : ran->notes) fmt::print(stderr, "vltjc: {}\n", note);
    someFailed = !ran->failures.empty();
    for (const fs::path& merged : ran->merged) {
      const vlt::Result<fs::path> target = vlt::admitFile(out / merged.filename(), vlt::FileAccess::Write);
      if (!target) return target.error();
      if (vlt::Result<void> copied = vlt::copyReplacing(merged, *target, vlt::personsFileMode()); !copied) return copied.error();
      moved.push_back(*target);
    }
    if (moved.empty()) return vlt::fail("the universal definition printed nothing, so no PDF was made");
    // A failed mail is noted rather than returned as an error, since the PDFs are already in the
    // output folder.
    if (command.email && !mailEach(moved, *command.email)) someFailed = true;
    return moved.front();
  });
  for (const fs::path& file : moved) fmt::print("{}\n", file.string());
  // A report that could not print makes the run a failure, not an empty one.
  if (someFailed && outcome.status == kExitNothingToPrint) outcome.status = kExitFailed;
  // A run without a problem of its own still ends in kExitFailed when one of its reports or mails
  // failed.
  if (const int code = outcomeCode(outcome); code != kExitDone) return code;
  return someFailed ? kExitFailed : kExitDone;
}

}  // namespace vltjc::app
