// Prevailing wage rates and the job's fringe tables: craft defaults, the rate
// rules, target lines, the job-and-craft table hand-over, the fringe line's
// defaults and OK checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jobs/jobs_module.h"
#include "jobs/payroll_windows.h"
#include "jobs/wage_rules.h"
#include "jobs_fixture.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::operator""_d;
using vlt::testing::must;
namespace ui = vlt::ui;

// The helpers write table and line rows directly, while openWage and openLine start a form and
// return with it on screen. The code after the form's call, which stores the response, runs when
// the form closes, so tests read response_ and filterAfter_ only after finish() or wait().
class WageAndFringe : public JobsCompany {
 protected:
  WageAndFringe() {
    warnings_.answer(23, ui::button::Yes);  // Cancel gives up what was typed
    for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
             &JCWage, &PRCERT, &PRUnTabl, &PRUnDet, &PRFringe, &PRDed, &APVendor, &APBATCH})
      EXPECT_EQ(file->ensureOpen(), 0);
    // The craft's overtime is 1.5 times and its premium twice the regular rate: 25, 37.50 and 50.
    PRCERT.clear();
    PRC.CertifiedID = "ELEC";
    PRC.Description = "Electrician";
    PRC.RegularRate = 25;
    PRC.OvertimeRate = 37.5;
    PRC.PremiumRate = 50;
    EXPECT_EQ(PRCERT.insert(), 0);
    // The two codes cover both payers: 3 is paid by the employer without a deduction, 5 by the
    // employee through deduction 7, which is written next so that the code refers to a row that
    // exists.
    fringe(3, "Pension", "Employer", 0, 0);
    fringe(5, "Health", "Employee", 0, 7);
    PRDed.clear();
    PRDD.DedNumber = 7;
    PRDD.Description = "Union dues";
    EXPECT_EQ(PRDed.insert(), 0);
    // The batch that the OK checks name together with a vendor.
    APBATCH.clear();
    APB.BatchID = 2;
    APB.Description = "Fringe payables";
    EXPECT_EQ(APBATCH.insert(), 0);
  }
  // The workers' compensation flag and the weekly limit of 40 hours are the same for each code; a
  // new line is later expected to take both over as defaults.
  static void fringe(std::uint8_t id, const char* description, const char* paidBy, std::uint8_t taxable,
                     std::uint8_t deduction) {
    PRFringe.clear();
    PRF.FringeID = id;
    PRF.Description = description;
    PRF.Account = "5100";
    PRF.PaidBy = paidBy;
    PRF.Taxable = taxable;
    PRF.WorkersComp = 1;
    PRF.DedNumber = deduction;
    PRF.WeeklyHourLimit = 40_d;
    EXPECT_EQ(PRFringe.insert(), 0);
  }
  // Inserts a table without setting a number and returns the one the record holds after the
  // insert.
  static std::uint16_t table(const char* description) {
    PRUnTabl.clear();
    PRUT.Description = description;
    EXPECT_EQ(PRUnTabl.insert(), 0);
    return PRUT.TableID;
  }
  // Writes an employer-paid line past the form, and so past its duplicate check, and returns the
  // record ID found after the insert.
  static std::uint32_t line(std::uint16_t table, std::uint8_t code) {
    PRUnDet.clear();
    PRUD.TableID = table;
    PRUD.FringeID = code;
    PRUD.Type = "H";
    PRUD.PaidBy = "Employer";
    EXPECT_EQ(PRUnDet.insert(), 0);
    return PRUD.RecordID;
  }
  // The wage rate form for a new rate of job 1001 (target display `targets`).
  void openWage(std::uint8_t targets = 0, std::uint8_t trackPremium = 1) {
    // The arguments are captured by value because the session goes on after this method has
    // returned. The job is only set up in the global record, never written: the form takes its job
    // ID and target display from there.
    must(driver_->start([this, targets, trackPremium] {
      JCHeader.clear();
      JCH.JobID = "1001";
      JCH.TargetFringes = targets;
      vlt::suite::TRACKPREMIUM() = trackPremium;
      JCWage.clear();
      ui::GLOBALREQUEST() = ui::InsertRecord;
      UpdateJCWage();
      response_ = ui::GLOBALRESPONSE();
      filterAfter_ = vlt::suite::REPORTFILTER().str();
    }));
  }
  // The line form on line `id` (0: a new line of `table`), the table's
  // other codes `others` in the queue as the table form leaves them.
  void openLine(int request, std::uint16_t table, std::uint32_t id, std::vector<std::uint32_t> others) {
    // The list of other codes is copied into the lambda, as the session may still be running when
    // the caller's list is gone.
    must(driver_->start([this, request, table, id, others] {
      ASSERT_EQ(PRUnDet.ensureOpen(), 0);
      // Emptied first, so that codes from an earlier opening cannot cause a false duplicate.
      jobsModule().ExistingFringeQ.free();
      for (std::uint32_t code : others) jobsModule().ExistingFringeQ.append({code});
      PRUnDet.clear();
      PRUD.TableID = table;
      // With an ID the fetch replaces the cleared record by the stored line; without one, the
      // table number set above is all that the new line starts with.
      if (id != 0) {
        PRUD.RecordID = id;
        ASSERT_EQ(PRUnDet.fetch(PRUnDetFile::KEYRECORDID), 0);
      }
      ui::GLOBALREQUEST() = request;
      UpdatePRUnDetJC();
      response_ = ui::GLOBALRESPONSE();
    }));
  }
  std::string message() { return title() + ": " + text("?Text"); }

  int response_ = 0;
  // Starts as a word the filter is not expected to hold, so an empty value later proves that the
  // form ran to its end.
  std::string filterAfter_ = "unset";
};

TEST(WageRules, RegularRateSetsOvertimeAndPremiumAndSmallEntriesAreTenthsOfAMultiplier) {
  EXPECT_DOUBLE_EQ(ratesFromRegular(20).overtime, 30);
  EXPECT_DOUBLE_EQ(ratesFromRegular(20).premium, 40);
  struct Case {
    double typed, expected;
  };
  // Entries above 0.01 and below 1 are tenths of a multiplier on the regular rate of 20: 0.15
  // means 1.5 x 20 = 30, and 0.999 means 9.99 x 20 = 199.8. The bounds 0.01 and 1.00 themselves,
  // like 0 and 45, stand as typed.
  for (const Case c : {Case{0.15, 30}, Case{0.011, 2.2}, Case{0.01, 0.01}, Case{0.999, 199.8}, Case{1.00, 1.00},
                       Case{0, 0}, Case{45, 45}}) {
    // Compared with a small tolerance, since products such as 0.11 x 20 need not be exact in
    // binary.
    EXPECT_NEAR(rateFromTyped(c.typed, 20), c.expected, 1e-9) << c.typed;
  }
  // The target grows by what the wage itself gains over the regular rate: 45 + (45 - 30) = 60 for
  // overtime and 45 + (60 - 30) = 75 for premium.
  const TargetRates targets = targetRates(45_d, 30, 45, 60);
  EXPECT_EQ(targets.overtime, 60_d);
  EXPECT_EQ(targets.premium, 75_d);
}

TEST_F(WageAndFringe, ACraftFillsTheRatesAndTypedRatesFollowTheRules) {
  openWage();
  EXPECT_EQ(title(), "Adding a Prevailing Wage Rate");
  EXPECT_TRUE(control("?JCW:TableID").visible);  // "T" primed
  EXPECT_FALSE(control("?FringeTableSetup").visible);
  must(driver_->type("?JCW:CertifiedID", "ELEC"));
  EXPECT_EQ(text("?CertifiedDesc"), "Electrician");
  EXPECT_EQ(text("?JCW:RegularRate"), "25.000");
  EXPECT_EQ(text("?JCW:OvertimeRate"), "37.500");
  EXPECT_EQ(text("?JCW:PremiumRate"), "50.000");

  // A new regular rate replaces both rates the craft had filled in, by the same factors of 1.5 and
  // 2.
  must(driver_->type("?JCW:RegularRate", "20"));
  EXPECT_EQ(text("?JCW:OvertimeRate"), "30.000");
  EXPECT_EQ(text("?JCW:PremiumRate"), "40.000");
  // The tenths rule through the form, with the regular rate still 20; 0.01 and 1.00 are the two
  // bounds that stay as they are.
  for (const auto& [typed, shown] : std::vector<std::pair<std::string, std::string>>{
           {"0.15", "30.000"}, {"0.01", "0.010"}, {"1.00", "1.000"}}) {
    must(driver_->type("?JCW:OvertimeRate", typed));
    EXPECT_EQ(text("?JCW:OvertimeRate"), shown) << typed;
  }

  // An unknown craft opens the list; cancelling it leaves the code to mend.
  must(driver_->type("?JCW:CertifiedID", "XX"));
  EXPECT_EQ(title(), "Select a Certified Craft");
  must(driver_->press("?Cancel"));
  EXPECT_EQ(title(), "Adding a Prevailing Wage Rate");
  // The unknown code has not touched the rates: the 20 typed earlier is still there.
  EXPECT_EQ(text("?JCW:RegularRate"), "20.000");
  // A blank code is accepted without a list and clears the rates along with the description.
  must(driver_->type("?JCW:CertifiedID", ""));
  EXPECT_EQ(text("?CertifiedDesc"), "");
  EXPECT_EQ(text("?JCW:RegularRate"), "");
  EXPECT_EQ(text("?JCW:PremiumRate"), "");
  finish("?Cancel");
}

TEST_F(WageAndFringe, TargetLinesAndPremiumFollowTheJobAndTheCompany) {
  // Target display 2 shows the overtime and premium targets as well; the second argument turns
  // premium tracking off.
  openWage(2, 0);
  EXPECT_FALSE(control("?JCW:PremiumRate").enabled);
  must(driver_->type("?JCW:RegularRate", "30"));
  EXPECT_EQ(text("?JCW:PremiumRate"), "60.000");  // set even where it cannot be typed
  // A regular rate of 30 has set 45 and 60, so the target of 45 becomes 45 + 15 = 60 and 45 + 30 =
  // 75.
  must(driver_->type("?JCW:TargetFringeRate", "45"));
  EXPECT_EQ(text("?LOC:TargetFringeRateOT"), "60.00");
  EXPECT_EQ(text("?LOC:TargetFringeRatePT"), "75.00");
  EXPECT_TRUE(control("?LOC:TargetFringeRateOT").readOnly);
  finish("?Cancel");

  // Target display 1 leaves a single target line. Premium tracking is back on by the default
  // argument, so the rate can be typed again.
  openWage(1);
  EXPECT_EQ(text("?TargetPrompt"), "Target Fringe Rate");
  EXPECT_TRUE(control("?JCW:TargetFringeRate").visible);
  EXPECT_FALSE(control("?LOC:TargetFringeRateOT").visible);
  EXPECT_TRUE(control("?JCW:PremiumRate").enabled);
  finish("?Cancel");
}

TEST_F(WageAndFringe, FringeTableSetupMakesTheJobAndCraftTableOnceAndOpensItForChangeAfterwards) {
  openWage();
  must(driver_->type("?JCW:CertifiedID", "ELEC"));
  // This choice replaces the table number by the setup button, because the table is found through
  // the job and the craft.
  must(driver_->pickRadio("Fringe Table Specific to This Job and Craft"));
  EXPECT_FALSE(control("?JCW:TableID").visible);
  must(driver_->press("?FringeTableSetup"));
  EXPECT_EQ(title(), "Adding Fringe Benefits");
  // The form names the table from job and craft and locks the name.
  EXPECT_EQ(text("?PRUT:Description"), "Job 1001 Craft ELEC");
  EXPECT_FALSE(control("?PRUT:Description").enabled);
  EXPECT_FALSE(control("?PRUT:RegularRate").visible);
  EXPECT_FALSE(control("?SendTo").enabled);  // no lines yet
  // OK stores the empty table while the wage rate is still being added; that is why the next press
  // finds it and opens it for change.
  must(driver_->press("?OK"));
  EXPECT_EQ(title(), "Adding a Prevailing Wage Rate");
  must(driver_->press("?FringeTableSetup"));
  EXPECT_EQ(title(), "Changing Fringe Benefits");
  EXPECT_FALSE(control("?PRUT:TableID").enabled);
  must(driver_->press("?Cancel"));
  finish("?OK");
  EXPECT_EQ(response_, ui::RequestCompleted);
  EXPECT_EQ(filterAfter_, "");
  // Two presses, one table.
  EXPECT_EQ(rows(PRUnTabl), 1);
  PRUnTabl.clear();
  PRUT.JobID = "1001";
  PRUT.CertifiedID = "ELEC";
  // The fetch succeeds only if the table was stored under both the job and the craft.
  EXPECT_EQ(PRUnTabl.fetch(PRUnTablFile::KEYJOBCERT), 0);
  JCWage.clear();
  ASSERT_EQ(JCWage.setFileOrder(), 0);
  ASSERT_EQ(JCWage.next(), 0);
  EXPECT_EQ(JCW.JobID.str(), "1001");
  EXPECT_EQ(JCW.FringeType.str(), "J");
  EXPECT_EQ(JCW.TableID, 0);  // found by job and craft, not by number
}

TEST_F(WageAndFringe, ALineCannotTakeACodeAnotherLineOfItsTableHas) {
  const std::uint16_t t = table("Local 1");
  const std::uint32_t three = line(t, 3);
  const std::uint32_t five = line(t, 5);
  // Through the table form: its Insert fills the queue with codes 3 and 5.
  must(driver_->start([t] {
    ASSERT_EQ(PRUnTabl.ensureOpen(), 0);
    PRUnTabl.clear();
    PRUT.TableID = t;
    ASSERT_EQ(PRUnTabl.fetch(PRUnTablFile::KEYTABLEID), 0);
    ui::GLOBALREQUEST() = ui::ChangeRecord;
    UpdatePRUnTablJC();
  }));
  // Opened directly and not from a wage rate, the form calls the same kind of record a union
  // table.
  EXPECT_EQ(title(), "Changing a Union Table");
  EXPECT_TRUE(control("?SendTo").enabled);
  must(driver_->press("?Insert"));
  EXPECT_EQ(title(), "Adding a Fringe Benefit");
  must(driver_->type("?PRUD:FringeID", "5"));
  must(driver_->press("?OK"));
  EXPECT_EQ(message(),
            "Duplicate Fringe: Fringe number 5 already exists in this table.  Please choose another fringe number.");
  must(driver_->answer("OK"));
  // The refused code is blanked, so the user has to enter another one before OK can succeed.
  EXPECT_EQ(text("?PRUD:FringeID"), "");
  // The first Cancel leaves the line form and the second the table form; the two lines written at
  // the start must be all that remains.
  must(driver_->press("?Cancel"));
  must(driver_->press("?Cancel"));
  must(driver_->wait());
  EXPECT_EQ(rows(PRUnDet), 2);

  openLine(ui::ChangeRecord, t, five, {3});  // keeping its own code
  finish("?OK");
  EXPECT_EQ(response_, ui::RequestCompleted);
  // The same check on an existing line: code 3 may not be changed to 5.
  openLine(ui::ChangeRecord, t, three, {5});
  must(driver_->type("?PRUD:FringeID", "5"));
  must(driver_->press("?OK"));
  EXPECT_EQ(driver_->top()->title, "Duplicate Fringe");
  must(driver_->answer("OK"));
  finish("?Cancel");
  EXPECT_EQ(response_, ui::RequestCancelled);
}

TEST_F(WageAndFringe, TheFourOkChecksOfAFringeLine) {
  const std::uint16_t t = table("Local 2");
  struct Case {
    const char* name;
    const char* paidBy;
    bool taxable;
    const char* deduction;
    const char* vendor;
    const char* batch;
    const char* refusal;  // the message's title, or nothing: saved
  };
  // The vendor must exist, so that the cases naming it reach the batch check.
  APVendor.clear();
  APV.VendorID = 100;
  APV.VendorName = "Union Trust";
  ASSERT_EQ(APVendor.insert(), 0);
  // A deduction is demanded when the employee pays or the fringe is taxable, and a batch as soon
  // as a vendor is named. The employer-paid, untaxed line needs neither and is saved.
  for (const Case& c : {Case{"employee-paid without deduction", "Paid by Employee", false, "", "", "", "Missing Deduction Number"},
                        Case{"employer-paid, not taxable", "Paid by Employer", false, "", "", "", nullptr},
                        Case{"employer-paid taxable without deduction", "Paid by Employer", true, "", "", "", "Missing Deduction Number"},
                        Case{"vendor without batch", "Paid by Employer", false, "", "100", "", "Missing Batch Number"},
                        Case{"vendor and batch", "Paid by Employer", false, "", "100", "2", nullptr},
                        Case{"employee-paid with deduction", "Paid by Employee", true, "7", "", "", nullptr}}) {
    SCOPED_TRACE(c.name);
    const std::int64_t before = rows(PRUnDet);
    // No other codes are queued, so the duplicate check has nothing to find and each outcome comes
    // from the fields set below.
    openLine(ui::InsertRecord, t, 0, {});
    must(driver_->pickRadio(c.paidBy));
    must(driver_->check("?PRUD:Taxable", c.taxable));
    must(driver_->type("?PRUD:DedNumber", c.deduction));
    must(driver_->type("?PRUD:VendorID", c.vendor));
    must(driver_->type("?PRUD:APBatchID", c.batch));
    must(driver_->press("?OK"));
    if (c.refusal) {
      EXPECT_EQ(driver_->top()->title, c.refusal);
      must(driver_->answer("OK"));
      finish("?Cancel");
      // A refused line must leave no row behind, even after the form is given up.
      EXPECT_EQ(rows(PRUnDet), before);
    } else {
      must(driver_->wait());
      EXPECT_EQ(response_, ui::RequestCompleted);
      EXPECT_EQ(rows(PRUnDet), before + 1);
    }
  }
}

TEST_F(WageAndFringe, ANewLineTakesTheDefaultsOfExactlyTheCodeSettledAndTheTypeSetsTheRates) {
  const std::uint16_t t = table("Local 3");
  openLine(ui::InsertRecord, t, 0, {});
  EXPECT_EQ(title(), "Adding a Fringe Benefit");
  // A new line starts on type H, for which overtime and premium cannot be typed.
  EXPECT_EQ(control("?PRUD:Type").value, "H");
  EXPECT_FALSE(control("?PRUD:OvertimeRate").enabled);
  // Code 4 does not exist: its list opens; cancelled, no code's defaults come in.
  must(driver_->type("?PRUD:FringeID", "4"));
  EXPECT_EQ(title(), "Select a Fringe Benefit");
  must(driver_->press("?Cancel"));
  // Had the cancelled list settled on a neighbouring code such as 5, its deduction 7 would show
  // here.
  EXPECT_EQ(text("?PRUD:DedNumber"), "");
  EXPECT_EQ(control("?PRUD:PaidBy").value, "");
  // Code 5 exists, so its payer, deduction and workers' compensation flag come in from the fringe
  // record.
  must(driver_->type("?PRUD:FringeID", "5"));
  EXPECT_EQ(text("?PRF:Description"), "Health");
  EXPECT_EQ(control("?PRUD:PaidBy").value, "Employee");
  EXPECT_EQ(text("?PRUD:DedNumber"), "7");
  EXPECT_TRUE(control("?PRUD:WorkersComp").checked);

  // This type has separate rates for overtime and premium, so both can be filled in before the
  // type is changed again.
  must(driver_->pickRadio("Hours Worked"));
  EXPECT_TRUE(control("?PRUD:OvertimeRate").enabled);
  must(driver_->type("?PRUD:Rate", "1.5"));
  must(driver_->type("?PRUD:OvertimeRate", "2.25"));
  must(driver_->type("?PRUD:PremiumRate", "3"));
  must(driver_->pickRadio("Percent of Gross"));
  // Changing to percent keeps the number and changes only how it is shown.
  EXPECT_EQ(text("?PRUD:OvertimeRate"), "2.250%");
  // Back on a type without overtime and premium, both are emptied so that hidden rates cannot be
  // saved. The regular rate stays and shows as money again.
  must(driver_->pickRadio("Hours Paid"));
  EXPECT_EQ(text("?PRUD:OvertimeRate"), "");
  EXPECT_EQ(text("?PRUD:PremiumRate"), "");
  EXPECT_EQ(text("?PRUD:Rate"), "$1.500");
  finish("?OK");
  PRUnDet.clear();
  ASSERT_EQ(PRUnDet.setFileOrder(), 0);
  ASSERT_EQ(PRUnDet.next(), 0);
  EXPECT_EQ(PRUD.TableID, t);
  EXPECT_EQ(PRUD.FringeID, 5);
  // The cleared rate also reaches the file as zero, not just the screen.
  EXPECT_EQ(PRUD.OvertimeRate, 0);
  // The limit was never typed; it comes from the defaults of code 5.
  EXPECT_EQ(PRUD.WeeklyHourLimit.value(), 40_d);
}

TEST_F(WageAndFringe, ANewTableGivenUpTakesItsLinesWithIt) {
  must(driver_->start([] {
    vlt::suite::REPORTFILTER() = "";
    PRUnTabl.clear();
    ui::GLOBALREQUEST() = ui::InsertRecord;
    UpdatePRUnTablJC();
  }));
  EXPECT_EQ(title(), "Adding a Union Table");
  // The rate fields belong to a union table; they are hidden when the form is opened from a wage
  // rate.
  EXPECT_TRUE(control("?PRUT:RegularRate").visible);
  must(driver_->press("?OK"));  // no description: refused without a message
  EXPECT_EQ(title(), "Adding a Union Table");
  // The line is written while its table is still being added, so giving up the table has to remove
  // the line too, or it would be left without a table.
  must(driver_->press("?Insert"));
  must(driver_->type("?PRUD:FringeID", "3"));
  must(driver_->press("?OK"));
  EXPECT_EQ(rows(PRUnDet), 1);
  EXPECT_TRUE(control("?SendTo").enabled);
  must(driver_->press("?Cancel"));
  // The form may or may not ask before it gives up the table; the question is answered only if it
  // is there.
  if (driver_->top() && driver_->top()->kind == "message") must(driver_->answer("Yes"));
  must(driver_->wait());
  EXPECT_EQ(rows(PRUnTabl), 0);
  EXPECT_EQ(rows(PRUnDet), 0);
}

}  // namespace
}  // namespace vltjc::test
