// The detail listing's export rows, as a spreadsheet receives them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "listing_fixture.h"
#include "platform/runtime/datetime.h"
#include "support/builders.h"
#include "support/export_cells.h"

namespace vltjc::detail_listing::testing {
namespace {

using namespace vlt::tables;
using vltjc::testing::exportCells;
using ::testing::ElementsAre;
using vlt::operator""_d;

// Adds the one small job that most of the tests print, with round figures so that each total can
// be checked by hand.
class ExportRows : public ListingPrintTest {
 protected:
  // One job, one budget line of 10 hours for 150.00, its two lines.
  void oneJob() {
    JobRow& j = job("J1", "Alpha", 200_d);
    // The figures agree with each other: 150 of the job's cost of 200 is the 75.00% expected, 150
    // over 10 hours gives 15.00 per hour, and lines of 60 and 90 with 4 and 6 hours add up to the
    // budget line.
    j.AMOUNT = 150_d;
    j.SUBSIDIARYQUANTITY = 10_d;
    j.BILLED = 300_d;
    j.GROSSPROFIT = 100_d;
    // Set by hand, since the fixture computes nothing: a profit of 100 on 300 billed is 33.33%.
    j.GROSSPROFITPER = 100.0 / 3.0;
    j.CONTRACT = 1000_d;
    code("J1", "100", "M", "Material", 150_d, 10_d, "Hours");
    LineRow& first = line("J1", "100", "M", 11, 60_d, "First");
    first.ACCOUNTNUMBER = "5000";
    first.TRANSDATE = vlt::date(3, 5, 2026);
    first.FISCALPERIODLABEL = "10";
    first.JOURNALSTRING = "J/C 12-1";
    first.SUBSIDIARYQUANTITY = 4_d;
    first.SUBSIDIARYUNIT = "Hours";
    // Adding this line may move the vector's rows, so `first` must not be used from here on.
    LineRow& second = line("J1", "100", "M", 12, 90_d, "Second");
    second.ACCOUNTNUMBER = "5000";
    second.TRANSDATE = vlt::date(3, 6, 2026);
    second.FISCALPERIODLABEL = "10";
    second.JOURNALSTRING = "A/P 7-2";
    second.SUBSIDIARYQUANTITY = 6_d;
    second.SUBSIDIARYUNIT = "Hours";
    second.CHECKNO = "1001";
  }
};

// The billed mark is its one character, a blank when the line is not billed.
TEST_F(ExportRows, OneJobGivesTheHeadTheBandsAndTheBillingRowsInPrintingOrder) {
  oneJob();
  // The head pads the company to 40 characters (7 and 33) and the title to 50 (23 and 27). Period
  // 10 is printed as "10.". The labor totals stay at zero although the unit is hours, because the
  // only code is of type M.
  const PrintedListing printed = print(definition());
  const std::string equals(110, '=');
  EXPECT_THAT(
      printed.rows,
      ElementsAre(
          "Test Co" + std::string(33, ' '), "Job Cost Detail Listing" + std::string(27, ' '), "",
          "Control Account\tReference Number\tDate\tFiscal Period\tJournal ID\tTransaction Description\tCheck #\tBilled\t"
          "Quantity\tUnits\tTransaction Amount",
          "Job: J1 - Alpha", "100M\tMaterial\t",
          "5000\t11\t3/05/26\t10.\tJ/C 12-1\tFirst\t\t \t      4.00\tHours\t          60.00",
          "5000\t12\t3/06/26\t10.\tA/P 7-2\tSecond\t1001\t \t      6.00\tHours\t          90.00",
          "\t          \t\t100M Total: 75.00% of Total Cost\t\t\t$15.00 per Hour\t\t          10.00\tHours\t         150.00",
          "", "\t\t\t\t\t$/HOUR: 0.00    Labor Total: 0.00 Hours    Labor Total: 0.00",
          "\t          \t\t\t\t$/UNIT: 15.00    Quantity Total: 10.00 Hours    Job Cost Total: 150.00", equals, "",
          "\tTotal Billing: 300.00\t\t\t\tTotal Cost: 200.00\tGross Profit: 100.00",
          "Gross Profit as a Percent of Total Billing: 33.33%  (based on all job data, not just detail printed here)",
          equals, ""));
}

TEST_F(ExportRows, ANoteFollowsItsLineWithSevenFieldsTheFifthEmpty) {
  oneJob();
  vlt::test::aRow(Notes)
      .with(&NotesRecord::EntityTable, std::string("GLTrans"))
      .with(&NotesRecord::EntityID, std::string("12"))
      .with(&NotesRecord::UserID, std::string("ABC"))
      .with(&NotesRecord::Date, vlt::date(3, 7, 2026))
      .with(&NotesRecord::Heading, std::string("Check"))
      .with(&NotesRecord::Note, std::string("Paid\tlate"))
      .insert();
  JCLimitsRecord d = definition();
  d.PRINTTRANSACTIONNOTES = 1;
  const PrintedListing printed = print(d);
  const auto line = std::find_if(printed.rows.begin(), printed.rows.end(),
                                 [](const std::string& row) { return row.starts_with("5000\t12\t"); });
  // Both checks must stop the test, since the row after the found one is read next.
  ASSERT_NE(line, printed.rows.end());
  ASSERT_NE(line + 1, printed.rows.end());
  // The tab inside the note becomes a blank; left in, it would split the text into an eighth
  // field.
  EXPECT_THAT(exportCells(*(line + 1)), ElementsAre("", "Note:", "3/07/26", "ABC", "", "Check", "Paid late"));
  // This counts rows on the pages, not in the export.
  EXPECT_EQ(printed.count("Note:"), 1);  // the first line has none
}

// Lines 2, 12 and 120: line 12 carries the first of its two notes by date
// and line 120 its own; line 2 has none, though another table's record 2
// has one. Both printers that list lines find the same notes.
TEST_F(ExportRows, EachLineCarriesTheFirstOfItsOwnNotes) {
  job("J1", "Alpha", 300_d);
  code("J1", "100", "M", "Lumber", 300_d);
  for (const std::uint32_t id : {2u, 12u, 120u}) line("J1", "100", "M", id, 100_d, "Line " + std::to_string(id));
  const auto note = [](std::string table, std::string id, int day, std::string text) {
    vlt::test::aRow(Notes)
        .with(&NotesRecord::EntityTable, std::move(table))
        .with(&NotesRecord::EntityID, std::move(id))
        .with(&NotesRecord::UserID, std::string("ABC"))
        .with(&NotesRecord::Date, vlt::date(3, day, 2026))
        .with(&NotesRecord::Note, std::move(text))
        .insert();
  };
  // The later note is inserted first, so taking notes in the order they were stored would pick the
  // wrong one.
  note("GLTrans", "12", 9, "later word on 12");
  note("GLTrans", "12", 8, "first word on 12");
  note("GLTrans", "120", 8, "word on 120");
  note("JCCOH", "2", 8, "a change order's note");
  JCLimitsRecord d = definition();
  d.PRINTTRANSACTIONNOTES = 1;
  for (const PrintedListing& printed : {print(d), printByEmployee(d)}) {
    std::vector<std::string> notes;
    for (const std::string& row : printed.rows)
      if (row.find("Note:") != std::string::npos) notes.push_back(exportCells(row).back());
    // The last field of a note row is its text, and the texts must follow the order of the lines.
    EXPECT_THAT(notes, ElementsAre("first word on 12", "word on 120"));
    EXPECT_EQ(printed.count("Note:"), 2);
  }
}

TEST_F(ExportRows, HiddenAmountsStillTravelInTheRows) {
  oneJob();
  JCLimitsRecord d = definition();
  d.PRINTAMOUNTS = 0;
  const PrintedListing printed = print(d);
  // Row 3 is the column heading. Its last title is blanked to the same 18 characters, so the
  // column remains.
  EXPECT_TRUE(printed.rows[3].ends_with("Units\t" + std::string(18, ' ')));
  // Four head rows, the job and the code come before it, so row 6 is the first transaction.
  EXPECT_TRUE(printed.rows[6].ends_with("          60.00"));
  // The count reads the pages, where the amount must be gone.
  EXPECT_EQ(printed.count("60.00"), 0);
  EXPECT_EQ(printed.count("Job Cost Total:"), 0);
}

TEST_F(ExportRows, NegativeReceiptsAndBudgetsKeepTheirSign) {
  oneJob();
  receipt("J1", 90, -25_d);
  // The budget goes into the company's tables because the printer reads it there, not from the
  // queues.
  vlt::test::aBudgetLine("J1", "100", "M").withBudget(-500_d).withUnitBudget(-2_d).insert();
  JCLimitsRecord d = definition();
  // This setting and the next go with the receipt blocks and the budget figures checked below,
  // whatever their names suggest.
  d.SUPPRESSJOBNAME = 1;
  d.SELECTEDEQUIPMENT = 1;
  const PrintedListing printed = print(d);
  EXPECT_THAT(printed.rows, ::testing::Contains(::testing::HasSubstr("CurrentBudget: -500.00   Current Quantity Budget: -2.00")));
  EXPECT_THAT(printed.rows, ::testing::Contains(::testing::EndsWith("Cash Receipt Total:\t\t-25.00")));
  EXPECT_THAT(printed.rows, ::testing::Contains(::testing::EndsWith("Job Receipt Total:\t\t-25.00")));
  // Five tabs stand before the amount here and two in the total rows, so neither total can satisfy
  // this check.
  EXPECT_THAT(printed.rows, ::testing::Contains(::testing::EndsWith("\t\t\t\t\t-25.00")));
}

}  // namespace
}  // namespace vltjc::detail_listing::testing
