// The purchase-option list, option form and line form: the total cost, the
// cost type and subcontractor of a line, the pick list's answer, and what
// goes with an option that is deleted or never saved.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "changeorders/purchase_options.h"
#include "options_fixture.h"
#include "platform/kits/desktop_opener.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::clip;
using vlt::Decimal;
using vlt::testing::columnTexts;
using vlt::testing::must;
namespace ui = vlt::ui;

// Runs the list as a user would, from opening to closing, and keeps what it leaves behind. The
// option and line forms are reached from the list by its buttons.
class OptionForms : public OptionsCompany {
 protected:
  // Starts the list and returns while it is still open, so the test can press its buttons. Request
  // 0 opens it for maintenance, SelectRecord as a pick list.
  void openList(int request = 0) {
    must(driver_->start([this, request] {
      ui::GLOBALREQUEST() = request;
      BrowsePurchaseOptions();
      // Both globals are copied as soon as the list returns, before other code can change them.
      // They are therefore valid only after the driver has waited for the procedure to end.
      response_ = ui::GLOBALRESPONSE();
      chosen_ = vlt::suite::DecimalVariable().value();
    }));
  }
  void closeList() {
    must(driver_->press("Close"));
    // Waits for the callback to end; until then response_ and chosen_ may still hold the values of
    // an earlier run.
    must(driver_->wait());
  }

  int response_ = 0;
  Decimal chosen_;
};

// The total is worked out from the lines each time one is saved: 1,000.00 from the fixture plus
// the new 250.00 shows as 1,250.00 in the open form, and the form's OK stores it with the option.
TEST_F(OptionForms, TheTotalCostFollowsTheLinesAndIsStoredWithTheOption) {
  const std::uint32_t coid =
      addOption("DECK", "Deck", Decimal(5000), 3, {{"0100", "L", Decimal(1000), Decimal(10), "HRS"}});
  openList();
  // The same button captions appear on the list and on the option form. Change here opens the
  // option, and Insert after that adds a line because the option form is then in front.
  must(driver_->press("&Change"));
  EXPECT_EQ(title(), "Changing a Purchase Option");
  EXPECT_EQ(text("?JCCOH1:BudgetAmt"), "1,000.00");
  must(driver_->press("&Insert"));
  EXPECT_EQ(title(), "Adding Detail");
  must(driver_->type("?JCCOD1:CostCode", "0200"));
  EXPECT_EQ(text("?LOCALDESC"), "Lumber");
  must(driver_->choose("?LOCALTYPE", "Material"));
  must(driver_->type("?JCCOD1:BudgetRevisionAmt", "250"));
  must(driver_->press("OK"));
  EXPECT_EQ(title(), "Changing a Purchase Option");
  EXPECT_EQ(text("?JCCOH1:BudgetAmt"), "1,250.00");
  const ui::ControlSnapshot lines = must(driver_->control("?Browse:1"));
  EXPECT_EQ(columnTexts(lines, 1), (std::vector<std::string>{"0100L", "0200M"}));
  EXPECT_EQ(columnTexts(lines, 2), (std::vector<std::string>{"Concrete Forms", "Lumber"}));
  must(driver_->press("OK"));
  closeList();
  EXPECT_EQ(storedOption(coid)->BudgetAmt.value(), Decimal(1250));
  const std::vector<JCCODRecord> stored = linesOf(coid);
  // The size is asserted before the second line is read, since the test would otherwise index past
  // the end if the line had not been stored.
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(clip(stored[1].CostCode.str()), "0200");
  EXPECT_EQ(clip(stored[1].CostType.str()), "M");
  EXPECT_EQ(stored[1].COID, coid);
}

// An option without an ID cannot be saved: OK leaves the form open with the focus on the empty
// field. An ID that is already in use is accepted, so code that needs one particular option has to
// go by COID.
TEST_F(OptionForms, ANewOptionStartsAtZeroAndNeedsItsOptionID) {
  openList();
  must(driver_->press("&Insert"));
  EXPECT_EQ(title(), "Adding a Purchase Option");
  EXPECT_EQ(text("?JCCOH1:BudgetAmt"), "0.00");
  must(driver_->type("?JCCOH1:Description", "Skylight"));
  must(driver_->press("OK"));  // no Option ID: refused without a message
  EXPECT_EQ(title(), "Adding a Purchase Option");
  EXPECT_TRUE(must(driver_->control("?JCCOH1:ChangeOrderID")).focused);
  must(driver_->type("?JCCOH1:ChangeOrderID", "DECK"));
  must(driver_->press("OK"));
  EXPECT_EQ(title(), "Purchase Options");
  closeList();
  // Option IDs need not be unique.
  addOption("DECK", "Deck", Decimal(), 0, {});
  const std::vector<JCCOHRecord> options = ordersOf("Options");
  ASSERT_EQ(options.size(), 2u);
  EXPECT_EQ(clip(options[0].ChangeOrderID.str()), "DECK");
  EXPECT_EQ(clip(options[0].Description.str()), "Skylight");
  EXPECT_EQ(clip(options[1].ChangeOrderID.str()), "DECK");
}

// A vendor belongs to subcontract lines alone. Changing the type hides the vendor field and its
// lookup and clears the name, and saving sets the stored vendor from 12 to 0, so no hidden vendor
// stays on a material line.
TEST_F(OptionForms, OnlyASubcontractLineKeepsItsVendor) {
  const std::uint32_t coid =
      addOption("WIRE", "Wiring", Decimal(900), 1, {{"0100", "S", Decimal(600), Decimal(), "", 12}});
  openList();
  must(driver_->press("&Change"));
  // The first Change opened the option; this one opens its only line.
  must(driver_->press("&Change"));
  EXPECT_EQ(title(), "Changing Detail");
  EXPECT_EQ(text("?LOCALTYPE"), "Subcontract");
  EXPECT_EQ(text("?LOCALVENDORNAME"), "Sparks Electric");
  EXPECT_TRUE(must(driver_->control("?JCCOD1:VendorID")).visible);
  must(driver_->choose("?LOCALTYPE", "Material"));
  EXPECT_FALSE(must(driver_->control("?JCCOD1:VendorID")).visible);
  EXPECT_FALSE(must(driver_->control("?LookupVendor")).visible);
  EXPECT_EQ(text("?LOCALVENDORNAME"), "");
  must(driver_->press("OK"));
  must(driver_->press("OK"));
  closeList();
  const std::vector<JCCODRecord> stored = linesOf(coid);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(clip(stored[0].CostType.str()), "M");
  EXPECT_EQ(stored[0].VendorID, 0u);
}

// A number that matches no vendor opens the list to choose from. Leaving the list without a choice
// puts the focus back on the vendor field, so an unknown number cannot simply be passed by.
TEST_F(OptionForms, AnUnknownVendorOpensTheVendorList) {
  addOption("WIRE", "Wiring", Decimal(900), 1, {});
  openList();
  must(driver_->press("&Change"));
  must(driver_->press("&Insert"));
  must(driver_->type("?JCCOD1:CostCode", "0100"));
  must(driver_->choose("?LOCALTYPE", "Subcontract"));
  EXPECT_TRUE(must(driver_->control("?JCCOD1:VendorID")).visible);
  // Vendor 13 does not exist; the fixture has 12 and 14.
  must(driver_->type("?JCCOD1:VendorID", "13"));
  EXPECT_EQ(title(), "Select a Vendor");
  must(driver_->press("Cancel"));
  EXPECT_TRUE(must(driver_->control("?JCCOD1:VendorID")).focused);
  must(driver_->type("?JCCOD1:VendorID", "14"));
  EXPECT_EQ(text("?LOCALVENDORNAME"), "Hill Roofing");
  warnings_.answer(23, ui::button::Yes);
  must(driver_->press("Cancel"));
  must(driver_->press("Cancel"));
  closeList();
}

// The form shows the type as a word and the table stores a letter, so the test checks the
// conversion both ways: Burden is saved as B, and reopening the line turns B back into Burden.
TEST_F(OptionForms, ABurdenLineIsStoredAsBAndShownAsBurden) {
  const std::uint32_t coid = addOption("OH", "Overhead", Decimal(), 0, {});
  openList();
  must(driver_->press("&Change"));
  must(driver_->press("&Insert"));
  must(driver_->type("?JCCOD1:CostCode", "0100"));
  must(driver_->choose("?LOCALTYPE", "Burden"));
  must(driver_->press("OK"));
  // The line is read back while the option form is still open, because it is written by the line
  // form's own OK.
  ASSERT_EQ(linesOf(coid).size(), 1u);
  EXPECT_EQ(clip(linesOf(coid)[0].CostType.str()), "B");
  EXPECT_EQ(columnTexts(must(driver_->control("?Browse:1")), 1), std::vector<std::string>{"0100B"});
  must(driver_->press("&Change"));
  EXPECT_EQ(text("?LOCALTYPE"), "Burden");
  must(driver_->press("Cancel"));
  must(driver_->press("OK"));
  closeList();
}

// The check on the type comes before the write: OK shows a message, returns the focus to the type
// and leaves the table empty. The line is stored once General has been chosen, as G.
TEST_F(OptionForms, ALineNeedsItsCostType) {
  const std::uint32_t coid = addOption("OH", "Overhead", Decimal(), 0, {});
  openList();
  must(driver_->press("&Change"));
  must(driver_->press("&Insert"));
  must(driver_->type("?JCCOD1:CostCode", "0200"));
  must(driver_->type("?JCCOD1:BudgetRevisionAmt", "80"));
  must(driver_->press("OK"));
  EXPECT_EQ(title(), "Cost Type Required");
  must(driver_->answer("OK"));
  EXPECT_EQ(title(), "Adding Detail");
  EXPECT_TRUE(must(driver_->control("?LOCALTYPE")).focused);
  EXPECT_TRUE(linesOf(coid).empty());  // no line without its type, not even while the form is open
  must(driver_->choose("?LOCALTYPE", "General"));
  must(driver_->press("OK"));
  must(driver_->press("OK"));
  closeList();
  ASSERT_EQ(linesOf(coid).size(), 1u);
  EXPECT_EQ(clip(linesOf(coid)[0].CostType.str()), "G");
}

TEST_F(OptionForms, AnUnknownCodeOpensTheDictionaryAndACancelKeepsTheFieldInFocus) {
  addOption("OH", "Overhead", Decimal(), 0, {});
  openList();
  must(driver_->press("&Change"));
  must(driver_->press("&Insert"));
  // The dictionary holds 0100, 0200 and 0300, so 0250 matches nothing and the code list opens.
  must(driver_->type("?JCCOD1:CostCode", "0250"));
  EXPECT_EQ(title(), "Cost Codes");
  must(driver_->press("Close"));
  EXPECT_EQ(title(), "Adding Detail");
  EXPECT_TRUE(must(driver_->control("?JCCOD1:CostCode")).focused);
  EXPECT_EQ(text("?LOCALDESC"), "");
  must(driver_->type("?JCCOD1:CostCode", "0250"));
  // The third row is 0300, so Select replaces the typed 0250 with that code and brings its
  // description along.
  must(driver_->pick("?List", 3));
  must(driver_->press("&Select"));
  EXPECT_EQ(text("?JCCOD1:CostCode"), "0300");
  EXPECT_EQ(text("?LOCALDESC"), "Rebar");
  warnings_.answer(23, ui::button::Yes);
  must(driver_->press("Cancel"));
  must(driver_->press("Cancel"));
  closeList();
}

// As a pick list, the procedure answers in two globals: the response says whether a choice was
// made, the shared decimal which option it was. A caller has to check the response first, since
// Close gives RequestCancelled.
TEST_F(OptionForms, ThePickListLeavesTheChosenOptionsCOIDAndCloseCancels) {
  addOption("A", "First", Decimal(), 0, {});
  const std::uint32_t second = addOption("B", "Second", Decimal(), 0, {});
  openList(ui::SelectRecord);
  EXPECT_EQ(columnTexts(must(driver_->control("?Browse:1")), 1), (std::vector<std::string>{"A", "B"}));
  must(driver_->pick("?Browse:1", 2));
  must(driver_->press("&Select"));
  must(driver_->wait());
  EXPECT_EQ(response_, ui::RequestCompleted);
  EXPECT_EQ(chosen_, Decimal(static_cast<long long>(second)));

  openList(ui::SelectRecord);
  closeList();
  EXPECT_EQ(response_, ui::RequestCancelled);
}

// Lines must not outlive their option, whether it is deleted from the list or was new and
// cancelled. A second option with its own line shows that the deletion stays within one COID.
TEST_F(OptionForms, AnOptionTakesItsLinesAlongWhenDeletedOrNeverSaved) {
  const std::uint32_t kept = addOption("KEEP", "Kept", Decimal(), 0, {{"0100", "L", Decimal(5), Decimal(), ""}});
  const std::uint32_t gone = addOption("GONE", "Gone", Decimal(), 0,
                                       {{"0100", "L", Decimal(5), Decimal(), ""},
                                        {"0200", "M", Decimal(6), Decimal(), ""}});
  openList();
  // The list is sorted by option ID, so row 1 is GONE although KEEP was added before it.
  must(driver_->pick("?Browse:1", 1));  // GONE sorts first
  warnings_.answer(32, ui::button::OK);
  must(driver_->press("&Delete"));
  EXPECT_FALSE(storedOption(gone));
  EXPECT_TRUE(linesOf(gone).empty());

  must(driver_->press("&Insert"));
  must(driver_->type("?JCCOH1:ChangeOrderID", "NEW"));
  must(driver_->press("&Insert"));
  must(driver_->type("?JCCOD1:CostCode", "0200"));
  must(driver_->choose("?LOCALTYPE", "Material"));
  must(driver_->press("OK"));
  // One line of KEEP plus the one just entered. The new line is in the table before its option has
  // been saved, so Cancel has something to remove, and the count returns to 1 below.
  EXPECT_EQ(rows(Access_JCCOD), 2);
  warnings_.answer(23, ui::button::Yes);
  must(driver_->press("Cancel"));
  EXPECT_EQ(title(), "Purchase Options");
  closeList();
  EXPECT_EQ(ordersOf("Options").size(), 1u);
  EXPECT_EQ(rows(Access_JCCOD), 1);
  EXPECT_EQ(linesOf(kept).size(), 1u);
}

// The export is offered only when the list has rows: the button is disabled on an empty list and
// works once DECK has been added.
TEST_F(OptionForms, SendToNeedsRowsAndHeadsTheExportPurchaseOptions) {
  openList();
  EXPECT_FALSE(must(driver_->control("?SendTo")).enabled);
  closeList();

  addOption("DECK", "Deck", Decimal(), 0, {});
  // The opener mode is global, so the old value is kept and put back after the export; other tests
  // would otherwise run in Record mode.
  const vlt::kits::OpenerMode mode = vlt::kits::openerMode();
  vlt::kits::setOpenerMode(vlt::kits::OpenerMode::Record);
  openList();
  must(driver_->press("?SendTo"));
  EXPECT_EQ(title(), "Export Report");
  must(driver_->press("Save"));
  closeList();
  vlt::kits::setOpenerMode(mode);
  std::ifstream in(company_.folder() / "Report Export.txt");
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(in, line)) lines.push_back(line);
  // The export ends its lines with CR LF. getline cuts at the LF and leaves the CR, hence the \r
  // in each expected text. The first line is the heading, the second the column names, and the
  // fields are separated by tabs.
  EXPECT_EQ(lines, (std::vector<std::string>{"Purchase Options\r", "Option ID\tDescription\r", "DECK\tDeck\r"}));
}

}  // namespace
}  // namespace vltjc::test
