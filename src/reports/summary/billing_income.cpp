/*
 * Supplies the page layout and the seven money figures of the billings against income summary, and
 * runs it on the listing frame. The layout goes to the base class at construction, while amounts
 * works out one job's line from the gathered billing.
 */
#include "reports/summary/billing_income.h"

#include "reports/listings/listing_frame.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

// The columns are matched by position with the list amounts returns, which cells passes on
// unchanged, so a column added or moved here must be added or moved there too.
SummaryLineLayout billingIncomeLayout() {
  return {.procedure = "PrintJCBillingIncome",
          .title = "Job Cost Billings vs. Income",
          .letter = SummaryLetter::BillingIncome,
          .width = 7750,
          .dateX = 6677,
          .nameWidth = 1615,
          .ruleFrom = 2240,
          .ruleTo = 7540,
          .grandCaption = true,
          .footer = {.columns = {0, 2469, 4948}, .columnWidth = 2400, .row = 156, .pageX = 3521, .messageX = 4469,
                     .messageWidth = 3281},
          .columns = {{"Original Contract", 2271, 2031},
                      {"Current Contract", 3073, 2781},
                      {"Billed", 4094, 3531},
                      {"Received", 4667, 4281},
                      {"Remaining", 5385, 5031},
                      {"Retention", 6167, 5781},
                      {"Ret. Remaining", 6781, 6531}}};
}

}  // namespace

BillingIncomeSummary::BillingIncomeSummary() : SummaryLineReport(billingIncomeLayout()) {}

SummaryAmounts BillingIncomeSummary::amounts(const JCHeaderRecord& job, const SummaryGathering& gathering) const {
  const SummaryBilling billing = gathering.billing(job);
  const vlt::Decimal current = job.CurrentContract;
  // Contract 1,000 with 600 received leaves 400 remaining; 50 retained with 20 released leaves 30.
  return {job.OriginalContract, current,          billing.billed, billing.received,
          current - billing.received, billing.retained, (billing.retained - billing.released).round(2)};
}

void PrintJCBillingIncome() {
  BillingIncomeSummary body;
  runListingReport(body);
}

}  // namespace vltjc
