// The key-loop gatherer of the detail listings: the selected jobs, one after
// the other in job-ID order, and within a job its income and receipts, then
// per pair of job and cost code (budget-line key order) the posted ledger
// lines, the unposted time sheets and invoices and the open purchase-order
// lines of the pair. Everything lands in the work queues (detail_queues.h)
// by their merge, sign and duplicate rules.
//
// The gatherer reads the tables through the thread's buffers; the unposted
// batches are read once per run and kept by job and cost code in the order
// the batches hold them.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/in.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/po.h"
#include "platform/data/tables/pr.h"
#include "reports/analysis/job_selection.h"
#include "platform/data/view.h"
#include "platform/runtime/text.h"
#include "reports/detail/detail_definition.h"
#include "reports/detail/detail_filter.h"
#include "reports/detail/detail_queues.h"
#include "reports/detail/group_match.h"
#include "reports/detail/line_descriptions.h"
#include "reports/detail/unposted_batches.h"

namespace vltjc::detail_listing {

// What the progress window shows: the budget line walked and the last ledger
// line noted.
struct GatherProgress {
  std::string jobId;
  std::string entryMask;
  std::uint32_t recordId = 0;
  std::int64_t fiscalPeriod = 0;
  std::size_t pairsDone = 0;
  std::size_t pairsTotal = 0;
  // The view gatherer counts ledger lines read of all the ledger holds.
  std::size_t linesRead = 0;
  std::size_t linesTotal = 0;
};

// Opens, each through OpenFileChecked, every table the gatherers read; false
// when one could not be opened (OpenFileChecked has said why).
bool openDetailTables();

// Reads into JCH, of the job `jobId`, the figures the job queue takes (its
// name, billed and current contract) and blanks in its other fields: a job's
// record has several hundred fields. False when the job is not found.
bool readJobFigures(std::string_view jobId);

// Approved change orders of a job dated after `lastDay`, which the contract
// of a listing up to that day does not yet hold.
vlt::Decimal lateChangeOrders(std::string_view jobId, std::int32_t lastDay);

class DetailGatherer {
 public:
  // `definition` as the run works from it (narrowToFormat applied);
  // `codeLength` the company's cost-code length (COSTCODELEN), which tells
  // the cost code within an unposted line's code-type-group.
  DetailGatherer(const vlt::tables::JCLimitsRecord& definition, const vlt::Queue<JobListEntry>& jobs,
                 std::int32_t forcedManager, int codeLength, DetailListing& listing);

  // One CCQ row per budget line of the selected jobs and codes; counts the
  // pairs of job and cost code (the progress total).
  void buildCodeQueue();

  // The selected jobs, in job-ID order: in a deque, as adding a job never
  // copies the ones before it (a job's record has over a hundred fields).
  std::deque<vlt::tables::JCHeaderRecord> selectedJobs() const;

  // A job's gathering in two steps: beginJob gathers its income and
  // receipts and places the walk on its first budget line; walkJob then
  // reads pair after pair of job and cost code until the job is done (true)
  // or, before a next pair, `sliceOver` says the time is up (false: call
  // again to go on).
  void beginJob(const vlt::tables::JCHeaderRecord& job);
  bool walkJob(const std::function<bool()>& sliceOver);

  // Every selected job at once, without slices.
  void gatherAll();

  // A helper's gathering of one job alone: into the listing the gatherer
  // was made with, which holds nothing yet, its CCQ begun with the rows
  // buildCodeQueue makes of the job's budget lines; false when `stop` said
  // to stop before a pair.
  bool gatherJobAlone(const vlt::tables::JCHeaderRecord& job, const std::function<bool()>& stop);
  // Takes the CCQ a helper's gatherer made (buildCodeQueue) as this one's,
  // with its count of pairs: the view gatherer's pairs of budget lines stay
  // unmade, as only the key loop has helpers.
  void takeCodeQueue(DetailListing& made, std::size_t pairsTotal);
  // Adds to the listing a job a helper gathered alone (DetailListing::addJob)
  // and counts it into the progress: its pairs, the pair and line it ended on.
  void takeHelped(JobRows&& job, const GatherProgress& ended, std::size_t pairs);
  // The code rows of such a job, put apart while CCQ was not made yet.
  void takeHelpedCodes(std::vector<CodeRow>&& codes);

  // The job totals over JQ (cost, contract, gross profit).
  void totals();

  // The view-based gathering (view_gather.cpp), after buildCodeQueue: one
  // pass over the ledger through a view joining each line to its budget
  // line, job, customer, cost code, vendor, employee, payables invoice and
  // payroll transaction, lines chosen by the definition's DetailLineFilter.
  // openView sets the main pass up and gives the filter's text; readView
  // reads lines until the ledger is done (true) or `sliceOver` says the time
  // is up (false: call again to go on); finishView closes the main pass,
  // then gathers income and receipts, the unposted costs and open purchase
  // orders of the listed jobs and codes, and finishes the jobs (their tests
  // on the job itself, sums and profit).
  std::string openView();
  bool readView(const std::function<bool()>& sliceOver);
  void finishView();

  const GatherProgress& progress() const { return progress_; }

 private:
  // posted_lines.cpp
  static CodeRow budgetRow(const vlt::tables::JCCostRecord& line);
  // The rows buildCodeQueue makes of one job's budget lines, into CCQ.
  void addBudgetRows(std::string_view jobId);
  void gatherLedgerLines(const vlt::tables::JCCostRecord& walked);
  void addPostedLine(const vlt::tables::GLTransRecord& line, const vlt::tables::JCCostRecord& walked);
  void appendLineRows(const vlt::tables::GLTransRecord& line, const std::string& key, bool nameEmployeeRefs);
  // A summary's rows of a line: as many as appendLineRows adds, each with
  // the line's key (the duplicate guard) and employee (the payroll rights
  // its printer looks at) alone, for it prints no line.
  void appendSummaryRows(const vlt::tables::GLTransRecord& line, const std::string& key);
  // Changes the row of a job (made first when missing); a blank job has none.
  template <class Change>
  void addToJob(std::string_view jobId, const Change& change) {
    if (vlt::clip(jobId).empty()) return;
    listing_.JQ.merge(jobKeyOf(jobId), [&] { return newJobRow(jobId); }, change);
  }
  JobRow newJobRow(std::string_view jobId) const;
  // income_receipts.cpp
  void gatherIncomeAndReceipts(const vlt::tables::JCHeaderRecord& job);
  void addIncomeLine(const vlt::tables::GLTransRecord& line);
  void appendIncomeRow(const vlt::tables::GLTransRecord& line, const std::string& key);
  void addReceiptLine(const vlt::tables::GLTransRecord& line);
  void gatherCashReceipts(const vlt::tables::JCHeaderRecord& job);
  // unposted_sources.cpp
  // The unposted batches the definition asks for, read the first time a
  // pair or the totals need them.
  void readUnpostedOnce();
  std::string costCodeOf(std::string_view codeTypeGroup) const;
  void gatherUnposted(const vlt::tables::JCCostRecord& walked);
  void gatherOpenPurchaseOrders(const vlt::tables::JCCostRecord& walked);
  void addSourceToCode(std::string_view jobId, std::string_view codeTypeGroup, const vlt::tables::JCCostRecord& walked,
                       const vlt::Decimal& amount, const vlt::Decimal& quantity, std::string_view firstUnit = {});
  // Whether an unposted or purchase-order row of this job and key is listed:
  // always by the key loop, by the view only under a listed job and key.
  bool takesSource(std::string_view jobId, std::string_view codeTypeGroup) const;
  // view_gather.cpp
  void readViewPass(vlt::data::View& view, FilterPass pass, const std::function<bool()>& sliceOver);
  void addViewLine(const vlt::tables::GLTransRecord& line, const vlt::tables::JCCostRecord& budget,
                   const vlt::tables::JCHeaderRecord& job);
  void addViewIncomeLine(const vlt::tables::GLTransRecord& line, const vlt::tables::JCCostRecord& budget,
                         const vlt::tables::JCHeaderRecord& job);
  void listViewJob(const vlt::tables::GLTransRecord& line, const vlt::tables::JCHeaderRecord& job);
  void listViewCode(const vlt::tables::GLTransRecord& line, const std::string& key,
                    const vlt::tables::JCCostRecord& budget, std::string_view unit);
  void gatherViewIncomeAndReceipts();
  void gatherViewSources();
  void finishViewJobs();

  vlt::tables::JCLimitsRecord definition_;
  DetailListing& listing_;
  JobSelection jobs_;
  CostCodeSelection codes_;
  LedgerLimits ledger_;
  GroupLimit groups_;
  int codeLength_;
  // Whether listed cost lines get their texts and whole rows: a summary
  // prints none of them, and the key loop keeps of its lines only what its
  // printer reads (appendSummaryRows).
  bool lineTexts_;
  RecordCache records_;
  GatherProgress progress_;
  std::vector<vlt::tables::JCCostRecord> walk_;  // the budget lines of the job in hand
  std::size_t walkAt_ = 0;
  std::optional<std::string> lastCode_;  // the cost code of the last pair read
  // The open purchase-order lines of the job last asked for (its ID).
  std::optional<std::string> orderLinesJob_;
  std::vector<vlt::tables::PODetailRecord> orderLines_;
  bool unpostedRead_ = false;
  UnpostedLines unposted_;
  // The view gatherer's state: each pair of job and cost code with a budget
  // line in CCQ (its first line's unit and description), the view of the
  // main pass while it is read, and whether the sources are the view's.
  struct BudgetPair {
    std::string unit, description;
  };
  std::map<std::tuple<std::string, std::string>, BudgetPair> budgetPairs_;
  std::unique_ptr<vlt::data::View> view_;
  std::optional<DetailLineFilter> viewFilter_;
  bool viewSources_ = false;
  vlt::Queue<JobListEntry> listedJobs_;  // JOBLISTQ as the run began
};

}  // namespace vltjc::detail_listing
