// Equipment usage by job on the summary family's company: the machines' usage
// lines of W1, W2 and W3 (closed), the sign and rate of a line, both
// groupings at each detail level, the tests of a definition, and the data
// notice that ends with every run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/data/tables/eq.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/data_message.h"
#include "reportdefs/analysis_definition.h"
#include "reports/listings/equipment_usage.h"
#include "reports/listings/equipment_usage_rows.h"
#include "recording_listing.h"
#include "support/builders.h"
#include "wip_fixture.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using ::testing::ElementsAre;
using vlt::operator""_d;

// Fills a ledger record in memory and never inserts it, so usageRow can be tried without a
// company. The unit has ten characters because the last checks of the test expect it cut to eight,
// "HOURS-LO".
GLTransRecord usageLine(const char* side, const vlt::Decimal& amount, const vlt::Decimal& hours) {
  GLTransRecord line{};
  line.JobID = "W1";
  line.CodeTypeGroup = "200E";
  line.EquipmentID = "DZ1";
  line.CreditDebit = side;
  line.Amount = amount;
  line.SubsidiaryQuantity = hours;
  line.SubsidiaryUnit = "HOURS-LONG";
  return line;
}

// usageRow works on the record and the names it is given: the side sets the sign of quantity and
// amount together, and the rate comes from dividing one by the other. The last argument picks the
// grouping, false for equipment and true for cost code.
TEST(UsageRows, TakeTheSignOfTheirSideAndARateOfAmountPerUnit) {
  struct Case {
    const char* side;
    vlt::Decimal amount, hours;
    const char* quantity;
    const char* signedAmount;
    const char* rate;
  };
  // The third case divides 100 by 3 and expects 33.33, so the rate is held to two places. The last
  // has zero hours and must give a rate of 0 instead of dividing, while its amount of 50 is kept.
  const Case cases[] = {
      {"C", 300_d, 4_d, "4", "300", "75"},
      {"D", 300_d, 4_d, "-4", "-300", "75"},   // both negated: the rate stays positive
      {" ", 100_d, 3_d, "-3", "-100", "33.33"},  // any side but "C" is a debit; the rate rounds
      {"C", 50_d, 0_d, "0", "50", "0"},         // no units: no rate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.side) + " " + c.amount.toString());
    const UsageRow row = usageRow(usageLine(c.side, c.amount, c.hours), "Job", "Dozer work", "Dozer", false);
    // The expected figures are parsed to decimals, so the comparison is of values and not of how
    // they are written.
    EXPECT_EQ(row.quantity, vlt::Decimal::parse(c.quantity).value());
    EXPECT_EQ(row.amount, vlt::Decimal::parse(c.signedAmount).value());
    EXPECT_EQ(row.rate, vlt::Decimal::parse(c.rate).value());
  }
  // Whichever of machine and cost code is not the group moves into the description, its ID in
  // parentheses before its name. Grouped by equipment the key is DZ1 and the text names 200E;
  // grouped by code the two change places.
  const UsageRow byEquipment = usageRow(usageLine("C", 1_d, 1_d), "Job", "Dozer work", "Dozer", false);
  EXPECT_EQ(byEquipment.groupKey, "DZ1");
  EXPECT_EQ(byEquipment.description, "(200E) Dozer work");
  EXPECT_EQ(byEquipment.unit, "HOURS-LO");
  const UsageRow byCode = usageRow(usageLine("C", 1_d, 1_d), "Job", "Dozer work", "Dozer", true);
  EXPECT_EQ(byCode.groupKey, "200E");
  EXPECT_EQ(byCode.groupName, "Dozer work");
  EXPECT_EQ(byCode.description, "(DZ1) Dozer");
}

// W1: the dozer twice and a line without a machine; W2: the loader; W3
// (closed): the dozer. One line of W1 is of another category.
class UsageReport : public WipCompany {
 protected:
  // The signed lines give 400 + 200 - 50 = 550 for W1, 90 for W2 and 70 for W3, and the tests
  // below rest on these sums. W1's lines are inserted out of date order, so a detail listing in
  // date order shows that the report sorted them.
  UsageReport() {
    machine("DZ1", "Dozer");
    machine("LD2", "Loader");
    vlt::test::aBudgetLine("W1", "200", "E").with(&JCCostRecord::Description, std::string("Site grading")).insert();
    vlt::test::aBudgetLine("W2", "300", "E").with(&JCCostRecord::Description, std::string("Backfill")).insert();
    usage("W1", "200", "DZ1", "C", 400_d, 4_d, wipDay(3, 9), 3);
    usage("W1", "200", "DZ1", "C", 200_d, 2_d, wipDay(3, 2), 3);
    usage("W1", "200", "", "D", 50_d, 1_d, wipDay(3, 5), 3);
    usage("W2", "300", "LD2", "C", 90_d, 1_d, wipDay(4, 1), 4);
    usage("W3", "200", "DZ1", "C", 70_d, 1_d, wipDay(4, 2), 4);
    // Category ".E" must keep this line out of every total. If it were counted, W1 would come to
    // 1,549.00 instead of 550.00.
    usage("W1", "200", "DZ1", "C", 999_d, 9_d, wipDay(3, 3), 3, ".E");
    // The masks are taken from the builder rather than spelled out, so the expected rows follow
    // whatever form it gives a cost code. Nothing is inserted here.
    grading_ = vlt::clip(vlt::test::aBudgetLine("W1", "200", "E").entryMask());
    backfill_ = vlt::clip(vlt::test::aBudgetLine("W2", "300", "E").entryMask());
  }
  std::string grading_, backfill_;  // the budget lines' entry masks
  // The user field follows from the ID: DZ1 gets "Track" and LD2 gets "Wheel". The user field case
  // of the selection test depends on this split, so a new machine whose ID starts with D would
  // join the "track" selection.
  static void machine(const char* id, const char* description) {
    vlt::test::aRow(EQHeader)
        .with(&EQHeaderRecord::EquipmentID, std::string(id))
        .with(&EQHeaderRecord::Description, std::string(description))
        .with(&EQHeaderRecord::UD2, std::string(id[0] == 'D' ? "Track" : "Wheel"))
        .insert();
  }
  // Inserts one ledger line. CodeTypeGroup has to be the same entry mask that the budget line of
  // this job and code has, type "E", since that is the code the report prints. The category
  // defaults to ".I", the one the report counts.
  static void usage(const char* job, const char* code, const char* machine, const char* side, const vlt::Decimal& amount,
                    const vlt::Decimal& hours, std::int32_t day, int period, const char* category = ".I") {
    vlt::test::aRow(GLTrans)
        .with(&GLTransRecord::JobID, std::string(job))
        .with(&GLTransRecord::CostCode, std::string(code))
        .with(&GLTransRecord::CodeTypeGroup, vlt::test::aBudgetLine(job, code, "E").entryMask())
        .with(&GLTransRecord::EquipmentID, std::string(machine))
        .with(&GLTransRecord::CostCategory, std::string(category))
        .with(&GLTransRecord::CreditDebit, std::string(side))
        .with(&GLTransRecord::Amount, amount)
        .with(&GLTransRecord::SubsidiaryQuantity, hours)
        .with(&GLTransRecord::SubsidiaryUnit, std::string("HRS"))
        .with(&GLTransRecord::TransDate, day)
        .with(&GLTransRecord::FiscalPeriod, vlt::Decimal(period))
        .insert();
  }
  // Saves a definition of this report. The change runs last, so a test can override any of the
  // values set before it, and an empty function leaves them as they are.
  JCLimitsRecord definition(const char* level, const char* grouping,
                            const std::function<void(JCLimitsRecord&)>& change = {}) {
    return saved([&](JCLimitsRecord& d) {
      d.REPORT = std::string(kEquipmentUsage);
      d.BONDINGFORMAT = level;
      d.DETAILSUMMARY = grouping;
      d.UNFINISHED = 1;  // "Print Inactive Jobs"
      if (change) change(d);
    });
  }
  // Runs the listing body through a recorder that fills rows by reference, so the rows are there
  // even when nothing was printed.
  std::vector<std::string> exported(const JCLimitsRecord& d) {
    std::vector<std::string> rows;
    const WipPrint out = print(d, [&rows](std::vector<std::string>&) {
      RecordingListing body(equipmentUsageBody(), rows);
      runListingReport(body);
    });
    // A run that selects nothing may end without a printout. It passes as long as no more than the
    // four heading rows came out; with more rows than that, a run that was not made is a failure.
    EXPECT_TRUE(out.made || rows.size() <= 4) << out.error;
    return rows;
  }
  // The rows between the column heads and the end.
  static std::vector<std::string> body(const std::vector<std::string>& rows) {
    // The first four rows are the company, the title, an empty row and the column heads. With four
    // rows or fewer the result is empty, which also keeps the iterator within the vector.
    return rows.size() > 4 ? std::vector<std::string>(rows.begin() + 4, rows.end()) : std::vector<std::string>{};
  }
};

// The blank machine sorts ahead of DZ1, and its debit prints with a negative quantity and amount
// but a positive rate. The totals build up as -50 + 600 = 550 for W1, then + 90 = 640. W3 is
// absent because it is closed and PRINTNOTES is not set.
TEST_F(UsageReport, DetailByEquipmentGivesTheBlankMachineAGroupOfItsOwn) {
  const std::vector<std::string> rows = exported(definition("D", "E"));
  ASSERT_GE(rows.size(), 4u);
  const std::string grading = "(" + grading_ + ") Site grading", backfill = "(" + backfill_ + ") Backfill";
  EXPECT_THAT(std::vector<std::string>(rows.begin(), rows.begin() + 4),
              ElementsAre("Test Company", "Equipment Usage by Job", "", "\t\tDate\tCost Code\tQuantity\tUnit\tRate\tAmount"));
  EXPECT_THAT(body(rows),
              ElementsAre("Job W1 - Job W1", "\tEquipment (none)",
                          "\t\t03/05/26\t" + grading + "\t-1.00\tHRS\t50.00\t-50.00",
                          "\t\t\t\tTotal for Equipment (none):\t\t\t-50.00", "\tEquipment DZ1 - Dozer",
                          "\t\t03/02/26\t" + grading + "\t2.00\tHRS\t100.00\t200.00",
                          "\t\t03/09/26\t" + grading + "\t4.00\tHRS\t100.00\t400.00",
                          "\t\t\t\tTotal for Equipment DZ1:\t\t\t600.00", "\t\t\t\tTotal for Job W1:\t\t\t550.00",
                          "Job W2 - Job W2", "\tEquipment LD2 - Loader",
                          "\t\t04/01/26\t" + backfill + "\t1.00\tHRS\t90.00\t90.00",
                          "\t\t\t\tTotal for Equipment LD2:\t\t\t90.00", "\t\t\t\tTotal for Job W2:\t\t\t90.00",
                          "\t\t\t\tGrand Total:\t\t\t640.00"));
}

// A blank level must behave as "S". PRINTNOTES lets the closed W3 in, so the grand total is 550 +
// 90 + 70 = 710.
TEST_F(UsageReport, SummaryAndBlankLevelsPrintTheTotalsAlone) {
  for (const char* level : {"S", ""}) {
    SCOPED_TRACE(std::string("level \"") + level + "\"");
    const std::vector<std::string> rows = exported(definition(level, "C", [](JCLimitsRecord& d) { d.PRINTNOTES = 1; }));
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[3], "\t\tAmount");
    // Grouped by cost code, the dozer's lines and the line without a machine fall into one group,
    // 600 - 50 = 550, where grouping by equipment keeps them apart.
    EXPECT_THAT(body(rows), ElementsAre("Job W1 - Job W1", "\tTotal for Cost Code " + grading_ + ":\t550.00",
                                        "\tTotal for Job W1:\t550.00", "Job W2 - Job W2",
                                        "\tTotal for Cost Code " + backfill_ + ":\t90.00", "\tTotal for Job W2:\t90.00",
                                        "Job W3 - Job W3", "\tTotal for Cost Code " + grading_ + ":\t70.00",
                                        "\tTotal for Job W3:\t70.00", "\tGrand Total:\t710.00"));
  }
}

// Reads the printed page instead of the export. The page carries the amount on the group's heading
// line, where the export writes a "Total for" row.
TEST_F(UsageReport, SummaryPagesShowEachGroupsHeadingBesideItsAmount) {
  const WipPrint out = print(definition("S", "E"), [](std::vector<std::string>&) { PrintEquipmentUsageByJob(); });
  ASSERT_TRUE(out.made) << out.error;
  const std::vector<std::string> page = lines(out.text);
  EXPECT_THAT(numbers(page[lineAt(page, "Equipment DZ1 - Dozer")]), ElementsAre("600.00"));
  EXPECT_NE(lineAt(page, "Equipment (none)"), page.size());
  EXPECT_EQ(out.text.find("Site grading"), std::string::npos) << "no detail lines";
  EXPECT_THAT(numbers(page[lineAt(page, "Grand Total:")]), ElementsAre("640.00"));
}

// With a single job the grand total would only repeat the job's total, so the rows end at the job.
TEST_F(UsageReport, OneJobPrintsNoGrandTotal) {
  const std::vector<std::string> rows = exported(definition("S", "E", [](JCLimitsRecord& d) {
    d.SELECTEDJOBS = kSelectRange;
    d.JobFrom = "w2";  // the definition's case does not matter
    d.JobTo = "w2";
  }));
  EXPECT_THAT(body(rows), ElementsAre("Job W2 - Job W2", "\tTotal for Equipment LD2:\t90.00", "\tTotal for Job W2:\t90.00"));
}

// The job's W totals a definition's tests leave, from the export.
std::vector<std::string> jobTotals(const std::vector<std::string>& rows) {
  // The summary export puts one tab before a job's total and the detail export puts four, so this
  // finds totals only in rows of a summary definition. The tab is cut off before comparing.
  std::vector<std::string> totals;
  for (const std::string& row : rows)
    if (row.starts_with("\tTotal for Job")) totals.push_back(row.substr(1));
  return totals;
}

TEST_F(UsageReport, SelectsByEachTestOfTheDefinition) {
  struct Case {
    const char* name;
    std::function<void(JCLimitsRecord&)> change;
    std::vector<std::string> totals;
    std::vector<std::pair<std::string, std::string>> listRows = {};
  };
  const auto total = [](const char* job, const char* amount) {
    return std::string("Total for Job ") + job + ":\t" + amount;
  };
  // Each case starts from the same summary by equipment, where W1 is 550 and W2 is 90, and changes
  // one test. The cost-code list and the user field also need list rows, which are kept apart from
  // the definition and so are given separately.
  const std::vector<Case> cases = {
      {"closed jobs left out", {}, {total("W1", "550.00"), total("W2", "90.00")}},
      {"closed jobs in", [](JCLimitsRecord& d) { d.PRINTNOTES = 1; },
       {total("W1", "550.00"), total("W2", "90.00"), total("W3", "70.00")}},
      {"blank equipment range takes every line",
       [](JCLimitsRecord& d) { d.SELECTEDEQUIPMENT = kSelectRange; },
       {total("W1", "550.00"), total("W2", "90.00")}},
      {"equipment range in lower case", [](JCLimitsRecord& d) {
         // The range drops the line without a machine, so its -50 goes and W1 rises from 550 to
         // 600. W2 used only the loader and disappears.
         d.SELECTEDEQUIPMENT = kSelectRange;
         d.EQFROM = "dz1";
         d.EQTO = "dz1";
       }, {total("W1", "600.00")}},
      {"range from after to selects nothing", [](JCLimitsRecord& d) {
         // LD2 sorts after DZ1, so no ID lies in the range. The ends are not swapped.
         d.SELECTEDEQUIPMENT = kSelectRange;
         d.EQFROM = "LD2";
         d.EQTO = "DZ1";
       }, {}},
      {"empty equipment list selects nothing", [](JCLimitsRecord& d) { d.SELECTEDEQUIPMENT = kSelectList; }, {}},
      {"dates, no end", [](JCLimitsRecord& d) {
         // From March 4 on, W1 keeps 400 and -50 and loses the 200 of March 2, which leaves 350.
         // The end date stays unset and must not limit anything.
         d.SELECTEDDATES = 1;
         d.DATEFROM = wipDay(3, 4);
       }, {total("W1", "350.00"), total("W2", "90.00")}},
      {"fiscal period 4 only", [](JCLimitsRecord& d) {
         d.SELECTEDFP = 1;
         d.FPFROM = vlt::Decimal(4);
         d.FPTO = vlt::Decimal(4);
       }, {total("W2", "90.00")}},
      {"cost-code list", [](JCLimitsRecord& d) { d.SELECTEDCOSTCODES = kSelectList; }, {total("W2", "90.00")},
       {{std::string(list_type::CostCodes), "300"}}},
      {"equipment user field", {}, {total("W1", "600.00")}, {{"EQHeaderUD", "track"}}},
      {"project manager 12", [](JCLimitsRecord& d) { d.ManagerID = 12; }, {total("W2", "90.00")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JCLimitsRecord d = definition("S", "E", c.change);
    // The rows are tied to the definition by its LimitID, so it must be saved before them, and
    // they must exist before the export reads it. The number 2 goes with the field UD2 that
    // machine() fills; "track" also has to match "Track".
    for (const auto& [type, value] : c.listRows) addListRow(d.LimitID, type, value, type == "EQHeaderUD" ? 2 : 0);
    EXPECT_EQ(jobTotals(exported(d)), c.totals);
  }
}

// Each definition adds a test that every line passes, which changes how the ledger is read but not
// what is selected. The detail level is used so that the order of the lines is compared as well as
// the sums.
TEST_F(UsageReport, GathersTheSameRowsWhateverTheLedgerIsReadBy) {
  std::vector<std::vector<std::string>> seen;
  const auto wide = [](JCLimitsRecord& d) { d.PRINTNOTES = 1; };
  const std::vector<std::function<void(JCLimitsRecord&)>> orders = {
      wide,
      [&](JCLimitsRecord& d) { wide(d); d.SELECTEDFP = 1; d.FPFROM = vlt::Decimal(1); },
      [&](JCLimitsRecord& d) { wide(d); d.SELECTEDDATES = 1; d.DATEFROM = wipDay(1, 1); },
      [&](JCLimitsRecord& d) { wide(d); d.SELECTEDEQUIPMENT = kSelectRange; },
  };
  std::vector<UsageReadOrder> read;
  for (const auto& order : orders) {
    const JCLimitsRecord d = definition("D", "E", order);
    read.push_back(usageReadOrder(d, false));
    seen.push_back(exported(d));
  }
  // Without this check the comparison below could pass with all four runs reading the ledger in
  // the same way.
  EXPECT_THAT(read, ElementsAre(UsageReadOrder::Jobs, UsageReadOrder::FiscalPeriods, UsageReadOrder::Dates,
                                UsageReadOrder::Equipment));
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(body(seen[i]), body(seen[0])) << i;
}

TEST_F(UsageReport, TheDataNoticeEndsWithEveryRun) {
  struct Case {
    const char* name;
    std::function<void(JCLimitsRecord&)> change;
    bool otherDefinition = false;
  };
  // The last three cases each end early at a different point: no line gathered, no job left after
  // the manager test, and no definition to read. The notice must be gone after each of them too.
  const std::vector<Case> cases = {
      {"printed", {}},
      {"nothing gathered", [](JCLimitsRecord& d) { d.SELECTEDJOBS = kSelectList; }},
      {"no job left by the managers", [](JCLimitsRecord& d) { d.ManagerID = 77; }},
      {"no definition found", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JCLimitsRecord d = definition("D", "E", c.change);
    // Only the copy in memory is changed, after saving, so the run asks for an ID that was not
    // saved here.
    if (c.otherDefinition) d.LimitID += 100;
    print(d, [](std::vector<std::string>&) { PrintEquipmentUsageByJob(); });
    EXPECT_EQ(vlt::suite::DataMessage::running(), 0);
  }
}

}  // namespace
}  // namespace vltjc::test
