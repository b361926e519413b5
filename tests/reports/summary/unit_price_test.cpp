// The labour and equipment unit-price reports: a line's percent complete,
// the printed values of a row, and on a small company of their own jobs the
// pairing of hours and material by code and group, the rows that print, the
// ledger range, the group order, page breaks, the export and the description.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/data/tables/all.h"
#include "platform/data/tables/gl.h"
#include "platform/report/page_file.h"
#include "platform/suite/data_globals.h"
#include "reportdefs/summary_definition.h"
#include "reportdefs/unit_price_server.h"
#include "reports/summary/unit_price_print.h"
#include "support/builders.h"
#include "support/page_rows.h"
#include "summary_rows.h"
#include "wip_fixture.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using vlt::Decimal;
using vlt::operator""_d;

TEST(UnitPercentComplete, TakesUnitProgressBudgetShareAndTheRecordedPercentByItsSteps) {
  struct Case {
    Decimal units, unitBudget, cost, budget, recorded;
    Decimal percent;
  };
  const Case cases[] = {
      {50_d, 100_d, 400_d, 1000_d, 0_d, 50_d},     // units behind the unit budget
      {150_d, 100_d, 900_d, 1000_d, 0_d, 100_d},   // units past it: at most 100
      {0_d, 0_d, 250_d, 1000_d, 40_d, 40_d},       // no units: the recorded percent beats the budget share
      {10_d, 0_d, 300_d, 1000_d, 0_d, 30_d},       // units without a unit budget: the budget share
      {5_d, 100_d, 0_d, 1000_d, 70_d, 0_d},        // no cost: 0 whatever was recorded
      {0_d, 0_d, 1200_d, 1000_d, 0_d, 100_d},      // cost over budget
      {20000_d, 1_d, 10_d, 1000_d, 0_d, 100_d},    // a unit progress too wide for four digits is still capped
      {10_d, 0_d, 0_d, 0_d, 0_d, 0_d},             // nothing to divide by
      {1_d, 3_d, 10_d, 1000_d, 0_d, 33.3333_d},  // four places, rounded
  };
  for (const Case& c : cases)
    EXPECT_EQ(unitPercentComplete(c.cost, c.units, c.budget, c.unitBudget, c.recorded), c.percent)
        << c.units.toString() << " " << c.unitBudget.toString() << " " << c.cost.toString() << " "
        << c.budget.toString() << " " << c.recorded.toString();
}

TEST(UnitPriceValues, DivideHoursCostsAndQuantitiesWithZeroForAZeroDivisor) {
  UnitPriceRow row;
  row.estHours = 100_d;
  row.estMaterialQuantity = 50_d;
  row.estHoursCost = 2500_d;
  row.estMaterialCost = 1000_d;
  row.actHours = 30_d;  // no material reached yet
  row.actHoursCost = 700_d;
  row.actHoursPercent = 150.5_d;
  const UnitPriceValues v = unitPriceValues(row);
  EXPECT_EQ(v.estProductivity, 2_d);
  EXPECT_EQ(v.estAverageCost, 25_d);
  EXPECT_EQ(v.estHoursUnitPrice, 50_d);
  EXPECT_EQ(v.estMaterialUnitPrice, 20_d);
  EXPECT_EQ(v.estAssemblyUnitPrice, 70_d);
  EXPECT_EQ(v.actAverageCost, 23.3333_d);
  EXPECT_EQ(v.actProductivity, 0_d);
  EXPECT_EQ(v.actHoursUnitPrice, 0_d);
  EXPECT_EQ(v.actAssemblyUnitPrice, 0_d);
  EXPECT_EQ(v.estPercent, 100_d);
}

// Jobs of their own beside the fixture's W jobs:
//   A1 "Alpha": 050/02 labour 10 h; 100 labour 100 h 2,500 (80 h, 2,000 to
//      date) with material 50 CY 1,000 (30, 600 to date); 200/01 labour 40 h
//      1,000 (10 h, 1,200 to date: over budget); 200/02 and 300 material
//      only; 400 equipment 8 h 400.
//   A2 "Beta": material only.   A3 "Gamma": labour 5 h, nothing to date.
//   "-1" "Dash": labour 2 h (an ID sorting before "0").
class UnitPrices : public WipCompany {
 protected:
  UnitPrices() : labour100_(vlt::test::aBudgetLine("A1", "100", "L")) {
    vlt::test::aJob("A1").named("Alpha").insert();
    vlt::test::aJob("A2").named("Beta").insert();
    vlt::test::aJob("A3").named("Gamma").insert();
    vlt::test::aJob("-1").named("Dash").insert();
    vlt::test::aBudgetLine("A1", "050", "L", "02").withUnitBudget(10_d).withBudget(300_d).insert();
    labour100_.withUnitBudget(100_d).withBudget(2500_d).withUnitsToDate(80_d).withCostToDate(2000_d).insert();
    vlt::test::aBudgetLine("A1", "100", "M")
        .withUnitBudget(50_d)
        .withBudget(1000_d)
        .withUnitsToDate(30_d)
        .withCostToDate(600_d)
        .with(&JCCostRecord::UnitName, std::string("CY"))
        .insert();
    vlt::test::aBudgetLine("A1", "200", "L", "01")
        .withUnitBudget(40_d)
        .withBudget(1000_d)
        .withUnitsToDate(10_d)
        .withCostToDate(1200_d)
        .insert();
    vlt::test::aBudgetLine("A1", "200", "M", "02")
        .withUnitBudget(9_d)
        .with(&JCCostRecord::UnitName, std::string("TON"))
        .insert();
    vlt::test::aBudgetLine("A1", "300", "M").withUnitBudget(5_d).insert();
    vlt::test::aBudgetLine("A1", "400", "E").withUnitBudget(8_d).withBudget(400_d).insert();
    vlt::test::aBudgetLine("A2", "100", "M").withUnitBudget(5_d).insert();
    vlt::test::aBudgetLine("A3", "100", "L").withUnitBudget(5_d).insert();
    vlt::test::aBudgetLine("-1", "100", "L").withUnitBudget(2_d).insert();
  }

  // A labour definition of jobs A1 to A3 with the caller's changes.
  JCLimitsRecord definition(const std::function<void(JCLimitsRecord&)>& change = {}) {
    return saved([&](JCLimitsRecord& d) {
      d.REPORT = std::string(kUnitPriceReport);
      d.ReportTitle = "Bid Prices";
      summary::summaryType(d) = "L";
      d.SELECTEDJOBS = 1;
      d.JobFrom = "A1";
      d.JobTo = "A3";
      d.PAGINATEJOBS = 0;
      if (change) change(d);
    });
  }

  struct Printed {
    std::vector<std::vector<std::string>> pages;
    std::vector<std::string> rows;  // export, after the six heading rows
  };

  Printed run(const JCLimitsRecord& d, UnitPriceKind kind = UnitPriceKind::Labour) {
    Printed out;
    std::vector<vlt::report::Page> pages;
    inSession([&] {
      vlt::Result<vlt::report::RunFolder> folder = vlt::report::RunFolder::create();
      if (!folder) throw std::runtime_error(folder.error().message);
      UnitPriceState state;
      state.kind = &unitPriceKindText(kind);
      vlt::report::Report report(unitPriceSetup(*state.kind), folder->path());
      addUnitPriceBands(report, state);
      const std::optional<UnitPriceGathering> gathered = gatherUnitPrices(d, kind, 0, [] { return true; });
      if (!gathered) throw std::runtime_error("the gathering was cancelled");
      std::vector<std::string> rows;
      if (!printUnitPrices(report, state, *gathered, d, rows, [] { return true; }))
        throw std::runtime_error("the print was cancelled");
      out.rows = rows;
      pages = vltjc::testing::finishedPages(report);
    });
    for (const vlt::report::Page& page : pages) out.pages.push_back(vltjc::testing::pageRows(page));
    return out;
  }

  // The export rows' first cells.
  static std::vector<std::string> firsts(const Printed& printed) { return firstCells(printed.rows, 0); }

  vlt::test::BudgetLineBuilder labour100_;
};

TEST_F(UnitPrices, PairsLabourWithTheMaterialOfItsCodeAndGroupInThirteenExportCells) {
  const Printed printed = run(definition());
  // A2 has no labour row and no heading; code 300 and 200/02 (material alone) print nothing.
  EXPECT_THAT(firsts(printed), ElementsAre("A1    Alpha", "050", "", "", "100", "", "", "200", "", "", "A3    Gamma",
                                           "100", "", ""));
  EXPECT_THAT(tabCells(printed.rows[4]), ElementsAre("100", "", "", "CY", "Estimated:", "100.0", "50.0", "80%",
                                                     "2.000", "25.000", "50.00000", "20.00000", "70.00000"));
  EXPECT_THAT(tabCells(printed.rows[5]), ElementsAre("", "", "", "", "Actual:", "80.0", "30.0", "60%", "2.667",
                                                     "25.000", "66.66667", "20.00000", "86.66667"));
  // Labour without material in its own group: "None", no unit prices, the
  // average cost shown; over budget it is 100 % complete.
  EXPECT_THAT(tabCells(printed.rows[7]), ElementsAre("200", "01", "", "None", "Estimated:", "40.0", "0.0", "100%",
                                                     "0.000", "25.000", "0.00000", "0.00000", "0.00000"));
  EXPECT_THAT(tabCells(printed.rows[8]), ElementsAre("", "", "", "", "Actual:", "10.0", "0.0", "0%", "0.000",
                                                     "120.000", "0.00000", "0.00000", "0.00000"));
  ASSERT_EQ(printed.pages.size(), 1u);
  EXPECT_THAT(printed.pages[0], Contains(HasSubstr("Estimated:")));
  EXPECT_THAT(printed.pages[0], Not(Contains(HasSubstr("Beta"))));
}

TEST_F(UnitPrices, EquipmentTakesTheEquipmentLinesAndPrintsAZeroPercent) {
  const Printed printed = run(definition(), UnitPriceKind::Equipment);
  EXPECT_THAT(firsts(printed), ElementsAre("A1    Alpha", "400", "", ""));
  EXPECT_THAT(tabCells(printed.rows[1]), ElementsAre("400", "", "", "None", "Estimated:", "8.0", "0.0", "0%", "0.000",
                                                     "50.000", "0.00000", "0.00000", "0.00000"));
  // The page shows the 0 % the labour report leaves blank.
  const std::size_t at = lineAt(printed.pages[0], "Estimated:");
  EXPECT_THAT(printed.pages[0][at], HasSubstr("8.0 0"));

  const Printed labour = run(definition([](JCLimitsRecord& d) { d.JobFrom = d.JobTo = "A3"; }));
  const std::size_t line = lineAt(labour.pages[0], "Estimated:");
  EXPECT_THAT(labour.pages[0][line], Not(HasSubstr("5.0 0")));
}

TEST_F(UnitPrices, ARangeTakesTheLinesLedgerRowsWithCreditsTakingAway) {
  const auto row = [this](std::int32_t day, int period) {
    return vlt::test::aLedgerLine(labour100_).on(day).inPeriod(period);
  };
  row(wipDay(3, 1), 3).debit(300_d).units(12_d).insert();
  row(wipDay(3, 31), 3).credit(50_d).units(2_d).insert();
  row(wipDay(3, 10), 3).debit(999_d).asBilling().insert();
  row(wipDay(4, 1), 4).debit(777_d).units(7_d).insert();
  for (const bool dates : {true, false}) {
    const Printed printed = run(definition([dates](JCLimitsRecord& d) {
      if (dates) {
        d.SELECTEDDATES = 1;
        d.DATEFROM = wipDay(3, 1);
        d.DATETO = wipDay(3, 31);
      } else {
        d.SELECTEDFP = 1;
        d.FPFROM = 3;
        d.FPTO = 3;
      }
    }));
    const std::vector<std::string> actual = tabCells(printed.rows[5]);
    ASSERT_GE(actual.size(), 13u) << dates;
    // 300 - 50 over 12 - 2 hours; code 100's material has no rows: 0.
    EXPECT_EQ(actual[5], "10.0") << dates;
    EXPECT_EQ(actual[6], "0.0") << dates;
    EXPECT_EQ(actual[9], "25.000") << dates;
  }
}

TEST_F(UnitPrices, OrdersByGroupWhenAskedAndBreaksThePageBetweenJobs) {
  const Printed byGroup = run(definition([](JCLimitsRecord& d) {
    d.SELECTEDGROUPS = "1";
    d.PAGINATEJOBS = 1;
  }));
  EXPECT_THAT(firsts(byGroup), ElementsAre("A1    Alpha", "100", "", "", "200", "", "", "050", "", "", "A3    Gamma",
                                           "100", "", ""));
  // A2, which prints nothing, leaves no blank page between A1 and A3.
  ASSERT_EQ(byGroup.pages.size(), 2u);
  EXPECT_THAT(byGroup.pages[1], Contains(HasSubstr("Gamma")));
}

TEST_F(UnitPrices, ABlankLastJobIsNoBoundAndAllJobsTakeIdsBeforeZero) {
  const Printed open = run(definition([](JCLimitsRecord& d) { d.JobTo = ""; }));
  EXPECT_THAT(firsts(open), Contains("A3    Gamma"));
  const Printed all = run(definition([](JCLimitsRecord& d) { d.SELECTEDJOBS = 0; }));
  EXPECT_THAT(firsts(all), Contains("-1    Dash"));
  const Printed codes = run(definition([](JCLimitsRecord& d) {
    d.SELECTEDCOSTCODES = 1;
    d.CostCodeFrom = "100";
    d.CostCodeTo = "";
  }));
  EXPECT_THAT(firsts(codes), ElementsAre("A1    Alpha", "100", "", "", "200", "", "", "A3    Gamma", "100", "", ""));
}

TEST_F(UnitPrices, DescribesItsLimitsInItsOwnOrder) {
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) {
    d.SELECTEDCOSTCODES = 1;
    d.CostCodeFrom = "100";
    d.CostCodeTo = "300";
    d.SELECTEDGROUPS = "1";
    d.SELECTEDDATES = 1;
    d.DATEFROM = wipDay(3, 1);
    d.DATETO = wipDay(3, 31);
    d.COMPLETEINPROCESS = "C";
    d.BillingType = 3;
  });
  std::vector<std::string> lines;
  inSession([&] {
    for (const DescriptionLine& line : describeUnitPrices(d, ManagerRestriction{})) lines.push_back(line.str());
  });
  EXPECT_THAT(lines, ElementsAre("Job Costing > Reports > Unit Price Reports", "Report Title: Bid Prices",
                                 "Jobs: A1 TO A3", "Cost Codes: 100 TO 300", "Report Sorted by Group Code",
                                 "Dates from: 03/01/26 TO 03/31/26", "Commercial Jobs Only",
                                 "Unit Price Billing Jobs Only"));
}

TEST_F(UnitPrices, TheServerRunsEquipmentForEAndLabourForAnyOtherType) {
  for (const char* type : {"E", "L", "", "X"}) {
    const JCLimitsRecord d = definition([type](JCLimitsRecord& d) { summary::summaryType(d) = type; });
    const WipPrint out = print(d, [&d](std::vector<std::string>&) {
      JCL = d;
      PRINTUNITPRICESERVER();
    });
    ASSERT_TRUE(out.made) << type << ": " << out.error;
    const bool equipment = std::string_view(type) == "E";
    EXPECT_THAT(out.text, HasSubstr(equipment ? "Equipment Unit Price Report" : "Labor Unit Price Report")) << type;
    EXPECT_THAT(out.text, HasSubstr(equipment ? "E/M" : "L/M")) << type;
    EXPECT_THAT(out.text, HasSubstr("Report Title: Bid Prices")) << type;
  }
}

}  // namespace
}  // namespace vltjc::test
