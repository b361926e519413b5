// The job record's rules and the billing phases' codes and roundings.
#include "jobs/job_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace vltjc {
namespace {

using vlt::Decimal;
using vlt::operator""_d;
using vlt::tables::JCHeaderRecord;
using vlt::tables::JCPhaseRecord;

// Asterisks on both sides of each ID let a search tell whole IDs from parts: 2 is inside 12 and 30
// inside 305, yet neither *2* nor *30* occurs in the text. No managers gives an empty text, not a
// lone asterisk.
TEST(ManagerList, IdsBetweenAsterisksAndASearchThatMatchesWholeIds) {
  const std::vector<std::uint32_t> two = {12, 305};
  EXPECT_EQ(managerListText(two), "*12*305*");
  EXPECT_EQ(managerListText({}), "");
  EXPECT_TRUE(listsManager("*12*305*", 12));
  EXPECT_TRUE(listsManager("*12*305*", 305));
  EXPECT_FALSE(listsManager("*12*305*", 2));
  EXPECT_FALSE(listsManager("*12*305*", 30));
  EXPECT_FALSE(listsManager("", 12));
  // Sixty managers do not fit: the text stops at the field's 128 characters.
  std::vector<std::uint32_t> many(60, 1000);
  // Uncut, the text would take 1 + 60 * 5 = 301 characters. At 128 it holds 25 whole IDs in 126
  // characters and the first two characters of the next.
  EXPECT_EQ(managerListText(many).size(), 128u);
}

TEST(JobState, ClosedWinsOverActive) {
  struct Case {
    std::uint8_t active, closed;
    JobState state;
  };
  // The four cases are all the combinations of the two flags.
  for (const Case& c : {Case{1, 0, JobState::Active}, Case{0, 0, JobState::Inactive}, Case{1, 1, JobState::Closed},
                        Case{0, 1, JobState::Closed}}) {
    JCHeaderRecord job;
    job.Active = c.active;
    job.Closed = c.closed;
    // The flags are cast because a std::uint8_t would be streamed as a character, not a number.
    EXPECT_EQ(jobState(job), c.state) << int(c.active) << int(c.closed);
  }
}

// Both amounts are plain differences that may go below zero: 1500.25 - 2000 = -499.75 when more
// was reconciled than retained, and 98500.50 - 100000 = -1499.50 when the changes reduced the
// contract.
TEST(JobAmounts, RetentionRemainingAndApprovedChanges) {
  JCHeaderRecord job;
  job.Retained = 1500.25_d;
  job.RetentionReconciled = 2000_d;
  job.OriginalContract = 100000_d;
  job.CurrentContract = 98500.50_d;
  EXPECT_EQ(retentionRemaining(job), -499.75_d);
  EXPECT_EQ(approvedChanges(job), -1499.50_d);
}

// Letters are matched by case, so b is not B. An unknown letter gives None as a label but an empty
// text as a caption.
TEST(Letters, CaptionsAndLabelsWithNoneForOtherValues) {
  // The ampersand is doubled because a single one in a caption marks the shortcut key; the label
  // further down has just one.
  EXPECT_EQ(billingTypeCaption("T"), "Time && Materials Billing");
  EXPECT_EQ(billingTypeCaption(""), "");
  EXPECT_EQ(billingTypeLabel("B"), "Auto-Job");
  EXPECT_EQ(billingTypeLabel("T"), "Time & Material");
  EXPECT_EQ(billingTypeLabel("b"), "None");
  EXPECT_EQ(billingTypeLabel(""), "None");
  EXPECT_EQ(categoryLabel("N"), "Industrial");
  EXPECT_EQ(categoryLabel("X"), "None");
  EXPECT_EQ(completionStatusLabel("E"), "Evaluated");
  EXPECT_EQ(targetFringeText(2), "Use Target Wage Plus Fringe Rates");
  EXPECT_EQ(targetFringeText(3), "");
}

// Code 5 is the one whose text depends on the cost type: labor and equipment each have their own
// charge rate, and material has none.
TEST(BillingMethods, CodesAndTextsPerCostType) {
  struct Case {
    int code;
    CostType type;
    const char* text;
    bool rate;
  };
  for (const Case& c : {Case{0, CostType::Labor, "No Billing", false},
                        Case{1, CostType::Material, "Percent Markup", true},
                        Case{2, CostType::Subcontract, "Unit Price", true},
                        Case{3, CostType::General, "Additive Unit Price", true},
                        Case{4, CostType::Burden, "Price File Lookup", false},
                        Case{5, CostType::Labor, "Employee Charge Rate", false},
                        Case{5, CostType::Equipment, "Equipment Charge Rate", false},
                        Case{5, CostType::Material, "No Billing", false},
                        Case{7, CostType::Labor, "No Billing", false}}) {
    EXPECT_EQ(billingMethodText(c.code, c.type), c.text) << c.code;
    EXPECT_EQ(billingMethodHasRate(c.code), c.rate) << c.code;
    // No Billing is left out of the way back, since codes 0, 5 and 7 all lead to it here and one
    // text cannot return three codes.
    if (std::string(c.text) != "No Billing") { EXPECT_EQ(billingMethodCode(c.text, c.type), c.code); }
  }
  // A text that belongs to another cost type is not recognised and falls back to 0, the code for
  // no billing.
  EXPECT_EQ(billingMethodCode("Employee Charge Rate", CostType::Equipment), 0);
}

TEST(PhaseAmounts, RoundingsOfUnitPricesAndContracts) {
  EXPECT_EQ(unitPriceContract(12.3456_d, 3_d), 37.04_d);   // 37.0368
  EXPECT_EQ(unitPriceContract(0.005_d, 1_d), 0.01_d);      // a half rounds away from zero
  EXPECT_EQ(unitPriceContract(-0.005_d, 1_d), -0.01_d);
  // Unit prices keep four decimals where contracts keep two. Zero units gives a price of zero
  // instead of a division by zero.
  EXPECT_EQ(scheduledUnitPrice(100_d, 3_d), 33.3333_d);
  EXPECT_EQ(scheduledUnitPrice(200_d, 3_d), 66.6667_d);
  EXPECT_EQ(scheduledUnitPrice(100_d, 0_d), 0_d);
  JCPhaseRecord phase;
  phase.OriginalContractAmount = 1000_d;
  phase.ChangeOrderAmount = -250.5_d;
  // The change order amount carries its own sign and is added: 1000 + -250.5 = 749.5.
  EXPECT_EQ(scheduledContract(phase), 749.5_d);
}

// The draw fields get different non-zero amounts, so one that is missed cannot pass as cleared;
// they sample both ends of the numbered range and the step from 10 to 11.
TEST(PhaseAmounts, ClearingDrawAmountsLeavesTheContract) {
  JCPhaseRecord phase;
  phase.ContractAmount = 5000_d;
  phase.DrawAmount1 = 1_d;
  phase.PriorBilled = 2_d;
  phase.DrawAmount10 = 3_d;
  phase.DrawAmount11 = 4_d;
  phase.DrawAmount17 = 5_d;
  clearDrawAmounts(phase);
  for (const Decimal& amount : {phase.DrawAmount1.value(), phase.PriorBilled.value(), phase.DrawAmount10.value(),
                                phase.DrawAmount11.value(), phase.DrawAmount17.value()})
    EXPECT_TRUE(amount.isZero());
  EXPECT_EQ(phase.ContractAmount.value(), 5000_d);
}

}  // namespace
}  // namespace vltjc
