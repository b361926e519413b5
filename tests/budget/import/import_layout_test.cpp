// Field layouts of import sources: the text form, the list the forms edit,
// start columns and moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "budget/import/import_layout.h"

namespace vltjc::test {
namespace {

// Leaves out FQNUMBER, so expected rows need not state it; importLayoutRowViews checks it while
// copying.
struct ImportLayoutRowView {
  std::string field;
  unsigned length;
  unsigned position;
  bool operator==(const ImportLayoutRowView&) const = default;
};

std::vector<ImportLayoutRowView> importLayoutRowViews(const ImportLayout& layout) {
  std::vector<ImportLayoutRowView> rows;
  unsigned number = 0;
  for (const ImportLayoutRow& row : layout) {
    // Row numbers must run from 1 without gaps, so a layout has to be numbered before it is passed
    // in here.
    EXPECT_EQ(row.FQNUMBER, ++number);
    rows.push_back({row.FQFIELD, row.FQLENGTH, row.FQPOSITION});
  }
  return rows;
}

// Numbers the rows after loading, so that row numbers and start columns are in place before a test
// compares them.
ImportLayout importNumberedLayout(const char* text, ImportKind kind) {
  ImportLayout layout;
  LoadImportLayout(text, kind, layout);
  NumberImportLayout(layout);
  return layout;
}

TEST(ImportLayout, LoadsNamesLengthsAndStartColumns) {
  // An item is a letter and a two-digit length. Each start column is the previous start plus the
  // previous length: 1, 1 + 10 = 11, 11 + 1 = 12. X is no letter of this kind, yet its five
  // columns still count.
  EXPECT_EQ(importLayoutRowViews(importNumberedLayout("C10T01X05", ImportKind::Estimate)),
            (std::vector<ImportLayoutRowView>{{"Cost Code", 10, 1}, {"Type", 1, 11}, {"Not Used", 5, 12}}));
  EXPECT_EQ(importLayoutRowViews(importNumberedLayout("P05D30A12", ImportKind::BillingPhase)),
            (std::vector<ImportLayoutRowView>{{"Phase Number", 5, 1}, {"Description", 30, 6}, {"Contract Amount", 12, 36}}));
  // Letters are the kind's own and case-sensitive.
  EXPECT_EQ(importLayoutRowViews(importNumberedLayout("p04P02X04", ImportKind::BillingPhase)),
            (std::vector<ImportLayoutRowView>{{"Unit Price", 4, 1}, {"Phase Number", 2, 5}, {"Not Used", 4, 7}}));
  // P meant Phase Number for a billing phase; here the same letter gives Cost per Unit, and A has
  // no meaning. The kind passed to the loader therefore decides the names.
  EXPECT_EQ(importLayoutRowViews(importNumberedLayout("P04A12", ImportKind::Estimate)),
            (std::vector<ImportLayoutRowView>{{"Cost per Unit", 4, 1}, {"Not Used", 12, 5}}));
  // Two whole items in eight characters; trailing blanks do not count.
  EXPECT_EQ(importNumberedLayout("C10T01Q0", ImportKind::Estimate).size(), 2u);
  EXPECT_EQ(importNumberedLayout("C10T01   ", ImportKind::Estimate).size(), 2u);
  EXPECT_TRUE(importNumberedLayout("", ImportKind::Estimate).empty());
  // Loading appends to what the list holds.
  ImportLayout layout = importNumberedLayout("C10", ImportKind::Estimate);
  LoadImportLayout("T01", ImportKind::Estimate, layout);
  EXPECT_EQ(layout.size(), 2u);
}

TEST(ImportLayout, SavesUnknownLettersAsNotUsedAndRoundTrips) {
  // A row keeps the field name and not the letter it was loaded from, so X cannot come back: "Not
  // Used" is written as N.
  EXPECT_EQ(SaveImportLayout(importNumberedLayout("C10T01X05", ImportKind::Estimate), ImportKind::Estimate).value(),
            "C10T01N05");
  EXPECT_EQ(SaveImportLayout(importNumberedLayout("P05D30X04p10", ImportKind::BillingPhase), ImportKind::BillingPhase).value(),
            "P05D30N04p10");
  for (ImportKind kind : {ImportKind::Estimate, ImportKind::BillingPhase}) {
    ImportLayout every;
    unsigned length = 0;
    // Lengths of 0, 9, 18 and so on differ from row to row, so a swapped length would show. A
    // length must stay at 99 or below to be saved, which leaves room for twelve names (11 * 9 =
    // 99).
    for (std::string_view name : importFieldNames(kind)) every.push_back({0, std::string(name), static_cast<std::uint8_t>(9 * length++), 0});
    every.push_back({0, "Not Used", 99, 0});
    every.push_back({0, "Cost Code", 0, 0});  // a name of the other kind, or of none
    NumberImportLayout(every);
    const std::string text = SaveImportLayout(every, kind).value();
    ImportLayout reloaded = importNumberedLayout(text.c_str(), kind);
    EXPECT_EQ(reloaded.size(), every.size());
    // Compares whole rows, number and start column included, which is why the list was numbered
    // before saving. The last row is left out because its name may change on the way.
    for (std::size_t i = 0; i + 1 < every.size(); ++i) EXPECT_EQ(reloaded[i], every[i]);
    // "Cost Code" is an Estimate name and survives. A billing layout has no letter for it, so it
    // is saved as unused and reloads under that name.
    EXPECT_EQ(reloaded.back().FQFIELD, kind == ImportKind::Estimate ? "Cost Code" : "Not Used");
  }
  EXPECT_EQ(SaveImportLayout({}, ImportKind::Estimate).value(), "");
}

TEST(ImportLayout, RefusesWhatTheTextCannotHold) {
  ImportLayout tooLong = importNumberedLayout("C10", ImportKind::Estimate);
  // 100 needs three digits, but an item has room for two, so saving must fail instead of writing a
  // text that would load differently.
  tooLong[0].FQLENGTH = 100;
  EXPECT_FALSE(SaveImportLayout(tooLong, ImportKind::Estimate).ok());

  ImportLayout full;
  for (std::size_t i = 0; i < kMaxImportFields; ++i) full.push_back({0, "Description", 2, 0});
  // At three characters a row, 498 characters are 166 rows, the value of kMaxImportFields. One row
  // more is refused.
  EXPECT_EQ(SaveImportLayout(full, ImportKind::Estimate).value().size(), 498u);
  full.push_back({0, "Description", 2, 0});
  EXPECT_FALSE(SaveImportLayout(full, ImportKind::Estimate).ok());
}

TEST(ImportLayout, MovesRenumberAndRecomputeStartColumns) {
  ImportLayout layout = importNumberedLayout("C10T01Q03", ImportKind::Estimate);
  // The result is the row's new number, counted from 1. The other rows keep their order and shift
  // down: Quantity takes columns 1 to 3, Cost Code starts at 4 and Type at 4 + 10 = 14.
  EXPECT_EQ(moveImportLayoutRow(layout, 3, ImportLayoutMove::ToTop), 1u);
  EXPECT_EQ(importLayoutRowViews(layout),
            (std::vector<ImportLayoutRowView>{{"Quantity", 3, 1}, {"Cost Code", 10, 4}, {"Type", 1, 14}}));

  EXPECT_EQ(moveImportLayoutRow(layout, 1, ImportLayoutMove::ToBottom), 3u);
  EXPECT_EQ(importLayoutRowViews(layout), (std::vector<ImportLayoutRowView>{{"Cost Code", 10, 1}, {"Type", 1, 11}, {"Quantity", 3, 12}}));

  // Up and Down swap the row with its neighbour, so these two calls carry Type above Cost Code and
  // back again.
  EXPECT_EQ(moveImportLayoutRow(layout, 2, ImportLayoutMove::Up), 1u);
  EXPECT_EQ(layout[0].FQFIELD, "Type");
  EXPECT_EQ(moveImportLayoutRow(layout, 1, ImportLayoutMove::Down), 2u);
  EXPECT_EQ(layout[1].FQFIELD, "Type");

  const ImportLayout before = layout;
  // A move past either end is no error: the row's own number comes back and the layout stays as it
  // was.
  EXPECT_EQ(moveImportLayoutRow(layout, 1, ImportLayoutMove::Up), 1u);
  EXPECT_EQ(moveImportLayoutRow(layout, 3, ImportLayoutMove::Down), 3u);
  EXPECT_EQ(moveImportLayoutRow(layout, 1, ImportLayoutMove::ToTop), 1u);
  EXPECT_EQ(moveImportLayoutRow(layout, 3, ImportLayoutMove::ToBottom), 3u);
  EXPECT_EQ(layout, before);
  // 0 is returned for a row number outside 1 to 3, so a caller can tell it from a move that had no
  // effect.
  EXPECT_EQ(moveImportLayoutRow(layout, 0, ImportLayoutMove::Up), 0u);
  EXPECT_EQ(moveImportLayoutRow(layout, 4, ImportLayoutMove::Down), 0u);
  EXPECT_EQ(layout, before);
}

}  // namespace
}  // namespace vltjc::test
