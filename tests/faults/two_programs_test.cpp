// Two programs on one company, each a process of its own (the fault writer,
// in an unattended user session as the host program runs): no change lost,
// no job ID given twice, a held record refused to the other and freed when
// its holder dies, a busy store waited for and then reported, and a long
// read that sees one state while the other program writes.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/data/tables/jc.h"
#include "platform/data/transaction.h"
#include "platform/runtime/text.h"
#include "support/builders.h"
#include "support/fault_harness.h"
#include "support/temp_company.h"

namespace vlt::test {
namespace {

using namespace vlt::tables;
using namespace std::chrono_literals;
using ::testing::HasSubstr;

// Each test gets a company of its own holding job J1, then starts writer programs on that
// company's folder. A writer given stop names halts at them until resumed, so the tests fix the
// order of events with waitFor and resume rather than by timing. What the writers did is judged by
// their exit codes, their output and the rows this process reads back.
class TwoPrograms : public ::testing::Test {
 protected:
  TwoPrograms() : company_({&JCHeaderTable::def(), &JCCostTable::def()}) { aJob("J1").named("as it was").insert(); }

  // Builds the child's argument list from the back: the folder goes in after the first word, then
  // the program goes in front. {"change-job", "J1", "first"} becomes program, "change-job",
  // folder, "J1", "first". The command must hold at least one word, because the first insertion is
  // at begin() + 1.
  ChildProgram writer(std::vector<std::string> command, std::vector<std::string> stops = {}) {
    command.insert(command.begin() + 1, company_.folder().string());
    command.insert(command.begin(), VLT_FAULT_WRITER);
    return ChildProgram(std::move(command), std::move(stops));
  }

  static std::string jobName(const std::string& id) {
    JCHeader.clear();
    JCH.JobID = id;
    // A missing job comes back as readable text instead of an empty name, so a failed comparison
    // says which job was not there.
    return JCHeader.fetch(JCHeader.KEYJOBID) == 0 ? vlt::clip(JCH.JobName.str()) : "(no job " + id + ")";
  }

  // Walks the whole table and counts matches, because a fetch by key would stop at one row and
  // could not show a duplicate. A walk that cannot start gives -1, which no expected count equals.
  static int jobsNamed(const std::string& id) {
    int found = 0;
    if (JCHeader.set(JCHeader.KEYJOBID) != 0) return -1;
    while (JCHeader.next() == 0) found += vlt::clip(JCH.JobID.str()) == id;
    return found;
  }

  TempCompany company_;
};

TEST_F(TwoPrograms, TheSecondChangeOfOneJobIsRefusedWithTheChangedByAnotherStationWarning) {
  ChildProgram first = writer({"change-job", "J1", "first"}, {"read"});
  ChildProgram second = writer({"change-job", "J1", "second"}, {"read"});
  // Both programs must have read J1 before either one writes. If the second read after the first
  // had saved, it would start from the new record and there would be no conflict to refuse.
  ASSERT_TRUE(first.waitFor("read")) << first.output();
  ASSERT_TRUE(second.waitFor("read")) << second.output();
  first.resume();
  ASSERT_EQ(first.finish(), 0) << first.output();
  second.resume();
  EXPECT_EQ(second.finish(), 1) << second.output();
  EXPECT_THAT(second.output(), HasSubstr("Record Was Not Updated"));
  EXPECT_THAT(second.output(), HasSubstr("This record was changed by another station."));
  EXPECT_EQ(jobName("J1"), "first");
}

TEST_F(TwoPrograms, OneNewJobIdIsGivenOnceAndNewRecordsNumberedApart) {
  ChildProgram one = writer({"add-job", "J9"}, {"ready"});
  ChildProgram two = writer({"add-job", "J9"}, {"ready"});
  ChildProgram other = writer({"add-job", "J8"}, {"ready"});
  // All three are brought to the same point before any is let go, so the adds really compete.
  for (ChildProgram* child : {&one, &two, &other}) ASSERT_TRUE(child->waitFor("ready")) << child->output();
  for (ChildProgram* child : {&one, &two, &other}) child->resume();
  const int first = one.finish();
  const int second = two.finish();
  ASSERT_EQ(other.finish(), 0) << other.output();
  // Either program may win J9, so only the sum is fixed: one exit code 0 and one 1. Two successes
  // would give 0, two refusals 2. A nonzero `first` means `one` lost, which is how the refused and
  // winning outputs are picked below.
  EXPECT_EQ(first + second, 1) << one.output() << two.output();
  const std::string refused = first ? one.output() : two.output();
  EXPECT_THAT(refused, HasSubstr("Duplicate Key Error"));
  EXPECT_THAT(refused, HasSubstr("JCH:KEYJOBID"));
  EXPECT_EQ(jobsNamed("J9"), 1);

  // The auto-numbered record IDs of the two jobs added side by side differ.
  const std::regex added(R"(added J\d as record (\d+))");
  std::smatch a, b;
  const std::string winner = first ? two.output() : one.output();
  const std::string beside = other.output();
  ASSERT_TRUE(std::regex_search(winner, a, added)) << winner;
  ASSERT_TRUE(std::regex_search(beside, b, added)) << beside;
  EXPECT_NE(a[1].str(), b[1].str());
}

TEST_F(TwoPrograms, AHeldJobIsRefusedToTheOtherUntilItsHolderDies) {
  ChildProgram holder = writer({"hold-job", "J1"}, {"holding"});
  ASSERT_TRUE(holder.waitFor("holding")) << holder.output();

  // The holder is still paused with its hold in place while this one runs to its end.
  ChildProgram refused = writer({"hold-job", "J1"});
  EXPECT_EQ(refused.finish(), 1) << refused.output();
  EXPECT_THAT(refused.output(), HasSubstr("error 43 Record Is Already Held"));

  // The holder dies without releasing anything, so the next program can succeed only if the hold
  // ended with the process.
  holder.kill();
  ChildProgram next = writer({"hold-job", "J1"});
  EXPECT_EQ(next.finish(), 0) << next.output();
  EXPECT_THAT(next.output(), HasSubstr("holding J1: held"));
}

TEST_F(TwoPrograms, AWriterWaitsForABusyStoreThenSaysItIsLocked) {
  ChildProgram busy = writer({"busy", "J1"}, {"in-transaction"});
  ASSERT_TRUE(busy.waitFor("in-transaction")) << busy.output();

  // The busy program stays paused inside its transaction until this one has finished, so the
  // insert cannot get through however long it waits. The reported wait must be at least the 800
  // passed here.
  ChildProgram waiting = writer({"add-job", "J5", "800"});
  EXPECT_EQ(waiting.finish(), 1) << waiting.output();
  const std::string said = waiting.output();
  EXPECT_THAT(said, HasSubstr("Record Insert Error"));
  EXPECT_THAT(said, HasSubstr("File Is Already Locked"));
  std::smatch waited;
  ASSERT_TRUE(std::regex_search(said, waited, std::regex(R"(error 32 after (\d+) ms)"))) << said;
  EXPECT_GE(std::stoi(waited[1].str()), 800);

  busy.resume();
  EXPECT_EQ(busy.finish(), 0) << busy.output();
  // The same command now succeeds, which shows that the earlier failure came from the open
  // transaction and not from the job itself.
  ChildProgram after = writer({"add-job", "J5", "800"});
  EXPECT_EQ(after.finish(), 0) << after.output();
  EXPECT_EQ(jobName("J1"), "changed in a long transaction");
}

TEST_F(TwoPrograms, ALongReadSeesOneStateWhileTheOtherProgramWrites) {
  // More lines than the first pages of a walk hold, so the end of the job is
  // read after the other program's write.
  for (int n = 1; n <= 100; ++n)
    aRow(JCCost)
        .with(&JCCostRecord::JobID, "R1")
        .with(&JCCostRecord::RecordID, fmt::format("R1-{:03}", n))
        .with(&JCCostRecord::CurrentBudget, vlt::Decimal(10))
        .insert();
  // The reader pauses part-way through its 100 lines of 10 each, with its read still open while
  // the lines change below.
  ChildProgram reader = writer({"sum-lines", "R1"}, {"half"});
  ASSERT_TRUE(reader.waitFor("half")) << reader.output();

  {
    vlt::data::Transaction tx(1s, {&JCCost});
    ASSERT_EQ(tx.begin(), 0);
    JCCost.clear();
    JCC.RecordID = "R1-100";
    ASSERT_EQ(JCCost.fetch(JCCost.KEYRECORDID), 0);
    // Raising the last line from 10 to 510 adds 500 to the total, and the extra line added next
    // has no budget set. A reader that mixed the two states would therefore show a wrong total, a
    // wrong count or both.
    JCC.CurrentBudget = vlt::Decimal(510);
    ASSERT_EQ(JCCost.update(), 0);
    aRow(JCCost).with(&JCCostRecord::JobID, "R1").with(&JCCostRecord::RecordID, "R1-101").insert();
    ASSERT_EQ(tx.commit(), 0);
  }

  reader.resume();
  EXPECT_EQ(reader.finish(), 0) << reader.output();
  EXPECT_THAT(reader.output(), HasSubstr("100 lines, total 1000"));

  // A read begun after the commit sees both changes: 101 lines, and 1000 + 500 = 1500.
  ChildProgram later = writer({"sum-lines", "R1"});
  EXPECT_EQ(later.finish(), 0) << later.output();
  EXPECT_THAT(later.output(), HasSubstr("101 lines, total 1500"));
}

}  // namespace
}  // namespace vlt::test
