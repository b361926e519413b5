// Quick budget entry: the ways to add a line, the dictionary's and the
// company's defaults with and without department digits, the duplicate
// warning, the vendor name prefix, and deleting as the job form does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "budget/budget_line.h"
#include "budget/quick_entry.h"
#include "budget_fixture.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;
namespace ui = vlt::ui;

// Ten characters: the job's notes carry the same owner however its ID is padded.
constexpr const char* kQuickJob = "J100000001";

vlt::Decimal quickAmount(const char* text) { return vlt::Decimal::parse(text).value(); }

// The tests drive the quick entry window through the driver and read the stored lines after
// close(). The first job has no department; J2 has 07, which brings up a question before the
// window. Dictionary rows count from one, in cost code order.
class QuickEntry : public BudgetCompany {
 protected:
  // Code 0100 has defaults for labor and material but no material account, so a material line has
  // to fall back to the company's. Code 0200 has just a description. The burden of 12.345 lies
  // halfway between two cents, which tests the rounding.
  QuickEntry() {
    addJob(kQuickJob, "");
    addJob("J2", "07");
    addCode([](JCCodeRecord& d) {
      d.CostCode = "0100";
      d.Description = "Framing";
      d.LaborControl = "5101";
      d.BurdenControl = "510600000006";  // all 12 characters reach the line
      d.LaborBurden = 12.345;
      d.MaterialBurden = 2.5;
      d.LaborUnitBurden = quickAmount("1.50");
      d.MaterialUnitBurden = quickAmount("0.75");
      d.WCompCraft = "5403";
      d.CertCraft = "CARP";
      d.LBID = "GL01";
      d.MaterialUnit = "SQFT";
    });
    addCode([](JCCodeRecord& d) {
      d.CostCode = "0200";
      d.Description = "Drywall";
    });
  }

  void open(const std::string& job) {
    // Loads the job into JCH first, as QuickBudgetEntry takes no argument. A failed ASSERT_ leaves
    // the callback before the window opens.
    must(driver_->start([job] {
      ASSERT_EQ(JCHeader.ensureOpen(), 0);
      JCHeader.clear();
      JCH.JobID = job;
      ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      QuickBudgetEntry();
    }));
  }
  // wait() follows the Close so that the callback has ended before a test reads the tables or
  // opens the window again.
  void close() {
    must(driver_->press("&Close"));
    must(driver_->wait());
  }
  // Adds a line of dictionary row `row` with the type, through the Add button.
  void add(int row, const char* type, const char* budget = "0") {
    // The row is picked before Add, since the detail form takes its cost code from the selection.
    must(driver_->pick("?Dictionary", row));
    must(driver_->press("?Add"));
    must(driver_->choose("?MOD:CostType", type));
    must(driver_->type("?MOD:Budget", budget));
    must(driver_->press("&OK"));
  }
  std::string shown(const char* control) { return must(driver_->control(control)).text; }
  std::vector<std::string> budgetMasks() {
    std::vector<std::string> masks;
    // The first column joins cost code, type letter and group: 0200, L and A1 give 0200LA1.
    for (const auto& row : must(driver_->control("?Budget")).rows) masks.push_back(row[0].text);
    return masks;
  }
  static void deleteCode(const std::string& code) {
    // The record is fetched first, so that remove() acts on this code and not on whatever the
    // buffer held before.
    JCCode.clear();
    JCD.CostCode = code;
    ASSERT_EQ(JCCode.fetch(JCCodeFile::KEYCOSTCODE), 0);
    ASSERT_EQ(JCCode.remove(), 0);
  }
};

TEST_F(QuickEntry, EveryWayOfAddingMakesALineWithTheDictionarysDefaultsForItsType) {
  open(kQuickJob);
  EXPECT_EQ(driver_->top()->title, "Quick Budget Entry for Job J100000001  Job J100000001");  // no department asked
  // Double click, the Right key and a drop open the same detail form, so the three lines are made
  // in three ways, with a different type each time.
  must(driver_->activate("?Dictionary", 1));  // double click
  EXPECT_EQ(driver_->top()->title, "Quick Budget Entry");
  EXPECT_EQ(shown("?MOD:SelectedDescription"), "0100  Framing");
  must(driver_->choose("?MOD:CostType", "Material"));
  must(driver_->type("?MOD:Budget", "500"));
  must(driver_->type("?MOD:Quantity", "10"));
  must(driver_->press("&OK"));
  EXPECT_EQ(budgetMasks(), std::vector<std::string>{"0100M"});
  EXPECT_TRUE(must(driver_->control("?Dictionary")).focused);

  must(driver_->key("Right", "?Dictionary"));
  must(driver_->key("9", "?MOD:CostType"));  // the main row's digit chooses nothing
  EXPECT_EQ(shown("?MOD:CostType"), "");
  must(driver_->key("Pad9", "?MOD:CostType"));
  EXPECT_EQ(shown("?MOD:CostType"), "Burden");
  must(driver_->press("&OK"));
  must(driver_->drop("?Budget", "AddBudget", "0100"));
  must(driver_->choose("?MOD:CostType", "Labor"));
  must(driver_->type("?MOD:Budget", "1234.5"));
  must(driver_->press("&OK"));
  // The lines were added as M, B, L, yet the list sorts by mask, which puts the new 0100L second.
  EXPECT_EQ(budgetMasks(), (std::vector<std::string>{"0100B", "0100L", "0100M"}));
  EXPECT_EQ(must(driver_->control("?Budget")).selection, 2);  // the new line
  must(driver_->press("?Add"));
  must(driver_->press("&Cancel"));  // nothing made, nothing moved
  EXPECT_EQ(budgetMasks().size(), 3u);
  close();

  // The entered budget fills OriginalBudget and the quantity CurrentUnitBudget. The code's 5403
  // reaches the labor line but not this one.
  const JCCostRecord material = storedLine(kQuickJob, "0100M");
  EXPECT_EQ(material.ControlAccount.str(), "5002");  // the code has none: the company's
  EXPECT_EQ(material.PercentBurden.value(), quickAmount("2.50"));
  EXPECT_EQ(material.UnitBurden.value(), quickAmount("0.75"));
  EXPECT_EQ(material.WorkersComp.str(), "");
  EXPECT_EQ(material.UnitName.str(), "SQFT");
  EXPECT_EQ(material.QuantitySource.str(), "I");
  EXPECT_EQ(material.Description.str(), "Framing");
  EXPECT_EQ(material.OriginalBudget.value(), quickAmount("500"));
  EXPECT_EQ(material.CurrentUnitBudget.value(), quickAmount("10"));
  // The ID is the ten-character job, the code 0100 followed by six blanks, and the type letter.
  EXPECT_EQ(material.RecordID.str(), "J1000000010100      M");
  // A burden line takes the code's burden account, but neither a percent nor a unit burden.
  const JCCostRecord burden = storedLine(kQuickJob, "0100B");
  EXPECT_EQ(burden.ControlAccount.str(), "510600000006");
  EXPECT_TRUE(burden.PercentBurden.value().isZero());
  EXPECT_TRUE(burden.UnitBurden.value().isZero());
  EXPECT_EQ(burden.CertifiedCraft.str(), "");
  const JCCostRecord labor = storedLine(kQuickJob, "0100L");
  EXPECT_EQ(labor.ControlAccount.str(), "5101");
  EXPECT_EQ(labor.PercentBurden.value(), quickAmount("12.35"));  // half away from zero
  EXPECT_EQ(labor.UnitBurden.value(), quickAmount("1.50"));
  EXPECT_EQ(labor.WorkersComp.str(), "5403");
  EXPECT_EQ(labor.CertifiedCraft.str(), "CARP");
  EXPECT_EQ(labor.Liability.str(), "GL01");
  EXPECT_EQ(labor.UnitName.str(), "SQFT");  // the material unit, for every type
  // One row for each added line, in the order of adding and not the list's. A line without a
  // budget is logged as 0.00, and the cancelled Add leaves no row.
  EXPECT_EQ(auditTexts(), (std::vector<std::string>{
                              "Quick Budget Entry: Job J100000001, Cost Code 0100M, Current Budget: 500.00",
                              "Quick Budget Entry: Job J100000001, Cost Code 0100B, Current Budget: 0.00",
                              "Quick Budget Entry: Job J100000001, Cost Code 0100L, Current Budget: 1,234.50"}));
}

TEST_F(QuickEntry, DepartmentDigitsOnlyWhenAskedForAndAVanishedCodeTakesTheCompanyDefaults) {
  open("J2");
  EXPECT_EQ(driver_->top()->title, "Automatically Assign Department Segment?");
  must(driver_->answer("&Yes"));
  add(1, "General");
  deleteCode("0100");  // gone while the list still shows it
  add(1, "Labor");
  close();
  EXPECT_EQ(storedLine("J2", "0100G").ControlAccount.str(), "5075");
  const JCCostRecord labor = storedLine("J2", "0100L");
  // Department 07 takes the two middle digits, so the company's labor account 5001 becomes 5071.
  // The code's own 5101 is not used, since the code is gone when the line is made.
  EXPECT_EQ(labor.ControlAccount.str(), "5071");
  // 30 and 1.25 are the company's burdens, in place of the code's 12.35 and 1.50. Nothing stands
  // in for the code's description or its 5403.
  EXPECT_EQ(labor.PercentBurden.value(), quickAmount("30"));
  EXPECT_EQ(labor.UnitBurden.value(), quickAmount("1.25"));
  EXPECT_EQ(labor.WorkersComp.str(), "");
  EXPECT_EQ(labor.Description.str(), "");

  open("J2");
  must(driver_->answer("&No"));
  // With 0100 deleted, the reopened dictionary starts at 0200, so row 1 is now that code.
  add(1, "Labor");
  close();
  EXPECT_EQ(storedLine("J2", "0200L").ControlAccount.str(), "5001");
}

// Both codes already have a labor line, but the one of 0200 is in group A1, which makes 0200LA1
// and 0200L different lines.
TEST_F(QuickEntry, ASecondLineOfCodeAndTypeIsRefusedButAGroupedOneIsNoDuplicate) {
  addLine(kQuickJob, "0100", "L");
  addLine(kQuickJob, "0200", "L", [](JCCostRecord& c) { c.GroupCode = "A1"; });
  open(kQuickJob);
  add(1, "Labor");
  EXPECT_EQ(driver_->top()->title, "Duplicate Budget Warning");
  EXPECT_EQ(shown("?Text"), "A budget for cost code 0100L has already been\nentered. Please select a different cost type.");
  must(driver_->answer("OK"));
  EXPECT_EQ(driver_->top()->title, "Quick Budget Entry");  // the detail stays for another type
  EXPECT_EQ(shown("?MOD:CostType"), "");
  must(driver_->choose("?MOD:CostType", "Equipment"));
  must(driver_->press("&OK"));
  add(2, "Labor");
  EXPECT_EQ(budgetMasks(), (std::vector<std::string>{"0100E", "0100L", "0200L", "0200LA1"}));
  close();
  // The rows are for 0100E and 0200L; the seeded lines and the refused one write none.
  EXPECT_EQ(auditTexts().size(), 2u);
}

TEST_F(QuickEntry, AVendorNameFindsTheOneActiveVendorOrOpensTheListOnTheFirst) {
  ASSERT_EQ(APVendor.ensureOpen(), 0);
  struct Vendor {
    std::uint32_t id;
    const char* name;
    bool active;
  };
  // Two active names begin with Acme and one with Bolt, so a prefix can give several matches or
  // just one. Vendor 5 is the first Acme by name and vendor 2 the first by number, which shows the
  // order used.
  for (const Vendor& v : {Vendor{1, "Carter", true}, Vendor{2, "Acme Tools", true}, Vendor{3, "Bolt Co", false},
                          Vendor{4, "Bolt Works", true}, Vendor{5, "Acme Supply", true}}) {
    APVendor.clear();
    APV.VendorID = v.id;
    APV.VendorName = v.name;
    APV.Active = v.active ? 1 : 0;
    ASSERT_EQ(APVendor.insert(), 0);
  }
  open(kQuickJob);
  must(driver_->pick("?Dictionary", 2));
  must(driver_->press("?Add"));
  // The prefix matches without regard to case, and a single active match is taken without opening
  // the list.
  must(driver_->type("?EnteredVendor", "bolt"));  // Bolt Co is inactive
  EXPECT_EQ(shown("?LOC:VendorName"), "Bolt Works");
  EXPECT_EQ(shown("?MOD:Vendor"), "4");

  must(driver_->type("?EnteredVendor", "acme"));
  EXPECT_EQ(driver_->top()->title, "Select a Vendor");
  // The list runs by vendor number and includes the inactive vendor, so Acme Supply is row 5.
  EXPECT_EQ(must(driver_->control("?Browse:1")).selection, 5);  // Acme Supply, first by name
  must(driver_->press("Cancel"));
  // The first match stays in the field even after Cancel, whereas the unknown number 77 below ends
  // with no vendor name.
  EXPECT_EQ(shown("?EnteredVendor"), "5");
  EXPECT_EQ(shown("?LOC:VendorName"), "Acme Supply");

  must(driver_->type("?EnteredVendor", "zz"));
  EXPECT_EQ(driver_->top()->title, "Select a Vendor");
  must(driver_->pick("?Browse:1", 2));
  must(driver_->press("&Select"));
  EXPECT_EQ(shown("?LOC:VendorName"), "Acme Tools");

  must(driver_->type("?EnteredVendor", "77"));  // digits: a vendor number, and no vendor has it
  EXPECT_EQ(driver_->top()->title, "Select a Vendor");
  must(driver_->press("Cancel"));
  EXPECT_TRUE(must(driver_->control("?EnteredVendor")).focused);
  EXPECT_EQ(shown("?LOC:VendorName"), "");
  must(driver_->choose("?MOD:CostType", "Material"));
  must(driver_->press("&OK"));  // a number without a vendor gives the line none
  must(driver_->pick("?Dictionary", 2));
  must(driver_->press("?Add"));
  must(driver_->type("?EnteredVendor", "1"));
  EXPECT_EQ(shown("?LOC:VendorName"), "Carter");
  must(driver_->choose("?MOD:CostType", "Subcontract"));
  must(driver_->press("&OK"));
  close();
  EXPECT_EQ(storedLine(kQuickJob, "0200M").VendorNo, 0u);
  EXPECT_EQ(storedLine(kQuickJob, "0200S").VendorNo, 1u);
}

TEST_F(QuickEntry, DeleteKeepsALineWithPostedCostOrUnitsAndTakesAnothersNotesLinkAndAuditRow) {
  addLine(kQuickJob, "0100", "L", [](JCCostRecord& c) { c.CostToDate = quickAmount("10"); });
  addLine(kQuickJob, "0200", "L", [](JCCostRecord& c) { c.UnitsToDate = quickAmount("3"); });
  addLine(kQuickJob, "0300", "L");
  ASSERT_EQ(Notes.ensureOpen(), 0);
  for (const char* mask : {"0300L", "0100L"}) {
    Notes.clear();
    NOTE.JobID = kQuickJob;
    NOTE.EntityTable = "JCCost";
    // The owner ID ties the note to its line, and the heading repeats the mask to tell the notes
    // apart afterwards.
    NOTE.EntityID = budgetLineNoteOwner(kQuickJob, mask);
    NOTE.Heading = mask;
    ASSERT_EQ(Notes.insert(), 0);
  }
  ASSERT_EQ(JCBillCode.ensureOpen(), 0);
  JCBillCode.clear();
  JCB.JobID = kQuickJob;
  JCB.Phase = 1;
  JCB.CostCode = "0300L";
  ASSERT_EQ(JCBillCode.insert(), 0);

  open(kQuickJob);
  // A refusal leaves the list unchanged, so row 2 is still 0200L on the second pass. The refusal
  // comes after the confirmation, so both windows have to be answered.
  for (int row : {1, 2}) {
    must(driver_->pick("?Budget", row));
    must(driver_->press("Delete"));
    EXPECT_EQ(driver_->top()->title, "Confirm Delete");
    must(driver_->answer("&Yes"));
    EXPECT_EQ(driver_->top()->title, "Unable to Delete") << row;
    must(driver_->answer("OK"));
  }
  must(driver_->pick("?Budget", 3));
  must(driver_->key("Delete", "?Budget"));
  // After No the row stays selected, so the second Delete key reaches the same line without
  // another pick.
  must(driver_->answer("&No"));
  EXPECT_EQ(budgetMasks().size(), 3u);
  must(driver_->key("Delete", "?Budget"));
  must(driver_->answer("&Yes"));
  EXPECT_EQ(budgetMasks(), (std::vector<std::string>{"0100L", "0200L"}));
  EXPECT_TRUE(must(driver_->control("?Budget")).focused);
  close();

  std::vector<std::string> headings;
  // Reads the whole table in file order, so a note left behind under another line would show up
  // too.
  Notes.clear();
  ASSERT_EQ(Notes.setFileOrder(), 0);
  while (Notes.next() == 0) headings.push_back(NOTE.Heading.str());
  EXPECT_EQ(headings, std::vector<std::string>{"0100L"});
  EXPECT_EQ(JCBillCode.records(), 0);
  // Refused and declined deletions write no row, so there is one entry for the one line removed.
  EXPECT_EQ(auditTexts(), std::vector<std::string>{"Deleted Budget Line Item: Job J100000001, Cost Code 0300L"});
}

}  // namespace
}  // namespace vltjc::test
