// The job cost sheet by cost code's body: what its two passes gather and
// what its bands show (cost_sheet_by_code.h).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/tables/gl.h"
#include "platform/runtime/decimal.h"
#include "reports/analysis/cost_sheet_by_code.h"
#include "reports/analysis/readability_bars.h"
#include "reports/detail/line_descriptions.h"

namespace vltjc {

namespace code_sheet {

// The columns in print order: L, E, B, M, S, G, then the total.
inline constexpr std::string_view kColumnTypes = "LEBMSG";
inline constexpr std::size_t kColumns = 7;
inline constexpr std::size_t kTotal = 6;
using Amounts = std::array<vlt::Decimal, kColumns>;

// The column of a cost type; kTotal for a type outside the six.
std::size_t columnOf(std::string_view costType);

// One cost code of a job: the current budgets and costs of its budget lines.
struct CodeRow {
  std::string jobId;
  std::string costCode;
  std::string description;  // the first budget line's, 40 characters
  Amounts budget{};
  Amounts cost{};
};

// One ledger transaction under its code.
struct DetailRow {
  std::string description;
  std::string costCode;  // code, type and group, 14 characters
  std::int32_t date = 0;
  vlt::Decimal quantity;
  std::array<vlt::Decimal, 4> unitCost{};  // labour, owned and rented equipment, material
  Amounts amount{};
};

// The transaction's row: its signed amount and quantity (a credit is
// negative) in the column of its cost type, and its unit cost.
DetailRow detailRow(const vlt::tables::GLTransRecord& line, std::string description);

}  // namespace code_sheet

class CostSheetByCodeBody final : public CostSheetBody {
 public:
  std::string procedure() const override { return "PrintJobCostSheet"; }
  std::vector<vlt::data::FileBase*> tables() const override;
  vlt::report::ReportSetup setup() const override;
  void addBands(vlt::report::Report& report, const AnalysisState& state) override;
  bool print(vlt::report::Report& report, AnalysisState& state, const AnalysisInputs& inputs,
             std::vector<std::string>& rows, WalkProgress& progress) override;

 private:
  void gather(const AnalysisInputs& inputs);
  void printJob(vlt::report::Report& report, const AnalysisState& state, const std::vector<std::size_t>& codes,
                WalkProgress& progress);
  void printCode(vlt::report::Report& report, ReadabilityBars& bars);

  void addSummaryBands(vlt::report::Report& report, const AnalysisState& state);
  void addSheetBands(vlt::report::Report& report);

  std::vector<code_sheet::CodeRow> codes_;
  std::map<std::pair<std::string, std::string>, std::size_t> codeIndex_;
  std::map<std::string, std::vector<std::size_t>> jobCodes_;
  std::string lastJob_;
  std::size_t summaryLinesPrinted_ = 0;
  // The employees, vendors, customers and invoices the descriptions name,
  // each read once a run.
  std::optional<detail_listing::RecordCache> names_;

  // What the bands show.
  const code_sheet::CodeRow* code_ = nullptr;
  code_sheet::DetailRow detail_;
  code_sheet::Amounts jobBudget_{};
  vlt::Decimal jobCost_;
  vlt::Decimal percentComplete_;
};

}  // namespace vltjc
