// The list of unit-price definitions, "Unit Price Report", worked through
// the window driver: only its own kind, copies, favourites, the locked
// delete, the one-favourite mode and Print through the unit-price server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/report_output.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "platform/ui/requests.h"
#include "platform/ui/message.h"
#include "platform/ui/warnings.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/summary_definition.h"
#include "reportdefs/unit_price_definition.h"
#include "reportdefs/unit_price_server.h"
#include "reportdefs_fixture.h"
#include "reports/summary/unit_price_windows.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/saved_definitions.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using vlt::test::storedDefinitions;
using vlt::testing::addFavouriteTwiceAs;
using vlt::testing::closeWindow;
using vlt::testing::listTitles;
using vlt::testing::expectVisibility;
using vlt::testing::must;
using ::testing::ElementsAre;
namespace ui = vlt::ui;

// Which report a print ran, with what it was handed.
struct UnitPricePrint {
  // The letter is passed in by the override that ran: 'L' from the labour one, 'E' from the
  // equipment one.
  char report;
  // REPORTFILTER as it stood during the run. The print test expects the definition's ID here as
  // decimal text.
  std::string reportFilter;
  // The ID held in the JCL buffer when the report began, taken before ran() sets it to 0.
  std::int32_t bufferId;
  // 1 when the run goes to the preview, 0 when it goes straight to the printer.
  int preview;
  friend bool operator==(const UnitPricePrint&, const UnitPricePrint&) = default;
};

// Both unit-price reports are overridden, so a print ends in ran(), which notes what it was handed
// in printed_. A test saves definitions, opens the list with openList(), works it through the
// returned driver, closes the window and then checks printed_ or the stored records.
class UnitPriceList : public ReportDefsTest {
 protected:
  // OWN is needed beside ABC because some tests save definitions owned by OWN, and the locked
  // delete depends on whether that user still exists. The lambdas keep the fixture's address, so
  // they push into this object's printed_.
  UnitPriceList()
      : labor_(UnitPriceReport::Labor, [this] { ran('L'); }),
        equipment_(UnitPriceReport::Equipment, [this] { ran('E'); }) {
    addUser("ABC", 0, userOptions('1', '0'));
    addUser("OWN", 0, userOptions('1', '0'));
  }

  // The entry must be pushed before LimitID is set to 0, or each print would record ID 0.
  void ran(char report) {
    printed_.push_back({report, vlt::suite::REPORTFILTER().str(), static_cast<std::int32_t>(JCL.LimitID),
                        reportOutput().GLO.PRINTPREVIEW});
    // A report reads other definitions into the buffer, as the real ones do.
    JCL.LimitID = 0;
  }

  // Starts the list in a new session for the user and returns that session's driver. The reference
  // is good only until the next openList(), which replaces person_. With only at 0 the list shows
  // all its definitions; another value limits it to the definition with that ID.
  ui::Driver& openList(const std::string& user = "ABC", std::int32_t only = 0, int request = 0) {
    person_ = std::make_unique<ui::Driver>(ui::SessionOptions{.userId = user, .company = company_.folder()});
    must(person_->start([only, request] {
      // Both globals are set inside the started function, just before the window opens, so the
      // list reads these values and not those of an earlier session.
      vlt::suite::GlobalReportLimit() = only;
      ui::GLOBALREQUEST() = request;
      BrowseJCUnitLimits();
    }));
    return *person_;
  }
  // Starts from a new unit-price definition of ABC, which change may alter. The returned record
  // carries the LimitID that tests compare with the printed one or open the list with.
  static JCLimitsRecord saved(const std::string& title, const std::function<void(JCLimitsRecord&)>& change = {}) {
    return vlt::test::saveDefinition(newUnitPriceDefinition("ABC"), title, change);
  }

  // Declared before the overrides and the driver, so it is destroyed after them and their
  // callbacks never reach a dead vector.
  std::vector<UnitPricePrint> printed_;
  UnitPriceReportOverride labor_;
  UnitPriceReportOverride equipment_;
  // Declared after the overrides, so the session is gone before they are taken away.
  std::unique_ptr<ui::Driver> person_;
  vlt::testing::WarningRecorder warnings_;
};

TEST_F(UnitPriceList, ListsItsOwnKindByTitleWithEvenRowsShaded) {
  saved("Concrete");
  // An equipment definition still belongs to this list, as the letter only picks the report to
  // run.
  saved("Asphalt", [](JCLimitsRecord& d) { summary::summaryType(d) = "E"; });
  saved("Blocks");
  // Differs from a unit-price definition only in REPORT and title, so its absence from the list
  // shows that REPORT is what selects the rows.
  JCLimitsRecord other = newUnitPriceDefinition("ABC");
  other.ReportTitle = "A summary";
  other.REPORT = "Summary Report";
  vlt::test::ensureOpen(JCLimits);
  JCL = other;
  ASSERT_EQ(JCLimits.insert(), 0);

  ui::Driver& person = openList();
  EXPECT_EQ(person.top()->title, "Unit Price Report");
  EXPECT_EQ(person.top()->procedure, "BrowseJCUnitLimits");
  EXPECT_EQ(person.top()->help, "html/JC_Unit_Price.htm#jc_upr_unit_price_report_screen");
  EXPECT_THAT(listTitles(person), ElementsAre("Asphalt", "Blocks", "Concrete"));
  const ui::ControlSnapshot list = must(person.control("?Browse:1"));
  ASSERT_EQ(list.rows.size(), 3u);
  // row counts from 0, so row % 2 == 1 means the even rows as a person counts them: of the three
  // here only the second, "Blocks", is shaded.
  for (std::size_t row = 0; row < list.rows.size(); ++row)
    EXPECT_EQ(list.rows[row][0].colors.background == ui::colors::ButtonFace, row % 2 == 1) << "row " << row + 1;
  closeWindow(person);
}

// The labour report for "L" (or any letter but "E"), the equipment report
// for "E": each once, with the highlighted definition read again by its ID
// after the last run left the buffer on another row.
TEST_F(UnitPriceList, PrintRunsTheDefinitionsReportOnceByItsId) {
  const JCLimitsRecord labor = saved("Labor");
  const JCLimitsRecord equipment = saved("Equipment", [](JCLimitsRecord& d) { summary::summaryType(d) = "E"; });
  ui::Driver& person = openList();
  // Rows are picked by number from 1 in title order, so "Equipment" is row 1 although "Labor" was
  // saved first.
  must(person.pick("?Browse:1", 2));  // Labor
  must(person.press("&Print"));
  must(person.pick("?Browse:1", 1));  // Equipment
  must(person.press("&Print"));
  // Pressed again without a new pick. The run before left LimitID at 0, so this print gets the
  // right ID only if the list reads the highlighted definition again.
  must(person.press("&Print"));
  closeWindow(person);
  const auto id = [](const JCLimitsRecord& d) { return static_cast<std::int32_t>(d.LimitID); };
  EXPECT_THAT(printed_,
              ElementsAre(UnitPricePrint{'L', std::to_string(id(labor)), id(labor), 1},
                          UnitPricePrint{'E', std::to_string(id(equipment)), id(equipment), 1},
                          UnitPricePrint{'E', std::to_string(id(equipment)), id(equipment), 1}));
}

// No definition is saved here, so Print has no highlighted row to work from and must answer with a
// message instead of a run.
TEST_F(UnitPriceList, PrintOnAnEmptyListTellsHowToMakeAFormat) {
  ui::Driver& person = openList();
  must(person.press("&Print"));
  EXPECT_EQ(person.top()->title, "No Report Format Selected");
  EXPECT_EQ(vlt::testing::messageIcon(person), "information");
  EXPECT_EQ(must(person.control("?Text")).text,
            "This report cannot be printed without first creating \na 'Report Format' with the desired report "
            "limits.\nPress the Insert button to create a report format.");
  must(person.answer("OK"));
  closeWindow(person);
  // Checked after the window is closed, so a run started by answering the message would be caught
  // too.
  EXPECT_TRUE(printed_.empty());
}

TEST_F(UnitPriceList, PrintingDirectlyHoldsForThatPrintOnly) {
  saved("Direct");
  ui::Driver& person = openList();
  must(person.key("MouseRight", "&Print"));
  // Choosing the menu item prints by itself: with the one press of the button that follows, two
  // runs are expected.
  must(person.pickMenu("Print Report Directly to Default Printer"));
  must(person.press("&Print"));
  closeWindow(person);
  ASSERT_EQ(printed_.size(), 2u);
  EXPECT_EQ(printed_[0].preview, 0);
  // The second run is back to 1, so the menu choice did not leave the preview off for the session.
  EXPECT_EQ(printed_[1].preview, 1);
}

TEST_F(UnitPriceList, ACopyIsTheUsersOwnUnlockedWithoutListRowsAndItsTitleCut) {
  // The title is 40 characters long. "Copy of " takes 8, so 32 of the original's characters are
  // left and the copy's title is again 40 long.
  const std::string title(40, 'T');
  // Each value set here differs from what the copy must hold or brings in a list row, so a copy
  // that took the whole record unchanged would fail.
  const JCLimitsRecord d = saved(title, [](JCLimitsRecord& d) {
    d.USERID = "OWN";
    d.LOCKED = 1;
    d.MODIFYDATE = kJan5;
    d.SELECTEDJOBS = kSelectList;
  });
  addListRow(d.LimitID, "JobID", "J1");
  ui::Driver& person = openList();
  must(person.press("?Duplicate"));
  // By title "Copy of ..." comes before "TTT...", so the copy is listed first.
  EXPECT_THAT(listTitles(person), ElementsAre("Copy of " + std::string(32, 'T'), title));
  closeWindow(person);
  const std::vector<JCLimitsRecord> all = storedDefinitions();
  ASSERT_EQ(all.size(), 2u);
  // Stored records come with the original first, unlike the list, so the copy is the second one.
  const JCLimitsRecord& copy = all[1];
  EXPECT_EQ(copy.USERID.str(), "ABC");
  EXPECT_EQ(copy.LOCKED, 0);
  EXPECT_EQ(static_cast<std::int32_t>(copy.MODIFYDATE), vlt::today());
  EXPECT_EQ(copy.REPORT.str(), kUnitPriceReport);
  int rows = 0;
  forEachListRow(copy.LimitID, "", [&rows](const LIMLISTRecord&) { ++rows; });
  EXPECT_EQ(rows, 0) << "list rows are not copied";
}

TEST_F(UnitPriceList, EachUserAddsADefinitionToFavouritesOnceUnderTheKindsCaption) {
  saved("Favourite");
  // The callback opens a new session for each user. Two users who each add the definition twice
  // would leave four favourites if repeats were kept; two are expected.
  addFavouriteTwiceAs({"ABC", "OWN"}, [this](const std::string& user) -> ui::Driver& { return openList(user); });
  const std::vector<MemLimitRecord> favourites = vlt::test::storedFavourites();
  EXPECT_EQ(favourites.size(), 2u);
  // Stops the test here when nothing was stored, because favourites[0] on an empty vector is
  // undefined.
  ASSERT_FALSE(favourites.empty());
  EXPECT_EQ(vlt::clip(favourites[0].Caption.str()), "J/C Unit Price Report");
  EXPECT_EQ(vlt::clip(favourites[0].TableName.str()), "JCLimits");
}

// Opened for a favourite: that definition alone, printed once; another
// kind's definition under that ID never shows; Insert (also its key) is gone.
TEST_F(UnitPriceList, OpenedForAFavouriteItListsThatUnitPriceDefinitionAlone) {
  // Would show up in the list if the ID given to openList() were ignored.
  saved("First");
  const JCLimitsRecord favourite = saved("Second");
  ui::Driver& person = openList("ABC", static_cast<std::int32_t>(favourite.LimitID));
  EXPECT_THAT(listTitles(person), ElementsAre("Second"));
  // The first group of controls must be hidden, the second visible.
  expectVisibility(person, {"&Insert", "&Delete", "?Favorite"}, {"&Change", "?Duplicate", "&Print"});
  must(person.key("Insert"));
  EXPECT_EQ(person.top()->title, "Unit Price Report") << "the Insert key opens no form";
  must(person.press("&Print"));
  closeWindow(person);
  ASSERT_EQ(printed_.size(), 1u);
  EXPECT_EQ(printed_[0].bufferId, static_cast<std::int32_t>(favourite.LimitID));

  // The second half uses an ID that does exist in JCLimits but belongs to another kind, so the ID
  // alone must not be enough to list it.
  JCLimitsRecord other = newUnitPriceDefinition("ABC");
  other.REPORT = "Summary Report";
  other.ReportTitle = "Summary";
  vlt::test::ensureOpen(JCLimits);
  JCL = other;
  ASSERT_EQ(JCLimits.insert(), 0);
  // The ID is read from the buffer after the insert, when JCL holds the record just stored.
  ui::Driver& again = openList("ABC", static_cast<std::int32_t>(JCL.LimitID));
  EXPECT_TRUE(listTitles(again).empty());
  closeWindow(again);
}

// Another user's locked definition is kept while that user is one of the
// company's; once the user is gone it may be deleted.
TEST_F(UnitPriceList, ALockedDefinitionIsDeletedOnlyOnceItsOwnerIsGone) {
  // Owned by OWN while the list is opened as ABC, so the lock applies to the person pressing
  // Delete.
  saved("Locked", [](JCLimitsRecord& d) {
    d.USERID = "OWN";
    d.LOCKED = 1;
  });
  ui::Driver& person = openList();
  must(person.press("&Delete"));
  EXPECT_EQ(person.top()->title, "Report Cannot Be Deleted");
  EXPECT_EQ(vlt::testing::messageIcon(person), "information");
  EXPECT_EQ(must(person.control("?Text")).text,
            "This report is locked and can only be modified or deleted by user OWN.");
  must(person.answer("OK"));
  closeWindow(person);
  EXPECT_EQ(storedDefinitions().size(), 1u);

  // The user's record is found by its key first, because remove() works on the record that was
  // fetched.
  vlt::test::ensureOpen(USERFILE);
  USR.USERID = "OWN";
  ASSERT_EQ(USERFILE.fetch(USERFILEFile::KEYUSERID), 0);
  ASSERT_EQ(USERFILE.remove(), 0);
  // The answer must be set before Delete is pressed, since the question comes up during that
  // press.
  warnings_.answer(ui::warning::ConfirmDelete, ui::button::OK);
  ui::Driver& later = openList();
  must(later.press("&Delete"));
  // The list itself is in front again, so no message is waiting as there was in the first session.
  EXPECT_EQ(later.top()->title, "Unit Price Report") << "no refusal";
  EXPECT_TRUE(listTitles(later).empty());
  closeWindow(later);
  EXPECT_TRUE(storedDefinitions().empty());
}

}  // namespace
}  // namespace vltjc::testing
