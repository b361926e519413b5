// Rows of a list read from a view: the page a person sees, and nothing more.
//
// A ViewSource reads a View (a primary file and its joined files) through the
// view's own paging and keeps only the page the list shows. For each row it
// reads, the record buffers hold that row: a format function of the owner
// turns the buffers into the row as shown. Besides that, the source keeps the
// row's order values and the positions of its records, which is all it needs
// to find the row again.
//
// The page moves in the view's order: to the start or the end, to the first
// row at or after the buffers' values of the order's columns (a locator),
// around the record in the buffers, again from its first row, or by a number
// of rows. Each move sets the view afresh from the values kept for a row, so
// rows other stations added or removed show at the next move; a row that has
// gone is passed over and the next one takes its place. Rows of equal order
// values follow in record order, and a move finds its row among them by the
// record positions.
//
// Each move returns the row to highlight (1-based, 0 for an empty page).
// scroll() is the one move that leaves the highlight on its record: the page
// moves (as the wheel moves it) and may no longer hold the highlighted row,
// which the source then keeps aside (its order values and positions) until a
// move places the highlight again; backToHighlight() returns the page to it.
// A failing read empties the page; error() tells why (the run time's code,
// which is also the thread's last error). A row holding a stored value out of
// its field's range is passed over: the list shows the others.
//
// load(row) reads the records of a page row again into the buffers, which
// makes them the file managers' current records: update() and remove() then
// act on them. The owner makes a new View when the set-up changes (order,
// ranges, filters) and hands it over with the order's leading columns, the
// same columns the view sorts by.
//
// The page's place among all the view's rows (place()) is counted by the
// store: the number of rows once per set-up and per refresh, the rows before
// the page when a move lands somewhere new (a locator, around a record, a
// refresh); moves by rows and to the ends follow from what they read. A
// page that is not full holds the whole view and is its own count. A filter
// in code is not asked by the store: under one, a view longer than a page
// counts the rows the filter passes over too, and rows a move reads are
// counted again after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/data/view.h"
#include "platform/ui/row_source.h"

namespace vlt::ui {

// A file of the view with its record buffer: the primary first, then the
// joined files in the order they were joined.
struct ViewFile {
  data::FileBase* file = nullptr;
  void* record = nullptr;
};

// A leading column of the view's order: a field of one of the files.
struct OrderColumn {
  int file = 0;
  int field = 0;
  bool descending = false;
  bool nocase = false;
};

class ViewSource : public RowSource {
 public:
  ViewSource(std::vector<ViewFile> files, std::function<Row()> format, std::size_t pageSize);
  ~ViewSource() override;

  void setView(std::unique_ptr<data::View> view, std::vector<OrderColumn> order);

  std::size_t count() const override { return page_.size(); }
  Row row(std::size_t position) const override;
  std::optional<ListPlace> place() const override { return place_; }

  std::size_t toStart();
  std::size_t toEnd();
  // The page starts at the first row at or after the buffers' order values
  // (or ends with the last rows, when fewer follow).
  std::size_t locate();
  // The buffers' record in row `index` of the page, as near as the view allows.
  std::size_t around(std::size_t index);
  // The page read again from its first row; the highlight stays at `index`.
  std::size_t refresh(std::size_t index);
  // The highlight moved by `rows` from `index`, the page following it (back
  // to the highlight first when the page scrolled away from it).
  std::size_t move(std::size_t index, int rows);
  // The page moved by `rows` (down when positive), stopping at either end of
  // the view (at the end with a full page); the highlight, at page row
  // `index` or off the page already, stays on its record. Returns its row on
  // the new page, or 0 when the page does not hold it.
  std::size_t scroll(std::size_t index, int rows);
  // The page scrolled away from the highlighted row.
  bool highlightOffPage() const { return offPage_.has_value(); }
  // The page around the highlighted row again, the row where it stood when
  // the page scrolled away (the row after it when it has gone meanwhile).
  std::size_t backToHighlight();
  // A row of the page is highlighted again (picked): the one kept aside is
  // let go.
  void forgetOffPage() { offPage_.reset(); }

  [[nodiscard]] int load(std::size_t row);
  // Reads the records of the highlighted row kept aside while the page is
  // scrolled away from it (0 with nothing to read when it is not).
  [[nodiscard]] int loadOffPage();
  // Formats a page row again from the buffers, which hold it (after load()).
  void reformat(std::size_t row);
  // The record positions of a page row, one per file.
  const std::vector<std::int64_t>& positions(std::size_t row) const;

  int error() const { return error_; }
  // Rows the view has handed this source since it was made.
  std::uint64_t rowsRead() const { return rowsRead_; }

 private:
  struct PageRow {
    Row shown;
    std::vector<data::Value> order;
    std::vector<std::int64_t> positions;  // empty: order values only (a locator)
  };

  // The highlighted row while the page is scrolled away from it, and the
  // page row it stood in.
  struct OffPage {
    PageRow row;
    std::size_t index = 1;
  };

  PageRow fromBuffers(bool withPositions) const;
  // The page with `anchor`'s record in row `index`, as near as the view allows.
  std::size_t aroundRow(const PageRow& anchor, std::size_t index);
  // Moves the page by `rows` rows; returns how far its first row moved (down
  // when positive).
  std::int64_t shift(int rows);
  [[nodiscard]] int loadPositions(const std::vector<std::int64_t>& at);
  void putOrder(const std::vector<data::Value>& values);
  bool sameOrder(const std::vector<data::Value>& a, const std::vector<data::Value>& b) const;
  // Up to `limit` rows from `anchor` on (forwards or backwards), the anchor
  // row itself only when `inclusive`; nullptr starts at an end of the view.
  std::vector<PageRow> read(const PageRow* anchor, bool forward, bool inclusive, std::size_t limit);
  std::size_t place(std::vector<PageRow> before, std::vector<PageRow> from, std::size_t wantBefore);
  std::size_t empty();
  std::size_t afterTheEnd();
  // The place after a move: `before` rows ahead of the page when the move
  // knows it, else counted.
  void measure(std::optional<std::int64_t> before = std::nullopt, bool fromEnd = false);
  // The rows before the page once it moved by `shift` rows, when known.
  std::optional<std::int64_t> after(std::int64_t shift) const;

  std::vector<ViewFile> files_;
  std::function<Row()> format_;
  std::size_t pageSize_;
  std::unique_ptr<data::View> view_;
  std::vector<OrderColumn> order_;
  std::vector<PageRow> page_;
  int error_ = 0;
  std::uint64_t rowsRead_ = 0;
  std::optional<std::int64_t> total_;  // the view's rows, counted once per set-up and refresh
  std::optional<ListPlace> place_;
  std::optional<OffPage> offPage_;
};

}  // namespace vlt::ui
