/*
 * These tests pin down how one session reads and writes table files: walks in key and file order,
 * fetches, inserts, updates, removals and automatic numbers. A file object such as TJob works on a
 * buffer such as TJ: the test puts key values in the buffer, calls the file, then checks the
 * returned code and what the buffer holds. TJOBALIAS is a second way into the jobs table with the
 * buffer TJ1, used to change records behind the back of TJob. Tables of cases drive the tests on
 * key order, partial keys and fetches. One test runs two threads, each with a session of its own,
 * to make them compete for numbers.
 */
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "platform/runtime/error.h"
#include "rows.h"
#include "support/temp_company.h"
#include "test_tables.h"

namespace vlt::test {
namespace {

// Opens the three files before each test, so a test that needs another open mode has to close the
// file first.
class FileTest : public ::testing::Test {
 protected:
  FileTest() : company_({&TJobTable::def(), &TLineTable::def()}) {
    EXPECT_EQ(TJob.open(), 0);
    EXPECT_EQ(TJOBALIAS.open(), 0);
    EXPECT_EQ(TLine.open(), 0);
  }

  // Five jobs whose names repeat in different cases and whose status and
  // contract give a mixed ascending / descending order.
  void addJobs() {
    addJob("J1", "beta", 10000, 1);
    addJob("J2", "Alpha", 5000, 2);
    addJob("j3", "alpha", 7500, 1);
    addJob("J4", "Beta", 10000, 1);
    addJob("J5", "gamma", 1000, 2);
  }

  TempCompany company_;
};

// One key and the job ids in the order a forward walk must meet them.
struct OrderCase {
  const char* name;
  KeyRef<TJobTable> key;
  std::vector<std::string> forward;
};
// GoogleTest finds this by its name and argument type and uses it to show the case in messages.
// Without it the value would be printed as raw bytes.
void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

class KeyOrder : public FileTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(KeyOrder, WalksEachWayInKeyOrderWithEqualKeysInRecordOrder) {
  addJobs();
  const OrderCase& c = GetParam();
  ASSERT_EQ(TJob.set(c.key), 0);
  EXPECT_EQ(walkJobs(false), c.forward);
  // Set again because the first walk ran to the end. After set() a walk may start from either
  // side: next() gives the first record and previous() the last. Backwards, records with equal
  // keys come in reverse order too.
  ASSERT_EQ(TJob.set(c.key), 0);
  EXPECT_EQ(walkJobs(true), std::vector<std::string>(c.forward.rbegin(), c.forward.rend()));
}

// With KEYNAME, J2 and j3 are both "alpha" once case is ignored, and J1 and J4 both "beta", so
// each pair keeps its insertion order. KEYSTATUS sorts by rising status, then falling contract:
// status 1 gives J1 and J4 at 10000 and j3 at 7500, then status 2 gives J2 at 5000 and J5 at 1000.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyOrder,
    ::testing::Values(OrderCase{"CaseInsensitiveUnique", TJobFile::KEYJOBID, {"J1", "J2", "j3", "J4", "J5"}},
                      OrderCase{"CaseInsensitiveDuplicates", TJobFile::KEYNAME, {"J2", "j3", "J1", "J4", "J5"}},
                      OrderCase{"AscendingThenDescending", TJobFile::KEYSTATUS, {"J1", "J4", "j3", "J2", "J5"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileTest, FileOrderIsInsertionOrder) {
  addJobs();
  ASSERT_EQ(TJob.setFileOrder(), 0);
  EXPECT_EQ(walkJobs(false), (std::vector<std::string>{"J1", "J2", "j3", "J4", "J5"}));
}

// The values put in the buffer before setFrom(), the key and direction to use, and the one record
// the first step must reach.
struct PartialCase {
  const char* name;
  std::string job;
  int line;
  int date;
  bool byDate;  // KEYJOBDATE (job, descending date) instead of KEYJOBLINE
  bool backward;
  std::string expected;  // "job/line", or "" for no record
};
void PrintTo(const PartialCase& c, std::ostream* out) { *out << c.name; }

class PartialKey : public FileTest, public ::testing::WithParamInterface<PartialCase> {};

// setFrom() places the walk at the buffer's key values, whether or not a record has them. The next
// step forward gives the first record at or after that place, and a step backward the last one at
// or before it.
TEST_P(PartialKey, SetFromBufferValuesThenStep) {
  addLine("J1", 1, "A", 100, 20);
  addLine("J1", 2, "A", 100, 30);
  addLine("J1", 3, "A", 100, 10);
  addLine("J2", 1, "A", 100, 50);
  addLine("J2", 2, "A", 100, 40);
  addLine("J3", 1, "A", 100, 60);
  const PartialCase& c = GetParam();
  TLine.clear();
  TL.JobID = c.job;
  TL.LineNo = c.line;
  TL.PostDate = c.date;
  ASSERT_EQ(TLine.setFrom(c.byDate ? TLineFile::KEYJOBDATE : TLineFile::KEYJOBLINE), 0);
  const int code = c.backward ? TLine.previous() : TLine.next();
  // Running off either end gives 33.
  if (c.expected.empty()) {
    EXPECT_EQ(code, 33);
  } else {
    ASSERT_EQ(code, 0);
    EXPECT_EQ(TL.JobID.str() + "/" + std::to_string(TL.LineNo), c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PartialKey,
    ::testing::Values(PartialCase{"LeadingOnlyForward", "J2", 0, 0, false, false, "J2/1"},
                      PartialCase{"LeadingOnlyBackward", "J2", 0, 0, false, true, "J1/3"},
                      PartialCase{"FullKeyForwardIncludesIt", "J2", 2, 0, false, false, "J2/2"},
                      PartialCase{"FullKeyBackwardIncludesIt", "J2", 2, 0, false, true, "J2/2"},
                      PartialCase{"BetweenKeysForward", "J1", 9, 0, false, false, "J2/1"},
                      PartialCase{"BeforeEverythingBackward", "A", 0, 0, false, true, ""},
                      PartialCase{"AfterEverythingForward", "J9", 0, 0, false, false, ""},
                      PartialCase{"DescendingComponentNewestFirst", "J1", 0, 99, true, false, "J1/2"},
                      PartialCase{"DescendingComponentAtOrBelow", "J1", 0, 25, true, false, "J1/1"},
                      PartialCase{"DescendingComponentBackward", "J1", 0, 25, true, true, "J1/2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileTest, WalkChangesDirectionAroundTheCurrentRecordAndPastTheEnd) {
  addJobs();
  ASSERT_EQ(TJob.set(TJobFile::KEYJOBID), 0);
  ASSERT_EQ(TJob.next(), 0);
  ASSERT_EQ(TJob.next(), 0);
  ASSERT_EQ(TJob.next(), 0);
  EXPECT_EQ(TJ.JobID.str(), "j3");
  ASSERT_EQ(TJob.previous(), 0);
  EXPECT_EQ(TJ.JobID.str(), "J2");
  // walkJobs() goes on from where the walk stands, here J2, and does not start over.
  EXPECT_EQ(walkJobs(false), (std::vector<std::string>{"j3", "J4", "J5"}));
  EXPECT_EQ(TJob.next(), 33);
  EXPECT_EQ(vlt::errorText(), "Record Not Available");
  EXPECT_EQ(vlt::errorFile(), "TJob");
  // The walk now stands past the last record, so one step back gives J5 and not J4.
  ASSERT_EQ(TJob.previous(), 0);
  EXPECT_EQ(TJ.JobID.str(), "J5");
}

TEST_F(FileTest, WalkGoesOnAfterRecordsAreAddedAndRemovedUnderIt) {
  addJobs();
  ASSERT_EQ(TJob.set(TJobFile::KEYJOBID), 0);
  ASSERT_EQ(TJob.next(), 0);  // J1
  ASSERT_EQ(TJob.next(), 0);  // J2
  // The walk keeps its place although the record it stood on is gone, and goes on with j3.
  ASSERT_EQ(TJob.remove(), 0);
  TJOBALIAS.clear();
  // Sorts between j3 and J4, ahead of the walk, so the walk must still meet it.
  TJ1.JobID = "J35";
  ASSERT_EQ(TJOBALIAS.insert(), 0);
  EXPECT_EQ(walkJobs(false), (std::vector<std::string>{"j3", "J35", "J4", "J5"}));
}

// Pages grow through a long read; the walk then writes as it goes, reads
// afresh after each write and lets its pages grow again once it stops.
TEST_F(FileTest, LongWalkThatWritesAsItGoesMeetsEachRecordOnceAndSeesItsWrites) {
  for (int line = 1; line <= 300; ++line) addLine("J1", line, "A", 0);
  ASSERT_EQ(TLine.set(TLineFile::KEYJOBLINE), 0);
  std::vector<int> seen;
  while (TLine.next() == 0) {
    seen.push_back(TL.LineNo);
    if (TL.LineNo > 100 && TL.LineNo <= 150) {
      TL.Posted = 1;
      ASSERT_EQ(TLine.update(), 0) << TL.LineNo;
    }
    if (TL.LineNo == 120) addLine("J1", 1000, "A", 0);
  }
  std::vector<int> expected;
  for (int line = 1; line <= 300; ++line) expected.push_back(line);
  expected.push_back(1000);
  EXPECT_EQ(seen, expected);

  // A second walk, in file order, counts the marks from the table to show that all 50 writes were
  // stored.
  int posted = 0;
  ASSERT_EQ(TLine.setFileOrder(), 0);
  while (TLine.next() == 0) posted += TL.Posted;
  EXPECT_EQ(posted, 50);
}

struct FetchCase {
  const char* name;
  std::string id;
  int code;
  std::string found;
};
void PrintTo(const FetchCase& c, std::ostream* out) { *out << c.name; }

class Fetch : public FileTest, public ::testing::WithParamInterface<FetchCase> {};

// The code a call returns and the one errorCode() gives must agree, and a success sets it to 0.
TEST_P(Fetch, GetsByTheFullKeyValue) {
  addJobs();
  const FetchCase& c = GetParam();
  TJob.clear();
  TJ.JobID = c.id;
  EXPECT_EQ(TJob.fetch(TJobFile::KEYJOBID), c.code);
  EXPECT_EQ(vlt::errorCode(), c.code);
  if (c.code == 0) {
    EXPECT_EQ(TJ.JobID.str(), c.found);
  }
}

// A fetch ignores case and fills the buffer with the id as stored, so "J3" finds "j3". Unlike
// setFrom() it needs the whole value: "J" gives 35 although five ids begin with it.
INSTANTIATE_TEST_SUITE_P(Keys, Fetch,
                         ::testing::Values(FetchCase{"Exact", "J4", 0, "J4"},
                                           FetchCase{"OtherCase", "J3", 0, "j3"},
                                           FetchCase{"Missing", "J9", 35, ""},
                                           FetchCase{"Prefix", "J", 35, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileTest, FetchOnDuplicatesKeyGivesTheFirstInRecordOrder) {
  addJobs();
  TJob.clear();
  // Matches both J1 ("beta") and J4 ("Beta"). J1 was inserted first.
  TJ.Name = "BETA";
  ASSERT_EQ(TJob.fetch(TJobFile::KEYNAME), 0);
  EXPECT_EQ(TJ.JobID.str(), "J1");
}

TEST_F(FileTest, DuplicateInsertIsRefusedAndWritesNothing) {
  addJobs();
  TJob.clear();
  TJ.JobID = "j1";  // the key ignores case
  TJ.Name = "intruder";
  EXPECT_EQ(TJob.insert(), 40);
  EXPECT_EQ(vlt::errorText(), "Creates Duplicate Key");
  EXPECT_EQ(TJob.records(), 5);
  // Looks for the refused record by its name, in case it was written under another id.
  TJob.clear();
  TJ.Name = "intruder";
  EXPECT_EQ(TJob.fetch(TJobFile::KEYNAME), 35);
}

TEST_F(FileTest, UpdateToADuplicateKeyIsRefusedAndLeavesTheRecord) {
  addJobs();
  TJob.clear();
  TJ.JobID = "J2";
  ASSERT_EQ(TJob.fetch(TJobFile::KEYJOBID), 0);
  TJ.JobID = "J1";
  EXPECT_EQ(TJob.update(), 40);
  // The buffer still holds the refused id, so J2 is read again from the table to show that it kept
  // its key.
  TJob.clear();
  TJ.JobID = "J2";
  EXPECT_EQ(TJob.fetch(TJobFile::KEYJOBID), 0);
}

// Nothing has been read since the file was opened, so there is no current record to work on.
TEST_F(FileTest, UpdateAndRemoveNeedARecordRead) {
  TJob.clear();
  EXPECT_EQ(TJob.update(), 33);
  EXPECT_EQ(TJob.remove(), 33);
  EXPECT_EQ(TJob.hold(), 33);
}

TEST_F(FileTest, OperationsOnAClosedFileGive37AndASecondOpenGives52) {
  // The fixture has opened the file already.
  EXPECT_EQ(TJob.open(), 52);
  EXPECT_EQ(vlt::errorText(), "File Already Open");
  EXPECT_TRUE(TJob.isOpen());
  ASSERT_EQ(TJob.close(), 0);
  EXPECT_EQ(TJob.set(TJobFile::KEYJOBID), 37);
  EXPECT_EQ(TJob.insert(), 37);
  TJ.JobID = "J1";
  EXPECT_EQ(TJob.fetch(TJobFile::KEYJOBID), 37);
}

TEST_F(FileTest, ReadOnlyOpenRefusesWrites) {
  // Needed first, since opening an open file gives 52.
  ASSERT_EQ(TJob.close(), 0);
  ASSERT_EQ(TJob.open(vlt::data::kReadOnly), 0);
  TJob.clear();
  TJ.JobID = "J1";
  EXPECT_EQ(TJob.insert(), 5);
  EXPECT_EQ(TJob.records(), 0);
}

TEST_F(FileTest, ValuesOfEveryColumnTypeComeBackAsStored) {
  TLine.clear();
  // Longer than the field, which keeps the first 10 characters: "A job id t".
  TL.JobID = "A job id that is too long";
  // Trailing spaces are dropped.
  TL.Code = "Code  ";
  TL.Amount = vlt::Decimal::fromUnits(-1234567890123, 2);
  // The number of units with 2 decimals: -1234567890123 stands for -12345678901.23.
  TL.Units = vlt::Decimal::parse("-1234567890123456.123456789012345").value();
  // Has 31 digits, more than a double can carry, so a detour through floating point would show.
  TL.Rate = 0.1;
  TL.PostDate = 81000;
  TL.PostTime = 4320001;
  TL.Posted = 255;
  TL.Notes.value = "two\nlines";
  // The length is given because the data begins with a zero byte. Built from the literal alone,
  // the string would be empty.
  TL.Data.value = std::string("\0\1\2", 3);
  ASSERT_EQ(TLine.insert(), 0);
  const std::int64_t where = TLine.position();
  // Empties the buffer, so that the values checked below must come from the table.
  TLine.clear();
  ASSERT_EQ(TLine.reget(where), 0);
  EXPECT_EQ(TL.JobID.str(), "A job id t");
  EXPECT_EQ(TL.Code.str(), "Code");
  EXPECT_EQ(TL.Amount.value().toString(), "-12345678901.23");
  EXPECT_EQ(TL.Units.value().toString(), "-1234567890123456.123456789012345");
  EXPECT_EQ(TL.Rate, 0.1);
  EXPECT_EQ(TL.PostDate, 81000);
  EXPECT_EQ(TL.PostTime, 4320001);
  EXPECT_EQ(TL.Posted, 255);
  EXPECT_EQ(TL.Notes.value, "two\nlines");
  EXPECT_EQ(TL.Data.value, std::string("\0\1\2", 3));
  EXPECT_EQ(TL.LineNo, 1);  // numbered on insert
}

TEST_F(FileTest, RegetOfARemovedRecordIsNotFound) {
  addJobs();
  TJob.clear();
  TJ.JobID = "J2";
  ASSERT_EQ(TJob.fetch(TJobFile::KEYJOBID), 0);
  // Taken while the record is still there, since the test needs its old position after the
  // removal.
  const std::int64_t where = TJob.position();
  ASSERT_EQ(TJob.remove(), 0);
  EXPECT_EQ(TJob.reget(where), 35);
  EXPECT_EQ(TJob.records(), 4);
}

// The next number is the highest one in the same job plus 1, not the count of lines and not the
// first gap. After 1, 2 and the given 7, J1 gets 8, while J2 starts at 1 on its own.
TEST_F(FileTest, AutoNumberCountsWithinTheLeadingComponents) {
  addLine("J1", 0, "A", 0);
  addLine("J1", 0, "A", 0);
  addLine("J2", 0, "A", 0);
  addLine("J1", 7, "A", 0);  // a number given by the caller is kept
  addLine("J1", 0, "A", 0);
  std::vector<std::string> lines;
  ASSERT_EQ(TLine.setFileOrder(), 0);
  while (TLine.next() == 0) lines.push_back(TL.JobID.str() + "/" + std::to_string(TL.LineNo));
  EXPECT_EQ(lines, (std::vector<std::string>{"J1/1", "J1/2", "J2/1", "J1/7", "J1/8"}));
}

// Priming stores a record at once, so the count goes from 1 to 2, and cancelling removes it again.
// An update is what turns the primed record into a saved one, with no insert in between.
TEST_F(FileTest, PrimedNumberIsGivenBackOnCancelAndTheRecordSavedOnUpdate) {
  addLine("J1", 0, "A", 0);
  TLine.clear();
  TL.JobID = "J1";
  ASSERT_EQ(TLine.primeAutoNumber(), 0);
  EXPECT_EQ(TL.LineNo, 2);
  EXPECT_EQ(TLine.records(), 2);  // the number is taken in the table at once
  ASSERT_EQ(TLine.cancelAutoNumber(), 0);
  EXPECT_EQ(TLine.records(), 1);
  // Nothing is primed any more, so there is nothing to cancel.
  EXPECT_EQ(TLine.cancelAutoNumber(), 33);

  TLine.clear();
  TL.JobID = "J1";
  ASSERT_EQ(TLine.primeAutoNumber(), 0);
  EXPECT_EQ(TL.LineNo, 2);  // the same number again
  TL.Code = "SAVED";
  ASSERT_EQ(TLine.update(), 0);
  TLine.clear();
  TL.JobID = "J1";
  TL.LineNo = 2;
  ASSERT_EQ(TLine.fetch(TLineFile::KEYJOBLINE), 0);
  EXPECT_EQ(TL.Code.str(), "SAVED");
}

TEST_F(FileTest, TwoThreadsPrimingNeverGetTheSameNumber) {
  constexpr int kEach = 25;
  // Each thread writes to its own vector, so they need no lock. The test reads them after both
  // joins.
  std::vector<int> numbers[2];
  std::vector<int> failures[2];
  auto prime = [&](int who) {
    vlt::data::ThreadCompany bound(company_.company());
    // Each thread opens the file for its own session, as the fixture's open counts for the main
    // thread alone.
    if (TLine.open() != 0) {
      failures[who].push_back(-1);
      return;
    }
    for (int i = 0; i < kEach; ++i) {
      // Clearing the buffer does not cancel the number just primed. Its record stays, which is why
      // 50 records are counted at the end.
      TLine.clear();
      TL.JobID = "J1";
      if (int code = TLine.primeAutoNumber(); code != 0)
        failures[who].push_back(code);
      else
        numbers[who].push_back(TL.LineNo);
    }
  };
  std::thread first(prime, 0), second(prime, 1);
  first.join();
  second.join();
  EXPECT_TRUE(failures[0].empty());
  EXPECT_TRUE(failures[1].empty());
  std::set<int> all(numbers[0].begin(), numbers[0].end());
  all.insert(numbers[1].begin(), numbers[1].end());
  // A set drops duplicates, so 25 numbers from each thread make 50 only if no two are alike.
  EXPECT_EQ(all.size(), 2u * kEach);
  EXPECT_EQ(TLine.records(), 2 * kEach);
}

TEST_F(FileTest, AliasHasItsOwnBufferAndPosition) {
  addJobs();
  TJob.clear();
  TJ.JobID = "J1";
  ASSERT_EQ(TJob.fetch(TJobFile::KEYJOBID), 0);
  ASSERT_EQ(TJOBALIAS.set(TJobFile::KEYJOBID), 0);
  ASSERT_EQ(TJOBALIAS.next(), 0);
  ASSERT_EQ(TJOBALIAS.next(), 0);
  EXPECT_EQ(TJ1.JobID.str(), "J2");
  // The alias has walked on to J2 while TJ still holds J1.
  EXPECT_EQ(TJ.JobID.str(), "J1");
  TJ1.Name = "renamed";
  ASSERT_EQ(TJOBALIAS.update(), 0);
  // The alias renamed J2, so the J1 in this buffer keeps its own name.
  EXPECT_EQ(TJ.Name.str(), "beta");
  EXPECT_EQ(TJOBALIAS.name(), "TJOBALIAS");
}

TEST_F(FileTest, UpdateOfARecordChangedSinceItWasReadGives89) {
  addJobs();
  TJob.clear();
  TJ.JobID = "J1";
  ASSERT_EQ(TJob.fetch(TJobFile::KEYJOBID), 0);
  TJ1.JobID = "J1";
  ASSERT_EQ(TJOBALIAS.fetch(TJobFile::KEYJOBID), 0);
  TJ1.Name = "changed elsewhere";
  ASSERT_EQ(TJOBALIAS.update(), 0);

  TJ.Contract = vlt::Decimal(1);
  // Refused although the two changes touch different fields: the check is on the record, not on
  // the field being written.
  EXPECT_EQ(TJob.update(), 89);
  EXPECT_EQ(vlt::errorText(), "Record Changed By Another Station");
  // Read again, the change goes through and keeps the other station's work.
  ASSERT_EQ(TJob.fetch(TJobFile::KEYJOBID), 0);
  TJ.Contract = vlt::Decimal(1);
  ASSERT_EQ(TJob.update(), 0);
  ASSERT_EQ(TJOBALIAS.fetch(TJobFile::KEYJOBID), 0);
  EXPECT_EQ(TJ1.Name.str(), "changed elsewhere");
  EXPECT_EQ(TJ1.Contract.value(), vlt::Decimal(1));
  // Two saves of one reading: the second sees its own first save, not a stranger's.
  TJ1.Status = 7;
  ASSERT_EQ(TJOBALIAS.update(), 0);
  TJ1.Status = 8;
  EXPECT_EQ(TJOBALIAS.update(), 0);
}

TEST_F(FileTest, UpdateOfARecordRemovedSinceItWasReadGives89) {
  addJobs();
  TJ.JobID = "J1";
  ASSERT_EQ(TJob.fetch(TJobFile::KEYJOBID), 0);
  TJ1.JobID = "J1";
  ASSERT_EQ(TJOBALIAS.fetch(TJobFile::KEYJOBID), 0);
  ASSERT_EQ(TJOBALIAS.remove(), 0);
  // A record that has vanished counts as changed, so the code is 89 and not the 35 that a fetch or
  // reget() would give.
  EXPECT_EQ(TJob.update(), 89);
  EXPECT_EQ(TJob.records(), 4);
}

}  // namespace
}  // namespace vlt::test
