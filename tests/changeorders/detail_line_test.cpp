// A detail line's code as typed, and the audit rows a change order leaves.
#include "changeorders/detail_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jobs/audit_log.h"
#include "platform/runtime/datetime.h"

namespace vltjc::test {
namespace {

using vlt::operator""_d;

// The second argument is the code length, and it decides how a run of digits splits. At length 4,
// "12002" is code 1200 plus type key 2, giving "1200M", while "12" is first filled to 1200 with
// zeros on the right and then gets S.
TEST(DetailCode, TypedCodesBecomeEntryMasksUnderTheCodeLength) {
  struct Case {
    const char* typed;
    const char* mask;
  };
  const Case cases[] = {
      {"12", "1200S"},       // short: padded, a subcontract line
      {"1200", "1200S"},     // a code alone is its subcontract line
      {"12001", "1200L"},    // the numeric keypad's type keys
      {"12002", "1200M"},    {"12003", "1200S"},  {"1200.", "1200E"}, {"12006", "1200G"}, {"12009", "1200B"},
      {"12007", "12007"},    // no type key: as typed, for the lookup to settle
      {"1200L", "1200L"},    // a type letter stays
      {"1200L01", "1200L01"},  // with a group
      {"", ""},
      {"  ", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NormaliseDetailCode(c.typed, 4), c.mask) << '"' << c.typed << '"';
  EXPECT_EQ(NormaliseDetailCode("0100", 6), "010000S");
  // Seven digits at length 6 leave one over: 010000 is the code and the last 2 the type key for M.
  // At length 4 the same key stands in fifth place.
  EXPECT_EQ(NormaliseDetailCode("0100002", 6), "010000M");
}

// The amounts come in the order approved, requested, budget, which is also the order in which the
// added-order text looks for one that is not zero. Fields not set here, such as AEDate and Memo,
// keep their defaults.
vlt::tables::JCCOHRecord order(const char* status, vlt::Decimal approved, vlt::Decimal requested,
                               vlt::Decimal budget) {
  vlt::tables::JCCOHRecord o;
  o.JobID = "J1";
  o.ChangeOrderID = "CO7";
  o.Description = "Extra roof vents";
  o.Status = status;
  o.ApprovedAmt = approved;
  o.RequestedAmt = requested;
  o.BudgetAmt = budget;
  return o;
}

TEST(ChangeOrderAudit, ANewOrderNamesItsFirstAmountThatIsNotZero) {
  const std::string start = "Change Order: Job J1, CO: CO7, Description: Extra roof vents";
  EXPECT_EQ(addedChangeOrderText(order("Approved", 5000_d, 6000_d, 100_d)),
            "Inserted Approved " + start + ", Approved Amount: 5,000.00");
  EXPECT_EQ(addedChangeOrderText(order("Pending", 0_d, 1234.5_d, 100_d)),
            "Inserted Pending " + start + ", Requested Amount: 1,234.50");
  // A negative amount counts as not zero, so -250 is named. With three zeros the text ends after
  // the description, with no amount part.
  EXPECT_EQ(addedChangeOrderText(order("Internal", 0_d, 0_d, -250_d)),
            "Inserted Internal " + start + ", Budget Change Amount: -250.00");
  EXPECT_EQ(addedChangeOrderText(order("Internal", 0_d, 0_d, 0_d)), "Inserted Internal " + start);
}

TEST(ChangeOrderAudit, AChangedOrderLeavesOneRowPerChangedValue) {
  const vlt::tables::JCCOHRecord before = order("Pending", 0_d, 6000_d, 100_d);
  EXPECT_TRUE(changedChangeOrderTexts(before, before).empty());

  vlt::tables::JCCOHRecord after = before;
  // The rows expected below name the order by its new ID, CO7A, even the row that records the
  // change of ID.
  after.ChangeOrderID = "CO7A";
  after.Status = "Approved";
  after.AEDate = vlt::date(3, 7, 2026);
  after.ApprovedAmt = 5500_d;
  after.Memo = "not logged";
  // This string hides the function order() for the rest of the test, so further records must be
  // built above it.
  const std::string order = "Job J1, Change Order CO7A; Changed ";
  // Comparing the whole vector fixes the number and order of rows as well as their text. Memo
  // changed but has no row, the unchanged amounts have none, and the unset date shows as eight
  // blanks, the width of " 3/07/26".
  EXPECT_EQ(changedChangeOrderTexts(before, after),
            (std::vector<std::string>{order + "Change Order ID from CO7 to CO7A",
                                      order + "Status from Pending to Approved",
                                      order + "A/E Submission Date from          to  3/07/26",
                                      order + "Approved Amount from 0.00 to 5,500.00"}));
}

}  // namespace
}  // namespace vltjc::test
