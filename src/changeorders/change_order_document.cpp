/*
 * Runs the change-order document as a report, from the request to the output tail.
 * PrintChangeOrder keeps the shared table buffers, starts a report job and passes over the company
 * records; the first of them composes and prints the sheet. PrintChangeOrderFromCaller builds the
 * request from the suite's global fields and hands it on. The outcome is left in GLOBALRESPONSE,
 * which is set to cancelled when the job does not start or the pass fails.
 */
#include "changeorders/change_order_document.h"

#include <algorithm>
#include <filesystem>

#include "changeorders/change_order_layout.h"
#include "changeorders/company_pass.h"
#include "frame/frame.h"
#include "frame/report_output_job.h"
#include "frame/report_output_tail.h"
#include "jobs/jobs_module.h"
#include "platform/data/kept_buffer.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"

namespace vltjc {

using namespace vlt::tables;
namespace fs = std::filesystem;
using vlt::clip;

namespace {

constexpr const char* kChangeOrderProcedure = "PrintChangeOrder";

// Prints the document into the report; false when a record it needs is
// missing (said with warning 35).
bool printChangeOrderDocument(const ChangeOrderDocumentRequest& request, ReportJob& job, vlt::report::Report& report) {
  // Copied out of the shared SYS buffer, so the sheet and the e-mail subject use the same company
  // record whatever is read meanwhile.
  const SystemsRecord company = SYS;
  vlt::Result<ChangeOrderSheet> composed =
      composeChangeOrderSheet(request, company, job.folder(), job.output().REPORTFOOTERMESSAGE);
  if (!composed) {
    // The progress window is closed before the warning is shown, and the message text is the name
    // of the table whose record is missing.
    job.closeProgress();
    ShowWarningText(35, composed.error().message);
    return false;
  }
  const ChangeOrderSheet& sheet = *composed;
  job.setEmailAddressee({sheet.content.addressee.email, sheet.content.addressee.contact,
                         "Change Order from " + clip(company.CompanyName.str())});
  const fs::path data = vlt::suite::DATAPATH();
  // Without a data path the bare file name is used.
  job.output().PDFFILENAME = (data.empty() ? fs::path(sheet.content.pdfName) : data / sheet.content.pdfName).string();
  // Opened only after composing has succeeded, so a missing record leaves no half-begun report.
  // From here on job.opened() also keeps later company records from printing the document again.
  job.open(report);
  printChangeOrderSheet(report, sheet);
  return true;
}

}  // namespace

void PrintChangeOrder(const ChangeOrderDocumentRequest& request) {
  vlt::ui::GLOBALREQUEST() = 0;
  vlt::ui::GLOBALRESPONSE() = 0;
  // The callers' buffers stay as they hold them: a form printing its
  // unsaved line goes on editing that line afterwards.
  const vlt::data::KeptBuffer<JCCostTable> keptLine(JCCost);
  const vlt::data::KeptBuffer<JCCOHTable> keptOrder(Access_JCCOH);
  const vlt::data::KeptBuffer<JCCODTable> keptDetail(Access_JCCOD);
  const vlt::data::KeptBuffer<ARCustTable> keptCustomer(ARCust);
  const vlt::data::KeptBuffer<APVendorTable> keptVendor(APVendor);
  const vlt::data::KeptBuffer<ImagesTable> keptImage(Images);
  const vlt::data::KeptBuffer<SystemsTable> keptCompany(Systems);

  auto started = ReportJob::start(reportOptions(kChangeOrderProcedure));
  if (!started) {
    vlt::ui::Message("The report could not start.|" + started.error().message, kChangeOrderProcedure,
                     vlt::ui::Icon::Exclamation);
    vlt::ui::GLOBALRESPONSE() = ReportJob::kCancelled;
    return;
  }
  ReportJob& job = **started;
  OpenFileRequired(Systems);
  vlt::report::Report report(changeOrderSetup(), job.folder());

  // One company record drives the document; the rest of the pass reads on.
  const bool passed = PassOverCompanyRecords(job, [&] { return job.opened() || printChangeOrderDocument(request, job, report); });
  if (!passed) {
    vlt::ui::GLOBALRESPONSE() = ReportJob::kCancelled;
    return;
  }
  // A table that cannot be opened counts as 0 records here and does not stop the output.
  job.setPrimaryRecords(Access_JCCOH.ensureOpen() == 0 ? Access_JCCOH.records() : 0);
  ReportOutputTail(job, report);
}

void PrintChangeOrderFromCaller() {
  namespace suite = vlt::suite;
  ChangeOrderDocumentRequest request;
  request.job = JCH;
  const std::string kind = clip(suite::JobField().str());
  const long long number = suite::DecimalVariable().value().toInt64();
  // Clamped before the cast, which would otherwise wrap: -1 would turn into 4294967295 instead of
  // 0.
  const auto id = static_cast<std::uint32_t>(std::clamp<long long>(number, 0, UINT32_MAX));
  const std::string filter = suite::REPORTFILTER().str();
  if (kind == "Owner") {
    request.kind = ChangeOrderDocumentKind::Owner;
    request.coid = id;
    request.itemise = clip(filter) == "Include Detail";
  } else if (kind == "Contract") {
    request.kind = ChangeOrderDocumentKind::Contract;
    request.combined = vlt::sub(filter, 1, 8) == "Combined";
    // The RecordID starts at position 11 behind "Combined", since the word takes positions 1 to 8
    // and two blanks take 9 and 10. Without the word it starts at position 1.
    request.budgetLineID = request.combined ? vlt::sub(filter, 11, 24) : vlt::sub(filter, 1, 24);
  } else {
    request.kind = ChangeOrderDocumentKind::Subcontract;
    request.codid = id;
    // Taken from the session because the detail line itself holds only the change, not the
    // subcontract's total.
    request.revisedSubcontract = jobsModule().CurrentBudget.value();
  }
  PrintChangeOrder(request);
}

}  // namespace vltjc
