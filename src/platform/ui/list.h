// Lists: rows in columns, one of them highlighted.
//
// A list shows the rows its RowSource gives (row_source.h) in its columns;
// each column has a header, a width, an alignment, a picture for numbers,
// dates and times, and may show only the cell's icon. Each cell carries its own
// four colours; stripe() gives rows at even positions a background of their own
// where the row sets none ("odd rows the list's default, even rows the
// button-face colour"). The selection is the highlighted row, from 1 (0 when
// the list is empty); it stays within the rows the source has. A list whose
// page scrolled away from its highlighted row highlights none of the page
// (selection 0) until a row is selected again.
//
// A list whose rows come from a view shows only a page of them (the rows a
// person sees); the source moves the page (view_source.h). Rows are read when
// the window is drawn, on the session's thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/picture.h"
#include "platform/ui/control.h"
#include "platform/ui/row_source.h"

namespace vlt::ui {

struct Column {
  Column(std::string header, int width, std::string picture = {}, char align = 'L')
      : header(std::move(header)), width(width), align(align), picture(std::move(picture)) {}
  // A column that shows each cell's icon and no text.
  static Column icon(std::string header, int width) {
    Column column(std::move(header), width);
    column.iconOnly = true;
    return column;
  }
  // The column stands under a heading shared by the neighbours that name the
  // same one ("Wage Rates" over "Regular" and "Overtime").
  Column& under(std::string heading) {
    group = std::move(heading);
    return *this;
  }

  std::string header;
  int width = 0;
  char align = 'L';  // 'L', 'R', 'C'
  std::string picture;
  bool iconOnly = false;
  int sorted = 0;  // the list is sorted by this column: 1 ascending, -1 descending
  std::string group;  // the heading over this column and its like-headed neighbours; empty for none
};

class List : public ControlOf<List> {
 public:
  List(Placement where, std::vector<Column> columns, const RowSource* rows);

  const RowSource* rows() const { return rows_; }
  List& setRows(const RowSource* rows);
  const std::vector<Column>& columns() const { return columns_; }
  List& addColumn(Column column);
  // No columns: a list whose columns follow a changing layout builds them
  // again.
  List& clearColumns();
  // Column `position` (1-based) gets a new header ("the project-manager
  // column's header becomes the company's caption").
  List& setHeader(int position, std::string header);
  // Column `position` (1-based) gets a new width; 0 hides it.
  List& setWidth(int position, int width);
  // Marks the column (1-based) the rows are sorted by, 0 for none; the
  // direction is 1 ascending or -1 descending.
  List& markSorted(int position, int direction = 1);
  List& stripe(Color evenRows);

  std::size_t count() const { return rows_ ? rows_->count() : 0; }
  std::size_t selection() const;
  // Highlights row `position`, kept within the rows there are.
  List& select(std::size_t position);
  // No row of the page is highlighted: the highlighted record lies off the
  // page the list shows.
  List& highlightOffPage();
  bool highlightIsOffPage() const { return offPage_; }

  // A cell's text as the list shows it.
  std::string cellText(const Cell& cell, std::size_t column) const;

  bool focusable() const override { return true; }
  void describe(ControlSnapshot& out) const override;

 private:
  Column& column(int position);

  std::vector<Column> columns_;
  std::vector<std::optional<Picture>> pictures_;
  const RowSource* rows_;
  Color stripe_;
  std::size_t selection_ = 1;
  bool offPage_ = false;
};

}  // namespace vlt::ui
