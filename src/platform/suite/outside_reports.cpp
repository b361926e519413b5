/*
 * Stands in for four report procedures by looking up the definition each is called for and logging
 * the call. The filter is clipped, parsed as a limit ID and fetched through the table's limit-ID
 * key; the row goes into a mutex-guarded log that outsideReportCalls() copies out. A failed lookup
 * is still logged, with an empty definition.
 */
#include "platform/suite/outside_reports.h"

#include <charconv>
#include <mutex>

#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"

namespace vlt::suite {

namespace {

struct OutsideCallLog {
  std::mutex lock;
  std::vector<OutsideReportCall> calls;
};

OutsideCallLog& outsideCallLog() {
  static OutsideCallLog log;
  return log;
}

// The whole text must be a number that fits 32 bits: "42" gives 42, while "", "42x", "-1" and
// "4294967296" give nothing.
std::optional<std::uint32_t> outsideLimitId(const std::string& filter) {
  std::uint32_t id = 0;
  const auto [end, error] = std::from_chars(filter.data(), filter.data() + filter.size(), id);
  if (error != std::errc() || end != filter.data() + filter.size()) return std::nullopt;
  return id;
}

template <class File, class Record>
std::optional<Record> outsideDefinitionOf(File& file, Record& buffer, const std::string& filter) {
  const std::optional<std::uint32_t> id = outsideLimitId(filter);
  if (!id || file.ensureOpen() != 0) return std::nullopt;
  // The key field is set after the clear, which would otherwise wipe it. Whatever the buffer held
  // before is gone, even when no row is found.
  file.clear();
  buffer.LIMITID = *id;
  if (file.fetch(file.KEYLIMITID) != 0) return std::nullopt;
  return buffer;
}

void noteOutsideCall(OutsideReportCall call) {
  OutsideCallLog& log = outsideCallLog();
  const std::lock_guard guard(log.lock);
  log.calls.push_back(std::move(call));
}

void standInPayablesReport(const char* procedure) {
  const std::string filter = clip(REPORTFILTER().str());
  noteOutsideCall({procedure, filter, outsideDefinitionOf(tables::APLimits, tables::APL, filter), std::nullopt});
}

void standInReceivablesReport(const char* procedure) {
  const std::string filter = clip(REPORTFILTER().str());
  noteOutsideCall({procedure, filter, std::nullopt, outsideDefinitionOf(tables::ARLIMITS, tables::ARL, filter)});
}

}  // namespace

void PRINTAPAGINGSERVER() { standInPayablesReport("PRINTAPAGINGSERVER"); }
void PRINTAPSUBSTATSERVER() { standInPayablesReport("PRINTAPSUBSTATSERVER"); }
void PRINTARHISTORY() { standInReceivablesReport("PRINTARHISTORY"); }
void PRINTARJOBSTATUS() { standInReceivablesReport("PRINTARJOBSTATUS"); }

std::vector<OutsideReportCall> outsideReportCalls() {
  OutsideCallLog& log = outsideCallLog();
  const std::lock_guard guard(log.lock);
  return log.calls;
}

void forgetOutsideReportCalls() {
  OutsideCallLog& log = outsideCallLog();
  const std::lock_guard guard(log.lock);
  log.calls.clear();
}

}  // namespace vlt::suite
