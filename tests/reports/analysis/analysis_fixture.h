// A small company for the analysis-report tests, and a way to print a
// definition into pages and export rows that a test reads back.
//
// The company: method 2 (the field-reported cost at completion is the
// projected cost), three-character cost codes in series of two levels
// (first level "12" + "0", second level the code itself), a cost-code
// dictionary, and three jobs:
//   J1 "Alpha Tower"  active; contract 100,000.00, billed 50,000.00,
//                     received 30,000.00, retained 5,000.00 (1,000.00
//                     reconciled); managed by employee 9 (project manager);
//      120 L group A  budget 25,000  cost 15,000  at completion 30,000
//      121 M group B  budget 40,000  cost 10,000  at completion 40,000
//      130 S group A  budget 15,000  cost 20,000  at completion 20,000,
//                     vendor 7 "Ace Subcontracting"
//   J2 "Beta Plaza"   active; contract 50,000.00, billed 10,000.00
//      200 L          budget 10,000  cost  2,000  at completion 10,000
//   J3 "Gamma Closed" closed; one line 300 E, budget 1,000, cost 1,000.
// So for J1: percents 50, 25 and 100; overruns to date 2,500, 0 and 5,000;
// cost shares of 45,000.00: 33, 22 and 44.
//
// print() runs the walk of one definition in an unattended user session and
// returns the body rows of every page (the texts of a row, left to right,
// between the column headings and the page footer) and the export rows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "platform/report/page.h"
#include "platform/ui/driver.h"
#include "reports/analysis/analysis_report.h"
#include "reports/analysis/comparison.h"
#include "reports/analysis/complete.h"
#include "reports/analysis/cost_vs_budget.h"
#include "reports/analysis/job_manager.h"
#include "reports/analysis/job_position.h"
#include "reports/analysis/job_status.h"
#include "support/export_cells.h"
#include "support/page_rows.h"
#include "support/temp_company.h"

namespace vltjc::testing {

struct Printed {
  bool completed = false;
  std::vector<vlt::report::Page> pages;
  std::vector<std::vector<std::string>> bodies;  // per page
  std::vector<std::string> rows;                 // export
  AnalysisModule module;

  // Every page's body rows, one after the other.
  std::vector<std::string> body() const;
};

// The export rows that start with `first`.
std::vector<std::string> rowsStarting(const Printed& printed, std::string_view first);
// The first export row that starts with `first` and the rows after it, `n`
// rows in all (fewer at the end of the export; none when no row starts so).
std::vector<std::string> rowsAfter(const Printed& printed, std::string_view first, std::size_t n);

struct PrintOptions {
  std::vector<std::string> jobList = {};
  std::vector<std::string> groups = {};
  std::int32_t forcedManager = 0;
  int jobsBeforeCancel = -1;  // the run is cancelled before this job (0-based); -1: never
  // Called before each job (0-based) is printed, on the report's thread.
  std::function<void(int job)> beforeJob = {};
  // The report that prints the definition.
  std::function<std::unique_ptr<AnalysisReportBody>()> body = costVsBudgetBody;
  // Sets up the server's module the run reads (its activity queue).
  std::function<void(AnalysisModule&)> module = {};
};

// What a test run hands its report: the definition, the job list and
// groups the options name (kept here, where the inputs point) and the
// manager the run is restricted to.
struct RunInputs {
  RunInputs(const vlt::tables::JCLimitsRecord& definition, const PrintOptions& options);
  RunInputs(const RunInputs&) = delete;
  RunInputs& operator=(const RunInputs&) = delete;

  vlt::Queue<JobListEntry> jobs;
  vlt::Queue<GroupEntry> groups;
  AnalysisInputs inputs;
};

// A Cost vs Budget definition as the form's defaults leave it, saved; the
// caller's changes are made before it is saved.
vlt::tables::JCLimitsRecord costVsBudget(const std::function<void(vlt::tables::JCLimitsRecord&)>& change = {});
// The same for a complete analysis (letter "A"), and for any letter; print()
// runs it with the report PrintOptions::body names.
vlt::tables::JCLimitsRecord complete(const std::function<void(vlt::tables::JCLimitsRecord&)>& change = {});
vlt::tables::JCLimitsRecord savedAnalysis(char letter,
                                          const std::function<void(vlt::tables::JCLimitsRecord&)>& change = {});

// A change order of `job` with one detail on the budget line of
// `entryMask`, revising its budget by `amount`.
void addChangeOrder(const char* job, const char* entryMask, const char* id, const char* status, vlt::Decimal amount,
                    std::int32_t dated);

class AnalysisTest : public ::testing::Test {
 protected:
  AnalysisTest();

  Printed print(const vlt::tables::JCLimitsRecord& definition, const PrintOptions& options = {});

  std::vector<std::string> log_;
  vlt::test::TempCompany company_;
  vlt::ui::Driver driver_;
};

}  // namespace vltjc::testing
