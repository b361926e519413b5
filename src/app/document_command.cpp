/*
 * Turns a command's words into a request for one change-order document and runs that request as a
 * PDF batch. parseDocumentCommand checks what can be judged without data; printDocumentToPdf then
 * picks one of three request builders, which read the record and its job from the tables. The
 * right to print is checked once the job is known and before the batch starts. The reads go
 * through shared record buffers (JCH, JCC, JCCOH, JCCOD), so a later read of the same table
 * replaces what an earlier one left there. Errors travel back as vlt::Result, and the first one
 * ends the work.
 */
#include "app/document_command.h"

#include <fmt/format.h>

#include "app/arguments.h"
#include "app/unattended_run.h"
#include "changeorders/bookkeeping.h"
#include "frame/report_batch.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/session.h"
#include "reportdefs/manager_restriction.h"
#include "reports/analysis/analysis_batch.h"

namespace vltjc::app {

namespace fs = std::filesystem;
using namespace vlt::tables;

namespace {

// Ties the word typed on the command line to its document kind and to the file name used when
// --pdf is absent.
struct DocumentMode {
  std::string_view word;
  ChangeOrderDocumentKind kind;
  std::string_view pdfName;
};

// Read in both directions: parsing goes from word to kind, pdfFile from kind to name. A new row
// also needs its own branch in printDocumentToPdf, which sends every kind other than Owner and
// Subcontract to contractRequest.
constexpr DocumentMode kDocumentModes[] = {
    {"owner", ChangeOrderDocumentKind::Owner, "ChangeOrder.pdf"},
    {"subcontract", ChangeOrderDocumentKind::Subcontract, "SubcontractChangeOrder.pdf"},
    {"contract", ChangeOrderDocumentKind::Contract, "Contract.pdf"},
};

// The reference points into the constant table, so it stays valid for the whole run.
const DocumentMode& modeOf(ChangeOrderDocumentKind kind) {
  for (const DocumentMode& mode : kDocumentModes)
    if (mode.kind == kind) return mode;
  // Reached only by a kind without a row; it then gets the owner's entry.
  return kDocumentModes[0];
}

// Reads one record by key into the thread's buffer, the key's fields set by
// `setKey` on the cleared buffer: nothing, or why not.
template <class File, class Key, class SetKey>
vlt::Result<void> readByKey(File& file, const Key& key, SetKey setKey, const std::string& missing) {
  // A missing record fails with the kind NotFound and the caller's own sentence, while any other
  // nonzero code is reported as an unreadable table, so callers can tell the two apart.
  if (file.ensureOpen() != 0) return unreadableTable(file.name());
  file.clear();
  setKey();
  const int code = file.fetch(key);
  if (code == vlt::err::RecordNotFound) return vlt::fail(missing, vlt::Failure::NotFound);
  if (code != 0) return unreadableTable(file.name());
  return {};
}

// `record` describes whatever named the job and is used only in the message, so the user learns
// which record points to a missing job. The job also stays in the buffer JCH.
vlt::Result<JCHeaderRecord> jobOf(const std::string& job, const std::string& record) {
  if (auto read = readByKey(JCHeader, JCHeader.KEYJOBID, [&] { JCH.JobID = job; },
                            fmt::format("{} names the job \"{}\", which does not exist", record, job));
      !read)
    return read.error();
  return JCH;
}

// Two reads, one after the other: the order by its COID, then the job whose ID the order carries.
vlt::Result<ChangeOrderDocumentRequest> ownerRequest(const DocumentCommand& command) {
  if (auto read = readByKey(Access_JCCOH, Access_JCCOH.KEYCOID, [&] { JCCOH.COID = command.id; },
                            fmt::format("there is no change order with the number (COID) {}", command.id));
      !read)
    return read.error();
  ChangeOrderDocumentRequest request;
  vlt::Result<JCHeaderRecord> job = jobOf(vlt::clip(JCCOH.JobID.str()), fmt::format("change order {}", command.id));
  if (!job) return job.error();
  request.kind = ChangeOrderDocumentKind::Owner;
  request.job = std::move(job).value();
  request.coid = command.id;
  request.itemise = command.itemise;
  return request;
}

// Leaves all reading to storedSubcontractChange.
vlt::Result<ChangeOrderDocumentRequest> subcontractRequest(const DocumentCommand& command) {
  vlt::Result<StoredSubcontractChange> change = storedSubcontractChange(command.id);
  if (!change) return change.error();
  ChangeOrderDocumentRequest request;
  request.kind = ChangeOrderDocumentKind::Subcontract;
  request.job = change->job;
  request.codid = command.id;
  // Taken from the line with this change's revision, not from budgetLine, which holds the stored
  // amount.
  request.revisedSubcontract = change->revisedLine.CurrentBudget.value();
  return request;
}

vlt::Result<ChangeOrderDocumentRequest> contractRequest(const DocumentCommand& command) {
  // The ID arrives without its trailing blanks. It is fitted to kRecordIdWidth here, and that one
  // form serves both the key and the request; messages clip it again.
  const std::string id = vlt::left(command.budgetLineID, kRecordIdWidth);
  if (auto read = readByKey(JCCost, JCCost.KEYRECORDID, [&] { JCC.RecordID = id; },
                            fmt::format("there is no budget line \"{}\"", vlt::clip(id)));
      !read)
    return read.error();
  // Tested before the job is read, so a line of another cost type is refused for that reason even
  // if its job is missing too.
  if (JCC.CostType.str() != "S")
    return vlt::fail(fmt::format("the budget line \"{}\" is not a subcontract line (cost type S), so it has no contract",
                                 vlt::clip(id)));
  ChangeOrderDocumentRequest request;
  vlt::Result<JCHeaderRecord> job = jobOf(vlt::clip(JCC.JobID.str()), fmt::format("the budget line \"{}\"", vlt::clip(id)));
  if (!job) return job.error();
  request.kind = ChangeOrderDocumentKind::Contract;
  request.job = std::move(job).value();
  request.budgetLineID = id;
  request.combined = command.combined;
  return request;
}

}  // namespace

// An unrestricted user is let through before any job is looked up. For a restricted one,
// managesJob decides by the employee the restriction names. A failure in either lookup is an
// error, never a permission.
vlt::Result<void> mayPrintJob(std::string_view jobId) {
  const std::string& user = vlt::ui::thisSession().userId();
  vlt::Result<ManagerRestriction> restriction = decideManagerRestriction(user);
  if (!restriction) return unreadableTable(restriction.error().message);
  if (!restriction->restricted()) return {};
  const std::string job = vlt::clip(jobId);
  vlt::Result<bool> manages = managesJob(restriction->employee, job);
  if (!manages) return unreadableTable(manages.error().message);
  if (manages.value()) return {};
  return vlt::fail(fmt::format("the user \"{}\" sees only the jobs {} manages, and job {} is not one of them", user,
                               restriction->employeeName, job));
}

vlt::Result<StoredSubcontractChange> storedSubcontractChange(std::uint32_t codid) {
  if (auto read = readByKey(Access_JCCOD, Access_JCCOD.KEYCODID, [&] { JCCOD.CODID = codid; },
                            fmt::format("there is no change-order detail line with the number (CODID) {}", codid));
      !read)
    return read.error();
  StoredSubcontractChange change;
  // Copied out of the buffer at once; the steps below work from this copy, not from JCCOD.
  change.detail = JCCOD;
  const std::string record = fmt::format("detail line {}", codid);
  if (auto read = readByKey(Access_JCCOH, Access_JCCOH.KEYCOID, [&] { JCCOH.COID = change.detail.COID; },
                            fmt::format("{} belongs to the change order {}, which does not exist", record,
                                        change.detail.COID));
      !read)
    return read.error();
  vlt::Result<JCHeaderRecord> job = jobOf(vlt::clip(change.detail.JobID.str()), record);
  if (!job) return job.error();
  change.job = JCH = job.value();
  // As the order's header form opens: its counted revisions captured, so a
  // stored line of a counted order is not added twice.
  (void)OpenChangeOrder(false);
  const std::optional<JCCostRecord> revised = RevisedBudgetLine(change.detail);
  if (!revised)
    return vlt::fail(fmt::format("{} names the budget line \"{}\" of job {}, which does not exist", record,
                                 vlt::clip(change.detail.CostCode.str()), vlt::clip(change.detail.JobID.str())));
  // JCC is taken to hold the stored budget line after RevisedBudgetLine, so no other read of
  // JCCost may come between that call and this line.
  change.budgetLine = JCC;
  change.revisedLine = *revised;
  return change;
}

// With the folder /data/acme, the kind Owner and no --pdf this gives /data/acme/ChangeOrder.pdf. A
// path given with --pdf is used as it is, not placed under the folder.
fs::path DocumentCommand::pdfFile() const { return pdf.value_or(folder / modeOf(kind).pdfName); }

// Works in two passes: the loop sorts words into options and positional words, so options may
// stand anywhere, and the checks after it judge them together. For example, "--detail acme owner
// 12 --user AB" gives the folder acme, the kind Owner, the ID 12 and itemise set.
vlt::Result<DocumentCommand> parseDocumentCommand(const std::vector<std::string_view>& words) {
  DocumentCommand command;
  std::vector<std::string_view> positional;
  bool detail = false, combined = false;
  GivenOptions given;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    // Done before the word is interpreted, so a repeated option is refused whether or not it takes
    // a value.
    if (word.starts_with("--"))
      if (std::optional<std::string> twice = given.again(word)) return vlt::fail(*twice);
    if (word == "--pdf" || word == "--user") {
      // The test for the last word comes first, since words[i + 1] would otherwise be read past
      // the end.
      if (i + 1 == words.size() || words[i + 1].empty()) return vlt::fail(fmt::format("{} needs a value", word));
      // Stepping i past the value keeps it from being read as a word of its own, even when it
      // begins with a dash.
      const std::string_view value = words[++i];
      if (word == "--pdf") command.pdf = fs::path(value);
      else command.user = std::string(value);
    } else if (word == "--detail") {
      detail = true;
    } else if (word == "--combined") {
      combined = true;
    } else if (word.starts_with("-")) {
      // A single dash is enough to land here, so an ID typed as -5 is reported as an unknown
      // option, not as a bad number.
      return vlt::fail(fmt::format("unknown option {}", word));
    } else {
      positional.push_back(word);
    }
  }
  if (positional.size() != 3)
    return vlt::fail("document needs the company folder, the kind of document (owner, subcontract or contract) and "
                     "the record's ID");
  command.folder = fs::path(positional[0]);
  const DocumentMode* mode = nullptr;
  for (const DocumentMode& candidate : kDocumentModes)
    if (candidate.word == positional[1]) mode = &candidate;
  if (!mode)
    return vlt::fail(
        fmt::format("the kind of document is owner, subcontract or contract, not \"{}\"", positional[1]));
  command.kind = mode->kind;
  // Can only be tested now, because the option may have come before the word that names the kind.
  if (detail && command.kind != ChangeOrderDocumentKind::Owner)
    return vlt::fail("--detail itemises an owner change order only");
  if (combined && command.kind != ChangeOrderDocumentKind::Contract)
    return vlt::fail("--combined combines a contract only");
  command.itemise = detail;
  command.combined = combined;
  if (command.kind == ChangeOrderDocumentKind::Contract) {
    // Clipping first means an ID of nothing but blanks counts as empty and is refused.
    const std::string id = vlt::clip(positional[2]);
    if (id.empty() || vlt::characterCount(id) > kRecordIdWidth)
      return vlt::fail(fmt::format("a budget line's record ID has 1 to {} characters, not \"{}\"", kRecordIdWidth,
                                   positional[2]));
    command.budgetLineID = id;
  } else {
    const auto id = parseNumber<std::uint32_t>(positional[2]);
    if (!id || *id == 0)
      return vlt::fail(fmt::format("the {} is a whole number above 0, not \"{}\"",
                                   command.kind == ChangeOrderDocumentKind::Owner ? "change order's COID"
                                                                                  : "detail line's CODID",
                                   positional[2]));
    command.id = *id;
  }
  if (command.user.empty()) return vlt::fail(userNotNamed("document"));
  return command;
}

// Expects a command that parseDocumentCommand accepted, since the ID's form is not tested again
// here.
vlt::Result<fs::path> printDocumentToPdf(const DocumentCommand& command) {
  vlt::Result<ChangeOrderDocumentRequest> request = command.kind == ChangeOrderDocumentKind::Owner
                                                        ? ownerRequest(command)
                                                    : command.kind == ChangeOrderDocumentKind::Subcontract
                                                        ? subcontractRequest(command)
                                                        : contractRequest(command);
  if (!request) return request.error();
  // Has to follow the request, which is what tells the job, and precede the batch, so that a
  // refused user causes no printing.
  if (vlt::Result<void> allowed = mayPrintJob(request->job.JobID.str()); !allowed) return allowed.error();

  // Made absolute before the batch runs, and returned in that form to the caller.
  const fs::path target = fs::absolute(command.pdfFile());
  vlt::Result<bool> made = runBatchToPdf(BatchKind::Host, target, [&] { PrintChangeOrder(request.value()); });
  if (!made) return made.error();
  // The batch has three outcomes: an error, false when it ran without printing a page, and true
  // when the PDF exists.
  if (!made.value()) return vlt::fail("the document printed nothing, so no PDF was made");
  return target;
}

}  // namespace vltjc::app
