// Costs still waiting in payroll and payables batches, and billings still
// waiting in receivables batches. The calculation engine adds the costs
// whatever the definition's date or period range (they have no posting date
// yet); each charge keeps its own date for the reports that limit them by
// one. Option values: 0 none, 1 every batch, 2 batches that do not repeat.
//
// The batches are read whole and their charges kept by job and entry mask at
// once, so a line or a row then looks up its own; a run of the engine keeps
// them (calc_run.h) rather than reading the batches again for each line.
#include <fmt/format.h>

#include <string>
#include <string_view>

#include "calc/calc_run.h"
#include "calc/line_sources.h"
#include "calc/walk.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/pr.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

bool wanted(int option) { return option == 1 || option == 2; }
bool skips(int option, std::uint8_t repeating) { return option == 2 && repeating != 0; }

void add(UnpostedCharges& charges, std::string_view jobId, std::string_view entryMask, const vlt::Decimal& amount,
         const vlt::Decimal& units, std::int32_t date, UnpostedSource source, std::int32_t invoice = 0) {
  charges[{vlt::clip(jobId), vlt::clip(entryMask)}].push_back({amount, units, date, source, invoice});
}

// A batch's number as its time sheets and invoices hold it: as text, which
// counts when it reads as the same number.
bool sameBatch(std::string_view text, unsigned batch) {
  const vlt::Result<vlt::Decimal> number = vlt::Decimal::parse(text);
  return number.ok() && *number == vlt::Decimal(batch);
}

void unpostedTimeSheets(int option, UnpostedCharges& charges) {
  walkFileOrder(PRBATCH, [&] {
    if (skips(option, PRB.Repeating)) return;
    const unsigned batch = PRB.BatchID;
    PRTIMHD.clear();
    PRTH.BatchID = fmt::format("{}", batch);
    walkFrom(
        PRTIMHD, PRTIMHD.KEYBATCHID, [&] { return sameBatch(PRTH.BatchID, batch); },
        [&] {
          const std::int32_t sheet = PRTH.TimesheetID;
          PRTIMDET.clear();
          PRTD.TimesheetID = sheet;
          walkFrom(
              PRTIMDET, PRTIMDET.KEYTIMESHEETID, [&] { return PRTD.TimesheetID == sheet; },
              [&] {
                if (PRTD.DetailType != "Job") return;
                add(charges, PRTD.JobID, PRTD.CostCode, PRTD.RegPay + PRTD.OTPay + PRTD.PTPay,
                    PRTD.RegHours + PRTD.OTHours + PRTD.PTHours, PRTD.Date, UnpostedSource::TimeSheet);
              });
        });
  });
}

void unpostedInvoices(int option, UnpostedCharges& charges) {
  walkFileOrder(APBATCH, [&] {
    if (skips(option, APB.Repeating)) return;
    const unsigned batch = APB.BatchID;
    APINVB.clear();
    APIB.BatchNo = fmt::format("{}", batch);
    walkFrom(
        APINVB, APINVB.KEYBATCHNO, [&] { return sameBatch(APIB.BatchNo, batch); },
        [&] {
          const std::int32_t date = APIB.InvoiceDate;
          const std::int32_t invoice = APIB.InvoiceID;
          if (APIB.InvoiceType == "S") {
            add(charges, APIB.JobID, APIB.CostCode, APIB.Amount, APIB.Quantity, date, UnpostedSource::PayablesInvoice,
                invoice);
            return;
          }
          APDETB.clear();
          APDB.InvoiceID = invoice;
          walkFrom(
              APDETB, APDETB.KEYINVOICEID, [&] { return APDB.InvoiceID == invoice; },
              [&] {
                if (APDB.DetailType != "Job") return;
                add(charges, APDB.JobID, APDB.CostCode, APDB.Amount, APDB.Quantity, date, UnpostedSource::PayablesLine,
                    invoice);
              });
        });
  });
}

}  // namespace

UnpostedBillings unpostedBillings(int option) {
  UnpostedBillings billings;
  if (!wanted(option)) return billings;
  walkFileOrder(ARBATCH, [&] {
    if (skips(option, ARB.Repeating)) return;
    const unsigned batch = ARB.BatchID;
    ARINVB.clear();
    ARIB.BatchNo = fmt::format("{}", batch);
    walkFrom(
        ARINVB, ARINVB.KEYBATCHNO, [&] { return sameBatch(ARIB.BatchNo, batch); },
        [&] { billings[vlt::clip(ARIB.JobID.str())].push_back({ARIB.InvoiceAmount, ARIB.InvoiceDate}); });
  });
  return billings;
}

UnpostedBillings unpostedReceipts(int option) {
  UnpostedBillings receipts;
  if (!wanted(option)) return receipts;
  walkFileOrder(ARBATCHR, [&] {
    if (skips(option, ARBR.Repeating)) return;
    const unsigned batch = ARBR.BatchID;
    ARRCPTB.clear();
    ARRB.BatchID = fmt::format("{}", batch);
    walkFrom(
        ARRCPTB, ARRCPTB.KEYBATCHID, [&] { return sameBatch(ARRB.BatchID, batch); },
        [&] {
          receipts[vlt::clip(ARRB.JobID.str())].push_back({ARRB.Amount, ARRB.ReceiptDate});
        });
  });
  return receipts;
}

UnpostedCharges unpostedCharges(const JCLimitsRecord& definition) {
  UnpostedCharges charges;
  if (wanted(definition.UDJOURNAL1)) unpostedTimeSheets(definition.UDJOURNAL1, charges);
  if (wanted(definition.UDJOURNAL2)) unpostedInvoices(definition.UDJOURNAL2, charges);
  return charges;
}

void addUnpostedCosts(const JCCostRecord& line, const JCLimitsRecord& definition, LineFigures& figures) {
  UnpostedCharges ownCharges;
  const UnpostedCharges* charges = &ownCharges;
  if (RunMemory* const run = runMemory()) {
    const RunMemory::UnpostedKey key{definition.LimitID, definition.UDJOURNAL1, definition.UDJOURNAL2};
    auto kept = run->unposted.find(key);
    if (kept == run->unposted.end()) kept = run->unposted.emplace(key, unpostedCharges(definition)).first;
    charges = &kept->second;
  } else {
    ownCharges = unpostedCharges(definition);
  }
  const auto found = charges->find({line.JobID.str(), line.EntryMask.str()});
  if (found == charges->end()) return;
  // Charge by charge, so the figures round after each as they always have.
  for (const UnpostedCharge& charge : found->second) {
    figures.cost += charge.amount;
    figures.units += charge.units;
  }
}

}  // namespace vltjc
