/*
 * Translates a source's layout between its stored text and the rows the forms edit. Loading cuts
 * the text into items of three characters and maps each letter to a content name through the table
 * of the kind; saving maps the names back and writes the lengths as digits. Numbers and start
 * columns follow from list order, so they have to be recomputed after rows are added, moved or
 * resized; a move does this itself, while loading leaves the start columns at 0.
 */
#include "budget/import/import_layout.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vltjc {
namespace {

struct ImportLayoutLetter {
  char letter;
  std::string_view name;
};

constexpr std::array<ImportLayoutLetter, 12> kImportLayoutEstimateLetters{{
    {'C', "Cost Code"},
    {'T', "Type"},
    {'G', "Group Code"},
    {'D', "Description"},
    {'Q', "Quantity"},
    {'U', "Unit Name"},
    {'P', "Cost per Unit"},
    {'B', "Budget Amount"},
    {'S', "Subcontractor ID"},
    {'I', "Item ID"},
    {'Y', "Qty Update Source"},
    {'N', "Not Used"},
}};

constexpr std::array<ImportLayoutLetter, 9> kImportLayoutBillingLetters{{
    {'P', "Phase Number"},
    {'D', "Description"},
    {'A', "Contract Amount"},
    {'Q', "Quantity"},
    {'U', "Unit Name"},
    {'p', "Unit Price"},
    {'G', "GL Account"},
    {'R', "Retainage Percent"},
    {'N', "Not Used"},
}};

// Built from the letter table at compile time, so the names offered keep its order and a field
// added there appears here too. Static storage lets importFieldNames return a span that stays
// valid after the call.
constexpr auto kImportLayoutEstimateNames = [] {
  std::array<std::string_view, kImportLayoutEstimateLetters.size()> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kImportLayoutEstimateLetters[i].name;
  return names;
}();

constexpr auto kImportLayoutBillingNames = [] {
  std::array<std::string_view, kImportLayoutBillingLetters.size()> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kImportLayoutBillingLetters[i].name;
  return names;
}();

std::span<const ImportLayoutLetter> importLayoutLettersOf(ImportKind kind) {
  if (kind == ImportKind::Estimate) return kImportLayoutEstimateLetters;
  return kImportLayoutBillingLetters;
}

std::string_view importLayoutTrimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// One character that is not a digit voids the whole length: "05" gives 5, but "1x" gives 0 and not
// 1. The item itself stays, so the fields after it keep their places.
unsigned importLayoutLengthDigits(char tens, char units) {
  if (tens < '0' || tens > '9' || units < '0' || units > '9') return 0;
  return static_cast<unsigned>((tens - '0') * 10 + (units - '0'));
}

}  // namespace

std::span<const std::string_view> importFieldNames(ImportKind kind) {
  if (kind == ImportKind::Estimate) return kImportLayoutEstimateNames;
  return kImportLayoutBillingNames;
}

std::string_view importFieldName(ImportKind kind, char letter) {
  for (const ImportLayoutLetter& field : importLayoutLettersOf(kind))
    if (field.letter == letter) return field.name;
  return kNotUsedField;
}

// The name must match exactly, capitals included, or the field is saved as N and its content is no
// longer imported.
char importFieldLetter(ImportKind kind, std::string_view name) {
  for (const ImportLayoutLetter& field : importLayoutLettersOf(kind))
    if (field.name == name) return field.letter;
  return 'N';
}

std::vector<ImportLayoutItem> importLayoutItems(std::string_view layoutText) {
  const std::string_view text = importLayoutTrimmed(layoutText);
  std::vector<ImportLayoutItem> items;
  items.reserve(text.size() / 3);
  // One or two characters left over at the end are dropped: "C10T01D4" gives the items C10 and T01
  // only. Blanks are trimmed first, so a padded text yields no items from its padding.
  for (std::size_t at = 0; at + 3 <= text.size(); at += 3)
    items.push_back({text[at], importLayoutLengthDigits(text[at + 1], text[at + 2])});
  return items;
}

void LoadImportLayout(std::string_view layoutText, ImportKind kind, ImportLayout& layout) {
  std::size_t number = 0;
  for (const ImportLayoutItem& item : importLayoutItems(layoutText)) {
    ImportLayoutRow row;
    // Numbering starts at 1 whatever the list already holds, so loading into a list with rows
    // repeats numbers until NumberImportLayout runs.
    row.FQNUMBER = static_cast<std::uint8_t>(++number);
    row.FQFIELD = std::string(importFieldName(kind, item.letter));
    row.FQLENGTH = static_cast<std::uint8_t>(item.length);
    layout.push_back(std::move(row));
  }
}

void NumberImportLayout(ImportLayout& layout) {
  std::uint32_t position = 1;
  std::size_t number = 0;
  for (ImportLayoutRow& row : layout) {
    row.FQNUMBER = static_cast<std::uint8_t>(++number);
    row.FQPOSITION = position;
    // Lengths 10, 1 and 40 give the start columns 1, 11 and 12. A row of length 0 shares its start
    // column with the row after it.
    position += row.FQLENGTH;
  }
}

vlt::Result<std::string> SaveImportLayout(const ImportLayout& layout, ImportKind kind) {
  if (layout.size() > kMaxImportFields)
    return vlt::Error{"A layout holds at most " + std::to_string(kMaxImportFields) + " fields"};
  std::string text;
  text.reserve(layout.size() * 3);
  for (const ImportLayoutRow& row : layout) {
    // A length above 99 would not fail by itself below: 100 / 10 is 10, and '0' + 10 is a colon,
    // which importLayoutItems would read back as length 0.
    if (row.FQLENGTH > kMaxImportFieldLength)
      return vlt::Error{"Field " + std::to_string(row.FQNUMBER) + " is longer than " +
                        std::to_string(kMaxImportFieldLength) + " characters"};
    text += importFieldLetter(kind, row.FQFIELD);
    text += static_cast<char>('0' + row.FQLENGTH / 10);
    text += static_cast<char>('0' + row.FQLENGTH % 10);
  }
  return text;
}

std::size_t moveImportLayoutRow(ImportLayout& layout, std::size_t row, ImportLayoutMove move) {
  const std::size_t count = layout.size();
  if (row < 1 || row > count) return 0;
  const auto at = layout.begin() + static_cast<std::ptrdiff_t>(row - 1);
  std::size_t moved = row;
  switch (move) {
    case ImportLayoutMove::ToTop:
      // Rotating, unlike a swap with the first row, keeps the order of the others: row 4 of 1 2 3
      // 4 5 to the top gives 4 1 2 3 5.
      std::rotate(layout.begin(), at, at + 1);
      moved = 1;
      break;
    case ImportLayoutMove::Up:
      if (row > 1) std::iter_swap(at, at - 1), moved = row - 1;
      break;
    case ImportLayoutMove::Down:
      if (row < count) std::iter_swap(at, at + 1), moved = row + 1;
      break;
    case ImportLayoutMove::ToBottom:
      std::rotate(at, at + 1, layout.end());
      moved = count;
      break;
  }
  // Runs even when the row stayed where it was, so the numbers and start columns are current after
  // every call that names an existing row.
  NumberImportLayout(layout);
  return moved;
}

}  // namespace vltjc
