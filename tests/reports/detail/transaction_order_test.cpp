// The order of a budget line's transaction lines under each "Detail
// Sorting" choice, from one sort of the whole queue.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/queue.h"
#include "reports/detail/detail_queues.h"
#include "reports/detail/transaction_order.h"

namespace vltjc::detail_listing {
namespace {

LineRow orderLine(std::uint32_t reference, std::int32_t date, const char* unit, const char* description,
                  const char* job = "J1", const char* key = "0100L") {
  LineRow row;
  row.RECORDID = reference;
  row.TRANSDATE = date;
  row.SUBSIDIARYUNIT = unit;
  row.DESCRIPTION = description;
  row.JOBID = job;
  row.CODETYPEGROUP = key;
  return row;
}

// Added by the gatherer in this order; another budget line and another job
// in between.
vlt::Queue<LineRow> gathered() {
  vlt::Queue<LineRow> lines;
  lines.append(orderLine(30, 200, "Hours", "Concrete"));
  lines.append(orderLine(10, 300, "Boxes", "Anchors"));
  lines.append(orderLine(99, 100, "Hours", "Zinc", "J1", "0200M"));
  lines.append(orderLine(20, 100, "Boxes", "Bolts"));
  lines.append(orderLine(40, 100, "Hours", "Anchors", "J0"));
  lines.append(orderLine(5, 300, "Boxes", "Anchors"));
  return lines;
}

std::vector<std::uint32_t> references(const TransactionOrder& order, const char* job = "J1",
                                      const char* key = "0100L") {
  std::vector<std::uint32_t> seen;
  for (const OrderedLine& line : order.linesOf(job, key)) seen.push_back(line.row->RECORDID);
  return seen;
}

struct SortingCase {
  std::string sorting;
  std::vector<std::uint32_t> order;
};

class DetailSorting : public ::testing::TestWithParam<SortingCase> {};

TEST_P(DetailSorting, OrdersTheLinesOfABudgetLine) {
  const vlt::Queue<LineRow> lines = gathered();
  EXPECT_EQ(references(TransactionOrder(lines, GetParam().sorting)), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(Choices, DetailSorting,
                         ::testing::Values(SortingCase{"", {5, 10, 20, 30}},
                                           SortingCase{"1", {20, 30, 10, 5}},   // ties keep the gatherer's order
                                           SortingCase{"2", {10, 5, 30, 20}},
                                           SortingCase{"3", {20, 5, 10, 30}},
                                           SortingCase{"4", {5, 10, 20, 30}},
                                           SortingCase{"N", {30, 10, 20, 5}}));

TEST(DetailSorting, OtherBudgetLinesAndJobsStayApartAndPositionsCountTheWholeQueue) {
  const vlt::Queue<LineRow> lines = gathered();
  const TransactionOrder sorted(lines, "");
  EXPECT_EQ(references(sorted, "J1", "0200M"), std::vector<std::uint32_t>{99});
  EXPECT_EQ(references(sorted, "J0", "0100L"), std::vector<std::uint32_t>{40});
  EXPECT_TRUE(references(sorted, "J2", "0100L").empty());
  // Sorted J0 first: J1's first line of 0100L is the queue's second.
  EXPECT_EQ(sorted.linesOf("J1", "0100L").front().position, 2u);
  EXPECT_EQ(sorted.linesOf("J1", "0200M").front().position, 6u);
  EXPECT_EQ(sorted.records(), 6u);
  // The gatherer's order keeps the queue's positions.
  EXPECT_EQ(TransactionOrder(lines, "N").linesOf("J1", "0200M").front().position, 3u);
}

}  // namespace
}  // namespace vltjc::detail_listing
