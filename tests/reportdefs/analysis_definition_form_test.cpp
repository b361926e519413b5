// The analysis definition form, worked through the window driver as a person
// would: its defaults, requests, report-format rules, look-ups, drops, the
// column designer's tab, Load Defaults, the lock and Save and Print.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "platform/data/file.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/warnings.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/analysis_definition_windows.h"
#include "reportdefs/analysis_reports.h"
#include "reportdefs/column_designer.h"
#include "reportdefs/report_run.h"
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

// What a stand-in report saw of the definition it was handed.
struct Printed {
  std::string title;   // the JCLimits buffer's title as the report ran
  std::string filter;  // REPORTFILTER
};

class AnalysisForm : public ReportDefsTest {
 protected:
  AnalysisForm() {
    // Both users have the same options. The second exists so that a definition can belong to
    // someone other than the person signed on.
    addUser("ABC", 0, userOptions('1', '0'));
    addUser("OWN", 0, userOptions('1', '0'));
    vlt::test::companySettings().insert();
    // Employee 7 is a project manager and 8 a superintendent, both with STATUS 1. Employee 9 holds
    // both roles but has STATUS 0, so finding that name in either drop list would mean the status
    // was ignored.
    for (const auto& [number, name, manager] : {std::tuple{7, "Pat Manager", true}, std::tuple{8, "Sam Super", false},
                                                std::tuple{9, "Ina Active", false}})
      vlt::test::aRow(PREmp)
          .with(&PREmpRecord::EMPLOYEEID, static_cast<std::uint16_t>(number))
          .with(&PREmpRecord::FULLNAME, std::string(name))
          .with(&PREmpRecord::STATUS, std::uint8_t{number == 9 ? std::uint8_t{0} : std::uint8_t{1}})
          .with(&PREmpRecord::PROJECTMANAGER, std::uint8_t{manager || number == 9 ? std::uint8_t{1} : std::uint8_t{0}})
          .with(&PREmpRecord::SUPERINTENDENT, std::uint8_t{manager ? std::uint8_t{0} : std::uint8_t{1}})
          .insert();
  }

  // Each call replaces the driver, and the earlier one is destroyed once the new one has been
  // built. A reference returned by an earlier call must not be used after that, which is why tests
  // that sign on again take a new name for it.
  ui::Driver& signOn(const std::string& user = "ABC") {
    person_ = std::make_unique<ui::Driver>(ui::SessionOptions{.userId = user, .company = company_.folder()});
    return *person_;
  }
  void openForm(ui::Driver& person, int request, std::uint32_t limitId = 0) {
    // The buffer and the request are set inside the started procedure, right before the form runs,
    // because the form receives neither as an argument. A limitId of 0 goes with adding a record,
    // where there is no stored definition to load.
    must(person.start([request, limitId] {
      vlt::test::bufferDefinition(limitId);
      ui::GLOBALREQUEST() = request;
      UpdateJCAnalysisLimits();
    }));
  }
  static JCLimitsRecord definition(const std::function<void(JCLimitsRecord&)>& change = {}) {
    JCLimitsRecord d = newAnalysisDefinition("ABC");
    // An old modify date acts as a tripwire. A saved form stamps today's date, so a row that still
    // says January 5 has not been written.
    d.MODIFYDATE = kJan5;
    return vlt::test::saveDefinition(d, "Mine", change);
  }
  // A stand-in for report format `letter` that notes what it was handed.
  void stubReport(char letter) {
    // The override is kept in a member so that it outlasts this call and is still there when the
    // form prints. The title and filter are copied as the report runs, since both come from
    // globals that can change afterwards.
    report_ = std::make_unique<ReportOverride>(letter, [this](AnalysisModule&) {
      printed_.push_back({vlt::clip(JCL.ReportTitle.str()), vlt::suite::REPORTFILTER().str()});
    });
  }
  // Reads the first column of a list as text, one entry for each row, in the order shown.
  static std::vector<std::string> column(ui::Driver& person, const char* list) {
    return vlt::testing::columnTexts(must(person.control(list)), 1);
  }

  std::unique_ptr<ui::Driver> person_;
  std::unique_ptr<ReportOverride> report_;
  std::vector<Printed> printed_;
  vlt::testing::WarningRecorder warnings_;
};

TEST_F(AnalysisForm, ANewDefinitionTakesTheDefaultsAndTheDefaultColumns) {
  ui::Driver& person = signOn();
  openForm(person, ui::InsertRecord);
  EXPECT_EQ(person.top()->title, "Adding an Analysis Report  (New)");
  EXPECT_EQ(must(person.control("?JCL:ANALYSISTYPE")).selection, 1) << "Complete";
  for (const char* type : {"?JCL:TYPEL", "?JCL:TYPEM", "?JCL:TYPES", "?JCL:TYPEE", "?JCL:TYPEG", "?JCL:TYPEB"})
    EXPECT_TRUE(must(person.control(type)).checked) << type;
  EXPECT_TRUE(must(person.control("?JCL:SKIP")).checked);
  EXPECT_EQ(must(person.control("?JCL:PRINTORDER")).selection, 1);
  EXPECT_EQ(must(person.control("?JCL:DETAILSUMMARY")).selection, 1);
  EXPECT_EQ(must(person.control("?JCL:USERID")).value, "ABC");
  EXPECT_EQ(must(person.control("?JCL:ManagerName")).value, "All");
  // Employee 9 is flagged for both roles but appears in neither list, because its status is 0.
  EXPECT_THAT(must(person.control("?JCL:ManagerName")).choices, ElementsAre("All", "Pat Manager"));
  EXPECT_THAT(must(person.control("?JCL:SuperintendentName")).choices, ElementsAre("All", "Sam Super"));
  must(person.type("?JCL:ReportTitle", "Every job"));
  must(person.press("?OK"));
  must(person.wait());

  ASSERT_EQ(rowCount(JCLimits), 1);
  // There is exactly one row, so the first read in file order brings the new definition into JCL.
  ASSERT_EQ(JCLimits.setFileOrder(), 0);
  ASSERT_EQ(JCLimits.next(), 0);
  EXPECT_EQ(JCL.REPORT.str(), "Analysis Report");
  EXPECT_EQ(JCL.ReportTitle.str(), "Every job");
  EXPECT_EQ(JCL.USERID.str(), "ABC");
  EXPECT_EQ(JCL.BarColor, kDefaultBarColor);
  EXPECT_EQ(vlt::clip(JCL.JOBLIST.str()), vlt::clip(kDefaultColumnLayout));
  EXPECT_EQ(static_cast<std::int32_t>(JCL.MODIFYDATE), vlt::today());
  EXPECT_EQ(JCL.COMPLETEINPROCESS.str(), "") << "All Categories";
}

TEST_F(AnalysisForm, AViewShowsTheDefinitionLooksNothingUpAndWritesNothing) {
  // A job range is selected so that the disabled ?JobFrom can be put down to viewing and not to
  // the choice of jobs.
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) { d.SELECTEDJOBS = kSelectRange; });
  ui::Driver& person = signOn();
  openForm(person, ui::ViewRecord, d.LimitID);
  EXPECT_EQ(person.top()->title, "View Record");
  for (const char* control : {"?JobFrom", "?LookupJobFrom", "?LoadDefaults", "?JCL:SELECTEDJOBS"})
    EXPECT_FALSE(must(person.control(control)).enabled) << control << ": nothing is looked up or changed";
  must(person.press("?OK"));
  must(person.wait());
  // OK would have stamped today's date had it written the row, so the January date shows that it
  // only closed the form.
  EXPECT_EQ(static_cast<std::int32_t>(storedDefinition(d.LimitID).MODIFYDATE), kJan5);
}

TEST_F(AnalysisForm, AChangeIsCaptionedWithTheTitleAndADeleteTakesTheListRowsWithIt) {
  const JCLimitsRecord d = definition();
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  EXPECT_EQ(person.top()->title, "Changing an Analysis Report  (Mine)");
  // Three drops are changed, each stored in its own way: a letter code for the category, a list
  // position for the billing type and a number of its own for the date kind.
  must(person.choose("?JobCategory", "Residential"));
  must(person.choose("?JobBillingType", "Draw Request"));
  must(person.choose("?JobDateKind", "Closing Date"));
  must(person.press("?OK"));
  must(person.wait());
  const JCLimitsRecord saved = storedDefinition(d.LimitID);
  EXPECT_EQ(saved.COMPLETEINPROCESS.str(), "R");
  EXPECT_EQ(saved.BillingType, 2);
  EXPECT_EQ(saved.SELECTEDJOURNALS, 11);

  addListRow(d.LimitID, "JobID", "J1");
  // The answer is set before the form opens, because a delete asks its question without any button
  // being pressed. Nothing is pressed between opening and waiting for the end.
  warnings_.answer(32, ui::button::OK);
  ui::Driver& again = signOn();
  openForm(again, ui::DeleteRecord, d.LimitID);
  must(again.wait());
  EXPECT_EQ(warnings_.numbers(), std::vector<int>{32});
  EXPECT_EQ(rowCount(JCLimits), 0);
  EXPECT_EQ(rowCount(LIMLIST), 0);
}

// Which options each report format offers, at opening and as it changes.
TEST_F(AnalysisForm, TheReportFormatOffersItsOwnOptions) {
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) { d.ANALYSISTYPE = 'U'; });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  // Takes the same five readings after each change. The designer and trade analysis tabs are
  // hidden when not offered, while the other three stay on the form disabled, so visible is read
  // for two and enabled for three.
  const auto offered = [&person] {
    return std::vector<bool>{must(person.control("?CustomBurden")).enabled,
                             must(person.control("Design User Defined Report")).visible,
                             must(person.control("Trade Analysis Setup")).visible,
                             must(person.control("?JCL:DETAILSUMMARY")).enabled,
                             must(person.control("Special")).enabled};
  };
  EXPECT_EQ(offered(), (std::vector<bool>{false, true, false, true, true})) << "U at opening";
  must(person.pickTab("Formatting"));
  struct Case {
    const char* format;
    std::vector<bool> offered;  // burden, designer, trade, layout options, Special
  };
  // The cost sheet comes first and switches everything off, so the formats after it also show that
  // options come back. Each pick starts from the state the one before it left.
  for (const Case& c : {Case{"?FormatJobCostSheetbyCode", {false, false, false, false, false}},
                        Case{"?FormatUserDefined", {false, true, false, true, true}},
                        Case{"?FormatRevisedEstimates", {true, false, false, true, true}},
                        Case{"?FormatTradeAnalysis", {false, false, true, true, true}},
                        Case{"?FormatComplete", {false, false, false, true, true}}}) {
    must(person.pickRadio(c.format));
    EXPECT_EQ(offered(), c.offered) << c.format;
  }
  // The readings above sample only ?JCL:DETAILSUMMARY from the layout options. These two loops
  // check the others one by one, on under Complete and then off under the cost sheet.
  for (const char* option : {"?JCL:CHANGEORDERDETAIL", "?JCL:JCJOURNAL", "?JCL:PRINTNOTES", "?JCL:PRINTORDER",
                             "?JCL:ORIENTATION"})
    EXPECT_TRUE(must(person.control(option)).enabled) << option;
  must(person.pickRadio("?FormatJobCostSheetbyCode"));
  for (const char* option : {"?JCL:CHANGEORDERDETAIL", "?JCL:JCJOURNAL", "?JCL:PRINTNOTES", "?JCL:PRINTORDER",
                             "?JCL:ORIENTATION"})
    EXPECT_FALSE(must(person.control(option)).enabled) << option;
  must(person.press("?OK"));
  must(person.wait());
  EXPECT_EQ(storedDefinition(d.LimitID).ANALYSISTYPE, 'O');
}

// "Force Subcontracts" carries its note as three lines on the form, and
// both go when the company does not report percent complete.
TEST_F(AnalysisForm, ForceSubcontractsShowsItsNoteOnlyForPercentComplete) {
  for (const std::uint8_t method : {std::uint8_t{1}, std::uint8_t{2}}) {
    SCOPED_TRACE(static_cast<int>(method));
    // Systems holds a single settings row, so the first read in file order finds it. The method is
    // written before signing on so that the form sees it when it opens.
    vlt::test::ensureOpen(Systems);
    ASSERT_EQ(Systems.setFileOrder(), 0);
    ASSERT_EQ(Systems.next(), 0);
    SYS.FieldReportMethod = method;
    ASSERT_EQ(Systems.update(), 0);
    ui::Driver& person = signOn();
    openForm(person, ui::InsertRecord);
    must(person.pickTab("Special"));
    // The note is a container, and its lines are separate controls that name it as their parent.
    // Their text is collected by matching that parent's id.
    const ui::ControlSnapshot note = must(person.control("?ForceSubcontractsNote"));
    std::vector<std::string> lines;
    const ui::WindowSnapshot form = *person.top();
    for (const ui::ControlSnapshot& control : form.controls)
      if (control.parent == note.id) lines.push_back(control.text);
    // The three lines are expected under both methods. Method 2 hides the note and does not remove
    // it from the window.
    EXPECT_THAT(lines, ::testing::ElementsAre("Force Subcontract Budgets to ", "use the Field Reported Percent",
                                              "Complete under all circumstances."));
    EXPECT_EQ(must(person.control("?JCL:COMMITTEDCOSTSUMMARY")).tip, "");
    EXPECT_EQ(must(person.control("?JCL:COMMITTEDCOSTSUMMARY")).visible, method == 1);
    EXPECT_EQ(note.visible, method == 1);
    // Each pass leaves its new record unsaved, so the second pass starts from the same data apart
    // from the method.
    cancelForm(person);
  }
}

TEST_F(AnalysisForm, LoadDefaultsKeepsTheWholeTitleAndDeletesEveryListRow) {
  // Forty characters, so that a load which shortened the title on its way through would be caught,
  // both on the form and in the stored row.
  const std::string title(40, 'Q');
  const JCLimitsRecord d = definition([&title](JCLimitsRecord& d) {
    d.ReportTitle = title;
    d.ANALYSISTYPE = 'K';
    d.TYPEL = 0;
    d.COMPLETEINPROCESS = "C";
  });
  // The rows sit under four different list names and use different value fields, so a delete
  // limited to job lists or to text values would leave some behind.
  addListRow(d.LimitID, "JobID", "J1");
  addListRow(d.LimitID, "CustomerID", "", 4);
  addListRow(d.LimitID, "CostCode", "100");
  addListRow(d.LimitID, "JCHeaderUD", "North", 11);
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  EXPECT_EQ(must(person.control("?JobCategory")).value, "Commercial");
  must(person.press("?LoadDefaults"));
  EXPECT_EQ(person.top()->title, "Confirm Loading Default Limits");
  must(person.answer("Yes"));
  EXPECT_EQ(must(person.control("?JCL:ReportTitle")).value, title);
  EXPECT_TRUE(must(person.control("?JCL:TYPEL")).checked);
  EXPECT_EQ(must(person.control("?JCL:ANALYSISTYPE")).selection, 1);
  EXPECT_EQ(must(person.control("?JobCategory")).value, "All Categories") << "the drops follow the record";
  // Counted before OK is pressed. The list rows go as soon as the question is answered, while the
  // definition's own fields are checked in storage only after the save.
  EXPECT_EQ(rowCount(LIMLIST), 0) << "at once";
  must(person.press("?OK"));
  must(person.wait());
  const JCLimitsRecord saved = storedDefinition(d.LimitID);
  EXPECT_EQ(saved.ReportTitle.str(), title);
  EXPECT_EQ(saved.ANALYSISTYPE, 'A');
  EXPECT_EQ(saved.COMPLETEINPROCESS.str(), "");
}

TEST_F(AnalysisForm, AJobIsFoundByTheBeginningOfItsNameAmongActiveOpenJobs) {
  vlt::test::aJob("J1").named("ACME Tower").with(&JCHeaderRecord::Active, std::uint8_t{1}).insert();
  vlt::test::aJob("J2").named("Ace Hardware").with(&JCHeaderRecord::Active, std::uint8_t{1}).insert();
  // J3 is active but closed, J4 is open but not marked active, and J5 begins with other letters.
  // That leaves J1 and J2 as the matches for "ac".
  vlt::test::aJob("J3").named("Acorn Closed")
      .with(&JCHeaderRecord::Active, std::uint8_t{1})
      .with(&JCHeaderRecord::Closed, std::uint8_t{1})
      .insert();
  vlt::test::aJob("J4").named("Acre Idle").insert();
  vlt::test::aJob("J5").named("Bay Street").with(&JCHeaderRecord::Active, std::uint8_t{1}).insert();
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) { d.SELECTEDJOBS = kSelectRange; });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  must(person.type("?JobFrom", "ac"));
  ASSERT_EQ(person.top()->title, "Select Job");
  // Matching and sorting both ignore case. ACE comes before ACM, so J2 is listed ahead of J1,
  // where a case-sensitive order would put the capitals of J1 first.
  EXPECT_THAT(vlt::testing::columnTexts(must(person.control("?List")), 1),
              ElementsAre("J2 - Ace Hardware", "J1 - ACME Tower"));
  // Row 2 is J1. The field then holds the job's ID and not the letters that were typed.
  must(person.pick("?List", 2));
  must(person.press("&Select"));
  EXPECT_EQ(must(person.control("?JobFrom")).value, "J1");
  EXPECT_EQ(must(person.control("?JobTo")).value, "J1") << "a blank To takes the From";

  // Only J5 begins with "bay", so its ID goes straight into the field. JobTo already held J1 from
  // the earlier fill, and the typed value replaces it.
  must(person.type("?JobTo", "bay"));
  EXPECT_EQ(must(person.control("?JobTo")).value, "J5") << "one match is taken without a pick list";
  must(person.press("?OK"));
  must(person.wait());
  EXPECT_EQ(storedDefinition(d.LimitID).JobFrom.str(), "J1");
  EXPECT_EQ(storedDefinition(d.LimitID).JobTo.str(), "J5");
}

TEST_F(AnalysisForm, RangesFillTheirToLookUpUnknownValuesAndOpenTheCalendar) {
  // Only periods 3 and 4 exist, so typing 3 can be matched at once and 99 cannot.
  for (const auto& [period, description] : {std::pair{3, "March 2024"}, std::pair{4, "April 2024"}})
    vlt::test::aRow(GLFISCAL)
        .with(&GLFISCALRecord::FISCALPERIOD, vlt::Decimal(period))
        .with(&GLFISCALRecord::DESCRIPTION, std::string(description))
        .insert();
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) {
    d.SELECTEDFP = 1;
    d.SELECTEDJOURNALS = 1;  // Job Entry Date
  });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  must(person.pickTab("Special"));
  // One entry fills four things: the From, the blank To, and the description beside each. The
  // descriptions come from the fiscal period row.
  must(person.type("?PeriodFrom", "3"));
  EXPECT_EQ(must(person.control("?PeriodTo")).value, "3") << "a blank To takes the From";
  EXPECT_EQ(must(person.control("?PeriodFromDescription")).text, "March 2024");
  EXPECT_EQ(must(person.control("?PeriodToDescription")).text, "March 2024");
  must(person.type("?PeriodTo", "99"));
  ASSERT_EQ(person.top()->title, "Select a Fiscal Period") << "a period the ledger lacks";
  must(person.press("Cancel"));
  EXPECT_TRUE(must(person.control("?PeriodTo")).focused) << "a cancelled look-up keeps the cursor in the field";
  // The date fields are on the first tab, so it is shown again before the key is sent. The
  // calendar is then closed without choosing a date.
  must(person.pickTab("Jobs and Codes"));
  must(person.key("F2", "?JobDateFrom"));
  ASSERT_EQ(person.top()->title, "Select a Date");
  must(person.close());
  cancelForm(person);
}

TEST_F(AnalysisForm, DepartmentsAreOfferedOnlyWhenTheCompanyUsesThem) {
  vlt::test::ensureOpen(Systems);
  ASSERT_EQ(Systems.setFileOrder(), 0);
  ASSERT_EQ(Systems.next(), 0);
  SYS.UseDepartments = 1;
  ASSERT_EQ(Systems.update(), 0);
  // One ID contains an apostrophe, which must come through to the list unchanged.
  for (const char* id : {"A-1", "O'N"})
    vlt::test::aRow(GLDep).with(&GLDepRecord::DepartmentID, std::string(id)).insert();

  // No department row has this ID, so the list has nothing to select for it and falls back to its
  // first row, All. Saving then stores All in place of the missing ID.
  const JCLimitsRecord gone = definition([](JCLimitsRecord& d) { d.NAMEFROM = "GONE"; });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, gone.LimitID);
  EXPECT_TRUE(must(person.control("?DepartmentGroup")).enabled);
  EXPECT_THAT(column(person, "?Departments"), ElementsAre("All", "A-1", "O'N"));
  EXPECT_EQ(must(person.control("?Departments")).selection, 1) << "a department that no longer exists";
  must(person.press("?OK"));
  must(person.wait());
  EXPECT_EQ(storedDefinition(gone.LimitID).NAMEFROM.str(), "All");

  ui::Driver& again = signOn();
  openForm(again, ui::ChangeRecord, gone.LimitID);
  // Row 1 is All, so row 2 is A-1, the first real department.
  must(again.pick("?Departments", 2));
  must(again.press("?OK"));
  must(again.wait());
  EXPECT_EQ(storedDefinition(gone.LimitID).NAMEFROM.str(), "A-1");

  // Systems is not read again here. The update relies on the row read at the start of the test
  // still being the current one.
  SYS.UseDepartments = 0;
  ASSERT_EQ(Systems.update(), 0);
  ui::Driver& without = signOn();
  openForm(without, ui::ChangeRecord, gone.LimitID);
  EXPECT_FALSE(must(without.control("?DepartmentGroup")).enabled);
  must(without.press("?OK"));
  must(without.wait());
  EXPECT_EQ(storedDefinition(gone.LimitID).NAMEFROM.str(), "A-1") << "never set from the list";
}

TEST_F(AnalysisForm, ManagerDropsStoreTheNameAndNumberAndKeepAnEmployeeNoLongerListed) {
  // Employee 7 is still offered, while number 99 matches no employee row. The stored name for 99
  // is added at the end of its list so that opening and saving the form does not lose it.
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) {
    d.ManagerName = "Pat Manager";
    d.ManagerID = 7;
    d.SuperintendentName = "Lee Gone";
    d.SuperintendentID = 99;
  });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  EXPECT_THAT(must(person.control("?JCL:SuperintendentName")).choices, ElementsAre("All", "Sam Super", "Lee Gone"));
  EXPECT_EQ(must(person.control("?JCL:SuperintendentName")).value, "Lee Gone");
  // Choosing All must clear the number along with the name. A leftover 7 would still point at the
  // employee while the form showed All.
  must(person.choose("?JCL:ManagerName", "All"));
  must(person.press("?OK"));
  must(person.wait());
  const JCLimitsRecord saved = storedDefinition(d.LimitID);
  EXPECT_EQ(saved.ManagerName.str(), "All");
  EXPECT_EQ(saved.ManagerID, 0);
  EXPECT_EQ(saved.SuperintendentName.str(), "Lee Gone");
  EXPECT_EQ(saved.SuperintendentID, 99);
}

// A manager kept by name alone shows as the employee of that name, and is
// stored with the number only when the person saves.
TEST_F(AnalysisForm, AManagerKeptByNameAloneShowsAsItsEmployeeAndIsStoredOnSave) {
  // Neither name comes with a number. The first matches employee 7 and is shown as that employee.
  // The second matches nobody and, unlike the earlier case where 99 was stored beside the name, is
  // not kept but turns into All.
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) {
    d.ManagerName = "Pat Manager";
    d.ManagerID = 0;
    d.SuperintendentName = "Left Company";
  });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  EXPECT_EQ(must(person.control("?JCL:ManagerName")).value, "Pat Manager");
  EXPECT_EQ(must(person.control("?JCL:SuperintendentName")).value, "All");
  EXPECT_EQ(storedDefinition(d.LimitID).ManagerID, 0) << "stored before the person saved";
  must(person.press("?OK"));
  must(person.wait());
  const JCLimitsRecord saved = storedDefinition(d.LimitID);
  EXPECT_EQ(saved.ManagerName.str(), "Pat Manager");
  EXPECT_EQ(saved.ManagerID, 7);
  EXPECT_EQ(saved.SuperintendentName.str(), "All");
}

TEST_F(AnalysisForm, TheDesignerTabMovesColumnsAndStoresTheLayout) {
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) {
    d.ANALYSISTYPE = 'U';
    // Each entry is seven characters long, two digits and then a name padded to five. A name
    // shorter than five needs its trailing blanks, or every entry after it would be read from the
    // wrong place.
    d.JOBLIST = "25Code 28Cost 99Bogus60Desc ";
  });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  must(person.pickTab("Design User Defined Report"));
  EXPECT_THAT(column(person, "?UsedColumns"), ElementsAre("Cost Code", "Cost To-Date", "Description"))
      << "a code the catalogue lacks is dropped";
  EXPECT_EQ(must(person.control("?SampleCompany")).text, "Test Company");
  const auto headings = [&person] {
    std::vector<std::string> captions;
    for (const ui::ColumnSnapshot& c : must(person.control("?SampleHeading")).columns) captions.push_back(c.header);
    return captions;
  };
  // The sample starts with an untitled heading, so the used columns begin at index 1. Its captions
  // may differ from the names in the lists, as "Cost To-Date" does here.
  EXPECT_THAT(headings(), ElementsAre("", "Cost Code", "Actual Cost to-Date", "Description"));

  must(person.pick("?UsedColumns", 1));
  must(person.press("?RemoveColumn"));
  EXPECT_EQ(column(person, "?AvailableColumns").front(), "Cost Code") << "back at its catalogue place";
  // After the removal the list is Cost To-Date, Description. Moving row 2 up swaps them.
  must(person.pick("?UsedColumns", 2));
  must(person.press("?MoveUp"));
  EXPECT_THAT(column(person, "?UsedColumns"), ElementsAre("Description", "Cost To-Date"));
  EXPECT_EQ(must(person.control("?UsedColumns")).selection, 1) << "the moved column stays selected";
  // Row 1 is the Cost Code column put back above. Once it is taken, the drop brings in Estimated
  // Quantity, and both are added at the end of the used list.
  must(person.activate("?AvailableColumns", 1));  // a double click adds
  must(person.drop("?UsedColumns", "AvailableColumn", ""));  // so does a drop
  EXPECT_THAT(column(person, "?UsedColumns"),
              ElementsAre("Description", "Cost To-Date", "Cost Code", "Estimated Quantity"));
  EXPECT_THAT(headings(), ElementsAre("", "Description", "Actual Cost to-Date", "Cost Code", "Est. Quantity"));
  // Index 2 is the actual cost heading, because the untitled one is at 0 and Description at 1.
  EXPECT_EQ(must(person.control("?SampleHeading")).columns[2].width, 28) << "each caption as wide as its column";
  while (!column(person, "?UsedColumns").empty()) must(person.press("?RemoveColumn"));
  // The loop above presses Remove without picking a row each time, so a removal has to leave
  // another row selected. With the list now empty, one more press brings up a message instead of
  // removing anything.
  must(person.press("?RemoveColumn"));
  EXPECT_EQ(person.top()->title, "Select Column");
  must(person.answer("OK"));
  EXPECT_THAT(headings(), ElementsAre(""));
  must(person.press("?OK"));
  must(person.wait());
  EXPECT_EQ(vlt::clip(storedDefinition(d.LimitID).JOBLIST.str()), "") << "no column used: a blank layout";
}

// Help is pressed once on the opening tab and once after each change of tab. The driver keeps the
// topics in the order they were asked for, so a topic that lagged behind the tab would show up in
// the sequence.
TEST_F(AnalysisForm, HelpFollowsTheTabShown) {
  ui::Driver& person = signOn();
  openForm(person, ui::InsertRecord);
  must(person.press("?Help"));
  must(person.pickTab("Formatting"));
  must(person.press("?Help"));
  must(person.pickTab("Special"));
  must(person.press("?Help"));
  EXPECT_THAT(person.helpTopics(),
              ElementsAre("html/JC_Analysis_Reports.htm#jc_analysis_report_add_or_change_a_report",
                          "html/JC_Analysis_Reports.htm#jc_analysis_report_format_tab",
                          "html/JC_Analysis_Reports.htm#jc_analysis_report_special_tab"));
  cancelForm(person);
}

TEST_F(AnalysisForm, TheBarColourAndTheBurdenSetupEditTheDefinition) {
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) { d.ANALYSISTYPE = 'K'; });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  must(person.pickTab("Formatting"));
  must(person.press("?BarColor"));
  ASSERT_EQ(person.top()->title, "Readability Bar Color");
  // The colour comes from the definition's default and is shown red first. Typing #ff0000 should
  // therefore be stored as 255.
  EXPECT_EQ(must(person.control("?Color")).value, "#d7ffd7");
  must(person.type("?Color", "#ff0000"));
  must(person.press("?OK"));
  must(person.press("?CustomBurden"));
  ASSERT_EQ(person.top()->title, "Burden Setup");
  EXPECT_FALSE(must(person.control("?BurdenGroup")).enabled) << "no burden line yet";
  must(person.check("?PrintOverall", true));
  // The first and third boxes stand for 1 and 4, which add up to the 5 expected in
  // BurdenCostTypes.
  must(person.check("?Apply1", true));
  must(person.check("?Apply3", true));
  must(person.type("?JCL:AMOUNTFROM", "12.5"));
  // This OK closes the burden setup and the next one saves the form. The setup's values reach
  // storage through the form's own save.
  must(person.press("?OK"));
  must(person.press("?OK"));
  must(person.wait());
  const JCLimitsRecord saved = storedDefinition(d.LimitID);
  EXPECT_EQ(saved.BarColor, 255) << "red in the low byte";
  EXPECT_EQ(saved.BurdenCostTypes, 5) << "Labor and Subcontract";
  EXPECT_EQ(saved.GJOURNAL, 0) << "the groups' choice stays include";
  EXPECT_EQ(saved.AMOUNTFROM.value().toString(), "12.50");
}

// Another user's locked definition: looked at and printed, never written.
TEST_F(AnalysisForm, ADefinitionLockedByAnotherUserIsPrintedAsStoredAndNeverWritten) {
  stubReport('A');
  // The definition belongs to OWN and is locked, while ABC signs on. The form still opens for a
  // change, but its fields are disabled and only printing and leaving remain.
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) {
    d.USERID = "OWN";
    d.LOCKED = 1;
  });
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  for (const char* disabled : {"?JCL:ReportTitle", "?JCL:USERID", "?JCL:LOCKED", "?LoadDefaults",
                               "?JCL:SELECTEDJOBS", "?JCL:ANALYSISTYPE"})
    EXPECT_FALSE(must(person.control(disabled)).enabled) << disabled;
  for (const char* enabled : {"?SaveAndPrint", "?OK", "?Cancel"})
    EXPECT_TRUE(must(person.control(enabled)).enabled) << enabled;
  must(person.press("?SaveAndPrint"));
  ASSERT_EQ(printed_.size(), 1u);
  EXPECT_EQ(printed_[0].title, "Mine");
  must(person.press("?OK"));
  must(person.wait());
  const JCLimitsRecord saved = storedDefinition(d.LimitID);
  EXPECT_EQ(static_cast<std::int32_t>(saved.MODIFYDATE), kJan5) << "neither OK nor Save and Print wrote it";
  // An ordinary new definition is saved with the default column layout. The stored blank here
  // shows that the form did not fill one in for a definition it may not write.
  EXPECT_EQ(vlt::clip(saved.JOBLIST.str()), "") << "not even the column layout";
}

// Another station changes the definition between two prints of the open form.
TEST_F(AnalysisForm, AFailedWriteShowsItsWarningAndPrintsNothing) {
  stubReport('A');
  const JCLimitsRecord d = definition();
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  must(person.press("?SaveAndPrint"));
  ASSERT_EQ(printed_.size(), 1u);
  printed_.clear();
  must(person.type("?JCL:ReportTitle", "Typed"));
  {
    // A second File on the same table has its own record buffer and position, so this change
    // reaches storage without touching the JCL buffer the open form is using. The row is fetched
    // first so that the update replaces only the title.
    vlt::data::File<JCLimitsTable> other(JCLimits.name());
    ASSERT_EQ(other.open(), 0);
    other.record.LimitID = d.LimitID;
    ASSERT_EQ(other.fetch(JCLimits.KEYLIMITID), 0);
    other.record.ReportTitle = "Theirs";
    ASSERT_EQ(other.update(), 0);
    ASSERT_EQ(other.close(), 0);
  }
  must(person.press("?SaveAndPrint"));
  EXPECT_EQ(warnings_.numbers(), std::vector<int>{ui::warning::ChangedByAnotherStation});
  EXPECT_TRUE(printed_.empty());
  // The typed title stays on the form after the refused write, so the person does not lose it.
  // Cancelling then leaves the other station's title in storage.
  EXPECT_EQ(must(person.control("?JCL:ReportTitle")).value, "Typed");
  cancelForm(person);
  EXPECT_EQ(storedDefinition(d.LimitID).ReportTitle.str(), "Theirs");
}

TEST_F(AnalysisForm, SaveAndPrintOfACustomReportLeavesItsFilterAndStaysOnTheDefinition) {
  stubReport('P');
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) {
    d.ANALYSISTYPE = 'P';
    d.SELECTEDJOBS = kSelectRange;
    // The job ID contains an apostrophe, which has to be doubled inside the filter's quoted text.
    // Left single, it would end the text early.
    d.JobFrom = "O'Neil";
    d.JobTo = "O'Neil";
  });
  vlt::test::aJob("O'Neil").insert();
  ui::Driver& person = signOn();
  openForm(person, ui::ChangeRecord, d.LimitID);
  must(person.type("?JCL:ReportTitle", "Saved first"));
  must(person.press("?SaveAndPrint"));
  ASSERT_EQ(printed_.size(), 1u);
  EXPECT_EQ(printed_[0].title, "Saved first") << "written before it printed";
  EXPECT_THAT(printed_[0].filter, ::testing::HasSubstr("'O''Neil'"));
  // The caption keeps the title the form opened with, although the stored title has already
  // changed.
  EXPECT_EQ(person.top()->title, "Changing an Analysis Report  (Mine)") << "the form stays open";
  EXPECT_EQ(must(person.control("?JCL:ReportTitle")).value, "Saved first");
  must(person.press("?SaveAndPrint"));
  EXPECT_EQ(printed_.size(), 2u) << "as often as asked";
  // Cancel drops only what has not been written. The title went into storage with the first Save
  // and Print, so it is still there afterwards.
  cancelForm(person);
  EXPECT_EQ(storedDefinition(d.LimitID).ReportTitle.str(), "Saved first");
}

}  // namespace
}  // namespace vltjc::testing
