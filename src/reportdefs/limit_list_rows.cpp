/*
 * Reads, adds and removes the LIMLIST rows of one definition without any window. Each function
 * opens the table, fills the key fields of the shared buffer LL and then scans or writes; a failed
 * step is returned as an error. LL is overwritten by every call that gets past opening.
 */
#include "reportdefs/limit_list_rows.h"

#include <string>

#include "platform/runtime/error.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

// Call it right after the failing step, since errorText() is read here.
vlt::Error listFailure(std::string_view action) {
  return vlt::fail(vlt::errorText() + " " + std::string(action) + " LIMLIST");
}

bool ownedBy(std::string_view owner, std::uint32_t limitId) {
  return LL.TableName == owner && LL.LimitID == static_cast<std::int32_t>(limitId);
}

}  // namespace

vlt::Result<std::vector<LIMLISTRecord>> limitListRows(std::string_view owner, std::uint32_t limitId,
                                                      std::string_view type) {
  std::vector<LIMLISTRecord> rows;
  if (LIMLIST.ensureOpen() != 0) return listFailure("Opening");
  LIMLIST.clear();
  LL.TableName = owner;
  LL.LimitID = static_cast<std::int32_t>(limitId);
  LL.LimitType = type;
  // With a type, KEYSTRING gives that type's rows by value; with none, KEYLIMIT runs through all
  // types of the definition.
  if (LIMLIST.setFrom(type.empty() ? LIMLIST.KEYLIMIT : LIMLIST.KEYSTRING) != 0) return listFailure("Reading");
  int code = 0;
  while ((code = LIMLIST.next()) == 0 && ownedBy(owner, limitId) && (type.empty() || LL.LimitType == type))
    rows.push_back(LL);
  // The loop also ends with code 0, at a row that belongs elsewhere, or with RecordNotAvailable at
  // the end of the table; other codes are read errors, and the rows gathered so far are not
  // returned.
  if (code != 0 && code != vlt::err::RecordNotAvailable) return listFailure("Reading");
  return rows;
}

// Makes no check for duplicates or blanks; text and number are stored as given.
vlt::Result<void> addLimitListRow(std::string_view owner, std::uint32_t limitId, std::string_view type,
                                  std::string_view text, std::int32_t number) {
  if (LIMLIST.ensureOpen() != 0) return listFailure("Opening");
  LIMLIST.clear();
  LL.TableName = owner;
  LL.LimitID = static_cast<std::int32_t>(limitId);
  LL.LimitType = type;
  LL.StringValue = text;
  LL.NumericValue = number;
  if (LIMLIST.insert() != 0) return listFailure("Inserting");
  return {};
}

vlt::Result<void> removeLimitListRows(std::string_view owner, std::uint32_t limitId) {
  if (LIMLIST.ensureOpen() != 0) return listFailure("Opening");
  // Positions are gathered first and deleted afterwards, so that removing rows cannot disturb the
  // scan.
  std::vector<std::int64_t> positions;
  LIMLIST.clear();
  LL.TableName = owner;
  LL.LimitID = static_cast<std::int32_t>(limitId);
  if (LIMLIST.setFrom(LIMLIST.KEYLIMIT) != 0) return listFailure("Reading");
  int code = 0;
  while ((code = LIMLIST.next()) == 0 && ownedBy(owner, limitId)) positions.push_back(LIMLIST.position());
  if (code != 0 && code != vlt::err::RecordNotAvailable) return listFailure("Reading");
  // Stops at the first failure; rows already removed in this loop are not put back here.
  for (const std::int64_t row : positions)
    if (LIMLIST.reget(row) != 0 || LIMLIST.remove() != 0) return listFailure("Deleting");
  return {};
}

}  // namespace vltjc
