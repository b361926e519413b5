// Rows of a list: what a list shows, and where it gets them.
//
// A list asks its RowSource how many rows there are and for the row at a
// position; the source decides what each row holds: one cell per column with a
// value (text, or a number the column's picture formats), an icon and the four
// colours. A queue of records serves through QueueSource; views over tables
// implement the same interface, so a list never knows where its rows live.
//
// Rows are read on the user session's thread only (a view reads into that
// thread's record buffers), when the window is drawn.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/runtime/decimal.h"
#include "platform/runtime/queue.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/style.h"

namespace vlt::ui {

using CellValue = std::variant<std::string, Decimal>;

struct Cell {
  Cell() = default;
  Cell(CellValue value, std::string icon = {}, Colors colors = {})
      : value(std::move(value)), icon(std::move(icon)), colors(colors) {}

  CellValue value;
  std::string icon;  // "~checkon.ico"; empty for none
  Colors colors;
  std::optional<Font> font;  // the cell's style; none: the list's font
};

struct Row {
  std::vector<Cell> cells;
};

class RowSource {
 public:
  virtual ~RowSource() = default;
  virtual std::size_t count() const = 0;
  // The row at a position from 1 to count().
  virtual Row row(std::size_t position) const = 0;
  // Where rows 1 to count() stand among all the rows the source walks
  // (count() may be a page of them); none when the source cannot say.
  virtual std::optional<ListPlace> place() const { return ListPlace{0, static_cast<std::int64_t>(count())}; }
};

// The records of a queue, each turned into a row by a function. The queue
// must outlive the source.
template <class R>
class QueueSource : public RowSource {
 public:
  QueueSource(const Queue<R>& queue, std::function<Row(const R&)> toRow) : queue_(queue), toRow_(std::move(toRow)) {}
  std::size_t count() const override { return queue_.records(); }
  Row row(std::size_t position) const override {
    const R* record = queue_.get(position);
    return record ? toRow_(*record) : Row{};
  }

 private:
  const Queue<R>& queue_;
  std::function<Row(const R&)> toRow_;
};

}  // namespace vlt::ui
