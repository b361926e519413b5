#include "app/batch_report_command.h"

#include <fmt/format.h>

#include <chrono>
#include <system_error>

#include "app/unattended_run.h"
#include "platform/data/company.h"
#include "platform/data/read_snapshot.h"
#include "platform/data/tables/ap.h"
#include "platform/kits/preview/pdf_email_front.h"
#include "platform/report/page_file.h"
#include "platform/report/pdf_merge.h"
#include "platform/runtime/error.h"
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
  if (named) {
    if (vlt::Result<void> known = requireCompanyUser(*named); !known) return known.error();
    return *named;
  }
  const vlt::Result<bool> known = isCompanyUser(owner);
  if (!known) return vlt::fail(unreadableTableMessage("USERFILE"));
  if (known.value()) return owner;
  return vlt::fail(fmt::format("{} belongs to \"{}\", who is not in the company's user file (USERFILE); name one of "
                               "the company's users with --user",
                               definition, owner));
}

// Mails each PDF; false when one could not be sent (said on standard error).
bool mailEach(const std::vector<fs::path>& pdfs, const std::string& address) {
  bool sent = true;
  for (const fs::path& pdf : pdfs) {
    const vlt::Result<vlt::kits::MailOutcome> mailed = vlt::kits::CPCSPDFEmailer(
        pdf, address, "", pdf.stem().string(), fmt::format("Attached: {}", pdf.filename().string()), vlt::kits::kSendAtOnce);
    if (!mailed || mailed.value() != vlt::kits::MailOutcome::Sent) {
      fmt::print(stderr, "vltjc: {} was not mailed to {}: {}\n", pdf.string(), address,
                 mailed ? std::string("the mail was cancelled") : mailed.error().message);
      sent = false;
    }
  }
  return sent;
}

int outcomeCode(const RunOutcome& outcome) {
  if (outcome.problem.empty()) return 0;
  fmt::print(stderr, "vltjc: {}\n", outcome.problem);
  return outcome.halted ? 3 : 1;
}

}  // namespace

vlt::Result<ReportSubject> reportSubject(const fs::path& folder, std::uint32_t limitId,
                                         const std::optional<std::string>& user) {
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
  for (const std::uint32_t limitId : command.limitIds) {
    vlt::Result<ReportSubject> subject = reportSubject(command.folder, limitId, command.user);
    if (!subject) {
      fmt::print(stderr, "vltjc: {}\n", subject.error().message);
      return 1;
    }
    subjects.push_back(subject.value());
  }
  const fs::path target = fs::absolute(*command.pdf);
  vlt::Result<vlt::report::RunFolder> folder = vlt::report::RunFolder::create(target.parent_path());
  if (!folder) {
    fmt::print(stderr, "vltjc: {}\n", folder.error().message);
    return 1;
  }
  // The merged PDF is one report: every part reads the company as it stood
  // when the run began, whatever other users save meanwhile. Each part has
  // a connection of its own reading that state, so what a part writes while
  // it prints moves no later part to a newer state.
  const vlt::data::ThreadCompany binding{vlt::data::Company(command.folder)};
  vlt::data::ReadSnapshot runState(static_cast<unsigned>(subjects.size()), vlt::data::writeTimeout());
  std::vector<vlt::data::SharedRead> states = runState.takeSharers();
  if (states.size() < subjects.size()) {
    fmt::print(stderr,
               "vltjc: the company could not be read as one state for the whole run (another user kept saving "
               "for {} seconds, or its store could not be opened once per definition); nothing was printed\n",
               std::chrono::duration_cast<std::chrono::seconds>(vlt::data::writeTimeout()).count());
    return 1;
  }
  std::vector<fs::path> made;
  for (std::size_t i = 0; i < subjects.size(); ++i) {
    const fs::path pdf = folder->path() / fmt::format("definition {:04}.pdf", i + 1);
    const RunOutcome outcome = runUnattended(
        command.folder, subjects[i].user, [&] { return subjects[i].family->printToPdf(command.limitIds[i], pdf); },
        std::move(states[i]));
    if (outcome.halted) return outcomeCode(outcome);
    if (outcome.pdf) made.push_back(*outcome.pdf);
    else fmt::print(stderr, "vltjc: {}\n", outcome.problem.empty() ? "the report made no PDF" : outcome.problem);
  }
  if (made.empty()) {
    fmt::print(stderr, "vltjc: no definition printed anything, so no PDF was made\n");
    return 1;
  }
  if (vlt::Result<void> merged = vlt::report::mergePdfs(made, target); !merged) {
    fmt::print(stderr, "vltjc: Combine Files Error: {}\n", merged.error().message);
    return 1;
  }
  fmt::print("{}\n", target.string());
  if (!command.email) return 0;
  const RunOutcome mailed = runUnattended(command.folder, subjects.front().user, [&]() -> vlt::Result<fs::path> {
    if (!mailEach({target}, *command.email)) return vlt::fail("the PDF was kept but not mailed");
    return target;
  });
  return outcomeCode(mailed);
}

int printUniversalToPdf(const BatchReportCommand& command) {
  std::string user;
  {
    const vlt::data::ThreadCompany binding{vlt::data::Company(command.folder)};
    using namespace vlt::tables;
    if (APLimits.ensureOpen() != 0) {
      fmt::print(stderr, "vltjc: {}\n", unreadableTableMessage("APLimits"));
      return 3;
    }
    APLimits.clear();
    APL.LIMITID = *command.universal;
    if (APLimits.fetch(APLimits.KEYLIMITID) != 0 ||
        vlt::compareText(vlt::clip(APL.REPORT.str()), kUniversalJobReport) != 0) {
      fmt::print(stderr, "vltjc: there is no universal report definition {}\n", *command.universal);
      return 1;
    }
    vlt::Result<std::string> runAs = runningUser(command.user, vlt::clip(APL.USERID.str()),
                                                 fmt::format("the universal definition {}", *command.universal));
    if (!runAs) {
      fmt::print(stderr, "vltjc: {}\n", runAs.error().message);
      return 1;
    }
    user = runAs.value();
  }
  const fs::path out = fs::absolute(command.outFolder.value_or(command.folder));
  std::vector<fs::path> moved;
  bool failed = false;
  const RunOutcome outcome = runUnattended(command.folder, user, [&]() -> vlt::Result<fs::path> {
    vlt::Result<UniversalRunResult> ran =
        runUniversalDefinition(*command.universal, UniversalRunOptions{.pdf = true, .open = false});
    if (!ran) return ran.error();
    for (const std::string& note : ran->notes) fmt::print(stderr, "vltjc: {}\n", note);
    failed = !ran->failures.empty();
    for (const fs::path& merged : ran->merged) {
      const fs::path target = out / merged.filename();
      std::error_code error;
      fs::copy_file(merged, target, fs::copy_options::overwrite_existing, error);
      if (error) return vlt::fail(fmt::format("cannot write {}: {}", target.string(), error.message()));
      moved.push_back(target);
    }
    if (moved.empty()) return vlt::fail("the universal definition printed nothing, so no PDF was made");
    if (command.email && !mailEach(moved, *command.email)) failed = true;
    return moved.front();
  });
  for (const fs::path& file : moved) fmt::print("{}\n", file.string());
  if (const int code = outcomeCode(outcome); code != 0) return code;
  return failed ? 1 : 0;
}

}  // namespace vltjc::app
