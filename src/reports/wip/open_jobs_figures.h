// The figures of the open-jobs costs and incomes report: for each job, the
// costs to date and the estimates in sixteen columns, the hours under the
// nine labour columns.
//
// Columns: 1-3 engineering labour (straight time, overtime, double time),
// 4-6 shop labour, 7-9 field labour, 10 raw materials, 11 direct costs, 12
// subcontract costs, 13 standard overhead, 14 total costs, 15 invoice
// amount(s), 16 net income. A budget line feeds the column its cost code
// names (openJobsColumn); a code that names none adds nothing anywhere.
//
// Per row (costs to date and estimates alike):
//   overhead = sum over n = 1..12 of column n x OPn / 100, summed exact and
//              stored once;
//   total    = columns 1 to 12 + overhead;
//   net      = invoice - total.
// Stored values have 2 places, rounded half away from zero, and the width of
// the amounts (15 digits).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/decimal.h"
#include "reports/wip/overhead_percentages.h"

namespace vltjc {

inline constexpr std::size_t kOpenJobsColumns = 16;
inline constexpr std::size_t kOpenJobsLabourColumns = 9;
inline constexpr std::size_t kOpenJobsOverhead = 12;  // 0-based columns from here on
inline constexpr std::size_t kOpenJobsTotal = 13;
inline constexpr std::size_t kOpenJobsInvoice = 14;
inline constexpr std::size_t kOpenJobsNet = 15;

// The column (0-based, 0 to 11) a budget line's cost code feeds; empty when
// it feeds none. A code equals a value with trailing blanks ignored; the
// field-labour tests look at characters 1, 2, 3 and 6 to 9 only.
std::optional<std::size_t> openJobsColumn(std::string_view costCode);

struct OpenJobsFigures {
  std::array<vlt::Decimal, kOpenJobsColumns> amounts{};
  std::array<vlt::Decimal, kOpenJobsLabourColumns> hours{};

  // Overhead, total and net from the twelve cost columns and the invoice.
  void close(const OverheadPercentages& percentages);
};

struct OpenJobsRow {
  std::string jobId;
  std::string name;
  std::string salesman;  // the first 20 characters
  std::string state;
  bool closed = false;
  bool active = false;
  OpenJobsFigures toDate;
  OpenJobsFigures estimated;
};

}  // namespace vltjc
