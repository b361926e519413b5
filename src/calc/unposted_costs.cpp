// Costs still waiting in payroll and payables batches. They are added
// whatever the definition's date or period range: they have no posting date
// yet. Option values: 0 none, 1 every batch, 2 batches that do not repeat.
#include <fmt/format.h>

#include <string>

#include "calc/line_sources.h"
#include "calc/walk.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/pr.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

bool wanted(int option) { return option == 1 || option == 2; }
bool skips(int option, std::uint8_t repeating) { return option == 2 && repeating != 0; }

// A batch's number as its time sheets and invoices hold it: as text, which
// counts when it reads as the same number.
bool sameBatch(std::string_view text, unsigned batch) {
  const vlt::Result<vlt::Decimal> number = vlt::Decimal::parse(text);
  return number.ok() && *number == vlt::Decimal(batch);
}

void unpostedTimeSheets(int option, const UnpostedVisitor& each) {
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
                each({PRTD.JobID, PRTD.CostCode, PRTD.RegPay + PRTD.OTPay + PRTD.PTPay,
                      PRTD.RegHours + PRTD.OTHours + PRTD.PTHours});
              });
        });
  });
}

void unpostedInvoices(int option, const UnpostedVisitor& each) {
  walkFileOrder(APBATCH, [&] {
    if (skips(option, APB.Repeating)) return;
    const unsigned batch = APB.BatchID;
    APINVB.clear();
    APIB.BatchNo = fmt::format("{}", batch);
    walkFrom(
        APINVB, APINVB.KEYBATCHNO, [&] { return sameBatch(APIB.BatchNo, batch); },
        [&] {
          if (APIB.InvoiceType == "S") {
            each({APIB.JobID, APIB.CostCode, APIB.Amount, APIB.Quantity});
            return;
          }
          const std::int32_t invoice = APIB.InvoiceID;
          APDETB.clear();
          APDB.InvoiceID = invoice;
          walkFrom(
              APDETB, APDETB.KEYINVOICEID, [&] { return APDB.InvoiceID == invoice; },
              [&] {
                if (APDB.DetailType != "Job") return;
                each({APDB.JobID, APDB.CostCode, APDB.Amount, APDB.Quantity});
              });
        });
  });
}

}  // namespace

void forEachUnpostedCharge(const JCLimitsRecord& definition, const UnpostedVisitor& each) {
  if (wanted(definition.UDJOURNAL1)) unpostedTimeSheets(definition.UDJOURNAL1, each);
  if (wanted(definition.UDJOURNAL2)) unpostedInvoices(definition.UDJOURNAL2, each);
}

void addUnpostedCosts(const JCCostRecord& line, const JCLimitsRecord& definition, LineFigures& figures) {
  forEachUnpostedCharge(definition, [&](const UnpostedCharge& charge) {
    if (line.JobID != charge.jobId || line.EntryMask != charge.entryMask) return;
    figures.cost += charge.amount;
    figures.units += charge.units;
  });
}

}  // namespace vltjc
