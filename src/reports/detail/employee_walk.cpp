/*
 * Walks the gathered queues and prints the listing by employee, job by job. The lines are sorted
 * once and split by job when the walk is built; running it then fills the shared print state
 * before each band that needs it and queues a matching export row after most bands. Running totals
 * live in that state and are reset at each change of employee and job. Progress from lines and
 * receipts is joined into one figure, and the callback that receives it can stop the walk, which
 * then returns false.
 */
#include "reports/detail/employee_walk.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "frame/frame.h"
#include "frame/nothing_to_print.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/pr.h"
#include "platform/data/view.h"
#include "platform/runtime/text.h"
#include "reportdefs/detail_listing_definition.h"
#include "reports/analysis/readability_bars.h"
#include "reports/detail/band_printer.h"
#include "reports/detail/line_notes.h"
#include "reports/detail/listing_description.h"
#include "reports/detail/listing_export.h"
#include "reports/detail/listing_receipts.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;
using vlt::Decimal;

namespace {

constexpr std::int32_t kClosedColour = 255;       // red
constexpr std::int32_t kInactiveColour = 0x8000;  // green

// The case of the letter decides: "e" is the summary, and any other value is treated as the detail
// format.
bool summaryByEmployee(const JCLimitsRecord& definition) { return detailReportFormat(definition).str() == "e"; }

// The lines in the order the listing reads them: job, employee, then as
// "Detail Sorting" asks.
std::vector<const LineRow*> employeeOrder(const DetailListing& listing, std::string_view sorting) {
  // The pointers lead into GLQ's own rows, so the queue must not be changed or emptied while the
  // walk is using them.
  std::vector<const LineRow*> lines;
  for (const LineRow& row : listing.GLQ.rows()) lines.push_back(&row);
  // Employee 0 sorts lowest, which puts a job's lines without an employee ahead of its other
  // groups.
  auto key = [](const LineRow* l) { return std::tuple(l->JOBID.view(), l->EMPLOYEENUMBER); };
  auto then = [sorting](const LineRow* a, const LineRow* b) {
    const std::string_view ca = a->CODETYPEGROUP.view();
    const std::string_view cb = b->CODETYPEGROUP.view();
    if (sorting == "1") return std::tuple(a->TRANSDATE, ca, a->RECORDID) < std::tuple(b->TRANSDATE, cb, b->RECORDID);
    if (sorting == "2") {
      // Only the date runs backwards; ties still rise by code and record ID. Records 5, 9 and 7 of
      // one code, dated the 10th, 12th and 12th, come out as 7, 9, 5.
      if (a->TRANSDATE != b->TRANSDATE) return a->TRANSDATE > b->TRANSDATE;  // newest first
      return std::tuple(ca, a->RECORDID) < std::tuple(cb, b->RECORDID);
    }
    if (sorting == "3")
      return std::tuple(a->SUBSIDIARYUNIT.view(), a->TRANSDATE, ca, a->RECORDID) <
             std::tuple(b->SUBSIDIARYUNIT.view(), b->TRANSDATE, cb, b->RECORDID);
    if (sorting == "4")
      return std::tuple(a->DESCRIPTION.view(), a->TRANSDATE, ca, a->RECORDID) <
             std::tuple(b->DESCRIPTION.view(), b->TRANSDATE, cb, b->RECORDID);
    return a->RECORDID < b->RECORDID;
  };
  // Job and employee are compared before the chosen sorting, so no sorting can split an employee's
  // lines into two groups; the walk relies on this to print one heading and one total for each.
  std::stable_sort(lines.begin(), lines.end(), [&](const LineRow* a, const LineRow* b) {
    if (key(a) != key(b)) return key(a) < key(b);
    return then(a, b);
  });
  return lines;
}

// Gives an empty name for number 0, for a number beyond 16 bits and for a record that cannot be
// read. Without the range check the cast would wrap: 65537 would become 1 and fetch another
// employee's name.
std::string employeeName(std::uint32_t employee) {
  PREmp.clear();
  if (employee == 0 || employee > 0xFFFF) return {};
  PRE.EMPLOYEEID = static_cast<std::uint16_t>(employee);
  if (StopIfUnreadable(PREmp.fetch(PREmpFile::KEYEMPLOYEEID)) != 0) return {};
  return vlt::clip(PRE.FULLNAME.str());
}

// The record is cleared before its key fields are set, so nothing from an earlier fetch mixes into
// the key. A failed read gives an empty description.
std::string codeDescriptionOf(const LineRow& line) {
  JCCost.clear();
  JCC.JobID = line.JOBID.str();
  JCC.EntryMask = line.CODETYPEGROUP.str();
  if (StopIfUnreadable(JCCost.fetch(JCCost.KEYJOBCODETYPE)) != 0) return {};
  return vlt::cut(JCC.Description.str(), 60);
}

// Of the ledger line only its text: a line has over fifty fields.
std::string ledgerDescriptionOf(std::uint32_t recordId) {
  // Only Description is projected, so no other field of GLT should be relied on after this read.
  vlt::data::View line(GLTrans);
  line.order(GLTrans.KEYRECORDID).range(&GLTransRecord::RecordID, recordId).project(&GLTransRecord::Description);
  if (StopIfUnreadable(line.set()) != 0 || StopIfUnreadable(line.next()) != 0) return {};
  return GLT.Description.str();
}

class EmployeeWalk {
 public:
  EmployeeWalk(vlt::report::Report& report, EmployeePrintState& state, const JCLimitsRecord& definition,
               const DetailListing& listing, std::vector<std::string>* rows, const DetailWalkInputs& inputs)
      : s_(state),
        d_(definition),
        listing_(listing),
        in_(inputs),
        summary_(summaryByEmployee(definition)),
        amounts_(printTransactionAmounts(definition) == 1),
        out_(report, ReadabilityBars(detailReadabilityBars(definition) == 1, detailBarColor(definition)), rows),
        receipts_(listing),
        total_(employeeProgressTotal(definition, listing)) {
    const std::vector<const LineRow*> lines = employeeOrder(listing, detailSorting(definition).str());
    for (std::size_t at = 0; at < lines.size(); ++at) byJob_[lines[at]->JOBID.str()].push_back({lines[at], at + 1});
  }

  // Returns false only on cancellation; a listing without jobs prints its reasons and counts as
  // finished.
  bool run() {
    const std::vector<const JobRow*> jobs = listing_.jobsById();
    bool first = true;
    for (const JobRow* job : jobs) {
      if (!first) {
        out_.printPlain("PAGEBREAK");
        // The readability bars start afresh with each new page's job.
        out_.restartBars();
      }
      first = false;
      if (!printJob(*job)) return false;
    }
    if (jobs.empty()) printEmpty();
    return true;
  }

 private:
  struct Placed {
    const LineRow* row;
    std::size_t position;
  };

  // Prints one job from header to billing. A cancellation returns at once, leaving out the current
  // employee's total and the job's footer.
  bool printJob(const JobRow& job) {
    s_.job = job;
    s_.jobFooter = "Job: " + job.JOBID.str();
    if (detailColorCoding(d_) != 0) colourJob(job.JOBID.str());
    out_.print("GLT:JOBID:HDR");
    out_.row([&] { return listing_export::employeeJobRow(s_); });

    bool firstEmployee = true;
    std::uint32_t previous = 0;
    s_.totalHours = s_.totalAmount = Decimal(0);
    if (const auto lines = byJob_.find(job.JOBID.str()); lines != byJob_.end()) {
      for (const Placed& placed : lines->second) {
        const LineRow& line = *placed.row;
        // Both skips come before the heading test, so an employee whose lines are all passed over
        // gets neither heading nor total.
        if (line.AMOUNT.value().isZero() && line.SUBSIDIARYQUANTITY.value().isZero()) continue;
        if (!visible(line.EMPLOYEENUMBER)) continue;
        // The flag is needed because previous starts at 0, which is also a real group: without it
        // a job opening with employee 0 would print no heading.
        if (firstEmployee || line.EMPLOYEENUMBER != previous) {
          const std::string heading = line.EMPLOYEENUMBER == 0
                                          ? std::string("Non Employee Labor Transactions")
                                          : vlt::cut("(" + std::to_string(line.EMPLOYEENUMBER) + ") " +
                                                         employeeName(line.EMPLOYEENUMBER),
                                                     50);
          if (!firstEmployee) {
            // The finished employee's total has to go out before the sums are cleared and before
            // the next heading.
            printTotal(previous, true);
            s_.totalHours = s_.totalAmount = Decimal(0);
          }
          if (!summary_) {
            s_.heading = heading;
            out_.print("GLT:EMPLOYEE:HDR");
            out_.row([&] { return listing_export::employeeHeadingRow(heading); });
          }
          firstEmployee = false;
        }
        // In summary format the progress total counts budget codes instead of lines, so line
        // positions are not reported there.
        if (!summary_ && !advance(placed.position)) return false;
        printLine(line);
        s_.totalHours += line.SUBSIDIARYQUANTITY.value();
        s_.totalAmount += line.AMOUNT.value();
        previous = line.EMPLOYEENUMBER;
      }
    }
    // Closes the last group without a page break. If no line was printed, previous is still 0 and
    // the sums are zero, giving the text " (0) Totals:".
    printTotal(previous, false);
    s_.totalHours = s_.totalAmount = Decimal(0);

    // Guards the division: a job without quantity gets 0 and blank captions. An amount of 1000
    // over a quantity of 48 gives 20.83.
    const bool quantity = !job.SUBSIDIARYQUANTITY.value().isZero();
    s_.summaryUnit = quantity ? "Hours" : "";
    s_.jobAmountPerUnit = quantity ? (job.AMOUNT.value() / job.SUBSIDIARYQUANTITY.value()).round(2) : Decimal(0);
    s_.dollarPerUnit = quantity ? "$/UNIT" : "";
    s_.equipmentItems = job.EQTOTAL > 0 ? "Equipment Items:" : "";
    if (amounts_) {
      out_.print("SPACE");
      out_.row("");
      out_.print("GLT:JOBID:FTR");
    } else {
      out_.print("GLT:JOBID:FTR:NOAMOUNTS");
    }
    out_.row([&] { return listing_export::employeeJobFooterRow(s_, amounts_); });
    out_.print("DOUBLELINE");
    out_.row([&] { return listing_export::doubleLineRow(); });

    if (includeReceipts(d_) == 1 &&
        !receipts_.print(
            out_, s_, d_, [this](std::size_t position) { return advanceReceipts(position); }, ReceiptStyle::ByEmployee))
      return false;
    if (printBillingAndProfit(d_) == 1) {
      out_.print("BILLINGANDPROFIT");
      out_.row([&] { return listing_export::billingRow(s_); });
      out_.print("BILLINGANDPROFIT2");
      out_.row([&] { return listing_export::billingPercentRow(s_); });
      out_.print("DOUBLELINE");
      out_.row([&] { return listing_export::doubleLineRow(); });
      out_.print("SPACE");
      out_.row("");
    }
    return true;
  }

  // Lines without an employee show for everyone, while the others need the payroll right. Without
  // the executive right, an employee is hidden only on a definite yes; an unknown answer leaves
  // the line visible.
  bool visible(std::uint32_t employee) const {
    if (employee == 0) return true;
    if (!in_.rights.payroll) return false;
    return in_.rights.executive || in_.executive(employee) != std::optional<bool>{true};
  }

  // Fills the state for summaries too, but prints nothing then; the caller adds the line to the
  // sums either way.
  void printLine(const LineRow& line) {
    s_.line = line;
    // A budget line's description is read once: its lines follow one another.
    auto known = codeDescriptions_.find({line.JOBID.str(), line.CODETYPEGROUP.str()});
    // An empty result is stored as well, so a code without a readable description is not looked up
    // again.
    if (known == codeDescriptions_.end())
      known = codeDescriptions_.emplace(std::pair{line.JOBID.str(), line.CODETYPEGROUP.str()}, codeDescriptionOf(line)).first;
    std::string description = known->second;
    // Lines without an employee have no name in their heading, so their own text is added to the
    // code's description.
    if (line.EMPLOYEENUMBER == 0) description = vlt::clip(description) + " " + line.DESCRIPTION.str();
    s_.codeWithDesc = "(" + line.CODETYPEGROUP.str() + ")" + description;
    s_.ledgerDescription = ledgerDescriptionOf(line.RECORDID);
    if (summary_) return;
    out_.print(amounts_ ? "DETAILBAND" : "NOAMOUNTS");
    out_.row([&] { return listing_export::employeeLineRow(line, s_.codeWithDesc, amounts_); });
    if (!amounts_ || printTransactionNotes(d_) != 1) return;
    if (const std::optional<NotesRecord> note = notes_.of(line.RECORDID)) {
      s_.note = *note;
      out_.printPlain("NOTES");
      out_.row([&] { return listing_export::noteRow(s_.note); });
    }
  }

  // The total line of an employee; `atBreak` when another employee follows.
  void printTotal(std::uint32_t employee, bool atBreak) {
    // Reads the employee's name again by number, so it depends on the caller passing the group
    // just finished, not the one about to start.
    s_.totalText = employeeName(employee) + " (" + std::to_string(employee) + ") Totals:";
    if (summary_) {
      out_.print(amounts_ ? "SUMMARY" : "SUMMARY:NOAMOUNTS");
      out_.row([&] {
        return listing_export::employeeSummaryRow(s_.totalText, s_.totalHours, "Hours", s_.totalAmount, amounts_);
      });
      return;
    }
    out_.print(amounts_ ? "EMPTOTAL" : "EMPTOTALNOAMOUNT");
    out_.row([&] { return listing_export::employeeTotalRow(s_.totalText, s_.totalHours, s_.totalAmount, amounts_); });
    if (amounts_ && atBreak && newPageForEachEmployee(d_) == 1) out_.printPlain("PAGEBREAK");
  }

  // Closed takes precedence over inactive. The colour is assigned even when unset, because the
  // band is shared by all jobs: an open, active or unreadable job must clear the colour left by
  // the one before.
  void colourJob(std::string_view job) {
    std::optional<vlt::report::Rgb> colour;
    JCHeader.clear();
    JCH.JobID = job;
    if (StopIfUnreadable(JCHeader.fetch(JCHeader.KEYJOBID)) == 0) {
      if (JCH.Closed == 1)
        colour = vlt::report::Rgb::fromWindows(kClosedColour);
      else if (JCH.Active == 0)
        colour = vlt::report::Rgb::fromWindows(kInactiveColour);
    }
    vlt::report::Band& band = out_.report().band("GLT:JOBID:HDR");
    band["JOBID"].color = colour;
    band["JOBNAME"].color = colour;
  }

  bool advance(std::size_t position) {
    // Keeping the maximum means a lower position reported later cannot move progress back.
    linesReached_ = std::max(linesReached_, position);
    return showProgress();
  }
  bool advanceReceipts(std::size_t position) {
    receiptsReached_ = std::max(receiptsReached_, position);
    return showProgress();
  }
  bool showProgress() {
    // Caps the sum at the total: with 8 lines and 3 receipts reached out of 10, it shows 10. The
    // callback's answer decides whether the walk goes on.
    shown_ = std::max(shown_, std::min(linesReached_ + receiptsReached_, total_));
    return in_.goOn(shown_, total_);
  }

  void printEmpty() {
    out_.printPlain("NOTHINGTOPRINT");
    const bool noCostRecords = JCCost.records() == 0 || GLTrans.records() == 0;
    std::vector<std::string> reasons = emptyListingReasons(d_, noCostRecords, in_.titles, true);
    // The reasons are printed before they are moved into nothingMatched, after which the vector
    // must not be read.
    for (const std::string& reason : reasons) {
      s_.reason = reason;
      out_.printPlain("NTPDETAIL");
    }
    nothingMatched(std::move(reasons));
  }

  // The state, definition, listing and inputs are held by reference and must outlive the walk.
  EmployeePrintState& s_;
  const JCLimitsRecord& d_;
  const DetailListing& listing_;
  const DetailWalkInputs& in_;
  const bool summary_;
  const bool amounts_;
  BandPrinter out_;
  ReceiptSection receipts_;
  LedgerNotes notes_;
  std::size_t total_;
  std::size_t linesReached_ = 0, receiptsReached_ = 0, shown_ = 0;
  std::map<std::string, std::vector<Placed>> byJob_;
  // Keyed by job and code together, since the same code can have a different description in
  // another job.
  std::map<std::pair<std::string, std::string>, std::string> codeDescriptions_;
};

}  // namespace

std::string employeeListingTitle(const JCLimitsRecord& definition) {
  const std::string letter = detailReportFormat(definition).str();
  if (letter == "E") return "Job Cost Detail Listing by Employee";
  if (letter == "e") return "Job Cost Summary Listing by Employee";
  return {};
}

// Must count in the same units for the callback and the walk: 120 lines and 5 receipt lines make
// 125 in detail format.
std::size_t employeeProgressTotal(const JCLimitsRecord& definition, const DetailListing& listing) {
  if (summaryByEmployee(definition)) return listing.CCQ.records() + listing.CRCCQ.records();
  return listing.GLQ.records() + listing.CRGLQ.records();
}

bool printEmployeeListingBody(vlt::report::Report& report, EmployeePrintState& state, const JCLimitsRecord& definition,
                              const DetailListing& listing, std::vector<std::string>* rows,
                              const DetailWalkInputs& inputs) {
  return EmployeeWalk(report, state, definition, listing, rows, inputs).run();
}

}  // namespace vltjc::detail_listing
