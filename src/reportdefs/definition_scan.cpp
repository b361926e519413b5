#include "reportdefs/definition_scan.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "frame/frame.h"
#include "platform/data/read_snapshot.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"

namespace vltjc {

using namespace vlt::tables;

std::optional<std::uint32_t> limitIdOf(std::string_view filter) {
  const std::string text = vlt::clip(vlt::left(filter));
  std::uint32_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return id;
}

namespace {

// Reads the definition by its limit ID, only for what reading it throws.
void readWhole(std::uint32_t limitId) {
  JCLimits.clear();
  JCL.LimitID = limitId;
  // Not found or unreadable, the scan itself finds out as it reads on.
  (void)JCLimits.fetch(JCLimits.KEYLIMITID);
}

}  // namespace

DefinitionScan scanForDefinition(ReportJob& job, vlt::report::Report& report, std::string_view filter,
                                 const std::function<bool(const JCLimitsRecord&)>& print) {
  DefinitionScan scan;
  const std::optional<std::uint32_t> wanted = limitIdOf(filter);
  const std::int64_t definitions = JCLimits.records();
  std::int64_t scanned = 0;
  JCLimits.clear();
  if (JCLimits.set(JCLimits.KEYLIMITID) != 0) ShowWarning(36);
  while (!scan.cancelled && job.nextCycle()) {
    for (int i = 0; i < job.recordsPerCycle(); ++i) {
      int read = 0;
      try {
        read = JCLimits.next();
      } catch (const vlt::data::StoredValueOutOfRange&) {
        // Another definition's damage does not stop this run; this run's own
        // definition read whole throws it again, named.
        if (wanted) readWhole(*wanted);
        continue;
      }
      if (const int code = StopIfUnreadable(read); code != 0) {
        if (code != vlt::err::RecordNotAvailable) ShowWarningText(35, "JCLimits");
        job.lastRecordRead();
        break;
      }
      ++scanned;
      job.setProgress(definitions > 0 ? static_cast<int>(std::min<std::int64_t>(100, scanned * 100 / definitions)) : 0);
      if (!job.opened()) job.open(report);
      if (!wanted || JCL.LimitID != *wanted) continue;
      scan.found = true;
      const JCLimitsRecord definition = JCL;
      // One state of the company for the whole report: another user's change
      // made while it prints is not mixed into its figures, and its many short
      // reads share one read of the store.
      const vlt::data::ReadSnapshot oneState;
      if (!print(definition)) {
        scan.cancelled = true;
        break;
      }
    }
  }
  return scan;
}

}  // namespace vltjc
