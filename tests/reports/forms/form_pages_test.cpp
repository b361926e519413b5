#include "reports/forms/form_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/sys.h"
#include "platform/report/page_file.h"
#include "platform/runtime/text.h"
#include "platform/ui/driver.h"
#include "reports/forms/form_view.h"
#include "reports/forms/held_records.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/page_rows.h"
#include "support/temp_company.h"

namespace vlt::forms {
namespace {

using namespace vlt::tables;
using report_builder::Band;
using report_builder::BandKind;
using report_builder::Item;
using report_builder::ItemKind;
using report_builder::Layout;
using vlt::testing::must;

Item field(const char* name, int x, const char* picture = "") {
  Item item;
  item.kind = ItemKind::Field;
  item.name = name;
  item.x = x;
  item.width = 1400;
  item.picture = picture;
  return item;
}

Band band(BandKind kind, std::vector<Item> items, std::string key = "") {
  Band made;
  made.kind = kind;
  made.key = std::move(key);
  made.height = 200;
  made.items = std::move(items);
  return made;
}

// The rows the layout prints, page after page, with what the view said of
// its filter and order; with `readOnly` the view reads only the fields the
// layout needs, as a print run does.
std::vector<std::string> printedRows(ui::Driver& driver, const Layout& layout, bool readOnly,
                                     std::size_t& storeConditions, bool& sortedInMemory) {
  std::vector<std::string> rows;
  must(driver.start([&] {
    const FormMember& member = *formMember(layout.type);
    for (const std::string& label : member.opened)
      ASSERT_EQ(memberTable(*memberTableNamed(member, label)->table).file.ensureOpen(), 0);
    report_builder::BindScope names;
    bindMember(member, names);
    Result<report::RunFolder> folder = report::RunFolder::create();
    ASSERT_TRUE(folder);
    report::Report report(layoutSetup(layout), folder->path());
    FormRows view(member, names);
    if (readOnly) view.readOnly(layoutSlots(layout, names));
    Result<void> opened = view.open(layout.filter, layout.order);
    ASSERT_TRUE(opened) << opened.error().message;
    storeConditions = view.storeConditions();
    sortedInMemory = view.sortsInMemory();
    Result<int> printed = printLayout(member, layout, names, view, report);
    ASSERT_TRUE(printed) << printed.error().message;
    ASSERT_TRUE(report.finish());
    for (const auto& file : report.pageFiles())
      for (const std::string& row : vltjc::testing::pageRows(*report::readPageFile(file))) rows.push_back(row);
  }));
  must(driver.wait());
  return rows;
}

// Change orders of job J1 ("Harbor"): CO1 with three lines, CO2 without
// lines; CO3 of a job that does not exist. Approved 1,000, 50 and 7.
class FormPages : public ::testing::Test {
 protected:
  FormPages()
      : company({&JCHeaderTable::def(), &ARCustTable::def(), &JCCOHTable::def(), &JCCODTable::def(),
                 &SystemsTable::def()}),
        driver(ui::SessionOptions{.userId = "ADM", .company = company.folder()}) {
    must(driver.start([this] {
      test::aJob("J1").with(&JCHeaderRecord::JobName, "Harbor").insert();
      const auto order = [](const char* job, const char* id, int approved) {
        return test::aRow(Access_JCCOH)
            .with(&JCCOHRecord::JobID, job)
            .with(&JCCOHRecord::ChangeOrderID, id)
            .with(&JCCOHRecord::ApprovedAmt, Decimal(approved))
            .insert()
            .COID;
      };
      co1 = order("J1", "CO1", 1000);
      order("J1", "CO2", 50);
      order("GONE", "CO3", 7);
      for (const auto& [code, amount] : {std::pair{"0200", 200}, {"0100", 100}, {"0300", 300}})
        test::aRow(Access_JCCOD)
            .with(&JCCODRecord::JobID, "J1")
            .with(&JCCODRecord::COID, co1)
            .with(&JCCODRecord::CostCode, code)
            .with(&JCCODRecord::BudgetRevisionAmt, Decimal(amount))
            .insert();
    }));
    must(driver.wait());
    layout.type = "PrintChangeOrdersDW";
    layout.name = "Orders";
    layout.bands.push_back(band(BandKind::Detail, {field("JCCOH:ChangeOrderID", 0), field("JCCOD:CostCode", 1500),
                                                   field("JCH:JobName", 3000)}));
  }

  std::vector<std::string> print() { return printedRows(driver, layout, false, storeConditions, sortedInMemory); }

  test::TempCompany company;
  ui::Driver driver;
  std::uint32_t co1 = 0;
  Layout layout;
  std::size_t storeConditions = 0;
  bool sortedInMemory = false;
};

using Rows = std::vector<std::string>;

// A user restricted to the jobs he manages gets their rows alone: from the
// store through a typed condition on the job, and from the records an open
// form hands over.
TEST_F(FormPages, OnlyTheShownJobsRowsComeFromTheStoreOrTheHeldRecords) {
  Rows stored, held;
  std::size_t conditions = 0;
  must(driver.start([&] {
    const FormMember& member = *formMember(layout.type);
    for (const std::string& label : member.opened)
      ASSERT_EQ(memberTable(*memberTableNamed(member, label)->table).file.ensureOpen(), 0);
    report_builder::BindScope names;
    bindMember(member, names);
    const auto orders = [](FormRows& rows, Rows& out) {
      for (Result<bool> row = rows.next(); row && *row; row = rows.next()) out.push_back(clip(JCCOH.ChangeOrderID.str()));
    };
    FormRows fromStore(member, names);
    fromStore.onlyJobs({"J1"});
    ASSERT_TRUE(fromStore.open("", "JCCOH:ChangeOrderID"));
    conditions = fromStore.storeConditions();
    orders(fromStore, stored);

    JCCOHRecord mine{}, other{};
    mine.JobID = "J1";
    mine.ChangeOrderID = "H1";
    other.JobID = "GONE";
    other.ChangeOrderID = "H2";
    HeldRecords records;
    records.hold(Access_JCCOH, mine).hold(Access_JCCOH, other);
    FormRows fromHeld(member, names, {}, &records);
    fromHeld.onlyJobs({"J1"});
    ASSERT_TRUE(fromHeld.open("", "JCCOH:ChangeOrderID"));
    orders(fromHeld, held);
  }));
  must(driver.wait());
  EXPECT_EQ(stored, (Rows{"CO1", "CO1", "CO1", "CO2"})) << "CO3's job is not one of them";
  EXPECT_EQ(conditions, 1u);
  EXPECT_EQ(held, Rows{"H1"});
}

TEST_F(FormPages, OneRowPerLineBlankWhereARecordIsMissing) {
  layout.order = "JCCOH:ChangeOrderID, JCCOD:CostCode";
  EXPECT_EQ(print(), (Rows{"CO1 0100 Harbor", "CO1 0200 Harbor", "CO1 0300 Harbor", "CO2 Harbor", "CO3"}));
  EXPECT_TRUE(sortedInMemory);  // a joined table's field in the order
}

TEST_F(FormPages, FilterAndOrderAreHonouredAndThePrimarysPartsGoToTheStore) {
  const struct {
    const char* filter;
    const char* order;
    Rows rows;
    std::size_t storeConditions;
    bool sorted;
  } cases[] = {
      {"JCCOH:ChangeOrderID = 'CO1'", "-JCCOD:CostCode", {"CO1 0300 Harbor", "CO1 0200 Harbor", "CO1 0100 Harbor"}, 1,
       true},
      {"JCCOH:ChangeOrderID >= 'CO2' AND JCH:JobName = ''", "-JCCOH:ChangeOrderID", {"CO3"}, 1, false},
      {"JCCOD:BudgetRevisionAmt > 150 OR JCCOH:ChangeOrderID = 'CO3'", "UPPER(JCCOD:CostCode)",
       {"CO3", "CO1 0200 Harbor", "CO1 0300 Harbor"}, 0, true},
      {"JCCOH:COID = 1.5", "", {}, 0, false},  // never rounded into a condition that would match COID 1 or 2
      {"='JCCOH:ChangeOrderID = ''CO2'''", "", {"CO2 Harbor"}, 1, false},
      {"=''", "JCCOH:ChangeOrderID", {"CO1 0200 Harbor", "CO1 0100 Harbor", "CO1 0300 Harbor", "CO2 Harbor", "CO3"}, 0,
       false},
  };
  for (const auto& c : cases) {
    layout.filter = c.filter;
    layout.order = c.order;
    EXPECT_EQ(print(), c.rows) << c.filter;
    EXPECT_EQ(storeConditions, c.storeConditions) << c.filter;
    EXPECT_EQ(sortedInMemory, c.sorted) << c.filter;
  }
}

TEST_F(FormPages, AGroupFooterPrintsItsGroupsLastRowAndTotals) {
  layout.order = "JCCOH:ChangeOrderID, JCCOD:CostCode";
  Item total = field("JCCOD:BudgetRevisionAmt", 3000, "@n10.2");
  total.total = report_builder::Total::Sum;
  Item count = field("JCCOD:CostCode", 4500);
  count.kind = ItemKind::Expression;
  count.expression = "'last ' & JCCOD:CostCode";
  layout.bands = {band(BandKind::GroupHeader, {field("JCCOH:ChangeOrderID", 0)}, "JCCOH:COID"),
                  band(BandKind::Detail, {field("JCCOD:CostCode", 1500)}),
                  band(BandKind::GroupFooter, {field("JCCOH:ChangeOrderID", 0), total, count}, "JCCOH:COID"),
                  band(BandKind::Summary, {total})};
  EXPECT_EQ(print(), (Rows{"CO1", "0100", "0200", "0300", "CO1 600.00 last 0300", "CO2", "CO2 0.00 last", "CO3",
                           "CO3 0.00 last", "600.00"}));
}

// A change order's approved amount stands on each of its lines: a total
// with `once` takes it once per order, the same total without it once per
// row; in a footer the groups of `once` start afresh with the footer's group,
// even where the key runs on unchanged from the group before.
TEST_F(FormPages, AOnceTotalTakesEachGroupOnceWhereAPlainOneTakesEachRow) {
  layout.order = "JCCOH:JobID, JCCOH:ChangeOrderID, JCCOD:CostCode";
  using report_builder::Total;
  const auto total = [](Total kind, const char* name, const char* once, int x) {
    Item item = field(name, x, "@n10.2");
    item.total = kind;
    item.once = once;
    return item;
  };
  layout.bands = {
      band(BandKind::Detail, {field("JCCOH:ChangeOrderID", 0), field("JCCOD:CostCode", 1500)}),
      band(BandKind::GroupFooter,
           {field("JCCOH:ChangeOrderID", 0), total(Total::Count, "JCCOH:COID", "JCCOH:JobID", 1500),
            total(Total::Sum, "JCCOH:ApprovedAmt", "JCCOH:COID", 3000)},
           "JCCOH:COID"),
      band(BandKind::GroupFooter, {field("JCCOH:JobID", 0), total(Total::Sum, "JCCOH:ApprovedAmt", "JCCOH:COID", 1500)},
           "JCCOH:JobID"),
      band(BandKind::Summary, {total(Total::Sum, "JCCOH:ApprovedAmt", "JCCOH:COID", 0),
                               total(Total::Count, "JCCOH:COID", "JCCOH:COID", 1500),
                               total(Total::Sum, "JCCOH:ApprovedAmt", "", 3000),
                               total(Total::Count, "JCCOH:COID", "", 4500)})};
  EXPECT_EQ(print(), (Rows{"CO3", "CO3 1.00 7.00", "GONE 7.00", "CO1 0100", "CO1 0200", "CO1 0300",
                           "CO1 1.00 1,000.00", "CO2", "CO2 1.00 50.00", "J1 1,050.00", "1,057.00 3.00 3,057.00 5.00"}));
}

// The view reads CO3 last and the filter turns it away: the closing footer,
// the summary and the last page's footer still show CO2, the last row printed.
TEST_F(FormPages, TheClosingBandsShowTheLastPrintedRowNotOneTheFilterTurnedAway) {
  layout.filter = "JCH:JobName = 'Harbor'";
  layout.bands = {band(BandKind::Detail, {field("JCCOH:ChangeOrderID", 0)}),
                  band(BandKind::GroupFooter, {field("JCCOH:ChangeOrderID", 1500)}, "JCCOH:COID"),
                  band(BandKind::Summary, {field("JCCOH:ChangeOrderID", 3000)}),
                  band(BandKind::PageFooter, {field("JCCOH:ChangeOrderID", 4500)})};
  const Rows rows = print();
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(Rows(rows.end() - 3, rows.end()), (Rows{"CO2", "CO2", "CO2"})) << ::testing::PrintToString(rows);
}

TEST_F(FormPages, AnExpressionOrPictureThatCannotPrintIsRefusedBeforeAnyPage) {
  const struct {
    Item item;
    const char* error;
  } cases[] = {
      {field("JCCOH:Nothing", 0), "detail band 1, item 1: unknown name \"JCCOH:Nothing\" at character 1"},
      {field("JCCOH:COID", 0, "@q9"), "detail band 1, item 1: the picture \"@q9\" "},
  };
  for (const auto& c : cases) {
    layout.bands = {band(BandKind::Detail, {c.item})};
    must(driver.start([&] {
      const FormMember& member = *formMember(layout.type);
      report_builder::BindScope names;
      bindMember(member, names);
      report::Report report(layoutSetup(layout), company.folder());
      FormRows view(member, names);
      Result<int> printed = printLayout(member, layout, names, view, report);
      ASSERT_FALSE(printed);
      EXPECT_TRUE(printed.error().message.starts_with(c.error)) << printed.error().message;
      EXPECT_EQ(report.pageNumber(), 0);
    }));
    must(driver.wait());
  }
}

// Jobs J1 (budget lines entered out of their entry masks' order, two of them
// with one mask, ledger lines on all but one), J2 (one line) and J3 (none),
// for the job cost summary form, whose view joins a job's budget lines and
// their ledger lines.
class SummaryRows : public ::testing::Test {
 protected:
  SummaryRows()
      : company({&JCHeaderTable::def(), &JCCostTable::def(), &GLTransTable::def()}),
        driver(ui::SessionOptions{.userId = "ADM", .company = company.folder()}) {
    must(driver.start([] {
      for (const char* job : {"J2", "J3", "J1"}) test::aJob(job).insert();
      int amount = 1;
      const auto line = [&](const char* job, const char* code, const char* type, const char* mask, int ledgerLines) {
        test::BudgetLineBuilder made = test::aBudgetLine(job, code, type);
        if (*mask) made.with(&JCCostRecord::EntryMask, std::string(mask));
        made.insert();
        for (int l = 0; l < ledgerLines; ++l) test::aLedgerLine(made).debit(Decimal(amount++)).insert();
      };
      line("J1", "300", "L", "", 2);
      line("J1", "600", "L", "150L", 1);
      line("J1", "100", "L", "", 2);
      line("J1", "500", "L", "150L", 2);
      line("J1", "200", "M", "", 0);
      line("J2", "100", "L", "", 1);
    }));
    must(driver.wait());
    layout.type = "PrintJCSummaryDW";
    layout.bands.push_back(
        band(BandKind::Detail, {field("JCH:JobID", 0), field("JCC:CostCode", 1500), field("GLT:Amount", 3000, "@n10.2")}));
  }

  test::TempCompany company;
  ui::Driver driver;
  Layout layout;
};

// By job and entry mask: the budget lines come from the store joined by
// their job-and-mask key, in the order the sort in memory gives (lines of one
// mask as they were entered), with only the printed fields read.
TEST_F(SummaryRows, AJobsLinesByEntryMaskComeFromTheStoreInTheOrderASortGives) {
  const Rows expected{"J1 100 4.00", "J1 100 5.00", "J1 600 3.00", "J1 500 6.00", "J1 500 7.00", "J1 200 0.00",
                      "J1 300 1.00", "J1 300 2.00", "J2 100 8.00", "J3 0.00"};
  std::size_t conditions = 0;
  bool sorted = true;
  layout.order = "JCH:JobID, JCC:EntryMask";
  EXPECT_EQ(printedRows(driver, layout, true, conditions, sorted), expected);
  EXPECT_FALSE(sorted);
  // The same order worked out in memory, with whole records and with the
  // printed fields only.
  layout.order = "JCH:JobID, CLIP(JCC:EntryMask)";
  for (bool readOnly : {false, true}) {
    EXPECT_EQ(printedRows(driver, layout, readOnly, conditions, sorted), expected) << readOnly;
    EXPECT_TRUE(sorted);
  }
  // Descending, the key does not give the order: sorted in memory.
  layout.order = "JCH:JobID, -JCC:EntryMask";
  const Rows descending = printedRows(driver, layout, true, conditions, sorted);
  EXPECT_TRUE(sorted);
  ASSERT_EQ(descending.size(), expected.size());
  EXPECT_EQ(descending.front(), "J1 300 1.00");
}

}  // namespace
}  // namespace vlt::forms
