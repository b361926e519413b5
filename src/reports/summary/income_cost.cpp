/*
 * Sets each job's cost against its contract, billings and receipts. For every job amounts gives
 * seven sums in the order of IncomeCostAmount, and cells turns such a set into the nine printed
 * columns by working in the two percentages. Keeping the percentages out of the sums lets a total
 * line derive its own from the totals. The enum, the list returned by amounts, the list returned
 * by cells and the layout's columns must be changed together.
 */
#include "reports/summary/income_cost.h"

#include "reports/listings/listing_frame.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

// The summed amounts, in this order.
enum IncomeCostAmount : std::size_t { kContract, kBilled, kToBeBilled, kCost, kReceived, kRemaining, kCashMargin };

// Nine columns for seven amounts: the two marked true are the percentages that cells inserts in
// seventh and ninth place.
SummaryLineLayout incomeCostLayout() {
  return {.procedure = "PrintJobIncomeCost",
          .title = "Job Cost vs. Billing Summary",
          .letter = SummaryLetter::IncomeCost,
          .width = 7500,
          .dateX = 6656,
          .nameWidth = 1458,
          .ruleFrom = 2167,
          .ruleTo = 7517,
          .grandCaption = false,
          .footer = {.columns = {0, 2448, 4948}, .columnWidth = 2400, .row = 156, .pageX = 3240, .messageX = 4187,
                     .messageWidth = 3313},
          .columns = {{"Current Contract", 2177, 1927},
                      {"Amount Billed", 2927, 2583},
                      {"To be Billed", 3604, 3240},
                      {"Cost to Date", 4229, 3896},
                      {"Received", 4969, 4552},
                      {"Remaining", 5583, 5167},
                      {"% Margin", 6094, 6073, true},
                      {"Cash Margin", 6552, 6229},
                      {"GP %", 7229, 7125, true}}};
}

}  // namespace

IncomeCostPercents incomeCostPercents(const vlt::Decimal& contract, const vlt::Decimal& cost,
                                      const vlt::Decimal& cashMargin) {
  IncomeCostPercents out;
  // This spares the margin a division by zero, and also leaves the gross profit at 0 where the
  // formula would give 100.
  if (cost.isZero()) return out;
  const vlt::Decimal hundred(100);
  out.margin = (cashMargin / cost * hundred).round(2);
  const vlt::Decimal grossProfit = ((contract - cost) / contract * hundred).round(2);
  // A contract of 500 against a cost of 600 gives -20.00 and is shown as 0; the margin above keeps
  // its sign.
  out.grossProfit = grossProfit.sign() < 0 ? vlt::Decimal() : grossProfit;
  return out;
}

IncomeCostSummary::IncomeCostSummary() : SummaryLineReport(incomeCostLayout()) {}

SummaryAmounts IncomeCostSummary::amounts(const JCHeaderRecord& job, const SummaryGathering& gathering) const {
  const vlt::Decimal cost = gathering.costToDate(job);
  const SummaryBilling billing = gathering.billing(job);
  const vlt::Decimal contract = job.CurrentContract;
  // A contract of 1000, billed 600, received 450 and cost 500 give 400 to be billed, 150 remaining
  // and a cash margin of -50.
  return {contract,         billing.billed, contract - billing.billed, cost, billing.received,
          billing.billed - billing.received, billing.received - cost};
}

std::vector<vlt::Decimal> IncomeCostSummary::cells(const SummaryAmounts& a) const {
  // Two jobs with cash margins of 10 on 100 and 90 on 300 show 10.00 and 30.00; their total line
  // shows 100 / 400 = 25.00, which neither adding nor averaging the two would give.
  const IncomeCostPercents percents = incomeCostPercents(a[kContract], a[kCost], a[kCashMargin]);
  return {a[kContract], a[kBilled],    a[kToBeBilled],     a[kCost], a[kReceived],
          a[kRemaining], percents.margin, a[kCashMargin], percents.grossProfit};
}

void PrintJobIncomeCost() {
  IncomeCostSummary body;
  runListingReport(body);
}

}  // namespace vltjc
