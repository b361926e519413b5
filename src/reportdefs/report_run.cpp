/*
 * Gives the calling session its own ReportRun and fills a job queue from a definition's list rows.
 */
#include "reportdefs/report_run.h"

#include "platform/ui/session.h"
#include "reportdefs/analysis_definition.h"

namespace vltjc {

ReportRun& reportRun() { return vlt::ui::thisSession().state<ReportRun>(); }

void loadListedJobs(const vlt::tables::JCLimitsRecord& definition, vlt::Queue<JobListEntry>& jobs) {
  // Emptied before the test, so an earlier run's jobs cannot remain.
  jobs.free();
  if (definition.SELECTEDJOBS != kSelectList) return;
  forEachListRow(definition.LimitID, list_type::Jobs,
                 [&jobs](const vlt::tables::LIMLISTRecord& row) { jobs.append(JobListEntry{row.StringValue.str()}); });
}

}  // namespace vltjc
