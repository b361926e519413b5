/*
 * Walks the listed change orders once, printing report bands and collecting export rows side by
 * side. Job and phase headings appear when the ID changes from one order to the next, so the
 * orders must arrive grouped by job, and by phase within a job if billing phases are on. Each
 * order reads its cost lines, works out its profit and adds to its job's totals, which are printed
 * and cleared when the next job starts or the walk ends. The bands read the shared state, so
 * values have to be set before a band is printed.
 */
#include "changeorders/co_listing_print.h"

#include <initializer_list>
#include <optional>

#include "changeorders/bookkeeping.h"
#include "changeorders/co_listing_definition.h"
#include "frame/frame.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"
#include "reports/analysis/export_cells.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::Decimal;

namespace {

// Must stay in the order of ListingStatus: statusOf() casts the index found here to the enum. The
// export captions below are indexed the same way.
constexpr std::array<std::string_view, kListingStatuses> kStatusNames{"Internal", "Approved", "Pending", "Rejected"};
constexpr std::array<std::string_view, kListingStatuses> kStatusExport{"Internal:", "Approved:", "Pending:", "Rejected"};

// The name must match exactly, including case, once clipped. For any other text the result is
// empty, and the order is listed with its approved amount but enters no job total.
std::optional<ListingStatus> statusOf(std::string_view status) {
  const std::string name = vlt::clip(status);
  for (std::size_t s = 0; s < kStatusNames.size(); ++s)
    if (name == kStatusNames[s]) return static_cast<ListingStatus>(s);
  return std::nullopt;
}

std::string exportDate(std::int32_t day) { return vlt::clip(vlt::left(vlt::formatDate(day, "d1b").valueOr(""))); }

// A phase amount as its heading shows it.
std::string phaseAmount(const Decimal& amount) {
  // If the picture gives no value, the plain decimal text is used, so the heading still shows an
  // amount.
  return vlt::clip(vlt::left(vlt::formatNumber(amount, "n21.2").valueOr(amount.toString())));
}

// A memo or a detail line's work text as printed: one line break per line, the empty
// lines' no-break spaces kept as blanks.
std::string printedText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Dropping the carriage returns leaves one line feed per break: "A\r\nB" becomes "A\nB".
  for (const char c : vlt::clip(text))
    if (c != '\r') out += c;
  return out;
}

// Six cells in the order of kListingCostTypes, which is also the order of the last six column
// headings in addListingHeadingRows().
void addTypeCells(std::vector<std::string>& cells, const std::array<Decimal, 6>& amounts) {
  for (const Decimal& amount : amounts) cells.push_back(exportAmount(amount));
}

// Serves a single run. Between orders it remembers the current job, its original contract and the
// last phase heading. It holds references to the report, state, definition and rows, so these must
// outlive it.
class ListingWalk {
 public:
  ListingWalk(vlt::report::Report& report, ListingState& state, const JCLimitsRecord& definition,
              std::vector<std::string>& rows)
      : report_(report), s_(state), d_(definition), rows_(rows), detail_(detailFormat(definition)) {}

  // goOn is asked before each order. When it says no, the walk ends with false; bands and rows
  // already produced remain, and the current job gets no totals.
  bool run(const std::vector<ListedChangeOrder>& orders, const std::function<bool()>& goOn) {
    for (vlt::data::FileBase* file :
         std::initializer_list<vlt::data::FileBase*>{&Access_JCCOH, &Access_JCCOD, &JCHeader, &JCPhase, &JCCost, &Notes})
      OpenFileRequired(*file);
    for (const ListedChangeOrder& row : orders) {
      if (!goOn()) return false;
      printOrder(row);
    }
    // Totals are otherwise printed by the arrival of the next job, which the last job does not
    // have.
    jobTotals();
    return true;
  }

 private:
  void printOrder(const ListedChangeOrder& row) {
    Access_JCCOH.clear();
    JCCOH.COID = row.QCOID;
    // An order that cannot be read is skipped before any heading, band or total is touched.
    if (StopIfUnreadable(Access_JCCOH.fetch(Access_JCCOH.KEYCOID)) != 0) return;
    s_.order = JCCOH;
    const std::optional<ListingStatus> status = statusOf(s_.order.Status.str());
    const bool requested = status == ListingStatus::Pending || status == ListingStatus::Rejected;
    // Pending and Rejected orders count with the amount asked for, the others with the amount
    // approved. A Pending order with 500 requested and 0 approved is worth 500 here, in its profit
    // and in the job totals.
    s_.amount = requested ? s_.order.RequestedAmt.value() : s_.order.ApprovedAmt.value();

    // The job comes before the phase because newJob() resets lastPhase_, which the phase test
    // reads. first_ is needed as well, since job_ starts out empty and cannot by itself tell that
    // no job has been printed.
    if (first_ || row.QJOBID != job_) newJob(row.QJOBID);
    if (byBillingPhase(d_) == 1 && row.QPHASEID != lastPhase_) phaseHeading(row.QPHASEID);

    if (detail_) {
      report_.print("JCCOHDETAIL");
      rows_.push_back(orderRow(exportAmount(s_.amount)));
      descriptionAndNotes();
    }
    // Runs in the summary format too, because it adds up the costs that the profit and the summary
    // band need.
    detailLines();
    // An order of 1000 with costs of 800 gives a profit of 200; costs above the amount make it
    // negative.
    s_.estimatedProfit = s_.amount - s_.totalCosts;
    s_.rejected = status == ListingStatus::Rejected ? "(Rejected)" : "";
    if (detail_) {
      report_.print("LINE");
      report_.print("COTOTALS");
      // Four empty cells put the caption under Status and the total under Amount, with the cost
      // types following in their own columns.
      std::vector<std::string> cells{"", "", "", "", "Total Costs", exportAmount(s_.totalCosts)};
      addTypeCells(cells, s_.typeTotals);
      rows_.push_back(exportRow(cells));
      rows_.push_back(profitRow());
      rows_.emplace_back();
    } else {
      report_.print("JCCOHSUMMARY");
      // orderRow() returns a row that is already joined. It goes in as the first cell, and the six
      // cost types are put after it.
      std::vector<std::string> cells{orderRow(exportAmount(s_.order.ApprovedAmt.value()))};
      addTypeCells(cells, s_.typeTotals);
      rows_.push_back(exportRow(cells));
      rows_.push_back(profitRow());
      rows_.emplace_back();
      descriptionAndNotes();
    }
    if (status) {
      ListingStatusTotals& totals = s_.statuses[static_cast<std::size_t>(*status)];
      // A flag of its own is needed because amounts can cancel out: orders of 100 and -100 total
      // 0, yet their status must still get a line.
      totals.seen = true;
      totals.contract += s_.amount;
      totals.budget += s_.totalCosts;
      totals.profit += s_.estimatedProfit;
    }
    // detailLines() adds to these totals without clearing them, so they must be back at zero
    // before the next order.
    s_.totalCosts = Decimal();
    s_.typeTotals = {};
    s_.estimatedProfit = Decimal();
    s_.amount = Decimal();
  }

  std::string orderRow(const std::string& amount) const {
    return exportRow({exportText(s_.order.ChangeOrderID.str()), exportDate(s_.order.OriginationDate),
                      exportText(s_.order.Description.str()), "", exportText(s_.order.Status.str()), amount});
  }

  std::string profitRow() const {
    return exportRow({"", "", "", "", "Estimated Profit", exportAmount(s_.estimatedProfit), s_.rejected});
  }

  void newJob(const std::string& jobId) {
    if (!first_) {
      // Has to run before originalContract_ is replaced below, because the previous job's running
      // contract starts from it.
      jobTotals();
      if (d_.PAGINATEJOBS == 1) {
        report_.print("PAGEBREAK");
      } else {
        report_.print("SPACE");
        report_.print("SPACE");
        rows_.emplace_back();
      }
    }
    first_ = false;
    job_ = jobId;
    JCHeader.clear();
    JCH.JobID = jobId;
    if (JCHeader.fetch(JCHeader.KEYJOBID) == 0) originalContract_ = JCH.OriginalContract.value();
    s_.jobTitle = "Job: " + vlt::clip(s_.order.JobID.str()) + " " + vlt::clip(JCH.JobName.str());
    report_.print("JOBHEADER");
    rows_.push_back(exportText(s_.jobTitle));
    // Lets a phase at the start of this job have its heading even if the previous job ended on the
    // same ID.
    lastPhase_ = 0;
  }

  // Phase 0, or a phase that cannot be read, gets the "Not Assigned" heading in place of the three
  // amounts.
  void phaseHeading(std::uint32_t phase) {
    lastPhase_ = phase;
    JCPhase.clear();
    JCP.RecordID = phase;
    if (phase != 0 && JCPhase.fetch(JCPhase.KEYRECORDID) == 0)
      s_.phaseTitle = "Billing Phase (" + std::to_string(JCP.PhaseNumber) + ") " + vlt::clip(JCP.Description.str()) +
                      " - Original Value: " + phaseAmount(JCP.OriginalContractAmount.value()) +
                      "  Change Orders: " + phaseAmount(JCP.ChangeOrderAmount.value()) +
                      "  Current Value: " + phaseAmount(JCP.ContractAmount.value());
    else
      s_.phaseTitle = "Change Orders Not Assigned to Any Billing Phase";
    report_.print("PHASEHEADER");
    rows_.push_back("        " + exportText(s_.phaseTitle));
  }

  // The print gets the memo without carriage returns, while the export row is built from the
  // stored text. A memo that is blank once clipped prints nothing even with the option on.
  void descriptionAndNotes() {
    if (includeChangeOrderDescription(d_) == 1 && !vlt::clip(s_.order.Memo.str()).empty()) {
      s_.memo = printedText(s_.order.Memo.str());
      report_.print("JCCOHDESC");
      rows_.push_back("Detailed Description:\t\t" + exportText(s_.order.Memo.str()));
    }
    if (includeChangeOrderNotes(d_) != 1) return;
    const std::string owner = std::to_string(s_.order.COID);
    std::vector<NotesRecord> notes;
    Notes.clear();
    NOTE.EntityTable = "JCCOH";
    NOTE.EntityID = owner;
    // Starts at the order's place in the key and reads until the table name or the ID differs. The
    // ID is compared as text, so COID 42 looks for "42".
    if (Notes.setFrom(Notes.KeyEntityID) == 0)
      while (StopIfUnreadable(Notes.next()) == 0 && vlt::clip(NOTE.EntityTable.str()) == "JCCOH" &&
             vlt::clip(NOTE.EntityID.str()) == owner)
        notes.push_back(NOTE);
    for (const NotesRecord& note : notes) {
      s_.note = note;
      report_.print("NOTES");
      rows_.push_back(exportRow({"", exportDate(note.Date), exportText(note.Heading.str()), exportText(note.Note.str())}));
    }
  }

  void detailLines() {
    std::vector<JCCODRecord> lines;
    Access_JCCOD.clear();
    JCCOD.COID = s_.order.COID;
    // The same pattern as for notes: the loop ends at the first line of another order or at a
    // failed read.
    if (Access_JCCOD.setFrom(Access_JCCOD.KEYCOID) == 0)
      while (StopIfUnreadable(Access_JCCOD.next()) == 0 && JCCOD.COID == s_.order.COID) lines.push_back(JCCOD);
    bool titled = false;
    for (const JCCODRecord& line : lines) {
      s_.detail = line;
      s_.typeAmounts = {};
      const std::string code = vlt::clip(line.CostCode.str());
      if (FetchBudgetLineOf(line.JobID.str(), line.CostCode.str()) == 0) {
        s_.costDescription = vlt::cut(code + " - " + JCC.Description.str(), 60);
        const std::string type = vlt::clip(JCC.CostType.str());
        // The one-letter type is turned into its place in "LMSEGB", so "S" gives column 2, counted
        // from 0. A type that is empty, longer or not in the list fills no column, but its amount
        // still counts in the total costs, so the six columns can add up to less than the total.
        const std::size_t column = type.size() == 1 ? kListingCostTypes.find(type[0]) : std::string_view::npos;
        if (column != std::string_view::npos) s_.typeAmounts[column] = line.BudgetRevisionAmt.value();
      } else {
        s_.costDescription = code;
      }
      if (detail_) {
        // Printed with the first line, so an order without cost lines gets no title.
        if (!titled) {
          titled = true;
          report_.print("JCCODTITLE");
          rows_.emplace_back("Cost Detail:");
        }
        report_.print("JCCODDETAIL");
        std::vector<std::string> cells{"", exportText(s_.costDescription), exportAmount(line.QuantityRevisionAmt.value()),
                                       exportText(line.UnitName.str()), exportAmount(line.BudgetRevisionAmt.value())};
        addTypeCells(cells, s_.typeAmounts);
        rows_.push_back(exportRow(cells));
      }
      s_.totalCosts += line.BudgetRevisionAmt.value();
      for (std::size_t t = 0; t < s_.typeTotals.size(); ++t) s_.typeTotals[t] += s_.typeAmounts[t];
      s_.typeAmounts = {};
      if (includeCostDetailDescription(d_) == 1 && !vlt::clip(line.Specs.str()).empty()) {
        s_.specs = printedText(line.Specs.str());
        report_.print("JCCODDESC");
        rows_.push_back("Detailed Description:\t\t" + exportText(line.Specs.str()));
      }
    }
  }

  // Prints one line per status that had orders, with the running totals built up in enum order.
  // With an original contract of 1000, Approved 200, Pending 50 and Rejected 70, the running
  // contract reads 1200, then 1250; the Rejected line shows its 70 and no running totals.
  void jobTotals() {
    report_.print("JOBTOTALSHDR");
    rows_.emplace_back("\t\t\t\t\t\tTotals by Change Order Type\t\t\tRunning Totals");
    rows_.emplace_back("\t\t\t\t\t\tContract\tBudget\tProfit\tContract\tBudget\tProfit\t");
    // Each status's running totals add the statuses before it.
    Decimal contract = originalContract_, budget, profit;
    for (std::size_t st = 0; st < kListingStatuses; ++st) {
      ListingStatusTotals& t = s_.statuses[st];
      const bool running = static_cast<ListingStatus>(st) != ListingStatus::Rejected;
      if (running) {
        contract += t.contract;
        budget += t.budget;
        profit += t.profit;
        t.runningContract = contract;
        t.runningBudget = budget;
        t.runningProfit = profit;
      }
      // Skipping a status without orders loses nothing, since its zero totals did not change the
      // running sums.
      if (!t.seen) continue;
      report_.print(statusBand(static_cast<ListingStatus>(st)));
      std::vector<std::string> cells{"", "", "", "", "", std::string(kStatusExport[st]), exportAmount(t.contract),
                                     exportAmount(t.budget), exportAmount(t.profit)};
      if (running) {
        cells.push_back(exportAmount(t.runningContract));
        cells.push_back(exportAmount(t.runningBudget));
        cells.push_back(exportAmount(t.runningProfit));
      }
      rows_.push_back(exportRow(cells));
    }
    // Clears the seen flags along with the amounts, so that the next job does not print this job's
    // statuses.
    s_.statuses = {};
  }

  vlt::report::Report& report_;
  ListingState& s_;
  const JCLimitsRecord& d_;
  std::vector<std::string>& rows_;
  const bool detail_;
  bool first_ = true;
  std::string job_;
  // The current job's contract before change orders, from which the running contract column
  // starts.
  Decimal originalContract_;
  std::uint32_t lastPhase_ = 0;
};

}  // namespace

std::string listingTitle(const JCLimitsRecord& definition) {
  return detailFormat(definition) ? "Detail Change Order Listing" : "Summary Change Order Listing";
}

void addListingHeadingRows(const ListingState& state, std::vector<std::string>& rows) {
  rows.push_back(exportText(state.companyName));
  rows.push_back(exportText(state.reportTitle));
  rows.emplace_back();
  // The runs of tabs leave room for columns without a caption: the empty cell that orderRow() puts
  // after the description matches the double tab in the second line.
  rows.emplace_back("Change Order\t\t\t\t\t\tCost Distribution");
  rows.emplace_back("ID\tDate\tDescription\t\tStatus\tAmount\tLabor\tMaterials\tSubcontracts\tEquipment\tGeneral\tBurden");
}

// Appends to rows without clearing them, so heading rows added beforehand stay on top. The result
// is false only when goOn stopped the walk.
bool printListedChangeOrders(vlt::report::Report& report, ListingState& state, const JCLimitsRecord& definition,
                             const std::vector<ListedChangeOrder>& orders, std::vector<std::string>& rows,
                             const std::function<bool()>& goOn) {
  return ListingWalk(report, state, definition, rows).run(orders, goOn);
}

}  // namespace vltjc
