/*
 * Works out a unit price for a budget line's item and re-prices the line in the JCC buffer with
 * it. Pricing first reads the whole assembly table into a session catalogue, so the explosion
 * recurses over memory and reads no file. itemUnitPrice then adds the exploded component cost to
 * the item's own base price. The lookups overwrite the inventory and vendor buffers, but leave
 * JCCost alone.
 */
#include "budget/price_file.h"

#include <limits>
#include <vector>

#include "budget/budget_line.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/in.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/runtime/text.h"
#include "platform/ui/session.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;

namespace {

// Must not exceed the length of ItemTreeEntry::Path, which explode() indexes with level - 1.
constexpr int kPriceFileLevels = 5;

std::string priceFileVendorName(std::uint32_t vendor) {
  APVendor.clear();
  APV.VendorID = vendor;
  return APVendor.fetch(APVendorFile::KEYVENDORID) == 0 ? clip(APV.VendorName.str()) : std::string();
}

class PriceFileExplosion {
 public:
  explicit PriceFileExplosion(const vlt::Queue<AssemblyEntry>& catalogue) : catalogue_(catalogue) {}

  // The rows under `parent` at `level`, each after its parent; returns the
  // sum of their extended costs.
  vlt::Decimal explode(const std::string& parent, int level, double quantity, const ItemTreeEntry& above) {
    vlt::Decimal total = vlt::Decimal::fromUnits(0, 2);
    for (const AssemblyEntry& entry : catalogue_) {
      if (clip(entry.Parent.str()) != parent) continue;
      // The unrounded product goes down to the next level, while the row itself is costed at 2
      // places. For 0.004 of a sub-assembly the row has quantity 0.00, yet a component used 100
      // times in it still gets 0.40.
      const double product = quantity * entry.QuantityPer;
      ItemTreeEntry row;
      row.Description = "(" + clip(entry.Component.str()) + ") " + entry.Description.str();
      row.IsAssembly = entry.IsAssembly;
      row.Level = level;
      row.Quantity = vlt::Decimal::fromDouble(product, 2);
      row.Unit = entry.Unit;
      row.UnitCost = entry.Price;
      row.Extended = (row.UnitCost * row.Quantity).round(2);
      row.Path = above.Path;
      row.Path[static_cast<std::size_t>(level - 1)] = entry.Component;
      row.Vendor = entry.Vendor;
      row.VendorName = entry.VendorName;
      row.VendorItem = entry.VendorItem;
      row.RowNumber = ++rowNumber_;
      // An index, not a reference: the recursion appends to rows and may move its storage.
      const std::size_t at = rows.size();
      rows.push_back(row);
      if (entry.IsAssembly && level < kPriceFileLevels) {
        // Runs for a priced sub-assembly too: its components get their rows, but their sum is then
        // not used.
        const vlt::Decimal components = explode(clip(entry.Component.str()), level + 1, product, row);
        // A sub-assembly with a price of its own keeps it.
        if (rows[at].UnitCost.isZero()) {
          rows[at].Extended = components.round(2);
          // Components of 10.00 over a quantity of 3.00 give a unit cost of 3.3333, while Extended
          // stays 10.00. A quantity that rounded to 0.00 would otherwise be a division by zero.
          rows[at].UnitCost = rows[at].Quantity.isZero() ? vlt::Decimal::fromUnits(0, 4)
                                                          : (components / rows[at].Quantity).round(4);
        }
      }
      total += rows[at].Extended;
    }
    return total;
  }

  std::vector<ItemTreeEntry> rows;

 private:
  const vlt::Queue<AssemblyEntry>& catalogue_;
  int rowNumber_ = 0;
};

}  // namespace

PreferredVendor preferredVendorOf(const std::string& item, bool pricedOnly) {
  PreferredVendor chosen;
  int best = 1000;
  INVendor.clear();
  INV.ItemID = item;
  if (INVendor.setFrom(INVendorFile::KeyItemID) != 0) return chosen;
  // The key keeps an item's rows together, so the first row of another item ends the scan. The
  // caller must pass the item clipped, or nothing matches.
  while (INVendor.next() == 0 && clip(INV.ItemID.str()) == item) {
    if (pricedOnly && INV.Cost.value().isZero()) continue;
    if (INV.Preference >= best) continue;
    best = INV.Preference;
    // A row naming vendor 0 still takes its turn: at preference 1 it beats a real vendor at
    // preference 2, and the result is no vendor.
    chosen = {.found = INV.VendorID != 0,
              .vendor = INV.VendorID,
              .vendorItem = clip(INV.VendorItemNumber.str()),
              .unit = clip(INV.Unit.str()),
              .price = INV.Cost.value(),
              .vendorName = {}};  // read once, for the vendor finally chosen
  }
  if (chosen.found) chosen.vendorName = priceFileVendorName(chosen.vendor);
  return chosen;
}

void loadAssemblyCatalogue(vlt::Queue<AssemblyEntry>& catalogue) {
  INAsmbly.clear();
  if (INAsmbly.setFileOrder() != 0) return;
  while (INAsmbly.next() == 0) {
    AssemblyEntry entry;
    entry.Parent = clip(INA.ParentItemID.str());
    entry.Component = clip(INA.ComponentItemID.str());
    entry.QuantityPer = INA.QuantityPer;
    entry.Unit = INA.Unit.str();
    // The alias has a buffer of its own, so the item row that itemUnitPrice holds in INM survives
    // this loop.
    INMasterAlias.clear();
    INM1.ItemID = INA.ComponentItemID.str();
    const bool known = INMasterAlias.fetch(INMasterFile::KeyItemID) == 0;
    if (!known) INMasterAlias.clear();
    entry.Description = INM1.Description.str();
    entry.IsAssembly = known && INM1.ItemType.str() == "B";
    // Unpriced rows count here, because a zero price is what makes explode() sum a sub-assembly's
    // components.
    const PreferredVendor vendor = preferredVendorOf(clip(INA.ComponentItemID.str()), false);
    if (vendor.found) {
      entry.Price = vendor.price.round(4);
      entry.Vendor = vendor.vendor;
      entry.VendorName = vendor.vendorName;
      entry.VendorItem = vendor.vendorItem;
    } else {
      entry.Price = INM1.DefaultPurchasePrice.value().round(4);
    }
    catalogue.append(std::move(entry));
  }
}

ItemPriceLists& itemPriceLists() { return vlt::ui::thisSession().state<ItemPriceLists>(); }

vlt::Decimal itemUnitPrice(std::string_view itemId) {
  const std::string item = clip(std::string(itemId));
  ItemPriceLists& lists = itemPriceLists();
  lists.AssemblyQ.free();
  lists.ItemTreeQ.free();
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
           &INMaster, &INMasterAlias, &INVendor, &INAsmbly, &APVendor})
    if (file->ensureOpen() != 0) return vlt::Decimal::fromUnits(0, 2);

  INMaster.clear();
  INM.ItemID = item;
  const bool known = INMaster.fetch(INMasterFile::KeyItemID) == 0;
  if (!known) INMaster.clear();
  loadAssemblyCatalogue(lists.AssemblyQ);

  const PreferredVendor vendor = preferredVendorOf(item, true);
  const vlt::Decimal base = (vendor.found ? vendor.price : INM.DefaultPurchasePrice.value()).round(2);
  vlt::Decimal components = vlt::Decimal::fromUnits(0, 2);
  if (known && INM.ItemType.str() == "B") {
    PriceFileExplosion explosion(lists.AssemblyQ);
    components = explosion.explode(item, 1, 1.0, ItemTreeEntry{});
    for (ItemTreeEntry& row : explosion.rows) lists.ItemTreeQ.append(std::move(row));
  }
  // Unlike a sub-assembly, whose own price replaces its components, the line's item adds both:
  // base 5.00 and components 12.34 make 17.34.
  return (base + components).round(2);
}

void RecalcBudgetFromPriceFile() {
  const vlt::Decimal price = itemUnitPrice(JCC.ItemID.str());
  // 12 units at 17.34 make 208.08. The budget must be set first, since the unit cost is derived
  // from it.
  JCC.CurrentBudget = (JCC.CurrentUnitBudget.value() * price).round(2);
  UnitCostFromBudget(JCC);
}

}  // namespace vltjc
