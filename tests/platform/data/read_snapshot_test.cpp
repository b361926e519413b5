// Reads that share one state of the company, and how writes end it.
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "platform/data/read_snapshot.h"
#include "platform/data/transaction.h"
#include "platform/data/view.h"
#include "rows.h"
#include "support/temp_company.h"
#include "test_tables.h"

namespace vlt::test {
namespace {

using vlt::data::ReadSnapshot;
using vlt::data::SharedRead;
using vlt::data::SharedReadThread;
using vlt::data::ThreadCompany;
using vlt::data::Transaction;
using namespace std::chrono_literals;

// Each test starts with job J1 in the store and TJob open on the test's own thread. Return codes
// tell found from not found: 0 is success, 35 is a fetch without a match and 33 is the end of a
// walk.
class Snapshot : public ::testing::Test {
 protected:
  Snapshot() : company_({&TJobTable::def()}) {
    EXPECT_EQ(TJob.open(), 0);
    addJob("J1", "one", 100, 1);
  }

  // Adds a job from another user session, committed before this returns.
  void addFromElsewhere(const char* id) {
    // The job is written on a thread of its own, which binds itself to the company and opens TJob
    // again. Waiting in get() puts the commit before the caller's next line, so a count taken
    // there shows what the snapshot hides.
    std::async(std::launch::async, [this, id] {
      ThreadCompany bound(company_.company());
      EXPECT_EQ(TJob.open(), 0);
      addJob(id, "elsewhere", 0, 1);
    }).get();
  }

  static int fetchJob(const char* id) {
    TJob.clear();
    TJ.JobID = id;
    return TJob.fetch(TJobFile::KEYJOBID);
  }

  TempCompany company_;
};

TEST_F(Snapshot, ReadsSeeOneStateUntilTheSnapshotEnds) {
  {
    ReadSnapshot snapshot;
    EXPECT_EQ(TJob.records(), 1);
    addFromElsewhere("J2");
    EXPECT_EQ(TJob.records(), 1);
    EXPECT_EQ(fetchJob("J2"), 35);
    // A view walks the same state as the counts and fetches: J1 comes first, then 33, although J2
    // is already committed.
    vlt::data::View view(TJob);
    view.order(TJobFile::KEYJOBID);
    ASSERT_EQ(view.set(), 0);
    ASSERT_EQ(view.next(), 0);
    EXPECT_EQ(view.next(), 33);
  }
  EXPECT_EQ(TJob.records(), 2);
  EXPECT_EQ(fetchJob("J2"), 0);
}

TEST_F(Snapshot, NestedSnapshotsShareTheOutermostState) {
  ReadSnapshot outer;
  EXPECT_EQ(TJob.records(), 1);
  {
    // The inner snapshot ends before the outer one. The count after its block must still be 1, so
    // ending it may not release the outer state.
    ReadSnapshot inner;
    addFromElsewhere("J2");
    EXPECT_EQ(TJob.records(), 1);
  }
  EXPECT_EQ(TJob.records(), 1);
}

// A write of the thread works on the latest state and the reads after it
// see that state and the write.
TEST_F(Snapshot, AWriteEndsTheSharedReadAndTheReadsAfterItSeeTheLatestState) {
  ReadSnapshot snapshot;
  EXPECT_EQ(TJob.records(), 1);
  addFromElsewhere("J2");
  // The thread's own insert moves it to the latest state: J1, the hidden J2 and J3 make 3.
  addJob("J3", "mine", 300, 1);
  EXPECT_EQ(TJob.records(), 3);

  // J4 is committed after that write and the count stays 3, so the reads following a write hold
  // one state again.
  addFromElsewhere("J4");
  EXPECT_EQ(TJob.records(), 3);
  {
    Transaction tx(1s);
    ASSERT_EQ(tx.begin(), 0);
    // The transaction finds J4, which the count just before it left out, and can therefore update
    // it.
    ASSERT_EQ(fetchJob("J4"), 0);
    TJ.Name = "changed";
    ASSERT_EQ(TJob.update(), 0);
    ASSERT_EQ(tx.commit(), 0);
  }
  ASSERT_EQ(fetchJob("J4"), 0);
  EXPECT_EQ(TJ.Name.str(), "changed");
  EXPECT_EQ(TJob.records(), 4);
}

TEST_F(Snapshot, OtherSessionsKeepWritingWhileASnapshotIsOpen) {
  ReadSnapshot snapshot;
  ASSERT_EQ(fetchJob("J1"), 0);
  const int code = std::async(std::launch::async, [this] {
                     ThreadCompany bound(company_.company());
                     // The short timeout limits how long the insert can wait, so a snapshot that
                     // blocked writers would show as a nonzero code.
                     vlt::data::setWriteTimeout(200ms);
                     EXPECT_EQ(TJob.open(), 0);
                     TJob.clear();
                     TJ.JobID = "J2";
                     return TJob.insert();
                   }).get();
  EXPECT_EQ(code, 0);
}

// What a helper thread reads through a sharer: the job count and whether
// J2 is there.
std::pair<std::int64_t, int> readOnHelper(SharedRead read) {
  // Capturing the parameter by reference works because get() waits for the helper to finish. The
  // helper is bound by the sharer alone and names no company.
  return std::async(std::launch::async, [&read] {
           SharedReadThread bound(std::move(read));
           EXPECT_EQ(TJob.open(), 0);
           TJob.clear();
           TJ.JobID = "J2";
           return std::pair{TJob.records(), TJob.fetch(TJobFile::KEYJOBID)};
         }).get();
}

TEST_F(Snapshot, SharersReadTheSnapshotsStateOnHelperThreads) {
  // Declared outside the block so that the sharers outlive the snapshot they were taken from.
  std::vector<SharedRead> sharers;
  {
    ReadSnapshot snapshot(2);
    sharers = snapshot.takeSharers();
    ASSERT_EQ(sharers.size(), 2u);
    // Committed after the snapshot began, before the helpers' first reads.
    addFromElsewhere("J2");
    EXPECT_EQ(TJob.records(), 1);
    for (SharedRead& read : sharers) EXPECT_EQ(readOnHelper(std::move(read)), (std::pair<std::int64_t, int>{1, 35}));
  }
  EXPECT_EQ(TJob.records(), 2);
}

TEST_F(Snapshot, NoSharersWhileAnotherConnectionWritesOrWhenNested) {
  // The first promise tells the test that the transaction has begun, the second keeps it open
  // until the checks are done.
  std::promise<void> writing, done;
  std::future<void> finished = done.get_future();
  std::thread writer([&] {
    ThreadCompany bound(company_.company());
    EXPECT_EQ(TJob.open(), 0);
    Transaction tx(1s);
    EXPECT_EQ(tx.begin(), 0);
    writing.set_value();
    finished.wait();
  });
  writing.get_future().wait();
  {
    ReadSnapshot snapshot(2);
    EXPECT_TRUE(snapshot.takeSharers().empty());
    EXPECT_EQ(TJob.records(), 1);  // it reads on alone, without waiting
  }
  // Must come before join(), since the writer waits for it and the join would never return.
  done.set_value();
  writer.join();

  ReadSnapshot outer;
  EXPECT_EQ(TJob.records(), 1);
  // The writer has been joined by now, so only the nesting can leave this snapshot without
  // sharers.
  ReadSnapshot inner(2);
  EXPECT_TRUE(inner.takeSharers().empty());
}

TEST_F(Snapshot, ASnapshotThatMayWaitGetsItsSharersOnceTheWriterCommits) {
  std::promise<void> writing;
  std::thread writer([&] {
    ThreadCompany bound(company_.company());
    EXPECT_EQ(TJob.open(), 0);
    Transaction tx(1s);
    EXPECT_EQ(tx.begin(), 0);
    addJob("J2", "written meanwhile", 0, 1);
    // Signalled after the insert but before the commit, so the snapshot is requested during the
    // transaction. Its wait of 5 s leaves ample room for the 100 ms pause.
    writing.set_value();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(tx.commit(), 0);
  });
  writing.get_future().wait();
  // Begun while the writer works: it reads the state the writer commits.
  ReadSnapshot snapshot(2, 5s);
  std::vector<SharedRead> sharers = snapshot.takeSharers();
  // Joined before the assertion below, because a failed ASSERT returns at once and destroying a
  // joinable thread ends the program.
  writer.join();
  ASSERT_EQ(sharers.size(), 2u);
  addFromElsewhere("J3");
  EXPECT_EQ(TJob.records(), 2);
  // The helpers count J1 and J2 and find J2, hence 2 and 0. J3 was committed too late for the
  // shared state.
  for (SharedRead& read : sharers) EXPECT_EQ(readOnHelper(std::move(read)), (std::pair<std::int64_t, int>{2, 0}));
}

}  // namespace
}  // namespace vlt::test
