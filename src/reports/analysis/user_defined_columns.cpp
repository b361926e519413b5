/*
 * Settles what each column of a user-defined layout holds for each kind of row, on the page and in
 * the export. udPlacement turns the layout text into left edges, widths, heading lines and the
 * ordered column list that udExportRow later walks. For the page, udShown comes first: it tells
 * whether a band has the column and whether udText or udNumber supplies its value. Export cells
 * are chosen by a separate switch, so a change to udShown does not reach them. No state is kept
 * between calls.
 */
#include "reports/analysis/user_defined_columns.h"

#include "platform/runtime/text.h"
#include "reportdefs/column_designer.h"
#include "reports/analysis/export_cells.h"

namespace vltjc {

namespace {

// Catalogue positions of the columns (column_designer.h).
enum UdColumn : std::size_t {
  // Values count from 0 and index the catalogue directly, so this order must match it; a name put
  // in the middle would shift every column after it.
  kUdCode,
  kUdDesc,
  kUdEstQ,
  kUdQtd,
  kUdUnit,
  kUdRpt,
  kUdCalc,
  kUdOBud,
  kUdCBud,
  kUdRBud,
  kUdVar,
  kUdCost,
  kUdProj,
  kUdOver,
  kUdOvC,
  kUdTOU,
  kUdGLAcc,
  kUdVend,
  kUdCCost,
  kUdTCost
};

constexpr int kUdUnitWidth = 20;  // thousandths of an inch per unit of layout width
constexpr int kUdGap = 20;
constexpr std::size_t kUdHeadingLine = 256;
// Ungrouped, as the page prints them: a nine-digit total still fits a
// column of the designer's width.
constexpr std::string_view kUdAmountPicture = "n-_14.2";

bool udDetail(UdRowKind kind) {
  return kind == UdRowKind::Units || kind == UdRowKind::Vendor || kind == UdRowKind::Over;
}

bool udTotal(UdRowKind kind) {
  return kind == UdRowKind::Subtotal || kind == UdRowKind::Grand || kind == UdRowKind::ExtendedGrand;
}

// Null marks a column that is not an amount, which lets udNumber fall back to zero. The pointer
// leads into the caller's amounts and must not outlive them.
const Money* udAmountOf(std::size_t column, const UdAmounts& a) {
  switch (column) {
    case kUdOBud: return &a.original;
    case kUdCBud: return &a.current;
    case kUdRBud: return &a.remaining;
    case kUdVar: return &a.variance;
    case kUdCost: return &a.cost;
    case kUdProj: return &a.projected;
    case kUdOver: return &a.overrun;
    case kUdOvC: return &a.originalVsCurrent;
    case kUdTOU: return &a.overUnder;
    case kUdCCost: return &a.committed;
    case kUdTCost: return &a.total;
    default: return nullptr;
  }
}

std::optional<UdShown> udNumberShown(std::string picture) { return UdShown{false, std::move(picture)}; }
std::optional<UdShown> udTextShown() { return UdShown{true, {}}; }

// Hours and quantities: blank when zero where the row shows them as a guide
// only; the grand totals always show them, with two places in the
// extended footer.
std::optional<UdShown> udQuantityShown(UdRowKind kind, bool estimate) {
  switch (kind) {
    case UdRowKind::Units: return udNumberShown(estimate ? "n-_10.1b" : "n-_10.1");
    case UdRowKind::Subtotal: return udNumberShown(estimate ? "n-_10.1b" : "n-_10.1");
    case UdRowKind::CostType: return udNumberShown("n-_10.1b");
    case UdRowKind::Grand: return udNumberShown("n-_10.1");
    case UdRowKind::ExtendedGrand: return udNumberShown("n-_10.2");
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<UdShown> udShown(std::size_t column, UdRowKind kind) {
  const bool detail = udDetail(kind);
  switch (column) {
    case kUdCode: return detail ? udTextShown() : std::nullopt;
    case kUdDesc: return detail || kind == UdRowKind::CostType ? udTextShown() : std::nullopt;
    case kUdEstQ: return udQuantityShown(kind, true);
    case kUdQtd: return udQuantityShown(kind, false);
    case kUdUnit: return kind == UdRowKind::Vendor || kind == UdRowKind::Over ? std::nullopt : udTextShown();
    case kUdRpt: return detail ? udNumberShown("n3b") : std::nullopt;
    case kUdCalc:
      return kind == UdRowKind::CostType || kind == UdRowKind::ExtendedGrand ? std::nullopt : udNumberShown("n3");
    // An Over row shows words in place of the overrun, and udText answers for this column without
    // looking at the row kind, so ask udShown first.
    case kUdOver: return kind == UdRowKind::Over ? udTextShown() : udNumberShown(std::string(kUdAmountPicture));
    case kUdGLAcc:
    case kUdVend: return detail ? udTextShown() : std::nullopt;
    // The columns left are amounts, and they print in all row kinds.
    default: return udNumberShown(std::string(kUdAmountPicture));
  }
}

std::string udText(std::size_t column, const UdRow& row) {
  switch (column) {
    case kUdCode: return row.code;
    case kUdDesc:
      return row.kind == UdRowKind::CostType ? vlt::cut(row.description, 25) : vlt::cut(row.description, 30);
    case kUdUnit:
      // A cost type's hourly rate prints in the unit cell; there is no column of its own for it.
      if (row.kind == UdRowKind::CostType) return row.hourlyRate;
      return udTotal(row.kind) ? "Hours" : row.unitName;
    case kUdOver: return "OVER PAID";
    case kUdGLAcc: return row.account;
    case kUdVend: return row.vendor;
    default: return {};
  }
}

vlt::Decimal udNumber(std::size_t column, const UdRow& row) {
  switch (column) {
    case kUdEstQ: return row.estimate;
    case kUdQtd: return row.toDate;
    case kUdRpt: return row.reported;
    case kUdCalc: return row.percent;
    default: {
      const Money* amount = udAmountOf(column, row.amounts);
      return amount ? amount->value() : vlt::Decimal();
    }
  }
}

std::optional<UdPlaced> UdPlacement::find(std::size_t column) const {
  std::optional<UdPlaced> found;
  // The loop runs on past the first match so that the last place of a repeated code wins.
  for (const UdPlaced& cell : placed)
    if (cell.column == column) found = cell;
  return found;
}

UdPlacement udPlacement(std::string_view layout) {
  UdPlacement placement;
  int x = 0;
  // The cut comes after each join, so once 256 characters are reached further headings are lost,
  // though their columns are still placed and exported.
  const auto append = [](std::string& line, std::string_view heading) {
    line = vlt::cut(vlt::clip(line) + std::string(heading) + "\t", kUdHeadingLine);
  };
  for (const LayoutCell& cell : layoutCells(layout)) {
    const int width = cell.width * kUdUnitWidth;
    if (const std::optional<std::size_t> column = catalogueColumnOf(cell.code)) {
      placement.placed.push_back({*column, x, width});
      placement.exported.push_back(*column);
      const CatalogueColumn& entry = userDefinedColumnCatalogue()[*column];
      append(placement.headingLine1, entry.exportTop);
      append(placement.headingLine2, entry.exportBottom);
    }
    // The room is added outside the test, so unknown codes also push later columns right. Widths
    // 30 and 10 give cells at x 0 and 620, 600 and 200 wide, and leave x at 840.
    x += width + kUdGap;
  }
  return placement;
}

namespace {

std::string udExportCell(std::size_t column, const UdRow& row) {
  const bool detail = udDetail(row.kind);
  switch (column) {
    case kUdCode: return detail ? exportText(row.code) : std::string();
    case kUdDesc:
      if (detail) return exportText(row.description);
      // The leading tab makes an empty cell before the label, so such a row has one cell more than
      // the layout.
      return row.labelTakesTwoCells ? "\t" + exportText(row.label) : exportText(row.label);
    case kUdEstQ:
    case kUdQtd:
      if (row.kind == UdRowKind::Vendor || row.kind == UdRowKind::Over) return {};
      return exportNumber(udNumber(column, row), "n-10.1");
    case kUdUnit:
      if (row.kind == UdRowKind::Vendor) return {};
      if (row.kind == UdRowKind::Units || row.kind == UdRowKind::Over) return exportText(row.unitName);
      return exportText(udText(column, row));
    case kUdRpt: return detail ? exportNumber(row.reported, "n3") : std::string();
    // The extended grand line exports its percent although udShown gives it no control on the
    // page.
    case kUdCalc: return row.kind == UdRowKind::CostType ? std::string() : exportNumber(row.percent, "n3");
    case kUdGLAcc:
    case kUdVend: return detail ? exportText(udText(column, row)) : std::string();
    // An Over row exports its overrun amount here, where the page prints words.
    default: return exportAmount(udNumber(column, row));
  }
}

}  // namespace

std::string udExportRow(const UdPlacement& placement, const UdRow& row) {
  std::string out;
  for (const std::size_t column : placement.exported) out += udExportCell(column, row) + "\t";
  return out;
}

}  // namespace vltjc
