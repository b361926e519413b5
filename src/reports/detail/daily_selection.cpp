/*
 * Fills the listing's row queue in two stages: DailySelector finds the rows, then selectDailyRows
 * puts them in printing order when the format calls for it. The selector first loads the unposted
 * lines into a map, then takes each selected job's cost codes from the job cost table and, pair by
 * pair, asks the ledger and that map for lines. Posted and unposted lines both end in append,
 * which turns their shares into rows, so the rules for hours and amounts stand in one place.
 */
#include "reports/detail/daily_selection.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "calc/walk.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/runtime/text.h"
#include "reportdefs/group_codes.h"
#include "reports/analysis/job_selection.h"
#include "reports/detail/detail_definition.h"
#include "reports/detail/group_match.h"
#include "reports/detail/line_descriptions.h"
#include "reports/detail/pair_ledger.h"
#include "reports/detail/unposted_batches.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;
using vlt::Decimal;

namespace {

// One row's share of a line: its quantity, regular and overtime hours and cost.
struct DailyShare {
  Decimal quantity, regularHours, overtimeHours, cost;
  std::string_view suffix;  // of a split posted labour line
};

// A type other than these six letters fills no column; its cost then stands only in AMOUNT, which
// append sets separately.
void putInTypeColumn(LineRow& row, std::string_view type, const Decimal& cost) {
  if (type == "L") row.LABOR = cost;
  else if (type == "M") row.MATERIAL = cost;
  else if (type == "S") row.SUBCONTRACT = cost;
  else if (type == "E") row.EQUIPMENT = cost;
  else if (type == "G") row.GENERAL = cost;
  else if (type == "B") row.OTHER = cost;
}

// A split row's description: the part's suffix, unless the text ends in it already.
std::string withDailySuffix(std::string_view description, std::string_view suffix) {
  const std::string clipped = vlt::clip(description);
  if (suffix.empty() || (clipped.size() >= suffix.size() && clipped.ends_with(suffix))) return clipped;
  return clipped + std::string(suffix);
}

// Built for one run. The limits are made from the definition in the constructor, and run may then
// be called; listing_ is only a reference, so the listing must outlive the selector.
class DailySelector {
 public:
  DailySelector(const JCLimitsRecord& definition, const vlt::Queue<JobListEntry>& jobs,
                const DailySelectionInputs& inputs, DetailListing& listing)
      : d_(definition),
        inputs_(inputs),
        listing_(listing),
        jobs_(definition, jobs, inputs.forcedManager, JobRules::DetailListing),
        codes_(definition),
        ledger_(definition),
        groups_(definition, patterns(definition, listing)),
        amounts_(printTransactionAmounts(definition) == 1),
        separate_(separateOvertimeAndPremiumTime(definition) != 0) {}

  void run() {
    unposted_ = readUnpostedBatches(d_.SELECTMANAGER, d_.SELECTSUPERVISOR, inputs_.codeLength);
    jobs_.forEach([this](const JCHeaderRecord& job) {
      selectJob(job);
      return true;
    });
  }

 private:
  // Runs inside the constructor's initializer list, because the group patterns must already be in
  // QGroupCode when groups_ is built from them.
  static const vlt::Queue<GroupEntry>& patterns(const JCLimitsRecord& definition, DetailListing& listing) {
    splitGroupCodes(definition.Groups.str(), listing.QGroupCode);
    return listing.QGroupCode;
  }

  // Only cost codes with a row in the job cost table are visited. A ledger or unposted line whose
  // code has no such row for the job is not listed.
  void selectJob(const JCHeaderRecord& job) {
    std::vector<std::string> codes;
    // The cleared buffer leaves the rest of the key blank, so the walk begins at the job's first
    // row.
    JCCost.clear();
    JCC.JobID = job.JobID;
    walkFrom(
        JCCost, JCCost.KEYJOBCODETYPE, [&] { return vlt::compareText(JCC.JobID, job.JobID) == 0; },
        [&] {
          const std::string code = vlt::clip(JCC.CostCode.str());
          // Comparing with the last code alone is enough because the key keeps rows of one code
          // together: rows 100 L, 100 M and 200 L give the codes 100 and 200.
          if (codes_.selects(JCC.CostCode) && (codes.empty() || codes.back() != code)) codes.push_back(code);
        });
    const std::string jobId = vlt::clip(job.JobID.str());
    for (const std::string& code : codes) {
      // Posted lines come before unposted ones for each code. Formats that are not sorted print in
      // this order, and the stable sort keeps it among equal rows.
      selectPostedLines(job, code);
      selectUnposted(jobId, code);
    }
  }

  void selectPostedLines(const JCHeaderRecord& job, const std::string& code) {
    forEachPostedLine(job.JobID.str(), code, PostedLineFields::SumsAndTexts, ledger_, [&](const GLTransRecord& line) {
      if (!ledger_.passesRanges(line) || !ledger_.passesJournal(line.JournalID.str())) return;
      // Income needs the flag to be exactly 1, while takesCostType accepts any flag that is not
      // zero.
      if (codeTypeGroupKey(line.CostCode.str()) == kIncomeKey && d_.TYPEINCOME != 1) return;
      if (!takesCostType(d_, line.CostType) || !groups_.passes(line.GroupCode.str())) return;
      // Tested last, so the executive lookup is made only for lines that every other limit has let
      // through.
      if (!admitsEmployee(line.EmployeeID)) return;
      addPostedLine(line);
    });
  }

  // A line of an employee: only with payroll access, and an executive's
  // only with executive payroll access (an employee not found is no executive).
  bool admitsEmployee(std::uint32_t employee) const {
    if (employee == 0) return true;
    if (!inputs_.rights.payroll) return false;
    // The lookup is skipped for a user with executive rights, as its answer could not change the
    // result.
    return inputs_.rights.executive || !inputs_.executive(employee).value_or(false);
  }

  void addPostedLine(const GLTransRecord& line) {
    // The sign follows the line's debit or credit side and goes on each value separately. The
    // parts below are therefore worked out from the unsigned fields first and signed once at the
    // end.
    const auto sign = [&line](const Decimal& value) { return signedForCost(line.CreditDebit.str(), value); };
    const std::string type = vlt::clip(line.CostType.str());
    LineRow row;
    row.RECORDID = line.RecordID;
    row.TRANSDATE = line.TransDate;
    row.JOBID = line.JobID;
    row.CODETYPEGROUP = codeTypeGroupKey(joinCodeTypeGroup(line.CostCode.str(), line.CostType.str(), line.GroupCode.str()));
    row.COSTCODE = line.CostCode;
    row.COSTTYPE = line.CostType;
    row.EMPLOYEENUMBER = line.EmployeeID;
    row.DESCRIPTION = costLineText(records_, line, fullNames(d_)).description;

    const Decimal quantity = sign(line.SubsidiaryQuantity);
    // A line that is not labour is never split, even when overtime is separated.
    if (type != "L") {
      append(row, type, {{quantity, Decimal(0), Decimal(0), sign(line.Amount), {}}});
      return;
    }
    const Decimal overtime = sign(line.PRQuantityOT.value() + line.PRQuantityPT.value());
    if (!separate_) {
      // Overtime and premium hours share one column: a quantity of 10 with 1.5 overtime and 0.5
      // premium hours gives 8 regular and 2 overtime hours.
      append(row, type, {{quantity, quantity - overtime, overtime, sign(line.Amount), {}}});
      return;
    }
    // The regular part is what the overtime and premium parts leave of the
    // line, also for pay without hours, so the parts add up to the line.
    const Decimal regularHours =
        line.SubsidiaryQuantity.value() - line.PRQuantityOT.value() - line.PRQuantityPT.value();
    // For example, 10 hours costing 250, with 2 overtime hours at 60 and 1 premium hour at 40,
    // leave 7 regular hours and 150 of pay.
    const Decimal regularPay = line.Amount.value() - line.PRAmountOT.value() - line.PRAmountPT.value();
    std::vector<DailyShare> parts;
    // A part is dropped only when both its hours and its pay are zero. A line with nothing in any
    // part thus gives no row here, though the unseparated listing gives it one.
    if (!regularHours.isZero() || !regularPay.isZero())
      parts.push_back({sign(regularHours), sign(regularHours), Decimal(0), sign(regularPay), ": RH"});
    if (!line.PRQuantityOT.value().isZero() || !line.PRAmountOT.value().isZero())
      parts.push_back({sign(line.PRQuantityOT), Decimal(0), sign(line.PRQuantityOT), sign(line.PRAmountOT), ": OT"});
    if (!line.PRQuantityPT.value().isZero() || !line.PRAmountPT.value().isZero())
      parts.push_back({sign(line.PRQuantityPT), Decimal(0), sign(line.PRQuantityPT), sign(line.PRAmountPT), ": PT"});
    append(row, type, parts);
  }

  // Of the ledger limits only the date is applied; the journal, account and period limits do not
  // touch unposted lines.
  void selectUnposted(const std::string& jobId, const std::string& code) {
    const auto found = unposted_.find({jobId, code});
    if (found == unposted_.end()) return;
    for (const UnpostedLine& line : found->second) {
      if (!ledger_.passesDate(line.date)) continue;
      // The code-type-group is the cost code, the type letter and the group.
      if (!line.codeTypeGroup.starts_with(code)) continue;
      // With the code "100", "100LAB" splits into type "L" and group "AB". The prefix test above
      // keeps substr within the text. When nothing follows the code, type and group are blank, and
      // takesCostType lets a blank type through.
      const std::string rest = line.codeTypeGroup.substr(code.size());
      const std::string type = rest.substr(0, 1);
      if (!takesCostType(d_, type) || !groups_.passes(rest.size() > 1 ? rest.substr(1) : std::string())) continue;
      LineRow row;
      row.TRANSDATE = line.date;
      row.JOBID = line.jobId;
      row.CODETYPEGROUP = line.codeTypeGroup;
      row.COSTCODE = code;
      row.COSTTYPE = type;
      if (line.kind == UnpostedLine::Kind::TimeSheet)
        addTimeSheetLine(line, row, type);
      else
        addInvoiceLine(line, row, type);
    }
  }

  void addTimeSheetLine(const UnpostedLine& line, LineRow& row, const std::string& type) {
    if (!admitsEmployee(line.employee)) return;
    const EmployeeName named = records_.employee(line.employee);
    // Employee 12 with the last name Lee and the first name Ann reads "(12) Lee, A. - Unposted
    // Timesheet", or "(12) Lee, Ann - Unposted Timesheet" with full names.
    row.DESCRIPTION = fmt::format("({}) {}, ", line.employee, named.last) +
                      (fullNames(d_) ? named.first : named.first.substr(0, 1) + ".") + " - Unposted Timesheet";
    row.EMPLOYEENUMBER = line.employee;
    row.PRTRANSID = kUnpostedPayroll;
    const Decimal overtime = line.overtimeHours + line.premiumHours;
    if (!separate_) {
      // Time sheet values carry no debit or credit side, so they are taken as they stand. 8
      // regular, 1 overtime and 1 premium hour give a quantity of 10, with 8 and 2 in the hour
      // columns.
      append(row, type,
             {{line.regularHours + overtime, line.regularHours, overtime,
               line.regularPay + line.overtimePay + line.premiumPay + line.otherPay, {}}});
      return;
    }
    // Pay not tied to hours goes with the regular part, so the parts still
    // add up to the time sheet line.
    const Decimal regularPay = line.regularPay + line.otherPay;
    // Unlike the parts of a posted line, these get no suffix, so the rows of one time sheet line
    // share the same description.
    std::vector<DailyShare> parts;
    if (!line.regularHours.isZero() || !regularPay.isZero())
      parts.push_back({line.regularHours, line.regularHours, Decimal(0), regularPay, {}});
    if (!line.overtimeHours.isZero() || !line.overtimePay.isZero())
      parts.push_back({line.overtimeHours, Decimal(0), line.overtimeHours, line.overtimePay, {}});
    if (!line.premiumHours.isZero() || !line.premiumPay.isZero())
      parts.push_back({line.premiumHours, Decimal(0), line.premiumHours, line.premiumPay, {}});
    append(row, type, parts);
  }

  void addInvoiceLine(const UnpostedLine& line, LineRow& row, const std::string& type) {
    std::string description = "Unposted APInv";
    // Invoice 77 of vendor 5 begins "Unposted APInv# 77 - (5) " and ends in the vendor's name;
    // without an invoice number the "# 77" is left out.
    if (!line.invoiceNumber.empty()) description += "# " + line.invoiceNumber;
    row.DESCRIPTION = description + fmt::format(" - ({}) {}", line.vendor, records_.vendorName(line.vendor));
    append(row, type, {{line.quantity.round(2), Decimal(0), Decimal(0), line.amount, {}}});
  }

  // The rows of a line, one per share; the hour columns only on labour rows.
  void append(const LineRow& base, const std::string& type, const std::vector<DailyShare>& shares) {
    for (const DailyShare& share : shares) {
      LineRow row = base;
      row.SUBSIDIARYQUANTITY = share.quantity;
      if (type == "L") {
        row.SUBQTYREGHOURS = share.regularHours;
        row.SUBQTYOVTHOURS = share.overtimeHours;
      }
      // When amounts are not printed, AMOUNT and the type columns stay as the base row has them,
      // while quantity and hours are still filled.
      if (amounts_) {
        row.AMOUNT = share.cost;
        putInTypeColumn(row, type, share.cost);
      }
      row.DESCRIPTION = withDailySuffix(base.DESCRIPTION.str(), share.suffix);
      listing_.GLQ.append(std::move(row));
    }
  }

  JCLimitsRecord d_;
  DailySelectionInputs inputs_;
  DetailListing& listing_;
  JobSelection jobs_;
  CostCodeSelection codes_;
  LedgerLimits ledger_;
  GroupLimit groups_;
  bool amounts_;
  bool separate_;
  RecordCache records_;
  // Keyed by the clipped job ID and cost code, so a lookup must clip both in the same way.
  UnpostedLines unposted_;
};

bool dailyFormat(const JCLimitsRecord& definition) { return detailReportFormat(definition).str() == "A"; }

}  // namespace

// The jobs and limits are applied in full before any sorting, so the order of the rows never
// affects which ones are listed.
void selectDailyRows(const JCLimitsRecord& definition, const vlt::Queue<JobListEntry>& jobs,
                     const DailySelectionInputs& inputs, DetailListing& listing) {
  listing.GLQ.free();
  DailySelector(definition, jobs, inputs, listing).run();
  if (!dailyFormat(definition)) return;
  std::vector<LineRow> rows(listing.GLQ.rows().begin(), listing.GLQ.rows().end());
  // The sort must be stable: the regular, overtime and premium rows of one line compare equal and
  // would otherwise change places. Job and day come first because the printing walk starts a new
  // group whenever either changes.
  std::stable_sort(rows.begin(), rows.end(), [](const LineRow& a, const LineRow& b) {
    if (const auto job = vlt::compareText(a.JOBID.str(), b.JOBID.str()); job != 0) return job < 0;
    if (a.TRANSDATE != b.TRANSDATE) return a.TRANSDATE < b.TRANSDATE;
    return vlt::compareText(a.CODETYPEGROUP.str(), b.CODETYPEGROUP.str()) < 0;
  });
  // The queue is emptied before the sorted rows go back in; otherwise each row would be listed
  // twice.
  listing.GLQ.free();
  for (LineRow& row : rows) listing.GLQ.append(std::move(row));
}

std::string dailyListingTitle(const JCLimitsRecord& definition) {
  return dailyFormat(definition) ? "Daily Job Cost Detail" : std::string();
}

}  // namespace vltjc::detail_listing
