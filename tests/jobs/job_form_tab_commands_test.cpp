// The job form's budget and billing-phase commands: a budget line's delete
// under its checks, the bulk activation, and the phase lists' change and
// delete rules, moves, renumbering and the number offered to a new phase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "budget/budget_line.h"
#include "jobs/job_form.h"
#include "jobs/job_rows.h"
#include "jobs/jobs_module.h"
#include "jobs/procedures.h"
#include "jobs/subcontract_print.h"
#include "jobs_fixture.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::operator""_d;
using vlt::testing::must;
namespace ui = vlt::ui;

// Works the job form's budget and phase tabs through a window driver, then reads the record files
// to see what the commands stored. The fixture stores job J10001, and small helpers put budget
// lines, phases and links straight into the files. Tests pick rows, press buttons and answer
// messages, while procedure overrides stand in for windows and reports the form would call.
// Helpers, form and checks share the global record buffers, such as JCH and JCC, so a buffer is
// cleared before it is filled for a row or a key.
class JobFormTabCommands : public JobsCompany {
 protected:
  JobFormTabCommands() {
    addJob([](JCHeaderRecord& j) {
      j.JobID = "J10001";
      j.JobName = "Harbor Bridge";
      j.CustomerID = 118;
      j.BillingType = "B";
      j.Active = 1;
    });
    // The ASSERT macros return from the function and can't be used in a constructor, so a failed
    // open is recorded with EXPECT. Opening the files here lets the helpers insert at once.
    EXPECT_EQ(JCCost.ensureOpen(), 0);
    EXPECT_EQ(JCPhase.ensureOpen(), 0);
    EXPECT_EQ(JCBillCode.ensureOpen(), 0);
    EXPECT_EQ(Notes.ensureOpen(), 0);
    EXPECT_EQ(USERLOG.ensureOpen(), 0);
  }
  // Runs the form inside the driver's session. The job is fetched into JCH first because the form
  // takes no arguments: it works from that buffer and the global request. A failed fetch leaves
  // the lambda before the form opens.
  void openJob() {
    must(driver_->start([] {
      ASSERT_EQ(JCHeader.ensureOpen(), 0);
      JCH.JobID = "J10001";
      ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      ui::GLOBALREQUEST() = ui::ChangeRecord;
      UpdateJCHeader();
    }));
  }
  std::string messageText() { return must(driver_->control("?Text")).text; }
  // Counts the rows the list shows, which is a separate check from count(), which looks at the
  // file.
  std::size_t rowsOf(const char* list) { return must(driver_->control(list)).rows.size(); }

  // Stores one labour line of the job. Code 1005 gives the mask "1005L" and the record ID "J10001
  // 1005L", the job ID being padded to ten characters. Codes of equal length keep the lines in
  // numeric order in the list.
  static void addLine(int code, std::uint8_t inactive, vlt::Decimal units = 0_d) {
    JCCost.clear();
    JCC.JobID = "J10001";
    JCC.CostCode = std::to_string(code);
    JCC.CostType = "L";
    JCC.EntryMask = JCC.CostCode.str() + "L";
    JCC.RecordID = vlt::left("J10001", 10) + JCC.EntryMask.str();
    JCC.Inactive = inactive;
    JCC.UnitsToDate = units;
    EXPECT_EQ(JCCost.insert(), 0);
  }
  // The sort ID sets the place in the list and is independent of the phase number. A change order
  // ID marks the phase as made from a change order. The record ID is returned because addLink ties
  // a link to it, not to the number.
  static std::uint32_t addPhase(std::uint32_t number, std::uint16_t sort, const char* changeOrder = "") {
    JCPhase.clear();
    JCP.JobID = "J10001";
    JCP.PhaseNumber = number;
    JCP.SortID = sort;
    JCP.ChangeOrderID = changeOrder;
    EXPECT_EQ(JCPhase.insert(), 0);
    return JCP.RecordID;
  }
  // A link holds the phase twice: by record ID, which stays the same, and by number, which
  // renumbering has to rewrite. The code is the line's whole mask, such as "1005L".
  static void addLink(std::uint32_t phase, std::int16_t number, const char* code) {
    JCBillCode.clear();
    JCB.JobID = "J10001";
    JCB.JCPRecordID = phase;
    JCB.Phase = number;
    JCB.CostCode = code;
    EXPECT_EQ(JCBillCode.insert(), 0);
  }
  static std::int64_t count(vlt::data::FileBase& file) { return rows(file); }
  // Stored phase numbers in list order.
  static std::vector<std::uint32_t> storedNumbers() {
    std::vector<std::uint32_t> numbers;
    JCPhase.clear();
    JCP.JobID = "J10001";
    // Positions at the job's first phase by key. The loop then ends at the end of the file or at
    // the first phase of another job, so a job without phases gives an empty list.
    EXPECT_EQ(JCPhase.setFrom(JCPhaseFile::KEYJOBID), 0);
    while (JCPhase.next() == 0 && vlt::clip(JCP.JobID.str()) == "J10001") numbers.push_back(JCP.PhaseNumber);
    return numbers;
  }
};

TEST_F(JobFormTabCommands, BudgetLinesAreSwitchedAndDeletedUnderTheirChecks) {
  for (int i = 1; i <= 12; ++i) addLine(1000 + i, i <= 2 ? 1 : 0, i == 4 ? 3_d : 0_d);
  Notes.clear();
  NOTE.EntityTable = "JCCost";
  NOTE.EntityID = budgetLineNoteOwner("J10001", "1005L");
  ASSERT_EQ(Notes.insert(), 0);
  addLink(77, 1, "1005L");
  openJob();
  must(driver_->pickTab("?Tab2"));

  struct Switch {
    const char* answer;
    const char* report;
  };
  // The cases build on each other: ten active lines are switched off, a second run finds nothing
  // left to change, and then the full twelve are switched on.
  for (const Switch& s : {Switch{"&Deactivate All", "Changes were made to 10 budget records."},
                          Switch{"&Deactivate All", "Changes were made to no budget records."},
                          Switch{"&Activate All", "Changes were made to 12 budget records."}}) {
    must(driver_->press("?ACTIVATE"));
    EXPECT_EQ(title(), "Proceed with Active or Deactivate All");
    must(driver_->answer(s.answer));
    EXPECT_EQ(title(), "Process Complete");
    EXPECT_EQ(messageText(), s.report);
    must(driver_->answer("OK"));
  }
  EXPECT_FALSE(must(driver_->control("?BROWSE:2")).rows[0][8].colors.text.has_value());

  // Units posted: refused before the question.
  must(driver_->pick("?BROWSE:2", 4));
  must(driver_->press("?DELETE:3"));
  EXPECT_EQ(title(), "Cannot be Deleted");
  must(driver_->answer("OK"));
  EXPECT_EQ(rowsOf("?BROWSE:2"), 12u);

  // "&No" keeps the line; "&Yes" takes it with its note, its link and an audit row.
  must(driver_->pick("?BROWSE:2", 5));
  must(driver_->press("?DELETE:3"));
  EXPECT_EQ(title(), "Confirm Delete");
  must(driver_->answer("&No"));
  EXPECT_EQ(rowsOf("?BROWSE:2"), 12u);
  must(driver_->press("?DELETE:3"));
  must(driver_->answer("&Yes"));
  EXPECT_EQ(rowsOf("?BROWSE:2"), 11u);
  // The form is cancelled, yet the counts below show the line, note and link gone. A deletion in
  // the list is stored at once and doesn't wait for the job to be saved.
  must(driver_->press("?Cancel"));
  must(driver_->wait());
  EXPECT_EQ(count(JCCost), 11);
  EXPECT_EQ(count(Notes), 0);
  EXPECT_EQ(count(JCBillCode), 0);
  USERLOG.clear();
  ASSERT_EQ(USERLOG.setFileOrder(), 0);
  // The first log row is already the deletion, so neither the bulk switches nor the refused
  // deletion wrote a row before it.
  ASSERT_EQ(USERLOG.next(), 0);
  EXPECT_EQ(vlt::clip(USL.Description.str()), "Deleted Budget Line Item: Job J10001, Cost Code 1005L");
}

TEST_F(JobFormTabCommands, PhaseListsMoveRenumberAndDeleteWithTheirLinks) {
  std::vector<int> formRequests;
  std::vector<std::uint32_t> offered;
  // Runs in place of the phase form. It notes the request and the phase number offered at that
  // moment, then answers as cancelled, so no phase is added.
  const ProcedureOverride phaseForm("UpdateJCPhase", [&] {
    formRequests.push_back(ui::takeRequest());
    offered.push_back(jobsModule().NextPhaseNumber);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
  });
  // The numbers 5, 9 and 2 stand in list order 1, 2 and 3. Because the two orders differ, a move
  // can be told from a renumbering.
  const std::uint32_t five = addPhase(5, 1);
  addPhase(9, 2);
  addPhase(2, 3, "CO-7");
  addLink(five, 5, "1001L");
  openJob();
  must(driver_->pickTab("?Tab8"));

  // A phase made from a change order neither opens nor goes.
  must(driver_->pick("?PHASELISTAJB", 3));
  must(driver_->press("?CHANGE:6"));
  must(driver_->press("?DELETE:6"));
  EXPECT_EQ(title().find("Confirm"), std::string::npos);
  // An empty list of requests shows that the change command didn't reach the phase form. The row
  // count below shows the same for the deletion.
  EXPECT_TRUE(formRequests.empty());
  EXPECT_EQ(rowsOf("?PHASELISTAJB"), 3u);

  // Moved to the top, then renumbered with its links.
  must(driver_->press("?MOVETOP:6"));
  // The selection follows the moved phase from row 3 to row 1, so a further command would act on
  // the same phase.
  EXPECT_EQ(must(driver_->control("?PHASELISTAJB")).selection, 1);
  // A move changes the order and leaves the numbers alone: 5, 9, 2 becomes 2, 5, 9.
  EXPECT_EQ(storedNumbers(), (std::vector<std::uint32_t>{2, 5, 9}));
  must(driver_->press("?RenumberPhases"));
  // Numbers are given from 1 in list order, so 2 becomes 1, 5 becomes 2 and 9 becomes 3.
  EXPECT_EQ(storedNumbers(), (std::vector<std::uint32_t>{1, 2, 3}));
  JCBillCode.clear();
  ASSERT_EQ(JCBillCode.setFileOrder(), 0);
  ASSERT_EQ(JCBillCode.next(), 0);
  // The link was stored with phase number 5, and that phase is now 2. The link's copy of the
  // number must follow.
  EXPECT_EQ(JCB.Phase, 2);

  // The linked phase goes with its link; a new phase is offered the next number.
  must(driver_->pick("?PHASELISTAJB", 2));
  // Row 2 is the phase that began as 5, the one with the link.
  must(driver_->press("?DELETE:6"));
  EXPECT_EQ(title(), "Confirm Delete");
  must(driver_->answer("&Yes"));
  EXPECT_EQ(rowsOf("?PHASELISTAJB"), 2u);
  EXPECT_EQ(count(JCBillCode), 0);
  must(driver_->press("?INSERT:6"));
  EXPECT_EQ(formRequests, (std::vector<int>{ui::InsertRecord}));
  // Phases 1 and 3 remain. The number offered is 4, one above the highest, so neither the gap at 2
  // nor the row count decides it.
  EXPECT_EQ(offered, (std::vector<std::uint32_t>{4}));
}

TEST_F(JobFormTabCommands, ADrawLineFromAChangeOrderOpensButStays) {
  std::vector<int> formRequests;
  // Draw lines have a form of their own, so the override is on a different procedure than in the
  // phase list test.
  const ProcedureOverride drawForm("UpdateJCPhaseAIA", [&] {
    formRequests.push_back(ui::takeRequest());
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
  });
  JCHeader.clear();
  JCH.JobID = "J10001";
  ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
  // The draw list is shown for billing type "A", while the fixture's job has "B". The type is
  // changed in the file before the form opens.
  JCH.BillingType = "A";
  ASSERT_EQ(JCHeader.update(), 0);
  addPhase(1, 1, "CO-7");
  openJob();
  must(driver_->pickTab("?Tab8"));
  must(driver_->pick("?PHASELISTDRAW", 1));
  must(driver_->press("?DELETE:2"));
  // The deletion must stop before its question. The change command below does reach the form,
  // unlike in the other phase list, where a phase from a change order doesn't open.
  EXPECT_EQ(title().find("Confirm"), std::string::npos);
  must(driver_->press("?CHANGE:2"));
  EXPECT_EQ(formRequests, (std::vector<int>{ui::ChangeRecord}));
  EXPECT_EQ(storedNumbers(), (std::vector<std::uint32_t>{1}));
}

TEST_F(JobFormTabCommands, DrawToolsAskFirstAndTheApplicationNumberFollowsTheLastAnswer) {
  JCHeader.clear();
  JCH.JobID = "J10001";
  ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
  // The starting values differ from the results expected: application number 7, a default
  // retainage of 10 against 5 on the phase, and 300 billed before.
  JCH.BillingType = "A";
  JCH.AppNo = "7";
  JCH.DefaultAIARetainage = 10;
  ASSERT_EQ(JCHeader.update(), 0);
  JCPhase.clear();
  JCP.JobID = "J10001";
  JCP.AIARetainage = 5;
  JCP.PriorBilled = 300_d;
  ASSERT_EQ(JCPhase.insert(), 0);

  struct Case {
    const char* lastAnswer;
    const char* appNo;
  };
  // Both cases use the same stored job, so the order matters. "&No" must leave 7 in place for
  // "&Yes" to turn into 1.
  for (const Case& c : {Case{"&No", "7"}, Case{"&Yes", "1"}}) {
    SCOPED_TRACE(c.lastAnswer);
    openJob();
    must(driver_->pickTab("?Tab8"));
    must(driver_->press("?FORCEDEFAULTRETENTION"));
    EXPECT_EQ(title(), "Confirm Retainage Change");
    // The text is compared exactly, including the two spaces before 10%.
    EXPECT_EQ(messageText(),
              "Do you wish to assign the current default retainage percentage of  10% to all scheduled values for "
              "this job?");
    must(driver_->answer("&Yes"));
    EXPECT_EQ(messageText(), "Process Complete");
    must(driver_->answer("OK"));

    must(driver_->press("?RESETDRAW"));
    EXPECT_EQ(title(), "Confirm Clearing of All Draw Amounts");
    must(driver_->answer("&Yes"));
    EXPECT_EQ(title(), "Final Confirmation");
    must(driver_->answer("&Yes"));
    EXPECT_EQ(title(), "Reset Application Number?");
    // The first two answers allow the amounts to be cleared. This third one decides just the
    // application number, as the phase checks below are the same for both cases.
    must(driver_->answer(c.lastAnswer));
    EXPECT_EQ(messageText(), "Process Complete");
    must(driver_->answer("OK"));
    // The application number is read from the stored job after OK has closed the form.
    must(driver_->press("?OK"));
    must(driver_->wait());
    EXPECT_EQ(storedJob("J10001").AppNo.str(), c.appNo);
    JCPhase.clear();
    ASSERT_EQ(JCPhase.setFileOrder(), 0);
    ASSERT_EQ(JCPhase.next(), 0);
    EXPECT_EQ(JCP.PriorBilled.value(), 0_d);
    EXPECT_EQ(JCP.AIARetainage, 10);
  }
}

// Each budget tool opens its procedure, and the lines it wrote show at once.
TEST_F(JobFormTabCommands, BudgetToolsOpenTheirProceduresAndTheListFollows) {
  std::vector<std::string> opened;
  // The overrides are made in a loop but must outlive it, so the vector holds them until the test
  // ends.
  std::vector<std::unique_ptr<ProcedureOverride>> standIns;
  int next = 0;
  for (const char* name : {"ImportFromEstimating", "AdjustBudgets", "PlanSwiftCommunicate", "QuickBudgetEntry",
                           "ImportPurchaseOption", "DuplicateCodes", "DuplicateJob", "ImportBillingPhases"})
    standIns.push_back(std::make_unique<ProcedureOverride>(name, [&opened, &next, name] {
      // The name is captured by value because the loop variable moves on. Recording JCH.JobID
      // shows that the form's job is in the buffer when the procedure runs.
      opened.push_back(std::string(name) + ":" + vlt::clip(JCH.JobID.str()));
      // The counter gives each call a new code, 2001, 2002 and so on, so record IDs don't collide
      // and each run adds one visible line.
      addLine(2000 + ++next, 0);
    }));
  // Captured by reference, so changing it between two presses makes the same override first cancel
  // and then complete.
  int pick = ui::RequestCancelled;
  const ProcedureOverride options("BrowsePurchaseOptions", [&] {
    opened.push_back("BrowsePurchaseOptions:" + std::to_string(ui::takeRequest()));
    ui::GLOBALRESPONSE() = pick;
  });
  openJob();
  must(driver_->pickTab("?Tab2"));
  std::size_t lines = 0;
  for (const char* button : {"?IMPORTBUTTON", "?ADJUSTBUDGETS", "?PLANSWIFT", "?QUICKBUDGETENTRY"}) {
    must(driver_->press(button));
    // The job starts without budget lines, so the list must grow by one with each button. This
    // fails if the form doesn't reload the list when the procedure returns.
    EXPECT_EQ(rowsOf("?BROWSE:2"), ++lines) << button;
  }
  must(driver_->press("?PURCHASEOPTIONS"));  // nothing chosen: nothing imported
  pick = ui::RequestCompleted;
  must(driver_->press("?PURCHASEOPTIONS"));
  for (const char* answer : {"Current Job", "Different Job"}) {
    must(driver_->press("?DUPLICATEBUTTON"));
    EXPECT_EQ(title(), "Select Duplication Process");
    must(driver_->answer(answer));
  }
  must(driver_->pickTab("?Tab8"));
  must(driver_->press("?ImportPhases"));
  // The order shows the routing: the options list opened twice but one import followed, "Current
  // Job" led to DuplicateCodes and "Different Job" to DuplicateJob.
  EXPECT_EQ(opened, (std::vector<std::string>{"ImportFromEstimating:J10001", "AdjustBudgets:J10001",
                                              "PlanSwiftCommunicate:J10001", "QuickBudgetEntry:J10001",
                                              "BrowsePurchaseOptions:4", "BrowsePurchaseOptions:4",
                                              "ImportPurchaseOption:J10001", "DuplicateCodes:J10001",
                                              "DuplicateJob:J10001", "ImportBillingPhases:J10001"}));
  must(driver_->pickTab("?Tab2"));
  // Eight procedures wrote one line each: four by the first buttons, one by the option import, two
  // by duplication and one by the phase import. The options list wrote none.
  EXPECT_EQ(rowsOf("?BROWSE:2"), 8u);
}

TEST_F(JobFormTabCommands, TheSearchMovesTheBudgetListToTheLineFound) {
  for (int i = 1; i <= 12; ++i) addLine(1000 + i, 0);
  std::vector<std::string> modes;
  std::string answer;
  // The search talks to the form through the jobs module: the form sets the mode, and the
  // procedure leaves the entry mask it found in SearchResult.
  const ProcedureOverride search("SearchJob", [&] {
    modes.push_back(vlt::clip(jobsModule().SearchMode.str()) + ":" + vlt::clip(jobsModule().SearchResult.str()));
    jobsModule().SearchResult = answer;
  });
  openJob();
  must(driver_->pickTab("?Tab2"));
  answer = "1009L";
  must(driver_->press("?SearchCode"));
  EXPECT_EQ(must(driver_->control("?BROWSE:2")).selection, 9);
  answer = "";  // closed without a choice: the list stays
  must(driver_->key("F2", "?BROWSE:2"));
  EXPECT_EQ(must(driver_->control("?BROWSE:2")).selection, 9);
  // Both openings see an empty result, although the first search left "1009L" there. The form has
  // to clear it before it calls the search again.
  EXPECT_EQ(modes, (std::vector<std::string>{"Budget:", "Budget:"}));
}

TEST_F(JobFormTabCommands, TheJobsDepartmentGoesToTheLineFormUnlessItIsCON) {
  std::vector<std::string> departments;
  const ProcedureOverride lineForm("UpdateJCCost", [&] {
    (void)ui::takeRequest();
    departments.push_back(vlt::clip(jobsModule().JobDepartment.str()));
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
  });
  // A row no budget line can be: it goes before a new line.
  JCCost.clear();
  // The row has no job ID or mask. The line form is cancelled both times, so a file count of zero
  // at the end means the insert command removed it.
  JCC.RecordID = "STRAY";
  ASSERT_EQ(JCCost.insert(), 0);
  auto setDepartment = [](const char* department) {
    JCHeader.clear();
    JCH.JobID = "J10001";
    ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    JCH.DepartmentID = department;
    ASSERT_EQ(JCHeader.update(), 0);
  };
  // "CON" comes second on purpose: the empty value then shows that the module's field was cleared
  // and doesn't still hold "D10".
  for (const char* department : {"D10", "CON"}) {
    setDepartment(department);
    openJob();
    must(driver_->pickTab("?Tab2"));
    must(driver_->press("?INSERT:3"));
    must(driver_->press("?Cancel"));
    must(driver_->wait());
  }
  EXPECT_EQ(departments, (std::vector<std::string>{"D10", ""}));
  EXPECT_EQ(count(JCCost), 0);
}

TEST_F(JobFormTabCommands, TrackingByScheduledValueRewritesThePhasesChangeOrders) {
  JCHeader.clear();
  JCH.JobID = "J10001";
  ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
  JCH.BillingType = "A";
  ASSERT_EQ(JCHeader.update(), 0);
  JCPhase.clear();
  JCP.JobID = "J10001";
  JCP.ContractAmount = 1000_d;
  ASSERT_EQ(JCPhase.insert(), 0);
  const std::uint32_t phase = JCP.RecordID;
  ASSERT_EQ(Access_JCCOH.ensureOpen(), 0);
  Access_JCCOH.clear();
  JCCOH.JobID = "J10001";
  // The change order is tied to the phase by record ID, which is why the ID was kept after the
  // phase was inserted.
  JCCOH.PhaseID = phase;
  JCCOH.Status = "Approved";
  JCCOH.ApprovedAmt = 200_d;
  ASSERT_EQ(Access_JCCOH.insert(), 0);
  // Reads the phase anew from the file and gives the amounts as original + change orders = current
  // contract.
  auto stored = [phase] {
    JCPhase.clear();
    JCP.RecordID = phase;
    EXPECT_EQ(JCPhase.fetch(JCPhaseFile::KEYRECORDID), 0);
    return JCP.OriginalContractAmount.value().toString() + "+" + JCP.ChangeOrderAmount.value().toString() + "=" +
           JCP.ContractAmount.value().toString();
  };
  openJob();
  must(driver_->pickTab("?Tab8"));
  must(driver_->check("?JCH:ChangeOrdersInPhase", true));
  // The current contract stays at 1000. The approved 200 is taken out of it, which leaves 800 as
  // the original. This is stored when the box is checked, before the job is saved.
  EXPECT_EQ(stored(), "800.00+200.00=1000.00");
  must(driver_->check("?JCH:ChangeOrdersInPhase", false));
  // Turning the option off zeroes the two parts and keeps the total.
  EXPECT_EQ(stored(), "0.00+0.00=1000.00");
}

TEST(SubcontractTemplate, SplitsAtTheLastSeparator) {
  struct Case {
    const char* path;
    const char* searchPath;
    const char* fileName;
  };
  // Either kind of slash separates, and the separator itself belongs to neither part. A bare file
  // name gives an empty search path.
  for (const Case& c : {Case{"C:\\Forms\\Sub\\Subcontract.rpt", "C:\\Forms\\Sub", "Subcontract.rpt"},
                        Case{"/srv/forms/sub.rpt", "/srv/forms", "sub.rpt"}, Case{"sub.rpt", "", "sub.rpt"}}) {
    const TemplatePath split = splitTemplatePath(c.path);
    EXPECT_EQ(split.searchPath, c.searchPath) << c.path;
    EXPECT_EQ(split.fileName, c.fileName) << c.path;
  }
}

TEST_F(JobFormTabCommands, PrintSubcontractAsksToCombineAndStoresNothing) {
  ASSERT_EQ(APVendor.ensureOpen(), 0);
  APVendor.clear();
  APV.VendorID = 42;
  APV.VendorName = "Acme Steel";
  ASSERT_EQ(APVendor.insert(), 0);
  auto addSubcontract = [](const char* mask, const char* type, std::uint32_t vendor) {
    JCCost.clear();
    JCC.JobID = "J10001";
    JCC.EntryMask = mask;
    JCC.CostType = type;
    JCC.RecordID = vlt::left("J10001", 10) + mask;
    JCC.Description = std::string("Work ") + mask;
    JCC.VendorNo = vendor;
    ASSERT_EQ(JCCost.insert(), 0);
  };
  addSubcontract("01000L", "L", 42);
  // Vendor 42 has several lines and vendor 7 just one. This difference decides below whether the
  // form asks about combining.
  addSubcontract("02000S", "S", 42);
  addSubcontract("03000S", "S", 42);
  addSubcontract("04000S", "S", 42);
  addSubcontract("05000S", "S", 7);
  std::vector<std::string> printed;
  const ProcedureOverride standard("PrintChangeOrder", [&] {
    printed.push_back("Standard " + vlt::clip(vlt::suite::JobField().str()) + " [" +
                      vlt::clip(vlt::suite::REPORTFILTER().str()) + "] " +
                      vlt::suite::DecimalVariable().value().toString());
    // Spoils the job buffer as a report might. The form has to restore it, or the changed name
    // would show and could be saved.
    JCH.JobName = "changed by the report";
  });
  const ProcedureOverride draftwell("PrintSubcontractDW", [&] {
    const vlt::suite::ReportBuilderRun& run = vlt::suite::REPORTBUILDER();
    printed.push_back("Draftwell " + vlt::clip(run.searchPath.str()) + " " + vlt::clip(run.fileName.str()) + " " +
                      std::to_string(run.editAction) + " [" + vlt::clip(vlt::suite::REPORTFILTER().str()) + "]");
  });
  changeCompany([](SystemsRecord& s) { s.SubcontractFormEngine = "Standard"; });
  openJob();
  must(driver_->pickTab("?Tab2"));
  must(driver_->pick("?BROWSE:2", 1));  // labour
  must(driver_->press("?PrintSubcontract"));
  EXPECT_EQ(title(), "Unable to Print Subcontract");
  must(driver_->answer("OK"));

  must(driver_->pick("?BROWSE:2", 3));
  // Row 3 is 03000S, a subcontract line, so printing gets past the cost type check that stopped
  // row 1.
  must(driver_->press("?PrintSubcontract"));
  EXPECT_EQ(title(), "Print Combined Subcontract?");
  EXPECT_NE(messageText().find("Vendor (42) Acme Steel has been assigned to \nthe 4 subcontract budgets"),
            std::string::npos);
  must(driver_->answer("&Combined"));
  must(driver_->press("?PrintSubcontract"));
  // Cancelling must print nothing. The list at the end holds a single entry from the first engine,
  // the combined one.
  must(driver_->answer("&Cancel"));
  EXPECT_EQ(text("?JCH:JobName"), "Harbor Bridge");  // the report's use of the buffer is undone

  // The engine is changed while the form is open, and the next print uses it, so the setting is
  // read when printing and not when the form opens.
  changeCompany([](SystemsRecord& s) {
    s.SubcontractFormEngine = "Draftwell";
    s.SubcontractFormPath = "C:\\Forms\\Subcontract.rpt";
  });
  must(driver_->pick("?BROWSE:2", 5));  // the vendor's only line: no question
  must(driver_->press("?PrintSubcontract"));
  must(driver_->press("?Cancel"));
  must(driver_->wait());
  // A combined print puts "Combined", padded to ten characters, before the line's record ID. A
  // single one passes the record ID alone.
  EXPECT_EQ(printed, (std::vector<std::string>{"Standard Contract [Combined  J10001    03000S] 1.00",
                                               "Draftwell C:\\Forms Subcontract.rpt 0 [J10001    05000S]"}));
  EXPECT_EQ(storedJob("J10001").JobName.str(), "Harbor Bridge");
}

}  // namespace
}  // namespace vltjc::test
