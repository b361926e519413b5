/*
 * Works out the derived figures of a job's line, decides which mismatch marks the line carries,
 * and sums jobs into a group and a grand total. A job's figures must be computed before it is
 * added, because the sums take some amounts from the gathered entry and the rest from its
 * BondingColumns. Totals are only ever added to here, so the caller has to start each group with a
 * cleared BondingTotals. BondingMarkLegend alone remembers something from one job to the next.
 */
#include "bonding/bonding_columns.h"

namespace vltjc {

using vlt::Decimal;

namespace {

constexpr int kAmountPlaces = 2;
constexpr int kPercentPlaces = 4;

Decimal amount(const Decimal& value) { return value.round(kAmountPlaces); }
Decimal percent(const Decimal& value) { return value.round(kPercentPlaces); }
Decimal atLeastZero(const Decimal& value) { return value.sign() < 0 ? Decimal::fromUnits(0, kAmountPlaces) : value; }

// Cost over estimate as a percentage; no estimate gives 0 (the division by
// zero is 0), which a job's line replaces by 100.
Decimal costPercent(const Decimal& cost, const Decimal& estimate) { return percent(cost / estimate * Decimal(100)); }

// Two jobs with costs of 50 out of 100 and 100 out of 900 give 150 / 1000, so 15 percent; the mean
// of their own percentages would be about 30.6.
void retakePercentages(BondingTotals& totals) {
  totals.PERCMPLET = costPercent(totals.COSTTODATE, totals.ESTTOTALCOST);
  // A loss shows as a negative margin; no contract gives 0 (the division
  // by zero is 0).
  totals.PERGM = percent(totals.ESTFINALPROFIT / totals.CONTRACTAMOUNT * Decimal(100));
}

void addJob(const BondingJob& job, const BondingColumns& c, BondingTotals& t) {
  t.CONTRACTAMOUNT += job.CONTRACTAMOUNT;
  t.BUDGETED += job.TOTALBUDGETED;
  t.COSTTODATE += job.TOTALCOSTTODATE;
  t.PRIORYRSCOST += job.TOTALPRIORYRSCOST;
  t.CURRENTYRSCOST += c.CURRENTYRSCOST;
  t.COSTTOCOMPLETE += c.COSTTOCOMPLETE;
  t.ESTTOTALCOST += job.ESTTOTALCOST;
  t.ESTFINALPROFIT += c.ESTFINALPROFIT;
  t.PRIORYRSPROFIT += job.PRIORYRSPROFIT;
  t.GROSSPROFIT += c.GROSSPROFIT;
  t.CURRENTYRSPROFIT += c.CURRENTYRSPROFIT;
  t.COSTPLUSPROFIT += c.COSTPLUSPROFIT;
  t.PRIORYRSEARNINGS += c.PRIORYRSEARNINGS;
  t.CURRENTYRSEARNINGS += c.CURRENTYRSEARNINGS;
  t.BILLEDTODATE += job.TOTALBILLEDTODATE;
  t.PRIORYRSBILLINGS += job.PRIORYRSBILLINGS;
  t.CURRENTYRSBILLINGS += c.CURRENTYRSBILLINGS;
  t.BILLINGSINEXCESS += c.BILLINGINEXCESS;
  t.COSTINEXCESS += c.COSTINEXCESS;
  t.CONTRACTBALANCE += c.CONTRACTBALANCE;
  t.LABORCOST += job.LABORCOST;
  t.LABOROVERHEAD += job.LABOROVERHEAD;
  t.OTHERCOST += job.OTHERCOST;
  t.CONTRACTLESSBUDGET += job.CONTRACTLESSBUDGET;
  // Sums amounts already rounded to whole units, so the total agrees with the printed lines: two
  // jobs at 0.40 add 0 + 0, not 0.80 rounded to 1.
  t.BILLINGINEXCESSSHORT += c.BILLINGINEXCESSSHORT;
  (c.BILLINGINEXCESSSHORT.sign() < 0 ? t.UNDERBILLINGS : t.OVERBILLINGS) += c.BILLINGINEXCESSSHORT;
  retakePercentages(t);
}

}  // namespace

// The order of the steps matters, as later figures read earlier ones. With A = 100, F = 80, B = 60
// and N = 90: G is 20, H is 60 / 80 * 20 = 15, K is 75, and the job is billed 15 over what it
// earned.
BondingColumns ComputeBondingColumns(const BondingJob& job, const BondingSettings& settings) {
  const Decimal& A = job.CONTRACTAMOUNT;
  const Decimal& B = job.TOTALCOSTTODATE;
  const Decimal& C = job.TOTALPRIORYRSCOST;
  const Decimal& F = job.ESTTOTALCOST;
  const Decimal& I = job.PRIORYRSPROFIT;
  const Decimal& N = job.TOTALBILLEDTODATE;
  const Decimal& O = job.PRIORYRSBILLINGS;
  const bool noEstimate = F.isZero();

  BondingColumns c;
  c.CURRENTYRSCOST = amount(B - C);
  c.COSTTOCOMPLETE = amount(F - B);
  c.ESTFINALPROFIT = amount(A - F);
  const Decimal& G = c.ESTFINALPROFIT;
  // Without an estimate nothing can be apportioned: the job has earned
  // what it billed.
  c.GROSSPROFIT = noEstimate ? amount(N) : amount(B / F * G);
  // Has to follow the proportional figure, which it overrides. With A = 100, F = 120 and B = 60
  // the loss is -20: setting 0 takes all of it, setting 1 keeps -10.
  if (G.sign() < 0 && settings.GJOURNAL == 0) c.GROSSPROFIT = G;
  c.PERCMPLET = noEstimate ? percent(Decimal(100)) : costPercent(B, F);
  c.COSTPLUSPROFIT = amount(B + c.GROSSPROFIT);
  c.CURRENTYRSPROFIT = amount(c.GROSSPROFIT - I);
  c.PRIORYRSEARNINGS = amount(C + I);
  c.CURRENTYRSEARNINGS = amount(c.COSTPLUSPROFIT - c.PRIORYRSEARNINGS);
  c.CURRENTYRSBILLINGS = amount(N - O);
  const Decimal billedOverEarned = amount(N - c.COSTPLUSPROFIT);
  c.BILLINGINEXCESSSHORT = billedOverEarned.round(0);
  // At most one of this and COSTINEXCESS is above zero, since both come from the same difference
  // with opposite signs.
  c.BILLINGINEXCESS = atLeastZero(billedOverEarned);
  c.COSTINEXCESS = atLeastZero(-billedOverEarned);
  c.CONTRACTBALANCE = amount(A - N);
  // Only a profit has a margin; a contract of 0 gives 0 (the division by
  // zero is 0), not a failure.
  c.PERGM = G.sign() > 0 ? percent(G / A * Decimal(100)) : percent(Decimal(0));
  return c;
}

// Both comparisons are strict, so a job billed exactly to its contract gets no mark. A setting
// other than 1 gives none either.
BondingMarks BondingMarkLegend::FlagBondingMismatches(const BondingJob& job, const BondingSettings& settings) {
  BondingMarks marks;
  marks.billedOverContract = settings.APJOURNAL == 1 && job.TOTALBILLEDTODATE > job.CONTRACTAMOUNT;
  marks.costOverEstimate = settings.CRJOURNAL == 1 && job.TOTALCOSTTODATE > job.ESTTOTALCOST;
  billedSeen_ = billedSeen_ || marks.billedOverContract;
  costSeen_ = costSeen_ || marks.costOverEstimate;
  return marks;
}

void AddToBondingTotals(const BondingJob& job, const BondingColumns& columns, BondingTotals& group,
                        BondingTotals& grand) {
  addJob(job, columns, group);
  addJob(job, columns, grand);
}

// Any status but exactly "C", blank included, gets the in-progress label.
std::string bondingGroupLabel(const std::string& completionStatus) {
  return completionStatus == "C" ? "Completed Totals:" : "In Progress Totals:";
}

}  // namespace vltjc
