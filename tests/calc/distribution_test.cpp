// Mode "D" under an analysis of letter "I": the cost is what payables and
// payroll distributed to the line, and what of it is unpaid is left in the
// thread's budget-line buffer.
#include <functional>

#include "calc_fixture.h"

namespace vltjc::testing {
namespace {

using namespace vlt::test;
using namespace vlt::tables;

// The tests ask for the figures of subcontract; material shares the job so that charges to another
// line can be seen to stay out. The stored cost, units and committed cost of subcontract (400, 5
// and 250) differ from what letter "I" should report, so a stored figure slipping through fails
// the test.
struct Distribution {
  BudgetLineBuilder subcontract =
      aBudgetLine("J1", "300", "S").withBudget(1000_d).withCostToDate(400_d).withUnitsToDate(5_d).withCommitted(250_d);
  BudgetLineBuilder material = aBudgetLine("J1", "200", "M", "A").withBudget(2000_d);

  void insert() const {
    aJob("J1").insert();
    subcontract.insert();
    material.insert();
    // These choices decide which employer costs join the gross pay. With insurance on "No",
    // WorkersCompAmount and LiabilityAmount of the payroll detail below stay out of the cost.
    companySettings()
        .with(&SystemsRecord::PRDistributeFICA, "Distribute")
        .with(&SystemsRecord::PRDistributeUnemployment, "Distribute")
        .with(&SystemsRecord::PRDistributeInsurance, "No")
        .with(&SystemsRecord::PRDistributeFringes, "Distribute")
        .insert();
    payables();
    payroll();
  }

  // Without a range the cost from payables is 980 + 100 + 500 + 300 + 70 = 1950: two invoices of
  // type "S", the lines of the distributed one, its subcontract line again, and the line of type
  // "T".
  void payables() const {
    // A subcontract invoice: its amount less the discount; paid by checks, not by a credit.
    const std::uint32_t february =
        anAPInvoice("S", subcontract).amount(1000_d, 20_d).dated(day2024(2, 10)).inPeriod(2).insert().InvoiceID;
    anAPPayment(february).paid(500_d).dated(day2024(2, 20)).inPeriod(2).check(101).insert();
    // Check number 0 makes this a credit, so its 100 does not lower the unpaid part: 980 - 500 -
    // 200 leaves 280 without a range.
    anAPPayment(february).paid(100_d).dated(day2024(2, 21)).inPeriod(2).check(0).insert();
    // Dated and booked in April, so a range ending earlier ignores this payment and 480 of the
    // invoice stays unpaid.
    anAPPayment(february).paid(200_d).dated(day2024(4, 5)).inPeriod(4).check(102).insert();
    // Paid in full, it adds 100 to the cost and nothing to the unpaid part, and it drops out of
    // both ranged cases.
    const std::uint32_t lastYear =
        anAPInvoice("S", subcontract).amount(100_d).dated(vlt::date(12, 1, 2023)).inPeriod(12).insert().InvoiceID;
    anAPPayment(lastYear).paid(100_d).dated(vlt::date(12, 20, 2023)).inPeriod(12).check(103).insert();

    // A distributed invoice charged to the line: every line of it counts,
    // and its line for this budget line once more below.
    const std::uint32_t distributed =
        anAPInvoice("R", subcontract).amount(500_d).dated(day2024(2, 12)).inPeriod(2).insert().InvoiceID;
    const std::uint32_t d1 = anAPDetail(distributed, subcontract).amount(300_d).insert().DetailID;
    const std::uint32_t d2 = anAPDetail(distributed, material).amount(200_d).insert().DetailID;
    // The two detail payments split this 250 into 150 and 100. Against a counted cost of 500 + 300
    // = 800 it leaves 550 unpaid.
    const std::uint32_t payment =
        anAPPayment(distributed).paid(250_d).dated(day2024(2, 25)).inPeriod(2).check(104).insert().RecordID;
    detailPayment(d1, payment, 150_d);
    detailPayment(d2, payment, 100_d);

    // An invoice of type "T" pays its lines through their own payments.
    const std::uint32_t other = anAPInvoice("T", subcontract)
                                    .amount(70_d)
                                    .dated(day2024(2, 14))
                                    .inPeriod(2)
                                    .with(&APInvRecord::CostCode, "")
                                    .insert()
                                    .InvoiceID;
    const std::uint32_t d3 = anAPDetail(other, subcontract).amount(70_d).insert().DetailID;
    // A line of type "Account" is not a job cost, so its 55 appears in no expected figure.
    anAPDetail(other, subcontract).amount(55_d).ofType("Account").insert();
    // March 1 lies after the date range but inside periods 2 to 3. The 70 is therefore unpaid in
    // the "dates" case and paid in the "periods" case, which is the whole difference between 1100
    // and 1030.
    const std::uint32_t march =
        anAPPayment(other).paid(70_d).dated(day2024(3, 1)).inPeriod(3).check(105).insert().RecordID;
    detailPayment(d3, march, 70_d);

    // Charged to the other budget line; 999 would stand out in the cost if the cost code were not
    // compared.
    anAPInvoice("S", material).amount(999_d).dated(day2024(2, 10)).inPeriod(2).insert();
  }

  static void detailPayment(std::uint32_t detail, std::uint32_t payment, const Decimal& amount) {
    aRow(APDETPMT)
        .with(&APDETPMTRecord::DetailID, detail)
        .with(&APDETPMTRecord::PaymentID, payment)
        .with(&APDETPMTRecord::AmountPaid, amount)
        .insert();
  }

  void payroll() const {
    const auto transaction = [](bool posted, int period) {
      return aRow(PRTRANS)
          .with(&PRTRANSRecord::Posted, posted ? 1 : 0)
          .with(&PRTRANSRecord::FiscalPeriod, period)
          .insert()
          .TransID;
    };
    const std::uint32_t february = transaction(true, 2);
    // An unposted transaction keeps its details out of the cost, even when their date and period
    // fit.
    const std::uint32_t waiting = transaction(false, 2);
    const std::uint32_t april = transaction(true, 4);
    // The 37 is FICA with Medicare and the 8 is both unemployment amounts. Insurance of 11 + 2 and
    // the other employer amount of 17 are left out, which gives 458.
    aPayrollDetail(february, subcontract)
        .gross(400_d)
        .dated(day2024(2, 9))
        .with(&PRDETAILRecord::FICAAmount, 30_d)
        .with(&PRDETAILRecord::MedicareAmount, 7_d)
        .with(&PRDETAILRecord::FUTAAmount, 3_d)
        .with(&PRDETAILRecord::SUTAAmount, 5_d)
        .with(&PRDETAILRecord::WorkersCompAmount, 11_d)
        .with(&PRDETAILRecord::LiabilityAmount, 2_d)
        .with(&PRDETAILRecord::FringeAmount, 13_d)
        .with(&PRDETAILRecord::OtherEmployerAmount, 17_d)
        .insert();  // 400 + 37 + 8 + 13
    aPayrollDetail(waiting, subcontract).gross(1000_d).dated(day2024(2, 9)).insert();
    // Counts only without a range: 458 + 90 = 548 is what payroll adds to the 1950 of payables.
    aPayrollDetail(april, subcontract).gross(90_d).dated(day2024(4, 2)).insert();
    // Payroll names a line at full width, not by its entry mask.
    aPayrollDetail(february, subcontract)
        .gross(5000_d)
        .dated(day2024(2, 9))
        .with(&PRDETAILRecord::CostCode, "300S")
        .insert();
    // Only the detail type decides here; job, cost code, date and transaction all match the
    // counted detail.
    aPayrollDetail(february, subcontract)
        .gross(6000_d)
        .dated(day2024(2, 9))
        .with(&PRDETAILRecord::DetailType, "Employee")
        .insert();
  }
};

// The definition is a function, so its builder is made inside the running test and not while the
// table is set up.
struct DistributionCase {
  const char* name;
  std::function<DefinitionBuilder()> definition;
  double cost;
  double unpaid;
};
void PrintTo(const DistributionCase& c, std::ostream* out) { *out << c.name; }

DefinitionBuilder letterI() { return aDefinition().letter('I'); }

// Both ranges drop last year's invoice and the April payroll: 2498 - 100 - 90 = 2308. PRJOURNAL of
// 1 brings payroll in, and payroll never changes the unpaid part.
const DistributionCase kDistributionCases[] = {
    {"everything", [] { return letterI().with(&JCLimitsRecord::PRJOURNAL, 1); }, 2498, 830},
    {"without_payroll", letterI, 1950, 830},
    {"dates", [] { return letterI().with(&JCLimitsRecord::PRJOURNAL, 1).dates(day2024(2, 1), day2024(2, 29)); }, 2308,
     1100},
    {"periods", [] { return letterI().with(&JCLimitsRecord::PRJOURNAL, 1).periods(2, 3); }, 2308, 1030},
};

class DistributionTest : public CalcTest, public ::testing::WithParamInterface<DistributionCase> {};

TEST_P(DistributionTest, CostIsWhatWasDistributedAndTheUnpaidPartStaysInTheBuffer) {
  const DistributionCase& c = GetParam();
  const Distribution fixture;
  fixture.insert();
  const std::uint32_t limit = c.definition().insert().LimitID;

  const CalcCall call = calcLine(fixture.subcontract.recordId(), limit);
  ASSERT_TRUE(call.ok);
  // The cost fills two slots, to date and over/under to date. With no projected cost, over/under
  // is 0 - 1000; units and committed cost are 0 although the line stores 5 and 250.
  const CalcResults expected{0, 0, c.cost, 0, 0, -1000, c.cost, 0, 0, 0, 0, 0};
  for (std::size_t slot = 0; slot < expected.size(); ++slot)
    EXPECT_EQ(call.slots[slot], expected[slot]) << "slot " << slot;
  EXPECT_EQ(JCC.UnpaidAmount.value(), vlt::Decimal::fromDouble(c.unpaid, 2));

  // The fetch overwrites the buffer with the stored record, so the unpaid amount has to be checked
  // before it.
  JCC.RecordID = fixture.subcontract.record().RecordID;
  ASSERT_EQ(JCCost.fetch(JCCost.KEYRECORDID), 0);
  EXPECT_TRUE(JCC.UnpaidAmount.value().isZero());  // never written to the table
}

INSTANTIATE_TEST_SUITE_P(LetterI, DistributionTest, ::testing::ValuesIn(kDistributionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The letter alone is not enough: a definition of kind "Summary Report" falls back to the stored
// cost, units and committed cost of the line.
TEST_F(CalcTest, LetterIOfAnotherKindIsNoDistribution) {
  const Distribution fixture;
  fixture.insert();
  const std::uint32_t limit = letterI().ofKind("Summary Report").insert().LimitID;
  const CalcCall call = calcLine(fixture.subcontract.recordId(), limit);
  ASSERT_TRUE(call.ok);
  const CalcResults expected{0, 0, 400, 5, 0, -1000, 400, 0, 250, 0, 0, 0};
  EXPECT_EQ(call.slots, expected);
}

}  // namespace
}  // namespace vltjc::testing
