// The bonding report's export file: the schedule's figures as plain values,
// tab-separated, one row per line, for a definition that asks for it
// ("Export to File:" and a file name). Every row of a run has the format's
// number of fields: 15 for the short format, 14 for the short modified
// format, 23 for the long formats; rows are never cut, however long.
//
// In the long layout the billings in excess come before the cost in excess,
// the reverse of the printed schedule; its titles and legend follow that
// order. The short modified layout's headings, totals and legend are made
// from its own 14 columns.
//
// Amounts are the decimal's plain text (no separators); dates month/day/
// two-digit year, the time of day as hours and minutes with AM/PM.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bonding/bonding_columns.h"
#include "bonding/bonding_export_list.h"
#include "bonding/bonding_gather.h"
#include "platform/runtime/result.h"

namespace vltjc {

class BondingExportFile {
 public:
  static constexpr std::size_t kFields = 23;
  using Row = std::array<std::string, kFields>;

  explicit BondingExportFile(BondingSheet sheet);

  std::size_t fieldCount() const;
  const std::vector<Row>& rows() const { return rows_; }

  void addHeadingRows(std::string_view companyName, std::int32_t today, std::int32_t time,
                      std::int32_t effectiveDate);
  void addGroupHeadingRow(std::string_view heading);
  void addJobRow(const BondingJob& job, const BondingColumns& columns);
  // The rule, the totals row and an empty row.
  void addGroupRows(std::string_view label, const BondingTotals& group);
  // The rule, the grand row and what follows it: the short format's under
  // and over billings, and the legend.
  void addGrandRows(const BondingTotals& grand);

  // The file's text: each row's fields up to the format's last, trailing
  // blanks removed, joined by tabs, each line ending in CR LF.
  std::string text() const;

 private:
  void add(std::initializer_list<std::pair<std::size_t, std::string>> fields);
  void addRule(std::size_t first, std::size_t last, const std::vector<std::size_t>& widths = {});

  BondingSheet sheet_;
  std::vector<Row> rows_;
};

// Writes the file in the run's private folder, then puts it in place of
// `target` whole, so a failure leaves the old file as it was. The error's
// message is the system's text followed by " Creating File", " Adding
// Export" or " Copying File", as the step that failed.
vlt::Result<void> writeBondingExportFile(const BondingExportFile& file, const std::filesystem::path& runFolder,
                                         const std::filesystem::path& target);

}  // namespace vltjc
