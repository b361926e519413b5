// The unit-price definition form, worked through the window driver: a new
// definition's values, the enable rules, the report type and Save and Print,
// Load Defaults, fiscal periods, the lock and view mode.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/report_output.h"
#include "platform/data/file.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/pr.h"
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
using vlt::test::rowCount;
using vlt::testing::cancelForm;
using vlt::testing::must;
using ::testing::ElementsAre;
namespace ui = vlt::ui;

// What a stand-in report saw as it ran.
struct UnitPriceRun {
  char report;
  std::string title;        // the buffer's title
  std::string storedTitle;  // the title the report reads by REPORTFILTER
  std::string category;
  std::string filter;
};

class UnitPriceForm : public ReportDefsTest {
 protected:
  UnitPriceForm()
      : labor_(UnitPriceReport::Labor, [this] { ran('L'); }),
        equipment_(UnitPriceReport::Equipment, [this] { ran('E'); }) {
    addUser("ABC", 0, userOptions('1', '0'));
    addUser("OWN", 0, userOptions('1', '0'));
    vlt::test::companySettings().insert();
    // All three employees are flagged as superintendents, so the lists differ only by the active
    // and manager flags. Pat, active and a manager, appears in both; Sam, active but no manager,
    // only among the superintendents; Lee, a manager but inactive, in neither.
    const auto employee = [](std::uint16_t id, const char* name, std::uint8_t active, std::uint8_t manager) {
      vlt::test::aRow(PREmp)
          .with(&PREmpRecord::EMPLOYEEID, id)
          .with(&PREmpRecord::FULLNAME, std::string(name))
          .with(&PREmpRecord::STATUS, active)
          .with(&PREmpRecord::PROJECTMANAGER, manager)
          .with(&PREmpRecord::SUPERINTENDENT, std::uint8_t{1})
          .insert();
    };
    employee(7, "Pat Manager", 1, 1);
    employee(8, "Sam Super", 1, 0);
    employee(9, "Lee Gone", 0, 1);
    // Cancelling a changed form can ask for confirmation; a Yes is given in advance so the form
    // closes.
    warnings_.answer(ui::warning::ConfirmCancel, ui::button::Yes);
  }

  void ran(char report) {
    // Recorded before the limit ID is cleared below, because the stored title is looked up by that
    // ID.
    runs_.push_back({report, vlt::clip(JCL.ReportTitle.str()), vlt::clip(stored(JCL.LimitID).ReportTitle.str()),
                     JCL.COMPLETEINPROCESS.str(), vlt::suite::REPORTFILTER().str()});
    JCL.LimitID = 0;  // a report reads other rows into the buffer
  }

  // Signs on and opens the form in one step. Each call replaces the driver held in person_, so a
  // reference from an earlier call ends there. The default limit ID of 0 serves an insert, which
  // has no row yet.
  ui::Driver& open(int request, std::uint32_t limitId = 0, const std::string& user = "ABC") {
    person_ = std::make_unique<ui::Driver>(ui::SessionOptions{.userId = user, .company = company_.folder()});
    must(person_->start([this, request, limitId] {
      vlt::test::bufferDefinition(limitId);
      reportOutput().GLO.PRINTPREVIEW = 0;
      ui::GLOBALREQUEST() = request;
      UpdateJCUnitLimits();
      // Runs only once the form has closed, so tests read previewAfter_ after a wait or a cancel.
      previewAfter_ = reportOutput().GLO.PRINTPREVIEW;
    }));
    return *person_;
  }
  static JCLimitsRecord stored(std::uint32_t limitId) {
    // Reads through a file object with a record of its own, so the JCL buffer is left alone. That
    // matters because ran calls this while the form's definition is still in the buffer.
    vlt::data::File<JCLimitsTable> reader(JCLimits.name());
    EXPECT_EQ(reader.open(), 0);
    reader.record.LimitID = limitId;
    // A limit ID without a row gives an empty record, so a missing definition shows up as blank
    // values in the caller's checks.
    JCLimitsRecord record{};
    if (reader.fetch(JCLimits.KEYLIMITID) == 0) record = reader.record;
    EXPECT_EQ(reader.close(), 0);
    return record;
  }
  static JCLimitsRecord definition(const std::function<void(JCLimitsRecord&)>& change = {}) {
    JCLimitsRecord d = newUnitPriceDefinition("ABC");
    // An old date as a marker: OK stamps today, so finding this date later means OK did not write
    // the row.
    d.MODIFYDATE = kJan5;
    return vlt::test::saveDefinition(d, "Mine", change);
  }
  static bool enabled(ui::Driver& person, const char* control) { return must(person.control(control)).enabled; }

  UnitPriceReportOverride labor_;
  UnitPriceReportOverride equipment_;
  std::vector<UnitPriceRun> runs_;
  std::unique_ptr<ui::Driver> person_;
  std::uint8_t previewAfter_ = 0;
  vlt::testing::WarningRecorder warnings_;
};

TEST_F(UnitPriceForm, ANewDefinitionIsALabourReportWithEveryRangeOff) {
  // Only the title is typed before OK, so the other stored values are the form's defaults.
  ui::Driver& person = open(ui::InsertRecord);
  EXPECT_EQ(person.top()->title, "Adding a Unit Price Report  (New)");
  EXPECT_EQ(person.top()->procedure, "UpdateJCUnitLimits");
  EXPECT_TRUE(must(person.control("?Sheet")).wizard) << "one page of limits, no tab header";
  EXPECT_EQ(must(person.control("?JCL:SUMMARYTYPE")).selection, 1) << "Labor Unit Price Report";
  EXPECT_TRUE(must(person.control("?JCL:PAGINATEJOBS")).checked);
  EXPECT_FALSE(must(person.control("?JCL:SELECTEDGROUPS")).checked);
  EXPECT_EQ(must(person.control("?JCL:USERID")).value, "ABC");
  EXPECT_THAT(must(person.control("?JCL:ManagerName")).choices, ElementsAre("All", "Pat Manager"));
  EXPECT_THAT(must(person.control("?JCL:SuperintendentName")).choices,
              ElementsAre("All", "Pat Manager", "Sam Super"));
  EXPECT_EQ(must(person.control("?JobDateKind")).value, "No Job Date Limit");
  EXPECT_EQ(must(person.control("?JobCategory")).value, "All Categories");
  EXPECT_EQ(must(person.control("?JobBillingType")).value, "All Billing Types");
  // One or more fields from the job, code, period, date and job date groups, all disabled because
  // no range or list is chosen yet.
  for (const char* off : {"?JobFrom", "?LookupJobTo", "?EditJobList", "?CodeFrom", "?EditCodeList", "?PeriodFrom",
                          "?DateFrom", "?CalendarDateTo", "?JobDateFrom"})
    EXPECT_FALSE(enabled(person, off)) << off;
  must(person.type("?JCL:ReportTitle", "Every job"));
  must(person.press("?OK"));
  must(person.wait());

  ASSERT_EQ(rowCount(JCLimits), 1);
  // The single row is read into JCL, which the checks below examine.
  ASSERT_EQ(JCLimits.setFileOrder(), 0);
  ASSERT_EQ(JCLimits.next(), 0);
  EXPECT_EQ(JCL.REPORT.str(), kUnitPriceReport);
  EXPECT_EQ(JCL.ReportTitle.str(), "Every job");
  EXPECT_EQ(summary::summaryType(JCL).str(), "L");
  EXPECT_EQ(JCL.PAGINATEJOBS, 1);
  EXPECT_EQ(JCL.USERID.str(), "ABC");
  EXPECT_EQ(JCL.ManagerName.str(), "All");
  EXPECT_EQ(JCL.SuperintendentName.str(), "All");
  EXPECT_EQ(static_cast<std::int32_t>(JCL.MODIFYDATE), vlt::today());
}

// Each group's choice enables its own fields and nothing else; the report
// type enables nothing.
TEST_F(UnitPriceForm, TheEnableRulesFollowEachChoice) {
  const JCLimitsRecord d = definition();
  ui::Driver& person = open(ui::ChangeRecord, d.LimitID);
  // The steps build on one another in the same open form, so their order counts. The equipment
  // step, for instance, expects the job list, code list, period and date fields to be on because
  // earlier steps chose them, and shows that changing the report leaves them so. The check member
  // tells a check box from a radio button.
  const struct {
    const char* act;
    bool check;
    std::vector<const char*> on;
    std::vector<const char*> off;
  } steps[] = {
      {"?JobsRange", false, {"?JobFrom", "?JobTo", "?LookupJobFrom"}, {"?EditJobList", "?CodeFrom"}},
      {"?JobsList", false, {"?EditJobList"}, {"?JobFrom", "?LookupJobTo"}},
      {"?CodesRange", false, {"?CodeFrom", "?LookupCodeTo"}, {"?EditCodeList"}},
      {"?CodesList", false, {"?EditCodeList"}, {"?CodeTo"}},
      {"?JCL:SELECTEDFP", true, {"?PeriodFrom", "?PeriodTo", "?LookupPeriodFrom"}, {"?DateFrom"}},
      {"?JCL:SELECTEDDATES", true, {"?DateFrom", "?CalendarDateTo"}, {}},
      {"?EquipmentReport", false, {"?EditJobList", "?EditCodeList", "?PeriodFrom", "?DateFrom"},
       {"?JobFrom", "?CodeTo"}},
      {"?JobsAll", false, {}, {"?JobFrom", "?EditJobList"}},
  };
  for (const auto& step : steps) {
    if (step.check)
      must(person.check(step.act, true));
    else
      must(person.pickRadio(step.act));
    for (const char* control : step.on) EXPECT_TRUE(enabled(person, control)) << step.act << " " << control;
    for (const char* control : step.off) EXPECT_FALSE(enabled(person, control)) << step.act << " " << control;
  }
  cancelForm(person);
}

// The letter picks the report, once per press; the definition is written
// before it prints, with the category chosen, and the form stays open.
TEST_F(UnitPriceForm, SaveAndPrintWritesThenRunsTheChosenReportOnce) {
  const JCLimitsRecord d = definition();
  ui::Driver& person = open(ui::ChangeRecord, d.LimitID);
  must(person.type("?JCL:ReportTitle", "Typed"));
  must(person.choose("?JobCategory", "Commercial"));
  must(person.press("?SaveAndPrint"));
  must(person.pickRadio("?EquipmentReport"));
  must(person.press("?SaveAndPrint"));
  ASSERT_EQ(runs_.size(), 2u);
  const std::string id = std::to_string(d.LimitID);
  EXPECT_EQ(runs_[0].report, 'L');
  EXPECT_EQ(runs_[1].report, 'E');
  // The title and category were entered once, before the first print, so the second run also
  // proves that they outlived it.
  for (const UnitPriceRun& run : runs_) {
    EXPECT_EQ(run.title, "Typed");
    EXPECT_EQ(run.storedTitle, "Typed") << "written before it printed";
    EXPECT_EQ(run.category, "C");
    EXPECT_EQ(run.filter, id);
  }
  EXPECT_EQ(person.top()->title, "Changing a Unit Price Report  (Mine)") << "the form stays open";
  cancelForm(person);
  EXPECT_EQ(previewAfter_, 1) << "a preview switched off for the run is on again";
  // Read after Cancel: the E was written by the second press, and cancelling undoes only what came
  // after that.
  const JCLimitsRecord saved = stored(d.LimitID);
  EXPECT_EQ(summary::summaryType(saved).str(), "E") << "Cancel keeps what Save and Print wrote";
  EXPECT_EQ(saved.COMPLETEINPROCESS.str(), "C");
  EXPECT_EQ(static_cast<std::int32_t>(saved.MODIFYDATE), kJan5) << "Save and Print keeps the modify date";
}

// Load Defaults keeps the limit ID, the whole title and the list rows (a
// later "List" brings them back); the rest, lock and owner included, is new.
TEST_F(UnitPriceForm, LoadDefaultsKeepsTheTitleAndTheListRows) {
  const std::string title(40, 'Q');
  // Every option differs from its default, and the row is locked by OWN, so the session below
  // signs on as OWN; another user would find Load Defaults disabled.
  const JCLimitsRecord d = definition([&title](JCLimitsRecord& d) {
    d.ReportTitle = title;
    d.USERID = "OWN";
    d.LOCKED = 1;
    summary::summaryType(d) = "E";
    d.SELECTEDJOBS = kSelectList;
    d.PAGINATEJOBS = 0;
    d.COMPLETEINPROCESS = "C";
    d.SELECTEDJOURNALS = 3;
  });
  // These two rows must survive, unlike those of the summary form, whose Load Defaults deletes
  // them. The definition itself goes back to no job selection, so they lie unused until a list is
  // chosen again.
  addListRow(d.LimitID, "JobID", "J1");
  addListRow(d.LimitID, "CostCode", "0100");
  ui::Driver& person = open(ui::ChangeRecord, d.LimitID, "OWN");
  must(person.press("?LoadDefaults"));
  EXPECT_EQ(person.top()->title, "Confirm Loading Default Limits");
  must(person.answer("Yes"));
  EXPECT_EQ(must(person.control("?JCL:ReportTitle")).value, title);
  EXPECT_EQ(must(person.control("?JobCategory")).value, "All Categories");
  EXPECT_EQ(must(person.control("?JobDateKind")).value, "No Job Date Limit");
  EXPECT_FALSE(enabled(person, "?EditJobList"));
  must(person.press("?OK"));
  must(person.wait());
  const JCLimitsRecord saved = stored(d.LimitID);
  // All forty characters must come back, not a shortened copy.
  EXPECT_EQ(saved.ReportTitle.str(), title);
  EXPECT_EQ(saved.USERID.str(), "OWN");
  EXPECT_EQ(saved.LOCKED, 0);
  EXPECT_EQ(summary::summaryType(saved).str(), "L");
  EXPECT_EQ(saved.SELECTEDJOBS, 0);
  EXPECT_EQ(saved.PAGINATEJOBS, 1);
  EXPECT_EQ(saved.COMPLETEINPROCESS.str(), "");
  EXPECT_EQ(saved.SELECTEDJOURNALS, 0);
  EXPECT_EQ(rowCount(LIMLIST), 2) << "the lists stay for a later List";
}

TEST_F(UnitPriceForm, AFiscalPeriodShowsItsDescriptionAndABlankToTakesTheFrom) {
  // Period 3 is the only one stored, so 3 finds a description and 9 finds none.
  vlt::test::aRow(GLFISCAL)
      .with(&GLFISCALRecord::FISCALPERIOD, vlt::Decimal(3))
      .with(&GLFISCALRecord::DESCRIPTION, std::string("March 2024"))
      .insert();
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) { d.SELECTEDFP = 1; });
  ui::Driver& person = open(ui::ChangeRecord, d.LimitID);
  // One entry fills four places: the From box, its description, and, because the To is still
  // blank, the To box with the same period and description.
  must(person.type("?PeriodFrom", "3"));
  EXPECT_EQ(must(person.control("?PeriodFromDescription")).text, "March 2024");
  EXPECT_EQ(must(person.control("?PeriodTo")).value, "3");
  EXPECT_EQ(must(person.control("?PeriodToDescription")).text, "March 2024");
  must(person.type("?PeriodTo", "9"));
  EXPECT_EQ(person.top()->title, "Select a Fiscal Period") << "a period without a row opens the list";
  must(person.close());
  // Closing the list without a choice leads back to the box that opened it.
  EXPECT_TRUE(must(person.control("?PeriodTo")).focused);
  cancelForm(person);
}

// Another user's locked definition, or a view: looked at and printed as
// stored, never written.
TEST_F(UnitPriceForm, ALockedOrViewedDefinitionIsPrintedAsStoredAndNeverWritten) {
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) {
    d.USERID = "OWN";
    d.LOCKED = 1;
  });
  // Two different reasons lead to the same result: the change request is barred because OWN holds
  // the lock and ABC is signed on, the view request because of its kind. The prints are cleared on
  // each pass, so a count of 1 belongs to that pass alone.
  for (const int request : {ui::ChangeRecord, ui::ViewRecord}) {
    runs_.clear();
    ui::Driver& person = open(request, d.LimitID);
    for (const char* disabled : {"?JCL:ReportTitle", "?JCL:USERID", "?JCL:LOCKED", "?LoadDefaults", "?JobsRange",
                                 "?JCL:SUMMARYTYPE", "?JCL:PAGINATEJOBS"})
      EXPECT_FALSE(enabled(person, disabled)) << request << " " << disabled;
    // These buttons stay available because leaving the form and printing do not need the right to
    // change the definition.
    for (const char* on : {"?OK", "?Cancel", "?SaveAndPrint"}) EXPECT_TRUE(enabled(person, on)) << request << " " << on;
    must(person.press("?SaveAndPrint"));
    ASSERT_EQ(runs_.size(), 1u) << request;
    EXPECT_EQ(runs_[0].storedTitle, "Mine");
    must(person.press("?OK"));
    must(person.wait());
    EXPECT_EQ(static_cast<std::int32_t>(stored(d.LimitID).MODIFYDATE), kJan5) << request << ": nothing written";
  }

  // The same row and the same request as in the first pass; only the user differs, so it is the
  // owner's name that opens the fields.
  ui::Driver& owner = open(ui::ChangeRecord, d.LimitID, "OWN");
  EXPECT_TRUE(enabled(owner, "?JCL:ReportTitle")) << "its owner may change it";
  cancelForm(owner);
}

}  // namespace
}  // namespace vltjc::testing
