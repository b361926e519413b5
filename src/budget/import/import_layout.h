// The field layout of an import source: which field stands in which place of
// a line of the file, and how wide it is in a fixed-position file.
//
// A source keeps its layout as text (JCL.Layout): one three-character item
// per field, the field letter and its length as two digits ("C10T01D40").
// The source forms edit it as ImportLayoutQ, one row per field with the
// content name the forms show. Two kinds of source share the mechanism with
// letters of their own; billing-phase letters are case-sensitive (P is the
// phase number, p the unit price). A letter the kind does not know reads as
// "Not Used" and is written back as N with its length.
//
// This file needs only the run time, so that the fuzz targets can take it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/result.h"

namespace vltjc {

enum class ImportKind { Estimate, BillingPhase };

inline constexpr std::string_view kBudgetImportKind = "Budget Import";
inline constexpr std::string_view kBillingPhaseImportKind = "Billing Phase Import";
inline constexpr std::string_view kNotUsedField = "Not Used";
// The layout text holds 500 characters: 166 items of three.
inline constexpr std::size_t kMaxImportFields = 166;
// Two digits per length in the layout text.
inline constexpr unsigned kMaxImportFieldLength = 99;

// One row of ImportLayoutQ. The start column is computed (NumberImportLayout)
// and wide enough for any layout the text can hold.
struct ImportLayoutRow {
  std::uint8_t FQNUMBER = 0;
  std::string FQFIELD;
  std::uint8_t FQLENGTH = 0;
  std::uint32_t FQPOSITION = 0;
  friend bool operator==(const ImportLayoutRow&, const ImportLayoutRow&) = default;
};
using ImportLayout = std::vector<ImportLayoutRow>;

// One item of the layout text as it stands: the letter (not mapped to a
// name) and its length. The line splitter walks these.
struct ImportLayoutItem {
  char letter = 'N';
  unsigned length = 0;
};

// The content names of a kind in the order the item form offers them.
std::span<const std::string_view> importFieldNames(ImportKind kind);
// "Not Used" for a letter the kind does not know.
std::string_view importFieldName(ImportKind kind, char letter);
// 'N' for a name the kind does not know.
char importFieldLetter(ImportKind kind, std::string_view name);

// The items of a layout text: as many as whole items in the text without
// trailing blanks. A length that is not two digits reads as 0.
std::vector<ImportLayoutItem> importLayoutItems(std::string_view layoutText);

// Appends one row per item of the text (numbered 1..n, start columns not yet
// computed); the caller has emptied the list when it wants only these.
void LoadImportLayout(std::string_view layoutText, ImportKind kind, ImportLayout& layout);
// Numbers the rows 1..n in list order and computes their start columns: the
// first starts at 1, each next one where the one before ends.
void NumberImportLayout(ImportLayout& layout);
// The layout text of the rows in list order. A list the text cannot hold
// (more than 166 rows, a length above 99) is an error and gives no text.
vlt::Result<std::string> SaveImportLayout(const ImportLayout& layout, ImportKind kind);

enum class ImportLayoutMove { ToTop, Up, Down, ToBottom };
// Moves the row at position `row` (1-based) and renumbers the list. Returns
// the row's new position, the same one when the move does not apply (Up on
// the first row, Down on the last) and 0 when there is no such row.
std::size_t moveImportLayoutRow(ImportLayout& layout, std::size_t row, ImportLayoutMove move);

}  // namespace vltjc
