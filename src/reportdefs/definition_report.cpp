/*
 * Takes one report from its start to its output in a fixed order, asking the DefinitionReport for
 * whatever differs. Tables are opened and bands added before the scan, the found definition is
 * printed from inside the scan's callback, and totals are collected after it.
 */
#include "reportdefs/definition_report.h"

#include "frame/frame.h"
#include "frame/report_output_tail.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "reportdefs/definition_scan.h"

namespace vltjc {

namespace {

constexpr int kFactorBase = 10000;
constexpr int kKeptWidth = 10;  // a control this narrow (a rule's end, a tick) keeps its width

// The found definition starts printing: its PDF, the batch's request, a
// fresh export.
void startDefinition(const ReportFrameRow& row, const DefinitionReport& report, ReportJob& job) {
  ReportOutput& output = job.output();
  // With Caller naming, the file name, mail flag and PDF request are left as the caller set them.
  if (row.pdf != PdfNaming::Caller) {
    output.PDFFILENAME = (vlt::suite::DATAPATH() / report.pdfName()).string();
    output.EMAILME = 0;
    if (row.pdf == PdfNaming::ReportAfresh) output.PDFRequested = 0;
  }
  job.foundStartRecord();
  output.EXPORTME = 0;
  output.RXQUEUE.clear();
  output.RXFORMULAS.clear();
}

}  // namespace

std::string DefinitionReport::definitionNamed() const { return vlt::suite::REPORTFILTER().str(); }

void runDefinitionReport(const ReportFrameRow& row, DefinitionReport& report) {
  vlt::ui::GLOBALREQUEST() = 0;
  vlt::ui::GLOBALRESPONSE() = 0;
  auto started = ReportJob::start(reportOptions(report.procedure()));
  if (!started) {
    vlt::ui::Message("The report could not start.|" + started.error().message, report.procedure(),
                     vlt::ui::Icon::Exclamation);
    vlt::ui::GLOBALRESPONSE() = ReportJob::kCancelled;
    return;
  }
  // Refers into started, which holds the run until this function returns.
  ReportJob& job = **started;
  report.started(job);
  for (vlt::data::FileBase* file : report.tables()) OpenFileRequired(*file);

  vlt::report::Report printed(report.setup(), job.folder());
  report.addBands(printed);
  (void)scanForDefinition(job, printed, report.definitionNamed(),
                          [&](const vlt::tables::JCLimitsRecord& definition) {
                            // Runs only once the definition is found, and before print(), because
                            // it empties the export queue and formulas.
                            startDefinition(row, report, job);
                            return report.print(job, printed, definition);
                          });

  // Asked for after the scan, since printing is what fills the count.
  job.setPrimaryRecords(report.primaryRecords());
  job.setLimitDescription(report.description());
  ReportOutputTail(job, printed);
  report.afterOutput(job);
}

void fitLandscape(vlt::report::Report& report, int factor) {
  report.setup().orientation = vlt::report::Orientation::Landscape;
  report.visitBands([factor](vlt::report::Band& band) {
    for (vlt::report::Control& control : band.controls()) {
      // Multiplies before dividing: in whole numbers 12000 / 10000 alone would be 1. With factor
      // 12000, an x of 100 becomes 120.
      control.rect.x = control.rect.x * factor / kFactorBase;
      if (control.rect.width > kKeptWidth) control.rect.width = control.rect.width * factor / kFactorBase;
    }
  });
}

}  // namespace vltjc
