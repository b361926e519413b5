// The one-line summaries B (billings vs. income) and C (cost vs. billing) on
// the work-in-progress company: figures by hand, grouping, percentages from
// sums, unposted receivables, the engine only with a range, descriptions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "platform/data/tables/all.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/summary_definition.h"
#include "reports/summary/billing_income.h"
#include "reports/summary/income_cost.h"
#include "reports/summary/summary_description.h"
#include "support/builders.h"
#include "summary_rows.h"
#include "wip_fixture.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using vlt::Decimal;
using vlt::operator""_d;

class SummaryLines : public WipCompany {
 protected:
  // Sets the letter before the caller's change and returns the saved record, whose LimitID the
  // list rows of a selection need.
  JCLimitsRecord definition(const char* letter, const std::function<void(JCLimitsRecord&)>& change = {}) {
    return saved([&](JCLimitsRecord& d) {
      summary::summaryType(d) = letter;
      // Calling an empty std::function throws, and the default argument is one.
      if (change) change(d);
    });
  }
  // Body decides which summary runs, not the letter in d, so callers have to name a matching pair.
  // The rows come back through RecordingSummary, which copies them once the body has printed.
  template <class Body>
  WipPrint run(const JCLimitsRecord& d) {
    return print(d, [](std::vector<std::string>& rows) {
      RecordingSummary<Body> body(rows);
      runWipReport(body);
    });
  }
  // The letter is passed apart from the definition, so one saved record can be described as either
  // summary. The lines are turned into strings while the session is still open.
  std::vector<std::string> describedAs(SummaryLetter letter, const JCLimitsRecord& d) {
    std::vector<std::string> out;
    inSession([&] {
      for (const DescriptionLine& line : describeSummary(letter, d, ManagerRestriction{})) out.push_back(line.str());
    });
    return out;
  }
};

TEST(IncomeCostPercents, ComeFromTheirAmountsWithFloors) {
  struct Case {
    Decimal contract, cost, cash;
    const char* margin;
    const char* grossProfit;
  };
  // Margin is cash / cost x 100 and gross profit is (contract - cost) / contract x 100. For 3,000,
  // 3 and 2 that gives 2 / 3 = 66.67 and 2,997 / 3,000 = 99.90. A zero divisor gives 0, and only
  // gross profit is floored.
  const Case cases[] = {
      {1000_d, 0_d, 0_d, "0.00", "0.00"},           // no cost: both 0, not 100
      {0_d, 500_d, -500_d, "-100.00", "0.00"},      // no contract: GP 0, margin keeps its sign
      {1000_d, 1500_d, -200_d, "-13.33", "0.00"},   // cost beyond the contract: GP floored at 0
      {1000_d, 1000_d, 140_d, "14.00", "0.00"},     // 900 at 10% and 100 at 50%, summed
      {3000_d, 3_d, 2_d, "66.67", "99.90"},         // kept to two places, halves away from zero
      {3000_d, 3_d, -2_d, "-66.67", "99.90"},
      {100_d, 1_d, 20000_d, "2000000.00", "99.00"},  // wider than the column, kept
  };
  for (const Case& c : cases) {
    const IncomeCostPercents p = incomeCostPercents(c.contract, c.cost, c.cash);
    EXPECT_EQ(p.margin, Decimal::parse(c.margin).value()) << c.contract.toString() << " " << c.cost.toString();
    EXPECT_EQ(p.grossProfit, Decimal::parse(c.grossProfit).value()) << c.contract.toString() << " " << c.cost.toString();
  }
}

TEST_F(SummaryLines, CostVersusBillingWorksEachLineAndTheGrandPercentagesFromTheSums) {
  // Gives W1 a receipt to work with: (70,000 - 60,000 cost) / 60,000 is the 16.7% margin, and
  // (150,000 - 60,000) / 150,000 the 60.0% gross profit.
  changeJob("W1", [](JCHeaderRecord& j) { j.Received = 70000_d; });
  const WipPrint out = run<IncomeCostSummary>(definition("C"));
  ASSERT_TRUE(out.made) << out.error;
  // Stops the test before rows[1] and rows[3] are indexed; the first four rows are the heading,
  // with the column captions last.
  ASSERT_GE(out.rows.size(), 4u);
  EXPECT_EQ(out.rows[1], "Job Cost vs. Billing Summary");
  EXPECT_EQ(tabCells(out.rows[3]).size(), 10u);
  EXPECT_THAT(rowOf(out.rows, "W1  Job W1"),
              ElementsAre("W1  Job W1", "150,000.00", "80,000.00", "70,000.00", "60,000.00", "70,000.00", "10,000.00",
                          "16.7%", "10,000.00", "60.0%"));
  // No receipts on W3: its margin is -100 %, its cost beyond the contract floors GP at 0.
  EXPECT_THAT(rowOf(out.rows, "W3  Job W3"),
              ElementsAre("W3  Job W3", "150,000.00", "140,000.00", "10,000.00", "120,000.00", "0.00", "140,000.00",
                          "-100.0%", "-120,000.00", "20.0%"));
  // 820,000 contract, 211,000 cost, 70,000 received: -66.8 % and 74.3 %, not the lines' mean.
  EXPECT_THAT(rowOf(out.rows, "Grand Totals"),
              ElementsAre("Grand Totals", "820,000.00", "277,000.00", "543,000.00", "211,000.00", "70,000.00",
                          "207,000.00", "-66.8%", "-141,000.00", "74.3%"));
  EXPECT_THAT(out.text, HasSubstr("Job Cost vs. Billing Summary"));
}

TEST_F(SummaryLines, GroupsByClassificationWithTotalsFromTheirOwnJobs) {
  // "Bridge" and "bridge" differ only in case and W4 is blank, so the expected order covers both
  // the case rule and the group without a name.
  const std::pair<const char*, const char*> classes[] = {
      {"W1", "Bridge"}, {"W2", "Bridge"}, {"W3", "bridge"}, {"W4", ""}, {"W5", "Road"}};
  for (const auto& [job, classification] : classes)
    changeJob(job, [classification](JCHeaderRecord& j) { j.Classification = std::string(classification); });
  const WipPrint out = run<BillingIncomeSummary>(definition("B", [](JCLimitsRecord& d) {
    summary::groupByClassification(d) = 1;
  }));
  ASSERT_TRUE(out.made) << out.error;
  // Blank first, then byte order (case apart); the last group of one job
  // closes under its own caption.
  EXPECT_THAT(firstCells(out.rows, 4),
              ElementsAre("", "W4  Job W4", " Totals:", "", "Bridge", "W1  Job W1", "W2  Job W2", "Bridge Totals:", "",
                          "Road", "W5  Job W5", "Road Totals:", "", "bridge", "W3  Job W3", "bridge Totals:", "",
                          "Grand Totals", ""));
  // W1 and W2 only: contracts 150,000 + 120,000 and billings 80,000 + 50,000. Had W3 been merged
  // in from "bridge", the contract would be 420,000.
  EXPECT_THAT(rowOf(out.rows, "Bridge Totals:"),
              ElementsAre("Bridge Totals:", "270,000.00", "270,000.00", "130,000.00", "0.00", "270,000.00", "0.00",
                          "0.00"));
}

TEST_F(SummaryLines, GroupPercentagesComeFromTheGroupsSums) {
  // The costs are far apart on purpose: margins are 90 / 900 = 10% and 50 / 100 = 50%, whose mean
  // is 30%, while the sums give 140 / 1,000 = 14%.
  for (const auto& [job, cost, received] : {std::tuple{"G1", 900_d, 990_d}, std::tuple{"G2", 100_d, 150_d}}) {
    vlt::test::aJob(job)
        .named(std::string("Job ") + job)
        .withContract(2000_d)
        .withReceived(received)
        .with(&JCHeaderRecord::Active, std::uint8_t{1})
        .with(&JCHeaderRecord::Classification, std::string("Pair"))
        .insert();
    // The cost reaches the summary from this budget line, whereas contract and receipts stand on
    // the job itself.
    vlt::test::aBudgetLine(job, "100", "L").withBudget(1000_d).withCostToDate(cost).insert();
  }
  const JCLimitsRecord d = definition("C", [](JCLimitsRecord& d) {
    summary::jobSelection(d) = kSelectList;
    summary::groupByClassification(d) = 1;
  });
  // List rows are tied to the definition by its LimitID, so they can be added only after it is
  // saved, and must be there before the run.
  addListRow(d.LimitID, "JobID", "G1");
  addListRow(d.LimitID, "JobID", "G2");
  const WipPrint out = run<IncomeCostSummary>(d);
  ASSERT_TRUE(out.made) << out.error;
  EXPECT_EQ(rowOf(out.rows, "G1  Job G1")[7], "10.0%");
  EXPECT_EQ(rowOf(out.rows, "G2  Job G2")[7], "50.0%");
  // Cell 7 is the margin and cell 9 the gross profit, here (4,000 - 1,000) / 4,000 = 75%.
  EXPECT_EQ(rowOf(out.rows, "Pair Totals:")[7], "14.0%");
  EXPECT_EQ(rowOf(out.rows, "Pair Totals:")[9], "75.0%");
}

class BillingIncomeRows : public SummaryLines {
 protected:
  // Gives W2 stored receipts and retention plus one unposted invoice and one unposted receipt. The
  // tests below tell stored from unposted amounts by their size: thousands against 700 and 500.
  BillingIncomeRows() {
    changeJob("W2", [](JCHeaderRecord& j) {
      j.Received = 20000_d;
      j.Retained = 5000_d;
      j.RetentionReconciled = 1000_d;
    });
    vlt::test::aRow(ARBATCH).with(&ARBATCHRecord::BatchID, std::uint16_t{1}).insert();
    vlt::test::aRow(ARINVB)
        .with(&ARINVBRecord::BatchNo, std::string("1"))
        .with(&ARINVBRecord::JobID, std::string("W2"))
        .with(&ARINVBRecord::InvoiceAmount, 700_d)
        .with(&ARINVBRecord::InvoiceDate, wipDay(3, 1))
        .insert();
    // Receipts have a batch table of their own, so batch 1 here is not the billing batch 1 above.
    vlt::test::aRow(ARBATCHR).with(&ARBATCHRRecord::BatchID, std::uint16_t{1}).insert();
    // Dated a day after the invoice, so that a range starting on 2 March can take one and leave
    // the other.
    vlt::test::aRow(ARRCPTB)
        .with(&ARRCPTBRecord::BatchID, std::string("1"))
        .with(&ARRCPTBRecord::JobID, std::string("W2"))
        .with(&ARRCPTBRecord::Amount, 500_d)
        .with(&ARRCPTBRecord::ReceiptDate, wipDay(3, 2))
        .insert();
  }
};

TEST_F(BillingIncomeRows, UnpostedReceiptsKeepReceivedAndRemainingEqualToTheContract) {
  // Billed is 50,000 + 700 and received 20,000 + 500; remaining is 120,000 - 20,500 = 99,500.
  // Retention still to come is 5,000 - 1,000 = 4,000.
  const WipPrint out = run<BillingIncomeSummary>(definition("B", [](JCLimitsRecord& d) {
    summary::incomeFromUnpostedBillings(d) = 1;
  }));
  ASSERT_TRUE(out.made) << out.error;
  EXPECT_THAT(tabCells(out.rows[3]), ElementsAre("Job", "Original Contract", "Current Contract", "Billed", "Received",
                                                 "Remaining", "Retention", "Ret. Remaining"));
  // Stored retention, untouched by the unposted items.
  EXPECT_THAT(rowOf(out.rows, "W2  Job W2"), ElementsAre("W2  Job W2", "120,000.00", "120,000.00", "50,700.00",
                                                         "20,500.00", "99,500.00", "5,000.00", "4,000.00"));
  EXPECT_THAT(out.text, HasSubstr("Job Cost Billings vs. Income"));
}

TEST_F(BillingIncomeRows, ARangeTakesTheEngineFiguresAndOnlyUnpostedItemsWithinIt) {
  // Saves and prints a new definition for each range. A to of 0 leaves the range open at its end,
  // which is why 1 January with 0 still takes both March items.
  const auto w2 = [this](std::int32_t from, std::int32_t to) {
    return rowOf(run<BillingIncomeSummary>(definition("B", [=](JCLimitsRecord& d) {
                   summary::incomeFromUnpostedBillings(d) = 1;
                   summary::selectDates(d) = 1;
                   d.DATEFROM = from;
                   d.DATETO = to;
                 })).rows,
                 "W2  Job W2");
  };
  // No ledger rows: the stored 50,000 billed and the retention are not the range's.
  EXPECT_THAT(w2(wipDay(1, 1), 0), ElementsAre("W2  Job W2", "120,000.00", "120,000.00", "700.00", "500.00",
                                               "119,500.00", "0.00", "0.00"));
  // The invoice of 1 March falls out and billed drops to 0. The receipt of 2 March stays, so the
  // first day belongs to the range.
  EXPECT_THAT(w2(wipDay(3, 2), wipDay(3, 31)), ElementsAre("W2  Job W2", "120,000.00", "120,000.00", "0.00", "500.00",
                                                           "119,500.00", "0.00", "0.00"));
}

TEST_F(SummaryLines, ASelectionWithoutJobsPrintsNoBand) {
  const WipPrint out = run<IncomeCostSummary>(definition("C", [](JCLimitsRecord& d) {
    // No job lies between X1 and X9. The run then counts as not made, yet the four heading rows
    // are still exported.
    summary::jobSelection(d) = kSelectRange;
    d.JobFrom = "X1";
    d.JobTo = "X9";
  }));
  EXPECT_FALSE(out.made);
  EXPECT_EQ(out.rows.size(), 4u);
}

TEST_F(SummaryLines, TheServerRunsBothLetters) {
  for (const auto& [letter, title] : {std::pair{"B", "Job Cost Billings vs. Income"},
                                      std::pair{"C", "Job Cost vs. Billing Summary"}}) {
    // Here the saved letter alone selects the summary, unlike run(), where the template argument
    // does.
    const WipPrint out = printThroughServer(definition(letter));
    ASSERT_TRUE(out.made) << letter << ": " << out.error;
    EXPECT_THAT(out.text, HasSubstr(title));
    EXPECT_THAT(out.text, HasSubstr("Job W5"));
  }
}

TEST_F(SummaryLines, EachSummaryDescribesInItsOwnOrder) {
  // One definition serves both descriptions, with options set that only one of them mentions.
  const JCLimitsRecord d = definition("B", [](JCLimitsRecord& d) {
    summary::jobSelection(d) = kSelectRange;
    d.JobFrom = "W1";
    d.JobTo = "W4";
    summary::customerSelection(d) = 1;
    d.REFFROM = 1;
    d.REFTO = 1;
    // The value 2 is what brings "from non-repeating batches" into the income line.
    summary::incomeFromUnpostedBillings(d) = 2;
    summary::costsFromUnpostedTimesheets(d) = 1;
    summary::includeCommittedCosts(d) = 1;
    summary::colorCodingByStatus(d) = 1;
    d.BillingType = 2;
  });
  const std::string customer = "Customer: (1)";
  // Cuts the customer line after the number, so the expected lists don't depend on the name that
  // follows it.
  const auto withoutCustomerName = [&](std::vector<std::string> lines) {
    for (std::string& line : lines)
      if (line.starts_with(customer)) line = customer;
    return lines;
  };
  // B leaves out the timesheet and purchase order lines although both options are set, and puts
  // income before the customer.
  EXPECT_THAT(withoutCustomerName(describedAs(SummaryLetter::BillingIncome, d)),
              ElementsAre("Job Costing > Reports > Summary Reports", "Report Title: Test", "Jobs: W1 TO W4",
                          "Income Includes Unposted A/R Billings from non-repeating batches", customer,
                          "Draw Request Jobs Only", "Open jobs in Black, Inactive jobs in Green, Closed jobs in Red"));
  // C names the customer first, then income and the two cost lines.
  EXPECT_THAT(withoutCustomerName(describedAs(SummaryLetter::IncomeCost, d)),
              ElementsAre("Job Costing > Reports > Summary Reports", "Report Title: Test", "Jobs: W1 TO W4", customer,
                          "Income Includes Unposted A/R Billings from non-repeating batches",
                          "Costs Include Unposted Timesheets", "Cost to Date includes Open Purchase Orders",
                          "Draw Request Jobs Only", "Open jobs in Black, Inactive jobs in Green, Closed jobs in Red"));
}

}  // namespace
}  // namespace vltjc::test
