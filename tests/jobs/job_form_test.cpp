// The job form, driven as a person works it: each request, the read-only
// user, the new job's ID and defaults, and what the form shows when it opens.
#include "jobs/job_form.h"
#include "jobs/jobs_module.h"

#include <fstream>
#include <tuple>

#include <gtest/gtest.h>

#include "jobs_fixture.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/warnings.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::operator""_d;
using vlt::testing::must;
namespace ui = vlt::ui;

// Opens the job form with a given request and works it through a window driver, checking what it
// shows and what it leaves in the files. The fixture stores one job, J10001; open() fetches a
// named job into the shared JCH buffer, sets the global request and runs the form. The form's
// response reaches response_ when the form returns, so tests close it and wait before they read
// it. Tests often change the job, the company or the user in the file first and then open the
// form, which picks the change up.
class JobForm : public JobsCompany {
 protected:
  JobForm() {
    addJob([](JCHeaderRecord& j) {
      j.JobID = "J10001";
      j.JobName = "Harbor Bridge Rehabilitation Phase Two North";  // 44 characters
      j.CustomerID = 118;
      // The amounts give distinct differences: 112,500.50 less 100,000 is 12,500.50 in changes,
      // and 5,000 less 1,250.25 leaves 3,749.75 retained.
      j.OriginalContract = 100000_d;
      j.CurrentContract = 112500.50_d;
      j.Retained = 5000_d;
      j.RetentionReconciled = 1250.25_d;
      j.Active = 1;
      j.BillingType = "B";
      j.DepartmentID = "00";
    });
  }

  // The form with a request, on the stored job when one is named.
  void open(int request, const std::string& job = {}, std::int32_t limit = 0) {
    // The arguments are captured by value, so the session's function has its own copies and
    // doesn't depend on this call's parameters.
    must(driver_->start([this, request, job, limit] {
      // Set on each opening, so a marker passed by one opening is back to 0 for the next unless it
      // is given again.
      vlt::suite::GlobalReportLimit() = limit;
      if (!job.empty()) {
        ASSERT_EQ(JCHeader.ensureOpen(), 0);
        JCH.JobID = job;
        ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      }
      ui::GLOBALREQUEST() = request;
      UpdateJCHeader();
      // Runs after the form has closed. While the form is open, response_ still holds the value
      // from before.
      response_ = ui::GLOBALRESPONSE();
    }));
  }
  // Gives the control's value, which suits entry fields. The formatted amounts are read with
  // text() instead.
  std::string shown(const char* name) { return control(name).value; }
  // As the control shows it, through its picture.

  int response_ = 0;
};

TEST_F(JobForm, InsertPrimesDefaultsTakesTheNextIDAndWritesNoJobBeforeOK) {
  open(ui::InsertRecord);
  EXPECT_EQ(title(), "Adding a Job  (New)");
  EXPECT_EQ(shown("?JCH:JobID"), "100100");
  EXPECT_TRUE(control("?JCH:Active").checked);
  EXPECT_TRUE(control("?JCH:PrintBonding").checked);
  EXPECT_EQ(shown("?JCH:IncomeControl"), "4000-00");
  EXPECT_TRUE(control("?JCH:JobID").enabled);
  // A new job has no stored budget lines to print from, and the button is off. The change test
  // below finds it on.
  EXPECT_FALSE(control("?PrintSubcontract").enabled);
  EXPECT_EQ(companyRecord().NextJobID.str(), "100101");  // advanced while the form is open
  EXPECT_EQ(rows(JCHeader), 1);                          // and no row for the new job yet

  must(driver_->press("?Cancel"));  // no question: the ID goes back
  must(driver_->wait());
  EXPECT_TRUE(warnings_.raised().empty());
  EXPECT_EQ(response_, ui::RequestCancelled);
  // The counter was advanced to 100101 on opening, so cancelling has to put 100100 back.
  EXPECT_EQ(companyRecord().NextJobID.str(), "100100");
  EXPECT_EQ(rows(JCHeader), 1);

  // The second insert is offered 100100 again, as the stored job below shows. This would fail if
  // the cancelled form had used up the number.
  open(ui::InsertRecord);
  must(driver_->type("?JCH:JobName", "Depot"));
  must(driver_->press("?OK"));
  must(driver_->wait());
  EXPECT_EQ(response_, ui::RequestCompleted);
  const JCHeaderRecord saved = storedJob("100100");
  EXPECT_EQ(saved.JobName.str(), "Depot");
  // These defaults weren't entered in the test, so they must come from the form's own priming of a
  // new job.
  EXPECT_EQ(saved.CompletionStatus.str(), "E");
  EXPECT_EQ(saved.PayrollNumber, 1);
  EXPECT_EQ(saved.CertifiedJob, 1);
  EXPECT_EQ(companyRecord().NextJobID.str(), "100101");
  // One row for two openings: the cancelled insert logged nothing.
  ASSERT_EQ(rows(USERLOG), 1);
  ASSERT_EQ(USERLOG.setFileOrder(), 0);
  ASSERT_EQ(USERLOG.next(), 0);
  EXPECT_EQ(USL.Description.str(), "Added job (100100) Depot");
}

// The numbering moves past the IDs stored jobs have: the form offers the
// first free one, without a message.
TEST_F(JobForm, TheProposedIDPassesOverTheIDsStoredJobsHave) {
  addJob([](JCHeaderRecord& j) {
    j.JobID = "J10002";
    j.JobName = "Second";
  });
  // The counter points at an ID that is taken, and so is the one after it. The form has to pass
  // J10001 and J10002 and offer J10003, keeping the letter and counting up the digits.
  changeCompany([](SystemsRecord& c) { c.NextJobID = "J10001"; });
  open(ui::InsertRecord);
  // A message on top would have the kind "message", so this shows that passing over the taken IDs
  // is silent.
  ASSERT_EQ(driver_->top()->kind, "window") << driver_->top()->title;
  EXPECT_EQ(shown("?JCH:JobID"), "J10003");
  EXPECT_EQ(companyRecord().NextJobID.str(), "J10004");
  must(driver_->press("?Cancel"));
  must(driver_->wait());
  // What is given back is the ID offered, J10003, and not the J10001 the counter held before the
  // form opened.
  EXPECT_EQ(companyRecord().NextJobID.str(), "J10003");  // given back
}

TEST_F(JobForm, ChangeShowsTheCaptionCutTo40AndTheIDCannotBeEdited) {
  open(ui::ChangeRecord, "J10001");
  // The cut applies to ID and name together: "J10001 - " takes 9 of the 40 characters and leaves
  // 31 for the name.
  EXPECT_EQ(title(), "Changing a Job  (J10001 - Harbor Bridge Rehabilitation Ph)");
  EXPECT_FALSE(control("?JCH:JobID").enabled);
  EXPECT_TRUE(control("?PrintSubcontract").enabled);
  EXPECT_EQ(shown("?CustomerName"), "Acme Builders");
  EXPECT_EQ(shown("?Customer2Name"), "");  // customer 0: none
  // Each list shows on its own tab.
  EXPECT_TRUE(control("?LIST:5").visible);
  EXPECT_FALSE(control("?BROWSE:2").visible);
  must(driver_->pickTab("?Tab2"));
  EXPECT_FALSE(control("?LIST:5").visible);
  EXPECT_TRUE(control("?BROWSE:2").visible);
  must(driver_->pickTab("?Tab1"));
  must(driver_->type("?JCH:JobName", "Harbor Bridge"));
  must(driver_->press("?OK"));
  must(driver_->wait());
  EXPECT_EQ(response_, ui::RequestCompleted);
  EXPECT_EQ(storedJob("J10001").JobName.str(), "Harbor Bridge");
  // Changing one field gives one log row. It names the old value in full, not as cut for the
  // caption.
  ASSERT_EQ(rows(USERLOG), 1);
  ASSERT_EQ(USERLOG.setFileOrder(), 0);
  ASSERT_EQ(USERLOG.next(), 0);
  EXPECT_EQ(USL.Description.str(),
            "Job J10001: Changed Job Name from Harbor Bridge Rehabilitation Phase Two North to Harbor Bridge");
}

TEST_F(JobForm, ViewIsReadOnlyOpensNothingAndOKClosesWithoutSaving) {
  open(ui::ViewRecord, "J10001");
  EXPECT_EQ(title(), "Viewing a Job");
  EXPECT_TRUE(control("?JCH:JobName").readOnly);
  EXPECT_FALSE(control("?RECALCCURRENTCONTRACT").enabled);
  EXPECT_FALSE(control("?Managers").enabled);
  EXPECT_FALSE(control("?INSERT:9").visible);  // the lists have no update buttons
  // The button can be pressed, but the title and the window count below show that no second window
  // opened.
  must(driver_->press("?LookupCustomer"));
  EXPECT_EQ(title(), "Viewing a Job");  // no pick list opened
  EXPECT_EQ(driver_->windows().size(), 1u);
  must(driver_->press("?OK"));
  must(driver_->wait());
  // OK on a viewed job answers as cancelled, so the caller isn't told that something changed.
  EXPECT_EQ(response_, ui::RequestCancelled);
  EXPECT_EQ(companyRecord().NextJobID.str(), "100100");
}

TEST_F(JobForm, DeleteAsksAndRemovesTheJob) {
  // The reply is set up before the form opens, because the question comes during opening and no
  // button is pressed in this test.
  warnings_.answer(ui::warning::ConfirmDelete, ui::button::OK);
  open(ui::DeleteRecord, "J10001");
  must(driver_->wait());
  EXPECT_EQ(warnings_.numbers(), std::vector<int>{ui::warning::ConfirmDelete});
  EXPECT_EQ(response_, ui::RequestCompleted);
  // The fixture stored a single job, so an empty file means it was deleted.
  EXPECT_EQ(rows(JCHeader), 0);
}

TEST_F(JobForm, AReadOnlyUserOnlyLooks) {
  signOn("RO1");
  // Insert and delete are refused with a message in place of the form, and once it is answered the
  // call ends as cancelled. Insert is opened without a job because there is no stored record to
  // fetch.
  for (const int request : {ui::InsertRecord, ui::DeleteRecord}) {
    open(request, request == ui::DeleteRecord ? "J10001" : "");
    ASSERT_EQ(driver_->top()->kind, "message");
    EXPECT_EQ(driver_->top()->title, "Access Denied");
    EXPECT_EQ(must(driver_->control("?Text")).text, "Your user access level is insufficient to make changes to Jobs.");
    must(driver_->answer("OK"));
    must(driver_->wait());
    EXPECT_EQ(response_, ui::RequestCancelled);
  }
  // A change request isn't refused: the form turns it into a view, with the view's title and
  // read-only fields.
  open(ui::ChangeRecord, "J10001");
  EXPECT_EQ(title(), "Viewing a Job");
  EXPECT_TRUE(control("?JCH:JobName").readOnly);
  must(driver_->press("?OK"));
  EXPECT_EQ(rows(JCHeader), 1);
  // The refused insert must not have taken an ID from the company's counter.
  EXPECT_EQ(companyRecord().NextJobID.str(), "100100");
}

TEST_F(JobForm, TheOverviewMarkerHidesJobOverviewAndUserOptionsHideTabs) {
  // The value is passed in the global report limit. The later opening leaves it at 0 and the
  // overview is visible again.
  open(ui::ChangeRecord, "J10001", 7777);
  EXPECT_FALSE(control("?JobOverview").visible);
  must(driver_->press("?Cancel"));
  USERFILE.clear();
  USR.USERID = "ADM";
  ASSERT_EQ(USERFILE.fetch(USERFILEFile::KEYUSERID), 0);
  // The characters stand for tabs by position. Here the first and the tenth are 0, so Tab1 and
  // Tab10 are hidden, while the second is 1 and Tab2 stays.
  USR.Options = "01111111101";
  ASSERT_EQ(USERFILE.update(), 0);
  open(ui::ChangeRecord, "J10001");
  EXPECT_TRUE(control("?JobOverview").visible);
  EXPECT_FALSE(control("?Tab1").visible);
  EXPECT_FALSE(control("?Tab10").visible);
  EXPECT_TRUE(control("?Tab2").visible);
}

TEST_F(JobForm, BillingTypeDecidesThePhaseGroupDatesAndImport) {
  struct Case {
    const char* type;
    // b, a and u say which phase group shows. The totals flag also covers the renumber button, and
    // contractDate picks one of two date fields.
    bool b, a, u, import, contractDate, totals;
  };
  // Import follows the phase groups: B, A and U have it. Totals don't: type "T" hides them, but a
  // job with no type still shows them.
  for (const Case& c : {Case{"B", true, false, false, true, true, true}, Case{"A", false, true, false, true, false, true},
                        Case{"U", false, false, true, true, true, true}, Case{"T", false, false, false, false, true, false},
                        Case{"", false, false, false, false, true, true}}) {
    JCHeader.clear();
    JCH.JobID = "J10001";
    ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    JCH.BillingType = c.type;
    ASSERT_EQ(JCHeader.update(), 0);
    open(ui::ChangeRecord, "J10001");
    must(driver_->pickTab("Billing &Phases"));
    SCOPED_TRACE(std::string("billing type \"") + c.type + "\"");
    EXPECT_EQ(control("?PhasesAJB").visible, c.b);
    EXPECT_EQ(control("?PhasesDraw").visible, c.a);
    EXPECT_EQ(control("?PhasesUPB").visible, c.u);
    EXPECT_EQ(control("?ImportPhases").visible, c.import);
    EXPECT_EQ(control("?JCH:ContractDate").visible, c.contractDate);
    // The two date fields take each other's place, so exactly one of them shows. The second one
    // appears for type "A".
    EXPECT_EQ(control("?JCH:ArchitectContractDate:2").visible, !c.contractDate);
    EXPECT_EQ(control("?LOC:TOTALCONTRACTAMOUNT").visible, c.totals);
    EXPECT_EQ(control("?RenumberPhases").visible, c.totals);
    if (std::string(c.type) == "A") {
      // Tracking change orders by scheduled value shows them in the list.
      auto headers = [this] {
        // A column of zero width counts as hidden and is noted as "-". Its place in the list is
        // kept, so the comparison also checks the column order.
        std::vector<std::string> shown;
        for (const ui::ColumnSnapshot& column : control("?PHASELISTDRAW").columns)
          shown.push_back(column.width > 0 ? column.header : "-");
        return shown;
      };
      EXPECT_EQ(headers(), (std::vector<std::string>{"Phase", "Description", "Scheduled Value", "-", "-"}));
      // The headers change as soon as the box is checked, without saving or reopening: the one
      // value column becomes three.
      must(driver_->check("?JCH:ChangeOrdersInPhase", true));
      EXPECT_EQ(headers(), (std::vector<std::string>{"Phase", "Description", "Original Contract", "Change Orders",
                                                      "Current Contract"}));
    }
    must(driver_->press("?Cancel"));
  }
}

TEST_F(JobForm, DisplayValuesCustomerAndDepartmentNames) {
  ARCust.clear();
  ARC.CustomerID = 300;
  // The form shows the first 40 characters, so the expected name below ends in "Mountain" and
  // loses "s Inc".
  ARC.CustomerName = "Zenith Corporation of the Rocky Mountains Inc";  // 45 characters
  ASSERT_EQ(ARCust.insert(), 0);
  JCHeader.clear();
  JCH.JobID = "J10001";
  ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
  JCH.CustomerID2 = 300;
  ASSERT_EQ(JCHeader.update(), 0);
  JCCost.clear();
  JCC.JobID = "J10001";
  JCC.EntryMask = "010100L";
  // The single budget line makes the total 90,000. The anticipated profit is the current contract
  // less this: 112,500.50 - 90,000 = 22,500.50.
  JCC.CurrentBudget = 90000_d;
  ASSERT_EQ(JCCost.ensureOpen(), 0);
  ASSERT_EQ(JCCost.insert(), 0);

  ASSERT_EQ(Access_JCCOH.ensureOpen(), 0);
  // Stored out of number order on purpose, so that the snapshot read below can show it keeps the
  // order in which the rows were stored.
  for (const char* number : {"CO-2", "CO-1"}) {
    Access_JCCOH.clear();
    JCCOH.JobID = "J10001";
    JCCOH.ChangeOrderID = number;
    ASSERT_EQ(Access_JCCOH.insert(), 0);
  }

  open(ui::ChangeRecord, "J10001");
  EXPECT_EQ(text("?ApprovedChanges"), "12,500.50");
  EXPECT_EQ(text("?TOTALCURRENTBUDGET:2"), "90,000.00");
  EXPECT_EQ(text("?ANTICIPATEDPROFIT"), "22,500.50");
  EXPECT_EQ(text("?RETENTIONREMAINING"), "3,749.75");
  EXPECT_EQ(shown("?CustomerName"), "Acme Builders");
  EXPECT_EQ(shown("?Customer2Name"), "Zenith Corporation of the Rocky Mountain");
  EXPECT_EQ(shown("?DepartmentName"), "Construction");
  EXPECT_TRUE(control("?JCH:DepartmentID").enabled);
  must(driver_->press("?Cancel"));
  must(driver_->wait());
  // What the form left for the windows it opens: the department's place in
  // the accounts and the job's change orders as they were.
  std::vector<std::string> snapshot;
  int start = 0, digits = 0;
  // The module's data is read through inSession, after the form has closed, so the test sees what
  // stays behind for other windows.
  inSession([&] {
    const JobsModule& module = jobsModule();
    start = module.DeptSegmentStart;
    digits = module.DeptSegmentDigits;
    for (std::size_t i = 1; i <= module.ChangeOrderIDQ.records(); ++i)
      snapshot.push_back(module.ChangeOrderIDQ.get(i)->ChangeOrderID.str());
  });
  EXPECT_EQ(start, 4);
  EXPECT_EQ(digits, 2);
  EXPECT_EQ(snapshot, (std::vector<std::string>{"CO-2", "CO-1"}));

  // A missing customer shows no name; no department segment disables the department.
  changeCompany([](SystemsRecord& c) { c.AccountFormat = 0; });
  JCHeader.clear();
  JCH.JobID = "J10001";
  ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
  // No customer 999 is stored. The form must still open and leave the name empty.
  JCH.CustomerID = 999;
  ASSERT_EQ(JCHeader.update(), 0);
  open(ui::ChangeRecord, "J10001");
  EXPECT_EQ(shown("?CustomerName"), "");
  EXPECT_FALSE(control("?JCH:DepartmentID").enabled);
  EXPECT_FALSE(control("?LookupDepartment").enabled);
}

TEST_F(JobForm, OpeningOffersTheJobsDropListValuesExactlyAndMakesTheCaptionsRowOnce) {
  ASSERT_EQ(DropList.ensureOpen(), 0);
  DropList.clear();
  DPL.FieldName = "JCH County";
  // The job's county is "lake". Matching is by exact case, so the stored "Lake" doesn't cover it
  // and a second value is added.
  DPL.StringVal = "Lake";
  ASSERT_EQ(DropList.insert(), 0);
  JCHeader.clear();
  JCH.JobID = "J10001";
  ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
  JCH.County = "lake";
  JCH.Salesman = "Dana Ruiz";
  ASSERT_EQ(JCHeader.update(), 0);

  // The second opening finds the values and the captions row already there and must add none.
  for (int opening = 0; opening < 2; ++opening) {
    open(ui::ChangeRecord, "J10001");
    must(driver_->press("?Cancel"));
    must(driver_->wait());
  }
  EXPECT_EQ(rows(DropList), 3);  // "Lake", then "lake" and "Dana Ruiz" once each
  EXPECT_EQ(rows(UserDef), 1);
  open(ui::ChangeRecord, "J10001");
  // The list offers the values of its own field. "Dana Ruiz" belongs to the salesman list and
  // doesn't appear here.
  EXPECT_EQ(control("?JCH:County").choices, (std::vector<std::string>{"Lake", "lake"}));
}

TEST_F(JobForm, TheWizardFlagComesFromTheSuiteSettingsAndTurnsTheSheetIntoPages) {
  // Points the settings at the test's folder, where the file isn't written yet. Without it the
  // form opens with ordinary tabs.
  vlt::suite::setINIPATH(company_.folder());
  open(ui::ChangeRecord, "J10001");
  EXPECT_FALSE(control("?BACK").visible);
  EXPECT_FALSE(control("?CURRENTTAB").wizard);
  EXPECT_EQ(control("?OK").text, "&OK");
  must(driver_->press("?Cancel"));

  // The stream is a temporary that closes at the end of the statement, so the text is in the file
  // before the form opens.
  std::ofstream(company_.folder() / "VTSetup.ini") << "[Korrind Veltrane]\nJobEntryWizard=1\n";
  open(ui::ChangeRecord, "J10001");
  // The path is put back once the form has opened. The wizard checks below still hold, so the
  // setting was read during opening.
  vlt::suite::setINIPATH({});
  EXPECT_TRUE(control("?CURRENTTAB").wizard);
  EXPECT_EQ(control("?OK").text, "&Finish");
  // On the first page there is nothing to go back to, and finishing isn't open yet, so Next is the
  // one way on.
  EXPECT_FALSE(control("?OK").enabled);
  EXPECT_TRUE(control("?BACK").visible);
  EXPECT_FALSE(control("?BACK").enabled);
  EXPECT_TRUE(control("?NEXT").enabled);
  EXPECT_TRUE(control("?REQUIREDFIELD1").visible);
  EXPECT_EQ(shown("?TABTITLE"), "General");
  EXPECT_FALSE(driver_->pickTab("?Tab2"));  // no headers to click
  // Unchecking the box turns the pages back into tabs in the open form. The pickTab that failed
  // above succeeds after it.
  must(driver_->check("?ENTRYWIZARD", false));
  EXPECT_FALSE(control("?CURRENTTAB").wizard);
  EXPECT_EQ(control("?OK").text, "&OK");
  EXPECT_FALSE(control("?REQUIREDFIELD1").visible);
  must(driver_->pickTab("?Tab2"));
}

TEST_F(JobForm, ListsAndLookupsOpenTheirFormsForTheJob) {
  open(ui::ChangeRecord, "J10001");
  // Weight 400 is regular type and 700 is bold. The tab turns bold once the job has a note, which
  // is checked again after the insert.
  EXPECT_EQ(control("?Tab9").font->weight, 400);
  must(driver_->pickTab("?Tab9"));
  must(driver_->press("?INSERT:4"));
  EXPECT_EQ(title(), "Adding a Note");
  must(driver_->type("?NOTE:Heading", "Permit"));
  must(driver_->press("OK"));
  EXPECT_EQ(vlt::testing::columnTexts(control("?LIST:3"), 3), std::vector<std::string>{"Permit"});
  EXPECT_EQ(control("?Tab9").font->weight, 700);

  // The Insert key in a drop list adds a value to its list.
  must(driver_->key("Insert", "?JCH:Salesman"));
  // The same form fills the list for whichever field had the focus. The stored row below carries
  // "JCH Salesman" as its field name.
  EXPECT_EQ(title(), "Adding a List Value");
  must(driver_->type("?DPL:StringVal", "Zoe Park"));
  must(driver_->press("OK"));
  EXPECT_EQ(control("?JCH:Salesman").choices, std::vector<std::string>{"Zoe Park"});

  must(driver_->pickTab("?Tab1"));
  must(driver_->press("?LookupCustomer"));
  EXPECT_EQ(title(), "Select a Customer");
  // Picks count from 1, and the second row is Bayside Homes, customer 205. The name on the form
  // must follow the new number.
  must(driver_->pick("?Browse:1", 2));
  must(driver_->press("&Select"));
  EXPECT_EQ(shown("?JCH:CustomerID"), "205");
  EXPECT_EQ(shown("?CustomerName"), "Bayside Homes");
  // Cancelling drops the change of customer, but the note and the list value were saved by their
  // own forms and are still found below.
  must(driver_->press("?Cancel"));
  must(driver_->wait());

  Notes.clear();
  NOTE.JobID = "J10001";
  ASSERT_EQ(Notes.ensureOpen(), 0);
  // Starts at the job's first note by key, so the next read returns the one just added. Its job ID
  // and user weren't entered; the form filled them in.
  ASSERT_EQ(Notes.setFrom(NotesFile::KEYJOBID), 0);
  ASSERT_EQ(Notes.next(), 0);
  EXPECT_EQ(NOTE.JobID.str(), "J10001");
  EXPECT_EQ(NOTE.UserID.str(), "ADM");
  DropList.clear();
  ASSERT_EQ(DropList.ensureOpen(), 0);
  ASSERT_EQ(DropList.setFileOrder(), 0);
  ASSERT_EQ(DropList.next(), 0);
  EXPECT_EQ(DPL.FieldName.str(), "JCH Salesman");
  EXPECT_EQ(DPL.StringVal.str(), "Zoe Park");
}

// The six drop lists of the job: a value typed (or picked) and left lets one
// OK save; Enter in the list takes the value and moves on instead of saving.
struct JobCombo {
  // tab and use find the drop list on the form, and stored reads the field it fills from a saved
  // job. A plain function pointer is enough because the lambdas capture nothing.
  const char* tab;
  const char* use;
  const char* next;  // where Enter's OK puts the focus; nullptr: it stays
  std::string (*stored)(const vlt::tables::JCHeaderRecord&);
};

// Adds the parameter to the fixture, so each drop list runs as a test of its own on a fresh job.
class JobFormCombo : public JobForm, public ::testing::WithParamInterface<JobCombo> {};

TEST_P(JobFormCombo, OneOKSavesAfterAValueIsTypedAndEnterMovesOnWithoutSaving) {
  const JobCombo& c = GetParam();
  open(ui::ChangeRecord, "J10001");
  must(driver_->pickTab(c.tab));
  must(driver_->type(c.use, "Typed"));
  // A value typed in a drop list has to be accepted and saved by the same press. A second OK must
  // not be needed.
  must(driver_->press("?OK"));
  must(driver_->wait());
  EXPECT_EQ(response_, ui::RequestCompleted) << "one OK after typing did not save";
  EXPECT_EQ(c.stored(storedJob("J10001")), "Typed");

  open(ui::ChangeRecord, "J10001");
  must(driver_->pickTab(c.tab));
  must(driver_->type(c.use, "Entered"));
  must(driver_->key("Enter", c.use));
  // A window still on top means the form didn't close. The stored value, still "Typed", shows that
  // nothing was saved either.
  ASSERT_TRUE(driver_->top().has_value()) << "Enter in the list saved the job";
  EXPECT_EQ(c.stored(storedJob("J10001")), "Typed");
  // With no next control named, the focus must stay on the list itself.
  EXPECT_TRUE(control(c.next ? c.next : c.use).focused);
  must(driver_->press("?OK"));
  must(driver_->wait());
  EXPECT_EQ(response_, ui::RequestCompleted);
  EXPECT_EQ(c.stored(storedJob("J10001")), "Entered");
}

// Focus doesn't always land on another entry: after the foreman it goes to the list on the same
// tab. The classification list is the one case that keeps the focus.
INSTANTIATE_TEST_SUITE_P(
    TheSixLists, JobFormCombo,
    ::testing::Values(
        JobCombo{"?Tab1", "?JCH:Classification", nullptr, [](const vlt::tables::JCHeaderRecord& j) { return vlt::clip(j.Classification.str()); }},
        JobCombo{"?Tab4", "?JCH:ConstructionClass", "?JCH:CertifiedJob", [](const vlt::tables::JCHeaderRecord& j) { return vlt::clip(j.ConstructionClass.str()); }},
        JobCombo{"?Tab9", "?JCH:Salesman", "?JCH:Foreman", [](const vlt::tables::JCHeaderRecord& j) { return vlt::clip(j.Salesman.str()); }},
        JobCombo{"?Tab9", "?JCH:Foreman", "?LIST:3", [](const vlt::tables::JCHeaderRecord& j) { return vlt::clip(j.Foreman.str()); }},
        JobCombo{"?Tab5", "?JCH:GoverningRegion", "?JCH:County", [](const vlt::tables::JCHeaderRecord& j) { return vlt::clip(j.GoverningRegion.str()); }},
        JobCombo{"?Tab5", "?JCH:County", "?JCH:TaxID", [](const vlt::tables::JCHeaderRecord& j) { return vlt::clip(j.County.str()); }}));

TEST_F(JobForm, TheTextCaseMenuWorksOnDropListsAsOnEntries) {
  open(ui::ChangeRecord, "J10001");
  must(driver_->pickTab("?Tab5"));
  // Holding Ctrl while clicking the field opens the menu of text cases.
  must(driver_->key("Ctrl+MouseLeft", "?JCH:County"));
  ASSERT_EQ(driver_->top()->kind, "menu");
  must(driver_->pickMenu("ALL CAPS"));
  must(driver_->type("?JCH:County", "lake"));
  EXPECT_EQ(shown("?JCH:County"), "LAKE");
  must(driver_->press("?Cancel"));
  open(ui::ChangeRecord, "J10001");  // remembered for the next opening
  must(driver_->pickTab("?Tab5"));
  // The form was cancelled in between, so the choice of capitals is kept apart from the job's own
  // data.
  must(driver_->type("?JCH:County", "summit"));
  EXPECT_EQ(shown("?JCH:County"), "SUMMIT");
}

TEST_F(JobForm, AnAttachmentMakesItsTabBoldAndIsChangedThroughItsForm) {
  ASSERT_EQ(Images.ensureOpen(), 0);
  Images.clear();
  // An attachment is tied to its owner by type and ID together. The second row has the same ID
  // under another type and must stay out of the job's list.
  IMG.Type = "JCHeader";
  IMG.StringID = "J10001";
  IMG.Caption = "Site plan";
  IMG.FileName = "/srv/plans/site.pdf";
  IMG.ImageType = "PDF";
  ASSERT_EQ(Images.insert(), 0);
  Images.clear();
  IMG.Type = "ARCust";  // another table's attachment with the same identity
  IMG.StringID = "J10001";
  IMG.Caption = "Not the job's";
  IMG.FileName = "/srv/other.pdf";
  ASSERT_EQ(Images.insert(), 0);

  open(ui::ChangeRecord, "J10001");
  EXPECT_EQ(control("?Tab11").font->weight, 700);
  // The job has no notes, so this tab stays regular. The bold type depends on what each tab holds.
  EXPECT_EQ(control("?Tab9").font->weight, 400);
  must(driver_->pickTab("?Tab11"));
  EXPECT_EQ(vlt::testing::columnTexts(control("?IMAGELIST"), 1), std::vector<std::string>{"Site plan"});
  // No row was picked, so the command acts on the row the list selected by itself, the single
  // attachment.
  must(driver_->press("?CHANGE:8"));
  EXPECT_EQ(title(), "Changing an Attachment");
  must(driver_->type("?IMG:Caption", "Site plan, rev. B"));
  must(driver_->press("OK"));
  EXPECT_EQ(vlt::testing::columnTexts(control("?IMAGELIST"), 1), std::vector<std::string>{"Site plan, rev. B"});
}

TEST_F(JobForm, ListsKeepTheirOrdersWithinTheJob) {
  ASSERT_EQ(PREmp.ensureOpen(), 0);
  ASSERT_EQ(JCManager.ensureOpen(), 0);
  // Stored in the order Adams, Zane, Baker. The list must show Baker, Zane, Adams: by type first,
  // with project managers before superintendents, and by last name within a type.
  const std::tuple<std::uint16_t, const char*, const char*, const char*> people[] = {
      {7, "Adams", "Ann", "Superintendent"}, {8, "Zane", "Zoe", "Project Manager"},
      {9, "Baker", "Bo", "Project Manager"}};
  for (const auto& [id, last, first, type] : people) {
    PREmp.clear();
    PRE.EMPLOYEEID = id;
    PRE.LastName = last;
    PRE.FirstName = first;
    PRE.FULLNAME = std::string(first) + " " + last;
    ASSERT_EQ(PREmp.insert(), 0);
    JCManager.clear();
    JCM.JobID = "J10001";
    JCM.EmployeeID = id;
    JCM.Type = type;
    ASSERT_EQ(JCManager.insert(), 0);
  }
  JCManager.clear();  // another job's manager stays out
  // Uses an employee who is also on the job, so a list that looked at people and not at jobs would
  // show Ann Adams twice.
  JCM.JobID = "J20002";
  JCM.EmployeeID = 7;
  JCM.Type = "Superintendent";
  ASSERT_EQ(JCManager.insert(), 0);
  ASSERT_EQ(Access_JCCOH.ensureOpen(), 0);
  for (const char* number : {"CO-3", "CO-1", "CO-2"}) {
    Access_JCCOH.clear();
    JCCOH.JobID = "J10001";
    JCCOH.ChangeOrderID = number;
    ASSERT_EQ(Access_JCCOH.insert(), 0);
  }

  open(ui::ChangeRecord, "J10001");
  EXPECT_EQ(vlt::testing::columnTexts(control("?LIST:5"), 2),
            (std::vector<std::string>{"Bo Baker", "Zoe Zane", "Ann Adams"}));
  must(driver_->pickTab("?Tab3"));
  // The rows were stored as 3, 1, 2, and the list sorts them by number.
  EXPECT_EQ(vlt::testing::columnTexts(control("?LIST"), 1), (std::vector<std::string>{"CO-1", "CO-2", "CO-3"}));
}

}  // namespace
}  // namespace vltjc::test
