/*
 * Fits a listing body into the frame of saved-definition reports: runListingReport finds the
 * report's row by the body's procedure name, wraps both in a ListingReport and lets
 * runDefinitionReport drive it. The wrapper answers from the row where reports differ and passes
 * the rest to the body. While printing, the body works through a ListingRun that refers to the
 * wrapper's page state and description lines, so a line changed during the walk reaches footer and
 * export alike. Summaries take their captions from the row and go to runWipReport.
 */
#include "reports/listings/listing_frame.h"

#include <stdexcept>

#include "frame/frame.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/suite/data_globals.h"
#include "reportdefs/definition_report.h"
#include "reportdefs/limit_description.h"
#include "reportdefs/report_families.h"
#include "reportdefs/run_restriction.h"
#include "reportdefs/run_stamp.h"
#include "reports/listings/listing_reports.h"

namespace vltjc {

using namespace vlt::tables;

// Two copies are kept in step: the full list and the page state's, which may be shorter. An index
// past the page's lines changes the list alone; one past the list is ignored.
void ListingRun::setDescriptionLine(std::size_t index, std::string_view text) {
  if (index >= description_.size()) return;
  description_[index] = DescriptionLine(text);
  if (index < page_.description.size()) page_.description[index] = description_[index].str();
}

// With 25 records per cycle, nextCycle is asked at records 25, 50 and so on, and its answer is
// passed on; in between the answer is true. recordsPerCycle must not be 0, as it is the divisor.
bool ListingRun::nextRecord() {
  if (!job_.opened()) job_.open(report_);
  return ++read_ % job_.recordsPerCycle() != 0 || job_.nextCycle();
}

namespace {

// A listing's frame row: its own PDF in the data folder, any PDF or e-mail
// asked for before the run forgotten; the landscape page fitted by the
// listing frame itself.
constexpr ReportFrameRow kListingFrame{0, PdfNaming::ReportAfresh};

class ListingReport final : public DefinitionReport {
 public:
  ListingReport(ListingReportBody& body, const ListingReportRow& row) : body_(body), row_(row) {}

  std::string procedure() const override { return body_.procedure(); }
  std::vector<vlt::data::FileBase*> tables() const override {
    // The users and employees are the restriction's to open: a file of
    // theirs that cannot be read stops the run with its warning.
    std::vector<vlt::data::FileBase*> files{&JCLimits, &JCHeader, &JCManager};
    // The same condition as in primaryRecords, which counts this table.
    if (row_.counted == CountedTable::BudgetLines) files.push_back(&JCCost);
    for (vlt::data::FileBase* file : body_.tables()) files.push_back(file);
    return files;
  }
  vlt::report::ReportSetup setup() const override {
    vlt::report::ReportSetup setup = body_.setup();
    // An empty title in the row, as for the code listing, leaves the body's own title.
    if (!row_.title.empty()) setup.title = std::string(row_.title);
    return setup;
  }
  void addBands(vlt::report::Report& report) override {
    // Stamped first, so a body that reads the state while building its bands finds it filled.
    stampRun(state_);
    body_.addBands(report, state_);
  }
  std::string pdfName() const override { return std::string(row_.pdfName); }

  bool print(ReportJob& job, vlt::report::Report& report, const JCLimitsRecord& definition) override {
    if (row_.landscapeWanted(definition)) fitLandscape(report, row_.landscapeFactor);
    ManagerRestriction restriction;
    if (row_.managerRestriction) {
      std::optional<ManagerRestriction> decided = restrictReportRun();
      // Without a decision nothing is printed, but the run was not cancelled, hence true.
      if (!decided) return true;
      restriction = std::move(*decided);
    }
    description_ = keptLines(body_.describe(definition, restriction));
    // Copies from the front as many lines as the page state holds, so description_ must have at
    // least that many.
    for (std::size_t i = 0; i < state_.description.size(); ++i) state_.description[i] = description_[i].str();
    // The run refers to the local `restriction`, so a body must not keep it beyond its print().
    ListingRun run(job, report, restriction, state_, description_);
    return body_.print(run, report, definition);
  }

  std::int64_t primaryRecords() const override {
    switch (row_.counted) {
      case CountedTable::Jobs:
        return JCHeader.records();
      case CountedTable::BudgetLines:
        return JCCost.records();
      case CountedTable::None:
        return 0;
    }
    return 0;
  }
  std::vector<std::string> description() const override { return descriptionTexts(description_); }

 private:
  ListingReportBody& body_;
  const ListingReportRow& row_;
  ListingPageState state_;
  LimitDescriptionLines description_{};
};

}  // namespace

void runListingReport(ListingReportBody& body) {
  const ListingReportRow& row = listingReport(body.procedure());
  // Stops a body whose row belongs to the other form, before the report is built; an unknown
  // procedure name has already thrown in listingReport.
  if (row.summary) throw std::invalid_argument("\"" + body.procedure() + "\" is a summary, not a listing");
  ListingReport report(body, row);
  runDefinitionReport(kListingFrame, report);
}

void runListingReport(WipReportBody& body) {
  const ListingReportRow& row = listingReport(body.procedure());
  if (!row.summary) throw std::invalid_argument("\"" + body.procedure() + "\" is a listing, not a summary");
  runWipReport(body, {row.startTitle, row.walkTitle});
}

// The title ends at 560 (300 + 260), so `height` must leave room below it: the totals report asks
// for 700 and draws its rule at 640.
vlt::report::Band listingPageHeader(int height, const ListingPageState& state, const vlt::report::Font& strong,
                                    int row, std::string title) {
  constexpr int kListingWidth = 7500;
  vlt::report::Font titleFont = strong;
  titleFont.size = 12;
  vlt::report::Band header("HEADER", height);
  addRunHeading(header, state, strong, 5500, kListingWidth, row);
  header.add(vlt::report::Control::text("title", {0, 300, 6000, 260}, std::move(title)).withFont(titleFont));
  return header;
}

vlt::Result<std::filesystem::path> printListingToPdf(std::uint32_t limitId, std::string_view kind,
                                                     const std::filesystem::path& pdf, void (*print)()) {
  // REPORTFILTER is filled inside the callback, right before `print` needs it; limit ID 42 goes in
  // as "42".
  return printSavedDefinitionToPdf(limitId, kind, pdf, [limitId, print] {
    vlt::suite::REPORTFILTER() = std::to_string(limitId);
    print();
  });
}

}  // namespace vltjc
