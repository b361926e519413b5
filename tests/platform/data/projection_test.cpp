// Views that read only some fields: what the buffers hold, paging, joins,
// and what may be written back.
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/data/transaction.h"
#include "platform/data/view.h"
#include "platform/runtime/error.h"
#include "rows.h"
#include "support/temp_company.h"
#include "test_tables.h"

namespace vlt::test {
namespace {

using vlt::data::View;

// Line i of job J has amount i cents, code "C<i % 7>", a rate, a date, a
// time, units, notes and bytes, so a field left out shows as a blank.
void addFullLine(const std::string& job, int i) {
  TLine.clear();
  TL.JobID = job;
  TL.LineNo = i;
  TL.Code = "C" + std::to_string(i % 7);
  TL.Amount = vlt::Decimal::fromUnits(i, 2);
  TL.Units = vlt::Decimal(i);
  TL.Rate = 1.5;
  TL.PostDate = 80000 + i;
  TL.PostTime = 100 + i;
  TL.Posted = 1;
  TL.Notes.value = "note";
  TL.Data.value = "bytes";
  ASSERT_EQ(TLine.insert(), 0);
}

// Whether every field of TL that a view projecting Code and Amount in key
// order (JobID, LineNo) does not give is blank.
bool othersBlank() {
  return TL.Units.value().isZero() && TL.Rate == 0.0 && TL.PostDate == 0 && TL.PostTime == 0 && TL.Posted == 0 &&
         TL.Notes.value.empty() && TL.Data.value.empty();
}

class Projection : public ::testing::Test {
 protected:
  Projection() : company_({&TJobTable::def(), &TLineTable::def()}) {
    EXPECT_EQ(TJob.open(), 0);
    EXPECT_EQ(TLine.open(), 0);
    addJob("J1", "first", 100000, 1, 80000);
    addJob("J2", "second", 50000, 2, 80010);
    for (int i = 1; i <= 3; ++i) addFullLine("J1", i);
    addFullLine("J2", 1);
  }

  TempCompany company_;
};

TEST_F(Projection, NamedAndOrderFieldsAreFilledAndTheOthersBlank) {
  View view(TLine);
  view.order(TLineFile::KEYJOBLINE).project(&TLineRecord::Code, &TLineRecord::Amount);
  // What the buffer held before the walk does not leak into its rows.
  TL.Rate = 9.0;
  TL.Notes.value = "left over";
  ASSERT_EQ(view.set(), 0);
  std::vector<std::string> rows;
  while (view.next() == 0) {
    rows.push_back(TL.JobID.str() + "/" + std::to_string(TL.LineNo) + ":" + TL.Code.str() + ":" +
                   TL.Amount.value().toString());
    EXPECT_TRUE(othersBlank()) << rows.back();
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"J1/1:C1:0.01", "J1/2:C2:0.02", "J1/3:C3:0.03", "J2/1:C1:0.01"}));
}

TEST_F(Projection, JoinedFilesAreProjectedEachOnItsOwn) {
  View view(TLine);
  view.join(TJob, TJobFile::KEYJOBID, &TLineRecord::JobID)
      .order(TLineFile::KEYJOBLINE)
      .project(&TLineRecord::Amount, &TJobRecord::Name);
  ASSERT_EQ(view.set(), 0);
  ASSERT_EQ(view.next(), 0);
  EXPECT_EQ(TL.Amount.value().toString(), "0.01");
  EXPECT_TRUE(TL.Code.empty());
  EXPECT_EQ(TJ.Name.str(), "first");
  EXPECT_TRUE(TJ.Contract.value().isZero());
  EXPECT_EQ(TJ.Status, 0);
  EXPECT_EQ(TJ.Started, 0);

  // A joined file with no field named is read whole.
  View whole(TLine);
  whole.join(TJob, TJobFile::KEYJOBID, &TLineRecord::JobID)
      .order(TLineFile::KEYJOBLINE)
      .project(&TLineRecord::Amount);
  ASSERT_EQ(whole.set(), 0);
  ASSERT_EQ(whole.previous(), 0);
  EXPECT_EQ(TL.JobID.str(), "J2");
  EXPECT_TRUE(TL.Code.empty());
  EXPECT_EQ(TJ.Name.str(), "second");
  EXPECT_EQ(TJ.Contract.value().toString(), "500.00");
  EXPECT_EQ(TJ.Started, 80010);
}

TEST_F(Projection, OuterJoinWithoutAMatchStillClearsTheProjectedFile) {
  addJob("J3", "no lines", 0, 1);
  View view(TJob);
  view.outerJoin(TLine, TLineFile::KEYJOBLINE, &TJobRecord::JobID)
      .order(TJobFile::KEYJOBID)
      .project(&TJobRecord::Name, &TLineRecord::Code);
  ASSERT_EQ(view.set(), 0);
  ASSERT_EQ(view.previous(), 0);
  EXPECT_EQ(TJ.Name.str(), "no lines");
  EXPECT_TRUE(TL.Code.empty());
  EXPECT_EQ(TL.LineNo, 0);
  EXPECT_EQ(TLine.position(), 0);
  ASSERT_EQ(view.previous(), 0);
  EXPECT_EQ(TJ.Name.str(), "second");
  EXPECT_EQ(TL.Code.str(), "C1");
  EXPECT_TRUE(othersBlank());
}

// A read of the whole record between two projected rows fills every field;
// the next projected row blanks them again.
TEST_F(Projection, AFullReadBetweenRowsIsBlankedAgainByTheNextRow) {
  View view(TLine);
  view.order(TLineFile::KEYJOBLINE).project(&TLineRecord::Amount);
  ASSERT_EQ(view.set(), 0);
  ASSERT_EQ(view.next(), 0);
  const std::int64_t first = TLine.position();
  TL.JobID = "J2";
  TL.LineNo = 1;
  ASSERT_EQ(TLine.fetch(TLineFile::KEYJOBLINE), 0);
  EXPECT_EQ(TL.Notes.value, "note");
  ASSERT_EQ(view.next(), 0);
  EXPECT_EQ(TL.LineNo, 2);
  EXPECT_TRUE(othersBlank());
  EXPECT_TRUE(TL.Code.empty());
  EXPECT_NE(TLine.position(), first);
}

TEST_F(Projection, ARecordReadInPartIsUpdatedOnlyOnceReadWhole) {
  View view(TLine);
  view.order(TLineFile::KEYJOBLINE).project(&TLineRecord::Amount);
  ASSERT_EQ(view.set(), 0);
  ASSERT_EQ(view.next(), 0);
  TL.Amount = vlt::Decimal(5);
  EXPECT_THROW((void)TLine.update(), std::logic_error);

  ASSERT_EQ(TLine.reget(TLine.position()), 0);
  EXPECT_EQ(TL.Notes.value, "note");
  TL.Amount = vlt::Decimal(5);
  ASSERT_EQ(TLine.update(), 0);
  ASSERT_EQ(TLine.reget(TLine.position()), 0);
  EXPECT_EQ(TL.Amount.value().toString(), "5.00");
  EXPECT_EQ(TL.Rate, 1.5);  // the rest of the record kept

  ASSERT_EQ(view.next(), 0);
  ASSERT_EQ(TLine.remove(), 0);
  EXPECT_EQ(TLine.records(), 3);
}

// Pages grow as a walk goes on; every page resumes after the last row of the
// one before on the order columns read for it, even when the caller named
// none of them. The range holds the job to one value, so each resumed page
// also meets the shortcut that skips reading beyond it.
TEST(ProjectionPaging, LongRangedWalksComeOnceEachInOrderBothWays) {
  TempCompany company({&TLineTable::def()});
  ASSERT_EQ(TLine.open(), 0);
  constexpr int kLines = 2500;
  {
    vlt::data::Transaction tx(std::chrono::seconds(5));
    ASSERT_EQ(tx.begin(), 0);
    for (int i = 1; i <= kLines; ++i) addFullLine(i % 2 ? "ODD" : "EVEN", i);
    addFullLine("AFTER", 1);
    addFullLine("BEFORE", 2);
    ASSERT_EQ(tx.commit(), 0);
  }
  // Code order ignores case, equal codes come in record order.
  std::vector<int> expected;
  for (int code = 0; code < 7; ++code)
    for (int i = 1; i <= kLines; ++i)
      if (i % 2 == 1 && i % 7 == code) expected.push_back(i);

  View view(TLine);
  view.order(TLineFile::KEYCODE).where(vlt::data::eq(&TLineRecord::JobID, "ODD")).project(&TLineRecord::Amount);
  ASSERT_EQ(view.set(), 0);
  std::vector<int> forward;
  while (view.next() == 0) {
    forward.push_back(static_cast<int>(TL.Amount.value().units()));
    ASSERT_TRUE(TL.JobID.empty() && TL.LineNo == 0 && othersBlank());
  }
  EXPECT_EQ(forward, expected);

  // The test on the date could lead the store to another index of the
  // table (job, date); the rows must still come in the order's.
  View ranged(TLine);
  ranged.order(TLineFile::KEYJOBLINE)
      .range(&TLineRecord::JobID, "ODD")
      .where(vlt::data::ge(&TLineRecord::PostDate, 80000))
      .project(&TLineRecord::Code);
  std::vector<int> lines;
  ASSERT_EQ(ranged.set(), 0);
  while (ranged.previous() == 0) lines.push_back(TL.LineNo);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kLines / 2));
  EXPECT_EQ(lines.front(), kLines - 1);
  EXPECT_EQ(lines.back(), 1);
  for (std::size_t i = 1; i < lines.size(); ++i) ASSERT_EQ(lines[i], lines[i - 1] - 2);

  // From a place before the range, the walk still starts at its first line.
  TLine.clear();
  TL.JobID = "A";
  ASSERT_EQ(ranged.setFrom(), 0);
  ASSERT_EQ(ranged.next(), 0);
  EXPECT_EQ(TL.JobID.str(), "ODD");
  EXPECT_EQ(TL.LineNo, 1);
  for (int i = 0; i < 600; ++i) ASSERT_EQ(ranged.next(), 0);
  EXPECT_EQ(TL.LineNo, 1201);
  ASSERT_EQ(ranged.previous(), 0);
  EXPECT_EQ(TL.LineNo, 1199);
}

}  // namespace
}  // namespace vlt::test
