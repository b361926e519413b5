// The complete job cost analysis in whole units: its figures on hand-made
// lines, and the report over the small company of analysis_fixture.h (J2
// given five more lines of its series), read back from its export rows; and
// the procedure's run, which reads its definition by JCLIMITID.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis_fixture.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/datetime.h"
#include "support/driver.h"
#include "platform/suite/data_globals.h"
#include "reportdefs/report_run.h"
#include "reports/analysis/custom_cost.h"
#include "reports/analysis/custom_cost_figures.h"
#include "support/builders.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using namespace vlt::test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using vlt::operator""_d;

const PrintOptions kCustom{.body = customCostBody};

JCCostRecord customLine(const char* type, vlt::Decimal cost, vlt::Decimal current, vlt::Decimal original) {
  JCCostRecord line{};
  line.CostType = type;
  line.CostToDate = cost;
  line.CurrentBudget = current;
  line.OriginalBudget = original;
  return line;
}

TEST(CustomCostFigures, EveryFigureIsAWholeUnitRoundedHalfAwayFromZero) {
  struct Case {
    const char* name;
    JCCostRecord line;
    std::vector<std::string> expected;  // cost, projected, remaining, overrun, estimate, remaining, overrun, percent
    bool overPaid;
  } const cases[] = {
      {"120.50 against 99.49", customLine("L", 120.50_d, 99.49_d, 99.49_d),
       {"121", "99", "-22", "-22", "99", "-22", "-22", "122.222"}, false},
      {"no projected expense", customLine("L", 500_d, 0_d, 600_d), {"500", "0", "-500", "-500", "600", "100", "0", "0"},
       false},
      {"a credit of half a unit", customLine("M", -0.5_d, 10_d, 10_d), {"-1", "10", "11", "0", "10", "11", "0", "-10.000"},
       false},
      {"a subcontract past its expense", customLine("S", 1000.49_d, 1000.50_d, 900_d),
       {"1000", "1001", "1", "0", "900", "-100", "-100", "99.900"}, false},
      {"a subcontract one unit past it", customLine("S", 1001.50_d, 1000.49_d, 900_d),
       {"1002", "1000", "-2", "-2", "900", "-102", "-102", "100.200"}, true},
      {"a labour line past it", customLine("L", 1001.50_d, 1000.49_d, 900_d),
       {"1002", "1000", "-2", "-2", "900", "-102", "-102", "100.200"}, false},
  };
  for (const Case& c : cases) {
    const CustomCostLine f = CustomCostLine::of(c.line);
    const std::vector<std::string> shown{f.costToDate.value().toString(),        f.projected.value().toString(),
                                         f.projectedRemaining.value().toString(), f.projectedOverrun.value().toString(),
                                         f.estimate.value().toString(),           f.estimateRemaining.value().toString(),
                                         f.estimateOverrun.value().toString(),    f.percentComplete.toString()};
    EXPECT_EQ(shown, c.expected) << c.name;
    EXPECT_EQ(f.overPaid, c.overPaid) << c.name;
  }
}

TEST(CustomCostFigures, TheGrandTotalsTakeTwoRowsOnlyAboveSevenNines) {
  CustomCostFigures grand;
  grand.add(CustomCostLine::of(customLine("L", 0_d, 0_d, 9999999.49_d)));
  EXPECT_FALSE(needsTwoRowGrandBand(grand)) << "9,999,999 still fits one row";
  grand.add(CustomCostLine::of(customLine("L", 0_d, 0_d, 0.51_d)));
  EXPECT_TRUE(needsTwoRowGrandBand(grand)) << "an estimate budget of 10,000,000";
  CustomCostFigures negative;
  negative.add(CustomCostLine::of(customLine("L", 20000000_d, 0_d, 0_d)));
  EXPECT_TRUE(needsTwoRowGrandBand(negative)) << "a cost to date of 20,000,000";
}

class CustomCostTest : public AnalysisTest {
 protected:
  CustomCostTest() {
    for (const char* type : {"M", "S", "E", "G", "B"})
      aBudgetLine("J2", "200", type, "").withBudget(100_d).withCostToDate(40.50_d).insert();
  }

  // The export rows of budget lines and totals: those with ten cells, or
  // the cost-type rows' nine.
  static std::vector<std::vector<std::string>> tableRows(const Printed& out) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& row : out.rows)
      if (const std::vector<std::string> cells = exportCells(row); cells.size() >= 9) rows.push_back(cells);
    return rows;
  }
  // The printed budget lines, as "J1:120 L A" with their job.
  static std::vector<std::string> printedLines(const Printed& out) {
    std::vector<std::string> lines;
    for (const auto& cells : tableRows(out))
      if (!cells[0].empty() && cells[0] != "Grand Totals this Report" && cells[0] != "Cost Code")
        lines.push_back(cells[0]);
    return lines;
  }
};

TEST_F(CustomCostTest, ExportsTenCellsOfWholeUnitsAndABlankRowAfterEveryFiveLines) {
  const Printed out = print(savedAnalysis('P', [](JCLimitsRecord& d) { d.DETAILSUMMARY = "D"; }), kCustom);
  ASSERT_GE(out.rows.size(), 4u);
  EXPECT_EQ(out.rows[1], "Complete Job Cost Analysis");
  EXPECT_EQ(exportCells(out.rows[3]).size(), 10u);
  // J1's subcontract line: the vendor's name in the description, cost
  // 20,000 past its 15,000, so "OVER PAID".
  const auto rows = tableRows(out);
  const auto over = std::find_if(rows.begin(), rows.end(), [](const auto& c) { return c[0] == "130 S A"; });
  ASSERT_NE(over, rows.end());
  EXPECT_THAT(*over, ElementsAre("130 S A", "Work 130S (Ace Subcontracting)", "20,000.00", "15,000.00", "-5,000.00",
                                 "OVER PAID", "15,000.00", "-5,000.00", "-5,000.00", "133%"));

  // J2: six lines of one series; the sixth follows a blank row.
  std::vector<std::string> j2;
  bool inJ2 = false;
  for (const std::string& row : out.rows) {
    if (row.rfind("J2", 0) == 0) inJ2 = true;
    if (!inJ2) continue;
    if (row.find("Subtotal") != std::string::npos) break;
    if (row.empty() || row.rfind("200", 0) == 0) j2.push_back(row.empty() ? "" : row.substr(0, 5));
  }
  EXPECT_THAT(j2, ElementsAre("200 B", "200 E", "200 G", "200 L", "200 M", "", "200 S"));
  const auto line201 = std::find_if(rows.begin(), rows.end(), [](const auto& c) { return c[0] == "200 M"; });
  ASSERT_NE(line201, rows.end());
  EXPECT_EQ((*line201)[2], "41.00") << "40.50 rounds away from zero";

  // Two jobs printed: the grand totals, whole units summed.
  const auto grand = std::find_if(rows.begin(), rows.end(), [](const auto& c) { return c[0] == "Grand Totals this Report"; });
  ASSERT_NE(grand, rows.end());
  EXPECT_EQ((*grand)[2], "47,205.00") << "15,000 + 10,000 + 20,000 + 2,000 + 5 x 41";
  EXPECT_EQ((*grand)[9], "52.16%") << "47,205 of 90,500 projected, two places";
}

// A line as it was seen on the demo (job 100001, 017410 G B): its current
// budget of 19,639 holds an approved order of 1,946 dated before the run's
// dates. The dates keep that order out of the heading's count and the
// line's change-order list, never out of the projected expense. Beside it
// J2 gets orders inside the dates of 100.50, 20.50 and -0.50 and is billed
// 10,000.50: the heading and footer figures are whole units, each order
// rounded as it is counted.
TEST_F(CustomCostTest, DatesLimitTheCountedChangeOrdersNotTheProjectedExpense) {
  const JCCostRecord seen = aBudgetLine("J2", "174", "G", "B")
                                .withBudget(17693_d)
                                .withCostToDate(10600_d)
                                .with(&JCCostRecord::CurrentBudget, 19639_d)
                                .with(&JCCostRecord::ChangeOrders, 1946_d)
                                .insert();
  addChangeOrder("J2", seen.EntryMask.str().c_str(), "CO7", "Approved", 1946_d, vlt::date(9, 1, 2023));
  addChangeOrder("J2", "200L", "CO8", "Approved", 100.50_d, vlt::date(3, 1, 2024));
  addChangeOrder("J2", "200L", "CO9", "Approved", 20.50_d, vlt::date(3, 2, 2024));
  addChangeOrder("J2", "200L", "CO10", "Approved", -0.50_d, vlt::date(3, 3, 2024));
  ensureOpen(JCHeader);
  JCHeader.clear();
  JCH.JobID = "J2";
  ASSERT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0);
  JCH.Billed = 10000.50_d;
  ASSERT_EQ(JCHeader.update(), 0);

  const JCLimitsRecord dated = savedAnalysis('P', [](JCLimitsRecord& d) {
    d.DETAILSUMMARY = "D";
    d.CHANGEORDERDETAIL = 1;
    d.JCJOURNAL = 1;
    d.CRJOURNAL = 1;
    d.SELECTEDJOBS = 2;
    d.SELECTEDDATES = 1;
    d.DATEFROM = vlt::date(1, 1, 2024);
    d.DATETO = vlt::date(12, 31, 2024);
  });
  const Printed out = print(dated, {.jobList = {"J2"}, .body = customCostBody});
  const auto rows = tableRows(out);
  const auto line = std::find_if(rows.begin(), rows.end(), [](const auto& c) { return c[0] == "174 G B"; });
  ASSERT_NE(line, rows.end());
  EXPECT_EQ((*line)[3], "19,639.00") << "the projected expense is the current budget";
  EXPECT_EQ((*line)[4], "9,039.00");
  EXPECT_EQ((*line)[6], "17,693.00");
  EXPECT_EQ((*line)[9], "54%");
  EXPECT_THAT(out.rows, Not(Contains(HasSubstr("CO7")))) << "the order before the dates is not listed";
  EXPECT_THAT(out.rows, Contains(HasSubstr("CO8")));

  // The heading: three orders, 101 + 21 - 1; unbilled 50,000 - 10,000.50.
  EXPECT_THAT(out.rows, Contains(HasSubstr("Change Orders(3):\t121.00")));
  EXPECT_THAT(out.rows, Contains(HasSubstr("\tUnbilled Balance:\t40,000.00")));
  // The footers: the job's actual gross profit 10,000.50 - 12,805 and the
  // run's, of the billed amount counted whole (10,001).
  std::vector<std::string> changeOrders, grossActual;
  for (const std::string& row : out.rows) {
    const std::vector<std::string> cells = exportCells(row);
    if (cells.size() < 9) continue;
    if (cells[1] == "Total Change Orders(3):") changeOrders.push_back(cells[2]);
    if (cells[1] == "Revised Contract:" || cells[1] == "Revised Contract Totals:") grossActual.push_back(cells[8]);
  }
  EXPECT_THAT(changeOrders, ElementsAre("121.00", "121.00"));
  EXPECT_THAT(grossActual, ElementsAre("-2,805.00", "-2,804.00"));
}

TEST_F(CustomCostTest, SelectsByTheDefinitionsTypedTestsAndTheUsersRestriction) {
  ensureOpen(JCHeader);
  JCHeader.clear();
  JCH.JobID = "J2";
  ASSERT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0);
  JCH.Category = "C";
  ASSERT_EQ(JCHeader.update(), 0);

  const JCLimitsRecord all = savedAnalysis('P', [](JCLimitsRecord& d) { d.DETAILSUMMARY = "D"; });
  EXPECT_THAT(printedLines(print(all, {.forcedManager = 9, .body = customCostBody})),
              ElementsAre("120 L A", "121 M B", "130 S A"))
      << "a user restricted to employee 9 sees only the job he manages";
  const JCLimitsRecord category = savedAnalysis('P', [](JCLimitsRecord& d) {
    d.DETAILSUMMARY = "D";
    d.COMPLETEINPROCESS = "C";
  });
  EXPECT_THAT(printedLines(print(category, kCustom)), ElementsAre("200 B", "200 E", "200 G", "200 L", "200 M", "200 S"));
}

TEST_F(CustomCostTest, GrandTotalsPrintWhenMoreThanOneJobPrinted) {
  auto grandRows = [&](const std::vector<std::string>& jobs) {
    const JCLimitsRecord listed = savedAnalysis('P', [](JCLimitsRecord& d) { d.SELECTEDJOBS = 2; });
    const Printed out = print(listed, {.jobList = jobs, .body = customCostBody});
    return std::count_if(out.rows.begin(), out.rows.end(),
                         [](const std::string& row) { return row.starts_with("Grand Totals this Report"); });
  };
  // A list leaves the range's ends blank, which once meant one job.
  EXPECT_EQ(grandRows({"J1", "J2"}), 1);
  EXPECT_EQ(grandRows({"J1"}), 0);
}

TEST_F(CustomCostTest, UnfinishedAndActivityLeaveLinesOutBeforeTheyCloseAnything) {
  const JCLimitsRecord unfinished = savedAnalysis('P', [](JCLimitsRecord& d) {
    d.DETAILSUMMARY = "D";
    d.UNFINISHED = 1;
    d.SELECTEDJOBS = 2;
  });
  // 130 S has reached its expense; the others have not.
  EXPECT_THAT(printedLines(print(unfinished, {.jobList = {"J1"}, .body = customCostBody})),
              ElementsAre("120 L A", "121 M B"));

  const JCLimitsRecord active = savedAnalysis('P', [](JCLimitsRecord& d) {
    d.DETAILSUMMARY = "D";
    d.SELECTEDJOBS = 2;
    d.ACTIVITYDATE = vlt::date(1, 1, 2024);
  });
  const Printed out = print(active, {.jobList = {"J1"}, .body = customCostBody, .module = [](AnalysisModule& module) {
                                       module.AQ.note(aBudgetLine("J1", "121", "M", "B").record(), true);
                                       module.AQ.note(aBudgetLine("J1", "120", "L", "A").record(), false);
                                     }});
  EXPECT_THAT(printedLines(out), ElementsAre("121 M B"));
}

TEST_F(CustomCostTest, ALimitIdNamingNoDefinitionPrintsNothingWhateverTheFilterSays) {
  const JCLimitsRecord d = savedAnalysis('P', [](JCLimitsRecord& r) { r.DETAILSUMMARY = "D"; });
  auto run = [&](std::int32_t limitId) {
    log_.clear();
    vlt::testing::must(driver_.start([&] {
      reportRun().JCLIMITID = limitId;
      // What the caller leaves there for this format is a rendering of the
      // filter, never read; a limit ID there must not be taken either.
      vlt::suite::REPORTFILTER() = std::to_string(d.LimitID);
      AnalysisModule module;
      PrintCustomJobCostReport(module);
    }));
    vlt::testing::must(driver_.wait());
    return std::any_of(log_.begin(), log_.end(),
                       [](const std::string& line) { return line.find("Nothing to") != std::string::npos; });
  };
  EXPECT_FALSE(run(static_cast<std::int32_t>(d.LimitID))) << "the named definition prints";
  EXPECT_TRUE(run(static_cast<std::int32_t>(d.LimitID) + 100)) << "no definition, nothing printed";
  EXPECT_TRUE(run(0));
}

}  // namespace
}  // namespace vltjc::testing
