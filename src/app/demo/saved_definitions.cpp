#include "app/demo/saved_definitions.h"

#include <algorithm>

#include "app/demo/calendar.h"
#include "app/demo/job.h"
#include "reportdefs/analysis_definition.h"

namespace vltjc::demo {

namespace {

using namespace vlt::tables;

// The definition form's defaults ("Load Defaults": all cost types, cost-code
// order, detail level, inactive jobs included) in report format "B".
JCLimitsRecord costVsBudget(std::uint32_t limitId, const char* title) {
  JCLimitsRecord d = newAnalysisDefinition("ADM");
  d.LimitID = limitId;
  d.ReportTitle = title;
  d.MODIFYDATE = calendar::asOf();
  reportFormat(d) = 'B';
  return d;
}

}  // namespace

SavedDefinitions savedDefinitions(int jobs) {
  SavedDefinitions out;

  JCLimitsRecord all = costVsBudget(1, "Cost vs Budget - All Jobs");
  all.COLORBARS = 1;
  out.definitions.push_back(all);

  JCLimitsRecord extended = costVsBudget(2, "Cost vs Budget - Extended, First Jobs");
  extended.SELECTEDJOBS = kSelectRange;
  extended.JobFrom = jobId(0);
  extended.JobTo = jobId(std::min(jobs, 10) - 1);
  extended.PRINTAMOUNTS = 1;
  extended.JCJOURNAL = 1;
  extended.CRJOURNAL = 1;
  extended.CHANGEORDERDETAIL = 1;
  extended.PAGINATEJOBS = 1;
  extended.COLORCODING = 1;
  out.definitions.push_back(extended);

  JCLimitsRecord listed = costVsBudget(3, "Cost vs Budget - Three Jobs, Second Year");
  listed.SELECTEDJOBS = kSelectList;
  listed.SELECTEDDATES = 1;
  listed.DATEFROM = calendar::periodStart(13);
  listed.DATETO = calendar::asOf();
  listed.PRINTORDER = 'G';
  listed.CHANGEORDERDETAIL = 1;
  listed.PRINTAMOUNTS = 1;
  out.definitions.push_back(listed);
  std::uint32_t row = 0;
  for (const int index : {1, 2, 4}) {
    if (index >= jobs) continue;
    LIMLISTRecord job{};
    job.RecordID = ++row;
    job.TableName = kLimitsOwner;
    job.LimitID = 3;
    job.LimitType = list_type::Jobs;
    job.StringValue = jobId(index);
    out.listRows.push_back(job);
  }

  JCLimitsRecord summary = costVsBudget(4, "Cost vs Budget - Summary, Landscape");
  summary.DETAILSUMMARY = "S";
  summary.ORIENTATION = 'L';
  summary.SJOURNAL = 1;
  summary.COLORBARS = 1;
  out.definitions.push_back(summary);
  return out;
}

}  // namespace vltjc::demo
