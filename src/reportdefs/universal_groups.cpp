/*
 * Turns a universal definition into the sorted job IDs, or the single collective group, that a run
 * prints one after another. The definition's list rows are first gathered into a selection in
 * memory, then JCHeader is walked once and each job is tested against it. The one-job rewrite is a
 * separate step that changes both the stored row and the caller's record, so it has to come before
 * the grouping for the grouping to see the range.
 */
#include "reportdefs/universal_groups.h"

#include <algorithm>
#include <set>

#include "platform/data/tables/jc_job.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/limit_list_rows.h"
#include "reports/analysis/job_selection.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

struct JobUserFilter {
  int field;
  std::string value;  // upper case, clipped
};

struct GroupSelection {
  std::set<std::string> listed;
  std::vector<JobUserFilter> filters;
};

vlt::Result<GroupSelection> groupSelection(const APLimitsRecord& universal) {
  GroupSelection selection;
  if (universal.SELECTEDJOBS == kSelectList) {
    vlt::Result<std::vector<LIMLISTRecord>> jobs = limitListRows(kUniversalOwner, universal.LIMITID, list_type::Jobs);
    if (!jobs) return jobs.error();
    // The lookup in groupTakesJob is an exact match, so trailing blanks are removed here just as
    // they are from the job ID there.
    for (const LIMLISTRecord& row : *jobs) selection.listed.insert(vlt::clip(vlt::cut(row.StringValue.str(), 10)));
  }
  vlt::Result<std::vector<LIMLISTRecord>> filters =
      limitListRows(kUniversalOwner, universal.LIMITID, list_type::JobUserDefined);
  if (!filters) return filters.error();
  for (const LIMLISTRecord& row : *filters)
    if (row.NumericValue >= 1 && row.NumericValue <= 15)
      selection.filters.push_back({row.NumericValue, vlt::upper(vlt::clip(row.StringValue.str()))});
  return selection;
}

bool groupTakesJob(const APLimitsRecord& universal, const GroupSelection& selection, const JCHeaderRecord& job) {
  const std::string id = vlt::clip(job.JobID.str());
  if (universal.SELECTEDJOBS == kSelectRange &&
      (vlt::compareText(id, vlt::clip(universal.JobFrom.str())) < 0 ||
       vlt::compareText(id, vlt::clip(universal.JobTo.str())) > 0))
    return false;
  if (universal.SELECTEDJOBS == kSelectList && !selection.listed.count(id)) return false;
  // With no filters this is true, so the job passes; two filters that want different values in the
  // same field let no job through.
  return std::all_of(selection.filters.begin(), selection.filters.end(), [&job](const JobUserFilter& filter) {
    const vlt::Text<40>* field = jobUserField(job, filter.field);
    return field && vlt::upper(vlt::clip(field->str())) == filter.value;
  });
}

}  // namespace

vlt::Result<void> storeOneJobRange(APLimitsRecord& universal) {
  // For example, "All" with first job "100" and a blank last job becomes the range "100" to "100";
  // any other definition is left as it is.
  if (universal.SELECTEDJOBS != kSelectAll || vlt::clip(universal.JobFrom.str()).empty() ||
      !vlt::clip(universal.JobTo.str()).empty())
    return {};
  if (APLimits.ensureOpen() != 0) return vlt::fail(vlt::errorText() + " Opening APLimits");
  APLimits.clear();
  APL.LIMITID = universal.LIMITID;
  if (APLimits.fetch(APLimits.KEYLIMITID) != 0) return vlt::fail(vlt::errorText() + " Reading APLimits");
  APL.SELECTEDJOBS = kSelectRange;
  APL.JobTo = APL.JobFrom.str();
  if (APLimits.update() != 0) return vlt::fail(vlt::errorText() + " Updating APLimits");
  // The caller's record changes only after the update succeeded, so it never runs ahead of the
  // stored row.
  universal.SELECTEDJOBS = kSelectRange;
  universal.JobTo = universal.JobFrom.str();
  return {};
}

vlt::Result<std::vector<std::string>> universalRunGroups(const APLimitsRecord& universal) {
  std::vector<std::string> groups;
  if (universal.NONJOB == 1) {
    vlt::Result<GroupSelection> selection = groupSelection(universal);
    if (!selection) return selection.error();
    if (JCHeader.ensureOpen() != 0) return vlt::fail(vlt::errorText() + " Opening JCHeader");
    JCHeader.clear();
    if (JCHeader.setFileOrder() != 0) return vlt::fail(vlt::errorText() + " Reading JCHeader");
    int code = 0;
    while ((code = JCHeader.next()) == 0)
      if (groupTakesJob(universal, *selection, JCH)) groups.push_back(vlt::clip(JCH.JobID.str()));
    // Any nonzero code ends the loop, but only the end of the table is a normal end; without this
    // test a read error would pass for a shorter list of jobs.
    if (code != vlt::err::RecordNotAvailable) return vlt::fail(vlt::errorText() + " Reading JCHeader");
  }
  if (groups.empty()) {
    const std::string first = vlt::clip(universal.JobFrom.str());
    // A range from "100" to "100" gives the group "100", while "100" to "200" gives the collective
    // group.
    const bool oneJob = universal.SELECTEDJOBS == kSelectRange && vlt::compareText(first, vlt::clip(universal.JobTo.str())) == 0;
    groups.push_back(oneJob ? first : std::string(kAllJobsGroup));
  }
  std::sort(groups.begin(), groups.end());
  return groups;
}

}  // namespace vltjc
