// The job form at work: a new job's road with the forms it opens, OK's
// checks, Cancel, the recalculations, the lists' rows and totals, the keys
// and the attachment preview.
#include <unistd.h>

#include <fstream>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "jobs/job_form.h"
#include "jobs/job_rows.h"
#include "jobs/job_managers.h"
#include "jobs/jobs_module.h"
#include "jobs/procedures.h"
#include "jobs_fixture.h"
#include "platform/data/tables/po.h"
#include "platform/kits/desktop_opener.h"
#include "platform/runtime/datetime.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/warnings.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::Decimal;
using vlt::operator""_d;
using vlt::testing::must;
namespace ui = vlt::ui;

// Stand-ins for the forms of other subsystems: each insert writes one row
// under the job the form hands over (JobField), as the real forms do.
class StandInForms {
 public:
  // Every writer is a lambda without captures, because add() takes a plain function pointer. The
  // job therefore comes from the global JobField and the row is built in the table's own global
  // buffer.
  StandInForms()
      : cost_("UpdateJCCost", [this] { add("UpdateJCCost", [] {
          // The counter is static and goes on across calls and tests, giving codes C1, C2 and so
          // on. RecordID is made of the job and the entry mask, so two inserts under one job,
          // "C1L" and "C2L", do not collide.
          static int next = 0;
          JCCost.clear();
          JCC.JobID = vlt::suite::JobField().str();
          JCC.CostCode = "C" + std::to_string(++next);
          JCC.EntryMask = JCC.CostCode.str() + "L";
          JCC.RecordID = vlt::left(JCC.JobID.str(), 10) + JCC.EntryMask.str();
          return JCCost.insert();
        }); }),
        order_("UpdateJCCOH", [this] { add("UpdateJCCOH", [] {
          // Writes a whole change order, a header with three detail lines, so that a cancelled job
          // has rows at two levels to remove. The header goes first because the lines copy the
          // COID that its record holds after the insert.
          Access_JCCOH.clear();
          JCCOH.JobID = vlt::suite::JobField().str();
          JCCOH.Status = "Approved";
          if (const int failed = Access_JCCOH.insert()) return failed;
          for (int line = 0; line < 3; ++line) {
            Access_JCCOD.clear();
            JCCOD.COID = JCCOH.COID;
            JCCOD.JobID = JCCOH.JobID;
            if (const int failed = Access_JCCOD.insert()) return failed;
          }
          return 0;
        }); }),
        wage_("UpdateJCWage", [this] { add("UpdateJCWage", [] {
          JCWage.clear();
          JCW.JobID = vlt::suite::JobField().str();
          return JCWage.insert();
        }); }),
        phase_("UpdateJCPhase", [this] { add("UpdateJCPhase", [] {
          JCPhase.clear();
          JCP.JobID = vlt::suite::JobField().str();
          // The amount matters to the test that makes OK compare a contract of 5,000 with the
          // phases' total.
          JCP.ContractAmount = 1000_d;
          return JCPhase.insert();
        }); }),
        manager_("UpdateJCManager", [this] { add("UpdateJCManager", [] {
          JCManager.clear();
          JCM.JobID = vlt::suite::JobField().str();
          JCM.EmployeeID = 7;
          JCM.Type = "Project Manager";
          return JCManager.insert();
        }); }) {}

  // The names of the forms opened, in order. An entry is added even when the form then writes
  // nothing.
  std::vector<std::string> opened;

 private:
  // Plays the form's part towards its caller: it takes the request and leaves a response. Only an
  // insert request reaches the writer, since the condition stops at the first false part; a change
  // request, or an insert the table refuses, answers with RequestCancelled.
  void add(const char* name, int (*write)()) {
    opened.push_back(name);
    const int request = ui::takeRequest();
    ui::GLOBALRESPONSE() = request == ui::InsertRecord && write() == 0 ? ui::RequestCompleted : ui::RequestCancelled;
  }
  // The overrides hold a pointer to this object, so it has to stay in place and outlive the form
  // that calls them. They are declared after the list they append to, so they are also destroyed
  // before it.
  ProcedureOverride cost_, order_, wage_, phase_, manager_;
};

// The tests share one job whose figures many expectations build on: 112,500.50 current less
// 100,000.00 original leaves 12,500.50 of approved changes. No change order is stored for that
// difference, which lets a recalculation show itself by moving the contract.
class JobFormWork : public JobsCompany {
 protected:
  JobFormWork() {
    addJob([](JCHeaderRecord& j) {
      j.JobID = "J10001";
      j.JobName = "Harbor Bridge";
      j.CustomerID = 118;
      j.OriginalContract = 100000_d;
      j.CurrentContract = 112500.50_d;
      j.BillingType = "B";
      j.Active = 1;
    });
  }

  // A blank job opens the form for an insert; otherwise the job is fetched into JCH before the
  // request is set. The lambda holds copies of request and job because the form goes on running
  // after this call has returned.
  void open(int request, const std::string& job = {}) {
    must(driver_->start([this, request, job] {
      if (!job.empty()) {
        ASSERT_EQ(JCHeader.ensureOpen(), 0);
        JCH.JobID = job;
        ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      }
      ui::GLOBALREQUEST() = request;
      UpdateJCHeader();
      // Set only when the form has closed, so a test has to end or wait for the form before it
      // reads response_.
      response_ = ui::GLOBALRESPONSE();
    }));
  }
  std::string messageText() { return must(driver_->control("?Text")).text; }
  // Edits the stored job in place. The change stays for the rest of the test, so in a loop over
  // cases each case starts from what the earlier ones left.
  static void changeJob(const std::function<void(JCHeaderRecord&)>& change) {
    JCHeader.clear();
    JCH.JobID = "J10001";
    ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    change(JCH);
    ASSERT_EQ(JCHeader.update(), 0);
  }
  // The status also serves as the change order's ID, so the list's order by number follows the
  // status text. JCCOH still holds the new row on return, and a caller may take its COID from
  // there for detail lines.
  static void addOrder(const char* status, Decimal contract, Decimal budget) {
    ASSERT_EQ(Access_JCCOH.ensureOpen(), 0);
    Access_JCCOH.clear();
    JCCOH.JobID = "J10001";
    JCCOH.ChangeOrderID = status;
    JCCOH.Status = status;
    JCCOH.ApprovedAmt = contract;
    JCCOH.BudgetAmt = budget;
    ASSERT_EQ(Access_JCCOH.insert(), 0);
  }
  // A coid other than 0 marks the phase as one that carries a change order; the default of 0 makes
  // it an ordinary phase.
  static void addPhase(Decimal contract, std::uint32_t coid = 0) {
    ASSERT_EQ(JCPhase.ensureOpen(), 0);
    JCPhase.clear();
    JCP.JobID = "J10001";
    JCP.ContractAmount = contract;
    JCP.OriginalContractAmount = contract;
    JCP.COID = coid;
    ASSERT_EQ(JCPhase.insert(), 0);
  }
  // Returns the whole log in file order, so a comparison also catches a row too many. The checks
  // are EXPECTs because a gtest ASSERT cannot be used in a function that returns a value.
  static std::vector<std::string> auditRows() {
    std::vector<std::string> texts;
    EXPECT_EQ(USERLOG.ensureOpen(), 0);
    USERLOG.clear();
    EXPECT_EQ(USERLOG.setFileOrder(), 0);
    while (USERLOG.next() == 0) texts.push_back(USL.Description.str());
    return texts;
  }

  int response_ = 0;
};

// ---- a new job's road ------------------------------------------------------------

TEST_F(JobFormWork, ANewJobsRowsStayWithOKAndLeaveWithCancel) {
  addJobRows("J10001");  // another job's rows, never touched
  const auto otherJobOnly = ownedRows();
  StandInForms forms;
  // Each variant interferes while the new job's rows are already stored but the form has not yet
  // been cancelled. nextIdAfter tells whether Cancel gave the number back.
  struct Variant {
    const char* name;
    std::function<void()> meanwhile;
    std::string nextIdAfter;
  };
  // The form takes 100100 and moves the company's next number to 100101. Cancel puts 100100 back
  // only if nothing else has happened: a counter already at 100102 stays, and so does 100101 when
  // a purchase order names the ID.
  for (const Variant& v : {Variant{"plain", [] {}, "100100"},
                           Variant{"another insert advanced the number",
                                   [] { changeCompany([](SystemsRecord& c) { c.NextJobID = "100102"; }); }, "100102"},
                           Variant{"a store refused first",
                                   [this] {
                                     // The name is filled in so that the bad amount is what makes
                                     // OK fail. The form then stays open for adding, and the
                                     // Cancel after it still has to remove the rows and return the
                                     // number.
                                     must(driver_->pickTab("?Tab1"));
                                     must(driver_->type("?JCH:JobName", "Depot"));
                                     (void)driver_->type("?JCH:OriginalContract", "12x");
                                     must(driver_->press("?OK"));
                                     EXPECT_EQ(title(), "Adding a Job  (New)");
                                   },
                                   "100100"},
                           Variant{"a purchase order names the ID",
                                   [] {
                                     // This variant comes last because its row stays in the table.
                                     // Placed earlier, it would keep 100100 in use for the
                                     // variants that expect the number back.
                                     ASSERT_EQ(PODetail.ensureOpen(), 0);
                                     PODetail.clear();
                                     POD.JobID = "100100";
                                     ASSERT_EQ(PODetail.insert(), 0);
                                   },
                                   "100101"}}) {
    SCOPED_TRACE(v.name);
    // Sets the counter back on every pass, so each variant works under the same ID whatever the
    // one before it left.
    changeCompany([](SystemsRecord& c) { c.NextJobID = "100100"; });
    open(ui::InsertRecord);
    must(driver_->pickTab("?Tab2"));
    EXPECT_FALSE(control("?JCH:JobID").enabled);  // rows may now be written under it
    must(driver_->press("?INSERT:3"));
    must(driver_->press("?INSERT:3"));
    must(driver_->pickTab("?Tab3"));
    must(driver_->press("?INSERT"));
    must(driver_->pickTab("?Tab5"));
    must(driver_->press("?INSERT:5"));
    must(driver_->pickTab("?Tab8"));
    must(driver_->pickRadio("?AutomaticJobBilling"));
    must(driver_->press("?INSERT:6"));
    must(driver_->pickTab("?Tab1"));
    must(driver_->press("?INSERT:9"));
    must(driver_->pickTab("?Tab9"));
    must(driver_->press("?INSERT:4"));
    must(driver_->type("?NOTE:Heading", "Survey"));
    must(driver_->press("OK"));
    // Shows that the note had reached the list before Cancel, so its absence afterwards means
    // something.
    EXPECT_EQ(vlt::testing::columnTexts(control("?LIST:3"), 3), std::vector<std::string>{"Survey"});
    v.meanwhile();
    finish("?Cancel");
    EXPECT_EQ(response_, ui::RequestCancelled);
    // Compares with the rows counted before the first pass: those of the new job are gone, and the
    // other job's are all still there.
    EXPECT_EQ(ownedRows(), otherJobOnly);
    EXPECT_EQ(companyRecord().NextJobID.str(), v.nextIdAfter);
  }
  EXPECT_EQ(rows(PODetail), 1);  // purchasing documents stay

  // OK keeps them and stores the job with its one audit row.
  changeCompany([](SystemsRecord& c) { c.NextJobID = "100200"; });
  // A number different from the cancelled passes' is used here, since the purchase order row still
  // names 100100.
  open(ui::InsertRecord);
  must(driver_->type("?JCH:JobName", "Depot"));
  must(driver_->pickTab("?Tab2"));
  must(driver_->press("?INSERT:3"));
  finish("?OK");
  EXPECT_EQ(response_, ui::RequestCompleted);
  EXPECT_EQ(storedJob("100200").JobName.str(), "Depot");
  EXPECT_EQ(rows(JCCost), otherJobOnly.at("JCCost") + 1);
  // The log is read whole, so this also shows that the four cancelled passes wrote no audit row.
  EXPECT_EQ(auditRows(), std::vector<std::string>{"Added job (100200) Depot"});
}

TEST_F(JobFormWork, ATabChangeOrListInsertRefusesAnIDOfTheWrongLengthOrAStoredJobs) {
  StandInForms forms;
  // The proposed number "12" has two characters where four are required, so the ID the form itself
  // offers already fails the check.
  changeCompany([](SystemsRecord& c) {
    c.JobIDLength = 4;
    c.NextJobID = "12";
  });
  open(ui::InsertRecord);
  EXPECT_EQ(text("?JCH:JobID"), "12");
  must(driver_->pickTab("?Tab2"));
  ASSERT_EQ(driver_->top()->kind, "message");
  EXPECT_EQ(title(), "Invalid Job ID Number");
  EXPECT_EQ(messageText(), "The Job ID number must be 4 digits in length.");
  must(driver_->answer("OK"));
  // The refusal undoes the tab change as well: the ID is blanked, tab 1 is in front again, and the
  // field is focused and still open to typing, since no row was written under the ID.
  EXPECT_EQ(text("?JCH:JobID"), "");
  EXPECT_EQ(control("?CURRENTTAB").selection, 1);
  EXPECT_TRUE(control("?JCH:JobID").focused);
  EXPECT_TRUE(control("?JCH:JobID").enabled);

  // The managers' Insert checks the same way: a stored job's ID writes nothing.
  addJob([](JCHeaderRecord& j) { j.JobID = "J777"; });
  must(driver_->type("?JCH:JobID", "J777"));  // typed: refused at once
  EXPECT_EQ(title(), "Duplicate Job Number Entered");
  must(driver_->answer("OK"));
  EXPECT_EQ(text("?JCH:JobID"), "");
  // The ID was blanked by the refusal, so this press fails on the length, and the managers' form
  // must not have been opened.
  must(driver_->press("?INSERT:9"));
  EXPECT_EQ(title(), "Invalid Job ID Number");
  must(driver_->answer("OK"));
  EXPECT_TRUE(forms.opened.empty());
  // J778 has the right length and belongs to no stored job, so the insert goes through and the ID
  // is locked from then on.
  must(driver_->type("?JCH:JobID", "J778"));
  must(driver_->press("?INSERT:9"));
  EXPECT_EQ(forms.opened, std::vector<std::string>{"UpdateJCManager"});
  EXPECT_FALSE(control("?JCH:JobID").enabled);
  finish("?Cancel");
  // The manager row was stored before the job was, so Cancel has to remove it.
  EXPECT_EQ(rows(JCManager), 0);
}

// ---- OK --------------------------------------------------------------------------

TEST_F(JobFormWork, OKRefusesWithTheMessageAndFocusOfTheFirstFailingCheck) {
  // This phase is there for all the cases, but its total only matters once a case sets billing
  // type A.
  addPhase(99999.99_d);
  // One press of OK and what should come of it. The focus column names the control that must have
  // the focus once the message is answered.
  struct Case {
    const char* name;
    int request;
    std::function<void()> prepare;  // on the test's thread, before the form opens
    std::function<void(vlt::ui::Driver&)> edit;
    const char* caption;  // blank: OK saves without asking
    const char* message;
    const char* focus;
  };
  const Case cases[] = {
      {"blank ID", ui::InsertRecord, [] { changeCompany([](SystemsRecord& c) { c.NextJobID = ""; }); },
       [](ui::Driver& d) { must(d.type("?JCH:JobName", "Depot")); }, "Required Field", "Job ID is Required",
       "?JCH:JobID"},
      {"blank name", ui::ChangeRecord, [] {}, [](ui::Driver& d) { must(d.type("?JCH:JobName", "")); },
       "Required Field", "Job Name is Required", "?JCH:JobName"},
      {"customer 118 to 0", ui::ChangeRecord, [] {}, [](ui::Driver& d) { must(d.type("?JCH:CustomerID", "0")); },
       "Confirm Customer Number Change",
       "The customer number has been changed. Are you sure you \nwant to save this change?", "?JCH:CustomerID"},
      {"contract against phases", ui::ChangeRecord,
       [] {
         // The contract is one cent above the phases' total, the smallest difference there can be.
         // The billing type set here stays stored for the cases below, so the next one sets its
         // contract to 99,999.99 to avoid the question, and the last shows that a contract of 0 is
         // not compared at all.
         changeJob([](JCHeaderRecord& j) {
           j.CurrentContract = 100000_d;
           j.BillingType = "A";
         });
       },
       [](ui::Driver&) {},
       "Contract Amount Mismatch",
       "The current contract amount is $100,000.00, the total of all \nbilling phase contract amounts is "
       "$99,999.99.  Save job anyway?",
       "?CHANGE:2"},
      {"customer 0 to 205", ui::ChangeRecord,
       [] { changeJob([](JCHeaderRecord& j) { j.CustomerID = 0; j.CurrentContract = 99999.99_d; }); },
       [](ui::Driver& d) { must(d.type("?JCH:CustomerID", "205")); }, "", "", ""},
      {"no current contract", ui::ChangeRecord, [] { changeJob([](JCHeaderRecord& j) { j.CurrentContract = 0_d; }); },
       [](ui::Driver&) {}, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    // Read after prepare, so it is the job as the form finds it and the comparison after Cancel
    // measures the form alone.
    const JCHeaderRecord before = storedJob("J10001");
    open(c.request, c.request == ui::ChangeRecord ? "J10001" : "");
    c.edit(*driver_);
    must(driver_->press("?OK"));
    // No message is expected, so the form closes by itself. The wait is needed because response_
    // is set only when the form returns. The saved change stays: from here on the customer is 205.
    if (*c.caption == 0) {
      must(driver_->wait());
      EXPECT_EQ(response_, ui::RequestCompleted);
      continue;
    }
    ASSERT_EQ(driver_->top()->kind, "message");
    EXPECT_EQ(title(), c.caption);
    EXPECT_EQ(messageText(), c.message);
    // The confirmations offer No, which refuses the save; the required-field messages have only
    // OK. Either answer has to lead back to the open form.
    must(driver_->answer(driver_->control("&No") ? "&No" : "OK"));
    // Six characters tell the two modes apart: "Adding" is whole, while "Changing" is cut to
    // "Changi".
    EXPECT_EQ(title().substr(0, 6), c.request == ui::InsertRecord ? "Adding" : "Changi");
    EXPECT_TRUE(control(c.focus).focused);
    finish("?Cancel");
    EXPECT_EQ(storedJob("J10001").CustomerID, before.CustomerID);
    // The insert refused for its blank ID must not have left a job behind.
    EXPECT_EQ(rows(JCHeader), 1);
  }
}

TEST_F(JobFormWork, AnIDStoredByAnotherStationWhileOKAsksIsRefusedByTheStore) {
  StandInForms forms;
  open(ui::InsertRecord);
  must(driver_->type("?JCH:JobName", "Depot"));
  // A contract of 5,000 against a phase of 1,000 makes OK stop and ask. That pause comes after the
  // form's own checks of the ID and before the store, which is where the other station's job has
  // to slip in.
  must(driver_->type("?JCH:CurrentContract", "5000"));
  must(driver_->pickTab("?Tab8"));
  must(driver_->pickRadio("?AutomaticJobBilling"));
  must(driver_->press("?INSERT:6"));  // a phase of 1,000.00
  must(driver_->press("?OK"));
  ASSERT_EQ(title(), "Contract Amount Mismatch");
  // Meanwhile another station stores a job under the same ID.
  addJob([](JCHeaderRecord& j) {
    j.JobID = "100100";
    j.JobName = "Other station's job";
  });
  // Yes goes on to the store, where the duplicate key refuses the record. The form reports it and
  // stays open for adding.
  must(driver_->answer("&Yes"));
  EXPECT_EQ(warnings_.numbers(), std::vector<int>{ui::warning::DuplicateKey});
  EXPECT_EQ(title(), "Adding a Job  (New)");
  finish("?Cancel");
  EXPECT_EQ(storedJob("100100").JobName.str(), "Other station's job");
  EXPECT_EQ(rows(JCPhase), 1);  // the stored job's now: nothing is taken from it
  EXPECT_TRUE(auditRows().empty());
  // The number is not given back on Cancel because 100100 now belongs to a stored job; returning
  // it would offer a used ID to the next insert.
  EXPECT_EQ(companyRecord().NextJobID.str(), "100101");
}

TEST_F(JobFormWork, EnterInADropListMovesOnAndTheNextEnterSaves) {
  open(ui::ChangeRecord, "J10001");
  must(driver_->pickTab("?Tab9"));
  must(driver_->type("?JCH:Salesman", "Dana Ruiz"));
  // The first Enter only leaves the drop list for the next field, and the stored job is still
  // unchanged. The second, pressed in ?JCH:Foreman, saves and closes the form.
  must(driver_->key("Enter"));
  EXPECT_TRUE(control("?JCH:Foreman").focused);
  EXPECT_EQ(storedJob("J10001").Salesman.str(), "");
  must(driver_->key("Enter"));
  must(driver_->wait());
  EXPECT_EQ(response_, ui::RequestCompleted);
  EXPECT_EQ(storedJob("J10001").Salesman.str(), "Dana Ruiz");
}

TEST_F(JobFormWork, OKRebuildsTheManagerLists) {
  ASSERT_EQ(JCManager.ensureOpen(), 0);
  struct Case {
    std::vector<std::pair<std::uint32_t, const char*>> managers;
    const char* pm;
    const char* supers;
  };
  // Each list holds the employee numbers of one type, with an asterisk before, between and after
  // them: 12 and 40 give "*12*40*". The case without managers comes last, so it finds the filled
  // lists of the case before and has to blank them.
  for (const Case& c : {Case{{{7, "Project Manager"}}, "*7*", ""},
                        Case{{{12, "Project Manager"}, {3, "Superintendent"}, {40, "Project Manager"}}, "*12*40*",
                             "*3*"},
                        Case{{}, "", ""}}) {
    // The rows of the previous case are removed one by one in file order, since the job is the
    // same for all the cases.
    JCManager.clear();
    ASSERT_EQ(JCManager.setFileOrder(), 0);
    while (JCManager.next() == 0) ASSERT_EQ(JCManager.remove(), 0);
    for (const auto& [employee, type] : c.managers) {
      JCManager.clear();
      JCM.JobID = "J10001";
      JCM.EmployeeID = employee;
      JCM.Type = type;
      ASSERT_EQ(JCManager.insert(), 0);
    }
    open(ui::ChangeRecord, "J10001");
    // Nothing is edited in the form, so the lists are rebuilt by OK itself and not only after a
    // change to the managers.
    finish("?OK");
    EXPECT_EQ(storedJob("J10001").PMList.str(), c.pm);
    EXPECT_EQ(storedJob("J10001").SuperList.str(), c.supers);
  }
}

// ---- Cancel and the audit ------------------------------------------------------------

TEST_F(JobFormWork, CancelAfterRecalcStoresTheContractAlone) {
  // Only the approved order counts: 100,000 + 5,000 makes 105,000, while the 300 pending is left
  // out. The stored 112,500.50 differs from that, so a recalculation cannot go unnoticed.
  addOrder("Approved", 5000_d, 0_d);
  addOrder("Pending", 300_d, 0_d);
  open(ui::ChangeRecord, "J10001");
  finish("?Cancel");  // nothing changed: nothing written
  EXPECT_EQ(storedJob("J10001").CurrentContract.value(), 112500.50_d);

  open(ui::ChangeRecord, "J10001");
  // An edit that must not be saved along with the contract when the form is cancelled.
  must(driver_->type("?JCH:JobName", "Renamed but not saved"));
  must(driver_->press("?RECALCCURRENTCONTRACT"));
  EXPECT_EQ(title(), "Proceed with Recalculation?");
  must(driver_->answer("&Yes"));
  EXPECT_EQ(text("?JCH:CurrentContract"), "105,000.00");
  EXPECT_EQ(text("?ApprovedChanges"), "5,000.00");
  EXPECT_EQ(storedJob("J10001").CurrentContract.value(), 112500.50_d);  // Recalc stores nothing
  // Cancel writes the recalculated contract, and it has to do so without carrying the typed name
  // from the form's record into the stored job.
  finish("?Cancel");
  const JCHeaderRecord stored = storedJob("J10001");
  EXPECT_EQ(stored.CurrentContract.value(), 105000_d);
  EXPECT_EQ(stored.JobName.str(), "Harbor Bridge");
  EXPECT_TRUE(auditRows().empty());
}

TEST_F(JobFormWork, AuditRowsFollowWhatWasStored) {
  open(ui::ChangeRecord, "J10001");
  must(driver_->type("?JCH:JobName", "Harbor Span"));
  must(driver_->type("?JCH:OriginalContract", "90000"));
  must(driver_->pickTab("?Tab4"));
  must(driver_->type("?JCH:City", "Ogden"));
  finish("?OK");
  // Each changed field that is followed by name gets its own row, in place of a general one. City
  // was blank before, so two blanks stand between "from" and "to".
  EXPECT_EQ(auditRows(), (std::vector<std::string>{"Job J10001: Changed Job Name from Harbor Bridge to Harbor Span",
                                                   "Job J10001: Changed Original Contract from 100,000.00 to 90,000.00",
                                                   "Job J10001: Changed City from  to Ogden"}));
  // The rows of one save share one date and time. Pairs that are equal fall together in the set,
  // so a size of 1 means that no row was stamped apart from the others.
  std::set<std::pair<std::int32_t, std::int32_t>> times;
  USERLOG.clear();
  ASSERT_EQ(USERLOG.setFileOrder(), 0);
  while (USERLOG.next() == 0) times.emplace(USL.Date, USL.Time);
  EXPECT_EQ(times.size(), 1u);

  // The log is emptied so that the next comparison shows the rows of the following save alone.
  ASSERT_EQ(USERLOG.setFileOrder(), 0);
  while (USERLOG.next() == 0) ASSERT_EQ(USERLOG.remove(), 0);
  open(ui::ChangeRecord, "J10001");
  must(driver_->pickTab("?Tab4"));
  // Fax is not followed by name, so a change to it alone gives the one general row.
  must(driver_->type("?JCH:Fax", "555-0100"));
  finish("?OK");
  EXPECT_EQ(auditRows(), std::vector<std::string>{"Changed job (J10001) Harbor Span"});

  open(ui::ChangeRecord, "J10001");
  finish("?OK");
  EXPECT_EQ(auditRows().size(), 1u);  // unchanged: none

  // A store the form refuses (an amount it could not take) writes no row,
  // and neither does the Cancel after it.
  open(ui::ChangeRecord, "J10001");
  must(driver_->type("?JCH:JobName", "Harbor Arch"));
  (void)driver_->type("?JCH:OriginalContract", "12x");
  EXPECT_FALSE(control("?JCH:OriginalContract").error.empty());
  must(driver_->press("?OK"));
  // The caption still shows the stored name and not the "Harbor Arch" just typed, and the form is
  // open because the store did not take place.
  EXPECT_EQ(title(), "Changing a Job  (J10001 - Harbor Span)");
  finish("?Cancel");
  EXPECT_EQ(auditRows().size(), 1u);
  EXPECT_EQ(storedJob("J10001").JobName.str(), "Harbor Span");
}

// ---- recalculation and the change-order list -------------------------------------

TEST_F(JobFormWork, ChangeOrderTotalsColoursAndDeletes) {
  // The four orders differ in amount so that each total tells which orders it contains. The last
  // one's status is "approved" in small letters on purpose.
  addOrder("Approved", 5000_d, 4000_d);
  addOrder("Internal", 0_d, 700_d);
  addOrder("Pending", 300_d, 250_d);
  addOrder("approved", 900_d, 800_d);
  open(ui::ChangeRecord, "J10001");
  must(driver_->pickTab("?Tab3"));
  // Only the exact status "Approved" counts here, so the 900 of "approved" is missing from this
  // total. It still belongs to the overall one: 5,000 + 0 + 300 + 900 = 6,200, and likewise 4,000
  // + 700 + 250 + 800 = 5,750 for the budget.
  EXPECT_EQ(text("?APPROVEDCONTRACTCHANGES"), "5,000.00");
  EXPECT_EQ(text("?APPROVEDBUDGETCHANGES"), "4,000.00");
  EXPECT_EQ(text("?INTERNALBUDGETCHANGES"), "700.00");
  EXPECT_EQ(text("?PENDINGCONTRACTCHANGES"), "300.00");
  EXPECT_EQ(text("?REJECTEDCONTRACTCHANGES"), "0.00");
  EXPECT_EQ(text("?TOTALCONTRACTCHANGES"), "6,200.00");
  EXPECT_EQ(text("?TOTALBUDGETCHANGES"), "5,750.00");
  EXPECT_EQ(text("?NUMBEROFCHANGEORDERS"), "4");
  // Rows by change-order number: Approved, Internal, Pending, approved.
  const auto rowsShown = control("?LIST").rows;
  // Capitals sort before small letters, which puts "approved" last. It gets no colour, like
  // "Approved", while Internal is blue and Pending green when selected.
  ASSERT_EQ(rowsShown.size(), 4u);
  EXPECT_EQ(rowsShown[0][0].colors.text, std::nullopt);
  EXPECT_EQ(rowsShown[1][5].colors.text, (vlt::Rgb{0, 0, 255}));
  EXPECT_EQ(rowsShown[2][0].colors.selectedText, (vlt::Rgb{0, 255, 0}));
  EXPECT_EQ(rowsShown[3][0].colors.text, std::nullopt);
  EXPECT_TRUE(control("?SENDTO:2").enabled);

  // Deleting the approved order takes its amount off the contract once stored.
  must(driver_->pick("?LIST", 1));
  // Row 1 is the "Approved" order of 5,000.
  must(driver_->press("?DELETE"));
  EXPECT_EQ(title(), "Confirm Delete");
  EXPECT_EQ(messageText(), "Are you sure you want to delete the highlighted record?");
  must(driver_->answer("&Yes"));
  EXPECT_EQ(vlt::testing::columnTexts(control("?LIST"), 4), (std::vector<std::string>{"Internal", "Pending", "approved"}));
  EXPECT_EQ(text("?NUMBEROFCHANGEORDERS"), "3");
  must(driver_->pickTab("?Tab1"));
  // The deletion subtracts the order from the contract as it stood: 112,500.50 - 5,000 =
  // 107,500.50. A recalculation from the original 100,000 would give another figure.
  EXPECT_EQ(text("?JCH:CurrentContract"), "107,500.50");
  // This field is the current contract less the original, 107,500.50 - 100,000, and not a sum over
  // the orders in the list.
  EXPECT_EQ(text("?ApprovedChanges"), "7,500.50");
  finish("?OK");
  EXPECT_EQ(storedJob("J10001").CurrentContract.value(), 107500.50_d);
}

TEST_F(JobFormWork, AChangeOrderAddedShowsInTheTotalsWhenTheTabChanges) {
  // The change-order form books an approved order into the job it was handed.
  const ProcedureOverride orderForm("UpdateJCCOH", [] {
    (void)ui::takeRequest();
    Access_JCCOH.clear();
    JCCOH.JobID = vlt::suite::JobField().str();
    JCCOH.Status = "Approved";
    JCCOH.ApprovedAmt = 2000_d;
    ui::GLOBALRESPONSE() = Access_JCCOH.insert() == 0 ? ui::RequestCompleted : ui::RequestCancelled;
    // The contract is changed in the JCH buffer that the job form is using, so the form has to
    // show and work on a value it did not set itself.
    JCH.CurrentContract = JCH.CurrentContract.value() + 2000_d;
  });
  open(ui::ChangeRecord, "J10001");
  EXPECT_EQ(text("?ApprovedChanges"), "12,500.50");
  must(driver_->pickTab("?Tab3"));
  must(driver_->press("?INSERT"));
  // The list's total counts stored orders, and this is the only one. The general tab's figure
  // comes from the contract, so it goes from 12,500.50 to 14,500.50.
  EXPECT_EQ(text("?APPROVEDCONTRACTCHANGES"), "2,000.00");
  must(driver_->pickTab("?Tab1"));
  EXPECT_EQ(text("?ApprovedChanges"), "14,500.50");
  // The job has no budget lines, so the profit equals the whole contract of 114,500.50.
  EXPECT_EQ(text("?ANTICIPATEDPROFIT"), "114,500.50");
}

TEST_F(JobFormWork, RecalcChangeOrdersRewritesTheBudgetAndTheContract) {
  ASSERT_EQ(JCCost.ensureOpen(), 0);
  JCCost.clear();
  JCC.JobID = "J10001";
  JCC.CostCode = "0100";
  JCC.CostType = "L";
  JCC.EntryMask = "0100L";
  // The cost code fills ten characters here, "0100" and six blanks, with the cost type after it.
  JCC.RecordID = vlt::left("J10001", 10) + "0100      L";
  JCC.OriginalBudget = 40000_d;
  JCC.CurrentBudget = 40000_d;
  ASSERT_EQ(JCCost.insert(), 0);
  addOrder("Approved", 5000_d, 4000_d);
  ASSERT_EQ(Access_JCCOD.ensureOpen(), 0);
  Access_JCCOD.clear();
  // Ties the line to its order through the record that addOrder left in JCCOH, so no other order
  // may be read or written in between.
  JCCOD.COID = JCCOH.COID;
  JCCOD.JobID = "J10001";
  // The detail line names the budget line by its entry mask, code and type together, and not by
  // the bare code "0100".
  JCCOD.CostCode = "0100L";
  JCCOD.BudgetRevisionAmt = 4000_d;
  ASSERT_EQ(Access_JCCOD.insert(), 0);

  open(ui::ChangeRecord, "J10001");
  must(driver_->pickTab("?Tab2"));
  EXPECT_EQ(text("?TOTALCURRENTBUDGET"), "40,000.00");
  must(driver_->press("?RECALCCHANGEORDERS"));
  must(driver_->answer("&Yes"));
  EXPECT_EQ(messageText(), "Recalculation Complete");
  must(driver_->answer("OK"));
  // The revision of 4,000 is added to the original budget of 40,000.
  EXPECT_EQ(text("?TOTALCURRENTBUDGET"), "44,000.00");
  EXPECT_EQ(vlt::testing::columnTexts(control("?BROWSE:2"), 8), std::vector<std::string>{"44,000.00"});
  must(driver_->pickTab("?Tab1"));
  EXPECT_EQ(text("?JCH:CurrentContract"), "105,000.00");
  // The contract is now 100,000 + 5,000 and the budget 44,000, which leaves 105,000 - 44,000 =
  // 61,000.
  EXPECT_EQ(text("?ANTICIPATEDPROFIT"), "61,000.00");
  finish("?Cancel");  // the contract is kept, the budget line was stored at once
  EXPECT_EQ(storedJob("J10001").CurrentContract.value(), 105000_d);
}

// ---- lists -------------------------------------------------------------------------------

TEST_F(JobFormWork, BudgetRowsStripeAndShowInactiveLinesInGreen) {
  ASSERT_EQ(JCCost.ensureOpen(), 0);
  // Twelve lines are the fewest that show the striping checked below, and only the second is
  // inactive. The codes run from 1001 to 1012, so code and position go together.
  for (int i = 1; i <= 12; ++i) {
    JCCost.clear();
    JCC.JobID = "J10001";
    JCC.CostCode = std::to_string(1000 + i);
    JCC.CostType = "L";
    JCC.EntryMask = JCC.CostCode.str() + "L";
    JCC.RecordID = vlt::left("J10001", 10) + JCC.EntryMask.str();
    JCC.Inactive = i == 2 ? 1 : 0;
    JCC.OriginalBudget = 100_d;
    ASSERT_EQ(JCCost.insert(), 0);
  }
  open(ui::ChangeRecord, "J10001");
  must(driver_->pickTab("?Tab2"));
  const auto shown = control("?BROWSE:2").rows;
  ASSERT_GE(shown.size(), 12u);
  // Rows count from 0 here: the eleventh line has a plain background and the twelfth a shaded one.
  EXPECT_EQ(shown[10][0].colors.background, std::nullopt);
  EXPECT_EQ(shown[11][0].colors.background, ui::colors::ButtonFace);
  // The inactive line has a darker green for normal text and a brighter one while it is selected.
  // It still counts in the total: twelve times 100 is 1,200.
  EXPECT_EQ(shown[1][8].colors.text, (vlt::Rgb{0, 128, 0}));
  EXPECT_EQ(shown[1][0].colors.selectedText, (vlt::Rgb{0, 255, 0}));
  EXPECT_EQ(shown[0][0].colors.text, std::nullopt);
  EXPECT_EQ(text("?TOTALORIGINALBUDGET"), "1,200.00");

  // The locator shows what was typed on the list and finds the line.
  must(driver_->type("?BROWSE:2", "1007"));
  EXPECT_EQ(text("?CODELOOKUP"), "1007");
  EXPECT_EQ(control("?BROWSE:2").selection, 7);
}

TEST_F(JobFormWork, WageRowsPhasesManagersAndNotes) {
  ASSERT_EQ(JCWage.ensureOpen(), 0);
  // The certificate's description is stored separately so that the wage row has to look it up: the
  // row holds only "CARP" and the list shows "Carpenter".
  ASSERT_EQ(PRCERT.ensureOpen(), 0);
  PRCERT.clear();
  PRC.CertifiedID = "CARP";
  PRC.Description = "Carpenter";
  ASSERT_EQ(PRCERT.insert(), 0);
  JCWage.clear();
  JCW.JobID = "J10001";
  JCW.CertifiedID = "CARP";
  JCW.FringeType = "J";
  JCW.TableID = 14;
  ASSERT_EQ(JCWage.insert(), 0);
  // Tracking by scheduled value hides the phase that carries a change order.
  changeJob([](JCHeaderRecord& j) {
    j.BillingType = "A";
    j.ChangeOrdersInPhase = 1;
  });
  addPhase(1000_d);
  // The 9 marks this phase as carrying a change order, so the setting above hides it and its 250
  // stays out of the total.
  addPhase(250_d, 9);
  ASSERT_EQ(Notes.ensureOpen(), 0);
  for (const char* heading : {"Permit", "Survey"}) {
    Notes.clear();
    NOTE.JobID = "J10001";
    NOTE.Heading = heading;
    ASSERT_EQ(Notes.insert(), 0);
  }

  open(ui::ChangeRecord, "J10001");
  must(driver_->pickTab("?Tab5"));
  const auto wage = control("?LIST:4").rows.at(0);
  EXPECT_EQ(wage[1].text, "Carpenter");
  EXPECT_EQ(wage[5].text, "14");
  EXPECT_EQ(wage[6].text, "none");

  must(driver_->pickTab("?Tab8"));
  EXPECT_EQ(control("?PHASELISTDRAW").rows.size(), 1u);
  EXPECT_EQ(text("?LOC:TOTALCONTRACTAMOUNT"), "1,000.00");
  // Clearing the box brings the second phase back at once, and the total goes from 1,000 to 1,000
  // + 250.
  must(driver_->check("?JCH:ChangeOrdersInPhase", false));
  EXPECT_EQ(control("?PHASELISTDRAW").rows.size(), 2u);
  EXPECT_EQ(text("?LOC:TOTALCONTRACTAMOUNT"), "1,250.00");
  must(driver_->clickHeader("?PHASELISTDRAW", 2));  // this list keeps its order
  // A click on the header leaves the column without a sort mark.
  EXPECT_EQ(control("?PHASELISTDRAW").columns[1].sorted, 0);

  must(driver_->pickTab("?Tab9"));
  EXPECT_EQ(control("?LIST:3").rows[0][0].icon, "~checkoff.ico");
  // The click on the first row's tag column turns only that row's mark on; the second row must
  // stay off.
  must(driver_->click("?LIST:3", 1, 1));
  EXPECT_EQ(control("?LIST:3").rows[0][0].icon, "~checkon.ico");
  EXPECT_EQ(control("?LIST:3").rows[1][0].icon, "~checkoff.ico");
  must(driver_->press("?DASTAGALL"));
  EXPECT_EQ(control("?LIST:3").rows[1][0].icon, "~checkon.ico");
  must(driver_->press("?DASUNTAGALL"));
  EXPECT_EQ(control("?LIST:3").rows[0][0].icon, "~checkoff.ico");
}

TEST_F(JobFormWork, SavingAMainManagerHandsTheRoleOver) {
  ASSERT_EQ(PREmp.ensureOpen(), 0);
  ASSERT_EQ(JCManager.ensureOpen(), 0);
  // Two project managers are stored and only number 12, Pat Lee, is the main one. The pair's type
  // is spelled out because the loop's braced list gives the compiler nothing else to deduce the
  // number's type from.
  for (const auto& [id, name] : {std::pair<std::uint16_t, const char*>{12, "Pat Lee"}, {40, "Kim Ota"}}) {
    PREmp.clear();
    PRE.EMPLOYEEID = id;
    PRE.FULLNAME = name;
    ASSERT_EQ(PREmp.insert(), 0);
    JCManager.clear();
    JCM.JobID = "J10001";
    JCM.EmployeeID = id;
    JCM.Type = "Project Manager";
    JCM.MainManager = id == 12 ? 1 : 0;
    ASSERT_EQ(JCManager.insert(), 0);
  }
  // The list shows the company's own title for the role, while the stored type stays "Project
  // Manager".
  changeCompany([](SystemsRecord& c) { c.ProjectManagerTitle = "Project Lead"; });
  // The manager form saves Kim Ota as the main project manager.
  const ProcedureOverride managerForm("UpdateJCManager", [] {
    (void)ui::takeRequest();
    JCM.MainManager = 1;
    ui::GLOBALRESPONSE() = JCManager.update() == 0 ? ui::RequestCompleted : ui::RequestCancelled;
    jobsModule().PendingMainManager = JCM.RecordID;
  });
  open(ui::ChangeRecord, "J10001");
  const auto before = control("?LIST:5").rows;
  EXPECT_EQ(before[0][2].text, "Project Lead");
  EXPECT_EQ(before[0][0].icon, "~FAVE.ICO");
  EXPECT_EQ(before[1][0].icon, "~checkoff.ico");
  must(driver_->pick("?LIST:5", 2));
  must(driver_->press("?CHANGE:9"));
  const auto after = control("?LIST:5").rows;
  EXPECT_EQ(after[0][0].icon, "~checkoff.ico");
  EXPECT_EQ(after[1][0].icon, "~FAVE.ICO");
  finish("?OK");
  // OK puts the main manager's name from the employee file into the job itself.
  EXPECT_EQ(storedJob("J10001").ProjectManager.str(), "Kim Ota");
}

// The managers list's Insert opens the manager form itself; the row it saves
// as main takes the role from the job's other manager.
TEST_F(JobFormWork, AManagerAddedAsMainThroughTheFormTakesTheRole) {
  ASSERT_EQ(PREmp.ensureOpen(), 0);
  ASSERT_EQ(JCManager.ensureOpen(), 0);
  for (const auto& [id, name] : {std::pair<std::uint16_t, const char*>{12, "Pat Lee"}, {40, "Kim Ota"}}) {
    PREmp.clear();
    PRE.EMPLOYEEID = id;
    PRE.FULLNAME = name;
    PRE.STATUS = 1;
    PRE.PROJECTMANAGER = 1;
    ASSERT_EQ(PREmp.insert(), 0);
  }
  JCManager.clear();
  JCM.JobID = "J10001";
  JCM.EmployeeID = 12;
  JCM.Type = "Project Manager";
  JCM.MainManager = 1;
  ASSERT_EQ(JCManager.insert(), 0);
  // The ID is kept now because the form will use the JCM buffer for other rows, and Pat's row has
  // to be found again at the end.
  const std::uint32_t pat = JCM.RecordID;
  // open() is not used here because the manager lists have to be filled in the same run, before
  // the job form starts.
  must(driver_->start([] {
    fillManagerQueues();
    ASSERT_EQ(JCHeader.ensureOpen(), 0);
    JCH.JobID = "J10001";
    ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    ui::GLOBALREQUEST() = ui::ChangeRecord;
    UpdateJCHeader();
  }));
  must(driver_->press("?INSERT:9"));
  ASSERT_EQ(driver_->top()->title, "Record Will Be Added");
  must(driver_->pick("?ProjectManagerList", 3));  // Kim Ota
  must(driver_->check("?JCM:MainManager", true));
  // This OK belongs to the manager form, which is on top; the job form gets its own further down.
  must(driver_->press("?OK"));
  const auto rows = control("?LIST:5").rows;
  ASSERT_EQ(rows.size(), 2u);
  finish("?OK");
  EXPECT_EQ(storedJob("J10001").ProjectManager.str(), "Kim Ota");
  // The row is read back by its own ID, which shows that the role was taken away in the table and
  // not just in the list.
  JCManager.clear();
  JCM.RecordID = pat;
  ASSERT_EQ(JCManager.fetch(JCManagerFile::KEYRECORDID), 0);
  EXPECT_EQ(JCM.MainManager, 0);
}

// ---- keys and the preview -----------------------------------------------------------

TEST_F(JobFormWork, TheInsertKeyPressesTheSelectedTabsInsert) {
  StandInForms forms;
  struct Case {
    const char* tab;
    const char* billingType;
    std::vector<std::string> opened;
  };
  // The key depends on the tab and on the job: ?Tab8 opens a phase for billing type B and nothing
  // for T. ?Tab1 opens nothing either, although the managers' Insert button is on it.
  for (const Case& c : {Case{"?Tab2", "B", {"UpdateJCCost"}}, Case{"?Tab3", "B", {"UpdateJCCOH"}},
                        Case{"?Tab5", "B", {"UpdateJCWage"}}, Case{"?Tab8", "B", {"UpdateJCPhase"}},
                        Case{"?Tab8", "T", {}}, Case{"?Tab1", "B", {}}, Case{"?Tab11", "B", {}}}) {
    SCOPED_TRACE(std::string(c.tab) + " " + c.billingType);
    changeJob([&](JCHeaderRecord& j) { j.BillingType = c.billingType; });
    // Starts each case with an empty list, so the comparison covers the forms opened by this key
    // press alone.
    forms.opened.clear();
    open(ui::ChangeRecord, "J10001");
    must(driver_->pickTab(c.tab));
    must(driver_->key("Insert"));
    EXPECT_EQ(forms.opened, c.opened);
    finish("?Cancel");
  }
  // Also while the list has the focus.
  forms.opened.clear();
  open(ui::ChangeRecord, "J10001");
  must(driver_->pickTab("?Tab2"));
  must(driver_->focus("?BROWSE:2"));
  must(driver_->key("Insert"));
  EXPECT_EQ(forms.opened, std::vector<std::string>{"UpdateJCCost"});
}

TEST_F(JobFormWork, AConfirmedPhaseInsertOpensTheNextUntilOneIsCancelled) {
  int opened = 0;
  const ProcedureOverride phaseForm("UpdateJCPhase", [&] {
    (void)ui::takeRequest();
    // Cancelled is set first so that both early returns leave it in force; only a stored phase
    // replaces it.
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    if (++opened > 2) return;
    JCPhase.clear();
    JCP.JobID = vlt::suite::JobField().str();
    JCP.ContractAmount = 500_d;
    if (JCPhase.insert() != 0) return;
    // Asks the job form to open another insert after this one. It is set only once a phase is
    // stored, so the third call, which leaves it alone, ends the chain.
    jobsModule().RepeatPhaseInsert = 6;
    ui::GLOBALRESPONSE() = ui::RequestCompleted;
  });
  open(ui::ChangeRecord, "J10001");
  must(driver_->pickTab("?Tab8"));
  must(driver_->press("?INSERT:6"));
  // One press leads to three calls: two that store 500 each and a third that cancels. That gives
  // two rows and a total of 1,000.
  EXPECT_EQ(opened, 3);
  EXPECT_EQ(control("?PHASELISTAJB").rows.size(), 2u);
  EXPECT_EQ(text("?LOC:TOTALCONTRACTAMOUNT"), "1,000.00");
}

TEST_F(JobFormWork, F2PressesTheFieldsLookupAndFocusFillsTheContract) {
  // A current contract of 0 is the condition for the field to be filled: on focus it takes the
  // original contract of 100,000.
  changeJob([](JCHeaderRecord& j) { j.CurrentContract = 0_d; });
  open(ui::ChangeRecord, "J10001");
  must(driver_->focus("?JCH:CurrentContract"));
  EXPECT_EQ(text("?JCH:CurrentContract"), "100,000.00");
  must(driver_->key("F2", "?JCH:CustomerID"));
  EXPECT_EQ(title(), "Select a Customer");
  must(driver_->press("Cancel"));

  // Each date's F2 opens its own calendar (the contract date edits the contract date).
  must(driver_->pickTab("?Tab8"));
  must(driver_->key("F2", "?JCH:ContractDate"));
  EXPECT_EQ(title(), "Select a Date");
  must(driver_->type("?Date", "05/04/2026"));
  must(driver_->press("&OK"));
  EXPECT_EQ(text("?JCH:ContractDate"), "5/04/2026");
  must(driver_->pickTab("?Tab6"));
  // The architect's date must still be blank, since a calendar wired to the wrong field would have
  // put the date there.
  EXPECT_EQ(text("?JCH:ArchitectContractDate"), "");
  finish("?OK");
  EXPECT_EQ(storedJob("J10001").ContractDate, vlt::date(5, 4, 2026));
  EXPECT_EQ(storedJob("J10001").ArchitectContractDate, 0);
}

TEST_F(JobFormWork, ThePreviewFitsThePictureAndGrowsWithTheWindow) {
  // The process ID in the name keeps test runs at the same time from sharing the file. The content
  // contains zero bytes, so its length of 26 is given explicitly; without it the string would end
  // at the first of them.
  const auto file = std::filesystem::temp_directory_path() / ("job_form_preview_" + std::to_string(::getpid()) + ".png");
  std::ofstream(file, std::ios::binary) << std::string(
      "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x03\x20\x00\x00\x02\x58\x08\x02\x00\x00\x00", 26);
  ASSERT_EQ(Images.ensureOpen(), 0);
  Images.clear();
  // The picture belongs to the job through two fields, the table's name and the job ID as text.
  IMG.Type = "JCHeader";
  IMG.StringID = "J10001";
  IMG.Caption = "Site photo";
  IMG.ImageType = "Bitmap";
  IMG.FileName = file.string();
  ASSERT_EQ(Images.insert(), 0);

  open(ui::ChangeRecord, "J10001");
  must(driver_->pickTab("?Tab11"));
  const ui::ControlSnapshot picture = control("?IMAGE");
  EXPECT_TRUE(picture.visible);
  EXPECT_EQ(picture.icon, file.string());
  // Both sizes keep the picture's proportion of four to three: 200 high gives 266.67, rounded to
  // 267, and after the resize 300 high gives 400.
  EXPECT_EQ(picture.box.width, 267);
  EXPECT_EQ(picture.box.height, 200);
  must(driver_->resize(640, 460));
  EXPECT_EQ(control("?IMAGE").box.width, 400);
  EXPECT_EQ(control("?IMAGE").box.height, 300);
  std::filesystem::remove(file);
}

TEST_F(JobFormWork, SendListContentsSendsTheWholeListUnderItsCaptionAndTheJob) {
  const vlt::kits::OpenerMode mode = vlt::kits::openerMode();
  vlt::kits::setOpenerMode(vlt::kits::OpenerMode::Record);
  ASSERT_EQ(Notes.ensureOpen(), 0);
  // The second heading contains a tab, which would split it into two cells in the exported text.
  // It has to arrive as "Survey pending", with a blank in its place.
  for (const char* heading : {"Permit", "Survey\tpending"}) {
    Notes.clear();
    NOTE.JobID = "J10001";
    NOTE.Heading = heading;
    ASSERT_EQ(Notes.insert(), 0);
  }
  open(ui::ChangeRecord, "J10001");
  must(driver_->pickTab("?Tab9"));
  must(driver_->press("?SENDTO:7"));
  EXPECT_EQ(driver_->top()->title, "Export Report");
  must(driver_->press("Save"));
  const std::filesystem::path file = company_.folder() / "Report Export.txt";
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Checked first so that the indexes below exist; the exact number, two lines before the rows and
  // one for each of the two notes, is compared further down.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Notes for Job J10001 - Harbor Bridge\r");
  EXPECT_NE(lines[2].find("Permit"), std::string::npos);
  EXPECT_NE(lines[3].find("Survey pending"), std::string::npos);  // a tab in a cell cannot start a cell
  EXPECT_EQ(lines.size(), 4u);
  finish("Cancel");
  vlt::kits::setOpenerMode(mode);
}

}  // namespace
}  // namespace vltjc::test
