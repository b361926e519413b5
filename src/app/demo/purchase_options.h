// The company's purchase options: three priced additions kept under the
// pseudo job "Options", each with its cost lines (plain dictionary code and
// type letter, cost, quantity, unit, and for subcontract lines the first
// subcontractor of the code's trade). They are numbered after every job's
// change orders, so they come out the same for a seed whatever the number
// of jobs written before them.
#pragma once

#include <vector>

#include "app/demo/directory.h"
#include "app/demo/job.h"

namespace vltjc::demo {

struct PurchaseOptionRecords {
  std::vector<vlt::tables::JCCOHRecord> options;
  std::vector<vlt::tables::JCCODRecord> lines;
};

// After the jobs are made.
PurchaseOptionRecords purchaseOptions(const Directory& directory, Numbering& numbers);

}  // namespace vltjc::demo
