/*
 * Walks the gathered jobs in order and prints each one's budget lines, transactions, totals,
 * receipts and billing. Each step first copies its row and derived figures into the shared print
 * state, then prints the band and adds the export row, both of which read that state; filling it
 * late would print the previous row's values. The step functions return false once the progress
 * callback cancels, and that result is passed straight up to the caller. Budgets are read per job,
 * while the transaction order is built only when a budget line first needs it.
 */
#include "reports/detail/listing_walk.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "calc/walk.h"
#include "frame/frame.h"
#include "frame/nothing_to_print.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/view.h"
#include "platform/runtime/color.h"
#include "platform/runtime/text.h"
#include "reportdefs/detail_listing_definition.h"
#include "reports/analysis/readability_bars.h"
#include "reports/detail/band_printer.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/detail/cost_code_sets.h"
#include "reports/detail/line_notes.h"
#include "reports/detail/listing_description.h"
#include "reports/detail/listing_export.h"
#include "reports/detail/listing_receipts.h"
#include "reports/detail/per_unit_text.h"
#include "reports/detail/transaction_order.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;
using vlt::Decimal;

namespace {


std::string formatLetter(const JCLimitsRecord& definition) { return vlt::upper(detailReportFormat(definition).str()); }

bool detailFormat(const std::string& letter) { return letter == "D" || letter == "L"; }

// A quotient of the footers, 0 for a zero divisor.
Decimal perUnitOf(const Decimal& amount, const Decimal& quantity) {
  // Guards the division: 100 over 3 gives 33.33, and 100 over 0 gives 0.
  if (quantity.isZero()) return Decimal(0);
  return (amount / quantity).round(2);
}

struct Budget {
  bool found = false;
  Decimal current, quantity;
};

// The budgets of the job in hand by entry mask, each key's first budget
// line's: read in one ranged read of three fields when the walk turns to a
// job, for a budget line has over a hundred fields and the job's code rows
// ask for theirs one after the other.
class JobBudgets {
 public:
  // Reads the job's budgets only when the job changes, so the code rows of one job should be asked
  // for together. Job and code are clipped here and the entry mask when stored, so that the keys
  // compare alike. A missing code returns a budget with `found` false and zero figures, which the
  // caller uses to hide the fields.
  Budget of(std::string_view job, std::string_view codeTypeGroup) {
    const std::string jobId = vlt::clip(job);
    if (job_ != jobId) read(jobId);
    const auto found = budgets_.find(vlt::clip(codeTypeGroup));
    return found == budgets_.end() ? Budget{} : found->second;
  }

 private:
  void read(const std::string& jobId) {
    budgets_.clear();
    job_ = jobId;
    vlt::data::View budgetLines(JCCost);
    budgetLines.order(JCCost.KEYJOBCODETYPE)
        .range(&JCCostRecord::JobID, jobId)
        .project(&JCCostRecord::EntryMask, &JCCostRecord::CurrentBudget, &JCCostRecord::CurrentUnitBudget);
    walkView(budgetLines, [&] {
      // `try_emplace` leaves an existing entry alone, so with two budget lines for one mask the
      // first in key order counts.
      budgets_.try_emplace(vlt::clip(JCC.EntryMask.str()),
                           Budget{true, JCC.CurrentBudget.value(), JCC.CurrentUnitBudget.value()});
    });
  }

  // Empty until the first read, so even a blank job ID is read once rather than taken for the job
  // in hand.
  std::optional<std::string> job_;
  std::map<std::string, Budget> budgets_;
};

// Looks the job up by key in the job table. A failed fetch gives no colour, and assigning that
// result also removes the colour of the previous job's header.
std::optional<vlt::report::Rgb> statusColor(std::string_view job) {
  JCHeader.clear();
  JCH.JobID = job;
  if (StopIfUnreadable(JCHeader.fetch(JCHeader.KEYJOBID)) != 0) return std::nullopt;
  return jobStatusColor(JCH);
}

class DetailWalk {
 public:
  // The state, definition, listing and inputs are kept by reference and must outlive the walk.
  // Members are initialised in the order they are declared, so `letter_` has to stay declared
  // before `detail_`, which is worked out from it.
  DetailWalk(vlt::report::Report& report, DetailPrintState& state, const JCLimitsRecord& definition,
             const DetailListing& listing, std::vector<std::string>* rows, const DetailWalkInputs& inputs)
      : s_(state),
        d_(definition),
        listing_(listing),
        in_(inputs),
        letter_(formatLetter(definition)),
        detail_(detailFormat(letter_)),
        quantitiesShown_(hideQuantityTotals(definition) != 1),
        out_(report, ReadabilityBars(detailReadabilityBars(definition) == 1, detailBarColor(definition)), rows),
        receipts_(listing),
        total_(detailProgressTotal(definition, listing)) {
    for (const CodeRow& row : listing.CCQ.rows()) codesByJob_[row.JOBID.str()].push_back(&row);
    std::size_t position = 0;
    for (auto& [job, codes] : codesByJob_) {
      std::stable_sort(codes.begin(), codes.end(), [](const CodeRow* a, const CodeRow* b) {
        return a->CODETYPEGROUP.str() < b->CODETYPEGROUP.str();
      });
      // Numbers run on across jobs in printing order: after a job with two codes, the next job's
      // first code is 3. The row's address is the key, so lookups must use these same rows and not
      // copies of them.
      for (const CodeRow* code : codes) codePosition_[code] = ++position;
    }
  }

  bool run() {
    const std::vector<const JobRow*> jobs = listing_.jobsById();
    bool first = true;
    for (const JobRow* job : jobs) {
      if (!first) {
        out_.printPlain("PAGEBREAK");
        out_.row("");
        out_.restartBars();
      }
      first = false;
      if (!printJob(*job)) return false;
    }
    // An empty listing counts as finished, not cancelled, so the result is still true.
    if (jobs.empty()) printEmpty();
    return true;
  }

 private:
  // The set totals start afresh with each job, so no cost-code set reaches over from one job into
  // the next.
  bool printJob(const JobRow& job) {
    s_.job = job;
    CostCodeSets sets(in_.codeLength);
    if (detailColorCoding(d_) == 1) out_.report().band("HEADER")["JOBHEADER"].color = statusColor(job.JOBID.str());
    const std::string heading = "Job: " + job.JOBID.str() + " - " + job.JOBNAME.str();
    s_.jobHeader = heading;
    s_.jobFooter = "Job: " + job.JOBID.str();
    out_.row([&] { return listing_export::jobRow(s_); });

    if (const auto codes = codesByJob_.find(job.JOBID.str()); codes != codesByJob_.end())
      for (const CodeRow* code : codes->second)
        if (!printBudgetLine(*code, heading, sets)) return false;
    // A set is normally closed by the first code of the following one. The job's last set has no
    // follower and is closed here, before the job's footers.
    if (detail_ && costCodeSetsWanted()) printSet(sets.close());

    s_.jobAmountPerUnit = perUnitOf(job.AMOUNT, job.SUBSIDIARYQUANTITY);
    s_.laborAmountPerUnit = perUnitOf(job.LABORAMOUNT, job.LABORQUANTITY);
    s_.equipmentItems = job.EQTOTAL > 0 ? "Equipment Items:" : "";
    out_.print("GLT:JOBID:FTR");
    out_.row([&] { return listing_export::labourFooterRow(s_, quantitiesShown_); });
    out_.print("GLT:JOBID:FTR2");
    out_.row([&] { return listing_export::jobFooterRow(s_, quantitiesShown_); });
    closeBlock();

    // Cancelling within the receipts also leaves out the billing and profit bands.
    if (includeReceipts(d_) == 1 &&
        !receipts_.print(out_, s_, d_, [this](std::size_t position) { return advanceReceipts(position); }))
      return false;
    if (printBillingAndProfit(d_) == 1) {
      out_.print("BILLINGANDPROFIT");
      out_.row([&] { return listing_export::billingRow(s_); });
      out_.print("BILLINGANDPROFIT2");
      out_.row([&] { return listing_export::billingPercentRow(s_); });
      closeBlock();
    }
    return true;
  }

  // A double rule and a blank line.
  void closeBlock() {
    out_.print("DOUBLELINE");
    out_.row([&] { return listing_export::doubleLineRow(); });
    out_.print("SPACE");
    out_.row("");
  }

  bool costCodeSetsWanted() const { return printTotalsForCostCodeSets(d_).value().toInt64() == 1; }

  // Takes the empty result that means no set was finished, so callers can pass on what `enter` or
  // `close` returned without testing it. The percentage is measured against the cost of the job in
  // hand.
  void printSet(const std::optional<SetTotal>& set) {
    if (!set) return;
    s_.costCodeTotalPrompt = set->prompt;
    s_.costCodeTotal = set->total.value();
    s_.percentOfTotal = percentOfTotal(s_.costCodeTotal, s_.job.COST);
    out_.print("COSTCODETOTAL");
    out_.row([&] { return listing_export::costCodeSetRow(s_); });
    out_.print("SPACE");
    out_.row("");
  }

  // Prints one budget line with its transactions, or its summary line. True also covers a line
  // that was deliberately left out; false means the walk was cancelled.
  bool printBudgetLine(const CodeRow& code, const std::string& heading, CostCodeSets& sets) {
    s_.code = code;
    const Budget budget = budgets_.of(code.JOBID.str(), code.CODETYPEGROUP.str());
    s_.currentBudget = budget.current;
    s_.currentUnitBudget = budget.quantity;
    // The hidden flags stay on the report's bands from one budget line to the next, so they are
    // set both ways each time. Setting them only for a missing budget would keep later figures
    // hidden.
    for (const char* band : {"GLT:COSTTYPE:HDR2", "GLT:COSTTYPE:HDR3"}) {
      out_.report().band(band)["currentBudget"].hidden = !budget.found;
      out_.report().band(band)["currentUnitBudget"].hidden = !budget.found;
    }
    s_.jobHeader = heading + "    Cost Code: " + code.CODETYPEGROUP.str() + " - " + code.DESCRIPTION.str();
    // Entering the code before its header is printed puts the finished set's total above the new
    // set's first line. It also comes before the test for lines without transactions, so the
    // amount of a line skipped below is still handed to the set.
    if (detail_ && costCodeSetsWanted()) printSet(sets.enter(code.CODETYPEGROUP.str(), code.AMOUNT));

    // Lines without transactions are dropped unless asked for. In the detail formats they end here
    // with the budget row; in the summary format they go on to an ordinary summary line.
    if (code.NODETAIL == 1) {
      if (printCodesWithNoTransactions(d_) == 0) return true;
      if (detail_) {
        out_.print("GLT:COSTTYPE:HDR3");
        out_.row([&] { return listing_export::codeBudgetRow(s_, budget.found, true); });
        return true;
      }
    }
    if (!detail_) return printSummary(code);

    if (printBudgetInfo(d_) == 1 && code.CODETYPEGROUP.str() != kIncomeKey) {
      out_.print("GLT:COSTTYPE:HDR2");
      out_.row([&] { return listing_export::codeBudgetRow(s_, budget.found, false); });
    } else {
      out_.print("GLT:COSTTYPE:HDR");
      out_.row([&] { return listing_export::codeHeaderRow(s_); });
    }
    // One visibility check serves one budget line: it sees the transactions one by one in the
    // loop, and `totalsShown` is asked only afterwards, when it can judge them all.
    BudgetLinePayroll payroll(in_.rights, in_.executive);
    const bool labourSummarized = letter_ == "L" && code.COSTTYPE.str() == "L";
    const char* band = wrapLongDescriptionLines(d_) == 1 ? "EXPANDEDDETAIL" : "DETAILBAND";
    for (const OrderedLine& line : order().linesOf(code.JOBID.str(), code.CODETYPEGROUP.str())) {
      // Admission is asked even for summarized labour lines that will not print, because the
      // answer about the footer depends on it. Hidden and summarized lines still advance the
      // progress below.
      if (payroll.admitsLine(line.row->EMPLOYEENUMBER, line.row->PRTRANSID)) {
        if (!labourSummarized) printLine(*line.row, band);
      }
      if (!advanceLines(line.position)) return false;
    }
    setFooterFigures(code);
    if (payroll.totalsShown()) {
      out_.print("GLT:COSTTYPE:FTR");
      out_.row([&] { return listing_export::codeFooterRow(s_, quantitiesShown_); });
      out_.print("SPACE");
    } else {
      // `skipTurn` lets the withheld footer take its place in the shading, and the plain blank
      // line adds no turn of its own. The empty export row follows in either case.
      out_.skipTurn();
      out_.printPlain("SPACE");
    }
    out_.row("");
    return true;
  }

  void printLine(const LineRow& line, const char* band) {
    s_.line = line;
    // Multiplying before dividing keeps the precision in whole numbers: a width of 200 with a
    // factor of 7500 gives 150. The width depends on the line, so it is set again for each one, on
    // both detail bands.
    const int width = detailDescriptionWidth(line) * in_.widthFactor / 10000;
    for (const char* name : {"DETAILBAND", "EXPANDEDDETAIL"}) out_.report().band(name)["DESCRIPTION"].rect.width = width;
    out_.print(band);
    out_.row([&] { return listing_export::lineRow(line); });
    if (printTransactionNotes(d_) != 1) return;
    if (const std::optional<NotesRecord> note = notes_.of(line.RECORDID)) {
      s_.note = *note;
      out_.printPlain("NOTES");
      out_.row([&] { return listing_export::noteRow(s_.note); });
    }
  }

  // Fills the figures shared by the detail footer and the summary line. The job must already be in
  // the state, since the percentage is taken of its cost.
  void setFooterFigures(const CodeRow& code) {
    const PerUnit unit = perUnit(code.AMOUNT, code.SUBSIDIARYQUANTITY, code.UNIT.str());
    s_.summaryUnit = unit.unit;
    s_.dollarPerUnit = unit.text;
    s_.equipmentItems = code.EQTOTAL > 0 ? "Equipment Items:" : "";
    s_.percentOfTotal = percentOfTotal(code.AMOUNT, s_.job.COST);
  }

  bool printSummary(const CodeRow& code) {
    BudgetLinePayroll payroll(in_.rights, in_.executive);
    // The summary prints no transactions, so they are scanned only when the user's rights make it
    // necessary to know whose payroll the amount contains. This scan is also what causes the
    // transactions to be sorted in this format.
    if (payroll.needsSummaryScan())
      for (const OrderedLine& line : order().linesOf(code.JOBID.str(), code.CODETYPEGROUP.str()))
        payroll.noteSummaryLine(line.row->EMPLOYEENUMBER);
    setFooterFigures(code);
    if (payroll.totalsShown()) {
      out_.print("SUMMARY");
      out_.row([&] { return listing_export::summaryRow(s_); });
    } else {
      out_.skipTurn();
    }
    // A withheld summary line advances the progress as well, so the count can still reach its
    // total.
    return advanceLines(codePosition_[&code]);
  }

  // The lines in "Detail Sorting" order, sorted once, when first needed (a
  // summary needs them only for a user without every payroll right).
  const TransactionOrder& order() {
    if (!order_) order_.emplace(listing_.GLQ.rows(), detailSorting(d_).str());
    return *order_;
  }

  // The progress shown: the place reached in the sorted lines (or codes)
  // and in the receipts, never going back.
  bool advanceLines(std::size_t position) {
    // Lines are numbered in the sorted order, which need not be the order the walk meets them in:
    // after position 10, a line at position 7 leaves the count at 10.
    linesReached_ = std::max(linesReached_, position);
    return showProgress();
  }
  bool advanceReceipts(std::size_t position) {
    receiptsReached_ = std::max(receiptsReached_, position);
    return showProgress();
  }
  bool showProgress() {
    shown_ = std::max(shown_, std::min(linesReached_ + receiptsReached_, total_));
    return in_.goOn(shown_, total_);
  }

  // Either table being empty is enough to count as having no cost records. The reasons are printed
  // one band each and only then moved into `nothingMatched`, so the loop has to come first.
  void printEmpty() {
    out_.printPlain("NOTHINGTOPRINT");
    const bool noCostRecords = JCCost.records() == 0 || GLTrans.records() == 0;
    std::vector<std::string> reasons = emptyListingReasons(d_, noCostRecords, in_.titles);
    for (const std::string& reason : reasons) {
      s_.reason = reason;
      out_.printPlain("NTPDETAIL");
    }
    nothingMatched(std::move(reasons));
  }

  DetailPrintState& s_;
  const JCLimitsRecord& d_;
  const DetailListing& listing_;
  const DetailWalkInputs& in_;
  const std::string letter_;
  const bool detail_;
  const bool quantitiesShown_;
  BandPrinter out_;
  // Stays empty until `order()` is first called; a summary run that needs no payroll scan never
  // sorts the transactions.
  std::optional<TransactionOrder> order_;
  ReceiptSection receipts_;
  LedgerNotes notes_;
  std::size_t total_;
  std::size_t linesReached_ = 0, receiptsReached_ = 0, shown_ = 0;
  std::map<std::string, std::vector<const CodeRow*>> codesByJob_;
  JobBudgets budgets_;
  std::map<const CodeRow*, std::size_t> codePosition_;
};

}  // namespace

std::string detailListingTitle(const JCLimitsRecord& definition) {
  const std::string letter = detailReportFormat(definition).str();
  if (letter == "D") return "Job Cost Detail Listing";
  if (letter == "L") return "Job Cost Detail Listing (Labor Summarized)";
  if (letter == "S") return "Job Cost Summary Listing";
  return {};
}

// Uses the same format test as the walk, so the total is in the unit the walk reports: 200
// transactions and 30 receipt lines give 230 in a detail format, while the summary format adds up
// budget lines and receipt codes.
std::size_t detailProgressTotal(const JCLimitsRecord& definition, const DetailListing& listing) {
  if (detailFormat(formatLetter(definition))) return listing.GLQ.records() + listing.CRGLQ.records();
  return listing.CCQ.records() + listing.CRCCQ.records();
}

// Builds a walk for this one call, so sorted orders, cached budgets and progress never carry over
// to another listing.
bool printDetailListingBody(vlt::report::Report& report, DetailPrintState& state, const JCLimitsRecord& definition,
                            const DetailListing& listing, std::vector<std::string>* rows,
                            const DetailWalkInputs& inputs) {
  return DetailWalk(report, state, definition, listing, rows, inputs).run();
}

}  // namespace vltjc::detail_listing
