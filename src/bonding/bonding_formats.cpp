/*
 * Describes the printed forms of the bonding report as data and picks the figure for each column.
 * A stored format code is turned into one or more formats by bondingFormatsOf(), and
 * bondingLayout() gives the title, columns and legend of each. Every column carries a
 * BondingValue, by which bondingJobValue() finds the figure of one job and bondingTotalValue()
 * that of a total. Nothing is calculated here: the formulas in the legends are only text and have
 * to agree with the code that fills the records.
 */
#include "bonding/bonding_formats.h"

namespace vltjc {

using vlt::Decimal;

namespace {

using V = BondingValue;
using P = BondingPicture;

constexpr const char* kBondingTitle = "Contracts in Progress - Financial Status Report";

// The long format's columns A to U; the letter-paper parts print them with
// 2 places, the legal page in whole units, with a few shorter headings.
std::vector<BondingColumn> longColumns(P amounts, bool legal) {
  // The letters tie each column to its legend line and are also what columnsFrom() cuts by, so
  // they must stay single and in order. The amounts picture applies to A to S; T and U are
  // percentages on both papers.
  return {
      {"A", "Contract", "Amount", V::Contract, amounts},
      {"B", "Cost", "To Date", V::CostToDate, amounts},
      {"C", "Prior", "Years Cost", V::PriorYearsCost, amounts},
      {"D", "Current", "Year Cost", V::CurrentYearCost, amounts},
      {"E", "Cost To", "Complete", V::CostToComplete, amounts},
      {"F", "Est Total", "Cost", V::EstTotalCost, amounts},
      {"G", "Est Final", "Profit", V::EstFinalProfit, amounts},
      {"H", "Gross Profit", "To Date", V::GrossProfit, amounts},
      {"I", "Gross Profit", "Prior Years", V::PriorYearsProfit, amounts},
      {"J", "Gross Profit", "Current Year", V::CurrentYearProfit, amounts},
      {"K", "Cost+Profit", legal ? "to Date" : "To Date", V::CostPlusProfit, amounts},
      {"L", "Prior Years", legal ? "Earned" : "Earned To Date", V::PriorYearsEarnings, amounts},
      {"M", "Current Year", "Cost+Profit", V::CurrentYearEarnings, amounts},
      {"N", "Billed", "To Date", V::Billed, amounts},
      {"O", "Prior Years", "Billings", V::PriorYearsBillings, amounts},
      {"P", "Current Year", "Billings", V::CurrentYearBillings, amounts},
      {"Q", "Costs In", "Excess", V::CostInExcess, amounts},
      {"R", "Billings In", "Excess", V::BillingsInExcess, amounts},
      {"S", "Contract", "Balance", V::ContractBalance, amounts},
      {"T", legal ? "Pct" : "Percent", "Comp", V::PercentComplete, P::Percent1},
      // On letter paper "Percent" spans T and U.
      {"U", legal ? "Pct" : "", "G.M.", V::GrossMarginPercent, P::Percent1},
  };
}

// Takes both end letters in: 'A' to 'J' gives ten columns and 'K' to 'U' the other eleven. The
// list is passed by value, so its columns can be moved out without harm to the caller.
std::vector<BondingColumn> columnsFrom(std::vector<BondingColumn> all, char first, char last) {
  std::vector<BondingColumn> part;
  for (BondingColumn& column : all) {
    if (column.letter[0] >= first && column.letter[0] <= last) part.push_back(std::move(column));
  }
  return part;
}

// Part I's and the legal page's first ten lines; only I and J differ.
std::vector<BondingLegendLine> longLegendAtoJ(bool legal) {
  // By these formulas a contract of 1000 with an estimated cost of 800 and 400 spent has E 400, G
  // 200 and H 400/800*200 = 100.
  return {
      {"A", "Revised Contract Price"},
      {"B", "Cost to Date"},
      {"C", "Less Prior Years Cost"},
      {"D", "Current Year Cost (B-C)"},
      {"E", "Estimated Cost To Complete (F-B)"},
      {"F", "Estimated Total Cost"},
      {"G", "Estimated Final Profit  (A-F)"},
      {"H", "Gross Profit to Date  (B\u00f7F)*G"},
      {"I", legal ? "Prior Years Profit" : "Gross Profit Prior Years"},
      {"J", legal ? "Current Year Profit  (H-I)" : "Gross Profit Current Year (H-I)"},
  };
}

// K to U; Part 2 speaks of "Costs" in Q and R where the legal page says "Cost".
std::vector<BondingLegendLine> longLegendKtoU(bool legal) {
  // With the same job and 600 billed, K is 400+100 = 500, so billings lead by 100 in R; S is 400,
  // T 50% and U 20%.
  return {
      {"K", "Cost+Profit to Date (B+H)"},
      {"L", "Less Prior Years Earned to Date (C+I)"},
      {"M", "Current Cost+Profit (K-L)"},
      {"N", "Billed to Date"},
      {"O", "Less Prior Years Billings"},
      {"P", "Current Year Billings (N-O)"},
      {"Q", legal ? "Cost in Excess of Billings (K-N)" : "Costs in Excess of Billings (K-N)"},
      {"R", legal ? "Billings in Excess of Cost (N-K)" : "Billings in Excess of Costs (N-K)"},
      {"S", "Contract Balance (A-N)"},
      {"T", "Percent Complete (B/F)"},
      {"U", "Percent Gross Margin (G/A)"},
  };
}

// The layouts are filled by position, so a member added to or moved in BondingFormatLayout,
// BondingColumn or BondingLegendLine affects every list here.
BondingFormatLayout makeLayout(BondingFormat format) {
  switch (format) {
    // The title is made a std::string first because two character pointers cannot be joined with
    // +. Columns and legend are cut at the same letters, J and K, so each part explains exactly
    // the columns it prints.
    case BondingFormat::LongLetterPart1:
      return {std::string(kBondingTitle) + " - Part I", columnsFrom(longColumns(P::Amount2, false), 'A', 'J'),
              longLegendAtoJ(false), true};
    case BondingFormat::LongLetterPart2:
      return {std::string(kBondingTitle) + " - Part 2", columnsFrom(longColumns(P::Amount2, false), 'K', 'U'),
              longLegendKtoU(false), false};
    case BondingFormat::LongLegal: {
      // The legal page shows A to U at once, so both halves of the legend are joined. The second
      // half is a temporary that lives until the loop ends, which allows its lines to be moved.
      std::vector<BondingLegendLine> legend = longLegendAtoJ(true);
      for (BondingLegendLine& line : longLegendKtoU(true)) legend.push_back(std::move(line));
      return {kBondingTitle, longColumns(P::Whole, true), std::move(legend), true};
    }
    // Letters belong to one format only: B is the billings here but the cost to date in the long
    // form. The completion date has no letter and so no legend line.
    case BondingFormat::ShortModified:
      return {kBondingTitle,
              {
                  {"", "Completion", "Date", V::CompletionDate, P::Date, false},
                  {"A", "Contract", "Price", V::Contract, P::Whole},
                  {"B", "Job", "Billings", V::Billed, P::Whole},
                  {"C", "Labor", "Cost", V::LaborCost, P::Whole},
                  {"D", "Labor", "Overhead", V::LaborOverhead, P::Whole},
                  {"E", "Mat-Sub-Eq", "Gen Cost", V::OtherCost, P::Whole},
                  {"F", "Total", "Cost", V::CostToDate, P::Whole},
                  {"G", "Cost At", "Completion", V::Budgeted, P::Whole},
                  {"H", "Estimated", "Gross", V::ContractLessBudget, P::Whole},
                  {"I", "Earned", "To Date", V::GrossProfit, P::Whole},
                  {"J", "Percent", "Complete", V::PercentComplete, P::PercentWhole, false},
                  {"K", "Cost In", "Excess", V::CostInExcess, P::Whole},
                  {"L", "Billings In", "Excess", V::BillingsInExcess, P::Whole},
              },
              {
                  {"A", "Contract Price"},
                  {"B", "Job Billings"},
                  {"C", "Labor Cost"},
                  {"D", "Labor Overhead"},
                  {"E", "Material, Subcontract, Equipment & General Costs"},
                  {"F", "Total Cost"},
                  {"G", "Cost at Completion (Total Budget)"},
                  {"H", "Estimated Gross (A-G)"},
                  {"I", "Earned to Date"},
                  {"J", "Percent Complete"},
                  {"K", "Cost In Excess of Billings"},
                  {"L", "Billings In Excess of Cost"},
              },
              false};
    // Leaves the switch for the layout below, which thereby also ends the function for any value
    // without a case.
    case BondingFormat::Short:
      break;
  }
  // The margin column has no letter because it stands beside D as its percentage. J takes
  // BillingsInExcessShort, a figure kept apart from the BillingsInExcess of the other formats.
  // With A 1000, C 800, E 400 and I 600, the legend gives D 200, F 50%, G 100, H 500 and J 100;
  // with A 700 instead, D is a loss of 100 and G takes all of it.
  return {kBondingTitle,
          {
              {"A", "Contract", "Amount", V::Contract, P::Whole},
              {"B", "Budgeted", "Amount", V::Budgeted, P::Whole},
              {"C", "Est Total", "Cost", V::EstTotalCost, P::Whole},
              {"D", "Final", "Profit", V::EstFinalProfit, P::Whole},
              {"", "", "(%)", V::GrossMarginPercent, P::MarginWhole},
              {"E", "Costs", "To Date", V::CostToDate, P::Whole},
              {"F", "%", "Comp", V::PercentComplete, P::Percent1},
              {"G", "Profit", "To Date", V::GrossProfit, P::Whole},
              {"H", "Earned", "To Date", V::CostPlusProfit, P::Whole},
              {"I", "Billed", "To Date", V::Billed, P::Whole},
              {"J", "Excess", "Billings", V::BillingsInExcessShort, P::Whole},
              {"K", "Cost To", "Complete", V::CostToComplete, P::Whole},
              {"L", "Contract", "Balance", V::ContractBalance, P::Whole},
          },
          {
              {"A", "Revised Contract Price"},
              {"B", "Budgeted Cost"},
              {"C", "Latest Cost Estimate"},
              {"D", "Estimated Profit (-Loss) at Completion (A-C)"},
              {"E", "Costs to Date"},
              {"F", "Percent Complete (E/C)"},
              {"G", "Profit to Date (F*D or D if loss)"},
              {"H", "Amount Earned to Date  (G+E)"},
              {"I", "Amount Billed to Date"},
              {"J", "Billings in Excess of Costs & Profit (I-H)"},
              {"K", "Estimated Cost to Complete (C-E)"},
              {"L", "Contract Balance (A-I)"},
          },
          true};
}

}  // namespace

// The result is never empty: "S", a blank and an unknown code all give the short format. "L" is
// the one code with two formats, listed in the order of their parts.
std::vector<BondingFormat> bondingFormatsOf(std::string_view code) {
  if (code == "L") return {BondingFormat::LongLetterPart1, BondingFormat::LongLetterPart2};
  if (code == "1") return {BondingFormat::LongLegal};
  if (code == "C") return {BondingFormat::ShortModified};
  return {BondingFormat::Short};
}

const BondingFormatLayout& bondingLayout(BondingFormat format) {
  // Built once each; read-only afterwards, so runs on several threads share
  // them safely.
  static const BondingFormatLayout layouts[] = {
      makeLayout(BondingFormat::Short),           makeLayout(BondingFormat::LongLetterPart1),
      makeLayout(BondingFormat::LongLetterPart2), makeLayout(BondingFormat::LongLegal),
      makeLayout(BondingFormat::ShortModified),
  };
  // The number of the format is the index, so the list above must follow the order of the
  // BondingFormat enumerators, and a new enumerator needs its entry at the same place. The
  // reference stays valid because the layouts are static.
  return layouts[static_cast<int>(format)];
}

// Stored figures come from the job and derived ones from c, so both arguments must belong to the
// same job; a c left from the job before would mix two jobs in one line.
Decimal bondingJobValue(BondingValue value, const BondingJob& job, const BondingColumns& c) {
  switch (value) {
    case V::Contract: return job.CONTRACTAMOUNT;
    case V::Budgeted: return job.TOTALBUDGETED;
    case V::CostToDate: return job.TOTALCOSTTODATE;
    case V::PriorYearsCost: return job.TOTALPRIORYRSCOST;
    case V::CurrentYearCost: return c.CURRENTYRSCOST;
    case V::CostToComplete: return c.COSTTOCOMPLETE;
    case V::EstTotalCost: return job.ESTTOTALCOST;
    case V::EstFinalProfit: return c.ESTFINALPROFIT;
    case V::GrossMarginPercent: return c.PERGM;
    case V::GrossProfit: return c.GROSSPROFIT;
    case V::PriorYearsProfit: return job.PRIORYRSPROFIT;
    case V::CurrentYearProfit: return c.CURRENTYRSPROFIT;
    case V::CostPlusProfit: return c.COSTPLUSPROFIT;
    case V::PriorYearsEarnings: return c.PRIORYRSEARNINGS;
    case V::CurrentYearEarnings: return c.CURRENTYRSEARNINGS;
    case V::Billed: return job.TOTALBILLEDTODATE;
    case V::PriorYearsBillings: return job.PRIORYRSBILLINGS;
    case V::CurrentYearBillings: return c.CURRENTYRSBILLINGS;
    case V::CostInExcess: return c.COSTINEXCESS;
    case V::BillingsInExcess: return c.BILLINGINEXCESS;
    case V::BillingsInExcessShort: return c.BILLINGINEXCESSSHORT;
    case V::ContractBalance: return c.CONTRACTBALANCE;
    case V::PercentComplete: return c.PERCMPLET;
    case V::LaborCost: return job.LABORCOST;
    case V::LaborOverhead: return job.LABOROVERHEAD;
    case V::OtherCost: return job.OTHERCOST;
    case V::ContractLessBudget: return job.CONTRACTLESSBUDGET;
    // The date travels as its day number so that all columns share one type; the column's Date
    // picture is what makes it a date again.
    case V::CompletionDate: return Decimal(job.COMPLETIONDATE);
  }
  // The switch has no default, so a compiler can warn of an enumerator without a case; such a
  // value would give zero.
  return {};
}

// The counterpart of bondingJobValue() for totals: a new BondingValue needs a case in both. The
// percentages are read from the totals record like the amounts, so they must have been set there
// beforehand.
std::optional<Decimal> bondingTotalValue(BondingValue value, const BondingTotals& t) {
  switch (value) {
    case V::Contract: return t.CONTRACTAMOUNT;
    case V::Budgeted: return t.BUDGETED;
    case V::CostToDate: return t.COSTTODATE;
    case V::PriorYearsCost: return t.PRIORYRSCOST;
    case V::CurrentYearCost: return t.CURRENTYRSCOST;
    case V::CostToComplete: return t.COSTTOCOMPLETE;
    case V::EstTotalCost: return t.ESTTOTALCOST;
    case V::EstFinalProfit: return t.ESTFINALPROFIT;
    case V::GrossMarginPercent: return t.PERGM;
    case V::GrossProfit: return t.GROSSPROFIT;
    case V::PriorYearsProfit: return t.PRIORYRSPROFIT;
    case V::CurrentYearProfit: return t.CURRENTYRSPROFIT;
    case V::CostPlusProfit: return t.COSTPLUSPROFIT;
    case V::PriorYearsEarnings: return t.PRIORYRSEARNINGS;
    case V::CurrentYearEarnings: return t.CURRENTYRSEARNINGS;
    case V::Billed: return t.BILLEDTODATE;
    case V::PriorYearsBillings: return t.PRIORYRSBILLINGS;
    case V::CurrentYearBillings: return t.CURRENTYRSBILLINGS;
    case V::CostInExcess: return t.COSTINEXCESS;
    case V::BillingsInExcess: return t.BILLINGSINEXCESS;
    case V::BillingsInExcessShort: return t.BILLINGINEXCESSSHORT;
    case V::ContractBalance: return t.CONTRACTBALANCE;
    case V::PercentComplete: return t.PERCMPLET;
    case V::LaborCost: return t.LABORCOST;
    case V::LaborOverhead: return t.LABOROVERHEAD;
    case V::OtherCost: return t.OTHERCOST;
    case V::ContractLessBudget: return t.CONTRACTLESSBUDGET;
    // Dates have no total. An empty result differs from zero, which is a real total, so the caller
    // can tell the two apart.
    case V::CompletionDate: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace vltjc
