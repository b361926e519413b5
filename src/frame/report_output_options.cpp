/*
 * Turns a procedure name into the options record that steers a report's shared output. A constant
 * table holds one row per report, and each row records only how that report departs from the
 * defaults in ReportOptions, as a set of bits plus a line count. reportOptions finds the row and
 * translates its bits into fields; the job and the output tail then read the finished record, not
 * the table. exportButtonTip separately supplies the wording for the export button the record
 * selects.
 */
#include "frame/report_output_options.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace vltjc {

namespace {

// How a report differs from the common run: export, notice, batch, e-mail,
// unattended run; and how many description lines its export lists.
enum Difference : unsigned {
  // Each value is a separate bit, so a row can combine several with |. The next free one is 2048.
  kNoExport = 1,
  kInvoiceExport = 2,
  kDisplayTextNotice = 4,
  kFullBatch = 8,
  kPdfOnlyBatch = 16,
  kNoRecipient = 32,
  kEmailOnlyPdf = 64,
  kPlainEmailTip = 128,
  kNoUnattendedRun = 256,
  kNoExportParameters = 512,
  kCountedWhenPrinting = 1024,
};

// A row that gives no count of its own gets this one, and reportOptions copies the row's count
// over the default in ReportOptions.
constexpr std::size_t kEveryDescriptionLine = 12;

struct ReportRow {
  std::string_view procedure;
  unsigned differences;
  std::size_t exportedLines = kEveryDescriptionLine;
};

// A row of 0 keeps the defaults: a Report export button, the record-count notice and no batch
// handling. Names must be unique, because the search stops at the first match and a second row
// would be ignored.
constexpr ReportRow kReports[] = {
    {"PrintJobStatus",                      kNoExport | kFullBatch},
    {"PrintCustomJobCostReport",            kFullBatch, 9},
    {"PrintJobCostSheet",                   kNoExport | kFullBatch},
    {"PrintJobCostSheetAP",                 kDisplayTextNotice | kFullBatch},
    {"PrintTradeAnalysis",                  kFullBatch},
    {"PrintComparisonJCAnal",               kFullBatch},
    {"PrintJobPositionReport",              kFullBatch},
    {"PrintRevenueAnalysis",                kFullBatch},
    {"PrintRevisedEst",                     kFullBatch},
    {"PrintPaidvsUnpaidInvoices",           kFullBatch},
    {"PrintEstvsActJCAnal",                 kFullBatch},
    {"PrintPurchaseOrderReviewQuantities",  kFullBatch},
    {"PrintUserDefinedAnalysis",            kFullBatch},
    {"PrintCodesOnly",                      kFullBatch},
    {"PrintBudget",                         kFullBatch},
    {"PrintComplete",                       kFullBatch},
    {"PrintBudgetRevision",                 kFullBatch | kPlainEmailTip},
    {"PrintPurchaseOrderReview",            kFullBatch},
    {"PrintJobManager",                     kFullBatch},
    {"PrintCostvsBudget",                   kFullBatch},
    {"PrintJCBonding",                      kFullBatch | kNoExportParameters},
    {"PrintNetworkDiagram",                 kNoExport | kFullBatch},
    {"PrintJobCloseTest",                   kNoExport | kDisplayTextNotice | kEmailOnlyPdf | kNoUnattendedRun},
    {"PrintJCDetailByDay",                  kNoExport | kDisplayTextNotice | kFullBatch},
    {"PrintJCEmployee",                     kFullBatch},
    {"PrintJCDetail",                       kDisplayTextNotice | kFullBatch},
    {"PrintFieldReports",                   kPdfOnlyBatch},
    {"PrintChangeOrderListing",             0},
    {"PrintEquipmentUsageByJob",            kDisplayTextNotice | kPdfOnlyBatch | kNoRecipient},
    {"PrintChangeOrderG701",                kInvoiceExport | kNoRecipient},
    {"PrintChangeOrder",                    kInvoiceExport | kNoRecipient},
    {"PrintJobTotalsByClass",               kDisplayTextNotice, 6},
    {"PrintJobListing",                     kCountedWhenPrinting, 9},
    {"PrintJCCodeList",                     kDisplayTextNotice},
    {"PrintJCBlended",                      kNoExport | kFullBatch},
    {"PrintJCWorkInProgress2",              kFullBatch},
    {"PrintJCWIPTorva",                     kNoExport | kFullBatch},
    {"PrintJCWorkInProgress",               kFullBatch},
    {"PrintHalvornCustom",                  kNoExport | kFullBatch},
    {"PrintJobIncomeCost",                  kFullBatch | kCountedWhenPrinting},
    {"PrintJCCompSummary",                  kNoExport | kFullBatch | kCountedWhenPrinting, 0},
    {"PrintJCBillingIncome",                kFullBatch | kCountedWhenPrinting},
    {"PrintJCCostByType",                   kFullBatch},
    {"PrintJCLaborPriceReport",             0},
    {"PrintJCEquipPriceReport",             0},
};

}  // namespace

ReportOptions reportOptions(std::string_view procedure) {
  // Adding or removing a row stops the build until this count is changed too.
  static_assert(std::size(kReports) == 45);
  const auto row = std::find_if(std::begin(kReports), std::end(kReports),
                                [procedure](const ReportRow& r) { return r.procedure == procedure; });
  // Must come before the lambda below is used, since that reads through row and the end position
  // holds no row.
  if (row == std::end(kReports))
    throw std::invalid_argument("\"" + std::string(procedure) + "\" is not a report of the shared output");
  const auto has = [row](Difference difference) { return (row->differences & difference) != 0; };
  ReportOptions options;
  options.procedure = procedure;
  // The export bits exclude each other: with both set, the later Invoice line would win. The two
  // batch bits below behave the same way, with PdfOnly winning.
  if (has(kNoExport)) options.exportButton = ExportButton::None;
  if (has(kInvoiceExport)) options.exportButton = ExportButton::Invoice;
  if (has(kPlainEmailTip)) options.emailTip = "Email Report";
  if (has(kDisplayTextNotice)) options.emptyNotice = EmptyNotice::DisplayTexts;
  if (has(kFullBatch)) options.batch = BatchHandling::Full;
  if (has(kPdfOnlyBatch)) options.batch = BatchHandling::PdfOnly;
  options.emailRecipient = !has(kNoRecipient);
  options.unattended = !has(kNoUnattendedRun);
  if (has(kEmailOnlyPdf)) options.pdfOffer = PdfOffer::EmailOnly;
  options.exportParameters = !has(kNoExportParameters);
  // The tail looks at this only when emptyNotice is RecordCount, so the bit has no effect on a row
  // that also has kDisplayTextNotice.
  options.countedWhenPrinting = has(kCountedWhenPrinting);
  // The limit counts lines before blank ones are dropped: with 9, of which two are blank, seven
  // are exported.
  options.exportedDescriptionLines = row->exportedLines;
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
  // Reached only by a value outside the three enumerators, which is treated like None.
  return {};
}

}  // namespace vltjc
