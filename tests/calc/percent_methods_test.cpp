// The percent-complete methods, through both engines: each case is one
// budget line judged by JCCALC mode "D" and by JCCalcView, and both must
// give what a spreadsheet of the method's formulas gives.
//
// The spreadsheet is written here, apart from the code under test: each
// case carries its own formula for percent (P), projected cost (Y), the
// reported-percent slot and the percent with committed cost (PWC); one
// function then derives over/under, over/under to date and the rounded
// percent as a budget line's final figures do. Amounts are rounded to cents
// wherever the engine keeps one.
#include <cmath>
#include <functional>

#include "calc_fixture.h"

namespace vltjc::testing {
namespace {

using namespace vlt::test;
using namespace vlt::tables;

Decimal dec(double value) { return *Decimal::parse(fmt::format("{:.2f}", value)); }
double cents(double value) { return std::round(value * 100) / 100; }  // half away from zero
double whole(double value) { return std::round(value); }

struct LineIn {
  const char* type = "G";
  double budget = 0, unitBudget = 0;
  double cost = 0, units = 0, committed = 0;  // stored to date
  double reported = 0;                        // S, the field-reported percent
  double atCompletion = 0, toComplete = 0;    // the reported costs of methods 2 and 3
  double ledgerCost = 0, ledgerUnits = 0;     // posted in February 2024, within the range
};

enum class Definition {
  None,
  February,        // a date range: the ledger within it
  LetterD,         // an analysis of letter "D", no range
  ForceSubs,       // "Force Subcontracts" set, no range
  SummaryLetterD,  // letter "D" on another kind of definition
};

// The figures the formulas work on, as the spreadsheet's input columns.
struct Sheet {
  double N, U, B, UB, S, T, C;
  double storedCost;
  double atCompletion, toComplete;
  bool range;
  double mCost, mUnits, mB, mUB, mS;  // the material line of a labour line
};

struct Judged {
  double P, Y, reportedSlot, PWC;
  int flag;
};

using Formula = std::function<Judged(const Sheet&)>;

struct MethodCase {
  const char* name;
  int method;
  bool fieldReports;
  int tolerance;
  Definition definition;
  LineIn line;
  std::optional<LineIn> material;  // same job, code and group, type "M"
  Formula formula;
  Formula batchFormula = nullptr;  // where the batch judges otherwise
};
void PrintTo(const MethodCase& c, std::ostream* out) { *out << c.name; }

Sheet sheetOf(const MethodCase& c) {
  const LineIn& l = c.line;
  const bool range = c.definition == Definition::February;
  Sheet s{range ? l.ledgerCost : l.cost,
          range ? l.ledgerUnits : l.units,
          l.budget,
          l.unitBudget,
          l.reported,
          static_cast<double>(c.tolerance),
          range ? 0 : l.committed,
          l.cost,
          l.atCompletion,
          l.toComplete,
          range,
          0,
          0,
          0,
          0,
          0};
  if (c.material) {
    const LineIn& m = *c.material;
    s.mCost = range ? m.ledgerCost : m.cost;
    s.mUnits = range ? m.ledgerUnits : m.units;
    s.mB = m.budget;
    s.mUB = m.unitBudget;
    s.mS = m.reported;
  }
  return s;
}

// Over/under, over/under to date and the rounded percent of a budget line.
CalcResults finalSlots(const Sheet& s, const std::string& type, Judged j) {
  double P = std::max(j.P, 0.0);
  double pwc = std::max(j.PWC, 0.0);
  const double overUnder = cents(j.Y - s.B);
  double toDate = overUnder * P / 100;
  if (P == 0) toDate = s.N;
  if (s.range && P == 101 && (s.S != 0 || j.flag != 0)) toDate = overUnder;
  if (overUnder == 0) toDate = (s.range ? s.N : s.storedCost) - j.Y * P / 100;
  if (s.B == 0 && j.flag == 0) P = s.S;
  P = whole(P);
  if (s.C == 0) pwc = P;
  return {P,
          j.Y,
          s.N,
          s.U,
          j.reportedSlot,
          overUnder,
          cents(toDate),
          pwc,
          s.C,
          0,
          type == "L" ? s.N : 0,
          type == "B" ? s.N : 0};
}

// ---- the formulas -------------------------------------------------------------

Judged method2(const Sheet& s) {
  if (s.atCompletion == 0) return {0, 0, 0, 0, 2};
  return {s.N / s.atCompletion * 100, s.atCompletion, 0, (s.N + s.C) / s.atCompletion * 100, 2};
}
Judged method3(const Sheet& s) {
  const double Y = s.toComplete != 0 ? s.toComplete + s.N + s.C : s.B;
  return {s.N / Y * 100, Y, 0, (s.N + s.C) / Y * 100, 3};
}
// Case A, units against the unit budget: P raised to S, capped, Y = 100 N / P.
Judged unitsShare(const Sheet& s) {
  const double P = std::min(std::max(100 * s.U / s.UB, s.S), 100.0);
  const double Y = s.S == 100 ? s.storedCost : cents(100 * s.N / P);
  return {P, Y, s.S, P, 0};
}
// Case B or C, cost against the budget: P raised to S (other than "S" lines), capped, Y = 100 N / P.
Judged budgetShare(const Sheet& s) {
  const double P = std::min(std::max(100 * s.N / s.B, s.S), 100.0);
  return {P, cents(100 * s.N / P), s.S, P, 0};
}
// Case D: Y = B and P = S.
Judged budgetAndReported(const Sheet& s) { return {s.S, s.B, s.S, 0, 0}; }
// Labour within the tolerance of its material line (V = the material's share) takes V.
Judged followsMaterial(double V, const Sheet& s) {
  const double Y = cents(100 * s.N / V);
  return {V, Y, s.S, std::min(100.0, (s.N + s.C) * 100 / Y), 0};
}
// Field reports current, a subcontract judged by its cost against max(B, N).
Judged subcontractByCost(const Sheet& s) {
  const double Y = std::max(s.B, s.N);
  return {std::max(100 * s.N / Y, s.S), Y, s.S, std::min(100.0, (s.N + s.C) * 100 / Y), 1};
}
// Field reports current, the reported percent standing: Y = 100 N' / S.
Judged reportedStands(double spent, const Sheet& s) {
  const double Y = cents(100 * spent / s.S);
  return {s.S, Y, s.S, std::min(100.0, 100 * spent / Y), 1};
}

const MethodCase kMethodCases[] = {
    // Method 2: the reported cost at completion; neither percent capped.
    {"m2_reported_cost",
     2,
     false,
     0,
     Definition::None,
     {.budget = 1200, .cost = 400, .committed = 100, .atCompletion = 1000},
     {},
     method2},
    {"m2_nothing_reported",
     2,
     false,
     0,
     Definition::None,
     {.budget = 1200, .cost = 400, .committed = 100},
     {},
     method2},
    {"m2_above_100", 2, false, 0, Definition::None, {.budget = 1200, .cost = 1500, .atCompletion = 1000}, {}, method2},
    // Method 3: the reported cost to complete on top of cost and committed cost.
    {"m3_additional_cost",
     3,
     false,
     0,
     Definition::None,
     {.budget = 1000, .cost = 400, .committed = 200, .toComplete = 600},
     {},
     method3},
    {"m3_budget_when_nothing_reported",
     3,
     false,
     0,
     Definition::None,
     {.budget = 1000, .cost = 400, .committed = 200},
     {},
     method3},

    // Method 1, case A: units against the unit budget.
    {"a_units_share",
     1,
     false,
     0,
     Definition::None,
     {.type = "E", .budget = 1000, .unitBudget = 100, .cost = 450, .units = 30},
     {},
     unitsShare},
    {"a_raised_to_reported",
     1,
     false,
     0,
     Definition::None,
     {.type = "E", .budget = 1000, .unitBudget = 100, .cost = 450, .units = 30, .reported = 40},
     {},
     unitsShare},
    {"a_capped_at_100",
     1,
     false,
     0,
     Definition::None,
     {.type = "E", .budget = 1000, .unitBudget = 100, .cost = 450, .units = 120},
     {},
     unitsShare},
    {"a_reported_complete_projects_stored_cost",
     1,
     false,
     0,
     Definition::None,
     {.type = "E", .budget = 1000, .unitBudget = 100, .cost = 600, .units = 50, .reported = 100},
     {},
     unitsShare},
    {"a_material_without_budget",
     1,
     false,
     0,
     Definition::None,
     {.type = "M", .unitBudget = 20, .cost = 500, .units = 10},
     {},
     [](const Sheet& s) {
       return Judged{100, s.storedCost, 0, 100, 0};
     }},
    {"a_material_without_budget_negative",
     1,
     false,
     0,
     Definition::None,
     {.type = "M", .unitBudget = 20, .cost = -50, .units = 10},
     {},
     [](const Sheet&) {
       return Judged{0, 0, 0, 0, 0};
     }},
    {"a_not_for_subcontracts",
     1,
     false,
     0,
     Definition::None,
     {.type = "S", .budget = 1000, .unitBudget = 100, .cost = 250, .units = 30},
     {},
     budgetShare},

    // Case B: within a range, the cost in it against the budget.
    {"b_range_share",
     1,
     false,
     0,
     Definition::February,
     {.budget = 1000, .cost = 999, .ledgerCost = 300},
     {},
     budgetShare},
    {"b_raised_to_reported",
     1,
     false,
     0,
     Definition::February,
     {.budget = 1000, .cost = 999, .reported = 50, .ledgerCost = 300},
     {},
     budgetShare},
    {"b_subcontract_raised_after_projection",
     1,
     false,
     0,
     Definition::February,
     {.type = "S", .budget = 1000, .reported = 50, .ledgerCost = 300},
     {},
     [](const Sheet& s) {
       return Judged{s.S, 1000, s.S, s.S, 0};
     }},
    {"b_subcontract_complete_over_budget",
     1,
     false,
     0,
     Definition::February,
     {.type = "S", .budget = 1000, .reported = 100, .ledgerCost = 1200},
     {},
     [](const Sheet& s) {
       return Judged{100, s.N, s.S, 100, 0};
     }},
    {"b_reported_complete_projects_cost",
     1,
     false,
     0,
     Definition::February,
     {.budget = 1000, .reported = 100, .ledgerCost = 600},
     {},
     [](const Sheet& s) {
       return Judged{100, s.N, s.S, 100, 0};
     }},

    // Case C: without a range, the stored cost against the budget.
    {"c_cost_share", 1, false, 0, Definition::None, {.budget = 1000, .cost = 250}, {}, budgetShare},
    {"c_raised_to_reported",
     1,
     false,
     0,
     Definition::None,
     {.budget = 1000, .cost = 250, .reported = 40},
     {},
     budgetShare},
    {"c_capped", 1, false, 0, Definition::None, {.budget = 1000, .cost = 1200}, {}, budgetShare},
    {"c_subcontract_raised_after_projection",
     1,
     false,
     0,
     Definition::None,
     {.type = "S", .budget = 1000, .cost = 250, .committed = 50, .reported = 40},
     {},
     [](const Sheet& s) {
       return Judged{s.S, 1000, s.S, 25, 0};
     }},
    {"c_letter_d_projects_cost_with_committed",
     1,
     false,
     0,
     Definition::LetterD,
     {.budget = 800, .cost = 300, .committed = 200, .reported = 70},
     {},
     [](const Sheet& s) {
       const double L = s.N + s.C;
       return Judged{s.S, cents(100 * L / s.S), s.S, s.S, 0};
     }},

    // Case D: neither units nor a budget to measure against.
    {"d_cost_without_budget",
     1,
     false,
     0,
     Definition::None,
     {.type = "E", .cost = 500},
     {},
     [](const Sheet& s) {
       return Judged{100, s.N, 0, 0, 0};
     }},
    {"d_budget_and_reported", 1, false, 0, Definition::None, {.budget = 500, .reported = 30}, {}, budgetAndReported},
    {"d_equipment_reported_keeps_projection",
     1,
     false,
     0,
     Definition::None,
     {.type = "E", .budget = 500, .reported = 30},
     {},
     [](const Sheet& s) {
       return Judged{s.S, 0, s.S, 0, 0};
     }},
    {"d_labour_takes_budget",
     1,
     false,
     0,
     Definition::None,
     {.type = "L", .budget = 500, .reported = 20},
     {},
     budgetAndReported},
    {"d_general_complete_keeps_projection",
     1,
     false,
     0,
     Definition::None,
     {.budget = 1000, .reported = 100},
     {},
     [](const Sheet& s) {
       return Judged{100, 0, s.S, 0, 0};
     }},
    {"d_material_beyond_complete_in_range_keeps_projection",
     1,
     false,
     0,
     Definition::February,
     {.type = "M", .budget = 1000, .reported = 101},
     {},
     [](const Sheet& s) {
       return Judged{101, 0, s.S, 0, 0};
     }},
    {"d_material_negative_without_budget",
     1,
     false,
     0,
     Definition::None,
     {.type = "M", .cost = -50},
     {},
     [](const Sheet&) {
       return Judged{0, 0, 0, 0, 0};
     }},

    // The material floor: F = B - B T / 100; a projection below F becomes B.
    {"floor_lifts_projection",
     1,
     false,
     10,
     Definition::None,
     {.type = "M", .budget = 1000, .cost = 500, .reported = 60},
     {},
     [](const Sheet& s) {
       const double F = s.B - s.B * s.T / 100;
       const double Y = cents(100 * s.N / s.S);
       return Judged{s.S, F > Y ? s.B : Y, s.S, s.S, 0};
     }},
    {"floor_outside_tolerance",
     1,
     false,
     20,
     Definition::None,
     {.type = "M", .budget = 1000, .cost = 500, .reported = 60},
     {},
     [](const Sheet& s) {
       const double F = s.B - s.B * s.T / 100;
       const double Y = cents(100 * s.N / s.S);
       return Judged{s.S, F > Y ? s.B : Y, s.S, s.S, 0};
     }},

    // Labour follows material: 50 % by units, material 55 % by cost.
    {"labour_follows_material_tolerance_10",
     1,
     false,
     10,
     Definition::None,
     {.type = "L", .budget = 1000, .unitBudget = 100, .cost = 400, .units = 50},
     LineIn{.type = "M", .budget = 1000, .cost = 550},
     [](const Sheet& s) { return followsMaterial(100 * s.mCost / s.mB, s); }},
    {"labour_keeps_its_own_tolerance_2",
     1,
     false,
     2,
     Definition::None,
     {.type = "L", .budget = 1000, .unitBudget = 100, .cost = 400, .units = 50},
     LineIn{.type = "M", .budget = 1000, .cost = 550},
     unitsShare},
    {"labour_follows_material_units",
     1,
     false,
     10,
     Definition::None,
     {.type = "L", .budget = 1000, .unitBudget = 100, .cost = 400, .units = 50, .committed = 100},
     LineIn{.type = "M", .budget = 1000, .unitBudget = 50, .cost = 550, .units = 30},
     [](const Sheet& s) { return followsMaterial(100 * s.mUnits / s.mUB, s); }},
    {"labour_follows_material_reported",
     1,
     false,
     10,
     Definition::None,
     {.type = "L", .budget = 1000, .unitBudget = 100, .cost = 400, .units = 50},
     LineIn{.type = "M", .budget = 1000, .cost = 550, .reported = 58},
     [](const Sheet& s) { return followsMaterial(s.mS, s); }},
    {"labour_follows_material_in_range",
     1,
     false,
     10,
     Definition::February,
     {.type = "L", .budget = 1000, .unitBudget = 100, .ledgerCost = 400, .ledgerUnits = 50},
     LineIn{.type = "M", .budget = 1000, .cost = 999, .ledgerCost = 550},
     [](const Sheet& s) { return followsMaterial(100 * s.mCost / s.mB, s); }},

    // The field-report form.
    {"fr_subcontract_by_cost",
     1,
     true,
     0,
     Definition::None,
     {.type = "S", .budget = 1000, .cost = 400, .committed = 100, .reported = 30},
     {},
     subcontractByCost},
    {"fr_subcontract_forced",
     1,
     true,
     0,
     Definition::ForceSubs,
     {.type = "S", .budget = 1000, .cost = 400, .committed = 100},
     {},
     [](const Sheet&) {
       return Judged{0, 0, 0, 0, 1};
     },
     subcontractByCost},  // the batch has no "Force Subcontracts"
    {"fr_never_reported_takes_plain_form",
     1,
     true,
     0,
     Definition::None,
     {.type = "E", .cost = 500},
     {},
     [](const Sheet& s) {
       return Judged{100, s.N, 0, 0, 1};
     }},
    {"fr_reported_percent_stands",
     1,
     true,
     0,
     Definition::None,
     {.budget = 1000, .cost = 300, .reported = 60},
     {},
     [](const Sheet& s) { return reportedStands(s.N, s); }},
    {"fr_reported_with_committed_for_letter_d",
     1,
     true,
     0,
     Definition::SummaryLetterD,
     {.budget = 1000, .cost = 300, .committed = 200, .reported = 60},
     {},
     [](const Sheet& s) { return reportedStands(s.N + s.C, s); }},
    {"fr_material_floor",
     1,
     true,
     10,
     Definition::None,
     {.type = "M", .budget = 1000, .cost = 300, .reported = 50},
     {},
     [](const Sheet& s) {
       Judged j = reportedStands(s.N, s);
       if (s.B - s.B * s.T / 100 > j.Y) j.Y = s.B;
       return j;
     }},
    {"fr_labour_without_budget",
     1,
     true,
     0,
     Definition::None,
     {.type = "L", .cost = 200, .reported = 40},
     {},
     [](const Sheet& s) {
       return Judged{100, s.N, s.S, 100, 1};
     }},
};

BudgetLineBuilder budgetLine(const LineIn& in) {
  return aBudgetLine("J1", "100", in.type)
      .withBudget(dec(in.budget))
      .withUnitBudget(dec(in.unitBudget))
      .withCostToDate(dec(in.cost))
      .withUnitsToDate(dec(in.units))
      .withCommitted(dec(in.committed))
      .withPercentComplete(in.reported)
      .withReportedCostAtCompletion(dec(in.atCompletion))
      .withReportedCostToComplete(dec(in.toComplete));
}

void insertWithLedger(const LineIn& in) {
  const BudgetLineBuilder line = budgetLine(in);
  line.insert();
  if (in.ledgerCost != 0 || in.ledgerUnits != 0)
    aLedgerLine(line).debit(dec(in.ledgerCost)).units(dec(in.ledgerUnits)).inJournal("A/P").on(day2024(2, 10)).insert();
}

std::optional<DefinitionBuilder> definitionOf(Definition kind) {
  switch (kind) {
    case Definition::None: return std::nullopt;
    case Definition::February: return aDefinition().dates(day2024(2, 1), day2024(2, 29));
    case Definition::LetterD: return aDefinition().letter('D');
    case Definition::ForceSubs: return aDefinition().with(&JCLimitsRecord::COMMITTEDCOSTSUMMARY, 1);
    case Definition::SummaryLetterD: return aDefinition().ofKind("Summary Report").letter('D');
  }
  return std::nullopt;
}

void expectSlots(const CalcResults& expected, const CalcResults& actual, const char* engine) {
  for (int slot : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11})
    EXPECT_NEAR(actual[slot], expected[slot], 1e-6) << engine << ", slot " << slot;
}

CalcResults rowSlots(const JCCalcRow& row) {
  return {row.Percent,
          row.Projected.value().toDouble(),
          row.Cost.value().toDouble(),
          row.Units.value().toDouble(),
          row.ReportedPercent,
          row.OverUnder.value().toDouble(),
          row.OverUnderToDate.value().toDouble(),
          row.PercentWithCommitted,
          row.Committed.value().toDouble(),
          0,
          row.LaborCost.value().toDouble(),
          row.BurdenCost.value().toDouble()};
}

class PercentMethodsTest : public CalcTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(PercentMethodsTest, BothEnginesFollowTheFormulas) {
  const MethodCase& c = GetParam();
  companySettings().method(c.method).tolerance(c.tolerance).insert();
  aJob("J1").insert();
  insertWithLedger(c.line);
  if (c.material) insertWithLedger(*c.material);
  std::optional<std::uint32_t> limit;
  JCLimits.clear();
  if (const std::optional<DefinitionBuilder> definition = definitionOf(c.definition)) {
    JCL = definition->insert();
    limit = JCL.LimitID;
  }
  const JCLimitsRecord definition = JCL;
  const std::optional<std::string_view> fieldReports =
      c.fieldReports ? std::optional<std::string_view>("1") : std::nullopt;

  const Sheet sheet = sheetOf(c);
  const std::string recordId = budgetLine(c.line).recordId();
  const CalcCall single = calcLine(recordId, limit, fieldReports);
  ASSERT_TRUE(single.ok);
  expectSlots(finalSlots(sheet, c.line.type, c.formula(sheet)), single.slots, "JCCALC");

  JCL = definition;  // the caller's definition, as the batch reads it
  ASSERT_TRUE(calcView(JobFilter::job("J1"), limit, fieldReports));
  const Formula& batch = c.batchFormula ? c.batchFormula : c.formula;
  expectSlots(finalSlots(sheet, c.line.type, batch(sheet)), rowSlots(queueRow("J1", recordId)), "JCCalcView");
  EXPECT_TRUE(boxes_.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PercentMethodsTest, ::testing::ValuesIn(kMethodCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Code "AB" type "L" looks for entry mask "ABM"; so does code "A" type "B"
// group "M". Labour follows only its own material line.
TEST_F(CalcTest, LabourNeverFollowsALineThatOnlySharesTheMaterialsEntryMask) {
  companySettings().method(1).tolerance(10).insert();
  aJob("J1").insert();
  const auto labour =
      aBudgetLine("J1", "AB", "L").withBudget(1000_d).withUnitBudget(100_d).withCostToDate(400_d).withUnitsToDate(50_d);
  labour.insert();
  aBudgetLine("J1", "A", "B", "M").withBudget(1000_d).withCostToDate(550_d).insert();
  JCLimits.clear();

  EXPECT_EQ(calcLine(labour.recordId()).slots[line_slot::Percent], 50);
  ASSERT_TRUE(calcView(JobFilter::job("J1")));
  EXPECT_EQ(queueRow("J1", labour.recordId()).Percent, 50);

  aBudgetLine("J1", "AB", "M").withBudget(1000_d).withCostToDate(550_d).insert();
  EXPECT_EQ(calcLine(labour.recordId()).slots[line_slot::Percent], 55);
  ASSERT_TRUE(calcView(JobFilter::job("J1")));
  EXPECT_EQ(queueRow("J1", labour.recordId()).Percent, 55);
}

}  // namespace
}  // namespace vltjc::testing
