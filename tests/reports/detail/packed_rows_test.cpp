// The listed lines' packed fields hold and give back exactly what the fields
// they stand for hold, and their queue finds each line again however long it
// grows.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/runtime/decimal.h"
#include "platform/runtime/text.h"
#include "reports/detail/detail_queues.h"

namespace vltjc::detail_listing {
namespace {

using vlt::operator""_d;

// Each value stored in a STRING(6) and a STRING(50) both ways reads back the
// same: cut at N characters (not bytes), trailing blanks dropped.
TEST(PackedFields, TextsKeepWhatTheFieldKeeps) {
  for (const std::string& value :
       {std::string(), std::string("   "), std::string("AB  "), std::string("ABCDEF"), std::string("ABCDEFGH"),
        std::string("Café crème brûlée"), std::string("ÉÉÉÉÉÉÉÉ"), std::string("12345 7"),
        std::string("Concrete supply for the north footing, pour 3 of 4, and the west wall forms")}) {
    EXPECT_EQ(PackedText<6>(value).view(), vlt::Text<6>(value).str()) << value;
    EXPECT_EQ(PackedText<50>(value).view(), vlt::Text<50>(value).str()) << value;
  }
}

TEST(PackedFields, TextsLongerThanTheirRoomCopyMoveAndReassign) {
  // Six two-byte characters take twelve bytes: more than a STRING(6) has room for inline.
  PackedText<6> wide("ÉÉÉÉÉÉÉÉ");
  ASSERT_EQ(wide.view(), "ÉÉÉÉÉÉ");
  PackedText<6> copy = wide;
  PackedText<6> moved = std::move(wide);
  EXPECT_EQ(copy.view(), "ÉÉÉÉÉÉ");
  EXPECT_EQ(moved.view(), "ÉÉÉÉÉÉ");
  copy = copy;  // assigning a value to itself keeps it
  EXPECT_EQ(copy.view(), "ÉÉÉÉÉÉ");
  copy = copy.view().substr(0, 4);  // its own bytes, now short enough to lie inline
  EXPECT_EQ(copy.view(), "ÉÉ");
  moved = "plain";
  EXPECT_EQ(moved.view(), "plain");
  EXPECT_TRUE(PackedText<1>().empty());
  EXPECT_TRUE(PackedText<6>("L") == "L  ");
}

TEST(PackedFields, DecimalsRoundAndRefuseAsTheFieldDoes) {
  using Quantity = PackedDecimal<9, 2>;
  using Amount = PackedDecimal<11, 2>;
  for (const vlt::Decimal& value : {0_d, 1.005_d, -1.005_d, 1234567.891_d, -9999999.99_d, 0.004_d}) {
    EXPECT_EQ(Quantity(value).value(), Quantity::Field(value).value()) << value.toString();
    EXPECT_EQ(Quantity(value).value().places(), 2);
  }
  EXPECT_EQ(Amount(999999999.99_d).value(), 999999999.99_d);
  EXPECT_THROW(Quantity(10000000_d), vlt::DecimalOverflow);
  Amount sum;
  sum += 0.10_d;
  sum += 0.20_d;
  sum -= 0.05_d;
  EXPECT_EQ(sum.value(), 0.25_d);
}

// Thousands of lines: the index grows many times over and still gives the
// first line of each key, refuses a key met again and forgets nothing kept.
TEST(PackedFields, TheLineQueueFindsEveryLineAsItGrows) {
  DetailListing listing;
  constexpr std::uint32_t kLines = 5000;
  for (std::uint32_t id = 1; id <= kLines; ++id) {
    LineRow line;
    line.JOBID = id % 2 == 0 ? "J2" : "J1";
    line.CODETYPEGROUP = "100L";
    line.TRANSDATE = 80000 + static_cast<std::int32_t>(id % 7);
    line.RECORDID = id;
    line.DESCRIPTION = "line " + std::to_string(id);
    ASSERT_TRUE(listing.GLQ.addNew(line));
    ASSERT_FALSE(listing.GLQ.addNew(line));
    line.DESCRIPTION = "second part";
    listing.GLQ.append(line);  // a split part: listed, but the key finds the first
  }
  ASSERT_EQ(listing.GLQ.records(), 2 * kLines);
  // Rows keep the order added, by position and walked, across the blocks that hold them.
  std::uint32_t walked = 0;
  for (const LineRow& row : listing.GLQ.rows()) {
    ++walked;
    ASSERT_EQ(row.RECORDID, (walked + 1) / 2) << walked;
    ASSERT_EQ(&row, listing.GLQ.rows().get(walked));
  }
  EXPECT_EQ(walked, 2 * kLines);
  EXPECT_EQ(listing.GLQ.rows().get(2 * kLines + 1), nullptr);
  for (std::uint32_t id = 1; id <= kLines; id += 97) {
    const LineRow* found =
        listing.GLQ.find(lineKeyOf(id % 2 == 0 ? "J2" : "J1", "100L", 80000 + static_cast<std::int32_t>(id % 7), id));
    ASSERT_NE(found, nullptr) << id;
    EXPECT_EQ(found->DESCRIPTION.view(), "line " + std::to_string(id));
  }
  EXPECT_EQ(listing.GLQ.find(lineKeyOf("J1", "100L", 80002, 2)), nullptr);  // J2's line, not J1's
  listing.GLQ.keepOnly([](const LineRow& line) { return line.JOBID == "J2"; });
  EXPECT_EQ(listing.GLQ.records(), kLines);
  EXPECT_EQ(listing.GLQ.find(lineKeyOf("J1", "100L", 80001, 1)), nullptr);
  const LineRow* kept = listing.GLQ.find(lineKeyOf("J2", "100L", 80000 + 4998 % 7, 4998));
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->DESCRIPTION.view(), "line 4998");
}

}  // namespace
}  // namespace vltjc::detail_listing
