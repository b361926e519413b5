// The gather of the bonding report: the jobs a definition takes and their
// figures, one entry per job, from one batch calculation over the filtered
// jobs (JCCalcView).
//
// The run owns what the gather fills: `jobs` (one entry per job ID, in job
// ID order) and `headings` (each group heading once). The print phase and
// the export read nothing else of the jobs' figures.
//
// Cut-off: a definition with "Select Fiscal Periods" and without "Select
// Dates" takes the end of its last fiscal period as the cut-off date (a last
// period the fiscal calendar lacks, or none, takes the end of the latest
// period); with either the figures are "to the cut-off". The prior-year
// figures then come from the engine's cut-off columns (the job row's billed
// and the budget lines' cost up to the cut-off), unless "Use Prior Years
// Figures from Job Parameters" takes the job's own; without a cut-off they
// are the job's own.
//
// Contract: the current contract, or the prior-month snapshot with "Use
// Prior Month Budget" and a cut-off; with a cut-off and "Subtract Change
// Orders Entered After Cutoff Date", approved orders dated after the cut-off
// are taken off it. Budget: the lines' current budget, less the detail lines
// of orders (any status) dated on or after the cut-off. Dates without a last
// day are an open end: no order lies after it.
//
// "Contract less budget" is taken after "Replace Contract Amount with Billed
// to Date Amount", so the report's estimated gross is the contract it shows
// less the estimate.
//
// The selection tests the filter cannot say (the restricted manager, the
// definition's project manager and superintendent, the user-defined fields)
// are the analysis reports' own (JobSelection), run on the engine's jobs.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

struct BondingJob {
  std::string SORTID;            // group heading
  std::string COMPLETIONSTATUS;  // "C" or "I"
  std::string JOBID;
  std::string JOBNAME;  // blank with "Suppress Job Name"
  std::string CUSTOMER1;
  std::string CUSTOMER2;
  vlt::Decimal TOTALCOSTTODATE;
  vlt::Decimal TOTALPRIORYRSCOST;
  vlt::Decimal ESTTOTALCOST;
  vlt::Decimal PRIORYRSPROFIT;
  vlt::Decimal CONTRACTAMOUNT;
  vlt::Decimal TOTALBILLEDTODATE;
  vlt::Decimal PRIORYRSBILLINGS;
  vlt::Decimal TOTALBUDGETED;
  vlt::Decimal LABORCOST;
  vlt::Decimal LABOROVERHEAD;
  vlt::Decimal OTHERCOST;
  vlt::Decimal CONTRACTLESSBUDGET;
  std::int32_t COMPLETIONDATE = 0;
};

struct BondingFigures {
  std::vector<BondingJob> jobs;   // JQ
  std::set<std::string> headings;  // SQ
};

// The company's titles of the two manager roles ("Project Manager" and
// "Superintendent" when the company names none).
struct ManagerTitles {
  std::string projectManager = "Project Manager";
  std::string superintendent = "Superintendent";
};
ManagerTitles companyManagerTitles();

// `definition` is the run's definition with its open ends settled; the
// cut-off of a fiscal-period limit is written into its DATETO. It is put in
// the thread's JCLimits buffer for the engine. forcedManager: the employee
// the user is restricted to, 0 for none. JCCALCQUEUE is empty afterwards.
BondingFigures GatherBondingJobs(vlt::tables::JCLimitsRecord& definition, std::int32_t forcedManager,
                                 const ManagerTitles& titles);

// The heading of a state or province code: "State: Ohio", "Ontario", "No
// State" for a blank code, "State: " and the code for one the table lacks.
std::string StateSortHeading(std::string_view state);

}  // namespace vltjc
