#include "calc/job_figures.h"

#include "calc/calc.h"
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

enum class InvoiceTest { None, Counts, Skip };

// The receivables invoice a ledger line names decides, when it exists,
// whether the line counts; a counting invoice adds its retention.
InvoiceTest namedInvoice(const CalcRange& range, JobFigures& figures) {
  if (GLT.ARInvoiceID == 0) return InvoiceTest::None;
  ARI.InvoiceID = GLT.ARInvoiceID;
  if (ARInv.fetch(ARInv.KEYINVOICEID) != 0) return InvoiceTest::None;
  if (ARI.Status == 3) return InvoiceTest::Skip;  // voided
  if (!range.contains(ARI.InvoiceDate, ARI.FiscalPeriod)) return InvoiceTest::Skip;
  figures.retained += ARI.Retention;
  figures.released += ARI.RetentionPaid + ARI.RetentionReconciled;
  return InvoiceTest::Counts;
}

}  // namespace

JobFigures jobBillingsInRange(const CalcRange& range) {
  JobFigures figures;
  const vlt::Text<10> job = JCH.JobID;
  GLTrans.clear();
  GLT.JobID = job;
  walkFrom(
      GLTrans, GLTrans.KEYJOBID, [&] { return GLT.JobID == job; },
      [&] {
        if (!isJobCostLine(GLT)) return;
        const InvoiceTest invoice = namedInvoice(range, figures);
        if (invoice == InvoiceTest::Skip) return;
        if (invoice == InvoiceTest::None && !range.contains(GLT.TransDate, GLT.FiscalPeriod.value().toInt64())) return;
        if (!isIncomeLine(GLT)) return;
        if (GLT.JournalID == "S/J") {
          if (isCredit(GLT)) figures.billed += GLT.Amount;
          if (isDebit(GLT)) figures.billed -= GLT.Amount;
        } else if (GLT.JournalID == "C/R") {
          if (isDebit(GLT))
            figures.received -= GLT.Amount;
          else
            figures.received += GLT.Amount;
        }
      });
  return figures;
}

std::variant<JobFigures, ReadFailure> jobFigures(std::string_view jobId, std::optional<std::uint32_t> limitId) {
  JCH.JobID = jobId;
  if (int code = JCHeader.fetch(JCHeader.KEYJOBID)) return ReadFailure{calc_table::JCHeader, code};
  if (!limitId) return storedTotals();
  JCL.LimitID = *limitId;
  if (int code = JCLimits.fetch(JCLimits.KEYLIMITID)) return ReadFailure{calc_table::JCLimits, code};
  const CalcRange range(JCL);
  if (!range.any()) return storedTotals();
  return jobBillingsInRange(range);
}

}  // namespace vltjc
