// The bonding report's saved formats worked through the window driver: the
// form's defaults, drop lists, questions and notes, its job entries, Save and
// Print and Load Defaults, and the list's copy and job-parameter button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "bonding/bonding_definition.h"
#include "bonding/bonding_format_windows.h"
#include "frame/report_output.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/warnings.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/saved_definitions.h"
#include "support/temp_company.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using vlt::operator""_d;
using vlt::testing::columnTexts;
using vlt::testing::must;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace ui = vlt::ui;

// Each test gets its own temporary company with two users and four jobs. The usual path is to
// store a format with saved(), sign on, open the form inside the driver's session, work its
// controls by name, wait for the procedure to end, and read the stored rows back to see what was
// really written.
class BondingFormatWindows : public ::testing::Test {
 protected:
  BondingFormatWindows() {
    vlt::suite::setINIPATH(company_.folder());  // the job parameters list keeps its show flags there
    // ABC is the user the tests sign on as, and OWN is the other user who owns the locked formats.
    for (const char* user : {"ABC", "OWN"}) vlt::test::aRow(USERFILE).with(&USERFILERecord::USERID, std::string(user)).insert();
    // Active and PrintBonding are the same for the four jobs, so a job left out of a selection
    // list here is left out for being closed.
    const auto job = [](const char* id, const char* name, std::uint8_t closed) {
      vlt::test::aJob(id)
          .named(name)
          .withContract(1000_d)
          .with(&JCHeaderRecord::Active, std::uint8_t{1})
          .with(&JCHeaderRecord::Closed, closed)
          .with(&JCHeaderRecord::PrintBonding, std::uint8_t{1})
          .insert();
    };
    // Ignoring case, three of these names begin with "Ab", and one of them belongs to the closed
    // J3. Typing "Ab" must therefore offer J1 and J2, while "zen" fits J4 alone. Changing a name
    // here changes what the job lookup test finds.
    job("J1", "Abbot Hall", 0);
    job("J2", "ABC Tower", 0);
    job("J3", "Abacus", 1);
    job("J4", "Zenith Depot", 0);
  }

  // The path set in the constructor is cleared here, before the members go, so it does not outlast
  // the temporary folder it points to.
  ~BondingFormatWindows() override { vlt::suite::setINIPATH({}); }

  // A second call replaces the driver held in person_, so a reference returned by an earlier call
  // must not be used afterwards. The date range test relies on this to start each case with a new
  // session.
  ui::Driver& signOn(const std::string& user = "ABC") {
    person_ = std::make_unique<ui::Driver>(ui::SessionOptions{.userId = user, .company = company_.folder()});
    return *person_;
  }
  // The form learns its mode from GLOBALREQUEST and its row from the record buffer, so both are
  // set inside the session, just before the call. An insert has no stored row and leaves limitId
  // at 0.
  void openForm(ui::Driver& person, int request, std::uint32_t limitId = 0) {
    must(person.start([request, limitId] {
      reportOutput().GLO.PRINTPREVIEW = 1;
      vlt::test::bufferDefinition(limitId);
      ui::GLOBALREQUEST() = request;
      UpdateJCBondingLimits();
    }));
  }
  // The row starts from the same defaults as a new format, with "Surety" as its title, which is
  // why the window captions read "(Surety)". The returned record carries the LimitID that the
  // tests use to open the form and to read the row again.
  static JCLimitsRecord saved(const std::function<void(JCLimitsRecord&)>& change = {}) {
    return vlt::test::saveDefinition(newBondingDefinition("ABC"), "Surety", change);
  }
  // A job list row belongs to a format through the table name and LimitID together, and the
  // "JobID" type marks its StringValue as a job.
  static void addJobListRow(std::uint32_t limitId, const std::string& job) {
    vlt::test::aRow(LIMLIST)
        .with(&LIMLISTRecord::TableName, std::string("JCLimits"))
        .with(&LIMLISTRecord::LimitID, static_cast<std::int32_t>(limitId))
        .with(&LIMLISTRecord::LimitType, std::string("JobID"))
        .with(&LIMLISTRecord::StringValue, job)
        .insert();
  }
  // This counts the whole table, not the rows of one format. That is enough because each test has
  // its own company and adds its own list rows.
  static std::int64_t listRows() {
    vlt::test::ensureOpen(LIMLIST);
    return LIMLIST.records();
  }
  static void addPeriod(int period, std::int32_t first, std::int32_t last) {
    vlt::test::aRow(GLFISCAL)
        .with(&GLFISCALRecord::FISCALPERIOD, vlt::Decimal(period))
        .with(&GLFISCALRecord::PERIODDATE, first)
        .with(&GLFISCALRecord::ENDDATE, last)
        .insert();
  }

  // The company is declared first so that it is built before the recorder and the driver and
  // destroyed after them. The driver's session works on the company's folder, so this order must
  // stay.
  vlt::test::TempCompany company_{allTables()};
  vlt::testing::WarningRecorder warnings_;
  std::unique_ptr<ui::Driver> person_;
};

// OK is pressed without touching a field, so the stored row shows exactly what the form fills in
// by itself: first as the controls display it, then as the record keeps it.
TEST_F(BondingFormatWindows, ANewFormatSavedAtOnceHoldsTheDefaults) {
  ui::Driver& person = signOn();
  openForm(person, ui::InsertRecord);
  EXPECT_EQ(person.top()->title, "Adding a Bonding Report  (New)");
  EXPECT_EQ(must(person.control("?SelectedCategory")).value, "All Categories");
  EXPECT_EQ(must(person.control("?BillingType")).value, "All Billing Types");
  EXPECT_EQ(must(person.control("?JobDateLimit")).value, "No Job Date Limit");
  EXPECT_FALSE(must(person.control("?JobFrom")).visible) << "all jobs: no range";
  EXPECT_FALSE(must(person.control("?EditJobList")).visible);
  EXPECT_FALSE(must(person.control("?JobDateFrom")).enabled);
  EXPECT_FALSE(must(person.control("?JCL:TYPEL")).visible) << "no dates or periods selected";
  must(person.press("?OK"));
  must(person.wait());
  const std::vector<JCLimitsRecord> rows = vlt::test::storedDefinitions();
  ASSERT_EQ(rows.size(), 1u);
  const JCLimitsRecord& d = rows[0];
  EXPECT_EQ(d.REPORT.str(), "Bonding Report");
  EXPECT_EQ(d.BONDINGFORMAT.str(), "S");
  EXPECT_EQ(d.SELECTEDJOBS, 0);
  EXPECT_EQ(d.ACTIVITYSTATUS.str(), "B");
  EXPECT_EQ(d.COMPLETEINPROCESS.str(), "A");
  EXPECT_EQ(d.SJOURNAL, 0) << "closed jobs left out";
  EXPECT_EQ(d.BONDINGSORT.str(), "J");
  EXPECT_EQ(d.ManagerName.str(), "All");
  EXPECT_EQ(d.ManagerID, 0);
  EXPECT_EQ(d.SuperintendentName.str(), "All");
  EXPECT_EQ(d.SuperintendentID, 0);
  EXPECT_EQ(d.BillingType, 0);
  // "All Categories" on the form is a blank in the record. The value is clipped first because the
  // field may come back padded with spaces.
  EXPECT_EQ(vlt::clip(jobCategory(d).str()), "");
  EXPECT_EQ(d.USERID.str(), "ABC");
  EXPECT_EQ(static_cast<std::int32_t>(d.MODIFYDATE), vlt::today());
}

// The stored "X" matches no entry of the category list. The form shows the all entry instead, and
// OK then writes that choice back as a blank, although the user did not touch the category.
TEST_F(BondingFormatWindows, AStoredCategoryOutsideTheListOpensAsAllCategoriesAndIsSavedBlank) {
  const JCLimitsRecord d = saved([](JCLimitsRecord& d) {
    jobCategory(d) = "X";
    d.BillingType = 3;
    bondingJobDateKind(d) = 2;
  });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  EXPECT_EQ(person.top()->title, "Changing a Bonding Report  (Surety)");
  EXPECT_EQ(must(person.control("?SelectedCategory")).value, "All Categories");
  EXPECT_EQ(must(person.control("?BillingType")).value, "Unit Price Billing");
  EXPECT_EQ(must(person.control("?JobDateLimit")).value, "Construction Start Date");
  EXPECT_TRUE(must(person.control("?JobDateFrom")).enabled);
  // Just one of the three drop lists is changed. The checks after the save then tell apart an
  // edited value (billing type 3 becomes 4), an untouched valid one (date kind stays 2) and the
  // unknown category.
  must(person.choose("?BillingType", "T&M Billing"));
  must(person.press("?OK"));
  must(person.wait());
  const JCLimitsRecord after = vlt::test::storedDefinition(d.LimitID);
  EXPECT_EQ(vlt::clip(jobCategory(after).str()), "");
  EXPECT_EQ(after.BillingType, 4);
  EXPECT_EQ(bondingJobDateKind(after), 2);
}

// OK on a format whose effective date is checked against its limits.
TEST_F(BondingFormatWindows, OkAsksBeforeSavingAnEffectiveDateOutsideTheSelectedRange) {
  // Periods 1 and 2 cover January and February, so a format limited to periods 1 to 2 ends on
  // February 28 and March 5 falls outside it.
  addPeriod(1, vlt::date(1, 1, 2026), vlt::date(1, 31, 2026));
  addPeriod(2, vlt::date(2, 1, 2026), vlt::date(2, 28, 2026));
  // An empty asked means that OK must save without a question. Otherwise it holds the words that
  // the question puts before "range".
  struct Case {
    const char* name;
    std::uint8_t dates;
    std::int32_t from, to;
    std::uint8_t periods;
    std::int32_t effective;
    std::optional<std::string> asked;  // the range the question names
  };
  const std::int32_t jan10 = vlt::date(1, 10, 2026), feb20 = vlt::date(2, 20, 2026), mar5 = vlt::date(3, 5, 2026);
  // An empty To is not an open end: February 20 still brings the question when From is January 10.
  // With both limits on, March 5 lies within the dates up to March 31 but after period 2, and no
  // question comes, so the dates win. An effective date of 0 is not checked at all.
  const Case cases[] = {
      {"inside the dates", 1, jan10, feb20, 0, feb20, std::nullopt},
      {"after the dates", 1, jan10, feb20, 0, mar5, "date"},
      {"dates with an empty To", 1, jan10, 0, 0, feb20, "date"},
      {"inside the periods", 0, 0, 0, 1, feb20, std::nullopt},
      {"after the periods", 0, 0, 0, 1, mar5, "fiscal period"},
      {"both on: only the dates count", 1, jan10, vlt::date(3, 31, 2026), 1, mar5, std::nullopt},
      {"no effective date", 1, jan10, feb20, 1, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JCLimitsRecord d = saved([&c](JCLimitsRecord& d) {
      d.SELECTEDDATES = c.dates;
      d.DATEFROM = c.from;
      d.DATETO = c.to;
      // FPFROM and FPTO are filled in for each case, and this switch decides whether they count.
      d.SELECTEDFP = c.periods;
      d.FPFROM = vlt::Decimal(1);
      d.FPTO = vlt::Decimal(2);
      d.EFFECTIVEDATE = c.effective;
    });
    ui::Driver& person = signOn();
    openForm(person, ui::ChangeRecord, d.LimitID);
    must(person.press("?OK"));
    if (c.asked) {
      ASSERT_EQ(person.top()->title, "Confirm Date Mismatch");
      // The message breaks its line after "selected", so the expected text needs the newline at
      // exactly that place.
      EXPECT_EQ(must(person.control("?Text")).text, "The selected Effective Date falls outside the selected\n" +
                                                        *c.asked + " range. Do you still wish to proceed?");
      must(person.answer("&No"));
      EXPECT_EQ(person.top()->title, "Changing a Bonding Report  (Surety)") << "No keeps the form open";
      // MODIFYDATE is the witness for a save: the stored row starts with 0 and OK stamps it with
      // today's date.
      EXPECT_EQ(static_cast<std::int32_t>(vlt::test::storedDefinition(d.LimitID).MODIFYDATE), 0) << "nothing saved";
      // Nothing was changed after No, so pressing OK again must ask the same question again before
      // Yes lets the save through.
      must(person.press("?OK"));
      must(person.answer("&Yes"));
    }
    must(person.wait());
    EXPECT_TRUE(person.finished());
    EXPECT_EQ(static_cast<std::int32_t>(vlt::test::storedDefinition(d.LimitID).MODIFYDATE), vlt::today());
  }
}

TEST_F(BondingFormatWindows, TheEffectiveDateFollowsTheToDateOnlyWhileDatesAreSelected) {
  // The starting effective date lies outside the dates typed later, so the change to 3/31/26 can
  // only come from the To date.
  const JCLimitsRecord d = saved([](JCLimitsRecord& d) { d.EFFECTIVEDATE = vlt::date(6, 30, 2025); });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  must(person.pickTab("&Special"));
  EXPECT_FALSE(must(person.control("?JCL:DATETO")).enabled);
  must(person.check("?JCL:SELECTEDDATES", true));
  EXPECT_TRUE(must(person.control("?JCL:TYPEL")).visible);
  // Leaving From with an empty To copies the date across. The control then shows it in its own
  // picture, so 1/1/26 reads back as 1/01/26.
  must(person.type("?JCL:DATEFROM", "1/1/26"));
  EXPECT_EQ(must(person.control("?JCL:DATETO")).text, "1/01/26") << "a blank To takes the From";
  must(person.type("?JCL:DATETO", "3/31/26"));
  EXPECT_EQ(must(person.control("?JCL:EFFECTIVEDATE")).text, "3/31/26");
  must(person.check("?JCL:SELECTEDDATES", false));
  EXPECT_FALSE(must(person.control("?JCL:TYPEL")).visible);
  must(person.press("?Cancel"));
  // Cancel may close the form at once or ask first. Yes is sent when some window other than the
  // form is on top, and nothing is sent when no window is left.
  if (person.top() && person.top()->title != "Changing a Bonding Report  (Surety)") must(person.answer("&Yes"));
}

// The note is tied to entering the box and not to the value ticked. Ticking twice in one visit
// shows it once, and moving the focus to another control and back makes it due again.
TEST_F(BondingFormatWindows, TheClosedJobsNoteShowsOnceEachTimeTheBoxIsEntered) {
  const JCLimitsRecord d = saved();
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  must(person.check("?JCL:SJOURNAL", true));
  ASSERT_EQ(person.top()->title, "Note...");
  EXPECT_THAT(must(person.control("?Text")).text, HasSubstr("Choosing to show closed jobs is a multi-step process."));
  must(person.answer("OK"));
  must(person.check("?JCL:SJOURNAL", false));
  must(person.check("?JCL:SJOURNAL", true));
  EXPECT_EQ(person.top()->title, "Changing a Bonding Report  (Surety)") << "not again without leaving the box";
  // Moving to the title field ends the visit to the box, which is what makes the next tick show
  // the note again.
  must(person.focus("?JCL:ReportTitle"));
  must(person.check("?JCL:SJOURNAL", false));
  must(person.check("?JCL:SJOURNAL", true));
  EXPECT_EQ(person.top()->title, "Note...") << "entered again";
  must(person.answer("OK"));
  must(person.press("?OK"));
  must(person.wait());
  EXPECT_EQ(vlt::test::storedDefinition(d.LimitID).SJOURNAL, 1);
}

TEST_F(BondingFormatWindows, AJobTypedByNameOffersOnlyActiveOpenJobsAndTakesASingleMatch) {
  // SELECTEDJOBS of 1 selects a range of jobs, which brings up the From and To job fields used
  // here.
  const JCLimitsRecord d = saved([](JCLimitsRecord& d) { d.SELECTEDJOBS = 1; });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  // The match ignores case and looks at the start of the job name: Abbot, ABC and Abacus all fit,
  // but Abacus is closed and is not offered.
  must(person.type("?JobFrom", "Ab"));
  ASSERT_EQ(person.top()->title, "Select Job");
  EXPECT_THAT(columnTexts(must(person.control("?List")), 1), ElementsAre("J1 - Abbot Hall", "J2 - ABC Tower"));
  must(person.activate("?List", 2));
  EXPECT_EQ(must(person.control("?JobFrom")).value, "J2");
  EXPECT_EQ(must(person.control("?JobTo")).value, "J2") << "a blank To takes the From";

  must(person.type("?JobTo", "zen"));
  EXPECT_EQ(must(person.control("?JobTo")).value, "J4") << "one match is taken without a list";

  // Text that fits no job opens the full job list. Closing that list without a choice must put the
  // focus back on the same field, so the user can type again.
  must(person.type("?JobTo", "Nobody"));
  ASSERT_EQ(person.top()->title, "Job Setup") << "no match opens the job list";
  must(person.press("Close"));
  EXPECT_TRUE(must(person.control("?JobTo")).focused);
  // A job number is taken as it stands, without a lookup by name. The stored range then runs from
  // J2 to J1, just as it was entered.
  must(person.type("?JobTo", "J1"));
  must(person.press("?OK"));
  must(person.wait());
  const JCLimitsRecord after = vlt::test::storedDefinition(d.LimitID);
  EXPECT_EQ(after.JobFrom.str(), "J2");
  EXPECT_EQ(after.JobTo.str(), "J1");
}

// The category goes from "C" to "R" on the form, and the stored row is read while the form is
// still open. That shows the write happens at Save and Print and not at a later OK.
TEST_F(BondingFormatWindows, SaveAndPrintWritesTheFormatBeforePrintingSoCancelKeepsIt) {
  const JCLimitsRecord d = saved([](JCLimitsRecord& d) { jobCategory(d) = "C"; });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  must(person.choose("?SelectedCategory", "Residential"));
  must(person.press("?SaveAndPrint"));
  // No job of the category: the report says so.
  ASSERT_TRUE(person.top().has_value());
  // The number of windows the print brings up is not fixed here: previews are closed and messages
  // answered until the form is on top again.
  while (person.top()->title != "Changing a Bonding Report  (Surety)") {
    if (person.top()->title.starts_with("Print Preview"))
      must(person.press("Close"));
    else
      must(person.answer("&Ok"));
  }
  EXPECT_EQ(vlt::clip(jobCategory(vlt::test::storedDefinition(d.LimitID)).str()), "R") << "written before the print";
  EXPECT_EQ(static_cast<std::int32_t>(vlt::test::storedDefinition(d.LimitID).MODIFYDATE), 0) << "Save and Print does not date it";
  // The answer has to be set before Cancel is pressed, because the confirmation is raised during
  // that press.
  warnings_.answer(ui::warning::ConfirmCancel, ui::button::Yes);
  must(person.press("?Cancel"));
  must(person.wait());
  EXPECT_EQ(vlt::clip(jobCategory(vlt::test::storedDefinition(d.LimitID)).str()), "R");
}

// Load Defaults works on two levels. The options change on the form and are lost on Cancel, while
// the job list rows are deleted from their table right away and stay deleted.
TEST_F(BondingFormatWindows, LoadDefaultsDeletesTheJobListAtOnceEvenWhenTheFormIsCancelled) {
  const JCLimitsRecord d = saved([](JCLimitsRecord& d) {
    // Both values differ from the defaults, 0 and "S", so finding them again after Cancel proves
    // that the defaults were not written.
    d.SELECTEDJOBS = 2;
    d.BONDINGFORMAT = "L";
  });
  addJobListRow(d.LimitID, "J1");
  addJobListRow(d.LimitID, "J2");
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  EXPECT_TRUE(must(person.control("?EditJobList")).visible);
  must(person.press("?LoadDefaults"));
  ASSERT_EQ(person.top()->title, "Confirm Loading Default Limits");
  must(person.answer("&Yes"));
  EXPECT_FALSE(must(person.control("?EditJobList")).visible) << "the form shows the defaults";
  EXPECT_EQ(listRows(), 0);
  warnings_.answer(ui::warning::ConfirmCancel, ui::button::Yes);
  must(person.press("?Cancel"));
  must(person.wait());
  const JCLimitsRecord after = vlt::test::storedDefinition(d.LimitID);
  EXPECT_EQ(after.SELECTEDJOBS, 2) << "the options stay as they were";
  EXPECT_EQ(after.BONDINGFORMAT.str(), "L");
  EXPECT_EQ(listRows(), 0) << "the job list does not come back";
}

// A lock set by OWN turns the fields grey for ABC, yet the format can still be opened, printed and
// closed. OK then simply closes the form, as the unchanged MODIFYDATE shows.
TEST_F(BondingFormatWindows, AnotherUsersLockedFormatIsGreyedAndNeverWritten) {
  const JCLimitsRecord d = saved([](JCLimitsRecord& d) {
    d.USERID = "OWN";
    d.LOCKED = 1;
  });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  for (const char* control : {"?JCL:ReportTitle", "?JCL:SJOURNAL", "?SelectedCategory", "?JCL:APJOURNAL",
                              "?JCL:SELECTEDDATES", "?LoadDefaults", "?JCL:USERID", "?JCL:LOCKED"})
    EXPECT_FALSE(must(person.control(control)).enabled) << control;
  for (const char* control : {"?OK", "?Cancel", "?Help", "?SaveAndPrint"})
    EXPECT_TRUE(must(person.control(control)).enabled) << control;
  must(person.press("?OK"));
  must(person.wait());
  EXPECT_EQ(static_cast<std::int32_t>(vlt::test::storedDefinition(d.LimitID).MODIFYDATE), 0) << "OK wrote nothing";
}

TEST_F(BondingFormatWindows, TheExportFileIsNamedInItsDialogAndTheHistoryKeyBringsBackWhatWasSaved) {
  const JCLimitsRecord d = saved();
  ui::Driver& person = signOn();
  // Both forms run in one session, one after the other, because the history key of the second must
  // recall what the first one saved.
  must(person.start([&d] {
    vlt::test::bufferDefinition(d.LimitID);
    ui::GLOBALREQUEST() = ui::ChangeRecord;
    UpdateJCBondingLimits();
    // The request is set again so that the second call opens as a new format instead of relying on
    // what the first call left behind.
    ui::GLOBALREQUEST() = ui::InsertRecord;
    UpdateJCBondingLimits();
  }));
  must(person.pickTab("&Special"));
  // The file name field follows the export check box: it is greyed until ECJOURNAL is ticked.
  EXPECT_FALSE(must(person.control("?JCL:JOBLIST")).enabled);
  must(person.check("?JCL:ECJOURNAL", true));
  EXPECT_TRUE(must(person.control("?JCL:JOBLIST")).enabled);
  must(person.press("?ExportFileName"));
  ASSERT_EQ(person.top()->kind, "file");
  EXPECT_EQ(person.top()->title, "Export File Name");
  const std::string file = (company_.folder() / "surety.txt").string();
  must(person.type("?FileName", file));
  must(person.press("&Save"));
  EXPECT_EQ(must(person.control("?JCL:JOBLIST")).text, file);
  must(person.press("?OK"));
  // OK on the first form returns to the session's lambda, which opens the insert form at once, so
  // that form is now on top.
  ASSERT_EQ(person.top()->title, "Adding a Bonding Report  (New)");
  // The key works on the named field alone and fills it with the title last saved, so the new
  // format becomes a second row called "Surety".
  must(person.key("Ctrl+'", "?JCL:ReportTitle"));
  EXPECT_EQ(must(person.control("?JCL:ReportTitle")).text, "Surety");
  must(person.press("?OK"));
  must(person.wait());
  EXPECT_EQ(vlt::clip(vlt::test::storedDefinition(d.LimitID).JOBLIST.str()), file);
  const std::vector<JCLimitsRecord> rows = vlt::test::storedDefinitions();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(vlt::clip(rows[1].ReportTitle.str()), "Surety");
}

// Copying gives the signed-on user an unlocked format of their own, even when the source belongs
// to someone else and is locked. The options are copied, including SELECTEDJOBS of 2, but the rows
// of the job list are not.
TEST_F(BondingFormatWindows, ACopyOfAnotherUsersLockedFormatIsTheUsersOwnWithoutAJobList) {
  const std::string title = "Surety for the bank, all open jobs, 2026";  // 40 characters
  const JCLimitsRecord d = saved([&title](JCLimitsRecord& d) {
    d.ReportTitle = title;
    d.USERID = "OWN";
    d.LOCKED = 1;
    d.SELECTEDJOBS = 2;
  });
  addJobListRow(d.LimitID, "J1");
  ui::Driver& person = signOn();
  must(person.start([] {
    vlt::suite::GlobalReportLimit() = 0;
    ui::GLOBALREQUEST() = 0;
    BrowseJCBondingLimits();
  }));
  EXPECT_EQ(person.top()->title, "Financial Status / Bonding Report");
  // The company holds a single format, so that is the row the button copies.
  must(person.press("?Duplicate"));
  must(person.press("Change Job Parameters"));
  EXPECT_EQ(person.top()->title, "Change Settings for Bonding Report Printing");
  must(person.press("Close"));
  EXPECT_EQ(person.top()->title, "Financial Status / Bonding Report");
  must(person.press("Close"));
  must(person.wait());
  const std::vector<JCLimitsRecord> rows = vlt::test::storedDefinitions();
  ASSERT_EQ(rows.size(), 2u);
  const JCLimitsRecord& copy = rows[1];
  // "Copy of " takes 8 of the field's 40 characters, so the title loses its last 8 and ends in
  // "all open jo".
  EXPECT_EQ(copy.ReportTitle.str(), ("Copy of " + title).substr(0, 40));
  EXPECT_EQ(copy.USERID.str(), "ABC");
  EXPECT_EQ(copy.LOCKED, 0);
  EXPECT_EQ(copy.SELECTEDJOBS, 2);
  // The one row left is the source's own. A copied list would make it two.
  EXPECT_EQ(listRows(), 1) << "the job list is not copied";
}

}  // namespace
}  // namespace vltjc::testing
