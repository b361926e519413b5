/*
 * Collects the billings of a job that still have an amount or retention outstanding and lists them
 * in a notice window. openBillings() walks the invoices through the shared record buffer and
 * returns copies of the figures, so its result outlives later reads. showOpenBillings() puts such
 * a result into the module's shared queue, and BrowseOpenBillings() displays that queue without
 * reading the invoices itself, so the queue must be filled before the window opens.
 */
#include "closing/open_billings.h"

#include "frame/frame.h"
#include "platform/data/tables/ar.h"
#include "platform/runtime/text.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/row_source.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

constexpr std::uint8_t kVoidedBilling = 3;

// The cells stand in the order of the columns in BrowseOpenBillings(); change both together. The
// date goes in as a number and is formatted by its column's picture.
ui::Row openBillingRow(const OpenBilling& billing) {
  ui::Row row;
  row.cells = {ui::Cell(billing.OBQInvoiceNo.str()), ui::Cell(vlt::Decimal(billing.OBQInvoiceDate)),
               ui::Cell(billing.OBQOpenAmount.value()), ui::Cell(billing.OBQOpenRetention.value())};
  return row;
}

}  // namespace

std::vector<OpenBilling> openBillings(const std::string& jobId) {
  const std::string job = clip(jobId);
  std::vector<OpenBilling> open;
  if (job.empty() || ARInv.ensureOpen() != 0) return open;
  ARInv.clear();
  ARI.JobID = job;
  if (ARInv.setFrom(ARInvFile::KEYJOBID) != 0) return open;
  // The key keeps a job's invoices together, so the first row of another job ends the walk.
  while (ARInv.next() == 0 && clip(ARI.JobID.str()) == job) {
    if (clip(ARI.InvoiceType.str()) == "P" || ARI.Status == kVoidedBilling) continue;
    const vlt::Decimal released = ARI.RetentionPaid.value() + ARI.RetentionReconciled.value();
    // Both parts must match for a billing to drop out. With the amount fully received, retention
    // 1,000, paid 400 and reconciled 100, released is 500: the billing is listed with open amount
    // 0 and open retention 500. The test is for equality, so an overpaid billing is listed too,
    // with a negative amount.
    if (ARI.AmountPaid.value() == ARI.InvoiceAmount.value() && released == ARI.Retention.value()) continue;
    OpenBilling row;
    row.OBQInvoiceNo = ARI.InvoiceNo.str();
    row.OBQInvoiceDate = ARI.InvoiceDate;
    row.OBQOpenAmount = ARI.InvoiceAmount.value() - ARI.AmountPaid.value();
    row.OBQOpenRetention = ARI.Retention.value() - released;
    open.push_back(row);
  }
  return open;
}

void BrowseOpenBillings() {
  const ProcedureName name("BrowseOpenBillings");
  (void)ui::takeRequest();
  const vlt::Queue<OpenBilling>& queue = jobsModule().OpenBillingsQ;
  ui::QueueSource<OpenBilling> rows(queue, openBillingRow);
  ui::Window window("Open Invoices Exist!");
  window.setProcedure("BrowseOpenBillings");
  window.string(
      "    It has been determined that open and/or unposted A/R billings still exist for this job.  The job cannot "
      "be deleted until all outstanding receivable amounts and retention are fully reconciled.");
  window
      .list({ui::Column("Invoice No.", 60, "@s15"), ui::Column("Date", 40, "@d1"),
             ui::Column("Open Amount", 56, "@n-14.2", 'R'), ui::Column("Open Retention", 56, "@n-14.2", 'R')},
            &rows)
      .setUse("?List")
      .stripe(ui::colors::ButtonFace);
  ui::Button& ok = window.button("OK").setUse("?OK");
  while (auto event = window.accept())
    if (event->accepted(ok)) window.close();
  ui::GLOBALRESPONSE() = ui::RequestCompleted;
}

void showOpenBillings(const std::vector<OpenBilling>& billings) {
  vlt::Queue<OpenBilling>& queue = jobsModule().OpenBillingsQ;
  // Rows of an earlier notice would otherwise show up again in this one.
  queue.free();
  for (const OpenBilling& billing : billings) queue.append(billing);
  ui::beep();
  BrowseOpenBillings();
}

}  // namespace vltjc
