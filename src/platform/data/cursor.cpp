#include "platform/data/cursor.h"

#include <algorithm>

#include "platform/data/row_pool.h"

namespace vlt::data {

namespace {

constexpr int kGrowth = 4;
constexpr int kLargestPage = 1024;
// The values a page grows to at most: a thousand rows of a wide table (a job
// or a budget line has over a hundred fields) took more than the row-set pool
// keeps (row_pool.cpp), so each such page was allocated and touched afresh.
constexpr int kLargestPageValues = 1 << 15;

// What a missing outer-joined column compares as: the blank its cleared
// buffer holds.
Value blank(const FieldDef& field) {
  switch (field.store()) {
    case StoreType::Integer:
      return std::int64_t{0};
    case StoreType::Real:
      return 0.0;
    default:
      return std::string();
  }
}

// The thread's writes: a running count, and the count at each table's last
// write (the tables of a thread are few).
thread_local std::uint64_t writeCount = 0;
thread_local std::uint64_t anyTableWritten = 0;
thread_local std::vector<std::pair<const TableDef*, std::uint64_t>> tableWritten;

}  // namespace

void Cursor::noteWrite(const TableDef* table) {
  ++writeCount;
  if (!table) {
    anyTableWritten = writeCount;
    return;
  }
  for (auto& [written, count] : tableWritten) {
    if (written == table) {
      count = writeCount;
      return;
    }
  }
  tableWritten.emplace_back(table, writeCount);
}

bool Cursor::pageOutdated() {
  if (pageStamp_ == writeCount) return false;
  bool outdated = anyTableWritten > pageStamp_;
  for (const auto& [written, count] : tableWritten) {
    if (count <= pageStamp_) continue;
    for (const JoinSource& source : query_->sources) outdated = outdated || source.table == written;
  }
  pageStamp_ = writeCount;
  return outdated;
}

void Cursor::setQuery(std::shared_ptr<const Query> query) {
  query_ = std::move(query);
  stop();
}

void Cursor::toStart() {
  mode_ = Mode::Start;
  from_.clear();
  page_.reset();
}

void Cursor::toValues(std::vector<Value> values) {
  mode_ = values.empty() ? Mode::Start : Mode::Values;
  from_ = std::move(values);
  page_.reset();
}

void Cursor::stop() {
  mode_ = Mode::Idle;
  from_.clear();
  page_.reset();
}

std::vector<Value> Cursor::orderValues(const RowSet& rows, std::size_t row) const {
  std::vector<Value> values;
  values.reserve(query_->order.size());
  for (const OrderTerm& term : query_->order) {
    const int source = term.column.source;
    if (term.column.field == kRowPosition) {
      values.emplace_back(rows.position(row, source));
      continue;
    }
    const Value& value = rows.row(row, source)[query_->sources[source].slot(term.column.field)];
    if (std::holds_alternative<std::monostate>(value))
      values.push_back(blank(query_->sources[source].table->fields[term.column.field]));
    else
      values.push_back(value);
  }
  return values;
}

Status Cursor::step(Connection& connection, bool backward, bool& found) {
  found = false;
  ReadSpec spec;
  spec.backward = backward;
  spec.limit = firstPage_;
  switch (mode_) {
    case Mode::Idle:
      return {};
    case Mode::Start:
      break;
    case Mode::Values:
      spec.from = from_;
      spec.inclusive = true;
      break;
    case Mode::PastEnd:
      spec.from = from_;
      spec.inclusive = backward != pastBackward_;
      break;
    case Mode::OnRow: {
      // A turn, or the thread's own write to a table of the walk, reads
      // afresh from the current row with a first page: a loop that writes as
      // it walks uses one row of each such page.
      const bool outdated = pageOutdated();
      if (pageBackward_ == backward && !outdated) {
        if (row_ + 1 < page_->rows()) {
          ++row_;
          found = true;
          return {};
        }
        if (pageLast_) {
          from_ = orderValues(*page_, row_);
          mode_ = Mode::PastEnd;
          pastBackward_ = backward;
          page_.reset();
          return {};
        }
        const int widest = kLargestPageValues / std::max(page_->width, 1);
        spec.limit = std::max(limit_, std::min({limit_ * kGrowth, kLargestPage, widest}));
      }
      spec.from = orderValues(*page_, row_);
      break;
    }
  }

  std::shared_ptr<RowSet> rows = reusableRowSet(query_->layout());
  if (Status status = connection.read(*query_, spec, *rows); !status.ok()) return status;
  if (rows->rows() == 0) {
    if (mode_ == Mode::OnRow) {
      from_ = std::move(spec.from);
      mode_ = Mode::PastEnd;
      pastBackward_ = backward;
      page_.reset();
    }
    return {};
  }
  pageLast_ = rows->rows() < static_cast<std::size_t>(spec.limit);
  pageStamp_ = writeCount;
  page_ = std::move(rows);
  row_ = 0;
  pageBackward_ = backward;
  limit_ = spec.limit;
  mode_ = Mode::OnRow;
  found = true;
  return {};
}

}  // namespace vlt::data
