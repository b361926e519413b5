// The forms of the listing definitions worked through the window driver:
// what each kind's form does with a request, the owner and the lock, Load
// Defaults and Save and Print; then each kind's own fields and rules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "frame/report_output.h"
#include "jobs/procedures.h"
#include "platform/data/file.h"
#include "platform/data/tables/eq.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/pr.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/warnings.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/listing_definition_windows.h"
#include "reportdefs/listing_definitions.h"
#include "reportdefs_fixture.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/saved_definitions.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using vlt::test::rowCount;
using vlt::test::storedDefinition;
using vlt::testing::cancelForm;
using vlt::testing::must;
using ::testing::ElementsAre;
namespace ui = vlt::ui;

// Tests that hold for all four forms loop over these rows instead of being written out per kind.
// The form pointer runs inside a driver session, the defaults pointer fills a record directly, and
// both titles are compared with the window's title after a suffix such as "  (New)" or "  (Mine)"
// is added.
struct FormKind {
  const char* name;
  void (*form)();
  void (*defaults)(JCLimitsRecord&, std::string_view);
  const char* adding;    // the title's action for a new definition
  const char* changing;  // and for a change
  bool listRows;         // Load Defaults deletes list rows
};

// The order of the rows matters. Some tests pick a kind by index, 0 for the job listing and 3 for
// equipment usage, and the first test expects its stored rows in this order.
const FormKind kForms[] = {
    {"JobListing", &UpdateJobListLimits, &job_listing::setDefaults, "Adding a Job Listing", "Changing a Job Listing",
     true},
    {"CodeListing", &UpdateJCCodeListLimits, &code_listing::setDefaults, "Adding a Code Listing",
     "Changing a Code Listing", false},
    {"TotalsByClass", &UpdateJobTotalsByClassLimits, &totals_by_class::setDefaults, "Adding a Job Totals Listing",
     "Changing a Job Totals Listing", false},
    {"EquipmentUsage", &UpdateEquipmentUsageByJobLimits, &equipment_usage::setDefaults,
     "Adding an Equipment Usage Report", "Changing an Equipment Usage Report", true},
};

// What a stand-in report saw as it ran.
struct Printed {
  std::string title;        // the buffer's
  std::string storedTitle;  // the stored row's, which the report reads
  std::string category;
  std::string filter;
};

class ListingForms : public ReportDefsTest {
 protected:
  // Both users must exist before a form opens. "ABC" is the one openForm signs in unless told
  // otherwise; "OWN" plays the other owner or the session that holds a record.
  ListingForms() {
    addUser("ABC", 0, userOptions('1', '0'));
    addUser("OWN", 0, userOptions('1', '0'));
    vlt::test::companySettings().insert();
  }

  // Each call replaces person_, which destroys the driver of the call before, so a reference
  // returned earlier must not be used after the next call. The form runs within the session's
  // closure, and response_ is written only once form() has returned; a test therefore waits for
  // the session before it reads the answer.
  ui::Driver& openForm(void (*form)(), int request, std::uint32_t limitId = 0, const std::string& user = "ABC") {
    person_ = std::make_unique<ui::Driver>(ui::SessionOptions{.userId = user, .company = company_.folder()});
    must(person_->start([this, form, request, limitId] {
      // The definition is buffered and the request set before the form starts, because the form
      // has no parameters and takes both from global state. An insert leaves limitId at 0.
      vlt::test::bufferDefinition(limitId);
      ui::GLOBALREQUEST() = request;
      form();
      response_ = ui::GLOBALRESPONSE();
    }));
    return *person_;
  }
  // Stores a definition made of the kind's own defaults for "ABC", with the title "Mine" and a
  // fixed old date. The date serves as a marker: a row still dated kJan5 was not rewritten, while
  // one written by OK carries today's date. The change callback can override any of these, the
  // title included.
  static JCLimitsRecord definition(const FormKind& kind, const std::function<void(JCLimitsRecord&)>& change = {}) {
    JCLimitsRecord d{};
    kind.defaults(d, "ABC");
    d.MODIFYDATE = kJan5;
    return vlt::test::saveDefinition(d, "Mine", change);
  }
  static bool enabled(ui::Driver& person, const char* control) { return must(person.control(control)).enabled; }
  static bool visible(ui::Driver& person, const char* control) { return must(person.control(control)).visible; }
  static bool checked(ui::Driver& person, const char* control) { return must(person.control(control)).checked; }
  // The closure takes the place of a print procedure, so it reads the buffer and the filter at the
  // moment the report would run. Braced values are evaluated left to right, so the buffer's title
  // is taken before storedDefinition looks up the stored row with the same LimitID.
  std::function<void()> recorder() {
    return [this] {
      printed_.push_back({vlt::clip(JCL.ReportTitle.str()), vlt::clip(storedDefinition(JCL.LimitID).ReportTitle.str()),
                          JCL.COMPLETEINPROCESS.str(), vlt::clip(vlt::suite::REPORTFILTER().str())});
    };
  }

  // Holds the current session only; openForm replaces it.
  std::unique_ptr<ui::Driver> person_;
  // It is not reset between sessions, so until a form returns it still holds the answer of the one
  // before.
  int response_ = -1;
  std::vector<Printed> printed_;
  vlt::testing::WarningRecorder warnings_;
};

// Each request's title; OK writes a change dated today, a view nothing.
TEST_F(ListingForms, EachFormsTitlesAndWhatOkWritesByRequest) {
  // Each pass adds a definition that stays and works a second one through change, view and delete.
  // Only the "New one" row of each kind is left for the check after the loop.
  for (const FormKind& kind : kForms) {
    SCOPED_TRACE(kind.name);
    ui::Driver& adding = openForm(kind.form, ui::InsertRecord);
    EXPECT_EQ(adding.top()->title, std::string(kind.adding) + "  (New)");
    must(adding.type("?JCL:ReportTitle", "New one"));
    must(adding.press("?OK"));
    must(adding.wait());
    EXPECT_EQ(response_, ui::RequestCompleted);

    // The owner is blanked after the defaults have been applied, so the "ABC" seen later can only
    // have come from the form.
    const JCLimitsRecord d = definition(kind, [](JCLimitsRecord& d) { d.USERID = ""; });
    ui::Driver& changing = openForm(kind.form, ui::ChangeRecord, d.LimitID);
    EXPECT_EQ(changing.top()->title, std::string(kind.changing) + "  (Mine)");
    EXPECT_EQ(must(changing.control("?JCL:USERID")).value, "ABC") << "a blank owner becomes the user";
    must(changing.press("?OK"));
    must(changing.wait());
    const JCLimitsRecord changed = storedDefinition(d.LimitID);
    EXPECT_EQ(changed.USERID.str(), "ABC");
    // The row was stored with the date kJan5, so finding today's date proves that OK wrote it.
    EXPECT_EQ(static_cast<std::int32_t>(changed.MODIFYDATE), vlt::today());

    ui::Driver& viewing = openForm(kind.form, ui::ViewRecord, d.LimitID);
    EXPECT_EQ(viewing.top()->title, "View Record");
    EXPECT_FALSE(enabled(viewing, "?LoadDefaults"));
    must(viewing.press("?OK"));
    must(viewing.wait());
    // OK on a view closes the window but answers as cancelled, so a caller does not take it for a
    // change.
    EXPECT_EQ(response_, ui::RequestCancelled);

    // The answer has to be in place before the form opens: a delete asks for its confirmation and
    // ends without a button being pressed here, which is why only wait() follows.
    warnings_.answer(ui::warning::ConfirmDelete, ui::button::OK);
    ui::Driver& deleting = openForm(kind.form, ui::DeleteRecord, d.LimitID);
    must(deleting.wait());
    EXPECT_EQ(response_, ui::RequestCompleted);
  }
  vlt::test::ensureOpen(JCLimits);
  std::vector<std::string> kinds;
  // File order gives the rows as they were added, so the kinds come out in the order of kForms. A
  // deleted "Mine" row that had stayed behind would show up as an extra entry.
  ASSERT_EQ(JCLimits.setFileOrder(), 0);
  while (JCLimits.next() == 0) kinds.push_back(vlt::clip(JCL.REPORT.str()) + "/" + vlt::clip(JCL.ReportTitle.str()));
  EXPECT_THAT(kinds, ElementsAre("Job Listing/New one", "Code Listing/New one", "Job Totals By Class/New one",
                                 "Equipment Usage by Job/New one"));
}

// Another user's locked definition is looked at, never written.
TEST_F(ListingForms, ADefinitionLockedByAnotherUserHasItsOptionsDisabledAndIsNeverWritten) {
  for (const FormKind& kind : kForms) {
    SCOPED_TRACE(kind.name);
    // Both parts are needed for the lock to hold against "ABC": the flag is set and the owner is
    // somebody else. The same row is opened by "OWN" further down and can be changed there.
    const JCLimitsRecord d = definition(kind, [](JCLimitsRecord& d) {
      d.USERID = "OWN";
      d.LOCKED = 1;
    });
    ui::Driver& person = openForm(kind.form, ui::ChangeRecord, d.LimitID);
    // The forms do not all have the same controls, so each name is looked up first and checked
    // only where the form has it.
    for (const char* disabled : {"?JCL:ReportTitle", "?JCL:USERID", "?JCL:LOCKED", "?LoadDefaults", "?JCL:ORIENTATION"})
      if (person.control(disabled)) { EXPECT_FALSE(enabled(person, disabled)) << disabled; }
    must(person.press("?OK"));
    must(person.wait());
    EXPECT_EQ(response_, ui::RequestCancelled);
    // The date is still the one the definition was stored with, so pressing OK on the locked form
    // wrote nothing.
    EXPECT_EQ(static_cast<std::int32_t>(storedDefinition(d.LimitID).MODIFYDATE), kJan5);

    ui::Driver& owner = openForm(kind.form, ui::ChangeRecord, d.LimitID, "OWN");
    EXPECT_TRUE(enabled(owner, "?LoadDefaults")) << "its owner changes it";
    cancelForm(owner);
  }
}

// Load Defaults keeps the whole title and the number; the kind's list rows
// go at once and stay gone after Cancel.
TEST_F(ListingForms, LoadDefaultsKeepsTheWholeTitleAndNumberAndDeletesTheListRows) {
  // The whole string is compared later, so a title shortened anywhere between the record, the
  // control and the stored row would fail the test.
  const std::string title(40, 'Q');
  for (const FormKind& kind : kForms) {
    SCOPED_TRACE(kind.name);
    // SKIP = 7 is a marker. It must still be 7 in the stored row after Cancel and must equal the
    // kind's own default after OK. LOCKED is set so that its clearing can be seen, both in the
    // window and in the saved row.
    const JCLimitsRecord d = definition(kind, [&title](JCLimitsRecord& d) {
      d.ReportTitle = title;
      d.LOCKED = 1;
      d.SKIP = 7;
    });
    // One row per definition is enough: the count afterwards is 0 for a kind that deletes its list
    // rows and 1 for a kind that leaves them.
    addListRow(d.LimitID, "JobID", "J1");
    ui::Driver& person = openForm(kind.form, ui::ChangeRecord, d.LimitID);
    must(person.press("?LoadDefaults"));
    EXPECT_EQ(person.top()->title, "Confirm Loading Default Limits");
    must(person.answer("Yes"));
    EXPECT_EQ(must(person.control("?JCL:ReportTitle")).value, title);
    EXPECT_FALSE(checked(person, "?JCL:LOCKED"));
    // The list rows are deleted from the table as soon as Yes is answered, while the options
    // change only in the window until OK. This is why Cancel restores the options but not the
    // rows.
    EXPECT_EQ(rowCount(LIMLIST), kind.listRows ? 0 : 1) << "at once";
    cancelForm(person);
    EXPECT_EQ(rowCount(LIMLIST), kind.listRows ? 0 : 1) << "Cancel does not bring them back";
    EXPECT_EQ(storedDefinition(d.LimitID).SKIP, 7) << "Cancel keeps the stored options";

    // The second round goes through the same steps but ends with OK, so the defaults reach the
    // stored row.
    ui::Driver& again = openForm(kind.form, ui::ChangeRecord, d.LimitID);
    must(again.press("?LoadDefaults"));
    must(again.answer("Yes"));
    must(again.press("?OK"));
    must(again.wait());
    // The expected values are computed from the kind's own defaults function rather than written
    // as constants, so the test follows a change of the defaults.
    JCLimitsRecord expected{};
    kind.defaults(expected, "ABC");
    const JCLimitsRecord saved = storedDefinition(d.LimitID);
    EXPECT_EQ(saved.ReportTitle.str(), title);
    // The number has to survive because list rows are stored under it, and a new number would cut
    // the definition off from them.
    EXPECT_EQ(saved.LimitID, d.LimitID);
    EXPECT_EQ(saved.LOCKED, 0);
    EXPECT_EQ(saved.SKIP, expected.SKIP);
    EXPECT_EQ(saved.REPORT.str(), expected.REPORT.str());
    // rowCount counts the whole table, so it must be empty before the next kind. Otherwise the row
    // that CodeListing keeps would make TotalsByClass count 2 instead of 1.
    vlt::test::ensureOpen(LIMLIST);
    ASSERT_EQ(LIMLIST.setFileOrder(), 0);
    while (LIMLIST.next() == 0) ASSERT_EQ(LIMLIST.remove(), 0);
  }
}

// Save and Print writes the values shown, prints them and stays in insert
// mode; a write that fails prints nothing.
TEST_F(ListingForms, SaveAndPrintPrintsTheValuesShownAndNothingWhenTheWriteFails) {
  // While these overrides exist no real report is made; each print only adds an entry to printed_.
  // They cover the two kinds that the loop takes from kForms.
  const ProcedureOverride jobListing("PrintJobListing", recorder());
  const ProcedureOverride equipment("PrintEquipmentUsageByJob", recorder());
  for (const FormKind* kind : {&kForms[0], &kForms[3]}) {
    SCOPED_TRACE(kind->name);
    // Cleared for each kind, so that a size of 1 means one print by this form.
    printed_.clear();
    ui::Driver& person = openForm(kind->form, ui::InsertRecord);
    must(person.type("?JCL:ReportTitle", "First print"));
    must(person.press("?SaveAndPrint"));
    ASSERT_EQ(printed_.size(), 1u);
    EXPECT_EQ(printed_[0].title, "First print");
    // The recorder read this title from the stored row while the print was running, so the write
    // must have come first.
    EXPECT_EQ(printed_[0].storedTitle, "First print") << "written before it printed";
    EXPECT_EQ(person.top()->title, std::string(kind->adding) + "  (New)") << "still adding";
    // The filter carries the limit ID as decimal text. It is turned back into a number so that a
    // second session can hold this very row.
    const std::uint32_t id = static_cast<std::uint32_t>(std::stoul(printed_[0].filter));

    ui::Driver holder(ui::SessionOptions{.userId = "OWN", .company = company_.folder()});
    // Another user's session now holds the row that the first save stored. The form still says it
    // is adding, but its next save goes to that same row, so the write fails.
    vlt::test::startHoldingDefinition(holder, id);
    must(person.type("?JCL:ReportTitle", "Typed"));
    must(person.press("?SaveAndPrint"));
    // The count is still the one from the first print: the failed write stopped the second before
    // the print procedure was called.
    EXPECT_EQ(printed_.size(), 1u) << "nothing printed";
    // The hold must end before the form's own OK, because that OK writes the same row and would
    // fail as well.
    must(holder.answer("OK"));
    must(holder.wait());
    must(person.press("?OK"));
    must(person.wait());
  }
}

// Select All ticks ten parts, Budget Only then unticks seven and leaves three alone, and Deselect
// All unticks all ten. The two journal switches outside the ten keep their values when Select All
// is pressed.
TEST_F(ListingForms, JobListingSelectButtonsSetTheirPartsAndIndustrialIsSavedAsN) {
  const ProcedureOverride jobListing("PrintJobListing", recorder());
  const JCLimitsRecord d = definition(kForms[0], [](JCLimitsRecord& d) {
    // The two start with opposite values, so a Select All that reached them would show: ECJOURNAL
    // would become ticked. Both must read as they were stored.
    d.PRJOURNAL = 1;
    d.ECJOURNAL = 0;
  });
  ui::Driver& person = openForm(&UpdateJobListLimits, ui::ChangeRecord, d.LimitID);
  EXPECT_FALSE(enabled(person, "?JCL:SELECTEDAMOUNTS")) << "Sort Cost Codes follows Budget";
  const std::vector<const char*> ten = {"?JCL:TYPEL",  "?JCL:TYPEM",      "?JCL:TYPES",           "?JCL:TYPEE",
                                        "?JCL:TYPEG",  "?JCL:TYPEB",      "?JCL:TYPEINCOME",      "?JCL:SUPPRESSJOBNAME",
                                        "?JCL:CRJOURNAL", "?JCL:SJOURNAL"};
  must(person.press("?SelectAll"));
  for (const char* part : ten) EXPECT_TRUE(checked(person, part)) << part;
  EXPECT_TRUE(checked(person, "?JCL:PRJOURNAL")) << "left as it was";
  EXPECT_FALSE(checked(person, "?JCL:ECJOURNAL")) << "left as it was";
  EXPECT_TRUE(enabled(person, "?JCL:SELECTEDAMOUNTS"));
  must(person.press("?BudgetOnly"));
  for (const char* part : ten) {
    const std::string name(part);
    // These three keep the tick that Select All gave them; the other seven must be unticked.
    const bool kept = name == "?JCL:SUPPRESSJOBNAME" || name == "?JCL:CRJOURNAL" || name == "?JCL:SJOURNAL";
    EXPECT_EQ(checked(person, part), kept) << part;
  }
  must(person.press("?DeselectAll"));
  for (const char* part : ten) EXPECT_FALSE(checked(person, part)) << part;
  EXPECT_FALSE(enabled(person, "?JCL:SELECTEDAMOUNTS"));

  // The list offers a caption, but the record holds a one-letter code. The code is checked twice,
  // in the buffer the report reads and in the stored row.
  must(person.choose("?JobCategory", "Industrial"));
  must(person.press("?SaveAndPrint"));
  ASSERT_EQ(printed_.size(), 1u);
  EXPECT_EQ(printed_[0].category, "N");
  EXPECT_EQ(storedDefinition(d.LimitID).COMPLETEINPROCESS.str(), "N");
  // Save and Print has already stored the category, so cancelling here only closes the window.
  cancelForm(person);
}

// Jobs in name order: the names show, the IDs are kept; a range's ends are
// jobs typed by the beginning of an active open job's name.
TEST_F(ListingForms, JobListingNamesTheRangesJobsAndTakesJobsByName) {
  // All five names begin with "ac" when case is ignored, but only J1, J2 and J5 are both active
  // and open. J3 is closed and J4 gets no Active flag, so a search for "ac" must list three jobs,
  // and "acm" must find J1 alone.
  vlt::test::aJob("J1").named("ACME Tower").with(&JCHeaderRecord::Active, std::uint8_t{1}).insert();
  vlt::test::aJob("J2").named("Ace Hardware").with(&JCHeaderRecord::Active, std::uint8_t{1}).insert();
  vlt::test::aJob("J3").named("Acre Closed")
      .with(&JCHeaderRecord::Active, std::uint8_t{1})
      .with(&JCHeaderRecord::Closed, std::uint8_t{1})
      .insert();
  vlt::test::aJob("J4").named("Acorn Idle").insert();
  vlt::test::aJob("J5").named("Achill Yard").with(&JCHeaderRecord::Active, std::uint8_t{1}).insert();
  // With 'D' in ORIENTATION this form shows the range by name, yet JobFrom and JobTo hold job IDs.
  // The window therefore has to translate for display without changing what is stored.
  const JCLimitsRecord d = definition(kForms[0], [](JCLimitsRecord& d) {
    d.SELECTEDJOBS = kSelectRange;
    d.ORIENTATION = 'D';
    d.JobFrom = "J1";
    d.JobTo = "J2";
  });
  ui::Driver& person = openForm(&UpdateJobListLimits, ui::ChangeRecord, d.LimitID);
  EXPECT_TRUE(visible(person, "?JobNameFrom"));
  EXPECT_FALSE(visible(person, "?JobFrom"));
  EXPECT_EQ(must(person.control("?JobNameFrom")).value, "ACME Tower");
  EXPECT_EQ(must(person.control("?JobNameTo")).value, "Ace Hardware");
  // OK is pressed without touching anything, to show that the displayed names are not written over
  // the stored IDs.
  must(person.press("?OK"));
  must(person.wait());
  EXPECT_EQ(storedDefinition(d.LimitID).JobFrom.str(), "J1") << "saved again unchanged";
  EXPECT_EQ(storedDefinition(d.LimitID).JobTo.str(), "J2");

  ui::Driver& again = openForm(&UpdateJobListLimits, ui::ChangeRecord, d.LimitID);
  must(again.pickRadio("By Job ID"));
  EXPECT_TRUE(visible(again, "?JobFrom"));
  // "To" is emptied first, because it takes the "From" value only while it is blank. Had it kept
  // J2, the fill-in could not be seen.
  must(again.type("?JobTo", ""));
  // The lower-case beginning of a name is accepted even though the field shows IDs. It fits only
  // "ACME Tower", so the field is filled with J1 at once.
  must(again.type("?JobFrom", "acm"));
  EXPECT_EQ(must(again.control("?JobFrom")).value, "J1") << "one match, no list";
  EXPECT_EQ(must(again.control("?JobTo")).value, "J1") << "a blank To takes the From";
  must(again.type("?JobTo", "ac"));
  ASSERT_EQ(again.top()->title, "Select Job");
  EXPECT_EQ(must(again.control("?List")).rows.size(), 3u) << "closed and inactive jobs are never listed";
  must(again.pick("?List", 1));
  must(again.press("&Select"));
  // No name starts with "zz", so the general job list opens instead of the short list of matches.
  // It is recognised by its procedure name.
  must(again.type("?JobTo", "zz"));
  EXPECT_EQ(again.top()->procedure, "BrowseJCHeader") << "no name begins so";
  must(again.close());
  cancelForm(again);
}

// A dictionary left out offers no range; the craft codes are their first 8
// characters.
TEST_F(ListingForms, CodeListingDictionariesEnableTheirRangesAndCraftCodesAreEightCharacters) {
  // The stored code is exactly 8 characters long, so the 10-character "LIAB0001XY" typed below
  // matches it only if the look-up uses the first 8.
  vlt::test::aRow(PRLIAB)
      .with(&PRLIABRecord::LBID, std::string("LIAB0001"))
      .with(&PRLIABRecord::Description, std::string("Carpentry liability"))
      .insert();
  ui::Driver& fresh = openForm(&UpdateJCCodeListLimits, ui::InsertRecord);
  for (const char* include : {"?JCL:TYPEE", "?JCL:TYPEL", "?JCL:TYPES", "?JCL:TYPEM"})
    EXPECT_TRUE(checked(fresh, include)) << include;
  // Enabling goes in two steps: a ticked dictionary enables its select switch, and a ticked switch
  // enables the range fields. On a new definition all four dictionaries are ticked and no switch
  // is, so the switches can be used and the bounds cannot.
  for (const char* select : {"?JCL:SELECTEDCOSTCODES", "?JCL:SELECTEDJOBS", "?JCL:SELECTEDACCOUNTS",
                             "?JCL:SELECTEDEQUIPMENT"}) {
    EXPECT_TRUE(enabled(fresh, select)) << select;
    EXPECT_FALSE(checked(fresh, select)) << select;
  }
  for (const char* bound : {"?CostCodeFrom", "?WorkersCompFrom", "?LiabilityFrom", "?CertifiedFrom"})
    EXPECT_FALSE(enabled(fresh, bound)) << bound;
  EXPECT_EQ(must(fresh.control("?JCL:ORIENTATION")).selection, 1) << "Portrait";
  EXPECT_EQ(must(fresh.control("?JCL:DETAILSUMMARY")).selection, 1) << "Short List";
  EXPECT_EQ(must(fresh.control("?JCL:PRINTORDER")).selection, 1) << "Sort by Cost Code";
  must(fresh.check("?JCL:SELECTEDACCOUNTS", true));
  EXPECT_TRUE(enabled(fresh, "?LiabilityFrom"));
  must(fresh.type("?LiabilityFrom", "LIAB0001XY"));
  // The field keeps all ten characters as typed; only the search is limited to eight.
  EXPECT_EQ(must(fresh.control("?LiabilityFrom")).value, "LIAB0001XY") << "found by its 8 characters";
  EXPECT_EQ(must(fresh.control("?LiabilityFromDescription")).value, "Carpentry liability");
  // Moving on to "To" is what makes it take the "From" code. The description appearing there shows
  // that the copied code was looked up too.
  must(fresh.focus("?LiabilityTo"));
  EXPECT_EQ(must(fresh.control("?LiabilityToDescription")).value, "Carpentry liability") << "To takes From";
  // Unticking the dictionary disables the switch below it and, through that, the range. The
  // switch's stored value is left alone, as the saved row shows further down.
  must(fresh.check("?JCL:TYPES", false));
  EXPECT_FALSE(enabled(fresh, "?JCL:SELECTEDACCOUNTS"));
  EXPECT_FALSE(enabled(fresh, "?LiabilityFrom"));
  must(fresh.check("?JCL:TYPEM", false));
  must(fresh.press("?OK"));
  must(fresh.wait());
  vlt::test::ensureOpen(JCLimits);
  // The form added the only definition in the table, so the first row in file order is the one it
  // saved.
  ASSERT_EQ(JCLimits.setFileOrder(), 0);
  ASSERT_EQ(JCLimits.next(), 0);
  const std::uint32_t id = JCL.LimitID;
  EXPECT_EQ(JCL.SELECTEDACCOUNTS, 1) << "clearing the dictionary keeps its select flag";

  // Opened again: the liability range is shown, the certified one is off.
  vlt::test::ensureOpen(JCLimits);
  JCL.LimitID = id;
  ASSERT_EQ(JCLimits.fetch(JCLimits.KEYLIMITID), 0);
  // The row is edited directly to give a state to open: TYPES is back on with its switch still
  // set, while TYPEM is still 0 although SELECTEDEQUIPMENT is 1. The form must show the first
  // range and must untick the second switch.
  JCL.TYPES = 1;
  JCL.SELECTEDEQUIPMENT = 1;
  ASSERT_EQ(JCLimits.update(), 0);
  ui::Driver& again = openForm(&UpdateJCCodeListLimits, ui::ChangeRecord, id);
  EXPECT_TRUE(enabled(again, "?LiabilityFrom"));
  EXPECT_EQ(must(again.control("?LiabilityFromDescription")).value, "Carpentry liability");
  EXPECT_FALSE(enabled(again, "?JCL:SELECTEDEQUIPMENT"));
  EXPECT_FALSE(checked(again, "?JCL:SELECTEDEQUIPMENT")) << "a dictionary left out limits none of its codes";
  cancelForm(again);
}

// The cost-code range is picked from the second dictionary buffer's list,
// which, unlike the dictionary's own, lets a heading code be chosen.
TEST_F(ListingForms, CodeListingCostCodesComeFromTheAliasListWhichOffersHeadings) {
  // The two codes differ in their heading flag: 0100 is a heading and 0110 is not. If the list
  // left headings out, its first row would be 0110 and the check on the picked code would fail.
  for (const auto& [code, description, heading] :
       {std::tuple{"0100", "Site Work", 1}, std::tuple{"0110", "Clearing", 0}})
    vlt::test::aRow(JCCode)
        .with(&JCCodeRecord::CostCode, std::string(code))
        .with(&JCCodeRecord::Description, std::string(description))
        .with(&JCCodeRecord::Heading, static_cast<std::uint8_t>(heading))
        .insert();
  ui::Driver& person = openForm(&UpdateJCCodeListLimits, ui::InsertRecord);
  must(person.check("?JCL:SELECTEDCOSTCODES", true));
  must(person.press("?LookupCostCodeFrom"));
  ASSERT_EQ(person.top()->title, "Select a Cost Code");
  must(person.pick("?List", 1));
  must(person.press("?Select"));
  EXPECT_EQ(must(person.control("?CostCodeFrom")).value, "0100") << "a heading is chosen";
  EXPECT_EQ(must(person.control("?CostCodeFromDescription")).value, "Site Work");
  // No row has the code 0999, so the field cannot accept it and opens the list. Closing the list
  // without a choice puts the cursor back into "To".
  must(person.type("?CostCodeTo", "0999"));
  ASSERT_EQ(person.top()->title, "Select a Cost Code") << "a code the dictionary lacks";
  must(person.press("?Close"));
  EXPECT_TRUE(must(person.control("?CostCodeTo")).focused);
  cancelForm(person);
}

// A new definition shows neither a format nor a level as chosen, and the range and list controls
// appear only when the matching choice is made. The saved row then shows which defaults were
// stored underneath.
TEST_F(ListingForms, EquipmentUsageStartsWithNoFormatOrLevelChosenAndShowsRangesByChoice) {
  ui::Driver& person = openForm(&UpdateEquipmentUsageByJobLimits, ui::InsertRecord);
  EXPECT_EQ(must(person.control("?JCL:DETAILSUMMARY")).selection, 0) << "no Report Format chosen";
  EXPECT_EQ(must(person.control("?JCL:BONDINGFORMAT")).selection, 0) << "no Detail Level chosen";
  EXPECT_FALSE(visible(person, "?EquipmentFrom"));
  EXPECT_FALSE(visible(person, "?EditEquipmentList"));
  // This choice applies to jobs: the job range disappears and the button for the job list appears.
  must(person.pickRadio("List"));
  EXPECT_FALSE(visible(person, "?JobFrom"));
  EXPECT_TRUE(visible(person, "?EditJobList"));
  EXPECT_FALSE(enabled(person, "?DateFrom"));
  must(person.check("?JCL:SELECTEDFP", true));
  EXPECT_TRUE(enabled(person, "?PeriodFrom"));
  must(person.type("?JCL:ReportTitle", "Machines"));
  must(person.press("?OK"));
  must(person.wait());
  vlt::test::ensureOpen(JCLimits);
  ASSERT_EQ(JCLimits.setFileOrder(), 0);
  ASSERT_EQ(JCLimits.next(), 0);
  // OK stores "D" here and a blank level below, although neither group showed a chosen button.
  // Saving does not need a choice from the user.
  EXPECT_EQ(JCL.DETAILSUMMARY.str(), "D");
  EXPECT_EQ(JCL.BONDINGFORMAT.str(), "");
  EXPECT_EQ(JCL.ORIENTATION, 'P');
  EXPECT_EQ(JCL.BarColor, equipment_usage::kDefaultBarColor);
  EXPECT_EQ(JCL.ManagerName.str(), "All");
}

// Machines are bounded by the equipment library's own: a known one is
// taken, one it lacks opens its list, and a blank "To" takes the "From".
TEST_F(ListingForms, EquipmentRangeTakesKnownMachinesAndLooksUpOthers) {
  vlt::test::aRow(EQHeader)
      .with(&EQHeaderRecord::EquipmentID, std::string("DOZER1"))
      .with(&EQHeaderRecord::Description, std::string("Track dozer"))
      .insert();
  // The range choice is stored beforehand, so the equipment fields are already in use when the
  // form opens.
  const JCLimitsRecord d = definition(kForms[3], [](JCLimitsRecord& d) {
    equipment_usage::equipmentSelection(d) = kSelectRange;
  });
  ui::Driver& person = openForm(&UpdateEquipmentUsageByJobLimits, ui::ChangeRecord, d.LimitID);
  // A known machine is accepted without a list. "To" is still blank at this point and so becomes
  // DOZER1.
  must(person.type("?EquipmentFrom", "DOZER1"));
  EXPECT_EQ(must(person.control("?EquipmentTo")).value, "DOZER1");
  must(person.type("?EquipmentTo", "CRANE9"));
  ASSERT_EQ(person.top()->title, "Select Equipment") << "a machine the library lacks";
  must(person.press("Cancel"));
  EXPECT_TRUE(must(person.control("?EquipmentTo")).focused) << "a cancelled look-up keeps the cursor in the field";
  cancelForm(person);
}

// Both switches start ticked. One is cleared before saving, so the stored 0 and 1 show that each
// is kept on its own.
TEST_F(ListingForms, ANewTotalsDefinitionIncludesInactiveAndClosedJobsWithNoYearEnd) {
  ui::Driver& person = openForm(&UpdateJobTotalsByClassLimits, ui::InsertRecord);
  EXPECT_TRUE(checked(person, "?JCL:SKIP"));
  EXPECT_TRUE(checked(person, "?JCL:UNFINISHED"));
  // A day in the middle of a month is used so that a date moved to the end of a period would be
  // noticed: 3/10/2026 must come back as March 10.
  must(person.type("?JCL:DATETO", "3/10/2026"));
  must(person.check("?JCL:SKIP", false));
  must(person.press("?OK"));
  must(person.wait());
  vlt::test::ensureOpen(JCLimits);
  ASSERT_EQ(JCLimits.setFileOrder(), 0);
  ASSERT_EQ(JCLimits.next(), 0);
  EXPECT_EQ(static_cast<std::int32_t>(JCL.DATETO), vlt::date(3, 10, 2026)) << "stored as typed";
  EXPECT_EQ(JCL.SKIP, 0);
  EXPECT_EQ(JCL.UNFINISHED, 1);
}

}  // namespace
}  // namespace vltjc::testing
