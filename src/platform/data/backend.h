// The door between the file manager and a store engine.
//
// Everything above this interface (file managers, views, transactions, holds)
// speaks in table descriptions, neutral Values and the run time's error codes;
// everything below it (SQL text, prepared statements, the engine's own error
// codes) belongs to one engine. SQLite is the engine of a company folder
// today; another engine slots in by implementing Connection.
//
// A Connection belongs to one thread. Reads come in pages: a Query names the
// tables, the join conditions, the fields to read of each table, the order
// and the conditions; a ReadSpec says which way to read, from where (the
// values of the order's leading terms, inclusive or not) and how many rows.
// The order always ends with the row positions of every table, so it is
// total and a page can resume exactly after its last row. An engine reads "after (v1, v2, v3)" as the blocks
// "t1 = v1 and t2 = v2 and t3 after v3", then "t1 = v1 and t2 after v2", then
// "t1 after v1", each of which an index seeks to directly: a walk through a
// long run of equal keys never rescans the run page after page.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/company.h"
#include "platform/data/schema.h"

namespace vlt::data {

// The outcome of a store operation: the run time's error code, and for code
// 90 the engine's own code and message and the system's errno behind it.
struct Status {
  Status() = default;
  Status(int runtimeCode) : code(runtimeCode) {}
  Status(int runtimeCode, std::string engineCode, std::string engineText, int systemCode = 0)
      : code(runtimeCode), driverCode(std::move(engineCode)), driverText(std::move(engineText)), systemError(systemCode) {}

  int code = 0;
  std::string driverCode;
  std::string driverText;
  int systemError = 0;

  bool ok() const { return code == 0; }
};

inline constexpr int kRowPosition = -1;  // field index meaning "the row's position"

struct ColumnRef {
  int source = 0;  // 0 is the primary table, then the joined tables in order
  int field = kRowPosition;
};

struct JoinSource {
  const TableDef* table = nullptr;
  bool outer = false;
  // Pairs (column of an earlier source, field of this table) that must match.
  std::vector<std::pair<ColumnRef, int>> on;
  std::vector<bool> onNoCase;  // per pair: compare text without regard to case
  // The fields a read gives of this table, ascending; none means every field.
  // The query's own order terms on this table must be among them.
  std::vector<int> fields;

  // Values a row holds for this source, and where a field's value sits among
  // them (-1 when the read does not give it).
  int width() const { return fields.empty() ? static_cast<int>(table->fields.size()) : static_cast<int>(fields.size()); }
  int slot(int field) const {
    if (fields.empty()) return field;
    const auto at = std::lower_bound(fields.begin(), fields.end(), field);
    return at != fields.end() && *at == field ? static_cast<int>(at - fields.begin()) : -1;
  }
};

struct OrderTerm {
  ColumnRef column;
  bool descending = false;
  bool nocase = false;
};

enum class Op { Eq, Ne, Lt, Le, Gt, Ge, Between, In };

struct Condition {
  ColumnRef column;
  Op op = Op::Eq;
  std::vector<Value> values;  // one, two for Between, any number for In
  bool nocase = false;
};

struct Query {
  std::vector<JoinSource> sources;
  std::vector<OrderTerm> order;  // ends with the row position of every source
  std::vector<Condition> where;
  // The key of the primary table whose components the order begins with, or
  // -1. When a condition holds its leading component too, the engine reads
  // through that key's index, whatever other conditions might tempt it to:
  // the rows then come in order, and a page never sorts the whole range.
  int orderKey = -1;

  // What an engine derived from this query to find its statements again,
  // kept so a long walk or a repeated fetch derives it once.
  mutable std::string engineKey;

  // A number for the kinds of values a row of this query holds (the tables
  // and fields read): row sets are best refilled by rows of the same layout.
  std::uint64_t layout() const {
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&](std::uint64_t value) { hash = (hash ^ value) * 1099511628211ull; };
    for (const JoinSource& source : sources) {
      mix(source.table->serial);
      for (int field : source.fields) mix(static_cast<std::uint64_t>(field) + 1);
      mix(0);
    }
    return hash;
  }
};

// Appends the order of a key of the source's table to the query's order:
// the key's components from `from` on, each with its direction and case.
inline void appendKeyOrder(Query& query, int source, const TableDef& table, int key, std::size_t from = 0) {
  const KeyDef& keyDef = table.keys.at(key);
  for (std::size_t i = from; i < keyDef.components.size(); ++i) {
    const KeyComponent& component = keyDef.components[i];
    query.order.push_back(OrderTerm{{source, component.field}, component.descending, table.nocase(keyDef, component)});
  }
}

struct ReadSpec {
  bool backward = false;
  // Resume from these values of the order's leading terms; with none, read
  // from the start (or the end, backward).
  std::vector<Value> from;
  bool inclusive = false;
  int limit = 1;
};

// Rows of a page: for each row and each source, the row position (0 when an
// outer join found nothing) and the values of the source's fields that the
// query reads (`fields`, as in JoinSource: none means every field). The
// first `used` values are the page's; values beyond them are kept from an
// earlier use of the buffer, so refilling it reuses their text buffers.
struct RowSet {
  std::vector<int> sourceOffset;         // first value of each source within a row
  std::vector<std::vector<int>> fields;  // per source
  int width = 0;                         // values per row
  int sources = 0;
  std::vector<std::int64_t> positions;
  std::vector<Value> values;
  std::size_t used = 0;
  std::uint64_t layout = 0;  // of the query it was last filled for (Query::layout)

  std::size_t rows() const { return width ? used / static_cast<std::size_t>(width) : 0; }
  std::int64_t position(std::size_t row, int source) const { return positions[row * sources + source]; }
  const Value* row(std::size_t row, int source) const {
    return values.data() + row * width + sourceOffset[source];
  }
  bool whole(int source) const { return fields[source].empty(); }
};

struct TableCheck {
  int code = 0;  // 0, 2 (missing), 46 (an index is missing or stale), 47 (a column's type differs)
  std::vector<int> missingFields;
};

class Connection {
 public:
  virtual ~Connection() = default;

  // Schema. inspect() only reads; addFields() extends a stored table.
  virtual Status inspect(const TableDef& table, TableCheck& check) = 0;
  virtual Status addFields(const TableDef& table, const std::vector<int>& fields) = 0;
  virtual Status create(const TableDef& table) = 0;
  // Makes the record holds' table where it is missing (see putHold).
  virtual Status createHoldTable() = 0;
  virtual Status buildKeys(const TableDef& table) = 0;

  virtual Status count(const TableDef& table, std::int64_t& records) = 0;
  virtual Status read(const Query& query, const ReadSpec& spec, RowSet& rows) = 0;
  // How many rows read() would give for `spec` without its limit: all the
  // query's rows, or those from spec.from on in spec's direction.
  virtual Status countRows(const Query& query, const ReadSpec& spec, std::int64_t& rows) = 0;
  // One row by position; found is false when there is none.
  virtual Status readRow(const TableDef& table, std::int64_t position, std::vector<Value>& values,
                         bool& found) = 0;
  // The highest value of an integer field among rows whose `equal` fields
  // hold the given values (0 when there is none).
  virtual Status highest(const TableDef& table, int field, const std::vector<int>& equal,
                         const std::vector<Value>& values, const std::vector<bool>& nocase, std::int64_t& result) = 0;

  // Writes: 40 when a unique key would be duplicated.
  virtual Status insert(const TableDef& table, const std::vector<Value>& values, std::int64_t& position) = 0;
  virtual Status update(const TableDef& table, std::int64_t position, const std::vector<Value>& values) = 0;
  virtual Status remove(const TableDef& table, std::int64_t position) = 0;

  // Transactions. begin() waits at most `timeout` for other writers and
  // gives 32 when they do not finish in time. The file manager wraps each
  // write made outside a transaction in one of its own.
  virtual Status begin(std::chrono::milliseconds timeout) = 0;
  // How long any other statement waits for other writers before giving 32.
  virtual void setWait(std::chrono::milliseconds wait) = 0;
  virtual Status commit() = 0;
  virtual Status rollback() = 0;
  virtual bool inTransaction() const = 0;

  // Shared reads (see ReadSnapshot). While reads are held (holds nest), the
  // reads made outside a transaction share one read transaction, begun by
  // the first of them; a write of this connection ends it first, and the
  // reads after the write share a new one. Releasing the last hold ends it.
  virtual void holdReads() = 0;
  virtual void releaseReads() = 0;
  virtual bool readsHeld() const = 0;
  // While reads are held: begins the shared read now and takes its read
  // lock, so it reads the latest state at this moment rather than at the
  // next read.
  virtual Status startSharedRead() = 0;
  // The most the connection keeps of the store's pages in memory, in KiB.
  virtual Status limitCache(int kib) = 0;

  // Record holds: rows of the lock table, keyed by table label and position.
  // A store without that table (made by an earlier version) has no holds;
  // the first hold placed makes it: a hold is only ever placed on a row of
  // a table that exists, so the store is known to be a company then.
  struct HoldOwner {
    std::uint64_t session = 0;
    std::int64_t process = 0;
  };
  virtual Status holder(const std::string& table, std::int64_t position, std::optional<HoldOwner>& owner) = 0;
  virtual Status putHold(const std::string& table, std::int64_t position, const HoldOwner& owner) = 0;
  virtual Status dropHold(const std::string& table, std::int64_t position) = 0;
  virtual Status dropHolds(const HoldOwner& owner) = 0;

  // The store's own check of its structure: every page, index entry and
  // row in its place. `problems` is empty when the store is sound.
  virtual Status checkIntegrity(std::vector<std::string>& problems) = 0;
};

// Runs work in a transaction of its own, unless the connection already has
// one open (work is then part of it): waits at most `wait` for other writers,
// commits when work succeeds and rolls back when any step of it fails.
template <class Work>
Status inWriteTransaction(Connection& connection, std::chrono::milliseconds wait, Work work) {
  if (connection.inTransaction()) return work();
  if (Status status = connection.begin(wait); !status.ok()) return status;
  Status status = work();
  if (!status.ok()) {
    (void)connection.rollback();
    return status;
  }
  return connection.commit();
}

// What an engine's failure (its own code as text, and the system's errno
// behind it, or 0) says of the store: what a user must do about it differs.
StoreFault driverFault(std::string_view driverCode, int systemError);

// Opens a connection to a company's store (Company::storePath()). The store
// must exist unless `create` (only the making of a company creates one):
// opening never makes a store, or anything in it, where there was none.
Status openConnection(const std::string& store, std::unique_ptr<Connection>& connection, bool create = false);

}  // namespace vlt::data
