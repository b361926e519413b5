// The ranges of an analysis definition as the reports apply them.
//
// A range runs from its first value to its last, both included. A "to" end
// left open (a blank job or cost code, customer 0, date 0) means no upper
// bound: a range from job "200" with no last job takes every job from "200"
// on. A blank or 0 "from" end starts at the beginning. Texts compare as the
// run time compares them (trailing blanks never matter).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/tables/jc_limits.h"

namespace vltjc {

struct TextRange {
  std::string from;
  std::optional<std::string> to;
  bool contains(std::string_view value) const;
};

struct NumberRange {
  std::int64_t from = 0;
  std::optional<std::int64_t> to;
  bool contains(std::int64_t value) const;
};

// Standard dates (day numbers).
struct DayRange {
  std::int32_t from = 0;
  std::optional<std::int32_t> to;
  bool contains(std::int32_t day) const;
};

TextRange jobRange(const vlt::tables::JCLimitsRecord& definition);
TextRange costCodeRange(const vlt::tables::JCLimitsRecord& definition);
NumberRange customerRange(const vlt::tables::JCLimitsRecord& definition);
// The range of the job date the definition limits jobs by (its kind aside).
DayRange jobDateRange(const vlt::tables::JCLimitsRecord& definition);
// The job-date range of a detail listing (AMOUNTFROM..AMOUNTTO).
DayRange detailJobDateRange(const vlt::tables::JCLimitsRecord& definition);
// The transaction dates, when the definition limits them ("Select Dates").
std::optional<DayRange> transactionDates(const vlt::tables::JCLimitsRecord& definition);

}  // namespace vltjc
