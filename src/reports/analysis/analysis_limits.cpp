/*
 * Turns the from and to fields of a definition into ranges and tests values against them. The
 * stored blank or 0 that stands for an open end becomes an empty optional here, so the contains
 * methods need no special values.
 */
#include "reports/analysis/analysis_limits.h"

#include "platform/runtime/text.h"

namespace vltjc {

using vlt::tables::JCLimitsRecord;

namespace {

template <class T>
std::optional<T> openEnd(const T& value, const T& none) {
  // The stored marker can't serve as a real upper bound: a last customer of 0 reads as open.
  if (value == none) return std::nullopt;
  return value;
}

std::optional<std::string> openText(std::string_view text) {
  if (vlt::clip(text).empty()) return std::nullopt;
  return vlt::clip(text);
}

std::int32_t day(const vlt::Decimal& value) { return static_cast<std::int32_t>(value.toInt64()); }

}  // namespace

bool TextRange::contains(std::string_view value) const {
  if (vlt::compareText(value, from) < 0) return false;
  return !to || vlt::compareText(value, *to) <= 0;
}

// The lower bound holds even when the top is open: from 0 with no end, -1 is outside.
bool NumberRange::contains(std::int64_t value) const { return value >= from && (!to || value <= *to); }

bool DayRange::contains(std::int32_t day) const { return day >= from && (!to || day <= *to); }

TextRange jobRange(const JCLimitsRecord& d) { return {vlt::clip(d.JobFrom.str()), openText(d.JobTo.str())}; }

TextRange costCodeRange(const JCLimitsRecord& d) {
  return {vlt::clip(d.CostCodeFrom.str()), openText(d.CostCodeTo.str())};
}

NumberRange customerRange(const JCLimitsRecord& d) { return {d.REFFROM, openEnd<std::int64_t>(d.REFTO, 0)}; }

DayRange jobDateRange(const JCLimitsRecord& d) {
  // The journal fields hold job dates here, as decimals, hence the conversion before the test for
  // 0.
  return {day(d.JOURNALFROM), openEnd<std::int32_t>(day(d.JOURNALTO), 0)};
}

DayRange detailJobDateRange(const JCLimitsRecord& d) {
  return {day(d.AMOUNTFROM), openEnd<std::int32_t>(day(d.AMOUNTTO), 0)};
}

std::optional<DayRange> transactionDates(const JCLimitsRecord& d) {
  // No range at all means the dates aren't limited.
  if (d.SELECTEDDATES == 0) return std::nullopt;
  return DayRange{d.DATEFROM, openEnd<std::int32_t>(d.DATETO, 0)};
}

}  // namespace vltjc
