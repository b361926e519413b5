// The universal definitions' form and list, worked through the window
// driver: composing the batch, Load Defaults, the lock, Save and Print, and
// the list's favourites, copies, delete and print.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/report_output.h"
#include "platform/data/file.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/session.h"
#include "platform/ui/session_core.h"
#include "platform/ui/warnings.h"
#include "platform/ui/window.h"
#include "reportdefs/analysis_reports.h"
#include "reportdefs/limit_list_rows.h"
#include "reportdefs/universal_definition_windows.h"
#include "reportdefs/universal_run.h"
#include "reportdefs_fixture.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/saved_definitions.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using vlt::testing::addFavouriteTwiceAs;
using vlt::testing::closeWindow;
using vlt::testing::must;
using ::testing::ElementsAre;
namespace ui = vlt::ui;

// Tests store definitions directly in APLimits, open the form or the list in a driver session, and
// read the records back to see what was written. Prints of code 08 end in the stub set by
// stubComplete(), which fills printed_ and waitedUnder_. Records should be read back only after
// ok(), closeWindow() or a finished press.
class UniversalWindows : public ReportDefsTest {
 protected:
  // Job J100 is stored because the definitions name it as first or last job and in their list
  // rows.
  UniversalWindows() {
    addUser("ABC", 0, userOptions('1', '0'));
    addUser("OWN", 0, userOptions('1', '0'));
    vlt::test::aJob("J100").insert();
  }

  // A saved universal definition owned by ABC, saved on 5 January.
  static std::uint32_t saved(const std::string& codes, const std::function<void(APLimitsRecord&)>& adjust = {}) {
    APLimitsRecord u{};
    u.USERID = "ABC";
    u.REPORT = "Universal Job Report";
    u.ReportTitle = "Month-End Package";
    u.MODIFYDATE = kJan5;
    u.LABELFORMAT = "Preview";
    u.ORIENTATION = "L";
    u.REPORTCODES = codes;
    if (adjust) adjust(u);
    vlt::test::ensureOpen(APLimits);
    APLimits.clear();
    APL = u;
    EXPECT_EQ(APLimits.insert(), 0);
    return APL.LIMITID;
  }
  // Reads through a file object of its own, so the shared APL buffer and the position in APLimits
  // stay as they were. The record is copied out before the file is closed.
  static APLimitsRecord stored(std::uint32_t limitId) {
    vlt::data::File<APLimitsTable> reader(APLimits.name());
    EXPECT_EQ(reader.open(), 0);
    reader.record.LIMITID = limitId;
    EXPECT_EQ(reader.fetch(APLimits.KEYLIMITID), 0);
    APLimitsRecord record = reader.record;
    EXPECT_EQ(reader.close(), 0);
    return record;
  }
  // Rows come in file order, in which the copy test finds the original first and its copy second.
  static std::vector<APLimitsRecord> all() {
    std::vector<APLimitsRecord> rows;
    vlt::test::ensureOpen(APLimits);
    APLimits.clear();
    EXPECT_EQ(APLimits.setFileOrder(), 0);
    while (APLimits.next() == 0) rows.push_back(APL);
    return rows;
  }
  // The empty type counts rows of different types together: the copy test gets 2 for one JobID row
  // and one JCHeaderUD row.
  static std::size_t listRows(std::uint32_t limitId) {
    const auto rows = limitListRows("APLimits", limitId, "");
    EXPECT_TRUE(rows);
    // A failed EXPECT does not stop the function, so a missing result must be handled here and
    // counts as 0.
    return rows ? rows->size() : 0;
  }
  static void addRow(std::uint32_t limitId, const std::string& type, const std::string& text, std::int32_t number) {
    ASSERT_TRUE(addLimitListRow("APLimits", limitId, type, text, number));
  }

  // A stand-in for the complete analysis (code 08) noting the title and job
  // of the temporary definition it was handed.
  void stubComplete() {
    // The override lasts as long as report_ holds it. A test must call this before it prints, or
    // the title is not recorded.
    report_ = std::make_unique<ReportOverride>('A', [this](AnalysisModule&) {
      printed_.push_back(vlt::clip(JCL.ReportTitle.str()));
      // What the person sees in front while the report runs.
      const std::vector<ui::Window*>& open = ui::thisSession().core().stack;
      // back() on an empty stack is undefined, so the title is noted but the window check is left
      // out.
      if (open.empty()) return;
      // The last window on the stack is the one in front. Its title is noted only when one of its
      // controls shows the wait text, so waitedUnder_ stays empty if that text is not there.
      const ui::WindowSnapshot front = open.back()->snapshot();
      for (const ui::ControlSnapshot& control : front.controls)
        if (control.text == kUniversalWaitText) waitedUnder_ = front.title.empty() ? "(no caption)" : front.title;
    });
  }

  // Replaces the previous driver, so a reference from an earlier call must not be used afterwards.
  ui::Driver& signOn(const std::string& user = "ABC") {
    person_ = std::make_unique<ui::Driver>(ui::SessionOptions{.userId = user, .company = company_.folder()});
    return *person_;
  }
  // For a change or a view the definition is read into APL first, because the form works on the
  // record in that buffer. An ID of 0 skips the read, as an insert has no record yet.
  void openForm(ui::Driver& person, int request, std::uint32_t limitId = 0) {
    must(person.start([request, limitId] {
      if (limitId != 0) {
        vlt::test::ensureOpen(APLimits);
        APLimits.clear();
        APL.LIMITID = limitId;
        // Without this the form would open on a record that was not found and the test would fail
        // later for a less clear reason.
        if (APLimits.fetch(APLimits.KEYLIMITID) != 0) throw std::runtime_error("no such definition");
      }
      ui::GLOBALREQUEST() = request;
      UpdateUniversalReportLimits();
    }));
  }
  // preview_ goes in before the list opens and previewAfter_ is taken when the list returns, which
  // is after its window is closed.
  void openList(ui::Driver& person, std::int32_t only = 0) {
    must(person.start([only, this] {
      vlt::suite::GlobalReportLimit() = only;
      ui::GLOBALREQUEST() = 0;
      reportOutput().GLO.PRINTPREVIEW = preview_;
      BrowseUniversalReportLimits();
      previewAfter_ = reportOutput().GLO.PRINTPREVIEW;
    }));
  }
  static std::vector<std::string> column(ui::Driver& person, const char* list) {
    return vlt::testing::columnTexts(must(person.control(list)), 1);
  }
  // Waits for the form to finish, so the stored record can be read straight afterwards.
  static void ok(ui::Driver& person) {
    must(person.press("?OK"));
    must(person.wait());
  }

  std::unique_ptr<ui::Driver> person_;
  std::unique_ptr<ReportOverride> report_;
  std::vector<std::string> printed_;
  // Title of the front window that showed the wait text during a run, "(no caption)" if it had
  // none, empty if no such window was seen.
  std::string waitedUnder_;
  int preview_ = 1;
  // Starts at -1, which is neither preview setting, so a list that never returned cannot pass for
  // one that left a 0 or 1.
  int previewAfter_ = -1;
  vlt::testing::WarningRecorder warnings_;
};

TEST_F(UniversalWindows, ANewDefinitionOffersEveryReportAndStoresAnEmptyBatch) {
  ui::Driver& person = signOn();
  openForm(person, ui::InsertRecord);
  EXPECT_EQ(person.top()->title, "Adding a Universal Report");
  EXPECT_TRUE(column(person, "?Included").empty());
  const std::vector<std::string> available = column(person, "?Available");
  ASSERT_EQ(available.size(), 33u);
  EXPECT_EQ(available.front(), "Summary - Costs by Type");
  // Rows count from 0 and codes from 1, so row 7 is code 08.
  EXPECT_EQ(available[7], "Analysis - Complete");
  EXPECT_EQ(available.back(), "A/R Job Status");
  EXPECT_EQ(must(person.control("?APL:USERID")).value, "ABC");
  must(person.type("?APL:ReportTitle", "Nothing yet"));
  ok(person);
  const std::vector<APLimitsRecord> rows = all();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].REPORT.str(), "Universal Job Report");
  EXPECT_EQ(rows[0].LABELFORMAT.str(), "Preview");
  EXPECT_EQ(rows[0].USERID.str(), "ABC");
  // The text is clipped before it is compared, so blanks that pad the field do not matter.
  EXPECT_EQ(vlt::clip(rows[0].REPORTCODES.str()), "");
  EXPECT_EQ(static_cast<std::int32_t>(rows[0].MODIFYDATE), vlt::today());
}

TEST_F(UniversalWindows, AddingAndMovingReportsStoresThemInPrintOrder) {
  const std::uint32_t id = saved("");
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, id);
  EXPECT_EQ(person.top()->title, "Changing a Universal Report");
  // Taking the last row first leaves the numbers of the rows above it alone, so "Summary - Costs
  // by Type" is still row 1 at the next pick.
  must(person.pick("?Available", 33));  // "A/R Job Status"
  must(person.press("?AddReport"));
  must(person.pick("?Available", 1));  // "Summary - Costs by Type"
  must(person.press("?AddReport"));
  EXPECT_THAT(column(person, "?Included"), ElementsAre("A/R Job Status", "Summary - Costs by Type"));
  // Move Up works on the selected row, so the press below depends on the new report being selected
  // without a pick.
  EXPECT_EQ(must(person.control("?Included")).selection, 2) << "the added report is selected";
  must(person.press("?MoveUp"));
  EXPECT_THAT(column(person, "?Included"), ElementsAre("Summary - Costs by Type", "A/R Job Status"));
  EXPECT_EQ(column(person, "?Available").size(), 31u);
  ok(person);
  EXPECT_EQ(vlt::clip(stored(id).REPORTCODES.str()), "0133");
}

TEST_F(UniversalWindows, AStoredBatchOpensInItsOrderAndDoubleClicksAndDropsMoveReports) {
  const std::uint32_t id = saved("2608");
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, id);
  EXPECT_THAT(column(person, "?Included"), ElementsAre("Detail - Detail Listing", "Analysis - Complete"));
  EXPECT_EQ(column(person, "?Available").size(), 31u);
  EXPECT_EQ(must(person.control("?Included")).selection, 1);

  must(person.pick("?Included", 1));
  // A double click acts on the row picked just before, here code 26.
  must(person.key("MouseLeft2", "?Included"));  // removed
  EXPECT_THAT(column(person, "?Included"), ElementsAre("Analysis - Complete"));
  const std::vector<std::string> available = column(person, "?Available");
  ASSERT_EQ(available.size(), 32u);
  // Code 26 would be at index 25 in the full list; code 08 is still included and missing above it,
  // so it stands at 24.
  EXPECT_EQ(available[24], "Detail - Detail Listing") << "back in code order";

  // The drop below adds the report selected here, code 01, and puts it after 08, which gives the
  // stored "0801".
  must(person.pick("?Available", 1));
  must(person.drop("?Included", "AvailableReport", ""));  // added
  EXPECT_THAT(column(person, "?Included"), ElementsAre("Analysis - Complete", "Summary - Costs by Type"));
  ok(person);
  EXPECT_EQ(vlt::clip(stored(id).REPORTCODES.str()), "0801");
}

TEST_F(UniversalWindows, RemoveAllEmptiesTheBatchAndLoadDefaultsKeepsIt) {
  struct Case {
    const char* name;
    const char* button;
    const char* codes;
  };
  // Both buttons start from the same filled definition. Each pass saves a new one with its own ID,
  // so the first pass leaves nothing behind that the second could read.
  for (const Case& c : {Case{"remove all", "?RemoveAllReports", ""}, Case{"load defaults", "?LoadDefaults", "2608"}}) {
    const std::uint32_t id = saved("2608", [](APLimitsRecord& u) {
      u.SELECTEDJOBS = 1;
      u.JobFrom = "J100";
      u.JobTo = "J100";
      u.SELECTEDDATES = 1;
      u.DATEFROM = kJan5;
      u.DUPLICATEAMOUNT = 1;
      u.NONJOB = 1;
      u.LABELFORMAT = "PDF";
    });
    // A user-defined filter is a row outside the definition's record. Remove All must leave it,
    // while Load Defaults must delete it.
    addRow(id, "JCHeaderUD", "North", 2);
    ui::Driver& person = signOn();
    openForm(person, ui::ChangeRecord, id);
    must(person.press(c.button));
    ok(person);
    const APLimitsRecord after = stored(id);
    EXPECT_EQ(vlt::clip(after.REPORTCODES.str()), c.codes) << c.name;
    if (std::string(c.name) == "load defaults") {
      // Only the first job is emptied while the last one and the choice of a range stay, so the
      // two ends of the range are checked separately.
      EXPECT_EQ(after.JobFrom.str(), "") << c.name;
      EXPECT_EQ(after.JobTo.str(), "J100") << "the last job stays";
      EXPECT_EQ(after.SELECTEDJOBS, 1) << "the jobs choice stays";
      EXPECT_EQ(after.NONJOB, 1) << "Separate Reports by Job stays";
      EXPECT_EQ(after.SELECTEDDATES, 0);
      EXPECT_EQ(static_cast<std::int32_t>(after.DATEFROM), 0);
      EXPECT_EQ(after.DUPLICATEAMOUNT, 0);
      EXPECT_EQ(after.ORIENTATION.str(), "P");
      EXPECT_EQ(after.LABELFORMAT.str(), "Preview");
      EXPECT_EQ(after.ReportTitle.str(), "Month-End Package");
      EXPECT_EQ(listRows(id), 0u) << "the user-defined filters are gone";
    } else {
      EXPECT_EQ(listRows(id), 1u) << c.name;
    }
  }
}

TEST_F(UniversalWindows, TheJobsChoiceEnablesItsOwnFields) {
  // SELECTEDJOBS 2 is the choice of a job list, so the form must open with the list button enabled
  // and the range fields disabled.
  const std::uint32_t id = saved("08", [](APLimitsRecord& u) { u.SELECTEDJOBS = 2; });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, id);
  EXPECT_FALSE(must(person.control("?APL:JobFrom")).enabled);
  EXPECT_FALSE(must(person.control("?APL:JobTo")).enabled);
  EXPECT_TRUE(must(person.control("?EditJobList")).enabled);
  // With "All" neither the range nor the list applies; "Range" then enables the job fields but not
  // the list button.
  must(person.pickRadio("All"));
  EXPECT_FALSE(must(person.control("?EditJobList")).enabled);
  must(person.pickRadio("Range"));
  EXPECT_TRUE(must(person.control("?APL:JobFrom")).enabled);
  EXPECT_FALSE(must(person.control("?EditJobList")).enabled);
  ok(person);
}

// The stored choice is 0, all jobs, but JobFrom is filled and JobTo is empty. Opening the form
// copies J100 into JobTo and selects the range, and OK stores that as SELECTEDJOBS 1.
TEST_F(UniversalWindows, AFirstJobWithoutALastOneOpensAsARangeOfThatJob) {
  const std::uint32_t id = saved("08", [](APLimitsRecord& u) {
    u.SELECTEDJOBS = 0;
    u.JobFrom = "J100";
  });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, id);
  EXPECT_EQ(must(person.control("?APL:JobTo")).value, "J100");
  EXPECT_TRUE(must(person.control("?APL:JobFrom")).enabled);
  ok(person);
  EXPECT_EQ(stored(id).SELECTEDJOBS, 1);
}

// The stored batch is empty at first, so a run of code 08 shows that the report added on the form
// was taken into the batch before printing.
TEST_F(UniversalWindows, SaveAndPrintRunsTheReportsJustAddedAndStaysOpen) {
  stubComplete();
  const std::uint32_t id = saved("");
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, id);
  must(person.pick("?Available", 8));  // "Analysis - Complete"
  must(person.press("?AddReport"));
  must(person.press("?SaveAndPrint"));
  EXPECT_THAT(printed_, ElementsAre("Month-End Package"));
  EXPECT_EQ(vlt::clip(stored(id).REPORTCODES.str()), "08");
  EXPECT_THAT(column(person, "?Included"), ElementsAre("Analysis - Complete")) << "the form shows what is stored";
  // Nothing was changed since the write, so the test expects Cancel to close the form without a
  // question to answer.
  must(person.press("?Cancel"));
  must(person.wait());
  EXPECT_EQ(vlt::clip(stored(id).REPORTCODES.str()), "08") << "Cancel does not undo the write";
}

// The definition belongs to OWN and is opened by ABC. The date is the witness: a save sets today's
// date, so a stored 5 January means nothing was written.
TEST_F(UniversalWindows, ADefinitionLockedByAnotherUserIsPrintedButNeverWritten) {
  stubComplete();
  const std::uint32_t id = saved("08", [](APLimitsRecord& u) {
    u.USERID = "OWN";
    u.LOCKED = 1;
  });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, id);
  for (const char* disabled : {"?APL:ReportTitle", "?APL:USERID", "?APL:LOCKED", "?LoadDefaults", "?AddReport",
                               "?RemoveAllReports", "?APL:NONJOB", "?APL:LABELFORMAT"})
    EXPECT_FALSE(must(person.control(disabled)).enabled) << disabled;
  // Save and Print stays enabled although the fields are not, because another user's definition
  // may still be printed.
  for (const char* enabled : {"?SaveAndPrint", "?OK", "?Cancel", "?Help"})
    EXPECT_TRUE(must(person.control(enabled)).enabled) << enabled;
  must(person.press("?SaveAndPrint"));
  EXPECT_THAT(printed_, ElementsAre("Month-End Package"));
  ok(person);
  EXPECT_EQ(static_cast<std::int32_t>(stored(id).MODIFYDATE), kJan5) << "neither OK nor Save and Print wrote it";
}

// Another station changes the definition while the form is open.
TEST_F(UniversalWindows, AFailedWriteOfSaveAndPrintWarnsAndPrintsNothing) {
  stubComplete();
  const std::uint32_t id = saved("08");
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, id);
  // This first save succeeds and prints, so the stub is known to work and the form goes on with
  // the record it has just written.
  must(person.press("?SaveAndPrint"));
  ASSERT_THAT(printed_, ElementsAre("Month-End Package"));
  // Emptied so that the later check sees only runs made after the other station's change.
  printed_.clear();
  must(person.type("?APL:ReportTitle", "Typed"));
  {
    // A second file object plays the other station. It has its own record, so the change reaches
    // the stored data without touching the form's buffer.
    vlt::data::File<APLimitsTable> other(APLimits.name());
    ASSERT_EQ(other.open(), 0);
    other.record.LIMITID = id;
    ASSERT_EQ(other.fetch(APLimits.KEYLIMITID), 0);
    other.record.ReportTitle = "Theirs";
    ASSERT_EQ(other.update(), 0);
    ASSERT_EQ(other.close(), 0);
  }
  must(person.press("?SaveAndPrint"));
  // The whole list is compared, so exactly one warning may have been raised, and the first,
  // successful save raised none.
  EXPECT_EQ(warnings_.numbers(), std::vector<int>{ui::warning::ChangedByAnotherStation});
  EXPECT_TRUE(printed_.empty());
  // The typed title is still on the form after the refused write, so the person's entry is not
  // lost.
  EXPECT_EQ(must(person.control("?APL:ReportTitle")).value, "Typed");
  must(person.press("?Cancel"));
  // The unsaved title may make Cancel ask first. The question is answered only if it is in front,
  // and the test does not depend on its being asked.
  if (person.top() && person.top()->kind == "message") must(person.answer("Yes"));
  must(person.wait());
  EXPECT_EQ(stored(id).ReportTitle.str(), "Theirs");
}

TEST_F(UniversalWindows, TheHistoryKeyRecallsWhatTheLastSaveOnTheThreadStored) {
  const std::uint32_t id = saved("08");
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, id);
  must(person.type("?APL:ReportTitle", "Recalled"));
  must(person.check("?APL:NONJOB", true));
  ok(person);
  // The same driver is used for both forms. A new signOn() would begin another session, and the
  // recalled values are those saved in this one.
  openForm(person, ui::InsertRecord);
  // The new form must start empty, or the values found after the key could have been there
  // already.
  EXPECT_EQ(must(person.control("?APL:ReportTitle")).value, "");
  EXPECT_FALSE(must(person.control("?APL:NONJOB")).checked);
  must(person.key("Ctrl+'", "?APL:ReportTitle"));
  must(person.key("Ctrl+'", "?APL:NONJOB"));
  EXPECT_EQ(must(person.control("?APL:ReportTitle")).value, "Recalled");
  EXPECT_TRUE(must(person.control("?APL:NONJOB")).checked) << "a check box comes back too";
  must(person.press("?Cancel"));
  if (person.top() && person.top()->kind == "message") must(person.answer("Yes"));
  must(person.wait());
}

// Even OK must not write in a view, which the unchanged date of 5 January shows. The controls that
// would change the definition or print it are disabled.
TEST_F(UniversalWindows, AViewChangesNothing) {
  const std::uint32_t id = saved("08");
  ui::Driver& person = signOn();
  openForm(person, ui::ViewRecord, id);
  EXPECT_EQ(person.top()->title, "View Record");
  for (const char* disabled : {"?AddReport", "?RemoveReport", "?MoveUp", "?LoadDefaults", "?SaveAndPrint",
                               "?LookupJobFrom", "?EditJobList", "?UserDefined"})
    EXPECT_FALSE(must(person.control(disabled)).enabled) << disabled;
  ok(person);
  EXPECT_EQ(static_cast<std::int32_t>(stored(id).MODIFYDATE), kJan5);
}

TEST_F(UniversalWindows, EachUserAddsADefinitionToFavouritesOnce) {
  saved("08");
  // Each user gets a session of their own, and the title is checked so that the button is pressed
  // on the list and not on some other window.
  addFavouriteTwiceAs({"ABC", "OWN"}, [this](const std::string& user) -> ui::Driver& {
    ui::Driver& person = signOn(user);
    openList(person);
    EXPECT_EQ(person.top()->title, "Universal Job Reports");
    return person;
  });
  const std::vector<MemLimitRecord> favourites = vlt::test::storedFavourites();
  EXPECT_EQ(favourites.size(), 2u);
  // Stops the test before favourites[0] is read from an empty vector.
  ASSERT_FALSE(favourites.empty());
  EXPECT_EQ(vlt::clip(favourites[0].Caption.str()), "Universal Job Report");
  EXPECT_EQ(vlt::clip(favourites[0].TableName.str()), "APLimits");
}

TEST_F(UniversalWindows, ACopyTakesTheBatchAndOptionsButNoListRows) {
  // "Copy of " and the first 32 characters together make 40, the same length as this title.
  const std::string title(40, 'T');
  const std::uint32_t id = saved("2608", [&title](APLimitsRecord& u) {
    u.ReportTitle = title;
    u.USERID = "OWN";
    u.LOCKED = 1;
    u.SELECTEDJOBS = 2;
    u.LABELFORMAT = "PDF";
    u.DUPLICATENUMBER = 1;
  });
  addRow(id, "JobID", "J100", 0);
  addRow(id, "JCHeaderUD", "North", 2);
  ui::Driver& person = signOn();
  openList(person);
  must(person.press("?Duplicate"));
  closeWindow(person);
  const std::vector<APLimitsRecord> rows = all();
  ASSERT_EQ(rows.size(), 2u);
  const APLimitsRecord& copy = rows[1];
  EXPECT_EQ(copy.ReportTitle.str(), "Copy of " + title.substr(0, 32));
  EXPECT_EQ(copy.USERID.str(), "ABC");
  EXPECT_EQ(copy.LOCKED, 0);
  EXPECT_EQ(static_cast<std::int32_t>(copy.MODIFYDATE), vlt::today());
  EXPECT_EQ(vlt::clip(copy.REPORTCODES.str()), "2608");
  EXPECT_EQ(copy.LABELFORMAT.str(), "PDF");
  EXPECT_EQ(copy.DUPLICATENUMBER, 1);
  // The choice of a job list is copied though its rows are not, so the copy starts with an empty
  // list of jobs.
  EXPECT_EQ(copy.SELECTEDJOBS, 2);
  EXPECT_EQ(listRows(copy.LIMITID), 0u);
  EXPECT_EQ(listRows(id), 2u);
}

TEST_F(UniversalWindows, AnotherUsersLockedDefinitionIsNotDeletedAndAnOwnOneGoesWithItsRows) {
  // The titles begin with A and B to fix the order in the list: the locked definition is row 1 and
  // ABC's own is row 2.
  const std::uint32_t locked = saved("08", [](APLimitsRecord& u) {
    u.USERID = "OWN";
    u.LOCKED = 1;
    u.ReportTitle = "A locked";
  });
  const std::uint32_t own = saved("08", [](APLimitsRecord& u) { u.ReportTitle = "B own"; });
  addRow(own, "JobID", "J100", 0);
  // Both definitions have a row for the same job, so a delete that went by job and not by
  // definition ID would show in the last counts.
  addRow(locked, "JobID", "J100", 0);
  ui::Driver& person = signOn();
  openList(person);
  must(person.pick("?Browse:1", 1));
  must(person.press("&Delete"));
  EXPECT_EQ(person.top()->title, "Report Cannot Be Deleted");
  must(person.answer("OK"));
  must(person.pick("?Browse:1", 2));
  // Makes the favourite that the delete has to take away, and the message that follows must be
  // answered before the list can be used again.
  must(person.press("?Favorite"));
  must(person.answer("OK"));
  warnings_.answer(ui::warning::ConfirmDelete, ui::button::OK);
  must(person.press("&Delete"));
  // One number in the whole list also means that the refused delete of row 1 raised no warning of
  // its own.
  EXPECT_EQ(warnings_.numbers(), std::vector<int>{32}) << "the form's question before a delete";
  EXPECT_THAT(column(person, "?Browse:1"), ElementsAre("A locked"));
  closeWindow(person);
  EXPECT_EQ(listRows(own), 0u);
  EXPECT_EQ(listRows(locked), 1u);
  vlt::test::ensureOpen(MemLimit);
  EXPECT_EQ(MemLimit.records(), 0) << "the favourite went with it";
}

TEST_F(UniversalWindows, PrintOnAnEmptyListRunsNothing) {
  // Set up although nothing should print, so that a run of code 08 would be recorded and seen.
  stubComplete();
  ui::Driver& person = signOn();
  openList(person);
  must(person.press("&Print"));
  EXPECT_EQ(person.top()->title, "No Report Format Selected");
  must(person.answer("OK"));
  closeWindow(person);
  EXPECT_TRUE(printed_.empty());
}

TEST_F(UniversalWindows, PrintingDirectlyRunsTheDefinitionAndTurnsThePreviewBackOn) {
  stubComplete();
  saved("08");
  // Starts with the preview on, so the closing check shows the list gives that setting back after
  // printing directly.
  preview_ = 1;
  ui::Driver& person = signOn();
  openList(person);
  must(person.key("MouseRight", "&Print"));
  must(person.pickMenu("Print Report Directly to Default Printer"));
  // No press of Print is needed; choosing the menu item has already run the report.
  EXPECT_THAT(printed_, ElementsAre("Month-End Package"));
  EXPECT_EQ(waitedUnder_, "(no caption)") << "the run's own window says to wait";
  closeWindow(person);
  // Valid only after closeWindow(), since previewAfter_ is filled when the list procedure returns.
  EXPECT_EQ(previewAfter_, 1);
}

}  // namespace
}  // namespace vltjc::testing
