#include "frame/report_output_options.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace vltjc {

namespace {

constexpr std::string_view kReports[] = {"PrintJobStatus",
                                         "PrintCustomJobCostReport",
                                         "PrintJobCostSheet",
                                         "PrintJobCostSheetAP",
                                         "PrintTradeAnalysis",
                                         "PrintComparisonJCAnal",
                                         "PrintJobPositionReport",
                                         "PrintRevenueAnalysis",
                                         "PrintRevisedEst",
                                         "PrintPaidvsUnpaidInvoices",
                                         "PrintEstvsActJCAnal",
                                         "PrintPurchaseOrderReviewQuantities",
                                         "PrintUserDefinedAnalysis",
                                         "PrintCodesOnly",
                                         "PrintBudget",
                                         "PrintComplete",
                                         "PrintBudgetRevision",
                                         "PrintPurchaseOrderReview",
                                         "PrintJobManager",
                                         "PrintCostvsBudget",
                                         "PrintJCBonding",
                                         "PrintNetworkDiagram",
                                         "PrintJobCloseTest",
                                         "PrintJCDetailByDay",
                                         "PrintJCEmployee",
                                         "PrintJCDetail",
                                         "PrintFieldReports",
                                         "PrintChangeOrderListing",
                                         "PrintEquipmentUsageByJob",
                                         "PrintChangeOrderG701",
                                         "PrintChangeOrder",
                                         "PrintJobTotalsByClass",
                                         "PrintJobListing",
                                         "PrintJCCodeList",
                                         "PrintJCBlended",
                                         "PrintJCWorkInProgress2",
                                         "PrintJCWIPTorva",
                                         "PrintJCWorkInProgress",
                                         "PrintHalvornCustom",
                                         "PrintJobIncomeCost",
                                         "PrintJCCompSummary",
                                         "PrintJCBillingIncome",
                                         "PrintJCCostByType",
                                         "PrintJCLaborPriceReport",
                                         "PrintJCEquipPriceReport"};

constexpr std::string_view kNoExport[] = {"PrintJobStatus",    "PrintJobCostSheet",  "PrintNetworkDiagram",
                                          "PrintJobCloseTest", "PrintJCDetailByDay", "PrintJCBlended",
                                          "PrintJCWIPTorva",   "PrintHalvornCustom", "PrintJCCompSummary"};

constexpr std::string_view kInvoices[] = {"PrintChangeOrder", "PrintChangeOrderG701"};

constexpr std::string_view kDisplayTextNotice[] = {"PrintJobCostSheetAP",      "PrintJobCloseTest",
                                                   "PrintJCDetailByDay",       "PrintJCDetail",
                                                   "PrintEquipmentUsageByJob", "PrintJobTotalsByClass"};

constexpr std::string_view kBatch[] = {"PrintJobStatus",
                                       "PrintCustomJobCostReport",
                                       "PrintJobCostSheet",
                                       "PrintJobCostSheetAP",
                                       "PrintTradeAnalysis",
                                       "PrintComparisonJCAnal",
                                       "PrintJobPositionReport",
                                       "PrintRevenueAnalysis",
                                       "PrintRevisedEst",
                                       "PrintPaidvsUnpaidInvoices",
                                       "PrintEstvsActJCAnal",
                                       "PrintPurchaseOrderReviewQuantities",
                                       "PrintUserDefinedAnalysis",
                                       "PrintCodesOnly",
                                       "PrintBudget",
                                       "PrintComplete",
                                       "PrintBudgetRevision",
                                       "PrintPurchaseOrderReview",
                                       "PrintJobManager",
                                       "PrintCostvsBudget",
                                       "PrintJCBonding",
                                       "PrintJCDetail",
                                       "PrintJCBlended",
                                       "PrintJCWorkInProgress2",
                                       "PrintJCWorkInProgress",
                                       "PrintJobIncomeCost",
                                       "PrintJCCompSummary",
                                       "PrintJCBillingIncome",
                                       "PrintJCCostByType"};

constexpr std::string_view kNoRecipient[] = {"PrintEquipmentUsageByJob", "PrintChangeOrder", "PrintChangeOrderG701"};

template <std::size_t N>
bool in(const std::string_view (&names)[N], std::string_view name) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

}  // namespace

ReportOptions reportOptions(std::string_view procedure) {
  static_assert(std::size(kReports) == 45 && std::size(kBatch) == 29);
  if (!in(kReports, procedure))
    throw std::invalid_argument("\"" + std::string(procedure) + "\" is not a report of the shared output");
  ReportOptions options;
  options.procedure = procedure;
  if (in(kNoExport, procedure)) options.exportButton = ExportButton::None;
  if (in(kInvoices, procedure)) options.exportButton = ExportButton::Invoice;
  if (procedure == "PrintBudgetRevision") options.emailTip = "Email Report";
  if (in(kDisplayTextNotice, procedure)) options.emptyNotice = EmptyNotice::DisplayTexts;
  if (in(kBatch, procedure)) options.batch = BatchHandling::Full;
  if (procedure == "PrintEquipmentUsageByJob") options.batch = BatchHandling::PdfOnly;
  options.emailRecipient = !in(kNoRecipient, procedure);
  if (procedure == "PrintJobCloseTest") options.pdfOffer = PdfOffer::EmailOnly;
  return options;
}

std::string exportButtonTip(ExportButton button) {
  switch (button) {
    case ExportButton::None:
      return {};
    case ExportButton::Report:
      return "Export This Report";
    case ExportButton::Invoice:
      return "Export This Invoice";
  }
  return {};
}

}  // namespace vltjc
