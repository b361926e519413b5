// The currency text of an amount.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/decimal.h"
#include "platform/suite/edit_currency.h"

namespace vlt::suite {
namespace {

// The amount is given as text so that it reaches Decimal without passing through a binary
// floating-point value.
struct CurrencyCase {
  const char* amount;
  std::string text;
};

class EditCurrency : public ::testing::TestWithParam<CurrencyCase> {};

TEST_P(EditCurrency, WritesTheAmountWithMarkGroupingAndSign) {
  // The parse result is dereferenced unchecked, so a new case needs an amount that parses.
  const Decimal amount = *Decimal::parse(GetParam().amount);
  EXPECT_EQ(EDITCURRENCY(amount, "Amount", ""), GetParam().text);
}

// The minus sign goes before the mark, and two decimals are written: 1234567.891 ends in .89.
INSTANTIATE_TEST_SUITE_P(Amounts, EditCurrency,
                         ::testing::Values(CurrencyCase{"4.5", "$4.50"}, CurrencyCase{"0", "$0.00"},
                                           CurrencyCase{"1234567.891", "$1,234,567.89"},
                                           CurrencyCase{"-12.5", "-$12.50"},
                                           CurrencyCase{"9999999999999.99", "$9,999,999,999,999.99"}));

}  // namespace
}  // namespace vlt::suite
