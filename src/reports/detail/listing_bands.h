// The report structure of the job cost detail listing ("D", "L", "S"):
// letter portrait in Arial Narrow 8 point, its page header and footer and
// its bands, each field reading the DetailPrintState the bands were made
// with, so the walk (listing_walk.h) sets a value and prints the band.
//
// Bands: PAGEBREAK, SPACE, DOUBLELINE; the budget line's headers
// GLT:COSTTYPE:HDR (code and description), GLT:COSTTYPE:HDR2 (with its
// budget), GLT:COSTTYPE:HDR3 (with its budget and "***  No Transactions
// ***"); the transaction lines DETAILBAND (one line) and EXPANDEDDETAIL (the
// description wraps), NOTES; GLT:COSTTYPE:FTR, COSTCODETOTAL, SUMMARY;
// the job footers GLT:JOBID:FTR and GLT:JOBID:FTR2; BILLINGANDPROFIT and
// BILLINGANDPROFIT2; the receipts' CR:JOBID:HDR, CR:COSTTYPE:HDR,
// CRDETAILBAND, CR:COSTTYPE:FTR, CR:JOBID:FTR, CRSUMMARY; the empty
// listing's NOTHINGTOPRINT and NTPDETAIL.
#pragma once

#include <cstdint>
#include <string>

#include "platform/data/tables/sys.h"
#include "platform/report/report.h"
#include "platform/runtime/decimal.h"
#include "reportdefs/analysis_module.h"
#include "reports/detail/detail_queues.h"

namespace vltjc::detail_listing {

struct DetailPrintState {
  // The page header and footer.
  std::string companyName;
  std::string reportTitle;
  std::string transactionAmount;  // the amount column's heading, blank when amounts are hidden
  std::int32_t runDate = 0;
  std::int32_t runTime = 0;
  std::string jobHeader;
  std::string jobFooter;
  LimitDescriptionLines description{};
  std::string footerMessage;

  // The rows being printed.
  JobRow job;
  CodeRow code;
  LineRow line;
  vlt::tables::NotesRecord note{};
  vlt::Decimal currentBudget, currentUnitBudget;
  ReceiptJobRow receiptJob;
  ReceiptCodeRow receiptCode;
  ReceiptLineRow receiptLine;

  // The figures worked out for the footers.
  std::string equipmentItems;  // "Equipment Items:" when the count is above 0
  std::string dollarPerUnit;
  std::string summaryUnit;
  vlt::Decimal jobAmountPerUnit, laborAmountPerUnit;
  vlt::Decimal percentOfTotal;
  vlt::Decimal costCodeTotal;
  std::string costCodeTotalPrompt;
  std::string reason;  // a line of the empty listing
};

// The report's page and font.
vlt::report::ReportSetup detailListingSetup();
// A detail listing's page: letter with the given margins, Arial Narrow 8.
vlt::report::ReportSetup listingPageSetup(vlt::report::Margins margins);
void addDetailListingBands(vlt::report::Report& report, const DetailPrintState& state);

// Where the cash receipts' bands place their fields: each listing keeps
// them in its own columns, the amounts under its transaction amounts.
struct ReceiptBandLayout {
  int headingX;         // "Cash Receipts"
  int headingRuleY, headingRuleLength;
  int codeRuleY, codeRuleLength, codeFieldsY;  // the code's header
  int account, recordId, date, period, journal, description, amount;  // a receipt line
  int amountWidth;
  int codeTotalCaption, codeTotalRuleX, codeTotalRuleLength;  // "Cash Receipt Total:"
  int jobTotalCaption;                                         // "Job Receipt Total:"
  int summaryDescription, summaryCaption;                      // a code's summary line
};
ReceiptBandLayout detailReceiptLayout();

// Where the billing and profit bands place their captions and figures; the
// listings by employee show no contract amount.
struct BillingBandLayout {
  bool contract;  // "Contract Amount:" first
  int billingCaption, billingCaptionWidth, billed;
  int costCaption, cost;
  int profitCaption, profit;
  int percentCaption, percentCaptionWidth, percent;
  int basis;  // "(based on all job data, ...)"
};
BillingBandLayout detailBillingLayout();

// What the listings by employee share with it: the top of the page header
// (the company and the report's title in 20-point type, the run's date over
// its time in 10-point at `dateX`), the page footer (the description lines,
// the job, the page and the footer message), and the bands NOTES,
// DOUBLELINE, BILLINGANDPROFIT, BILLINGANDPROFIT2, the cash receipts', the
// empty listing's, PAGEBREAK and SPACE.
void addListingTitles(vlt::report::Band& header, const vlt::report::Font& font, const DetailPrintState& state,
                      int dateX);
void addListingPageFooter(vlt::report::Report& report, const DetailPrintState& state);
void addSharedListingBands(vlt::report::Report& report, const DetailPrintState& state,
                           const ReceiptBandLayout& receipts, const BillingBandLayout& billing);

// A landscape page: every control right by 1.2 and each one wider than 10
// by as much.
void fitDetailListingToLandscape(vlt::report::Report& report);

// Hides the amount columns and their prompts (amounts not printed), or the
// quantity totals and per-unit figures; the export keeps them.
void hideDetailAmounts(vlt::report::Report& report);
void hideDetailQuantities(vlt::report::Report& report);

// The transaction description's width, by what the line shows beside it:
// narrower beside a check number, a little beside a billed mark.
int detailDescriptionWidth(const LineRow& line);

}  // namespace vltjc::detail_listing
