/*
 * Reaches the job module's variables through the calling session's state.
 */
#include "jobs/jobs_module.h"

#include "platform/ui/session.h"

namespace vltjc {

JobsModule& jobsModule() { return vlt::ui::thisSession().state<JobsModule>(); }

}  // namespace vltjc
