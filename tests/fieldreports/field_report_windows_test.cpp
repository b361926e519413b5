// The field report definitions and the field progress entry window, worked
// through the window driver as a person would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fieldreports/field_progress_window.h"
#include "fieldreports/field_report_windows.h"
#include "fieldreports_fixture.h"
#include "jobs/select_job_by_name.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/datetime.h"
#include "platform/ui/requests.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/saved_definitions.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;
using vlt::operator""_d;
namespace ui = vlt::ui;

// Each test works a window as a signed-on user through person_, then reads the tables directly on
// the test's thread to see what the window really stored. The inherited driver_ is a separate,
// unattended session.
class FieldReportWindows : public FieldReportsCompany {
 protected:
  // A second user, so that a definition can belong to somebody other than "ABC", who signs on by
  // default.
  FieldReportWindows() { vlt::test::aRow(USERFILE).with(&USERFILERecord::USERID, std::string("OWN")).insert(); }
  // Each call replaces the previous session, so a reference kept from an earlier signOn must not
  // be used afterwards. The session opens the fixture's own company folder, which is why rows
  // inserted by the test show up in the windows.
  ui::Driver& signOn(const std::string& user = "ABC") {
    person_ = std::make_unique<ui::Driver>(ui::SessionOptions{.userId = user, .company = company_.folder()});
    return *person_;
  }
  // Returns a copy of the shared JCL buffer. The check is an EXPECT because an ASSERT cannot be
  // used in a function that returns a value, so after a failed fetch the caller still gets
  // whatever the buffer holds.
  static JCLimitsRecord stored(std::uint32_t id) {
    vlt::test::ensureOpen(JCLimits);
    JCLimits.clear();
    JCL.LimitID = id;
    EXPECT_EQ(JCLimits.fetch(JCLimits.KEYLIMITID), 0);
    return JCL;
  }
  // The form is still open when this returns, so the work outlives the call and must capture its
  // arguments by value. The definition is buffered and the request set inside the work, before the
  // form procedure is called. An insert leaves limitId at 0.
  void openForm(ui::Driver& person, int request, std::uint32_t limitId = 0) {
    must(person.start([request, limitId] {
      vlt::test::bufferDefinition(limitId);
      ui::GLOBALREQUEST() = request;
      UpdateFieldReportLimits();
    }));
  }
  // Being a member of the derived class, the session is destroyed before the base's company_, so
  // it never outlasts the folder it works in.
  std::unique_ptr<ui::Driver> person_;
  vlt::testing::WarningRecorder warnings_;
};

TEST_F(FieldReportWindows, ANewDefinitionSavedUntouchedHasTheDefaults) {
  ui::Driver& person = signOn();
  openForm(person, ui::InsertRecord);
  EXPECT_EQ(person.top()->title, "Adding a Field Report Worksheet  (New)");
  EXPECT_FALSE(must(person.control("?JCL:JobFrom")).enabled) << "ranges off";
  EXPECT_FALSE(must(person.control("?JCL:Groups")).enabled);
  EXPECT_EQ(must(person.control("?SELECTEDCATEGORY")).value, "All Categories");
  must(person.press("?OK"));
  must(person.wait());
  vlt::test::ensureOpen(JCLimits);
  // The fixture saves no definition of its own, so the first record in file order is the one the
  // form has just saved. Its ID need not be known.
  JCLimits.clear();
  ASSERT_EQ(JCLimits.setFileOrder(), 0);
  ASSERT_EQ(JCLimits.next(), 0);
  EXPECT_EQ(JCL.REPORT.str(), "Field Report");
  // Six cost type flags at 1 each add up to 6, so one unticked type would show here.
  EXPECT_EQ(JCL.TYPEL + JCL.TYPEM + JCL.TYPES + JCL.TYPEE + JCL.TYPEG + JCL.TYPEB, 6);
  EXPECT_EQ(JCL.USEPRIORMONTHBUDGETS, 1);
  EXPECT_EQ(JCL.PAGINATEJOBS, 1);
  EXPECT_EQ(JCL.ACTIVITYSTATUS.str(), "A");
  // "All Categories" is only what the list shows; the record keeps a blank category. The manager
  // differs: there the word "All" is stored, with ID 0.
  EXPECT_EQ(JobCategory(JCL).str(), "");
  EXPECT_EQ(JCL.ManagerName.str(), "All");
  EXPECT_EQ(JCL.ManagerID, 0);
  EXPECT_EQ(JCL.USERID.str(), "ABC");
  EXPECT_EQ(static_cast<std::int32_t>(JCL.MODIFYDATE), vlt::today());
}

TEST_F(FieldReportWindows, AnotherUsersLockedDefinitionShowsEveryOptionDisabledAndSavesNothing) {
  // Both conditions matter: the definition is locked, and it belongs to a user other than the one
  // signed on.
  const JCLimitsRecord d = savedDefinition([](JCLimitsRecord& d) {
    d.USERID = "OWN";
    d.LOCKED = 1;
  });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  for (const char* control : {"?JCL:ReportTitle", "?JCL:SELECTEDJOBS", "?JCL:TYPEL", "?SELECTEDCATEGORY", "?LoadDefaults",
                              "?JCL:USERID", "?JCL:LOCKED"})
    EXPECT_FALSE(must(person.control(control)).enabled) << control;
  must(person.press("?OK"));
  must(person.wait());
  // savedDefinition writes straight to the table and leaves the date at 0, while a save through
  // the form stamps today's date. A date still at 0 therefore shows that OK closed the form
  // without writing.
  EXPECT_EQ(static_cast<std::int32_t>(stored(d.LimitID).MODIFYDATE), 0) << "OK saved nothing";
}

TEST_F(FieldReportWindows, RangesEnableWithTheirBoxAndABlankToTakesTheFrom) {
  const JCLimitsRecord d = savedDefinition();
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  must(person.check("?JCL:SELECTEDJOBS", true));
  EXPECT_TRUE(must(person.control("?JCL:JobFrom")).enabled);
  // The field takes the start of a job name in place of an ID. "alpha t" fits "Alpha Tower"
  // whatever the case, while "Alpha Closed" and "Alpha Idle" differ after the space, so J1 is
  // filled in without a list to choose from.
  must(person.type("?JCL:JobFrom", "alpha t"));
  EXPECT_EQ(must(person.control("?JCL:JobFrom")).value, "J1") << "the one active open job of that name";
  EXPECT_EQ(must(person.control("?JCL:JobTo")).value, "J1");
  must(person.choose("?SELECTEDCATEGORY", "Residential"));
  must(person.press("?OK"));
  must(person.wait());
  const JCLimitsRecord saved = stored(d.LimitID);
  EXPECT_EQ(saved.JobFrom.str(), "J1");
  // The list shows the category's name, but the one-letter code is stored.
  EXPECT_EQ(JobCategory(saved).str(), "R");
}

TEST_F(FieldReportWindows, TypedNameOffersOnlyOpenActiveJobsInAnyCase) {
  // A pending value on J1 is set up before the window opens, so that leaving J1 later in the test
  // has something to ask about.
  changeLine("J1", "010100LA", [](JCCostRecord& l) { l.FieldReportValue = 40_d; });
  ui::Driver& person = signOn();
  must(person.start([] {
    ui::GLOBALREQUEST() = 0;
    BrowseFieldReport();
  }));
  must(person.type("?JobIDLimit", "ALP"));
  ASSERT_EQ(person.top()->title, "Select Job");
  // All four Alpha and alpine jobs begin with "ALP" when case is ignored. J3 drops out because it
  // is closed and J4 because it is inactive.
  EXPECT_THAT(vlt::testing::columnTexts(must(person.control("?List")), 1),
              ::testing::ElementsAre("J1 - Alpha Tower", "J2 - alpine lodge"));
  must(person.pick("?List", 1));
  must(person.press("&Select"));
  EXPECT_EQ(must(person.control("?JobIDLimit")).value, "J1");
  EXPECT_EQ(must(person.control("?JCH:JobName")).value, "Alpha Tower");

  // J1 has a pending value: turning to J2 asks, and Cancel keeps J1.
  must(person.type("?JobIDLimit", "J2"));
  ASSERT_EQ(person.top()->title, "Confirm Saving Changes");
  must(person.answer("&Cancel"));
  EXPECT_EQ(must(person.control("?JobIDLimit")).value, "J1");
  must(person.type("?JobIDLimit", "J2"));
  ASSERT_EQ(person.top()->title, "Confirm Saving Changes");
  // Save has to do both things: store J1's pending value and then go on to the J2 that was typed.
  must(person.answer("&Save"));
  EXPECT_EQ(must(person.control("?JCH:JobName")).value, "alpine lodge");
  must(person.press("?Close"));
  must(person.wait());
  // Under method 1 a saved value becomes the line's percent complete, so 40 turns into 40.0, and
  // the pending value goes back to zero.
  EXPECT_DOUBLE_EQ(line("J1", "010100LA").PercentComplete, 40.0);
  EXPECT_TRUE(line("J1", "010100LA").FieldReportValue.value().isZero());
}

TEST_F(FieldReportWindows, ThePickListGrowsEightUnitsARowUpToThirtyRowsAndASingleClickChooses) {
  // 29 jobs named "CrewA01" to "CrewA29", and "CrewB30".
  for (int n = 1; n <= 30; ++n)
    vlt::test::aJob("C" + std::to_string(100 + n))
        .named((n < 30 ? "CrewA" : "CrewB") + std::string(n < 10 ? "0" : "") + std::to_string(n))
        .with(&JCHeaderRecord::Active, std::uint8_t{1})
        .insert();
  struct Case {
    const char* typed;
    int height;
  };
  // "crewa" finds 29 jobs, and 29 rows of 8 units make 232. "CREW" finds all 30, which make 240.
  for (const Case& c : {Case{"crewa", 232}, Case{"CREW", 240}}) {
    ui::Driver& person = signOn();
    // Declared outside the work and captured by reference, since the list is still open when start
    // returns. It may be read only after wait.
    std::optional<NamedJob> chosen;
    must(person.start([&] { chosen = SelectJobByName(jobsNamedLike(c.typed)); }));
    ASSERT_EQ(person.top()->title, "Select Job");
    EXPECT_EQ(person.top()->height, c.height) << c.typed;
    // IDs and names were numbered in the same order, so the third row is C103 in both cases. No
    // Select button is pressed: the click alone must end the window.
    must(person.click("?List", 3, 1));
    must(person.wait());
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->jobId, "C103") << c.typed;
  }
}

TEST_F(FieldReportWindows, EditingInPlaceSetsTheFlagAndPassesOverAnInvoicedQuantity) {
  ui::Driver& person = signOn();
  must(person.start([] {
    ui::GLOBALREQUEST() = 0;
    BrowseFieldReport();
  }));
  must(person.type("?JobIDLimit", "J1"));
  must(person.pick("?List", 2));  // 010150MBB: quantity from invoices
  must(person.press("?Update"));
  must(person.type("?ValueCell", "55"));
  must(person.key("Tab", "?ValueCell"));
  EXPECT_FALSE(must(person.control("?QuantityCell")).focused) << "the invoiced quantity is passed over";
  EXPECT_TRUE(must(person.control("?ValueCell")).focused) << "on to the next row";
  // While a row is being edited, Esc ends only the editing; the window stays open for the Close
  // that follows.
  must(person.key("Esc"));
  const JCCostRecord material = line("J1", "010150MBB");
  EXPECT_EQ(material.FieldReportValue.value(), 55_d) << "the row was saved as the editing moved on";
  EXPECT_EQ(material.FieldReportValueChanged, 1);
  EXPECT_EQ(material.FieldReportQuantityChanged, 0);
  must(person.press("?Close"));
  ASSERT_EQ(person.top()->title, "Confirm Saving Changes");
  // Undo throws the pending 55 away, although the row itself was already written when the editing
  // moved on.
  must(person.answer("&Undo"));
  must(person.wait());
  EXPECT_TRUE(line("J1", "010150MBB").FieldReportValue.value().isZero());
}

// However the person leaves the value cell (Tab, or a click into the
// quantity), the row is stored with the value's and the quantity's marks.
TEST_F(FieldReportWindows, ARowKeepsTheMarksOfWhatWasEditedHoweverItsCellsAreLeft) {
  struct Case {
    const char* name;
    bool clickToQuantity;  // else Tab
    const char* quantity;  // nullptr: the quantity is not touched
    int valueMark;
    int quantityMark;
  };
  // The cases share one company and edit the same line. The last expects a quantity mark of 0
  // after the first two have set it to 1, so it also relies on Undo clearing the marks between
  // rounds.
  for (const Case& c : {Case{"Tab, quantity, Down", false, "7", 1, 1}, Case{"click, quantity, Down", true, "7", 1, 1},
                        Case{"Down from the value", false, nullptr, 1, 0}}) {
    ui::Driver& person = signOn();
    must(person.start([] {
      ui::GLOBALREQUEST() = 0;
      BrowseFieldReport();
    }));
    must(person.type("?JobIDLimit", "J1"));
    must(person.pick("?List", 1));  // 010100LA: labor, its quantity the person's to enter
    must(person.press("?Update"));
    must(person.type("?ValueCell", "30"));
    // Without a quantity, Down is pressed in the value cell itself, so the row is left without its
    // quantity cell ever having the focus.
    if (c.quantity) {
      if (c.clickToQuantity)
        must(person.focus("?QuantityCell"));
      else
        must(person.key("Tab", "?ValueCell"));
      EXPECT_TRUE(must(person.control("?QuantityCell")).focused) << c.name;
      must(person.type("?QuantityCell", c.quantity));
      must(person.key("Down", "?QuantityCell"));
    } else {
      must(person.key("Down", "?ValueCell"));
    }
    // Down goes to the value cell of the next row from either cell, not to the cell below the one
    // it was pressed in.
    EXPECT_TRUE(must(person.control("?ValueCell")).focused) << c.name << ": the editing goes on in the next row";
    const JCCostRecord labor = line("J1", "010100LA");
    EXPECT_EQ(labor.FieldReportValue.value(), 30_d) << c.name;
    EXPECT_EQ(labor.FieldReportValueChanged, c.valueMark) << c.name;
    EXPECT_EQ(labor.FieldReportQuantityChanged, c.quantityMark) << c.name;
    must(person.key("Esc"));
    must(person.press("?Close"));
    must(person.answer("&Undo"));
    must(person.wait());
  }
}

// Esc is the Close button: it asks about the job's pending values, Cancel
// keeps the window, and Save && Exit makes them permanent and closes.
TEST_F(FieldReportWindows, EscAsksAboutPendingValuesAsCloseDoes) {
  changeLine("J1", "010100LA", [](JCCostRecord& l) { l.FieldReportValue = 40_d; });
  ui::Driver& person = signOn();
  must(person.start([] {
    ui::GLOBALREQUEST() = 0;
    BrowseFieldReport();
  }));
  must(person.type("?JobIDLimit", "J1"));
  const std::string window = person.top()->title;
  must(person.key("Esc"));
  ASSERT_EQ(person.top()->title, "Confirm Saving Changes");
  EXPECT_EQ(must(person.control("?Text")).text,
            "You have entered new field report values for Job J1.  Do you wish to make these changes permanent?");
  std::vector<std::string> buttons;
  // A copy, so that the control list stays alive and unchanged through the loop.
  const ui::WindowSnapshot box = *person.top();
  for (const ui::ControlSnapshot& control : box.controls)
    if (control.kind == ui::ControlKind::Button) buttons.push_back(control.text);
  EXPECT_THAT(buttons, ::testing::ElementsAre("&Save && Exit", "&Undo", "&Cancel"));
  must(person.answer("&Cancel"));
  EXPECT_EQ(person.top()->title, window) << "Cancel keeps the window open";
  // The title alone could match a reopened window; this shows that the browse procedure has not
  // returned either.
  EXPECT_FALSE(person.finished());
  must(person.key("Esc"));
  must(person.answer("&Save && Exit"));
  must(person.wait());
  EXPECT_TRUE(person.finished());
  EXPECT_DOUBLE_EQ(line("J1", "010100LA").PercentComplete, 40.0);
  EXPECT_TRUE(line("J1", "010100LA").FieldReportValue.value().isZero());
}

}  // namespace
}  // namespace vltjc::test
