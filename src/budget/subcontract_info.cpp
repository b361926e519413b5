// EditSubcontractInfo: the contract data of a subcontract budget line, kept
// in the budget-line form's JCCost buffer (the form saves the line on its
// own OK), and the printed contract of the line as it stands in that buffer.
#include <optional>
#include <string>
#include <utility>

#include "budget/budget_line_windows.h"
#include "changeorders/change_order_document.h"
#include "jobs/procedures.h"
#include "jobs/subcontract_print.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/text.h"
#include "platform/suite/company_paths.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/controls.h"
#include "platform/ui/date_dialog.h"
#include "platform/ui/key.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"
#include "reports/forms/held_records.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;
namespace suite = vlt::suite;

namespace {

constexpr const char* kSubcontractInfo = "EditSubcontractInfo";

// The company's form engine; blank when the company record cannot be read.
std::optional<SystemsRecord> subcontractFormSettings() {
  if (Systems.ensureOpen() != 0) return std::nullopt;
  Systems.clear();
  if (Systems.setFileOrder() != 0 || Systems.next() != 0) return std::nullopt;
  return SYS;
}

void printContractForm() {
  const std::optional<SystemsRecord> company = subcontractFormSettings();
  if (!company) return;
  suite::DecimalVariable() = vlt::Decimal(1);
  const std::string engine = clip(company->SubcontractFormEngine.str());
  if (engine == "Draftwell") {
    // The report-builder form prints the line as the form holds it, saved
    // or not, on the job as the job form holds it.
    const TemplatePath path = splitTemplatePath(suite::companyPath(company->SubcontractFormPath.str()).string());
    suite::ReportBuilderRun& run = suite::REPORTBUILDER();
    run.fileName = path.fileName;
    run.searchPath = path.searchPath;
    run.editAction = 0;
    suite::REPORTFILTER() = JCC.RecordID.str();
    vlt::forms::HeldRecords held;
    held.hold(JCCost, JCC).hold(JCHeader, JCH);
    const vlt::forms::HeldRecordsHandOver handOver(std::move(held));
    openProcedure("PrintSubcontractDW");
  } else if (engine == "Standard") {
    // The line as the form holds it, saved or not: printing writes nothing.
    ChangeOrderDocumentRequest request;
    request.kind = ChangeOrderDocumentKind::Contract;
    request.job = JCH;
    request.budgetLineID = JCC.RecordID.str();
    request.budgetLine = JCC;
    PrintChangeOrder(request);
  }
}

}  // namespace

void EditSubcontractInfo() {
  ui::takeRequest();
  ui::Window window("Subcontract Information");
  window.setProcedure(kSubcontractInfo);
  window.setIcon("jc.ico");
  window.prompt("Contract Number");
  ui::Entry& number = window.entry(JCC.ContractNumber, "@s30").setUse("?JCC:ContractNumber");
  window.prompt("Contract Date");
  ui::Entry& date = window.entry(JCC.ContractDate, "@d1b").setUse("?JCC:ContractDate");
  ui::Button& calendar = window.button("...").setUse("?POPCALENDAR");
  window.check("Signed Contract has been Received from Subcontractor", JCC.SignedContractStatus)
      .setUse("?JCC:SignedContractStatus");
  window.prompt("Retention Percent");
  window.entry(JCC.RetentionPercent, "@n-7.1~%~b").setUse("?JCC:RetentionPercent");
  window.prompt("Work to be Performed:");
  window.textBox(JCC.Memo).setUse("?JCC:Memo");
  window.prompt("Payment as Follows");
  ui::Entry& payment = window.entry(JCC.PaymentDescription, "@s50").setUse("?JCC:PaymentDescription");
  ui::Button& print = window.button("Print Contract Form").setUse("?PRINT");
  ui::Button& close = window.button("Close").setUse("?CLOSE");
  window.textCaseMenu({{&number, "JCC:ContractNumber"}});
  window.autoEntry(kSubcontractInfo, {&number, &payment}, &close);
  window.help().spellCheck().calculator().useUserFont();
  date.alert(ui::keys::F2);

  while (auto event = window.accept()) {
    if (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::F2 && event->control == &date) {
      window.post(ui::Event(ui::EventKind::Accepted, &calendar));
    } else if (event->accepted(calendar)) {
      if (const std::optional<std::int32_t> chosen = ui::selectDate(JCC.ContractDate)) JCC.ContractDate = *chosen;
    } else if (event->accepted(print)) {
      printContractForm();
    } else if (event->accepted(close)) {
      window.close();
    }
  }
  ui::GLOBALRESPONSE() = ui::RequestCompleted;
}

}  // namespace vltjc
