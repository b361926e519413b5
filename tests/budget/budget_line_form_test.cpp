// The budget-line form, worked through the driver: what each cost type
// takes and offers, the defaults with and without a dictionary row, the
// identity locked while other records name the line, the subcontract
// recalculation, the refused code, the billing-phase link, the field-report
// step, notes of a new line that is not saved, and the audit rows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "budget/budget_line.h"
#include "budget/budget_line_windows.h"
#include "budget_fixture.h"
#include "jobs/budget_lines.h"
#include "jobs/jobs_module.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/data/tables/jc_schedule.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;
namespace ui = vlt::ui;

// Inserts whatever the file's global buffer holds, so the caller must have cleared and filled it.
// A failed ASSERT ends this helper and marks the test, but the caller continues.
void lineFormInsert(vlt::data::FileBase& file) {
  ASSERT_EQ(file.ensureOpen(), 0) << file.name();
  ASSERT_EQ(file.insert(), 0) << file.name();
}

// The record ID is read from the buffer after the insert, as it is not set here beforehand. Links
// refer to a phase by this ID and not by its number.
std::uint32_t lineFormAddPhase(const std::string& job, std::uint32_t number, const std::string& description) {
  JCPhase.clear();
  JCP.JobID = job;
  JCP.PhaseNumber = number;
  JCP.Description = description;
  lineFormInsert(JCPhase);
  return JCP.RecordID;
}

struct LineFormLink {
  std::string mask;
  std::uint32_t phase = 0;
};

// Reads the whole link table in record order and keeps the job's rows, so a second link left
// behind for a line would be counted. The fields are clipped before comparing because a padded
// "J1" would not equal the plain one.
std::vector<LineFormLink> lineFormLinks(const std::string& job) {
  std::vector<LineFormLink> links;
  EXPECT_EQ(JCBillCode.ensureOpen(), 0);
  JCBillCode.clear();
  if (JCBillCode.set(JCBillCodeFile::KEYRECORDID) != 0) return links;
  while (JCBillCode.next() == 0)
    if (vlt::clip(JCB.JobID.str()) == job) links.push_back({vlt::clip(JCB.CostCode.str()), JCB.JCPRecordID});
  return links;
}

// The owner must have the form budgetLineNoteOwner gives, job and mask joined without the padding,
// or the form would not find the note as the line's own.
void lineFormAddNote(const std::string& owner) {
  Notes.clear();
  NOTE.EntityTable = "JCCost";
  NOTE.EntityID = owner;
  NOTE.Heading = "Kept";
  lineFormInsert(Notes);
}

// Lists the owners of all notes, not of one line, so the tests see both that the right notes went
// and that the others stayed.
std::vector<std::string> lineFormNoteOwners() {
  std::vector<std::string> owners;
  EXPECT_EQ(Notes.ensureOpen(), 0);
  Notes.clear();
  if (Notes.set(NotesFile::KEYRECORDID) != 0) return owners;
  while (Notes.next() == 0) owners.push_back(vlt::clip(NOTE.EntityID.str()));
  return owners;
}

// Job J1 belongs to department 07, and the dictionary has the one code 0100. That row has no
// material or general account, so those two types must fall back on the company's 5002 and 5005,
// while the other four types have an account of their own.
class BudgetLineForm : public BudgetCompany {
 protected:
  BudgetLineForm() {
    addJob("J1", "07");
    addCode([](JCCodeRecord& d) {
      d.CostCode = "0100";
      d.Description = "Framing";
      d.LaborControl = "5101";
      d.SubcontractControl = "5103";
      d.EquipmentControl = "500400000012";  // the field's full 12 characters
      d.BurdenControl = "5106";
      d.LaborBurden = 12.5;
      d.WCompCraft = "5403";
      d.CertCraft = "CARP";
      d.LBID = "GL01";
      d.MaterialUnit = "SF";
      d.UnitCost = vlt::Decimal::parse("3.25").value();
      d.AvgLaborRate = vlt::Decimal::parse("42.5").value();
      d.AvgEquipRate = vlt::Decimal(80);
      d.ItemID = "PLY-34";
    });
  }

  // Opens the form on the job's line (none for an insert) with the
  // department the lookup would have settled.
  void open(int request, const std::string& job, const std::string& mask = {}, const std::string& department = {}) {
    // Arguments are captured by value because the lambda outlives this call: open returns as soon
    // as the form is up, while the lambda still waits inside UpdateJCCost. References to the
    // parameters would dangle by then.
    must(driver_->start([=] {
      // An insert starts from a cleared buffer that has only the job; a change or a view needs the
      // stored line in the buffer, which findBudgetLine puts there.
      if (request == ui::InsertRecord) {
        JCCost.clear();
        JCC.JobID = job;
      } else {
        ASSERT_TRUE(findBudgetLine(job, mask)) << mask;
      }
      // The department comes from the argument, not from the job: a test that passes none gets
      // accounts without a department although J1 has 07.
      jobsModule().JobDepartment = department;
      ui::GLOBALREQUEST() = request;
      UpdateJCCost();
      response() = ui::GLOBALRESPONSE();
    }));
  }
  // Holds the outcome of the form closed last. It is written when UpdateJCCost returns, so read it
  // after the driver's wait; before that it still has the value of an earlier form.
  static int& response() {
    static int value = 0;
    return value;
  }
  // Gives the text as displayed, where a zero amount can be blank; the tests that need the
  // control's content ask for its value instead.
  std::string shown(const char* control) { return must(driver_->control(control)).text; }
  bool enabled(const char* control) { return must(driver_->control(control)).enabled; }
  bool visible(const char* control) { return must(driver_->control(control)).visible; }
  // Use this where the save is expected to succeed, as it waits for the session's work to end. A
  // refused OK leaves the form open, so those tests press the button themselves.
  void ok() {
    must(driver_->press("?OK"));
    must(driver_->wait());
  }
};

// Opens twelve forms, six types with and without a department, and cancels each one, so no line is
// stored that could affect the next round.
TEST_F(BudgetLineForm, EachTypeTakesItsUnitCostAccountAndControls) {
  struct Case {
    const char* caption;
    const char* unit;
    const char* unitCost;
    const char* account;
    const char* accountWithDepartment;
    bool payroll;
    bool subcontract;
    const char* burden;
  };
  // Labor and Equipment are counted in hours at the code's average rates, 42.50 and 80.00; the
  // rest take its unit SF and unit cost 3.25. Department 07 replaces the second account segment:
  // with segments of 1, 2 and 1 characters, 5101 is 5-10-1 and becomes 5071. The twelve-character
  // 500400000012 becomes 5074, so what follows the third segment is dropped.
  const Case cases[] = {
      {"Labor", "Hours", "42.50", "5101", "5071", true, false, "12.50"},
      {"Material", "SF", "3.25", "5002", "5072", false, false, ""},
      {"Subcontract", "SF", "3.25", "5103", "5073", false, true, ""},
      {"Equipment", "Hours", "80.00", "500400000012", "5074", false, false, ""},
      {"General", "SF", "3.25", "5005", "5075", false, false, ""},
      {"Burden", "SF", "3.25", "5106", "5076", false, false, ""},
  };
  for (const Case& c : cases) {
    for (const std::string department : {"", "07"}) {
      SCOPED_TRACE(std::string(c.caption) + " department " + department);
      open(ui::InsertRecord, "J1", {}, department);
      EXPECT_EQ(driver_->top()->title, "Adding a Cost Code Budget");
      // The code is entered before the type because the defaults below depend on both: the
      // description and item appear with the code, the unit, cost and account with the type.
      must(driver_->type("?JCC:CostCode", "0100"));
      EXPECT_EQ(shown("?JCC:Description"), "Framing");
      EXPECT_EQ(shown("?JCC:ItemID"), "PLY-34");
      must(driver_->choose("?TEMPTYPE", c.caption));
      EXPECT_EQ(shown("?JCC:UnitName"), c.unit);
      EXPECT_EQ(shown("?JCC:UnitCost"), c.unitCost);
      EXPECT_EQ(shown("?JCC:ControlAccount"), department.empty() ? c.account : c.accountWithDepartment);
      // Material shows no burden although the company has a default of 2 percent: once the code
      // has a dictionary row, its empty percentage counts and the company's does not.
      EXPECT_EQ(shown("?JCC:PercentBurden"), c.burden);
      EXPECT_EQ(enabled("?JCC:WorkersComp"), c.payroll);
      EXPECT_EQ(enabled("?JCC:FringeTable"), c.payroll);
      EXPECT_EQ(shown("?JCC:WorkersComp"), c.payroll ? "5403" : "");
      EXPECT_EQ(shown("?JCC:CertifiedCraft"), c.payroll ? "CARP" : "");
      EXPECT_EQ(shown("?JCC:Liability"), c.payroll ? "GL01" : "");
      EXPECT_EQ(visible("?SUBBUDGETGROUP"), c.subcontract);
      EXPECT_EQ(visible("?BUDGETGROUP"), !c.subcontract);
      EXPECT_EQ(visible("?CONTRACTBUTTON"), c.subcontract);
      EXPECT_EQ(enabled("?PIECEWORKBUTTON"), c.payroll || c.subcontract);
      EXPECT_EQ(enabled("?JCC:PercentBurden"), std::string(c.caption) != "Burden");
      // The answer to warning 23 has to be in place before Cancel is pressed, since the form asks
      // while it is closing.
      warnings_.answer(23, ui::button::Yes);
      must(driver_->press("?Cancel"));
      must(driver_->wait());
    }
  }
}

// What a front end draws: the headings of each budget group over their
// columns and before their rows, read from the window's JSON; the
// description and the vendor number each after their prompt.
TEST_F(BudgetLineForm, TheBudgetGroupsAreGridsWithEachHeadingOverItsColumn) {
  // The snapshot lists the open windows, and the last one is the form.
  open(ui::InsertRecord, "J1");
  const nlohmann::json window = driver_->snapshot().back();
  // Turns a control's ID into something readable: a prompt's text, or the field name of another
  // control. ID 0 marks an empty cell and gives "-", while an ID that no control has gives "?", so
  // a grid pointing nowhere fails the comparison visibly.
  auto byId = [&](int id) -> std::string {
    if (id == 0) return "-";
    for (const auto& c : window["controls"])
      if (c["id"] == id) return c["kind"] == "prompt" ? c["text"].get<std::string>() : c["use"].get<std::string>();
    return "?";
  };
  // Writes a grid as lines: first the column headings, each closed by a bar, then one line per row
  // with its heading and cells. A group without a control of that name gives an empty list, which
  // matches neither expectation.
  auto layout = [&](const char* group) {
    std::vector<std::string> out;
    for (const auto& c : window["controls"]) {
      if (c["use"] != group) continue;
      std::string heads;
      for (const auto& id : c["grid"]["columns"]) heads += byId(id) + "|";
      out.push_back(heads);
      for (const auto& row : c["grid"]["rows"]) {
        std::string line = byId(row["heading"]) + ":";
        for (const auto& id : row["cells"]) line += " " + byId(id);
        out.push_back(line);
      }
    }
    return out;
  };
  EXPECT_EQ(layout("?BUDGETGROUP"),
            (std::vector<std::string>{
                "Quantity|Unit Name|Unit Cost|Amount|",
                "Original: ?JCC:OriginalUnitBudget ?JCC:UnitName ?JCC:UnitCost ?JCC:OriginalBudget",
                "Change Orders: ?JCC:ChangeOrderUnits - - ?JCC:ChangeOrders",
                "Current: ?JCC:CurrentUnitBudget - - ?JCC:CurrentBudget",
            }));
  // The subcontract grid has its own controls for the shared fields, told apart by the suffixes :2
  // and :3. It adds a row for the original contract, which has an amount but no quantity, unit or
  // unit cost.
  EXPECT_EQ(layout("?SUBBUDGETGROUP"),
            (std::vector<std::string>{
                "Quantity|Unit Name|Unit Cost|-|",
                "Orig. Estimate: ?JCC:OriginalUnitBudget:2 ?JCC:UnitName:3 ?JCC:UnitCost:2 ?JCC:OriginalBudget:2",
                "Orig. Contract: - - - ?JCC:OriginalContract",
                "Change Orders: ?JCC:ChangeOrderUnits:2 - - ?JCC:ChangeOrders:2",
                "Curr. Contract: ?JCC:CurrentUnitBudget:2 - - ?JCC:CurrentBudget:2",
            }));
  // A prompt labels the control that follows it in its group.
  auto promptBefore = [&](const std::string& use) -> std::string {
    // Starts at the second control because each one is compared with its predecessor. The parent
    // must match as well, or the last prompt of one group would count as the label of the next
    // group's first field.
    const auto& controls = window["controls"];
    for (std::size_t i = 1; i < controls.size(); ++i)
      if (controls[i]["use"] == use && controls[i - 1]["kind"] == "prompt" &&
          controls[i - 1]["parent"] == controls[i]["parent"])
        return controls[i - 1]["text"];
    return {};
  };
  EXPECT_EQ(promptBefore("?JCC:Description"), "Description");
  EXPECT_EQ(promptBefore("?JCC:VendorNo"), "Vendor");
  warnings_.answer(23, ui::button::Yes);
  must(driver_->press("?Cancel"));
  must(driver_->wait());
}

// The type can be chosen by keypad alone, Pad3 for Subcontract and PadPoint for Equipment. The
// main-row 1 must change nothing; its result is discarded because the driver may report the key as
// not taken.
TEST_F(BudgetLineForm, KeypadKeysChooseATypeAndTheMainRowDigitsDoNot) {
  open(ui::InsertRecord, "J1");
  must(driver_->type("?JCC:CostCode", "0100"));
  must(driver_->key("Pad3", "?TEMPTYPE"));
  EXPECT_EQ(must(driver_->control("?TEMPTYPE")).value, "Subcontract");
  EXPECT_TRUE(visible("?SUBBUDGETGROUP"));
  (void)driver_->key("1", "?TEMPTYPE");
  EXPECT_EQ(must(driver_->control("?TEMPTYPE")).value, "Subcontract");
  must(driver_->key("PadPoint", "?TEMPTYPE"));
  EXPECT_EQ(must(driver_->control("?TEMPTYPE")).value, "Equipment");
  EXPECT_TRUE(visible("?BUDGETGROUP"));  // back from S: the ordinary budget again
  ok();
  EXPECT_EQ(response(), ui::RequestCompleted);
  const JCCostRecord saved = storedLine("J1", "0100E");
  // The record ID is the job padded to ten characters, the code padded to ten, then the type: "J1"
  // takes eight spaces and "0100" six.
  EXPECT_EQ(saved.RecordID.str(), "J1        0100      E");
  EXPECT_EQ(saved.QuantitySource.str(), "I");
  EXPECT_EQ(auditTexts(), std::vector<std::string>{
                              "Added Budget: Job J1, Cost Code 0100E, Original Budget: 0.00, Current Budget: 0.00"});
}

// Code 0777 has a line but no dictionary row, so switching it to Labor brings the company's
// figures: account 5001, 30 percent and a unit burden of 1.25. What only the dictionary could
// supply, such as unit cost, compensation class and craft, stays blank.
TEST_F(BudgetLineForm, ACodeNoLongerInTheDictionaryTakesTheCompanyDefaults) {
  addLine("J1", "0777", "M");
  open(ui::ChangeRecord, "J1", "0777M");
  EXPECT_EQ(driver_->top()->title, "Changing a Cost Code Budget");
  must(driver_->choose("?TEMPTYPE", "Labor"));
  EXPECT_EQ(shown("?JCC:ControlAccount"), "5001");
  EXPECT_EQ(shown("?JCC:PercentBurden"), "30.00");
  EXPECT_EQ(shown("?JCC:UnitBurden"), "1.25");
  EXPECT_EQ(shown("?JCC:UnitCost"), "");
  EXPECT_EQ(shown("?JCC:WorkersComp"), "");
  EXPECT_EQ(shown("?JCC:CertifiedCraft"), "");
  ok();
  // The type is part of the mask, so the line saved as Labor is found under 0777L and no longer
  // under 0777M.
  EXPECT_EQ(storedLine("J1", "0777L").ControlAccount.str(), "5001");
}

// Five lines differ only in their group code. Four of them are each named by a row of another
// table, and NO by none, so every kind of reference is seen to lock the line by itself.
TEST_F(BudgetLineForm, TheIdentityIsLockedWhileAnotherRecordNamesTheLine) {
  const char* groups[] = {"GL", "CO", "PW", "AL", "NO"};
  for (const char* group : groups)
    addLine("J1", "0100", "L", [group](JCCostRecord& c) {
      c.GroupCode = group;
      c.ControlAccount = "5001";
    });
  GLTrans.clear();
  // Ledger and piecework rows name the line by its padded record ID, while change orders and
  // activity links use the job and the mask. The lock has to find both forms.
  GLT.SubsidiaryCode = storedLine("J1", "0100LGL").RecordID.str();
  lineFormInsert(GLTrans);
  Access_JCCOD.clear();
  JCCOD.JobID = "J1";
  JCCOD.CostCode = "0100LCO";
  lineFormInsert(Access_JCCOD);
  JCPiece.clear();
  JCPW.JobID = "J1";
  JCPW.RecordID = storedLine("J1", "0100LPW").RecordID.str();
  JCPW.EmployeeID = 7;
  lineFormInsert(JCPiece);
  JCActLnk.clear();
  JCAL.JobID = "J1";
  JCAL.CostCode = "0100LAL";
  lineFormInsert(JCActLnk);

  for (const char* group : groups) {
    SCOPED_TRACE(group);
    open(ui::ChangeRecord, "J1", std::string("0100L") + group);
    const bool locked = std::string(group) != "NO";
    for (const char* control : {"?JCC:CostCode", "?JCC:Description", "?TEMPTYPE", "?JCC:GroupCode", "?CALLLOOKUP"})
      EXPECT_EQ(enabled(control), !locked) << control;
    // The lock covers what makes up the line's identity and its description; the budget can still
    // be edited and the line saved.
    EXPECT_TRUE(enabled("?JCC:OriginalBudget"));
    ok();
  }
}

// Follows a vendor from an unknown number, through the list, to a known one, and then checks that
// current figures left empty are filled from the original ones.
TEST_F(BudgetLineForm, AVendorShowsItsLinesAndGivesItsRetentionAndEmptyCurrentFiguresTakeTheOriginals) {
  APVendor.clear();
  APV.VendorID = 12;
  APV.VendorName = "Acme Subs";
  APV.Address = "1 Main St";
  APV.City = "Springfield";
  APV.State = "IL";
  APV.Zip = "62701";
  APV.Phone = "555-0100";
  APV.RetentionRate = vlt::Decimal(10);
  lineFormInsert(APVendor);
  open(ui::InsertRecord, "J1");
  must(driver_->type("?JCC:CostCode", "0100"));
  must(driver_->choose("?TEMPTYPE", "Subcontract"));
  // No vendor 55 exists, so the list opens. Cancelling it puts the focus back on the number
  // instead of letting the unknown one stand.
  must(driver_->type("?JCC:VendorNo", "55"));
  EXPECT_EQ(driver_->top()->title, "Select a Vendor");
  must(driver_->press("Cancel"));
  EXPECT_TRUE(must(driver_->control("?JCC:VendorNo")).focused);
  must(driver_->type("?JCC:VendorNo", "12"));
  EXPECT_EQ(shown("?VENDORNAME"), "Acme Subs");
  EXPECT_EQ(shown("?VENDORADDRESS"), "1 Main St");
  EXPECT_EQ(shown("?VENDORADDRESS2"), "Springfield, IL 62701");
  EXPECT_EQ(shown("?VENDORPHONE"), "Phone: 555-0100");

  must(driver_->type("?JCC:OriginalUnitBudget:2", "10"));
  must(driver_->type("?JCC:OriginalBudget:2", "1000"));
  // The focus passes through the empty current fields in order, and each takes the original beside
  // it: 10 units, then 1,000.00. The original contract is reached last and gets 1,000.00 too.
  must(driver_->focus("?JCC:CurrentUnitBudget:2"));
  must(driver_->focus("?JCC:CurrentBudget:2"));
  must(driver_->focus("?JCC:OriginalContract"));
  EXPECT_EQ(shown("?JCC:CurrentUnitBudget:2"), "10.00");
  EXPECT_EQ(shown("?JCC:OriginalContract"), "1,000.00");
  ok();
  const JCCostRecord saved = storedLine("J1", "0100S");
  EXPECT_EQ(saved.VendorNo, 12u);
  // The 10 percent was never typed; it comes from the vendor's retention rate.
  EXPECT_EQ(saved.RetentionPercent.value(), vlt::Decimal(10));
  EXPECT_EQ(saved.CurrentBudget.value(), vlt::Decimal(1000));
  EXPECT_EQ(saved.OriginalContract.value(), vlt::Decimal(1000));
}

// Two lookups with opposite ends: the fringe list is answered by selecting its one row, the
// account list is cancelled and hands the focus back to the field.
TEST_F(BudgetLineForm, AnUnknownFringeTableOrAccountIsPickedFromItsList) {
  PRUnTabl.clear();
  PRUT.Description = "Carpenters Local";
  lineFormInsert(PRUnTabl);
  // The table's number is known only after the insert. The 99 typed below stands for a number that
  // is not in the table.
  const std::uint16_t table = PRUT.TableID;
  open(ui::InsertRecord, "J1");
  must(driver_->type("?JCC:CostCode", "0100"));
  must(driver_->choose("?TEMPTYPE", "Labor"));
  must(driver_->type("?JCC:FringeTable", "99"));
  EXPECT_EQ(driver_->top()->title, "Select a Fringe Table");
  must(driver_->press("&Select"));
  EXPECT_EQ(shown("?JCC:FringeTable"), std::to_string(table));
  // No ledger account has been inserted in this test, so any number typed here opens the list.
  must(driver_->type("?JCC:ControlAccount", "5999"));
  EXPECT_EQ(driver_->top()->title, "Select a General Ledger Account");
  must(driver_->press("Cancel"));
  EXPECT_TRUE(must(driver_->control("?JCC:ControlAccount")).focused);
  warnings_.answer(23, ui::button::Yes);
  must(driver_->press("?Cancel"));
  must(driver_->wait());
}

// A user without job-cost access is refused for inserting and changing but may view. The line and
// the user row are written before signing on as that user.
TEST_F(BudgetLineForm, AViewOpensNoListAndSavesNothingAndOnlyJobUsersMayChange) {
  addLine("J1", "0100", "L", [](JCCostRecord& c) { c.ControlAccount = "5001"; });
  USERFILE.clear();
  USR.USERID = "VW1";
  lineFormInsert(USERFILE);  // no job-cost access
  signOn("VW1");
  for (const int request : {ui::InsertRecord, ui::ChangeRecord}) {
    // The refusal appears in place of the form, so the window on top is the message. Once it is
    // answered, the procedure returns with a cancelled request.
    open(request, "J1", "0100L");
    EXPECT_EQ(driver_->top()->title, "Access Denied");
    must(driver_->answer("OK"));
    must(driver_->wait());
    EXPECT_EQ(response(), ui::RequestCancelled);
  }
  // One beep for each of the two refusals.
  EXPECT_EQ(driver_->beeps(), 2);
  open(ui::ViewRecord, "J1", "0100L");
  EXPECT_EQ(driver_->top()->title, "View Record");
  EXPECT_FALSE(enabled("?CALLLOOKUP:3"));
  // F2 would open the account list in a form that can be edited; the unchanged title shows that a
  // view ignores it.
  must(driver_->key("F2", "?JCC:ControlAccount"));
  EXPECT_EQ(driver_->top()->title, "View Record");
  ok();
  EXPECT_TRUE(auditTexts().empty());
}

// Three orders of different status revise the same line. Recalculating is first declined, which
// must leave the line as it was, and then accepted.
TEST_F(BudgetLineForm, RecalculateCountsApprovedOrdersOnlyAndDerivesTheOriginalContract) {
  addLine("J1", "0100", "S", [](JCCostRecord& c) {
    c.CurrentBudget = vlt::Decimal(10000);
    c.ControlAccount = "5003";
  });
  for (const auto& [coid, status, amount] :
       {std::tuple{1u, "Approved", 500}, std::tuple{2u, "Pending", 200}, std::tuple{3u, "Internal", 0}}) {
    Access_JCCOH.clear();
    JCCOH.JobID = "J1";
    JCCOH.COID = coid;
    JCCOH.Status = status;
    lineFormInsert(Access_JCCOH);
    Access_JCCOD.clear();
    JCCOD.JobID = "J1";
    JCCOD.COID = coid;
    JCCOD.CostCode = "0100S";
    JCCOD.BudgetRevisionAmt = vlt::Decimal(amount);
    // The order's number doubles as its quantity. Of 1, 2 and 3, only the first and third add up
    // to 4, so the total tells which orders were counted. The internal order has no amount and
    // shows up in the units alone.
    JCCOD.QuantityRevisionAmt = vlt::Decimal(coid);
    lineFormInsert(Access_JCCOD);
  }
  open(ui::ChangeRecord, "J1", "0100S");
  must(driver_->press("?RECALC"));
  EXPECT_EQ(driver_->top()->title, "Proceed with Recalculation?");
  must(driver_->answer("&No"));
  EXPECT_EQ(shown("?JCC:OriginalContract"), "");
  must(driver_->press("?RECALC"));
  must(driver_->answer("&Yes"));
  EXPECT_EQ(must(driver_->control("?Text")).text, "Recalculation Complete");
  must(driver_->answer("OK"));
  EXPECT_EQ(driver_->beeps(), 1);
  ok();
  const JCCostRecord saved = storedLine("J1", "0100S");
  EXPECT_EQ(saved.ChangeOrders.value(), vlt::Decimal(500));
  EXPECT_EQ(saved.ChangeOrderUnits.value(), vlt::Decimal(4));  // approved 1 + internal 3
  // The original contract is worked backwards: 10,000 of current budget less 500 of approved
  // change orders is 9,500. The current budget itself is not touched.
  EXPECT_EQ(saved.OriginalContract.value(), vlt::Decimal(9500));
  EXPECT_EQ(saved.CurrentBudget.value(), vlt::Decimal(10000));
}

// OK checks in a fixed order, account, then code, then type, and moves the focus to the first one
// missing. The test fills them one at a time to meet each check, and meets the refusal of the
// all-zero code last.
TEST_F(BudgetLineForm, OkRefusesTheAllZeroCodeAndMissingAccountCodeOrType) {
  // The code gets a dictionary row, so the refusal is due to the code itself and not to its being
  // unknown.
  addCode([](JCCodeRecord& d) {
    d.CostCode = "0000000000";
    d.Description = "Unassigned";
  });
  // The account must exist in the ledger, or typing it would open the account list instead of
  // filling the field.
  GLMaster.clear();
  GLM.Account = "5001";
  lineFormInsert(GLMaster);
  open(ui::InsertRecord, "J1");
  must(driver_->focus("?TEMPTYPE"));  // no type before a code
  EXPECT_TRUE(must(driver_->control("?JCC:CostCode")).focused);
  must(driver_->press("?OK"));  // nothing yet: the focus goes to the account
  EXPECT_TRUE(must(driver_->control("?JCC:ControlAccount")).focused);
  must(driver_->type("?JCC:ControlAccount", "5001"));
  must(driver_->press("?OK"));
  EXPECT_TRUE(must(driver_->control("?JCC:CostCode")).focused);
  must(driver_->type("?JCC:CostCode", "0000000000"));
  must(driver_->press("?OK"));
  EXPECT_TRUE(must(driver_->control("?TEMPTYPE")).focused);
  must(driver_->choose("?TEMPTYPE", "Material"));
  must(driver_->press("?OK"));
  EXPECT_EQ(driver_->top()->title, "Invalid Cost Code");
  EXPECT_EQ(must(driver_->control("?Text")).text, "Cost code 0000000000 is invalid, please select another.");
  must(driver_->answer("OK"));
  // The refused code is cleared from the field and the focus returns there, so the form stays open
  // and can still be completed.
  EXPECT_EQ(shown("?JCC:CostCode"), "");
  EXPECT_TRUE(must(driver_->control("?JCC:CostCode")).focused);
  must(driver_->type("?JCC:CostCode", "0100"));
  must(driver_->choose("?TEMPTYPE", "Material"));
  ok();
  // The account typed earlier was 5001; choosing Material for code 0100 has replaced it with the
  // company's material account.
  EXPECT_EQ(storedLine("J1", "0100M").ControlAccount.str(), "5002");
}

// One line goes through the life of its link: made with the insert, moved to another phase, and
// removed by choosing None.
TEST_F(BudgetLineForm, TheBillingPhaseLinkIsInsertedMovedAndDeleted) {
  const std::uint32_t foundations = lineFormAddPhase("J1", 1, "Foundations");
  const std::uint32_t framing = lineFormAddPhase("J1", 2, "Framing");
  open(ui::InsertRecord, "J1");
  // The list begins with None, so two phases make three rows. Picking counts from 1 while the rows
  // count from 0: pick 2 is phases[1], Foundations.
  const auto phases = must(driver_->control("?LIST3")).rows;
  ASSERT_EQ(phases.size(), 3u);
  EXPECT_EQ(phases[0][0].text, "None");
  EXPECT_EQ(phases[2][0].text, "Framing");
  must(driver_->type("?JCC:CostCode", "0100"));
  must(driver_->choose("?TEMPTYPE", "Labor"));
  must(driver_->pick("?LIST3", 2));
  ok();
  ASSERT_EQ(lineFormLinks("J1").size(), 1u);
  EXPECT_EQ(lineFormLinks("J1")[0].mask, "0100L");
  EXPECT_EQ(lineFormLinks("J1")[0].phase, foundations);

  open(ui::ChangeRecord, "J1", "0100L");
  EXPECT_EQ(must(driver_->control("?LIST3")).selection, 2);
  must(driver_->pick("?LIST3", 3));
  ok();
  // There is still one link after the move: the existing row was changed or replaced, not joined
  // by a second one.
  ASSERT_EQ(lineFormLinks("J1").size(), 1u);
  EXPECT_EQ(lineFormLinks("J1")[0].phase, framing);

  open(ui::ChangeRecord, "J1", "0100L");
  must(driver_->pick("?LIST3", 1));
  ok();
  EXPECT_TRUE(lineFormLinks("J1").empty());
}

// Adding a group code turns 0100L into 0100LX. The link and the note refer to the line by its
// mask, so both must be rewritten with it or they would be left without a line.
TEST_F(BudgetLineForm, ANewIdentityTakesTheLinesLinkAndNotesAlong) {
  const std::uint32_t foundations = lineFormAddPhase("J1", 1, "Foundations");
  addLine("J1", "0100", "L", [](JCCostRecord& c) { c.ControlAccount = "5001"; });
  JCBillCode.clear();
  JCB.JobID = "J1";
  JCB.CostCode = "0100L";
  // The link has the phase's number as well as its record ID; the assertions go by the record ID.
  JCB.Phase = 1;
  JCB.JCPRecordID = foundations;
  lineFormInsert(JCBillCode);
  lineFormAddNote(budgetLineNoteOwner("J1", "0100L"));
  open(ui::ChangeRecord, "J1", "0100L");
  must(driver_->type("?JCC:GroupCode", "X"));
  ok();
  ASSERT_EQ(lineFormLinks("J1").size(), 1u);
  EXPECT_EQ(lineFormLinks("J1")[0].mask, "0100LX");
  EXPECT_EQ(lineFormLinks("J1")[0].phase, foundations);
  EXPECT_EQ(lineFormNoteOwners(), std::vector<std::string>{"J10100LX"});
}

// The reported cost to complete moves by the same amount as the current budget: 3,000 + (6,000 -
// 5,000) = 4,000.
TEST_F(BudgetLineForm, WithFieldReportMethodTwoTheReportedCostFollowsTheBudget) {
  // The method is set before the form is opened, as the fixture's company record does not set it.
  changeCompany([](SystemsRecord& s) { s.FieldReportMethod = vlt::Decimal(2); });
  addLine("J1", "0100", "M", [](JCCostRecord& c) {
    c.CurrentBudget = vlt::Decimal(5000);
    c.CostToCompleteReported = vlt::Decimal(3000);
    c.ControlAccount = "5002";
  });
  addLine("J1", "0200", "M", [](JCCostRecord& c) {
    c.CurrentBudget = vlt::Decimal(700);
    c.ControlAccount = "5002";
  });
  open(ui::ChangeRecord, "J1", "0100M");
  must(driver_->type("?JCC:CurrentBudget", "6000"));
  ok();
  EXPECT_EQ(storedLine("J1", "0100M").CostToCompleteReported.value(), vlt::Decimal(4000));
  open(ui::ChangeRecord, "J1", "0200M");  // nothing reported yet: the whole budget
  ok();
  EXPECT_EQ(storedLine("J1", "0200M").CostToCompleteReported.value(), vlt::Decimal(700));
}

// A note can be written before its line is saved, so cancelling the insert has to remove it. The
// owner here is 18 characters long, ten for the job and eight for the mask, which a comparison cut
// at fifteen would miss.
TEST_F(BudgetLineForm, NotesOfANewLineThatIsNotSavedGoEvenPastFifteenCharacters) {
  addJob("JOB-2026-1", "");
  addLine("JOB-2026-1", "0200", "M");
  // A note on another line of the same job; it must survive both cancelled forms, so notes may not
  // be deleted by job alone.
  const std::string kept = budgetLineNoteOwner("JOB-2026-1", "0200M");
  lineFormAddNote(kept);
  open(ui::InsertRecord, "JOB-2026-1");
  must(driver_->type("?JCC:CostCode", "0100"));
  must(driver_->choose("?TEMPTYPE", "Labor"));
  must(driver_->type("?JCC:GroupCode", "ABC"));
  must(driver_->press("?NOTES"));
  EXPECT_EQ(driver_->top()->title, "Notes for Cost Code 0100LABC on Job JOB-2026-1");
  must(driver_->press("?Insert"));
  must(driver_->type("?NOTE:Heading", "Crane"));
  must(driver_->press("OK"));
  must(driver_->press("?Close"));
  const std::string owner = budgetLineNoteOwner("JOB-2026-1", "0100LABC");
  EXPECT_EQ(owner.size(), 18u);
  // The new note is already stored while its line is not, and comes second because the list is in
  // record order.
  EXPECT_EQ(lineFormNoteOwners(), (std::vector<std::string>{kept, owner}));
  warnings_.answer(23, ui::button::Yes);
  must(driver_->press("?Cancel"));
  must(driver_->wait());
  EXPECT_EQ(response(), ui::RequestCancelled);
  EXPECT_EQ(lineFormNoteOwners(), std::vector<std::string>{kept});

  // A change that is cancelled keeps its notes.
  open(ui::ChangeRecord, "JOB-2026-1", "0200M");
  // No answer is prepared here, because nothing was changed in the form before Cancel.
  must(driver_->press("?Cancel"));
  must(driver_->wait());
  EXPECT_EQ(lineFormNoteOwners(), std::vector<std::string>{kept});
}

// Expects one row for each of three changes, in the form's own order and not the order of typing:
// the budget comes before the description. The unit cost also changes but gets no row of its own;
// it shows through the budget it moves from 100.00 to 120.00.
TEST_F(BudgetLineForm, AChangeLeavesOneAuditRowPerChangedField) {
  addLine("J1", "0100", "M", [](JCCostRecord& c) {
    c.Description = "Framing";
    c.CurrentUnitBudget = vlt::Decimal(10);
    c.CurrentBudget = vlt::Decimal(100);
    c.ControlAccount = "5002";
  });
  open(ui::ChangeRecord, "J1", "0100M");
  must(driver_->type("?JCC:Description", "Rough framing"));
  must(driver_->type("?JCC:UnitCost", "12"));  // the budget follows: 10 x 12
  must(driver_->check("?JCC:Inactive", true));
  ok();
  EXPECT_EQ(storedLine("J1", "0100M").CurrentBudget.value(), vlt::Decimal(120));
  EXPECT_EQ(auditTexts(), (std::vector<std::string>{
                              "Job J1, Cost Code 0100M; Changed Current Budget from 100.00 to 120.00",
                              "Job J1, Cost Code 0100M; Changed Description from Framing to Rough framing",
                              "Job J1, Cost Code 0100M; Marked Inactive"}));
  open(ui::ChangeRecord, "J1", "0100M");
  ok();
  EXPECT_EQ(auditTexts().size(), 3u);  // nothing changed: no row
}

}  // namespace
}  // namespace vltjc::test
