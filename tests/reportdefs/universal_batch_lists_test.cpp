// The universal form's two batch lists and the batch field they save.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reportdefs/universal_batch_lists.h"

namespace vltjc {
namespace {

std::vector<std::string> names(const std::vector<const UniversalCode*>& reports) {
  std::vector<std::string> out;
  for (const UniversalCode* report : reports) out.emplace_back(report->name);
  return out;
}

// When the name is missing the test is marked failed but goes on with the list's size, a row just
// past the end.
std::size_t availableRowOf(const UniversalBatchLists& lists, std::string_view name) {
  for (std::size_t row = 0; row < lists.available().size(); ++row)
    if (lists.available()[row]->name == name) return row;
  ADD_FAILURE() << name << " is not available";
  return lists.available().size();
}

TEST(UniversalBatchLists, ANewDefinitionHasEveryReportAvailableInCodeOrder) {
  const UniversalBatchLists lists("");
  EXPECT_TRUE(lists.included().empty());
  ASSERT_EQ(lists.available().size(), 33u);
  // Row 0 must hold code 1 and row 32 code 33, so no code is missing or doubled.
  for (std::size_t row = 0; row < 33; ++row) EXPECT_EQ(lists.available()[row]->code, static_cast<int>(row) + 1);
  EXPECT_EQ(lists.codes(), "");
}

// Code 33 is added first and code 1 second, giving "3301"; moving the second row up turns that
// into "0133". Added reports go to the end, whatever their code.
TEST(UniversalBatchLists, AddingThenMovingUpStoresThePrintOrder) {
  UniversalBatchLists lists("");
  EXPECT_EQ(lists.add(availableRowOf(lists, "A/R Job Status")), 0u);
  const std::size_t second = lists.add(availableRowOf(lists, "Summary - Costs by Type"));
  EXPECT_EQ(second, 1u);
  EXPECT_EQ(lists.moveUp(second), 0u);
  EXPECT_EQ(lists.codes(), "0133");
  EXPECT_EQ(lists.available().size(), 31u);
  // The first row cannot go higher, nor the last lower.
  EXPECT_EQ(lists.moveUp(0), 0u);
  // With two rows included, row 1 is the last, so it keeps its place.
  EXPECT_EQ(lists.moveDown(1), 1u);
  EXPECT_EQ(lists.codes(), "0133");
}

// "2608" is read as 26 then 08, and the order is kept although 08 is the lower code.
TEST(UniversalBatchLists, OpensAStoredBatchInItsPrintOrder) {
  const UniversalBatchLists lists("2608");
  EXPECT_THAT(names(lists.included()), ::testing::ElementsAre("Detail - Detail Listing", "Analysis - Complete"));
  EXPECT_EQ(lists.available().size(), 31u);
  // A pair at an even position is no code; a code twice is included once.
  EXPECT_EQ(UniversalBatchLists("03302").codes(), "0330");
  EXPECT_EQ(UniversalBatchLists("0808").codes(), "08");
}

TEST(UniversalBatchLists, RemovingPutsReportsBackInCodeOrder) {
  UniversalBatchLists lists("261008");
  // Row 1 of 26, 10, 08 is code 10. remove() returns the row where that report now stands among
  // the available ones, not its old row.
  const std::size_t back = lists.remove(1);
  EXPECT_EQ(lists.available()[back]->name, "Analysis - Cost vs. Budget");
  EXPECT_EQ(lists.codes(), "2608");
  lists.removeAll();
  EXPECT_EQ(lists.codes(), "");
  ASSERT_EQ(lists.available().size(), 33u);
  EXPECT_TRUE(std::is_sorted(lists.available().begin(), lists.available().end(),
                             [](const UniversalCode* a, const UniversalCode* b) { return a->code < b->code; }));
  // The included list is already empty here, so row 5 is outside it and comes back unchanged.
  EXPECT_EQ(lists.remove(5), 5u) << "a row outside the list changes nothing";
}

}  // namespace
}  // namespace vltjc
