// The work-in-progress listings' figures worked by hand: margins, the
// split of ledger amounts by period, the periods themselves, and the order
// of jobs, classes and totals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/runtime/datetime.h"
#include "reports/wip/listing_figures.h"
#include "reports/wip/listing_lines.h"
#include "reports/wip/listing_periods.h"

namespace vltjc::test {
namespace {

using ::testing::ElementsAre;
using vlt::Decimal;
using vlt::operator""_d;

// A job of the hand-worked fixture: its contract, budget by type
// (L M S E G B), billed and cost by type.
ListingJob handJob(std::string id, std::string classification, Decimal contract,
                   std::array<Decimal, kListingCostTypes> budget, Decimal billed,
                   std::array<Decimal, kListingCostTypes> cost, Decimal otherTypeCost = 0_d) {
  ListingJob job;
  job.jobId = std::move(id);
  job.jobName = "Name " + job.jobId;
  job.classification = std::move(classification);
  job.figures.contract = contract;
  job.figures.billed = billed;
  job.figures.budget = budget;
  job.figures.cost = cost;
  // The total starts from the cost of types outside the six, which has no slot in the array, and
  // then takes in the six. For J1 that is 1,000 + 44,000 = 45,000.
  job.figures.totalCost = otherTypeCost;
  for (const Decimal& c : cost) job.figures.totalCost += c;
  job.figures.store();
  return job;
}

// Two classes, three jobs, all six types and a line of letter "X" (its cost
// counts in the total only).
std::vector<ListingJob> handFixture() {
  // Tests reach these jobs by position and overwrite their names and classes, so the order must
  // stay. Roads stands before Bridges on purpose of the check: a grouped listing has to sort the
  // classes to pass.
  return {
      // contract 100,000, budget 80,000 -> 20.00 %; billed 50,000, cost 45,000
      // -> 10.00 %
      handJob("J1", "Roads", 100000_d, {30000_d, 20000_d, 10000_d, 8000_d, 7000_d, 5000_d}, 50000_d,
              {15000_d, 10000_d, 8000_d, 5000_d, 4000_d, 2000_d}, 1000_d),
      // nothing contracted, nothing billed: no margin either way
      handJob("J2", "Roads", 0_d, {1000_d, 0_d, 0_d, 0_d, 0_d, 0_d}, 0_d, {500_d, 0_d, 0_d, 0_d, 0_d, 0_d}),
      // a loss: budget above contract, cost above billing
      handJob("J3", "Bridges", 40000_d, {10000_d, 20000_d, 20000_d, 0_d, 0_d, 0_d}, 20000_d,
              {5000_d, 10000_d, 15000_d, 0_d, 0_d, 0_d}),
  };
}

TEST(ListingMargins, JobsClassesAndGrandFromTheirOwnSums) {
  std::vector<ListingJob> jobs = handFixture();
  const std::vector<ListingLine> lines = listingLines(jobs, {ListingKind::Standard, true, false});
  // Two headings, three jobs, two class totals and one grand total make eight. The check must stop
  // the test on a mismatch, because the loop below uses the same index into both lists.
  ASSERT_EQ(lines.size(), 8u);
  struct Expect {
    ListingLineKind kind;
    std::string caption;
    Decimal budget, est, cost, act, difference;
  };
  // Class and grand percents come from summed amounts, not from averaging the jobs: Roads has
  // 100,000 - 81,000 = 19,000, or 19 %, where the mean of J1's 20 % and J2's 0 % would be 10 %.
  // The difference is billed less cost, so Bridges shows 20,000 - 30,000 = -10,000.
  const std::vector<Expect> expected{
      {ListingLineKind::ClassHeading, "Classification: Bridges", 0_d, 0_d, 0_d, 0_d, 0_d},
      {ListingLineKind::Job, "", 50000_d, -25_d, 30000_d, -50_d, -10000_d},
      {ListingLineKind::ClassTotals, "Totals for Classification: Bridges", 50000_d, -25_d, 30000_d, -50_d, -10000_d},
      {ListingLineKind::ClassHeading, "Classification: Roads", 0_d, 0_d, 0_d, 0_d, 0_d},
      {ListingLineKind::Job, "", 80000_d, 20_d, 45000_d, 10_d, 5000_d},
      {ListingLineKind::Job, "", 1000_d, 0_d, 500_d, 0_d, -500_d},
      // 81,000 of 100,000; 45,500 of 50,000
      {ListingLineKind::ClassTotals, "Totals for Classification: Roads", 81000_d, 19_d, 45500_d, 9_d, 4500_d},
      // 131,000 of 140,000 = 6.43 %; 75,500 of 70,000 = -7.86 %
      {ListingLineKind::GrandTotals, "", 131000_d, 6.43_d, 75500_d, -7.86_d, -5500_d},
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    const ListingLine& line = lines[i];
    EXPECT_EQ(line.kind, expected[i].kind);
    EXPECT_EQ(line.caption, expected[i].caption);
    // Headings are checked for kind and caption only; the zeros in their expected rows just fill
    // the fields.
    if (line.kind == ListingLineKind::ClassHeading) continue;
    EXPECT_EQ(line.figures.totalBudget(), expected[i].budget);
    EXPECT_EQ(line.figures.estimatedPercent(), expected[i].est);
    EXPECT_EQ(line.figures.totalCost, expected[i].cost);
    EXPECT_EQ(line.figures.actualPercent(), expected[i].act);
    EXPECT_EQ(line.figures.difference(), expected[i].difference);
  }
  // The "X" line counts in J1's total cost only: its six types sum to 44,000.
  EXPECT_EQ(lines[4].figures.month.total(), 0_d);
  // Index 4 is J1: the Bridges block takes 0 to 2 and the Roads heading 3.
  Decimal types;
  for (const Decimal& c : lines[4].figures.cost) types += c;
  EXPECT_EQ(types, 44000_d);
}

TEST(ListingMargins, PercentsAreRoundedHalfAwayFromZeroAndMayBeLarge) {
  // The cost or budget is the first argument and the base the second: (3 - 2) / 3 gives 33.33 %.
  EXPECT_EQ(listingMargin(2_d, 3_d), 33.33_d);
  // (0.06 - 1) / 0.06 is -15.66667, hence -1,566.67 % at two places.
  EXPECT_EQ(listingMargin(1_d, 0.06_d), -1566.67_d);
  // A zero base cannot be divided by, so the margin is 0 even though there is a cost of 5.
  EXPECT_EQ(listingMargin(5_d, 0_d), 0_d);
  EXPECT_EQ(listingMargin(1000000_d, 0.01_d), -9999999900_d) << "a tiny billing overflows no 7-digit field";
}

TEST(ListingOrder, UngroupedByNameAndCustomClassCaptions) {
  std::vector<ListingJob> jobs = handFixture();
  // The new names run against the job numbers, so sorting by number would give J1, J2, J3 and
  // fail.
  jobs[0].jobName = "Zeta";
  jobs[1].jobName = "Alpha";
  jobs[2].jobName = "Mid";
  jobs[1].classification = "";
  std::vector<std::string> order;
  // Without grouping there are no heading or class lines. The grand total is the one line with no
  // job, and "T" marks it.
  for (const ListingLine& line : listingLines(jobs, {ListingKind::Standard, false, true}))
    order.push_back(line.job ? line.job->jobId : "T");
  EXPECT_THAT(order, ElementsAre("J2", "J3", "J1", "T"));

  // A custom heading is the bare class name and its totals line puts the name first. The first
  // empty text is therefore the blank class's heading, while the last is the grand total, which
  // has no caption.
  std::vector<std::string> custom;
  for (const ListingLine& line : listingLines(jobs, {ListingKind::Custom, true, false}))
    custom.push_back(line.job ? line.job->jobId : line.caption);
  // A blank class sorts first and totals as " Totals:".
  EXPECT_THAT(custom, ElementsAre("", "J2", " Totals:", "Bridges", "J3", "Bridges Totals:", "Roads", "J1",
                                  "Roads Totals:", ""));

  std::vector<ListingJob> none;
  // With no jobs, even the grand total line is left out.
  EXPECT_TRUE(listingLines(none, {ListingKind::Standard, true, false}).empty());
}

TEST(ListingOrder, StandardClassCaptionIsCutToForty) {
  std::vector<ListingJob> jobs{handJob("J1", "Commercial Renovation", 1_d, {}, 1_d, {})};
  const std::vector<ListingLine> lines = listingLines(jobs, {ListingKind::Standard, true, false});
  EXPECT_EQ(lines[0].caption, "Classification: Commercial Renovation");
  // "Totals for Classification: " takes 27 characters, which leaves 13 of the class name. The
  // heading above has 37 in all and fits whole.
  EXPECT_EQ(lines[2].caption, "Totals for Classification: Commercial Re");
  EXPECT_EQ(jobs[0].title(), "J1 - Name J1    ");
}

// ---- the split of ledger amounts by period --------------------------------

TEST(ListingLedgerSplit, SelectionThreeToFiveYearFromOne) {
  // Each bucket applies its own bound, so a row may land in several or in one. Period 4 (16) goes
  // into the total and the year, periods 1 and 2 (2 and 4) into the year alone, and period 0 (1),
  // before the year start, into prior alone. Only period 5 is the month.
  const ListingPeriods periods{.current = 5, .yearStart = 1, .totalFrom = 3};
  ListingFigures f;
  for (std::int64_t period = 0; period <= 6; ++period)
    addLedgerRow(f, periods, {.period = period, .amount = Decimal(1 << period), .quantity = 1_d, .costType = "L"});
  // Periods are weighted 1, 2, 4 ... 64 so each sum names its periods.
  EXPECT_EQ(f.cost[0], 8_d + 16_d + 32_d + 64_d)
      << "the total takes what reached it; later periods are the gathering's "
         "to leave out";
  EXPECT_EQ(f.year.cost[0], 2_d + 4_d + 8_d + 16_d + 32_d + 64_d);
  EXPECT_EQ(f.month.cost[0], 32_d);
  EXPECT_EQ(f.prior.cost[0], 1_d);
  // Hours follow the same bounds as cost: one each for periods 3 to 6 in the total.
  EXPECT_EQ(f.hours, 4_d);
  EXPECT_EQ(f.month.hours, 1_d);
  EXPECT_EQ(f.prior.hours, 1_d);
}

TEST(ListingLedgerSplit, IncomeRowsTakeTheirAmountOffBilledAndReceived) {
  // The total begins at period 1 but the year at 2, so the period 1 invoice counts both in the
  // billed total and in prior.
  const ListingPeriods periods{.current = 4, .yearStart = 2, .totalFrom = 1};
  ListingFigures f;
  f.billed = 1000_d;  // the job's billed amount, which the income rows adjust
  struct Row {
    std::int64_t period;
    Decimal amount;
    std::string_view journal, type;
    bool income;
  };
  // Income rows carry negative amounts, and taking them off raises the figure. The journal picks
  // the target: S/J goes to billed, C/R to received.
  for (const Row& r : {Row{4, -300_d, "S/J", "", true}, Row{1, -200_d, "S/J", "", true},
                       Row{3, -150_d, "C/R", "", true}, Row{4, 50_d, "G/J", "", true},  // another journal: nowhere
                       Row{4, 70_d, "J/C", "X", false}, Row{4, 80_d, "J/C", "B", false}})
    addLedgerRow(
        f, periods,
        {.period = r.period, .amount = r.amount, .costType = r.type, .journal = r.journal, .incomeCode = r.income});
  // 1,000 - (-300) - (-200) = 1,500. The opening 1,000 belongs to the total alone; month, year and
  // prior hold just what the rows bring.
  EXPECT_EQ(f.billed, 1500_d);
  EXPECT_EQ(f.month.billed, 300_d);
  EXPECT_EQ(f.year.billed, 300_d);
  EXPECT_EQ(f.prior.billed, 200_d);
  EXPECT_EQ(f.received, 150_d);
  EXPECT_EQ(f.year.received, 150_d);
  EXPECT_EQ(f.month.received, 0_d);
  EXPECT_EQ(f.totalCost, 80_d) << "a letter outside the six counts nowhere in ledger mode";
  EXPECT_EQ(f.month.total(), 80_d);
  // Month billed 300 less month cost 80; the X row's 70 is in neither.
  EXPECT_EQ(f.month.difference(), 220_d);
}

TEST(ListingLedgerSplit, UnpostedAmountsAreNeverPrior) {
  ListingFigures f;
  // The index 0 is the slot in the cost array, the same one that letter "L" fills above, and the
  // last argument is hours. No period is passed: the amount goes into the total, the year and the
  // month together.
  addUnposted(f, ListingUnposted::Cost, 100_d, 0, 8_d);
  // Without a type slot the amount reaches the total cost only, which gives 140 against 100 in the
  // slot.
  addUnposted(f, ListingUnposted::Cost, 40_d, std::nullopt);
  addUnposted(f, ListingUnposted::Billed, 300_d);
  addUnposted(f, ListingUnposted::Received, 120_d);
  EXPECT_EQ(f.totalCost, 140_d);
  EXPECT_EQ(f.cost[0], 100_d);
  EXPECT_EQ(f.year.cost[0], 100_d);
  EXPECT_EQ(f.month.cost[0], 100_d);
  EXPECT_EQ(f.month.hours, 8_d);
  EXPECT_EQ(f.month.billed, 300_d);
  EXPECT_EQ(f.year.received, 120_d);
  EXPECT_EQ(f.prior.total(), 0_d);
  EXPECT_EQ(f.prior.billed, 0_d);
}

// ---- current period and year start ---------------------------------------

// Twelve periods of 2026, one a month, 1 to closedUpTo closed. Period 0 is
// the opening balance, dated in December 2025, closed with them.
std::vector<FiscalPeriodRow> twelvePeriods(std::int64_t closedUpTo = 3) {
  // Passing 0 leaves even the opening period open, which the case with no closed period before the
  // current one relies on.
  std::vector<FiscalPeriodRow> rows{{0, vlt::date(12, 1, 2025), closedUpTo > 0}};
  for (int m = 1; m <= 12; ++m) rows.push_back({m, vlt::date(m, 1, 2026), m <= closedUpTo});
  return rows;
}

TEST(ListingPeriods, CurrentPeriodAndYearStart) {
  struct Case {
    const char* what;
    std::vector<FiscalPeriodRow> rows;
    ListingPeriodChoice choice;
    std::int64_t current, yearStart, totalFrom;
  };
  // By mid-June period 6 has begun and period 7 has not, so "the last dated by today" is 6.
  const std::int32_t june = vlt::date(6, 15, 2026);
  // A selection decides the current period by its "To" end, and by the highest period on file if
  // that end is open. Otherwise it is this month's period while open, then the company's if on
  // file, then the last one begun. A fiscal year starts after the last closed period before the
  // current one: with 0 to 5 closed and 5 current, that is 4 + 1 = 5. The total starts at the
  // selection's "From", or at 1 without a selection.
  const std::vector<Case> cases{
      {"open period of today's month, calendar year", twelvePeriods(), {.today = june}, 6, 1, 1},
      {"fiscal year: after the last closed period", twelvePeriods(), {.fiscalYear = true, .today = june}, 6, 4, 1},
      {"fiscal year, none closed before: from 0", twelvePeriods(0), {.fiscalYear = true, .today = june}, 6, 0, 1},
      {"selection 3 to 5", twelvePeriods(), {.selected = NumberRange{3, 5}, .today = june}, 5, 1, 3},
      {"fiscal year with the current period closed: it stays in its year",
       twelvePeriods(5),
       {.selected = NumberRange{3, 5}, .fiscalYear = true, .today = june},
       5,
       5,
       3},
      {"open To: the highest period on file",
       twelvePeriods(),
       {.selected = NumberRange{2, std::nullopt}, .today = june},
       12,
       1,
       2},
      {"this month closed: the company's current period",
       twelvePeriods(6),
       {.companyCurrent = 7, .today = june},
       7,
       1,
       1},
      {"this month closed, no company period: the last dated by today", twelvePeriods(6), {.today = june}, 6, 1, 1},
      {"company period not on file: the last dated by today",
       twelvePeriods(6),
       {.companyCurrent = 40, .today = june},
       6,
       1,
       1},
      {"no periods at all", {}, {.today = june}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ListingPeriods p = listingPeriods(c.rows, c.choice);
    EXPECT_EQ(p.current, c.current);
    EXPECT_EQ(p.yearStart, c.yearStart);
    EXPECT_EQ(p.totalFrom, c.totalFrom);
  }
}

}  // namespace
}  // namespace vltjc::test
