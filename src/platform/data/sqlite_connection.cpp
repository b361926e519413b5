// The SQLite engine behind Connection: one database per company (its store
// path; WAL journal, synchronous NORMAL), one connection per thread,
// every statement prepared once per connection and kept.
#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <list>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include <fmt/format.h>

#include "platform/data/backend.h"
#include "platform/data/sqlite_sql.h"
#include "platform/runtime/text.h"

namespace vlt::data {

namespace {

constexpr std::chrono::milliseconds kDefaultWait{5000};
constexpr std::size_t kStatementCacheLimit = 400;

class SqliteConnection;

// Why the system will not let the store at `path` be opened, where the
// engine cannot say: it makes its log files beside the store, and after
// failing to make one it reports its last try ("no such file"). The folder
// and the store are asked: a read-only filesystem, then the folder's and the
// store's own refusal; else the engine's errno.
int folderRefusal(const std::string& path, int engineErrno) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  struct statvfs filesystem {};
  if (::statvfs(folder.c_str(), &filesystem) == 0 && (filesystem.f_flag & ST_RDONLY)) return EROFS;
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return errno;
  if (::access(path.c_str(), R_OK | W_OK) != 0) return errno;
  return engineErrno;
}

// Runs a prepared statement once and leaves it ready for the next use.
class Reset {
 public:
  explicit Reset(sqlite3_stmt* statement) : statement_(statement) {}
  ~Reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  Reset(const Reset&) = delete;
  Reset& operator=(const Reset&) = delete;

 private:
  sqlite3_stmt* statement_;
};

class SqliteConnection final : public Connection {
 public:
  SqliteConnection(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
  ~SqliteConnection() override {
    for (auto& [text, entry] : statements_) sqlite3_finalize(entry.statement);
    if (transaction_ || sharedRead_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
  }

  Status setUp(bool create) {
    sqlite3_busy_timeout(db_, static_cast<int>(kDefaultWait.count()));
    sqlite3_extended_result_codes(db_, 1);
    // An existing store is read before anything is set on it: the log mode
    // below is written into the store, and neither a file that is no
    // database (which fails here) nor a database without a single table (a
    // file of no bytes is one) is a company to write into. Its tables then
    // open as missing, and nothing is written.
    bool empty = false;
    if (Status status = holdsNoTable(empty); !status.ok()) return status;
    if (create || !empty)
      if (Status status = exec("PRAGMA journal_mode=WAL"); !status.ok()) return status;
    if (Status status = exec("PRAGMA synchronous=NORMAL"); !status.ok()) return status;
    if (Status status = exec("PRAGMA foreign_keys=OFF"); !status.ok()) return status;
    // Reads copy pages into a bounded cache rather than mapping the store: a
    // report that reads years of ledger lines touched every mapped page, and
    // each one counted towards the process's memory (a quarter of a gigabyte
    // for a large company) without reading any faster. A walk keeps its index
    // and table pages at hand in the cache.
    if (Status status = exec("PRAGMA mmap_size=0"); !status.ok()) return status;
    return exec("PRAGMA cache_size=-16384");
  }

  Status inspect(const TableDef& table, TableCheck& check) override {
    check = TableCheck{};
    if (Status status = shareRead(); !status.ok()) return status;
    sqlite3_stmt* statement = nullptr;
    if (Status status = prepare("SELECT name, type FROM pragma_table_info(?1)", statement); !status.ok())
      return status;
    std::vector<std::pair<std::string, std::string>> columns;
    {
      Reset reset(statement);
      sqlite3_bind_text(statement, 1, table.label.c_str(), -1, SQLITE_TRANSIENT);
      int rc;
      while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        columns.emplace_back(text(statement, 0), text(statement, 1));
      if (rc != SQLITE_DONE) return failure(rc);
    }
    if (columns.empty()) {
      check.code = 2;
      return {};
    }
    for (std::size_t f = 0; f < table.fields.size(); ++f) {
      const FieldDef& field = table.fields[f];
      const auto stored = std::find_if(columns.begin(), columns.end(),
                                       [&](const auto& column) { return vlt::equalNoCase(column.first, field.name); });
      if (stored == columns.end())
        check.missingFields.push_back(static_cast<int>(f));
      else if (!vlt::equalNoCase(stored->second, sqlite::columnType(field)))
        check.code = 47;
    }
    if (check.code) return {};

    std::unordered_map<std::string, std::string> indexes;
    if (Status status = storedIndexes(table, indexes); !status.ok()) return status;
    for (const KeyDef& key : table.keys) {
      const auto index = indexes.find(sqlite::indexName(table, key));
      if (index == indexes.end() || index->second != sqlite::createIndex(table, key)) check.code = 46;
    }
    return {};
  }

  Status addFields(const TableDef& table, const std::vector<int>& fields) override {
    return inWriteTransaction(*this, wait_, [&]() -> Status {
      for (int field : fields)
        if (Status status = exec(sqlite::addColumn(table, table.fields.at(field))); !status.ok()) return status;
      for (const FieldFill& fill : table.fills)
        if (std::find(fields.begin(), fields.end(), fill.field) != fields.end())
          if (Status status = fillAdded(table, fill); !status.ok()) return status;
      return {};
    });
  }

  Status create(const TableDef& table) override {
    return inWriteTransaction(*this, wait_, [&]() -> Status {
      if (Status status = exec(sqlite::createTable(table)); !status.ok()) return status;
      return createIndexes(table);
    });
  }

  Status createHoldTable() override {
    if (Status status = leaveSharedRead(); !status.ok()) return status;
    if (Status status = exec(sqlite::createHoldTable()); !status.ok()) return status;
    holdTable_ = !transaction_;  // a transaction rolled back takes the table with it
    return {};
  }

  Status buildKeys(const TableDef& table) override {
    return inWriteTransaction(*this, wait_, [&]() -> Status { return createIndexes(table); });
  }

  Status count(const TableDef& table, std::int64_t& records) override {
    if (Status status = shareRead(); !status.ok()) return status;
    sqlite3_stmt* statement = nullptr;
    if (Status status = prepare(sqlite::tableKey(table, 'C'), [&] { return sqlite::countRows(table); }, statement);
        !status.ok())
      return status;
    Reset reset(statement);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW) return failure(rc);
    records = sqlite3_column_int64(statement, 0);
    return {};
  }

  Status read(const Query& query, const ReadSpec& spec, RowSet& rows) override {
    layOut(query, rows);
    return eachLevel(
        query, spec, [&](int level, bool inclusive) { return readLevel(query, spec, level, inclusive, rows); },
        [&] { return rows.rows() >= static_cast<std::size_t>(spec.limit); });
  }

  Status countRows(const Query& query, const ReadSpec& spec, std::int64_t& rows) override {
    rows = 0;
    return eachLevel(
        query, spec, [&](int level, bool inclusive) { return countLevel(query, spec, level, inclusive, rows); },
        [] { return false; });
  }

  // Walks the levels of a page's seek values, the last first, giving each
  // to `atLevel` until `enough`. A page read in several statements is read
  // from one state, so no row moved by another connection in between comes
  // twice or not at all.
  template <class AtLevel, class Enough>
  Status eachLevel(const Query& query, const ReadSpec& spec, AtLevel atLevel, Enough enough) {
    if (query.engineKey.empty()) query.engineKey = sqlite::queryKey(query);
    const int seekValues = static_cast<int>(spec.from.size());
    if (seekValues > static_cast<int>(query.order.size())) throw std::logic_error("seek values beyond the order");
    HeldReads held(*this, seekValues > 1);
    if (Status status = shareRead(); !status.ok()) return status;
    if (seekValues == 0) return atLevel(-1, false);
    for (int level = seekValues - 1; level >= 0; --level) {
      const bool inclusive = spec.inclusive && level == seekValues - 1;
      if (!inclusive && pinned(query, level, spec.from[level])) continue;
      if (Status status = atLevel(level, inclusive); !status.ok()) return status;
      if (enough()) break;
    }
    return {};
  }

  Status readRow(const TableDef& table, std::int64_t position, std::vector<Value>& values, bool& found) override {
    if (Status status = shareRead(); !status.ok()) return status;
    sqlite3_stmt* statement = nullptr;
    if (Status status = prepare(sqlite::tableKey(table, 'R'), [&] { return sqlite::selectRow(table); }, statement);
        !status.ok())
      return status;
    Reset reset(statement);
    sqlite3_bind_int64(statement, 1, position);
    const int rc = sqlite3_step(statement);
    found = rc == SQLITE_ROW;
    if (!found) return rc == SQLITE_DONE ? Status{} : failure(rc);
    values.resize(table.fields.size());
    for (std::size_t f = 0; f < table.fields.size(); ++f)
      column(statement, static_cast<int>(f), table.fields[f].store(), values[f]);
    return {};
  }

  Status highest(const TableDef& table, int field, const std::vector<int>& equal, const std::vector<Value>& values,
                 const std::vector<bool>& nocase, std::int64_t& result) override {
    if (Status status = shareRead(); !status.ok()) return status;
    sqlite3_stmt* statement = nullptr;
    if (Status status = prepare(sqlite::highestKey(table, field, equal, nocase),
                                [&] { return sqlite::highest(table, field, equal, nocase); }, statement);
        !status.ok())
      return status;
    Reset reset(statement);
    for (std::size_t i = 0; i < values.size(); ++i) bind(statement, static_cast<int>(i) + 1, values[i], false);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW) return failure(rc);
    result = sqlite3_column_int64(statement, 0);
    return {};
  }

  Status insert(const TableDef& table, const std::vector<Value>& values, std::int64_t& position) override {
    if (Status status = leaveSharedRead(); !status.ok()) return status;
    sqlite3_stmt* statement = nullptr;
    if (Status status = prepare(sqlite::tableKey(table, 'I'), [&] { return sqlite::insertRow(table); }, statement);
        !status.ok())
      return status;
    Reset reset(statement);
    bindRecord(statement, table, values);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) return failure(rc);
    position = sqlite3_last_insert_rowid(db_);
    return {};
  }

  Status update(const TableDef& table, std::int64_t position, const std::vector<Value>& values) override {
    if (Status status = leaveSharedRead(); !status.ok()) return status;
    sqlite3_stmt* statement = nullptr;
    if (Status status = prepare(sqlite::tableKey(table, 'U'), [&] { return sqlite::updateRow(table); }, statement);
        !status.ok())
      return status;
    Reset reset(statement);
    bindRecord(statement, table, values);
    sqlite3_bind_int64(statement, static_cast<int>(table.fields.size()) + 1, position);
    const int rc = sqlite3_step(statement);
    return rc == SQLITE_DONE ? Status{} : failure(rc);
  }

  Status remove(const TableDef& table, std::int64_t position) override {
    if (Status status = leaveSharedRead(); !status.ok()) return status;
    sqlite3_stmt* statement = nullptr;
    if (Status status = prepare(sqlite::tableKey(table, 'D'), [&] { return sqlite::deleteRow(table); }, statement);
        !status.ok())
      return status;
    Reset reset(statement);
    sqlite3_bind_int64(statement, 1, position);
    const int rc = sqlite3_step(statement);
    return rc == SQLITE_DONE ? Status{} : failure(rc);
  }

  void setWait(std::chrono::milliseconds wait) override {
    wait_ = wait;
    sqlite3_busy_timeout(db_, static_cast<int>(wait_.count()));
  }

  Status begin(std::chrono::milliseconds timeout) override {
    if (transaction_) return Status{56};
    if (Status status = leaveSharedRead(); !status.ok()) return status;
    sqlite3_busy_timeout(db_, static_cast<int>(timeout.count()));
    Status status = exec("BEGIN IMMEDIATE");
    sqlite3_busy_timeout(db_, static_cast<int>(wait_.count()));
    if (status.ok()) transaction_ = true;
    return status;
  }

  Status commit() override {
    if (!transaction_) return {};
    Status status = exec("COMMIT");
    // A commit that cannot finish leaves the transaction open in SQLite; roll
    // it back so the connection is usable and nothing half-done survives.
    if (!status.ok()) exec("ROLLBACK");
    transaction_ = false;
    return status;
  }

  Status rollback() override {
    if (!transaction_) return {};
    transaction_ = false;
    return exec("ROLLBACK");
  }

  bool inTransaction() const override { return transaction_; }

  void holdReads() override { ++readHolds_; }

  void releaseReads() override {
    if (readHolds_ > 0 && --readHolds_ == 0) (void)leaveSharedRead();
  }

  bool readsHeld() const override { return readHolds_ > 0; }

  Status limitCache(int kib) override { return exec(fmt::format("PRAGMA cache_size=-{}", kib)); }

  Status startSharedRead() override {
    if (Status status = shareRead(); !status.ok()) return status;
    // Any read of the store takes the read lock; the schema's first row is
    // the cheapest there is.
    sqlite3_stmt* statement = nullptr;
    if (Status status = prepare("SELECT 1 FROM sqlite_schema LIMIT 1", statement); !status.ok()) return status;
    Reset reset(statement);
    const int rc = sqlite3_step(statement);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? Status{} : failure(rc);
  }

  Status holder(const std::string& table, std::int64_t position, std::optional<HoldOwner>& owner) override {
    owner.reset();
    bool present = false;
    if (Status status = hasHoldTable(present); !status.ok() || !present) return status;
    sqlite3_stmt* statement = nullptr;
    static const std::string sql =
        fmt::format("SELECT session, process FROM {} WHERE tbl = ?1 AND pos = ?2", sqlite::kHoldTable);
    if (Status status = prepare(sql, statement); !status.ok()) return status;
    Reset reset(statement);
    sqlite3_bind_text(statement, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement, 2, position);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
      owner = HoldOwner{static_cast<std::uint64_t>(sqlite3_column_int64(statement, 0)),
                        sqlite3_column_int64(statement, 1)};
    else if (rc != SQLITE_DONE)
      return failure(rc);
    return {};
  }

  Status putHold(const std::string& table, std::int64_t position, const HoldOwner& owner) override {
    if (Status status = leaveSharedRead(); !status.ok()) return status;
    bool present = false;
    if (Status status = hasHoldTable(present); !status.ok()) return status;
    if (!present)
      if (Status status = createHoldTable(); !status.ok()) return status;
    sqlite3_stmt* statement = nullptr;
    static const std::string sql = fmt::format(
        "INSERT OR REPLACE INTO {} (tbl, pos, session, process, since) VALUES (?1, ?2, ?3, ?4, unixepoch())",
        sqlite::kHoldTable);
    if (Status status = prepare(sql, statement); !status.ok()) return status;
    Reset reset(statement);
    sqlite3_bind_text(statement, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement, 2, position);
    sqlite3_bind_int64(statement, 3, static_cast<sqlite3_int64>(owner.session));
    sqlite3_bind_int64(statement, 4, owner.process);
    const int rc = sqlite3_step(statement);
    return rc == SQLITE_DONE ? Status{} : failure(rc);
  }

  Status dropHold(const std::string& table, std::int64_t position) override {
    if (Status status = leaveSharedRead(); !status.ok()) return status;
    bool present = false;
    if (Status status = hasHoldTable(present); !status.ok() || !present) return status;
    sqlite3_stmt* statement = nullptr;
    static const std::string sql = fmt::format("DELETE FROM {} WHERE tbl = ?1 AND pos = ?2", sqlite::kHoldTable);
    if (Status status = prepare(sql, statement); !status.ok()) return status;
    Reset reset(statement);
    sqlite3_bind_text(statement, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement, 2, position);
    const int rc = sqlite3_step(statement);
    return rc == SQLITE_DONE ? Status{} : failure(rc);
  }

  Status dropHolds(const HoldOwner& owner) override {
    if (Status status = leaveSharedRead(); !status.ok()) return status;
    bool present = false;
    if (Status status = hasHoldTable(present); !status.ok() || !present) return status;
    sqlite3_stmt* statement = nullptr;
    static const std::string sql =
        fmt::format("DELETE FROM {} WHERE session = ?1 AND process = ?2", sqlite::kHoldTable);
    if (Status status = prepare(sql, statement); !status.ok()) return status;
    Reset reset(statement);
    sqlite3_bind_int64(statement, 1, static_cast<sqlite3_int64>(owner.session));
    sqlite3_bind_int64(statement, 2, owner.process);
    const int rc = sqlite3_step(statement);
    return rc == SQLITE_DONE ? Status{} : failure(rc);
  }

  Status checkIntegrity(std::vector<std::string>& problems) override {
    problems.clear();
    if (Status status = leaveSharedRead(); !status.ok()) return status;
    sqlite3_stmt* statement = nullptr;
    if (Status status = prepare("PRAGMA integrity_check", statement); !status.ok()) return status;
    Reset reset(statement);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      std::string line = text(statement, 0);
      if (line != "ok") problems.push_back(std::move(line));
    }
    return rc == SQLITE_DONE ? Status{} : failure(rc);
  }

 private:
  struct Cached {
    sqlite3_stmt* statement;
    std::list<std::string>::iterator use;
  };

  static std::string text(sqlite3_stmt* statement, int column) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
  }

  // A column of a table into a value that may already hold a text, so its
  // buffer is reused. The tables are STRICT and their columns NOT NULL, so
  // the declared type tells what the column holds without asking.
  static void column(sqlite3_stmt* statement, int index, StoreType type, Value& value) {
    switch (type) {
      case StoreType::Integer:
        value = static_cast<std::int64_t>(sqlite3_column_int64(statement, index));
        return;
      case StoreType::Real:
        value = sqlite3_column_double(statement, index);
        return;
      case StoreType::Text:
      case StoreType::Blob: {
        const char* bytes = type == StoreType::Text
                                ? reinterpret_cast<const char*>(sqlite3_column_text(statement, index))
                                : static_cast<const char*>(sqlite3_column_blob(statement, index));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, index));
        if (auto* held = std::get_if<std::string>(&value))
          held->assign(bytes ? bytes : "", size);
        else
          value.emplace<std::string>(bytes ? bytes : "", size);
        return;
      }
    }
  }

  // Whether a level of a read can give no row: its order term is held to
  // one value by a condition, and the seek value is that same value, so
  // "the term after the seek value" contradicts the condition. Such levels
  // come up on every page after the first of a ranged walk.
  static bool pinned(const Query& query, int level, const Value& from) {
    const OrderTerm& term = query.order[level];
    for (const Condition& condition : query.where)
      if (condition.op == Op::Eq && condition.column.source == term.column.source &&
          condition.column.field == term.column.field && condition.nocase == term.nocase &&
          condition.values.front() == from)
        return true;
    return false;
  }

  static void bind(sqlite3_stmt* statement, int index, const Value& value, bool blob) {
    if (const auto* n = std::get_if<std::int64_t>(&value))
      sqlite3_bind_int64(statement, index, *n);
    else if (const auto* r = std::get_if<double>(&value))
      sqlite3_bind_double(statement, index, *r);
    else if (const auto* s = std::get_if<std::string>(&value)) {
      if (blob)
        sqlite3_bind_blob64(statement, index, s->data(), s->size(), SQLITE_STATIC);
      else
        sqlite3_bind_text64(statement, index, s->data(), s->size(), SQLITE_STATIC, SQLITE_UTF8);
    } else {
      sqlite3_bind_null(statement, index);
    }
  }

  static void bindRecord(sqlite3_stmt* statement, const TableDef& table, const std::vector<Value>& values) {
    for (std::size_t f = 0; f < table.fields.size(); ++f)
      bind(statement, static_cast<int>(f) + 1, values.at(f), table.fields[f].store() == StoreType::Blob);
  }

  static void layOut(const Query& query, RowSet& rows) {
    rows.sources = static_cast<int>(query.sources.size());
    rows.sourceOffset.resize(query.sources.size());
    rows.fields.resize(query.sources.size());
    rows.width = 0;
    for (std::size_t s = 0; s < query.sources.size(); ++s) {
      rows.sourceOffset[s] = rows.width;
      rows.fields[s] = query.sources[s].fields;
      rows.width += query.sources[s].width();
    }
    rows.positions.clear();
    rows.used = 0;
  }

  // Prepares one block of a page, to read its rows ('r') or count them ('n'),
  // with the filter's values and the seek values bound; `parameter` is the
  // last one bound.
  Status preparePage(const Query& query, const ReadSpec& spec, int level, bool inclusive, char use,
                     sqlite3_stmt*& statement, int& parameter) {
    pageKey_.assign(query.engineKey);
    pageKey_ += static_cast<char>(level + 1);
    pageKey_ += inclusive ? 'i' : 'x';
    pageKey_ += spec.backward ? 'b' : 'f';
    if (use == 'n') pageKey_ += 'n';
    const auto sql = [&] {
      return use == 'n' ? sqlite::countPage(query, level, inclusive, spec.backward)
                        : sqlite::selectPage(query, level, inclusive, spec.backward);
    };
    if (Status status = prepare(pageKey_, sql, statement); !status.ok()) return status;
    parameter = 0;
    for (const Condition& condition : query.where)
      for (const Value& value : condition.values) bind(statement, ++parameter, value, false);
    for (int i = 0; i <= level; ++i) bind(statement, ++parameter, spec.from[i], false);
    return {};
  }

  Status readLevel(const Query& query, const ReadSpec& spec, int level, bool inclusive, RowSet& rows) {
    sqlite3_stmt* statement = nullptr;
    int parameter = 0;
    if (Status status = preparePage(query, spec, level, inclusive, 'r', statement, parameter); !status.ok())
      return status;
    Reset reset(statement);
    const std::size_t wanted = static_cast<std::size_t>(spec.limit) - rows.rows();
    sqlite3_bind_int64(statement, ++parameter, static_cast<sqlite3_int64>(wanted));

    const std::size_t needed = (rows.rows() + wanted) * static_cast<std::size_t>(rows.width);
    if (rows.values.size() < needed) rows.values.resize(needed);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      int index = 0;
      for (const JoinSource& source : query.sources) {
        const bool missing = source.outer && sqlite3_column_type(statement, index) == SQLITE_NULL;
        rows.positions.push_back(missing ? 0 : sqlite3_column_int64(statement, index));
        ++index;
        const int width = source.width();
        if (missing) {
          for (int f = 0; f < width; ++f) rows.values[rows.used++] = std::monostate{};
          index += width;
          continue;
        }
        const std::vector<FieldDef>& fields = source.table->fields;
        for (int f = 0; f < width; ++f) {
          const int field = source.fields.empty() ? f : source.fields[f];
          column(statement, index++, fields[field].store(), rows.values[rows.used++]);
        }
      }
    }
    return rc == SQLITE_DONE ? Status{} : failure(rc);
  }

  // Adds the rows of one block of readLevel's to `rows`.
  Status countLevel(const Query& query, const ReadSpec& spec, int level, bool inclusive, std::int64_t& rows) {
    sqlite3_stmt* statement = nullptr;
    int parameter = 0;
    if (Status status = preparePage(query, spec, level, inclusive, 'n', statement, parameter); !status.ok())
      return status;
    Reset reset(statement);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW) return failure(rc);
    rows += sqlite3_column_int64(statement, 0);
    return {};
  }

  // The indexes the store holds on a table: their statements by name.
  Status storedIndexes(const TableDef& table, std::unordered_map<std::string, std::string>& indexes) {
    sqlite3_stmt* statement = nullptr;
    if (Status status = prepare("SELECT name, sql FROM sqlite_schema WHERE type = 'index' AND tbl_name = ?1",
                                statement);
        !status.ok())
      return status;
    Reset reset(statement);
    sqlite3_bind_text(statement, 1, table.label.c_str(), -1, SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) indexes[text(statement, 0)] = text(statement, 1);
    return rc == SQLITE_DONE ? Status{} : failure(rc);
  }

  Status createIndexes(const TableDef& table) {
    std::unordered_map<std::string, std::string> indexes;
    if (Status status = storedIndexes(table, indexes); !status.ok()) return status;
    for (const KeyDef& key : table.keys) {
      const std::string name = sqlite::indexName(table, key);
      const std::string wanted = sqlite::createIndex(table, key);
      const auto stored = indexes.find(name);
      if (stored != indexes.end()) {
        if (stored->second == wanted) continue;
        if (Status status = exec("DROP INDEX " + sqlite::quotedName(name)); !status.ok()) return status;
      }
      if (Status status = exec(wanted); !status.ok()) return status;
    }
    return {};
  }

  // The statement kept under `key`, prepared from text() the first time.
  template <class Text>
  Status prepare(const std::string& key, Text text, sqlite3_stmt*& statement) {
    auto found = statements_.find(key);
    if (found != statements_.end()) {
      uses_.splice(uses_.begin(), uses_, found->second.use);
      statement = found->second.statement;
      return {};
    }
    if (statements_.size() >= kStatementCacheLimit) {
      auto oldest = statements_.find(uses_.back());
      sqlite3_finalize(oldest->second.statement);
      statements_.erase(oldest);
      uses_.pop_back();
    }
    const std::string sql = text();
    const int rc =
        sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    uses_.push_front(key);
    statements_.emplace(key, Cached{statement, uses_.begin()});
    return {};
  }

  // A statement whose text is its own key.
  Status prepare(const std::string& sql, sqlite3_stmt*& statement) {
    return prepare(sql, [&] { return sql; }, statement);
  }

  // Reads held for the length of a scope, when asked to.
  class HeldReads {
   public:
    HeldReads(Connection& connection, bool hold) : connection_(hold ? &connection : nullptr) {
      if (connection_) connection_->holdReads();
    }
    ~HeldReads() {
      if (connection_) connection_->releaseReads();
    }
    HeldReads(const HeldReads&) = delete;
    HeldReads& operator=(const HeldReads&) = delete;

   private:
    Connection* connection_;
  };

  // Before a read: begins the shared read transaction when reads are held
  // and none is open. Its read lock is taken by the first statement.
  Status shareRead() {
    if (readHolds_ == 0 || sharedRead_ || transaction_) return {};
    if (Status status = run("BEGIN DEFERRED"); !status.ok()) return status;
    sharedRead_ = true;
    return {};
  }

  // Before a write, and when the last hold goes: ends the shared read.
  // Nothing was written in it, so ending it cannot lose anything.
  Status leaveSharedRead() {
    if (!sharedRead_) return {};
    sharedRead_ = false;
    Status status = run("COMMIT");
    if (!status.ok()) exec("ROLLBACK");
    return status;
  }

  // A statement without parameters or rows, kept prepared.
  Status run(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (Status status = prepare(sql, statement); !status.ok()) return status;
    Reset reset(statement);
    const int rc = sqlite3_step(statement);
    return rc == SQLITE_DONE ? Status{} : failure(rc);
  }

  // Within the transaction that added the field, so a table never keeps
  // the new column without its values.
  Status fillAdded(const TableDef& table, const FieldFill& fill) {
    sqlite3_stmt* statement = nullptr;
    if (Status status = prepare(sqlite::fillColumn(table, fill), statement); !status.ok()) return status;
    Reset reset(statement);
    for (std::size_t v = 0; v < fill.whenIn.size(); ++v)
      sqlite3_bind_int64(statement, static_cast<int>(v) + 1, fill.whenIn[v]);
    const int rc = sqlite3_step(statement);
    return rc == SQLITE_DONE ? Status{} : failure(rc);
  }

  // Whether the store holds the hold table. Once seen outside a transaction
  // it stays: a table is never dropped under a running program. Until then
  // every call looks again, since another program may place the company's
  // first hold, and one made inside a transaction goes if that rolls back.
  Status hasHoldTable(bool& present) {
    if (!holdTable_) {
      sqlite3_stmt* statement = nullptr;
      static const std::string sql =
          fmt::format("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = '{}'", sqlite::kHoldTable);
      if (Status status = prepare(sql, statement); !status.ok()) return status;
      Reset reset(statement);
      const int rc = sqlite3_step(statement);
      if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failure(rc);
      present = rc == SQLITE_ROW;
      holdTable_ = present && !transaction_;
      return {};
    }
    present = true;
    return {};
  }

  // Whether the store is a database without a single table; a file of
  // another kind fails as the engine says.
  Status holdsNoTable(bool& empty) {
    sqlite3_stmt* statement = nullptr;
    if (Status status = prepare("SELECT count(*) FROM sqlite_schema WHERE type = 'table'", statement); !status.ok())
      return status;
    Reset reset(statement);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW) return failure(rc);
    empty = sqlite3_column_int64(statement, 0) == 0;
    return {};
  }

  Status exec(const std::string& sql) {
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? Status{} : failure(rc);
  }

  Status failure(int rc) const {
    const int primary = rc & 0xff;
    if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) return Status{40};
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return Status{32};
    // A store the system will not let be written is its refusal, told with
    // the system's reason (read-only mount, permission), not the program's
    // own "Access Denied".
    if (primary == SQLITE_PERM || primary == SQLITE_AUTH) return Status{5};
    const int system = primary == SQLITE_CANTOPEN ? folderRefusal(path_, sqlite3_system_errno(db_))
                                                  : sqlite3_system_errno(db_);
    return Status{90, std::to_string(rc), sqlite3_errmsg(db_), system};
  }

  sqlite3* db_;
  std::string path_;
  std::chrono::milliseconds wait_ = kDefaultWait;
  bool transaction_ = false;
  int readHolds_ = 0;
  bool sharedRead_ = false;  // a read transaction shared by the reads held
  bool holdTable_ = false;   // the store is known to hold the hold table
  std::unordered_map<std::string, Cached> statements_;  // by key: the text, or a key of sqlite_sql.h
  std::list<std::string> uses_;                         // most recently used first
  std::string pageKey_;  // the key of a page's statement, built in place for every page
};

}  // namespace

// The system's errno is read only for the engine's failures of the file
// itself: after any other it may be left from an earlier, harmless one.
StoreFault driverFault(std::string_view driverCode, int systemError) {
  int rc = 0;
  const auto [end, error] = std::from_chars(driverCode.data(), driverCode.data() + driverCode.size(), rc);
  if (error != std::errc() || end != driverCode.data() + driverCode.size()) return StoreFault::Damaged;
  const int primary = rc & 0xff;
  if (primary != SQLITE_CANTOPEN && primary != SQLITE_IOERR && primary != SQLITE_FULL && primary != SQLITE_READONLY)
    return StoreFault::Damaged;
  switch (systemError) {
    case ENOSPC:
    case EDQUOT: return StoreFault::Full;
    case EROFS: return StoreFault::ReadOnly;
    case EACCES:
    case EPERM: return StoreFault::Refused;
    default: break;
  }
  switch (primary) {
    case SQLITE_FULL: return StoreFault::Full;
    case SQLITE_READONLY: return StoreFault::ReadOnly;
    case SQLITE_CANTOPEN: return StoreFault::Refused;
    default: return StoreFault::Damaged;  // an I/O error of the store's own file
  }
}

Status openConnection(const std::string& path, std::unique_ptr<Connection>& connection, bool create) {
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    const int engineErrno = db ? sqlite3_system_errno(db) : 0;
    Status status{90, std::to_string(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc),
                  (rc & 0xff) == SQLITE_CANTOPEN ? folderRefusal(path, engineErrno) : engineErrno};
    if ((rc & 0xff) == SQLITE_CANTOPEN) status.driverText += ": " + path;
    sqlite3_close_v2(db);
    return status;
  }
  auto opened = std::make_unique<SqliteConnection>(db, path);
  if (Status status = opened->setUp(create); !status.ok()) return status;
  connection = std::move(opened);
  return {};
}

}  // namespace vlt::data
