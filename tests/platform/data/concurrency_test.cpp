/*
 * These tests check how several sessions share one company's tables: what a transaction keeps or
 * undoes, how long a blocked writer waits, and how a held record refuses others. Each test starts
 * from a fresh company with jobs J1 and J2. The test's own thread is one session, and further
 * sessions run on threads that bind the same company and open the jobs table themselves. Promises
 * fix the order of steps where a session must stay alive while another one tries its luck. Some
 * tests also reach the database through SQLite directly, to plant or count what the table classes
 * do not show.
 */
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "rows.h"
#include "support/temp_company.h"
#include "other_session.h"
#include "test_tables.h"

namespace vlt::test {
namespace {

using vlt::data::ThreadCompany;
using vlt::data::Transaction;
using namespace std::chrono_literals;

class Concurrency : public ::testing::Test {
 protected:
  Concurrency() : company_({&TJobTable::def(), &TLineTable::def()}) {
    // Expectations are used here because GoogleTest's ASSERT macros return from the function,
    // which a constructor cannot do.
    EXPECT_EQ(TJob.open(), 0);
    addJob("J1", "one", 100, 1);
    addJob("J2", "two", 200, 1);
  }

  // Gives back a future, so the work runs beside the test until get() is called. The session has
  // already ended by the time get() returns.
  template <class Work>
  auto asOtherSession(Work work) {
    return vlt::test::asOtherSession(company_.company(), std::move(work));
  }

  // Static, so that work handed to another session can call it without capturing the fixture. It
  // then fills the TJ buffer of the calling thread. Returns 0, or 35 when no job has the id.
  static int fetchJob(const char* id) {
    TJob.clear();
    TJ.JobID = id;
    return TJob.fetch(TJobFile::KEYJOBID);
  }

  TempCompany company_;
};

TEST_F(Concurrency, GuardRollsBackWhatItDidNotCommit) {
  {
    Transaction tx(1s, {&TJob});
    ASSERT_EQ(tx.begin(), 0);
    addJob("J3", "three", 300, 1);
    ASSERT_EQ(fetchJob("J1"), 0);
    ASSERT_EQ(TJob.remove(), 0);
    // Two jobs plus J3 less J1 makes 2, the same count as before the transaction. The count alone
    // therefore cannot prove the rollback, and the two fetches after the block do.
    EXPECT_EQ(TJob.records(), 2);
  }
  EXPECT_EQ(TJob.records(), 2);
  EXPECT_EQ(fetchJob("J1"), 0);
  EXPECT_EQ(fetchJob("J3"), 35);
}

TEST_F(Concurrency, CommittedWorkStaysAndASecondBeginGives56) {
  Transaction tx(1s);
  ASSERT_EQ(tx.begin(), 0);
  // The refused second begin must leave the first transaction working: J3 is added after it and
  // still gets committed through tx.
  Transaction nested(1s);
  EXPECT_EQ(nested.begin(), 56);
  EXPECT_EQ(vlt::errorText(), "Transaction Already Active");
  addJob("J3", "three", 300, 1);
  ASSERT_EQ(tx.commit(), 0);
  EXPECT_FALSE(tx.active());
  EXPECT_EQ(TJob.records(), 3);
}

TEST_F(Concurrency, WalkSeesRowsRolledBackUnderIt) {
  ASSERT_EQ(TJob.set(TJobFile::KEYJOBID), 0);
  ASSERT_EQ(TJob.next(), 0);
  {
    Transaction tx(1s);
    ASSERT_EQ(tx.begin(), 0);
    // This fetch moves the buffer to J2 while the walk stands on J1. The walk must go on from J1,
    // since going on from J2 would find the end instead.
    ASSERT_EQ(fetchJob("J2"), 0);
    ASSERT_EQ(TJob.remove(), 0);
  }
  ASSERT_EQ(TJob.next(), 0);
  EXPECT_EQ(TJ.JobID.str(), "J2");
}

TEST_F(Concurrency, OtherWriterTimesOutWithAnErrorWhileATransactionIsOpen) {
  Transaction tx(1s);
  ASSERT_EQ(tx.begin(), 0);
  addJob("J3", "three", 300, 1);

  auto other = asOtherSession([] {
    struct Seen {
      std::int64_t records;
      int begin;
      std::string text;
      int insert;
    } seen{};
    // The count is 2 because J3 is not committed yet.
    seen.records = TJob.records();  // readers are not held up by the writer
    Transaction mine(1s);
    seen.begin = mine.begin();
    // Read before the insert below, which reports an error of its own.
    seen.text = vlt::errorText();
    vlt::data::setWriteTimeout(200ms);
    TJob.clear();
    TJ.JobID = "J9";
    seen.insert = TJob.insert();
    return seen;
  });
  // Must come before the commit, or the other session could find the lock free and succeed.
  const auto seen = other.get();
  EXPECT_EQ(seen.records, 2);
  EXPECT_EQ(seen.begin, 32);
  EXPECT_EQ(seen.text, "File Is Already Locked");
  EXPECT_EQ(seen.insert, 32);
  ASSERT_EQ(tx.commit(), 0);
  EXPECT_EQ(TJob.records(), 3);
}

TEST_F(Concurrency, HoldRefusesOtherSessionsUntilTheOwnerEnds) {
  std::promise<void> held, done;
  std::promise<void> release;
  auto owner = std::async(std::launch::async, [&] {
    ThreadCompany bound(company_.company());
    // Expectations rather than assertions: an early return would skip held.set_value() and leave
    // the main thread waiting forever.
    EXPECT_EQ(TJob.open(), 0);
    EXPECT_EQ(fetchJob("J1"), 0);
    EXPECT_EQ(TJob.hold(), 0);
    TJ.Name = "mine";
    EXPECT_EQ(TJob.update(), 0);  // the holder itself may write
    // The holder's own update gives the hold up, so it is taken again for the main thread to run
    // into.
    EXPECT_EQ(TJob.hold(), 0);
    held.set_value();
    release.get_future().wait();
    // Leaving the scope ends the session, which frees its holds.
  });
  held.get_future().wait();

  ASSERT_EQ(fetchJob("J1"), 0);
  EXPECT_EQ(TJob.hold(), 43);
  EXPECT_EQ(vlt::errorText(), "Record Is Already Held");
  TJ.Name = "theirs";
  EXPECT_EQ(TJob.update(), 43);
  EXPECT_EQ(TJob.remove(), 43);
  ASSERT_EQ(fetchJob("J2"), 0);
  EXPECT_EQ(TJob.hold(), 0);  // only the held record is refused
  ASSERT_EQ(TJob.release(), 0);

  release.set_value();
  // Waits until the owner's session is really over. Setting the promise alone would leave a race
  // between its end and the hold below.
  owner.get();
  ASSERT_EQ(fetchJob("J1"), 0);
  EXPECT_EQ(TJ.Name.str(), "mine");
  EXPECT_EQ(TJob.hold(), 0);
  TJ.Name = "theirs";
  EXPECT_EQ(TJob.update(), 0);
}

TEST_F(Concurrency, ReleaseAndCloseFreeTheHold) {
  ASSERT_EQ(fetchJob("J1"), 0);
  ASSERT_EQ(TJob.hold(), 0);
  // Each call is a new session that is gone when the call returns, so a hold it wins does not
  // linger. The -1 keeps a failed read apart from the codes of hold().
  auto tryHold = [this] {
    return asOtherSession([] { return fetchJob("J1") == 0 ? TJob.hold() : -1; }).get();
  };
  EXPECT_EQ(tryHold(), 43);
  ASSERT_EQ(TJob.release(), 0);
  EXPECT_EQ(tryHold(), 0);
  // The other session ended, and its hold with it.
  ASSERT_EQ(TJob.hold(), 0);
  // A hold on a record ends with the close, unlike a claim made with holdKey().
  ASSERT_EQ(TJob.close(), 0);
  EXPECT_EQ(tryHold(), 0);
}

// A window the holder opened writes one field through a second buffer: the
// hold stays with the buffer that took it until that one writes.
TEST_F(Concurrency, AWriteThroughAnotherBufferLeavesTheHoldWithItsOwner) {
  ASSERT_EQ(fetchJob("J1"), 0);
  ASSERT_EQ(TJob.hold(), 0);
  ASSERT_EQ(TJOBALIAS.open(), 0);
  TJOBALIAS.clear();
  TJ1.JobID = "J1";
  ASSERT_EQ(TJOBALIAS.fetch(TJobFile::KEYJOBID), 0);
  TJ1.Name = "aside";
  ASSERT_EQ(TJOBALIAS.update(), 0);
  auto tryHold = [this] {
    return asOtherSession([] { return fetchJob("J1") == 0 ? TJob.hold() : -1; }).get();
  };
  EXPECT_EQ(tryHold(), 43);
  // Without reading the record again, the update below would give 89, because the other buffer has
  // changed it since.
  ASSERT_EQ(TJob.reget(TJob.position()), 0);
  EXPECT_EQ(TJ.Name.str(), "aside");
  TJ.Name = "mine";
  ASSERT_EQ(TJob.update(), 0);
  EXPECT_EQ(tryHold(), 0);
}

TEST_F(Concurrency, HoldOfAProcessThatNoLongerExistsIsRecovered) {
  ASSERT_EQ(fetchJob("J1"), 0);
  const std::int64_t position = TJob.position();
  const pid_t child = ::fork();
  // _exit leaves at once, without running the exit handlers the child copied from the test
  // process.
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  // Reaping the child matters: until then its process id still exists as a zombie.
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  // A hold left behind by a program that stopped without releasing it.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((company_.folder() / "company.db").c_str(), &db), SQLITE_OK);
  const std::string sql = "INSERT INTO vlt_holds (tbl, pos, session, process, since) VALUES ('TJob', " +
                          std::to_string(position) + ", 77, " + std::to_string(child) + ", 0)";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  EXPECT_EQ(TJob.hold(), 0);
  // The recovered hold is a full one, so it refuses others in turn.
  EXPECT_EQ(asOtherSession([] { return fetchJob("J1") == 0 ? TJob.hold() : -1; }).get(), 43);
}

// A company made by an earlier version has no hold table. Reading it makes
// none (a command that only reads writes nothing); its first hold makes it,
// and holds then refuse other sessions as ever.
TEST_F(Concurrency, TheFirstHoldMakesTheHoldTableOfAnOlderCompany) {
  // Counts over a connection of its own, so the result is what the database file holds and not
  // what a session remembers.
  const auto holdTables = [this] {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open((company_.folder() / "company.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'vlt_holds'", -1, &statement,
                                 nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_ROW);
    const int count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
  };
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((company_.folder() / "company.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "DROP TABLE vlt_holds", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  // Sessions of their own, each with a connection of its own.
  EXPECT_EQ(asOtherSession([] { return fetchJob("J1"); }).get(), 0);
  EXPECT_EQ(holdTables(), 0);

  std::promise<void> held, release;
  auto owner = std::async(std::launch::async, [&] {
    ThreadCompany bound(company_.company());
    EXPECT_EQ(TJob.open(), 0);
    EXPECT_EQ(fetchJob("J1"), 0);
    EXPECT_EQ(TJob.hold(), 0);
    held.set_value();
    release.get_future().wait();
  });
  held.get_future().wait();
  // Counted while the owner still holds J1, which shows that the hold itself made the table and
  // not the end of the session.
  EXPECT_EQ(holdTables(), 1);
  EXPECT_EQ(asOtherSession([] { return fetchJob("J1") == 0 ? TJob.hold() : -1; }).get(), 43);
  release.set_value();
  owner.get();
  EXPECT_EQ(asOtherSession([] { return fetchJob("J1") == 0 ? TJob.hold() : -1; }).get(), 0);
}

}  // namespace
}  // namespace vlt::test
