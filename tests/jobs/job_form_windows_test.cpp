// The job form's wizard steps, help, the windows it hands the job to (with
// the rights they need), maps, envelopes and the notes sent to a file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "jobs/job_form.h"
#include "jobs/procedures.h"
#include "jobs_fixture.h"
#include "platform/kits/desktop_opener.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/outside_windows.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;
namespace ui = vlt::ui;
using vlt::suite::OutsideCall;

// Each test starts from one stored, active job 1001 and an empty record of outside calls. Clearing
// that record here is what lets a test compare the whole list of calls rather than search it.
class JobFormWindows : public JobsCompany {
 protected:
  JobFormWindows() {
    addJob([](JCHeaderRecord& j) {
      j.JobID = "1001";
      j.JobName = "Main Street";
      j.Address = "12 Main St";
      j.City = "Denver";
      j.State = "CO";
      j.BillingType = "B";
      j.Active = 1;
    });
    vlt::suite::clearOutsideCalls();
  }
  // The settings path lives outside the fixture, so a test that called settings() would otherwise
  // leave its folder in force for the tests after it.
  ~JobFormWindows() override { vlt::suite::setINIPATH({}); }

  // UpdateJCHeader takes its job and its request from globals, so the job is fetched into JCH and
  // ChangeRecord is set before the call. All of it runs inside the driver's start, which comes
  // back to the test while the form is still open.
  void open() {
    must(driver_->start([] {
      ASSERT_EQ(JCHeader.ensureOpen(), 0);
      JCH.JobID = "1001";
      ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      ui::GLOBALREQUEST() = ui::ChangeRecord;
      UpdateJCHeader();
    }));
  }
  std::string messageText() { return must(driver_->control("?Text")).text; }
  // Rewrites the stored row of user ADM: the fetch fills USR, the callback edits it and the update
  // stores it. The tests call this only while no form is open and open the form afterwards.
  static void changeUser(const std::function<void(USERFILERecord&)>& change) {
    ASSERT_EQ(USERFILE.ensureOpen(), 0);
    USERFILE.clear();
    USR.USERID = "ADM";
    ASSERT_EQ(USERFILE.fetch(USERFILEFile::KEYUSERID), 0);
    change(USR);
    ASSERT_EQ(USERFILE.update(), 0);
  }
  // Writes the settings file anew, so lines from an earlier call do not survive. The temporary
  // stream closes at the end of its statement, which puts the text on disk before the path is
  // pointed at the folder.
  void settings(const std::string& lines) {
    std::ofstream(company_.folder() / "VTSetup.ini") << "[Korrind Veltrane]\n" << lines;
    vlt::suite::setINIPATH(company_.folder());
  }
  // The state the wizard shows: step title, Back, Next, Finish enabled.
  struct Step {
    std::string title;
    bool back, next, finish;
    friend bool operator==(const Step&, const Step&) = default;
  };
  // Finish has no button of its own: the wizard uses ?OK for it, so the last flag is read from
  // there.
  Step step() {
    return {control("?TABTITLE").value, control("?BACK").enabled, control("?NEXT").enabled, control("?OK").enabled};
  }
};

TEST_F(JobFormWindows, TheWizardWalksTheVisibleTabsAndFinishesOnTheLastOne) {
  changeUser([](USERFILERecord& u) { u.Options = "10111111110"; });  // no Budget, no Attachments
  settings("JobEntryWizard=1\n");
  open();
  EXPECT_EQ(step(), (Step{"General", false, true, false}));
  EXPECT_EQ(control("?OK").text, "&Finish");
  must(driver_->press("?NEXT"));
  EXPECT_EQ(step(), (Step{"Change Orders", true, true, false}));
  EXPECT_TRUE(control("?LIST").visible);  // the step's tab is in front
  // With two of the eleven tabs withheld, nine steps remain. Change Orders is the second, so six
  // more presses reach the eighth, Notes, and one further press the ninth.
  for (int i = 0; i < 6; ++i) must(driver_->press("?NEXT"));
  EXPECT_EQ(step(), (Step{"Notes", true, true, false}));
  must(driver_->press("?NEXT"));
  EXPECT_EQ(step(), (Step{"User Defined", true, false, true}));  // the last step the user has
  must(driver_->press("?BACK"));
  EXPECT_EQ(step(), (Step{"Notes", true, true, false}));
  // Notes is step eight, so seven presses of Back reach step one. One press fewer would stop at
  // Change Orders, where Back is still enabled.
  for (int i = 0; i < 7; ++i) must(driver_->press("?BACK"));
  EXPECT_EQ(step(), (Step{"General", false, true, false}));
  finish("?Cancel");
}

// A Finish that a required field of the first step refuses brings the
// wizard back to that step, with the field to fill in front and nothing stored.
TEST_F(JobFormWindows, AFinishRefusedForTheFirstStepsFieldReturnsTheWizardToIt) {
  settings("JobEntryWizard=1\n");
  open();
  must(driver_->type("?JCH:JobName", ""));
  // Next does not check the required name, so ten presses walk from the first to the eleventh step
  // with the field blank. Only Finish refuses it.
  for (int i = 0; i < 10; ++i) must(driver_->press("?NEXT"));
  ASSERT_EQ(step(), (Step{"Attachments", true, false, true}));
  must(driver_->press("?OK"));
  EXPECT_EQ(driver_->top()->title, "Required Field");
  EXPECT_EQ(messageText(), "Job Name is Required");
  must(driver_->answer("OK"));
  EXPECT_EQ(step(), (Step{"General", false, true, false}));
  EXPECT_TRUE(control("?JCH:JobName").focused);
  finish("?Cancel");
  // JCH is shared with the form, so the job is fetched again to compare what is stored and not
  // what the form left in the buffer.
  JCH.JobID = "1001";
  ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
  EXPECT_EQ(vlt::clip(JCH.JobName.str()), "Main Street");
}

// Dropped files attach only on the wizard's Attachments step.
TEST_F(JobFormWindows, TheWizardTakesDroppedFilesOnlyOnItsAttachmentsStep) {
  settings("JobEntryWizard=1\n");
  open();
  EXPECT_TRUE(control("?Tab11").drops.empty());
  for (int i = 0; i < 10; ++i) must(driver_->press("?NEXT"));
  EXPECT_EQ(control("?TABTITLE").value, "Attachments");
  // The tab accepts the file drop type only while its step is in front. One step back empties the
  // list again, and so does leaving the wizard, although that press is made on the Attachments
  // step itself.
  EXPECT_EQ(control("?Tab11").drops, std::vector<std::string>{"~FILE"});
  must(driver_->press("?BACK"));
  EXPECT_TRUE(control("?Tab11").drops.empty());
  must(driver_->press("?NEXT"));
  must(driver_->press("?ENTRYWIZARD"));  // the wizard off: back to the General tab
  EXPECT_TRUE(control("?Tab11").drops.empty());
  finish("?Cancel");
}

TEST_F(JobFormWindows, HelpOpensTheTopicOfTheTabInFrontAndAttachmentsKeepTheLastOne) {
  open();
  // The order matters at the end. Attachments has no topic of its own and repeats the one shown
  // before it, so ?Tab9 has to stand directly before ?Tab11; with ?Tab10 there, the last expected
  // topic would be the user defined one.
  const std::vector<std::pair<const char*, const char*>> tabs = {
      {"?Tab1", "html/JC_Job_Setup.htm#jc_js_general_tab"},
      {"?Tab2", "html/JC_Job_Setup.htm#jc_js_budget_tab"},
      {"?Tab3", "html/JC_Job_Setup.htm#jc_js_change_orders_tab"},
      {"?Tab4", "html/JC_Job_Setup.htm#jc_js_job_site_tab"},
      {"?Tab5", "html/JC_Job_Setup.htm#jc_js_certification_tab"},
      {"?Tab6", "html/JC_Job_Setup.htm#jc_js_architect_tab"},
      {"?Tab7", "html/JC_Job_Setup.htm#jc_js_financing_tab"},
      {"?Tab8", "html/JC_Job_Setup.htm#jc_js_billings_phases_tab"},
      {"?Tab10", "html/JC_Job_Setup.htm#jc_js_user_defined_tab"},
      {"?Tab9", "html/JC_Job_Setup.htm#jc_js_notes_and_user_tab"},
      {"?Tab11", "html/JC_Job_Setup.htm#jc_js_notes_and_user_tab"}};
  std::vector<std::string> expected;
  for (const auto& [tab, topic] : tabs) {
    must(driver_->pickTab(tab));
    must(driver_->press("?Help"));
    expected.emplace_back(topic);
  }
  // Moving to a tab well away from the last one shows that F1 looks up the tab in front and does
  // not repeat the topic of the last Help press.
  must(driver_->pickTab("?Tab6"));
  must(driver_->key("F1"));  // the key follows the tab too
  expected.emplace_back("html/JC_Job_Setup.htm#jc_js_architect_tab");
  EXPECT_EQ(driver_->helpTopics(), expected);
  finish("?Cancel");
}

TEST_F(JobFormWindows, OverviewAndManagersNeedTheirRightsAndNameTheUser) {
  changeUser([](USERFILERecord& u) { u.UserName = "Ada Marsh"; });
  int managers = 0;
  // The override stands in for the managers' window for the rest of the test and only counts how
  // often the form opens it.
  const ProcedureOverride managerList("BrowsePREmpManager", [&] { ++managers; });
  open();
  must(driver_->press("?JobOverview"));
  EXPECT_EQ(title(), "Insufficient Access Level");
  // The two refusals name the user differently: this one shows the user name, the managers' one
  // the user ID. That is why the user is given a name that differs from ADM.
  EXPECT_EQ(messageText(), "User Ada Marsh is not allowed to access Job Costing Overviews.");
  must(driver_->answer("OK"));
  must(driver_->press("?Managers"));
  EXPECT_EQ(title(), "Insufficient Access Level");
  EXPECT_EQ(messageText(), "User ADM is not allowed to modify Employee Records.");
  must(driver_->answer("OK"));
  // A refused press has to stop before its window: no outside call is recorded and the counter
  // stays at 0.
  EXPECT_TRUE(vlt::suite::outsideCalls().empty());
  EXPECT_EQ(managers, 0);
  finish("?Cancel");

  // The rights are granted between two runs of the form, so the second run differs from the first
  // in nothing but these two flags.
  changeUser([](USERFILERecord& u) {
    u.AllowOverviews = 1;
    u.AllowEmployeeEdit = 1;
  });
  open();
  must(driver_->press("?JobOverview"));
  must(driver_->answer("OK"));  // this installation has no overview window
  must(driver_->press("?Managers"));
  EXPECT_EQ(managers, 1);
  // Exactly one call is expected. The refused press of the first run added none, and the managers'
  // window goes through the override, which is not recorded as an outside call.
  EXPECT_EQ(vlt::suite::outsideCalls(),
            (std::vector<OutsideCall>{{"OvViewJCHeader", "1001", "HideCloseAll", 7777}}));
  EXPECT_TRUE(control("?JobOverview").visible);  // the overview's marker went with it
  finish("?Cancel");
}

TEST_F(JobFormWindows, EnvelopesBondingCriticalPathAndTaxDefaultsGetTheJob) {
  std::vector<std::string> opened;
  const ProcedureOverride bonding("UpdateBondingParams", [&] { opened.push_back("bonding " + JCH.JobID.str()); });
  const ProcedureOverride path("UpdateCriticalPath",
                               [&] { opened.push_back("path " + vlt::suite::JobField().str()); });
  // Flips the flag in the form's own record, as a window changing the job behind the form's back
  // would. The notice follows only if the form looks at JCH again after the call returns.
  const ProcedureOverride tax("ChangeTaxDefaults", [&] {
    opened.push_back("tax");
    JCH.NoInsurance = JCH.NoInsurance == 1 ? 0 : 1;
  });
  open();
  for (const auto& [tab, button] : {std::pair{"?Tab4", "?PRINTENVELOPE"}, std::pair{"?Tab6", "?PRINTENVELOPEARCH"},
                                    std::pair{"?Tab7", "?PRINTENVELOPEBANK"}}) {
    must(driver_->pickTab(tab));
    must(driver_->press(button));
    must(driver_->answer("OK"));
  }
  // The third value is a table name filled out to ten characters and then the job ID: "JCHeader"
  // takes two blanks, "JCArch" and "JCBank" four each.
  EXPECT_EQ(vlt::suite::outsideCalls(), (std::vector<OutsideCall>{{"BrowseEnvelope", "", "JCHeader  1001", 0},
                                                                   {"BrowseEnvelope", "", "JCArch    1001", 0},
                                                                   {"BrowseEnvelope", "", "JCBank    1001", 0}}));
  must(driver_->pickTab("?Tab4"));
  must(driver_->press("?CPSBUTTON"));
  must(driver_->pickTab("?Tab1"));
  must(driver_->press("?UpdateBonding"));
  EXPECT_FALSE(control("?InsuranceNotice").visible);
  // NoInsurance starts at 0, so the first press makes it 1 and shows the notice, and the second
  // makes it 0 and hides it.
  must(driver_->press("?CHANGETAXBUTTON"));
  EXPECT_TRUE(control("?InsuranceNotice").visible);
  must(driver_->press("?CHANGETAXBUTTON"));
  EXPECT_FALSE(control("?InsuranceNotice").visible);
  EXPECT_EQ(opened, (std::vector<std::string>{"path 1001", "bonding 1001", "tax", "tax"}));
  finish("?Cancel");
}

TEST_F(JobFormWindows, AMapOpensTheEncodedAddressOnlyWhenThereIsOneAndTheSettingAllows) {
  // The opener mode outlasts the test, so it is kept here and put back at the end. In Record mode
  // the addresses opened are collected and can be read back.
  const vlt::kits::OpenerMode mode = vlt::kits::openerMode();
  vlt::kits::setOpenerMode(vlt::kits::OpenerMode::Record);
  vlt::kits::clearRecordedWebOpens();
  open();
  must(driver_->pickTab("?Tab7"));
  // The job has no bank address, so the press opens nothing and puts the focus on the address
  // field that would have to be filled.
  must(driver_->press("?MAPLENDER"));  // no lending institution's address
  EXPECT_TRUE(control("?JCH:BankAddress").focused);
  EXPECT_TRUE(vlt::kits::recordedWebOpens().empty());
  must(driver_->pickTab("?Tab4"));
  // This line is typed and never saved, so the map has to use what the form shows. Its characters
  // are ones that would break an address or a command: "&" becomes %26, ";" %3B, "$" %24 and the
  // parentheses %28 and %29.
  must(driver_->type("?JCH:Address2", "Unit 4 & 5; $(id)"));
  must(driver_->press("?MAPJOBSITE"));
  EXPECT_TRUE(control("?JCH:Address").focused);
  EXPECT_EQ(vlt::kits::recordedWebOpens(),
            std::vector<std::string>{"https://www.openstreetmap.org/search?query="
                                     "12%20Main%20St%2C%20Unit%204%20%26%205%3B%20%24%28id%29%2C%20Denver%2C%20CO"});
  finish("?Cancel");

  // A blank search address turns maps off; another service is used as it is given.
  vlt::kits::clearRecordedWebOpens();
  settings("MapSearchAddress=\n");
  open();
  must(driver_->pickTab("?Tab4"));
  must(driver_->press("?MAPJOBSITE"));
  EXPECT_TRUE(vlt::kits::recordedWebOpens().empty());
  finish("?Cancel");
  settings("MapSearchAddress=https://maps.example/?q=\n");
  open();
  must(driver_->pickTab("?Tab4"));
  must(driver_->press("?MAPJOBSITE"));
  // The encoded address is appended directly to the setting. "Unit 4" is absent because the first
  // run of the form was cancelled, and the blank second address line leaves no empty part between
  // the commas.
  EXPECT_EQ(vlt::kits::recordedWebOpens(), std::vector<std::string>{"https://maps.example/?q=12%20Main%20St%2C%20Denver%2C%20CO"});
  finish("?Cancel");
  vlt::kits::setOpenerMode(mode);
}

TEST_F(JobFormWindows, TheNotesAreSentWithTheJobInTheCaptionAndEveryRow) {
  const vlt::kits::OpenerMode mode = vlt::kits::openerMode();
  vlt::kits::setOpenerMode(vlt::kits::OpenerMode::Record);
  ASSERT_EQ(Notes.ensureOpen(), 0);
  // The list is filled before the form opens, so the three rows are there when the tab is picked.
  for (const char* heading : {"Permit", "Survey", "Inspection"}) {
    Notes.clear();
    NOTE.JobID = "1001";
    NOTE.Heading = heading;
    ASSERT_EQ(Notes.insert(), 0);
  }
  open();
  must(driver_->pickTab("?Tab9"));
  must(driver_->press("?SENDTO:7"));
  must(driver_->press("Save"));
  std::ifstream in(company_.folder() / "Report Export.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Five lines are the caption, one line this test does not look at, and three rows, which is why
  // the rows are read from index 2 on.
  ASSERT_EQ(lines.size(), 5u);
  // Lines end in a carriage return and a line feed. getline removes only the line feed, so the
  // carriage return stays at the end of the text.
  EXPECT_EQ(lines[0], "Notes for Job 1001 - Main Street\r");
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_NE(lines[2 + i].find(std::vector<std::string>{"Permit", "Survey", "Inspection"}[i]), std::string::npos) << i;
  finish("?Cancel");
  vlt::kits::setOpenerMode(mode);
}

}  // namespace
}  // namespace vltjc::test
