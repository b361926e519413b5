#include "reportdefs/report_run.h"

#include "platform/ui/session.h"

namespace vltjc {

ReportRun& reportRun() { return vlt::ui::thisSession().state<ReportRun>(); }

}  // namespace vltjc
