// The summary definition form, worked through the window driver: a new
// definition's values, the letter and enable rules, the month/year boxes,
// OK's swaps, Load Defaults, the job typed by name, the lock, "Edit %" and
// Save and Print.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/report_output.h"
#include "platform/data/file.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/warnings.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/report_run.h"
#include "reportdefs/summary_definition.h"
#include "reportdefs/summary_server.h"
#include "reportdefs_fixture.h"
#include "reports/summary/summary_definition_form.h"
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
namespace ui = vlt::ui;

// What the stand-in summary report saw as it ran.
struct SummaryPrinted {
  // Clipped before it is kept, so it compares directly with the text a test typed.
  std::string title;        // the buffer's title
  std::string storedTitle;  // the title the report would read by REPORTFILTER
  std::string category;     // the buffer's category letter
  std::string filter;       // REPORTFILTER
  // The -1 only stands until a run fills it in; the "Field Reports" box, when checked, arrives
  // here as 1.
  int fieldReports = -1;    // FIELDRPTPASSER
};

class SummaryForm : public ReportDefsTest {
 protected:
  // The users, the company row and the employee go in before any session exists, because the
  // drivers are only made later by signOn. ABC is the user most tests sign on as; OWN is there to
  // own a locked definition or to hold a row against ABC.
  SummaryForm() {
    addUser("ABC", 0, userOptions('1', '0'));
    addUser("OWN", 0, userOptions('1', '0'));
    vlt::test::companySettings().insert();
    // Employee 7 is active and flagged as a project manager, which makes "Pat Manager" the one
    // name the manager list offers besides "All". Another active manager added here would change
    // the exact list expected in the new-definition test.
    vlt::test::aRow(PREmp)
        .with(&PREmpRecord::EMPLOYEEID, std::uint16_t{7})
        .with(&PREmpRecord::FULLNAME, std::string("Pat Manager"))
        .with(&PREmpRecord::STATUS, std::uint8_t{1})
        .with(&PREmpRecord::PROJECTMANAGER, std::uint8_t{1})
        .insert();
    override_ = std::make_unique<SummaryReportOverride>('A', [this] {
      // Everything is copied at the moment the report runs, since the buffer, the filter and the
      // run settings may hold something else later. The stored title is looked up by the buffer's
      // own limit ID, which shows whether the row was already written when printing began.
      printed_.push_back({vlt::clip(JCL.ReportTitle.str()), storedDefinition(JCL.LimitID).ReportTitle.str(),
                          JCL.COMPLETEINPROCESS.str(), vlt::suite::REPORTFILTER().str(),
                          reportRun().FIELDRPTPASSER});
    });
  }

  // Replaces the fixture's one driver. The assignment destroys the former driver, so a reference
  // returned by an earlier call must not be used after the next one; tests that reopen the form
  // therefore take a new name such as "again".
  ui::Driver& signOn(const std::string& user = "ABC") {
    person_ = std::make_unique<ui::Driver>(ui::SessionOptions{.userId = user, .company = company_.folder()});
    return *person_;
  }
  // Opens the form as the summary list does; the preview switch is off
  // before, and its value after the form is kept in previewAfter_.
  void openForm(ui::Driver& person, int request, std::uint32_t limitId = 0) {
    // The procedure takes no arguments, so the buffer and the request have to be set before it is
    // called. The lambda copies request and limitId because start returns while the form is still
    // open and the test goes on to press its controls.
    must(person.start([this, request, limitId] {
      vlt::test::bufferDefinition(limitId);
      reportOutput().GLO.PRINTPREVIEW = 0;
      ui::GLOBALREQUEST() = request;
      UpdateJCSummaryLimits();
      // Reached only when the form procedure returns, so previewAfter_ means something only after
      // the test has waited for the form to close.
      previewAfter_ = reportOutput().GLO.PRINTPREVIEW;
    }));
  }
  // Stores a definition with the summary defaults, owned by ABC and titled "Mine", after the
  // caller's change has been handed to saveDefinition. The returned record carries the limit ID by
  // which tests open and reread the row.
  static JCLimitsRecord definition(const std::function<void(JCLimitsRecord&)>& change = {}) {
    JCLimitsRecord d{};
    summary::setSummaryDefaults(d, "ABC");
    // A fixed old date acts as a marker: OK stamps today's date when it writes, so a row still
    // showing this one was not saved by OK.
    d.MODIFYDATE = kJan5;
    return vlt::test::saveDefinition(d, "Mine", change);
  }
  // Rewrites the first Systems row, so the company settings must already be stored, as the
  // constructor sees to. The function returns void because ASSERT_EQ requires it; a failed
  // assertion leaves only this helper, not the test that called it.
  static void useDepartments(bool used) {
    vlt::test::ensureOpen(Systems);
    ASSERT_EQ(Systems.setFileOrder(), 0);
    ASSERT_EQ(Systems.next(), 0);
    SYS.UseDepartments = used ? 1 : 0;
    ASSERT_EQ(Systems.update(), 0);
  }
  static bool enabled(ui::Driver& person, const char* control) { return must(person.control(control)).enabled; }
  static bool visible(ui::Driver& person, const char* control) { return must(person.control(control)).visible; }

  std::unique_ptr<ui::Driver> person_;
  std::unique_ptr<SummaryReportOverride> override_;
  std::vector<SummaryPrinted> printed_;
  std::uint8_t previewAfter_ = 0;
  vlt::testing::WarningRecorder warnings_;
};

// Only the title is typed, so every other value checked in the stored row comes from the form's
// own defaults.
TEST_F(SummaryForm, ANewDefinitionTakesTheSummaryDefaults) {
  ui::Driver& person = signOn();
  openForm(person, ui::InsertRecord);
  EXPECT_EQ(person.top()->title, "Adding a Summary Report  (New)");
  // The selection counts from 1: the first radio button is the one stored as the letter A, as the
  // row read back below confirms.
  EXPECT_EQ(must(person.control("?JCL:SUMMARYTYPE")).selection, 1) << "Costs by Type";
  EXPECT_TRUE(must(person.control("?JCL:USEPRIORMONTHBUDGETS")).checked);
  EXPECT_TRUE(must(person.control("?JCL:SKIP")).checked);
  EXPECT_FALSE(must(person.control("?JCL:PRINTAMOUNTS")).checked);
  EXPECT_FALSE(enabled(person, "?DepartmentGroup")) << "the company uses no departments";
  EXPECT_THAT(must(person.control("?JCL:ManagerName")).choices, ::testing::ElementsAre("All", "Pat Manager"));
  must(person.type("?JCL:ReportTitle", "Every job"));
  must(person.press("?OK"));
  must(person.wait());

  ASSERT_EQ(rowCount(JCLimits), 1);
  // With exactly one row stored, the first read in file order brings the new definition into JCL,
  // and the checks that follow look at that buffer.
  ASSERT_EQ(JCLimits.setFileOrder(), 0);
  ASSERT_EQ(JCLimits.next(), 0);
  EXPECT_EQ(JCL.REPORT.str(), "Summary Report");
  EXPECT_EQ(JCL.ReportTitle.str(), "Every job");
  EXPECT_EQ(JCL.SUMMARYTYPE.str(), "A");
  EXPECT_EQ(JCL.KindFlag, 'A');
  EXPECT_EQ(JCL.USEPRIORMONTHBUDGETS, 1);
  EXPECT_EQ(JCL.SKIP, 1);
  EXPECT_EQ(JCL.PRINTAMOUNTS, 0);
  EXPECT_EQ(JCL.ORIENTATION, 'P');
  EXPECT_EQ(JCL.BarColor, kDefaultBarColor);
  EXPECT_EQ(JCL.USERID.str(), "ABC");
  EXPECT_EQ(JCL.ManagerName.str(), "All");
  // No limit by manager is stored as the name "All" together with the ID 0, so the two fields have
  // to be checked as a pair.
  EXPECT_EQ(JCL.ManagerID, 0);
  EXPECT_EQ(JCL.SuperintendentName.str(), "All");
  EXPECT_EQ(JCL.NAMEFROM.str(), "") << "no departments: none stored";
  EXPECT_EQ(JCL.GJOURNAL, 0);
  EXPECT_EQ(static_cast<std::int32_t>(JCL.MODIFYDATE), vlt::today());
}

// One row goes through the form twice. "GONE" names no department, and with departments unused OK
// blanks it; the second opening therefore starts from a blank, not from "GONE", and with
// departments in use OK turns that blank into "All".
TEST_F(SummaryForm, AStaleDepartmentIsClearedWhenTheCompanyUsesNoneAndAllWhenItDoes) {
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) { d.NAMEFROM = "GONE"; });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  must(person.press("?OK"));
  must(person.wait());
  EXPECT_EQ(storedDefinition(d.LimitID).NAMEFROM.str(), "");

  // Switched between the two openings, so the form meets the new setting as it opens and enables
  // the department group.
  useDepartments(true);
  vlt::test::aRow(GLDep).with(&GLDepRecord::DepartmentID, std::string("A-1")).insert();
  ui::Driver& again = signOn();
  openForm(again, ui::ChangeRecord, d.LimitID);
  EXPECT_TRUE(enabled(again, "?DepartmentGroup"));
  must(again.press("?OK"));
  must(again.wait());
  EXPECT_EQ(storedDefinition(d.LimitID).NAMEFROM.str(), "All");
}

// The letter offers its own options; what it hides or disables keeps its value.
TEST_F(SummaryForm, TheLetterOffersItsOwnOptionsAndKeepsTheOthersValues) {
  // The values kept are all nonzero, so a form that reset an option on hiding or disabling it
  // would show up in the saved row.
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) {
    d.SUMMARYTYPE = "D";
    d.PRJOURNAL = 1;
    d.TYPEE = 2;
    d.CRJOURNAL = 1;
  });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  must(person.pickTab("Formatting && Special Settings"));
  // The first two options are asked whether they are enabled and the last four whether they are
  // visible, because the letter greys the former and hides the latter. The order must match the
  // vectors in the table below.
  const auto offered = [&person] {
    return std::vector<bool>{enabled(person, "?JCL:PRJOURNAL"),   enabled(person, "?JCL:TYPEE"),
                             visible(person, "?JCL:CRJOURNAL"),   visible(person, "?JCL:SJOURNAL"),
                             visible(person, "?IncludeMTDYTD"),   visible(person, "?BasedOnFiscalYear")};
  };
  EXPECT_EQ(offered(), (std::vector<bool>{true, true, false, false, false, false})) << "D at opening";
  struct Case {
    const char* radio;
    std::vector<bool> offered;  // paid out, estimated total; change orders, notes, MTD, fiscal year shown
  };
  // The rows run in one open form, each from the state the row before left, so the options are
  // seen both appearing and going away again. The last row matters beyond its own check: its radio
  // button is the one standing when OK is pressed.
  for (const Case& c : {Case{"?SummaryWorkInProgress", {false, false, true, true, true, true}},
                        Case{"?SummaryCostsByType", {false, false, false, false, false, false}},
                        Case{"?SummaryComprehensive", {true, true, false, false, false, false}},
                        Case{"?SummaryHalvorn", {false, false, false, false, false, false}}}) {
    must(person.pickRadio(c.radio));
    EXPECT_EQ(offered(), c.offered) << c.radio;
  }
  must(person.press("?OK"));
  must(person.wait());
  const JCLimitsRecord saved = storedDefinition(d.LimitID);
  // F is the letter of the last button picked. It offers none of the six options, yet the three
  // values set at the start come back unchanged.
  EXPECT_EQ(saved.SUMMARYTYPE.str(), "F");
  EXPECT_EQ(saved.PRJOURNAL, 1);
  EXPECT_EQ(saved.TYPEE, 2);
  EXPECT_EQ(saved.CRJOURNAL, 1);
}

// The two month/year boxes stand for one field: 0, 1 or 2, read and written.
TEST_F(SummaryForm, TheMonthAndYearBoxesReadAndWriteOneField) {
  struct Case {
    std::uint8_t storedValue;
    bool monthYear, fiscalYear;  // the boxes shown
    bool fiscalEnabled;
  };
  // The stored number reads as boxes like this: 0 checks neither, 1 checks only the first, 2
  // checks both. The second box depends on the first, so it is enabled for 1 and 2 but not for 0.
  for (const Case& c : {Case{0, false, false, false}, Case{1, true, false, true}, Case{2, true, true, true}}) {
    const JCLimitsRecord d = definition([&c](JCLimitsRecord& d) {
      // The letter E is "Work in Progress", the type under which the two boxes are visible.
      d.SUMMARYTYPE = "E";
      d.GJOURNAL = c.storedValue;
    });
    ui::Driver& person = signOn();
    openForm(person, ui::ChangeRecord, d.LimitID);
    must(person.pickTab("Formatting && Special Settings"));
    EXPECT_EQ(must(person.control("?IncludeMTDYTD")).checked, c.monthYear) << int{c.storedValue};
    EXPECT_EQ(must(person.control("?BasedOnFiscalYear")).checked, c.fiscalYear) << int{c.storedValue};
    EXPECT_EQ(enabled(person, "?BasedOnFiscalYear"), c.fiscalEnabled) << int{c.storedValue};
    // Nothing is changed before OK, so this is a plain round trip: a 1 must not come back as 0 or
    // 2 merely because the form was opened and saved.
    must(person.press("?OK"));
    must(person.wait());
    EXPECT_EQ(storedDefinition(d.LimitID).GJOURNAL, c.storedValue) << "shown as stored, stored as shown";
  }

  // This row starts with the field at its default of 0. Checking the first box enables the second,
  // hence the order of the two checks, and both together make 2. Picking another letter then hides
  // the boxes before OK, and the 2 must still be stored.
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) { d.SUMMARYTYPE = "E"; });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  must(person.pickTab("Formatting && Special Settings"));
  must(person.check("?IncludeMTDYTD", true));
  must(person.check("?BasedOnFiscalYear", true));
  must(person.pickRadio("?SummaryCostsByType"));
  EXPECT_FALSE(visible(person, "?IncludeMTDYTD"));
  must(person.press("?OK"));
  must(person.wait());
  EXPECT_EQ(storedDefinition(d.LimitID).GJOURNAL, 2) << "hidden boxes keep their values";

  ui::Driver& again = signOn();
  openForm(again, ui::ChangeRecord, d.LimitID);
  must(again.pickTab("Formatting && Special Settings"));
  // The previous save left the row under "Costs by Type", where the boxes are hidden, so the
  // letter has to be changed back before they can be used.
  must(again.pickRadio("?SummaryWorkInProgress"));
  // The field is 2 here. Clearing the first box takes it straight to 0 rather than to 1, since a
  // fiscal-year basis has no meaning without the month and year amounts.
  must(again.check("?IncludeMTDYTD", false));
  EXPECT_FALSE(must(again.control("?BasedOnFiscalYear")).checked) << "clearing the first clears the second";
  EXPECT_FALSE(enabled(again, "?BasedOnFiscalYear"));
  must(again.press("?OK"));
  must(again.wait());
  EXPECT_EQ(storedDefinition(d.LimitID).GJOURNAL, 0);
}

TEST_F(SummaryForm, CommittedCostsAreOffUnderADateOrPeriodRange) {
  // Starts with committed costs on and no date range, so the box is enabled at first and the
  // change comes from the date switch alone.
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) { d.ECJOURNAL = 1; });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  must(person.pickTab("Formatting && Special Settings"));
  EXPECT_TRUE(enabled(person, "?JCL:ECJOURNAL"));
  EXPECT_FALSE(enabled(person, "?DateFields"));
  must(person.check("?JCL:SELECTEDDATES", true));
  EXPECT_FALSE(enabled(person, "?JCL:ECJOURNAL"));
  EXPECT_TRUE(enabled(person, "?DateFields"));
  must(person.press("?OK"));
  must(person.wait());
  // Unlike the options a letter hides, which keep their values, this one is reset: the 1 stored at
  // the start becomes 0 once OK is pressed with the date range on.
  EXPECT_EQ(storedDefinition(d.LimitID).ECJOURNAL, 0) << "OK clears what the range makes meaningless";
}

// OK swaps a range given the wrong way round; a blank end is no bound.
TEST_F(SummaryForm, OkSwapsAReversedRangeAndLeavesAnOpenEndOpen) {
  struct Case {
    const char* jobFrom;
    const char* jobTo;
    std::int32_t dateFrom, dateTo;
    const char* savedJobFrom;
    const char* savedJobTo;
    std::int32_t savedDateFrom, savedDateTo;
  };
  // Dates are handled as whole day numbers, with 0 for a blank date, so they can be compared and
  // swapped as integers.
  const std::int32_t mar1 = vlt::date(3, 1, 2024);
  const std::int32_t apr1 = vlt::date(4, 1, 2024);
  // The first row has both ranges reversed and both are swapped. In the second, "100" sorts after
  // a blank and a March date is greater than 0, so a bare comparison would swap them and turn
  // "from 100 on" into "up to 100"; a blank end must be left out of the test. The third row leaves
  // the From open, and the last is already in order.
  for (const Case& c : {Case{"200", "100", apr1, mar1, "100", "200", mar1, apr1},
                        Case{"100", "", mar1, 0, "100", "", mar1, 0},
                        Case{"", "100", 0, apr1, "", "100", 0, apr1},
                        Case{"100", "200", mar1, apr1, "100", "200", mar1, apr1}}) {
    const JCLimitsRecord d = definition([&c](JCLimitsRecord& d) {
      // Both limits are switched on, so the job and date ranges are in use when OK looks at them.
      d.SELECTEDJOBS = kSelectRange;
      d.JobFrom = c.jobFrom;
      d.JobTo = c.jobTo;
      d.SELECTEDDATES = 1;
      d.DATEFROM = c.dateFrom;
      d.DATETO = c.dateTo;
    });
    ui::Driver& person = signOn();
    openForm(person, ui::ChangeRecord, d.LimitID);
    must(person.press("?OK"));
    must(person.wait());
    const JCLimitsRecord saved = storedDefinition(d.LimitID);
    EXPECT_EQ(saved.JobFrom.str(), c.savedJobFrom) << c.jobFrom << "-" << c.jobTo;
    EXPECT_EQ(saved.JobTo.str(), c.savedJobTo) << c.jobFrom << "-" << c.jobTo;
    EXPECT_EQ(static_cast<std::int32_t>(saved.DATEFROM), c.savedDateFrom) << c.jobFrom << "-" << c.jobTo;
    EXPECT_EQ(static_cast<std::int32_t>(saved.DATETO), c.savedDateTo) << c.jobFrom << "-" << c.jobTo;
  }
}

TEST_F(SummaryForm, LoadDefaultsKeepsTheWholeTitleAndRemovesTheListRowsForGood) {
  // Forty characters without a blank, so a title cut short on its way through Load Defaults would
  // differ from this one.
  const std::string title(40, 'Q');
  // Each option is set away from its default, so its return can be seen: the type goes from E to
  // A, the month/year field from 2 to 0, the orientation from L to P.
  const JCLimitsRecord d = definition([&title](JCLimitsRecord& d) {
    d.ReportTitle = title;
    d.SUMMARYTYPE = "E";
    d.GJOURNAL = 2;
    d.ORIENTATION = 'L';
    d.COMPLETEINPROCESS = "C";
    d.SELECTEDJOURNALS = 3;
  });
  // Three lists of different kinds, one keyed by text, one by number and one by both, so removing
  // only the job list would not be enough to reach a count of 0.
  addListRow(d.LimitID, "JobID", "J1");
  addListRow(d.LimitID, "CustomerID", "", 4);
  addListRow(d.LimitID, "JCHeaderUD", "North", 11);
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  must(person.press("?LoadDefaults"));
  EXPECT_EQ(person.top()->title, "Confirm Loading Default Limits");
  must(person.answer("Yes"));
  EXPECT_EQ(must(person.control("?JCL:ReportTitle")).value, title);
  EXPECT_EQ(must(person.control("?JobCategory")).value, "All Categories");
  EXPECT_EQ(must(person.control("?JobDateKind")).value, "No Job Date Limit");
  EXPECT_EQ(must(person.control("?JCL:SUMMARYTYPE")).selection, 1);
  EXPECT_FALSE(must(person.control("?IncludeMTDYTD")).checked);
  // Counted while the form is still open, before OK or Cancel: the rows go when the question is
  // answered, whereas the options change only in the buffer.
  EXPECT_EQ(rowCount(LIMLIST), 0) << "at once";
  cancelForm(person);
  EXPECT_EQ(rowCount(LIMLIST), 0) << "Cancel does not bring them back";
  EXPECT_EQ(storedDefinition(d.LimitID).SUMMARYTYPE.str(), "E") << "Cancel keeps the stored options";

  // Cancel left the stored options as they were, so this second pass starts from the same E
  // definition, now without list rows, and follows the defaults through OK into the row.
  ui::Driver& again = signOn();
  openForm(again, ui::ChangeRecord, d.LimitID);
  must(again.press("?LoadDefaults"));
  must(again.answer("Yes"));
  must(again.press("?OK"));
  must(again.wait());
  const JCLimitsRecord saved = storedDefinition(d.LimitID);
  EXPECT_EQ(saved.ReportTitle.str(), title);
  // The defaults must go into the same row, so the limit ID has to survive along with the title.
  EXPECT_EQ(saved.LimitID, d.LimitID);
  EXPECT_EQ(saved.SUMMARYTYPE.str(), "A");
  EXPECT_EQ(saved.GJOURNAL, 0);
  EXPECT_EQ(saved.ORIENTATION, 'P');
  EXPECT_EQ(saved.COMPLETEINPROCESS.str(), "");
  EXPECT_EQ(saved.SELECTEDJOURNALS, 0);
}

TEST_F(SummaryForm, AJobIsTypedByTheBeginningOfTheNameOfAnActiveOpenJob) {
  // "acm" fits only J1, while "ac" fits both J1 and J2 whatever the case. "bolt" fits J3 and J4
  // alone: J3 is closed and J4 is not marked active, so neither may be taken.
  vlt::test::aJob("J1").named("ACME Tower").with(&JCHeaderRecord::Active, std::uint8_t{1}).insert();
  vlt::test::aJob("J2").named("Ace Hardware").with(&JCHeaderRecord::Active, std::uint8_t{1}).insert();
  vlt::test::aJob("J3").named("Bolt Closed")
      .with(&JCHeaderRecord::Active, std::uint8_t{1})
      .with(&JCHeaderRecord::Closed, std::uint8_t{1})
      .insert();
  vlt::test::aJob("J4").named("Bolt Idle").insert();
  // The job boxes are enabled only when jobs are chosen by range.
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) { d.SELECTEDJOBS = kSelectRange; });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  must(person.type("?JobFrom", "acm"));
  EXPECT_EQ(must(person.control("?JobFrom")).value, "J1") << "one match, any case, no list";
  EXPECT_EQ(must(person.control("?JobTo")).value, "J1") << "a blank To takes the From";
  must(person.type("?JobTo", "ac"));
  ASSERT_EQ(person.top()->title, "Select Job") << "several matches are offered";
  // The To box already holds J1, copied from the From, so J2 afterwards shows that the choice made
  // in the list replaced it.
  must(person.pick("?List", 1));
  must(person.press("&Select"));
  EXPECT_EQ(must(person.control("?JobTo")).value, "J2");
  must(person.type("?JobTo", "bolt"));
  EXPECT_EQ(person.top()->procedure, "BrowseJCHeader") << "closed or inactive jobs are never taken by name";
  // Leaving the job list without a choice returns the user to the box that asked for it, so the
  // entry can be corrected.
  must(person.close());
  EXPECT_TRUE(must(person.control("?JobTo")).focused);
  cancelForm(person);
}

TEST_F(SummaryForm, AViewLooksNothingUpWritesNothingAndPrintsTheStoredRow) {
  // With a job range stored, the job boxes would be enabled in a change; finding them disabled is
  // therefore the doing of the view request.
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) { d.SELECTEDJOBS = kSelectRange; });
  ui::Driver& person = signOn();
  openForm(person, ui::ViewRecord, d.LimitID);
  EXPECT_EQ(person.top()->title, "View Record");
  for (const char* control : {"?JobFrom", "?LookupJobFrom", "?LoadDefaults", "?JCL:SELECTEDJOBS", "?HalvornPercent"})
    EXPECT_FALSE(enabled(person, control)) << control;
  must(person.press("?SaveAndPrint"));
  ASSERT_EQ(printed_.size(), 1u) << "a view prints the stored definition";
  EXPECT_EQ(printed_[0].storedTitle, "Mine");
  must(person.press("?OK"));
  must(person.wait());
  // OK in a view only closes the form, so the modify date keeps its old marker.
  EXPECT_EQ(static_cast<std::int32_t>(storedDefinition(d.LimitID).MODIFYDATE), kJan5);
}

TEST_F(SummaryForm, EditPercentChangesTheBufferOnlyUntilTheDefinitionIsSaved) {
  // NameTo holds twelve percentages of three digits each, without separators: 010 is 10, 020 is 20
  // and so on up to 120.
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) { d.NameTo = "010020030040050060070080090100110120"; });
  // The percentages window is left with OK in both calls; leaveWith decides only how the
  // definition form itself is left. The first box must show 10 each time, so the second call also
  // proves that the first one's 55 went away with Cancel.
  const auto editFirst = [this, &d](const char* percent, const char* leaveWith) {
    ui::Driver& person = signOn();
    openForm(person, ui::ChangeRecord, d.LimitID);
    must(person.pickTab("Formatting && Special Settings"));
    must(person.press("?HalvornPercent"));
    ASSERT_EQ(person.top()->title, "Set Percentages");
    EXPECT_EQ(must(person.control("?OP1")).value, "10");
    must(person.type("?OP1", percent));
    // This OK belongs to the percentages window and puts the 55 in the definition's buffer;
    // nothing is written to the row yet.
    must(person.press("?OK"));
    if (std::string(leaveWith) == "?Cancel") {
      cancelForm(person);
    } else {
      must(person.press(leaveWith));
      must(person.wait());
    }
  };
  editFirst("55", "?Cancel");
  EXPECT_EQ(storedDefinition(d.LimitID).NameTo.str().substr(0, 6), "010020") << "Cancel keeps the stored percentages";
  editFirst("55", "?OK");
  // 55 is padded to 055, so the next percentage, 020, stays in its place.
  EXPECT_EQ(storedDefinition(d.LimitID).NameTo.str().substr(0, 6), "055020");
}

// Save and Print has to insert the row before it can print it, and the form then stays open over a
// row that exists. A second insert on the following OK is what the final row count rules out.
TEST_F(SummaryForm, SaveAndPrintOnANewDefinitionPrintsItAndStaysOpen) {
  ui::Driver& person = signOn();
  openForm(person, ui::InsertRecord);
  must(person.type("?JCL:ReportTitle", "First print"));
  must(person.choose("?JobCategory", "Commercial"));
  must(person.pickTab("Formatting && Special Settings"));
  must(person.check("?JCL:FIELDREPORTSCURRENT", true));
  must(person.press("?SaveAndPrint"));
  ASSERT_EQ(printed_.size(), 1u);
  EXPECT_EQ(printed_[0].title, "First print");
  EXPECT_EQ(printed_[0].storedTitle, "First print") << "written before it printed";
  EXPECT_EQ(printed_[0].category, "C");
  EXPECT_EQ(printed_[0].fieldReports, 1);
  ASSERT_EQ(rowCount(JCLimits), 1);
  // Returns a copy of the row, so the checks below do not depend on what JCL holds by then.
  const JCLimitsRecord written = [] {
    EXPECT_EQ(JCLimits.setFileOrder(), 0);
    EXPECT_EQ(JCLimits.next(), 0);
    return JCL;
  }();
  // The report finds its definition by the limit ID written as decimal text, an ID the row gets
  // only when it is inserted.
  EXPECT_EQ(printed_[0].filter, std::to_string(written.LimitID));
  EXPECT_EQ(written.COMPLETEINPROCESS.str(), "C");
  EXPECT_EQ(person.top()->title, "Adding a Summary Report  (New)") << "the form stays open";
  must(person.press("?OK"));
  must(person.wait());
  // openForm set the switch to 0 before the form ran. It is read after the wait because it is
  // recorded when the form procedure returns.
  EXPECT_EQ(previewAfter_, 1) << "a preview switched off for the run is on again";
  EXPECT_EQ(rowCount(JCLimits), 1);
}

// "Load Defaults" stands in the window's head, after "Lock" and before the
// tabs, and still does its work there.
TEST_F(SummaryForm, LoadDefaultsStandsBesideTheTitleUserAndLock) {
  ui::Driver& person = signOn();
  openForm(person, ui::InsertRecord);
  std::vector<std::string> head;
  // Held as a copy, so the controls stay valid for the whole loop.
  const ui::WindowSnapshot form = *person.top();
  for (const ui::ControlSnapshot& control : form.controls) {
    // Only controls placed directly on the window count; those with a parent sit inside another
    // control. The snapshot's order is the order being tested, and the loop ends at the tab sheet.
    if (control.parent != 0) continue;
    if (control.use == "?Sheet") break;
    head.push_back(control.use);
  }
  EXPECT_THAT(head, ::testing::ElementsAre("?ReportTitle:Prompt", "?JCL:ReportTitle", "?User:Prompt", "?JCL:USERID",
                                           "?JCL:LOCKED", "?LoadDefaults"));
  cancelForm(person);
}

// The custom work-in-progress listing is a choice of the "Work in Progress"
// letter: the box shows with it, is stored, and Save and Print then runs the
// custom listing through the summary server.
TEST_F(SummaryForm, TheCustomListingBoxMakesTheServerPrintTheCustomListing) {
  ui::Driver& person = signOn();
  openForm(person, ui::InsertRecord);
  must(person.type("?JCL:ReportTitle", "Custom"));
  must(person.pickTab("Formatting && Special Settings"));
  EXPECT_FALSE(visible(person, "?JCL:CUSTOMWIPLISTING"));
  // Picked by its text here, not by its control name.
  must(person.pickRadio("Work in Progress"));
  EXPECT_TRUE(visible(person, "?JCL:CUSTOMWIPLISTING"));
  EXPECT_EQ(must(person.control("?JCL:CUSTOMWIPLISTING")).text, "Custom Work in Progress Listing");
  must(person.check("?JCL:CUSTOMWIPLISTING", true));
  // Timers are held from before the print until after the cancel, so the listing's window is still
  // on top when the test looks at it. Held later, the run might move on first.
  person.holdTimers();
  must(person.press("?SaveAndPrint"));
  EXPECT_EQ(person.top()->procedure, "PrintJCWIPTorva");
  must(person.press("Cancel"));
  must(person.answer("Yes"));
  while (person.top()->kind == "message") must(person.answer("OK"));  // what the cancelled run tells
  EXPECT_EQ(person.top()->title, "Adding a Summary Report  (New)");
  // Released only when the form is on top again, so the rest of the test runs as usual.
  person.releaseTimers();
  must(person.press("?OK"));
  must(person.wait());
  ASSERT_EQ(rowCount(JCLimits), 1);
  // customWipListing reads from the record it is given, so the stored row must be brought into JCL
  // first.
  EXPECT_EQ(JCLimits.setFileOrder(), 0);
  EXPECT_EQ(JCLimits.next(), 0);
  EXPECT_EQ(summary::customWipListing(JCL), 1);
}

// Another user's locked definition: looked at and printed, never written.
TEST_F(SummaryForm, ADefinitionLockedByAnotherUserIsPrintedAsStoredAndNeverWritten) {
  // A date range together with committed costs is a pair that OK would normally resolve by
  // clearing ECJOURNAL. If that field is still 1 at the end, OK's corrections did not reach the
  // row either.
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) {
    d.USERID = "OWN";
    d.LOCKED = 1;
    d.SELECTEDDATES = 1;
    d.ECJOURNAL = 1;
  });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  for (const char* disabled : {"?JCL:ReportTitle", "?JCL:USERID", "?JCL:LOCKED", "?LoadDefaults",
                               "?JCL:SELECTEDJOBS", "?JCL:SUMMARYTYPE"})
    EXPECT_FALSE(enabled(person, disabled)) << disabled;
  must(person.press("?SaveAndPrint"));
  ASSERT_EQ(printed_.size(), 1u);
  EXPECT_EQ(printed_[0].title, "Mine");
  must(person.press("?OK"));
  must(person.wait());
  const JCLimitsRecord saved = storedDefinition(d.LimitID);
  EXPECT_EQ(static_cast<std::int32_t>(saved.MODIFYDATE), kJan5) << "neither OK nor Save and Print wrote it";
  EXPECT_EQ(saved.ECJOURNAL, 1);
}

// Another user's session holds the definition's row as Save and Print writes it.
TEST_F(SummaryForm, ARowHeldByAnotherUserIsWarnedOfNothingPrintsAndTheRowStaysAsStored) {
  const JCLimitsRecord d = definition();
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  must(person.press("?SaveAndPrint"));  // written: the form holds the row no longer
  ASSERT_EQ(printed_.size(), 1u);
  printed_.clear();

  // A driver of its own, not one from signOn, which would replace the session whose form is still
  // open. Both sessions use the same company folder and so meet at the same row.
  ui::Driver holder(ui::SessionOptions{.userId = "OWN", .company = company_.folder()});
  vlt::test::startHoldingDefinition(holder, d.LimitID);
  must(person.type("?JCL:ReportTitle", "Typed"));
  must(person.press("?SaveAndPrint"));
  // The comparison is with the whole list, so exactly one warning, and no other, may be raised.
  EXPECT_EQ(warnings_.numbers(), std::vector<int>{ui::warning::UpdateOperationError});
  EXPECT_TRUE(printed_.empty()) << "nothing printed";
  EXPECT_EQ(must(person.control("?JCL:ReportTitle")).value, "Typed") << "the options shown are kept";
  // Ends the holder's run before the form is cancelled and the row is read back.
  must(holder.answer("OK"));
  must(holder.wait());
  cancelForm(person);
  EXPECT_EQ(storedDefinition(d.LimitID).ReportTitle.str(), "Mine") << "the stored row unchanged";
}

}  // namespace
}  // namespace vltjc::testing
