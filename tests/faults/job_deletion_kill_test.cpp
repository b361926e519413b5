// A program killed while it deletes a job: the next user finds the job with
// all of its rows, or none of them, and a sound store.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/tables/all.h"
#include "platform/data/tables/jc.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/text.h"
#include "support/fault_harness.h"
#include "support/temp_company.h"

namespace vlt::test {
namespace {

using namespace vlt::tables;
using ::testing::IsEmpty;

// Inserts the record the caller has already filled in. A failed assertion returns from this helper
// only, so the caller carries on with its next row.
void insertRow(vlt::data::FileBase& file) {
  ASSERT_EQ(file.ensureOpen(), 0) << file.name();
  ASSERT_EQ(file.insert(), 0) << file.name();
}

// Job D1 with budget lines, a change order with lines, a note, a manager and
// a wage rate; job X1 with one budget line of its own.
void deletionCompany() {
  Systems.clear();
  SYS.LogUserActivity = 2;
  insertRow(Systems);
  for (const char* id : {"D1", "X1"}) {
    JCHeader.clear();
    JCH.JobID = id;
    insertRow(JCHeader);
  }
  for (int n = 0; n < 12; ++n) {
    JCCost.clear();
    // Rows 0 to 10 go to D1 and row 11 to X1, so JCCost holds 12 rows before the deletion and must
    // still hold X1's one after it.
    JCC.JobID = n < 11 ? "D1" : "X1";
    JCC.RecordID = fmt::format("{}-{}", vlt::clip(JCC.JobID.str()), n);
    insertRow(JCCost);
  }
  Access_JCCOH.clear();
  JCCOH.JobID = "D1";
  insertRow(Access_JCCOH);
  for (int n = 0; n < 3; ++n) {
    Access_JCCOD.clear();
    // The id comes from the JCCOH record still in memory, so the change order has to be inserted
    // before its lines.
    JCCOD.COID = JCCOH.COID;
    JCCOD.JobID = "D1";
    insertRow(Access_JCCOD);
  }
  Notes.clear();
  NOTE.JobID = "D1";
  insertRow(Notes);
  JCManager.clear();
  JCM.JobID = "D1";
  insertRow(JCManager);
  JCWage.clear();
  JCW.JobID = "D1";
  insertRow(JCWage);
}

std::int64_t rowsIn(vlt::data::FileBase& file) {
  EXPECT_EQ(file.ensureOpen(), 0);
  return file.records();
}

enum class Left { AllThere, AllGone, Torn };

// Counts whole tables rather than D1's rows, so the expected numbers must follow deletionCompany:
// 12 budget lines are D1's 11 plus X1's one. The USERLOG row has to appear together with the
// deletion; a job gone without it, or logged but still there, is Torn.
Left whatIsLeft() {
  EXPECT_EQ(JCHeader.ensureOpen(), 0);
  JCHeader.clear();
  JCH.JobID = "D1";
  const bool header = JCHeader.fetch(JCHeaderFile::KEYJOBID) == 0;
  const std::vector<std::int64_t> counts = {rowsIn(JCCost), rowsIn(Access_JCCOH), rowsIn(Access_JCCOD),
                                            rowsIn(Notes),  rowsIn(JCManager),    rowsIn(JCWage)};
  const std::int64_t audit = rowsIn(USERLOG);
  if (header && counts == std::vector<std::int64_t>{12, 1, 3, 1, 1, 1} && audit == 0) return Left::AllThere;
  if (!header && counts == std::vector<std::int64_t>{1, 0, 0, 0, 0, 0} && audit == 1) return Left::AllGone;
  return Left::Torn;
}

struct KillRun {
  Left left = Left::Torn;
  std::vector<std::string> problems;
  int writes = 0;
};

// With an empty `stop` the deletion runs to its end and reports its number of writes; otherwise
// the child is killed once it announces `stop`.
KillRun deleteAndKill(const std::string& stop) {
  TempCompany company(allTables());
  deletionCompany();
  vlt::data::bindThread(company.company(), company.session());
  ChildProgram child({VLT_FAULT_WRITER, "delete-job", company.folder().string(), "D1"},
                     stop.empty() ? std::vector<std::string>{} : std::vector<std::string>{stop});
  KillRun run;
  if (stop.empty()) {
    EXPECT_EQ(child.finish(), 0) << child.output();
    // The prefix is 13 characters long, so the number starts at index 13. Without such a note
    // `writes` stays 0 and the test stops at its check of the control run.
    for (const std::string& note : child.notes())
      if (note.starts_with("store-writes ")) run.writes = std::stoi(note.substr(13));
  } else {
    EXPECT_TRUE(child.waitFor(stop)) << stop << "\n" << child.output();
    child.kill();
  }
  run.problems = storeProblems(company.company());
  // Has to outlive whatIsLeft, which reads through this thread's company.
  const vlt::data::ThreadCompany nextUser(company.company());
  run.left = whatIsLeft();
  return run;
}

TEST(JobDeletionKill, AKilledDeletionLeavesTheJobWholeOrGone) {
  const KillRun control = deleteAndKill("");
  ASSERT_EQ(control.left, Left::AllGone);
  // With at least 4 writes, a third is never 0, so each kill point is a real write: 30 writes give
  // 1, 10, 20, 29 and 30.
  ASSERT_GT(control.writes, 3);
  for (const int k : {1, control.writes / 3, control.writes * 2 / 3, control.writes - 1, control.writes}) {
    SCOPED_TRACE("killed at write:" + std::to_string(k));
    const KillRun run = deleteAndKill("write:" + std::to_string(k));
    EXPECT_NE(run.left, Left::Torn);
    EXPECT_THAT(run.problems, IsEmpty());
  }
}

}  // namespace
}  // namespace vlt::test
