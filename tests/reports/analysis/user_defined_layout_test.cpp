// Where a definition's column layout places the user-defined analysis's
// columns, and the export heading lines it builds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reportdefs/column_designer.h"
#include "reports/analysis/user_defined_columns.h"

namespace vltjc::testing {
namespace {

using ::testing::ElementsAreArray;

// Each case gives udPlacement a layout string and lists what it should place, and in what order. A
// layout is read in seven-character cells, two for the width and five for the code. One width unit
// is 20 on the page and a gap of 20 follows each cell, so "12Calc%" is 240 wide and the next cell
// starts at 260. The codes, xs and widths lists run in parallel, one entry for each placed cell.
// The single tests further down cover a repeated column and input that holds no usable cells.
struct LayoutCase {
  const char* name;
  std::string layout;
  std::vector<std::string> codes;  // placed, in layout order
  std::vector<int> xs;
  std::vector<int> widths;
  std::string line2;
};

// A placed column is an index into the catalogue; turning it back into its code lets a failure
// show names instead of numbers.
std::string udCodeOf(std::size_t column) { return std::string(userDefinedColumnCatalogue()[column].code); }

class UdLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(UdLayoutTest, PlacesEveryKnownCellAfterTheOnesBeforeIt) {
  const LayoutCase& c = GetParam();
  const UdPlacement placement = udPlacement(c.layout);
  std::vector<std::string> codes;
  std::vector<int> xs, widths;
  for (const UdPlaced& placed : placement.placed) {
    codes.push_back(udCodeOf(placed.column));
    xs.push_back(placed.x);
    widths.push_back(placed.width);
  }
  EXPECT_THAT(codes, ElementsAreArray(c.codes));
  EXPECT_THAT(xs, ElementsAreArray(c.xs));
  EXPECT_THAT(widths, ElementsAreArray(c.widths));
  EXPECT_EQ(placement.headingLine2, c.line2);
  // Each placed cell must also be exported, so a code placed twice counts twice here.
  EXPECT_EQ(placement.exported.size(), c.codes.size());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, UdLayoutTest,
    ::testing::Values(
        LayoutCase{"Default",
                   std::string(kDefaultColumnLayout),
                   {"Code", "Desc", "EstQ", "QTD", "Unit", "Rpt%", "Calc%", "OBud", "CBud", "RBud", "Var", "Cost",
                    "Proj", "Over"},
                   {0, 520, 1740, 2160, 2580, 2900, 3160, 3420, 4000, 4580, 5160, 5740, 6320, 6900},
                   {500, 1200, 400, 400, 300, 240, 240, 560, 560, 560, 560, 560, 560, 560},
                   "Cost Code\tDescription\tQuantity\tTo-Date\tName\t% "
                   "Comp.\t% Comp.\tBudget\tBudget\tBudget\t"
                   "Variance\tTo-Date\tCost\tOverrun\t"},
        LayoutCase{"Blank", std::string(500, ' '), {}, {}, {}, ""},
        LayoutCase{"TwoCells", "12Calc%25Code ", {"Calc%", "Code"}, {0, 260}, {240, 500}, "% Comp.\tCost Code\t"},
        // An unknown code keeps its room on the page but no cell.
        LayoutCase{
            "UnknownCode", "25Code 28Xyz  28Cost ", {"Code", "Cost"}, {0, 1100}, {500, 560}, "Cost Code\tTo-Date\t"},
        // Blanks or letters for a width count as 0.
        LayoutCase{"WidthZero",
                   "  Code xxDesc 28Cost ",
                   {"Code", "Desc", "Cost"},
                   {0, 20, 40},
                   {0, 0, 560},
                   "Cost Code\tDescription\tTo-Date\t"},
        // Case counts: "code" is no column.
        LayoutCase{"CaseCounts", "25code 28Cost ", {"Cost"}, {520}, {560}, "To-Date\t"},
        LayoutCase{"CodeTwice",
                   "25Code 28Cost 25Code ",
                   {"Code", "Cost", "Code"},
                   {0, 520, 1100},
                   {500, 560, 500},
                   "Cost Code\tTo-Date\tCost Code\t"}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(UdLayout, AColumnMetTwiceStandsAtItsLastPlace) {
  const UdPlacement placement = udPlacement("25Code 28Cost 25Code ");
  // Index 0 is the catalogue's Code column. It stands at 0 and again at 1100 (500 + 20 + 560 +
  // 20), and find gives the later place.
  ASSERT_TRUE(placement.find(0).has_value());
  EXPECT_EQ(placement.find(0)->x, 1100);
  // Code has no first heading line, yet its tab is still written, which keeps the headings in step
  // with the columns.
  EXPECT_EQ(placement.headingLine1, "\tActual Cost\t\t");
}

TEST(UdLayout, GarbageReadsAsFarAsItsCellsGoWithoutFault) {
  std::string garbage;
  // Each piece is six characters against cells of seven, so the cell borders fall at a different
  // point of the piece each time.
  for (int i = 0; garbage.size() < 500; ++i) garbage += "ab" + std::string(1, static_cast<char>('A' + i % 26)) + "x%!";
  garbage.resize(500);
  const UdPlacement placement = udPlacement(garbage);
  EXPECT_TRUE(placement.placed.empty());
  // Hand-made cells run to the end of the field: 71 whole cells.
  std::string many;
  while (many.size() + 7 <= 500) many += "01Code ";
  // 71 cells take 497 characters; the three left over are too few for another cell.
  EXPECT_EQ(udPlacement(many).placed.size(), 71u);
  // Untrimmed, 71 headings of "Cost Code" and a tab would take 710 characters, so the line has to
  // stop at its limit of 256.
  EXPECT_LE(udPlacement(many).headingLine2.size(), 256u);
}

}  // namespace
}  // namespace vltjc::testing
