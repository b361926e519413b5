/*
 * Turns the bonding schedule into sheet rows of text and formula cells and appends them to the
 * caller's line vector. Formulas name rows by number, taken as the lines already there plus one,
 * so the vector must hold this sheet from its first row. The first job line opens a group's range,
 * the group total closes and stores it, and the grand figures add up the stored ranges, so they
 * must come after the last group total. Titles, job cells, totals and legend agree by column
 * position alone: a column moved in one must move in the others.
 */
#include "bonding/bonding_export_list.h"

#include <functional>

#include <fmt/format.h>

#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"
#include "reports/analysis/export_cells.h"

namespace vltjc {

using vlt::Decimal;
using vlt::report::ExportCell;

namespace {

constexpr const char* kBondingSheetTitle = "Contracts in Progress - Financial Status Report";

ExportCell sheetText(std::string_view text) { return {vlt::clip(text), false}; }
ExportCell sheetAmount(const Decimal& amount) { return {exportFigure(amount, 0), false}; }
// Day 0 means no date and gives an empty cell, as does a day that cannot be formatted.
ExportCell sheetDate(std::int32_t day) {
  return {day == 0 ? std::string() : vlt::formatDate(day, "@d1").valueOr(""), false};
}
ExportCell sheetFormula(std::string text) { return ExportCell::formulaCell(std::move(text)); }

std::vector<ExportCell> sheetTexts(std::initializer_list<std::string_view> cells) {
  std::vector<ExportCell> row;
  for (std::string_view cell : cells) row.push_back(sheetText(cell));
  return row;
}

// Cells from column `first` on (A is 0), the earlier ones empty.
std::vector<ExportCell> sheetPlaced(std::vector<std::pair<std::size_t, std::string_view>> cells) {
  // The row grows to the highest column named, so a single entry for column 7 makes eight cells
  // with the text in H. Growing never cuts, so the pairs may come in any order.
  std::vector<ExportCell> row;
  for (const auto& [column, text] : cells) {
    if (row.size() <= column) row.resize(column + 1);
    row[column] = sheetText(text);
  }
  return row;
}

// Good for columns 0 to 25 only, as there are no two-letter names; the widest sheet ends at 22,
// which is W.
char sheetLetter(std::size_t column) { return static_cast<char>('A' + column); }

}  // namespace

// Any code other than these three, an empty one included, gets the short sheet.
BondingSheet bondingSheetOf(std::string_view formatCode) {
  if (formatCode == "L" || formatCode == "1") return BondingSheet::Long;
  if (formatCode == "C") return BondingSheet::Modified;
  return BondingSheet::Short;
}

// The lines and the formula marks are held by reference and must outlive this object; the settings
// are copied.
BondingExportList::BondingExportList(std::vector<std::string>& lines, vlt::report::FormulaCells& formulas,
                                     BondingSheet sheet, const BondingSettings& settings)
    : lines_(lines), formulas_(formulas), sheet_(sheet), settings_(settings) {}

// Only the end of the row is trimmed: an empty cell between filled ones stays, since it holds the
// later cells in their columns. A formula cell stops the trimming even if its text is empty.
void BondingExportList::add(Cells cells) {
  // No line ends with a tab: trailing empty cells are left off.
  while (!cells.empty() && !cells.back().formula && cells.back().text.empty()) cells.pop_back();
  vlt::report::appendExportRow(lines_, formulas_, vlt::report::ExportRow{std::move(cells)});
}

void BondingExportList::addEmptyLine() { add({}); }

void BondingExportList::addHeadingLines(std::string_view companyName, std::int32_t effectiveDate) {
  add({sheetText(companyName)});
  add({sheetText(kBondingSheetTitle)});
  add({});
  // The date shares its row with the column letters, which are filled in after the resize below;
  // date 0 leaves the label alone.
  Cells letters{{"Effective as of: " + sheetDate(effectiveDate).text, false}};
  switch (sheet_) {
    case BondingSheet::Short:
      letters.resize(15);
      // These letters are the legend's, not the sheet's own. The margin in sheet column G gets
      // none, so the run breaks there: C to F show A to D, and H to O show E to L.
      for (std::size_t c = 2; c <= 5; ++c) letters[c] = sheetText(std::string(1, static_cast<char>('A' + c - 2)));
      for (std::size_t c = 7; c <= 14; ++c) letters[c] = sheetText(std::string(1, static_cast<char>('E' + c - 7)));
      add(std::move(letters));
      add(sheetTexts({"", "", "Contract", "Budgeted", "Est Total", "Final", "", "Costs", "%", "Profit", "Earned", "Billed",
                 "Excess", "Cost To", "Contract"}));
      add(sheetTexts({"Job #", "Description", "Amount", "Amount", "Cost", "Profit", "(%)", "To Date", "Complete",
                 "To Date", "To Date", "To Date", "Billings", "Complete", "Balance"}));
      return;
    case BondingSheet::Modified:
      letters.resize(15);
      // The completion date in sheet column C has no letter, so the legend's A is sheet column D
      // here.
      for (std::size_t c = 3; c <= 14; ++c) letters[c] = sheetText(std::string(1, static_cast<char>('A' + c - 3)));
      add(std::move(letters));
      add(sheetTexts({"", "", "Completion", "Contract", "Job", "Labor", "Labor", "Mat-Sub-Eq", "Total", "Cost At",
                 "Estimated", "Earned", "Percent", "Cost In", "Billings In"}));
      add(sheetTexts({"Job #", "Description", "Date", "Price", "Billings", "Cost", "Overhead", "Gen Cost", "Cost",
                 "Completion", "Gross", "Date", "Complete", "Excess", "Excess"}));
      return;
    case BondingSheet::Long:
      letters.resize(23);
      // Sheet columns C to W show A to U, a steady shift of two.
      for (std::size_t c = 2; c <= 22; ++c) letters[c] = sheetText(std::string(1, static_cast<char>('A' + c - 2)));
      add(std::move(letters));
      add(sheetTexts({"", "", "Contract", "Cost", "Prior", "Current", "Cost To", "Est Total", "Est Final", "Gross Profit",
                 "Gross Profit", "Gross Profit", "Cost+Profit", "Prior Years", "Current Year", "Billed",
                 "Prior Years", "Current Year", "Costs in", "Billings In", "Contract", "Percent", "Percent"}));
      add(sheetTexts({"Job #", "Description", "Amount", "To Date", "Years Cost", "Year Cost", "Complete", "Cost",
                 "Profit", "To Date", "Prior Years", "Current Year", "to Date", "Earned To Date", "Cost+Profit",
                 "To Date", "Billings", "Billings", "Excess", "Excess", "Balance", "Complete", "Gross Margin"}));
      return;
  }
}

void BondingExportList::addGroupHeadingLine(std::string_view heading) { add({sheetText(heading)}); }

void BondingExportList::addJobLine(const BondingJob& job, const BondingColumns& c) {
  // Must be read before the row is added, while it still gives the number this row will have.
  const std::size_t r = nextRow();
  // Puts the row number in for each {0}: "=D{0}-E{0}" on row 9 becomes "=D9-E9".
  const auto f = [r](std::string_view pattern) { return sheetFormula(fmt::format(fmt::runtime(pattern), r)); };
  Cells cells{sheetText(job.JOBID), sheetText(job.JOBNAME)};
  switch (sheet_) {
    // With contract 1000, cost 300 and estimated cost 1200, the final profit is -200. GJOURNAL 0
    // takes all of it now; any other value takes 300/1200 of it, -50. The choice is made here from
    // the computed profit, and the sheet's formula does not make it again.
    case BondingSheet::Long: {
      // H of the printed schedule: the billed amount without estimate; a
      // loss taken whole when the definition says so.
      ExportCell grossProfit = settings_.GJOURNAL == 0 && c.ESTFINALPROFIT < Decimal()
                                   ? f("=I{0}")
                                   : f("=IF(H{0}=0,P{0},ROUND((D{0}/H{0})*I{0},0))");
      // The cells run from C to W in order, and the formulas rely on that order. Of S and T at
      // most one is above zero: cost plus profit of 500 in M against 450 billed in P gives S 50
      // and T 0.
      cells.insert(cells.end(),
                   {sheetAmount(job.CONTRACTAMOUNT), sheetAmount(job.TOTALCOSTTODATE), sheetAmount(job.TOTALPRIORYRSCOST),
                    f("=D{0}-E{0}"), sheetAmount(c.COSTTOCOMPLETE), sheetAmount(job.ESTTOTALCOST), f("=C{0}-H{0}"),
                    std::move(grossProfit), sheetAmount(job.PRIORYRSPROFIT), f("=J{0}-K{0}"), f("=D{0}+J{0}"),
                    f("=E{0}+K{0}"), f("=M{0}-N{0}"), sheetAmount(job.TOTALBILLEDTODATE),
                    sheetAmount(job.PRIORYRSBILLINGS), sheetAmount(c.CURRENTYRSBILLINGS),
                    f("=IF(M{0}-P{0}<0,0,M{0}-P{0})"), f("=IF(P{0}-M{0}<0,0,P{0}-M{0})"), f("=C{0}-P{0}"),
                    f("=IF(H{0}=0,100,ROUND(D{0}/H{0}*100,1))"), f("=IF(AND(I{0}>0,C{0}<>0),ROUND(I{0}/C{0}*100,1),0)")});
      break;
    }
    case BondingSheet::Short:
      cells.insert(cells.end(),
                   {sheetAmount(job.CONTRACTAMOUNT), sheetAmount(job.TOTALBUDGETED), sheetAmount(job.ESTTOTALCOST),
                    sheetAmount(c.ESTFINALPROFIT),
                    c.ESTFINALPROFIT > Decimal() ? f("=IF(C{0}=0,0,ROUND(F{0}/C{0}*100,0))") : sheetText("0"),
                    sheetAmount(job.TOTALCOSTTODATE), f("=IF(E{0}=0,100,ROUND(H{0}/E{0}*100,1))"),
                    sheetAmount(c.GROSSPROFIT), sheetAmount(c.COSTPLUSPROFIT), sheetAmount(job.TOTALBILLEDTODATE),
                    sheetAmount(c.BILLINGINEXCESSSHORT), sheetAmount(c.COSTTOCOMPLETE), sheetAmount(c.CONTRACTBALANCE)});
      break;
    // K is the one formula here, contract less budget: 1000 in D and 850 in J give 150.
    case BondingSheet::Modified:
      // The sheet has no estimate: percent complete is the printed figure.
      cells.insert(cells.end(),
                   {sheetDate(job.COMPLETIONDATE), sheetAmount(job.CONTRACTAMOUNT), sheetAmount(job.TOTALBILLEDTODATE),
                    sheetAmount(job.LABORCOST), sheetAmount(job.LABOROVERHEAD), sheetAmount(job.OTHERCOST),
                    sheetAmount(job.TOTALCOSTTODATE), sheetAmount(job.TOTALBUDGETED), f("=D{0}-J{0}"),
                    sheetAmount(c.GROSSPROFIT), sheetAmount(c.PERCMPLET), sheetAmount(c.COSTINEXCESS),
                    sheetAmount(c.BILLINGINEXCESS)});
      break;
  }
  add(std::move(cells));
  // Only the group's first job line sets the start. Zero can stand for "none" because sheet rows
  // count from 1.
  if (groupStart_ == 0) groupStart_ = r;
}

// The name goes in column B with A left empty. The line may fall inside a group's range without
// changing its sums, as it has nothing in the summed columns.
void BondingExportList::addCustomerLine(std::string_view customer) {
  add({sheetText(""), {"     " + vlt::clip(customer), false}});
}

// Joins one term per closed group. For column C with ranges 8-10 and 14-15, prefix SUM and no
// suffix, it gives "SUM(C8:C10)+SUM(C14:C15)"; a suffix lands inside each bracket as the
// condition. The leading "=" is left to the caller, and without groups the result is empty.
std::string BondingExportList::sums(char column, std::string_view prefix, std::string_view suffix) const {
  std::string list;
  for (const auto& [start, end] : groups_) {
    if (!list.empty()) list += '+';
    list += fmt::format("{0}({1}{2}:{1}{3}{4})", prefix, column, start, end, suffix);
  }
  return list;
}

// Callers check for groups first, since without any this would be a bare "=". The ranges stop
// above each group's total line, so nothing is counted twice.
std::string BondingExportList::grandSum(char column) const { return "=" + sums(column, "SUM", ""); }

// A totals line: its label, each summed column by `sum`, and the percents
// retaken from the line's own sums, as the printed totals take them.
BondingExportList::Cells BondingExportList::totalLineCells(
    std::string_view label, std::size_t r, const std::function<ExportCell(std::size_t)>& sum) const {
  // Group and grand lines share this layout and differ only in what `sum` returns for a column.
  const auto f = [r](std::string_view pattern) { return sheetFormula(fmt::format(fmt::runtime(pattern), r)); };
  Cells cells{sheetText(""), sheetText(label)};
  switch (sheet_) {
    // Percents cannot be summed: costs of 100 and 300 against estimates of 200 and 400 give
    // 400/600, or 66.7, not the average of 50 and 75. A zero estimate gives 0 here, where a job
    // line gives 100. S and T are summed apart, so a total can show both.
    case BondingSheet::Long:
      for (std::size_t c = 2; c <= 20; ++c) cells.push_back(sum(c));
      cells.push_back(f("=IF(H{0}=0,0,ROUND(D{0}/H{0}*100,1))"));
      cells.push_back(f("=IF(C{0}=0,0,ROUND(I{0}/C{0}*100,1))"));
      break;
    case BondingSheet::Short:
      for (std::size_t c = 2; c <= 5; ++c) cells.push_back(sum(c));
      // A loss shows as a negative margin, as printed.
      cells.push_back(f("=IF(C{0}=0,0,ROUND(F{0}/C{0}*100,1))"));
      // Cells are pushed in column order, so the cost sum for H has to come between the two
      // percents.
      cells.push_back(sum(7));
      cells.push_back(f("=IF(E{0}=0,0,ROUND(H{0}/E{0}*100,1))"));
      for (std::size_t c = 9; c <= 14; ++c) cells.push_back(sum(c));
      break;
    case BondingSheet::Modified:
      // Column C holds the completion date, which has no total; the empty cell keeps the sums
      // under their own columns.
      cells.push_back(sheetText(""));
      for (std::size_t c = 3; c <= 11; ++c) cells.push_back(sum(c));
      cells.push_back(sheetText(""));  // no percent complete on total lines
      cells.push_back(sum(13));
      cells.push_back(sum(14));
      break;
  }
  return cells;
}

void BondingExportList::addGroupTotalLine(std::string_view label) {
  const std::size_t r = nextRow();
  // A group without job lines takes the single line above its total as its range, so at least one
  // line must already be there.
  const std::size_t start = groupStart_ == 0 ? r - 1 : groupStart_;
  // The range is kept for the grand lines, which read the job rows again rather than the group
  // totals.
  groups_.emplace_back(start, r - 1);
  // Without this reset the next group's range would begin at this group's first job.
  groupStart_ = 0;
  add(totalLineCells(label, r, [start, r](std::size_t column) {
    return sheetFormula(fmt::format("=SUM({0}{1}:{0}{2})", sheetLetter(column), start, r - 1));
  }));
}

// Covers only groups already closed by their total line; with none, each summed column shows a
// plain 0.
void BondingExportList::addGrandTotalLine() {
  add(totalLineCells("Grand Totals", nextRow(), [this](std::size_t column) {
    return groups_.empty() ? sheetText("0") : sheetFormula(grandSum(sheetLetter(column)));
  }));
}

// Fits the short sheet alone, where M holds the signed excess. Values of -40, 25 and -10 give
// under billings of 50 and over billings of 25, while the grand line's M nets them to -25. The
// brackets after the minus make it apply to each group's term, not just the first. Labels fall in
// J and M, amounts in K and N.
void BondingExportList::addUnderOverBillingsLine() {
  Cells cells(9);
  cells.push_back(sheetText("Under Billings"));
  // Printed as a positive amount: the sum of the negative excesses, negated.
  cells.push_back(groups_.empty() ? sheetText("0") : sheetFormula("=-(" + sums('M', "SUMIF", ",\"<0\"") + ")"));
  cells.push_back(sheetText(""));
  cells.push_back(sheetText("Over Billings:"));
  cells.push_back(groups_.empty() ? sheetText("0") : sheetFormula("=" + sums('M', "SUMIF", ",\">0\"")));
  add(std::move(cells));
  addEmptyLine();
  addEmptyLine();
}

// Letters in the legend and its formulas are those of the heading line. In the long sheet "K
// (B+H)" is therefore sheet column M, computed as D+J.
void BondingExportList::addLegendLines() {
  addEmptyLine();
  addEmptyLine();
  switch (sheet_) {
    case BondingSheet::Long:
      add(sheetPlaced({{7, "Legend of Columns"}}));
      add(sheetPlaced({{2, "A  Revised Contract Price"}, {5, "F  Estimated Total Cost"},
                  {8, "K  Cost+Profit to Date (B+H)"}, {11, "P  Current Years Billings (N-O)"}}));
      add(sheetPlaced({{2, "B  Cost to Date"}, {5, "G  Estimated Final Profit (A-F)"},
                  {8, "L  Less Prior Years Earned to Date (C+I)"}, {11, "Q  Cost in Excess of Billings (K-N)"}}));
      add(sheetPlaced({{2, "C  Less Prior Years Cost"}, {5, "H  Gross Profit to Date (B/F)*G"},
                  {8, "M  Current Cost+Profit (K-L)"}, {11, "R  Billings in Excess of Cost (N-K)"}}));
      add(sheetPlaced({{2, "D  Current Years Cost (B-C)"}, {5, "I  Gross Profit Prior Years"}, {8, "N  Billed to Date"},
                  {11, "S  Contract Balance (A-N)"}}));
      add(sheetPlaced({{2, "E  Estimated Cost to Complete (F-B)"}, {5, "J  Gross Profit Current Year (H-I)"},
                  {8, "O  Less Prior Years Billings"}, {11, "T  Percent Complete (B/F)"}}));
      add(sheetPlaced({{3, "* Billed to Date Exceeds Contract Amount"}, {7, "~ Cost to Date Exceeds Latest Cost Estimate"},
                  {11, "U  Percent Gross Margin (G/A)"}}));
      return;
    // From E on, the legend's letters lie three columns before the sheet's: E is column H and L is
    // column O.
    case BondingSheet::Short:
      add(sheetPlaced({{6, "Legend of Columns"}}));
      add(sheetPlaced({{2, "A  Revised Contract Price"}, {6, "E  Costs to Date"}, {10, "I  Amount Billed to Date"}}));
      add(sheetPlaced({{2, "B  Budgeted Cost"}, {6, "F  Percent Complete (E/C)"},
                  {10, "J  Billings in Excess of Costs & Profit (I-H)"}}));
      add(sheetPlaced({{2, "C  Latest Cost Estimate"}, {6, "G  Profit to Date (F x D or D if loss"},
                  {10, "K  Estimated Cost to Complete (C-E)"}}));
      add(sheetPlaced({{2, "D  Estimated Profit (-Loss) at Completion (A-C)"}, {6, "H  Amount Earned to Date (G+E)"},
                  {10, "L  Contract Balance (A-I)"}}));
      add(sheetPlaced({{3, "* Billed to Date Exceeds Contract Amount"}, {8, "~ Cost to Date Exceeds Latest Cost Estimate"}}));
      return;
    // The shift is three throughout, so "H (A-G)" describes the K cell computed as D-J.
    case BondingSheet::Modified:
      add(sheetPlaced({{6, "Legend of Columns"}}));
      add(sheetPlaced({{2, "A  Contract Price"}, {5, "E  Material, Subcontract, Equipment & General Costs"},
                  {10, "I  Earned to Date"}}));
      add(sheetPlaced({{2, "B  Job Billings"}, {5, "F  Total Cost"}, {10, "J  Percent Complete"}}));
      add(sheetPlaced({{2, "C  Labor Cost"}, {5, "G  Cost at Completion (Budget)"}, {10, "K  Cost in Excess of Billings"}}));
      add(sheetPlaced({{2, "D  Labor Overhead"}, {5, "H  Estimated Gross (A-G)"}, {10, "L  Billings in Excess of Cost"}}));
      return;
  }
}

}  // namespace vltjc
