// The demo company's inventory items that material budget lines name, with
// their suppliers' prices: an item is sold by up to three suppliers in rank
// order, in a purchase unit that holds a number of budget units (the
// conversion factor), so "Create Purchase Orders" has something to order.
// One item is an assembly (a gypsum wall per square foot: board, and the
// joint finishing, itself an assembly of compound and tape), so a budget
// line can be priced from its components.
#pragma once

#include <string>
#include <vector>

#include "app/demo/directory.h"
#include "platform/data/tables/in.h"

namespace vltjc::demo {

struct DemoItems {
  std::vector<vlt::tables::INMasterRecord> items;
  std::vector<vlt::tables::INVendorRecord> prices;
  std::vector<vlt::tables::INAsmblyRecord> assemblies;
};

DemoItems demoItems(const Directory& directory);

// The item a material line of the cost code orders; empty for none.
std::string itemOfCode(const std::string& code);

}  // namespace vltjc::demo
