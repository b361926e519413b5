// '|' lists: every item counts, empty ones too, so a blank line or a trailing
// '|' is never lost.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "platform/ui/bar_list.h"

namespace vlt::ui {
namespace {

struct BarCase {
  std::string_view text;
  std::vector<std::string_view> items;
};

class BarItems : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarItems, SplitsAtEveryBar) { EXPECT_EQ(barItems(GetParam().text), GetParam().items); }

INSTANTIATE_TEST_SUITE_P(
    Lists, BarItems,
    ::testing::Values(BarCase{"", {""}}, BarCase{"&Ok", {"&Ok"}}, BarCase{"&Yes|&No|&Cancel", {"&Yes", "&No", "&Cancel"}},
                      BarCase{"Sorry!||Does not fit", {"Sorry!", "", "Does not fit"}},
                      BarCase{"a.txt|", {"a.txt", ""}}, BarCase{"|", {"", ""}}));

}  // namespace
}  // namespace vlt::ui
