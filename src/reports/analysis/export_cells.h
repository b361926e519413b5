// The cells of the analysis reports' export rows: tab-separated text that a
// spreadsheet opens, collected in the run's RXQUEUE.
//
// Texts are clipped, and a tab, carriage return, line feed or no-break space
// (the mark of a memo's empty line) inside one becomes a blank, so a note or
// a description never shifts a column or splits a row. Amounts are written with the picture "n-15.2", whole
// percentages with "n-4" and the profit percentages with "n-10.2~%~", each
// without its leading blanks.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/decimal.h"

namespace vltjc {

std::string exportText(std::string_view text);
std::string exportAmount(const vlt::Decimal& amount);
std::string exportWholePercent(const vlt::Decimal& percent);
std::string exportProfitPercent(const vlt::Decimal& percent);
// An amount with `places` places, a leading minus and comma grouping, never
// cut however wide it is.
std::string exportFigure(const vlt::Decimal& amount, int places);
// A number with any other picture, without its leading blanks.
std::string exportNumber(const vlt::Decimal& value, std::string_view picture);

// The cells joined by tabs; cells are written as given.
std::string exportRow(std::initializer_list<std::string_view> cells);
std::string exportRow(const std::vector<std::string>& cells);

// The export's first rows: the company's name, the report's title and an
// empty row.
void exportTitleRows(std::string_view companyName, std::string_view title, std::vector<std::string>& rows);

}  // namespace vltjc
