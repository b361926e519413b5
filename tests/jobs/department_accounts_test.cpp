// A department in the accounts: when it is offered, and the account it gives.
#include <gtest/gtest.h>

#include "jobs/department_accounts.h"

namespace vltjc::test {
namespace {

TEST(DepartmentAccounts, OfferedOnlyForARealDepartmentTheAccountDoesNotHave) {
  // The start is a zero-based offset: in "4000-12" offset 5 is the first character after the dash.
  // Trailing blanks do not count, so "12   " equals the department already in "4000-12-300".
  const DepartmentSegment segment{5, 2};
  struct Case {
    const char* income;
    const char* department;
    bool offered;
  };
  const Case cases[] = {
      {"4000-00", "12", true}, {"4000-12", "12", false}, {"4000-00", "CON", false},
      {"4000-00", "", false},  {"4000", "12", true},     {"4000-12-300", "12   ", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(offersDepartmentSegment(c.income, c.department, segment), c.offered) << c.income << " " << c.department;
}

TEST(DepartmentAccounts, OnlyTheSegmentIsReplaced) {
  struct Case {
    const char* account;
    const char* department;
    int start;
    const char* expected;
  };
  // An account that ends before the start is filled with blanks up to it: "4000" has four
  // characters, so one blank takes offset 4 and "12" lands at 5. An empty department leaves the
  // account as it was.
  const Case cases[] = {
      {"4000-00", "12", 5, "4000-12"},           {"5000-99", "12", 5, "5000-12"},
      {"5000-99-300", "12", 5, "5000-12-300"},   {"500000123456", "22", 4, "500022123456"},
      {"4000", "12", 5, "4000 12"},              {"4000-00", "", 5, "4000-00"},
  };
  for (const Case& c : cases) EXPECT_EQ(accountWithDepartment(c.account, c.department, c.start), c.expected) << c.account;
}

}  // namespace
}  // namespace vltjc::test
