/*
 * Turns a report definition into one test on job header records. It starts from the choice of jobs
 * and the bonding flag, then joins each further limit with "and", so a job must pass them all and
 * a setting that is off adds nothing. The listed job IDs are read separately by bondingJobList and
 * passed in, which keeps the filter's building apart from that read.
 */
#include "bonding/bonding_filter.h"

#include <array>
#include <charconv>
#include <optional>
#include <unordered_set>

#include "bonding/bonding_definition.h"
#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/job_kinds.h"

namespace vltjc {

using namespace vlt::tables;
using C = JobFilter::Compare;

namespace {

// The definition's IDs go through the same clipping and upper-casing, so letter case does not
// decide a match.
std::string upperJobId(const JCHeaderRecord& job) { return vlt::upper(vlt::clip(job.JobID.str())); }

// A department ID as a number: digits only, blanks around them allowed.
std::optional<std::int64_t> departmentNumber(std::string_view id) {
  const std::size_t first = id.find_first_not_of(' ');
  const std::string text = first == std::string_view::npos ? std::string() : vlt::clip(id.substr(first));
  std::int64_t value = 0;
  if (text.empty()) return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The parse stops at the first non-digit without an error, so "12A" would pass as 12 if the end
  // were not checked. It also accepts a minus sign, hence the last test. " 012" gives 12.
  if (error != std::errc() || end != text.data() + text.size() || text.front() == '-') return std::nullopt;
  return value;
}

JobFilter jobLimit(const JCLimitsRecord& definition, const std::vector<std::string>& listedJobs) {
  switch (definition.SELECTEDJOBS) {
    // Both ends are included, and an empty upper end leaves the range open. The bounds are copied
    // into the test, which may run after the definition is gone.
    case kSelectRange: {
      const std::string from = vlt::upper(vlt::clip(JOBFROM(definition).str()));
      const std::string to = vlt::upper(vlt::clip(JOBTO(definition).str()));
      return JobFilter::satisfying([from, to](const JCHeaderRecord& job) {
        const std::string id = upperJobId(job);
        return vlt::compareText(id, from) >= 0 && (to.empty() || vlt::compareText(id, to) <= 0);
      });
    }
    // Duplicates in the list fall together in the set, and an empty list matches no job.
    case kSelectList: {
      std::unordered_set<std::string> ids;
      for (const std::string& id : listedJobs) ids.insert(vlt::upper(vlt::clip(id)));
      return JobFilter::satisfying(
          [ids = std::move(ids)](const JCHeaderRecord& job) { return ids.count(upperJobId(job)) != 0; });
    }
    default: return JobFilter();
  }
}

// A job whose department is not a number fails whatever the bounds. From 5 to 9 takes both ends;
// from 5 to 0 takes 5 and up. Equal bounds are tested first, so 0 to 0 means department 0 alone,
// not an open range.
JobFilter departmentRange(std::int64_t from, std::int64_t to) {
  return JobFilter::satisfying([from, to](const JCHeaderRecord& job) {
    const std::optional<std::int64_t> number = departmentNumber(job.DepartmentID.str());
    if (!number) return false;
    if (from == to) return *number == from;
    return *number >= from && (to == 0 || *number <= to);
  });
}

// Bounds work as for departments: equal ones mean that day alone, otherwise an end of 0 means no
// upper limit.
JobFilter dayRange(vlt::data::DATE JCHeaderRecord::*field, std::int64_t from, std::int64_t to) {
  if (from == to) return JobFilter::where(field, C::Eq, from);
  JobFilter filter = JobFilter::where(field, C::Ge, from);
  return to == 0 ? filter : filter && JobFilter::where(field, C::Le, to);
}

}  // namespace

std::vector<std::string> bondingJobList(const JCLimitsRecord& definition) {
  std::vector<std::string> jobs;
  forEachListRow(definition.LimitID, list_type::Jobs,
                 [&jobs](const LIMLISTRecord& row) { jobs.push_back(vlt::clip(row.StringValue.str())); });
  return jobs;
}

JobFilter BuildBondingJobFilter(const JCLimitsRecord& definition, const std::vector<std::string>& listedJobs) {
  JobFilter filter = jobLimit(definition, listedJobs) && JobFilter::where(&JCHeaderRecord::PrintBonding, C::Ne, 0);
  if (definition.ACTIVITYSTATUS == "A") filter = filter && JobFilter::where(&JCHeaderRecord::Active, C::Eq, 1);
  if (definition.ACTIVITYSTATUS == "I") filter = filter && JobFilter::where(&JCHeaderRecord::Active, C::Eq, 0);
  if (includeClosedBondingJobs(definition) == 0) filter = filter && JobFilter::where(&JCHeaderRecord::Closed, C::Eq, 0);
  if (limitsDepartment(definition))
    filter = filter && JobFilter::where(&JCHeaderRecord::DepartmentID, C::Eq, vlt::clip(definition.NAMEFROM.str()));
  // Separate from the department match above; when both are set, a job must meet both.
  if (definition.SELECTEDJOURNALS != 0)
    filter = filter && departmentRange(definition.JOURNALFROM.value().toInt64(), definition.JOURNALTO.value().toInt64());
  // A job created on the cutoff day itself is kept.
  if (definition.SELECTEDDATES != 0 && omitJobsAfterCutoff(definition) != 0 && definition.DATETO != 0)
    filter = filter && JobFilter::where(&JCHeaderRecord::CreationDate, C::Le, std::int64_t{definition.DATETO});
  const std::string category = vlt::clip(jobCategory(definition).str());
  if (!category.empty()) filter = filter && JobFilter::where(&JCHeaderRecord::Category, C::Eq, category);
  // Kinds count from 1 and the table from 0, so kind 1 reads entry 0; a kind outside the table
  // sets no date limit.
  const int kind = bondingJobDateKind(definition);
  if (kind >= 1 && kind <= static_cast<int>(kJobDates.size()))
    filter = filter && dayRange(kJobDates[kind - 1], firstBondingJobDate(definition).value().toInt64(),
                                lastBondingJobDate(definition).value().toInt64());
  // The type picks one character by position, so 3 takes the one at index 2. Values outside 1 to 4
  // set no limit.
  const int billing = BILLINGTYPE(definition);
  if (billing >= 1 && billing <= 4)
    filter = filter &&
             JobFilter::where(&JCHeaderRecord::BillingType, C::Eq, kBillingTypes.substr(billing - 1, 1));
  return filter;
}

}  // namespace vltjc
