// The job form's field lookups and entry aids: codes checked as they are
// typed, the department's accounts, an architect from a vendor, zip and phone
// numbers, the calendars and the billing day.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "jobs/job_form.h"
#include "jobs/job_rows.h"
#include "jobs_fixture.h"
#include "platform/runtime/datetime.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/requests.h"
#include "platform/ui/warnings.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;
namespace ui = vlt::ui;

// Gives the tests one stored job, J10001, and drives the real form on it. Each test types or
// presses through driver_, reads the controls back, and then reads the stored record to tell what
// was saved from what was only shown. Names such as JCH and GLM are shared record buffers that the
// table calls fill and write from, so a test must set up its rows before it opens the form.
class JobFormLookups : public JobsCompany {
 protected:
  // The starting values matter to later checks: department 00 matches the 00 segment that one test
  // looks for, customer 118 is the number whose removal must be confirmed, and the province is
  // there to show that a vendor pick leaves it alone.
  JobFormLookups() {
    addJob([](JCHeaderRecord& j) {
      j.JobID = "J10001";
      j.JobName = "Harbor Bridge";
      j.CustomerID = 118;
      j.BillingType = "B";
      j.DepartmentID = "00";
      j.IncomeControl = "400000";
      j.ArchitectProvince = "Ontario";
      j.Active = 1;
    });
    // EXPECT is used here because the ASSERT macros return from the function, which a constructor
    // does not allow.
    EXPECT_EQ(GLMaster.ensureOpen(), 0);
    // 400000 is the job's own income account, so typing it counts as known; 410000 is the second
    // row, there to be picked from the list.
    for (const char* account : {"400000", "410000"}) {
      GLMaster.clear();
      GLM.Account = account;
      EXPECT_EQ(GLMaster.insert(), 0);
    }
  }
  // Fetches the job into the JCH buffer and sets the request to ChangeRecord before calling
  // UpdateJCHeader, which takes no arguments and so depends on both. An ASSERT that fails in the
  // lambda leaves only the lambda, so the form is then not opened.
  void open() {
    must(driver_->start([] {
      ASSERT_EQ(JCHeader.ensureOpen(), 0);
      JCH.JobID = "J10001";
      ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      ui::GLOBALREQUEST() = ui::ChangeRecord;
      UpdateJCHeader();
    }));
  }
  std::string shown(const char* name) { return control(name).value; }
  // Picks the row of the top pick list whose first column reads `text`.
  void pickRow(const std::string& text) {
    const std::vector<std::string> rows = vlt::testing::columnTexts(control("?Browse:1"), 1);
    const auto row = std::find(rows.begin(), rows.end(), text);
    // Stops before a missing row's end position is turned into a row number. It returns from
    // pickRow only; the calling test carries on with its next line.
    ASSERT_NE(row, rows.end()) << text;
    // The driver counts rows from 1 while the iterator difference counts from 0: a text found in
    // the second row gives 1, and row 2 is picked.
    must(driver_->pick("?Browse:1", static_cast<int>(row - rows.begin()) + 1));
    must(driver_->press("&Select"));
  }
  // Stores one labor-type line of the job directly in the table. RecordID joins the job ID, the
  // code and the type, so lines with codes 0100 and 0200 get different IDs.
  static void addBudgetLine(const char* code, const char* controlAccount) {
    EXPECT_EQ(JCCost.ensureOpen(), 0);
    JCCost.clear();
    JCC.JobID = "J10001";
    JCC.CostCode = code;
    JCC.CostType = "L";
    JCC.EntryMask = std::string(code) + "L";
    JCC.RecordID = vlt::left("J10001", 10) + JCC.EntryMask.str();
    JCC.ControlAccount = controlAccount;
    EXPECT_EQ(JCCost.insert(), 0);
  }
  // Reads the stored control accounts of J10001 in key order, straight from the table and not from
  // the form's list, so a test can see what is saved while the form is still open.
  static std::vector<std::string> controlAccounts() {
    std::vector<std::string> accounts;
    // Clearing first keeps values of an earlier row out of the key from which the read starts.
    JCCost.clear();
    JCC.JobID = "J10001";
    EXPECT_EQ(JCCost.setFrom(JCCostFile::KEYJOBID), 0);
    while (JCCost.next() == 0 && vlt::clip(JCC.JobID.str()) == "J10001") accounts.push_back(JCC.ControlAccount.str());
    return accounts;
  }
};

// Runs the same check over account, customer, tax code and department: an unknown code brings up
// the pick list, Select puts the picked code in the field, and Cancel returns to the field with
// the focus on it.
TEST_F(JobFormLookups, AnUnknownCodeOpensItsListAPickFillsItAndCancelKeepsTheField) {
  open();
  const std::string form = title();
  must(driver_->type("?JCH:IncomeControl", "9999"));
  EXPECT_EQ(title(), "Select a General Ledger Account");
  pickRow("410000");
  EXPECT_EQ(title(), form);
  EXPECT_EQ(shown("?JCH:IncomeControl"), "410000");

  must(driver_->type("?JCH:IncomeControl", "ZZZ"));
  must(driver_->press("Cancel"));
  EXPECT_EQ(title(), form);
  EXPECT_EQ(shown("?JCH:IncomeControl"), "ZZZ");
  EXPECT_TRUE(control("?JCH:IncomeControl").focused);

  must(driver_->type("?JCH:IncomeControl", "400000"));  // known: no list
  EXPECT_EQ(title(), form);

  // A customer that does not exist is picked from the list, its name beside it;
  // a blank one is taken as it is, with a blank name.
  must(driver_->type("?JCH:CustomerID2", "999"));
  EXPECT_EQ(title(), "Select a Customer");
  pickRow("205");
  EXPECT_EQ(shown("?JCH:CustomerID2"), "205");
  EXPECT_EQ(shown("?Customer2Name"), "Bayside Homes");
  // The two customers are looked up separately: picking 205 for the second must leave the first
  // one's name, from customer 118, as it was.
  EXPECT_EQ(shown("?CustomerName"), "Acme Builders");
  must(driver_->type("?JCH:CustomerID", ""));
  EXPECT_EQ(title(), form);
  EXPECT_EQ(shown("?CustomerName"), "");

  // The tax code and the department the same way.
  must(driver_->pickTab("?Tab9"));
  must(driver_->type("?JCH:TaxCode", "XX"));
  EXPECT_EQ(title(), "Select a Tax Code");
  pickRow("DEN");
  EXPECT_EQ(shown("?JCH:TaxCode"), "DEN");
  must(driver_->pickTab("?Tab1"));
  must(driver_->type("?JCH:DepartmentID", "77"));
  EXPECT_EQ(title(), "Select a Department");
  must(driver_->press("Cancel"));
  EXPECT_TRUE(control("?JCH:DepartmentID").focused);
  EXPECT_EQ(shown("?DepartmentName"), "");
  // A department on file opens no list and brings its name back, which the cancelled 77 had left
  // blank.
  must(driver_->type("?JCH:DepartmentID", "00"));
  EXPECT_EQ(shown("?DepartmentName"), "Construction");
  // The blank typed over customer 118 is a change of customer number, so OK asks before it saves.
  must(driver_->press("?OK"));
  EXPECT_EQ(title(), "Confirm Customer Number Change");
  must(driver_->answer("&Yes"));
  must(driver_->wait());
  // The blank customer is stored as 0.
  EXPECT_EQ(storedJob("J10001").CustomerID, 0u);
  EXPECT_EQ(storedJob("J10001").CustomerID2, 205u);
  EXPECT_EQ(storedJob("J10001").TaxCode.str(), "DEN");
}

// The segment is found by position. With 5 and 2 digits, 5000-99-300 splits into "5000-", "99" and
// "-300"; only the middle part becomes 12, giving 5000-12-300.
TEST_F(JobFormLookups, ADepartmentReplacesOnlyItsSegmentOfTheAccountsWhenTheUserSaysYes) {
  // Five characters ahead of a department of two, a third segment after it.
  changeCompany([](SystemsRecord& c) {
    c.AccountDigits1 = 5;
    c.AccountDigits2 = 2;
  });
  JCHeader.clear();
  JCH.JobID = "J10001";
  // The whole job is read before one field is changed, so that the update writes the other fields
  // back unchanged.
  ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
  JCH.IncomeControl = "4000-00";
  ASSERT_EQ(JCHeader.update(), 0);
  // Both departments must be on file, or typing them would open the department list instead of
  // reaching the question about the accounts.
  for (const char* department : {"12", "CON"}) {
    GLDep.clear();
    GLD.DepartmentID = department;
    ASSERT_EQ(GLDep.insert(), 0);
  }
  // These lines carry segment 99, not the job's department 00, so the replacement cannot depend on
  // matching the old department.
  addBudgetLine("0100", "5000-99");
  addBudgetLine("0200", "5000-99-300");
  open();
  const std::string form = title();
  must(driver_->type("?JCH:DepartmentID", "CON"));  // never asks
  EXPECT_EQ(title(), form);
  must(driver_->type("?JCH:DepartmentID", "00"));  // the income account has it already
  EXPECT_EQ(title(), form);

  must(driver_->type("?JCH:DepartmentID", "12"));
  EXPECT_EQ(title(), "Automatically Assign Department Segment?");
  EXPECT_EQ(must(driver_->control("?Text")).text,
            "Your system is currently set up for departmental \nfinancial statements.  Would you like to replace \nthe "
            "department segment of the existing job income \naccount and cost control accounts with '12'?");
  must(driver_->answer("&No"));
  EXPECT_EQ(shown("?JCH:IncomeControl"), "4000-00");
  EXPECT_EQ(controlAccounts(), (std::vector<std::string>{"5000-99", "5000-99-300"}));

  // The "..." button's pick is taken as if typed.
  must(driver_->press("?LookupDepartment"));
  pickRow("12");
  // The earlier No left 00 in the income account, so choosing 12 again brings the question back.
  EXPECT_EQ(title(), "Automatically Assign Department Segment?");
  must(driver_->answer("&Yes"));
  EXPECT_EQ(shown("?JCH:IncomeControl"), "4000-12");
  EXPECT_EQ(controlAccounts(), (std::vector<std::string>{"5000-12", "5000-12-300"}));  // stored at once
  finish("?OK");
  EXPECT_EQ(storedJob("J10001").IncomeControl.str(), "4000-12");
}

// The 30-character contact is cut after 20, which falls just before the hyphen and leaves
// "Alexandra Montgomery".
TEST_F(JobFormLookups, TheArchitectComesFromAVendorWithTheContactCutTo20) {
  ASSERT_EQ(APVendor.ensureOpen(), 0);
  APVendor.clear();
  APV.VendorName = "Stone & Lake Architects";
  APV.Address = "400 Elm Ave";
  APV.Address2 = "Suite 5";
  APV.City = "Boulder";
  APV.State = "CO";
  APV.Zip = "80301";
  APV.Phone = "303-555-0199";
  APV.Contact = "Alexandra Montgomery-Whitfield";  // 30 characters
  ASSERT_EQ(APVendor.insert(), 0);
  open();
  must(driver_->pickTab("?Tab7"));
  must(driver_->press("?LookupBank"));
  EXPECT_EQ(title(), "Select a Vendor");
  must(driver_->press("Cancel"));
  EXPECT_EQ(shown("?JCH:BankName"), "");

  must(driver_->pickTab("?Tab6"));
  must(driver_->press("?LookupArchitect"));
  must(driver_->pick("?Browse:1", 1));
  must(driver_->press("&Select"));
  EXPECT_EQ(shown("?JCH:ArchitectContact"), "Alexandra Montgomery");
  finish("?OK");
  const JCHeaderRecord job = storedJob("J10001");
  EXPECT_EQ(job.ArchitectName.str(), "Stone & Lake Architects");
  EXPECT_EQ(job.ArchitectAddress.str(), "400 Elm Ave");
  EXPECT_EQ(job.ArchitectAddress2.str(), "Suite 5");
  EXPECT_EQ(job.ArchitectCity.str(), "Boulder");
  EXPECT_EQ(job.ArchitectState.str(), "CO");
  EXPECT_EQ(job.ArchitectZip.str(), "80301");
  EXPECT_EQ(job.ArchitectPhone.str(), "303-555-0199");
  EXPECT_EQ(job.ArchitectContact.str(), "Alexandra Montgomery");
  EXPECT_EQ(job.ArchitectProvince.str(), "Ontario");  // kept
  // The bank lookup opens the same vendor list, so this also shows that the architect's pick did
  // not spill into the bank fields.
  EXPECT_EQ(job.BankName.str(), "");
}

// Nine digits become a zip of five and four, seven digits a phone number of three and four, and
// ten digits with brackets and spaces become 303-555-0142. The zip with letters is stored as
// typed.
TEST_F(JobFormLookups, ZipAndPhoneFieldsAreNormalisedAsTheyAreLeft) {
  open();
  must(driver_->pickTab("?Tab4"));
  must(driver_->type("?JCH:Zip", "802021234"));
  must(driver_->type("?JCH:Fax", "5550143"));
  must(driver_->pickTab("?Tab7"));
  must(driver_->type("?JCH:BankPhone", "(303) 555 0142"));
  must(driver_->type("?JCH:BankZip", "K1A 0B1"));
  finish("?OK");
  const JCHeaderRecord job = storedJob("J10001");
  EXPECT_EQ(job.Zip.str(), "80202-1234");
  EXPECT_EQ(job.Fax.str(), "555-0143");
  EXPECT_EQ(job.BankPhone.str(), "303-555-0142");
  EXPECT_EQ(job.BankZip.str(), "K1A 0B1");
}

// A calendar button, the date entry whose F2 presses it (none for a date
// that is only shown), its tab and the job's field.
struct CalendarCase {
  const char* button;
  const char* entry;
  const char* tab;
  // A pointer to member, so one loop can read a different date of the stored job for each row, as
  // job.*c.field.
  vlt::data::DATE JCHeaderRecord::*field;
};

// Row order decides which day each date receives, and the filling and checking loops must walk it
// alike.
const CalendarCase kCalendars[] = {
    {"?POPCALENDAR", "?JCH:BeginConstDate", "?Tab4", &JCHeaderRecord::BeginConstDate},
    {"?POPCALENDAR:2", "?JCH:EstimatedCompletionDate", "?Tab4", &JCHeaderRecord::EstimatedCompletionDate},
    {"?POPCALENDAR:8", "?JCH:SubstantialCompletionDate", "?Tab4", &JCHeaderRecord::SubstantialCompletionDate},
    {"?POPCALENDAR:9", "?JCH:CompletionDate", "?Tab4", &JCHeaderRecord::CompletionDate},
    {"?CALENDAR:LASTDATEWORKED", nullptr, "?Tab4", &JCHeaderRecord::LastDateWorked},
    {"?POPCALENDAR:3", "?JCH:PeakEmploymentDate", "?Tab5", &JCHeaderRecord::PeakEmploymentDate},
    {"?POPCALENDAR:4", "?JCH:ArchitectContractDate", "?Tab6", &JCHeaderRecord::ArchitectContractDate},
    {"?POPCALENDAR:5", "?JCH:LastAppDate", "?Tab6", &JCHeaderRecord::LastAppDate},
    {"?POPCALENDAR:6", "?JCH:LoanDate", "?Tab7", &JCHeaderRecord::LoanDate},
    {"?POPCALENDAR:7", "?JCH:LoanDueDate", "?Tab7", &JCHeaderRecord::LoanDueDate},
    {"?POPCALENDAR:10", "?JCH:ContractDate", "?Tab8", &JCHeaderRecord::ContractDate},
    {"?POPCALENDAR:11", "?JCH:LastBillingDate", "?Tab9", &JCHeaderRecord::LastBillingDate},
};

TEST_F(JobFormLookups, EachCalendarButtonAndF2FillItsOwnDate) {
  for (const bool byKey : {false, true}) {
    open();
    // The button pass uses days 1 to 12 and the F2 pass 14 to 24, skipping the date without an
    // entry. The ranges do not overlap, so a date left by the first pass cannot satisfy the
    // second.
    int day = byKey ? 14 : 1;
    for (const CalendarCase& c : kCalendars) {
      if (byKey && !c.entry) continue;
      must(driver_->pickTab(c.tab));
      must(byKey ? driver_->key("F2", c.entry) : driver_->press(c.button));
      ASSERT_EQ(title(), "Select a Date") << c.button;
      must(driver_->type("?Date", "03/" + std::to_string(day++) + "/2026"));
      must(driver_->press("&OK"));
    }
    finish("?OK");
    const JCHeaderRecord job = storedJob("J10001");
    // Restarts the count so that the check replays the days in the order they were typed.
    day = byKey ? 14 : 1;
    for (const CalendarCase& c : kCalendars) {
      if (byKey && !c.entry) continue;
      EXPECT_EQ(job.*c.field, vlt::date(3, day++, 2026)) << c.button << (byKey ? " (F2)" : "");
    }
  }

  // The contract date shown for a contractor draw has its own button.
  open();
  must(driver_->pickTab("?Tab8"));
  must(driver_->pickRadio("?ContractorDraw"));
  must(driver_->press("?POPCALENDAR:12"));
  must(driver_->type("?Date", "07/04/2026"));
  must(driver_->press("&OK"));
  finish("?OK");
  EXPECT_EQ(storedJob("J10001").ArchitectContractDate, vlt::date(7, 4, 2026));
  // ContractDate is the tenth row that has an entry, so F2 gave it 14 + 9 = 23. The draw's button
  // writes the architect's contract date instead and must leave this one alone.
  EXPECT_EQ(storedJob("J10001").ContractDate, vlt::date(3, 23, 2026));  // as F2 left it
}

TEST_F(JobFormLookups, ABillingDayAbove31IsRefusedAndTheFocusStays) {
  open();
  must(driver_->pickTab("?Tab9"));
  must(driver_->type("?JCH:BillingDay", "32"));
  // Must be an ASSERT, since the next lines read the first raised warning and need it to exist.
  ASSERT_EQ(warnings_.numbers(), std::vector<int>{10});
  EXPECT_EQ(warnings_.raised()[0].text1, "JCH:BillingDay");
  EXPECT_EQ(warnings_.raised()[0].text2, "0 and 31");
  EXPECT_TRUE(control("?JCH:BillingDay").focused);
  must(driver_->press("?OK"));  // the save stops on the field too
  EXPECT_FALSE(driver_->finished());
  EXPECT_EQ(storedJob("J10001").BillingDay, 0);
  // 31 is the upper limit itself and is accepted, after which the same form can be saved.
  must(driver_->type("?JCH:BillingDay", "31"));
  finish("?OK");
  EXPECT_EQ(storedJob("J10001").BillingDay, 31);
}

TEST_F(JobFormLookups, RetentionFringesAndPromptsFollowTheirControls) {
  open();
  must(driver_->type("?JCH:Retained", "500"));
  must(driver_->type("?JCH:RetentionReconciled", "125.25"));
  // 500 retained less 125.25 reconciled leaves 374.75, worked out as the fields are typed, before
  // any save.
  EXPECT_EQ(control("?RETENTIONREMAINING").text, "374.75");
  must(driver_->pickTab("?Tab5"));
  must(driver_->choose("?JCH:TargetFringes", "Use Target Wage Plus Fringe Rates"));

  // Edit Prompts swaps the fifteen caption texts for their entries and back.
  must(driver_->pickTab("?Tab10"));
  EXPECT_TRUE(control("?USD:U1:Prompt").visible);
  EXPECT_FALSE(control("?USD:U15").visible);
  must(driver_->check("?EditPrompts", true));
  for (const char* shownNow : {"?USD:U1", "?USD:U10", "?USD:U11", "?USD:U15"}) EXPECT_TRUE(control(shownNow).visible) << shownNow;
  for (const char* hiddenNow : {"?USD:U1:Prompt", "?USD:U15:Prompt"}) EXPECT_FALSE(control(hiddenNow).visible) << hiddenNow;
  must(driver_->type("?USD:U11", "Permit Number"));
  must(driver_->check("?EditPrompts", false));
  EXPECT_FALSE(control("?USD:U11").visible);
  EXPECT_EQ(control("?USD:U11:Prompt").value, "Permit Number");
  finish("?OK");
  // The text chosen from the list is stored as the number 2.
  EXPECT_EQ(storedJob("J10001").TargetFringes, 2);
  ASSERT_EQ(UserDef.ensureOpen(), 0);
  UserDef.clear();
  // The captions are kept in a row found by the file name JCHeader, not by job ID, so the lookup
  // needs no job.
  USD.File = "JCHeader";
  ASSERT_EQ(UserDef.fetch(UserDefFile::KEYFILE), 0);
  EXPECT_EQ(USD.U11.str(), "Permit Number");  // stored with the job
}

}  // namespace
}  // namespace vltjc::test
