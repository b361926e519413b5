// The comprehensive job summary (D): a job's figures by hand under the three
// estimate options, its floors and zero divisors, paid out counted once per
// payment, and its page through the summary server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calc/definition.h"
#include "calc/line_sources.h"
#include "platform/data/tables/all.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/pr.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/summary_definition.h"
#include "reports/summary/comp_summary_figures.h"
#include "support/builders.h"
#include "wip_fixture.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using ::testing::HasSubstr;
using ::testing::Not;
using vlt::Decimal;
using vlt::operator""_d;

// Checks the job figures at three depths. handJob() feeds fixed lines to a CompJobBuilder and the
// tests compare the finished figures under each estimate option. CompSummaryCompany then stores
// invoices, payments and pay for W1, and paidOut() runs jobPaidOut over them inside a session. The
// last test prints a saved definition through the server and reads the page's text. The constants
// here are positions in the figures' list of cost types.
constexpr std::size_t kLabour = 0, kMaterials = 1, kBurden = 5;

// Labour and materials lines and one of a type letter outside the six:
// budgets 5,000 original and 7,000 current, projected 8,000, cost 4,000,
// projected variance 1,000, current variance 500.
CompJobFigures handJob(EstimateOption option, const Decimal& contract, const Decimal& estimate) {
  CompJobBuilder builder(option);
  // The amounts run original budget, current budget, projected, cost, projected variance, current
  // variance. Over the three lines the current budgets make 4,000 + 2,000 + 1,000 = 7,000 and the
  // costs 2,500 + 1,000 + 500 = 4,000.
  builder.addLine({'L', 3000_d, 4000_d, 5000_d, 2500_d, 1000_d, 500_d});
  builder.addLine({'M', 2000_d, 2000_d, 2000_d, 1000_d, 0_d, 0_d});
  builder.addLine({'X', 0_d, 1000_d, 1000_d, 500_d, 0_d, 0_d});
  // After the contract and the estimate come 4,500 billed, 3,000 received and 3,500 paid out; the
  // billing and cash figures below follow from these.
  return builder.finish({contract, estimate, 4500_d, 3000_d, 3500_d});
}

TEST(CompSummaryFigures, CalculatedEstimateGivesProfitPositionAndBreakDown) {
  const CompJobFigures f = handJob(EstimateOption::Calculate, 10000_d, 12000_d);
  EXPECT_EQ(f.projected, 8000_d);  // the job's own estimate is not asked for
  // Cost over projected, 4,000 / 8,000. The profit to date and the earned amount are this share of
  // 2,000 and of 10,000.
  EXPECT_EQ(f.percentComplete, 50_d);
  EXPECT_EQ(f.projectedProfit, 2000_d);
  EXPECT_EQ(f.profitToDate, 1000_d);
  EXPECT_EQ(f.profitRate, 20_d);
  // Billed less cost, 4,500 - 4,000; required capital is the opposite case and stays at zero.
  EXPECT_EQ(f.capitalContribution, 500_d);
  EXPECT_EQ(f.requiredCapital, 0_d);
  EXPECT_EQ(f.earned, 5000_d);
  EXPECT_EQ(f.excessBillings, 0_d);
  // Earned less billed, 5,000 - 4,500. Of each opposed pair only one side is filled and the other
  // is zero.
  EXPECT_EQ(f.underBillings, 500_d);
  EXPECT_EQ(f.positiveCashFlow, 0_d);
  // Received 3,000 against 3,500 paid out.
  EXPECT_EQ(f.negativeCashFlow, 500_d);
  const CompTypeFigures& labour = f.types[kLabour];
  EXPECT_EQ(labour.percentComplete, 50_d);
  // The type's share of the whole current budget, 4,000 / 7,000, with the "X" line's 1,000 in the
  // divisor.
  EXPECT_EQ(labour.percentBudget, Decimal::parse("57.1429").value());
  // Labour's projected variance over its current budget, 1,000 / 4,000.
  EXPECT_EQ(labour.percentOverrun, 25_d);
  EXPECT_EQ(labour.percentVariance, 25_d);  // 10000 x 500 / (4000 x 50)
  EXPECT_EQ(f.types[kMaterials].percentBudget, Decimal::parse("28.5714").value());
  // A type without lines is all zeros; the "X" line counts in the totals only.
  EXPECT_EQ(f.types[kBurden].percentComplete, 0_d);
  // The six types miss the "X" line's 1,000, hence 6,000 here against 7,000 for the job.
  EXPECT_EQ(f.types[kLabour].current + f.types[kMaterials].current, 6000_d);
  EXPECT_EQ(f.current, 7000_d);
  EXPECT_EQ(f.percentBudgetTotal, 100_d);
  EXPECT_EQ(f.percentOverrunTotal, Decimal::parse("14.2857").value());
  // The same formula as for a type, on the job's totals: 10,000 x 500 / (7,000 x 50).
  EXPECT_EQ(f.percentVarianceTotal, Decimal::parse("14.2857").value());
}

TEST(CompSummaryFigures, UserSuppliedEstimateRulesTheJobAndALossFloorsTheRate) {
  const CompJobFigures f = handJob(EstimateOption::UserSupplied, 10000_d, 12000_d);
  EXPECT_EQ(f.projected, 12000_d);
  EXPECT_EQ(f.percentComplete, Decimal::parse("33.3333").value());
  // Worked out anew from the job's estimate, 12,000 - 7,000, in place of the lines' sum of 1,000.
  EXPECT_EQ(f.projectedVariance, 5000_d);
  // 5,000 x 33.3333 % is 1,666.665, so the rounding of the half decides the last cent.
  EXPECT_EQ(f.currentVariance, Decimal::parse("1666.67").value());  // halves away from zero
  EXPECT_EQ(f.projectedProfit, -2000_d);
  EXPECT_EQ(f.profitToDate, Decimal::parse("-666.67").value());
  // A loss of 2,000 on 10,000 would be -20 %; the rate stops at zero while the profit amounts stay
  // negative.
  EXPECT_EQ(f.profitRate, 0_d);
  // Earned is 33.3333 % of 10,000, or 3,333.33, and 4,500 billed exceeds it by 1,166.67.
  EXPECT_EQ(f.excessBillings, Decimal::parse("1166.67").value());
  EXPECT_EQ(f.underBillings, 0_d);
  // Without an estimate on the job the calculated one stands.
  EXPECT_EQ(handJob(EstimateOption::UserSupplied, 10000_d, 0_d).projected, 8000_d);
}

TEST(CompSummaryFigures, TotalBudgetEstimateHasNoVariances) {
  const CompJobFigures f = handJob(EstimateOption::TotalBudget, 10000_d, 12000_d);
  // The current budget stands in for the projection, so neither the lines' 8,000 nor the job's
  // 12,000 is used.
  EXPECT_EQ(f.projected, 7000_d);
  EXPECT_EQ(f.percentComplete, Decimal::parse("57.1429").value());
  EXPECT_EQ(f.projectedVariance, 0_d);
  EXPECT_EQ(f.currentVariance, 0_d);
  EXPECT_EQ(f.percentVarianceTotal, 0_d);
  EXPECT_EQ(f.types[kLabour].projected, 4000_d);
  // The types switch as well: labour's 2,500 cost is measured against its 4,000 budget, not its
  // 5,000 projection.
  EXPECT_EQ(f.types[kLabour].percentComplete, Decimal::parse("62.5").value());
  // 57.1429 % of the 3,000 projected profit, 10,000 - 7,000.
  EXPECT_EQ(f.profitToDate, Decimal::parse("1714.29").value());
}

TEST(CompSummaryFigures, ZeroDivisorsGiveZero) {
  const CompJobFigures noContract = handJob(EstimateOption::Calculate, 0_d, 0_d);
  EXPECT_EQ(noContract.profitRate, 0_d);
  EXPECT_EQ(noContract.projectedProfit, -8000_d);
  // Without lines, budget, projection and cost are all zero, so the percentages have no divisor
  // and the whole contract shows as projected profit.
  CompJobBuilder empty(EstimateOption::Calculate);
  const CompJobFigures f = empty.finish({5000_d, 0_d, 0_d, 0_d, 0_d});
  EXPECT_EQ(f.percentComplete, 0_d);
  EXPECT_EQ(f.projectedProfit, 5000_d);
  EXPECT_EQ(f.profitToDate, 0_d);
  EXPECT_EQ(f.percentBudgetTotal, 0_d);
  EXPECT_EQ(f.positiveCashFlow + f.negativeCashFlow, 0_d);
}

class CompSummaryCompany : public WipCompany {
 protected:
  // W1 paid: an "S" invoice paid 200 without a check, an "R" invoice whose
  // job line (also naming the job) was paid 300 by check and 40 by a credit,
  // and a posted pay of 1,000 on Mar 10; an unposted pay of 5,000.
  CompSummaryCompany() {
    vlt::test::aRow(APInv)
        .with(&APInvRecord::InvoiceID, 1u)
        .with(&APInvRecord::InvoiceType, std::string("S"))
        .with(&APInvRecord::JobID, std::string("W1"))
        .insert();
    payment(1, 1, 0, 200_d, wipDay(2, 1));
    vlt::test::aRow(APInv)
        .with(&APInvRecord::InvoiceID, 2u)
        .with(&APInvRecord::InvoiceType, std::string("R"))
        .with(&APInvRecord::JobID, std::string("W1"))
        .insert();
    vlt::test::aRow(APDETAIL)
        .with(&APDETAILRecord::DetailID, 7u)
        .with(&APDETAILRecord::InvoiceID, 2u)
        .with(&APDETAILRecord::DetailType, std::string("Job"))
        .with(&APDETAILRecord::JobID, std::string("W1"))
        .insert();
    payment(2, 2, 55, 300_d, wipDay(3, 1));
    payment(3, 2, 0, 40_d, wipDay(3, 1));
    linePayment(1, 7, 2, 300_d);
    linePayment(2, 7, 3, 40_d);
    pay(1, 1, 1000_d, wipDay(3, 10));
    pay(2, 0, 5000_d, wipDay(3, 10));
  }
  static void payment(std::uint32_t id, std::uint32_t invoice, std::uint32_t check, const Decimal& amount,
                      std::int32_t date) {
    vlt::test::aRow(APINVPMT)
        .with(&APINVPMTRecord::RecordID, id)
        .with(&APINVPMTRecord::InvoiceID, invoice)
        .with(&APINVPMTRecord::CheckNo, check)
        .with(&APINVPMTRecord::AmountPaid, amount)
        .with(&APINVPMTRecord::PaymentDate, date)
        .insert();
  }
  static void linePayment(std::uint32_t id, std::uint32_t line, std::uint32_t payment, const Decimal& amount) {
    vlt::test::aRow(APDETPMT)
        .with(&APDETPMTRecord::RecordID, id)
        .with(&APDETPMTRecord::DetailID, line)
        .with(&APDETPMTRecord::PaymentID, payment)
        .with(&APDETPMTRecord::AmountPaid, amount)
        .insert();
  }
  // The posted flag is on the transaction and the amount on its detail, tied by TransID, so the
  // sum has to look up the transaction to leave unposted pay out.
  static void pay(std::uint32_t transaction, std::uint8_t posted, const Decimal& gross, std::int32_t date) {
    vlt::test::aRow(PRTRANS)
        .with(&PRTRANSRecord::TransID, transaction)
        .with(&PRTRANSRecord::Posted, posted)
        .insert();
    vlt::test::aRow(PRDETAIL)
        .with(&PRDETAILRecord::TransID, transaction)
        .with(&PRDETAILRecord::DetailType, std::string("Job"))
        .with(&PRDETAILRecord::JobID, std::string("W1"))
        .with(&PRDETAILRecord::GrossAmount, gross)
        .with(&PRDETAILRecord::Date, date)
        .insert();
  }
  Decimal paidOut(const std::function<void(JCLimitsRecord&)>& range = {}) {
    // Zeroed, so no range is set unless the caller's change sets one.
    JCLimitsRecord d{};
    if (range) range(d);
    Decimal paid;
    inSession([&] {
      for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{&APInv, &APINVPMT, &APDETAIL,
                                                                                  &APDETPMT, &PRDETAIL, &PRTRANS})
        ASSERT_EQ(file->ensureOpen(), 0);
      paid = jobPaidOut("W1", CalcRange(d), SystemsRecord{});
    });
    return paid;
  }
};

TEST_F(CompSummaryCompany, PaidOutCountsEachPaymentOnce) {
  // 200 + 300 (the line of the "R" invoice, once) + 1,000; not the credit,
  // not the unposted pay.
  EXPECT_EQ(paidOut(), 1500_d);
  // From March 1 the 200 of February 1 drops out, leaving 300 + 1,000. The 300 is dated on the
  // bound itself, so the bound is included.
  EXPECT_EQ(paidOut([](JCLimitsRecord& d) {
              d.SELECTEDDATES = 1;
              d.DATEFROM = wipDay(3, 1);
            }),
            1300_d);
}

TEST_F(CompSummaryCompany, TheServerPrintsTheJobsBandsWithTheEstimateMarked) {
  const JCLimitsRecord d = saved([](JCLimitsRecord& d) {
    summary::summaryType(d) = "D";
    summary::jobSelection(d) = kSelectRange;
    d.JobFrom = "W1";
    d.JobTo = "W1";
    // TYPEE carries the estimate option; this choice is what the page's starred note must name.
    d.TYPEE = static_cast<std::uint8_t>(EstimateOption::TotalBudget);
    d.PRJOURNAL = 1;
  });
  const WipPrint out = printThroughServer(d);
  ASSERT_TRUE(out.made) << out.error;
  for (const char* text : {"Comprehensive Job Summary Report", "Profitability", "Cost versus Billed",
                           "Earned versus Billed", "Cash Position", "Job Break Down",
                           "* Using Total Budget as \"Latest Cost Estimate\""})
    EXPECT_THAT(out.text, HasSubstr(text));
  // The range from W1 to W1 must keep the company's other jobs off the page.
  EXPECT_THAT(out.text, Not(HasSubstr("Job W2")));
  // 150,000 contract, 100,000 budget as the estimate, 60,000 cost: 60 %
  // complete, 50,000 projected profit, 30,000 to date, a rate of 33.33 %;
  // paid out 1,500 against nothing received.
  const std::vector<std::string> page = lines(out.text);
  EXPECT_THAT(page[lineAt(page, "Projected Profit:")], HasSubstr("60.00%"));
  EXPECT_THAT(page[lineAt(page, "Projected Profit:")], HasSubstr("33.33%"));
  EXPECT_THAT(numbers(page[lineAt(page, "Projected Profit:")]),
              ::testing::ElementsAre("50000.00", "60.00", "30000.00", "33.33"));
  // Nothing received less the 1,500 paid out, the same sum the test above finds without a range.
  EXPECT_THAT(numbers(page[lineAt(page, "Negative Cash Flow:")]), ::testing::Contains("1500.00"));
  // The star ties the figure to the note on the estimate used.
  EXPECT_THAT(page[lineAt(page, "Latest Cost Estimate:")], HasSubstr("*"));
}

}  // namespace
}  // namespace vltjc::test
