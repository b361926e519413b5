// The description of a summary definition as the work-in-progress reports
// print it: the lines that say, in words, what the report was asked for, in
// the family's order (menu path, title, jobs, category, dates, fiscal
// periods, job dates, department, managers, unposted costs, unposted
// billings, committed costs, customers, billing type, user-defined filters,
// colour coding), each line only when its option applies.
//
// A line never claims what the figures leave out: the unposted lines only
// when the run gathers unposted batches (not with a fiscal-period range), the
// unposted-billings line only in a report that gathers them, and the
// committed-costs line only in a report that adds them and only when the
// cost comes from the budget lines (no date or period range).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "reportdefs/analysis_module.h"
#include "reportdefs/manager_restriction.h"

namespace vltjc {

struct SummaryDescriptionOptions {
  // The dates line reads "Date: As Of " the to date when there is no from
  // date (else "Dates: " from " TO " to).
  bool datesAsOf = false;
  bool unpostedGathered = true;
  bool unpostedBillings = false;  // the report gathers unposted receivables billings
  bool committedGathered = false;
  // Where a report's lines depart from the family's order: the colour-coding
  // line before the user-defined filters; the job dates before the fiscal
  // periods; the user-defined filters before the billing type.
  bool colourCodingBeforeUserDefined = false;
  bool jobDatesBeforePeriods = false;
  bool userDefinedBeforeBillingType = false;
  // A line of the report's own after the billing type (blank: none).
  std::string reportLine{};
};

inline constexpr std::string_view kColourCodingLine = "Open jobs in Black, Inactive jobs in Green, Closed jobs in Red";

std::vector<DescriptionLine> describeSummaryDefinition(const vlt::tables::JCLimitsRecord& definition,
                                                       const ManagerRestriction& restriction,
                                                       const SummaryDescriptionOptions& options);

// The family's line makers, for a summary that composes its own order:
// "Jobs: " the range or the listed jobs; "Dates: " from " TO " to (or
// "Date: As Of " the last day); an unposted-batches line and its "from
// non-repeating batches" form by the option (1, 2); "... Jobs Only" for a
// billing type.
void describeWipJobs(const vlt::tables::JCLimitsRecord& definition, std::vector<DescriptionLine>& lines);
void describeWipDates(const vlt::tables::JCLimitsRecord& definition, bool asOf, std::vector<DescriptionLine>& lines);
void describeWipUnposted(std::uint8_t option, std::string_view all, std::vector<DescriptionLine>& lines);
void describeWipBillingType(const vlt::tables::JCLimitsRecord& definition, std::vector<DescriptionLine>& lines);

}  // namespace vltjc
