/*
 * Checks that the layout editor takes a change only if it is valid over the names of the bound
 * form, and that a refused change leaves the layout as it was. The fixture joins a scope of names,
 * a fresh layout file and an editor over both. The tests feed filters, orders, bands and items
 * through the editor, then compare its layout or outline with what should have been kept.
 */
#include "reports/forms/layout_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kits/report_builder/bind_scope.h"
#include "platform/kits/report_builder/layout_check.h"

namespace vlt::forms {
namespace {

using report_builder::Band;
using report_builder::BandKind;
using report_builder::Item;
using report_builder::ItemKind;
using report_builder::Layout;
using report_builder::LayoutFile;
using report_builder::Total;

class LayoutEditing : public ::testing::Test {
 protected:
  // The member initialisers have already built the editor when this body runs, so the names are
  // bound after its construction. The tests depend on the editor seeing names added to the scope
  // later.
  LayoutEditing() { bindMember(*formMember("PrintChangeOrdersDW"), names); }
  report_builder::BindScope names;
  LayoutFile file = LayoutFile::fresh(Layout{.type = "PrintChangeOrdersDW", .name = "Orders"});
  LayoutEditor editor{file, names};
};

TEST_F(LayoutEditing, FiltersAndOrdersAreKeptOnlyWhenTheyCompileOverTheFormsNames) {
  // A filter that begins with "=" is an expression giving the filter's text, so the one built with
  // FORMAT is kept while JCCOH:COID + 1, a number, is refused.
  const struct {
    const char* filter;
    const char* refusal;  // "" when kept
  } filters[] = {
      {"", ""},
      {"JCCOH:COID = 12 AND UPPER(JCCOH:JobID) = 'J1'", ""},
      {"= 'JCCOH:COID = ' & FORMAT(12, '@n3')", ""},
      {"JCCOH:Nothing = 1", "Filter: unknown name \"JCCOH:Nothing\" at character 1"},
      {"SYSTEM('rm -rf /') = 1", "Filter: unknown function \"SYSTEM\" at character 1"},
      {"= JCCOH:COID + 1", "Filter: an expression after \"=\" must give a text"},
      {"JCCOH:JobID = 'open", "Filter: "},
  };
  for (const auto& c : filters) {
    const std::string before = editor.layout().filter;
    Result<void> set = editor.setFilter(c.filter);
    if (*c.refusal == '\0') {
      EXPECT_TRUE(set) << c.filter << ": " << set.error().message;
      EXPECT_EQ(editor.layout().filter, c.filter);
    } else {
      ASSERT_FALSE(set) << c.filter;
      // Searching backwards from position 0 can match only at the start, so the refusal is
      // compared as a prefix. The unclosed quote case uses this to check no more than "Filter: ".
      EXPECT_EQ(set.error().message.rfind(c.refusal, 0), 0u) << set.error().message;
      EXPECT_EQ(editor.layout().filter, before) << c.filter;
    }
  }
  // The text is 1,026 characters long, past the 1,024 that the layout reader accepts for a filter.
  EXPECT_FALSE(editor.setFilter(std::string(1025, ' ') + "1"));

  // Commas separate keys only outside parentheses and quotes, and a leading minus makes a key
  // descending. The third order thus has three keys, flagged false, true, false, despite its five
  // commas. An empty key between two commas is refused.
  const struct {
    const char* order;
    std::vector<bool> descending;  // empty with `refused` when refused
    bool refused;
  } orders[] = {
      {"", {}, false},
      {"JCCOH:JobID, -JCCOH:COID", {false, true}, false},
      {"SUB(JCCOH:JobID, 1, 2), -(JCCOH:COID * 2), 'a,b'", {false, true, false}, false},
      {"JCCOH:JobID,, JCCOH:COID", {}, true},
      {"JCCOH:JobID, Nothing", {}, true},
  };
  for (const auto& c : orders) {
    Result<std::vector<report_builder::OrderKey>> keys = report_builder::compileOrder(c.order, names);
    EXPECT_EQ(!keys, c.refused) << c.order;
    EXPECT_EQ(!editor.setOrder(c.order), c.refused) << c.order;
    // A refused order has no keys to read, so the loop moves on before dereferencing the result.
    if (!keys) continue;
    std::vector<bool> descending;
    for (const auto& key : *keys) descending.push_back(key.descending);
    EXPECT_EQ(descending, c.descending) << c.order;
  }
  // The last two orders were refused, so the third one must still be in place.
  EXPECT_EQ(editor.layout().order, "SUB(JCCOH:JobID, 1, 2), -(JCCOH:COID * 2), 'a,b'");
}

TEST_F(LayoutEditing, BandsKeepTheOrderOfTheirKindsAndItemsAreCheckedBeforeTheyAreKept) {
  // Each result is the index where the band landed, not the order of adding. The page header goes
  // in at 0 and pushes Detail to 1 and the page footer to 2; the group footer then takes 2,
  // between them.
  EXPECT_EQ(*editor.addBand({.kind = BandKind::Detail}), 0);
  EXPECT_EQ(*editor.addBand({.kind = BandKind::PageFooter}), 1);
  EXPECT_EQ(*editor.addBand({.kind = BandKind::PageHeader}), 0);
  EXPECT_EQ(*editor.addBand({.kind = BandKind::GroupFooter, .key = "JCCOH:JobID"}), 2);
  EXPECT_FALSE(editor.addBand({.kind = BandKind::GroupHeader, .key = ""}));  // a group needs its key
  EXPECT_FALSE(editor.addBand({.kind = BandKind::GroupHeader, .key = "JCCOH:Nope"}));
  std::vector<BandKind> kinds;
  for (const Band& b : editor.layout().bands) kinds.push_back(b.kind);
  EXPECT_EQ(kinds, (std::vector<BandKind>{BandKind::PageHeader, BandKind::Detail, BandKind::GroupFooter,
                                          BandKind::PageFooter}));
  EXPECT_TRUE(editor.changed());

  // A full copy, so that the comparison after the refusals catches even a partly applied item.
  const Layout before = editor.layout();
  const Item refused[] = {
      {.kind = ItemKind::Field, .name = "JCCOH:Nope"},
      {.kind = ItemKind::Expression, .expression = "UPPER(JCCOH:COID"},
      {.kind = ItemKind::Field, .name = "JCCOH:COID", .total = Total::Sum},  // a total in the detail band
      {.kind = ItemKind::Text, .x = 100001, .text = "wide"},
  };
  for (const Item& item : refused) EXPECT_FALSE(editor.addItem(1, item)) << describeItem(item);
  // Only bands 0 to 3 exist, so there is no band 9 to receive the line.
  EXPECT_FALSE(editor.addItem(9, {.kind = ItemKind::Line}));
  EXPECT_EQ(editor.layout(), before);

  // The group footer accepts a total, unlike the detail band above.
  EXPECT_EQ(*editor.addItem(2, {.kind = ItemKind::Field, .name = "JCCOH:COID", .total = Total::Count}), 0);
  const DictionaryEntry entry{"Change Order", 5, 2, "JCCOH:COID", "@n10"};
  const Item field = editor.fieldItem(2, entry);
  EXPECT_EQ(field.name, "JCCOH:COID");
  EXPECT_EQ(field.picture, "@n10");
  EXPECT_EQ(field.x, 1000);  // after the item already there
  EXPECT_EQ(*editor.addItem(2, field), 1);
  EXPECT_TRUE(editor.changeItem(2, 1, {.kind = ItemKind::Expression, .expression = "JCCOH:COID * 2"}));
  // Band 2 holds items 0 and 1, so index 5 names nothing to change.
  EXPECT_FALSE(editor.changeItem(2, 5, field));

  std::vector<std::string> lines;
  for (const OutlineLine& line : editor.outline()) lines.push_back(line.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"Page Header", "Detail", "Group Footer (JCCOH:JobID)",
                                             "    Field JCCOH:COID", "    Expression JCCOH:COID * 2",
                                             "Page Footer"}));
  // An item index of -1 stands for the band itself. Its heading and both items go, which takes the
  // outline from six lines to three.
  editor.remove(2, -1);
  EXPECT_EQ(editor.outline().size(), 3u);
}

}  // namespace
}  // namespace vlt::forms
