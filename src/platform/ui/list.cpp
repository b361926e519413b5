/*
 * Keeps a list's columns, their parsed pictures and its highlight, and turns the rows of a source
 * into cell text for a snapshot. columns_ and pictures_ run in parallel, so a column is added to
 * or cleared from both. The row source is not owned and its rows are not cached: the count is
 * asked again whenever the selection is read, and describe() fetches the rows afresh.
 */
#include "platform/ui/list.h"

#include <stdexcept>

#include "platform/runtime/text.h"

namespace vlt::ui {

List::List(Placement where, std::vector<Column> columns, const RowSource* rows)
    : ControlOf(where, ControlKind::List, {}), rows_(rows) {
  for (Column& column : columns) addColumn(std::move(column));
}

List& List::clearColumns() {
  columns_.clear();
  pictures_.clear();
  return *this;
}

List& List::addColumn(Column column) {
  // A column without a picture still takes a slot, so both vectors share one index. A picture that
  // does not parse throws before either vector has grown.
  if (column.picture.empty()) {
    pictures_.emplace_back();
  } else {
    Result<Picture> picture = Picture::parse(column.picture);
    if (!picture) throw std::invalid_argument("list column \"" + column.header + "\": " + picture.error().message);
    pictures_.emplace_back(*picture);
  }
  columns_.push_back(std::move(column));
  return *this;
}

List& List::setRows(const RowSource* rows) {
  rows_ = rows;
  return *this;
}

List& List::setHeader(int position, std::string header) {
  column(position).header = std::move(header);
  return *this;
}

List& List::setWidth(int position, int width) {
  column(position).width = width;
  return *this;
}

Column& List::column(int position) {
  if (position < 1 || position > static_cast<int>(columns_.size()))
    throw std::out_of_range("the list has no column " + std::to_string(position));
  return columns_[static_cast<std::size_t>(position - 1)];
}

List& List::markSorted(int position, int direction) {
  if (position < 0 || position > static_cast<int>(columns_.size()))
    throw std::out_of_range("the list has no column " + std::to_string(position));
  // The other columns lose their mark in the same loop; position 0 matches no column and so clears
  // them all.
  for (std::size_t c = 0; c < columns_.size(); ++c)
    columns_[c].sorted = static_cast<int>(c) + 1 == position ? (direction < 0 ? -1 : 1) : 0;
  return *this;
}

List& List::stripe(Color evenRows) {
  stripe_ = evenRows;
  return *this;
}

std::size_t List::selection() const {
  const std::size_t rows = count();
  if (rows == 0 || offPage_) return 0;
  // Clamped on reading, since the source may have shrunk after select(): a stored 9 over 4 rows
  // reads as 4, and selection_ itself stays 9.
  return selection_ < 1 ? 1 : (selection_ > rows ? rows : selection_);
}

List& List::select(std::size_t position) {
  offPage_ = false;
  selection_ = position;
  // offPage_ has to be cleared before this call, or selection() would answer 0. With no rows 0 is
  // stored, which reads as row 1 once there are some.
  selection_ = selection();
  return *this;
}

List& List::highlightOffPage() {
  offPage_ = true;
  return *this;
}

std::string List::cellText(const Cell& cell, std::size_t column) const {
  if (column < columns_.size() && columns_[column].iconOnly) return {};
  const std::optional<Picture>* picture = column < pictures_.size() ? &pictures_[column] : nullptr;
  if (const auto* number = std::get_if<Decimal>(&cell.value)) {
    if (!picture || !*picture) return number->toString();
    Result<std::string> text = (*picture)->format(*number);
    // A number its picture cannot format shows blank, whereas text in the same position falls back
    // to itself.
    return text ? trimmed(*text) : std::string();
  }
  const std::string& text = std::get<std::string>(cell.value);
  if (!picture || !*picture) return text;
  Result<std::string> shown = (*picture)->format(text);
  return shown ? trimmed(*shown) : text;
}

void List::describe(ControlSnapshot& out) const {
  Control::describe(out);
  for (const Column& column : columns_)
    out.columns.push_back(
        {column.header, column.width, column.align, column.picture, column.iconOnly, column.sorted, column.group});
  out.selection = static_cast<int>(selection());
  if (rows_) out.place = rows_->place();
  const std::size_t rows = count();
  // rows_ needs no null check in the loop, because count() is 0 without a source.
  for (std::size_t position = 1; position <= rows; ++position) {
    const Row row = rows_->row(position);
    std::vector<CellSnapshot> cells;
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      const Cell& cell = row.cells[c];
      CellSnapshot shown{cellText(cell, c), cell.icon, cell.colors, cell.font};
      if (stripe_ && position % 2 == 0 && !shown.colors.background) shown.colors.background = stripe_;
      cells.push_back(std::move(shown));
    }
    out.rows.push_back(std::move(cells));
  }
}

}  // namespace vlt::ui
