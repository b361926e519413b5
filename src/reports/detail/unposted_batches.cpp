/*
 * Walks the payroll and payables batches and turns their job lines into one common line type,
 * filed by job and cost code. Each reader goes from batch to header to detail and passes every
 * line it accepts to a callback, which builds the key and stores it. The walks move through shared
 * table buffers, so headers are copied out before their details are read.
 */
#include "reports/detail/unposted_batches.h"

#include <fmt/format.h>

#include "calc/walk.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/pr.h"
#include "platform/runtime/text.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;

namespace {

bool batchSkipped(int option, std::uint8_t repeating) { return option == 2 && repeating != 0; }

// A batch number as time sheets and invoices hold it: as text of the number.
bool holdsBatchNumber(std::string_view text, unsigned batch) {
  // Compared as numbers, so blanks after the digits do not matter. Text that is no number gives
  // false, which ends the walk over the batch's headers.
  const vlt::Result<vlt::Decimal> number = vlt::Decimal::parse(vlt::clip(text));
  return number.ok() && *number == vlt::Decimal(batch);
}

void readTimeSheets(int option, const std::function<void(UnpostedLine)>& keep) {
  // All three tables must open before anything is read; otherwise time sheets contribute nothing,
  // while invoices are still tried.
  if (PRBATCH.ensureOpen() != 0 || PRTIMHD.ensureOpen() != 0 || PRTIMDET.ensureOpen() != 0) return;
  walkFileOrder(PRBATCH, [&] {
    if (batchSkipped(option, PRB.Repeating)) return;
    const unsigned batch = PRB.BatchID;
    std::vector<PRTIMHDRecord> sheets;
    PRTIMHD.clear();
    // The key field is text, so the number is written as text to find the starting place, and the
    // walk's condition then keeps to this batch.
    PRTH.BatchID = fmt::format("{}", batch);
    walkFrom(PRTIMHD, PRTIMHD.KEYBATCHID, [&] { return holdsBatchNumber(PRTH.BatchID, batch); },
             [&] { sheets.push_back(PRTH); });
    for (const PRTIMHDRecord& sheet : sheets) {
      PRTIMDET.clear();
      PRTD.TimesheetID = sheet.TimesheetID;
      walkFrom(
          PRTIMDET, PRTIMDET.KEYTIMESHEETID, [&] { return PRTD.TimesheetID == sheet.TimesheetID; },
          [&] {
            // Other detail types have no place in a job listing and are passed over without ending
            // the walk.
            if (vlt::clip(PRTD.DetailType.str()) != "Job") return;
            UnpostedLine line;
            line.kind = UnpostedLine::Kind::TimeSheet;
            line.jobId = vlt::clip(PRTD.JobID.str());
            line.codeTypeGroup = vlt::clip(PRTD.CostCode.str());
            line.date = PRTD.Date;
            line.employee = sheet.EmployeeID;
            line.regularPay = PRTD.RegPay;
            line.overtimePay = PRTD.OTPay;
            line.premiumPay = PRTD.PTPay;
            line.otherPay = PRTD.OtherAmount;
            line.regularHours = PRTD.RegHours;
            line.overtimeHours = PRTD.OTHours;
            line.premiumHours = PRTD.PTHours;
            keep(std::move(line));
          });
    }
  });
}

void readInvoices(int option, const std::function<void(UnpostedLine)>& keep) {
  if (APBATCH.ensureOpen() != 0 || APINVB.ensureOpen() != 0 || APDETB.ensureOpen() != 0) return;
  walkFileOrder(APBATCH, [&] {
    if (batchSkipped(option, APB.Repeating)) return;
    const unsigned batch = APB.BatchID;
    std::vector<APINVBRecord> batchInvoices;
    APINVB.clear();
    APIB.BatchNo = fmt::format("{}", batch);
    walkFrom(APINVB, APINVB.KEYBATCHNO, [&] { return holdsBatchNumber(APIB.BatchNo, batch); },
             [&] { batchInvoices.push_back(APIB); });
    for (const APINVBRecord& invoice : batchInvoices) {
      // Date, vendor and invoice number are the same for every line of the invoice, so they are
      // set once and copied into each.
      UnpostedLine base;
      base.date = invoice.InvoiceDate;
      base.vendor = invoice.VendorID;
      base.invoiceNumber = vlt::clip(invoice.InvoiceNumber.str());
      // An "S" invoice carries job, cost code, amount and quantity on its header and gives exactly
      // one line; its detail rows are not read. Any other type gives one line for each detail row
      // marked "Job".
      if (invoice.InvoiceType == "S") {
        UnpostedLine line = base;
        line.kind = UnpostedLine::Kind::SubcontractInvoice;
        line.jobId = vlt::clip(invoice.JobID.str());
        line.codeTypeGroup = vlt::clip(invoice.CostCode.str());
        line.amount = invoice.Amount;
        line.quantity = invoice.Quantity;
        keep(std::move(line));
        continue;
      }
      APDETB.clear();
      APDB.InvoiceID = invoice.InvoiceID;
      walkFrom(
          APDETB, APDETB.KEYINVOICEID, [&] { return APDB.InvoiceID == invoice.InvoiceID; },
          [&] {
            if (vlt::clip(APDB.DetailType.str()) != "Job") return;
            UnpostedLine line = base;
            line.kind = UnpostedLine::Kind::TradeInvoice;
            line.jobId = vlt::clip(APDB.JobID.str());
            line.codeTypeGroup = vlt::clip(APDB.CostCode.str());
            line.amount = APDB.Amount;
            line.quantity = APDB.Quantity;
            keep(std::move(line));
          });
    }
  });
}

}  // namespace

bool unpostedSourceWanted(int option) { return option == 1 || option == 2; }

// With a length of 5, "01100L" gives "01100". The second clip matters for short codes: "011  L" is
// cut to "011  " and then becomes "011", which matches a clipped cost code. A length beyond the
// text keeps all of it.
std::string costCodeWithin(std::string_view codeTypeGroup, int codeLength) {
  const std::string clipped = vlt::clip(codeTypeGroup);
  return vlt::clip(codeLength > 0 ? clipped.substr(0, static_cast<std::size_t>(codeLength)) : clipped);
}

UnpostedLines readUnpostedBatches(int timeSheets, int invoices, int codeLength) {
  UnpostedLines lines;
  const auto keep = [&lines, codeLength](UnpostedLine line) {
    // The key drops what follows the cost code, but the line keeps its full code-type-group, so
    // one entry can hold lines of several groups. The key is built before push_back moves the
    // strings out of the line.
    lines[{vlt::clip(line.jobId), costCodeWithin(line.codeTypeGroup, codeLength)}].push_back(std::move(line));
  };
  // Time sheets are read first, so under each key they stand before the invoices.
  if (unpostedSourceWanted(timeSheets)) readTimeSheets(timeSheets, keep);
  if (unpostedSourceWanted(invoices)) readInvoices(invoices, keep);
  return lines;
}

}  // namespace vltjc::detail_listing
