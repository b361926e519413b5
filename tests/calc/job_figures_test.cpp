// Mode "H": a job's billed, received, retained and released figures, stored
// or rebuilt from its ledger lines and receivables invoices within a range.
#include <functional>

#include "calc_fixture.h"

namespace vltjc::testing {
namespace {

using namespace vlt::test;
using namespace vlt::tables;

// The stored totals of the job differ from every rebuilt figure except the released 100, so a case
// shows which path was taken.
struct Billings {
  void insert() const {
    aJob("J2").withBilled(5000_d).withReceived(3000_d).withRetained(500_d).withRetentionReleased(100_d).insert();
    // Four lines below name this invoice, so a range that includes it gives 4 x 100 = 400 retained
    // and 4 x (20 + 5) = 100 released.
    const std::uint32_t february =
        anARInvoice("J2").dated(day2024(2, 5)).inPeriod(2).withRetention(100_d, 20_d, 5_d).insert().InvoiceID;
    const std::uint32_t voided =
        anARInvoice("J2").dated(day2024(2, 6)).inPeriod(2).withRetention(70_d, 0_d, 0_d).voided().insert().InvoiceID;
    // Its date and period lie outside the tested ranges, which keeps out the 123 line naming it
    // although that line is itself from February.
    const std::uint32_t lastYear =
        anARInvoice("J2").dated(vlt::date(1, 10, 2023)).inPeriod(1).withRetention(90_d, 0_d, 0_d).insert().InvoiceID;

    // Credits raise a figure and debits lower it. The calls below add to the returned builder, so
    // a later setting replaces what is set here.
    const auto income = [](const Decimal& amount, bool credit, int month, int day, int period) {
      LedgerLineBuilder line = anIncomeLine("J2").on(day2024(month, day)).inPeriod(period);
      return credit ? line.credit(amount) : line.debit(amount);
    };
    // The invoice of a line decides for it; its retention counts for every line naming it.
    income(1000_d, true, 2, 5, 2).forInvoice(february).insert();
    income(400_d, true, 2, 20, 2).forInvoice(february).inJournal("C/R").insert();
    // Booked in March but tied to the February invoice: it counts as received for February dates
    // and is absent from the case of period 3 alone.
    income(60_d, true, 3, 2, 3).forInvoice(february).inJournal("C/R").insert();
    // Its 999 is in neither billed nor received, yet it is the fourth line to bring in the
    // invoice's retention.
    income(999_d, false, 2, 12, 2).forInvoice(february).inJournal("J/C").with(&GLTransRecord::CostCode, "100").insert();
    income(700_d, true, 2, 6, 2).forInvoice(voided).insert();
    income(123_d, true, 2, 19, 2).forInvoice(lastYear).insert();
    // Without an invoice (or naming one that does not exist) the line's own date and period decide.
    income(300_d, true, 3, 1, 3).insert();
    income(50_d, false, 2, 10, 2).insert();
    income(30_d, false, 2, 11, 2).inJournal("C/R").insert();
    income(200_d, true, 2, 15, 2).forInvoice(9999).insert();
    // Unposted lines count here. Billed for February is 1000 - 50 + 200 + 80 + 10 + 5 = 1245, and
    // periods 2 to 3 add the 300 of March.
    income(80_d, true, 2, 16, 2).unposted().insert();
    income(10_d, true, 2, 17, 2).asBilling().with(&GLTransRecord::CostCode, "100").insert();
    income(5_d, true, 2, 18, 2).with(&GLTransRecord::CostCode, "").insert();
    // With a blank credit/debit mark a cash receipt still adds, so received is 400 + 60 - 30 + 7 =
    // 437, while the 9 on the next line adds nothing to billed.
    income(7_d, true, 2, 21, 2).inJournal("C/R").with(&GLTransRecord::CreditDebit, "").insert();
    income(9_d, true, 2, 21, 2).with(&GLTransRecord::CreditDebit, "").insert();
    // Lines that never count.
    income(44_d, true, 2, 19, 2).inJournal("J/C").insert();
    income(999_d, true, 2, 13, 2).inSubsidiary("X").insert();
    income(888_d, true, 2, 14, 2).with(&GLTransRecord::CostCode, "100").insert();
    anIncomeLine("J3").credit(1_d).on(day2024(2, 5)).inPeriod(2).insert();
  }
};

struct JobCase {
  const char* name;
  // An empty optional means the job is calculated with no definition at all, which is a different
  // path from a definition without a range.
  std::function<std::optional<DefinitionBuilder>()> definition;
  double billed, received, retained, released;
};
void PrintTo(const JobCase& c, std::ostream* out) { *out << c.name; }

// Where dates and periods are both given a line must satisfy both: from February 1 on and in
// period 3, only the 300 remains.
const JobCase kJobCases[] = {
    {"stored", [] { return std::optional<DefinitionBuilder>(); }, 5000, 3000, 500, 100},
    {"definition_without_range", [] { return std::optional(aDefinition()); }, 5000, 3000, 500, 100},
    {"dates", [] { return std::optional(aDefinition().dates(day2024(2, 1), day2024(2, 29))); }, 1245, 437, 400, 100},
    {"periods", [] { return std::optional(aDefinition().periods(2, 3)); }, 1545, 437, 400, 100},
    {"one_late_period", [] { return std::optional(aDefinition().periods(3, 3)); }, 300, 0, 0, 0},
    {"dates_and_periods", [] { return std::optional(aDefinition().dates(day2024(2, 1), 0).periods(3, 3)); }, 300, 0, 0,
     0},
};

class JobFiguresTest : public CalcTest, public ::testing::WithParamInterface<JobCase> {};

TEST_P(JobFiguresTest, FillsTheFourSlots) {
  const JobCase& c = GetParam();
  Billings{}.insert();
  std::optional<std::uint32_t> limit;
  if (const auto definition = c.definition()) limit = definition->insert().LimitID;

  const CalcCall call = calcJob("J2", limit);
  ASSERT_TRUE(call.ok);
  EXPECT_EQ(call.slots[job_slot::Billed], c.billed);
  EXPECT_EQ(call.slots[job_slot::Received], c.received);
  EXPECT_EQ(call.slots[job_slot::Retained], c.retained);
  EXPECT_EQ(call.slots[job_slot::Released], c.released);

  // Reads the job back from the table, so the check sees what is stored and not what the
  // calculation left in the buffer.
  JCH.JobID = "J2";
  ASSERT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0);
  EXPECT_EQ(JCH.Billed.value(), 5000_d);  // the stored totals are never changed
}

INSTANTIATE_TEST_SUITE_P(Paths, JobFiguresTest, ::testing::ValuesIn(kJobCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vltjc::testing
