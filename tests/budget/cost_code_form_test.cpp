// The cost-code dictionary form, worked through the driver: titles, a new
// code's company defaults, headings, the craft and item lookups, the audit
// rows, the access rule and Force Defaults from the form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "budget/cost_codes.h"
#include "budget_fixture.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;
namespace ui = vlt::ui;

// One stored code, 0100, serves the change, view and delete requests, and its labor account 5101
// and craft 5403 are the values tests compare against or put back. Each test opens the form
// through open(), works it with the driver, and waits for it to close before reading response() or
// the stored rows.
class CostCodeForm : public BudgetCompany {
 protected:
  CostCodeForm() {
    addCode([](JCCodeRecord& d) {
      d.CostCode = "0100";
      d.Description = "Framing";
      d.LaborControl = "5101";
      d.WCompCraft = "5403";
    });
  }

  // Opens the form with `request` on the code (none for an insert) and
  // leaves GLOBALRESPONSE in response() when it has closed.
  void open(int request, const std::string& code = {}) {
    // Request and code are copied into the lambda because it is still running, with the form open,
    // after open() has returned.
    must(driver_->start([request, code] {
      // The form works on the record already in the JCCode buffer, so an existing code is fetched
      // first. A code that is not stored ends the lambda at the ASSERT, before any form opens.
      if (!code.empty()) {
        ASSERT_EQ(JCCode.ensureOpen(), 0);
        JCCode.clear();
        JCD.CostCode = code;
        ASSERT_EQ(JCCode.fetch(JCCodeFile::KEYCOSTCODE), 0);
      }
      ui::GLOBALREQUEST() = request;
      UpdateJCCode();
      response() = ui::GLOBALRESPONSE();
    }));
  }
  // Static, so the lambda can store it without the fixture object. It keeps the last run's value,
  // so it counts only after wait().
  static int& response() {
    static int value = 0;
    return value;
  }
  std::string shown(const char* control) { return must(driver_->control(control)).text; }
  bool visible(const char* control) { return must(driver_->control(control)).visible; }
};

TEST_F(CostCodeForm, ANewCodeTakesTheCompanyDefaultsAndItsAuditRowOnceSaved) {
  open(ui::InsertRecord);
  EXPECT_EQ(driver_->top()->title, "Adding a Cost Code  (New)");
  // The order matters: the loop expects 5001 for the first control, labor, up to 5006 for the
  // last, burden.
  const char* accounts[] = {"?JCD:LaborControl",     "?JCD:MaterialControl", "?JCD:SubcontractControl",
                            "?JCD:EquipmentControl", "?JCD:GeneralControl",  "?JCD:BurdenControl"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(shown(accounts[i]), "500" + std::to_string(i + 1)) << accounts[i];
  EXPECT_EQ(shown("?JCD:LaborBurden"), "30.00");
  EXPECT_EQ(shown("?JCD:EquipmentBurden"), "4.00");
  EXPECT_EQ(shown("?JCD:LaborUnitBurden"), "1.25");
  // A unit burden with no company default shows as an empty field and not as 0.00.
  EXPECT_EQ(shown("?JCD:SubcontractUnitBurden"), "");
  for (const char* blank : {"?JCD:CostCode", "?JCD:Description", "?JCD:WCompCraft", "?JCD:LBID", "?JCD:CertCraft",
                            "?JCD:ItemID", "?JCD:MaterialUnit", "?JCD:AvgLaborRate"})
    EXPECT_EQ(shown(blank), "") << blank;
  EXPECT_EQ(must(driver_->control("Burden")).visible, true);

  // The title and the empty audit list together show that the press neither closed the form nor
  // wrote a row.
  must(driver_->press("?OK"));  // a code is required
  EXPECT_EQ(driver_->top()->title, "Adding a Cost Code  (New)");
  EXPECT_TRUE(auditTexts().empty());
  // The entry is trimmed, put in capitals and filled up with a zero: " ab1 " becomes AB1 and then
  // AB10, the key the code is stored under.
  must(driver_->type("?JCD:CostCode", " ab1 "));
  EXPECT_EQ(shown("?JCD:CostCode"), "AB10");  // the company's four-character form
  must(driver_->type("?JCD:Description", "Anchor bolts"));
  must(driver_->press("?OK"));
  must(driver_->wait());
  EXPECT_EQ(response(), ui::RequestCompleted);
  EXPECT_EQ(storedCode("AB10").LaborControl.str(), "5001");
  // Comparing the whole list proves there is exactly one row, so the refused press before it left
  // nothing behind.
  EXPECT_EQ(auditTexts(), std::vector<std::string>{"Added cost code (AB10) Anchor bolts"});
}

// The audit list grows through the whole test, so each later check counts from the one row the
// changed description leaves.
TEST_F(CostCodeForm, AChangeIsLoggedOnlyWhenSomethingChangedAndTheSaveWent) {
  open(ui::ChangeRecord, "0100");
  EXPECT_EQ(driver_->top()->title, "Changing a Cost Code  (Framing)");
  must(driver_->press("?OK"));
  must(driver_->wait());
  EXPECT_TRUE(auditTexts().empty());  // nothing changed

  open(ui::ChangeRecord, "0100");
  must(driver_->type("?JCD:Description", "Rough framing"));
  must(driver_->press("?OK"));
  must(driver_->wait());
  EXPECT_EQ(auditTexts(), std::vector<std::string>{"Changed cost code (0100) Rough framing"});

  // A save that fails (the code is taken) leaves no row behind.
  open(ui::InsertRecord);
  must(driver_->type("?JCD:CostCode", "0100"));
  must(driver_->press("?OK"));
  // The duplicate code raises warning 24 and the form stays open, which is why it still has to be
  // cancelled.
  EXPECT_EQ(warnings_.numbers(), std::vector<int>{24});
  // The typed code counts as an unsaved change, so the answer is set before Cancel is pressed.
  warnings_.answer(23, ui::button::Yes);
  must(driver_->press("Cancel"));
  must(driver_->wait());
  EXPECT_EQ(response(), ui::RequestCancelled);
  EXPECT_EQ(auditTexts().size(), 1u);

  // With LogUserActivity at 1 the new code is still saved, as the stored row shows, but the audit
  // list stays at one row.
  changeCompany([](SystemsRecord& s) { s.LogUserActivity = 1; });
  signOn("ADM");  // the session reads the setting afresh
  open(ui::InsertRecord);
  must(driver_->type("?JCD:CostCode", "0300"));
  must(driver_->press("?OK"));
  must(driver_->wait());
  EXPECT_EQ(storedCode("0300").CostCode.str(), "0300");
  EXPECT_EQ(auditTexts().size(), 1u);
}

// The box acts at once, without a save, and works both ways. The description stays visible because
// a heading still needs its text.
TEST_F(CostCodeForm, HeadingHidesTheDefaultsAndTheForceButtonAndShowsThemAgain) {
  const char* hidden[] = {"Default Craft Codes", "Default G/L Accounts", "Burden", "Unit Costs", "Default Item ID",
                          "?ForceDefaults"};
  open(ui::ChangeRecord, "0100");
  for (const char* control : hidden) EXPECT_TRUE(visible(control)) << control;
  must(driver_->check("?JCD:Heading", true));
  for (const char* control : hidden) EXPECT_FALSE(visible(control)) << control;
  EXPECT_TRUE(visible("?JCD:Description"));
  must(driver_->check("?JCD:Heading", false));
  for (const char* control : hidden) EXPECT_TRUE(visible(control)) << control;
  must(driver_->press("?OK"));
  must(driver_->wait());
}

TEST_F(CostCodeForm, AnUnknownCraftOpensItsPickListAndACancelKeepsTheFocusThere) {
  open(ui::ChangeRecord, "0100");
  must(driver_->type("?JCD:WCompCraft", ""));  // blank passes without a list
  EXPECT_EQ(driver_->top()->title, "Changing a Cost Code  (Framing)");
  must(driver_->type("?JCD:WCompCraft", "9999"));
  EXPECT_EQ(driver_->top()->title, "Select a Workers Comp Code");
  // Cancelling the list neither clears nor corrects the entry: 9999 stays in the field and the
  // focus stays on it.
  must(driver_->press("Cancel"));
  EXPECT_EQ(driver_->top()->title, "Changing a Cost Code  (Framing)");
  EXPECT_TRUE(must(driver_->control("?JCD:WCompCraft")).focused);
  EXPECT_EQ(shown("?JCD:WCompCraft"), "9999");

  // "G" is no complete code, so the list opens as it did for the craft. Select takes the
  // highlighted row, and GL01 replaces what was typed.
  must(driver_->type("?JCD:LBID", "G"));
  EXPECT_EQ(driver_->top()->title, "Select a General Liability Code");
  must(driver_->press("&Select"));
  EXPECT_EQ(shown("?JCD:LBID"), "GL01");
  // F2 and the lookup button open their lists without anything being typed first.
  must(driver_->key("F2", "?JCD:CertCraft"));
  EXPECT_EQ(driver_->top()->title, "Select a Certified Craft");
  must(driver_->press("&Select"));
  EXPECT_EQ(shown("?JCD:CertCraft"), "CARP");
  must(driver_->press("?JCD:ItemIDLookup"));
  EXPECT_EQ(driver_->top()->title, "Select an Item");
  must(driver_->press("&Select"));
  EXPECT_EQ(shown("?JCD:ItemID"), "PLY-34");

  // 9999 is still in the field from the cancelled list, so the known craft 5403 goes back in
  // before the save.
  must(driver_->type("?JCD:WCompCraft", "5403"));
  must(driver_->press("?OK"));
  must(driver_->wait());
  const JCCodeRecord saved = storedCode("0100");
  EXPECT_EQ(saved.LBID.str(), "GL01");
  EXPECT_EQ(saved.ItemID.str(), "PLY-34");
}

// The limit lies between 999.99, which is saved, and 1000, which is refused. The check runs on
// leaving the field and again before Force Defaults, since forcing would carry the value on screen
// into budget lines.
TEST_F(CostCodeForm, ABurdenPercentABudgetLineCannotHoldIsRefused) {
  open(ui::ChangeRecord, "0100");
  must(driver_->type("?JCD:LaborBurden", "1000"));
  EXPECT_EQ(driver_->top()->title, "Invalid Burden Percent");
  must(driver_->answer("OK"));
  // The refusal left 1000 in the field, so this press meets the same message instead of the Force
  // Defaults window.
  must(driver_->press("?ForceDefaults"));  // forcing takes the screen: refused as well
  EXPECT_EQ(driver_->top()->title, "Invalid Burden Percent");
  must(driver_->answer("OK"));
  must(driver_->type("?JCD:LaborBurden", "999.99"));
  must(driver_->press("?OK"));
  must(driver_->wait());
  EXPECT_DOUBLE_EQ(storedCode("0100").LaborBurden, 999.99);
}

TEST_F(CostCodeForm, ForceDefaultsAppliesTypedValuesThoughTheFormIsCancelled) {
  // The job has no department, so the forced account reaches the line exactly as typed, with no
  // digits replaced.
  addJob("J1", "");
  addLine("J1", "0100", "L", [](JCCostRecord& c) { c.ControlAccount = "5101"; });
  open(ui::ChangeRecord, "0100");
  // Typed but never saved: Force Defaults must take 5999 from the screen, as the stored code still
  // says 5101.
  must(driver_->type("?JCD:LaborControl", "5999"));
  must(driver_->press("?ForceDefaults"));
  EXPECT_EQ(driver_->top()->title, "Force Defaults (Cost Code 0100)");
  must(driver_->check("?ForceAccounts", true));
  must(driver_->press("?Proceed"));
  must(driver_->answer("&Yes"));
  EXPECT_EQ(driver_->top()->title, "Force Defaults");  // "Process Complete"
  must(driver_->answer("OK"));
  // The form still holds the unsaved account, so Cancel needs its answer ready. Cancelling does
  // not undo the lines already forced.
  warnings_.answer(23, ui::button::Yes);
  must(driver_->press("Cancel"));
  must(driver_->wait());
  // The line was written by Force Defaults itself, independently of how the form is closed.
  EXPECT_EQ(storedLine("J1", "0100L").ControlAccount.str(), "5999");
  EXPECT_EQ(storedCode("0100").LaborControl.str(), "5101");  // the dictionary row itself was not saved
}

// Viewing switches off whatever could change the code, for any user. For RO1 the form refuses
// insert, change and delete on its own, without relying on the window that called it.
TEST_F(CostCodeForm, ForceDefaultsIsOffInViewAndTheRightIsCheckedByTheFormItself) {
  open(ui::ViewRecord, "0100");
  EXPECT_EQ(driver_->top()->title, "Viewing a Cost Code");
  EXPECT_FALSE(must(driver_->control("?ForceDefaults")).enabled);
  must(driver_->key("F2", "?JCD:WCompCraft"));  // no list to change a code only looked at
  EXPECT_EQ(driver_->top()->title, "Viewing a Cost Code");
  must(driver_->press("?OK"));
  must(driver_->wait());

  signOn("RO1");
  for (const int request : {ui::InsertRecord, ui::ChangeRecord, ui::DeleteRecord}) {
    // An insert passes no code, so open() skips the fetch; change and delete need the stored
    // record in the buffer.
    open(request, request == ui::InsertRecord ? "" : "0100");
    EXPECT_EQ(driver_->top()->title, "Access Denied") << request;
    must(driver_->answer("OK"));
    // The wait ends right after the message is answered, so a refused request closes without ever
    // showing the form.
    must(driver_->wait());
    EXPECT_EQ(response(), ui::RequestCancelled);
  }
  // Viewing stays open to RO1, with the force button disabled just as it is for other users.
  open(ui::ViewRecord, "0100");
  EXPECT_FALSE(must(driver_->control("?ForceDefaults")).enabled);
  must(driver_->press("?OK"));
  must(driver_->wait());
  // The code can still be read with its old description, so the refused change and delete left the
  // row alone.
  EXPECT_EQ(storedCode("0100").Description.str(), "Framing");
  // Three beeps match the three refused requests; neither view adds one.
  EXPECT_EQ(driver_->beeps(), 3);
}

}  // namespace
}  // namespace vltjc::test
