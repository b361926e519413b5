// The fields that describe one material of a job's item breakdown, as the
// breakdown shows its highlighted row and the detail window its row: item,
// vendor, quantity needed, quantity on hand and unit.
#pragma once

#include "jobs/job_items.h"
#include "platform/ui/controls.h"

namespace vltjc {

// The fields in `group`, showing `shown` (kept alive by the window).
void addMaterialItemFields(vlt::ui::Group& group, MaterialRow& shown);

}  // namespace vltjc
