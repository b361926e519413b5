// The three-across order of the job and code listings against a reference
// that fills the columns downwards and reads the page across.
#include <gtest/gtest.h>

#include <algorithm>

#include "reports/listings/three_across.h"

namespace vltjc::test {
namespace {

// The columns' lengths first, then the entries dealt into them downwards.
std::vector<ThreeAcrossPage> filledDownwards(std::size_t entries, std::size_t rowsPerPage) {
  std::vector<ThreeAcrossPage> pages;
  std::size_t next = 0;
  // rowsPerPage must be above zero; otherwise a pass would deal no entries and the loop would not
  // end.
  while (next < entries) {
    const std::size_t left = entries - next;
    std::size_t lengths[3];
    if (left >= 3 * rowsPerPage) {
      lengths[0] = lengths[1] = lengths[2] = rowsPerPage;
    } else {
      // The last page is balanced, with the rows rounded up. Seven left give 3 rows and lengths 3,
      // 2, 2; eight give 3, 3, 2; four give 2, 1, 1.
      const std::size_t rows = (left + 2) / 3;
      lengths[0] = rows;
      lengths[1] = left % 3 == 1 ? rows - 1 : rows;
      lengths[2] = left - lengths[0] - lengths[1];
    }
    std::vector<std::vector<std::size_t>> columns(3);
    for (int c = 0; c < 3; ++c)
      for (std::size_t i = 0; i < lengths[c]; ++i) columns[c].push_back(next++);
    ThreeAcrossPage page;
    // The first column is never shorter than the others, so its length is the page's row count.
    for (std::size_t r = 0; r < lengths[0]; ++r) {
      ThreeAcrossRow row;
      for (const auto& column : columns)
        if (r < column.size()) row.push_back(column[r]);
      page.push_back(row);
    }
    pages.push_back(page);
  }
  return pages;
}

TEST(ThreeAcross, ReadsEachColumnDownwardsOnEveryPage) {
  struct Case {
    std::size_t rowsPerPage;
    std::vector<std::size_t> counts;
  };
  // The counts sit around full pages: 3 x 58 = 174 is tried with one less and one more, and 349 is
  // two full pages and one entry.
  for (const Case& c : {Case{58, {0, 1, 4, 5, 173, 174, 175, 349}}, Case{50, {1, 2, 4, 7, 8, 150, 151, 301}}}) {
    for (std::size_t count : c.counts) {
      SCOPED_TRACE(std::to_string(count) + " entries, " + std::to_string(c.rowsPerPage) + " rows");
      const std::vector<ThreeAcrossPage> pages = threeAcross(count, c.rowsPerPage);
      EXPECT_EQ(pages, filledDownwards(count, c.rowsPerPage));
      std::vector<std::size_t> seen;
      for (const ThreeAcrossPage& page : pages)
        for (const ThreeAcrossRow& row : page) seen.insert(seen.end(), row.begin(), row.end());
      // Sorted, the entries must be exactly 0 to count - 1, which shows a lost or doubled entry
      // without relying on the reference.
      std::sort(seen.begin(), seen.end());
      ASSERT_EQ(seen.size(), count) << "each entry once";
      for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(seen[i], i);
    }
  }
}

TEST(ThreeAcross, FollowsTheWrittenExamples) {
  using Rows = ThreeAcrossPage;
  EXPECT_EQ(threeAcross(7, 50), (std::vector<Rows>{{{0, 3, 5}, {1, 4, 6}, {2}}}));
  EXPECT_EQ(threeAcross(8, 50), (std::vector<Rows>{{{0, 3, 6}, {1, 4, 7}, {2, 5}}}));
  EXPECT_EQ(threeAcross(4, 50), (std::vector<Rows>{{{0, 2, 3}, {1}}}));
  EXPECT_EQ(threeAcross(2, 50), (std::vector<Rows>{{{0, 1}}}));
  // Three columns of 50 take entries 0 to 149, so the last row starts each column's end at 49, 99
  // and 149, and entry 150 stands alone on a second page.
  const std::vector<Rows> pages = threeAcross(151, 50);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0][49], (ThreeAcrossRow{49, 99, 149}));
  EXPECT_EQ(pages[1], (Rows{{150}}));
}

}  // namespace
}  // namespace vltjc::test
