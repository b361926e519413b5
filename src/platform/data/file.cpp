/*
 * Moves records between one table and a record buffer in memory, and keeps track of which stored
 * record that buffer stands for. Reads get a connection through ready(), run a query or a cursor
 * step, and load the row through adopt() and decode(); writes go the other way, through encode()
 * into a write transaction. The two halves meet in current_, which keeps the row as it was read so
 * that update() can compare it with the store before writing. Walks, fetches and writes need
 * open() first, while create() and buildKeys() take a connection directly.
 */
#include "platform/data/file.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <stdexcept>

#include "platform/data/company.h"
#include "platform/data/row_pool.h"

namespace vlt::data {

namespace {

Connection::HoldOwner me() { return {threadSession(), static_cast<std::int64_t>(::getpid())}; }

// Signal 0 delivers nothing and only tests whether the process exists. A failure other than ESRCH,
// such as EPERM for a process of another user, still means that it is there. An owner in this very
// process counts as alive, so another session of the same process keeps its hold.
bool alive(const Connection::HoldOwner& owner) {
  if (owner.process == ::getpid()) return true;
  return ::kill(static_cast<pid_t>(owner.process), 0) == 0 || errno != ESRCH;
}

}  // namespace

// File<Table> passes the address of its own record member, which is constructed only after this
// base. The constructor may therefore store the pointer but must not read or clear the record. The
// table definition is kept by pointer too and has to outlive the file.
FileBase::FileBase(std::string name, const TableDef& def, void* record)
    : name_(std::move(name)), def_(&def), record_(record) {
  keyQueries_.resize(def.keys.size() + 1);
  fetchQueries_.resize(def.keys.size());
}

FileBase::~FileBase() = default;

int FileBase::finish(int code, const Status& status) { return detail::report(code, status, name_); }

// An open file counts as closed as soon as the binding generation differs from the one open()
// noted, without anyone having to reset open_.
bool FileBase::isOpen() const { return open_ && generation_ == detail::bindingGeneration(); }

// Returns null with the code already reported, so a caller just returns that code. A file that is
// not open gives 37 before a connection is even asked for.
Connection* FileBase::ready(int& code) {
  code = 0;
  if (!isOpen()) {
    code = finish(37);
    return nullptr;
  }
  Status status;
  Connection* connection = detail::connection(status);
  if (!connection) code = finish(status);
  return connection;
}

bool FileBase::writable(int& code) {
  // The low four bits are the access: 0x40 gives 0 and is refused with 5, 0x42 gives 2 and may
  // write.
  if ((mode_ & 0x0F) == 0) {
    code = finish(5);
    return false;
  }
  return true;
}

int FileBase::ensureOpen(int mode) { return isOpen() ? 0 : open(mode); }

int FileBase::open(int mode) {
  if (isOpen()) return finish(52);
  Status status;
  Connection* connection = detail::connection(status);
  if (!connection) return finish(status);
  TableCheck check;
  if (status = connection->inspect(*def_, check); !status.ok()) return finish(status);
  // These two codes end the open before the table is altered. Any other code is returned only
  // after the missing columns have been added.
  if (check.code == 2 || check.code == 47) return finish(check.code);
  // A field the declaration gained since the table was made: the table
  // grows a column, and the rows it already has read it as blank or zero.
  if (!check.missingFields.empty())
    if (status = connection->addFields(*def_, check.missingFields); !status.ok()) return finish(status);
  if (check.code) return finish(check.code);
  open_ = true;
  generation_ = detail::bindingGeneration();
  mode_ = mode;
  // A walk, a current record, a primed number or a list of holds left from an earlier open must
  // not carry over into this one.
  cursor_.stop();
  current_.reset();
  primed_ = 0;
  held_.clear();
  return finish(0);
}

int FileBase::close() {
  if (!isOpen()) {
    // The flag may still be set from an earlier binding, for isOpen() is false then as well.
    // Closing a file that is not open is no error.
    open_ = false;
    return finish(0);
  }
  // The holds go first, because release() needs ready(), which refuses once open_ is false. If it
  // fails, the file is closed all the same and its code is returned.
  int code = release();
  open_ = false;
  cursor_.stop();
  primed_ = 0;
  return code ? code : finish(0);
}

int FileBase::create() {
  Status status;
  Connection* connection = detail::connection(status);
  if (!connection) return finish(status);
  return finish(connection->create(*def_));
}

int FileBase::buildKeys() {
  Status status;
  Connection* connection = detail::connection(status);
  if (!connection) return finish(status);
  TableCheck check;
  if (status = connection->inspect(*def_, check); !status.ok()) return finish(status);
  // Only a missing table stops here. Other findings, such as an index that is missing or differs
  // (46), do not keep the keys from being built.
  if (check.code == 2) return finish(2);
  return finish(connection->buildKeys(*def_));
}

void FileBase::clear() {
  for (const FieldDef& field : def_->fields) field.access->clear(record_);
  // The caller may fill any field after this, so the next projected read has to blank the fields
  // it leaves out again.
  projected_.clear();
}

// The value at index f belongs to def_->fields[f]; decode() and the comparison in update() count
// on that same order.
std::vector<Value> FileBase::encode() const {
  std::vector<Value> values;
  values.reserve(def_->fields.size());
  for (const FieldDef& field : def_->fields) values.push_back(field.access->get(record_));
  return values;
}

void FileBase::decode(const Value* values, std::int64_t position) {
  // Declared outside the try block so that the handler still knows which field failed.
  std::size_t f = 0;
  try {
    for (; f < def_->fields.size(); ++f) def_->fields[f].access->set(record_, values[f]);
  } catch (const StoredValueOutOfRange& damage) {
    placeDamage(damage, values, nullptr, static_cast<int>(f), position);
  }
  projected_.clear();
}

// The record is named by its first unique key as read ("LimitID 10"), or by
// its place in the table when the read left a component of it out.
void FileBase::placeDamage(const StoredValueOutOfRange& damage, const Value* values, const std::vector<int>* fields,
                           int field, std::int64_t position) {
  // Finds a field's value in either layout. With no field list the values are indexed by field
  // number; with the list {0, 3, 5}, field 3 is values[1] and field 4 gives null, as it was not
  // read.
  const auto valueOf = [&](int wanted) -> const Value* {
    if (!fields) return &values[wanted];
    const auto at = std::find(fields->begin(), fields->end(), wanted);
    return at == fields->end() ? nullptr : &values[at - fields->begin()];
  };
  std::string record;
  for (const KeyDef& key : def_->keys) {
    if (!key.unique) continue;
    std::string named;
    for (const KeyComponent& component : key.components) {
      const Value* value = valueOf(component.field);
      if (!value) {
        named.clear();
        break;
      }
      if (!named.empty()) named += ", ";
      named += def_->fields[component.field].name + " ";
      if (const auto* n = std::get_if<std::int64_t>(value)) named += std::to_string(*n);
      else if (const auto* text = std::get_if<std::string>(value)) named += "\"" + *text + "\"";
    }
    record = std::move(named);
    // Only the first unique key is tried. When one of its components was not read, the name stays
    // empty and the position is used, even if a later unique key could have been named.
    break;
  }
  if (record.empty()) record = "at position " + std::to_string(position);
  clear();
  current_.reset();
  throw damage.withPlace(def_->label, std::move(record), def_->fields.at(field).name);
}

// Only the fields read are written; the others are blanked when the buffer
// may hold anything else in them, which is once per walk while the same
// fields are read row after row.
void FileBase::decode(const Value* values, const std::vector<int>& fields, std::int64_t position) {
  // With five fields and the list {1, 3}, this pass blanks 0, 2 and 4 and leaves 1 and 3 to the
  // loop below. The next row read with the same list skips the pass. If a value then fails to
  // load, placeDamage() clears the buffer and projected_ with it.
  if (fields != projected_) {
    std::size_t next = 0;
    for (std::size_t f = 0; f < def_->fields.size(); ++f) {
      if (next < fields.size() && fields[next] == static_cast<int>(f))
        ++next;
      else
        def_->fields[f].access->clear(record_);
    }
    projected_ = fields;
  }
  std::size_t i = 0;
  try {
    for (; i < fields.size(); ++i) def_->fields[fields[i]].access->set(record_, values[i]);
  } catch (const StoredValueOutOfRange& damage) {
    placeDamage(damage, values, &fields, fields[i], position);
  }
}

// Makes the given values the current record as a set of one row from one source. They must be
// exactly what the store now holds at that position, since the next update() compares the stored
// row with them and answers 89 on a difference.
void FileBase::makeCurrent(const std::vector<Value>& values, std::int64_t position) {
  projected_.clear();
  // The layout of a whole-record read of the table, such as a fetch's.
  std::shared_ptr<RowSet> rows = reusableRowSet(keyQuery(-1)->layout());
  // Each part is assigned or cleared, not appended to, so nothing the set held before gets
  // through.
  rows->sources = 1;
  rows->sourceOffset.assign(1, 0);
  rows->fields.resize(1);
  rows->fields[0].clear();
  rows->width = static_cast<int>(values.size());
  rows->positions.assign(1, position);
  rows->values.assign(values.begin(), values.end());
  rows->used = values.size();
  current_ = Current{std::move(rows), 0, 0, position};
}

void FileBase::adopt(std::shared_ptr<const RowSet> rows, std::size_t row, int source) {
  const std::int64_t position = rows->position(row, source);
  // Position 0 means that this source has no record in the row. The buffer is blanked and nothing
  // is current, so a following update() or remove() gives 33.
  if (position == 0) {
    clear();
    current_.reset();
    return;
  }
  if (rows->whole(source))
    decode(rows->row(row, source), position);
  else
    decode(rows->row(row, source), rows->fields[source], position);
  // Set only after decode() has succeeded. The row is shared, not copied: the page stays in memory
  // for as long as one of its records is current.
  current_ = Current{std::move(rows), row, source, position};
}

std::shared_ptr<const Query> FileBase::keyQuery(int key) {
  // A negative key takes the extra last slot, which is record order: with three keys, key 1 uses
  // slot 1 and key -1 uses slot 3. Each query is built on first use and then kept.
  auto& query = keyQueries_.at(key < 0 ? def_->keys.size() : static_cast<std::size_t>(key));
  if (!query) {
    auto built = std::make_shared<Query>();
    built->sources.push_back(JoinSource{def_, false, {}, {}, {}});
    if (key >= 0) {
      built->orderKey = key;
      appendKeyOrder(*built, 0, *def_, key);
    }
    // The position comes last, so records with equal keys still have one fixed order. For record
    // order it is the only term.
    built->order.push_back(OrderTerm{{0, kRowPosition}});
    query = std::move(built);
  }
  return query;
}

// Reads the leading components from the buffer as it is now, at most as many as the key has.
// insert() uses this to leave out the last one.
std::vector<Value> FileBase::keyValues(int key, std::size_t components) const {
  const KeyDef& keyDef = def_->keys.at(key);
  std::vector<Value> values;
  for (std::size_t i = 0; i < components && i < keyDef.components.size(); ++i)
    values.push_back(def_->fields[keyDef.components[i].field].access->get(record_));
  return values;
}

// Does not touch cursor_, so a walk goes on from where it was. When nothing matches, the buffer
// keeps the values searched for and the earlier current record stays current.
int FileBase::fetchBy(int key) {
  int code;
  Connection* connection = ready(code);
  if (!connection) return code;
  const KeyDef& keyDef = def_->keys.at(key);
  Query& query = fetchQueries_.at(key);
  // No sources means that the query has not been built yet. It gets one condition per component,
  // in component order, so later calls only replace the value in where[i].
  if (query.sources.empty()) {
    query.orderKey = key;
    query.sources.push_back(JoinSource{def_, false, {}, {}, {}});
    for (const KeyComponent& component : keyDef.components)
      query.where.push_back(Condition{{0, component.field}, Op::Eq, {Value{}}, def_->nocase(keyDef, component)});
    appendKeyOrder(query, 0, *def_, key);
    query.order.push_back(OrderTerm{{0, kRowPosition}});
  }
  for (std::size_t i = 0; i < keyDef.components.size(); ++i)
    query.where[i].values[0] = def_->fields[keyDef.components[i].field].access->get(record_);
  ReadSpec spec;
  spec.limit = 1;
  std::shared_ptr<RowSet> rows = reusableRowSet(query.layout());
  if (Status status = connection->read(query, spec, *rows); !status.ok()) return finish(status);
  if (rows->rows() == 0) return finish(35);
  adopt(std::move(rows), 0, 0);
  return finish(0);
}

int FileBase::setBy(int key) {
  int code;
  if (!ready(code)) return code;
  cursor_.setQuery(keyQuery(key));
  cursor_.toStart();
  return finish(0);
}

// The start values are copied out of the buffer here, so records loaded by later steps do not
// shift the starting point. No record is read until the first step.
int FileBase::setFromBy(int key) {
  int code;
  if (!ready(code)) return code;
  cursor_.setQuery(keyQuery(key));
  cursor_.toValues(keyValues(key, def_->keys.at(key).components.size()));
  return finish(0);
}

int FileBase::setFileOrder() {
  int code;
  if (!ready(code)) return code;
  cursor_.setQuery(keyQuery(-1));
  cursor_.toStart();
  return finish(0);
}

int FileBase::step(bool backward) {
  int code;
  Connection* connection = ready(code);
  if (!connection) return code;
  bool found = false;
  if (Status status = cursor_.step(*connection, backward, found); !status.ok()) return finish(status);
  // At the end of a walk the buffer and the current record stay as the last successful read left
  // them.
  if (!found) return finish(33);
  adopt(cursor_.page(), cursor_.row(), 0);
  return finish(0);
}

int FileBase::next() { return step(false); }
int FileBase::previous() { return step(true); }

std::int64_t FileBase::records() {
  int code;
  Connection* connection = ready(code);
  if (!connection) return 0;
  std::int64_t count = 0;
  if (Status status = connection->count(*def_, count); !status.ok()) {
    finish(status);
    return 0;
  }
  // An empty table and a failure both return 0. Only the last error, reset here on success, tells
  // them apart.
  finish(0);
  return count;
}

int FileBase::insert() {
  int code;
  Connection* connection = ready(code);
  if (!connection) return code;
  if (!writable(code)) return code;
  std::vector<Value> values;
  std::int64_t position = 0;
  // Finding the highest number and inserting happen in one write transaction, so no other writer
  // can take the same number in between.
  Status status = inWriteTransaction(*connection, writeTimeout(), [&]() -> Status {
    const int autoKey = def_->autoNumberKey();
    if (autoKey >= 0) {
      const KeyDef& key = def_->keys[autoKey];
      const FieldDef& numbered = def_->fields[key.components.back().field];
      if (std::get<std::int64_t>(numbered.access->get(record_)) == 0) {
        std::vector<int> equal;
        std::vector<bool> nocase;
        // Collects every component but the last. For a key of order and line, where order 7 has
        // lines up to 5, the new line becomes 6. A key of one component leaves the list empty and
        // is numbered across the whole table.
        for (std::size_t i = 0; i + 1 < key.components.size(); ++i) {
          equal.push_back(key.components[i].field);
          nocase.push_back(def_->nocase(key, key.components[i]));
        }
        std::int64_t highest = 0;
        if (Status found = connection->highest(*def_, key.components.back().field, equal,
                                               keyValues(autoKey, equal.size()), nocase, highest);
            !found.ok())
          return found;
        numbered.access->set(record_, Value{highest + 1});
      }
    }
    // Encoded only now, so that the values include the number just given.
    values = encode();
    return connection->insert(*def_, values, position);
  });
  if (!status.ok()) return finish(status);
  Cursor::noteWrite(def_);
  makeCurrent(values, position);
  return finish(0);
}

int FileBase::primeAutoNumber() {
  const int autoKey = def_->autoNumberKey();
  if (autoKey < 0) throw std::logic_error(name_ + " has no auto-numbered key");
  // A zero makes insert() assign a number, whatever the buffer held in that field before.
  def_->fields[def_->keys[autoKey].components.back().field].access->set(record_, Value{std::int64_t{0}});
  const int code = insert();
  if (code == 0) primed_ = current_->position;
  return code;
}

// Works only until the primed record is saved or removed, for update() and remove() reset primed_
// for it; after that the answer is 33.
int FileBase::cancelAutoNumber() {
  if (primed_ == 0) return finish(33);
  int code;
  Connection* connection = ready(code);
  if (!connection) return code;
  const std::int64_t primed = primed_;
  Status status =
      inWriteTransaction(*connection, writeTimeout(), [&]() { return connection->remove(*def_, primed); });
  if (!status.ok()) return finish(status);
  Cursor::noteWrite(def_);
  primed_ = 0;
  // Another record may have been read since priming, and that one stays current.
  if (current_ && current_->position == primed) current_.reset();
  return finish(0);
}

Status FileBase::checkHolder(Connection& connection, std::int64_t position) {
  return checkHolder(connection, def_->label, position);
}

// Passes when nobody holds the record or this session does, and gives 43 when a live other session
// does. Callers run it inside the write transaction of the change it guards, so the answer still
// stands when that change is made.
Status FileBase::checkHolder(Connection& connection, const std::string& table, std::int64_t position) {
  std::optional<Connection::HoldOwner> owner;
  if (Status status = connection.holder(table, position, owner); !status.ok()) return status;
  if (!owner) return {};
  const Connection::HoldOwner mine = me();
  if (owner->session == mine.session && owner->process == mine.process) return {};
  if (alive(*owner)) return Status{43};
  // The holder's process is gone: its hold is stale and nobody will free it.
  return connection.dropHold(table, position);
}

// Once checkHolder() has passed, a hold on the record is this session's own
// (perhaps taken through an alias): removing the record ends it.
Status FileBase::dropOwnHold(Connection& connection, std::int64_t position) {
  held_.erase(std::remove(held_.begin(), held_.end(), position), held_.end());
  return connection.dropHold(def_->label, position);
}

int FileBase::update() {
  int code;
  Connection* connection = ready(code);
  if (!connection) return code;
  if (!current_) return finish(33);
  if (!writable(code)) return code;
  // The buffer holds blanks where the read left fields out: writing it
  // would wipe them.
  if (!current_->rows->whole(current_->source))
    throw std::logic_error(name_ + ": a record read through a projection is updated only after reget()");
  const std::int64_t position = current_->position;
  // Taken from the buffer, which holds the caller's edits, while current_ still holds the values
  // as read.
  const std::vector<Value> values = encode();
  Status status = inWriteTransaction(*connection, writeTimeout(), [&]() -> Status {
    if (Status held = checkHolder(*connection, position); !held.ok()) return held;
    std::vector<Value> stored;
    bool found = false;
    if (Status read = connection->readRow(*def_, position, stored, found); !read.ok()) return read;
    // Compares the store with the record as read, not with the buffer. If 5 was read, the buffer
    // now says 7 and another station has stored 6, then 6 differs from 5 and the answer is 89. A
    // record that has been deleted gives 89 too.
    if (!found || !std::equal(stored.begin(), stored.end(), current_->values())) return Status{89};
    if (Status written = connection->update(*def_, position, values); !written.ok()) return written;
    // Writing ends this buffer's own hold only. A hold another buffer of the
    // session took stays with it (a form still edits the record while a
    // window it opened writes one field through an alias).
    if (std::find(held_.begin(), held_.end(), position) == held_.end()) return {};
    return dropOwnHold(*connection, position);
  });
  if (!status.ok()) return finish(status);
  Cursor::noteWrite(def_);
  // The values just written become the ones to compare with, so a second update() of the same
  // record does not take its own change for another station's.
  makeCurrent(values, position);
  if (primed_ == position) primed_ = 0;
  return finish(0);
}

// Unlike update(), this neither compares the stored record with the one read nor needs it to have
// been read whole. The buffer keeps its values afterwards, but nothing is current.
int FileBase::remove() {
  int code;
  Connection* connection = ready(code);
  if (!connection) return code;
  if (!current_) return finish(33);
  if (!writable(code)) return code;
  const std::int64_t position = current_->position;
  Status status = inWriteTransaction(*connection, writeTimeout(), [&]() -> Status {
    if (Status held = checkHolder(*connection, position); !held.ok()) return held;
    if (Status removed = connection->remove(*def_, position); !removed.ok()) return removed;
    return dropOwnHold(*connection, position);
  });
  if (!status.ok()) return finish(status);
  Cursor::noteWrite(def_);
  current_.reset();
  if (primed_ == position) primed_ = 0;
  return finish(0);
}

std::int64_t FileBase::position() const { return current_ ? current_->position : 0; }

// Reads the whole record, so one that came through a projection can be updated afterwards. When
// the position is gone, the buffer and the current record stay unchanged.
int FileBase::reget(std::int64_t position) {
  int code;
  Connection* connection = ready(code);
  if (!connection) return code;
  std::vector<Value> values;
  bool found = false;
  if (Status status = connection->readRow(*def_, position, values, found); !status.ok()) return finish(status);
  if (!found) return finish(35);
  // Comes before makeCurrent(), so a value its field cannot take throws while nothing has been
  // made current.
  decode(values.data(), position);
  makeCurrent(values, position);
  return finish(0);
}

int FileBase::hold() {
  int code;
  Connection* connection = ready(code);
  if (!connection) return code;
  if (!current_) return finish(33);
  const std::int64_t position = current_->position;
  Status status = inWriteTransaction(*connection, writeTimeout(), [&]() -> Status {
    if (Status held = checkHolder(*connection, position); !held.ok()) return held;
    return connection->putHold(def_->label, position, me());
  });
  if (!status.ok()) return finish(status);
  // Noted only once the hold is stored, and once per position however often hold() is called.
  if (std::find(held_.begin(), held_.end(), position) == held_.end()) held_.push_back(position);
  return finish(0);
}

int FileBase::release() {
  // With nothing held this succeeds even on a file that is not open.
  if (held_.empty()) return finish(0);
  int code;
  Connection* connection = ready(code);
  if (!connection) return code;
  Status status = inWriteTransaction(*connection, writeTimeout(), [&]() -> Status {
    for (std::int64_t position : held_)
      if (Status dropped = connection->dropHold(def_->label, position); !dropped.ok()) return dropped;
    return {};
  });
  if (!status.ok()) return finish(status);
  // The holds are dropped in one transaction and the list is emptied only after it succeeds, so a
  // failed release can be tried again.
  held_.clear();
  return finish(0);
}

std::string FileBase::keyClaim(int key) const {
  const KeyDef& keyDef = def_->keys.at(key);
  std::string claim = def_->label + "/" + keyDef.name + "=";
  const std::vector<Value> values = keyValues(key, keyDef.components.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The separator keeps component values apart: without it, "a" with "bc" and "ab" with "c"
    // would make the same claim.
    if (i) claim += '\x1f';
    if (const auto* number = std::get_if<std::int64_t>(&values[i])) {
      claim += std::to_string(*number);
    } else if (const auto* real = std::get_if<double>(&values[i])) {
      claim += std::to_string(*real);
    } else if (const auto* text = std::get_if<std::string>(&values[i])) {
      // Trailing blanks do not count. For a text of blanks only the search gives npos, and npos +
      // 1 wraps to 0, which leaves an empty value.
      std::string value = text->substr(0, text->find_last_not_of(' ') + 1);
      if (def_->nocase(keyDef, keyDef.components[i]))
        for (char& c : value) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      claim += value;
    }
  }
  return claim;
}

// A claim is the lock table's row of the claim's name at position 0, which
// no stored row has.
int FileBase::claimKey(int key, bool hold) {
  int code;
  Connection* connection = ready(code);
  if (!connection) return code;
  const std::string claim = keyClaim(key);
  // The claim is not entered in held_, which is why release() and close() leave it in place.
  return finish(inWriteTransaction(*connection, writeTimeout(), [&]() -> Status {
    // Checked when giving up a claim as well, so that another live session's claim gives 43 and is
    // not dropped.
    if (Status held = checkHolder(*connection, claim, 0); !held.ok()) return held;
    return hold ? connection->putHold(claim, 0, me()) : connection->dropHold(claim, 0);
  }));
}

}  // namespace vlt::data
