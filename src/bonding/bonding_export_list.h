// The bonding report's export list: the printed schedule as a sheet whose
// derived columns and totals are live formulas, so the surety can change a
// figure and see the schedule follow. Lines go to the run's RXQUEUE, row k of
// the sheet being line k; the cells that are formulas are marked beside it,
// every other cell (a job's name among them) stays text.
//
// The formulas give the printed figures: the long format's gross profit to
// date is the billed amount for a job without estimate and the estimated
// final profit for a loss taken whole; percent complete is 100 for a job
// without estimate; a margin is 0 unless the job makes a profit; a group's or
// the grand margin keeps its minus sign; under billings are positive. The
// grand lines sum every group's range, however many groups there are.
//
// Amount cells are whole units with comma grouping and a leading minus;
// dates month/day/two-digit year, empty when there is none.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bonding/bonding_columns.h"
#include "bonding/bonding_gather.h"
#include "platform/report/export_writer.h"

namespace vltjc {

// The three sheets: the short format, the long formats (letter and legal
// alike) and the short modified format.
enum class BondingSheet { Short, Long, Modified };
BondingSheet bondingSheetOf(std::string_view formatCode);

class BondingExportList {
 public:
  BondingExportList(std::vector<std::string>& lines, vlt::report::FormulaCells& formulas, BondingSheet sheet,
                    const BondingSettings& settings);

  // The six heading lines: company, title, an empty line, the effective
  // date with the column letters, and two lines of column titles.
  void addHeadingLines(std::string_view companyName, std::int32_t effectiveDate);
  void addGroupHeadingLine(std::string_view heading);
  void addJobLine(const BondingJob& job, const BondingColumns& columns);
  void addCustomerLine(std::string_view customer);
  // Closes the group's range (from its first job line to the last line
  // added) and adds its total line.
  void addGroupTotalLine(std::string_view label);
  void addEmptyLine();
  void addGrandTotalLine();
  // The short sheet's under and over billings line, then two empty lines.
  void addUnderOverBillingsLine();
  void addLegendLines();

 private:
  using Cells = std::vector<vlt::report::ExportCell>;
  std::size_t nextRow() const { return lines_.size() + 1; }
  void add(Cells cells);
  Cells totalLineCells(std::string_view label, std::size_t row,
                       const std::function<vlt::report::ExportCell(std::size_t)>& sum) const;
  std::string sums(char column, std::string_view prefix, std::string_view suffix) const;
  std::string grandSum(char column) const;

  std::vector<std::string>& lines_;
  vlt::report::FormulaCells& formulas_;
  BondingSheet sheet_;
  BondingSettings settings_;
  std::vector<std::pair<std::size_t, std::size_t>> groups_;  // GroupRowQ
  std::size_t groupStart_ = 0;                                // 0: the group has no job line yet
};

}  // namespace vltjc
