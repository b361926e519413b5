/*
 * Builds job filters as closures that own copies of what they compare, so a filter can outlive the
 * arguments it was made from. Combined filters hold copies of their operands and ask each through
 * matches().
 */
#include "calc/job_filter.h"

#include <unordered_set>

namespace vltjc {

using vlt::tables::JCHeaderRecord;

JobFilter JobFilter::job(std::string_view jobId) { return where(&JCHeaderRecord::JobID, Compare::Eq, jobId); }

JobFilter JobFilter::jobs(const std::vector<std::string>& jobIds) {
  std::unordered_set<std::string> ids;
  // Clipped because the IDs are looked up by exact match against the stored text. Duplicates
  // collapse, and an empty list matches no job.
  for (const std::string& id : jobIds) ids.insert(vlt::clip(id));
  return JobFilter([ids = std::move(ids)](const JCHeaderRecord& job) { return ids.count(job.JobID.str()) != 0; });
}

JobFilter JobFilter::satisfying(Test test) {
  // An empty test would take every job; a caller that means that passes none.
  if (!test) return JobFilter([](const JCHeaderRecord&) { return false; });
  return JobFilter(std::move(test));
}

// When from sorts after to, no job matches.
JobFilter JobFilter::jobsBetween(std::string_view from, std::string_view to) {
  return between(&JCHeaderRecord::JobID, from, to);
}

// An unordered result, as a NaN gives, satisfies Ne alone.
bool JobFilter::holds(std::partial_ordering order, Compare op) {
  switch (op) {
    case Compare::Eq: return order == 0;
    case Compare::Ne: return order != 0;
    case Compare::Lt: return order < 0;
    case Compare::Le: return order <= 0;
    case Compare::Gt: return order > 0;
    case Compare::Ge: return order >= 0;
  }
  return false;
}

JobFilter operator&&(const JobFilter& a, const JobFilter& b) {
  return JobFilter([a, b](const JCHeaderRecord& job) { return a.matches(job) && b.matches(job); });
}

JobFilter operator||(const JobFilter& a, const JobFilter& b) {
  return JobFilter([a, b](const JCHeaderRecord& job) { return a.matches(job) || b.matches(job); });
}

// Negating a default filter gives one that takes no job.
JobFilter operator!(const JobFilter& a) {
  return JobFilter([a](const JCHeaderRecord& job) { return !a.matches(job); });
}

}  // namespace vltjc
