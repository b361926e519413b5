// What the family gathers for a job: budget lines, ledger rows in a range,
// unposted batches.
#include <gtest/gtest.h>

#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/pr.h"
#include "reportdefs/summary_definition.h"
#include "reports/wip/wip_gathering.h"
#include "support/builders.h"
#include "wip_fixture.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::Decimal;
using vlt::operator""_d;

constexpr const char* kLedgerJob = "L1";

// Job L1: budget 1,000, cost to date 400, committed 50, billed 300. Ledger
// rows in March (period 3) unless told; batches as named below.
class WipGatheringTest : public WipCompany {
 protected:
  WipGatheringTest() {
    vlt::test::aJob(kLedgerJob).withBilled(300_d).insert();
    line_ = vlt::test::aBudgetLine(kLedgerJob, "100", "L").withBudget(1000_d).withCostToDate(400_d).withCommitted(50_d);
    line_.insert();
    const std::int32_t march = wipDay(3, 10);
    const std::uint32_t voided = vlt::test::anARInvoice(kLedgerJob).voided().insert().InvoiceID;
    const auto cost = [&](const char* journal) { return vlt::test::aLedgerLine(line_).inJournal(journal).on(march).inPeriod(3); };
    const auto income = [&](const char* journal) {
      return vlt::test::anIncomeLine(kLedgerJob)
          .with(&GLTransRecord::CostCode, std::string("0000000000"))
          .inJournal(journal)
          .on(march)
          .inPeriod(3);
    };
    cost("J/C").debit(111_d).insert();                       // job-cost journal: never
    cost("A/P").debit(200_d).insert();                       // counts
    cost("A/P").credit(30_d).insert();                       // a credit subtracts
    cost("A/P").debit(1000_d).unposted().insert();           // unposted: never
    cost("A/P").debit(500_d).asBilling().insert();           // a billing row: never
    cost("A/P").debit(70_d).inSubsidiary("V").insert();      // not the job subsidiary
    cost("A/P").debit(5000_d).on(wipDay(1, 5)).inPeriod(1).insert();  // outside the range
    income("S/J").credit(700_d).insert();                    // billed
    income("S/J").debit(100_d).insert();                     // a reversal
    income("C/R").credit(999_d).insert();                    // receipts are not billings
    income("S/J").credit(400_d).forInvoice(voided).insert();  // a voided invoice's

    // Unposted: time sheets 16.00 in a batch of its own and 100 in a
    // repeating one; a payables invoice of 20 in March and one of 1,000 in
    // May; receivables billings of 250 and, repeating, 40.
    timeSheet(1, 0, 10_d, 5_d, 1_d);
    timeSheet(2, 1, 100_d, 0_d, 0_d);
    payables(1, 20_d, march);
    payables(1, 1000_d, wipDay(5, 1));
    receivables(1, 0, 250_d);
    receivables(2, 1, 40_d);
  }

  static void timeSheet(std::uint16_t batch, std::uint8_t repeating, const Decimal& reg, const Decimal& ot,
                        const Decimal& pt) {
    vlt::test::aRow(PRBATCH).with(&PRBATCHRecord::BatchID, batch).with(&PRBATCHRecord::Repeating, repeating).insert();
    const std::int32_t sheet = vlt::test::aRow(PRTIMHD)
                                   .with(&PRTIMHDRecord::BatchID, std::to_string(batch))
                                   .insert()
                                   .TimesheetID;
    vlt::test::aRow(PRTIMDET)
        .with(&PRTIMDETRecord::TimesheetID, sheet)
        .with(&PRTIMDETRecord::DetailType, std::string("Job"))
        .with(&PRTIMDETRecord::JobID, std::string(kLedgerJob))
        .with(&PRTIMDETRecord::CostCode, std::string("100"))
        .with(&PRTIMDETRecord::RegPay, reg)
        .with(&PRTIMDETRecord::OTPay, ot)
        .with(&PRTIMDETRecord::PTPay, pt)
        .with(&PRTIMDETRecord::Date, wipDay(3, 12))
        .insert();
  }

  static void payables(std::uint16_t batch, const Decimal& amount, std::int32_t date) {
    vlt::test::ensureOpen(APBATCH);
    APBATCH.clear();
    APB.BatchID = batch;
    if (APBATCH.fetch(APBATCH.KEYBATCHID) != 0) vlt::test::aRow(APBATCH).with(&APBATCHRecord::BatchID, batch).insert();
    vlt::test::aRow(APINVB)
        .with(&APINVBRecord::BatchNo, std::to_string(batch))
        .with(&APINVBRecord::InvoiceType, std::string("S"))
        .with(&APINVBRecord::JobID, std::string(kLedgerJob))
        .with(&APINVBRecord::CostCode, std::string("100"))
        .with(&APINVBRecord::Amount, amount)
        .with(&APINVBRecord::InvoiceDate, date)
        .insert();
  }

  static void receivables(std::uint16_t batch, std::uint8_t repeating, const Decimal& amount) {
    vlt::test::aRow(ARBATCH).with(&ARBATCHRecord::BatchID, batch).with(&ARBATCHRecord::Repeating, repeating).insert();
    vlt::test::aRow(ARINVB)
        .with(&ARINVBRecord::BatchNo, std::to_string(batch))
        .with(&ARINVBRecord::JobID, std::string(kLedgerJob))
        .with(&ARINVBRecord::InvoiceAmount, amount)
        .with(&ARINVBRecord::InvoiceDate, wipDay(3, 15))
        .insert();
  }

  vlt::test::BudgetLineBuilder line_{kLedgerJob, "100", "L", ""};
};

struct GatherCase {
  const char* name;
  int dates;     // 0 none, 1 March
  int periods;   // 0 none, 1 period 3
  int unposted;  // the option of all three kinds
  bool committed;
  Decimal cost, billed;
};

class Gathers : public WipGatheringTest, public ::testing::WithParamInterface<GatherCase> {};

TEST_P(Gathers, CostBudgetAndBillings) {
  const GatherCase& c = GetParam();
  JCLimitsRecord d{};
  summary::selectDates(d) = static_cast<std::uint8_t>(c.dates);
  d.DATEFROM = wipDay(3, 1);
  d.DATETO = c.dates ? wipDay(3, 31) : 0;
  summary::selectFiscalPeriods(d) = static_cast<std::uint8_t>(c.periods);
  d.FPFROM = 3;
  d.FPTO = 3;
  summary::costsFromUnpostedTimesheets(d) = static_cast<std::uint8_t>(c.unposted);
  summary::costsFromUnpostedInvoices(d) = static_cast<std::uint8_t>(c.unposted);
  summary::incomeFromUnpostedBillings(d) = static_cast<std::uint8_t>(c.unposted);
  summary::includeCommittedCosts(d) = c.committed ? 1 : 0;
  JobAmounts amounts;
  inSession([&] {
    for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
             &JCHeader, &JCCost, &GLTrans, &ARInv, &PRBATCH, &PRTIMHD, &PRTIMDET, &APBATCH, &APINVB, &APDETB,
             &ARBATCH, &ARINVB})
      ASSERT_EQ(file->ensureOpen(), 0);
    const WipGathering gathering(d, true);
    JCHeaderRecord job{};
    JCHeader.clear();
    JCH.JobID = kLedgerJob;
    ASSERT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0);
    job = JCH;
    amounts = gathering.gather(job);
  });
  EXPECT_EQ(amounts.budget, 1000_d);
  EXPECT_EQ(amounts.cost, c.cost);
  EXPECT_EQ(amounts.billed, c.billed);
}

INSTANTIATE_TEST_SUITE_P(
    LedgerTable, Gathers,
    ::testing::Values(
        GatherCase{"BudgetLines", 0, 0, 0, false, 400_d, 300_d},
        GatherCase{"BudgetLinesWithCommitted", 0, 0, 0, true, 450_d, 300_d},
        // Every batch, every date: 16 + 100 time, 20 + 1,000 payables; 250 + 40 billed.
        GatherCase{"AllBatches", 0, 0, 1, false, 1536_d, 590_d},
        GatherCase{"NonRepeatingBatches", 0, 0, 2, false, 1436_d, 550_d},
        // March: 200 - 30 from the ledger; 700 - 100 billed; the batches' March charges.
        GatherCase{"DatesWithAllBatches", 1, 0, 1, false, 306_d, 890_d},
        // Committed costs belong to the budget lines only.
        GatherCase{"DatesWithCommitted", 1, 0, 0, true, 170_d, 600_d},
        // A period range gathers no batch whatever the options say.
        GatherCase{"PeriodGathersNoBatch", 0, 1, 1, false, 170_d, 600_d}),
    [](const ::testing::TestParamInfo<GatherCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vltjc::test
