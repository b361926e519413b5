/*
 * Runs a universal definition: it reads the stored row, forms the job groups and prints the whole
 * batch for each group, directly or as PDFs merged into one file per group. The phases depend on
 * their order: planning stores a temporary definition for each printable report, printing happens
 * under one read snapshot, and removal follows. A report gets its input through shared state, its
 * definition being read back into the table buffer and its ID put in REPORTFILTER just before its
 * printer is called. A printer's own failure becomes a note, while a table failure ends the run.
 */
#include "reportdefs/universal_run.h"

#include <fmt/format.h>

#include <functional>
#include <optional>
#include <utility>

#include "frame/frame.h"
#include "frame/report_batch.h"
#include "frame/report_output.h"
#include "frame/temp_path.h"
#include "platform/data/read_snapshot.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/report/page_file.h"
#include "platform/report/pdf_merge.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "platform/ui/session.h"
#include "platform/ui/window.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/limit_list_rows.h"
#include "reportdefs/temporary_definitions.h"
#include "reportdefs/universal_codes.h"
#include "reportdefs/universal_groups.h"
#include "reportdefs/universal_printers.h"
#include "reportdefs/universal_temporary.h"

namespace vltjc {

namespace fs = std::filesystem;
using namespace vlt::tables;

namespace {

// Builds a message such as "<error text> Opening APLimits". The error text is fetched during this
// call, so call it directly after the operation that failed.
vlt::Error tableFailure(std::string_view action, std::string_view table) {
  return vlt::fail(fmt::format("{} {} {}", vlt::errorText(), action, table));
}

// A temporary definition stored for one report: deleted by remove(), or
// when it goes out of scope on any other way out of the run.
class TemporaryDefinition {
 public:
  TemporaryDefinition(std::uint32_t limitId, std::function<vlt::Result<void>()> select,
                      std::function<vlt::Result<void>()> remove)
      : limitId_(limitId), select_(std::move(select)), remove_(std::move(remove)) {}
  // A moved-from std::function is not guaranteed to be empty, so the delete is taken out with
  // exchange; otherwise the source's destructor could delete the row that the new object now owns.
  TemporaryDefinition(TemporaryDefinition&& other) noexcept
      : limitId_(other.limitId_), select_(std::move(other.select_)), remove_(std::exchange(other.remove_, {})) {}
  TemporaryDefinition(const TemporaryDefinition&) = delete;
  TemporaryDefinition& operator=(const TemporaryDefinition&) = delete;
  TemporaryDefinition& operator=(TemporaryDefinition&&) = delete;
  // Only reached without remove() when the run ended early (a failure the
  // caller sees, or an exception); the delete is still made.
  ~TemporaryDefinition() {
    // A destructor cannot return the result, so a failed delete is dropped here; call remove()
    // where the failure must be seen.
    if (remove_) (void)remove_();
  }

  std::uint32_t limitId() const { return limitId_; }
  // Reads the stored row into its table's buffer for the report.
  vlt::Result<void> select() const { return select_(); }
  // The delete is taken out before it is called, so the destructor does not repeat it even when it
  // fails. Call this once at most: a second call would invoke an empty function, which throws.
  vlt::Result<void> remove() { return std::exchange(remove_, {})(); }

 private:
  std::uint32_t limitId_;
  std::function<vlt::Result<void>()> select_;
  std::function<vlt::Result<void>()> remove_;
};

struct UniversalLists {
  std::vector<LIMLISTRecord> jobs;     // "JobID" rows
  std::vector<LIMLISTRecord> filters;  // "JCHeaderUD" rows
};

// Stops at the first row that cannot be added. The caller already holds the TemporaryDefinition by
// then, so its delete runs for the half-filled definition.
vlt::Result<void> copyListRows(const UniversalLists& lists, bool copyJobs, std::string_view owner,
                               std::uint32_t limitId) {
  if (copyJobs)
    for (const LIMLISTRecord& row : lists.jobs)
      if (vlt::Result<void> added =
              addLimitListRow(owner, limitId, list_type::Jobs, vlt::cut(row.StringValue.str(), 10), 0);
          !added)
        return added;
  for (const LIMLISTRecord& row : lists.filters)
    if (vlt::Result<void> added =
            addLimitListRow(owner, limitId, list_type::JobUserDefined, row.StringValue.str(), row.NumericValue);
        !added)
      return added;
  return {};
}

// Stores `row` under the next limit ID with its list rows.
template <class File, class Record, class Id>
vlt::Result<TemporaryDefinition> storeTemporary(File& file, Record& buffer, Id Record::*idField, const Record& row,
                                                std::string_view owner, std::string_view table,
                                                const UniversalLists& lists, bool copyJobs) {
  if (file.ensureOpen() != 0) return tableFailure("Opening", table);
  file.clear();
  // This overwrites the whole buffer, so the cleared ID and the temporary owner have to be set
  // after it.
  buffer = row;
  buffer.*idField = 0;  // numbered on insert
  buffer.USERID = temporaryOwner();
  if (file.insert() != 0) return tableFailure("Inserting", table);
  // The insert leaves the new number in the buffer. It is copied at once because the next
  // definition stored in this table reuses the same buffer.
  const std::uint32_t limitId = buffer.*idField;
  // Both callbacks refer to the shared table and buffer but own copies of the ID and the names,
  // since they run long after this function has returned.
  TemporaryDefinition temporary(
      limitId,
      [&file, &buffer, idField, limitId, table = std::string(table)]() -> vlt::Result<void> {
        if (file.ensureOpen() != 0) return tableFailure("Opening", table);
        file.clear();
        // All temporary definitions of a table share one buffer, which after planning holds the
        // last one stored; each report's row is therefore read again by its key.
        buffer.*idField = limitId;
        if (file.fetch(file.KEYLIMITID) != 0) return tableFailure("Reading", table);
        return {};
      },
      [&file, &buffer, idField, limitId, kind = vlt::clip(row.REPORT.str()), owner = std::string(owner),
       table = std::string(table)] {
        return removeTemporaryRow(file, buffer, idField, limitId, kind, owner, table);
      });
  // The guard object exists before the list rows are copied, so returning an error here also
  // deletes the row just inserted.
  if (vlt::Result<void> copied = copyListRows(lists, copyJobs, owner, limitId); !copied) return copied.error();
  return temporary;
}

vlt::Result<TemporaryDefinition> storeTemporaryFor(const APLimitsRecord& universal, const UniversalCode& report,
                                                   const std::string& group, const UniversalLists& lists) {
  const std::int32_t today = vlt::today();
  // The job rows go along only when the reports are not separated by job; the user-defined filters
  // are copied in either case.
  const bool copyJobs = universal.NONJOB != 1 && universal.SELECTEDJOBS == kSelectList;
  // The family is used without a test because planRun comes here only for reports with a printer,
  // and universalPrinter gives none when the family is unknown.
  switch (universalFamily(report.name)->table) {
    case DefinitionTable::JCLimits:
      return storeTemporary(JCLimits, JCL, &JCLimitsRecord::LimitID,
                            temporaryJobCostDefinition(universal, report, group, today), kLimitsOwner, "JCLimits",
                            lists, copyJobs);
    case DefinitionTable::APLimits:
      return storeTemporary(APLimits, APL, &APLimitsRecord::LIMITID,
                            temporaryPayablesDefinition(universal, report, group), kPayablesOwner, "APLimits", lists,
                            copyJobs);
    case DefinitionTable::ARLIMITS:
      break;
  }
  return storeTemporary(ARLIMITS, ARL, &ARLIMITSRecord::LIMITID,
                        temporaryReceivablesDefinition(universal, report, group, today), kReceivablesOwner,
                        "ARLIMITS", lists, copyJobs);
}

vlt::Result<APLimitsRecord> universalDefinition(std::uint32_t limitId) {
  if (APLimits.ensureOpen() != 0) return tableFailure("Opening", "APLimits");
  APLimits.clear();
  APL.LIMITID = limitId;
  const int code = APLimits.fetch(APLimits.KEYLIMITID);
  // An APLimits row of another kind is answered like a missing one, so the ID of some other
  // definition cannot be run as a batch.
  if (code == vlt::err::RecordNotFound || (code == 0 && vlt::compareText(vlt::clip(APL.REPORT.str()), kUniversalJobReport) != 0))
    return vlt::fail(fmt::format("there is no universal report definition {}", limitId));
  if (code != 0) return tableFailure("Reading", "APLimits");
  // Returned as a copy, because storing temporary payables definitions overwrites the APL buffer
  // during the same run.
  return APL;
}

vlt::Result<UniversalLists> universalLists(const APLimitsRecord& universal) {
  UniversalLists lists;
  vlt::Result<std::vector<LIMLISTRecord>> jobs = limitListRows(kUniversalOwner, universal.LIMITID, list_type::Jobs);
  if (!jobs) return jobs.error();
  vlt::Result<std::vector<LIMLISTRecord>> filters =
      limitListRows(kUniversalOwner, universal.LIMITID, list_type::JobUserDefined);
  if (!filters) return filters.error();
  lists.jobs = std::move(jobs).value();
  lists.filters = std::move(filters).value();
  return lists;
}

std::string groupName(std::string_view group) {
  return group == kAllJobsGroup ? std::string("all jobs") : fmt::format("job {}", group);
}

// A report of the batch for one group: its temporary definition is stored
// before any report of the run reads the company.
struct PlannedReport {
  const UniversalCode* report;
  UniversalPrinter printer;  // none: not available yet
  // In a finished plan this is filled exactly when there is a printer.
  std::optional<TemporaryDefinition> temporary;
};

struct PlannedGroup {
  std::string group;
  std::vector<PlannedReport> reports;
};

// Every group's reports in batch order, the temporary definition of each
// that can print stored.
vlt::Result<std::vector<PlannedGroup>> planRun(const APLimitsRecord& universal, const UniversalLists& lists,
                                               const std::vector<std::string>& groups,
                                               const std::vector<const UniversalCode*>& batch) {
  std::vector<PlannedGroup> planned;
  for (const std::string& group : groups) {
    PlannedGroup& reports = planned.emplace_back(PlannedGroup{group, {}});
    for (const UniversalCode* report : batch) {
      PlannedReport& part = reports.reports.emplace_back(PlannedReport{report, universalPrinter(*report), {}});
      // The entry stays in the plan without a definition, so that GroupRun can note the missing
      // report at its place in the batch.
      if (!part.printer) continue;
      vlt::Result<TemporaryDefinition> stored = storeTemporaryFor(universal, *report, group, lists);
      // Returning here destroys the plan built so far, and the destructors delete the definitions
      // already stored.
      if (!stored) return stored.error();
      part.temporary.emplace(std::move(stored).value());
    }
  }
  return planned;
}

// Deletes the temporary definitions in the order they were stored.
vlt::Result<void> removeTemporaries(std::vector<PlannedGroup>& planned) {
  // The first failing delete ends the loop. The definitions after it are still deleted by their
  // destructors when the caller's plan goes out of scope.
  for (PlannedGroup& group : planned)
    for (PlannedReport& part : group.reports)
      if (part.temporary)
        if (vlt::Result<void> removed = part.temporary->remove(); !removed) return removed;
  return {};
}

// One group's reports, in batch order; the PDFs made, when `folder` is given.
class GroupRun {
 public:
  GroupRun(const fs::path* folder, int& pdfNumber, UniversalRunResult& result)
      : folder_(folder), pdfNumber_(pdfNumber), result_(result) {}

  // An error is returned only when a definition cannot be selected or the PDF step itself fails.
  // An error from the printer becomes a note, and the next report still runs.
  vlt::Result<std::vector<fs::path>> run(const PlannedGroup& planned) {
    const std::string& group = planned.group;
    std::vector<fs::path> pdfs;
    for (const PlannedReport& part : planned.reports) {
      if (!part.printer) {
        result_.notes.push_back(fmt::format("\"{}\" is not available yet: it was not printed for {}",
                                            part.report->name, groupName(group)));
        continue;
      }
      const TemporaryDefinition& temporary = *part.temporary;
      if (vlt::Result<void> selected = temporary.select(); !selected) return selected.error();
      vlt::suite::REPORTFILTER() = std::to_string(temporary.limitId());
      vlt::Result<void> printed;
      vlt::Result<bool> made = false;
      if (folder_) {
        // The number rises for each report tried, whether or not it prints: if the second report
        // makes nothing, the files are "report 0001.pdf" and "report 0003.pdf".
        const fs::path pdf = *folder_ / fmt::format("report {:04}.pdf", ++pdfNumber_);
        made = runBatchToPdf(BatchKind::Universal, pdf, [&] { printed = part.printer(); });
        if (made && made.value()) pdfs.push_back(pdf);
      } else {
        // The analyses' hand-off turns the preview back on after its report:
        // a batch printed directly stays printed directly to its end.
        const std::uint8_t preview = reportOutput().GLO.PRINTPREVIEW;
        printed = part.printer();
        reportOutput().GLO.PRINTPREVIEW = preview;
      }
      if (!made) return made.error();
      if (!printed)
        result_.notes.push_back(
            fmt::format("\"{}\" for {}: {}", part.report->name, groupName(group), printed.error().message));
      else if (folder_ && !made.value())
        result_.notes.push_back(fmt::format("\"{}\" printed nothing for {}", part.report->name, groupName(group)));
    }
    return pdfs;
  }

 private:
  const fs::path* folder_;
  // Shared by all groups of the run, since their PDFs lie in the same folder and a count starting
  // again for each group would reuse names.
  int& pdfNumber_;
  UniversalRunResult& result_;
};

// The group's PDFs into its merged file; false when the merge failed.
bool mergeGroup(const std::vector<fs::path>& pdfs, const fs::path& merged, const APLimitsRecord& universal,
                UniversalRunResult& result) {
  vlt::report::DocumentInfo info;
  info.title = vlt::clip(universal.ReportTitle.str());
  if (vlt::Result<void> done = vlt::report::mergePdfs(pdfs, merged, info); !done) {
    std::error_code ignored;
    // The merged name is the same in each run for the same job, so a file left by an earlier run
    // is removed too and cannot be taken for this one. The error code keeps a missing file from
    // throwing.
    fs::remove(merged, ignored);  // the merge writes atomically; nothing partial stays under the name
    const std::string failure = fmt::format("{} was not made: {}", merged.filename().string(), done.error().message);
    // Shown at once and also recorded as a failure, not as a note, so PrintUniversalReportServer
    // does not show it a second time.
    vlt::ui::Message(failure, "Combine Files Error", vlt::ui::Icon::Hand);
    result.failures.push_back(failure);
    return false;
  }
  return true;
}

}  // namespace

fs::path universalMergedFile(const fs::path& folder, std::string_view group) {
  if (group == kAllJobsGroup) return folder / "Universal Report for Multiple Jobs.pdf";
  std::string job = vlt::clip(group);
  // Separators in a job ID would otherwise be read as folders: job "04/117" gives "Universal
  // Report for Job 04_117.pdf". The cast keeps bytes above 0x7F, negative where char is signed,
  // from counting as control characters.
  for (char& c : job)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '_';
  return folder / fmt::format("Universal Report for Job {}.pdf", job);
}

vlt::Result<UniversalRunResult> runUniversalDefinition(std::uint32_t limitId, const UniversalRunOptions& options) {
  vlt::Result<APLimitsRecord> found = universalDefinition(limitId);
  if (!found) return found.error();
  APLimitsRecord universal = found.value();
  const std::vector<const UniversalCode*> batch = batchReports(universal.REPORTCODES.str());
  if (batch.empty())
    return vlt::fail(fmt::format("the universal report definition {} holds no reports to print", limitId));
  // Comes after the check for an empty batch, so a definition with nothing to print is not
  // rewritten, and before the groups and temporary definitions, which are both made from the
  // changed record.
  if (vlt::Result<void> stored = storeOneJobRange(universal); !stored) return stored.error();
  vlt::Result<std::vector<std::string>> groups = universalRunGroups(universal);
  if (!groups) return groups.error();
  vlt::Result<UniversalLists> lists = universalLists(universal);
  if (!lists) return lists.error();

  // A choice given in the options wins; only without one does the definition's own output format
  // decide.
  const bool pdf = options.pdf.value_or(vlt::compareText(vlt::clip(universal.LABELFORMAT.str()), "PDF") == 0);
  // Declared outside the branch because GroupRun keeps a pointer to the folder's path until the
  // last group is done.
  std::optional<vlt::report::RunFolder> runFolder;
  fs::path tempPath;
  if (pdf) {
    vlt::Result<fs::path> temp = sessionTempPath();
    if (!temp) return temp.error();
    tempPath = temp.value();
    vlt::Result<vlt::report::RunFolder> folder = vlt::report::RunFolder::create(tempPath);
    if (!folder) return folder.error();
    runFolder.emplace(std::move(folder).value());
  }

  vlt::Result<std::vector<PlannedGroup>> plan = planRun(universal, *lists, *groups, batch);
  if (!plan) return plan.error();
  // Declared outside the snapshot's block on purpose: on an early return from the printing loop
  // the snapshot ends first, and only then do the destructors delete the temporary definitions.
  std::vector<PlannedGroup> planned = std::move(plan).value();
  UniversalRunResult result;
  int pdfNumber = 0;
  GroupRun groupRun(runFolder ? &runFolder->path() : nullptr, pdfNumber, result);
  {
    // The package is one report: every part reads the company as it stood
    // when the first began, whatever other users save meanwhile. So the run
    // writes nothing while its reports print: their definitions were stored
    // before, and go after.
    const vlt::data::ReadSnapshot oneState;
    for (const PlannedGroup& group : planned) {
      vlt::Result<std::vector<fs::path>> pdfs = groupRun.run(group);
      if (!pdfs) return pdfs.error();
      if (!pdf) continue;
      if (pdfs->empty()) {
        result.notes.push_back(fmt::format("nothing was printed for {}", groupName(group.group)));
        continue;
      }
      const fs::path merged = universalMergedFile(tempPath, group.group);
      // A failed merge costs only this group its file; the remaining groups are still printed.
      if (!mergeGroup(*pdfs, merged, universal, result)) continue;
      result.merged.push_back(merged);
      // Overwritten for each merged group, so after the run it names the last file made.
      reportOutput().PDFFILENAME = merged.string();
      if (options.open) ShellOpenDocument(merged.string());
    }
  }
  // Removing them explicitly lets a failed delete reach the caller, which the destructors could
  // not do.
  if (vlt::Result<void> removed = removeTemporaries(planned); !removed) return removed.error();
  // Preview ends up on whatever it was before the run; during direct printing GroupRun kept the
  // value it found.
  reportOutput().GLO.PRINTPREVIEW = 1;
  return result;
}

namespace {

// The source module's variable, one per user session.
struct UniversalLimitId {
  // The session looks the value up by this type, so the wrapper keeps it apart from other numbers
  // held there. It is 0 until a caller assigns an ID.
  std::uint32_t value = 0;
};

}  // namespace

// Returns a reference so that callers can set the ID by assignment before they start the print
// procedure.
std::uint32_t& universalLimitId() { return vlt::ui::thisSession().state<UniversalLimitId>().value; }

void PrintUniversalReportServer() {
  // An unattended session gets neither the wait window nor the opening of the merged files.
  const UniversalRunOptions options{.open = !vlt::ui::thisSession().unattended()};
  // Starts as a failure, so if the window closes before its opening event was handled, the user is
  // told that nothing ran.
  vlt::Result<UniversalRunResult> ran = vlt::fail("The universal report did not run.");
  if (vlt::ui::thisSession().unattended()) {
    ran = runUniversalDefinition(universalLimitId(), options);
  } else {
    // The run's own window, without a caption, says what is going on while
    // the reports gather and print; it closes as the run ends.
    vlt::ui::Window window("");
    window.setProcedure("PrintUniversalReportServer");
    window.prompt(kUniversalWaitText).setUse("?WaitText");
    while (auto event = window.accept()) {
      if (!event->is(vlt::ui::EventKind::OpenWindow)) continue;
      // The whole run takes place while the opening event is handled; closing the window
      // afterwards ends the accept loop.
      ran = runUniversalDefinition(universalLimitId(), options);
      window.close();
    }
  }
  if (!ran) {
    vlt::ui::Message(ran.error().message, "Universal Job Report", vlt::ui::Icon::Exclamation);
    return;
  }
  if (ran->notes.empty()) return;
  std::string notes;
  // Joins the notes with line breaks between them and none at the front, so that one message shows
  // them all.
  for (const std::string& note : ran->notes) notes += (notes.empty() ? "" : "\n") + note;
  vlt::ui::Message(notes, "Universal Job Report", vlt::ui::Icon::Exclamation);
}

}  // namespace vltjc
