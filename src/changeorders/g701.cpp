/*
 * Starts a report job, declares the form's layout and opens the report during a pass over the
 * company records, then leaves the finish to the shared output tail.
 */
#include "changeorders/g701.h"

#include "changeorders/company_pass.h"
#include "changeorders/g701_layout.h"
#include "frame/frame.h"
#include "frame/report_output_job.h"
#include "frame/report_output_tail.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/error.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"

namespace vltjc {

using namespace vlt::tables;

void PrintChangeOrderG701() {
  vlt::ui::GLOBALREQUEST() = 0;
  vlt::ui::GLOBALRESPONSE() = 0;
  auto started = ReportJob::start(reportOptions("PrintChangeOrderG701"));
  if (!started) {
    vlt::ui::Message("The report could not start.|" + started.error().message, "PrintChangeOrderG701",
                     vlt::ui::Icon::Exclamation);
    vlt::ui::GLOBALRESPONSE() = ReportJob::kCancelled;
    return;
  }
  ReportJob& job = **started;
  OpenFileRequired(Systems);
  OpenFileRequired(Access_JCCOH);

  // The layout keeps references into these values, so they are declared before the report and
  // destroyed after it.
  G701Values values;
  values.footerMessage = job.output().REPORTFOOTERMESSAGE;
  vlt::report::Report report(g701Setup(), job.folder());
  declareG701Report(report, values);

  // The pass reads the company table to its end and prints nothing.
  PassOverCompanyRecords(job, [&] {
    // A further company record finds the job already opened and does not open the report again.
    if (!job.opened()) job.open(report);
    return true;
  });
  job.setPrimaryRecords(Access_JCCOH.records());
  ReportOutputTail(job, report);
}

}  // namespace vltjc
