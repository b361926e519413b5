#include "reports/detail/job_helpers.h"

#include <chrono>
#include <utility>

#include "frame/frame.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;

namespace {

// How far the helpers may gather ahead of the listing's thread: enough that
// none waits while it takes a long job in or makes its own queue of budget
// lines, little enough that the lines waiting to be taken hold little
// memory (a line takes a few hundred bytes).
constexpr std::size_t kMostJobsAhead = 1024;
constexpr std::size_t kMostLinesWaiting = 262144;
// How long the listing's thread waits for a helper's job before it looks
// whether its slice is over.
constexpr auto kLookAgain = std::chrono::milliseconds(50);

}  // namespace

JobHelpers::JobHelpers(DetailGatherer& gatherer, const JCLimitsRecord& definition,
                       const vlt::Queue<JobListEntry>& jobList, std::int32_t forcedManager, int codeLength,
                       const std::deque<JCHeaderRecord>& jobs, std::vector<vlt::data::SharedRead> reads)
    : gatherer_(gatherer),
      definition_(definition),
      jobList_(jobList),
      forcedManager_(forcedManager),
      codeLength_(codeLength),
      jobs_(jobs),
      waiting_(kMostJobsAhead),
      helpersLeft_(reads.size()) {
  helpers_.reserve(reads.size());
  try {
    for (vlt::data::SharedRead& read : reads)
      helpers_.emplace_back(
          [this, read = std::move(read), first = helpers_.empty()]() mutable { help(std::move(read), first); });
  } catch (...) {
    // A thread the system would not start: the ones started stop before
    // the state they share goes.
    stopHelpers();
    throw;
  }
}

JobHelpers::~JobHelpers() { stopHelpers(); }

void JobHelpers::stopHelpers() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  helpers_.clear();
}

// The lines waiting are all of jobs after the one to take next: when that
// one is not claimed yet none are, so it may always be.
bool JobHelpers::mayClaim() const {
  return claimed_ < jobs_.size() && claimed_ < taken_ + waiting_.size() &&
         (linesWaiting_ < kMostLinesWaiting || claimed_ == taken_);
}

std::optional<std::size_t> JobHelpers::claim() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return stop_ || claimed_ >= jobs_.size() || mayClaim(); });
  if (stop_ || claimed_ >= jobs_.size()) return std::nullopt;
  return claimed_++;
}

void JobHelpers::leave(std::size_t job, Gathered gathered) {
  gathered.done = true;
  {
    std::lock_guard lock(mutex_);
    if (gathered.rows) linesWaiting_ += gathered.rows->lines.size();
    waiting_[job % waiting_.size()] = std::move(gathered);
  }
  changed_.notify_all();
}

JobHelpers::Gathered JobHelpers::gatherAlone(DetailGatherer& gatherer, DetailListing& own, std::size_t job) {
  Gathered gathered;
  const std::size_t before = gatherer.progress().pairsDone;
  if (gatherer.gatherJobAlone(jobs_[job], [this] { return stop_.load(); })) {
    gathered.rows = own.takeRows();
    gathered.pairs = gatherer.progress().pairsDone - before;
    gathered.ended = gatherer.progress();
  }
  return gathered;
}

// Whatever a helper fails at (a table it cannot open or read, memory), the
// job is left without rows: the listing's thread gathers it itself and
// meets the failure there, where it is told and handled as on one thread.
// A helper that failed gathers no more, for its state is no longer known.
void JobHelpers::help(vlt::data::SharedRead read, bool makesCodes) {
  struct Leaving {
    JobHelpers& helpers;
    ~Leaving() {
      {
        std::lock_guard lock(helpers.mutex_);
        --helpers.helpersLeft_;
      }
      helpers.changed_.notify_all();
    }
  } leaving{*this};
  const vlt::data::SharedReadThread bound(std::move(read));
  const HelperReads helperReads;
  DetailListing own;
  std::optional<DetailGatherer> gatherer;
  Codes made = Codes::Failed;
  try {
    if (openDetailTables()) {
      gatherer.emplace(definition_, jobList_, forcedManager_, codeLength_, own);
      if (makesCodes) {
        gatherer->buildCodeQueue();
        made = Codes::Made;
      }
    }
  } catch (...) {
    gatherer.reset();
  }
  if (makesCodes) {
    {
      std::lock_guard lock(mutex_);
      if (made == Codes::Made) {
        std::swap(madeCodes_.CCQ, own.CCQ);
        pairsTotal_ = gatherer->progress().pairsTotal;
      }
      codes_ = made;
    }
    changed_.notify_all();
  }
  if (!gatherer) return;
  while (const std::optional<std::size_t> job = claim()) {
    Gathered gathered;
    try {
      gathered = gatherAlone(*gatherer, own, *job);
    } catch (...) {
      leave(*job, Gathered{});
      return;
    }
    leave(*job, std::move(gathered));
  }
}

bool JobHelpers::haveCodes() {
  Codes codes;
  {
    std::lock_guard lock(mutex_);
    codes = codes_;
    if (codes == Codes::Made) gatherer_.takeCodeQueue(madeCodes_, pairsTotal_);
    if (codes != Codes::Making) codes_ = Codes::Taken;
  }
  if (codes == Codes::Making) return false;
  codesIn_ = true;
  if (codes == Codes::Failed) gatherer_.buildCodeQueue();
  for (std::vector<CodeRow>& rows : laterCodes_) gatherer_.takeHelpedCodes(std::move(rows));
  laterCodes_.clear();
  return true;
}

void JobHelpers::takeCodesIn() {
  while (!codesIn_ && !haveCodes()) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return codes_ != Codes::Making; });
  }
}

bool JobHelpers::takeInOrder(const std::function<bool()>& sliceOver) {
  for (;;) {
    if (here_) {
      if (!gatherer_.walkJob(sliceOver)) return false;
      here_.reset();
      return tookOne();
    }
    const bool codes = codesIn_ || haveCodes();
    if (taken_ == jobs_.size() && codes) return true;
    if (sliceOver()) return false;
    Gathered gathered;
    std::optional<std::size_t> alone;
    {
      std::unique_lock lock(mutex_);
      // A job a helper could not gather is gathered here directly, which
      // needs the queue of budget lines.
      const auto ready = [&] {
        if (taken_ == jobs_.size()) return false;
        const Gathered& slot = waiting_[taken_ % waiting_.size()];
        return slot.done && (slot.rows || codes);
      };
      if (!ready()) {
        // Taking jobs in is this thread's share: it gathers one only when
        // no helper is left to.
        if (helpersLeft_ == 0 && mayClaim())
          alone = claimed_++;
        else
          (void)changed_.wait_for(lock, kLookAgain,
                                  [&] { return ready() || helpersLeft_ == 0 || (!codes && codes_ != Codes::Making); });
        if (!alone) continue;
      } else {
        gathered = std::exchange(waiting_[taken_ % waiting_.size()], Gathered{});
        if (gathered.rows) linesWaiting_ -= gathered.rows->lines.size();
      }
    }
    if (alone) {
      if (!aloneGatherer_) aloneGatherer_.emplace(definition_, jobList_, forcedManager_, codeLength_, alone_);
      leave(*alone, gatherAlone(*aloneGatherer_, alone_, *alone));
      continue;
    }
    if (!gathered.rows) {
      here_ = taken_;
      gatherer_.beginJob(jobs_[taken_]);
      continue;
    }
    // Before the queue of budget lines is in, a job's code rows wait to be
    // put on top of it, in job order as ever.
    if (!codes) laterCodes_.push_back(std::move(gathered.rows->codes));
    gatherer_.takeHelped(std::move(*gathered.rows), gathered.ended, gathered.pairs);
    return tookOne();
  }
}

bool JobHelpers::tookOne() {
  bool last = false;
  {
    std::lock_guard lock(mutex_);
    ++taken_;
    last = taken_ == jobs_.size() && codes_ == Codes::Taken;
  }
  changed_.notify_all();
  return last;
}

}  // namespace vltjc::detail_listing
