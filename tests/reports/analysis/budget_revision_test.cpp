// The budget revision worksheet over the small company of
// analysis_fixture.h, with the company's current fiscal period 5 ("MAY").
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analysis_fixture.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/budget_revision.h"
#include "support/builders.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using namespace vlt::test;
using vlt::operator""_d;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Letter E selects the worksheet's definition; the report itself is chosen separately, through
// budgetRevisionBody in the print options.
JCLimitsRecord revision(const std::function<void(JCLimitsRecord&)>& change = {}) {
  return savedAnalysis('E', change);
}

class BudgetRevisionTest : public AnalysisTest {
 protected:
  // Runs after the base constructor, so the settings row already exists. clear(), setFileOrder()
  // and next() load that row first; updating without them would not change the company's own
  // settings. The checks are EXPECT because ASSERT returns from the function, which a constructor
  // does not allow.
  BudgetRevisionTest() {
    ensureOpen(Systems);
    Systems.clear();
    EXPECT_EQ(Systems.setFileOrder(), 0);
    EXPECT_EQ(Systems.next(), 0);
    SYS.CURRENTFP = vlt::Decimal(5);
    SYS.CURRENTFPLABEL = "MAY";
    SYS.UDCostType = "Overhead";
    EXPECT_EQ(Systems.update(), 0);
  }

  // Restricts the run to J1 through the list choice plus the job list; both are needed together.
  // The caller's change runs last and may be empty.
  Printed printJ1(const std::function<void(JCLimitsRecord&)>& change) {
    return print(revision([&](JCLimitsRecord& d) {
                   d.SELECTEDJOBS = kSelectList;
                   if (change) change(d);
                 }),
                 {.jobList = {"J1"}, .body = budgetRevisionBody});
  }

  // Line 120 L A's ledger: of its current-period rows only the posted
  // job-cost ones count, a credit taking away: 100.00 - 30.00.
  static void ledgerOf120() {
    // The builder is not inserted; it just names the budget line that the ledger rows belong to.
    const BudgetLineBuilder line = aBudgetLine("J1", "120", "L", "A");
    aLedgerLine(line).debit(100_d).inPeriod(5).insert();
    aLedgerLine(line).credit(30_d).inPeriod(5).insert();
    // Each of the remaining four rows fails one condition: period 4, unposted, subsidiary A,
    // billing. The amounts all differ, so a wrongly counted row can be told from the result: the
    // unposted one would give 570.00 and the billing one 20.00.
    aLedgerLine(line).debit(1000_d).inPeriod(4).insert();
    aLedgerLine(line).debit(500_d).inPeriod(5).unposted().insert();
    aLedgerLine(line).debit(700_d).inPeriod(5).inSubsidiary("A").insert();
    aLedgerLine(line).credit(50_d).inPeriod(5).asBilling().insert();
  }
};

TEST_F(BudgetRevisionTest, ThePeriodColumnCountsPostedJobCostOfTheCurrentPeriodAsTheEngineDoes) {
  ledgerOf120();
  const Printed plain = printJ1({});
  // Without a period limit, cost to date is the 15,000.00 stored on the budget line, while the
  // Current FP column is summed from the ledger, 100.00 - 30.00.
  EXPECT_THAT(plain.rows, Contains("120 L A\tWork 120L\t25,000.00\t25,000.00\t________\t15,000.00\t70.00\t"));

  // Limited to the current period, the engine's cost to date is the same
  // ledger rows': the two columns agree.
  const Printed period = printJ1([](JCLimitsRecord& d) {
    d.SELECTEDFP = 1;
    d.FPFROM = vlt::Decimal(5);
    d.FPTO = vlt::Decimal(5);
  });
  const auto line = std::find_if(period.rows.begin(), period.rows.end(),
                                 [](const std::string& row) { return row.starts_with("120 L A\t"); });
  ASSERT_NE(line, period.rows.end());
  // Cell 5 is cost to date and cell 6 the current period. The first drops from 15,000.00 to 70.00
  // once the definition is limited to period 5.
  EXPECT_EQ(exportCells(*line)[5], "70.00");
  EXPECT_EQ(exportCells(*line)[6], "70.00");
}

TEST_F(BudgetRevisionTest, ExportsEveryBandOfAJobAndDropsUnfinishedLinesWithTheirPeriodCost) {
  ledgerOf120();
  aLedgerLine(aBudgetLine("J1", "121", "M", "B")).debit(200_d).inPeriod(5).insert();
  // 130 S is finished (cost to date 20,000 of 20,000 projected).
  aLedgerLine(aBudgetLine("J1", "130", "S", "A")).debit(999_d).inPeriod(5).insert();
  const std::uint32_t coid = aRow(Access_JCCOH)
                                 .with(&JCCOHRecord::JobID, std::string("J1"))
                                 .with(&JCCOHRecord::ChangeOrderID, std::string("CO1"))
                                 .with(&JCCOHRecord::Description, std::string("More fill"))
                                 .with(&JCCOHRecord::Status, std::string("Pending"))
                                 .insert()
                                 .COID;
  aRow(Access_JCCOD)
      .with(&JCCODRecord::JobID, std::string("J1"))
      .with(&JCCODRecord::CostCode, std::string("121MB"))
      .with(&JCCODRecord::ChangeOrderID, std::string("CO1"))
      .with(&JCCODRecord::COID, coid)
      .with(&JCCODRecord::BudgetRevisionAmt, 500_d)
      .insert();

  const Printed printed = printJ1([](JCLimitsRecord& d) {
    d.UNFINISHED = 1;
    d.COSTTYPESUMMARY = 1;
    d.CHANGEORDERDETAIL = 1;
  });
  // Totals trace back to the two lines left: 25,000 + 40,000 = 65,000 budget, 15,000 + 10,000 =
  // 25,000 cost and 70 + 200 = 270 for the period. The Earthwork subtotal appears twice, first for
  // 120 alone and then with 121 added. Its name is cut to 20 characters. The pending order of
  // 500.00 is listed under its line but does not raise the current budget of 40,000.00.
  EXPECT_THAT(printed.rows,
              ElementsAreArray(std::vector<std::string>{
                  "Test Company",
                  "Budget Revision Worksheet",
                  "",
                  "\t\t\tBudget",
                  "Cost Code\tDescription\tEstimate\tCurrent\tRevision\tCost To-Date\tCurrent FP\tMAY",
                  "J1  Alpha Tower",
                  "120 L A\tWork 120L\t25,000.00\t25,000.00\t________\t15,000.00\t70.00\t",
                  "Earthwork and Excava Subtotal:\t\t25,000.00\t25,000.00\t________\t15,000.00\t70.00\t",
                  "",
                  "121 M B\tWork 121M\t40,000.00\t40,000.00\t________\t10,000.00\t200.00\t",
                  "\tC/O: CO1 More fill    Pending\t\t500.00",
                  "121 Series Subtotal:\t\t40,000.00\t40,000.00\t________\t10,000.00\t200.00\t",
                  "",
                  "Earthwork and Excava Subtotal:\t\t65,000.00\t65,000.00\t________\t25,000.00\t270.00\t",
                  "",
                  "\tLabor Subtotal:\t25,000.00\t25,000.00\t\t15,000.00\t70.00",
                  "\tMaterial Subtotal:\t40,000.00\t40,000.00\t\t10,000.00\t200.00",
                  "Alpha Tower Job Totals:\t\t65,000.00\t65,000.00\t________\t25,000.00\t270.00\t",
                  "",
              }));
  // The export has no ruled boxes, so the place for handwriting is checked on the page body.
  const std::vector<std::string> body = printed.body();
  EXPECT_THAT(body, Contains(HasSubstr("|__________________|")));
  EXPECT_THAT(body, Contains(HasSubstr("Job Totals:")));
}

TEST_F(BudgetRevisionTest, SummarisesLabourBeforeTheSixthCostTypeNamedByTheCompany) {
  // Type B prints under the name set in UDCostType by the fixture. By letter it would come before
  // L, so the expected order shows that the summary does not simply sort the letters.
  aBudgetLine("J2", "210", "B")
      .withBudget(500_d)
      .withCostToDate(100_d)
      .withReportedCostAtCompletion(500_d)
      .with(&JCCostRecord::Description, std::string("Overhead"))
      .insert();
  aLedgerLine(aBudgetLine("J2", "210", "B")).debit(40_d).inPeriod(5).insert();
  const Printed printed = print(revision([](JCLimitsRecord& d) {
                                  d.SELECTEDJOBS = kSelectList;
                                  d.COSTTYPESUMMARY = 1;
                                }),
                                {.jobList = {"J2"}, .body = budgetRevisionBody});
  // Cost type rows start with an empty first cell, which sets them apart from the series
  // subtotals, whose caption stands in that cell.
  std::vector<std::string> typeRows;
  for (const std::string& row : printed.rows)
    if (row.starts_with("\t") && row.find("Subtotal:") != std::string::npos) typeRows.push_back(row);
  EXPECT_THAT(typeRows, ElementsAre("\tLabor Subtotal:\t10,000.00\t10,000.00\t\t2,000.00\t0.00",
                                    "\tOverhead Subtotal:\t500.00\t500.00\t\t100.00\t40.00"));
}

TEST_F(BudgetRevisionTest, TheRevisionColumnIsMarkedOnlyWhereARevisionIsWritten) {
  aRow(Access_JCCOD)
      .with(&JCCODRecord::JobID, std::string("J1"))
      .with(&JCCODRecord::CostCode, std::string("120LA"))
      .with(&JCCODRecord::ChangeOrderID, std::string("CO9"))
      .with(&JCCODRecord::COID,
            aRow(Access_JCCOH)
                .with(&JCCOHRecord::JobID, std::string("J1"))
                .with(&JCCOHRecord::ChangeOrderID, std::string("CO9"))
                .with(&JCCOHRecord::Status, std::string("Rejected"))
                .insert()
                .COID)
      .with(&JCCODRecord::BudgetRevisionAmt, 75_d)
      .insert();
  // No job list is given, and the options are combined so that each row kind in the table below
  // turns up in one run.
  const Printed printed = print(revision([](JCLimitsRecord& d) {
    d.PRINTORDER = 'G';
    d.COSTTYPESUMMARY = 1;
    d.CHANGEORDERDETAIL = 1;
    d.SKIP = 1;
    d.PRINTAMOUNTS = 1;
  }),
                                {.body = budgetRevisionBody});
  // Each row kind, told by its caption, and what its revision column holds.
  struct Kind {
    const char* name;
    std::function<bool(const std::vector<std::string>&)> is;
    const char* revision;
    int seen = 0;
  };
  // The kinds may overlap: "121 Series Subtotal:" also has a blank at index 3 and so matches the
  // line test. That does no harm as both expect the same mark; a new kind that overlaps needs the
  // same care.
  std::vector<Kind> kinds{
      {"line", [](const auto& c) { return c[0].size() > 4 && c[0][3] == ' ' && c[0][0] != 'G'; }, "________"},
      {"series", [](const auto& c) { return c[0].ends_with(" Subtotal:"); }, "________"},
      {"job", [](const auto& c) { return c[0].ends_with(" Job Totals:"); }, "________"},
      {"group code", [](const auto& c) { return c[0].starts_with("Group ") && c[0].ends_with(" Total:"); }, ""},
      {"cost type", [](const auto& c) { return c[0].empty() && c[1].ends_with(" Subtotal:"); }, ""},
      {"change order", [](const auto& c) { return c[0].empty() && c[1].starts_with("C/O: "); }, ""},
      {"grand", [](const auto& c) { return c[0] == "Grand Totals this Report"; }, ""},
  };
  // Skips the five heading rows: company, title, blank, and the two rows of column captions.
  for (const std::string& row : std::vector<std::string>(printed.rows.begin() + 5, printed.rows.end())) {
    const std::vector<std::string> c = exportCells(row);
    // Drops blank rows and job captions such as "J1  Alpha Tower", which would otherwise pass the
    // line test. It also makes c[1] valid for the predicates.
    if (c.size() < 4) continue;
    for (Kind& kind : kinds)
      if (kind.is(c)) {
        ++kind.seen;
        // A change order row ends at its amount and has just four cells, so a missing fifth cell
        // counts as an empty revision column.
        EXPECT_EQ(c.size() > 4 ? c[4] : std::string(), kind.revision) << kind.name << ": " << row;
      }
  }
  // Without this check a kind that is no longer printed, or whose caption changed, would pass
  // unnoticed.
  for (const Kind& kind : kinds) EXPECT_GT(kind.seen, 0) << "no " << kind.name << " row";
}

TEST_F(BudgetRevisionTest, SpecialCostsMarkThePageCaptionAndTheExportHeading) {
  // The asterisk is expected in both outputs, but the captions are separate texts: "Cost To-Date*"
  // in the export and "Cost to-Date*" on the page.
  const Printed printed = printJ1([](JCLimitsRecord& d) { d.ECJOURNAL = 1; });
  EXPECT_EQ(printed.rows[4], "Cost Code\tDescription\tEstimate\tCurrent\tRevision\tCost To-Date*\tCurrent FP\tMAY");
  EXPECT_THAT(pageRows(printed.pages.front()), Contains(HasSubstr("Cost to-Date*")));
  EXPECT_THAT(pageRows(printed.pages.front()), Contains(HasSubstr("Fiscal Period MAY")));
}

TEST_F(BudgetRevisionTest, AFailedCalculationIsMarkedAndAddsNothing) {
  aLedgerLine(aBudgetLine("J2", "200", "L")).debit(40_d).inPeriod(5).insert();
  // A definition that is not saved: the engine cannot read its options.
  JCLimitsRecord unsaved = newAnalysisDefinition("ABC");
  // The walk still works, since print() is handed the record itself; it is the calculation that
  // goes by the saved definition.
  unsaved.LimitID = 999;
  unsaved.ANALYSISTYPE = 'E';
  unsaved.SELECTEDJOBS = kSelectList;
  const Printed printed = print(unsaved, {.jobList = {"J2"}, .body = budgetRevisionBody});
  // The line keeps its budget of 10,000.00 and its ledger cost of 40.00, but cost to date shows
  // 0.00 instead of the stored 2,000.00, and the last column carries the mark.
  EXPECT_THAT(printed.rows, Contains("200 L\tWork 200L\t10,000.00\t10,000.00\t________\t0.00\t40.00\tNot calculated"));
  // Even the amounts that could be printed on the line are held back from the job totals, so a
  // failed line cannot lead to a total that looks complete.
  EXPECT_THAT(printed.rows, Contains("Beta Plaza Job Totals:\t\t0.00\t0.00\t________\t0.00\t0.00\t"));
}

}  // namespace
}  // namespace vltjc::testing
