// The cost-by-type summary (A) on a small company of its own jobs: a line's
// cost without a range (stored, unposted, committed) and with one (ledger
// rows within the bounds), the type columns and the job's total, groups and
// sorts, the closed jobs of a fiscal-period range, and its description.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/data/tables/all.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/summary_definition.h"
#include "reports/summary/cost_by_type.h"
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

// T1 "Zulu" (class "Bridge"): labour 1,000 (200 committed), materials 500,
// a line of type "X" 50, burden 30. T2 "Alpha" (no class): subcontract 400.
// T3 "Alpha" (class "Road", closed in period 5): equipment 70.
// Time sheets: 100 on T1's labour in batch 1, 200 in batch 2, which repeats.
class CostByTypeReport : public WipCompany {
 protected:
  CostByTypeReport()
      : labour_(vlt::test::aBudgetLine("T1", "100", "L").withCostToDate(1000_d).withCommitted(200_d)) {
    Systems.clear();
    EXPECT_EQ(Systems.setFileOrder(), 0);
    EXPECT_EQ(Systems.next(), 0);
    SYS.UDCostType = "Burden";
    EXPECT_EQ(Systems.update(), 0);
    costJob("T1", "Zulu", "Bridge");
    costJob("T2", "Alpha", "");
    costJob("T3", "Alpha", "Road");
    changeJob("T3", [](JCHeaderRecord& j) {
      j.Closed = 1;
      j.ClosedPeriod = 5;
    });
    labour_.insert();
    vlt::test::aBudgetLine("T1", "200", "M").withCostToDate(500_d).insert();
    vlt::test::aBudgetLine("T1", "300", "X").withCostToDate(50_d).insert();
    vlt::test::aBudgetLine("T1", "400", "B").withCostToDate(30_d).insert();
    vlt::test::aBudgetLine("T2", "100", "S").withCostToDate(400_d).insert();
    vlt::test::aBudgetLine("T3", "100", "E").withCostToDate(70_d).insert();
    vlt::test::aRow(PRBATCH).with(&PRBATCHRecord::BatchID, 1).insert();
    vlt::test::aRow(PRBATCH).with(&PRBATCHRecord::BatchID, 2).with(&PRBATCHRecord::Repeating, 1).insert();
    vlt::test::aRow(PRTIMHD).with(&PRTIMHDRecord::BatchID, "1").with(&PRTIMHDRecord::TimesheetID, 11).insert();
    vlt::test::aRow(PRTIMHD).with(&PRTIMHDRecord::BatchID, "2").with(&PRTIMHDRecord::TimesheetID, 12).insert();
    vlt::test::aTimeSheetLine(11, labour_).pay(100_d).insert();
    vlt::test::aTimeSheetLine(12, labour_).pay(200_d).insert();
  }

  static void costJob(const char* id, const char* name, const char* classification) {
    vlt::test::aJob(id)
        .named(name)
        .with(&JCHeaderRecord::Active, std::uint8_t{1})
        .with(&JCHeaderRecord::Classification, std::string(classification))
        .insert();
  }

  // A type "A" definition of jobs T1 to T9 with the caller's changes.
  JCLimitsRecord definition(const std::function<void(JCLimitsRecord&)>& change = {}) {
    return saved([&](JCLimitsRecord& d) {
      summary::summaryType(d) = "A";
      summary::jobSelection(d) = kSelectRange;
      d.JobFrom = "T1";
      d.JobTo = "T9";
      if (change) change(d);
    });
  }
  WipPrint run(const JCLimitsRecord& d) {
    return print(d, [](std::vector<std::string>& rows) {
      RecordingSummary<CostByTypeSummary> body(rows, "Burden");
      runWipReport(body);
    });
  }
  std::vector<std::string> describedAs(const JCLimitsRecord& d) {
    std::vector<std::string> out;
    inSession([&] {
      for (const DescriptionLine& line : describeSummary(SummaryLetter::CostByType, d, ManagerRestriction{}))
        out.push_back(line.str());
    });
    return out;
  }
  // T1's labour line, as its export row shows it.
  std::string t1Labour(const JCLimitsRecord& d) {
    const WipPrint out = run(d);
    EXPECT_TRUE(out.made) << out.error;
    const std::vector<std::string> row = rowOf(out.rows, "T1  Zulu");
    return row.size() > 1 ? row[1] : std::string();
  }

  vlt::test::BudgetLineBuilder labour_;
};

TEST_F(CostByTypeReport, SplitsEachJobByTypeWithAnOtherTypeInTheTotalOnly) {
  const WipPrint out = run(definition());
  ASSERT_TRUE(out.made) << out.error;
  ASSERT_GE(out.rows.size(), 4u);
  EXPECT_EQ(out.rows[1], "Job Cost Summary by Cost Type");
  EXPECT_THAT(tabCells(out.rows[3]),
              ElementsAre("Job", "Labor", "Materials", "Subcontracts", "Equipment", "General", "Burden", "Job Totals"));
  // 1,000 + 500 + 30 in the columns, the "X" line's 50 in the total as well.
  EXPECT_THAT(rowOf(out.rows, "T1  Zulu"),
              ElementsAre("T1  Zulu", "1,000.00", "500.00", "0.00", "0.00", "0.00", "30.00", "1,580.00"));
  EXPECT_THAT(rowOf(out.rows, "Grand Totals"),
              ElementsAre("Grand Totals", "1,000.00", "500.00", "400.00", "70.00", "0.00", "30.00", "2,050.00"));
  EXPECT_THAT(out.text, HasSubstr("Job Cost Summary by Cost Type"));
  EXPECT_THAT(out.text, HasSubstr("Grand Totals"));
}

TEST_F(CostByTypeReport, WithoutARangeAddsUnpostedTimeSheetsAndCommittedCostsAsAsked) {
  struct Case {
    std::uint8_t timesheets;
    std::uint8_t committed;
    const char* labour;
  };
  const Case cases[] = {
      {0, 0, "1,000.00"},  // the stored cost to date alone
      {1, 0, "1,300.00"},  // every batch
      {2, 0, "1,100.00"},  // the repeating batch skipped
      {2, 1, "1,300.00"},  // and the line's 200 committed
  };
  for (const Case& c : cases)
    EXPECT_EQ(t1Labour(definition([&c](JCLimitsRecord& d) {
                summary::costsFromUnpostedTimesheets(d) = c.timesheets;
                summary::includeCommittedCosts(d) = c.committed;
              })),
              c.labour)
        << int(c.timesheets) << " " << int(c.committed);
}

TEST_F(CostByTypeReport, ARangeTakesThePostedCostRowsWithinItsBounds) {
  // Debit 100 and credit 30 on the bounds count; a billing row, an unposted
  // row and rows a day or a period outside do not: 70.
  const auto row = [this](std::int32_t day, int period) {
    return vlt::test::aLedgerLine(labour_).on(day).inPeriod(period);
  };
  row(wipDay(3, 1), 3).debit(100_d).insert();
  row(wipDay(3, 31), 3).credit(30_d).insert();
  row(wipDay(3, 10), 3).debit(50_d).asBilling().insert();
  row(wipDay(3, 10), 3).debit(20_d).unposted().insert();
  row(wipDay(2, 28), 2).debit(7_d).insert();
  row(wipDay(4, 1), 4).debit(999_d).insert();
  struct Case {
    bool dates;
    std::uint8_t timesheets;
    const char* labour;
  };
  const Case cases[] = {
      {true, 0, "70.00"},
      {false, 0, "70.00"},
      {true, 1, "370.00"},  // a date range alone adds the unposted time sheets
      {false, 1, "70.00"},  // a period range does not
  };
  for (const Case& c : cases)
    EXPECT_EQ(t1Labour(definition([&c](JCLimitsRecord& d) {
                if (c.dates) {
                  summary::selectDates(d) = 1;
                  d.DATEFROM = wipDay(3, 1);
                  d.DATETO = wipDay(3, 31);
                } else {
                  summary::selectFiscalPeriods(d) = 1;
                  d.FPFROM = 3;
                  d.FPTO = 3;
                }
                summary::costsFromUnpostedTimesheets(d) = c.timesheets;
                summary::includeCommittedCosts(d) = 1;  // never under a range
              })),
              c.labour)
        << c.dates << " " << int(c.timesheets);
}

TEST_F(CostByTypeReport, GroupsAndSortsWithEqualNamesByJobId) {
  const WipPrint byName = run(definition([](JCLimitsRecord& d) { summary::sortByJobName(d) = 1; }));
  ASSERT_TRUE(byName.made) << byName.error;
  EXPECT_THAT(firstCells(byName.rows, 4), ElementsAre("T2  Alpha", "T3  Alpha", "T1  Zulu", "Grand Totals", ""));

  // A blank class first, its footer " Totals:"; the last class of one job
  // closes under its own name.
  const WipPrint grouped = run(definition([](JCLimitsRecord& d) { summary::groupByClassification(d) = 1; }));
  ASSERT_TRUE(grouped.made) << grouped.error;
  EXPECT_THAT(firstCells(grouped.rows, 4),
              ElementsAre("", "T2  Alpha", " Totals:", "", "Bridge", "T1  Zulu", "Bridge Totals:", "", "Road",
                          "T3  Alpha", "Road Totals:", "", "Grand Totals", ""));
  EXPECT_THAT(rowOf(grouped.rows, "Road Totals:"),
              ElementsAre("Road Totals:", "0.00", "0.00", "0.00", "70.00", "0.00", "0.00", "70.00"));
}

TEST_F(CostByTypeReport, APeriodRangeTakesAClosedJobOnlyWhenClosedAfterIt) {
  struct Case {
    int to;
    std::uint8_t printClosed;
    bool taken;
  };
  const Case cases[] = {
      {4, 0, true},   // closed in period 5, after the range
      {5, 0, false},  // closed within it
      {0, 0, false},  // an open last period: no period is after it
      {5, 1, true},   // "Print Closed Jobs" takes it whenever
  };
  for (const Case& c : cases) {
    const WipPrint out = run(definition([&c](JCLimitsRecord& d) {
      summary::selectFiscalPeriods(d) = 1;
      d.FPFROM = 1;
      d.FPTO = c.to;
      summary::printClosedJobs(d) = c.printClosed;
      if (c.printClosed) summary::printActiveJobs(d) = 1;
    }));
    ASSERT_TRUE(out.made) << out.error;
    bool found = false;
    for (const std::string& cell : firstCells(out.rows, 4)) found = found || cell == "T3  Alpha";
    EXPECT_EQ(found, c.taken) << c.to << " " << int(c.printClosed);
  }
}

TEST_F(CostByTypeReport, DescribesUnpostedCostsOnlyWhereTheyAreAdded) {
  const auto options = [](JCLimitsRecord& d) {
    summary::costsFromUnpostedTimesheets(d) = 2;
    summary::costsFromUnpostedInvoices(d) = 1;
    summary::includeCommittedCosts(d) = 1;
    summary::colorCodingByStatus(d) = 1;
    d.BillingType = 4;
  };
  EXPECT_THAT(describedAs(definition(options)),
              ElementsAre("Job Costing > Reports > Summary Reports", "Report Title: Test", "Jobs: T1 TO T9",
                          "Costs Include Unposted Timesheets from non-repeating batches",
                          "Costs Include Unposted A/P Invoices", "Cost to Date includes Committed Costs",
                          "T&M Billing Jobs Only"));
  EXPECT_THAT(describedAs(definition([&](JCLimitsRecord& d) {
                options(d);
                summary::selectDates(d) = 1;
                d.DATEFROM = wipDay(3, 1);
                d.DATETO = wipDay(3, 31);
              })),
              ElementsAre("Job Costing > Reports > Summary Reports", "Report Title: Test", "Jobs: T1 TO T9",
                          "Dates: 03/01/26 TO 03/31/26", "Costs Include Unposted Timesheets from non-repeating batches",
                          "Costs Include Unposted A/P Invoices", "T&M Billing Jobs Only"));
  EXPECT_THAT(describedAs(definition([&](JCLimitsRecord& d) {
                options(d);
                summary::selectFiscalPeriods(d) = 1;
                d.FPFROM = 3;
                d.FPTO = 3;
              })),
              ::testing::Not(::testing::Contains(HasSubstr("Unposted"))));
}

// Thirteen limit lines, every one true of T1: the twelfth is printed, the
// thirteenth (the user-defined filter) is not.
TEST_F(CostByTypeReport, PrintsTwelveLimitLinesAtMost) {
  changeJob("T1", [](JCHeaderRecord& j) {
    j.Category = "C";
    j.DepartmentID = "10";
    j.CreationDate = wipDay(2, 1);
    j.CustomerID = 1;
    j.BillingType = "T";
    j.UD1 = "X";
  });
  vlt::test::aRow(JCManager)
      .with(&JCManagerRecord::JobID, std::string("T1"))
      .with(&JCManagerRecord::EmployeeID, 9u)
      .with(&JCManagerRecord::Type, std::string("Project Manager"))
      .insert();
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) {
    CATEGORY(d) = "C";
    summary::jobDateKind(d) = 1;
    d.JOURNALFROM = wipDay(1, 1);
    d.JOURNALTO = wipDay(12, 31);
    summary::printForDepartment(d) = "10";
    MANAGERID(d) = 9;
    summary::costsFromUnpostedTimesheets(d) = 1;
    summary::costsFromUnpostedInvoices(d) = 1;
    summary::includeCommittedCosts(d) = 1;
    summary::customerSelection(d) = 1;
    d.REFFROM = 1;
    d.REFTO = 1;
    d.BillingType = 4;
  });
  addListRow(d.LimitID, "JCHeaderUD", "X", 1);
  EXPECT_EQ(describedAs(d).size(), 13u);
  const WipPrint out = run(d);
  ASSERT_TRUE(out.made) << out.error;
  EXPECT_THAT(out.text, HasSubstr("Zulu"));
  EXPECT_THAT(out.text, HasSubstr("T&M Billing Jobs Only"));
  EXPECT_THAT(out.text, ::testing::Not(HasSubstr("Job User Defined")));
}

// "All Jobs" starts at the beginning of the job IDs, before "0".
TEST_F(CostByTypeReport, AllJobsTakesIdsSortingBeforeZero) {
  costJob("-1", "Early", "");
  vlt::test::aBudgetLine("-1", "100", "G").withCostToDate(5_d).insert();
  const WipPrint out = run(definition([](JCLimitsRecord& d) { summary::jobSelection(d) = 0; }));
  ASSERT_TRUE(out.made) << out.error;
  EXPECT_THAT(rowOf(out.rows, "-1  Early"),
              ElementsAre("-1  Early", "0.00", "0.00", "0.00", "0.00", "5.00", "0.00", "5.00"));
}

TEST_F(CostByTypeReport, TheServerRunsLetterA) {
  const WipPrint out = printThroughServer(definition());
  ASSERT_TRUE(out.made) << out.error;
  EXPECT_THAT(out.text, HasSubstr("Job Cost Summary by Cost Type"));
  EXPECT_THAT(out.text, HasSubstr("Zulu"));
}

}  // namespace
}  // namespace vltjc::test
