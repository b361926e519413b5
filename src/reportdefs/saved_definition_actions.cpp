/*
 * Carries out each action once, as a template over a limits-table description (JobCostLimits or
 * PayablesLimits) that supplies the file, the owner name and the limit ID field; the public
 * functions at the end choose the description. List rows and favourites are tied to a definition
 * by owner table name and limit ID together, so an equal number in the other limits table is left
 * alone. Dependent rows are first gathered as positions and only then removed. The work goes
 * through the shared record buffers (LL, ML and the limits file's own record), so what a caller
 * had standing there is overwritten.
 */
#include "reportdefs/saved_definition_actions.h"

#include <vector>

#include "platform/data/tables/sys.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "reportdefs/limits_tables.h"
#include "reportdefs/manager_restriction.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

// Takes the run time's error text as it stands now, so call it directly after the operation that
// failed, before another one can replace the text.
vlt::Error writeFailure(std::string_view action) { return vlt::fail(vlt::errorText() + " " + std::string(action)); }

// The positions of the rows of the definition in `file`, read by `key` from
// the buffer `start` set, while `belongs` holds for the buffer.
template <class File, class Key, class Start, class Belongs>
vlt::Result<std::vector<std::int64_t>> rowsOf(File& file, Key key, Start start, Belongs belongs, std::string_view table) {
  std::vector<std::int64_t> rows;
  if (file.ensureOpen() != 0) return writeFailure("Opening " + std::string(table));
  // Cleared before `start` fills in its key fields, so nothing left from an earlier read takes
  // part in the positioning.
  file.clear();
  start();
  if (file.setFrom(key) != 0) return writeFailure("Reading " + std::string(table));
  // The loop ends with code 0 at the first row that does not belong, with RecordNotAvailable at
  // the end of the file, and with another code when reading fails. For limit ID 7 and rows
  // numbered 7, 7 and 8 under the same table name, the third row stops it and two positions come
  // back.
  int code = 0;
  while ((code = file.next()) == 0 && belongs()) rows.push_back(file.position());
  if (code != 0 && code != vlt::err::RecordNotAvailable) return writeFailure("Reading " + std::string(table));
  return rows;
}

// Stopping at the first foreign row is right only while KEYLIMIT keeps the rows of one table name
// and limit ID next to each other.
vlt::Result<std::vector<std::int64_t>> listRowsOf(std::string_view table, std::uint32_t limitId) {
  const auto owner = static_cast<std::int32_t>(limitId);
  return rowsOf(
      LIMLIST, LIMLISTFile::KEYLIMIT,
      [table, owner] {
        LL.TableName = table;
        LL.LimitID = owner;
      },
      [table, owner] { return LL.TableName == table && LL.LimitID == owner; }, "LIMLIST");
}

// Favourites are found by reading the table from its start.
vlt::Result<std::vector<std::int64_t>> favouritesOf(std::string_view table, std::uint32_t limitId,
                                                    std::optional<std::string_view> userId) {
  std::vector<std::int64_t> rows;
  if (MemLimit.ensureOpen() != 0) return writeFailure("Opening MemLimit");
  MemLimit.clear();
  if (MemLimit.setFileOrder() != 0) return writeFailure("Reading MemLimit");
  int code = 0;
  // Matching rows may stand anywhere, so a row that does not match is skipped and only the end of
  // the file counts as a complete search. Without a `userId` the favourites of every user match.
  while ((code = MemLimit.next()) == 0)
    if (ML.LimitID == static_cast<std::int32_t>(limitId) && ML.TableName == table &&
        (!userId || vlt::compareText(ML.UserID.str(), *userId) == 0))
      rows.push_back(MemLimit.position());
  if (code != vlt::err::RecordNotAvailable) return writeFailure("Reading MemLimit");
  return rows;
}

// Fetches each row again by its position and removes it, stopping at the first failure. It opens
// no transaction itself: whether earlier removals are undone depends on the caller having one, as
// deleteFrom does. An empty list succeeds.
template <class File>
vlt::Result<void> removeRows(File& file, const std::vector<std::int64_t>& rows, std::string_view table) {
  for (const std::int64_t row : rows)
    if (file.reget(row) != 0 || file.remove() != 0) return writeFailure("Deleting " + std::string(table));
  return {};
}

template <class Limits>
vlt::Result<Favourite> addFavouriteIn(const typename Limits::Record& definition, std::string_view userId,
                                      std::string_view caption) {
  // The search comes first because it reads through the same MemLimit buffer that is filled below;
  // a row found for this user ends the call with nothing written.
  vlt::Result<std::vector<std::int64_t>> existing = favouritesOf(Limits::owner, Limits::limitId(definition), userId);
  if (!existing) return existing.error();
  if (!existing->empty()) return Favourite::AlreadyAdded;
  // The search left the last row it read in the buffer; clearing keeps that row's values out of
  // the new one.
  MemLimit.clear();
  ML.LimitID = static_cast<std::int32_t>(Limits::limitId(definition));
  ML.UserID = userId;
  ML.TableName = Limits::owner;
  ML.Caption = caption;
  ML.ReportTitle = definition.ReportTitle.str();
  if (MemLimit.primeAutoNumber() != 0) return writeFailure("Autoincrementing MemLimit");
  if (MemLimit.update() != 0) return writeFailure("Inserting MemLimit");
  return Favourite::Added;
}

template <class Limits>
vlt::Result<typename Limits::Record> duplicateIn(const typename Limits::Record& definition, std::string_view userId,
                                                 std::int32_t today) {
  const typename Limits::Record source = definition;  // the caller's may be the buffer itself
  typename Limits::File& file = Limits::file();
  const std::string table(Limits::owner);
  if (file.ensureOpen() != 0) return writeFailure("Opening " + table);
  file.clear();
  file.record = source;
  Limits::limitId(file.record) = 0;  // numbered on insert
  // The prefix takes 8 of the 40 characters, so a title of 40 characters keeps its first 32.
  file.record.ReportTitle = vlt::cut("Copy of " + vlt::clip(source.ReportTitle.str()), 40);
  file.record.USERID = userId;
  file.record.MODIFYDATE = today;
  file.record.LOCKED = 0;
  if (file.insert() != 0) return writeFailure("Inserting " + table);
  // Read back from the buffer after the insert, so the result carries the new limit ID.
  return file.record;
}

// An empty optional means the user may go on, a name says whose lock stands in the way, and an
// error means the question could not be settled. USERFILE is consulted only for a locked
// definition with another user as owner.
template <class Record>
vlt::Result<std::optional<std::string>> lockingOwnerOf(const Record& definition, std::string_view userId) {
  const std::string owner = vlt::clip(definition.USERID.str());
  if (definition.LOCKED != 1 || owner.empty() || vlt::compareText(owner, userId) == 0)
    return std::optional<std::string>{};
  // Only an owner known to be gone lifts the lock: a user table that cannot be
  // read keeps it.
  const vlt::Result<bool> known = isCompanyUser(owner);
  if (!known) return writeFailure("Getting USERFILE");
  if (!known.value()) return std::optional<std::string>{};
  return std::optional<std::string>{owner};
}

template <class Limits>
vlt::Result<void> numberIn(typename Limits::Record& definition) {
  if (Limits::limitId(definition) != 0) return {};
  const typename Limits::Record unnumbered = definition;  // the caller's may be the buffer itself
  typename Limits::File& file = Limits::file();
  const std::string table(Limits::owner);
  if (file.ensureOpen() != 0) return writeFailure("Opening " + table);
  // Stored again under its number: the row without one goes in the same step.
  vlt::data::Transaction transaction(std::chrono::seconds(5), {&file});
  if (transaction.begin() != 0) return writeFailure("Updating " + table);
  file.clear();
  // The row without a number is found by the key value 0. Fetching it overwrites the buffer, which
  // is why the copy is put back before the insert.
  Limits::limitId(file.record) = 0;
  if (file.fetch(file.KEYLIMITID) != 0 || file.remove() != 0) return writeFailure("Updating " + table);
  file.record = unnumbered;
  if (file.insert() != 0) return writeFailure("Inserting " + table);
  if (transaction.commit() != 0) return writeFailure("Updating " + table);
  // Assigned only after the commit, so a caller's separate record still shows limit ID 0 when an
  // earlier step fails.
  definition = file.record;
  return {};
}

template <class Limits>
vlt::Result<void> deleteFrom(std::uint32_t limitId) {
  typename Limits::File& file = Limits::file();
  const std::string table(Limits::owner);
  if (file.ensureOpen() != 0) return writeFailure("Opening " + table);
  // Names all three files because the steps below remove rows from each; an early return skips the
  // commit, so no removal is kept.
  vlt::data::Transaction transaction(std::chrono::seconds(5), {&file, &LIMLIST, &MemLimit});
  if (transaction.begin() != 0) return writeFailure("Deleting " + table);
  file.clear();
  Limits::limitId(file.record) = limitId;
  // A limit ID without a definition row fails here, before its list rows or favourites are looked
  // for.
  if (file.fetch(file.KEYLIMITID) != 0 || file.remove() != 0) return writeFailure("Deleting " + table);
  vlt::Result<std::vector<std::int64_t>> lists = listRowsOf(Limits::owner, limitId);
  if (!lists) return lists.error();
  if (vlt::Result<void> removed = removeRows(LIMLIST, *lists, "LIMLIST"); !removed) return removed;
  vlt::Result<std::vector<std::int64_t>> favourites = favouritesOf(Limits::owner, limitId, std::nullopt);
  if (!favourites) return favourites.error();
  if (vlt::Result<void> removed = removeRows(MemLimit, *favourites, "MemLimit"); !removed) return removed;
  if (transaction.commit() != 0) return writeFailure("Deleting " + table);
  return {};
}

}  // namespace

vlt::Result<Favourite> addFavourite(const JCLimitsRecord& definition, std::string_view userId,
                                    std::string_view caption) {
  return addFavouriteIn<JobCostLimits>(definition, userId, caption);
}

vlt::Result<Favourite> addFavourite(const APLimitsRecord& definition, std::string_view userId,
                                    std::string_view caption) {
  return addFavouriteIn<PayablesLimits>(definition, userId, caption);
}

vlt::Result<JCLimitsRecord> duplicateDefinition(const JCLimitsRecord& definition, std::string_view userId,
                                                std::int32_t today) {
  return duplicateIn<JobCostLimits>(definition, userId, today);
}

vlt::Result<APLimitsRecord> duplicateDefinition(const APLimitsRecord& definition, std::string_view userId,
                                                std::int32_t today) {
  return duplicateIn<PayablesLimits>(definition, userId, today);
}

vlt::Result<std::optional<std::string>> lockingOwner(const JCLimitsRecord& definition, std::string_view userId) {
  return lockingOwnerOf(definition, userId);
}

vlt::Result<std::optional<std::string>> lockingOwner(const APLimitsRecord& definition, std::string_view userId) {
  return lockingOwnerOf(definition, userId);
}

vlt::Result<void> numberDefinition(JCLimitsRecord& definition) { return numberIn<JobCostLimits>(definition); }

vlt::Result<void> numberDefinition(APLimitsRecord& definition) { return numberIn<PayablesLimits>(definition); }

vlt::Result<void> deleteDefinition(std::uint32_t limitId) { return deleteFrom<JobCostLimits>(limitId); }

vlt::Result<void> deletePayablesDefinition(std::uint32_t limitId) { return deleteFrom<PayablesLimits>(limitId); }

// Touches only the list rows filed under the JobCostLimits owner name; the definition and its
// favourites stay. A definition without list rows counts as success.
vlt::Result<void> deleteListRows(std::uint32_t limitId) {
  vlt::Result<std::vector<std::int64_t>> rows = listRowsOf(JobCostLimits::owner, limitId);
  if (!rows) return rows.error();
  return removeRows(LIMLIST, *rows, "LIMLIST");
}

}  // namespace vltjc
