// Mode "D": the figures of a budget line on every path the cost can take,
// over one small company. The company has chosen no percent-complete
// method, so percent and projected cost are those of a line without one:
// 0, except that a line without a budget reports its stored percent.
#include <functional>
#include <iterator>
#include <vector>

#include "calc_fixture.h"

namespace vltjc::testing {
namespace {

using namespace vlt::test;
using namespace vlt::tables;

// Job J1: five budget lines, their ledger lines, purchase orders and
// unposted batches.
struct JobBooks {
  // Units to date (40) and installed units (45) differ on purpose, so the units slot shows which
  // of them was used.
  BudgetLineBuilder labour = aBudgetLine("J1", "100", "L")
                                 .withBudget(1000_d)
                                 .withUnitBudget(100_d)
                                 .withCostToDate(400_d)
                                 .withUnitsToDate(40_d)
                                 .withInstalledUnits(45_d)
                                 .withBillingRevenue(50_d);
  // Quantity source "F" makes a ranged calculation keep the stored 12 units; the ledger lines of
  // February would give 30 - 5 = 25.
  BudgetLineBuilder material = aBudgetLine("J1", "200", "M", "A")
                                   .withBudget(2000_d)
                                   .withCostToDate(900_d)
                                   .withUnitsToDate(12_d)
                                   .withCommitted(300_d)
                                   .withQuantitySource("F")
                                   .withBillingRevenue(75_d);
  BudgetLineBuilder subcontract =
      aBudgetLine("J1", "300", "S").withBudget(1000_d).withCostToDate(400_d).withCommitted(250_d);
  // No budget is set on this line or on equipment, so their percent is the stored one. The values
  // 12.5 and 12.49 lie on either side of the rounding limit and give 13 and 12.
  BudgetLineBuilder burden =
      aBudgetLine("J1", "400", "B").withCostToDate(80_d).withCommitted(15_d).withPercentComplete(12.5);
  BudgetLineBuilder equipment = aBudgetLine("J1", "500", "E")
                                    .withCostToDate(60_d)
                                    .withUnitsToDate(6_d)
                                    .withInstalledUnits(7_d)
                                    .withPercentComplete(12.49);

  // The settings record is left to each test, because several cases depend on its content or on
  // its absence.
  void insert() const {
    aJob("J1").insert();
    for (const auto* line : {&labour, &material, &subcontract, &burden, &equipment}) line->insert();
    ledger();
    purchaseOrders();
    unpostedTimeSheets();
    unpostedInvoices();
  }

  // For labour, February dates give 250 - 30 + 40 = 260 and 20 - 3 + 4 = 21 units. Period 2 alone
  // gives 220 and 17 units, since the 40 is booked in period 5.
  void ledger() const {
    aLedgerLine(labour).debit(100_d).units(10_d).on(day2024(1, 15)).inPeriod(1).insert();
    aLedgerLine(labour).debit(250_d).units(20_d).on(day2024(2, 10)).inPeriod(2).insert();
    aLedgerLine(labour).credit(30_d).units(3_d).on(day2024(2, 20)).inPeriod(2).insert();
    // Reached only by ranges with an open end: dates from February 1 give 260 + 500 = 760 and 71
    // units, periods from 3 give 500 + 40 = 540 and 54 units.
    aLedgerLine(labour).debit(500_d).units(50_d).on(day2024(3, 5)).inPeriod(3).insert();
    // Unposted here, and of another subsidiary on the next line; both would fit the February
    // range, so only those two marks keep them out.
    aLedgerLine(labour).debit(999_d).units(99_d).on(day2024(2, 12)).inPeriod(2).unposted().insert();
    aLedgerLine(labour).debit(777_d).on(day2024(2, 12)).inPeriod(2).inSubsidiary("X").insert();
    // Billing lines feed the revenue slot and not the cost. Credits count up and debits down, so
    // revenue in February is 120 - 20 = 100.
    aLedgerLine(labour).asBilling().credit(120_d).on(day2024(2, 15)).inPeriod(2).insert();
    aLedgerLine(labour).asBilling().debit(20_d).on(day2024(2, 16)).inPeriod(2).insert();
    // Date and period disagree on purpose. The line counts by date, but not once periods 1 to 2
    // are asked for as well, which brings the cost from 260 back to 220.
    aLedgerLine(labour).debit(40_d).units(4_d).on(day2024(2, 11)).inPeriod(5).insert();
    aLedgerLine(material).debit(600_d).units(30_d).on(day2024(2, 3)).inPeriod(2).insert();
    aLedgerLine(material).credit(100_d).units(5_d).on(day2024(2, 4)).inPeriod(2).insert();
    aLedgerLine(subcontract).debit(450_d).on(day2024(2, 6)).inPeriod(2).insert();
    aLedgerLine(equipment).debit(33_d).units(3_d).on(day2024(2, 7)).inPeriod(2).insert();
  }

  // Committed cost is the amount less the part already received, for orders issued within a date
  // range. Labour has 500 - 200 = 300 in February, and 300 + 400 = 700 when the range has no end.
  // A range of periods alone gives 0.
  void purchaseOrders() const {
    const std::uint32_t february = aPurchaseOrder("J1").issued(day2024(2, 5)).insert().POID;
    aPurchaseLine(february, labour).amount(500_d, 200_d).status(0).insert();
    aPurchaseLine(february, labour).amount(1000_d).status(2).insert();  // filled
    // Received in full though not marked as filled, so it adds 70 - 70 = 0.
    aPurchaseLine(february, labour).amount(70_d, 70_d).status(1).insert();
    aPurchaseLine(february, material).amount(800_d).status(1).insert();
    // Would commit 800, but with the setting that commits the budget the expected figure is 1000 -
    // 450 = 550, budget less ranged cost.
    aPurchaseLine(february, subcontract).amount(900_d, 100_d).insert();
    const std::uint32_t march = aPurchaseOrder("J1").issued(day2024(3, 10)).insert().POID;
    aPurchaseLine(march, labour).amount(400_d).insert();
    // Without its order there is no issue date to test, so the 123 is in no expected figure.
    aPurchaseLine(9999, labour).amount(123_d).insert();  // its order is gone
  }

  // Batch 1 is posted once, batch 2 repeats; a time sheet of batch "12"
  // belongs to no batch that exists.
  void unpostedTimeSheets() const {
    aRow(PRBATCH).with(&PRBATCHRecord::BatchID, 1).insert();
    aRow(PRBATCH).with(&PRBATCHRecord::BatchID, 2).with(&PRBATCHRecord::Repeating, 1).insert();
    // The batch is held as text on the time sheet but as a number in the batch table, so the match
    // has to be on the whole value: "12" must not pass for batch 1 or 2.
    const auto sheet = [](const char* batch, int id) {
      aRow(PRTIMHD).with(&PRTIMHDRecord::BatchID, batch).with(&PRTIMHDRecord::TimesheetID, id).insert();
    };
    sheet("1", 11);
    sheet("2", 12);
    sheet("12", 13);
    // Both parts of pay and of hours count, which makes 150 and 10 hours for batch 1.
    aTimeSheetLine(11, labour).pay(100_d, 50_d).hours(8_d, 2_d).insert();
    aTimeSheetLine(11, material).pay(300_d).hours(3_d).insert();
    // Same sheet and line as the first one, but detail type "Equipment" keeps its 55 out of the
    // labour cost.
    aTimeSheetLine(11, labour).pay(55_d).with(&PRTIMDETRecord::DetailType, "Equipment").insert();
    aTimeSheetLine(12, labour).pay(200_d).hours(10_d).insert();
    // The 5000 is large enough to show at once if a sheet without a batch were counted.
    aTimeSheetLine(13, labour).pay(5000_d).hours(50_d).insert();
  }

  void unpostedInvoices() const {
    aRow(APBATCH).with(&APBATCHRecord::BatchID, 1).insert();
    aRow(APBATCH).with(&APBATCHRecord::BatchID, 2).with(&APBATCHRecord::Repeating, 1).insert();
    // The invoice itself names the labour line. For type "S" that charge is the cost; for type "R"
    // the amount here is 0 and the cost comes from its details.
    const auto invoice = [&](const char* batch, const char* type, const Decimal& amount, const Decimal& quantity) {
      return aRow(APINVB)
          .with(&APINVBRecord::BatchNo, batch)
          .with(&APINVBRecord::InvoiceType, type)
          .with(&APINVBRecord::JobID, "J1")
          .with(&APINVBRecord::CostCode, labour.entryMask())
          .with(&APINVBRecord::Amount, amount)
          .with(&APINVBRecord::Quantity, quantity)
          .insert()
          .InvoiceID;
    };
    const auto detail = [](std::int32_t invoice, const BudgetLineBuilder& line, const char* type, const Decimal& amount,
                           const Decimal& quantity) {
      aRow(APDETB)
          .with(&APDETBRecord::InvoiceID, invoice)
          .with(&APDETBRecord::DetailType, type)
          .with(&APDETBRecord::JobID, line.jobId())
          .with(&APDETBRecord::CostCode, line.entryMask())
          .with(&APDETBRecord::Amount, amount)
          .with(&APDETBRecord::Quantity, quantity)
          .insert();
    };
    invoice("1", "S", 60_d, 1_d);
    const std::int32_t distributed = invoice("1", "R", 0_d, 0_d);
    // The eighth of a unit tests rounding: the total of 63.125 units is expected as 63.13, rounded
    // to two places.
    detail(distributed, labour, "Job", 40_d, 0.125_d);
    // Charged to material, so it stays out of labour but enters the material line when invoices of
    // every batch are asked for.
    detail(distributed, material, "Job", 999_d, 9_d);
    detail(distributed, labour, "Account", 888_d, 8_d);
    // The repeating batch holds the largest amount, so the cases with and without repeating
    // batches lie far apart.
    invoice("2", "S", 1000_d, 2_d);
  }
};

struct LineCase {
  const char* name;
  // A pointer to member names the line without needing a fixture, because each test builds its own
  // JobBooks after the table exists.
  const BudgetLineBuilder JobBooks::*line;
  // Returning no definition selects the stored path. Like the settings function it runs inside the
  // test, so the table itself creates no records.
  std::function<std::optional<DefinitionBuilder>()> definition;
  std::function<void(SettingsBuilder&)> settings;
  CalcResults expected;
};
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

std::optional<DefinitionBuilder> none() { return std::nullopt; }
// 2024 is a leap year, so February 29 is the last day of the month and the range covers it whole.
std::optional<DefinitionBuilder> februaryRange() { return aDefinition().dates(day2024(2, 1), day2024(2, 29)); }
void plain(SettingsBuilder&) {}
// Makes the units slot report the installed units, with or without a range; labour then shows 45
// in place of 40 or 21.
void installedUnits(SettingsBuilder& settings) { settings.fieldReportQuantities(); }
// Commits what the budget leaves over: 1000 - 400 = 600 for the stored subcontract, hence 100
// percent with committed. Under a definition without a range only the percent changes, and the
// committed slot keeps 250.
void commitBudget(SettingsBuilder& settings) { settings.subcontractCommitFromBudget(); }

// Slots: percent, projected, cost, units, stored percent, over/under, over/under to date,
// percent with committed, committed, revenue, labour, burden.
const LineCase kLineCases[] = {
    // No definition: the stored figures, no revenue, no unposted costs.
    {"stored_labour", &JobBooks::labour, none, plain, {0, 0, 400, 40, 0, -1000, 400, 0, 0, 0, 400, 0}},
    {"stored_installed_units",
     &JobBooks::labour,
     none,
     installedUnits,
     {0, 0, 400, 45, 0, -1000, 400, 0, 0, 0, 400, 0}},
    {"stored_subcontract", &JobBooks::subcontract, none, plain, {0, 0, 400, 0, 0, -1000, 400, 0, 250, 0, 0, 0}},
    {"stored_subcontract_commits_budget",
     &JobBooks::subcontract,
     none,
     commitBudget,
     {0, 0, 400, 0, 0, -1000, 400, 100, 600, 0, 0, 0}},
    // Without a budget the stored percent is reported, rounded half away from zero.
    {"stored_percent_12_5_rounds_up", &JobBooks::burden, none, plain, {13, 0, 80, 0, 0, 0, 80, 0, 15, 0, 0, 80}},
    {"stored_percent_12_49_rounds_down", &JobBooks::equipment, none, plain, {12, 0, 60, 6, 0, 0, 60, 12, 0, 0, 0, 0}},

    // A range: the posted job-cost ledger lines within it; committed cost
    // from the purchase orders issued in a date range.
    {"range_dates", &JobBooks::labour, februaryRange, plain, {0, 0, 260, 21, 0, -1000, 260, 0, 300, 100, 260, 0}},
    {"range_periods",
     &JobBooks::labour,
     [] { return std::optional(aDefinition().periods(2, 2)); },
     plain,
     {0, 0, 220, 17, 0, -1000, 220, 0, 0, 100, 220, 0}},
    {"range_dates_and_periods",
     &JobBooks::labour,
     [] { return std::optional(aDefinition().dates(day2024(2, 1), day2024(2, 29)).periods(1, 2)); },
     plain,
     {0, 0, 220, 17, 0, -1000, 220, 0, 300, 100, 220, 0}},
    {"range_open_end",
     &JobBooks::labour,
     [] { return std::optional(aDefinition().dates(day2024(2, 1), 0)); },
     plain,
     {0, 0, 760, 71, 0, -1000, 760, 0, 700, 100, 760, 0}},
    {"range_periods_open_end",
     &JobBooks::labour,
     [] { return std::optional(aDefinition().periods(3, 0)); },
     plain,
     {0, 0, 540, 54, 0, -1000, 540, 0, 0, 0, 540, 0}},
    {"range_installed_units",
     &JobBooks::labour,
     februaryRange,
     installedUnits,
     {0, 0, 260, 45, 0, -1000, 260, 0, 300, 100, 260, 0}},
    {"range_units_from_field_reports",
     &JobBooks::material,
     februaryRange,
     plain,
     {0, 0, 500, 12, 0, -2000, 500, 0, 800, 0, 0, 0}},
    {"range_subcontract_commits_budget",
     &JobBooks::subcontract,
     februaryRange,
     commitBudget,
     {0, 0, 450, 0, 0, -1000, 450, 100, 550, 0, 0, 0}},
    {"range_no_budget", &JobBooks::equipment, februaryRange, plain, {12, 0, 33, 3, 0, 0, 33, 12, 0, 0, 0, 0}},

    // A definition without a range: the stored figures with revenue.
    {"no_range",
     &JobBooks::material,
     [] { return std::optional(aDefinition()); },
     plain,
     {0, 0, 900, 12, 0, -2000, 900, 0, 300, 75, 0, 0}},
    {"no_range_includes_committed",
     &JobBooks::material,
     [] { return std::optional(aDefinition().with(&JCLimitsRecord::ECJOURNAL, 1)); },
     plain,
     {0, 0, 1200, 12, 0, -2000, 1200, 0, 300, 75, 0, 0}},
    {"no_range_letter_d_leaves_committed_out",
     &JobBooks::material,
     [] { return std::optional(aDefinition().letter('D').with(&JCLimitsRecord::ECJOURNAL, 1)); },
     plain,
     {0, 0, 900, 12, 0, -2000, 900, 0, 300, 75, 0, 0}},
    // Burden keeps the stored cost; over/under to date of a line whose
    // over/under is 0 starts from the stored cost, not the cost with committed.
    {"no_range_committed_burden",
     &JobBooks::burden,
     [] { return std::optional(aDefinition().with(&JCLimitsRecord::ECJOURNAL, 1)); },
     plain,
     {13, 0, 95, 0, 0, 0, 80, 0, 15, 0, 0, 80}},
    {"no_range_commits_budget_only_in_percent",
     &JobBooks::subcontract,
     [] { return std::optional(aDefinition()); },
     commitBudget,
     {0, 0, 400, 0, 0, -1000, 400, 100, 250, 0, 0, 0}},
    {"budget_for_projected_cost",
     &JobBooks::labour,
     [] { return std::optional(aDefinition().with(&JCLimitsRecord::UDJOURNAL1TEXT, "1")); },
     plain,
     {0, 1000, 400, 40, 0, 0, 400, 0, 0, 50, 400, 0}},

    // Unposted time sheets and payables invoices, whatever the range.
    {"unposted_every_batch",
     &JobBooks::labour,
     [] {
       // UDJOURNAL1 stands for time sheets and UDJOURNAL2 for invoices; 1 takes every existing
       // batch. Cost is 400 + 150 + 200 + 60 + 40 + 1000 = 1850, and units are 40 + 10 + 10 + 1 +
       // 0.125 + 2. The labour slot stays at the stored 400.
       return std::optional(aDefinition().with(&JCLimitsRecord::UDJOURNAL1, 1).with(&JCLimitsRecord::UDJOURNAL2, 1));
     },
     plain,
     {0, 0, 1850, 63.13, 0, -1000, 1850, 0, 0, 50, 400, 0}},
    {"unposted_batches_that_do_not_repeat",
     &JobBooks::labour,
     [] {
       // The value 2 leaves out repeating batches: 400 + 150 + 60 + 40 = 650, with 40 + 10 + 1 +
       // 0.125 units.
       return std::optional(aDefinition().with(&JCLimitsRecord::UDJOURNAL1, 2).with(&JCLimitsRecord::UDJOURNAL2, 2));
     },
     plain,
     {0, 0, 650, 51.13, 0, -1000, 650, 0, 0, 50, 400, 0}},
    {"unposted_outside_the_range",
     &JobBooks::labour,
     [] { return std::optional(februaryRange()->with(&JCLimitsRecord::UDJOURNAL1, 1)); },
     plain,
     {0, 0, 610, 41, 0, -1000, 610, 0, 300, 100, 260, 0}},
};

class LineFiguresTest : public CalcTest, public ::testing::WithParamInterface<LineCase> {};

// Each case is calculated twice, once by record id and once from a record already read, and both
// ways must give the same slots.
TEST_P(LineFiguresTest, FillsTheTwelveSlots) {
  const LineCase& c = GetParam();
  const JobBooks fixture;
  fixture.insert();
  // The settings record is always written, even when a case changes nothing in it; running without
  // one is tested separately below.
  SettingsBuilder settings = companySettings();
  c.settings(settings);
  settings.insert();
  std::optional<std::uint32_t> limit;
  if (const std::optional<DefinitionBuilder> definition = c.definition()) limit = definition->insert().LimitID;

  const CalcCall call = calcLine((fixture.*c.line).recordId(), limit);
  ASSERT_TRUE(call.ok);
  // Comparing slot by slot names the slot that differs, which a comparison of the whole array
  // would not.
  for (std::size_t slot = 0; slot < call.slots.size(); ++slot)
    EXPECT_EQ(call.slots[slot], c.expected[slot]) << "slot " << slot;

  // The line handed over as a report has read it gives the same slots, and
  // is the line the engine leaves in the buffer.
  JCC.RecordID = (fixture.*c.line).recordId();
  ASSERT_EQ(JCCost.fetch(JCCost.KEYRECORDID), 0);
  // A copy is needed because the next line clears the buffer. With the buffer empty, finding the
  // line there afterwards proves that the calculation put it back.
  const JCCostRecord read = JCC;
  JCCost.clear();
  CalcResults handed = untouchedSlots();
  ASSERT_TRUE(JCCALC(read, handed, std::nullopt, limit));
  EXPECT_EQ(handed, call.slots);
  EXPECT_EQ(JCC.RecordID, read.RecordID);
  EXPECT_TRUE(boxes_.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Paths, LineFiguresTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

using LineBufferTest = CalcTest;

// No settings are inserted here, so the subcontract keeps its stored committed cost of 250 and the
// budget is not committed.
TEST_F(LineBufferTest, NoSettingsRecordMeansSettingsOfZero) {
  const JobBooks fixture;
  fixture.insert();
  const CalcCall call = calcLine(fixture.subcontract.recordId());
  ASSERT_TRUE(call.ok);
  EXPECT_EQ(call.slots[line_slot::Committed], 250);
  EXPECT_EQ(call.slots[line_slot::PercentWithCommitted], 0);
}

// A run reads the settings, a definition and its batches once; what it
// remembers must never mix one definition's figures with another's.
TEST_F(LineBufferTest, WithinARunEveryCallGivesWhatItGivesAlone) {
  const JobBooks fixture;
  fixture.insert();
  companySettings().fieldReportQuantities().insert();
  const std::uint32_t everyBatch =
      aDefinition().with(&JCLimitsRecord::UDJOURNAL1, 1).with(&JCLimitsRecord::UDJOURNAL2, 1).insert().LimitID;
  const std::uint32_t notRepeating =
      aDefinition().with(&JCLimitsRecord::UDJOURNAL1, 2).with(&JCLimitsRecord::UDJOURNAL2, 2).insert().LimitID;
  const std::uint32_t februaryOnly = februaryRange()->with(&JCLimitsRecord::UDJOURNAL1, 1).insert().LimitID;
  // The order mixes the cases in which remembered data could leak: one definition for two lines,
  // one line under several definitions, a call with no definition in between, and finally the
  // first call again.
  const struct {
    const BudgetLineBuilder JobBooks::*line;
    std::optional<std::uint32_t> limit;
  } calls[] = {{&JobBooks::labour, everyBatch},   {&JobBooks::material, everyBatch},
               {&JobBooks::labour, notRepeating}, {&JobBooks::labour, februaryOnly},
               {&JobBooks::labour, std::nullopt}, {&JobBooks::material, notRepeating},
               {&JobBooks::labour, everyBatch}};

  std::vector<CalcResults> alone;
  // Gathered before any CalcRun exists, so these results come from calls that share nothing and
  // can serve as the reference.
  for (const auto& call : calls) alone.push_back(calcLine((fixture.*call.line).recordId(), call.limit).slots);
  EXPECT_EQ(alone[0][line_slot::Cost], 1850);  // the run's calls are checked against real figures
  EXPECT_EQ(alone[1][line_slot::Cost], 2199);  // 900 stored + 300 time sheet + 999 invoice line
  // 12 stored units + 3 hours + 9 units of the invoice detail.
  EXPECT_EQ(alone[1][line_slot::Units], 24);
  EXPECT_EQ(alone[4][line_slot::Units], 45);  // installed units: the settings were read

  // Lives until the end of the test, so all the calls of the loop fall within one run.
  const CalcRun run;
  for (std::size_t at = 0; at < std::size(calls); ++at) {
    const CalcCall call = calcLine((fixture.*calls[at].line).recordId(), calls[at].limit);
    ASSERT_TRUE(call.ok);
    EXPECT_EQ(call.slots, alone[at]) << "call " << at;
  }
}

// The tables are changed only between runs, and each block closes its run before the next change.
// A figure kept from an earlier run would show up as the old value.
TEST_F(LineBufferTest, EachRunReadsTheSettingsTheDefinitionAndTheBatchesAfresh) {
  const JobBooks fixture;
  fixture.insert();
  const std::uint32_t limit =
      aDefinition().with(&JCLimitsRecord::UDJOURNAL1, 1).with(&JCLimitsRecord::UDJOURNAL2, 1).insert().LimitID;
  {
    const CalcRun run;
    // There is no settings record yet, so the stored committed cost is reported; the second run
    // expects 600 once the record exists.
    EXPECT_EQ(calcLine(fixture.subcontract.recordId()).slots[line_slot::Committed], 250);
    EXPECT_EQ(calcLine(fixture.labour.recordId(), limit).slots[line_slot::Cost], 1850);
  }

  companySettings().subcontractCommitFromBudget().insert();
  // Goes onto an existing sheet of batch 1, so a fresh reading of the batches raises the cost by
  // exactly 7.
  aTimeSheetLine(11, fixture.labour).pay(7_d).insert();
  {
    const CalcRun run;
    EXPECT_EQ(calcLine(fixture.subcontract.recordId()).slots[line_slot::Committed], 600);
    EXPECT_EQ(calcLine(fixture.labour.recordId(), limit).slots[line_slot::Cost], 1857);
  }

  // The definition is fetched into its buffer before the change, so that the update writes back
  // the same record with one field altered.
  JCL.LimitID = limit;
  ASSERT_EQ(JCLimits.fetch(JCLimits.KEYLIMITID), 0);
  // Switches the unposted invoices off, which takes 60 + 40 + 1000 = 1100 from the 1857 of the run
  // before.
  JCL.UDJOURNAL2 = 0;
  ASSERT_EQ(JCLimits.update(), 0);
  {
    const CalcRun run;
    // 400 stored + 100 + 50 + 200 time sheets of batches 1 and 2 + 7.
    EXPECT_EQ(calcLine(fixture.labour.recordId(), limit).slots[line_slot::Cost], 757);
    // The definition buffer must hold the changed record after the call, not a copy remembered
    // from an earlier run.
    EXPECT_EQ(JCL.UDJOURNAL2, 0);
  }
}

}  // namespace
}  // namespace vltjc::testing
