// The paid versus unpaid invoices analysis over the small company of
// analysis_fixture.h, with payables invoices on J1's lines:
//   120 L A  budget 25,000.00: invoiced 6,000.00, paid 3,500.00 by check;
//   121 M B  budget 40,000.00: invoiced 10,000.00, paid 9,900.00 by check
//            and 100.00 without one (a credit, which pays nothing);
//   130 S A  budget 15,000.00: invoiced and paid 16,000.00, more than its
//            budget.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analysis_fixture.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/datetime.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/paid_unpaid.h"
#include "reports/analysis/paid_unpaid_figures.h"
#include "support/builders.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using namespace vlt::test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using vlt::operator""_d;

// Puts one invoice on a budget line and then its payments. An empty list leaves the invoice
// unpaid, and a check number of 0 stands for a payment without a check. Invoice and payments share
// period 2.
void invoiced(const BudgetLineBuilder& line, vlt::Decimal amount, std::initializer_list<std::pair<vlt::Decimal, std::uint32_t>> payments) {
  // The invoice has to be inserted first, because the payments refer to the id that comes back
  // with the stored record.
  const std::uint32_t invoice =
      anAPInvoice("S", line).amount(amount).dated(vlt::date(2, 10, 2024)).inPeriod(2).insert().InvoiceID;
  for (const auto& [paid, check] : payments)
    anAPPayment(invoice).paid(paid).dated(vlt::date(2, 20, 2024)).inPeriod(2).check(check).insert();
}

// GoogleTest builds a new fixture object for each test, so the constructor gives each of them the
// same three invoices, on top of what the base class sets up.
class PaidUnpaidTest : public AnalysisTest {
 protected:
  PaidUnpaidTest() {
    invoiced(aBudgetLine("J1", "120", "L", "A"), 6000_d, {{3500_d, 201}});
    // Of the 10,000.00 only the 9,900.00 paid by check counts as paid, so 100.00 stays open on
    // this invoice.
    invoiced(aBudgetLine("J1", "121", "M", "B"), 10000_d, {{9900_d, 202}, {100_d, 0}});
    invoiced(aBudgetLine("J1", "130", "S", "A"), 16000_d, {{16000_d, 203}});
  }

  // The options come by value and their body is replaced here, so callers need to give only the
  // limits, such as a job list.
  Printed printPaid(const std::function<void(JCLimitsRecord&)>& change = {}, PrintOptions options = {}) {
    options.body = paidUnpaidBody;
    return print(savedAnalysis('I', change), options);
  }
  Printed printJ1(const std::function<void(JCLimitsRecord&)>& change = {}) {
    return printPaid(
        [&](JCLimitsRecord& d) {
          // Set before the caller's change runs, so that a test may still override it.
          d.SELECTEDJOBS = 2;
          // The default is an empty function, and calling one throws std::bad_function_call.
          if (change) change(d);
        },
        {.jobList = {"J1"}});
  }
};

const std::vector<std::string> kAlphaPaid{
    "J1 Alpha Tower",
    "120 L A Work 120L 25 000.00 25 000.00 6 000.00 20 19 000.00 3 500.00 14 2 500.00 21 500.00",
    "Earthwork and Excava Subtotal: 25 000.00 25 000.00 6 000.00 20 19 000.00 3 500.00 14 2 500.00 21 500.00",
    "121 M B Work 121M 40 000.00 40 000.00 10 000.00 25 30 000.00 9 900.00 25 100.00 30 100.00",
    "121 Series Subtotal: 40 000.00 40 000.00 10 000.00 25 30 000.00 9 900.00 25 100.00 30 100.00",
    "Earthwork and Excava Subtotal: 65 000.00 65 000.00 16 000.00 23 49 000.00 13 400.00 21 2 600.00 51 600.00",
    // Paid beyond its budget: no balance left to pay, never a negative one.
    "130 S A Work 130S 15 000.00 15 000.00 16 000.00 80 -1 000.00 16 000.00 107 0.00 0.00",
    "Concrete Subtotal: 15 000.00 15 000.00 16 000.00 80 -1 000.00 16 000.00 107 0.00 0.00",
    "Concrete Subtotal: 15 000.00 15 000.00 16 000.00 80 -1 000.00 16 000.00 107 0.00 0.00",
    "Labor Subtotal: 25 000.00 25 000.00 6 000.00 19 000.00 3 500.00 2 500.00 21 500.00",
    "Material Subtotal: 40 000.00 40 000.00 10 000.00 30 000.00 9 900.00 100.00 30 100.00",
    "Subcontract Subtotal: 15 000.00 15 000.00 16 000.00 -1 000.00 16 000.00 0.00 0.00",
    "Alpha Tower Job Totals: 80 000.00 80 000.00 32 000.00 36 48 000.00 29 400.00 37 2 600.00 51 600.00"};

TEST_F(PaidUnpaidTest, EachLineSetsWhatWasInvoicedAgainstWhatIsPaid) {
  const Printed printed = printJ1([](JCLimitsRecord& d) { d.COSTTYPESUMMARY = 1; });
  EXPECT_TRUE(printed.completed);
  EXPECT_THAT(printed.body(), ::testing::ElementsAreArray(kAlphaPaid));
  // The export holds the same figures as the printed row, split by tabs and with commas between
  // the thousands.
  EXPECT_THAT(printed.rows, Contains("120 L A\tWork 120L\t25,000.00\t25,000.00\t6,000.00\t20\t19,000.00\t3,500.00\t14\t"
                                     "2,500.00\t21,500.00"));
  // A cost type's row has no percents: nine cells.
  EXPECT_THAT(printed.rows, Contains("\tSubcontract Subtotal:\t15,000.00\t15,000.00\t16,000.00\t-1,000.00\t16,000.00\t"
                                     "0.00\t0.00"));
}

TEST_F(PaidUnpaidTest, AnUnpaidInvoiceLeavesItsWholeAmountToPay) {
  // No payments at all: paid is zero, the whole 1,500.00 stays to pay, and the last balance is
  // still the full budget, while the invoiced percent is 1,500 / 10,000 = 15.
  invoiced(aBudgetLine("J2", "200", "L", ""), 1500_d, {});
  const Printed printed = printPaid([](JCLimitsRecord& d) {
    d.SELECTEDJOBS = 2;
  }, {.jobList = {"J2"}});
  EXPECT_THAT(printed.body(),
              Contains("200 L Work 200L 10 000.00 10 000.00 1 500.00 15 8 500.00 0.00 0 1 500.00 10 000.00"));
}

// OVER needs all of it at once: type S, no vendor, 100 percent and a positive amount. The S cases
// that miss part of this fall back to VENDOR. A labor line goes by its vendor alone, VENDOR with
// one and UNITS without.
TEST_F(PaidUnpaidTest, ALinePrintsInTheBandItsTypeCompletionAndVendorChoose) {
  struct Case {
    const char* type;
    std::uint32_t vendor;
    double percent, seventh;
    std::string_view band;
  } const cases[] = {
      {"S", 0, 100, 5000, "OVER"},   {"S", 7, 100, 0, "VENDOR"}, {"S", 0, 99, 5000, "VENDOR"},
      {"S", 0, 100, -10, "VENDOR"}, {"L", 7, 100, 5000, "VENDOR"}, {"L", 0, 100, 5000, "UNITS"},
  };
  const JCLimitsRecord definition = newAnalysisDefinition("ABC");
  for (const Case& c : cases) {
    // A new body for each case, so that nothing taken from the line before can influence the band.
    const std::unique_ptr<AnalysisReportBody> body = paidUnpaidBody();
    AnalysisState state;
    state.definition = &definition;
    state.line.CostType = c.type;
    state.line.VendorNo = c.vendor;
    // Starts with all slots at zero, so the two set below are the only figures the choice can rest
    // on.
    CalcResults slots{};
    slots[line_slot::Percent] = c.percent;
    slots[line_slot::OverUnderToDate] = c.seventh;
    // The order matters: the line is taken with its figures and added before its band is asked
    // for, and a refused line ends the test.
    ASSERT_TRUE(body->takeLine(state, slots));
    body->addLine(state);
    EXPECT_EQ(body->lineBand(state), c.band) << c.type << " " << c.percent << " " << c.seventh;
  }
}

TEST_F(PaidUnpaidTest, SummaryLevelTotalsWhatDetailLevelTotals) {
  const auto withoutLines = [](const std::vector<std::string>& rows) {
    std::vector<std::string> kept;
    // A budget line's row starts with a digit and has a space after its three-digit code, as in
    // "120 L A Work". "121 Series Subtotal" looks the same, so rows with "Subtotal" are kept. The
    // length is tested first so that row[3] exists.
    for (const std::string& row : rows)
      if (!(row.size() > 4 && std::isdigit(static_cast<unsigned char>(row[0])) && row[3] == ' ' &&
            row.find("Subtotal") == std::string::npos))
        kept.push_back(row);
    return kept;
  };
  for (const char order : {'N', 'G'}) {
    // Returns the change for one level. The inner lambda copies order and level, since the
    // parameter is gone by the time the change runs.
    const auto options = [order](char level) {
      return [order, level](JCLimitsRecord& d) {
        d.PRINTORDER = order;
        d.DETAILSUMMARY = std::string(1, level);
        d.COSTTYPESUMMARY = 1;
      };
    };
    const std::vector<std::string> detail = printPaid(options('D')).body();
    const std::vector<std::string> summary = printPaid(options('S')).body();
    // Makes sure that the summary really dropped rows before the two are compared.
    ASSERT_LT(summary.size(), detail.size());
    EXPECT_EQ(summary, withoutLines(detail)) << order;
  }
}

TEST_F(PaidUnpaidTest, AGroupCodeSubtotalShowsItsOwnPercents) {
  // Percents come from the group's sums: 22,000 / 50,000 = 44 and 19,500 / 40,000 = 49. The last
  // balance is again the sum of the lines' own, 21,500 + 0, not 40,000 - 19,500.
  const Printed printed = printJ1([](JCLimitsRecord& d) { d.PRINTORDER = 'G'; });
  // Group A: 120 and 130 invoiced 22,000.00 of 50,000.00 projected, paid
  // 19,500.00 of 40,000.00; not the last line's 80 %.
  EXPECT_THAT(printed.body(),
              Contains("Group A Total: 40 000.00 40 000.00 22 000.00 44 18 000.00 19 500.00 49 2 500.00 21 500.00"));
}

TEST_F(PaidUnpaidTest, TheRunsActualGrossProfitStandsOnTheLinesStoredCost) {
  const Printed printed = printPaid([](JCLimitsRecord& d) { d.CRJOURNAL = 1; });
  // Billed 60,000.00 less the stored 47,000.00, beside the invoiced
  // 32,000.00 of "Total Costs:".
  EXPECT_THAT(printed.rows, Contains("\tTotal Change Orders(0):\t0.00\t\tBudget:\t90,000.00\t\tTotal Costs:\t32,000.00\t\t"
                                     "Projected Costs:\t100,000.00"));
  // Three profits side by side: contract less budget 150,000 - 90,000, billed less stored cost
  // 60,000 - 47,000, and contract less projected costs 150,000 - 100,000.
  EXPECT_THAT(printed.rows, Contains("\tRevised Contract Totals:\t150,000.00\t\tGross Profit:\t60,000.00\t\tGross Profit:\t"
                                     "13,000.00\t\tGross Profit:\t50,000.00"));
  // Taken on the stored cost as well: 13,000 / 47,000 = 27.66%. On the invoiced 32,000 it would be
  // 40.63%.
  EXPECT_THAT(printed.rows, Contains(HasSubstr("Profit % of Cost:\t27.66%")));
}

TEST_F(PaidUnpaidTest, EveryAmountRowHasElevenCellsButACostTypesNine) {
  // Adds a pending change order, so that the detail rows of change orders are among those whose
  // cells are counted.
  addChangeOrder("J1", "120LA", "CO3", "Pending", 300_d, vlt::date(3, 1, 2024));
  for (const char order : {'N', 'G'}) {
    const Printed printed = printPaid([order](JCLimitsRecord& d) {
      d.COSTTYPESUMMARY = 1;
      d.CHANGEORDERDETAIL = 1;
      d.PRINTORDER = order;
    });
    int costTypeRows = 0;
    // Starts at the fourth row, as the first three are not amount rows. Rows without a tab, which
    // have a single cell, are passed over as well.
    for (std::size_t i = 3; i < printed.rows.size(); ++i) {
      const std::string& row = printed.rows[i];
      if (row.find('\t') == std::string::npos) continue;
      // The caption alone is not enough, because group and series subtotals carry it too. A cost
      // type's row also starts with an empty cell followed by the type's name.
      const bool costType = row.find(" Subtotal:\t") != std::string::npos &&
                            (row.rfind("\tLabor", 0) == 0 || row.rfind("\tMaterial", 0) == 0 ||
                             row.rfind("\tSubcontract", 0) == 0);
      costTypeRows += costType;
      // Tabs stand between cells, so there is one fewer than cells: 8 for nine, 10 for eleven.
      EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), costType ? 8 : 10) << row;
    }
    // Three types for J1 and labor for J2. The fixed count also keeps the test from passing when
    // no such row was recognised.
    EXPECT_EQ(costTypeRows, 4) << order;
    // The order's row fills only two cells and is padded with empty ones to the full eleven.
    EXPECT_THAT(printed.rows, Contains("\t\t300.00\t\tC/O: CO3 Order CO3    Pending\t\t\t\t\t\t")) << order;
  }
}

}  // namespace
}  // namespace vltjc::testing
