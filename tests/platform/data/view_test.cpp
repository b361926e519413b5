/*
 * Checks that a view joins, orders, limits and walks the rows of its files, leaving what it reads
 * in the shared record buffers TL and TJ, where the tests look for it. The fixture fills a fresh
 * company with three jobs and five lines. A test then builds a view, calls set() or setFrom() to
 * start it, and steps with next() or previous() until a code other than 0 comes back. Since the
 * buffers are shared, a step overwrites what the last one showed, so values are collected row by
 * row.
 */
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

class ViewTest : public ::testing::Test {
 protected:
  ViewTest() : company_({&TJobTable::def(), &TLineTable::def()}) {
    EXPECT_EQ(TJob.open(), 0);
    EXPECT_EQ(TLine.open(), 0);
    addJob("J1", "first", 100000, 1, 80000);
    addJob("J2", "second", 50000, 2, 80010);
    addJob("J3", "no lines", 0, 1, 80020);
    addLine("J2", 0, "LAB", 1500, 80100);
    addLine("J1", 0, "MAT", 2500, 80200);
    addLine("J1", 0, "lab", 500, 80300);
    addLine("J1", 0, "SUB", 9000, 80400);
    addLine("J9", 0, "MAT", 700, 80500);  // a line whose job does not exist
  }

  // "job/line:code" of every row of the view, walking it one way.
  static std::vector<std::string> walk(View& view, bool backward = false) {
    std::vector<std::string> rows;
    EXPECT_EQ(view.set(), 0);
    // After set() the first next() gives the first row and the first previous() the last, so one
    // loop serves both directions.
    while ((backward ? view.previous() : view.next()) == 0)
      rows.push_back(TJ.JobID.str() + ":" + TL.JobID.str() + "/" + std::to_string(TL.LineNo) + ":" + TL.Code.str());
    // Running off either end gives 33; any other code means the walk broke off for another reason.
    EXPECT_EQ(vlt::errorCode(), 33);
    return rows;
  }

  TempCompany company_;
};

// J9's line has no job and J3 has no lines, so neither shows up; four of the five lines remain.
TEST_F(ViewTest, InnerJoinFillsBothBuffersAndDropsUnmatchedRows) {
  View view(TLine);
  view.join(TJob, TJobFile::KEYJOBID, &TLineRecord::JobID).order(TLineFile::KEYJOBLINE);
  EXPECT_EQ(walk(view), (std::vector<std::string>{"J1:J1/1:MAT", "J1:J1/2:lab", "J1:J1/3:SUB", "J2:J2/1:LAB"}));
  EXPECT_EQ(walk(view, true), (std::vector<std::string>{"J2:J2/1:LAB", "J1:J1/3:SUB", "J1:J1/2:lab", "J1:J1/1:MAT"}));
}

TEST_F(ViewTest, OuterJoinWithoutAMatchClearsTheJoinedBuffer) {
  View view(TJob);
  view.outerJoin(TLine, TLineFile::KEYJOBLINE, &TJobRecord::JobID).order(TJobFile::KEYJOBID);
  ASSERT_EQ(view.set(), 0);
  std::vector<std::string> rows;
  while (view.next() == 0) {
    rows.push_back(TJ.JobID.str() + ":" + TL.JobID.str() + "/" + std::to_string(TL.LineNo));
    if (TJ.JobID.str() == "J3") {
      EXPECT_TRUE(TL.Code.empty());
      EXPECT_TRUE(TL.Amount.value().isZero());
      // The joined file must not stay on the line it read for J2 either.
      EXPECT_EQ(TLine.position(), 0);
    }
  }
  // The joined lines of one job follow in their key's order.
  EXPECT_EQ(rows, (std::vector<std::string>{"J1:J1/1", "J1:J1/2", "J1:J1/3", "J2:J2/1", "J3:/0"}));
}

TEST_F(ViewTest, RangeAndFilterTogether) {
  View view(TLine);
  view.order(TLineFile::KEYJOBLINE).range(&TLineRecord::JobID, "J1").filter([] {
    return TL.Amount.value() >= vlt::Decimal(10);
  });
  ASSERT_EQ(view.set(), 0);
  std::vector<int> lines;
  while (view.next() == 0) lines.push_back(TL.LineNo);
  EXPECT_EQ(lines, (std::vector<int>{1, 3}));
}

struct TestCase {
  const char* name;
  vlt::data::FieldTest test;
  std::vector<std::string> codes;  // in key order (code, case ignored)
};
// gtest finds this through the namespace of TestCase and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const TestCase& c, std::ostream* out) { *out << c.name; }

class TypedTests : public ViewTest, public ::testing::WithParamInterface<TestCase> {};

TEST_P(TypedTests, AreAppliedByTheStore) {
  View view(TLine);
  view.order(TLineFile::KEYCODE).where(GetParam().test);
  ASSERT_EQ(view.set(), 0);
  std::vector<std::string> codes;
  while (view.next() == 0) codes.push_back(TL.Code.str());
  EXPECT_EQ(codes, GetParam().codes);
}

using vlt::data::between;
using vlt::data::eq;
using vlt::data::ge;
using vlt::data::in;
using vlt::data::lt;
using vlt::data::ne;
// The expected codes follow from the fixture's five lines. Amounts below 10 are lab at 5.00 and
// J9's MAT at 7.00; dates 80200 to 80400 include both ends. LAB and lab are equal to the key, so
// they come in the order they were added, while the eq test tells them apart. The quoted text must
// be compared as a plain value: taken as part of a condition it would let every line through.
INSTANTIATE_TEST_SUITE_P(
    View, TypedTests,
    ::testing::Values(
        TestCase{"TextEqualIsExact", eq(&TLineRecord::Code, "LAB"), {"LAB"}},
        TestCase{"TextLongerThanTheFieldMatchesNothing", eq(&TLineRecord::JobID, "J1 and more"), {}},
        TestCase{"TextNotEqual", ne(&TLineRecord::Code, "MAT"), {"LAB", "lab", "SUB"}},
        TestCase{"DecimalAtItsPlaces", ge(&TLineRecord::Amount, vlt::Decimal::parse("25.00").value()), {"MAT", "SUB"}},
        TestCase{"DecimalBelow", lt(&TLineRecord::Amount, vlt::Decimal(10)), {"lab", "MAT"}},
        TestCase{"DateBetweenInclusive", between(&TLineRecord::PostDate, 80200, 80400), {"lab", "MAT", "SUB"}},
        TestCase{"InList", in(&TLineRecord::JobID, {"J2", "J9"}), {"LAB", "MAT"}},
        TestCase{"EmptyInList", in(&TLineRecord::JobID, std::vector<std::string>{}), {}},
        TestCase{"ValueIsNeverSql", eq(&TLineRecord::Code, "x' OR '1'='1"), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Latest start first: J3 has no lines to show, then J2 (80010), then J1 (80000), whose lines sort
// as lab, MAT, SUB because case is ignored.
TEST_F(ViewTest, OrderByColumnsAcrossTheJoin) {
  View view(TLine);
  view.join(TJob, TJobFile::KEYJOBID, &TLineRecord::JobID)
      .orderBy(&TJobRecord::Started, vlt::data::sort::Descending)
      .orderBy(&TLineRecord::Code, vlt::data::sort::NoCase);
  EXPECT_EQ(walk(view), (std::vector<std::string>{"J2:J2/1:LAB", "J1:J1/2:lab", "J1:J1/1:MAT", "J1:J1/3:SUB"}));
}

TEST_F(ViewTest, SetFromStartsAtTheBuffersValues) {
  View view(TLine);
  view.join(TJob, TJobFile::KEYJOBID, &TLineRecord::JobID).order(TLineFile::KEYJOBLINE);
  TLine.clear();
  TL.JobID = "J1";
  TL.LineNo = 2;
  ASSERT_EQ(view.setFrom(), 0);
  ASSERT_EQ(view.next(), 0);
  EXPECT_EQ(TL.LineNo, 2);
  TL.JobID = "J1";
  TL.LineNo = 2;
  ASSERT_EQ(view.setFrom(), 0);
  ASSERT_EQ(view.previous(), 0);
  EXPECT_EQ(TL.LineNo, 2);
  ASSERT_EQ(view.previous(), 0);
  EXPECT_EQ(TL.LineNo, 1);
}

// Reading through the view must also position both files on their records, since update() is
// called on the files and not on the view. The buffer is cleared before the fetch, so the new code
// can only come from the table.
TEST_F(ViewTest, RowReadThroughAViewCanBeUpdated) {
  View view(TLine);
  view.join(TJob, TJobFile::KEYJOBID, &TLineRecord::JobID).order(TLineFile::KEYJOBLINE);
  ASSERT_EQ(view.set(), 0);
  ASSERT_EQ(view.next(), 0);
  TL.Code = "CHANGED";
  ASSERT_EQ(TLine.update(), 0);
  TJ.Name = "renamed";
  ASSERT_EQ(TJob.update(), 0);
  TLine.clear();
  TL.JobID = "J1";
  TL.LineNo = 1;
  ASSERT_EQ(TLine.fetch(TLineFile::KEYJOBLINE), 0);
  EXPECT_EQ(TL.Code.str(), "CHANGED");
}

// The error names the joined file that is closed, not the view's own file, which is still open.
TEST_F(ViewTest, ClosedFileGives37) {
  View view(TLine);
  view.join(TJob, TJobFile::KEYJOBID, &TLineRecord::JobID);
  ASSERT_EQ(TJob.close(), 0);
  EXPECT_EQ(view.set(), 37);
  EXPECT_EQ(vlt::errorFile(), "TJob");
}

// Mistakes in the set-up throw rather than return a code. A key of another table is refused at
// once by order(); the other two come out only at set().
TEST_F(ViewTest, MistakesInTheSetUpThrow) {
  View view(TLine);
  EXPECT_THROW(view.order(TJobFile::KEYJOBID), std::logic_error);
  View ranged(TLine);
  // Code is not a component of KEYJOBLINE, which holds JobID and LineNo, so it cannot limit a walk
  // in that order.
  ranged.order(TLineFile::KEYJOBLINE).range(&TLineRecord::Code, "LAB");
  EXPECT_THROW((void)ranged.set(), std::logic_error);
  View unjoined(TLine);
  unjoined.orderBy(&TJobRecord::Name);
  EXPECT_THROW((void)unjoined.set(), std::logic_error);
}

// Long runs of equal keys, walked in pages that grow: every row comes once,
// in order, forward and backward, and a change of direction mid-way turns
// around the current row.
TEST(ViewPaging, LongRunsOfEqualKeysComeOnceEachInOrder) {
  TempCompany company({&TLineTable::def()});
  ASSERT_EQ(TLine.open(), 0);
  const char* codes[] = {"B", "a", "C"};
  constexpr int kLines = 3000;
  {
    vlt::data::Transaction tx(std::chrono::seconds(5));
    ASSERT_EQ(tx.begin(), 0);
    for (int i = 1; i <= kLines; ++i) addLine("J", i, codes[i % 3], i);
    ASSERT_EQ(tx.commit(), 0);
  }
  // Code order ignores case (a, B, C); equal codes come in record order.
  std::vector<int> expected;
  // i % 3 picks the code: 1 gives "a", 0 gives "B", 2 gives "C", with 1000 lines each. The order
  // therefore runs 1, 4, ... 2998, then 3, 6, ... 3000, then 2, 5, ... 2999.
  for (int group : {1, 0, 2})
    for (int i = 1; i <= kLines; ++i)
      if (i % 3 == group) expected.push_back(i);

  View view(TLine);
  view.order(TLineFile::KEYCODE);
  ASSERT_EQ(view.set(), 0);
  std::vector<int> forward;
  while (view.next() == 0) forward.push_back(TL.LineNo);
  EXPECT_EQ(forward, expected);
  // Whatever its first page (one row, a page ending inside a run, a page
  // larger than the whole order), a walk gives the same rows.
  for (int first : {1, 256, kLines + 1}) {
    View paged(TLine);
    paged.firstPage(first).order(TLineFile::KEYCODE);
    ASSERT_EQ(paged.set(), 0);
    std::vector<int> rows;
    while (paged.next() == 0) rows.push_back(TL.LineNo);
    EXPECT_EQ(rows, expected) << "first page of " << first;
  }

  ASSERT_EQ(view.set(), 0);
  std::vector<int> backward;
  while (view.previous() == 0) backward.push_back(TL.LineNo);
  EXPECT_EQ(backward, std::vector<int>(expected.rbegin(), expected.rend()));

  ASSERT_EQ(view.set(), 0);
  for (int i = 0; i < 1500; ++i) ASSERT_EQ(view.next(), 0);
  EXPECT_EQ(TL.LineNo, expected[1499]);
  ASSERT_EQ(view.previous(), 0);
  EXPECT_EQ(TL.LineNo, expected[1498]);
  ASSERT_EQ(view.next(), 0);
  EXPECT_EQ(TL.LineNo, expected[1499]);
}

}  // namespace
}  // namespace vlt::test
