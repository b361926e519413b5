// JCCalcView: the rows it leaves in JCCALCQUEUE, where it differs from
// JCCALC on purpose, where it must agree with it, the typed job filter, and
// its progress window.
#include <functional>
#include <vector>

#include "calc_fixture.h"
#include "frame/frame.h"
#include "platform/suite/error_manager.h"
#include "platform/ui/controls.h"
#include "platform/ui/driver.h"
#include "support/driver.h"

namespace vltjc::testing {
namespace {

using namespace vlt::test;
using namespace vlt::tables;
using vlt::testing::must;

// The amounts written out in these tests are whole numbers, which a double holds exactly, so they
// can be compared with EXPECT_EQ.
double amount(const Amount& value) { return value.value().toDouble(); }

// Keeps the queue's order, so a comparison checks the sorting as well as the rows. A job row has a
// blank entry mask and reads "J1|", and so does a row added from the ledger alone.
std::vector<std::string> queueKeys() {
  std::vector<std::string> keys;
  for (const JCCalcRow& row : JCCALCQUEUE()) keys.push_back(row.JobID.str() + "|" + row.EntryMask.str());
  return keys;
}

// Reads the definition into the thread's buffer, as the batch's callers do.
std::uint32_t useDefinition(const DefinitionBuilder& definition) {
  // The batch takes the definition from this buffer, and the ID merely says that it applies.
  // JCCALC differs: it reads the definition by the ID it is given.
  JCL = definition.insert();
  return JCL.LimitID;
}

// 2024 is a leap year, so the range covers the whole month; its last day, the 29th, is also the
// cut-off for the figures up to a date.
DefinitionBuilder february() { return aDefinition().dates(day2024(2, 1), day2024(2, 29)); }

using CalcViewTest = CalcTest;

TEST_F(CalcViewTest, OnlyModeVComputesAndAnyOtherModeLeavesTheQueue) {
  aJob("J1").withBilled(10_d).insert();
  JCCALCQUEUE().free();
  // A row that no computation would produce. If it is still alone in the queue after a call, the
  // queue was neither freed nor rebuilt.
  JCCalcRow sentinel;
  sentinel.JobID = "OLD";
  JCCALCQUEUE().append(sentinel);
  CalcResults slots = untouchedSlots();
  for (const char* mode : {"v", "D", " V", ""}) {
    EXPECT_TRUE(JCCalcView(mode, "J1", slots, std::nullopt, std::nullopt, JobFilter()));
    EXPECT_EQ(queueKeys(), std::vector<std::string>{"OLD|"}) << mode;
  }
  // Trailing blanks are ignored as in JCCALC, and this call does compute: it replaces the old row
  // instead of adding to it.
  EXPECT_TRUE(JCCalcView("V  ", "J1", slots, std::nullopt, std::nullopt, JobFilter()));
  EXPECT_EQ(queueKeys(), std::vector<std::string>{"J1|"});
  // The batch delivers through the queue, so even mode "V" leaves the slots alone.
  EXPECT_EQ(slots, untouchedSlots());
  // An unknown mode is passed over in silence here, whereas JCCALC shows a box for it.
  EXPECT_TRUE(boxes_.shown().empty());
}

// Without a limit ID: the stored figures, no ledger pass; a job row per job
// of the filter (also without budget lines), sorted by job and entry mask.
TEST_F(CalcViewTest, WithoutALimitIdTheRowsAreTheStoredFigures) {
  aJob("J2").withBilled(200_d).insert();
  aJob("J1").withBilled(5000_d).withReceived(3000_d).withRetained(500_d).insert();
  aJob("J3").insert();
  const auto labour = aBudgetLine("J1", "200", "L")
                          .withBudget(1000_d)
                          .withUnitBudget(80_d)
                          .withCostToDate(400_d)
                          .withUnitsToDate(40_d)
                          .withInstalledUnits(45_d)
                          .withPercentComplete(12.5)
                          .withReportedCostAtCompletion(900_d)
                          .withReportedCostToComplete(300_d)
                          .withCommitted(70_d);
  const auto subcontract = aBudgetLine("J1", "100", "S").withBudget(1000_d).withCostToDate(350_d);
  labour.insert();
  subcontract.insert();
  // This line and the income line below are bait: had the ledger been read, 999 and 777 would show
  // up in place of the stored 400 and 5000.
  aLedgerLine(labour).debit(999_d).inJournal("A/P").on(day2024(2, 10)).insert();
  anIncomeLine("J1").credit(777_d).on(day2024(2, 10)).insert();
  // With these settings the labour row's units are the 45 installed and not the 40 to date, and
  // the subcontract's commitment is the rest of its budget, 1000 - 350 = 650.
  companySettings().fieldReportQuantities().subcontractCommitFromBudget().insert();
  // Empties the thread's definition buffer, so that the result cannot depend on a definition left
  // there.
  JCLimits.clear();

  ASSERT_TRUE(calcView(JobFilter::jobs({"J1", "J2"})));
  // J3 is outside the filter and gets no row. The blank mask sorts the job row ahead of its lines,
  // and the mask is code followed by type, so 100S comes before 200L.
  EXPECT_EQ(queueKeys(), (std::vector<std::string>{"J1|", "J1|100S", "J1|200L", "J2|"}));

  const JCCalcRow& job = queueRow("J1", "");
  EXPECT_EQ(amount(job.Billed), 5000);
  EXPECT_EQ(amount(job.Received), 3000);
  EXPECT_EQ(amount(job.Retained), 500);
  // The figures up to the cut-off come from the ledger pass, which does not run without a limit
  // ID, so they stay zero even though 5000 is billed.
  EXPECT_EQ(amount(job.BilledToCutoff), 0);
  EXPECT_EQ(job.CostCode.str(), "");
  EXPECT_EQ(amount(job.CurrentBudget), 0);

  const JCCalcRow& row = queueRow("J1", labour.recordId());
  EXPECT_EQ(row.CostCode.str(), "200");
  EXPECT_EQ(row.CostType.str(), "L");
  EXPECT_EQ(row.EntryMask.str(), "200L");
  EXPECT_EQ(amount(row.CurrentBudget), 1000);
  EXPECT_EQ(row.StoredPercent, 12.5);
  EXPECT_EQ(amount(row.StoredCostToDate), 400);
  EXPECT_EQ(amount(row.StoredUnitsToDate), 40);
  EXPECT_EQ(amount(row.CurrentUnitBudget), 80);
  // Mind the names: CostToCompleteReported holds the reported cost at completion, 900, and the
  // reported cost to complete, 300, is in AddlCostToCompleteReported.
  EXPECT_EQ(amount(row.CostToCompleteReported), 900);
  EXPECT_EQ(amount(row.AddlCostToCompleteReported), 300);
  EXPECT_EQ(amount(row.InstalledUnits), 45);
  EXPECT_EQ(amount(row.Cost), 400);  // the ledger is not read
  EXPECT_EQ(amount(row.Units), 45);  // installed units of a labour line
  EXPECT_EQ(amount(row.LaborCost), 400);
  EXPECT_EQ(amount(row.Committed), 70);
  EXPECT_EQ(amount(row.CostToCutoff), 0);
  EXPECT_EQ(amount(queueRow("J1", subcontract.recordId()).Committed), 650);
  // Cost and commitment together against the budget: (350 + 650) / 1000 is 100 percent.
  EXPECT_EQ(queueRow("J1", subcontract.recordId()).PercentWithCommitted, 100);
  EXPECT_EQ(amount(queueRow("J2", "").Billed), 200);
}

// Where the batch reads the ledger differently from JCCALC, one ledger line
// at a time: the batch's cost within the range and up to the cut-off (the
// range's last day), beside JCCALC's cost.
struct LedgerCase {
  const char* name;
  // Changes one property of a common ledger line, a debit of 100 with 4 units in journal A/P on 10
  // February, so that a failing case points to a single rule.
  std::function<void(LedgerLineBuilder&)> line;
  double batchCost, batchToCutoff, singleCost;
};
void PrintTo(const LedgerCase& c, std::ostream* out) { *out << c.name; }

// The cost within the range starts on 1 February, while the cost up to the cut-off has no lower
// limit: the line of 20 January is 0 in the first and 100 in the second. A line of 1 March lies
// after both.
const LedgerCase kLedgerCases[] = {
    {"posted_in_range", [](LedgerLineBuilder&) {}, 100, 100, 100},
    {"unposted_counts_in_the_batch_only", [](LedgerLineBuilder& l) { l.unposted(); }, 100, 100, 0},
    {"job_cost_journal_counts_in_jccalc_only", [](LedgerLineBuilder& l) { l.inJournal("J/C"); }, 0, 0, 100},
    {"before_the_range_counts_to_the_cutoff", [](LedgerLineBuilder& l) { l.on(day2024(1, 20)); }, 0, 100, 0},
    {"after_the_range", [](LedgerLineBuilder& l) { l.on(day2024(3, 1)); }, 0, 0, 0},
    {"credit", [](LedgerLineBuilder& l) { l.credit(100_d); }, -100, -100, -100},
    {"other_subsidiary", [](LedgerLineBuilder& l) { l.inSubsidiary("X"); }, 0, 0, 0},
};

class CalcViewLedgerTest : public CalcTest, public ::testing::WithParamInterface<LedgerCase> {};

TEST_P(CalcViewLedgerTest, CountsTheLineAsTheBatchShould) {
  const LedgerCase& c = GetParam();
  aJob("J1").insert();
  // The stored 555 must not appear in any result: once a definition applies, the cost comes from
  // the ledger.
  const auto line = aBudgetLine("J1", "100", "E").withBudget(1000_d).withCostToDate(555_d);
  line.insert();
  LedgerLineBuilder ledger = aLedgerLine(line).debit(100_d).units(4_d).inJournal("A/P").on(day2024(2, 10));
  // Has to run before the insert, because it changes the builder and not the stored row.
  c.line(ledger);
  ledger.insert();
  const std::uint32_t limit = useDefinition(february());

  ASSERT_TRUE(calcView(JobFilter::job("J1"), limit));
  const JCCalcRow& row = queueRow("J1", line.recordId());
  EXPECT_EQ(amount(row.Cost), c.batchCost);
  EXPECT_EQ(amount(row.CostToCutoff), c.batchToCutoff);
  // Units follow the cost in sign and in being counted: 4 for the debit of 100, -4 for the credit,
  // 0 when the line is left out of the range.
  EXPECT_EQ(amount(row.Units), c.batchCost == 0 ? 0 : 4 * c.batchCost / 100);
  EXPECT_EQ(calcLine(line.recordId(), limit).slots[line_slot::Cost], c.singleCost);
}

INSTANTIATE_TEST_SUITE_P(Lines, CalcViewLedgerTest, ::testing::ValuesIn(kLedgerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A ledger line of a budget line the filter brought no row for adds one:
// job, record ID, code and type, a blank entry mask, ledger figures only.
TEST_F(CalcViewTest, ALedgerLineWithoutItsRowAddsOne) {
  aJob("J1").insert();
  aBudgetLine("J1", "100", "L").withCostToDate(5_d).insert();
  const auto gone = aBudgetLine("J1", "950", "E", "G1");  // never inserted
  // Both ledger lines go to the same added row, and a credit takes its units off as well as its
  // amount: 60 - 15 = 45 and 6 - 1 = 5.
  aLedgerLine(gone).debit(60_d).units(6_d).inJournal("P/R").on(day2024(2, 3)).insert();
  aLedgerLine(gone).credit(15_d).units(1_d).inJournal("P/R").on(day2024(2, 4)).insert();
  const std::uint32_t limit = useDefinition(february());

  ASSERT_TRUE(calcView(JobFilter(), limit));
  // The second "J1|" is the added row. Its mask is as blank as the job row's, so it sorts right
  // behind it and ahead of 100L.
  EXPECT_EQ(queueKeys(), (std::vector<std::string>{"J1|", "J1|", "J1|100L"}));
  // Queue positions count from 1; this is the second row. Looking it up by entry mask would not
  // tell it from the job row, only the record ID does.
  const JCCalcRow& added = *JCCALCQUEUE().get(2);
  EXPECT_EQ(added.RecordID.str(), vlt::clip(gone.recordId()));
  EXPECT_EQ(added.CostCode.str(), "950");
  EXPECT_EQ(added.CostType.str(), "E");
  EXPECT_EQ(amount(added.Cost), 45);
  EXPECT_EQ(amount(added.Units), 5);
  EXPECT_EQ(amount(added.CostToCutoff), 45);
  EXPECT_EQ(amount(added.CurrentBudget), 0);
  EXPECT_EQ(amount(added.StoredCostToDate), 0);
}

// The cut-off of a period range is the last period flagged closed at or
// below the range's end; without one, nothing is up to the cut-off.
TEST_F(CalcViewTest, TheCutoffPeriodIsTheLastClosedOneWithinTheRange) {
  aJob("J1").insert();
  const auto line = aBudgetLine("J1", "100", "M").withBudget(1000_d);
  line.insert();
  // Each amount is twice the one before, so a sum shows which periods went into it: 70 can only be
  // 10 + 20 + 40.
  const int amounts[] = {10, 20, 40, 80};
  for (int period = 1; period <= 4; ++period) {
    aLedgerLine(line).debit(Decimal(amounts[period - 1])).inJournal("A/P").inPeriod(period).insert();
    anIncomeLine("J1").credit(Decimal(100 * period)).inPeriod(period).insert();
  }
  // First case: periods 1, 2 and 4 are closed, but 4 lies above the range's end at 3, so the
  // cut-off is 2, with a cost of 10 + 20 = 30 and 100 + 200 = 300 billed. Second case: only 4 is
  // closed, there is no cut-off within the range and both figures are 0.
  for (const auto& [closed, cutoffCost, cutoffBilled] :
       {std::tuple{std::vector<int>{1, 1, 0, 1}, 30.0, 300.0}, std::tuple{std::vector<int>{0, 0, 0, 1}, 0.0, 0.0}}) {
    for (int period = 1; period <= 4; ++period) {
      GLFISCAL.clear();
      GLF.FISCALPERIOD = Decimal(period);
      // Zero means the period was found. The row of the earlier pass has to go before the new one
      // is inserted, otherwise its old CLOSED flag would remain in the table.
      if (GLFISCAL.fetch(GLFISCAL.KEYFISCALPERIODUP) == 0) {
        ASSERT_EQ(GLFISCAL.remove(), 0);
      }
      aRow(GLFISCAL)
          .with(&GLFISCALRecord::FISCALPERIOD, Decimal(period))
          .with(&GLFISCALRecord::CLOSED, closed[period - 1])
          .insert();
    }
    const std::uint32_t limit = useDefinition(aDefinition().periods(1, 3));
    ASSERT_TRUE(calcView(JobFilter(), limit));
    const JCCalcRow& row = queueRow("J1", line.recordId());
    // The figures of the range do not depend on the closed flags: 70 and 600 hold in both passes,
    // and only the cut-off figures move.
    EXPECT_EQ(amount(row.Cost), 70);
    EXPECT_EQ(amount(row.CostToCutoff), cutoffCost);
    const JCCalcRow& job = queueRow("J1", "");
    EXPECT_EQ(amount(job.Billed), 600);
    EXPECT_EQ(amount(job.BilledToCutoff), cutoffBilled);
  }
}

// The job row's billed, received and retained within a range are those of
// JCCALC mode "H" (receipts credit the job: a credit adds to received); the
// budget lines' cost, units and labour those of mode "D" for posted lines
// outside the job-cost journal.
TEST_F(CalcViewTest, WhereTheRulesMeetTheBatchAgreesWithJCCALC) {
  // The stored 1 is there to be ignored; with a definition the billed amount is worked out from
  // the income lines.
  aJob("J1").withBilled(1_d).insert();
  const auto labour = aBudgetLine("J1", "100", "L").withBudget(1000_d);
  // The same cost code with another type is a budget line of its own, so labour and burden must
  // end up in separate rows.
  const auto burden = aBudgetLine("J1", "100", "B").withBudget(500_d);
  labour.insert();
  burden.insert();
  aLedgerLine(labour).debit(300_d).units(30_d).inJournal("P/R").on(day2024(2, 5)).insert();
  aLedgerLine(labour).credit(20_d).units(2_d).inJournal("P/R").on(day2024(2, 6)).insert();
  aLedgerLine(burden).debit(90_d).inJournal("P/R").on(day2024(2, 5)).insert();
  const std::uint32_t invoice = anARInvoice("J1").dated(day2024(2, 5)).withRetention(50_d, 5_d, 0_d).insert().InvoiceID;
  const std::uint32_t voided =
      anARInvoice("J1").dated(day2024(2, 6)).withRetention(70_d, 0_d, 0_d).voided().insert().InvoiceID;
  const std::uint32_t lastYear =
      anARInvoice("J1").dated(day2024(1, 6)).withRetention(90_d, 0_d, 0_d).insert().InvoiceID;
  anIncomeLine("J1").credit(1000_d).on(day2024(2, 5)).forInvoice(invoice).insert();
  anIncomeLine("J1").debit(100_d).on(day2024(2, 7)).insert();
  // Not in the billed total, because the invoice is void. The next line's 123 is left out too: it
  // is dated within February, but its invoice is of 6 January, before the range.
  anIncomeLine("J1").credit(700_d).on(day2024(2, 6)).forInvoice(voided).insert();
  anIncomeLine("J1").credit(123_d).on(day2024(2, 6)).forInvoice(lastYear).insert();
  anIncomeLine("J1").credit(400_d).on(day2024(2, 20)).inJournal("C/R").forInvoice(invoice).insert();
  anIncomeLine("J1").debit(30_d).on(day2024(2, 21)).inJournal("C/R").insert();
  anIncomeLine("J1").credit(60_d).on(day2024(3, 2)).inJournal("C/R").insert();
  const std::uint32_t limit = useDefinition(february());

  ASSERT_TRUE(calcView(JobFilter(), limit));
  const CalcCall jobCall = calcJob("J1", limit);
  const JCCalcRow& job = queueRow("J1", "");
  EXPECT_EQ(amount(job.Billed), jobCall.slots[job_slot::Billed]);
  EXPECT_EQ(amount(job.Received), jobCall.slots[job_slot::Received]);
  EXPECT_EQ(amount(job.Retained), jobCall.slots[job_slot::Retained]);
  // The literals are needed beside the comparison with JCCALC, which would also hold if both were
  // wrong in the same way. Billed is 1000 - 100 = 900 and received is 400 - 30 = 370; the receipt
  // of 2 March is after the range.
  EXPECT_EQ(amount(job.Billed), 900);
  EXPECT_EQ(amount(job.Received), 370);
  EXPECT_EQ(amount(job.Retained), 100);
  // No income line in this data is dated before February, so the totals up to the cut-off equal
  // those of the range.
  EXPECT_EQ(amount(job.BilledToCutoff), 900);
  EXPECT_EQ(amount(job.ReceivedToCutoff), 370);

  for (const BudgetLineBuilder* line : {&labour, &burden}) {
    const CalcCall single = calcLine(line->recordId(), limit);
    const JCCalcRow& row = queueRow("J1", line->recordId());
    EXPECT_EQ(amount(row.Cost), single.slots[line_slot::Cost]);
    EXPECT_EQ(amount(row.Units), single.slots[line_slot::Units]);
    EXPECT_EQ(amount(row.LaborCost), single.slots[line_slot::Labour]);
    EXPECT_EQ(amount(row.BurdenCost), single.slots[line_slot::Burden]);
    EXPECT_EQ(amount(row.Projected), single.slots[line_slot::Projected]);
    EXPECT_EQ(amount(row.OverUnderToDate), single.slots[line_slot::OverUnderToDate]);
  }
  // The debit of 300 less the credit of 20; the units come down in the same way.
  EXPECT_EQ(amount(queueRow("J1", labour.recordId()).LaborCost), 280);
  EXPECT_EQ(amount(queueRow("J1", burden.recordId()).BurdenCost), 90);
}

// The per-row pass: purchase orders of the date range (of any status, in
// the batch), unposted time sheets and payables as JCCALC counts them, and
// unposted receivables billings on the job row.
TEST_F(CalcViewTest, ThePerRowPassAddsCommitmentsAndUnpostedFigures) {
  aJob("J1").insert();
  // The stored commitment of 999 must give way to the sum of the purchase lines, so it differs
  // from both expected results.
  const auto line = aBudgetLine("J1", "100", "L").withBudget(1000_d).withCommitted(999_d);
  line.insert();
  const std::uint32_t inFebruary = aPurchaseOrder("J1").issued(day2024(2, 5)).insert().POID;
  // Counts with 500 - 200 = 300, which is all that JCCALC has as committed in this test.
  aPurchaseLine(inFebruary, line).amount(500_d, 200_d).status(0).insert();
  aPurchaseLine(inFebruary, line).amount(1000_d).status(2).insert();  // filled: JCCALC leaves it out
  // Issued after the range. It is the order's date that decides, so its 400 is missing from both
  // results.
  const std::uint32_t march = aPurchaseOrder("J1").issued(day2024(3, 5)).insert().POID;
  aPurchaseLine(march, line).amount(400_d).insert();
  aRow(PRBATCH).with(&PRBATCHRecord::BatchID, 1).insert();
  aRow(PRTIMHD).with(&PRTIMHDRecord::BatchID, "1").with(&PRTIMHDRecord::TimesheetID, 11).insert();
  // Belongs to time sheet 11, whose header names batch 1. It brings 100 + 50 = 150 of cost and 8 +
  // 2 = 10 units.
  aTimeSheetLine(11, line).pay(100_d, 50_d).hours(8_d, 2_d).insert();
  aRow(APBATCH).with(&APBATCHRecord::BatchID, 1).insert();
  aRow(APINVB)
      .with(&APINVBRecord::BatchNo, "1")
      .with(&APINVBRecord::InvoiceType, "S")
      .with(&APINVBRecord::JobID, "J1")
      .with(&APINVBRecord::CostCode, line.entryMask())
      .with(&APINVBRecord::Amount, 60_d)
      .with(&APINVBRecord::Quantity, 1_d)
      .insert();
  aRow(ARINVB)
      .with(&ARINVBRecord::JobID, "J1")
      .with(&ARINVBRecord::InvoiceAmount, 700_d)
      .with(&ARINVBRecord::Retention, 70_d)
      .insert();
  // A billing of another job, which must not reach the row of J1; otherwise that would show 701.
  aRow(ARINVB).with(&ARINVBRecord::JobID, "J2").with(&ARINVBRecord::InvoiceAmount, 1_d).insert();
  const std::uint32_t limit = useDefinition(february()
                                                .with(&JCLimitsRecord::UDJOURNAL1, 1)
                                                .with(&JCLimitsRecord::UDJOURNAL2, 1)
                                                .with(&JCLimitsRecord::SELECTEDJOURNALIDS, 1));

  ASSERT_TRUE(calcView(JobFilter(), limit));
  const JCCalcRow& row = queueRow("J1", line.recordId());
  const CalcCall single = calcLine(line.recordId(), limit);
  EXPECT_EQ(amount(row.Cost), single.slots[line_slot::Cost]);
  EXPECT_EQ(amount(row.Units), single.slots[line_slot::Units]);
  // Time sheet and payable together: 150 + 60 of cost and 10 + 1 units. No posted ledger line
  // takes part.
  EXPECT_EQ(amount(row.Cost), 210);
  EXPECT_EQ(amount(row.Units), 11);
  EXPECT_EQ(single.slots[line_slot::Committed], 300);
  // The batch adds the filled line as well, 300 + 1000, where JCCALC stops at 300. This difference
  // is intended and must survive a change to either side.
  EXPECT_EQ(amount(row.Committed), 1300);
  const JCCalcRow& job = queueRow("J1", "");
  EXPECT_EQ(amount(job.Billed), 700);
  EXPECT_EQ(amount(job.Retained), 70);
  // Unposted billings count as billed but not up to the cut-off, so the two fields part here.
  EXPECT_EQ(amount(job.BilledToCutoff), 0);
}

// The filter compares job IDs as stored: lower case and quotes select
// exactly their own job, and a job's ledger lines are found whatever its ID.
TEST_F(CalcViewTest, TheJobFilterComparesIdsExactly) {
  for (const char* id : {"J1", "j1", "O'Neil", "Z9"}) {
    aJob(id).insert();
    const auto line = aBudgetLine(id, "100", "E");
    line.insert();
    aLedgerLine(line).debit(25_d).inJournal("A/P").on(day2024(2, 1)).insert();
  }
  const std::uint32_t limit = useDefinition(february());
  // Runs the batch and returns its job rows, known by their empty record ID, in queue order. The
  // queue keeps the rows of the last run, and the cost checks below read them, so each check must
  // follow the call it belongs to.
  const auto jobsOf = [&](const JobFilter& filter) {
    EXPECT_TRUE(calcView(filter, limit));
    std::vector<std::string> jobs;
    for (const JCCalcRow& row : JCCALCQUEUE())
      if (row.RecordID.empty()) jobs.push_back(row.JobID.str());
    return jobs;
  };
  EXPECT_EQ(jobsOf(JobFilter::job("j1")), std::vector<std::string>{"j1"});
  EXPECT_EQ(amount(queueRow("j1", aBudgetLine("j1", "100", "E").recordId()).Cost), 25);
  EXPECT_EQ(jobsOf(JobFilter::job("O'Neil")), std::vector<std::string>{"O'Neil"});
  EXPECT_EQ(amount(queueRow("O'Neil", aBudgetLine("O'Neil", "100", "E").recordId()).Cost), 25);
  // The whole text is one job ID to compare; quotes and words in it have no meaning of their own,
  // so it matches no job.
  EXPECT_TRUE(jobsOf(JobFilter::job("J1' OR '1'='1")).empty());
  EXPECT_TRUE(jobsOf(JobFilter::job("J1 ")).size() == 1);  // trailing blanks never count
  // IDs compare character by character: "Z9" is longer than "Z" and so lies beyond it, and lower
  // case comes after upper case, which puts "j1" outside too.
  EXPECT_EQ(jobsOf(JobFilter::jobsBetween("A", "Z")), (std::vector<std::string>{"J1", "O'Neil"}));
  // An ID without a job adds no row and is no error.
  EXPECT_EQ(jobsOf(JobFilter::jobs({"Z9", "j1", "nope"})), (std::vector<std::string>{"Z9", "j1"}));
  // The negated range selects exactly the two jobs that the range itself left out.
  EXPECT_EQ(jobsOf(!JobFilter::jobsBetween("A", "Z")), (std::vector<std::string>{"Z9", "j1"}));
}

// In a user session: the progress window, one job's ledger per timer event;
// the window stays until the run is done, and the queue is the session's.
TEST_F(CalcViewTest, ShowsItsProgressWindowInASession) {
  for (const char* id : {"J1", "J2"}) {
    aJob(id).insert();
    const auto line = aBudgetLine(id, "100", "E");
    line.insert();
    aLedgerLine(line).debit(25_d).inJournal("A/P").on(day2024(2, 1)).insert();
  }
  // Kept as a record and not put into this thread's buffer with useDefinition, because the session
  // has a buffer of its own and must fill it itself.
  const JCLimitsRecord definition = february().insert();
  JCCALCQUEUE().free();

  vlt::ui::Driver driver(vlt::ui::SessionOptions{.userId = "TEST", .company = company_.folder()});
  // Holds the timer events back until tick() releases them, so the window can be examined between
  // two steps of the run.
  driver.holdTimers();
  std::vector<std::string> rows;
  // The rows are copied inside the session, since its queue cannot be read from the test's thread
  // afterwards.
  must(driver.start([&] {
    JCL = definition;
    calcView(JobFilter(), definition.LimitID);
    for (const JCCalcRow& row : JCCALCQUEUE()) rows.push_back(row.JobID.str() + "|" + row.EntryMask.str());
  }));
  const auto window = driver.top();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->title, "Retrieving Job Information ...");
  EXPECT_EQ(window->procedure, "JCCalcView");
  must(driver.tick(2));  // the rows, then the first job's ledger
  EXPECT_EQ(must(driver.control("?Status")).text, "Job: J1");
  // One of two jobs is done, hence 50; the share is counted in jobs, not in ledger lines.
  EXPECT_EQ(must(driver.control("?Progress")).value, "50");
  // Esc must neither close the window nor skip a step: the next tick goes on with J2.
  must(driver.key("Esc"));  // the run cannot be cut short
  must(driver.tick());
  EXPECT_EQ(must(driver.control("?Status")).text, "Job: J2");
  EXPECT_EQ(must(driver.control("?Progress")).value, "100");
  // 100 percent does not yet mean finished; one more timer event is needed to close the run and
  // return to the caller.
  must(driver.tick());
  EXPECT_TRUE(driver.finished());
  EXPECT_EQ(rows, (std::vector<std::string>{"J1|", "J1|100E", "J2|", "J2|100E"}));
  EXPECT_TRUE(JCCALCQUEUE().empty());  // this thread's queue is not the session's
}

// It names itself to the error manager for its run only: the caller's name
// shows again afterwards.
TEST_F(CalcViewTest, GivesTheCallersProcedureNameBack) {
  LoadedLibrary library({{}, company_.folder(), {}});
  // Stays in force until the end of the test, so the batch runs beneath a caller that already has
  // a name to lose.
  const ProcedureName caller("PrintJCBonding");
  aJob("J1").insert();
  ASSERT_TRUE(calcView(JobFilter()));
  EXPECT_EQ(GlobalErrors()->procedureName(), "PrintJCBonding");
}

// Needs no company and no table: matches() is tried on a record that exists only in memory.
TEST(JobFilterTest, ComparesTypedValuesAsStored) {
  using C = JobFilter::Compare;
  JCHeaderRecord job;
  job.JobID = "Ab'1";
  job.Active = 1;
  job.Billed = 100.5_d;
  job.CreationDate = day2024(3, 1);
  EXPECT_TRUE(JobFilter().matches(job));
  EXPECT_TRUE(JobFilter::job("Ab'1").matches(job));
  EXPECT_FALSE(JobFilter::job("AB'1").matches(job));
  EXPECT_TRUE(JobFilter::where(&JCHeaderRecord::Active, C::Eq, 1).matches(job));
  EXPECT_FALSE(JobFilter::where(&JCHeaderRecord::Active, C::Ne, 1).matches(job));
  // Amounts compare as decimals: 100.5 is above 100.49, and against an equal 100.5 Lt fails while
  // Le holds.
  EXPECT_TRUE(JobFilter::where(&JCHeaderRecord::Billed, C::Gt, 100.49_d).matches(job));
  EXPECT_FALSE(JobFilter::where(&JCHeaderRecord::Billed, C::Lt, 100.5_d).matches(job));
  EXPECT_TRUE(JobFilter::where(&JCHeaderRecord::Billed, C::Le, 100.5_d).matches(job));
  // Both ends belong to the range: the creation date equals the lower bound and matches, and a
  // range that starts one day later does not.
  EXPECT_TRUE(JobFilter::between(&JCHeaderRecord::CreationDate, day2024(3, 1), day2024(3, 31)).matches(job));
  EXPECT_FALSE(JobFilter::between(&JCHeaderRecord::CreationDate, day2024(3, 2), day2024(3, 31)).matches(job));
  // One side fails and the other holds, so this pair tells "or" from "and"; with two equal sides a
  // mix-up would go unnoticed.
  EXPECT_TRUE((JobFilter::job("x") || JobFilter::where(&JCHeaderRecord::Active, C::Ge, 1)).matches(job));
  EXPECT_FALSE((JobFilter::job("x") && JobFilter::where(&JCHeaderRecord::Active, C::Ge, 1)).matches(job));
  EXPECT_TRUE((!JobFilter::job("x")).matches(job));
}

}  // namespace
}  // namespace vltjc::testing
