#include "changeorders/change_order_printing.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "changeorders/change_order_document.h"
#include "jobs/jobs_module.h"
#include "jobs/procedures.h"
#include "jobs/subcontract_print.h"
#include "platform/data/kept_buffer.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/text.h"
#include "platform/suite/company_paths.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "reports/forms/form_keys.h"
#include "reports/forms/held_records.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
using vlt::Decimal;
namespace ui = vlt::ui;

namespace {

// The buffers a print reads through, with the forms' current records: all
// back as they were when the print ends, so the form saves its own record
// with the person's values afterwards.
struct BuffersKept {
  vlt::data::KeptBuffer<JCHeaderTable> job{JCHeader};
  vlt::data::KeptBuffer<JCCOHTable> order{Access_JCCOH};
  vlt::data::KeptBuffer<JCCODTable> detail{Access_JCCOD};
  vlt::data::KeptBuffer<JCCostTable> line{JCCost};
  vlt::data::KeptBuffer<SystemsTable> company{Systems};
};

// The company record; false when it cannot be read (then the standard
// document prints).
bool readCompanyForPrint() {
  if (Systems.ensureOpen() != 0) return false;
  Systems.clear();
  return Systems.setFileOrder() == 0 && Systems.next() == 0;
}

// The report builder's form prints the records the open form holds, handed
// over in memory, never the stored ones.
void printThroughReportBuilder(const std::string& formPath, std::uint32_t id, const char* procedure,
                               vlt::forms::HeldRecords held) {
  const TemplatePath path = splitTemplatePath(vlt::suite::companyPath(formPath).string());
  vlt::suite::ReportBuilderRun& run = vlt::suite::REPORTBUILDER();
  run.searchPath = path.searchPath;
  run.fileName = path.fileName;
  run.editAction = 0;
  vlt::suite::DecimalVariable() = Decimal(static_cast<std::int64_t>(id));
  const vlt::forms::HeldRecordsHandOver handOver(std::move(held));
  openProcedure(procedure);
}

std::string subcontractorName(std::uint32_t vendor) {
  if (APVendor.ensureOpen() != 0) return "";
  APVendor.clear();
  APV.VendorID = vendor;
  return APVendor.fetch(APVendorFile::KEYVENDORID) == 0 ? clip(APV.VendorName.str()) : "";
}

enum class VendorChoice { Selected, Combined, Cancelled };

VendorChoice askCombined(const std::string& job, std::uint32_t vendor, const VendorLines& lines) {
  if (lines.count <= 1) return VendorChoice::Selected;
  const int answer = ui::Message("Vendor (" + std::to_string(vendor) + ") " + subcontractorName(vendor) +
                                     " has been assigned to |multiple subcontract budgets on Job " + job +
                                     ". They are |listed below:|" + clip(lines.listed) +
                                     "||Do you want to combine the contract totals for all|these subcontracts on "
                                     "this Change Order Form or|print amounts for just the selected subcontract?",
                                 "Print Combined Subcontract Totals?", ui::Icon::Warning, "Combined|Selected|Cancel");
  if (answer == 1) return VendorChoice::Combined;
  if (answer == 2) return VendorChoice::Selected;
  return VendorChoice::Cancelled;
}

}  // namespace

void PrintOwnerChangeOrder(const ChangeOrderOpening& opening) {
  const BuffersKept kept;
  const JCCOHRecord formOrder = JCCOH;
  ChangeOrderDocumentRequest request;
  request.kind = ChangeOrderDocumentKind::Owner;
  request.job = JCH;
  if (const std::optional<Decimal> contract = ContractWith(opening, clip(JCCOH.Status.str()), JCCOH.ApprovedAmt.value()))
    request.job.CurrentContract = *contract;
  request.coid = JCCOH.COID;
  request.order = JCCOH;
  request.order->Memo = MarkEmptyMemoLines(JCCOH.Memo.str(), 2000);
  if (readCompanyForPrint() && clip(SYS.OwnerChangeOrderFormEngine.str()) == "Draftwell") {
    // The order as the form holds it, on the job with the contract the
    // order gives; its lines as stored (each line's form stores it).
    vlt::forms::HeldRecords held;
    held.hold(Access_JCCOH, formOrder).hold(JCHeader, request.job);
    printThroughReportBuilder(SYS.OwnerChangeOrderFormPath.str(), request.coid, "PrintOwnerChangeOrderDW",
                              std::move(held));
    return;
  }
  const int answer = ui::Message(
      "Do you want to include a list of the change order |detail line items on the printed change order?",
      "Itemize Detail", ui::Icon::Warning, "&No|&Yes|&Cancel");
  if (answer != 1 && answer != 2) return;
  request.itemise = answer == 2;
  PrintChangeOrder(request);
}

void PrintSubcontractChangeOrder() {
  const BuffersKept kept;
  const JCCOHRecord formOrder = JCCOH;
  const JCCODRecord formDetail = JCCOD;
  ChangeOrderDocumentRequest request;
  request.kind = ChangeOrderDocumentKind::Subcontract;
  request.job = JCH;
  request.coid = JCCOH.COID;
  request.order = JCCOH;
  request.codid = JCCOD.CODID;
  request.detail = JCCOD;
  request.detail->Specs = MarkEmptyMemoLines(JCCOD.Specs.str(), 1000);

  const std::string job = clip(JCCOD.JobID.str());
  bool combined = false;
  Decimal vendorTotal;
  if (FetchBudgetLineOf(job, JCCOD.CostCode.str()) == 0 && JCC.VendorNo != 0) {
    const std::uint32_t vendor = JCC.VendorNo;
    const VendorLines lines = vendorLinesOf(job, vendor);
    const VendorChoice choice = askCombined(job, vendor, lines);
    if (choice == VendorChoice::Cancelled) return;
    combined = choice == VendorChoice::Combined;
    vendorTotal = lines.total;
  }
  // The line's budget with this line's revision (or its change since the
  // order's form opened); combined, the vendor's lines with this one revised.
  const std::optional<JCCostRecord> revisedLine = RevisedBudgetLine(*request.detail);
  if (revisedLine) {
    request.revisedSubcontract = revisedLine->CurrentBudget.value();
    if (combined)
      request.revisedSubcontract = vendorTotal + PrintRevision(JCCOD.CODID, JCC.RecordID.str(),
                                                               JCCOD.BudgetRevisionAmt.value());
    jobsModule().CurrentBudget = request.revisedSubcontract;
  }
  if (readCompanyForPrint() && clip(SYS.SubChangeOrderFormEngine.str()) == "Draftwell") {
    // The line and its order as the forms hold them, its budget line revised,
    // and the revised total the form binds.
    vlt::forms::formKeys().CurrentBudget = request.revisedSubcontract;
    vlt::forms::HeldRecords held;
    held.hold(Access_JCCOD, formDetail).hold(Access_JCCOH, formOrder).hold(JCHeader, request.job);
    if (revisedLine) held.hold(JCCost, *revisedLine);
    printThroughReportBuilder(SYS.SubChangeOrderFormPath.str(), request.codid, "PrintSubChangeOrderDW",
                              std::move(held));
    return;
  }
  PrintChangeOrder(request);
}

}  // namespace vltjc
