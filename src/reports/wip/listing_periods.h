// The periods the work-in-progress listing splits ledger amounts by: the
// current period (the "Month"), the first period of the year to date and the
// first period of the "Actual" totals.
//
// The current period is the selection's "To" period when fiscal periods are
// selected (an open "To": the highest period on file). Otherwise it is the
// open period dated in today's month, the latest first; when no open period
// is, the company's current period when it has one on file, else the last
// period dated on or before today, so the ledger figures are never emptied
// for want of an open period this month.
//
// The year is the calendar year of the current period's date: the periods
// back from the current one while their dates lie in that year. With the
// fiscal year, the search starts below the current period (the current
// period is always in its year) and stops at the first closed period: the
// year starts just after it, or at 0 when none is closed.
//
// The "Actual" totals count from the selection's "From" period, else from 1.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "reports/analysis/analysis_limits.h"
#include "reports/wip/listing_figures.h"

namespace vltjc {

struct FiscalPeriodRow {
  std::int64_t period = 0;
  std::int32_t date = 0;  // the period's first day
  bool closed = false;
};

struct ListingPeriodChoice {
  std::optional<NumberRange> selected{};         // "Select Fiscal Periods"; an open "To" has no value
  std::optional<std::int64_t> companyCurrent{};  // the company's current period, when set
  bool fiscalYear = false;
  std::int32_t today = 0;
};

// `rows` in any order.
ListingPeriods listingPeriods(const std::vector<FiscalPeriodRow>& rows, const ListingPeriodChoice& choice);

// The fiscal periods on file and the company's current period, read from
// GLFISCAL and Systems (both open).
std::vector<FiscalPeriodRow> fiscalPeriodsOnFile();
std::optional<std::int64_t> companyCurrentPeriod();

}  // namespace vltjc
