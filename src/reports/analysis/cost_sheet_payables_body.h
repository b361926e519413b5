// The job cost sheet of payables costs' body: the rows its walk gathers
// and what its bands show (cost_sheet_payables.h).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/tables/jc_job.h"
#include "platform/runtime/decimal.h"
#include "reports/analysis/cost_sheet_payables.h"
#include "reports/analysis/readability_bars.h"

namespace vltjc {

namespace payables_sheet {

// The eight figures of a line, a code, a code's subcontract lines or a job.
struct Figures {
  vlt::Decimal originalEstimate, originalContract, revisions, revisedContract;
  vlt::Decimal costToDate, projected, paidToDate, balanceToPay;

  void add(const Figures& other);
  // Projected = revised contract less cost to date; false when that is
  // negative, projected then 0 ("Overpaid").
  bool project();
  std::array<vlt::Decimal, 8> all() const;
};

// What was charged to a budget line by one invoice, or by one employee on
// one day.
struct InvoiceRow {
  bool unposted = false;       // from a batch: its invoice ID is the batch invoice's
  std::uint32_t invoiceId = 0;  // the first ledger line's record ID for a labour row
  std::uint32_t vendorId = 0;   // or the employee; 32 bits, never cut
  std::int32_t date = 0;
  std::string invoiceNo;
  std::string vendorDisplay;  // "(n) name", 50 characters
  vlt::Decimal amount, paid;
};

struct LineRow {
  std::string jobId;
  std::string costCode;
  std::string costType;  // the type letter and the first two group characters
  char typeLetter = ' ';
  Figures figures;
  bool overpaid = false;
  bool dropped = false;  // "Unfinished" left it out
  std::vector<InvoiceRow> invoices;
};

struct CodeRow {
  std::string code;
  std::string description;  // 50 characters
  Figures sums, subcontract;
  bool overpaid = false, subcontractOverpaid = false;
  std::vector<std::size_t> lines;
};

struct JobRow {
  std::string jobId;
  Figures sums;
  std::vector<CodeRow> codes;
};

// The job figures under its totals.
struct JobFigures {
  std::array<vlt::Decimal, 4> perGross{}, perRentable{};  // original estimate, revised contract, cost, projected
  vlt::Decimal changeOrders;
  vlt::Decimal originalProfit, revisionsProfit, revisedProfit, toDateProfit, projectedProfit;
  vlt::Decimal originalPercent, revisionsPercent, revisedPercent, toDatePercent, projectedPercent;
};
JobFigures jobFigures(const Figures& job, const vlt::tables::JCHeaderRecord& header);

}  // namespace payables_sheet

class CostSheetPayablesBody final : public CostSheetBody {
 public:
  std::string procedure() const override { return "PrintJobCostSheetAP"; }
  std::vector<vlt::data::FileBase*> tables() const override;
  vlt::report::ReportSetup setup() const override;
  void addBands(vlt::report::Report& report, const AnalysisState& state) override;
  bool print(vlt::report::Report& report, AnalysisState& state, const AnalysisInputs& inputs,
             std::vector<std::string>& rows, WalkProgress& progress) override;

 private:
  bool walk(const AnalysisInputs& inputs, WalkProgress& progress);
  void printJob(vlt::report::Report& report, AnalysisState& state, const payables_sheet::JobRow& job,
                std::vector<std::string>& rows);
  void printBand(vlt::report::Report& report, std::string_view band);

  std::vector<payables_sheet::JobRow> jobs_;
  std::vector<payables_sheet::LineRow> lines_;

  // What the bands show.
  std::string vendorCaption_ = "Vendor";
  std::string customerName_;
  std::string codeHeading_;
  std::string totalCaption_;
  const payables_sheet::InvoiceRow* invoice_ = nullptr;
  std::string invoiceVendor_;  // blank for a run of one vendor's rows
  char typeLetter_ = ' ';
  payables_sheet::Figures shown_;
  bool shownOverpaid_ = false;
  bool projectedBlankWhenZero_ = true;
  payables_sheet::JobFigures jobFigures_;
  // The invoice row printed last, for a run of one vendor's rows.
  std::string lastJob_;
  const payables_sheet::LineRow* lastLine_ = nullptr;
  std::uint32_t lastVendor_ = 0;
  std::optional<ReadabilityBars> bars_;
};

}  // namespace vltjc
