#include "reportdefs/temporary_definitions.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <vector>

#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/view.h"
#include "reportdefs/analysis_definition.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

constexpr char kMarker = '~';

// The process a temporary owner names; none for a user's ID.
std::optional<pid_t> ownerProcess(std::string_view owner) {
  if (owner.size() < 2 || owner.front() != kMarker) return std::nullopt;
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(owner.data() + 1, owner.data() + owner.size(), pid);
  if (error != std::errc() || end != owner.data() + owner.size() || pid <= 0) return std::nullopt;
  return pid;
}

bool processGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

struct DeadRow {
  std::uint32_t limitId;
  std::string kind;
};

// The marked rows of one table whose process is gone, then each removed.
// Only the fields the test needs are read, so a row damaged elsewhere does
// not stop the sweep.
template <class File, class Record, class Id>
vlt::Result<void> removeDeadRows(File& file, Record& buffer, Id Record::*idField, std::string_view owner,
                                        std::string_view table) {
  // A company without the table has no row of it to remove.
  if (const int opened = file.ensureOpen(); opened == vlt::err::FileNotFound) return {};
  else if (opened != 0) return vlt::fail(fmt::format("{} Opening {}", vlt::errorText(), table));
  std::vector<DeadRow> dead;
  {
    vlt::data::View marked(file);
    marked.order(file.KEYLIMITID)
        .where(vlt::data::ge(&Record::USERID, std::string(1, kMarker)))
        .project(idField, &Record::USERID, &Record::REPORT);
    int code = marked.set();
    while (code == 0) {
      try {
        code = marked.next();
      } catch (const vlt::data::StoredValueOutOfRange&) {
        continue;  // whatever reads that row itself names the damage
      }
      if (code != 0) break;
      if (const std::optional<pid_t> pid = ownerProcess(vlt::clip(buffer.USERID.str())); pid && processGone(*pid))
        dead.push_back({static_cast<std::uint32_t>(buffer.*idField), vlt::clip(buffer.REPORT.str())});
    }
    if (code != vlt::err::RecordNotAvailable)
      return vlt::fail(fmt::format("{} Reading {}", vlt::errorText(), table));
  }
  for (const DeadRow& row : dead) {
    // Another program starting at the same time may have removed it first.
    file.clear();
    buffer.*idField = row.limitId;
    if (file.fetch(file.KEYLIMITID) == vlt::err::RecordNotFound) continue;
    if (vlt::Result<void> removed = removeTemporaryRow(file, buffer, idField, row.limitId, row.kind, owner, table);
        !removed)
      return removed.error();
  }
  return {};
}

}  // namespace

std::string temporaryOwner() { return kMarker + std::to_string(::getpid()); }

vlt::Result<void> removeDeadRunDefinitions() {
  if (vlt::Result<void> swept = removeDeadRows(JCLimits, JCL, &JCLimitsRecord::LimitID, kLimitsOwner, "JCLimits");
      !swept)
    return swept;
  if (vlt::Result<void> swept = removeDeadRows(APLimits, APL, &APLimitsRecord::LIMITID, kPayablesOwner, "APLimits");
      !swept)
    return swept;
  return removeDeadRows(ARLIMITS, ARL, &ARLIMITSRecord::LIMITID, kReceivablesOwner, "ARLIMITS");
}

}  // namespace vltjc
