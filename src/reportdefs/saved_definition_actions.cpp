#include "reportdefs/saved_definition_actions.h"

#include <vector>

#include "platform/data/tables/sys.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/manager_restriction.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

vlt::Error writeFailure(std::string_view action) { return vlt::fail(vlt::errorText() + " " + std::string(action)); }

// The positions of the rows of the definition in `file`, read by `key` from
// the buffer `start` set, while `belongs` holds for the buffer.
template <class File, class Key, class Start, class Belongs>
vlt::Result<std::vector<std::int64_t>> rowsOf(File& file, Key key, Start start, Belongs belongs, std::string_view table) {
  std::vector<std::int64_t> rows;
  if (file.ensureOpen() != 0) return writeFailure("Opening " + std::string(table));
  file.clear();
  start();
  if (file.setFrom(key) != 0) return writeFailure("Reading " + std::string(table));
  int code = 0;
  while ((code = file.next()) == 0 && belongs()) rows.push_back(file.position());
  if (code != 0 && code != vlt::err::RecordNotAvailable) return writeFailure("Reading " + std::string(table));
  return rows;
}

vlt::Result<std::vector<std::int64_t>> listRowsOf(std::uint32_t limitId) {
  const auto owner = static_cast<std::int32_t>(limitId);
  return rowsOf(
      LIMLIST, LIMLISTFile::KEYLIMIT,
      [owner] {
        LL.TableName = kLimitsOwner;
        LL.LimitID = owner;
      },
      [owner] { return LL.TableName == kLimitsOwner && LL.LimitID == owner; }, "LIMLIST");
}

// Favourites are found by reading the table from its start.
vlt::Result<std::vector<std::int64_t>> favouritesOf(std::uint32_t limitId, std::optional<std::string_view> userId) {
  std::vector<std::int64_t> rows;
  if (MemLimit.ensureOpen() != 0) return writeFailure("Opening MemLimit");
  MemLimit.clear();
  if (MemLimit.setFileOrder() != 0) return writeFailure("Reading MemLimit");
  int code = 0;
  while ((code = MemLimit.next()) == 0)
    if (ML.LimitID == static_cast<std::int32_t>(limitId) && ML.TableName == kLimitsOwner &&
        (!userId || vlt::compareText(ML.UserID.str(), *userId) == 0))
      rows.push_back(MemLimit.position());
  if (code != vlt::err::RecordNotAvailable) return writeFailure("Reading MemLimit");
  return rows;
}

template <class File>
vlt::Result<void> removeRows(File& file, const std::vector<std::int64_t>& rows, std::string_view table) {
  for (const std::int64_t row : rows)
    if (file.reget(row) != 0 || file.remove() != 0) return writeFailure("Deleting " + std::string(table));
  return {};
}

}  // namespace

vlt::Result<Favourite> addFavourite(const JCLimitsRecord& definition, std::string_view userId,
                                    std::string_view caption) {
  vlt::Result<std::vector<std::int64_t>> existing = favouritesOf(definition.LimitID, userId);
  if (!existing) return existing.error();
  if (!existing->empty()) return Favourite::AlreadyAdded;
  MemLimit.clear();
  ML.LimitID = static_cast<std::int32_t>(definition.LimitID);
  ML.UserID = userId;
  ML.TableName = kLimitsOwner;
  ML.Caption = caption;
  ML.ReportTitle = definition.ReportTitle.str();
  if (MemLimit.primeAutoNumber() != 0) return writeFailure("Autoincrementing MemLimit");
  if (MemLimit.update() != 0) return writeFailure("Inserting MemLimit");
  return Favourite::Added;
}

vlt::Result<JCLimitsRecord> duplicateDefinition(const JCLimitsRecord& definition, std::string_view userId,
                                                std::int32_t today) {
  const JCLimitsRecord source = definition;  // the caller's may be the buffer itself
  if (JCLimits.ensureOpen() != 0) return writeFailure("Opening JCLimits");
  JCLimits.clear();
  JCLimits.record = source;
  JCL.LimitID = 0;  // numbered on insert
  JCL.ReportTitle = vlt::cut("Copy of " + vlt::clip(source.ReportTitle.str()), 40);
  JCL.USERID = userId;
  JCL.MODIFYDATE = today;
  JCL.LOCKED = 0;
  if (JCLimits.insert() != 0) return writeFailure("Inserting JCLimits");
  return JCL;
}

vlt::Result<std::optional<std::string>> lockingOwner(const JCLimitsRecord& definition, std::string_view userId) {
  const std::string owner = vlt::clip(definition.USERID.str());
  if (definition.LOCKED != 1 || owner.empty() || vlt::compareText(owner, userId) == 0)
    return std::optional<std::string>{};
  const vlt::Result<bool> known = isCompanyUser(owner);
  if (!known) return known.error();
  if (!known.value()) return std::optional<std::string>{};
  return std::optional<std::string>{owner};
}

vlt::Result<void> numberDefinition(JCLimitsRecord& definition) {
  if (definition.LimitID != 0) return {};
  const JCLimitsRecord unnumbered = definition;  // the caller's may be the buffer itself
  if (JCLimits.ensureOpen() != 0) return writeFailure("Opening JCLimits");
  // Stored again under its number: the row without one goes in the same step.
  vlt::data::Transaction transaction(std::chrono::seconds(5), {&JCLimits});
  if (transaction.begin() != 0) return writeFailure("Updating JCLimits");
  JCLimits.clear();
  JCL.LimitID = 0;
  if (JCLimits.fetch(JCLimits.KEYLIMITID) != 0 || JCLimits.remove() != 0) return writeFailure("Updating JCLimits");
  JCLimits.record = unnumbered;
  if (JCLimits.insert() != 0) return writeFailure("Inserting JCLimits");
  if (transaction.commit() != 0) return writeFailure("Updating JCLimits");
  definition = JCL;
  return {};
}

vlt::Result<void> deleteDefinition(std::uint32_t limitId) {
  if (JCLimits.ensureOpen() != 0) return writeFailure("Opening JCLimits");
  vlt::data::Transaction transaction(std::chrono::seconds(5), {&JCLimits, &LIMLIST, &MemLimit});
  if (transaction.begin() != 0) return writeFailure("Deleting JCLimits");
  JCLimits.clear();
  JCL.LimitID = limitId;
  if (JCLimits.fetch(JCLimits.KEYLIMITID) != 0 || JCLimits.remove() != 0) return writeFailure("Deleting JCLimits");
  vlt::Result<std::vector<std::int64_t>> lists = listRowsOf(limitId);
  if (!lists) return lists.error();
  if (vlt::Result<void> removed = removeRows(LIMLIST, *lists, "LIMLIST"); !removed) return removed;
  vlt::Result<std::vector<std::int64_t>> favourites = favouritesOf(limitId, std::nullopt);
  if (!favourites) return favourites.error();
  if (vlt::Result<void> removed = removeRows(MemLimit, *favourites, "MemLimit"); !removed) return removed;
  if (transaction.commit() != 0) return writeFailure("Deleting JCLimits");
  return {};
}

vlt::Result<void> deleteListRows(std::uint32_t limitId) {
  vlt::Result<std::vector<std::int64_t>> rows = listRowsOf(limitId);
  if (!rows) return rows.error();
  return removeRows(LIMLIST, *rows, "LIMLIST");
}

}  // namespace vltjc
