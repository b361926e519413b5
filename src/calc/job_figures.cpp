/*
 * Answers a job's billing totals either from its header record or by walking its ledger lines. The
 * job is read first, since both ways take it from the JCH buffer; the definition is then read into
 * JCL, and its limits decide which way is used. A failed read of either record ends the call with
 * the table and error code.
 */
#include "calc/job_figures.h"

#include "calc/calc.h"
#include "calc/calc_tables.h"
#include "calc/definition.h"
#include "calc/ledger_link.h"
#include "calc/walk.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

JobFigures storedTotals() {
  JobFigures figures;
  figures.billed = JCH.Billed;
  figures.received = JCH.Received;
  figures.retained = JCH.Retained;
  figures.released = JCH.RetentionReconciled;
  return figures;
}

// The figures of the job in the thread's JCHeader buffer within the range.
// A counting invoice adds its retention, whatever kind of line names it.
JobFigures jobBillingsInRange(const CalcRange& range) {
  JobFigures figures;
  const vlt::Text<10> job = JCH.JobID;
  // The buffer is cleared before the job ID is set, so no other field of an earlier ledger line
  // remains in the record the walk starts from.
  GLTrans.clear();
  GLT.JobID = job;
  walkFrom(
      GLTrans, GLTrans.KEYJOBID, [&] { return GLT.JobID == job; },
      [&] {
        if (!isJobCostLine(GLT)) return;
        const InvoiceTest invoice = namedInvoice(GLT, range);
        if (invoice == InvoiceTest::Skip) return;
        // Added before the income and journal tests, so a line that fails those still brings it
        // in. An invoice with retention 50 that counts for three job cost lines adds 150.
        if (invoice == InvoiceTest::Counts) {
          figures.retained += ARI.Retention;
          figures.released += ARI.RetentionPaid + ARI.RetentionReconciled;
        }
        // Only a line without an invoice is judged by its own date and period; for the others the
        // range went into namedInvoice.
        if (invoice == InvoiceTest::None && !range.contains(GLT.TransDate, GLT.FiscalPeriod.value().toInt64())) return;
        if (!isIncomeLine(GLT)) return;
        if (GLT.JournalID == "S/J")
          figures.billed += revenueAmount(GLT);
        else if (GLT.JournalID == "C/R")
          figures.received += receivedAmount(GLT);
      });
  return figures;
}

}  // namespace

std::variant<JobFigures, ReadFailure> jobFigures(std::string_view jobId, std::optional<std::uint32_t> limitId) {
  JCH.JobID = jobId;
  if (int code = JCHeader.fetch(JCHeader.KEYJOBID)) return ReadFailure{calc_table::JCHeader, code};
  if (!limitId) return storedTotals();
  if (int code = readDefinition(*limitId)) return ReadFailure{calc_table::JCLimits, code};
  const CalcRange range(JCL);
  if (!range.any()) return storedTotals();
  return jobBillingsInRange(range);
}

}  // namespace vltjc
