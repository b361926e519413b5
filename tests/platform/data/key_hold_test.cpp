// Claims on a key's value that no record has yet: one user session's claim
// refuses every other live session until it is given up or the session ends.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/error.h"
#include "rows.h"
#include "support/temp_company.h"
#include "other_session.h"
#include "test_tables.h"

namespace vlt::test {
namespace {

using vlt::data::ThreadCompany;

class KeyHold : public ::testing::Test {
 protected:
  KeyHold() : company_({&TJobTable::def(), &TLineTable::def()}) {
    EXPECT_EQ(TJob.open(), 0);
    addJob("J1", "one", 100, 1);
  }

  template <class Work>
  auto asOtherSession(Work work) {
    return vlt::test::asOtherSession(company_.company(), std::move(work));
  }

  static void key(const char* id) {
    TJob.clear();
    TJ.JobID = id;
  }

  // The lock table's rows as the store holds them: "name|position", or
  // "name|process" with `byProcess`.
  std::vector<std::string> lockRows(bool byProcess = false) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open((company_.folder() / "company.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, byProcess ? "SELECT tbl, process FROM vlt_holds ORDER BY tbl"
                                           : "SELECT tbl, pos FROM vlt_holds ORDER BY tbl, pos", -1, &statement, nullptr),
              SQLITE_OK);
    std::vector<std::string> rows;
    while (sqlite3_step(statement) == SQLITE_ROW)
      rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) + "|" +
                     std::to_string(sqlite3_column_int64(statement, 1)));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
  }

  TempCompany company_;
};

TEST_F(KeyHold, AClaimRefusesOtherSessionsUntilItIsGivenUp) {
  key("J9");
  ASSERT_EQ(TJob.holdKey(TJobFile::KEYJOBID), 0);
  EXPECT_EQ(TJob.holdKey(TJobFile::KEYJOBID), 0);  // claiming again is the owner's right
  EXPECT_EQ(lockRows(), std::vector<std::string>{"TJob/KEYJOBID=J9|0"});

  struct Seen {
    int hold, release;
    std::string text;
  };
  // The key compares without regard to case, and so does the claim.
  const auto tryFrom = [this](const char* id) {
    return asOtherSession([id] {
             key(id);
             Seen seen{};
             seen.hold = TJob.holdKey(TJobFile::KEYJOBID);
             seen.text = vlt::errorText();
             seen.release = TJob.releaseKey(TJobFile::KEYJOBID);
             return seen;
           })
        .get();
  };
  const Seen refused = tryFrom("j9");
  EXPECT_EQ(refused.hold, 43);
  EXPECT_EQ(refused.text, "Record Is Already Held");
  EXPECT_EQ(refused.release, 43);  // another session cannot give it up
  EXPECT_EQ(lockRows(), std::vector<std::string>{"TJob/KEYJOBID=J9|0"});
  const Seen other = tryFrom("J8");  // another value is free
  EXPECT_EQ(other.hold, 0);
  EXPECT_EQ(other.release, 0);

  // Closing the file keeps the claim: it guards rows of other tables too.
  ASSERT_EQ(TJob.close(), 0);
  ASSERT_EQ(TJob.open(), 0);
  EXPECT_EQ(tryFrom("J9").hold, 43);

  key("J9");
  ASSERT_EQ(TJob.releaseKey(TJobFile::KEYJOBID), 0);
  EXPECT_TRUE(lockRows().empty());
  EXPECT_EQ(tryFrom("J9").hold, 0);
}

// A claim and a hold on a stored record of the same value are apart.
TEST_F(KeyHold, AClaimAndARecordHoldDoNotMeet) {
  key("J1");
  ASSERT_EQ(TJob.holdKey(TJobFile::KEYJOBID), 0);
  const int rowHold = asOtherSession([] {
                        key("J1");
                        return TJob.fetch(TJobFile::KEYJOBID) == 0 ? TJob.hold() : -1;
                      }).get();
  EXPECT_EQ(rowHold, 0);
}

TEST_F(KeyHold, TheSessionsEndGivesItsClaimsUp) {
  std::promise<void> claimed, end;
  auto owner = std::async(std::launch::async, [&] {
    ThreadCompany bound(company_.company());
    EXPECT_EQ(TJob.open(), 0);
    key("J9");
    EXPECT_EQ(TJob.holdKey(TJobFile::KEYJOBID), 0);
    claimed.set_value();
    end.get_future().wait();
  });
  claimed.get_future().wait();
  key("J9");
  EXPECT_EQ(TJob.holdKey(TJobFile::KEYJOBID), 43);
  end.set_value();
  owner.get();
  EXPECT_EQ(TJob.holdKey(TJobFile::KEYJOBID), 0);
}

TEST_F(KeyHold, AClaimOfAProcessThatNoLongerExistsIsRecovered) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  key("J1");
  ASSERT_EQ(TJob.fetch(TJobFile::KEYJOBID), 0);
  ASSERT_EQ(TJob.hold(), 0);  // makes the lock table
  ASSERT_EQ(TJob.release(), 0);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((company_.folder() / "company.db").c_str(), &db), SQLITE_OK);
  const std::string sql = "INSERT INTO vlt_holds (tbl, pos, session, process, since) VALUES ('TJob/KEYJOBID=J9', 0, 77, " +
                          std::to_string(child) + ", 0)";
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  key("J9");
  EXPECT_EQ(TJob.holdKey(TJobFile::KEYJOBID), 0);
  EXPECT_EQ(lockRows(true), std::vector<std::string>{"TJob/KEYJOBID=J9|" + std::to_string(::getpid())});
  EXPECT_EQ(asOtherSession([] {
              key("J9");
              return TJob.holdKey(TJobFile::KEYJOBID);
            }).get(),
            43);
}

}  // namespace
}  // namespace vlt::test
