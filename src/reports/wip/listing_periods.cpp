/*
 * Works out the periods that split the ledger amounts. The rows are sorted from highest to lowest,
 * the current period is chosen, and the year start is found by walking back from it. The two
 * readers at the end supply the rows and the company's period that go into the choice.
 */
#include "reports/wip/listing_periods.h"

#include <algorithm>

#include "calc/walk.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

bool sameMonth(std::int32_t a, std::int32_t b) {
  return vlt::year(a) == vlt::year(b) && vlt::month(a) == vlt::month(b);
}

// Relies on the descending order: front() is the highest period and the first match is the latest.
// A result of 0 means that nothing fitted.
std::int64_t currentListingPeriod(const std::vector<FiscalPeriodRow>& down, const ListingPeriodChoice& choice) {
  if (choice.selected) {
    if (choice.selected->to) return *choice.selected->to;
    return down.empty() ? 0 : down.front().period;
  }
  for (const FiscalPeriodRow& row : down)
    if (!row.closed && sameMonth(row.date, choice.today)) return row.period;
  if (choice.companyCurrent) {
    const std::int64_t company = *choice.companyCurrent;
    if (std::any_of(down.begin(), down.end(), [company](const FiscalPeriodRow& r) { return r.period == company; }))
      return company;
  }
  // A period without a date holds 0, which would pass as "on or before today", so it is skipped.
  for (const FiscalPeriodRow& row : down)
    if (row.date != 0 && row.date <= choice.today) return row.period;
  return 0;
}

}  // namespace

ListingPeriods listingPeriods(const std::vector<FiscalPeriodRow>& rows, const ListingPeriodChoice& choice) {
  std::vector<FiscalPeriodRow> down = rows;
  std::sort(down.begin(), down.end(),
            [](const FiscalPeriodRow& a, const FiscalPeriodRow& b) { return a.period > b.period; });

  ListingPeriods p;
  p.current = currentListingPeriod(down, choice);
  p.totalFrom = choice.selected ? choice.selected->from : 1;
  const auto current =
      std::find_if(down.begin(), down.end(), [&p](const FiscalPeriodRow& r) { return r.period == p.current; });
  if (current == down.end()) return p;  // no record: no year to date

  if (choice.fiscalYear) {
    // With 8 current, 7 and 6 open and 5 closed, the year starts at 6.
    for (auto it = current + 1; it != down.end(); ++it)
      if (it->closed) {
        p.yearStart = it->period + 1;
        return p;
      }
    return p;
  }
  const int year = vlt::year(current->date);
  // Each step overwrites the start: if 15 is March, 13 January and 12 the December before, it ends
  // at 13.
  for (auto it = current; it != down.end() && vlt::year(it->date) == year; ++it) p.yearStart = it->period;
  return p;
}

std::vector<FiscalPeriodRow> fiscalPeriodsOnFile() {
  std::vector<FiscalPeriodRow> rows;
  walkFileOrder(GLFISCAL, [&rows] {
    rows.push_back({GLF.FISCALPERIOD.value().toInt64(), GLF.PERIODDATE, GLF.CLOSED != 0});
  });
  return rows;
}

std::optional<std::int64_t> companyCurrentPeriod() {
  Systems.clear();
  // Only the first Systems record is read, and a failure to reach it counts as no period set, as
  // does a stored 0.
  if (Systems.setFileOrder() != 0 || Systems.next() != 0) return std::nullopt;
  const std::int64_t period = SYS.CURRENTFP.value().toInt64();
  if (period == 0) return std::nullopt;
  return period;
}

}  // namespace vltjc
