/*
 * Expands two fixed tables into item, supplier price and assembly records. Each item is offered by
 * a few of the directory's suppliers, starting one supplier further along for each item so that
 * the business is spread among them. Two extra prices are then added by hand, which is why they
 * share the running price number with the loop. The item table also answers which item a cost code
 * orders.
 */
#include "app/demo/items.h"

#include <algorithm>
#include <cstdint>

#include "platform/runtime/decimal.h"

namespace vltjc::demo {

namespace {

struct ItemPlan {
  const char* code;  // the cost code whose material lines order it; empty for a component only
  const char* item;
  const char* description;
  const char* unit;  // purchase unit
  double factor;     // budget units per purchase unit
  std::int64_t centsPerUnit;  // the item's own cost, in cents
  int suppliers = 3;
  const char* type = "";  // "B": an assembly
};

// The order of rows matters: it sets the record numbers and the supplier each item starts with. A
// row with factor 0 only ties a further cost code to an item that another row describes.
const ItemPlan kItemPlans[] = {
    {"031110", "PLY-FORM-34", "Form plywood 3/4 in. 4x8 sheet", "SHT", 32, 5850},
    {"032110", "REBAR-5", "Reinforcing bar #5 grade 60", "CWT", 0.05, 6400},
    {"033110", "CONC-4000", "Ready-mix concrete 4000 psi", "CY", 1, 16250},
    {"033130", "CONC-4000", "", "", 0, 0},
    {"061110", "LUM-2X6-SPF", "Framing lumber 2x6 SPF", "MBF", 1, 92500},
    {"092910", "GWB-WALL", "Gypsum board wall, per SF", "SF", 1, 0, 0, "B"},
    {"", "GWB-58X", "Gypsum board 5/8 in. type X", "SF", 1, 48, 2},
    {"", "GWB-FINISH", "Joint finishing, per SF of board", "SF", 1, 0, 0, "B"},
    {"", "JOINT-CMPD", "Joint compound, all purpose", "GAL", 1, 1450, 1},
    {"", "JOINT-TAPE", "Paper joint tape", "LF", 1, 2, 0},
};

struct AssemblyPlan {
  const char* parent;
  const char* component;
  double perParent;
  const char* unit;
};

// GWB-FINISH is a component of the wall and a parent itself, so the wall's cost has to be worked
// out through two levels.
const AssemblyPlan kAssemblyPlans[] = {
    {"GWB-WALL", "GWB-58X", 1.05, "SF"},  // with waste
    {"GWB-WALL", "GWB-FINISH", 1, "SF"},
    {"GWB-FINISH", "JOINT-CMPD", 0.012, "GAL"},
    {"GWB-FINISH", "JOINT-TAPE", 0.37, "LF"},
};

}  // namespace

std::string itemOfCode(const std::string& code) {
  // The test for an empty code is needed because component rows have an empty code themselves and
  // would otherwise match it.
  for (const ItemPlan& plan : kItemPlans)
    if (!code.empty() && code == plan.code) return plan.item;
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
    // With no suppliers in the directory every row is passed over, so no items are made either.
    if (plan.factor == 0 || suppliers.empty()) continue;  // an item listed for a second code
    vlt::tables::INMasterRecord item;
    item.RecordID = ++itemNumber;
    item.ItemID = plan.item;
    item.Description = plan.description;
    item.UnitName = plan.unit;
    item.ItemType = plan.type;
    item.DefaultPurchasePrice = vlt::Decimal::fromUnits(plan.centsPerUnit, 2);
    out.items.push_back(std::move(item));
    // Up to three suppliers, each a little dearer than the one ranked before.
    const auto sellers = static_cast<std::size_t>(plan.suppliers);
    // The second limit keeps a supplier from being listed twice for an item when there are fewer
    // suppliers than the plan asks for.
    for (std::size_t rank = 0; rank < sellers && rank < suppliers.size(); ++rank) {
      vlt::tables::INVendorRecord price;
      price.RecordID = ++priceNumber;
      price.ItemID = plan.item;
      // Wraps round the list: with four suppliers, the third item (first = 2) takes numbers 2, 3
      // and 0.
      price.VendorID = static_cast<std::uint32_t>(suppliers[(first + rank) % suppliers.size()]);
      price.Preference = static_cast<std::uint8_t>(rank + 1);
      price.VendorItemNumber = std::string(plan.item) + "-" + std::to_string(rank + 1);
      price.Unit = plan.unit;
      price.ConversionFactor = plan.factor;
      // Each rank adds a twentieth of the item's cost, in whole cents. For 5850 the three prices
      // are 58.50, 61.42 and 64.35.
      price.Cost = vlt::Decimal::fromUnits(plan.centsPerUnit + static_cast<std::int64_t>(rank) * plan.centsPerUnit / 20, 2);
      out.prices.push_back(std::move(price));
    }
    ++first;
  }
  // Two suppliers of the same rank for the joint compound (the first read is
  // preferred), and a supplier row without a vendor for the tape, which
  // therefore keeps its own price.
  const auto extraPrice = [&](const char* item, std::uint32_t vendor, const char* unit, std::int64_t cents) {
    vlt::tables::INVendorRecord price;
    price.RecordID = ++priceNumber;
    price.ItemID = item;
    price.VendorID = vendor;
    price.Preference = 1;
    price.VendorItemNumber = std::string(item) + "-X";
    price.Unit = unit;
    price.ConversionFactor = 1;
    price.Cost = vlt::Decimal::fromUnits(cents, 2);
    out.prices.push_back(std::move(price));
  };
  // Takes the first supplier that does not sell the compound yet, so no supplier has two prices
  // for it. If each one sells it already, no second price is made.
  for (const int supplier : suppliers) {
    const bool sells = std::any_of(out.prices.begin(), out.prices.end(), [supplier](const auto& price) {
      return price.ItemID.str() == "JOINT-CMPD" && price.VendorID == static_cast<std::uint32_t>(supplier);
    });
    if (sells) continue;
    extraPrice("JOINT-CMPD", static_cast<std::uint32_t>(supplier), "GAL", 1395);
    break;
  }
  extraPrice("JOINT-TAPE", 0, "LF", 3);
  std::uint32_t rowNumber = 0;
  for (const AssemblyPlan& plan : kAssemblyPlans) {
    vlt::tables::INAsmblyRecord row;
    row.RecordID = ++rowNumber;
    row.ParentItemID = plan.parent;
    row.ComponentItemID = plan.component;
    row.QuantityPer = plan.perParent;
    row.Unit = plan.unit;
    out.assemblies.push_back(std::move(row));
  }
  return out;
}

}  // namespace vltjc::demo
