// The figures of "Job Contract Totals by Classification": how many jobs began
// construction in the current and the prior fiscal year, and their contract
// volume, per classification within category.
//
// The fiscal years come from the definition's "Fiscal Year Ending" D: the
// year ends E on the last day of D's month; the prior one ends P on the same
// calendar day a year earlier (a day beyond that month's end rolls over, so
// E = 29 February gives P = 1 March), and begins after Q, a year before P
// by the same rule. The current year runs from P + 1 to E, the prior one
// from Q + 1 to P. A blank year end gives no years: no job counts in either
// and both titles are blank.
//
// Every selected job with a begin date gives its classification and
// category a row, even when it began in neither year; a job without a
// begin date is counted apart (before the other tests) and left out. Rows
// are sorted by category, then classification, as stored: a class spelled
// in another case is a row of its own, and a blank category sorts first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/decimal.h"

namespace vltjc {

struct FiscalYears {
  std::int32_t end = 0;       // E
  std::int32_t priorEnd = 0;  // P
  std::int32_t priorStart = 0;  // Q + 1
  std::string currentTitle;   // "Fiscal Year Ending 12/2026"
  std::string priorTitle;

  bool current(std::int32_t day) const { return end != 0 && day > priorEnd && day <= end; }
  bool prior(std::int32_t day) const { return end != 0 && day >= priorStart && day <= priorEnd; }
};

FiscalYears fiscalYears(std::int32_t yearEnding);

// What the report reads of a job.
struct ClassTotalsJob {
  std::string classification;
  std::string category;
  std::int32_t begun = 0;  // the construction begin date
  vlt::Decimal contract;   // current contract
};

struct YearFigures {
  std::uint32_t jobs = 0;
  vlt::Decimal volume;

  YearFigures& operator+=(const YearFigures& other);
};

struct ClassTotalsRow {
  std::string category;
  std::string classification;
  YearFigures current;
  YearFigures prior;
};

class ClassTotals {
 public:
  explicit ClassTotals(FiscalYears years) : years_(std::move(years)) {}

  // A job that passed the report's tests; one without a begin date is only
  // counted.
  void add(const ClassTotalsJob& job);
  // A job without a begin date that the tests would have left out: it is
  // counted all the same.
  void countWithoutBeginDate() { ++withoutBeginDate_; }

  const FiscalYears& years() const { return years_; }
  // The rows, by category and classification.
  std::vector<ClassTotalsRow> rows() const;
  int withoutBeginDate() const { return withoutBeginDate_; }

 private:
  FiscalYears years_;
  std::vector<ClassTotalsRow> rows_;
  int withoutBeginDate_ = 0;
};

// The title of a category's heading and total: "Commercial Jobs" and the
// others by letter; "No Category" for a blank one.
std::string categoryTitle(std::string_view category);

// The description's note on the jobs left out for having no begin date;
// empty for none.
std::string noBeginDateNote(int jobs);

}  // namespace vltjc
