// One run of the batch calculation (JCCalcView, calc_view.h) on the calling
// thread, in its three passes:
// 1. buildRows(): a job row for each job of the filter and a row for each of
//    its budget lines, sorted by job and entry mask. Outside ledger mode the
//    rows start from the stored figures (the job's billed, received and
//    retained; the line's cost, units, committed cost, labour and burden);
//    in ledger mode they start at 0.
// 2. readLedger(job), for each of ledgerJobs() jobs in ledger mode (a
//    definition is given and it has a date or fiscal-period range): the
//    job's ledger lines, read once, job-cost journal entries ("J/C") left
//    out, posted or not. Income lines move the job row's billed and received
//    (within the range and up to the cut-off) and its retained; other lines
//    the cost of the row of their budget line (added when the filter brought
//    none). The cut-off is the last closed fiscal period within the
//    period range, or the end of the date range.
// 3. judgeRows(): every row, job rows included, takes its committed cost
//    from purchase orders (with a date range), its unposted costs and, on a
//    job row, unposted receivables billings, as the definition in the
//    thread's JCLimits buffer asks; then the percent-complete step and the
//    final figures, by the rules of a single budget line with the
//    differences of kQueueRowPolicy.
// takeRows() hands the rows over, in the queue's order once judgeRows() has
// run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/calc_queue.h"
#include "calc/calc_tables.h"
#include "calc/definition.h"
#include "calc/job_filter.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"

namespace vltjc {

// Which ledger lines count "up to the cut-off".
class Cutoff {
 public:
  explicit Cutoff(const vlt::tables::JCLimitsRecord& definition);
  bool covers(std::int64_t date, std::int64_t period) const;

 private:
  enum class By { Nothing, Period, Date } by_ = By::Nothing;
  std::int64_t period_ = 0;
  std::int64_t date_ = 0;  // 0: no end
};

class BatchRun {
 public:
  // Reads the company settings and takes the definition from the thread's
  // JCLimits buffer; withDefinition: the caller named a definition.
  BatchRun(JobFilter filter, bool fieldReportsCurrent, bool withDefinition);

  void buildRows();
  std::size_t ledgerJobs() const { return ledgerMode_ ? jobs_.size() : 0; }
  const std::string& jobId(std::size_t job) const { return jobs_.at(job).id; }
  void readLedger(std::size_t job);
  void judgeRows();
  std::vector<JCCalcRow> takeRows();

 private:
  struct Job {
    std::string id;
    std::size_t first = 0;  // its job row; its budget lines follow in the sorted rows
    std::size_t end = 0;
  };

  void sortRows();
  JCCalcRow jobRow(const vlt::tables::JCHeaderRecord& job) const;
  JCCalcRow lineRow(const vlt::tables::JCCostRecord& line) const;

  JobFilter filter_;
  bool fieldReportsCurrent_;
  bool withDefinition_;
  vlt::tables::JCLimitsRecord definition_;
  CalcRange range_;
  bool ledgerMode_;
  Cutoff cutoff_;
  CompanySettings settings_;
  std::vector<JCCalcRow> rows_;
  std::vector<Job> jobs_;
};

}  // namespace vltjc
