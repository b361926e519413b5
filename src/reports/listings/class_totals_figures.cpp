/*
 * Works out two fiscal years from one date and counts jobs and contract volume in them per
 * category and classification. The years must be known before the first job is added, since each
 * job is sorted into its year at once. Rows are gathered in order of arrival and sorted only in
 * the copy handed out.
 */
#include "reports/listings/class_totals_figures.h"

#include <algorithm>
#include <tuple>

#include <fmt/format.h>

#include "platform/runtime/datetime.h"
#include "platform/runtime/text.h"

namespace vltjc {

namespace {

// The same calendar day a year earlier, rolled over as the run time's date
// from parts does.
std::int32_t yearBefore(std::int32_t day) { return vlt::date(vlt::month(day), vlt::day(day), vlt::year(day) - 1); }

std::string fiscalYearTitle(std::int32_t end) {
  if (end == 0) return {};
  return fmt::format("Fiscal Year Ending {:02}/{:04}", vlt::month(end), vlt::year(end));
}

}  // namespace

FiscalYears fiscalYears(std::int32_t yearEnding) {
  FiscalYears years;
  if (yearEnding == 0) return years;
  // The day before the first of the next month is the month's last, whatever its length. For 15
  // December 2026, month 13 rolls over to 1 January 2027, and `end` becomes 31 December 2026;
  // `priorEnd` is then 31 December 2025 and `priorStart` 1 January 2025.
  const std::int32_t firstOfNext = vlt::date(vlt::month(yearEnding) + 1, 1, vlt::year(yearEnding));
  if (firstOfNext == 0) return years;
  years.end = firstOfNext - 1;
  years.priorEnd = yearBefore(years.end);
  years.priorStart = yearBefore(years.priorEnd) + 1;
  years.currentTitle = fiscalYearTitle(years.end);
  years.priorTitle = fiscalYearTitle(years.priorEnd);
  return years;
}

YearFigures& YearFigures::operator+=(const YearFigures& other) {
  jobs += other.jobs;
  volume += other.volume;
  return *this;
}

void ClassTotals::add(const ClassTotalsJob& job) {
  if (job.begun == 0) {
    ++withoutBeginDate_;
    return;
  }
  auto row = std::find_if(rows_.begin(), rows_.end(), [&job](const ClassTotalsRow& r) {
    return r.classification == job.classification && r.category == job.category;
  });
  // The row is made before the years are tested, so a job begun in neither year still shows its
  // class with zeros.
  if (row == rows_.end()) {
    rows_.push_back({job.category, job.classification, {}, {}});
    row = rows_.end() - 1;
  }
  const YearFigures one{1, job.contract};
  if (years_.current(job.begun)) row->current += one;
  else if (years_.prior(job.begun)) row->prior += one;
}

std::vector<ClassTotalsRow> ClassTotals::rows() const {
  std::vector<ClassTotalsRow> sorted = rows_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const ClassTotalsRow& a, const ClassTotalsRow& b) {
    return std::tie(a.category, a.classification) < std::tie(b.category, b.classification);
  });
  return sorted;
}

std::string categoryTitle(std::string_view category) {
  // Only the first character decides, and only as a capital; another one, as in "X", gives "X
  // Jobs".
  switch (category.empty() ? ' ' : category.front()) {
    case 'C': return "Commercial Jobs";
    case 'R': return "Residential Jobs";
    case 'I': return "Institutional Jobs";
    case 'N': return "Industrial Jobs";
    case 'G': return "Governmental Jobs";
    case ' ': return "No Category";
    default: return std::string(category) + " Jobs";
  }
}

std::string noBeginDateNote(int jobs) {
  if (jobs <= 0) return {};
  if (jobs == 1) return "One job was found with no Construction Begin date, and was excluded.";
  return fmt::format("The system found {} jobs with no Construction Begin dates. These were excluded", jobs);
}

}  // namespace vltjc
