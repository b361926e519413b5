// The frame of every report printed from one saved definition: the run from
// its caller's hand-off to the report output tail.
//
// runDefinitionReport, on the user session's thread:
//   1. starts the report's run (frame/report_output_job.h: its progress
//      window, cancel questions and private page folder; a run that cannot
//      start is told and ends cancelled) and opens the tables the report
//      reads;
//   2. makes the report structure (its setup and bands);
//   3. scans the saved definitions (definition_scan.h) for the one whose
//      limit ID the run's REPORTFILTER holds (or the report names), and
//      once found: presets the
//      PDF as the family's row says, marks the start record (a batch run of
//      the universal report requests its PDF there, frame/report_batch.h),
//      starts the export afresh and lets the report print the definition;
//   4. hands the pages to the output tail, which previews, prints, makes the
//      PDF, mails and exports them (with the report's description lines),
//      and tells the user when there was nothing to print, counting the
//      report's primary records.
// How each report takes part in a batch, what its nothing-to-print notice
// says and whether it exports are its options row's (frame/
// report_output_options.h); what differs by family is its frame row here.
//
// fitLandscape turns a report laid out for a portrait page to a landscape
// one: every control of every band moves right by the family's factor, and
// each one wider than 10 grows by it (the 7.5 inches of a portrait body
// spread over the 10 of a landscape one take 1.3333).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/report_output_job.h"
#include "platform/data/file.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/report/report.h"

namespace vltjc {

// Where a family's PDF file is named.
enum class PdfNaming {
  Caller,         // the report's server presets it
  Report,         // the report names its own file in the data folder
  ReportAfresh,   // the same, and a PDF requested before the run is forgotten
};

struct ReportFrameRow {
  int landscapeFactor;  // ten-thousandths; 0: the family lays out its own landscape pages
  PdfNaming pdf;
};

inline constexpr ReportFrameRow kAnalysisFrame{13333, PdfNaming::Caller};
inline constexpr ReportFrameRow kDetailListingFrame{12000, PdfNaming::Caller};
inline constexpr ReportFrameRow kDailyListingFrame{12000, PdfNaming::ReportAfresh};
inline constexpr ReportFrameRow kChangeOrderListingFrame{13333, PdfNaming::ReportAfresh};
inline constexpr ReportFrameRow kWorkInProgressFrame{0, PdfNaming::Report};
inline constexpr ReportFrameRow kScheduleChartFrame{0, PdfNaming::ReportAfresh};
inline constexpr ReportFrameRow kBondingFrame{0, PdfNaming::ReportAfresh};

// What a report built on the frame provides.
class DefinitionReport {
 public:
  virtual ~DefinitionReport() = default;

  virtual std::string procedure() const = 0;
  virtual std::vector<vlt::data::FileBase*> tables() const = 0;
  virtual vlt::report::ReportSetup setup() const = 0;
  virtual void addBands(vlt::report::Report& report) = 0;
  // The text naming the definition the scan looks for: the run's
  // REPORTFILTER, unless the report names it otherwise.
  virtual std::string definitionNamed() const;
  // The PDF's file name in the data folder, for a family that names it.
  virtual std::string pdfName() const { return {}; }
  // The run has started, before its progress window opens.
  virtual void started(ReportJob& /*job*/) {}
  // Prints the found definition; false when the run was cancelled.
  virtual bool print(ReportJob& job, vlt::report::Report& report, const vlt::tables::JCLimitsRecord& definition) = 0;
  // After the scan: what the output tail counts and lists.
  virtual std::int64_t primaryRecords() const = 0;
  virtual std::vector<std::string> description() const = 0;
  // After the output tail, while the run still holds its folder.
  virtual void afterOutput(const ReportJob& /*job*/) {}
};

void runDefinitionReport(const ReportFrameRow& row, DefinitionReport& report);

void fitLandscape(vlt::report::Report& report, int factor);

}  // namespace vltjc
