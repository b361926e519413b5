// The column designer of the user-defined analysis: loading and writing the
// layout, adding, removing and moving columns, the sample heading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/text.h"
#include "reportdefs/column_designer.h"

namespace vltjc {
namespace {

// Reduces a list to its codes in list order, so one comparison checks both which columns are
// present and how they are arranged.
std::vector<std::string> codes(const std::vector<DesignerColumn>& list) {
  std::vector<std::string> out;
  for (const DesignerColumn& c : list) out.emplace_back(c.column().code);
  return out;
}

std::vector<int> positions(const std::vector<DesignerColumn>& list) {
  std::vector<int> out;
  for (const DesignerColumn& c : list) out.push_back(c.position);
  return out;
}

using Codes = std::vector<std::string>;

// The catalogue has twenty columns: fourteen used by default and the six listed as available. A
// layout cell takes seven characters, two digits of width and a code padded to five, so the first
// fourteen characters are the first two cells.
TEST(ColumnDesigner, ABlankLayoutOpensWithTheFourteenDefaultColumns) {
  const ColumnDesigner d("   ");
  EXPECT_EQ(d.used().size(), 14u);
  EXPECT_EQ(positions(d.used()).back(), 14);
  EXPECT_EQ(codes(d.available()), (Codes{"OvC", "TOU", "GLAcc", "Vend", "CCost", "TCost"}));
  EXPECT_EQ(vlt::clip(d.layout()), vlt::clip(kDefaultColumnLayout));
  EXPECT_EQ(d.layout().substr(0, 14), "25Code 60Desc ");
}

TEST(ColumnDesigner, LoadingKeepsTheLayoutsWidthsAndDropsUnknownCodes) {
  // Of the four cells, "Nope" is not in the catalogue and the second "Desc" repeats the first, so
  // two are kept and eighteen of the twenty columns stay available.
  const ColumnDesigner d("05Desc 30Nope 09Code 05Desc ");
  EXPECT_EQ(codes(d.used()), (Codes{"Desc", "Code"}));
  EXPECT_EQ(d.used()[0].width, 5);
  EXPECT_EQ(d.used()[1].width, 9);
  EXPECT_EQ(positions(d.used()), (std::vector<int>{1, 2}));
  EXPECT_EQ(d.available().size(), 18u);
  // Written back with its widths, without the unknown or repeated cell.
  EXPECT_EQ(d.layout(), "05Desc 09Code ");
  // The first blank code ends the layout.
  EXPECT_EQ(codes(ColumnDesigner("25Code        12Rpt% ").used()), (Codes{"Code"}));
}

TEST(ColumnDesigner, ARemovedColumnReturnsToItsCataloguePlace) {
  ColumnDesigner d("");
  // Rows passed to the designer count from 0, while the position held in a column counts from 1.
  // Removing row 0 renumbers the remaining thirteen from 1 to 13.
  ASSERT_TRUE(d.remove(0));  // "Cost Code"
  EXPECT_EQ(codes(d.available()).front(), "Code");
  EXPECT_EQ(d.available().front().width, 25);
  EXPECT_EQ(positions(d.used()).front(), 1);
  EXPECT_EQ(positions(d.used()).back(), 13);
  // Added again it goes to the end with its catalogue width.
  ASSERT_TRUE(d.add(0));
  EXPECT_EQ(codes(d.used()).back(), "Code");
  EXPECT_EQ(d.used().back().position, 14);
  // A row outside the list is refused with false and needs no check by the caller.
  EXPECT_FALSE(d.add(99));
  EXPECT_FALSE(d.remove(99));
}

TEST(ColumnDesigner, RemovingEveryColumnStoresABlankLayoutThatReopensAsTheDefault) {
  ColumnDesigner d("");
  while (!d.used().empty()) ASSERT_TRUE(d.remove(0));
  // An empty layout reads the same as a blank one, so having no columns cannot be stored as a
  // choice: reopening brings the fourteen defaults back.
  EXPECT_EQ(d.layout(), "");
  EXPECT_EQ(d.available().size(), 20u);
  EXPECT_EQ(codes(d.available()).front(), "Code");
  EXPECT_EQ(ColumnDesigner(d.layout()).used().size(), 14u);
}

TEST(ColumnDesigner, MovesTable) {
  struct Case {
    const char* name;
    // A pointer to the move under test, so one loop covers all four. The result is the row where
    // the moved column ends up, which lets the selection follow it: moving row 2 up gives 1. At
    // either end the move changes nothing but still returns the row.
    std::optional<std::size_t> (ColumnDesigner::*move)(std::size_t);
    std::size_t row;
    Codes after;
    std::size_t selected;
  };
  const std::string five = "25Code 60Desc 20EstQ 20QTD  15Unit ";
  const Case cases[] = {
      {"up", &ColumnDesigner::moveUp, 2, {"Code", "EstQ", "Desc", "QTD", "Unit"}, 1},
      {"up on the first", &ColumnDesigner::moveUp, 0, {"Code", "Desc", "EstQ", "QTD", "Unit"}, 0},
      {"down", &ColumnDesigner::moveDown, 1, {"Code", "EstQ", "Desc", "QTD", "Unit"}, 2},
      {"down on the last", &ColumnDesigner::moveDown, 4, {"Code", "Desc", "EstQ", "QTD", "Unit"}, 4},
      {"to top", &ColumnDesigner::moveToTop, 3, {"QTD", "Code", "Desc", "EstQ", "Unit"}, 0},
      {"to top on the first", &ColumnDesigner::moveToTop, 0, {"Code", "Desc", "EstQ", "QTD", "Unit"}, 0},
      {"to bottom", &ColumnDesigner::moveToBottom, 1, {"Code", "EstQ", "QTD", "Unit", "Desc"}, 4},
      {"to bottom on the last", &ColumnDesigner::moveToBottom, 4, {"Code", "Desc", "EstQ", "QTD", "Unit"}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh designer for each case, so no move builds on the order left by the one before.
    ColumnDesigner d(five);
    const std::optional<std::size_t> selected = (d.*c.move)(c.row);
    ASSERT_TRUE(selected.has_value());
    EXPECT_EQ(*selected, c.selected);
    EXPECT_EQ(codes(d.used()), c.after);
    EXPECT_EQ(positions(d.used()), (std::vector<int>{1, 2, 3, 4, 5}));
    // Five columns occupy rows 0 to 4, so row 5 is the first one past the end and gives no
    // selection.
    EXPECT_FALSE((d.*c.move)(5).has_value()) << "no used row selected";
  }
}

TEST(ColumnDesigner, RemovingTheThirdOfFiveThenMovingTheNewThirdUpSwapsItWithTheSecond) {
  ColumnDesigner d("25Code 60Desc 20EstQ 20QTD  15Unit ");
  // Removes "EstQ", after which row 2 is "QTD" and row 1 is "Desc". The move must work on the rows
  // as they are now, and each width must travel with its code: "20QTD" ahead of "60Desc".
  ASSERT_TRUE(d.remove(2));
  ASSERT_EQ(d.moveUp(2), std::optional<std::size_t>(1));
  EXPECT_EQ(codes(d.used()), (Codes{"Code", "QTD", "Desc", "Unit"}));
  EXPECT_EQ(d.layout(), "25Code 20QTD  60Desc 15Unit ");
}

TEST(ColumnDesigner, TheSampleHeadingPlacesTheUsedCaptionsByWidth) {
  ColumnDesigner d("10Code 28TCost05Desc ");
  std::vector<HeadingCaption> heading = d.sampleHeading();
  ASSERT_EQ(heading.size(), 3u);
  EXPECT_EQ(heading[0].caption, "Cost Code");
  // The heading starts at 20 and each caption begins where the column before it ends: 20 + 10 =
  // 30, then 30 + 28 = 58. With the middle column removed, the last caption moves from 58 to 30.
  EXPECT_EQ(heading[0].x, 20);
  EXPECT_EQ(heading[1].caption, "Total Costs");
  EXPECT_EQ(heading[1].x, 30);
  EXPECT_EQ(heading[2].x, 58);
  ASSERT_TRUE(d.remove(1));
  heading = d.sampleHeading();
  ASSERT_EQ(heading.size(), 2u);
  EXPECT_EQ(heading[1].caption, "Description");
  EXPECT_EQ(heading[1].x, 30);
}

}  // namespace
}  // namespace vltjc
