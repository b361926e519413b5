/*
 * Rebuilds the two lists that the closing test shows, both kept in the session's ClosingState.
 * Each fill empties its queue first, then takes the IDs from taggedJobIds() and reads that job's
 * rows by key until another job begins. Billings also need their receipts summed and their
 * customer looked up. The ledger list depends on JobCloseFPLimit being set before the call.
 */
#include "closing/closing_test_lists.h"

#include <optional>
#include <string>
#include <vector>

#include "closing/closing_state.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_job.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;

namespace {

// Billings with this status are passed over.
constexpr std::uint8_t kVoided = 3;

// The job IDs of the tagged jobs that can be read, in tag order.
std::vector<std::string> taggedJobIds() {
  // IDs are returned as strings, so the callers do not depend on the JCH1 buffer that each fetch
  // overwrites.
  std::vector<std::string> jobs;
  if (JCHEADERALIAS.ensureOpen() != 0) return jobs;
  for (const std::int64_t id : vlt::suite::TAGQUE().ids()) {
    JCHEADERALIAS.clear();
    JCH1.RecordID = static_cast<std::uint32_t>(id);
    if (JCHEADERALIAS.fetch(JCHeaderFile::KEYRECORDID) == 0) jobs.push_back(clip(JCH1.JobID.str()));
  }
  return jobs;
}

struct ReceiptSums {
  vlt::Decimal paid;       // amounts and discounts
  vlt::Decimal retention;  // their retention parts
};

// Gives zero sums when the file cannot be opened or the invoice has no receipts, so the billing
// then counts as fully open.
ReceiptSums receiptsOf(std::uint32_t invoice) {
  ReceiptSums sums;
  if (ARRCPT.ensureOpen() != 0) return sums;
  ARRCPT.clear();
  ARR.InvoiceID = invoice;
  if (ARRCPT.setFrom(ARRCPTFile::KEYINVOICEID) != 0) return sums;
  while (ARRCPT.next() == 0 && ARR.InvoiceID == invoice) {
    sums.paid += ARR.Amount.value() + ARR.Discount.value();
    sums.retention += ARR.RetentionAmount.value();
  }
  return sums;
}

std::string customerName(std::uint32_t customer) {
  if (ARCust.ensureOpen() != 0) return {};
  ARCust.clear();
  ARC.CustomerID = customer;
  return ARCust.fetch(ARCustFile::KEYCUSTOMERID) == 0 ? ARC.CustomerName.str() : std::string();
}

// Expects ARInv to be open, which fillOpenInvoices() sees to. The receipts and customers are read
// from other files, so the walk through ARInv keeps its place.
void addOpenInvoicesOf(const std::string& job, vlt::Queue<OpenInvoiceRow>& queue) {
  ARInv.clear();
  ARI.JobID = job;
  if (ARInv.setFrom(ARInvFile::KEYJOBID) != 0) return;
  while (ARInv.next() == 0 && clip(ARI.JobID.str()) == job) {
    if (clip(ARI.InvoiceType.str()) == "P" || ARI.Status == kVoided) continue;
    const ReceiptSums receipts = receiptsOf(ARI.InvoiceID);
    const vlt::Decimal open = ARI.InvoiceAmount.value() - receipts.paid;
    // Just an exact zero is dropped; an overpaid billing stays in the list with a negative amount.
    if (open.isZero()) continue;
    OpenInvoiceRow row;
    row.IQJobID = job;
    row.IQInvoiceID = static_cast<std::int32_t>(ARI.InvoiceID);
    row.IQInvoiceNo = ARI.InvoiceNo.str();
    row.IQInvoiceDate = ARI.InvoiceDate;
    row.IQCustomerID = static_cast<std::int32_t>(ARI.CustomerID);
    row.IQOpenAmount = open;
    // With a total of 1000, retention 100, 20 of it reconciled, and receipts of 500 including 50
    // of retention: open is 500, net open 900 - 450 = 450, and retention open 100 - 20 - 50 = 30.
    row.IQNetOpen = (ARI.InvoiceAmount.value() - ARI.Retention.value()) - (receipts.paid - receipts.retention);
    row.IQRetentionOpen = ARI.Retention.value() - ARI.RetentionReconciled.value() - receipts.retention;
    const std::uint32_t customer = ARI.CustomerID;
    row.IQCustomerName = customerName(customer);
    queue.append(row);
  }
}

}  // namespace

void fillOpenInvoices() {
  vlt::Queue<OpenInvoiceRow>& queue = closingState().InvoiceQ;
  // Emptied before the open is tried, so a failure leaves an empty list rather than the last
  // test's rows.
  queue.free();
  if (ARInv.ensureOpen() != 0) return;
  for (const std::string& job : taggedJobIds()) addOpenInvoicesOf(job, queue);
}

void fillRecentTransactions() {
  ClosingState& state = closingState();
  vlt::Queue<RecentTransactionRow>& queue = state.TransactionQ;
  queue.free();
  if (GLTrans.ensureOpen() != 0) return;
  const vlt::Decimal limit(static_cast<int>(state.JobCloseFPLimit));
  for (const std::string& job : taggedJobIds()) {
    GLTrans.clear();
    GLT.JobID = job;
    if (GLTrans.setFrom(GLTransFile::KEYJOBID) != 0) continue;
    while (GLTrans.next() == 0 && clip(GLT.JobID.str()) == job) {
      // The limit itself is excluded: with a limit of 12, a line of period 12 is skipped and one
      // of period 13 is listed.
      if (GLT.FiscalPeriod.value() <= limit || GLT.Posted != 1) continue;
      RecentTransactionRow row;
      row.TQJobID = job;
      row.TQRefNo = static_cast<std::int32_t>(GLT.RecordID);
      row.TQJournalID = GLT.JournalID.str();
      row.TQJournalNo = static_cast<std::int32_t>(GLT.JournalNo);
      row.TQDate = GLT.TransDate;
      row.TQFP = static_cast<std::uint16_t>(GLT.FiscalPeriod.value().toInt64());
      // An amount of 250 marked "C" becomes -250; any other mark keeps the sign as stored.
      row.TQAmount = clip(GLT.CreditDebit.str()) == "C" ? -GLT.Amount.value() : GLT.Amount.value();
      queue.append(row);
    }
  }
  // Rows arrive in tag order; the sort puts them in job order, which the billing list does not
  // get.
  queue.sort(vlt::sortBy(&RecentTransactionRow::TQJobID));
}

}  // namespace vltjc
