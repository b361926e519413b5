// The statement-of-compliance window, driven as a person works it: the
// contractor group, the remarks, filling addresses, the submitter lists and
// their OK rule, the exceptions list, envelopes, text case, and the job form
// that opens it and keeps or drops what was edited.
#include "jobs/compliance_window.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "jobs/job_form.h"
#include "jobs_fixture.h"
#include "platform/suite/outside_windows.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/text_case.h"
#include "platform/ui/warnings.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;
namespace ui = vlt::ui;

// Longer than the 20 characters kept for the authority's city, so a fill must cut it to "Greenwood
// Village He".
const std::string kLongCity = "Greenwood Village Heights";  // 25 characters
// Longer than the 40 characters kept for the contractor's name, so a fill must cut it to "Front
// Range Electrical Contractors of Co".
const std::string kLongVendor = "Front Range Electrical Contractors of Colorado Inc";  // 50

// The fixture stores two jobs, an address book and two exception rows, then drives the compliance
// window as the job form would. The window edits the job in the shared JCH buffer and does not
// store it; open() copies that buffer into buffer_ once the window returns, so tests compare
// buffer_ after finish(). Exceptions are different: they are written to their file while the
// window is open, and exceptionRows() reads them from there.
class Compliance : public JobsCompany {
 protected:
  Compliance() {
    addAddressBook();
    addJob([](JCHeaderRecord& j) {
      j.JobID = "1001";
      j.JobName = "Main Street";
      j.CustomerID = 300;
      j.GeneralSub = "S";
      // Provinces and countries are preset in both groups, with a different province in each,
      // because the address records filled in later supply neither. A fill that blanked them or
      // mixed up the groups would show.
      j.GeneralProvince = "Alberta";
      j.GeneralCountry = "Canada";
      j.CertProvince = "Ontario";
      j.CertCountry = "Canada";
    });
    // This job has no customer, which the test for a missing customer needs.
    addJob([](JCHeaderRecord& j) {
      j.JobID = "1002";
      j.JobName = "No owner yet";
      j.GeneralSub = "G";
    });
    addException("1001", "Carpenter", "Apprentice ratio");
    addException("2002", "Laborer", "Another job's row");
  }

  // A customer with a 25-character city, a vendor with a 50-character name
  // and an employee, each with two address lines.
  static void addAddressBook() {
    // The ASSERT macros leave only this function, so an early failure would skip the remaining
    // address records while the constructor goes on.
    ASSERT_EQ(ARCust.ensureOpen(), 0);
    ARCust.clear();
    ARC.CustomerID = 300;
    ARC.CustomerName = "Greenwood Civic Trust";
    ARC.Address = "4100 East Arapahoe Road";
    ARC.Address2 = "Suite 200";
    ARC.City = kLongCity;
    ARC.State = "CO";
    ARC.Zip = "80121";
    ASSERT_EQ(ARCust.insert(), 0);
    ASSERT_EQ(APVendor.ensureOpen(), 0);
    APVendor.clear();
    APV.VendorID = 41;
    APV.VendorName = kLongVendor;
    APV.Address = "77 Wazee Street";
    APV.Address2 = "Dock 3";
    APV.City = "Denver";
    APV.State = "CO";
    APV.Zip = "80202";
    ASSERT_EQ(APVendor.insert(), 0);
    ASSERT_EQ(PREmp.ensureOpen(), 0);
    PREmp.clear();
    PRE.EMPLOYEEID = 7;
    PRE.FULLNAME = "Dana Ruiz";
    PRE.Address = "12 Pine Court";
    PRE.Address2 = "Unit B";
    PRE.City = "Golden";
    PRE.State = "CO";
    PRE.Zip = "80401";
    ASSERT_EQ(PREmp.insert(), 0);
  }

  static void addException(const char* job, const char* exception, const char* explanation) {
    ASSERT_EQ(JCEXCEPT.ensureOpen(), 0);
    JCEXCEPT.clear();
    JCE.JOBID = job;
    JCE.Exception = exception;
    JCE.Explanation = explanation;
    ASSERT_EQ(JCEXCEPT.insert(), 0);
  }
  static void addDropListValue(const char* list, const char* value) {
    ASSERT_EQ(DropList.ensureOpen(), 0);
    DropList.clear();
    DPL.FieldName = list;
    DPL.StringVal = value;
    ASSERT_EQ(DropList.insert(), 0);
  }

  // The window on a stored job, as the job form opens it; `buffer_` is the
  // job record as the window leaves it.
  void open(const std::string& job, int request = ui::ChangeRecord, std::function<void(JCHeaderRecord&)> edit = {}) {
    // The lambda captures copies because it is still running, waiting in the window, after open()
    // has returned; references to these parameters would dangle by then.
    must(driver_->start([this, job, request, edit] {
      ASSERT_EQ(JCHeader.ensureOpen(), 0);
      JCHeader.clear();
      JCH.JobID = job;
      ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      // Changes the record in memory only. The stored job stays as the fixture wrote it, so a test
      // can open the same job several times with different values.
      if (edit) edit(JCH);
      ui::GLOBALREQUEST() = request;
      ComplianceWindow();
      // Runs only after the window has closed, so buffer_ is out of date until finish() has
      // returned.
      buffer_ = JCH;
    }));
  }
  // Expects a single OK to close the window. If a submitter list was the last to take a value,
  // that OK only moves the focus, so the test has to press one more before calling this.
  void finish() {
    must(driver_->press("?OK"));
    must(driver_->wait());
    ASSERT_TRUE(driver_->finished());
  }
  std::string messageText() { return control("?Text").text; }
  // Types into a field; a submitter value the list does not offer brings
  // up the drop-list form, which is left without adding it.
  void typeInto(const char* field, const std::string& text) {
    must(driver_->type(field, text));
    // Leaving the form with Cancel keeps the typed text in the field and adds nothing to the list,
    // so the same value brings the form up again next time.
    if (title() == "Adding a List Value") must(driver_->press("Cancel"));
  }
  static std::vector<std::string> exceptionRows(const std::string& job) {
    std::vector<std::string> rows;
    EXPECT_EQ(JCEXCEPT.ensureOpen(), 0);
    JCEXCEPT.clear();
    JCE.JOBID = job;
    // Positions by job and then reads on until another job's ID turns up or the file ends. A job
    // without rows gives an empty list, and a row without an explanation ends in a bare "|".
    if (JCEXCEPT.setFrom(JCEXCEPTFile::KEYJOBID) != 0) return rows;
    while (JCEXCEPT.next() == 0 && JCE.JOBID.str() == job)
      rows.push_back(JCE.Exception.str() + "|" + JCE.Explanation.str());
    return rows;
  }

  JCHeaderRecord buffer_{};
};

TEST_F(Compliance, TheContractorGroupIsEnabledForASubcontractorOnly) {
  // The empty value stands for a job where neither choice was made; it must disable the group just
  // as "G" does.
  for (const auto& [stored, enabled] : {std::pair{"S", true}, std::pair{"G", false}, std::pair{"", false}}) {
    // The init-capture copies the structured binding, so the lambda does not depend on the loop
    // variable itself.
    open("1001", ui::ChangeRecord, [stored = stored](JCHeaderRecord& j) { j.GeneralSub = stored; });
    EXPECT_EQ(control("?JCH:GeneralContractorName").enabled, enabled) << stored;
    EXPECT_EQ(control("?FillGeneral").enabled, enabled) << stored;
    finish();
  }
  open("1001");
  must(driver_->pickRadio("My Company is the General Contractor"));
  EXPECT_FALSE(control("?JCH:GeneralCity").enabled);
  // The driver refuses to type into a disabled field, so the failed result is the expected one.
  EXPECT_FALSE(driver_->type("?JCH:GeneralCity", "Boulder").ok());
  must(driver_->pickRadio("My Company is the Subcontractor (GC Information Below)"));
  EXPECT_TRUE(control("?JCH:GeneralCity").enabled);
  must(driver_->pickRadio("My Company is the General Contractor"));
  finish();
  EXPECT_EQ(buffer_.GeneralSub.str(), "G");
}

TEST_F(Compliance, TheRemarksLineTakes255CharactersAndTheExpandedBoxAll300) {
  // Two letters make the cut visible: the first 255 characters are 250 times r and 5 times s, and
  // the full 300 end in 50 times s.
  const std::string remarks = std::string(250, 'r') + std::string(50, 's');
  open("1001");
  EXPECT_FALSE(control("?JCH:CertifiedRemarks").visible);
  EXPECT_EQ(control("?ExpandRemarks").text, ">>");
  EXPECT_EQ(control("?ExpandRemarks").tip, "Expand Certified Remarks field");
  must(driver_->type("?JCH:CertifiedRemarks:2", remarks));
  EXPECT_EQ(control("?JCH:CertifiedRemarks:2").value, remarks.substr(0, 255));

  must(driver_->press("?ExpandRemarks"));
  EXPECT_TRUE(control("?JCH:CertifiedRemarks").focused);
  EXPECT_FALSE(control("?JCH:CertifiedRemarks:2").visible);
  EXPECT_EQ(control("?ExpandRemarks").text, "<<");
  EXPECT_EQ(control("?ExpandRemarks").tip, "Contract Certified Remarks field");
  must(driver_->type("?JCH:CertifiedRemarks", remarks));
  // Folding the box back puts the focus on the line, which can show only 255 characters. The
  // closing check makes sure that passing through it did not shorten the 300.
  must(driver_->press("?ExpandRemarks"));
  EXPECT_TRUE(control("?JCH:CertifiedRemarks:2").focused);
  EXPECT_FALSE(control("?JCH:CertifiedRemarks").visible);
  finish();
  EXPECT_EQ(buffer_.CertifiedRemarks.str(), remarks);

  open("1001", ui::ChangeRecord, [&](JCHeaderRecord& j) { j.CertifiedRemarks = remarks; });
  EXPECT_FALSE(control("?JCH:CertifiedRemarks").visible);  // folded at every opening
  finish();
  EXPECT_EQ(buffer_.CertifiedRemarks.str(), remarks);  // shown cut, kept whole
}

// The two address groups of a record, province and country included.
std::vector<std::string> addresses(const JCHeaderRecord& j) {
  // The contractor group comes first with seven values and the authority group second with eight,
  // since only the authority has a second address line. Both sides of a comparison use this order,
  // so a fill into the wrong group shows as a mismatch.
  return {j.GeneralContractorName.str(), j.GeneralAddress.str(), j.GeneralCity.str(), j.GeneralState.str(),
          j.GeneralZip.str(),            j.GeneralProvince.str(), j.GeneralCountry.str(), j.CertCompany.str(),
          j.CertAddress1.str(),          j.CertAddress2.str(),   j.CertCity.str(),       j.CertState.str(),
          j.CertZip.str(),               j.CertProvince.str(),   j.CertCountry.str()};
}

TEST_F(Compliance, FillingAnAddressCopiesTheChosenRecordCutToEachField) {
  struct Step {
    const char* action;  // "answer" a message box, "pick" the first row of a list, "press" a button
    const char* what;
  };
  // One way through the fill dialogs. The steps are played in order after the button is pressed,
  // and expect changes a copy of the stored job into what the window should leave. An empty expect
  // means that nothing may change.
  struct Case {
    const char* name;
    const char* job;
    const char* button;
    std::vector<Step> steps;
    std::function<void(JCHeaderRecord&)> expect;
  };
  const std::vector<Case> cases = {
      {"the job's customer into the governing authority",
       "1001",
       "?FillAuthority",
       {{"answer", "&Yes"}},
       [](JCHeaderRecord& j) {
         j.CertCompany = "Greenwood Civic Trust";
         j.CertAddress1 = "4100 East Arapahoe Road";
         j.CertAddress2 = "Suite 200";
         j.CertCity = kLongCity.substr(0, 20);
         j.CertState = "CO";
         j.CertZip = "80121";
       }},
      {"a vendor into the contractor information",
       "1001",
       "?FillGeneral",
       {{"answer", "&Other"}, {"answer", "&Vendor"}, {"pick", "?Browse:1"}, {"press", "&Select"}},
       [](JCHeaderRecord& j) {
         j.GeneralContractorName = kLongVendor.substr(0, 40);
         j.GeneralAddress = "77 Wazee Street";  // the second line has no place here
         j.GeneralCity = "Denver";
         j.GeneralState = "CO";
         j.GeneralZip = "80202";
       }},
      {"an employee into the governing authority",
       "1001",
       "?FillAuthority",
       {{"answer", "&Other"}, {"answer", "&Employee"}, {"pick", "?Browse:1"}, {"press", "&Select"}},
       [](JCHeaderRecord& j) {
         j.CertCompany = "Dana Ruiz";
         j.CertAddress1 = "12 Pine Court";
         j.CertAddress2 = "Unit B";
         j.CertCity = "Golden";
         j.CertState = "CO";
         j.CertZip = "80401";
       }},
      {"a customer list left without a choice",
       "1001",
       "?FillGeneral",
       {{"answer", "&Other"}, {"answer", "&Customer"}, {"press", "Cancel"}},
       [](JCHeaderRecord&) {}},
      {"the list type question cancelled", "1001", "?FillGeneral", {{"answer", "&Other"}, {"answer", "Cancel"}},
       [](JCHeaderRecord&) {}},
      {"the first question cancelled", "1001", "?FillAuthority", {{"answer", "&Cancel"}}, [](JCHeaderRecord&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from the stored job means that any field the case does not name is expected to stay
    // as it was, the provinces and countries included.
    JCHeaderRecord expected = storedJob(c.job);
    c.expect(expected);
    open(c.job);
    must(driver_->press(c.button));
    EXPECT_EQ(title(), "Use Customer Address?");
    for (const Step& step : c.steps) {
      const std::string action = step.action;
      if (action == "answer") must(driver_->answer(step.what));
      if (action == "pick") must(driver_->pick(step.what, 1));
      if (action == "press") must(driver_->press(step.what));
    }
    // After the last step the compliance window must be on top again, also where a dialog was
    // cancelled halfway.
    EXPECT_EQ(title(), "Statement of Compliance Information");
    // Checked before OK, so the screen must already show the filled city. Cases that fill only the
    // contractor group expect the stored city here.
    EXPECT_EQ(control("?JCH:CertCity").value, expected.CertCity.str());  // shown at once
    finish();
    EXPECT_EQ(addresses(buffer_), addresses(expected));
  }
}

TEST_F(Compliance, AJobWithoutAValidCustomerFillsNothing) {
  const JCHeaderRecord before = storedJob("1002");
  open("1002");
  must(driver_->press("?FillAuthority"));
  // The question is asked even though the job has no customer; only the answer "Yes" leads to the
  // message.
  must(driver_->answer("&Yes"));
  EXPECT_EQ(title(), "No Customer Found");
  EXPECT_EQ(messageText(), "No valid customer has been assigned to this job.");
  must(driver_->answer("OK"));
  finish();
  EXPECT_EQ(addresses(buffer_), addresses(before));
}

TEST_F(Compliance, OKRightAfterASubmitterListTookAValueMovesOnTheNextOneCloses) {
  addDropListValue("JCH Submitter Name", "Dana Ruiz");
  addDropListValue("JCH Submitter Title", "Payroll Clerk");
  // A value under another field name, which must not turn up among the submitter names.
  addDropListValue("JCH Salesman", "Not a submitter");
  open("1001");
  EXPECT_EQ(control("?JCH:SubmitterName").choices, std::vector<std::string>{"Dana Ruiz"});
  must(driver_->choose("?JCH:SubmitterName", "Dana Ruiz"));
  // Enter works as OK here. The name list has just taken a value, so the first Enter moves to the
  // title and the second, after the title took one, moves to the remarks. Nothing was chosen after
  // that, so the third closes the window.
  must(driver_->key("Enter"));
  EXPECT_TRUE(control("?JCH:SubmitterTitle").focused);
  EXPECT_FALSE(driver_->finished());
  must(driver_->choose("?JCH:SubmitterTitle", "Payroll Clerk"));
  must(driver_->key("Enter"));
  EXPECT_TRUE(control("?JCH:CertifiedRemarks:2").focused);
  must(driver_->key("Enter"));
  must(driver_->wait());
  ASSERT_TRUE(driver_->finished());
  EXPECT_EQ(buffer_.SubmitterName.str(), "Dana Ruiz");
  EXPECT_EQ(buffer_.SubmitterTitle.str(), "Payroll Clerk");
}

TEST_F(Compliance, ASubmitterTypedThatTheListLacksIsAddedThroughTheDropListForm) {
  open("1001");
  must(driver_->type("?JCH:SubmitterTitle", "Field Clerk"));
  ASSERT_EQ(title(), "Adding a List Value");
  // The value is typed once more in the form before it is saved; the title list offers it as soon
  // as the form closes.
  must(driver_->type("?DPL:StringVal", "Field Clerk"));
  must(driver_->press("OK"));
  EXPECT_EQ(control("?JCH:SubmitterTitle").choices, std::vector<std::string>{"Field Clerk"});
  must(driver_->type("?JCH:SubmitterName", "Pat Lee"));
  must(driver_->press("Cancel"));  // not added, but kept in the field
  EXPECT_TRUE(control("?JCH:SubmitterName").choices.empty());
  must(driver_->press("?OK"));  // moves on: the name list took a value last
  must(driver_->press("?OK"));
  must(driver_->wait());
  ASSERT_TRUE(driver_->finished());
  EXPECT_EQ(buffer_.SubmitterName.str(), "Pat Lee");
  EXPECT_EQ(buffer_.SubmitterTitle.str(), "Field Clerk");
  ASSERT_EQ(DropList.ensureOpen(), 0);
  // Reads the whole file from its start. The only row must be the added title, kept under the user
  // ADM; the failing second read proves that the cancelled "Pat Lee" was not written.
  ASSERT_EQ(DropList.setFileOrder(), 0);
  ASSERT_EQ(DropList.next(), 0);
  EXPECT_EQ(DPL.FieldName.str(), "JCH Submitter Title");
  EXPECT_EQ(DPL.UserID.str(), "ADM");
  EXPECT_NE(DropList.next(), 0);
}

TEST_F(Compliance, ExceptionsAreEditedInPlaceAndWrittenAtOnceUnderTheJob) {
  // The answer is set in advance, so the delete further down does not wait for its question. The
  // warning numbers checked later prove that it was asked exactly once.
  warnings_.answer(ui::warning::ConfirmDelete, ui::button::OK);
  open("1001");
  EXPECT_EQ(vlt::testing::columnTexts(control("?ExceptionList"), 1), std::vector<std::string>{"Carpenter"});
  must(driver_->key("Insert", "?ExceptionList"));
  must(driver_->type("?EIP:JCE:Exception", "Electrician"));
  must(driver_->key("Tab", "?EIP:JCE:Exception"));
  must(driver_->type("?EIP:JCE:Explanation", "Night shift"));
  must(driver_->key("Enter", "?EIP:JCE:Explanation"));
  // Read from the file while the window is still open, so the row was stored by Enter in its last
  // cell and not by the window's OK.
  EXPECT_EQ(exceptionRows("1001"), (std::vector<std::string>{"Carpenter|Apprentice ratio", "Electrician|Night shift"}));

  must(driver_->pick("?ExceptionList", 1));
  must(driver_->press("&Change"));
  must(driver_->type("?EIP:JCE:Explanation", "Ratio waived"));
  must(driver_->key("Enter", "?EIP:JCE:Explanation"));
  // Row 2 is the Electrician row added above. The next checks show that it is gone, that Carpenter
  // kept its changed explanation, and that the row of job 2002 was not touched.
  must(driver_->pick("?ExceptionList", 2));
  must(driver_->press("&Delete"));
  EXPECT_EQ(warnings_.numbers(), std::vector<int>{ui::warning::ConfirmDelete});
  EXPECT_EQ(exceptionRows("1001"), std::vector<std::string>{"Carpenter|Ratio waived"});
  EXPECT_EQ(exceptionRows("2002"), std::vector<std::string>{"Laborer|Another job's row"});

  // What was typed in a cell is offered again; OK saves the row still edited.
  must(driver_->press("&Insert"));
  // "Ele" is completed to a value whose row has already been deleted, so the offer comes from what
  // was typed earlier and not from the rows in the list.
  must(driver_->complete("?EIP:JCE:Exception", "Ele"));
  EXPECT_EQ(control("?EIP:JCE:Exception").value, "Electrician");
  finish();
  EXPECT_EQ(exceptionRows("1001"), (std::vector<std::string>{"Carpenter|Ratio waived", "Electrician|"}));
}

TEST_F(Compliance, ViewModeShowsTheDataAndChangesNothing) {
  open("1001", ui::ViewRecord);
  for (const char* button : {"&Insert", "&Change", "&Delete"}) EXPECT_FALSE(control(button).visible) << button;
  EXPECT_EQ(vlt::testing::columnTexts(control("?ExceptionList"), 1), std::vector<std::string>{"Carpenter"});
  EXPECT_FALSE(driver_->type("?JCH:ContractNo", "C-1").ok());
  EXPECT_FALSE(control("?FillAuthority").enabled);
  // Hiding the buttons is not enough, as the list also takes the Insert key. In view mode that key
  // must not open the cell editor.
  must(driver_->key("Insert", "?ExceptionList"));
  EXPECT_FALSE(control("?EIP:JCE:Exception").visible);
  finish();
  EXPECT_EQ(exceptionRows("1001").size(), 1u);
}

TEST_F(Compliance, PrintEnvelopeHandsTheAddressTagAndTheJob) {
  // The recorded calls are kept outside the fixture, so calls left from before would upset the
  // count of two.
  vlt::suite::clearOutsideCalls();
  open("1001");
  for (const char* button : {"?EnvelopeGeneral", "?EnvelopeAuthority"}) {
    must(driver_->press(button));
    must(driver_->answer("OK"));  // the envelope window is not installed here
  }
  finish();
  const std::vector<vlt::suite::OutsideCall> calls = vlt::suite::outsideCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].procedure, "BrowseEnvelope");
  // The filter joins the file name, a letter for the address group and the job ID: G for the
  // contractor, C for the authority. The letter is the only difference between the two calls.
  EXPECT_EQ(calls[0].reportFilter, "JCHeaderG 1001");
  EXPECT_EQ(calls[1].reportFilter, "JCHeaderC 1001");
}

TEST_F(Compliance, HelpOpensTheWindowsTopic) {
  open("1001");
  must(driver_->press("?Help"));
  EXPECT_EQ(driver_->helpTopics(), std::vector<std::string>{"html/JC_Statement_of_Compliance.htm"});
  finish();
}

TEST_F(Compliance, EachOfTheEightTextFieldsRemembersItsCaseUnderItsOwnKey) {
  // Pairs each control with the key its case is stored under. The two are not always the same
  // name: the contractor's name uses "JCH:GeneralContName", and the remarks line drops its ":2".
  const std::pair<const char*, const char*> fields[] = {
      {"?JCH:ContractNo", "JCH:ContractNo"},           {"?JCH:WageDecisionNo", "JCH:WageDecisionNo"},
      {"?JCH:GeneralAddress", "JCH:GeneralAddress"},   {"?JCH:GeneralCity", "JCH:GeneralCity"},
      {"?JCH:GeneralContractorName", "JCH:GeneralContName"}, {"?JCH:SubmitterName", "JCH:SubmitterName"},
      {"?JCH:SubmitterTitle", "JCH:SubmitterTitle"},   {"?JCH:CertifiedRemarks:2", "JCH:CertifiedRemarks"}};
  for (const auto& [use, key] : fields) {
    SCOPED_TRACE(use);
    signOn("ADM");  // a session of its own: nothing remembered yet
    open("1001");
    must(driver_->key("Ctrl+MouseLeft", use));
    ASSERT_EQ(driver_->top()->kind, "menu");
    must(driver_->pickMenu("ALL CAPS"));
    finish();
    EXPECT_EQ(ui::textCaseStore(driver_->session()).stored(key), ui::TextCase::Upper);
    open("1001");  // applied when the window opens again, to that field only
    // Eight passes over eight fields: in each pass only the field whose menu was used may turn the
    // text into capitals, so a key shared by two fields would fail here.
    for (const auto& [other, otherKey] : fields) {
      typeInto(other, "mixed case");
      EXPECT_EQ(control(other).value, other == use ? "MIXED CASE" : "mixed case") << other;
    }
    must(driver_->press("?OK"));  // the title list took a value last: this OK moves on
    finish();
  }
}

// The expanded remarks box is the same field as the line: its menu sets the
// case of both, remembered under the one key.
TEST_F(Compliance, TheExpandedRemarksBoxHasTheTextCaseMenuOfTheRemarks) {
  open("1001");
  must(driver_->press("?ExpandRemarks"));
  must(driver_->key("Ctrl+MouseLeft", "?JCH:CertifiedRemarks"));
  ASSERT_EQ(driver_->top()->kind, "menu");
  must(driver_->pickMenu("ALL CAPS"));
  must(driver_->type("?JCH:CertifiedRemarks", "night work"));
  EXPECT_EQ(control("?JCH:CertifiedRemarks").value, "NIGHT WORK");
  must(driver_->press("?ExpandRemarks"));
  // The menu was used on the expanded box only. The line turning this text into capitals as well
  // shows that the choice reaches both controls.
  must(driver_->type("?JCH:CertifiedRemarks:2", "day work"));
  EXPECT_EQ(control("?JCH:CertifiedRemarks:2").value, "DAY WORK");
  finish();
  EXPECT_EQ(ui::textCaseStore(driver_->session()).stored("JCH:CertifiedRemarks"), ui::TextCase::Upper);
}

// Reaches the compliance window through the job form, so that saving, cancelling and the user's
// rights are decided by the form. The inherited open() and buffer_ are not used; results are read
// from the stored job and the exceptions file.
class ComplianceFromTheJobForm : public Compliance {
 protected:
  void openJob(int request, const std::string& job = {}) {
    must(driver_->start([this, request, job] {
      // A new job has no record to fetch, so its caller leaves the ID empty and the form starts
      // without one.
      if (!job.empty()) {
        ASSERT_EQ(JCHeader.ensureOpen(), 0);
        JCH.JobID = job;
        ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      }
      ui::GLOBALREQUEST() = request;
      UpdateJCHeader();
    }));
    // The button that opens the compliance window is pressed right after this, so the form has to
    // be on this tab when the helper returns.
    must(driver_->pickTab("?Tab5"));
  }
};

TEST_F(ComplianceFromTheJobForm, TheEditedFieldsAreSavedWithTheJobsOKAndDroppedWithItsCancel) {
  // Cancel has to come first: it expects the stored number to be still blank, which would not hold
  // once the OK pass had saved it.
  for (const auto& [closeWith, kept] : {std::pair{"?Cancel", false}, std::pair{"?OK", true}}) {
    SCOPED_TRACE(closeWith);
    openJob(ui::ChangeRecord, "1001");
    must(driver_->press("?BUTTON34"));
    EXPECT_EQ(title(), "Statement of Compliance Information");
    must(driver_->type("?JCH:WageDecisionNo", "CO20260012"));
    // This OK closes the compliance window only. The number is then in the job form's record but
    // not stored, and the button pressed next decides whether it is kept.
    must(driver_->press("?OK"));
    EXPECT_EQ(title(), "Changing a Job  (1001 - Main Street)");
    must(driver_->press(closeWith));
    must(driver_->wait());
    ASSERT_TRUE(driver_->finished());
    EXPECT_EQ(storedJob("1001").WageDecisionNo.str(), kept ? "CO20260012" : "");
  }
}

TEST_F(ComplianceFromTheJobForm, ANewJobsExceptionsCarryItsIDAndGoWhenTheJobIsNotSaved) {
  openJob(ui::InsertRecord);
  must(driver_->press("?BUTTON34"));
  EXPECT_TRUE(control("?ExceptionList").rows.empty());
  must(driver_->press("&Insert"));
  must(driver_->type("?EIP:JCE:Exception", "Ironworker"));
  must(driver_->key("Enter", "?EIP:JCE:Exception"));
  // The job itself has not been saved, but its exception is already in the file under the ID
  // 100100 that the form gave the new job.
  EXPECT_EQ(exceptionRows("100100"), std::vector<std::string>{"Ironworker|"});
  must(driver_->press("?OK"));
  // Cancelling the new job must also take out the exception written ahead of it; otherwise the row
  // would stay behind under an ID that no saved job has.
  must(driver_->press("?Cancel"));
  must(driver_->wait());
  EXPECT_TRUE(exceptionRows("100100").empty());
}

TEST_F(ComplianceFromTheJobForm, AUserWhoMayOnlyLookSeesTheWindowInViewMode) {
  signOn("RO1");
  openJob(ui::ChangeRecord, "1001");  // becomes a view for this user
  must(driver_->press("?BUTTON34"));
  // The test asked for a change, so the hidden button and the read-only field show that the form's
  // switch to viewing was passed on to the window.
  EXPECT_FALSE(control("&Insert").visible);
  EXPECT_TRUE(control("?JCH:ContractNo").readOnly);
  must(driver_->press("?OK"));
  must(driver_->press("?Cancel"));
  must(driver_->wait());
}

}  // namespace
}  // namespace vltjc::test
