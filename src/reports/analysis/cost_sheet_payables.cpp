/*
 * Prints the job cost sheet of payables costs together with its export rows. walk reads the budget
 * lines once and builds jobs_ and lines_ in memory, giving each line its ledger, payables and
 * unposted amounts. print then sorts the rows of each line and passes the jobs to printJob, which
 * sets the members for a band, prints it and adds export rows. The table buffers are shared by all
 * these steps, so a record needed after further reads is copied out first. Figures flow from the
 * line to its code and job, and a line's projection must wait until its costs are complete.
 */
#include "reports/analysis/cost_sheet_payables.h"

#include <algorithm>
#include <fmt/format.h>

#include "calc/definition.h"
#include "calc/line_sources.h"
#include "calc/walk.h"
#include "frame/frame.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/pr.h"
#include "platform/data/view.h"
#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/cost_sheet_payables_body.h"
#include "reports/analysis/export_cells.h"
#include "reports/analysis/job_selection.h"
#include "reports/analysis/line_selection.h"
#include "reports/analysis/profit_figures.h"
#include "reports/detail/line_descriptions.h"

namespace vltjc {

using namespace vlt::tables;
namespace data = vlt::data;

namespace payables_sheet {

// Adds the projected cost like any other figure. A caller that wants the projection of the sum
// itself, as the code totals do, has to call project afterwards.
void Figures::add(const Figures& other) {
  originalEstimate += other.originalEstimate;
  originalContract += other.originalContract;
  revisions += other.revisions;
  revisedContract += other.revisedContract;
  costToDate += other.costToDate;
  projected += other.projected;
  paidToDate += other.paidToDate;
  balanceToPay += other.balanceToPay;
}

// Sets what is still to be spent, never below 0, and tells whether the cost is within the revised
// contract. With 1000 revised and 400 spent it leaves 600 and returns true; with 1200 spent it
// leaves 0 and returns false, which callers keep as the overpaid flag. Exactly 1000 spent still
// returns true.
bool Figures::project() {
  projected = revisedContract - costToDate;
  if (projected.sign() >= 0) return true;
  projected = vlt::Decimal();
  return false;
}

// The order is that of the export columns from Original Estimate to Balance to Pay. figureCells
// and the job totals row write the values by position, so a change of order here moves their
// cells.
std::array<vlt::Decimal, 8> Figures::all() const {
  return {originalEstimate, originalContract, revisions, revisedContract, costToDate, projected, paidToDate,
          balanceToPay};
}

// Sets the job's summed costs against the contract on its header. With an original contract of
// 1000, a current one of 1200 and cost revisions of 150, the change orders are 200 and the profit
// on them 50. The projected profit takes off both the cost to date and the cost still projected.
JobFigures jobFigures(const Figures& job, const JCHeaderRecord& header) {
  JobFigures f;
  // printJob reads the per-foot results back by these positions: estimate, revised contract, cost
  // to date, projected.
  const std::array<vlt::Decimal, 4> bases{job.originalEstimate, job.revisedContract, job.costToDate, job.projected};
  // A division by a square footage of 0 gives 0.
  for (std::size_t i = 0; i < bases.size(); ++i) {
    f.perGross[i] = (bases[i] / header.SquareFootage1.value()).round(2);
    f.perRentable[i] = (bases[i] / header.SquareFootage2.value()).round(2);
  }
  const vlt::Decimal& original = header.OriginalContract.value();
  const vlt::Decimal& current = header.CurrentContract.value();
  const vlt::Decimal& billed = header.Billed.value();
  f.changeOrders = current - original;
  f.originalProfit = original - job.originalContract;
  f.revisionsProfit = f.changeOrders - job.revisions;
  f.revisedProfit = current - job.revisedContract;
  f.toDateProfit = billed - job.costToDate;
  f.projectedProfit = current - job.costToDate - job.projected;
  // Each profit is measured against its own base: the revisions' against the change orders, the
  // profit to date against what is billed.
  f.originalPercent = percentOf(f.originalProfit, original).round(2);
  f.revisionsPercent = percentOf(f.revisionsProfit, f.changeOrders).round(2);
  f.revisedPercent = percentOf(f.revisedProfit, current).round(2);
  f.toDatePercent = percentOf(f.toDateProfit, billed).round(2);
  f.projectedPercent = percentOf(f.projectedProfit, current).round(2);
  return f;
}

}  // namespace payables_sheet

namespace {

using payables_sheet::Figures;
using payables_sheet::InvoiceRow;
using payables_sheet::JobRow;
using payables_sheet::LineRow;

constexpr std::size_t kVendorDisplayWidth = 50;
constexpr std::size_t kCodeDescriptionWidth = 50;
constexpr std::size_t kManagerNameWidth = 32;

// The number and its brackets count towards the width, so a long name loses its end. A party
// without a name still shows its number, so the result is never empty; the payables rows rely on
// that, taking an empty display for a row not yet filled.
std::string partyDisplay(std::uint32_t id, std::string_view name) {
  return vlt::cut(fmt::format("({}) {}", id, vlt::clip(name)), kVendorDisplayWidth);
}

// Names of the payables sheet's vendors and employees, each read once a run.
class PayablesNames {
 public:
  std::string vendor(std::uint32_t id) { return partyDisplay(id, records_.vendorName(id)); }
  // Misses are kept as well: an employee not on file shows as a bare number and isn't looked up
  // again.
  std::string employee(std::uint32_t id) {
    if (const auto kept = employees_.find(id); kept != employees_.end()) return kept->second;
    std::string name;
    // Employee numbers on file are 16-bit: a larger one names nobody.
    if (id <= 0xFFFF && PREmp.ensureOpen() == 0) {
      PREmp.clear();
      // The range test has to come before this cast, which would turn 65537 into 1 and name
      // another employee.
      PRE.EMPLOYEEID = static_cast<std::uint16_t>(id);
      if (PREmp.fetch(PREmp.KEYEMPLOYEEID) == 0) name = PRE.FULLNAME.str();
    }
    return employees_[id] = partyDisplay(id, name);
  }
  std::string customer(std::uint32_t id) { return records_.customerName(id); }

 private:
  detail_listing::RecordCache records_;
  std::map<std::uint32_t, std::string> employees_;
};

// The signed amount of a ledger line: a credit lowers.
vlt::Decimal signedAmount(const GLTransRecord& line) {
  return line.CreditDebit == "D" ? line.Amount.value() : -line.Amount.value();
}

// A labour line's posted job-cost ledger lines, one row per employee and
// day; posted payroll is paid.
void labourRows(const JCCostRecord& budget, PayablesNames& names, LineRow& line) {
  // The range matches the ledger's subsidiary code with the budget line's record ID; the
  // conditions then keep the posted entries of subsidiary "J" that are not job billings.
  data::View ledger(GLTrans);
  ledger.order(GLTrans.KEYSUBSIDIARYCODE).range(&GLTransRecord::SubsidiaryCode, budget.RecordID);
  ledger.where(data::eq(&GLTransRecord::SubsidiaryID, "J"))
      .where(data::ne(&GLTransRecord::Posted, 0))
      .where(data::eq(&GLTransRecord::JobBilling, 0))
      .project(&GLTransRecord::RecordID, &GLTransRecord::EmployeeID, &GLTransRecord::TransDate,
               &GLTransRecord::CreditDebit, &GLTransRecord::Amount);
  if (StopIfUnreadable(ledger.set()) != 0) return;
  std::vector<GLTransRecord> posted;
  while (StopIfUnreadable(ledger.next()) == 0) posted.push_back(GLT);
  for (const GLTransRecord& entry : posted) {
    const std::uint32_t employee = entry.EmployeeID;
    auto row = std::find_if(line.invoices.begin(), line.invoices.end(), [&](const InvoiceRow& r) {
      return r.vendorId == employee && r.date == entry.TransDate;
    });
    // A labour row holds the employee in vendorId and the first entry's record ID in invoiceId,
    // and its invoice number stays empty. A debit of 300 and a credit of 50 for one employee on
    // one day end as one row of 250, as amount and as paid alike, so posted labour leaves nothing
    // to pay.
    if (row == line.invoices.end()) {
      InvoiceRow added;
      added.invoiceId = entry.RecordID;
      added.vendorId = employee;
      added.date = entry.TransDate;
      added.vendorDisplay = names.employee(employee);
      line.invoices.push_back(added);
      // Adding a row may move the vector's storage, so the iterator is taken anew.
      row = line.invoices.end() - 1;
    }
    const vlt::Decimal amount = signedAmount(entry);
    row->amount += amount;
    row->paid += amount;
    line.figures.costToDate += amount;
    line.figures.paidToDate += amount;
  }
}

// Finds the row of an invoice or adds an empty one. The unposted flag is part of the match, so a
// posted and an unposted invoice with the same ID keep separate rows. The reference is good only
// until another row is added to the line; callers finish with it before that.
InvoiceRow& invoiceRow(LineRow& line, bool unposted, std::uint32_t invoice) {
  auto row = std::find_if(line.invoices.begin(), line.invoices.end(),
                          [&](const InvoiceRow& r) { return r.unposted == unposted && r.invoiceId == invoice; });
  if (row != line.invoices.end()) return *row;
  line.invoices.push_back({});
  line.invoices.back().unposted = unposted;
  line.invoices.back().invoiceId = invoice;
  return line.invoices.back();
}

// Fills a new row from the posted invoice in the buffer.
void fromPostedInvoice(InvoiceRow& row, PayablesNames& names) {
  row.vendorId = API.VendorID;
  row.vendorDisplay = names.vendor(API.VendorID);
  row.date = API.InvoiceDate;
  row.invoiceNo = vlt::clip(API.InvoiceNumber.str());
}

// The posted payables cost of any other line: distribution lines of the
// invoices distributed by lines, then the invoices charged on their header.
void payablesRows(const JCCostRecord& budget, const CalcRange& always, PayablesNames& names, LineRow& line) {
  struct Distribution {
    std::uint32_t detail, invoice;
    vlt::Decimal amount;
  };
  std::vector<Distribution> distributions;
  // The line's distributions and its subcontract invoices are read by a
  // range of their job and code, the distributions' few fields alone.
  data::View details(APDETAIL);
  // CostCode is matched with the budget line's entry mask, not with its cost code; the subcontract
  // invoices and the unposted charges are found the same way.
  details.order(APDETAIL.KEYJOBCODETYPE)
      .range(&APDETAILRecord::JobID, budget.JobID.str())
      .range(&APDETAILRecord::CostCode, budget.EntryMask.str())
      .project(&APDETAILRecord::DetailType, &APDETAILRecord::DetailID, &APDETAILRecord::InvoiceID,
               &APDETAILRecord::Amount);
  walkView(details, [&] {
    if (APD.DetailType == "Job") distributions.push_back({APD.DetailID, APD.InvoiceID, APD.Amount.value()});
  });
  for (const Distribution& distribution : distributions) {
    APInv.clear();
    API.InvoiceID = distribution.invoice;
    // Invoices of type "S" are left out here because the second half takes them from their
    // headers; counting them in both places would double their cost.
    if (APInv.fetch(APInv.KEYINVOICEID) != 0 || (API.InvoiceType != "T" && API.InvoiceType != "R")) continue;
    // Distributions of one invoice share a row: 400 and 100 show as one amount of 500, with the
    // payments of both added up. Vendor, date and number are filled in by the first of them.
    InvoiceRow& row = invoiceRow(line, false, distribution.invoice);
    if (row.vendorDisplay.empty()) fromPostedInvoice(row, names);
    const vlt::Decimal paid = detailPayments(distribution.detail, always);
    row.amount += distribution.amount;
    row.paid += paid;
    line.figures.costToDate += distribution.amount;
    line.figures.paidToDate += paid;
  }

  std::vector<APInvRecord> headers;
  data::View subcontracts(APInv);
  subcontracts.order(APInv.KEYJOBCOSTCODE)
      .range(&APInvRecord::JobID, budget.JobID.str())
      .range(&APInvRecord::CostCode, budget.EntryMask.str());
  walkView(subcontracts, [&] {
    if (API.InvoiceType == "S") headers.push_back(API);
  });
  for (const APInvRecord& invoice : headers) {
    // The walk has moved the buffer past this header, and fromPostedInvoice reads the buffer, so
    // the copy goes back in first.
    API = invoice;
    line.invoices.push_back({});
    InvoiceRow& row = line.invoices.back();
    row.invoiceId = invoice.InvoiceID;
    fromPostedInvoice(row, names);
    // Subcontract cost is net of the discount: an invoice of 1000 with a discount of 20 counts as
    // 980.
    row.amount = invoice.Amount.value() - invoice.DiscountAmount.value();
    row.paid = invoicePayments(invoice.InvoiceID, always);
    line.figures.costToDate += row.amount;
    line.figures.paidToDate += row.paid;
  }
}

// What waits unposted in batches for the line: time sheets raise a labour
// line's cost only; payables invoices give any other line rows of their own,
// nothing paid.
void unpostedRows(const UnpostedCharges& unposted, const JCCostRecord& budget, bool labour, PayablesNames& names,
                  LineRow& line) {
  const auto found = unposted.find({vlt::clip(budget.JobID.str()), vlt::clip(budget.EntryMask.str())});
  if (found == unposted.end()) return;
  for (const UnpostedCharge& charge : found->second) {
    // Time sheets go to labour lines and all other sources to the other lines. A labour line skips
    // a payables charge (true against false), and any other line skips a time sheet (false against
    // true).
    if (labour != (charge.source == UnpostedSource::TimeSheet)) continue;
    // Only the cost rises, so 300 waiting unposted adds 300 to the balance to pay. A labour line
    // stops after this and gets no row, so its total can differ from the sum of its rows.
    line.figures.costToDate += charge.amount;
    if (labour) continue;
    const auto invoice = static_cast<std::uint32_t>(charge.invoice);
    InvoiceRow* row = nullptr;
    // Charges from payables lines gather in one row for each invoice; the other sources that reach
    // this point get a row for each charge.
    if (charge.source == UnpostedSource::PayablesLine) {
      row = &invoiceRow(line, true, invoice);
    } else {
      line.invoices.push_back({});
      row = &line.invoices.back();
      row->unposted = true;
      row->invoiceId = invoice;
    }
    if (row->vendorDisplay.empty()) {
      APINVB.clear();
      APIB.InvoiceID = charge.invoice;
      // When the batch invoice isn't found, the row still takes the amount, but its vendor, date
      // and number are not filled in.
      if (APINVB.fetch(APINVB.KEYINVOICEID) == 0) {
        row->vendorId = APIB.VendorID;
        row->vendorDisplay = names.vendor(APIB.VendorID);
        row->date = APIB.InvoiceDate;
        row->invoiceNo = vlt::clip(APIB.InvoiceNumber.str());
      }
    }
    row->amount += charge.amount;
  }
}

// Prefers the description in the cost code table and falls back on the budget line's when that
// table can't be opened or lacks the code. walk asks once for each code row, so a fallback text
// comes from the first line that reached the code.
std::string codeDescription(const JCCostRecord& budget) {
  JCCode.clear();
  JCD.CostCode = budget.CostCode;
  const bool coded = JCCode.ensureOpen() == 0 && JCCode.fetch(JCCode.KEYCOSTCODE) == 0;
  return vlt::cut(vlt::clip(coded ? JCD.Description.str() : budget.Description.str()), kCodeDescriptionWidth);
}

// The first manager of the role whose employee is on file, cut to 32.
std::string managerOf(std::string_view jobId, std::string_view role) {
  std::vector<std::uint32_t> employees;
  JCManager.clear();
  JCM.JobID = jobId;
  walkFrom(
      JCManager, JCManager.KEYJOBID, [&] { return JCM.JobID == jobId; },
      [&] {
        if (JCM.Type == role) employees.push_back(JCM.EmployeeID);
      });
  for (const std::uint32_t employee : employees) {
    // A number too large for the key is passed over and the next manager tried; when none is left
    // the name is empty.
    if (employee > 0xFFFF) continue;
    PREmp.clear();
    PRE.EMPLOYEEID = static_cast<std::uint16_t>(employee);
    if (PREmp.fetch(PREmp.KEYEMPLOYEEID) == 0) return vlt::cut(vlt::clip(PRE.FULLNAME.str()), kManagerNameWidth);
  }
  return {};
}

// A date that can't be formatted gives an empty text.
std::string sheetDate(std::int32_t date) { return vlt::clip(vlt::left(vlt::formatDate(date, "d1b").valueOr(""))); }

// Puts the caption in the Vendor column and the figures from the fifth column on: 4 leading cells,
// 8 amounts and the empty last one make 13.
std::vector<std::string> figureCells(std::string_view caption, const Figures& figures) {
  std::vector<std::string> cells{"", exportText(caption), "", ""};
  for (const vlt::Decimal& value : figures.all()) cells.push_back(exportAmount(value));
  cells.emplace_back();  // the trailing tab
  return cells;
}

}  // namespace

std::vector<vlt::data::FileBase*> CostSheetPayablesBody::tables() const {
  return {&JCHeader, &JCManager, &JCCode, &GLTrans, &PREmp, &APVendor, &ARCust, &APInv, &APDETAIL, &APINVPMT,
          &APDETPMT, &APINVB};
}

// Fills jobs_ and lines_ and returns false only when the run is cancelled, which is asked at a
// change of job and not at every line. When the reading ends, for whatever cause, it returns true
// with what has been gathered.
bool CostSheetPayablesBody::walk(const AnalysisInputs& inputs, WalkProgress& progress) {
  const JCLimitsRecord& definition = inputs.definition;
  const JobSelection jobs(definition, *inputs.jobs, inputs.forcedManager);
  const LineSelection selection(definition, *inputs.groups, {.groups = false});
  const UnpostedCharges unposted = unpostedCharges(definition);
  // Payments count whenever they were made: the definition's dates and
  // periods limit nothing here.
  const CalcRange always{JCLimitsRecord{}};
  // For example, with a revised contract of 1000 a line that has cost 400 has 600 projected and
  // stays. At 500 the two are equal, and the line is left out of the totals as well as the print.
  const bool unfinished = unfinishedOnly(definition) == 1;
  PayablesNames names;

  const std::int64_t lines = JCCost.records();
  std::int64_t read = 0;
  std::string lastJob;
  bool jobTaken = false;
  std::map<std::string, std::size_t> jobAt;
  JCCost.clear();
  if (StopIfUnreadable(JCCost.setFrom(JCCost.KEYGROUPCODE)) != 0) return true;
  while (StopIfUnreadable(JCCost.next()) == 0) {
    // A copy, so that the line's values hold whatever the reads further down do to the buffer.
    const JCCostRecord budget = JCC;
    ++read;
    const std::int64_t percent = lines > 0 ? read * 100 / lines : 0;
    // The count is taken before the pass, so more lines may be read than were counted: 1010 of
    // 1000 gives 101, which is shown as 0.
    progress.show(percent > 100 ? 0 : static_cast<int>(percent));
    const std::string jobId = vlt::clip(budget.JobID.str());
    // The choice of a job is made once for a run of its lines, and jobTaken carries the answer to
    // the lines that follow. A job without a header is not taken.
    if (jobId != lastJob) {
      if (!progress.goOn()) return false;
      lastJob = jobId;
      JCHeader.clear();
      JCH.JobID = budget.JobID;
      jobTaken = JCHeader.fetch(JCHeader.KEYJOBID) == 0 && jobs.selects(JCH);
    }
    if (!jobTaken || !selection.selects(budget)) continue;

    // The map finds the job's row again even if its lines don't follow each other. Job and code
    // rows are made before the test for unfinished lines, so a code whose lines all drop out still
    // prints its heading and zero totals.
    auto [job, newJob] = jobAt.try_emplace(jobId, jobs_.size());
    if (newJob) jobs_.push_back({jobId, {}, {}});
    JobRow& jobRow = jobs_[job->second];
    const std::string code = vlt::clip(budget.CostCode.str());
    auto codeRow = std::find_if(jobRow.codes.begin(), jobRow.codes.end(),
                                [&](const payables_sheet::CodeRow& c) { return c.code == code; });
    if (codeRow == jobRow.codes.end()) {
      jobRow.codes.push_back({code, codeDescription(budget), {}, {}, false, false, {}});
      codeRow = jobRow.codes.end() - 1;
    }

    LineRow line;
    line.jobId = jobId;
    line.costCode = code;
    const std::string type = vlt::clip(budget.CostType.str());
    line.typeLetter = type.empty() ? ' ' : type[0];
    line.costType = vlt::cut(type + budget.GroupCode.padded(), 3);
    line.figures.originalEstimate = budget.OriginalBudget.value();
    line.figures.originalContract = budget.OriginalContract.value();
    line.figures.revisions = budget.ChangeOrders.value();
    line.figures.revisedContract = budget.CurrentBudget.value();
    const bool labour = type == "L";
    if (labour)
      labourRows(budget, names, line);
    else
      payablesRows(budget, always, names, line);
    unpostedRows(unposted, budget, labour, names, line);
    // Must follow the gathering of posted and unposted costs, since the projection and the balance
    // are worked out from the cost to date.
    line.overpaid = !line.figures.project();
    line.figures.balanceToPay = line.figures.costToDate - line.figures.paidToDate;
    // "Unfinished" keeps a line only while its cost is below what is still
    // projected for it.
    if (unfinished && line.figures.costToDate >= line.figures.projected) continue;

    // The code projects again from its sums, while the job below keeps adding its lines'
    // projections. Take two lines of one code, 1000 revised with 1200 spent and 500 with 200: they
    // project 0 and 300. The code shows 1500 less 1400, so 100, and the job 300.
    codeRow->sums.add(line.figures);
    codeRow->overpaid = !codeRow->sums.project();
    if (type == "S") {
      codeRow->subcontract.add(line.figures);
      codeRow->subcontractOverpaid = !codeRow->subcontract.project();
    }
    jobRow.sums.add(line.figures);
    // The code keeps an index and not a pointer, because lines_ may move its storage as it grows.
    // The index is taken before the line is added, when the size equals its coming position.
    codeRow->lines.push_back(lines_.size());
    lines_.push_back(std::move(line));
  }
  return true;
}

bool CostSheetPayablesBody::print(vlt::report::Report& report, AnalysisState& state, const AnalysisInputs& inputs,
                                  std::vector<std::string>& rows, WalkProgress& progress) {
  // Clears what an earlier print of the same body left, including the pointer into lines_.
  jobs_.clear();
  lines_.clear();
  lastJob_.clear();
  lastLine_ = nullptr;
  lastVendor_ = 0;
  const JCLimitsRecord& definition = inputs.definition;
  vendorCaption_ = definition.TYPEL == 1 ? "Vendor / Employee" : "Vendor";
  // Titles and headings are written before the walk, so a cancelled run leaves them in the export
  // rows.
  exportTitleRows(state.companyName, kCostSheetPayablesTitle, rows);
  rows.push_back(exportRow({"", "", "", "", "Original", "Original", "Approved", "Revised", "Actual Cost",
                            "Projected Costs", "Paid", "Balance"}));
  rows.push_back(exportRow({"Cost Code", "Vendor", "Invoice #", "Date", "Estimate", "Contract", "Revisions", "Contract",
                            "to Date", "to Complete", "to Date", "to Pay"}));
  if (!walk(inputs, progress)) return false;

  // The invoice rows of a line by vendor (or employee) and invoice number.
  for (LineRow& line : lines_)
    std::stable_sort(line.invoices.begin(), line.invoices.end(), [](const InvoiceRow& a, const InvoiceRow& b) {
      // Invoice numbers compare as text, so "10" comes before "9". An employee's labour rows have
      // no number and compare equal; the stable sort keeps them in the order the ledger gave.
      return a.vendorId != b.vendorId ? a.vendorId < b.vendorId : a.invoiceNo < b.invoiceNo;
    });
  bars_.emplace(readabilityBars(definition) != 0, definition.BarColor);
  for (const JobRow& job : jobs_) printJob(report, state, job, rows);
  return true;
}

// Needs bars_, which print sets before the first job. Headings, detail rows and totals take their
// backgrounds from one sequence, so a band printed without this call would not advance it.
void CostSheetPayablesBody::printBand(vlt::report::Report& report, std::string_view band) {
  report.band(band).background = bars_->next();
  report.print(band);
}

void CostSheetPayablesBody::printJob(vlt::report::Report& report, AnalysisState& state, const JobRow& job,
                                     std::vector<std::string>& rows) {
  // The walk left the buffer on some other job, so the header is read again. If it can no longer
  // be found, the job is left out of both the print and the export.
  JCHeader.clear();
  JCH.JobID = job.jobId;
  if (JCHeader.fetch(JCHeader.KEYJOBID) != 0) return;
  state.job = JCH;
  PayablesNames names;
  customerName_ = state.job.CustomerID != 0 ? names.customer(state.job.CustomerID) : std::string();
  if (colorCodingByStatus(*state.definition) != 0) {
    // The colour is assigned even when the status has none, so that the previous job's colour
    // doesn't stay on the header.
    const std::optional<vlt::report::Rgb> color = jobStatusColor(state.job);
    for (vlt::report::Control& control : report.band(bandName(AnalysisBand::Header)).controls())
      if (control.name() == "jobId" || control.name() == "jobName") control.color = color;
  }
  const std::string jobId = vlt::clip(state.job.JobID.str());
  rows.push_back(exportRow({"Job ID:", exportText(jobId), "", "", "Customer:", exportText(customerName_), "", "",
                            "Project Manager:", exportText(managerOf(job.jobId, "Project Manager"))}));
  rows.push_back(exportRow({"Job Name:", exportText(state.job.JobName.str()), "", "", "Gross SF:",
                            state.job.SquareFootage1.value().toString(), "", "", "Site Manager:",
                            exportText(managerOf(job.jobId, "Superintendent"))}));

  for (const payables_sheet::CodeRow& code : job.codes) {
    // Only the band's name goes to the report, so the members a band shows have to be set before
    // it is printed; the same order holds for every band below.
    codeHeading_ = "[" + code.code + "] " + code.description;
    printBand(report, "CQHEADER");
    rows.push_back(exportText(codeHeading_));
    for (const std::size_t index : code.lines) {
      const LineRow& line = lines_[index];
      typeLetter_ = line.typeLetter;
      for (const InvoiceRow& invoice : line.invoices) {
        // Pointing into the lines is sound here because walk has finished and nothing is added or
        // sorted while jobs print.
        invoice_ = &invoice;
        // A run of one vendor's (or employee's) rows under a line names it
        // once; the next line names it again.
        const bool repeated = lastJob_ == line.jobId && lastLine_ == &line && lastVendor_ == invoice.vendorId;
        invoiceVendor_ = repeated ? std::string() : invoice.vendorDisplay;
        lastJob_ = line.jobId;
        lastLine_ = &line;
        lastVendor_ = invoice.vendorId;
        printBand(report, "IQDETAIL");
        // The amount stands in the ninth cell, under Actual Cost to Date, and the paid sum in the
        // eleventh, under Paid to Date.
        rows.push_back(exportRow({"", exportText(invoiceVendor_), exportText(invoice.invoiceNo),
                                  sheetDate(invoice.date) + " " + std::string(1, typeLetter_), "", "", "", "",
                                  exportAmount(invoice.amount), "", exportAmount(invoice.paid), ""}));
      }
      totalCaption_ = line.costCode + vlt::clip(line.costType) + " Totals:";
      shown_ = line.figures;
      shownOverpaid_ = line.overpaid;
      printBand(report, "TQTOTAL");
      rows.push_back(exportRow(figureCells(totalCaption_, shown_)));
    }
    const auto subcontract = code.subcontract.all();
    // Codes without subcontract lines have zeros throughout and get no such total; one figure
    // other than zero is enough to print it.
    if (std::any_of(subcontract.begin(), subcontract.end(), [](const vlt::Decimal& v) { return !v.isZero(); })) {
      totalCaption_ = code.code + " Subcontract Totals:";
      shown_ = code.subcontract;
      shownOverpaid_ = code.subcontractOverpaid;
      printBand(report, "CQSTOTAL");
      rows.push_back(exportRow(figureCells(totalCaption_, shown_)));
    }
    totalCaption_ = code.code + " Totals:";
    shown_ = code.sums;
    shownOverpaid_ = code.overpaid;
    printBand(report, "CQTOTAL");
    rows.push_back(exportRow(figureCells(totalCaption_, shown_)));
  }

  shown_ = job.sums;
  // Uses the header read above, so state.job must already hold this job.
  jobFigures_ = payables_sheet::jobFigures(job.sums, state.job);
  totalCaption_ = "Job " + jobId + " Totals";
  printBand(report, "JOBTOTALS");
  const payables_sheet::JobFigures& f = jobFigures_;
  std::vector<std::string> totals{exportText(totalCaption_), "", "", "Total Costs:"};
  for (const vlt::Decimal& value : job.sums.all()) totals.push_back(exportAmount(value));
  totals.emplace_back();
  rows.push_back(exportRow(totals));
  rows.emplace_back();
  // Places the four per-foot values in the fifth, eighth, ninth and tenth cells, under the columns
  // of the totals they were divided from.
  const auto perFoot = [](const char* caption, const std::array<vlt::Decimal, 4>& v) {
    return exportRow({"", "", "", caption, exportAmount(v[0]), "", "", exportAmount(v[1]), exportAmount(v[2]),
                      exportAmount(v[3])});
  };
  rows.push_back(perFoot("Cost/GSF:", f.perGross));
  rows.push_back(perFoot("Cost/RSF:", f.perRentable));
  rows.emplace_back();
  rows.push_back(exportRow({"", "", "", "Contract:", "", exportAmount(state.job.OriginalContract.value()),
                            exportAmount(f.changeOrders), exportAmount(state.job.CurrentContract.value()),
                            exportAmount(state.job.Billed.value()), exportAmount(vlt::Decimal())}));
  rows.push_back(exportRow({"", "", "", "Receipts:", "", "", "", "", "", exportAmount(state.job.Received.value())}));
  // The eleventh column is headed Paid to Date further up; for the two profit rows that follow it
  // holds the projected profit, hence a heading of its own.
  rows.push_back(exportRow({"", "", "", "", "", "", "", "", "", "", "ProjectedProfit"}));
  rows.push_back(exportRow({"", "", "", "Profit:", "", exportAmount(f.originalProfit), exportAmount(f.revisionsProfit),
                            exportAmount(f.revisedProfit), exportAmount(f.toDateProfit), "",
                            exportAmount(f.projectedProfit), ""}));
  rows.push_back(exportRow({"", "", "", "Profit %:", "", exportAmount(f.originalPercent),
                            exportAmount(f.revisionsPercent), exportAmount(f.revisedPercent),
                            exportAmount(f.toDatePercent), "", exportAmount(f.projectedPercent), ""}));
  rows.emplace_back();
  rows.emplace_back();
}

std::unique_ptr<CostSheetBody> costSheetPayablesBody() { return std::make_unique<CostSheetPayablesBody>(); }

// The report refers to this body without owning it, so it stays here until the run is over.
void PrintJobCostSheetAP(AnalysisModule& module) {
  CostSheetPayablesBody body;
  runCostSheet(module, body);
}

}  // namespace vltjc
