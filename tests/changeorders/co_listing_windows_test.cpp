// The change-order listing's definition list and form, worked through the
// window driver as a person would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "changeorders/co_listing_windows.h"
#include "co_listing_fixture.h"
#include "frame/report_batch.h"
#include "frame/report_output.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/sys.h"
#include "platform/report/page_file.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/program.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "reportdefs/definition_list.h"
#include "reportdefs/saved_definition_actions.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/saved_definitions.h"

namespace vltjc::test {
namespace {

namespace fs = std::filesystem;
using namespace vlt::tables;
using vlt::testing::expectVisibility;
using vlt::testing::listTitles;
using vlt::test::rowCount;
using vlt::testing::must;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace ui = vlt::ui;

// Every text a window shows, one after another.
std::string shownText(const ui::WindowSnapshot& window) {
  // The bars keep the texts of neighbouring controls apart, so a search cannot match across the
  // end of one and the start of the next.
  std::string all;
  for (const ui::ControlSnapshot& control : window.controls) all += control.text + "|" + control.value + "|";
  return all;
}

// Drives the list and the form in a signed-on session. A test saves definitions through the
// fixture, opens a window with openForm or openList, works its controls, closes it and waits for
// the session to end, then reads the stored rows back. The window code takes its input from
// globals, namely the record buffer, the request and the report limit, so the helpers set these
// inside the session just before the call.
class ListingWindows : public ListingCompany {
 protected:
  // ABC is the default person at the screen and OWN the other user. The lock test also names GON,
  // who gets no row here and so stands for an owner who has been removed.
  ListingWindows() {
    for (const char* user : {"ABC", "OWN"}) vlt::test::aRow(USERFILE).with(&USERFILERecord::USERID, std::string(user)).insert();
  }
  // An attended session of the user.
  ui::Driver& signOn(const std::string& user = "ABC") {
    // Replacing the pointer destroys the previous session, so a reference from an earlier signOn
    // must not be used after the next one.
    person_ = std::make_unique<ui::Driver>(ui::SessionOptions{.userId = user, .company = company_.folder()});
    return *person_;
  }
  // Reads the row from the table by its key, so a test sees what was really stored and not what
  // the form left in the buffer. It overwrites the shared JCL buffer and returns a copy.
  static JCLimitsRecord storedDefinition(const std::string& id) {
    vlt::test::ensureOpen(JCLimits);
    JCLimits.clear();
    JCL.LimitID = static_cast<std::uint32_t>(std::stoul(id));
    EXPECT_EQ(JCLimits.fetch(JCLimits.KEYLIMITID), 0);
    return JCL;
  }
  static JCLimitsRecord storedDefinition(std::uint32_t id) { return storedDefinition(std::to_string(id)); }
  // The form on a stored definition (read into the buffer, as the list
  // leaves it) or a new one.
  void openForm(ui::Driver& person, int request, std::uint32_t limitId = 0) {
    // Captured by value because start returns while the form is still open, when the parameters of
    // openForm are already gone.
    must(person.start([request, limitId] {
      // The buffer must hold the definition before the form opens. A new definition passes no ID,
      // which leaves limitId at 0.
      vlt::test::bufferDefinition(limitId);
      ui::GLOBALREQUEST() = request;
      UpdateChangeOrderListLimits();
    }));
  }
  void openList(ui::Driver& person, std::int32_t only = 0) {
    // With 0 the list shows every definition; another value is the LimitID of the one to show
    // alone.
    must(person.start([only] {
      vlt::suite::GlobalReportLimit() = only;
      ui::GLOBALREQUEST() = 0;
      BrowseChangeOrderListLimits();
    }));
  }

  std::unique_ptr<ui::Driver> person_;
  // The standard warnings answer with their own default buttons.
  vlt::testing::WarningRecorder warnings_;
};

// Checks the defaults twice, first as the controls show them and then as the row stores them,
// since a default may be displayed without being saved.
TEST_F(ListingWindows, ANewDefinitionTakesTheFormsDefaults) {
  ui::Driver& person = signOn();
  openForm(person, ui::InsertRecord);
  EXPECT_EQ(person.top()->title, "Adding a Change Order Listing  (New)");
  EXPECT_EQ(must(person.control("?JCL:ManagerName")).value, "All");
  EXPECT_EQ(must(person.control("?JCL:SuperintendentName")).value, "All");
  // Each drop-down offers only the employee of its own role, after the entry for no limit.
  EXPECT_THAT(must(person.control("?JCL:ManagerName")).choices, ElementsAre("All", "Pat Manager"));
  EXPECT_THAT(must(person.control("?JCL:SuperintendentName")).choices, ElementsAre("All", "Sam Super"));
  for (const char* status : {"?JCL:TYPEL", "?JCL:TYPEM", "?JCL:TYPES", "?JCL:TYPEE"})
    EXPECT_TRUE(must(person.control(status)).checked) << status;
  // Selections count from 1, so 1 is the first radio button of each group.
  EXPECT_EQ(must(person.control("?JCL:DETAILSUMMARY")).selection, 1);  // Detail
  EXPECT_EQ(must(person.control("?JCL:PRINTORDER")).selection, 1);     // Change Order ID
  EXPECT_EQ(must(person.control("?JCL:ORIENTATION")).selection, 1);    // Portrait
  must(person.type("?JCL:ReportTitle", "Open orders"));
  must(person.press("?OK"));
  must(person.wait());

  ASSERT_EQ(rowCount(JCLimits), 1);
  // The new row's ID is not known to the test, so the table is read in file order; the count above
  // has made sure that the first row is the only one.
  JCLimits.clear();
  ASSERT_EQ(JCLimits.setFileOrder(), 0);
  ASSERT_EQ(JCLimits.next(), 0);
  EXPECT_EQ(JCL.REPORT.str(), "Change Order Listing");
  EXPECT_EQ(JCL.ReportTitle.str(), "Open orders");
  EXPECT_EQ(JCL.DETAILSUMMARY.str(), "D");
  EXPECT_EQ(JCL.PRINTORDER, 'C');
  EXPECT_EQ(JCL.ORIENTATION, 'P');
  EXPECT_EQ(JCL.USERID.str(), "ABC");
  EXPECT_EQ(JCL.ManagerName.str(), "All");
  EXPECT_EQ(static_cast<std::int32_t>(JCL.MODIFYDATE), vlt::today());
  // Four status flags of 1 each add up to 4.
  EXPECT_EQ(JCL.TYPEL + JCL.TYPEM + JCL.TYPES + JCL.TYPEE, 4);
}

// Who may change what: the owner everything; another user the options of
// an unlocked definition; nobody a definition another known user locked.
TEST_F(ListingWindows, TheLockDecidesWhatTheFormLetsChange) {
  // The flag options covers the title and the defaults button, and ownership the user and lock
  // fields. They are separate because another user may change the options of an unlocked
  // definition but not whose it is.
  struct Case {
    const char* name;
    const char* owner;
    std::uint8_t locked;
    bool options, ownership;
  };
  for (const Case& c : {Case{"the owner's locked definition", "ABC", 1, true, true},
                        Case{"another user's unlocked definition", "OWN", 0, true, false},
                        Case{"another user's locked definition", "OWN", 1, false, false},
                        Case{"a removed owner's locked definition", "GON", 1, true, false}}) {
    const JCLimitsRecord d = saved([&c](JCLimitsRecord& d) {
      d.USERID = c.owner;
      d.LOCKED = c.locked;
      // An old date is stored so that a save by the form, which writes today's date, can be told
      // from one that left the row alone.
      d.MODIFYDATE = listingDay(1, 1);
    });
    ui::Driver& person = signOn();
    openForm(person, ui::ChangeRecord, d.LimitID);
    EXPECT_EQ(person.top()->title, "Changing a Change Order Listing  (Test)") << c.name;
    EXPECT_EQ(must(person.control("?JCL:ReportTitle")).enabled, c.options) << c.name;
    EXPECT_EQ(must(person.control("?LoadDefaults")).enabled, c.options) << c.name;
    EXPECT_EQ(must(person.control("?JCL:USERID")).enabled, c.ownership) << c.name;
    EXPECT_EQ(must(person.control("?JCL:LOCKED")).enabled, c.ownership) << c.name;
    // OK closes the form in each case, even where its fields are disabled; the stored date then
    // shows whether anything was written.
    must(person.press("?OK"));
    must(person.wait());
    EXPECT_EQ(static_cast<std::int32_t>(storedDefinition(d.LimitID).MODIFYDATE),
              c.options ? vlt::today() : listingDay(1, 1))
        << c.name << ": OK saves only what the user may change";
  }
}

// Walks through the three job choices and checks both visibility and enabling. The range fields
// stay visible but disabled under All and give way to the list button only under List.
TEST_F(ListingWindows, TheJobChoiceShowsItsRangeOrItsList) {
  const JCLimitsRecord d = saved();
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  // Returns visible first and enabled second, so std::pair(true, false) reads as shown but greyed
  // out.
  const auto state = [&person](const char* control) {
    const ui::ControlSnapshot shown = must(person.control(control));
    return std::pair{shown.visible, shown.enabled};
  };
  EXPECT_EQ(state("?JCL:JobFrom"), std::pair(true, false)) << "All";
  EXPECT_FALSE(state("?EditJobList").first);
  EXPECT_EQ(state("?JCL:DATEFROM"), std::pair(true, false)) << "no dates selected";
  must(person.pickRadio("Range"));
  EXPECT_EQ(state("?JCL:JobFrom"), std::pair(true, true));
  EXPECT_EQ(state("?LookupJobTo"), std::pair(true, true));
  EXPECT_FALSE(state("?EditJobList").first);
  must(person.pickRadio("List"));
  EXPECT_FALSE(state("?JCL:JobFrom").first);
  EXPECT_EQ(state("?EditJobList"), std::pair(true, true));
  must(person.check("?JCL:SELECTEDDATES", true));
  EXPECT_EQ(state("?JCL:DATEFROM"), std::pair(true, true));
  must(person.press("?OK"));
  must(person.wait());
  // The radio choice is stored as a number, 1 for a range and 2 for a list.
  EXPECT_EQ(storedDefinition(d.LimitID).SELECTEDJOBS, 2);
}

// The typed part is matched without regard to case: "alp" finds Alpha Tower, the only active open
// job that fits, so its ID replaces the text at once.
TEST_F(ListingWindows, APartOfAJobNameFillsInTheOneActiveOpenJob) {
  const JCLimitsRecord d = saved([](JCLimitsRecord& d) { d.SELECTEDJOBS = 1; });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  must(person.type("?JCL:JobFrom", "alp"));
  EXPECT_EQ(must(person.control("?JCL:JobFrom")).value, "J1");
  // JobTo was blank. Filling it from JobFrom makes the range the single job, where a blank end
  // would have left it open upwards.
  EXPECT_EQ(must(person.control("?JCL:JobTo")).value, "J1") << "a blank To takes the From";
  EXPECT_EQ(person.top()->title, "Changing a Change Order Listing  (Test)") << "no pick list";
  must(person.press("?OK"));
  must(person.wait());
  EXPECT_EQ(storedDefinition(d.LimitID).JobFrom.str(), "J1");
}

// A second match is needed before the pick list opens, so another job whose name starts with the
// same letters is added. It is marked active, as the lookup offers active jobs.
TEST_F(ListingWindows, SeveralJobsOfTheNameAreOfferedAndACancelKeepsTheCursorInTheField) {
  vlt::test::aJob("J5").named("Alpine Lodge").with(&JCHeaderRecord::Active, std::uint8_t{1}).insert();
  const JCLimitsRecord d = saved([](JCLimitsRecord& d) { d.SELECTEDJOBS = 1; });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  must(person.type("?JCL:JobTo", "ALP"));
  ASSERT_EQ(person.top()->title, "Select Job");
  EXPECT_THAT(vlt::testing::columnTexts(must(person.control("?List")), 1),
              ElementsAre("J1 - Alpha Tower", "J5 - Alpine Lodge"));
  // Row 2 is J5, so the value that arrives in the field comes from the pick and not from the first
  // match.
  must(person.pick("?List", 2));
  must(person.press("&Select"));
  EXPECT_EQ(must(person.control("?JCL:JobTo")).value, "J5");

  must(person.type("?JCL:JobFrom", "alp"));
  ASSERT_EQ(person.top()->title, "Select Job");
  must(person.press("Cancel"));
  // After a cancelled pick the typed text is still no job ID, and the cursor stays where it can be
  // corrected.
  EXPECT_TRUE(must(person.control("?JCL:JobFrom")).focused);
  must(person.press("?Cancel"));
  // Closing with changes may raise a question first; it has to be answered, or wait would not see
  // the session end.
  if (person.top() && person.top()->kind == "message") must(person.answer("Yes"));
  must(person.wait());
}

// Adds a job and a user-defined value through their editors, then cancels the form. The two rows
// counted at the end are one of each kind, because the second J2 was turned away.
TEST_F(ListingWindows, TheListEditorsWriteTheDefinitionsListRowsAtOnce) {
  const JCLimitsRecord d = saved([](JCLimitsRecord& d) { d.SELECTEDJOBS = 2; });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  must(person.press("?EditJobList"));
  ASSERT_EQ(person.top()->title, "Edit List");
  must(person.type("?Value", "J2"));
  must(person.press("&Add"));
  must(person.type("?Value", "J2"));
  must(person.press("&Add"));
  EXPECT_EQ(person.top()->kind, "message") << "a job listed twice";
  must(person.answer("OK"));
  must(person.press("Close"));
  must(person.press("?JobUserDefined"));
  ASSERT_EQ(person.top()->title, "User Defined Limits");
  // Field 11 is the one in which the company's jobs carry their region.
  must(person.type("?Field", "11"));
  must(person.type("?Value", "North"));
  must(person.press("&Add"));
  must(person.press("Close"));
  must(person.press("?Cancel"));
  if (person.top() && person.top()->kind == "message") must(person.answer("Yes"));
  must(person.wait());
  // Written at once: the form's Cancel keeps them, and the listing uses them.
  EXPECT_EQ(rowCount(LIMLIST), 2);
  EXPECT_THAT(chosen(d), ElementsAre());  // J2 is not in region North
}

// The definition starts with options that differ from the defaults and with three kinds of list
// rows, so each reset is visible. Only the title has to survive, at its full 40 characters.
TEST_F(ListingWindows, LoadDefaultsKeepsTheWholeTitleAndEmptiesTheListsAtOnce) {
  const std::string title(40, 'Q');
  const JCLimitsRecord d = saved([&title](JCLimitsRecord& d) {
    d.ReportTitle = title;
    d.DETAILSUMMARY = "S";
    d.TYPEL = 0;
    d.SELECTEDJOBS = 2;
  });
  addListRow(d.LimitID, "JobID", "J1");
  addListRow(d.LimitID, "CustomerID", "", 1);
  addListRow(d.LimitID, "JCHeaderUD", "North", 11);
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  must(person.press("?LoadDefaults"));
  EXPECT_EQ(person.top()->title, "Confirm Loading Default Limits");
  must(person.answer("Yes"));
  EXPECT_EQ(must(person.control("?JCL:ReportTitle")).value, title);
  EXPECT_EQ(must(person.control("?JCL:DETAILSUMMARY")).selection, 1);
  EXPECT_TRUE(must(person.control("?JCL:TYPEL")).checked);
  // Selection 1 is All, in place of the list the definition was saved with.
  EXPECT_EQ(must(person.control("?JCL:SELECTEDJOBS")).selection, 1);
  must(person.press("?Cancel"));
  if (person.top() && person.top()->kind == "message") must(person.answer("Yes"));
  must(person.wait());
  EXPECT_EQ(rowCount(LIMLIST), 0) << "the lists go even when the form is cancelled";
  // The options were reset on the form alone. As it was cancelled, the stored row still says
  // summary, in contrast to the lists, which are gone.
  EXPECT_EQ(storedDefinition(d.LimitID).DETAILSUMMARY.str(), "S");
}

// Checks that the button does three things in one press: it stores the change, prints with the
// stored options and leaves the form open for more work.
TEST_F(ListingWindows, SaveAndPrintStoresTheOptionsPrintsAndStaysOpen) {
  const JCLimitsRecord d = saved();
  vlt::Result<vlt::report::RunFolder> folder = vlt::report::RunFolder::create();
  ASSERT_TRUE(folder);
  const fs::path pdf = folder->path() / "listing.pdf";
  ui::Driver& person = signOn();
  must(person.start([d, pdf] {
    // The batch sends the report to the PDF file. It is a local of the session's code, so it stays
    // in force until the form returns, which covers the printing done from inside the form.
    const ReportBatch batch(BatchKind::Host, pdf);
    vlt::test::bufferDefinition(d.LimitID);
    ui::GLOBALREQUEST() = ui::ChangeRecord;
    UpdateChangeOrderListLimits();
  }));
  must(person.pickRadio("Summary"));
  must(person.press("?SaveAndPrint"));
  EXPECT_EQ(person.top()->title, "Changing a Change Order Listing  (Test)");
  // Read while the form is still open, so the value can only come from the button and not from a
  // later OK.
  EXPECT_EQ(storedDefinition(d.LimitID).DETAILSUMMARY.str(), "S");
  EXPECT_TRUE(fs::exists(pdf));
  const vlt::Result<vlt::ProgramRun> text = vlt::runProgram({"pdftotext", pdf.string(), "-"});
  ASSERT_TRUE(text);
  // The title in the PDF proves that the report ran with the option just changed and not with the
  // detail format it was saved with.
  EXPECT_THAT(text->output, HasSubstr("Summary Change Order Listing"));
  // No question is expected here: the changes are already stored, so the form closes at once.
  must(person.press("?Cancel"));
  must(person.wait());
}

// Presses the button twice on the same definition. The second press beeps, tells the user and adds
// no row, which leaves one in MemLimit.
TEST_F(ListingWindows, AFavouriteIsAddedOnce) {
  saved();
  ui::Driver& person = signOn();
  openList(person);
  must(person.press("?Favorite"));
  EXPECT_EQ(person.top()->title, "Report Added");
  must(person.answer("OK"));
  must(person.press("?Favorite"));
  EXPECT_EQ(person.top()->title, "Report Already Added");
  EXPECT_THAT(shownText(*person.top()), HasSubstr("already been added to your Favorite Report list"));
  must(person.answer("OK"));
  EXPECT_EQ(person.beeps(), 1);
  must(person.press("Close"));
  must(person.wait());
  EXPECT_EQ(rowCount(MemLimit), 1);
}

TEST_F(ListingWindows, ADuplicateJoinsTheListAsTheUsersCopy) {
  saved([](JCLimitsRecord& d) { d.ReportTitle = std::string(40, 'T'); });
  ui::Driver& person = signOn();
  openList(person);
  must(person.press("?Duplicate"));
  // The prefix "Copy of " takes 8 of the title's 40 characters, so the copy keeps 32 of the
  // original's 40 letters.
  EXPECT_THAT(listTitles(person), ElementsAre("Copy of " + std::string(32, 'T'), std::string(40, 'T')));
  must(person.press("Close"));
  must(person.wait());
}

// The lock protects a definition only as long as its owner has a user row. The same delete is
// tried before and after that row is removed, with the same person at the screen.
TEST_F(ListingWindows, AnotherUsersLockedDefinitionIsNotDeletedWhileThatUserExists) {
  const JCLimitsRecord d = saved([](JCLimitsRecord& d) {
    d.USERID = "OWN";
    d.LOCKED = 1;
  });
  addListRow(d.LimitID, "JobID", "J1");
  ui::Driver& person = signOn();
  openList(person);
  must(person.press("&Delete"));
  EXPECT_EQ(person.top()->title, "Report Cannot Be Deleted");
  EXPECT_THAT(shownText(*person.top()), HasSubstr("can only be modified or deleted by user OWN."));
  must(person.answer("OK"));
  must(person.press("Close"));
  must(person.wait());
  EXPECT_EQ(rowCount(JCLimits), 1);

  // The owner leaves the company: anyone may delete it, with its list rows.
  USERFILE.clear();
  // The row is fetched by its key first, because remove works on the record last read.
  USR.USERID = "OWN";
  ASSERT_EQ(USERFILE.fetch(USERFILE.KEYUSERID), 0);
  ASSERT_EQ(USERFILE.remove(), 0);
  // The answer is set before the delete, since the confirmation is answered by the recorder and
  // does not wait for the driver.
  warnings_.answer(32, ui::button::OK);
  ui::Driver& again = signOn();
  openList(again);
  must(again.press("&Delete"));
  ASSERT_EQ(warnings_.raised().size(), 1u);
  EXPECT_EQ(warnings_.raised().front().number, 32) << "the standard delete confirmation";
  EXPECT_THAT(listTitles(again), ElementsAre());
  must(again.press("Close"));
  must(again.wait());
  EXPECT_EQ(rowCount(JCLimits), 0);
  // The definition's list rows go with it; otherwise rows would remain that belong to no
  // definition.
  EXPECT_EQ(rowCount(LIMLIST), 0);
}

// There is no row to take a definition from, so the list must tell the user and start no report.
TEST_F(ListingWindows, PrintingFromAnEmptyListAsksForAFormatFirst) {
  ui::Driver& person = signOn();
  openList(person);
  must(person.press("&Print"));
  EXPECT_EQ(person.top()->title, "No Report Format Selected");
  must(person.answer("OK"));
  must(person.press("Close"));
  must(person.wait());
}

TEST_F(ListingWindows, OpenedForAFavouriteTheListShowsItAloneWithoutInsertDeleteOrFavourite) {
  saved([](JCLimitsRecord& d) { d.ReportTitle = "First"; });
  const JCLimitsRecord favourite = saved([](JCLimitsRecord& d) { d.ReportTitle = "Second"; });
  saved([](JCLimitsRecord& d) { d.ReportTitle = "Third"; });
  ui::Driver& person = signOn();
  // The favourite is the second of three saved definitions, so neither the first nor the last row
  // could pass for it by chance.
  openList(person, static_cast<std::int32_t>(favourite.LimitID));
  EXPECT_THAT(listTitles(person), ElementsAre("Second"));
  // The first group of controls must be hidden and the second visible.
  expectVisibility(person, {"&Insert", "&Delete", "?Favorite"}, {"&Change", "?Duplicate", "&Print"});
  must(person.press("Close"));
  must(person.wait());
}

// The list as every kind has it, with a report that tells how it was run.
struct PrintSeen {
  std::string filter;
  // Starts at 9, which is neither off nor on, so a report that never ran cannot be mistaken for
  // one printed without the preview.
  std::uint8_t preview = 9;
};
// The list calls its report through a plain function pointer, which cannot capture anything, so
// what the report saw is kept in a static that the test can reach.
PrintSeen& printSeen() {
  static PrintSeen seen;
  return seen;
}
// Copies the filter and the preview flag while the report runs, because the list sets the flag
// back afterwards.
void recordingPrint() { printSeen() = {vlt::suite::REPORTFILTER().str(), reportOutput().GLO.PRINTPREVIEW}; }
void noForm() {}

TEST_F(ListingWindows, PrintingDirectlyFromThePopupTurnsThePreviewBackOn) {
  const JCLimitsRecord d = saved();
  static constexpr DefinitionListKind kRecording{"Change Order Listing", "Listings", "BrowseListings", "", "J/C Test",
                                                 &noForm, &recordingPrint};
  ui::Driver& person = signOn();
  // Filled in by the session's code through a reference, so it may be read only after wait has
  // returned.
  std::uint8_t previewAfter = 0;
  must(person.start([&previewAfter] {
    ui::GLOBALREQUEST() = 0;
    runDefinitionList(kRecording);
    previewAfter = reportOutput().GLO.PRINTPREVIEW;
  }));
  must(person.key("MouseRight", "&Print"));
  EXPECT_EQ(person.top()->kind, "menu");
  must(person.pickMenu("Print Report Directly to Default Printer"));
  // The list hands the chosen definition to its report as the text of its LimitID, which is how
  // the listing finds its limits.
  EXPECT_EQ(printSeen().filter, std::to_string(d.LimitID));
  EXPECT_EQ(printSeen().preview, 0) << "printed without the preview";
  must(person.press("Close"));
  must(person.wait());
  EXPECT_EQ(previewAfter, 1);
}

}  // namespace
}  // namespace vltjc::test
