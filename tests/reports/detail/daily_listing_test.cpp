// The daily job cost detail listing: the rows it selects (hours, type
// columns, the overtime split, payroll rights, the limits it shares with
// the gatherer, descriptions, order) and the pages it prints from them
// (day, job and grand totals, page breaks, hidden amounts, bars, notes).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gather_fixture.h"
#include "listing_fixture.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/report/page_file.h"
#include "platform/runtime/datetime.h"
#include "reports/detail/daily_bands.h"
#include "reports/detail/daily_selection.h"
#include "reports/detail/daily_walk.h"
#include "support/page_rows.h"

namespace vltjc::detail_listing::testing {
namespace {

using namespace vlt::tables;
using namespace vlt::test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using vlt::Decimal;
using vlt::operator""_d;

// The listing is tested in two halves that meet in the GLQ rows. The DailyRows and DailySplit
// tests insert ledger lines, time sheets and invoices into a test company, run selectDailyRows and
// check the rows it leaves. The DailyPages tests skip the selection: they add finished rows by
// hand with row(), print them through printDaily and compare the text and shading of the pages.
// Most row tests give each line its own amount, so a list of amounts shows which lines were chosen
// and in what order.
const std::int32_t kMarch2 = vlt::date(3, 2, 2026);
const std::int32_t kMarch3 = vlt::date(3, 3, 2026);

// DETAILSUMMARY "A" is the daily format, which brings the report title and the sort by day. Tests
// start from this definition and change only the options they are about.
JCLimitsRecord dailyDefinition() {
  JCLimitsRecord d = listingDefinition();
  d.DETAILSUMMARY = "A";
  d.PRINTAMOUNTS = 1;
  return d;
}

// An executive's lines are dropped when the second payroll right is missing, so the flag matters
// only to the rights test.
void payrollEmployee(std::uint16_t id, std::string last, std::string first, std::uint8_t executive = 0) {
  aRow(PREmp)
      .with(&PREmpRecord::EMPLOYEEID, id)
      .with(&PREmpRecord::LastName, std::move(last))
      .with(&PREmpRecord::FirstName, std::move(first))
      .with(&PREmpRecord::Executive, executive)
      .insert();
}

// A time sheet line of employee 12 in batch `batch`.
void timeSheet(int batch, std::uint8_t repeating, std::string costCode, std::int32_t day, const Decimal& regular,
               const Decimal& overtime, const Decimal& regularPay, const Decimal& overtimePay,
               const Decimal& otherPay = 0_d) {
  // The batch number also serves as the time sheet number, so each call needs a new one and makes
  // one batch with one sheet and one line.
  aRow(PRBATCH).with(&PRBATCHRecord::BatchID, static_cast<std::uint16_t>(batch))
      .with(&PRBATCHRecord::Repeating, repeating).insert();
  // The header holds its batch as text, while the batch row holds it as a 16-bit number.
  aRow(PRTIMHD).with(&PRTIMHDRecord::TimesheetID, batch).with(&PRTIMHDRecord::EmployeeID, std::uint16_t{12})
      .with(&PRTIMHDRecord::BatchID, std::to_string(batch)).insert();
  aRow(PRTIMDET).with(&PRTIMDETRecord::TimesheetID, batch).with(&PRTIMDETRecord::DetailType, std::string("Job"))
      .with(&PRTIMDETRecord::JobID, std::string("J1")).with(&PRTIMDETRecord::CostCode, std::move(costCode))
      .with(&PRTIMDETRecord::RegHours, regular).with(&PRTIMDETRecord::OTHours, overtime)
      .with(&PRTIMDETRecord::RegPay, regularPay).with(&PRTIMDETRecord::OTPay, overtimePay)
      .with(&PRTIMDETRecord::OtherAmount, otherPay).with(&PRTIMDETRecord::Date, day).insert();
}

// ---- the rows ---------------------------------------------------------------

class DailyRows : public GatherTest {
 protected:
  // The budget lines are only described by their member initialisers. They are inserted here, and
  // the tests then hang ledger lines on them as 100L and 200M.
  DailyRows() {
    aJob("J1").named("Alpha").insert();
    labour_.insert();
    material_.insert();
    payrollEmployee(12, "Smith", "John");
  }

  // Runs the selection and returns a copy of its rows, so a test can keep one result while it
  // selects again with other options. Repeated calls on the same listing do not add up: each
  // leaves only its own rows.
  std::vector<LineRow> select(const JCLimitsRecord& definition, PayrollRights rights = {true, true},
                              std::int32_t forcedManager = 0) {
    DailySelectionInputs inputs;
    inputs.rights = rights;
    inputs.forcedManager = forcedManager;
    // Matches the three-digit cost codes used here, as in "100L", where the cost type follows the
    // code.
    inputs.codeLength = 3;
    vlt::Queue<JobListEntry> jobs;
    selectDailyRows(definition, jobs, inputs, listing_);
    return {listing_.GLQ.rows().begin(), listing_.GLQ.rows().end()};
  }

  BudgetLineBuilder labour_ = aBudgetLine("J1", "100", "L");
  BudgetLineBuilder material_ = aBudgetLine("J1", "200", "M");
};

// A credit turns the hours negative along with the cost. Of 8 hours, 2 overtime and 1 premium
// count together as overtime, so the row holds -8 in all, -3 overtime and -5 regular. A material
// line keeps its quantity but has no overtime, and its cost goes to the material column.
TEST_F(DailyRows, HoursSignsAndTheColumnOfTheCostType) {
  // A credit labour line of 8 hours with 2 overtime and 1 premium hours.
  aLedgerLine(labour_).credit(100_d).units(8_d).on(kMarch2)
      .with(&GLTransRecord::PRQuantityOT, 2_d).with(&GLTransRecord::PRQuantityPT, 1_d).insert();
  aLedgerLine(material_).debit(50_d).units(4_d).on(kMarch2).insert();
  const std::vector<LineRow> rows = select(dailyDefinition());
  ASSERT_EQ(rows.size(), 2u);
  const LineRow& labour = rows[0];
  EXPECT_EQ(labour.SUBSIDIARYQUANTITY.value(), -8_d);
  EXPECT_EQ(labour.SUBQTYOVTHOURS.value(), -3_d);
  EXPECT_EQ(labour.SUBQTYREGHOURS.value(), -5_d);
  EXPECT_EQ(labour.AMOUNT.value(), -100_d);
  EXPECT_EQ(labour.LABOR.value(), -100_d);
  EXPECT_TRUE(labour.MATERIAL.value().isZero());
  const LineRow& material = rows[1];
  EXPECT_EQ(material.SUBSIDIARYQUANTITY.value(), 4_d);
  EXPECT_TRUE(material.SUBQTYOVTHOURS.value().isZero());
  EXPECT_EQ(material.MATERIAL.value(), 50_d);
  EXPECT_TRUE(material.LABOR.value().isZero());

  // Amounts not printed: the rows keep their hours, no cost at all.
  JCLimitsRecord hidden = dailyDefinition();
  // Hiding amounts clears the total and the cost type columns in the rows themselves, not just on
  // the page.
  hidden.PRINTAMOUNTS = 0;
  for (const LineRow& row : select(hidden)) {
    EXPECT_TRUE(row.AMOUNT.value().isZero());
    EXPECT_TRUE(row.LABOR.value().isZero() && row.MATERIAL.value().isZero());
  }
  EXPECT_EQ(select(hidden)[0].SUBQTYOVTHOURS.value(), -3_d);
}

struct DailySplitCase {
  const char* name;
  Decimal hours, overtimeHours, pay, overtimePay;
  // The parts expected from one ledger line, in row order; an empty list means that the line gives
  // no row.
  std::vector<std::tuple<std::string, Decimal, Decimal, Decimal, Decimal>> rows;  // suffix, qty, reg, ovt, labour
};

class DailySplit : public DailyRows, public ::testing::WithParamInterface<DailySplitCase> {};

// Posts one labour line, splits it and checks every part against the case. The parts are then
// summed, since a split that lost or doubled a share could still look right row by row.
TEST_P(DailySplit, EachPartCarriesItsOwnShare) {
  const DailySplitCase& c = GetParam();
  aLedgerLine(labour_).debit(c.pay).units(c.hours).on(kMarch2)
      .with(&GLTransRecord::PRQuantityOT, c.overtimeHours).with(&GLTransRecord::PRAmountOT, c.overtimePay)
      .with(&GLTransRecord::Description, std::string("Week 3")).insert();
  JCLimitsRecord d = dailyDefinition();
  // CRJOURNAL turns on the split into a regular and an overtime row.
  d.CRJOURNAL = 1;
  const std::vector<LineRow> rows = select(d);
  // Has to stop the test on a mismatch, because the loop indexes c.rows by the position of the
  // selected row.
  ASSERT_EQ(rows.size(), c.rows.size());
  DailyTotals sum;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto& [suffix, quantity, regular, overtime, labour] = c.rows[i];
    // The ledger text is expected with a blank in front, and the suffix tells the two parts apart.
    EXPECT_EQ(rows[i].DESCRIPTION.str(), " Week 3" + suffix);
    EXPECT_EQ(rows[i].SUBSIDIARYQUANTITY.value(), quantity);
    EXPECT_EQ(rows[i].SUBQTYREGHOURS.value(), regular);
    EXPECT_EQ(rows[i].SUBQTYOVTHOURS.value(), overtime);
    EXPECT_EQ(rows[i].LABOR.value(), labour);
    EXPECT_EQ(rows[i].AMOUNT.value(), labour);
    sum.add(rows[i]);
  }
  // The parts add up to the line, in every column.
  EXPECT_EQ(sum.quantity, c.hours);
  EXPECT_EQ(sum.labor, c.pay);
  EXPECT_EQ(sum.total, c.pay);
  EXPECT_EQ(sum.overtime, c.overtimeHours);
}

// In the first case 10 hours with 2 overtime and 200 of pay with 60 overtime become 8 hours at 140
// and 2 hours at 60. A part with neither hours nor pay gives no row, so the second case selects
// nothing and the third only a regular row.
INSTANTIATE_TEST_SUITE_P(
    Lines, DailySplit,
    ::testing::Values(
        DailySplitCase{"regular_and_overtime", 10_d, 2_d, 200_d, 60_d,
                       {{": RH", 8_d, 8_d, 0_d, 140_d}, {": OT", 2_d, 0_d, 2_d, 60_d}}},
        DailySplitCase{"nothing", 0_d, 0_d, 0_d, 0_d, {}},
        DailySplitCase{"pay_without_hours", 0_d, 0_d, 55_d, 0_d, {{": RH", 0_d, 0_d, 0_d, 55_d}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRows, TimeSheetsFollowTheBatchOptionTheDateLimitAndTheSplit) {
  // The pay parts are 160 regular, 60 overtime and 15 other, which makes 235 when the line stays
  // whole.
  timeSheet(1, 0, "100L", kMarch2, 8_d, 2_d, 160_d, 60_d, 15_d);
  timeSheet(2, 1, "100L", kMarch3, 4_d, 0_d, 80_d, 0_d);
  JCLimitsRecord d = dailyDefinition();
  // With 1, time sheets of repeating and non-repeating batches are both listed.
  d.SELECTMANAGER = 1;
  std::vector<LineRow> rows = select(d);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].DESCRIPTION.str(), "(12) Smith, J. - Unposted Timesheet");
  EXPECT_EQ(rows[0].SUBSIDIARYQUANTITY.value(), 10_d);
  EXPECT_EQ(rows[0].SUBQTYREGHOURS.value(), 8_d);
  EXPECT_EQ(rows[0].SUBQTYOVTHOURS.value(), 2_d);
  EXPECT_EQ(rows[0].LABOR.value(), 235_d);
  // The row of an unposted time sheet carries record number 0.
  EXPECT_EQ(rows[0].RECORDID, 0u);

  d.SELECTMANAGER = 2;  // non-repeating batches only
  EXPECT_EQ(select(d).size(), 1u);
  d.SELECTMANAGER = 1;
  // Both ends of the range are the same day and both count, so only the second sheet, dated March
  // 3, remains.
  d.SELECTEDDATES = 1;
  d.DATEFROM = kMarch3;
  d.DATETO = kMarch3;
  rows = select(d);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].TRANSDATE, kMarch3);

  // Split: the other pay goes with the regular part, so the parts add up.
  d.SELECTEDDATES = 0;
  d.CRJOURNAL = 1;
  // This option also writes the first name in full where the default gives an initial.
  d.PRINTORDER = '1';
  rows = select(d);
  // The first sheet gives two rows. The second has no overtime and stays one row.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].DESCRIPTION.str(), "(12) Smith, John - Unposted Timesheet");
  // 160 regular and 15 other pay. With the 60 in the next row this comes back to 235.
  EXPECT_EQ(rows[0].LABOR.value(), 175_d);
  EXPECT_EQ(rows[1].LABOR.value(), 60_d);
  EXPECT_EQ(rows[1].SUBQTYOVTHOURS.value(), 2_d);
  EXPECT_TRUE(rows[1].SUBQTYREGHOURS.value().isZero());
}

TEST_F(DailyRows, PayrollRightsCoverPostedLinesAndTimeSheets) {
  // Employee 30 is an executive, 12 is not, and 44 has no employee row at all.
  payrollEmployee(30, "Boss", "Bo", 1);
  aLedgerLine(labour_).debit(10_d).on(kMarch2).with(&GLTransRecord::EmployeeID, 12u).insert();
  aLedgerLine(labour_).debit(20_d).on(kMarch2).with(&GLTransRecord::EmployeeID, 30u).insert();
  aLedgerLine(labour_).debit(30_d).on(kMarch2).with(&GLTransRecord::EmployeeID, 44u).insert();  // on no file
  aLedgerLine(material_).debit(40_d).on(kMarch2).insert();
  timeSheet(1, 0, "100L", kMarch2, 1_d, 0_d, 50_d, 0_d);
  JCLimitsRecord d = dailyDefinition();
  d.SELECTMANAGER = 1;
  const auto amounts = [&](PayrollRights rights) {
    std::vector<Decimal> out;
    for (const LineRow& row : select(d, rights)) out.push_back(row.AMOUNT.value());
    return out;
  };
  // The rows share one day, so the cost code decides: the time sheet's 50 on 100L comes before the
  // 40 on 200M.
  EXPECT_THAT(amounts({true, true}), ElementsAre(10_d, 20_d, 30_d, 50_d, 40_d));
  // Without the second right only the executive's 20 goes. The line of the unknown employee 44
  // stays, as does the time sheet.
  EXPECT_THAT(amounts({true, false}), ElementsAre(10_d, 30_d, 50_d, 40_d));
  // Without the first right every line with an employee goes, posted or not, even though the
  // second right is held. The material line names no employee and stays.
  EXPECT_THAT(amounts({false, true}), ElementsAre(40_d));
}

// Four lines with amounts 1 to 4 cover two jobs, codes 100 to 300 and the groups ABC, XY and none.
// Each case sets one kind of limit and names the amounts that must remain.
TEST_F(DailyRows, JobsCodesAndGroupsAreChosenAsTheGathererChoosesThem) {
  aJob("J2").named("Beta").insert();
  const BudgetLineBuilder j2 = aBudgetLine("J2", "100", "L", "ABC");
  j2.insert();
  aBudgetLine("J2", "300", "M", "XY").insert();
  aLedgerLine(labour_).debit(1_d).on(kMarch2).insert();
  aLedgerLine(material_).debit(2_d).on(kMarch2).insert();
  aLedgerLine(j2).debit(3_d).on(kMarch2).insert();
  // This builder only describes the budget line inserted above, so that the ledger line gets the
  // same job and code.
  aLedgerLine(aBudgetLine("J2", "300", "M", "XY")).debit(4_d).on(kMarch2).insert();
  const auto amounts = [&](const JCLimitsRecord& d) {
    std::vector<Decimal> out;
    for (const LineRow& row : select(d)) out.push_back(row.AMOUNT.value());
    return out;
  };
  struct Case {
    const char* name;
    std::function<void(JCLimitsRecord&)> limit;
    std::vector<Decimal> listed;
  };
  // CHANGEORDERDETAIL decides how Groups is used: 0 lists the named groups only, 1 lists all but
  // them. "AB*" therefore keeps only the 3 in group ABC, while excluding ABC also keeps the lines
  // that have no group.
  const std::vector<Case> cases{
      {"a blank last job runs to the last job",
       [](JCLimitsRecord& d) { d.SELECTEDJOBS = 1; d.JobFrom = "J2"; d.JobTo = ""; }, {3_d, 4_d}},
      {"a code range applies with every job",
       [](JCLimitsRecord& d) { d.SELECTEDCOSTCODES = 1; d.CostCodeFrom = "100"; d.CostCodeTo = "200"; },
       {1_d, 2_d, 3_d}},
      {"codes left to all keep their bounds unused",
       [](JCLimitsRecord& d) { d.SELECTEDCOSTCODES = 0; d.CostCodeFrom = "100"; d.CostCodeTo = "100"; },
       {1_d, 2_d, 3_d, 4_d}},
      {"include AB* keeps only its groups",
       [](JCLimitsRecord& d) { d.SELECTEDGROUPS = "1"; d.Groups = "AB*"; d.CHANGEORDERDETAIL = 0; }, {3_d}},
      {"exclude ABC drops its group",
       [](JCLimitsRecord& d) { d.SELECTEDGROUPS = "1"; d.Groups = "ABC"; d.CHANGEORDERDETAIL = 1; },
       {1_d, 2_d, 4_d}},
      {"an unticked cost type", [](JCLimitsRecord& d) { d.TYPEM = 0; }, {1_d, 3_d}},
  };
  for (const Case& c : cases) {
    // A new definition for each case keeps one case's limits from reaching the next.
    JCLimitsRecord d = dailyDefinition();
    c.limit(d);
    EXPECT_EQ(amounts(d), c.listed) << c.name;
  }
}

// An income credit of 500 is listed as -500 in the total but in none of the cost type columns,
// because its budget line has no cost type.
TEST_F(DailyRows, IncomeOnlyWithIncome) {
  aBudgetLine("J1", "0000000000", "").insert();
  anIncomeLine("J1").with(&GLTransRecord::CostCode, std::string("0000000000")).credit(500_d).on(kMarch2).insert();
  JCLimitsRecord d = dailyDefinition();
  std::vector<LineRow> rows = select(d);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].AMOUNT.value(), -500_d);
  EXPECT_TRUE(rows[0].LABOR.value().isZero() && rows[0].MATERIAL.value().isZero() && rows[0].OTHER.value().isZero());
  d.TYPEINCOME = 0;
  EXPECT_TRUE(select(d).empty());
}

TEST_F(DailyRows, DescriptionsOfLedgerLinesAndInvoices) {
  // This number appears only inside a ledger line's text, as EMP(123), not in an employee field.
  payrollEmployee(123, "Jones", "Mary");
  aRow(APVendor).with(&APVendorRecord::VendorID, 7u).with(&APVendorRecord::VendorName, std::string("Ace Lumber Supply")).insert();
  aLedgerLine(material_).debit(1_d).on(kMarch2).with(&GLTransRecord::VendorID, 7u)
      .with(&GLTransRecord::Description, std::string("studs")).insert();
  // No employee is set on this line; the name added to its description comes from the number in
  // the text.
  aLedgerLine(material_).debit(2_d).on(kMarch2).with(&GLTransRecord::Description, std::string("Fix EMP(123)")).insert();
  aLedgerLine(labour_).debit(3_d).on(kMarch2).with(&GLTransRecord::EmployeeID, 12u)
      .with(&GLTransRecord::Description, std::string("framing")).insert();
  // The invoice below names this batch as the text "4".
  aRow(APBATCH).with(&APBATCHRecord::BatchID, std::uint16_t{4}).insert();
  aRow(APINVB).with(&APINVBRecord::InvoiceID, 9u).with(&APINVBRecord::BatchNo, std::string("4"))
      .with(&APINVBRecord::VendorID, 7u).with(&APINVBRecord::InvoiceType, std::string("S"))
      .with(&APINVBRecord::InvoiceNumber, std::string("A-17")).with(&APINVBRecord::InvoiceDate, kMarch3)
      .with(&APINVBRecord::JobID, std::string("J1")).with(&APINVBRecord::CostCode, std::string("200M"))
      .with(&APINVBRecord::Amount, 75_d).insert();

  JCLimitsRecord d = dailyDefinition();
  // SELECTSUPERVISOR brings the unposted invoices into the listing.
  d.SELECTSUPERVISOR = 1;
  std::vector<std::string> texts;
  for (const LineRow& row : select(d)) texts.push_back(row.DESCRIPTION.str());
  // The labour line comes first though it was inserted last, since 100L sorts before 200M on the
  // same day. The invoice, dated a day later, closes the list. Ledger lines shorten the vendor's
  // name, while the invoice line prints it in full.
  EXPECT_THAT(texts, ElementsAre("(12) Smith, J. - framing", "(7) Ace Lumber - studs", "Fix EMP(123) Jones, M.",
                                 "Unposted APInv# A-17 - (7) Ace Lumber Supply"));
  // With full names asked for, the vendor line gives the whole name and leaves out the ledger text
  // "studs".
  d.PRINTORDER = '1';
  texts.clear();
  for (const LineRow& row : select(d)) texts.push_back(row.DESCRIPTION.str());
  EXPECT_EQ(texts[0], "(12) Smith, John - framing");
  EXPECT_EQ(texts[1], "(7) Ace Lumber Supply");
}

// The amounts show the order. In the daily format J0 comes first, then J1's March 2 lines by code
// (3, then 1), then March 3 (2). In another format both 100L lines come before the 200M line,
// whatever their days.
TEST_F(DailyRows, SortedByJobDayAndCodeForTheDailyFormatOnly) {
  aJob("J0").named("First").insert();
  const BudgetLineBuilder early = aBudgetLine("J0", "100", "L");
  early.insert();
  aLedgerLine(material_).debit(1_d).on(kMarch2).insert();
  aLedgerLine(labour_).debit(2_d).on(kMarch3).insert();
  aLedgerLine(labour_).debit(3_d).on(kMarch2).insert();
  aLedgerLine(early).debit(4_d).on(kMarch3).insert();
  const auto amounts = [&](const JCLimitsRecord& d) {
    std::vector<Decimal> out;
    for (const LineRow& row : select(d)) out.push_back(row.AMOUNT.value());
    return out;
  };
  JCLimitsRecord d = dailyDefinition();
  EXPECT_THAT(amounts(d), ElementsAre(4_d, 3_d, 1_d, 2_d));
  EXPECT_EQ(dailyListingTitle(d), "Daily Job Cost Detail");
  d.DETAILSUMMARY = "X";
  EXPECT_THAT(amounts(d), ElementsAre(4_d, 3_d, 2_d, 1_d));  // as found: by job, code and ledger key
  // Only the daily format has a title here; "X" gives an empty one.
  EXPECT_EQ(dailyListingTitle(d), "");
}

// ---- the pages --------------------------------------------------------------

class DailyPages : public ListingPrintTest {
 protected:
  // Only the jobs go into the tables, for the names in the page headers. The lines to print are
  // added by row().
  DailyPages() {
    aJob("J1").named("Alpha").insert();
    aJob("J2").named("Beta").insert();
  }

  // Adds one finished row, with its cost in the total and in the column of its type; a type other
  // than L, M or E would show in the total only. The row is returned so that a test can set hours
  // or a record number on it.
  LineRow& row(std::string job, std::string code, std::string type, std::int32_t day, const Decimal& amount) {
    // type is copied here while job and code are moved, because the lines below still compare it.
    LineRow& added = line(std::move(job), std::move(code), type, 0, amount, "work");
    added.TRANSDATE = day;
    if (type == "L") added.LABOR = amount;
    if (type == "M") added.MATERIAL = amount;
    if (type == "E") added.EQUIPMENT = amount;
    return added;
  }

  // Prints the added rows as the report would and reads the pages back. The order matters: the
  // bands must exist before amounts can be hidden in them, and the body must be printed before the
  // pages are collected.
  PrintedListing printDaily(const JCLimitsRecord& definition) {
    const DetailListing listing = filled();
    vlt::Result<vlt::report::RunFolder> folder = vlt::report::RunFolder::create();
    if (!folder) throw std::runtime_error(folder.error().message);
    // Declared before the report, so the state outlives the bands that were given it.
    DailyPrintState state;
    state.companyName = "Test Co";
    state.reportTitle = dailyListingTitle(definition);
    state.burdenCaption = "Burden";
    vlt::report::Report report(dailyListingSetup(), folder->path());
    addDailyListingBands(report, state);
    if (definition.PRINTAMOUNTS == 0) hideDailyAmounts(report);
    // The callback returns true each time it is asked, so printing goes on to the end; a false
    // result would mean the listing was cancelled.
    if (!printDailyListingBody(report, state, definition, listing, [](std::size_t, std::size_t) { return true; }))
      throw std::runtime_error("the listing was cancelled");
    // Kept in a member because the report ends with this function. The width is read after any
    // hiding, so it is the one that was printed.
    hiddenRule_ = report.band("JOBTOTALS")["rule"].rect.width;
    return pagesOf(report, {}, 1250);
  }

  int hiddenRule_ = 0;
};

// March 3 occurs in both jobs, yet its totals start again with J2: 40 and not 60. The job totals
// are 30 and 40 and the grand total is 70. No overtime figure appears, because an overtime total
// of zero is left blank.
TEST_F(DailyPages, DayJobAndGrandTotalsWithADayTwoJobsShare) {
  row("J1", "100", "M", kMarch2, 10_d);
  row("J1", "100", "M", kMarch3, 20_d);
  row("J2", "100", "M", kMarch3, 40_d);
  const PrintedListing printed = printDaily(dailyDefinition());
  // Each job starts a page of its own, so two jobs with few rows still take two.
  ASSERT_EQ(printed.pages.size(), 2u);
  EXPECT_THAT(printed.bodies[0],
              ElementsAre("Cost Detail for 03/02/2026", "100M work 10.00 10.00",
                          "03/02/2026 Totals: 0.00 0.00 10.00 0.00 0.00 0.00 0.00 10.00",
                          "Cost Detail for 03/03/2026", "100M work 20.00 20.00",
                          "03/03/2026 Totals: 0.00 0.00 20.00 0.00 0.00 0.00 0.00 20.00",
                          "Job J1 Totals: 0.00 0.00 30.00 0.00 0.00 0.00 0.00 30.00"));
  EXPECT_THAT(printed.bodies[1],
              ElementsAre("Cost Detail for 03/03/2026", "100M work 40.00 40.00",
                          "03/03/2026 Totals: 0.00 0.00 40.00 0.00 0.00 0.00 0.00 40.00",
                          "Job J2 Totals: 0.00 0.00 40.00 0.00 0.00 0.00 0.00 40.00",
                          "Grand Totals: 0.00 0.00 70.00 0.00 0.00 0.00 0.00 70.00"));
  // Each page's header names its own job.
  EXPECT_THAT(vltjc::testing::pageRows(printed.pages[0], 0, 1750), ::testing::Contains("Job J1: Alpha"));
  EXPECT_THAT(vltjc::testing::pageRows(printed.pages[1], 0, 1750), ::testing::Contains("Job J2: Beta"));
}

TEST_F(DailyPages, ALabourRowShowsItsRegularHoursAndItsOvertimeApart) {
  // The hours are set by hand here, since the selection that would split them is not run.
  LineRow& labour = row("J1", "100", "L", kMarch2, -100_d);
  labour.SUBSIDIARYQUANTITY = -8_d;
  labour.SUBQTYREGHOURS = -5_d;
  labour.SUBQTYOVTHOURS = -3_d;
  LineRow& equipment = row("J1", "300", "E", kMarch2, 30_d);
  equipment.SUBSIDIARYQUANTITY = 6_d;
  const std::vector<std::string> body = printDaily(dailyDefinition()).body();
  ASSERT_GE(body.size(), 4u);
  // The columns run overtime, regular hours, labour and total.
  EXPECT_EQ(body[1], "100L work -3.00 -5.00 -100.00 -100.00");
  // Equipment has no regular or overtime hours, so its whole quantity stands in the hours column.
  EXPECT_EQ(body[2], "300E work 6.00 30.00 30.00");
  // The hours total mixes the two sources, -5 regular labour hours and 6 equipment hours, which
  // gives 1. Overtime stays apart at -3, and the cost is -100 + 30 = -70.
  EXPECT_THAT(body[3], HasSubstr("03/02/2026 Totals: -3.00 1.00 -100.00 0.00 0.00 30.00 0.00 0.00 -70.00"));
}

// An empty listing still prints its closing bands. No job is known, so the job caption has two
// blanks where the number would be, and the first line shows zeros without a totals caption.
TEST_F(DailyPages, WithoutRowsAPageOfZeroTotals) {
  const PrintedListing printed = printDaily(dailyDefinition());
  ASSERT_EQ(printed.pages.size(), 1u);
  EXPECT_THAT(printed.body(), ElementsAre(HasSubstr("0.00"), HasSubstr("Job  Totals:"), HasSubstr("Grand Totals:")));
  EXPECT_THAT(printed.body()[0], ::testing::Not(HasSubstr("Totals:")));
}

TEST_F(DailyPages, AmountsHiddenLeaveHoursAndShortRules) {
  LineRow& labour = row("J1", "100", "L", kMarch2, 0_d);
  labour.SUBQTYREGHOURS = 8_d;
  JCLimitsRecord d = dailyDefinition();
  d.PRINTAMOUNTS = 0;
  const PrintedListing printed = printDaily(d);
  // Labour and total are left out altogether rather than printed as 0.00.
  EXPECT_EQ(printed.body()[1], "100L work 8.00");
  EXPECT_THAT(printed.body(), ::testing::Contains("Grand Totals: 8.00"));
  // The rule above the job totals is shortened to end with the hours, as the cost columns are
  // gone.
  EXPECT_EQ(hiddenRule_, 708);
  const std::vector<std::string> header = vltjc::testing::pageRows(printed.pages[0], 0, 1750);
  // The column captions must go as well; Material stands for them here.
  for (const std::string& text : header) EXPECT_THAT(text, ::testing::Not(HasSubstr("Material"))) << text;
}

TEST_F(DailyPages, NotesFollowTheirRowsWhenAsked) {
  LineRow& noted = row("J1", "100", "M", kMarch2, 10_d);
  // The note is found through this number: its EntityID is the same value as text, with GLTrans as
  // its table.
  noted.RECORDID = 12;
  aRow(Notes).with(&NotesRecord::EntityTable, std::string("GLTrans")).with(&NotesRecord::EntityID, std::string("12"))
      .with(&NotesRecord::UserID, std::string("ABC")).with(&NotesRecord::Heading, std::string("Delivery"))
      .with(&NotesRecord::Note, std::string("left at the gate")).insert();
  JCLimitsRecord d = dailyDefinition();
  // The note exists from the start, so a count of 0 shows that the option and not missing data
  // keeps it off the page.
  EXPECT_EQ(printDaily(d).count("Note:"), 0);
  d.PRINTTRANSACTIONNOTES = 1;
  const std::vector<std::string> body = printDaily(d).body();
  ASSERT_GE(body.size(), 3u);
  EXPECT_THAT(body[2], HasSubstr("Note: ABC"));
  EXPECT_THAT(body[2], HasSubstr("left at the gate"));
}

// Both jobs have the same three rows, so both pages must begin with the same pattern. Had the
// count of bars run on over the page break, the second page could start differently.
TEST_F(DailyPages, BarsStartAgainAfterEachJobsPageBreak) {
  for (const char* job : {"J1", "J2"})
    for (int i = 0; i < 3; ++i) row(job, "100", "M", kMarch2, 1_d);
  JCLimitsRecord d = dailyDefinition();
  d.COLORBARS = 1;
  d.BarColor = 0xD7FFD7;
  const PrintedListing printed = printDaily(d);
  ASSERT_EQ(printed.pages.size(), 2u);
  // Each page: the day's heading (on the body's first line, which the rows
  // below leave out) and two rows shaded; the third row, the day's totals
  // and the blank line plain; the job totals shaded, and on the last page
  // the blank line and the grand totals too.
  EXPECT_EQ(shadedRows(printed.pages[0]), (std::vector<bool>{true, true, false, false, true}));
  EXPECT_EQ(shadedRows(printed.pages[1]), (std::vector<bool>{true, true, false, false, true, true}));
}

// However many rows the first job has, its totals at the foot of a page
// among them, no page holds only headings, and the next job starts on the
// page after the first job's last line.
TEST_F(DailyPages, NoPageHoldsOnlyHeadings) {
  // The range moves the end of the first job row by row past the foot of a page, so its last row,
  // its day totals and its job totals each get their turn at the break.
  for (int rows = 36; rows <= 48; ++rows) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    // Rows gather in the fixture, so without this every pass would also print those of the passes
    // before it.
    lines_.clear();
    for (int i = 0; i < rows; ++i) row("J1", "100", "M", kMarch2, 1_d);
    row("J2", "200", "M", kMarch2, 5_d);
    const PrintedListing printed = printDaily(dailyDefinition());
    for (std::size_t page = 0; page < printed.bodies.size(); ++page)
      EXPECT_FALSE(printed.bodies[page].empty()) << "page " << page + 1 << " of " << printed.bodies.size();
    // Stops the test before back() is used on an empty list.
    ASSERT_FALSE(printed.bodies.empty());
    // The second job's only row must be on the last page, which shows that the page break between
    // the jobs was made.
    EXPECT_THAT(printed.bodies.back(), ::testing::Contains("200M work 5.00 5.00"));
    // The first job's totals belong on the page just before, with no page in between.
    EXPECT_THAT(printed.bodies[printed.bodies.size() - 2], ::testing::Contains(HasSubstr("Job J1 Totals:")));
  }
}

TEST_F(DailyPages, TheJobCaptionIsCutAtTwentyCharacters) {
  aJob("ABCDEFGHIJ").insert();
  row("ABCDEFGHIJ", "100", "M", kMarch2, 5_d);
  // The full caption "Job ABCDEFGHIJ Totals:" has 22 characters, so the cut takes off the "s:".
  // The blank that ends the search text comes from the gap before the first figure and proves that
  // the caption stops there.
  EXPECT_EQ(printDaily(dailyDefinition()).count("Job ABCDEFGHIJ Total "), 1);
}

}  // namespace
}  // namespace vltjc::detail_listing::testing
