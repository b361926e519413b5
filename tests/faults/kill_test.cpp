// Programs killed in the middle of a multi-record write: the next user finds
// each transaction whole or absent, a sound store, and the dead program's
// holds free. A table of kill points by kinds of write, each run a few times,
// ends with the figure "N kills, 0 torn writes".
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/tables/jc.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "support/builders.h"
#include "support/fault_harness.h"
#include "support/temp_company.h"

namespace vlt::test {
namespace {

using namespace vlt::tables;
using ::testing::IsEmpty;

enum class Found { Absent, Whole, Torn };

std::string describe(Found found) {
  switch (found) {
    case Found::Absent: return "absent";
    case Found::Whole: return "whole";
    case Found::Torn: return "torn";
  }
  return "?";
}

// The budget lines of a job whose record IDs begin with `prefix`.
int linesOf(const std::string& job, const std::string& prefix) {
  ensureOpen(JCCost);
  JCCost.clear();
  JCC.JobID = job;
  if (JCCost.setFrom(JCCost.KEYJOBID) != 0) throw std::runtime_error("cannot walk JCCost");
  int lines = 0;
  int code;
  while ((code = JCCost.next()) == 0 && JCC.JobID == job) lines += JCC.RecordID.str().starts_with(prefix);
  if (code != 0 && code != vlt::err::RecordNotAvailable) throw std::runtime_error("JCCost read failed");
  return lines;
}

std::optional<JCHeaderRecord> job(const std::string& id) {
  ensureOpen(JCHeader);
  JCHeader.clear();
  JCH.JobID = id;
  if (JCHeader.fetch(JCHeader.KEYJOBID) != 0) return std::nullopt;
  return JCH;
}

Found whole(bool all, bool none) { return all ? Found::Whole : none ? Found::Absent : Found::Torn; }

// What a batch of the fault writer's write left behind (see its header).
Found batchFound(const std::string& kind, int batch) {
  if (kind == "job") {
    const std::string id = fmt::format("K{}", batch);
    const bool header = job(id).has_value();
    const int lines = linesOf(id, id + "-");
    return whole(header && lines == 10, !header && lines == 0);
  }
  if (kind == "lines") {
    const int lines = linesOf(fmt::format("L{}", batch), "");
    return whole(lines == 200, lines == 0);
  }
  // "held": each batch renames the job "batch b" and adds its lines H1-b-n.
  const int lines = linesOf("H1", fmt::format("H1-{}-", batch));
  const std::string name = vlt::clip(job("H1")->JobName.str());
  const std::string lastBatchName = linesOf("H1", "H1-2-") ? "batch 2" : linesOf("H1", "H1-1-") ? "batch 1" : "held job";
  if (name != lastBatchName) return Found::Torn;
  return whole(lines == 20, lines == 0);
}

struct AfterKill {
  Found first;
  Found second;
  std::vector<std::string> problems;
  int holdAfter = -1;  // holding H1 as the next user
  bool logLeft = false;  // the store's write-ahead log was left behind
};

class KillTable : public ::testing::Test {
 protected:
  // One run of the writer on a fresh company, stopped and killed at `stop`
  // (none: it runs to its end), then checked on a new connection.
  AfterKill runWriter(const std::string& kind, const std::string& stop) {
    TempCompany company({&JCHeaderTable::def(), &JCCostTable::def()});
    aJob("H1").named("held job").insert();
    aJob("X1").named("untouched").insert();
    // Binding the thread again closes its connection: while the writer runs
    // it is the only one, so after its death the next open finds the log it
    // left behind and has to recover from it.
    vlt::data::bindThread(company.company(), company.session());
    ChildProgram child({VLT_FAULT_WRITER, "write", company.folder().string(), kind},
                       stop.empty() ? std::vector<std::string>{} : std::vector<std::string>{stop});
    if (stop.empty()) {
      EXPECT_EQ(child.finish(), 0) << child.output();
      lastNotes_ = child.notes();
    } else {
      EXPECT_TRUE(child.waitFor(stop)) << kind << " never reached " << stop << "\n" << child.output();
      child.kill();
    }
    AfterKill run;
    run.logLeft = std::filesystem::exists(company.folder() / "company.db-wal");
    run.problems = storeProblems(company.company());
    const vlt::data::ThreadCompany nextUser(company.company());
    run.first = batchFound(kind, 1);
    run.second = batchFound(kind, 2);
    EXPECT_EQ(vlt::clip(job("X1")->JobName.str()), "untouched");
    job("H1");
    run.holdAfter = JCHeader.hold();
    return run;
  }

  struct Writes {
    int commit = 0;  // the blocks the first commit puts in the store's log
    int run = 0;     // the blocks the whole run puts there
  };

  // A run to its end, counting its writes.
  Writes countWrites(const std::string& kind) {
    const AfterKill control = runWriter(kind, "");
    EXPECT_EQ(control.first, Found::Whole) << kind;
    EXPECT_EQ(control.second, Found::Whole) << kind;
    Writes writes;
    for (const std::string& note : lastNotes_) {
      if (note.starts_with("commit-writes ")) writes.commit = std::stoi(note.substr(14));
      if (note.starts_with("store-writes ")) writes.run = std::stoi(note.substr(13));
    }
    return writes;
  }

  std::vector<std::string> lastNotes_;
};

TEST_F(KillTable, EveryKillLeavesEachTransactionWholeOrAbsent) {
  int kills = 0;
  int torn = 0;
  int logsLeft = 0;
  for (const std::string kind : {"job", "lines", "held"}) {
    const Writes writes = countWrites(kind);
    ASSERT_GT(writes.commit, 2) << kind;
    ASSERT_GT(writes.run, writes.commit) << kind;
    struct Cell {
      std::string stop;
      // What each batch must be; nothing: whole or absent, as the kill fell.
      std::optional<Found> first;
      std::optional<Found> second;
    };
    // Inside the commit: after its first block, half-way, and just before and
    // after its last block, the one that marks the transaction committed.
    // Once that block is written the transaction is in the log, and the next
    // open recovers it whole, though the commit never returned. Then after
    // blocks of the whole run, as a process that marks no points is killed.
    const std::string last = fmt::format("commit:{}", writes.commit);
    const std::vector<Cell> cells = {
        {"before-commit", Found::Absent, Found::Absent},
        {"before-commit", Found::Absent, Found::Absent},
        {"commit:1", Found::Absent, Found::Absent},
        {fmt::format("commit:{}", writes.commit / 2), Found::Absent, Found::Absent},
        {fmt::format("commit:{}", writes.commit - 1), Found::Absent, Found::Absent},
        {last, Found::Whole, Found::Absent},
        {"between", Found::Whole, Found::Absent},
        {"between", Found::Whole, Found::Absent},
        {fmt::format("write:{}", writes.run / 3), std::nullopt, std::nullopt},
        {fmt::format("write:{}", writes.run * 2 / 3), std::nullopt, std::nullopt},
        {fmt::format("write:{}", writes.run), Found::Whole, Found::Whole},
    };
    for (const Cell& cell : cells) {
      SCOPED_TRACE(kind + " killed at " + cell.stop);
      const AfterKill run = runWriter(kind, cell.stop);
      ++kills;
      logsLeft += run.logLeft;
      torn += (run.first == Found::Torn) + (run.second == Found::Torn);
      if (cell.first) { EXPECT_EQ(describe(run.first), describe(*cell.first)); }
      if (cell.second) { EXPECT_EQ(describe(run.second), describe(*cell.second)); }
      // The second transaction never stands without the first.
      if (run.second == Found::Whole) { EXPECT_EQ(describe(run.first), describe(Found::Whole)); }
      EXPECT_THAT(run.problems, IsEmpty());
      // The writer of "held" died holding H1: the next user gets it.
      EXPECT_EQ(run.holdAfter, 0);
    }
  }
  std::printf("%d kills, %d torn writes (%d left a log for the next open to recover)\n", kills, torn, logsLeft);
  RecordProperty("kills", kills);
  EXPECT_EQ(torn, 0);
}

}  // namespace
}  // namespace vlt::test
