// Every table of the suite that the module declares, in one list: the
// job-cost family first, then company settings and shared tables, ledger,
// receivables, payables, purchasing, inventory, payroll and equipment. A company folder
// needs each of them created before the module runs (Company::createTables).
#pragma once

#include <vector>

#include "platform/data/schema.h"

namespace vlt::tables {

// Each table once (aliases are buffers over a table, not tables of their own).
const std::vector<const vlt::data::TableDef*>& allTables();

}  // namespace vlt::tables
