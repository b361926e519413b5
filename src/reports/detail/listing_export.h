// The export rows of the job cost detail listing: one tab-separated row for
// every printed band, in printing order, as a spreadsheet opens them.
//
// Texts are clipped (a tab or line break inside one becomes a blank); a
// figure written "in its picture" keeps the picture's width, one written
// "left-aligned" loses its leading blanks. Every amount keeps its sign, and
// a figure too wide for its picture is written whole, never as "#". The rows
// carry every value whatever the printed page hides.
#pragma once

#include <string>
#include <vector>

#include "platform/data/tables/sys.h"
#include "reports/detail/listing_bands.h"

namespace vltjc::detail_listing::listing_export {

// The company, the title, an empty row and the column headings.
std::vector<std::string> headRows(const DetailPrintState& s);

std::string jobRow(const DetailPrintState& s);
std::string costCodeSetRow(const DetailPrintState& s);
std::string codeHeaderRow(const DetailPrintState& s);
// With the budget figures (blank when the budget line has no JCCost row);
// `noTransactions` adds "*** No Transactions ***".
std::string codeBudgetRow(const DetailPrintState& s, bool budgetKnown, bool noTransactions);
std::string lineRow(const LineRow& line);
std::string noteRow(const vlt::tables::NotesRecord& note);
std::string codeFooterRow(const DetailPrintState& s, bool quantitiesShown);
std::string summaryRow(const DetailPrintState& s);
std::string labourFooterRow(const DetailPrintState& s, bool quantitiesShown);
std::string jobFooterRow(const DetailPrintState& s, bool quantitiesShown);
std::string doubleLineRow();
std::string billingRow(const DetailPrintState& s);
std::string billingPercentRow(const DetailPrintState& s);

// The cash receipts.
std::string receiptsHeadingRow();
std::string receiptCodeRow(const DetailPrintState& s);
std::string receiptLineRow(const ReceiptLineRow& line);
std::string receiptCodeTotalRow(const DetailPrintState& s);
std::string receiptJobTotalRow(const DetailPrintState& s);
std::string receiptSummaryRow(const DetailPrintState& s);

// The listings by employee.
std::string employeeJobRow(const DetailPrintState& s);
std::string employeeHeadingRow(const std::string& heading);
// `codeWithDesc` in the distribution column; without the amount when
// amounts are not printed.
std::string employeeLineRow(const LineRow& line, const std::string& codeWithDesc, bool withAmount);
std::string employeeTotalRow(const std::string& total, const vlt::Decimal& hours, const vlt::Decimal& amount,
                             bool withAmount);
std::string employeeSummaryRow(const std::string& total, const vlt::Decimal& hours, const std::string& unit,
                               const vlt::Decimal& amount, bool withAmount);
std::string employeeJobFooterRow(const DetailPrintState& s, bool withAmount);
std::string employeeReceiptLineRow(const ReceiptLineRow& line);
std::string employeeReceiptCodeTotalRow(const DetailPrintState& s);
std::string employeeReceiptJobTotalRow(const DetailPrintState& s);
std::string employeeReceiptSummaryRow(const DetailPrintState& s);

}  // namespace vltjc::detail_listing::listing_export
