// The change-order detail form, opened from its order's form: codes typed
// and refused, the activity delays a code brings, the reason's two OKs, the
// subcontract data it hands to its own window, and the subcontract change
// order it prints without writing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forms_fixture.h"
#include "jobs/jobs_module.h"
#include "jobs/procedures.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/sys.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/warnings.h"
#include "platform/runtime/datetime.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::Decimal;
using vlt::operator""_d;
using vlt::testing::columnTexts;
using vlt::testing::must;
namespace ui = vlt::ui;

// Fixture for tests that work the detail form from inside its order's form. A test either lets
// insertLine store a pending CO2, or stores its own order in order_, adds lines with addDetail and
// opens one with changeLine.
class DetailForm : public ChangeOrderForms {
 protected:
  // With the cancel question answered Yes ahead, pressing ?Cancel on a form with unsaved changes
  // goes on without a box the test would have to answer.
  DetailForm() { warnings_.answer(ui::warning::ConfirmCancel, ui::button::Yes); }

  // The order's form on a stored pending order, its detail form inserting.
  std::uint32_t insertLine() {
    // The order is stored on the first call only. A second call, or a test that has already set
    // order_, gets the same order back, so its lines add up on one order.
    const std::uint32_t coid = order_ != 0 ? order_ : (order_ = storeOrder("CO2", "Pending", 0_d));
    openOrder(ui::ChangeRecord, coid);
    press("?InsertDetail");
    EXPECT_EQ(title(), "Adding Change Order Detail  (New)");
    return coid;
  }
  // The detail line in its form, by row or by code.
  void changeLine(int row) {
    // List rows count from 1, so the overload that finds a code adds 1 to its zero-based index.
    must(driver_->pick("?DetailList", row));
    press("?ChangeDetail");
  }
  void changeLine(const std::string& code) {
    const std::vector<std::string> codes = columnTexts(control("?DetailList"), 1);
    const auto found = std::find(codes.begin(), codes.end(), code);
    // A failed ASSERT returns from this helper only; the test that called it runs on, with no
    // detail form opened.
    ASSERT_NE(found, codes.end()) << code;
    changeLine(static_cast<int>(found - codes.begin()) + 1);
  }

  // Zero until an order is stored; insertLine reads zero as "store one now".
  std::uint32_t order_ = 0;
};

TEST_F(DetailForm, AnInvalidOrBlankCodeKeepsTheFormOpenOnTheCode) {
  order_ = storeOrder("CO2", "Pending", 0_d);
  // The bad code is stored before the form opens, so the refusal comes from pressing OK on a line
  // nobody has touched, not from typing.
  addDetail(order_, "0000000000", 10_d, 0_d);
  openOrder(ui::ChangeRecord, order_);
  changeLine(1);
  EXPECT_EQ(title(), "Changing Change Order Detail  (Order CO2)");
  press("?OK");
  EXPECT_EQ(title(), "Invalid Code Number");
  EXPECT_EQ(messageText(), "Cost code 0000000000 is invalid, please modify.");
  answer("OK");
  EXPECT_EQ(title(), "Changing Change Order Detail  (Order CO2)");
  // The refusal empties the field in the form only; after Cancel the stored line still has its ten
  // zeros.
  EXPECT_EQ(text("?JCCOD:CostCode"), "");
  EXPECT_TRUE(control("?JCCOD:CostCode").focused);
  press("?Cancel");
  EXPECT_EQ(detailLinesOf(order_).at(0).CostCode.str(), "0000000000");

  // A blank code says nothing: the focus goes back to it.
  press("?InsertDetail");
  press("?OK");
  EXPECT_EQ(title(), "Adding Change Order Detail  (New)");
  EXPECT_TRUE(control("?JCCOD:CostCode").focused);
  press("?Cancel");
  finish("?Cancel");
  // Only the line stored at the start is left: the insert with the blank code added none.
  EXPECT_EQ(detailLinesOf(order_).size(), 1u);
}

TEST_F(DetailForm, ACodeNotOnTheJobOpensTheLookupAndACancelledLookupClearsIt) {
  insertLine();
  must(driver_->type("?JCCOD:CostCode", "0999"));
  EXPECT_EQ(title(), "Budgeted Cost Code Lookup for Job (J1) ");
  // Closing the lookup without a choice must not leave the refused 0999 behind, so the code comes
  // back empty.
  must(driver_->press("?CLOSE"));
  EXPECT_EQ(title(), "Adding Change Order Detail  (New)");
  EXPECT_EQ(text("?JCCOD:CostCode"), "");

  must(driver_->type("?JCCOD:CostCode", "03"));  // 0300S is no line either
  EXPECT_EQ(title(), "Budgeted Cost Code Lookup for Job (J1) ");
  // The row is picked by position, so a budget line listed ahead of 0300M in the job's test data
  // would shift it. The chosen code replaces the 03 that was typed.
  must(driver_->activate("?BROWSE:1", 3));  // 0300M
  EXPECT_EQ(title(), "Adding Change Order Detail  (New)");
  EXPECT_EQ(text("?JCCOD:CostCode"), "0300M");
  EXPECT_EQ(text("?CodeDescription"), "");
  press("?Cancel");
  finish("?Cancel");
}

TEST_F(DetailForm, ALinkedCodeBringsItsDelaysWhichFollowTheLineAsSaved) {
  const std::uint32_t coid = insertLine();
  EXPECT_FALSE(control("?ActivityList").visible);
  must(driver_->type("?JCCOD:CostCode", "01001"));
  // The form rewrites what is typed into the job's own code: 01001 becomes 0100L here, and 0200
  // becomes 0200S further down.
  EXPECT_EQ(text("?JCCOD:CostCode"), "0100L");
  ASSERT_TRUE(control("?ActivityList").visible);
  EXPECT_EQ(columnTexts(control("?ActivityList"), 1), (std::vector<std::string>{"Excavation", "Framing"}));
  EXPECT_EQ(columnTexts(control("?ActivityList"), 2), (std::vector<std::string>{"0", "0"}));
  // Both rows are in the table although the line has not had its OK. That is why cancelling,
  // saving and deleting the line must each settle them.
  EXPECT_EQ(delayRows(), 2);  // written at once

  // A delay edited in place is written at once.
  must(driver_->pick("?ActivityList", 2));
  press("?ChangeDelay");
  must(driver_->type("?EIP:JCAC:Delay", "3"));
  // Enter ends the edit in the list cell; the list then shows 3 for Framing and leaves Excavation
  // at 0.
  must(driver_->key("Enter", "?EIP:JCAC:Delay"));
  EXPECT_EQ(columnTexts(control("?ActivityList"), 2), (std::vector<std::string>{"0", "3"}));

  // An unlinked code hides the delays, which stay until the line is settled.
  must(driver_->type("?JCCOD:CostCode", "0200"));
  EXPECT_EQ(text("?JCCOD:CostCode"), "0200S");
  EXPECT_FALSE(control("?ActivityList").visible);
  EXPECT_EQ(delayRows(), 2);

  // A new line cancelled takes its delays with it.
  press("?Cancel");
  EXPECT_EQ(delayRows(), 0);
  // The line itself must be gone too, since a new line has a row in the table while its form is
  // open.
  EXPECT_TRUE(detailLinesOf(coid).empty());

  // Saved, the line keeps the delays of the activities linked to its code only.
  press("?InsertDetail");
  must(driver_->type("?JCCOD:CostCode", "01001"));
  must(driver_->type("?JCCOD:CostCode", "03002"));
  // The second code adds Roofing to the two activities the first one brought, so three are listed.
  // OK then drops Excavation and Framing, which belong to the code that was replaced, and one row
  // is left.
  EXPECT_EQ(columnTexts(control("?ActivityList"), 1), (std::vector<std::string>{"Excavation", "Framing", "Roofing"}));
  press("?OK");
  finish("?Cancel");
  const std::vector<JCCODRecord> lines = detailLinesOf(coid);
  ASSERT_EQ(lines.size(), 1u);
  const std::vector<JCActCORecord> delays = delaysOf(lines[0].CODID);
  ASSERT_EQ(delays.size(), 1u);
  EXPECT_EQ(delays[0].ActivityID, roofing_);
  EXPECT_EQ(delayRows(), 1);

  // A deleted line delays nothing.
  warnings_.answer(ui::warning::ConfirmDelete, ui::button::OK);
  openOrder(ui::ChangeRecord, coid);
  must(driver_->pick("?DetailList", 1));
  press("?DeleteDetail");
  EXPECT_TRUE(control("?DetailList").rows.empty());
  finish("?Cancel");
  EXPECT_TRUE(detailLinesOf(coid).empty());
  // The Roofing delay saved above goes with its line, leaving no row that points to a deleted one.
  EXPECT_EQ(delayRows(), 0);
}

TEST_F(DetailForm, AReasonPickedLetsOneOKSave) {
  const std::uint32_t coid = insertLine();
  EXPECT_EQ(control("?JCCOD:VarianceReason").choices, (std::vector<std::string>{"Design change", "Owner request"}));
  must(driver_->type("?JCCOD:CostCode", "0300M"));
  must(driver_->type("?JCCOD:BudgetRevisionAmt", "450"));
  // Choosing from the list, unlike typing the reason and pressing Enter, leaves the next OK free
  // to save.
  must(driver_->choose("?JCCOD:VarianceReason", "Owner request"));
  press("?OK");
  EXPECT_EQ(title(), "Changing a Change Order");
  EXPECT_EQ(columnTexts(control("?DetailList"), 4), (std::vector<std::string>{"450.00"}));
  EXPECT_EQ(text("?TotalCosts"), "450.00");
  // The order's form is cancelled, yet the line is found afterwards: the detail form's OK stores
  // it on its own, without waiting for the order's OK.
  finish("?Cancel");
  const std::vector<JCCODRecord> lines = detailLinesOf(coid);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].VarianceReason.str(), "Owner request");
  EXPECT_EQ(lines[0].BudgetRevisionAmt.value(), 450_d);
  // The line carries its order's number as well as being found by the order's id.
  EXPECT_EQ(lines[0].ChangeOrderID.str(), "CO2");
}

// Enter in the reason takes it and goes on to OK: that press does not save.
TEST_F(DetailForm, EnterInTheReasonTakesOneOKBeforeTheNextSaves) {
  const std::uint32_t coid = insertLine();
  must(driver_->type("?JCCOD:CostCode", "0300M"));
  must(driver_->type("?JCCOD:BudgetRevisionAmt", "450"));
  must(driver_->type("?JCCOD:VarianceReason", "Owner request"));
  must(driver_->key("Enter", "?JCCOD:VarianceReason"));
  EXPECT_EQ(title(), "Adding Change Order Detail  (New)");
  EXPECT_TRUE(control("?OK").focused);
  // at(0) relies on the new line already having its row while the form is open; the blank reason
  // shows that the row does not yet hold what was typed.
  EXPECT_TRUE(detailLinesOf(coid).at(0).VarianceReason.str().empty()) << "not saved by Enter";
  press("?OK");
  EXPECT_EQ(title(), "Changing a Change Order");
  finish("?Cancel");
  const std::vector<JCCODRecord> lines = detailLinesOf(coid);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].VarianceReason.str(), "Owner request");
}

TEST_F(DetailForm, SubcontractDataIsEditedInTheLinesBufferAndSavedOnlyWithTheLine) {
  order_ = storeOrder("CO2", "Pending", 0_d);
  addDetail(order_, "0200S", 700_d, 2_d);
  addDetail(order_, "0100L", 300_d, 0_d);
  openOrder(ui::ChangeRecord, order_);
  changeLine("0100L");  // no subcontract
  // A labour line has no subcontract data to edit, so the button is off; the 0200S line below
  // turns it on.
  EXPECT_FALSE(control("?EditSubcontract").enabled);
  press("?Cancel");

  changeLine("0200S");
  ASSERT_TRUE(control("?EditSubcontract").enabled);
  press("?EditSubcontract");
  EXPECT_EQ(title(), "Subcontract Change");
  EXPECT_EQ(text("?JobString"), "J1 - 0200S");
  EXPECT_EQ(text("?VendorString"), "12 - Roofing Co");
  EXPECT_EQ(text("?JCCOD:BudgetRevisionAmt"), "700.00");
  // Here the typing is expected to fail: the window shows the amounts but does not take them.
  EXPECT_FALSE(driver_->type("?JCCOD:BudgetRevisionAmt", "900").ok()) << "the detail form edits the amounts";
  EXPECT_FALSE(driver_->type("?JCCOD:QuantityRevisionAmt", "9").ok());
  press("?CalendarSubmit");
  EXPECT_EQ(title(), "Select a Date");
  must(driver_->type("?Date", "3/04/2026"));
  press("&OK");
  must(driver_->type("?JCCOD:PaymentDescription", "Net 30"));
  press("?Close");
  EXPECT_EQ(title(), "Changing Change Order Detail  (Order CO2)");
  // Cancel: nothing typed there is stored.
  press("?Cancel");
  // Zero is a date not set. The 0200S line was added first and is the one at(0) reads, here and
  // after the save.
  EXPECT_EQ(detailLinesOf(order_).at(0).SubmitDate, 0);

  changeLine("0200S");
  press("?EditSubcontract");
  press("?CalendarSubmit");
  must(driver_->type("?Date", "3/04/2026"));
  press("&OK");
  must(driver_->type("?JCCOD:PaymentDescription", "Net 30"));
  press("?Close");
  // Closing the subcontract window only leaves its values in the line's buffer; this OK is what
  // stores them, and the same steps ending in Cancel stored nothing.
  press("?OK");
  finish("?Cancel");
  const JCCODRecord line = detailLinesOf(order_).at(0);
  EXPECT_EQ(line.SubmitDate, vlt::date(3, 4, 2026));
  EXPECT_EQ(line.PaymentDescription.str(), "Net 30");
}

// The report builder's subcontract form stands in for the document: what
// the line hands it shows what the document gets.
class DetailPrint : public DetailForm {
 protected:
  DetailPrint()
      : builder_("PrintSubChangeOrderDW", [this] {
          // The values are copied at the moment of the call, because they sit in shared globals
          // that the next print sets again.
          printed_.push_back({vlt::suite::DecimalVariable().value(), jobsModule().CurrentBudget.value(),
                              vlt::suite::REPORTBUILDER().searchPath.str(), vlt::suite::REPORTBUILDER().fileName.str()});
        }) {
    // Both the engine and a path are needed to reach the replaced procedure; with the engine alone
    // the form refuses to print.
    changeCompany([](SystemsRecord& s) {
      s.SubChangeOrderFormEngine = "Draftwell";
      s.SubChangeOrderFormPath = "C:\\Forms\\SubCO.frm";
    });
  }
  // What one print handed over: the detail line's id, the subcontract total with the line's
  // revision in it, and the form path split into folder and file.
  struct Printed {
    Decimal id, revisedSubcontract;
    std::string folder, file;
  };
  // The override is built before printed_, and its lambda writes to printed_, so it may run only
  // once the whole fixture is constructed.
  ProcedureOverride builder_;
  std::vector<Printed> printed_;
};

TEST_F(DetailPrint, AVendorsLinesCombinedOrSelectedWithTheLineRevisedAndNothingWritten) {
  // An approved order booked +500 on 0200S; the line now says 800, unsaved.
  HeaderForm booked = openNew();
  const std::uint32_t codid = addDetail(booked.coid, "0200S", 500_d, 0_d);
  booked.changeOrderID = "CO3";
  booked.approved = 900_d;
  ASSERT_TRUE(ok(booked));
  openOrder(ui::ChangeRecord, booked.coid);
  changeLine(1);
  must(driver_->type("?JCCOD:BudgetRevisionAmt", "800"));
  // Taken after the typing and with the form open, so a difference later can come only from
  // printing.
  const TableRows before = everyTable();

  press("?PrintChangeOrder");
  EXPECT_EQ(title(), "Print Combined Subcontract Totals?");
  EXPECT_EQ(messageText(),
            "Vendor (12) Roofing Co has been assigned to \nmultiple subcontract budgets on Job J1. They are \nlisted "
            "below:\n\n(0200S) \n(0400S) \n(0500S)\n\nDo you want to combine the contract totals for all\nthese "
            "subcontracts on this Change Order Form or\nprint amounts for just the selected subcontract?");
  answer("Combined");
  press("?PrintChangeOrder");
  answer("Selected");
  press("?PrintChangeOrder");
  answer("Cancel");
  // Three presses but two prints: Cancel in the question stops before the procedure is called.
  ASSERT_EQ(printed_.size(), 2u);
  // 25,500 + 8,000 + 2,000 stored, and this line 300 more than booked.
  EXPECT_EQ(printed_[0].revisedSubcontract, 35800_d);
  // The selected subcontract alone: 25,500 stored already holds the booked 500, so only 800 - 500
  // = 300 is added. Adding the whole 800 would count the 500 twice and give 26,300.
  EXPECT_EQ(printed_[1].revisedSubcontract, 25800_d);
  EXPECT_EQ(printed_[0].id, Decimal(codid));
  EXPECT_EQ(printed_[0].folder, "C:\\Forms");
  EXPECT_EQ(printed_[0].file, "SubCO.frm");
  EXPECT_TRUE(everyTable() == before) << "printing wrote";
  EXPECT_EQ(text("?JCCOD:BudgetRevisionAmt"), "800.00") << "the form keeps what was typed";
  press("?Cancel");
  finish("?Cancel");
  expectBooksAgree();
}

// A pending order has booked nothing on the budget, so there is no earlier amount to take off.
TEST_F(DetailPrint, APendingLineShowsItsWholeRevision) {
  order_ = storeOrder("CO4", "Pending", 0_d);
  addDetail(order_, "0300M", 700_d, 0_d);
  openOrder(ui::ChangeRecord, order_);
  changeLine(1);
  press("?PrintChangeOrder");  // 0300M has no vendor: no question
  ASSERT_EQ(printed_.size(), 1u);
  EXPECT_EQ(printed_[0].revisedSubcontract, 1200_d);  // 500 stored, and the whole 700
  press("?Cancel");
  finish("?Cancel");
}

TEST_F(DetailForm, TheDocumentShowsALinesRevisionOnTheSubcontractWithoutWriting) {
  // Pending: the line's whole revision; the vendor's three lines combined.
  order_ = storeOrder("CO4", "Pending", 0_d);
  addDetail(order_, "0300M", 700_d, 0_d);
  addDetail(order_, "0200S", 800_d, 0_d);
  openOrder(ui::ChangeRecord, order_);
  changeLine("0300M");  // 500.00 stored
  TableRows before = everyTable();
  press("?PrintChangeOrder");
  std::string document = printedDocument("SubcontractChangeOrder.pdf");
  // With no report builder engine set, the press goes to the built-in document and its preview,
  // whose text is read back.
  EXPECT_EQ(previews_, 1);
  EXPECT_NE(document.find("1,200.00"), std::string::npos) << document;
  EXPECT_TRUE(everyTable() == before) << "printing wrote";
  press("?Cancel");

  changeLine("0200S");  // of vendor 12
  // The snapshot is taken again because another line's form is now open; the comparison should
  // cover this print alone.
  before = everyTable();
  press("?PrintChangeOrder");
  answer("Combined");
  document = printedDocument("SubcontractChangeOrder.pdf");
  EXPECT_NE(document.find("35,800.00"), std::string::npos) << document;  // 25,000 + 8,000 + 2,000 + 800
  EXPECT_TRUE(everyTable() == before) << "printing wrote";
  press("?Cancel");
  finish("?Cancel");
}

TEST_F(DetailForm, TheReportBuildersFormWithoutAFormPathRefusesToPrint) {
  // The engine is set and the path left blank, so the report type read is empty and does not match
  // the one required.
  changeCompany([](SystemsRecord& s) { s.SubChangeOrderFormEngine = "Draftwell"; });
  insertLine();
  must(driver_->type("?JCCOD:CostCode", "0300M"));
  press("?PrintChangeOrder");
  EXPECT_EQ(title(), "Different report type");
  EXPECT_EQ(messageText(), " File contain report of type \"\". Required report type: \"PrintSubChangeOrderDW\"!");
  answer("OK");
  press("?Cancel");
  finish("?Cancel");
}

TEST_F(DetailForm, PrintingIsOffWhileAJobIsBeingAdded) {
  const std::uint32_t coid = storeOrder("CO2", "Pending", 0_d);
  // The flag is set through the function openOrder runs in the form's own session.
  openOrder(ui::ChangeRecord, coid, [] { jobsModule().AddingJob = 1; });
  press("?InsertDetail");
  EXPECT_FALSE(control("?PrintChangeOrder").enabled);
  press("?Cancel");
  // Both forms have a button of this name; after the Cancel this reads the order form's.
  EXPECT_FALSE(control("?PrintChangeOrder").enabled);
  finish("?Cancel");
}

}  // namespace
}  // namespace vltjc::test
