/*
 * Runs the detail gatherer on a temporary company and lets tests look at the queues it fills. Both
 * ways of gathering narrow the definition, build the job list, empty the queues and make the code
 * queue first; then one takes all jobs and totals them, while the other reads through a view. The
 * lookups read the same listing, so they show the latest run.
 */
#include "gather_fixture.h"

#include "platform/data/tables/all.h"
#include "reports/detail/detail_definition.h"
#include "reports/detail/detail_gatherer.h"

namespace vltjc::detail_listing::testing {

using namespace vlt::tables;

JCLimitsRecord listingDefinition() {
  JCLimitsRecord d{};
  d.LimitID = kLimit;
  d.REPORT = std::string(kDetailListing);
  d.DETAILSUMMARY = "D";
  d.TYPEL = d.TYPEM = d.TYPES = d.TYPEE = d.TYPEG = d.TYPEB = d.TYPEINCOME = 1;
  d.PRINTNOTES = 1;
  d.UNFINISHED = 1;
  return d;
}

GatherTest::GatherTest() : company_(allTables()) {}

void GatherTest::gather(const JCLimitsRecord& definition, std::int32_t forcedManager,
                        const std::vector<std::string>& jobList) {
  // Narrowing works on a copy, so a test can gather the same definition again.
  JCLimitsRecord narrowed = definition;
  narrowToFormat(narrowed);
  vlt::Queue<JobListEntry> jobs;
  for (const std::string& id : jobList) jobs.append(JobListEntry{id});
  listing_.emptyDataQueues();
  DetailGatherer gatherer(narrowed, jobs, forcedManager, 3, listing_);
  gatherer.buildCodeQueue();
  gatherer.gatherAll();
  gatherer.totals();
}

std::string GatherTest::gatherByView(const JCLimitsRecord& definition, std::int32_t forcedManager,
                                     const std::vector<std::string>& jobList) {
  JCLimitsRecord narrowed = definition;
  narrowToFormat(narrowed);
  vlt::Queue<JobListEntry> jobs;
  for (const std::string& id : jobList) jobs.append(JobListEntry{id});
  listing_.emptyDataQueues();
  DetailGatherer gatherer(narrowed, jobs, forcedManager, 3, listing_);
  gatherer.buildCodeQueue();
  const std::string filter = gatherer.openView();
  // The callback never asks for a stop, so reading goes on until the view reports its end;
  // finishing comes after that.
  while (!gatherer.readView([] { return false; })) {
  }
  gatherer.finishView();
  return filter;
}

std::vector<LineRow> GatherTest::lines(std::string_view job) const {
  std::vector<LineRow> out;
  for (const LineRow& row : listing_.GLQ.rows())
    if (row.JOBID.str() == job) out.push_back(row);
  return out;
}

// The pointer leads into `listing_`, whose queues the next gathering empties, so look the row up
// again after each run.
const JobRow* GatherTest::job(std::string_view id) const { return listing_.JQ.find(jobKeyOf(id)); }

const CodeRow* GatherTest::code(std::string_view id, std::string_view key) const {
  return listing_.CCQ.find(codeKeyOf(id, key));
}

}  // namespace vltjc::detail_listing::testing
