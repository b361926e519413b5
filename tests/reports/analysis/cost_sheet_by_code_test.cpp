// The job cost sheet by cost code over the small company of
// analysis_fixture.h, with ledger lines on J1's codes:
//   120 L A  a labour debit of 1,000.00 for 40 hours and a credit of 200.00
//            for 8 hours; a second budget line of code 120, type B group C,
//            budget 5,000.00, shares its summary line;
//   121 M B  cost 10,000.00 stored, no ledger line;
//   140 G    budget 500.00, no cost: in the summary only.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cost_sheet_fixture.h"
#include "platform/data/tables/all.h"
#include "platform/data/tables/in.h"
#include "platform/runtime/datetime.h"
#include "reports/analysis/cost_sheet_by_code.h"
#include "reports/detail/line_descriptions.h"
#include "support/builders.h"
#include "support/driver.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using namespace vlt::test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using vlt::operator""_d;

// Page header 850 below the top margin; the analyses' footer of 780 above
// the bottom one.
constexpr SheetPage kCodeSheetPage{1250, 1180};

// Prints the job cost sheet by cost code and compares its body text with the expected sheet, first
// for J1 in full and then for single options. The constructor adds J1's ledger and budget lines,
// and printCodes() saves a definition of kind O and prints it with this sheet's body and page
// margins. Other tests cover page breaks, shading, cancelling and unposted time sheets. A second
// fixture class checks the text of single ledger lines without printing a sheet.
class CostSheetByCodeTest : public CostSheetTest {
 protected:
  CostSheetByCodeTest() {
    // This builder is not inserted; it names the budget line that the two ledger lines below
    // belong to.
    const BudgetLineBuilder labour = aBudgetLine("J1", "120", "L", "A");
    // The 1,000.00 over 40 hours gives the unit cost of 25.00 in the expected row, and the
    // credit's 200.00 over 8 hours gives the same.
    aLedgerLine(labour).debit(1000_d).units(40_d).on(vlt::date(3, 1, 2024)).with(&GLTransRecord::Description, std::string("Week 9")).insert();
    aLedgerLine(labour).credit(200_d).units(8_d).on(vlt::date(3, 2, 2024)).with(&GLTransRecord::Description, std::string("Correction")).insert();
    // Type B with group C falls in the rented equipment column, so code 120 shows 25,000.00 labour
    // plus 5,000.00 rented, 30,000.00 in total.
    aBudgetLine("J1", "120", "B", "C").withBudget(5000_d).insert();
    aBudgetLine("J1", "140", "G", "").withBudget(500_d).insert();
  }

  // Without arguments it prints the definition as savedAnalysis makes it, for the jobs which that
  // selects.
  Printed printCodes(const std::function<void(JCLimitsRecord&)>& change = {}, PrintOptions options = {}) {
    return printSheet(costSheetByCodeBody, kCodeSheetPage, savedAnalysis('O', change), options);
  }
};

// The figures can be checked by hand. The budgets 30,000, 40,000, 15,000 and 500 add up to 85,500;
// the costs 15,000, 10,000 and 20,000 add up to 45,000; the remaining budget is the difference,
// 40,500. Percent complete is cost over budget and is not capped: code 130 has 20,000 over 15,000,
// which gives 133.33% and a negative difference of 5,000.
const std::vector<std::string> kAlphaSheet{
    "Job J1 Alpha Tower",
    "Budget Amounts",
    "Labor Equipment Equipment Total",
    "Code Description Cost Code Regular Owned Rented Material Subcontracts General Budget",
    // Labour (group A) and rented equipment (group C) of one code: one line.
    "Work 120L 120 25 000.00 0.00 5 000.00 0.00 0.00 0.00 30 000.00",
    "Work 121M 121 0.00 0.00 0.00 40 000.00 0.00 0.00 40 000.00",
    "Work 130S 130 0.00 0.00 0.00 0.00 15 000.00 0.00 15 000.00",
    "140 0.00 0.00 0.00 0.00 0.00 500.00 500.00",
    "Budget Amount Totals: 25 000.00 0.00 5 000.00 40 000.00 15 000.00 500.00 85 500.00",
    "Current Contract: 100 000.00",
    "Cost to Date: 45 000.00",
    "Remaining Budget: 40 500.00",
    "Cost Qty or Hour Hour Hour Material Labor Equipment Equipment",
    "Description Date Code Hours Cost Cost Cost Qty Cost Regular Owned Rented Material Subcontracts General Total",
    "Work 120L 120",
    "Week 9 3/01/24 120LA 40.00 25.00 0.00 0.00 0.00 1 000.00 0.00 0.00 0.00 0.00 0.00 1 000.00",
    // A credit lowers: negative amount and hours, the unit cost of the two.
    "Correction 3/02/24 120LA -8.00 25.00 0.00 0.00 0.00 -200.00 0.00 0.00 0.00 0.00 0.00 -200.00",
    // The code's costs are its lines' stored cost, not the rows above.
    "Cost Code: 120 Budget: 25 000.00 0.00 5 000.00 0.00 0.00 0.00 30 000.00",
    "Percent Complete: 50.00% Costs: 15 000.00 0.00 0.00 0.00 0.00 0.00 15 000.00",
    "Difference: 10 000.00 0.00 5 000.00 0.00 0.00 0.00 15 000.00",
    // Costs without a ledger line: the code's sheet without rows.
    "Work 121M 121",
    "Cost Code: 121 Budget: 0.00 0.00 0.00 40 000.00 0.00 0.00 40 000.00",
    "Percent Complete: 25.00% Costs: 0.00 0.00 0.00 10 000.00 0.00 0.00 10 000.00",
    "Difference: 0.00 0.00 0.00 30 000.00 0.00 0.00 30 000.00",
    "Work 130S 130",
    "Cost Code: 130 Budget: 0.00 0.00 0.00 0.00 15 000.00 0.00 15 000.00",
    "Percent Complete: 133.33% Costs: 0.00 0.00 0.00 0.00 20 000.00 0.00 20 000.00",
    "Difference: 0.00 0.00 0.00 0.00 -5 000.00 0.00 -5 000.00",
    // Code 140 has no costs: no sheet.
};

TEST_F(CostSheetByCodeTest, SummarisesEachCodeByCostTypeThenListsTheLedgerOfCodesWithCosts) {
  // The job selection is set twice, as SELECTEDJOBS in the definition and as the job list in the
  // print options.
  const Printed printed = printCodes([](JCLimitsRecord& d) { d.SELECTEDJOBS = 2; }, {.jobList = {"J1"}});
  EXPECT_TRUE(printed.completed);
  EXPECT_THAT(printed.body(), ::testing::ElementsAreArray(kAlphaSheet));
  EXPECT_TRUE(printed.rows.empty()) << "the sheet has no export";
}

TEST_F(CostSheetByCodeTest, ACostToDateExceptionLimitsNothing) {
  // Every line's cost is below the exception, which the other analyses
  // would take as leaving them all out.
  const Printed printed = printCodes(
      [](JCLimitsRecord& d) {
        d.SELECTEDJOBS = 2;
        // Far above the largest line cost of 20,000.00, so a sheet that applied the exception
        // would lose its lines and differ from the expected one.
        d.CTDEXCEPTION = 1000000;
      },
      {.jobList = {"J1"}});
  EXPECT_THAT(printed.body(), ::testing::ElementsAreArray(kAlphaSheet));
}

TEST_F(CostSheetByCodeTest, NewPageForEachJobBreaksBetweenJobsNeverAfterTheLast) {
  const Printed together = printCodes();
  // Without the option both jobs fit on one page, so the two pages below come from PAGINATEJOBS
  // and not from a full page.
  ASSERT_EQ(together.pages.size(), 1u);
  const Printed paged = printCodes([](JCLimitsRecord& d) { d.PAGINATEJOBS = 1; });
  ASSERT_EQ(paged.bodies.size(), 2u) << "J1 and J2 (J3 is closed), and no empty page after J2";
  EXPECT_EQ(paged.bodies[0].front(), "Job J1 Alpha Tower");
  EXPECT_EQ(paged.bodies[1].front(), "Job J2 Beta Plaza");
}

TEST_F(CostSheetByCodeTest, ReadabilityBarsStartAgainForEachCode) {
  // Two transactions under 120 and two under 121: each code's first three
  // rows are shaded, so all four are; bars that ran on would leave the
  // fourth plain.
  const BudgetLineBuilder material = aBudgetLine("J1", "121", "M", "B");
  aLedgerLine(material).debit(300_d).units(10_d).insert();
  aLedgerLine(material).debit(400_d).units(20_d).insert();
  // Counts filled boxes over all pages. Other items give a null pointer from get_if, and boxes
  // without a fill are passed over.
  const auto shaded = [](const Printed& printed) {
    int boxes = 0;
    for (const vlt::report::Page& page : printed.pages)
      for (const vlt::report::Item& item : page.items)
        if (const auto* box = std::get_if<vlt::report::BoxItem>(&item); box && box->fill) ++boxes;
    return boxes;
  };
  const auto only = [](JCLimitsRecord& d) {
    d.SELECTEDJOBS = 2;
    d.COLORBARS = 1;
  };
  EXPECT_EQ(shaded(printCodes(only, {.jobList = {"J1"}})), 4);
  // The same sheet without COLORBARS has no filled box, which shows that the four counted above
  // are bars alone.
  EXPECT_EQ(shaded(printCodes([](JCLimitsRecord& d) { d.SELECTEDJOBS = 2; }, {.jobList = {"J1"}})), 0);
}

TEST_F(CostSheetByCodeTest, ACancelledRunStopsBeforeTheNextJob) {
  // The cancel comes after one job, so J1's part stays in the body although the run reports that
  // it did not complete.
  const Printed printed = printCodes({}, {.jobsBeforeCancel = 1});
  EXPECT_FALSE(printed.completed);
  const std::vector<std::string> body = printed.body();
  EXPECT_THAT(body, ::testing::Contains("Job J1 Alpha Tower"));
  EXPECT_THAT(body, ::testing::Not(::testing::Contains("Job J2 Beta Plaza")));
}

TEST_F(CostSheetByCodeTest, UnpostedTimeSheetsOfNonRepeatingBatchesOnlyWhenAsked) {
  // J2's labour line: 2,000.00 stored; 300.00 waits in a batch posted once,
  // 700.00 in a repeating one.
  aRow(PRBATCH).with(&PRBATCHRecord::BatchID, 1).insert();
  // A time sheet line reaches its batch through its header: sheet 11 belongs to batch 1, and sheet
  // 12 to this repeating batch.
  aRow(PRBATCH).with(&PRBATCHRecord::BatchID, 2).with(&PRBATCHRecord::Repeating, 1).insert();
  aRow(PRTIMHD).with(&PRTIMHDRecord::BatchID, "1").with(&PRTIMHDRecord::TimesheetID, 11).insert();
  aRow(PRTIMHD).with(&PRTIMHDRecord::BatchID, "2").with(&PRTIMHDRecord::TimesheetID, 12).insert();
  const BudgetLineBuilder labour = aBudgetLine("J2", "200", "L", "");
  // The two pay amounts, 250.00 and 50.00, count together as the 300.00 of the batch posted once.
  aTimeSheetLine(11, labour).pay(250_d, 50_d).insert();
  aTimeSheetLine(12, labour).pay(700_d).insert();
  struct Case {
    int option;
    const char* costs;
  };
  // Option 0 leaves unposted time out, option 1 adds both batches (2,000 + 300 + 700 = 3,000), and
  // option 2 adds only the batch that does not repeat (2,000 + 300 = 2,300).
  for (const Case& c : {Case{0, "2 000.00"}, Case{1, "3 000.00"}, Case{2, "2 300.00"}}) {
    const Printed printed = printCodes(
        [&](JCLimitsRecord& d) {
          d.SELECTEDJOBS = 2;
          d.UDJOURNAL1 = static_cast<std::uint8_t>(c.option);
        },
        {.jobList = {"J2"}});
    EXPECT_THAT(printed.body(), ::testing::Contains(std::string("Cost to Date: ") + c.costs)) << c.option;
  }
}

// The descriptions of the cost sheet's transactions, each step cut to 40.
class CostSheetDescriptionTest : public CostSheetTest {};

// Runs costSheetLineText over a table of ledger lines, each built to show one rule of the text.
// The records inserted first are those the lines refer to; numbers left out of them, such as
// vendor 99, employee 46 and item ZZ9, test the texts for missing records.
TEST_F(CostSheetDescriptionTest, NamesThePartyTheReferencesAndTheItem) {
  aRow(APVendor).with(&APVendorRecord::VendorID, 12u).with(&APVendorRecord::VendorName, std::string("Northern Supply Company")).insert();
  aRow(ARCust).with(&ARCustRecord::CustomerID, 3u).with(&ARCustRecord::CustomerName, std::string("Harbor Holdings")).insert();
  aRow(PREmp)
      .with(&PREmpRecord::EMPLOYEEID, std::uint16_t{45})
      .with(&PREmpRecord::LastName, std::string("Smith"))
      .with(&PREmpRecord::FirstName, std::string("John"))
      .insert();
  aRow(INMaster).with(&INMasterRecord::ItemID, std::string("AB100")).with(&INMasterRecord::Description, std::string("Pipe")).insert();
  // The insert returns the stored record, whose InvoiceID the cases below need to point their
  // lines at this invoice.
  const std::uint32_t invoice = aRow(APInv).with(&APInvRecord::InvoiceNumber, std::string("A-17")).insert().InvoiceID;
  const std::uint32_t billing = aRow(ARInv).with(&ARInvRecord::InvoiceNo, std::string("B-5")).insert().InvoiceID;

  struct Case {
    const char* name;
    // Sets just the fields that matter to its case, on a line that is otherwise blank apart from
    // its journal.
    std::function<void(GLTransRecord&)> line;
    const char* text;
  };
  const auto described = [](const char* text) {
    return [text](GLTransRecord& l) { l.Description = text; };
  };
  const std::vector<Case> cases{
      {"no party: one leading blank", described("Concrete"), " Concrete"},
      {"vendor: ten characters of its name",
       [&](GLTransRecord& l) {
         l.VendorID = 12;
         l.Description = "Concrete";
       },
       "(12) Northern S - Concrete"},
      {"vendor and customer",
       [&](GLTransRecord& l) {
         // With two parties the vendor comes first, and each name is cut to ten characters by
         // itself.
         l.VendorID = 12;
         l.CustomerID = 3;
         l.Description = "Rebate";
       },
       "(12) Northern S -(3) Harbor Hol - Rebate"},
      {"a vendor not on file",
       [&](GLTransRecord& l) {
         l.VendorID = 99;
         l.Description = "Concrete";
       },
       "(99) Unknown - Concrete"},
      {"employee: last name and initial",
       [&](GLTransRecord& l) {
         l.EmployeeID = 45;
         l.Description = "Framing";
       },
       "(45) Smith, J. - Framing"},
      {"EMP( replaces the party",
       [&](GLTransRecord& l) {
         // The vendor is set on purpose: its name must not appear once the description holds an
         // employee reference.
         l.VendorID = 12;
         l.Description = "Payroll EMP(45)";
       },
       "Payroll EMP(45) Smith, J."},
      {"EMP( of nobody", described("Payroll EMP(46)"), "Payroll EMP(46) Unknown, ."},
      {"payables invoice",
       [&](GLTransRecord& l) {
         // Two blanks follow the dash, one from the invoice prefix and one that a description
         // without a party already starts with.
         l.APInvoiceID = invoice;
         l.Description = "Concrete";
       },
       "APInv#A-17 -  Concrete"},
      {"receivables invoice not yet billed",
       [&](GLTransRecord& l) {
         l.ARInvoiceID = billing;
         l.Description = "Billing";
       },
       "ARInv#B-5 -  Billing"},
      {"an item on file",
       [&](GLTransRecord& l) {
         // The item's number and description take the place of "Item:AB100", and the rest of the
         // text, from the comma on, is kept.
         l.JournalID = "INV";
         l.ItemID = "AB100";
         l.Description = "Item:AB100, 3 units";
       },
       "(AB100)Pipe, 3 units"},
      {"an item not on file",
       [&](GLTransRecord& l) {
         l.JournalID = "INV";
         l.ItemID = "ZZ9";
         l.Description = "Item:ZZ9, 1 unit";
       },
       "(ZZ9), 1 unit"},
      {"cut at 40",
       [&](GLTransRecord& l) {
         // The party part "(12) Northern S - " takes 18 characters, which leaves 22 for the
         // description, up to and including "fifty".
         l.VendorID = 12;
         l.Description = "A description of fifty characters, or so it seems";
       },
       "(12) Northern S - A description of fifty"},
  };
  std::vector<std::string> texts;
  // The texts are made inside a job of the driver, which fills the vector by reference; the wait
  // below must come before the vector is read.
  vlt::testing::must(driver_.start([&] {
    // One cache serves all the cases, so a record looked up for one line must not change the text
    // of a later one.
    detail_listing::RecordCache cache;
    for (const Case& c : cases) {
      GLTransRecord line{};
      // Set before the case's own function runs, so that the item cases can replace it with INV.
      line.JournalID = "J/C";
      c.line(line);
      texts.push_back(detail_listing::costSheetLineText(cache, line));
    }
  }));
  vlt::testing::must(driver_.wait());
  // Guards the loop below, which indexes both vectors with the same number.
  ASSERT_EQ(texts.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(texts[i], cases[i].text) << cases[i].name;
}

}  // namespace
}  // namespace vltjc::testing
