// The batch calculation's ledger pass: each job's ledger lines, read once.
// Income lines follow the rules of a single job's figures (ledger_link.h).
#include <string>
#include <unordered_map>

#include "calc/batch_run.h"
#include "calc/ledger_link.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/view.h"
#include "frame/frame.h"

namespace vltjc {

using namespace vlt::tables;
namespace data = vlt::data;

namespace {

// Billed, received and retained of the job row from one income line.
void incomeLine(const GLTransRecord& line, const CalcRange& range, const Cutoff& cutoff, JCCalcRow& job) {
  const InvoiceTest invoice = namedInvoice(line, range);
  if (invoice == InvoiceTest::Skip) return;
  // Retention is taken from the invoice record, not from the ledger line.
  if (invoice == InvoiceTest::Counts) job.Retained += ARI.Retention;
  const std::int64_t period = line.FiscalPeriod.value().toInt64();
  // Only a line without a named invoice is tested against the range; one whose invoice counts goes
  // on even if its own date lies outside.
  if (invoice == InvoiceTest::None && !range.contains(line.TransDate, period)) return;
  const bool upToCutoff = cutoff.covers(line.TransDate, period);
  if (line.JournalID == "S/J") {
    const vlt::Decimal billed = revenueAmount(line);
    job.Billed += billed;
    if (upToCutoff) job.BilledToCutoff += billed;
  } else if (line.JournalID == "C/R") {
    const vlt::Decimal received = receivedAmount(line);
    job.Received += received;
    if (upToCutoff) job.ReceivedToCutoff += received;
  }
}

void costLine(const GLTransRecord& line, const CalcRange& range, const Cutoff& cutoff, JCCalcRow& row) {
  const vlt::Decimal amount = costAmount(line);
  const std::int64_t period = line.FiscalPeriod.value().toInt64();
  // Added before the range test, because costs from before the range belong to it too. With a
  // range of periods 4 to 6 and a cut-off at 6, a cost in period 2 raises only CostToCutoff, one
  // in period 5 Cost as well.
  if (cutoff.covers(line.TransDate, period)) row.CostToCutoff += amount;
  if (!range.contains(line.TransDate, period)) return;
  row.Cost += amount;
  row.Units += costUnits(line);
  // Labor and burden are parts of Cost, not additions to it, and go by the row's cost type, not
  // the line's.
  if (row.CostType == "L") row.LaborCost += amount;
  if (row.CostType == "B") row.BurdenCost += amount;
}

}  // namespace

// Needs the job spans sortRows sets. New rows go to the end of rows_, so the spans of jobs still
// to be read stay valid, but the new rows lie outside them until the next sort.
void BatchRun::readLedger(std::size_t index) {
  const Job& job = jobs_.at(index);
  // The job's rows by record ID; the job row answers to a blank one.
  std::unordered_map<std::string, std::size_t> rowOf;
  for (std::size_t at = job.first; at < job.end; ++at) rowOf.emplace(rows_[at].RecordID.str(), at);
  // The job row sorts ahead of its budget lines, so it is the first of the span.
  const std::size_t jobRow = job.first;

  data::View lines(GLTrans);
  lines.order(GLTrans.KEYJOBID).range(&GLTransRecord::JobID, job.id);
  lines.where(data::eq(&GLTransRecord::SubsidiaryID, "J")).where(data::ne(&GLTransRecord::JournalID, "J/C"));
  // Only what the pass reads of each line comes from the store.
  lines.project(&GLTransRecord::JobBilling, &GLTransRecord::CostCode, &GLTransRecord::ARInvoiceID,
                &GLTransRecord::TransDate, &GLTransRecord::FiscalPeriod, &GLTransRecord::JournalID,
                &GLTransRecord::CreditDebit, &GLTransRecord::Amount, &GLTransRecord::SubsidiaryQuantity,
                &GLTransRecord::SubsidiaryCode, &GLTransRecord::CostType);
  if (StopIfUnreadable(lines.set()) != 0) return;
  const GLTransRecord& line = GLTrans.record;
  while (StopIfUnreadable(lines.next()) == 0) {
    if (isIncomeLine(line)) {
      // Income goes to the job row, whatever record the line names.
      incomeLine(line, range_, cutoff_, rows_[jobRow]);
      continue;
    }
    // A record ID without a budget line gets a row of its own, with zero budgets, and later lines
    // with that ID find it through rowOf.
    auto found = rowOf.find(line.SubsidiaryCode.str());
    if (found == rowOf.end()) {
      JCCalcRow added;
      added.JobID = job.id;
      added.RecordID = line.SubsidiaryCode;
      added.CostCode = line.CostCode;
      added.CostType = line.CostType;
      rows_.push_back(std::move(added));
      found = rowOf.emplace(line.SubsidiaryCode.str(), rows_.size() - 1).first;
    }
    // Rows are reached by position because push_back may move the whole vector.
    costLine(line, range_, cutoff_, rows_[found->second]);
  }
}

}  // namespace vltjc
