// The hand-off of one report run: what the window that starts a report (a
// definitions list or form, the universal report) gives the report servers
// and the reports, and the state each analysis server shares with the
// reports it runs.
//
// A report run belongs to the user session: reportRun() is the calling
// session's (std::logic_error outside one), so two users printing at the
// same time never share a definition or a list. A caller fills the hand-off
// just before it calls a server; the server completes it.
//
//   JOBLISTQ         the definition's "JobID" list rows, when it selects jobs
//                    by list
//   GROUPQ           its group codes (SplitGroupCodes)
//   JCLIMITID        the limit ID being printed
//   FIELDRPTPASSER   1 when the definition's field reports are current
//   customFilter     its filter (BuildAnalysisFilter), for report format "P"
//
// The suite's hand-off globals (platform/suite/data_globals.h) carry the
// rest: REPORTFILTER holds the limit ID as decimal text, which the report
// reads its definition by (for report format "P" the filter the caller
// built), and DecimalVariable the limit ID the second server prints.
//
// The output choices of a run (PDFFILENAME, PDFRequested, EMAILME, EXPORTME,
// UNIVERSALREPORT) are the report output's (frame/report_output.h), kept
// once for the session beside the rest of what the output tail reads.
#pragma once

#include <cstdint>

#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"
#include "reportdefs/analysis_filter.h"
#include "reportdefs/analysis_formats.h"
#include "reportdefs/analysis_module.h"

namespace vltjc {

struct JobListEntry {
  vlt::Text<10> JobID;
};

struct GroupEntry {
  vlt::Text<3> GroupCode;
};

struct ReportRun {
  vlt::Queue<JobListEntry> JOBLISTQ;
  vlt::Queue<GroupEntry> GROUPQ;
  std::int32_t JCLIMITID = 0;
  std::uint8_t FIELDRPTPASSER = 0;
  // The definition's filter over budget lines and their jobs, which report
  // format "P" selects by (REPORTFILTER holds only its rendering).
  AnalysisFilter customFilter;

  // The state each analysis server shares with the reports it runs.
  AnalysisModule& analysis(AnalysisServer server) { return analysis_[server == AnalysisServer::First ? 0 : 1]; }

 private:
  AnalysisModule analysis_[2];
};

ReportRun& reportRun();

// Fills `jobs` afresh with the definition's "JobID" list rows, in key order,
// when it selects jobs by list; empties it otherwise.
void loadListedJobs(const vlt::tables::JCLimitsRecord& definition, vlt::Queue<JobListEntry>& jobs);

}  // namespace vltjc
