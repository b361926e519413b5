/*
 * Builds the rows of the tab-separated export, one function to a kind of row. The walk's current
 * values come in through DetailPrintState or a line row and must be set before the call; the
 * functions keep nothing themselves. Columns line up purely by the number of tabs: the detail
 * listing has its amount in column 11, the listings by employee in column 10. Texts pass through
 * exportText and numbers through figure or leftFigure, so changing the tabs of one row means
 * checking the rows that share its columns.
 */
#include "reports/detail/listing_export.h"

#include <stdexcept>

#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"
#include "reports/analysis/export_cells.h"

namespace vltjc::detail_listing::listing_export {

using vlt::Decimal;

namespace {

constexpr char kTab = '\t';
// After n tabs from the start of a row the next cell is column n + 1. The count must not be
// negative, as the cast would turn it into a huge length.
std::string tabs(int n) { return std::string(static_cast<std::size_t>(n), kTab); }

// A number in a picture "n-<width>.<places>" (with a suffix such as "~%~"):
// right-aligned in its width, or, when the value needs more room than the
// width gives, as wide as it needs.
std::string figure(const Decimal& value, int width, int places, std::string_view suffix = {}) {
  // Widens by 5 until the value fits: width 15 is followed by 20, then 25. Large amounts therefore
  // lose their alignment but not their digits.
  for (int w = width;; w += 5) {
    std::string picture = "n-" + std::to_string(w) + "." + std::to_string(places) + std::string(suffix);
    const vlt::Result<std::string> text = vlt::formatNumber(value, picture);
    // A picture the formatter rejects would fail at greater widths too, so it is raised as an
    // error instead of being retried.
    if (!text) throw std::invalid_argument(text.error().message);
    // A '#' in the result is the formatter's sign that the value did not fit, so a suffix must not
    // contain that character.
    if (text->find('#') == std::string::npos) return *text;
  }
}

std::string leftFigure(const Decimal& value, int width, int places, std::string_view suffix = {}) {
  const std::string text = figure(value, width, places, suffix);
  // Text made up of blanks gives npos from the search; the min turns that into the text's length,
  // so substr returns an empty string instead of throwing.
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

// A count in "n_10b": right-aligned in 10, blank when 0.
std::string count(std::uint32_t value) {
  return vlt::formatNumber(Decimal(static_cast<std::int64_t>(value)), "n_10b").valueOr(std::to_string(value));
}

// A date that cannot be formatted becomes an empty cell, so the cells after it keep their columns.
std::string day(std::int32_t date, std::string_view picture) {
  return vlt::clip(vlt::left(vlt::formatDate(date, picture).valueOr("")));
}

// The full stop is added after exportText and whatever the label holds, so the cell is not left
// empty.
std::string period(std::string_view label) { return exportText(label) + "."; }

// Equipment count, the code's " Total: " and its percent of the job's cost,
// as the budget line's footer row begins.
std::string footerStart(const DetailPrintState& s) {
  // Ends in column 4 after three tabs; codeFooterRow counts its own tabs from there.
  return exportText(s.equipmentItems) + kTab + count(s.code.EQTOTAL) + tabs(2) + exportText(s.code.CODETYPEGROUP.str()) +
         " Total: " + leftFigure(s.percentOfTotal, 7, 2) + "% of Total Cost";
}

// An unknown budget gives an empty text and not 0.00, which would read as a budget of zero.
std::string budgetFigure(bool known, const Decimal& value) { return known ? leftFigure(value, 14, 2) : std::string(); }

}  // namespace

// Four rows: company, title, an empty one and the column headings. The last heading is the state's
// own text, so with amounts hidden it is blank while its column remains.
std::vector<std::string> headRows(const DetailPrintState& s) {
  return {vlt::left(s.companyName, 40),
          vlt::left(s.reportTitle, 50),
          "",
          "Control Account\tReference Number\tDate\tFiscal Period\tJournal ID\tTransaction Description\tCheck #\t"
          "Billed\tQuantity\tUnits\t" +
              vlt::left(s.transactionAmount, 18)};
}

std::string jobRow(const DetailPrintState& s) { return exportText(s.jobHeader); }

// Prompt in column 6, percent in 7 and total in 11, below the transaction amounts (5 + 1 + 4
// tabs).
std::string costCodeSetRow(const DetailPrintState& s) {
  return tabs(5) + exportText(s.costCodeTotalPrompt) + kTab + figure(s.percentOfTotal, 5, 0, "~%~") +
         " of Total Cost" + tabs(4) + figure(s.costCodeTotal, 15, 2);
}

std::string codeHeaderRow(const DetailPrintState& s) {
  return exportText(s.code.CODETYPEGROUP.str()) + kTab + exportText(s.code.DESCRIPTION.str()) + kTab;
}

// Both captions stay when the budget is unknown, with nothing after them. They share column 6, and
// the five closing tabs put the no-transactions mark in column 11.
std::string codeBudgetRow(const DetailPrintState& s, bool budgetKnown, bool noTransactions) {
  std::string row = exportText(s.code.CODETYPEGROUP.str()) + kTab + exportText(s.code.DESCRIPTION.str()) + tabs(4) +
                    "CurrentBudget: " + budgetFigure(budgetKnown, s.currentBudget) +
                    "   Current Quantity Budget: " + budgetFigure(budgetKnown, s.currentUnitBudget) + tabs(5);
  if (noTransactions) row += "*** No Transactions ***";
  return row;
}

// Sets the columns the other detail rows follow: description in 6, quantity in 9, unit in 10,
// amount in 11. The billed mark is cut to one character.
std::string lineRow(const LineRow& line) {
  return exportText(line.ACCOUNTNUMBER.str()) + kTab + std::to_string(line.RECORDID) + kTab +
         day(line.TRANSDATE, "d1") + kTab + period(line.FISCALPERIODLABEL) + kTab +
         exportText(line.JOURNALSTRING.str()) + kTab + exportText(line.DESCRIPTION.str()) + kTab +
         exportText(line.CHECKNO.str()) + kTab + vlt::left(line.BILLED.str(), 1) + kTab +
         figure(line.SUBSIDIARYQUANTITY, 10, 2) + kTab + exportText(line.SUBSIDIARYUNIT.str()) + kTab +
         figure(line.AMOUNT, 15, 2);
}

// The heading is the sixth cell, the place of a transaction's description, and the note's text
// follows it.
std::string noteRow(const vlt::tables::NotesRecord& note) {
  return exportRow({"", "Note:", day(static_cast<std::int32_t>(note.Date), "d1b"), exportText(note.UserID.str()), "",
                    exportText(note.Heading.str()), exportText(note.Note.str())});
}

// Both forms end with the amount in column 11. Without quantities the seven tabs replace the
// per-unit text, the quantity and the unit (3 + 7 = 10 tabs); with them the count is 3 + 3 + 2 + 1
// + 1.
std::string codeFooterRow(const DetailPrintState& s, bool quantitiesShown) {
  if (!quantitiesShown) return footerStart(s) + tabs(7) + figure(s.code.AMOUNT, 15, 2);
  return footerStart(s) + tabs(3) + exportText(s.dollarPerUnit) + tabs(2) + figure(s.code.SUBSIDIARYQUANTITY, 15, 2) +
         kTab + exportText(s.summaryUnit) + kTab + figure(s.code.AMOUNT, 15, 2);
}

std::string summaryRow(const DetailPrintState& s) {
  return exportText(s.code.CODETYPEGROUP.str()) + kTab + exportText(s.code.DESCRIPTION.str()) + tabs(4) +
         "*** Transaction Summary ***" + tabs(3) + figure(s.code.SUBSIDIARYQUANTITY, 15, 2) + kTab +
         exportText(s.summaryUnit) + kTab + figure(s.code.AMOUNT, 15, 2);
}

// Everything lies in column 6 as one cell, so the figures are left-aligned and spaced by the
// captions. Without quantities the rate and the hours go and the amount stays.
std::string labourFooterRow(const DetailPrintState& s, bool quantitiesShown) {
  if (!quantitiesShown) return tabs(5) + "Labor Total: " + leftFigure(s.job.LABORAMOUNT, 15, 2);
  return tabs(5) + "$/HOUR: " + leftFigure(s.laborAmountPerUnit, 10, 2) +
         "    Labor Total: " + leftFigure(s.job.LABORQUANTITY, 15, 2) +
         " Hours    Labor Total: " + leftFigure(s.job.LABORAMOUNT, 15, 2);
}

// The equipment count has its own cell; all that follows the four tabs is a single text in column
// 6.
std::string jobFooterRow(const DetailPrintState& s, bool quantitiesShown) {
  const std::string start = exportText(s.equipmentItems) + kTab + count(s.job.EQTOTAL) + tabs(4);
  if (!quantitiesShown) return start + "Job Cost Total: " + leftFigure(s.job.AMOUNT, 15, 2);
  return start + "$/UNIT: " + leftFigure(s.jobAmountPerUnit, 10, 2) +
         "    Quantity Total: " + leftFigure(s.job.SUBSIDIARYQUANTITY, 15, 2) + " " + exportText(s.summaryUnit) +
         "    Job Cost Total: " + leftFigure(s.job.AMOUNT, 15, 2);
}

std::string doubleLineRow() { return std::string(110, '='); }

std::string billingRow(const DetailPrintState& s) {
  // The caption is made a std::string first, because a char added to a literal would offset the
  // pointer and not join the two. Billing lands in column 2, cost in 6 and profit in 7.
  return kTab + std::string("Total Billing: ") + leftFigure(s.job.BILLED, 15, 2) + kTab + tabs(3) +
         "Total Cost: " + leftFigure(s.job.COST, 15, 2) + kTab + "Gross Profit: " +
         leftFigure(s.job.GROSSPROFIT, 15, 2);
}

std::string billingPercentRow(const DetailPrintState& s) {
  // The percent is held as a double, so it is brought to a Decimal of two places before it can be
  // formatted.
  return "Gross Profit as a Percent of Total Billing: " +
         leftFigure(Decimal::fromDouble(s.job.GROSSPROFITPER, 2), 15, 2) +
         "%  (based on all job data, not just detail printed here)";
}

std::string receiptsHeadingRow() { return tabs(5) + "Cash Receipts"; }

std::string receiptCodeRow(const DetailPrintState& s) {
  return exportText(s.receiptCode.CODETYPEGROUP.str()) + "   " + exportText(s.receiptCode.DESCRIPTION.str());
}

// Check number, billed mark, quantity and unit have no value here; the five tabs step over them to
// the amount in column 11.
std::string receiptLineRow(const ReceiptLineRow& line) {
  return exportText(line.ACCOUNTNUMBER.str()) + kTab + std::to_string(line.RECORDID) + kTab +
         day(line.TRANSDATE, "d1b") + kTab + period(line.FISCALPERIODLABEL) + kTab +
         exportText(line.JOURNALSTRING.str()) + kTab + exportText(line.DESCRIPTION.str()) + tabs(5) +
         leftFigure(line.AMOUNT, 15, 2);
}

// Caption in column 9 and amount in 11, the same places as the job's receipt total.
std::string receiptCodeTotalRow(const DetailPrintState& s) {
  return tabs(8) + "Cash Receipt Total:" + tabs(2) + leftFigure(s.receiptCode.AMOUNT, 15, 2);
}

std::string receiptJobTotalRow(const DetailPrintState& s) {
  return tabs(8) + "Job Receipt Total:" + tabs(2) + leftFigure(s.receiptJob.AMOUNT, 15, 2);
}

std::string receiptSummaryRow(const DetailPrintState& s) {
  return receiptCodeRow(s) + tabs(5) + "*** Transaction Summary ***" + tabs(5) + leftFigure(s.receiptCode.AMOUNT, 15, 2);
}

std::string employeeJobRow(const DetailPrintState& s) {
  return exportText(s.job.JOBID.str()) + "  " + exportText(s.job.JOBNAME.str()) + kTab;
}

std::string employeeHeadingRow(const std::string& heading) { return exportText(heading); }

// The code takes column 6 and moves the description to 7, quantity to 8, unit to 9 and amount to
// 10. Without the amount its tab is left off as well, so the row ends at the unit.
std::string employeeLineRow(const LineRow& line, const std::string& codeWithDesc, bool withAmount) {
  std::string row = exportText(line.ACCOUNTNUMBER.str()) + kTab + std::to_string(line.RECORDID) + kTab +
                    day(line.TRANSDATE, "d1") + kTab + period(line.FISCALPERIODLABEL) + kTab +
                    exportText(line.JOURNALSTRING.str()) + kTab + exportText(codeWithDesc) + kTab +
                    exportText(line.DESCRIPTION.str()) + kTab + figure(line.SUBSIDIARYQUANTITY, 10, 2) + kTab +
                    exportText(line.SUBSIDIARYUNIT.str());
  if (withAmount) row += kTab + figure(line.AMOUNT, 15, 2);
  return row;
}

// Hours fall in column 8 and the amount in 10, under those of employeeLineRow; the second tab
// before the amount steps over the unit.
std::string employeeTotalRow(const std::string& total, const Decimal& hours, const Decimal& amount, bool withAmount) {
  std::string row = tabs(6) + exportText(total) + kTab + figure(hours, 13, 2);
  if (withAmount) row += tabs(2) + figure(amount, 13, 2);
  return row;
}

std::string employeeSummaryRow(const std::string& total, const Decimal& hours, const std::string& unit,
                               const Decimal& amount, bool withAmount) {
  std::string row = tabs(4) + exportText(total) + tabs(3) + figure(hours, 15, 2) + kTab + exportText(unit);
  if (withAmount) row += kTab + figure(amount, 15, 2);
  return row;
}

// The per-unit figure follows dollarPerUnit directly, so any space between them has to be part of
// that text. From there to the end the row is one cell, in column 6.
std::string employeeJobFooterRow(const DetailPrintState& s, bool withAmount) {
  std::string row = exportText(s.equipmentItems) + tabs(2) + count(s.job.EQTOTAL) + tabs(3) +
                    exportText(s.dollarPerUnit) + leftFigure(s.jobAmountPerUnit, 10, 2) +
                    "    Quantity Total: " + leftFigure(s.job.SUBSIDIARYQUANTITY, 15, 2) + " " +
                    exportText(s.summaryUnit);
  if (withAmount) row += "    Cost Total: " + leftFigure(s.job.AMOUNT, 15, 2);
  return row;
}

// Two tabs after the journal leave the code column empty, which puts the description in 7 and the
// amount in 10 as on the employee transaction lines.
std::string employeeReceiptLineRow(const ReceiptLineRow& line) {
  return exportText(line.ACCOUNTNUMBER.str()) + kTab + std::to_string(line.RECORDID) + kTab +
         day(line.TRANSDATE, "d1b") + kTab + period(line.FISCALPERIODLABEL) + kTab +
         exportText(line.JOURNALSTRING.str()) + tabs(2) + exportText(line.DESCRIPTION.str()) + tabs(3) +
         leftFigure(line.AMOUNT, 15, 2);
}

std::string employeeReceiptCodeTotalRow(const DetailPrintState& s) {
  return tabs(8) + "Cash Receipt Total:" + kTab + leftFigure(s.receiptCode.AMOUNT, 15, 2);
}

std::string employeeReceiptJobTotalRow(const DetailPrintState& s) {
  return tabs(8) + "Job Receipt Total:" + kTab + leftFigure(s.receiptJob.AMOUNT, 15, 2);
}

// One tab fewer before the amount than receiptSummaryRow, since the amounts of these listings
// stand in column 10.
std::string employeeReceiptSummaryRow(const DetailPrintState& s) {
  return receiptCodeRow(s) + tabs(5) + "*** Transaction Summary ***" + tabs(4) + leftFigure(s.receiptCode.AMOUNT, 15, 2);
}

}  // namespace vltjc::detail_listing::listing_export
