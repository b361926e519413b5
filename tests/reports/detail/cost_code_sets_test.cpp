// Totals of cost-code sets: only sets of two lines or more, printed before
// the next code's first line and, for the last set, before the job footers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/decimal.h"
#include "reports/detail/cost_code_sets.h"

namespace vltjc::detail_listing {
namespace {

vlt::Decimal amount(const char* text) { return *vlt::Decimal::parse(text); }

// What prints, in order, for a job's budget lines: "line <key>" and
// "<prompt> <total>".
std::vector<std::string> walk(const std::vector<std::pair<std::string, const char*>>& lines) {
  CostCodeSets sets(4);
  std::vector<std::string> printed;
  const auto print = [&](const std::optional<SetTotal>& total) {
    if (total) printed.push_back(total->prompt + " " + total->total.value().toString());
  };
  for (const auto& [key, value] : lines) {
    print(sets.enter(key, amount(value)));
    printed.push_back("line " + key);
  }
  print(sets.close());
  return printed;
}

TEST(CostCodeSets, ASetOfThreePrintsOneTotalBeforeTheNextCode) {
  EXPECT_EQ(walk({{"0100L", "10"}, {"0100M", "20.5"}, {"0100S", "-0.25"}, {"0200L", "7"}}),
            (std::vector<std::string>{"line 0100L", "line 0100M", "line 0100S", "Cost Code 0100 Totals: 30.25",
                                      "line 0200L"}));
}

TEST(CostCodeSets, TheLastSetPrintsAtTheCloseAndSetsOfOneNever) {
  EXPECT_EQ(walk({{"0100L", "1"}, {"0200L", "2"}, {"0200M", "3"}}),
            (std::vector<std::string>{"line 0100L", "line 0200L", "line 0200M", "Cost Code 0200 Totals: 5.00"}));
  EXPECT_EQ(walk({{"0100L", "1"}, {"0200L", "2"}}), (std::vector<std::string>{"line 0100L", "line 0200L"}));
}

TEST(CostCodeSets, EachJobStartsItsSetsAfresh) {
  CostCodeSets sets(4);
  EXPECT_FALSE(sets.enter("0100L", amount("1")));
  EXPECT_FALSE(sets.enter("0100M", amount("1")));
  ASSERT_TRUE(sets.close());
  // The next job's first line of the same code is a set of its own.
  EXPECT_FALSE(sets.enter("0100L", amount("4")));
  EXPECT_FALSE(sets.close());
}

TEST(PercentOfTotal, RoundsHalfAwayFromZeroAndGivesZeroForNoCost) {
  EXPECT_EQ(percentOfTotal(amount("1"), amount("8")), amount("12.5"));
  EXPECT_EQ(percentOfTotal(amount("1"), amount("3")), amount("33.33"));
  EXPECT_EQ(percentOfTotal(amount("-2"), amount("3")), amount("-66.67"));
  EXPECT_EQ(percentOfTotal(amount("5"), amount("0")), amount("0"));
  // Beyond the 5.2 picture: a job whose total cost is small beside one code.
  EXPECT_EQ(percentOfTotal(amount("5000"), amount("2")), amount("250000"));
}

}  // namespace
}  // namespace vltjc::detail_listing
