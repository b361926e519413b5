/*
 * Turns a stored layout string into two lists of columns and back again. The constructor fills the
 * available list with the whole catalogue, then moves the columns the layout names to the used
 * list. add() and remove() carry single columns across, the move methods reorder the used list,
 * and layout() and sampleHeading() read that list from top to bottom. Between public calls a
 * catalogue column is in exactly one of the lists, the available list is in catalogue order, and a
 * used column's position is its row plus 1.
 */
#include "reportdefs/column_designer.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "platform/runtime/text.h"

namespace vltjc {

namespace {

// The order matters: DesignerColumn keeps a column's place here as a number counted from 1, and
// the available list is sorted by it. Codes must be unique, at most 5 characters long and without
// trailing blanks, and widths at most two digits, or they would not fit a layout cell and be found
// again by their code.
constexpr std::array<CatalogueColumn, 20> kColumnCatalogue{{
    {"Cost Code", "Code", 25, "Cost Code", "", "Cost Code", "", "Cost Code"},
    {"Description", "Desc", 60, "Description", "", "Description", "", "Description"},
    {"Estimated Quantity", "EstQ", 20, "Est. Quantity", "Est.", "Quantity", "Est.", "Quantity"},
    {"Quantity To-Date", "QTD", 20, "Quantity To-Date", "Quantity", "To-Date", "Quantity", "To-Date"},
    {"Unit Name", "Unit", 15, "Unit Name", "Unit", "Name", "Unit", "Name"},
    {"Reported % Complete", "Rpt%", 12, "Rep. % Comp.", "Rpt.", "%", "Rep.", "% Comp."},
    {"Calculated % Complete", "Calc%", 12, "Calc. % Comp.", "Calc.", "%", "Calc", "% Comp."},
    {"Original Budget", "OBud", 28, "Original Budget", "Original", "Budget", "Original", "Budget"},
    {"Current Budget", "CBud", 28, "Current Budget", "Current", "Budget", "Current", "Budget"},
    {"Remaining Budget", "RBud", 28, "Remaining Budget", "Remaining", "Budget", "Remaining", "Budget"},
    {"Current Variance", "Var", 28, "Current Variance", "Current", "Variance", "Current", "Variance"},
    {"Cost To-Date", "Cost", 28, "Actual Cost to-Date", "Actual", "Cost to-Date", "Actual Cost", "To-Date"},
    {"Projected Cost", "Proj", 28, "Projected Cost", "Projected", "Cost", "Projected", "Cost"},
    {"Projected Overrun", "Over", 28, "Projected Overrun", "Projected", "Overrun", "Projected", "Overrun"},
    {"Original vs Current", "OvC", 28, "Original vs. Current", "Original vs.", "Current", "Original vs.", "Current"},
    {"TotalOverUnder", "TOU", 28, "Total Over/Under", "Total", "Over/Under", "Total", "Over/Under"},
    {"Account Number", "GLAcc", 28, "Account Number", "Account", "Number", "Account", "Number"},
    {"Vendor", "Vend", 60, "Vendor", "Vendor", "Information", "Vendor", "Information"},
    {"Committed Costs", "CCost", 28, "Committed Costs", "Committed", "Costs", "Committed", "Costs"},
    {"Total Costs (Actual + Committed)", "TCost", 28, "Total Costs", "Total", "Costs", "Total", "Costs"},
}};

// Two width digits and five code characters. layout() writes the same sizes in its format string,
// so both must change together.
constexpr std::size_t kLayoutCell = 7;
// Must stay above any real position. With 20 catalogue columns, each used at most once, those end
// at 20.
constexpr int kParkedPosition = 200;
constexpr int kFirstCaptionX = 20;

// The width of a cell: its two digits, 0 when they are not digits.
int cellWidth(std::string_view cell) {
  // "60" gives 6 after the first digit, then 6 * 10 + 0 = 60. A blank-padded " 5" fails on its
  // first character and gives 0, not 5.
  int width = 0;
  for (const char c : cell.substr(0, 2)) {
    if (c < '0' || c > '9') return 0;
    width = width * 10 + (c - '0');
  }
  return width;
}

}  // namespace

std::span<const CatalogueColumn> userDefinedColumnCatalogue() { return kColumnCatalogue; }

std::optional<std::size_t> catalogueColumnOf(std::string_view code) {
  // The catalogue codes have no trailing blanks, so clipping the wanted code is enough for a plain
  // comparison; a blank code matches none of them.
  const std::string wanted = vlt::clip(code);
  for (std::size_t i = 0; i < kColumnCatalogue.size(); ++i)
    if (kColumnCatalogue[i].code == wanted) return i;
  return std::nullopt;
}

std::vector<LayoutCell> layoutCells(std::string_view layout) {
  std::vector<LayoutCell> cells;
  // A cell needs at least one character after its width, so a tail of one or two characters is
  // ignored. The last cell may be shorter than 7 when its padding was cut off: "28OBud" still
  // gives width 28 and code "OBud".
  for (std::size_t at = 0; at + 2 < layout.size(); at += kLayoutCell) {
    const std::string_view cell = layout.substr(at, kLayoutCell);
    std::string code = vlt::clip(cell.substr(2));
    // Ends the whole scan, not just this cell: the blank rest of a fixed-length field gives no
    // cells, and neither does anything after a gap.
    if (code.empty()) break;
    cells.push_back({cellWidth(cell), std::move(code)});
  }
  return cells;
}

ColumnDesigner::ColumnDesigner(std::string_view layout) {
  for (std::size_t i = 0; i < kColumnCatalogue.size(); ++i)
    available_.push_back(DesignerColumn{i + 1, kColumnCatalogue[i].width, 0});
  // Only a blank layout brings in the default. One that has text but no known code leaves the used
  // list empty.
  if (vlt::clip(layout).empty()) layout = kDefaultColumnLayout;
  for (const LayoutCell& cell : layoutCells(layout)) {
    // Searching the available list instead of the catalogue is what drops repeats: a column taken
    // by an earlier cell is no longer there. "25Code 30Code " therefore uses the column once, at
    // width 25.
    const auto found = std::find_if(available_.begin(), available_.end(),
                                    [&cell](const DesignerColumn& c) { return c.column().code == cell.code; });
    if (found == available_.end()) continue;
    // Copied before the erase below, which invalidates the iterator.
    DesignerColumn used = *found;
    used.width = cell.width;
    used.position = static_cast<int>(used_.size()) + 1;
    used_.push_back(used);
    available_.erase(found);
  }
}

std::string ColumnDesigner::layout() const {
  std::string out;
  // Width 25 and code "Code" become "25Code " with one padding blank. Widths come from two digits
  // or from the catalogue, so a cell is always 7 characters long, and all 20 columns take 140.
  for (const DesignerColumn& c : used_) out += fmt::format("{:02d}{:<5}", c.width, c.column().code);
  return out;
}

bool ColumnDesigner::add(std::size_t availableRow) {
  if (availableRow >= available_.size()) return false;
  DesignerColumn column = available_[availableRow];
  available_.erase(available_.begin() + static_cast<std::ptrdiff_t>(availableRow));
  // Sets the catalogue width again, so the width does not depend on what the column had before.
  column.width = column.column().width;
  // The column goes to the end, so the other positions stay valid and no renumbering is needed.
  column.position = static_cast<int>(used_.size()) + 1;
  used_.push_back(column);
  return true;
}

bool ColumnDesigner::remove(std::size_t usedRow) {
  if (usedRow >= used_.size()) return false;
  DesignerColumn column = used_[usedRow];
  used_.erase(used_.begin() + static_cast<std::ptrdiff_t>(usedRow));
  // A width that came from a loaded layout is lost here; adding the column again gives it the
  // catalogue width.
  column.width = column.column().width;
  column.position = 0;
  available_.push_back(column);
  // Puts the column back in its catalogue place instead of leaving it at the end of the list.
  std::sort(available_.begin(), available_.end(), [](const DesignerColumn& a, const DesignerColumn& b) {
    return a.cataloguePosition < b.cataloguePosition;
  });
  // Closes the gap the column left: positions 1, 2, 4 become 1, 2, 3. moveTo() relies on positions
  // without gaps.
  renumber();
  return true;
}

void ColumnDesigner::renumber() {
  for (std::size_t i = 0; i < used_.size(); ++i) used_[i].position = static_cast<int>(i) + 1;
}

// Both rows must be in the used list; the callers check that. Moving row 3 to row 1 of four
// columns turns position 4 into 2: the columns at 2 and 3 step down to 3 and 4, the moved one
// takes the free 2, and the sort brings the vector into that order.
std::size_t ColumnDesigner::moveTo(std::size_t from, std::size_t to) {
  if (from == to) return from;
  const int oldPosition = static_cast<int>(from) + 1;
  const int newPosition = static_cast<int>(to) + 1;
  used_[from].position = kParkedPosition;
  for (DesignerColumn& c : used_) {
    if (c.position == kParkedPosition) continue;
    // Only the columns between the old and the new place shift, by one towards the place left
    // free; those outside the range keep their numbers.
    if (newPosition < oldPosition && c.position >= newPosition && c.position < oldPosition) ++c.position;
    if (newPosition > oldPosition && c.position > oldPosition && c.position <= newPosition) --c.position;
  }
  used_[from].position = newPosition;
  std::stable_sort(used_.begin(), used_.end(),
                   [](const DesignerColumn& a, const DesignerColumn& b) { return a.position < b.position; });
  return to;
}

std::optional<std::size_t> ColumnDesigner::moveUp(std::size_t usedRow) {
  if (usedRow >= used_.size()) return std::nullopt;
  // Row 0 is answered here because usedRow - 1 would wrap around in the unsigned type.
  return usedRow == 0 ? usedRow : moveTo(usedRow, usedRow - 1);
}

std::optional<std::size_t> ColumnDesigner::moveDown(std::size_t usedRow) {
  if (usedRow >= used_.size()) return std::nullopt;
  return usedRow + 1 == used_.size() ? usedRow : moveTo(usedRow, usedRow + 1);
}

std::optional<std::size_t> ColumnDesigner::moveToTop(std::size_t usedRow) {
  if (usedRow >= used_.size()) return std::nullopt;
  return moveTo(usedRow, 0);
}

std::optional<std::size_t> ColumnDesigner::moveToBottom(std::size_t usedRow) {
  if (usedRow >= used_.size()) return std::nullopt;
  return moveTo(usedRow, used_.size() - 1);
}

std::vector<HeadingCaption> ColumnDesigner::sampleHeading() const {
  std::vector<HeadingCaption> captions;
  int x = kFirstCaptionX;
  // With the default layout the first captions start at 20, 20 + 25 = 45 and 45 + 60 = 105.
  for (const DesignerColumn& c : used_) {
    captions.push_back({c.column().heading, x});
    x += c.width;
  }
  return captions;
}

}  // namespace vltjc
