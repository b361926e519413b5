// The definitions a universal run stores for one report each, and what
// becomes of them when the run dies before it deletes them.
//
// A temporary definition is stored with its run's process as its owner
// ("~" and the process id, in USERID): no user ID starts with "~", so it
// never passes for anyone's saved definition. The run deletes it once its
// report has printed (its list rows first, the row last: a run killed in
// between leaves the marked row, never list rows that a later definition
// under the same limit ID would take for its own).
//
// A run killed in the middle leaves its rows behind: removeDeadRunDefinitions
// deletes, at the next start of the program on the company, every marked row
// of JCLimits, APLimits and ARLIMITS whose process is gone, with its list
// rows; a live run's rows, in this process or another, are left alone. It
// works on the calling thread's company; the result says what went wrong.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "platform/runtime/error.h"
#include "platform/runtime/result.h"
#include "platform/runtime/text.h"
#include "reportdefs/limit_list_rows.h"

namespace vltjc {

inline constexpr std::string_view kPayablesOwner = "APLimits";
inline constexpr std::string_view kReceivablesOwner = "ARLimits";

// The owner this process's temporary definitions are stored under.
std::string temporaryOwner();

vlt::Result<void> removeDeadRunDefinitions();

// Deletes the row stored under `limitId` and its list rows, once the row
// read back under that ID is confirmed to be of `kind`.
template <class File, class Record, class Id>
vlt::Result<void> removeTemporaryRow(File& file, Record& buffer, Id Record::*idField, std::uint32_t limitId,
                                     const std::string& kind, std::string_view owner, std::string_view table) {
  const auto failure = [&](std::string_view action) {
    return vlt::fail(fmt::format("{} {} {}", vlt::errorText(), action, table));
  };
  if (file.ensureOpen() != 0) return failure("Opening");
  file.clear();
  buffer.*idField = limitId;
  if (file.fetch(file.KEYLIMITID) != 0) return failure("Reading");
  if (vlt::compareText(vlt::clip(buffer.REPORT.str()), kind) != 0)
    return vlt::fail(fmt::format("the {} row {} is not the temporary \"{}\" definition any more; it was left as it is",
                                 table, limitId, kind));
  if (vlt::Result<void> lists = removeLimitListRows(owner, limitId); !lists) return lists;
  if (file.remove() != 0) return failure("Deleting");
  return {};
}

}  // namespace vltjc
