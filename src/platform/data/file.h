// The file manager of one table on one thread: the record buffer and every
// operation the procedures call on it.
//
// Each operation returns the run time's error code (0 on success) and also
// sets it, with its text and the file's name, as the thread's last error, so
// a message can quote "Creates Duplicate Key" and the label or alias name.
// Codes: 2 table missing, 5 writing to a file opened read-only, 32 locked (a
// writer of another connection did not finish within the time-out), 33 no
// record (end of a walk, or nothing read to update), 35 not found, 37 not
// open, 40 duplicate unique key (nothing is written), 43 held by another
// session, 46 an index is missing or differs from the key, 47 a stored
// column has another type than declared, 52 already open, 89 changed by
// another station since it was read, 90 the store's own failure.
//
// Walks: set(key) positions at the start of the key's order, setFrom(key) at
// the buffer's values of the key's components (components the caller did not
// fill count with the buffer's values too: clear, fill the leading fields,
// and next() gives the first record at or after them, previous() the last at
// or before them), setFileOrder() at the start of record order. Equal keys
// come in record order. fetch(), reget(), insert() and update() make a record
// current without moving a walk in progress.
//
// update() and remove() act on the record last read into the buffer (or last
// inserted); update() refuses with 89 when the stored record is no longer the
// one that was read, so one station never overwrites another's change
// unseen. A record read through a view's projection holds blanks where the
// view left fields out: updating it before reget() has read it whole is a
// programming error and throws, for it would write those blanks. A hold marks the current record as this user session's until it
// is released, updated, removed, the file is closed or the session ends.
//
// Key holds claim a value of a key that no record may have yet, such as an
// ID a form is about to store with rows already written under it:
// holdKey() claims the buffer's values of the key's components for this
// user session (43 when another live session claims them), and
// releaseKey() gives the claim up (43 when it is another session's). A claim
// lasts until releaseKey() or the session ends; closing the file keeps it,
// for the claim guards rows of other tables as well. Text compares as the
// key compares it (without regard to case on a case-free key), trailing
// blanks aside.
//
// Auto-numbering: insert() numbers the auto-numbered key's last component
// when it is 0, with one more than the highest among records sharing the
// key's other components. primeAutoNumber() takes the next number at once by
// inserting the buffer, so two users never get the same one; the record is
// then current and update() saves the rest; cancelAutoNumber() deletes it
// again and so gives the number back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/backend.h"
#include "platform/data/cursor.h"
#include "platform/data/schema.h"

namespace vlt::data {

class View;

// Open modes: the low four bits are the access (0 read, 2 read and write),
// the high four the sharing; 0x42 is read and write, shared with everyone.
inline constexpr int kReadOnly = 0x40;
inline constexpr int kReadWrite = 0x42;

class FileBase {
 public:
  FileBase(const FileBase&) = delete;
  FileBase& operator=(const FileBase&) = delete;

  // The label, or the alias's own name.
  const std::string& name() const { return name_; }
  const TableDef& def() const { return *def_; }

  [[nodiscard]] int open(int mode = kReadWrite);
  // 0 when the table is open, opening it first when it is not; otherwise
  // the open's error code.
  [[nodiscard]] int ensureOpen(int mode = kReadWrite);
  [[nodiscard]] int close();
  [[nodiscard]] int create();
  [[nodiscard]] int buildKeys();
  bool isOpen() const;

  // The buffer to blanks and zeros.
  void clear();
  // The buffer's values, one per field, as the store holds them.
  std::vector<Value> encode() const;

  [[nodiscard]] int setFileOrder();
  [[nodiscard]] int next();
  [[nodiscard]] int previous();
  // Records in the table (0 with the error set when that cannot be counted).
  std::int64_t records();

  [[nodiscard]] int insert();
  [[nodiscard]] int primeAutoNumber();
  [[nodiscard]] int cancelAutoNumber();
  [[nodiscard]] int update();
  [[nodiscard]] int remove();

  // The current record's position (0 when there is none), and reading a
  // record again by a position saved earlier (35 when it is gone).
  std::int64_t position() const;
  [[nodiscard]] int reget(std::int64_t position);

  [[nodiscard]] int hold();
  [[nodiscard]] int release();

 protected:
  // Claims (hold) or gives up the claim on the buffer's value of a key.
  [[nodiscard]] int claimKey(int key, bool hold);

  FileBase(std::string name, const TableDef& def, void* record);
  ~FileBase();

  [[nodiscard]] int fetchBy(int key);
  [[nodiscard]] int setBy(int key);
  [[nodiscard]] int setFromBy(int key);

 private:
  friend class View;

  // The record as it was read: a row of a page (shared with the walk or view
  // that read it) or of a one-row set made on insert and update.
  struct Current {
    std::shared_ptr<const RowSet> rows;
    std::size_t row = 0;
    int source = 0;
    std::int64_t position = 0;

    const Value* values() const { return rows->row(row, source); }
  };

  Connection* ready(int& code);
  int finish(int code, const Status& status = {});
  int finish(const Status& status) { return finish(status.code, status); }
  bool writable(int& code);
  // A stored value its field cannot take throws StoredValueOutOfRange
  // naming the table, the record (its unique key, else `position`) and the
  // field.
  void decode(const Value* values, std::int64_t position);
  void decode(const Value* values, const std::vector<int>& fields, std::int64_t position);
  // Leaves no half-read record behind (the buffer blank, nothing current,
  // so no update can write a mix of two records) and throws the damage placed.
  [[noreturn]] void placeDamage(const StoredValueOutOfRange& damage, const Value* values,
                                const std::vector<int>* fields, int field, std::int64_t position);
  void makeCurrent(const std::vector<Value>& values, std::int64_t position);
  void adopt(std::shared_ptr<const RowSet> rows, std::size_t row, int source);
  std::shared_ptr<const Query> keyQuery(int key);
  int step(bool backward);
  // 0, or 43 when another live session holds the record at that position.
  Status checkHolder(Connection& connection, std::int64_t position);
  Status dropOwnHold(Connection& connection, std::int64_t position);
  std::vector<Value> keyValues(int key, std::size_t components) const;
  // The lock table's name for the buffer's value of a key: the label, the
  // key's name and each component's value, apart from every row's hold.
  std::string keyClaim(int key) const;
  Status checkHolder(Connection& connection, const std::string& table, std::int64_t position);

  std::string name_;
  const TableDef* def_;
  void* record_;
  bool open_ = false;
  std::uint64_t generation_ = 0;
  int mode_ = kReadWrite;
  std::vector<std::shared_ptr<const Query>> keyQueries_;  // one per key, then record order
  std::vector<Query> fetchQueries_;  // per key: equality on every component
  Cursor cursor_;
  std::optional<Current> current_;
  // The fields of the projected reads going on, whose others the buffer is
  // known to hold blank; empty when it may hold anything in them.
  std::vector<int> projected_;
  std::int64_t primed_ = 0;
  std::vector<std::int64_t> held_;
};

template <class Table>
class File : public FileBase {
 public:
  using Record = typename Table::Record;

  explicit File(std::string name) : FileBase(std::move(name), Table::def(), &record) {}

  Record record{};

  // Reads the record whose key equals the buffer's key components (35 when
  // there is none; the first in record order among equal keys).
  [[nodiscard]] int fetch(KeyRef<Table> key) { return fetchBy(key.index); }
  [[nodiscard]] int set(KeyRef<Table> key) { return setBy(key.index); }
  [[nodiscard]] int setFrom(KeyRef<Table> key) { return setFromBy(key.index); }
  [[nodiscard]] int holdKey(KeyRef<Table> key) { return claimKey(key.index, true); }
  [[nodiscard]] int releaseKey(KeyRef<Table> key) { return claimKey(key.index, false); }
};

}  // namespace vlt::data
