#include "changeorders/g701.h"

#include <algorithm>
#include <cstdint>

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

  G701Values values;
  values.footerMessage = job.output().REPORTFOOTERMESSAGE;
  vlt::report::Report report(g701Setup(), job.folder());
  declareG701Report(report, values);

  // The pass reads the company table to its end and prints nothing.
  const std::int64_t records = Systems.records();
  std::int64_t read = 0;
  Systems.clear();
  if (Systems.setFileOrder() != 0) ShowWarning(36);
  while (job.nextCycle()) {
    for (int i = 0; i < job.recordsPerCycle(); ++i) {
      if (const int code = StopIfUnreadable(Systems.next()); code != 0) {
        if (code != vlt::err::RecordNotAvailable) ShowWarningText(35, "Systems");
        job.lastRecordRead();
        break;
      }
      ++read;
      if (!job.opened()) job.open(report);
      job.setProgress(records > 0 ? static_cast<int>(std::min<std::int64_t>(100, read * 100 / records)) : 100);
    }
  }
  job.setPrimaryRecords(Access_JCCOH.records());
  ReportOutputTail(job, report);
}

}  // namespace vltjc
