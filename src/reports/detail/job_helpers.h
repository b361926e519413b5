// The jobs of a key-loop listing gathered side by side.
//
// Helper threads, each reading the listing's state of the company through
// a connection of its own (a SharedRead of the listing's snapshot), gather
// one job after another into listings of their own. The listing's thread
// takes them in job order into its queues (DetailListing::addJob), so the
// queues end up as a gathering on one thread leaves them, whatever the
// number of helpers and whichever finishes first. The first helper makes
// the listing's queue of budget lines (buildCodeQueue) before it gathers
// jobs; the listing's thread takes jobs in meanwhile, all but their code
// rows, which it puts on top of that queue once it is in. Taking jobs in is
// its share: it gathers a job alone, as a helper does, only when no helper
// is left. A job a helper could not gather it gathers itself, directly,
// meeting the failure again and telling it as ever; so it makes the queue
// of budget lines itself when the first helper could not.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/data/read_snapshot.h"
#include "reports/detail/detail_gatherer.h"

namespace vltjc::detail_listing {

class JobHelpers {
 public:
  // `gatherer` is the listing's own, its queues empty; `jobs` the selected
  // jobs in order. Starts a helper thread for each shared read.
  JobHelpers(DetailGatherer& gatherer, const vlt::tables::JCLimitsRecord& definition,
             const vlt::Queue<JobListEntry>& jobList, std::int32_t forcedManager, int codeLength,
             const std::deque<vlt::tables::JCHeaderRecord>& jobs, std::vector<vlt::data::SharedRead> reads);
  // Stops the helpers (a job half gathered is dropped) and waits for them.
  ~JobHelpers();
  JobHelpers(const JobHelpers&) = delete;
  JobHelpers& operator=(const JobHelpers&) = delete;

  // Takes the next job into the gatherer's listing, as a gathering on one
  // thread gathers one job per slice: true when it was the last. False as
  // well when, before a pair or the job, `sliceOver` says the time is up:
  // call again to go on.
  bool takeInOrder(const std::function<bool()>& sliceOver);
  // When the gathering stops early to print what it took in: waits for the
  // queue of budget lines and puts the code rows held back on top of it, so
  // the listing has all its budget lines, as on one thread.
  void takeCodesIn();

 private:
  // A job as a helper left it: gathered (its listing, pairs and last
  // progress), or failed.
  struct Gathered {
    bool done = false;
    std::optional<JobRows> rows;  // none: the helper failed
    std::size_t pairs = 0;
    GatherProgress ended;
  };

  void help(vlt::data::SharedRead read, bool makesCodes);
  // Stops the helpers (a job half gathered is dropped) and waits for them.
  void stopHelpers();
  // The listing's queue of budget lines, once: made by the first helper or,
  // when it could not, here; the code rows of the jobs taken in before it
  // then go on top. False while the first helper is making it.
  bool haveCodes();
  // Gathers a job alone with a gatherer of its own and the listing it was
  // made with.
  Gathered gatherAlone(DetailGatherer& gatherer, DetailListing& own, std::size_t job);
  // The next job to claim, or nullopt when there is none or the helpers stop.
  std::optional<std::size_t> claim();
  // Whether one more job may be claimed now (under the lock).
  bool mayClaim() const;
  void leave(std::size_t job, Gathered gathered);
  // One more job is in the listing; true when it was the last and the
  // queue of budget lines is in.
  bool tookOne();

  DetailGatherer& gatherer_;
  const vlt::tables::JCLimitsRecord& definition_;
  const vlt::Queue<JobListEntry>& jobList_;
  std::int32_t forcedManager_;
  int codeLength_;
  const std::deque<vlt::tables::JCHeaderRecord>& jobs_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Gathered> waiting_;  // by job index modulo its size
  std::size_t claimed_ = 0;        // jobs claimed so far, by anyone
  std::size_t taken_ = 0;          // jobs in the listing so far
  std::size_t linesWaiting_ = 0;   // lines of the jobs gathered and not taken yet
  std::size_t helpersLeft_;        // helper threads not ended yet
  // The queue of budget lines the first helper made, and how that went.
  enum class Codes { Making, Made, Failed, Taken };
  Codes codes_ = Codes::Making;
  DetailListing madeCodes_;
  std::size_t pairsTotal_ = 0;
  // The code rows of the jobs taken in before that queue, in job order.
  std::vector<std::vector<CodeRow>> laterCodes_;
  bool codesIn_ = false;             // that queue is in (this thread's own view of codes_)
  std::optional<std::size_t> here_;  // the job this thread is gathering directly
  // This thread's gatherer of jobs alone, made when it first gathers one.
  DetailListing alone_;
  std::optional<DetailGatherer> aloneGatherer_;
  std::atomic<bool> stop_{false};
  std::vector<std::jthread> helpers_;
};

}  // namespace vltjc::detail_listing
