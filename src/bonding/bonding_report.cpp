/*
 * Runs the bonding report from a stored definition to its output. The definition is copied, so
 * filled-in values serve the run without reaching the stored record. BondingReport keeps the print
 * state, the limit lines and the export path as members, because the bands, description() and
 * afterOutput() use what print() or addBands() put there. Inside print() the order matters:
 * restriction, limit lines, page setup and bands, open ends, gather, print phase, and the export
 * file last.
 */
#include "bonding/bonding_report.h"

#include <optional>
#include <string>
#include <vector>

#include "bonding/bonding_bands.h"
#include "bonding/bonding_definition.h"
#include "bonding/bonding_export_file.h"
#include "bonding/bonding_export_list.h"
#include "bonding/bonding_limit_lines.h"
#include "bonding/bonding_print.h"
#include "calc/calc.h"
#include "calc/calc_tables.h"
#include "frame/frame.h"
#include "frame/report_batch.h"
#include "frame/report_output_job.h"
#include "platform/data/tables/all.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/runtime/file_boundary.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "reportdefs/company_captions.h"
#include "reportdefs/definition_report.h"
#include "reportdefs/force_manager_notice.h"
#include "reportdefs/manager_restriction.h"
#include "reportdefs/report_families.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

constexpr char kBondingProcedure[] = "PrintJCBonding";
constexpr int kBondingOpenDateDays = 1000;

// The open ends of a definition, filled for the run.
void fillBondingOpenEnds(JCLimitsRecord& d) {
  // A blank last job becomes ten Zs, which sorts after ordinary job IDs, so the range runs on to
  // the end. Each end is filled only when its own selection is on and the end is blank or zero; an
  // end the user gave is kept.
  if (d.SELECTEDJOBS == 1 && vlt::clip(d.JobTo.str()).empty()) d.JobTo = "ZZZZZZZZZZ";
  // A missing last date becomes 1000 days after the day of the run, so the range moves along with
  // the calendar.
  if (d.SELECTEDDATES != 0 && d.DATETO == 0) d.DATETO = vlt::today() + kBondingOpenDateDays;
  if (d.SELECTEDFP != 0 && d.FPTO.value().isZero()) d.FPTO = vlt::Decimal(99999999);
  if (d.SELECTEDJOURNALS != 0 && d.JOURNALTO.value().isZero()) d.JOURNALTO = vlt::Decimal(255);
}

class BondingReport final : public DefinitionReport {
 public:
  std::string procedure() const override { return kBondingProcedure; }
  std::vector<vlt::data::FileBase*> tables() const override {
    std::vector<vlt::data::FileBase*> files{&JCLimits, &ARCust, &GLFISCAL, &GLDep,  &LIMLIST,
                                            &Systems,  &UserDef, &USERFILE, &PREmp, &JCCost};
    // The calculation's tables are appended to the report's own, so one list covers both.
    for (vlt::data::FileBase* file : calcTables()) files.push_back(file);
    return files;
  }
  // The code "S" is provisional: print() replaces this setup once the definition's format is
  // known.
  vlt::report::ReportSetup setup() const override { return bondingPageSetup("S"); }
  // Fills only the values that do not depend on the definition. The bands themselves are added in
  // print(), since their layout follows the format code.
  void addBands(vlt::report::Report&) override {
    state_.companyName = companyName();
    state_.footerMessage = reportOutput().REPORTFOOTERMESSAGE;
    const vlt::ClockReading now = vlt::now();
    state_.runDate = now.date;
    state_.runTime = now.time;
  }
  std::string pdfName() const override { return "Bonding Report.pdf"; }

  // Returns false only when the print phase was stopped. Without a decided restriction it tells
  // the user and returns true before the job is opened, so no jobs are gathered under unknown
  // rights.
  bool print(ReportJob& job, vlt::report::Report& report, const JCLimitsRecord& stored) override {
    const vlt::Result<ManagerRestriction> restriction = decideManagerRestriction(vlt::suite::USERID().str());
    if (!restriction) {
      vlt::ui::Message("The jobs you may see could not be decided, so nothing is printed.|" +
                           restriction.error().message + ": " + vlt::errorText(),
                       kBondingProcedure, vlt::ui::Icon::Exclamation);
      return true;
    }
    if (restriction->restricted() && restriction->notice) DisplayForceManagerMessage();

    JCLimitsRecord definition = stored;
    // The date is filled in the copy, and the same value goes to the page state, the export list
    // and the export file, so they agree.
    if (definition.EFFECTIVEDATE == 0) definition.EFFECTIVEDATE = vlt::today();
    state_.effectiveDate = definition.EFFECTIVEDATE;
    const std::string code = vlt::clip(definition.BONDINGFORMAT.str());
    const BondingSettings settings{definition.GJOURNAL, definition.APJOURNAL, definition.CRJOURNAL};
    ReportOutput& output = job.output();
    BondingExportList list(output.RXQUEUE, output.RXFORMULAS, bondingSheetOf(code), settings);
    list.addHeadingLines(state_.companyName, definition.EFFECTIVEDATE);

    // Emptied first, because afterOutput() takes a non-empty path to mean that there is an export
    // file to show.
    exportTo_.clear();
    if (definition.ECJOURNAL == 1 && !vlt::clip(definition.JOBLIST.str()).empty()) {
      // The definition's stored name: made inside the company's data folder
      // (a name without a folder there), whoever prints it. A refused name
      // is told and the report prints without its export.
      vlt::Result<std::filesystem::path> admitted = vlt::admitFile(
          vlt::clip(definition.JOBLIST.str()), vlt::FileKind::Export, vlt::NameOrigin::Stored);
      if (admitted) exportTo_ = std::move(admitted).value();
      else vlt::ui::Message(admitted.error().message, kBondingProcedure, vlt::ui::Icon::Exclamation);
    }
    // Built from the stored record, not the copy, whose effective date may already be filled in.
    description_ = BuildBondingLimitLines(stored, *restriction);
    // Slots beyond the last line are blanked: with 5 lines, slots 0 to 4 are filled and the rest
    // emptied. description_ keeps the full list, including lines that do not fit in the state.
    for (std::size_t i = 0; i < state_.limits.size(); ++i)
      state_.limits[i] = i < description_.size() ? description_[i] : std::string();
    state_.limitsPrinted = stored.JCJOURNAL != 0;

    report.setup() = bondingPageSetup(code);
    // The note is left out in full batch handling, where the file opened after a preview is
    // skipped too.
    if (code == "1" && batchHandling(job.options()) != BatchHandling::Full)
      vlt::ui::Message("This report prints on Legal size paper (8\u00bd\" x 14\").", "Note...",
                       vlt::ui::Icon::Information);
    addBondingBands(report, state_, code);

    fillBondingOpenEnds(definition);
    // The gather needs the filled ends, so it must follow fillBondingOpenEnds; the restriction's
    // employee is passed beside the definition.
    BondingFigures figures = GatherBondingJobs(definition, restriction->employee, companyManagerTitles());
    // Without headings the job is never opened, and the print phase below then prints no bands.
    if (!figures.headings.empty()) job.open(report);

    std::optional<BondingExportFile> file;
    if (!exportTo_.empty()) {
      file.emplace(bondingSheetOf(code));
      const vlt::ClockReading now = vlt::now();
      file->addHeadingRows(state_.companyName, now.date, now.time, definition.EFFECTIVEDATE);
    }
    int jobs = 0;
    BondingPrintTargets targets;
    targets.list = &list;
    targets.file = file ? &*file : nullptr;
    // Called after each job, but it updates the progress and asks whether to continue only at
    // every recordsPerCycle-th call. With 25 per cycle that is at jobs 25, 50 and 75, counted over
    // both passes; a cancel therefore takes effect at the next such job.
    targets.goOn = [&job, &jobs](int percent) {
      if (++jobs % job.recordsPerCycle() != 0) return true;
      job.setProgress(percent);
      return job.nextCycle();
    };
    // A stopped run leaves here, before the export file is written, so no partial schedule is
    // stored.
    if (!printBondingReport(report, state_, definition, figures, targets)) return false;

    if (file) {
      if (vlt::Result<void> written = writeBondingExportFile(*file, job.folder(), exportTo_); !written) {
        vlt::ui::Message(written.error().message, kBondingProcedure, vlt::ui::Icon::Exclamation);
        // A file that could not be written must not be opened afterwards, so its path is dropped;
        // the report itself still counts as printed.
        exportTo_.clear();
      }
    }
    return true;
  }

  std::int64_t primaryRecords() const override { return JCCost.records(); }
  std::vector<std::string> description() const override { return description_; }

  // The export file is shown after a preview only.
  void afterOutput(const ReportJob& job) override {
    if (exportTo_.empty() || !job.previewWanted() || batchHandling(job.options()) == BatchHandling::Full) return;
    ShellOpenDocument(exportTo_.string());
  }

 private:
  BondingPrintState state_;
  std::vector<std::string> description_;
  std::filesystem::path exportTo_;
};

}  // namespace

void PrintJCBonding() {
  // One calculation run over the whole report, so a table the engine cannot
  // open, or a failure message, is told once.
  const CalcRun calculation;
  BondingReport report;
  runDefinitionReport(kBondingFrame, report);
}

// The limit ID is handed over as text through REPORTFILTER, for example 12 as "12", just before
// the report starts. The lambda holds its own copy of the ID.
vlt::Result<std::filesystem::path> printBondingToPdf(std::uint32_t limitId, const std::filesystem::path& pdf) {
  return printSavedDefinitionToPdf(limitId, kBondingReport, pdf, [limitId] {
    vlt::suite::REPORTFILTER() = std::to_string(limitId);
    PrintJCBonding();
  });
}

}  // namespace vltjc
