// Report definitions and report servers: what the other subsystems call.
//
//   - report_run.h: the hand-off of a report run (REPORTFILTER, JOBLISTQ,
//     GROUPQ, the limit ID) in the user session;
//   - analysis_definition.h: the analysis kind of JCLimits, its defaults and
//     its options by name; analysis_formats.h: the report format letters;
//   - group_codes.h: SplitGroupCodes, which callers run before a server;
//   - analysis_server.h: JCANALYSISSERVER and JCANALYSISSERVER2, and
//     analysis_reports.h, where each analysis report joins their dispatch;
//   - analysis_module.h: what a server hands the report it runs;
//   - manager_restriction.h and force_manager_notice.h: the manager
//     restriction and its notice, which other reports apply too;
//   - company_captions.h: the company's titles of the manager roles and its
//     captions of user-defined fields.
#pragma once

#include "reportdefs/analysis_definition.h"
#include "reportdefs/analysis_formats.h"
#include "reportdefs/analysis_module.h"
#include "reportdefs/analysis_reports.h"
#include "reportdefs/analysis_server.h"
#include "reportdefs/company_captions.h"
#include "reportdefs/force_manager_notice.h"
#include "reportdefs/group_codes.h"
#include "reportdefs/manager_restriction.h"
#include "reportdefs/report_run.h"
