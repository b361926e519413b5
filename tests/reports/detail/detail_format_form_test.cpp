// The detail listing's format form worked through the window driver: what a
// new format holds, what each choice shows or enables, the "To" fills, the
// lock, "Load Defaults", Save and Print, and the form opened for a favourite.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/report_output.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/warnings.h"
#include "reportdefs/detail_listing_definition.h"
#include "reports/detail/detail_format_windows.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/saved_definitions.h"
#include "support/temp_company.h"

namespace vltjc::detail_listing {
namespace {

using namespace vlt::tables;
using vlt::testing::must;
namespace ui = vlt::ui;

// Each test gets its own temporary company and works the form as a user would, through a driver
// session. Results are checked twice where it matters: on the controls while the form is open, and
// in the stored definition afterwards.
class DetailFormatForm : public ::testing::Test {
 protected:
  // These rows are the values the tests type into the "From" fields: job J1, customer 7, cost code
  // 100, account 5000 and period 3. ABC is the user of the sessions and OWN the owner of the
  // locked format.
  DetailFormatForm() {
    for (const char* user : {"ABC", "OWN"})
      vlt::test::aRow(USERFILE).with(&USERFILERecord::USERID, std::string(user)).insert();
    vlt::test::aJob("J1").named("Alpha").with(&JCHeaderRecord::Active, std::uint8_t{1}).insert();
    vlt::test::aRow(ARCust).with(&ARCustRecord::CustomerID, std::uint32_t{7}).insert();
    vlt::test::aRow(JCCode).with(&JCCodeRecord::CostCode, std::string("100")).insert();
    vlt::test::aRow(GLMaster).with(&GLMasterRecord::Account, std::string("5000")).insert();
    vlt::test::aRow(GLFISCAL).with(&GLFISCALRecord::FISCALPERIOD, vlt::Decimal(3)).insert();
    // The project manager that the "Load Defaults" test stores by name and number, so ID and name
    // here must stay in step with that test.
    vlt::test::aRow(PREmp)
        .with(&PREmpRecord::EMPLOYEEID, std::uint16_t{4})
        .with(&PREmpRecord::FULLNAME, std::string("Pat Manager"))
        .with(&PREmpRecord::PROJECTMANAGER, std::uint8_t{1})
        .with(&PREmpRecord::STATUS, std::uint8_t{1})
        .insert();
  }

  // Starts a new session and returns it with the form open. A second call replaces the session, so
  // a reference from an earlier call must not be used any more. The lambda copies its values
  // because the form still runs after this method returns.
  ui::Driver& openForm(int request, std::uint32_t limitId = 0, const std::string& user = "ABC") {
    person_ = std::make_unique<ui::Driver>(ui::SessionOptions{.userId = user, .company = company_.folder()});
    must(person_->start([request, limitId] {
      // Sends printed output to the preview window, which the printing tests recognise by its
      // title.
      reportOutput().GLO.PRINTPREVIEW = 1;
      vlt::test::ensureOpen(JCLimits);
      // The form works on the record already in the buffer, so the definition is fetched before
      // the request is set and the form called. With the default ID 0 there is no stored
      // definition to change, as for a new format.
      vlt::test::bufferDefinition(limitId);
      ui::GLOBALREQUEST() = request;
      UpdateJCDetailLimits();
    }));
    return *person_;
  }
  // Waits after the press so that a test reads the stored rows only once the form has finished
  // with them.
  void ok(ui::Driver& person) {
    must(person.press("?OK"));
    must(person.wait());
  }
  void cancel(ui::Driver& person) {
    // The answer must be in place before the press, because the question comes up while the press
    // is being handled.
    warnings_.answer(ui::warning::ConfirmCancel, ui::button::Yes);
    must(person.press("?Cancel"));
    must(person.wait());
  }
  // Stores a default format of user ABC titled "Costs" and returns it with the LimitID the form is
  // opened by. The change is applied last and can override anything set here, as the tests that
  // blank the orientation or set another title do.
  static JCLimitsRecord saved(const std::function<void(JCLimitsRecord&)>& change = {}) {
    JCLimitsRecord d = newDetailListingDefinition("ABC");
    d.ORIENTATION = 'P';
    return vlt::test::saveDefinition(d, "Costs", change);
  }
  // Asks through person_, so it always reads the session opened last, even when a test opens the
  // form twice.
  bool enabled(const char* control) { return must(person_->control(control)).enabled; }
  bool visible(const char* control) { return must(person_->control(control)).visible; }

  // Declared before person_, so it is built first and destroyed last: the session ends before the
  // company folder it works in goes away.
  vlt::test::TempCompany company_{allTables()};
  vlt::testing::WarningRecorder warnings_;
  std::unique_ptr<ui::Driver> person_;
};

// All jobs (open only), customers and cost codes, every cost type and
// income, detail in portrait with billing and amounts, the six journal boxes
// without a journal-ID filter, dates by transaction date.
TEST_F(DetailFormatForm, ANewFormatSavedUnchangedHoldsTheDefaults) {
  ui::Driver& person = openForm(ui::InsertRecord);
  EXPECT_EQ(person.top()->title, "Adding a Job Detail Listing  (New)");
  // Blank or zero limits are shown as wording: an empty category reads "All Categories" and
  // job-date kind 0 reads "No Job Date Limit". The stored values are checked after OK.
  EXPECT_EQ(must(person.control("?Category")).value, "All Categories");
  EXPECT_EQ(must(person.control("?BillingType")).value, "All Billing Types");
  EXPECT_EQ(must(person.control("?JobDateKind")).value, "No Job Date Limit");
  EXPECT_EQ(must(person.control("?JCL:ManagerName")).value, "All");
  EXPECT_EQ(must(person.control("?JCL:TYPEB")).text, "Burden");
  ok(person);
  const std::vector<JCLimitsRecord> rows = vlt::test::storedDefinitions();
  ASSERT_EQ(rows.size(), 1u);
  const JCLimitsRecord& d = rows[0];
  EXPECT_EQ(d.REPORT.str(), "Job Detail Listing");
  EXPECT_EQ(d.USERID.str(), "ABC");
  EXPECT_EQ(static_cast<std::int32_t>(d.MODIFYDATE), vlt::today());
  EXPECT_EQ(d.SELECTEDJOBS, 0);
  // PRINTNOTES holds the closed-jobs option despite its name; 0 leaves closed jobs out. Printing
  // notes has its own field, PRINTTRANSACTIONNOTES.
  EXPECT_EQ(d.PRINTNOTES, 0) << "open jobs only";
  EXPECT_EQ(d.SELECTEDREF, 0);
  EXPECT_EQ(d.SELECTEDCOSTCODES, 0);
  for (const std::uint8_t type : {d.TYPEL, d.TYPEM, d.TYPES, d.TYPEE, d.TYPEG, d.TYPEB, d.TYPEINCOME})
    EXPECT_EQ(type, 1);
  EXPECT_EQ(d.DETAILSUMMARY.str(), "D");
  EXPECT_EQ(d.ORIENTATION, 'P');
  EXPECT_EQ(d.SKIP, 1);
  EXPECT_EQ(d.PRINTAMOUNTS, 1);
  for (const std::uint8_t journal : {d.APJOURNAL, d.SJOURNAL, d.PRJOURNAL, d.JCJOURNAL, d.GJOURNAL, d.ECJOURNAL})
    EXPECT_EQ(journal, 1);
  // The boxes above are ticked but limit nothing while this is 0.
  EXPECT_EQ(d.SELECTEDJOURNALIDS, 0);
  EXPECT_EQ(d.BONDINGSORT.str(), "T");
  EXPECT_EQ(d.COMPLETEINPROCESS.str(), "");
  EXPECT_EQ(d.BillingType, 0);
  EXPECT_EQ(d.SELECTEDAMOUNTS, 0);
  EXPECT_EQ(d.PRINTTRANSACTIONNOTES, 0);
  EXPECT_EQ(d.ManagerName.str(), "All");
  // Number 0 goes with the name "All": both together mean no limit by manager.
  EXPECT_EQ(d.ManagerID, 0);
}

// Runs through the formats in one session. The by-employee formats switch the cost types off and
// "Summary Listing" must bring them back, so the order also checks that controls are enabled
// again.
TEST_F(DetailFormatForm, TheReportFormatDecidesTheCostTypesNewPagesAndSorting) {
  struct Case {
    const char* format;
    bool costTypes, newPage, sorting;
  };
  ui::Driver& person = openForm(ui::ChangeRecord, saved().LimitID);
  must(person.pickTab("&Formatting"));
  for (const Case& c : {Case{"Daily by Cost Code", true, false, false}, Case{"Detail by Employee", false, true, true},
                        Case{"Summary by Employee", false, true, true}, Case{"Summary Listing", true, false, true},
                        Case{"Detail Listing", true, false, true}}) {
    SCOPED_TRACE(c.format);
    must(person.pickRadio(c.format));
    for (const char* type : {"?JCL:TYPEL", "?JCL:TYPEM", "?JCL:TYPES", "?JCL:TYPEE", "?JCL:TYPEG", "?JCL:TYPEB",
                             "?JCL:TYPEINCOME"})
      EXPECT_EQ(enabled(type), c.costTypes) << type;
    // The control names do not tell their use: PROJECTEDOVERRUNPERCENT is the new-page box and
    // BONDINGFORMAT the sorting choice. "Daily by Cost Code" offers neither.
    EXPECT_EQ(enabled("?JCL:PROJECTEDOVERRUNPERCENT"), c.newPage);
    EXPECT_EQ(enabled("?JCL:BONDINGFORMAT"), c.sorting);
  }
  // The format was changed by the radios, so leaving asks for confirmation, which this helper
  // answers.
  cancel(person);
}

// The three limits start at "All" because the saved format holds 0 for each. Each one is then
// moved to its range and on to its list, and the controls of the choice left behind must
// disappear.
TEST_F(DetailFormatForm, AllRangeAndListShowTheirOwnControls) {
  struct Case {
    const char* radio;
    const char* from;
    const char* to;
    const char* lookup;
    const char* list;
  };
  ui::Driver& person = openForm(ui::ChangeRecord, saved().LimitID);
  for (const Case& c : {Case{"?JobsRange", "?JobFrom", "?JobTo", "?LookupJobFrom", "?EditJobList"},
                        Case{"?CustomersRange", "?CustomerFrom", "?CustomerTo", "?LookupCustomerFrom",
                             "?EditCustomerList"},
                        Case{"?CodesRange", "?CodeFrom", "?CodeTo", "?LookupCodeFrom", "?EditCodeList"}}) {
    SCOPED_TRACE(c.radio);
    EXPECT_FALSE(visible(c.from)) << "All: nothing";
    EXPECT_FALSE(visible(c.list));
    must(person.pickRadio(c.radio));
    EXPECT_TRUE(visible(c.from));
    EXPECT_TRUE(visible(c.to));
    EXPECT_TRUE(visible(c.lookup));
    EXPECT_FALSE(visible(c.list));
    // Derives the list radio's name from the range radio's: "?JobsRange" becomes "?JobsList". Each
    // radio in the table must therefore contain "Range", or find() returns npos and replace()
    // throws.
    std::string list = c.radio;
    list.replace(list.find("Range"), 5, "List");
    must(person.pickRadio(list));
    EXPECT_FALSE(visible(c.from));
    EXPECT_TRUE(visible(c.list));
  }
  ok(person);
}

// Leaving a "From" fills an empty "To" with its value; a journal number of 0
// fills nothing.
TEST_F(DetailFormatForm, EachFromFillsAnEmptyTo) {
  const JCLimitsRecord d = saved([](JCLimitsRecord& d) {
    // Sets the limits to ranges and picks a job-date kind in advance, so that the "From" and "To"
    // fields can be typed in without working the radios first.
    d.SELECTEDJOBS = d.SELECTEDREF = d.SELECTEDCOSTCODES = 1;
    d.SELECTEDACCOUNTS = d.SELECTEDDATES = d.SELECTEDFP = d.SELECTEDJOURNALS = 1;
    d.SELECTEDAMOUNTS = 2;
  });
  struct Case {
    const char* tab;
    const char* from;
    const char* to;
    const char* typed;
    const char* filled;
  };
  ui::Driver& person = openForm(ui::ChangeRecord, d.LimitID);
  // The two journal rows must stay in this order. The 0 has to leave "To" empty, and only then can
  // 12 fill it; after 12 the field would no longer be empty. Dates are typed short and come back
  // in the field's own format, 2/3/26 as 2/03/26.
  for (const Case& c : {Case{"&Job / Customer Limits", "?JobFrom", "?JobTo", "J1", "J1"},
                        Case{"&Job / Customer Limits", "?CustomerFrom", "?CustomerTo", "7", "7"},
                        Case{"&Job / Customer Limits", "?CodeFrom", "?CodeTo", "100", "100"},
                        Case{"&Job / Customer Limits", "?JobDateFrom", "?JobDateTo", "2/3/26", "2/03/26"},
                        Case{"&General Ledger Limits", "?AccountFrom", "?AccountTo", "5000", "5000"},
                        Case{"&General Ledger Limits", "?DateFrom", "?DateTo", "1/5/26", "1/05/26"},
                        Case{"&General Ledger Limits", "?PeriodFrom", "?PeriodTo", "3", "3"},
                        Case{"&General Ledger Limits", "?JCL:JOURNALFROM", "?JCL:JOURNALTO", "0", ""},
                        Case{"&General Ledger Limits", "?JCL:JOURNALFROM", "?JCL:JOURNALTO", "12", "12"}}) {
    SCOPED_TRACE(c.from);
    must(person.pickTab(c.tab));
    must(person.type(c.from, c.typed));
    // Clipping removes the trailing blanks of the field's text, so that an empty "To" compares
    // equal to "".
    EXPECT_EQ(vlt::clip(must(person.control(c.to)).text), c.filled);
  }
  ok(person);
  // The fills must also reach the record, not just the screen, so a sample of them is read back
  // from the stored format.
  const JCLimitsRecord after = vlt::test::storedDefinition(d.LimitID);
  EXPECT_EQ(after.JobTo.str(), "J1");
  EXPECT_EQ(after.REFTO, 7u);
  EXPECT_EQ(after.AccountTo.str(), "5000");
  EXPECT_EQ(after.JOURNALTO.value().toInt64(), 12);
}

// A locked format of another user: looked at and printed, never written.
TEST_F(DetailFormatForm, ALockedFormatOfAnotherUserIsDisabledNotWrittenYetPrinted) {
  // Three things make the form read-only: the format is locked, its owner is OWN and the session's
  // user is ABC. "S" with PAGINATEJOBS set is the old way of storing a by-employee format, which
  // makes any write visible afterwards.
  const JCLimitsRecord d = saved([](JCLimitsRecord& d) {
    d.USERID = "OWN";
    d.LOCKED = 1;
    d.DETAILSUMMARY = "S";
    d.PAGINATEJOBS = 1;  // the form shows "E"; a save would store it
  });
  ui::Driver& person = openForm(ui::ChangeRecord, d.LimitID);
  // The last three groups hold the limits and options, so disabling them covers the fields within.
  // OK stays enabled and simply closes the form.
  for (const char* control : {"?JCL:ReportTitle", "?JCL:USERID", "?JCL:LOCKED", "?JobCustomerLimits",
                              "?FormattingOptions", "?LedgerLimits", "?LoadDefaults"})
    EXPECT_FALSE(enabled(control)) << control;
  for (const char* control : {"?OK", "?Cancel", "?Help", "?SaveAndPrint"}) EXPECT_TRUE(enabled(control)) << control;
  must(person.press("?SaveAndPrint"));
  ASSERT_TRUE(person.top()->title.starts_with("Print Preview")) << "the stored format prints";
  must(person.press("Close"));
  EXPECT_EQ(person.top()->title, "Changing a Job Detail Listing  (Costs)") << "the form stays open";
  ok(person);
  const JCLimitsRecord after = vlt::test::storedDefinition(d.LimitID);
  // The case of the letter tells who wrote it: the form would have stored "E", the listing's
  // conversion stores "e".
  EXPECT_EQ(after.DETAILSUMMARY.str(), "e") << "written only by the listing's own conversion of the old flag";
  EXPECT_EQ(static_cast<std::int32_t>(after.MODIFYDATE), 0);
}

// Changes one option on the first tab and one on the formatting tab, so the save has to gather
// both and not just the tab in view.
TEST_F(DetailFormatForm, SaveAndPrintStoresTheOptionsPrintsAndStaysOpen) {
  const JCLimitsRecord d = saved();
  ui::Driver& person = openForm(ui::ChangeRecord, d.LimitID);
  must(person.choose("?Category", "Industrial"));
  must(person.pickTab("&Formatting"));
  must(person.pickRadio("Summary Listing"));
  must(person.press("?SaveAndPrint"));
  ASSERT_TRUE(person.top()->title.starts_with("Print Preview"));
  must(person.press("Close"));
  // Read while the form is still open and before it is cancelled, so the row can only have been
  // written by "Save and Print".
  const JCLimitsRecord printed = vlt::test::storedDefinition(d.LimitID);
  EXPECT_EQ(printed.DETAILSUMMARY.str(), "S");
  EXPECT_EQ(printed.COMPLETEINPROCESS.str(), "N") << "Industrial";
  EXPECT_EQ(static_cast<std::int32_t>(printed.MODIFYDATE), 0) << "only OK dates the format";
  EXPECT_EQ(must(person.control("?Category")).value, "Industrial");
  // Cancelling ends the form without OK, the only step that dates the format.
  cancel(person);
}

// Ctrl+' in a field of a new format puts back what the field held in the
// format this form saved last on the thread.
TEST_F(DetailFormatForm, TheHistoryKeyRecallsTheFieldFromTheLastSavedFormat) {
  const JCLimitsRecord d = saved();
  person_ = std::make_unique<ui::Driver>(ui::SessionOptions{.userId = "ABC", .company = company_.folder()});
  // Both forms run one after the other inside a single start, since the history is kept per
  // thread. Opening the second form through openForm would begin a new session and lose it.
  must(person_->start([&d] {
    reportOutput().GLO.PRINTPREVIEW = 1;
    vlt::test::ensureOpen(JCLimits);
    vlt::test::bufferDefinition(d.LimitID);
    ui::GLOBALREQUEST() = ui::ChangeRecord;
    UpdateJCDetailLimits();
    ui::GLOBALREQUEST() = ui::InsertRecord;
    UpdateJCDetailLimits();
  }));
  ui::Driver& person = *person_;
  must(person.type("?JCL:ReportTitle", "Weekly costs"));
  // Presses OK without the helper's wait: the started function goes straight on to the second
  // form, so it has not ended yet.
  must(person.press("?OK"));
  ASSERT_EQ(person.top()->title, "Adding a Job Detail Listing  (New)");
  // The new format must begin with an empty title, or the recalled text below would prove nothing.
  EXPECT_EQ(must(person.control("?JCL:ReportTitle")).text, "");
  must(person.key("Ctrl+'", "?JCL:ReportTitle"));
  EXPECT_EQ(must(person.control("?JCL:ReportTitle")).text, "Weekly costs");
  cancel(person);
}

// The listing counts the lines it has walked on its progress window: with
// 30 lines it turns the window after 25 and says so.
TEST_F(DetailFormatForm, TheListingCountsTheLinesItHasWalked) {
  // The ledger lines are built from this budget line, so it is stored first.
  const vlt::test::BudgetLineBuilder line = vlt::test::aBudgetLine("J1", "100", "L");
  line.insert();
  for (int n = 0; n < 30; ++n) vlt::test::aLedgerLine(line).debit(vlt::Decimal(10)).insert();
  const JCLimitsRecord d = saved();
  ui::Driver& person = openForm(ui::ChangeRecord, d.LimitID);
  // With the timers held, the listing moves on only at each tick(1), so no state of the progress
  // window is missed. They must be held before printing starts.
  person.holdTimers();
  must(person.press("?SaveAndPrint"));
  std::vector<std::string> counts;
  // The bound of 60 ticks keeps a listing that never finishes from looping here; the title check
  // after the loop then fails with the window that was on top.
  for (int tick = 0; tick < 60 && !person.top()->title.starts_with("Print Preview"); ++tick) {
    // The progress text is not on every window met on the way, so a missing control is skipped
    // here and not treated as a failure as must() would.
    if (const vlt::Result<ui::ControlSnapshot> shown = person.control("?PctText");
        shown && shown->text.find("records processed") != std::string::npos)
      counts.push_back(shown->text);
    must(person.tick(1));
  }
  person.releaseTimers();
  ASSERT_TRUE(person.top()->title.starts_with("Print Preview")) << person.top()->title;
  // Only the count at 25 is required. Other counts may appear without failing the test.
  EXPECT_THAT(counts, ::testing::Contains("25 of 30 records processed"));
  must(person.press("Close"));
  cancel(person);
}

TEST_F(DetailFormatForm, LoadDefaultsShowsTheDefaultsAndOkStoresThem) {
  // The format differs from the defaults in its category, job-date kind, manager and report
  // format, so each check after loading sees a real change. The job date is kept as a number in a
  // decimal field.
  const JCLimitsRecord d = saved([](JCLimitsRecord& d) {
    d.COMPLETEINPROCESS = "R";
    d.SELECTEDAMOUNTS = 3;
    d.AMOUNTFROM = vlt::Decimal(vlt::date(1, 1, 2026));
    d.ManagerName = "Pat Manager";
    d.ManagerID = 4;
    d.DETAILSUMMARY = "E";
  });
  ui::Driver& person = openForm(ui::ChangeRecord, d.LimitID);
  EXPECT_EQ(must(person.control("?JCL:ManagerName")).value, "Pat Manager");
  must(person.press("?LoadDefaults"));
  ASSERT_EQ(person.top()->title, "Confirm Loading Default Limits");
  // The defaults are loaded only after the question is answered; the checks below read the
  // controls before anything is stored.
  must(person.answer("&Yes"));
  EXPECT_EQ(must(person.control("?Category")).value, "All Categories");
  EXPECT_EQ(must(person.control("?JobDateKind")).value, "No Job Date Limit");
  EXPECT_EQ(must(person.control("?JCL:ManagerName")).value, "All");
  // With no job-date kind there is nothing to enter dates for, so the field is disabled again.
  EXPECT_FALSE(enabled("?JobDateFrom"));
  EXPECT_TRUE(enabled("?JCL:TYPEL")) << "format D again";
  ok(person);
  const JCLimitsRecord after = vlt::test::storedDefinition(d.LimitID);
  EXPECT_EQ(after.COMPLETEINPROCESS.str(), "");
  EXPECT_EQ(after.SELECTEDAMOUNTS, 0);
  EXPECT_EQ(after.ManagerID, 0);
  EXPECT_EQ(after.DETAILSUMMARY.str(), "D");
  // The title is not a limit: loading the defaults leaves the user's own name for the format
  // alone.
  EXPECT_EQ(after.ReportTitle.str(), "Costs");
}

// Notes have a field of their own: ticking them sets no job-date limit, and
// a job-date kind prints no notes.
TEST_F(DetailFormatForm, TheNotesBoxLeavesTheJobDateKindAlone) {
  const JCLimitsRecord notes = saved();
  ui::Driver& person = openForm(ui::ChangeRecord, notes.LimitID);
  must(person.pickTab("&Formatting"));
  must(person.check("?JCL:PRINTTRANSACTIONNOTES", true));
  ok(person);
  EXPECT_EQ(vlt::test::storedDefinition(notes.LimitID).PRINTTRANSACTIONNOTES, 1);
  EXPECT_EQ(vlt::test::storedDefinition(notes.LimitID).SELECTEDAMOUNTS, 0);

  const JCLimitsRecord dated = saved();
  // This ends the first session, so from here on only "again" may be used. A second format keeps
  // the two directions apart: the first had notes ticked and no date kind, this one the reverse.
  ui::Driver& again = openForm(ui::ChangeRecord, dated.LimitID);
  must(again.choose("?JobDateKind", "Job Entry Date"));
  EXPECT_TRUE(enabled("?JobDateFrom"));
  ok(again);
  // "Job Entry Date" is stored as kind 1 in SELECTEDAMOUNTS; 0 means no limit.
  EXPECT_EQ(vlt::test::storedDefinition(dated.LimitID).SELECTEDAMOUNTS, 1);
  EXPECT_EQ(vlt::test::storedDefinition(dated.LimitID).PRINTTRANSACTIONNOTES, 0);
}

// A format saved before the by-employee letters opens as "Detail by
// Employee" and is stored so.
TEST_F(DetailFormatForm, AnOldByEmployeeFormatOpensAsDetailByEmployee) {
  const JCLimitsRecord d = saved([](JCLimitsRecord& d) {
    // "S" together with PAGINATEJOBS set is how the old format is recognised; "S" alone is the
    // plain summary listing.
    d.DETAILSUMMARY = "S";
    d.PAGINATEJOBS = 1;
    d.ORIENTATION = 0;
  });
  ui::Driver& person = openForm(ui::ChangeRecord, d.LimitID);
  EXPECT_EQ(must(person.control("?JCL:DETAILSUMMARY")).value, "E");
  EXPECT_FALSE(enabled("?JCL:TYPEL"));
  ok(person);
  const JCLimitsRecord after = vlt::test::storedDefinition(d.LimitID);
  EXPECT_EQ(after.DETAILSUMMARY.str(), "E");
  // The flag is cleared along with the new letter, so the stored format says "by employee" in one
  // place only.
  EXPECT_EQ(after.PAGINATEJOBS, 0);
  EXPECT_EQ(after.ORIENTATION, 'P') << "a blank orientation shows and stores portrait";
}

// A favourite opens the form on its own thread: the format named in
// REPORTFILTER.
TEST_F(DetailFormatForm, OpenedAloneItFetchesTheFormatNamedInReportFilter) {
  // A second format is stored first, so a form that merely took the first row would show the title
  // "Other".
  saved([](JCLimitsRecord& d) { d.ReportTitle = "Other"; });
  const JCLimitsRecord d = saved();
  person_ = std::make_unique<ui::Driver>(ui::SessionOptions{.userId = "ABC", .company = company_.folder()});
  // Unlike openForm, this neither opens the table nor fills the buffer. The form has to find its
  // format by the ID passed as text in REPORTFILTER.
  must(person_->start([id = d.LimitID] {
    vlt::suite::REPORTFILTER() = std::to_string(id);
    ui::GLOBALREQUEST() = ui::ChangeRecord;
    UpdateJCDetailLimits();
  }));
  EXPECT_EQ(person_->top()->title, "Changing a Job Detail Listing  (Costs)");
  must(person_->pickTab("&Formatting"));
  // Saving a change shows that the fetched record is the one being edited, not just the one whose
  // title is shown.
  must(person_->pickRadio("Summary Listing"));
  ok(*person_);
  EXPECT_EQ(vlt::test::storedDefinition(d.LimitID).DETAILSUMMARY.str(), "S");
}

// "&Help" opens the topic of the tab shown; the third tab keeps the topic
// last set. The sixth cost type goes by the company's name for it.
TEST_F(DetailFormatForm, HelpFollowsTheTabsAndTheSixthCostTypeTakesTheCompanysName) {
  // Stored before the form opens, which reads the name for its label. Without this row the label
  // is "Burden", as the test of a new format shows.
  vlt::test::aRow(Systems).with(&SystemsRecord::UDCostType, std::string("Overhead")).insert();
  ui::Driver& person = openForm(ui::ChangeRecord, saved().LimitID);
  EXPECT_EQ(must(person.control("?JCL:TYPEB")).text, "Overhead");
  must(person.press("?Help"));
  must(person.pickTab("&General Ledger Limits"));
  must(person.press("?Help"));
  must(person.pickTab("&Formatting"));
  must(person.press("?Help"));
  must(person.pickTab("&General Ledger Limits"));
  must(person.press("?Help"));
  const std::string first = "html/JC_Detail_Listing.htm#jc_insert_or_change_transaction_detail_listing_";
  const std::string second = "html/JC_Detail_Listing.htm#jc_tdl_general_ledger__tab_";
  // The first tab sets the first topic and "&Formatting" the second, while "&General Ledger
  // Limits" sets none. It is visited twice for that reason: after the first tab it still opens the
  // first topic, and after "&Formatting" the second.
  EXPECT_EQ(person.helpTopics(), (std::vector<std::string>{first, first, second, second}));
  cancel(person);
}

}  // namespace
}  // namespace vltjc::detail_listing
