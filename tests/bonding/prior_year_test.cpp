// Prior-year figures recomputed from a ledger fixture: which lines count,
// their signs, the period boundary, which jobs are rewritten, and a job
// table held by another writer.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "bonding/prior_year.h"
#include "platform/data/tables/all.h"
#include "platform/data/transaction.h"
#include "platform/runtime/datetime.h"
#include "support/builders.h"
#include "support/temp_company.h"

namespace vltjc::testing {
namespace {

using namespace vlt::test;
using namespace vlt::tables;
using vlt::Decimal;
using vlt::operator""_d;

// A ledger line of a job: `code` is the cost-code part of its subsidiary code.
void ledgerLine(const char* job, const char* journal, int period, const char* code, const char* creditDebit,
                const Decimal& amount, std::uint8_t jobBilling = 0) {
  // The job is padded with blanks to ten characters so that the cost code starts at the eleventh:
  // "J1", eight blanks, then `code`.
  std::string subsidiary = std::string(job);
  subsidiary.resize(10, ' ');
  subsidiary += code;
  aRow(GLTrans)
      .with(&GLTransRecord::JobID, std::string(job))
      .with(&GLTransRecord::JournalID, std::string(journal))
      .with(&GLTransRecord::FiscalPeriod, Decimal(period))
      .with(&GLTransRecord::SubsidiaryCode, subsidiary)
      .with(&GLTransRecord::CreditDebit, std::string(creditDebit))
      .with(&GLTransRecord::Amount, amount)
      .with(&GLTransRecord::JobBilling, jobBilling)
      .insert();
}

// Reads the job back through the shared buffer and returns a copy, so j1, j2 and j3 can be held
// side by side.
JCHeaderRecord storedJob(const char* id) {
  JCHeader.clear();
  JCH.JobID = id;
  EXPECT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0) << id;
  return JCH;
}

class PriorYearTest : public ::testing::Test {
 protected:
  // J1 and J2 get ledger lines. J3 has hand-filled figures but no lines, and J4 has neither, so
  // the reset has one job to clear and one to leave alone.
  PriorYearTest() {
    aJob("J1").insert();
    aJob("J2").insert();
    aJob("J3")
        .with(&JCHeaderRecord::PriorYearsBillings, 5_d)
        .with(&JCHeaderRecord::PriorYearsCost, 0_d)
        .with(&JCHeaderRecord::PriorYearsProfit, 5_d)
        .insert();
    aJob("J4").insert();
    // A line with the all-zero code counts as billing. One with the work code counts as cost,
    // unless its job billing flag is set.
    const char* income = "0000000000";
    const char* work = "100       L";
    ledgerLine("J1", "S/J", 12, income, "C", 1000.10_d);  // billing by its code
    ledgerLine("J1", "A/P", 12, work, "C", 200.20_d, 1);  // billing by its flag
    ledgerLine("J1", "S/J", 3, income, "D", 50_d);        // a debit lowers billings
    ledgerLine("J1", "A/P", 1, work, "D", 300.30_d);      // cost
    ledgerLine("J1", "G/J", 12, work, "C", 20_d);         // a credit lowers cost
    ledgerLine("J1", "C/R", 5, income, "C", 999_d);       // receipts: out
    ledgerLine("J1", "J/C", 5, work, "D", 888_d);         // job cost entries: out
    ledgerLine("J1", "A/P", 13, work, "D", 777_d);        // after the period: out
    ledgerLine("J2", "S/J", 12, income, "C", 400_d);      // billings only
    ledgerLine("X9", "S/J", 1, income, "C", 66_d);        // no such job
  }

  TempCompany company_{allTables()};
};

// For J1, billings are 1000.10 + 200.20 - 50 = 1150.30 and cost is 300.30 - 20 = 280.30. Stopping
// at period 11 drops both billing credits and the cost credit, which leaves -50 and 300.30.
TEST_F(PriorYearTest, SumsByKindAndSignUpToThePeriod) {
  vlt::Result<std::map<std::string, PriorYearSums>> sums = sumPriorYears(12);
  ASSERT_TRUE(sums.ok()) << sums.error().message;
  EXPECT_EQ(sums->at("J1").billings, 1150.30_d);
  EXPECT_EQ(sums->at("J1").cost, 280.30_d);
  EXPECT_EQ(sums->at("J2").billings, 400_d);
  EXPECT_EQ(sums->at("J2").cost, 0_d);
  vlt::Result<std::map<std::string, PriorYearSums>> toEleven = sumPriorYears(11);
  ASSERT_TRUE(toEleven.ok());
  EXPECT_EQ(toEleven->at("J1").billings, -50_d);  // the period 12 lines are out
  EXPECT_EQ(toEleven->at("J1").cost, 300.30_d);
}

TEST_F(PriorYearTest, RewritesJobsWithLinesAndZeroesHandFilledOnes) {
  vlt::Result<PriorYearReset> reset = resetPriorYears(12);
  ASSERT_TRUE(reset.ok()) << reset.error().message;
  // X9 has ledger lines but no job row. It is neither counted as written nor listed as failed.
  EXPECT_EQ(reset->written, 3);  // J1, J2, J3; J4 already zero
  EXPECT_TRUE(reset->failed.empty());
  EXPECT_EQ(priorYearClosingText(*reset), "Process Completed Successfully.");

  const JCHeaderRecord j1 = storedJob("J1");
  EXPECT_EQ(j1.PriorYearsBillings.value(), 1150.30_d);
  EXPECT_EQ(j1.PriorYearsCost.value(), 280.30_d);
  // Profit is billings less cost: 1150.30 - 280.30 = 870. J2 has no cost, so its profit equals its
  // billings.
  EXPECT_EQ(j1.PriorYearsProfit.value(), 870_d);
  const JCHeaderRecord j2 = storedJob("J2");
  EXPECT_EQ(j2.PriorYearsCost.value(), 0_d);
  EXPECT_EQ(j2.PriorYearsProfit.value(), 400_d);
  const JCHeaderRecord j3 = storedJob("J3");
  EXPECT_EQ(j3.PriorYearsBillings.value(), 0_d);
  EXPECT_EQ(j3.PriorYearsProfit.value(), 0_d);
}

// A second thread keeps a transaction open on the job table while resetPriorYears runs. The two
// flags fix the order: the reset starts only after begin() has returned, and the commit waits
// until the reset is over.
TEST_F(PriorYearTest, JobsHeldByAnotherWriterAreNotWrittenAndTheCallerIsTold) {
  std::mutex mutex;
  std::condition_variable changed;
  bool holding = false;
  bool done = false;
  int began = -1;
  int committed = -1;
  std::thread other([&] {
    // The new thread needs its own binding to the company before it can use the tables.
    vlt::data::ThreadCompany bound(company_.company());
    vlt::data::Transaction writer(std::chrono::seconds(1), {&JCHeader});
    const int code = writer.begin();
    std::unique_lock lock(mutex);
    // The code is kept and checked on the main thread later. `holding` is set even if begin()
    // failed, or the main thread would wait forever.
    began = code;
    holding = true;
    changed.notify_all();
    changed.wait(lock, [&] { return done; });
    if (code == 0) committed = writer.commit();
  });
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return holding; });
  }
  vlt::Result<PriorYearReset> reset = resetPriorYears(12);
  {
    // Set under the mutex, so the other thread cannot miss the change between testing `done` and
    // going to sleep.
    std::lock_guard lock(mutex);
    done = true;
  }
  changed.notify_all();
  // Must come before the first ASSERT: a failed ASSERT returns from the test, and destroying a
  // thread that was not joined ends the program. After the join, `began` and `committed` can be
  // read without the lock.
  other.join();
  ASSERT_EQ(began, 0);
  EXPECT_EQ(committed, 0);
  ASSERT_FALSE(reset.ok());
  EXPECT_NE(reset.error().message.find("no prior year figures were written"), std::string::npos);
  // All or nothing: J1 was not filled in and J3 keeps its hand-filled 5.
  EXPECT_EQ(storedJob("J1").PriorYearsBillings.value(), 0_d);
  EXPECT_EQ(storedJob("J3").PriorYearsBillings.value(), 5_d);
}

// Any failed job replaces the success sentence, and the number written is not mentioned.
TEST_F(PriorYearTest, ClosingTextNamesTheJobsThatFailed) {
  EXPECT_EQ(priorYearClosingText(PriorYearReset{2, {"J1", "J7"}}),
            "The prior year figures of these jobs could not be saved:|J1, J7");
}

TEST(PriorYearPeriod, DefaultIsTheLastPeriodEndingBeforeThisYear) {
  TempCompany company{allTables()};
  // With no fiscal periods at all the answer is 0, meaning no default.
  EXPECT_EQ(defaultPriorYearPeriod(vlt::date(6, 1, 2025)), 0);
  for (int period = 1; period <= 15; ++period) {
    // Fifteen month-long periods from January 2023: period 12 ends in December 2023, and 13 gives
    // month 1 of 2024. From June 2024 the last one ending in an earlier year is 12, although 13 to
    // 15 are over too. From June 2025 it is 15, and from June 2023 there is none.
    const int month = (period - 1) % 12 + 1;
    const int year = 2023 + (period - 1) / 12;
    aRow(GLFISCAL)
        .with(&GLFISCALRecord::FISCALPERIOD, Decimal(period))
        .with(&GLFISCALRecord::ENDDATE, vlt::date(month, vlt::daysInMonth(month, year), year))
        .insert();
  }
  EXPECT_EQ(defaultPriorYearPeriod(vlt::date(6, 1, 2024)), 12);
  EXPECT_EQ(defaultPriorYearPeriod(vlt::date(6, 1, 2025)), 15);
  EXPECT_EQ(defaultPriorYearPeriod(vlt::date(6, 1, 2023)), 0);
}

}  // namespace
}  // namespace vltjc::testing
