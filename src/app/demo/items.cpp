#include "app/demo/items.h"

#include <cstdint>

#include "platform/runtime/decimal.h"

namespace vltjc::demo {

namespace {

struct ItemPlan {
  const char* code;  // the cost code whose material lines order it
  const char* item;
  const char* description;
  const char* unit;  // purchase unit
  double factor;     // budget units per purchase unit
  std::int64_t centsPerUnit;
};

const ItemPlan kItemPlans[] = {
    {"031110", "PLY-FORM-34", "Form plywood 3/4 in. 4x8 sheet", "SHT", 32, 5850},
    {"032110", "REBAR-5", "Reinforcing bar #5 grade 60", "CWT", 0.05, 6400},
    {"033110", "CONC-4000", "Ready-mix concrete 4000 psi", "CY", 1, 16250},
    {"033130", "CONC-4000", "", "", 0, 0},
    {"061110", "LUM-2X6-SPF", "Framing lumber 2x6 SPF", "MBF", 1, 92500},
};

}  // namespace

std::string itemOfCode(const std::string& code) {
  for (const ItemPlan& plan : kItemPlans)
    if (code == plan.code) return plan.item;
  return {};
}

DemoItems demoItems(const Directory& directory) {
  std::vector<int> suppliers;
  for (const Vendor& vendor : directory.vendors())
    if (vendor.kind == VendorKind::Supplier) suppliers.push_back(vendor.id);
  DemoItems out;
  std::uint32_t itemNumber = 0, priceNumber = 0;
  std::size_t first = 0;
  for (const ItemPlan& plan : kItemPlans) {
    if (plan.factor == 0 || suppliers.empty()) continue;  // an item listed for a second code
    vlt::tables::INMasterRecord item;
    item.RecordID = ++itemNumber;
    item.ItemID = plan.item;
    item.Description = plan.description;
    item.UnitName = plan.unit;
    item.DefaultPurchasePrice = vlt::Decimal::fromUnits(plan.centsPerUnit, 2);
    out.items.push_back(std::move(item));
    // Up to three suppliers, each a little dearer than the one ranked before.
    for (std::size_t rank = 0; rank < 3 && rank < suppliers.size(); ++rank) {
      vlt::tables::INVendorRecord price;
      price.RecordID = ++priceNumber;
      price.ItemID = plan.item;
      price.VendorID = static_cast<std::uint32_t>(suppliers[(first + rank) % suppliers.size()]);
      price.Preference = static_cast<std::uint8_t>(rank + 1);
      price.VendorItemNumber = std::string(plan.item) + "-" + std::to_string(rank + 1);
      price.Unit = plan.unit;
      price.ConversionFactor = plan.factor;
      price.Cost = vlt::Decimal::fromUnits(plan.centsPerUnit + static_cast<std::int64_t>(rank) * plan.centsPerUnit / 20, 2);
      out.prices.push_back(std::move(price));
    }
    ++first;
  }
  return out;
}

}  // namespace vltjc::demo
