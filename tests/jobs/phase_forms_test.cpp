// The billing-phase and scheduled-value forms: priming, titles, the method
// lists and their rates, the phase-number limit, the GL account check, the
// derived fields of a scheduled value and the insert that repeats.
#include "jobs/phase_forms.h"

#include <gtest/gtest.h>

#include <string>

#include "jobs/jobs_module.h"
#include "jobs/procedures.h"
#include "platform/suite/data_globals.h"
#include "jobs_fixture.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::Decimal;
using vlt::operator""_d;
using vlt::testing::must;
namespace ui = vlt::ui;

// One method list per cost type. The tests loop over them because a new billing phase starts all
// six at Percent Markup and a new scheduled value starts them at No Billing.
const char* const kMethodLists[] = {"?MethodLabor",     "?MethodMaterial", "?MethodSubcontract",
                                    "?MethodEquipment", "?MethodGeneral",  "?MethodBurden"};

// Runs a phase form in a driver session and keeps its outcome. response_ and repeat_ are written
// only when the form returns, so a test may read them only after finish or wait.
class PhaseForms : public JobsCompany {
 protected:
  PhaseForms() {
    EXPECT_EQ(JCPhase.ensureOpen(), 0);
    EXPECT_EQ(GLMaster.ensureOpen(), 0);
    GLMaster.clear();
    // The one account on file: any other number counts as unknown, and a Select in the account
    // list can return nothing else.
    GLM.Account = "4000";
    EXPECT_EQ(GLMaster.insert(), 0);
  }
  // Opens `form` on job J10001 (tracking, default retainage 7.5) with the
  // stored phase `phase` in the buffer for change.
  void open(void (*form)(), int request, std::uint32_t phase = 0, std::uint8_t tracking = 0) {
    // The arguments are captured by value because the session goes on after open has returned.
    // Expectations inside it run while the form waits for input.
    must(driver_->start([this, form, request, phase, tracking] {
      JCHeader.clear();
      JCH.JobID = "J10001";
      JCH.DefaultAIARetainage = 7.5;
      JCH.ChangeOrdersInPhase = tracking;
      // A new phase shows this number as its own, so the tests expect 4 although no phase 3 is
      // stored.
      jobsModule().NextPhaseNumber = 4;
      vlt::suite::COSTCODELEN() = 5;
      // Zero means there is no stored phase, as for an insert. Otherwise the record must be in JCP
      // before the form starts.
      if (phase != 0) {
        ASSERT_EQ(JCPhase.ensureOpen(), 0);
        JCP.RecordID = phase;
        ASSERT_EQ(JCPhase.fetch(JCPhaseFile::KEYRECORDID), 0);
      }
      ui::GLOBALREQUEST() = request;
      form();
      // Both outcomes are picked up right after the form returns, before another procedure can
      // overwrite these globals.
      response_ = ui::GLOBALRESPONSE();
      repeat_ = jobsModule().RepeatPhaseInsert;
    }));
  }
  // The job is set before fill runs, so a caller names just the fields that matter to it; the rest
  // stay cleared.
  static std::uint32_t addPhase(const std::function<void(JCPhaseRecord&)>& fill) {
    JCPhase.clear();
    JCP.JobID = "J10001";
    fill(JCP);
    EXPECT_EQ(JCPhase.insert(), 0);
    return JCP.RecordID;
  }
  static JCPhaseRecord stored(std::uint32_t id) {
    JCPhase.clear();
    JCP.RecordID = id;
    EXPECT_EQ(JCPhase.fetch(JCPhaseFile::KEYRECORDID), 0);
    return JCP;
  }
  // Reads the first record in file order, for tests that saved exactly one phase. It does not
  // check that no second one exists.
  static JCPhaseRecord onlyPhase() {
    JCPhase.clear();
    EXPECT_EQ(JCPhase.setFileOrder(), 0);
    EXPECT_EQ(JCPhase.next(), 0);
    return JCP;
  }

  int response_ = 0;
  // Starts at -1, which no form is expected to leave: the tests look for 0, 2, 6 or 7.
  int repeat_ = -1;
};

TEST_F(PhaseForms, ANewBillingPhaseMarksUpEveryTypeAndRepeats) {
  // Gives the job a last sort position of 3, so the new phase has to be stored with 4.
  addPhase([](JCPhaseRecord& p) { p.SortID = 3; });
  open(UpdateJCPhase, ui::InsertRecord);
  EXPECT_EQ(title(), "Adding a Billing Phase  (New)");
  EXPECT_EQ(text("?JCP:PhaseNumber"), "4");
  for (const char* list : kMethodLists) EXPECT_EQ(text(list), "Percent Markup") << list;
  EXPECT_TRUE(control("?RateLabor").enabled);
  // A looked-up price needs no rate, so the field is disabled. The choice is stored as LaborFlag
  // 4, while the untouched burden keeps 1 for Percent Markup.
  must(driver_->choose("?MethodLabor", "Price File Lookup"));
  EXPECT_FALSE(control("?RateLabor").enabled);
  must(driver_->type("?JCP:Description", "Foundations"));
  // The code selection opens on top of the form, and the description just typed must already show
  // there.
  must(driver_->press("?EditCostCodes"));
  EXPECT_EQ(title(), "Cost Code Selection");
  EXPECT_EQ(text("?JCP:Description"), "Foundations");
  must(driver_->press("?Close"));
  finish("?OK");
  EXPECT_EQ(response_, ui::RequestCompleted);
  // A completed insert leaves a nonzero value that differs by form: 6 here, 2 for a scheduled
  // value, 7 for a unit-price phase. A change or a cancel leaves 0.
  EXPECT_EQ(repeat_, 6);
  JCPhase.clear();
  JCP.JobID = "J10001";
  JCP.PhaseNumber = 4;
  ASSERT_EQ(JCPhase.fetch(JCPhaseFile::KEYJOBPHASE), 0);
  EXPECT_EQ(JCP.Description.str(), "Foundations");
  EXPECT_EQ(JCP.LaborFlag, 4);
  EXPECT_EQ(JCP.BurdenFlag, 1);
  EXPECT_EQ(JCP.SortID, 4);  // after the job's last phase

  // The next line recalls what the last one saved.
  open(UpdateJCPhase, ui::InsertRecord);
  // This is a second run of the form, so the recalled description has to outlive the form that
  // saved it.
  must(driver_->key("Ctrl+'", "?JCP:Description"));
  EXPECT_EQ(text("?JCP:Description"), "Foundations");
  finish("?Cancel");
}

TEST_F(PhaseForms, StoredMethodsShowByTypeAndADisabledRateKeepsItsValue) {
  // The same stored 5 must read differently by cost type: an employee rate for labor, no billing
  // for material, an equipment rate for equipment. The text cannot come from the flag alone.
  const std::uint32_t id = addPhase([](JCPhaseRecord& p) {
    p.PhaseNumber = 7;
    p.Description = "Framing";
    p.LaborFlag = 5;
    p.MaterialFlag = 5;
    p.MaterialMarkup = 12.5_d;
    p.EquipmentFlag = 5;
  });
  open(UpdateJCPhase, ui::ChangeRecord, id);
  EXPECT_EQ(title(), "Changing a Billing Phase  (Framing)");
  EXPECT_FALSE(control("?JCP:PhaseNumber").enabled);
  EXPECT_EQ(text("?MethodLabor"), "Employee Charge Rate");
  EXPECT_EQ(text("?MethodMaterial"), "No Billing");
  EXPECT_EQ(text("?MethodEquipment"), "Equipment Charge Rate");
  EXPECT_FALSE(control("?RateMaterial").enabled);
  finish("?OK");
  // The material rate was disabled throughout, yet saving must not reset its 12.5.
  EXPECT_EQ(stored(id).MaterialMarkup.value(), 12.5_d);
  EXPECT_EQ(stored(id).MaterialFlag, 5);
  EXPECT_EQ(repeat_, 0);
}

TEST_F(PhaseForms, ANumberAboveTheLinksRangeIsRefusedAndCancelEndsTheChain) {
  open(UpdateJCPhase, ui::InsertRecord);
  // A link holds the phase number in a signed 16-bit field, whose highest value is 32767, so 40000
  // would not fit.
  must(driver_->type("?JCP:PhaseNumber", "40000"));
  EXPECT_EQ(title(), "Invalid Phase Number");
  must(driver_->answer("OK"));
  // The refused number is still in the field, so OK has to check it again instead of relying on
  // the earlier message.
  must(driver_->press("?OK"));
  EXPECT_EQ(title(), "Invalid Phase Number");
  must(driver_->answer("OK"));
  must(driver_->press("?Cancel"));
  must(driver_->wait());
  EXPECT_EQ(response_, ui::RequestCancelled);
  EXPECT_EQ(repeat_, 0);
  EXPECT_EQ(rows(JCPhase), 0);
}

TEST_F(PhaseForms, AnUnknownAccountOpensTheListAndCancelKeepsTheFocus) {
  open(UpdateJCPhase, ui::InsertRecord);
  // A known account passes without the list, so the form itself is still the top window.
  must(driver_->type("?JCP:GLAccount", "4000"));
  EXPECT_EQ(driver_->top()->kind, "window");
  EXPECT_EQ(title(), "Adding a Billing Phase  (New)");
  must(driver_->type("?JCP:GLAccount", "9999"));
  ASSERT_NE(title(), "Adding a Billing Phase  (New)");  // the account list
  must(driver_->press("Cancel"));
  EXPECT_EQ(control("?JCP:GLAccount").focused, true);
  // The same wrong number must open the list a second time. Select then takes its only row and
  // replaces 9999 with 4000.
  must(driver_->type("?JCP:GLAccount", "9999"));
  must(driver_->press("&Select"));
  EXPECT_EQ(text("?JCP:GLAccount"), "4000");
  must(driver_->key("F2", "?JCP:GLAccount"));  // F2 opens the list as "..." does
  ASSERT_NE(title(), "Adding a Billing Phase  (New)");
  must(driver_->press("Cancel"));
  EXPECT_EQ(text("?JCP:GLAccount"), "4000");
  // An empty account is allowed: it opens no list and is stored empty.
  must(driver_->type("?JCP:GLAccount", ""));
  finish("?OK");
  EXPECT_EQ(onlyPhase().GLAccount.str(), "");
}

TEST_F(PhaseForms, AScheduledValueDerivesItsUnitPriceAndKeepsAChangeOrdersMark) {
  open(UpdateJCPhaseAIA, ui::InsertRecord);
  EXPECT_EQ(title(), "Adding a Scheduled Value  (New)");
  for (const char* list : kMethodLists) EXPECT_EQ(text(list), "No Billing") << list;
  EXPECT_FALSE(control("?RateLabor").enabled);
  EXPECT_FALSE(control("?JCP:OriginalContractAmount").visible);
  // 1000.00 over a quantity of 3 gives 333.3333, kept to four decimals. The 7.5 retainage checked
  // below comes from the job header.
  must(driver_->type("?JCP:ContractAmount", "1000.00"));
  must(driver_->type("?JCP:EstimatedQuantity", "3"));
  finish("?OK");
  EXPECT_EQ(repeat_, 2);
  const JCPhaseRecord made = onlyPhase();
  EXPECT_EQ(made.AIARetainage, 7.5);
  EXPECT_EQ(made.UnitPrice.value(), 333.3333_d);
  EXPECT_EQ(made.Phase, 4);

  struct Case {
    std::uint32_t coid;
    const char* mark;
  };
  // With COID 0 a leftover mark is wiped on saving; with 12 it stays, and the description, account
  // and cost-code controls are hidden.
  for (const Case& c : {Case{0, ""}, Case{12, "CO-12"}}) {
    const std::uint32_t id = addPhase([&](JCPhaseRecord& p) {
      p.PhaseNumber = 9;
      p.COID = c.coid;
      p.ChangeOrderID = "CO-12";
      p.ContractAmount = 500_d;
      // The old price of 5 has no quantity behind it, so saving must turn it into 0 and not divide
      // by zero.
      p.UnitPrice = 5_d;
    });
    open(UpdateJCPhaseAIA, ui::ChangeRecord, id);
    EXPECT_EQ(control("?JCP:Description").visible, c.coid == 0);
    EXPECT_EQ(control("?JCP:GLAccount").visible, c.coid == 0);
    EXPECT_EQ(control("?EditCostCodes").visible, c.coid == 0);
    EXPECT_TRUE(control("?JCP:PhaseNumber").enabled);
    EXPECT_TRUE(control("?MethodLabor").visible);
    finish("?OK");
    EXPECT_EQ(stored(id).ChangeOrderID.str(), c.mark);
    EXPECT_EQ(stored(id).UnitPrice.value(), 0_d);  // no quantity
  }
}

TEST_F(PhaseForms, ATextLineHidesTheAmountsAndKeepsThem) {
  open(UpdateJCPhaseAIA, ui::InsertRecord);
  EXPECT_FALSE(control("?JCP:Text").visible);
  // Typed before the text flag is set, so the test can tell hiding the amount from clearing it:
  // 250 must still be stored.
  must(driver_->type("?JCP:ContractAmount", "250.00"));
  must(driver_->check("?JCP:TextFlag", true));
  EXPECT_TRUE(control("?JCP:Text").visible);
  EXPECT_FALSE(control("?JCP:ContractAmount").visible);
  EXPECT_FALSE(control("?MethodLabor").visible);
  must(driver_->type("?JCP:Text", "Alternates follow"));
  finish("?OK");
  const JCPhaseRecord made = onlyPhase();
  EXPECT_EQ(made.TextFlag, 1);
  EXPECT_EQ(made.ContractAmount.value(), 250_d);
}

TEST_F(PhaseForms, TrackedChangeOrdersMakeTheScheduledValue) {
  const std::uint32_t id = addPhase([](JCPhaseRecord& p) {
    p.PhaseNumber = 2;
    p.Description = "Roof";
    p.OriginalContractAmount = 700_d;
    p.ChangeOrderAmount = 200_d;
    p.ContractAmount = 900_d;
  });
  // The last argument turns tracking on, which makes the contract amount a derived, disabled
  // field: the original amount plus the change orders. Typing 800 over 700 gives 800 + 200 =
  // 1,000.00.
  open(UpdateJCPhaseAIA, ui::ChangeRecord, id, 1);
  EXPECT_EQ(title(), "Changing a Scheduled Value  (Roof)");
  EXPECT_FALSE(control("?JCP:ContractAmount").enabled);
  EXPECT_FALSE(control("?JCP:ChangeOrderAmount").enabled);
  must(driver_->type("?JCP:OriginalContractAmount", "800.00"));
  EXPECT_EQ(text("?JCP:ContractAmount"), "1,000.00");
  finish("?OK");
  EXPECT_EQ(stored(id).ContractAmount.value(), 1000_d);
}

// The budget-line list as the unit-price form opens it: it picks `pick`, or
// nothing when that is empty.
class BudgetLinePicker {
 public:
  // Stands in for the named list while this object lives. The function holds a pointer to this
  // object, so a test keeps the picker alive until the form has closed.
  explicit BudgetLinePicker(std::string pick)
      : pick_(std::move(pick)), override_("BrowseJCCost", [this] {
          // Logs job, filter and request as one string, such as J10001/UPBilling/4. The request
          // has to be read before takeRequest takes it.
          opened.push_back(vlt::suite::JobField().str() + "/" + vlt::clip(vlt::suite::REPORTFILTER().str()) + "/" +
                           std::to_string(ui::GLOBALREQUEST()));
          (void)ui::takeRequest();
          // Cancelled is the starting answer, so an empty pick and a line that cannot be found
          // both end that way. On success the line is left in JCC for the form.
          ui::GLOBALRESPONSE() = ui::RequestCancelled;
          if (pick_.empty()) return;
          JCCost.clear();
          JCC.JobID = "J10001";
          JCC.EntryMask = pick_;
          if (JCCost.fetch(JCCostFile::KEYJOBCODETYPE) == 0) ui::GLOBALRESPONSE() = ui::RequestCompleted;
        }) {}
  std::vector<std::string> opened;

 private:
  std::string pick_;
  // Declared last, so it is built after pick_ and opened and destroyed before them; its function
  // uses both.
  ProcedureOverride override_;
};

class UnitPricePhaseForm : public PhaseForms {
 protected:
  UnitPricePhaseForm() {
    EXPECT_EQ(JCCost.ensureOpen(), 0);
    EXPECT_EQ(APVendor.ensureOpen(), 0);
    APVendor.clear();
    APV.VendorID = 42;
    APV.VendorName = "Acme Steel";
    EXPECT_EQ(APVendor.insert(), 0);
    // One subcontract line with a vendor and one labour line with vendor 0, which the form shows
    // as None.
    addLine("01000S", "Steel erection", "TON", 42);
    addLine("02000L", "Concrete labour", "CY", 0);
  }
  static void addLine(const char* mask, const char* description, const char* unit, std::uint32_t vendor) {
    JCCost.clear();
    JCC.JobID = "J10001";
    JCC.EntryMask = mask;
    JCC.RecordID = std::string("J10001    ") + mask;
    JCC.Description = description;
    JCC.UnitName = unit;
    JCC.VendorNo = vendor;
    // 20 times 5 gives the 100.00 the form shows as contract amount after a pick.
    JCC.BillingUnitPrice = 20_d;
    JCC.CurrentUnitBudget = 5_d;
    EXPECT_EQ(JCCost.insert(), 0);
  }
};

TEST_F(UnitPricePhaseForm, ALineFillsOnlyAfterAPickAndTheTotalFollows) {
  BudgetLinePicker picker("02000L");
  open(UpdateJCPhaseUPB, ui::InsertRecord);
  EXPECT_EQ(title(), "Adding a Billing Phase  (New)");
  // A bare code means its subcontract line; found before any pick, it fills nothing.
  must(driver_->type("?CostCode", "01000"));
  EXPECT_EQ(text("?CostCode"), "01000S");
  EXPECT_EQ(text("?JCP:Description"), "");
  EXPECT_TRUE(picker.opened.empty());

  must(driver_->press("?LookupCostCode"));
  EXPECT_EQ(picker.opened, (std::vector<std::string>{"J10001/UPBilling/4"}));
  EXPECT_EQ(text("?CostCode"), "02000L");
  EXPECT_EQ(text("?JCP:Description"), "Concrete labour");
  EXPECT_EQ(text("?Subcontractor"), "None");
  EXPECT_EQ(text("?JCP:ContractAmount"), "100.00");
  // The same entry as before the pick now fills in the description, unit and vendor.
  must(driver_->type("?CostCode", "01000"));
  EXPECT_EQ(text("?JCP:Description"), "Steel erection");
  EXPECT_EQ(text("?JCP:UnitName"), "TON");
  EXPECT_EQ(text("?Subcontractor"), "42 - Acme Steel");

  // 12.3456 times 10 is 123.456, shown and stored rounded to 123.46.
  must(driver_->type("?JCP:UnitPrice", "12.3456"));
  must(driver_->type("?JCP:EstimatedQuantity", "10.00"));
  EXPECT_EQ(text("?JCP:ContractAmount"), "123.46");
  finish("?OK");
  EXPECT_EQ(repeat_, 7);
  const JCPhaseRecord made = onlyPhase();
  EXPECT_EQ(vlt::clip(made.CostCodeList.str()), "01000S");
  EXPECT_EQ(made.ContractAmount.value(), 123.46_d);
}

TEST_F(UnitPricePhaseForm, AnUnknownCodeOpensTheListAndCancelKeepsTheFocus) {
  BudgetLinePicker picker("");
  open(UpdateJCPhaseUPB, ui::InsertRecord);
  must(driver_->type("?CostCode", "99999L"));
  // Exactly one opening: cancelling returns the focus to the code and must not bring the list up
  // again by itself.
  EXPECT_EQ(picker.opened.size(), 1u);
  EXPECT_TRUE(control("?CostCode").focused);
  EXPECT_EQ(text("?JCP:Description"), "");
  must(driver_->type("?CostCode", ""));
  finish("?Cancel");
  EXPECT_EQ(rows(JCPhase), 0);
}

}  // namespace
}  // namespace vltjc::test
