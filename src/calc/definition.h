// What the engine reads of a saved definition (a JCLimits record): the kind
// and report letter, and the date and fiscal-period limits.
//
// Both limits are inclusive at each end and may apply at once; a definition
// "has a range" when either is selected. An open upper end (a blank "to"
// date, a "to" period of 0) means no upper bound, never a bound that cuts
// everything off. A limit that is not selected lets every value through.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/data/tables/jc_limits.h"
#include "platform/data/view.h"

namespace vltjc {

class CalcRange {
 public:
  explicit CalcRange(const vlt::tables::JCLimitsRecord& definition);

  bool byDates() const { return byDates_; }
  bool byPeriods() const { return byPeriods_; }
  bool any() const { return byDates_ || byPeriods_; }

  bool dateIn(std::int64_t date) const;
  bool periodIn(std::int64_t period) const;
  bool contains(std::int64_t date, std::int64_t period) const { return dateIn(date) && periodIn(period); }

  // The same limits as tests the store applies to a date or period field.
  template <class R, class M>
  vlt::data::FieldTest dateTest(M R::*field) const {
    return dateTo_ == 0 ? vlt::data::ge(field, dateFrom_) : vlt::data::between(field, dateFrom_, dateTo_);
  }
  template <class R, class M>
  vlt::data::FieldTest periodTest(M R::*field) const {
    return periodTo_ == 0 ? vlt::data::ge(field, periodFrom_) : vlt::data::between(field, periodFrom_, periodTo_);
  }

 private:
  bool byDates_;
  bool byPeriods_;
  std::int64_t dateFrom_, dateTo_;
  std::int64_t periodFrom_, periodTo_;
};

// The definition is of the kind "Analysis Report".
bool isAnalysisReport(const vlt::tables::JCLimitsRecord& definition);
// The definition's report letter ('D', 'I', ...), held as a character code.
char reportLetter(const vlt::tables::JCLimitsRecord& definition);

// A caller's "Field Reports are Current" text (a definition's
// JCL.FIELDREPORTSCURRENT as text): current when its numeric value is 1.
bool fieldReportsCurrent(std::optional<std::string_view> text);

}  // namespace vltjc
