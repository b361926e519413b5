// The job-cost family of the suite's tables: jobs and their managers, wage
// rates and compliance exceptions; budget lines and the cost-code dictionary;
// change orders; billing phases; the schedule; saved definitions. Including
// this header gives every record type, file manager and per-thread buffer of
// the family (see declare.h for what one declaration yields).
#pragma once

#include <vector>

#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/data/tables/jc_schedule.h"

namespace vlt::tables {

// The definitions of every table of the family, each once (aliases are buffers,
// not tables), in a fixed order: what a company needs created for this module.
const std::vector<const vlt::data::TableDef*>& jcTables();

}  // namespace vlt::tables
