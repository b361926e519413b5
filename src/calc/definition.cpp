/*
 * Copies the limits of a saved definition into plain numbers, tests dates and periods against
 * them, and interprets a few of its other settings. Because a range holds copies, a later read
 * into the record's buffer leaves it unchanged.
 */
#include "calc/definition.h"

#include "platform/runtime/decimal.h"
#include "platform/runtime/text.h"

namespace vltjc {

CalcRange::CalcRange(const vlt::tables::JCLimitsRecord& definition)
    : byDates_(definition.SELECTEDDATES == 1),
      byPeriods_(definition.SELECTEDFP == 1),
      dateFrom_(definition.DATEFROM),
      dateTo_(definition.DATETO),
      periodFrom_(definition.FPFROM.value().toInt64()),
      periodTo_(definition.FPTO.value().toInt64()) {}

bool CalcRange::dateIn(std::int64_t date) const {
  if (!byDates_) return true;
  // With dateFrom_ 100 and dateTo_ 0, day 99 fails and day 5000 passes.
  return date >= dateFrom_ && (dateTo_ == 0 || date <= dateTo_);
}

bool CalcRange::periodIn(std::int64_t period) const {
  if (!byPeriods_) return true;
  return period >= periodFrom_ && (periodTo_ == 0 || period <= periodTo_);
}

bool isAnalysisReport(const vlt::tables::JCLimitsRecord& definition) { return definition.REPORT == "Analysis Report"; }

char reportLetter(const vlt::tables::JCLimitsRecord& definition) { return static_cast<char>(definition.ANALYSISTYPE); }

bool fieldReportsCurrent(std::optional<std::string_view> text) {
  // Absent or non-numeric text counts as not current and never reaches the parse.
  if (!text || !vlt::numeric(*text)) return false;
  const vlt::Result<vlt::Decimal> value = vlt::Decimal::parse(*text);
  return value.ok() && *value == 1;
}

}  // namespace vltjc
