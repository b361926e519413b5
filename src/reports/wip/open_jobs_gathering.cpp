/*
 * Turns one job record into a finished report row by walking the job's budget lines and, in ledger
 * mode, the ledger rows of each line. The mode, ranges and percentages are set at construction and
 * only read afterwards, so one object serves all jobs of a run. The walks move the shared table
 * records, so nothing may rely on their position across a call to gather.
 */
#include "reports/wip/open_jobs_gathering.h"

#include "calc/walk.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/runtime/text.h"
#include "reportdefs/summary_definition.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::Decimal;

OpenJobsGathering::OpenJobsGathering(const JCLimitsRecord& d)
    : ledger_(summary::selectDates(d) != 0 || summary::selectFiscalPeriods(d) != 0),
      percentages_(readOverheadPercentages(summary::overheadPercentages(d).padded())) {
  if (summary::selectDates(d) == 1) dates_ = transactionDates(d);
  if (summary::selectFiscalPeriods(d) == 1) {
    // A last period of 0 means no upper limit, so it becomes an empty bound instead of a range
    // that ends at 0.
    const std::int64_t to = d.FPTO.value().toInt64();
    periods_ = NumberRange{d.FPFROM.value().toInt64(), to == 0 ? std::nullopt : std::optional<std::int64_t>(to)};
  }
}

OpenJobsRow OpenJobsGathering::gather(const JCHeaderRecord& job) const {
  OpenJobsRow row;
  row.jobId = vlt::clip(job.JobID.str());
  row.name = job.JobName.str();
  row.salesman = job.Salesman.str().substr(0, 20);
  row.state = job.State.str();
  row.closed = job.Closed == 1;
  row.active = job.Active != 0;

  // Kept unclipped for the key and the comparison, unlike the clipped ID stored in the row for
  // printing.
  const std::string jobId = job.JobID.str();
  JCCost.clear();
  JCC.JobID = jobId;
  walkFrom(
      JCCost, JCCost.KEYJOBID, [&] { return vlt::compareText(JCC.JobID.str(), jobId) == 0; },
      [&] {
        const std::optional<std::size_t> column = openJobsColumn(JCC.CostCode.padded());
        if (!column) return;
        Decimal amount = JCC.CostToDate;
        Decimal quantity = JCC.UnitsToDate;
        // Replaces both balances and does not add to them; a line without ledger rows in range
        // therefore counts as zero.
        if (ledger_) lineFromLedger(JCC.RecordID.padded(), amount, quantity);
        row.toDate.amounts[*column] += amount;
        row.estimated.amounts[*column] += JCC.CurrentBudget;
        // Columns from 9 on have no hours, and the hours arrays end there.
        if (*column >= kOpenJobsLabourColumns) return;
        row.toDate.hours[*column] += quantity;
        row.estimated.hours[*column] += JCC.CurrentUnitBudget;
      });

  row.toDate.amounts[kOpenJobsInvoice] = ledger_ ? ledgerInvoices(jobId) : Decimal(job.Billed);
  row.estimated.amounts[kOpenJobsInvoice] = job.CurrentContract;
  // Closing comes after the invoice amounts are set, because net income is computed from them.
  row.toDate.close(percentages_);
  row.estimated.close(percentages_);
  return row;
}

// Both results are overwritten. Debits of 100 and 50 with a credit of 30 give an amount of 120.
void OpenJobsGathering::lineFromLedger(const std::string& subsidiaryCode, Decimal& amount, Decimal& quantity) const {
  amount = Decimal(0);
  quantity = Decimal(0);
  GLTrans.clear();
  GLT.SubsidiaryCode = subsidiaryCode;
  walkFrom(
      GLTrans, GLTrans.KEYSUBSIDIARYCODE, [&] { return GLT.SubsidiaryCode.padded() == subsidiaryCode; },
      [&] {
        if (dates_ && !dates_->contains(GLT.TransDate)) return;
        if (periods_ && !periods_->contains(GLT.FiscalPeriod.value().toInt64())) return;
        if (GLT.Posted == 0) return;
        const bool debit = GLT.CreditDebit == "D";
        amount += debit ? Decimal(GLT.Amount) : -Decimal(GLT.Amount);
        quantity += debit ? Decimal(GLT.SubsidiaryQuantity) : -Decimal(GLT.SubsidiaryQuantity);
      });
}

// The job's income line, as its rows are kept: every row counts.
Decimal OpenJobsGathering::ledgerInvoices(const std::string& jobId) const {
  // The ID is padded to ten characters before the zeros are added: "1234" becomes "1234", six
  // blanks and ten zeros, then blanks up to 24. Without the padding the key would match no such
  // line.
  const vlt::Text<10> id(jobId);
  const std::string income = vlt::Text<24>(id.padded() + "0000000000").padded();
  Decimal invoiced(0);
  GLTrans.clear();
  GLT.SubsidiaryCode = income;
  walkFrom(
      GLTrans, GLTrans.KEYSUBSIDIARYCODE, [&] { return GLT.SubsidiaryCode.padded() == income; },
      [&] { invoiced += GLT.CreditDebit == "C" ? Decimal(GLT.Amount) : -Decimal(GLT.Amount); });
  return invoiced;
}

}  // namespace vltjc
