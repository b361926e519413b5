// PrintJCWorkInProgress: the "Work in Progress Listing" of the summary
// definition (type "E") whose limit ID REPORTFILTER holds as text, run by the
// summary server; PrintJCWIPTorva: its custom short form, which the server
// runs instead when the definition asks for it (CUSTOMWIPLISTING).
//
// For every job the family's walk selects, the listing sets the contract and
// budgets by cost type beside the billings, receipts and costs, with the
// estimated and actual margins (listing_gathering.h, listing_figures.h);
// optionally by classification, with month, year and prior figures, the
// job's change orders by status and its notes; class and grand totals
// (listing_lines.h); the page and export of listing_bands.h. Its PDF is "Work
// in Progress Report.pdf" in the data folder. Both take part in batch runs as
// every report of the frame does.
//
// The standard listing's description adds which year the year-to-date
// figures follow; the custom listing gathers no unposted batches or
// committed costs, and its description claims none.
//
// WipListing is the reports' part of the frame (wip_frame.h); a run makes a
// new one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reports/analysis/readability_bars.h"
#include "reports/wip/listing_bands.h"
#include "reports/wip/listing_gathering.h"
#include "reports/wip/listing_lines.h"
#include "reports/wip/wip_frame.h"

namespace vltjc {

void PrintJCWorkInProgress();
void PrintJCWIPTorva();

class WipListing : public WipReportBody {
 public:
  explicit WipListing(ListingKind kind) : kind_(kind) {}

  std::string procedure() const override {
    return kind_ == ListingKind::Standard ? "PrintJCWorkInProgress" : "PrintJCWIPTorva";
  }
  std::string_view pdfName() const override { return "Work in Progress Report.pdf"; }
  bool gathersReceivables() const override { return kind_ == ListingKind::Standard; }
  bool addsCommittedCosts() const override { return kind_ == ListingKind::Standard; }
  bool datesAsOf() const override { return false; }

  vlt::report::ReportSetup setup() const override;
  void addBands(vlt::report::Report& report, const WipRunState& state) override;
  std::optional<SummaryDescriptionOptions> gatherOwnFigures(const vlt::tables::JCLimitsRecord& definition) override;
  // The heading rows follow the percent or balance switch, which the
  // definition sets: print() writes them first.
  void exportHeading(const WipRunState& state, std::vector<std::string>& rows) const override {}
  void addJob(const vlt::tables::JCHeaderRecord& job, const JobAmounts& amounts) override;
  bool print(vlt::report::Report& report, const vlt::tables::JCLimitsRecord& definition, std::vector<std::string>& rows,
             const std::function<bool()>& goOn) override;

 private:
  void printJob(vlt::report::Report& report, const vlt::tables::JCLimitsRecord& definition, const ListingLine& line,
                std::vector<std::string>& rows, ReadabilityBars& bars);

  ListingKind kind_;
  bool monthAndYear_ = false;
  bool fiscalYear_ = false;
  std::string burdenName_;
  const WipRunState* state_ = nullptr;
  std::optional<ListingGathering> gathering_;
  std::vector<ListingJob> jobs_;
  ListingView view_;
};

}  // namespace vltjc
