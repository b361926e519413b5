// A position in the order of a query, moved one row at a time.
//
// The cursor reads pages through the connection and hands out their rows one
// by one; it keeps no statement open between calls, so the thread may write
// between two rows, and other connections are never held up by a walk. The
// first page is small, so "position, then read one" costs little; pages then
// grow, so a long walk makes few round trips. Its owner says how small: a
// file walk mostly stops after a few records, a view mostly reads its whole
// range.
//
// It starts at the beginning of the order (next() gives the first row,
// previous() the last), or at given values of the order's leading terms
// (next() gives the first row at or after them, previous() the last row at or
// before them). Once on a row, next() and previous() give the rows strictly
// after and before it. A page is read at one moment: rows that other
// connections add or remove show from the next page on, while the thread's
// own writes to a table of the walk make the walk read afresh from its
// current row at the next step, so a loop that adds or removes records sees
// its own changes. Past the end, previous() gives the last row again.
#pragma once

#include <memory>
#include <vector>

#include "platform/data/backend.h"

namespace vlt::data {

class Cursor {
 public:
  static constexpr int kFirstPage = 8;
  explicit Cursor(int firstPage = kFirstPage) : firstPage_(firstPage) {}

  void setQuery(std::shared_ptr<const Query> query);
  // The rows of the first page of the next walks (at least one).
  void setFirstPage(int rows) { firstPage_ = rows > 0 ? rows : 1; }

  void toStart();
  void toValues(std::vector<Value> values);
  void stop();  // no position: the next step finds nothing

  // Moves one row; found tells whether there was one. The row is then
  // page()->row(row(), source) until the next step.
  Status step(Connection& connection, bool backward, bool& found);

  const std::shared_ptr<const RowSet>& page() const { return page_; }

  // Every write of the thread tells the cursors of the thread which table
  // changed; nullptr means any table (a rolled-back transaction).
  static void noteWrite(const TableDef* table);
  std::size_t row() const { return row_; }

 private:
  enum class Mode { Idle, Start, Values, OnRow, PastEnd };

  std::vector<Value> orderValues(const RowSet& rows, std::size_t row) const;
  bool pageOutdated();

  std::shared_ptr<const Query> query_;
  Mode mode_ = Mode::Idle;
  std::vector<Value> from_;  // the seek values (Values), or the last row's order values (PastEnd)
  std::shared_ptr<const RowSet> page_;
  std::size_t row_ = 0;
  bool pageBackward_ = false;
  bool pageLast_ = false;  // the page held every remaining row in its direction
  bool pastBackward_ = false;
  int limit_ = 0;
  int firstPage_;
  std::uint64_t pageStamp_ = 0;  // the thread's write count when the page was read
};

}  // namespace vlt::data
