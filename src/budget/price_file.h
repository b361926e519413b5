// A budget line priced from the inventory's price file.
//
// RecalcBudgetFromPriceFile prices the line in the thread's JCCost buffer
// from its item (JCC.ItemID): the unit price is the item's own base price
// plus, for an assembly (item type "B"), the cost of its components; the
// current budget becomes the current units times that price (2 places) and
// the unit cost follows from the two. Only the buffer changes: the caller
// redisplays and saves it. The caller has made sure the line names an item
// and has units.
//
// A price is the preferred vendor's (the lowest INVendor.Preference; of equal
// ones the first row) taken as it stands, whatever the vendor's purchase unit
// (INVendor.ConversionFactor is not applied); without a vendor row, or when
// the preferred row names vendor 0 (no vendor), it is the
// item's own cost (INMaster.DefaultPurchasePrice). The base price of the
// line's item passes over vendor rows without a price. Components explode
// through five levels of sub-assemblies; deeper ones are not counted, so an
// assembly that contains itself ends there. A sub-assembly with a price of
// its own keeps it; one without takes the sum of its components.
//
// The working lists AssemblyQ (every assembly row with its component's price
// and vendor) and ItemTreeQ (the exploded tree, every row after its parent)
// belong to the user session; every run clears and rebuilds both. The
// job-items breakdown reads the same catalogue (loadAssemblyCatalogue) into
// lists of its own.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/decimal.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace vltjc {

struct AssemblyEntry {
  vlt::Text<15> Parent;
  vlt::Text<15> Component;
  vlt::Text<60> Description;  // the component's
  double QuantityPer = 0;
  vlt::Text<8> Unit;
  vlt::Decimal Price;  // 4 places
  std::uint32_t Vendor = 0;
  vlt::Text<50> VendorName;
  vlt::Text<20> VendorItem;
  bool IsAssembly = false;
};

struct ItemTreeEntry {
  vlt::Text<60> Description;  // "(" component ") " description
  bool IsAssembly = false;
  int Level = 0;              // 1 to 5
  vlt::Decimal Quantity;      // per one of the line's item, 2 places
  vlt::Text<8> Unit;
  vlt::Decimal UnitCost;      // 4 places
  vlt::Decimal Extended;      // 2 places
  std::array<vlt::Text<15>, 5> Path;  // the components from level 1 to this row's own
  std::uint32_t Vendor = 0;
  vlt::Text<50> VendorName;
  vlt::Text<20> VendorItem;
  int RowNumber = 0;
};

struct ItemPriceLists {
  vlt::Queue<AssemblyEntry> AssemblyQ;
  vlt::Queue<ItemTreeEntry> ItemTreeQ;
};

// The preferred vendor of `item`: of its vendor rows (in the item key's
// order) the one of the lowest preference, the first of equal ones; with
// `pricedOnly`, rows without a price take no part. A chosen row that names
// vendor 0 is no vendor (found false). The name is the vendor's in APVendor,
// blank when it is not there.
struct PreferredVendor {
  bool found = false;
  std::uint32_t vendor = 0;
  std::string vendorItem;  // the vendor's catalog number
  std::string unit;        // the vendor's unit
  vlt::Decimal price;
  std::string vendorName;
};
PreferredVendor preferredVendorOf(const std::string& item, bool pricedOnly);

// Every assembly row, in the table's own order, with its component's price
// (the preferred vendor's, else the component's own cost; 4 places), vendor
// and whether it is an assembly itself (a component missing from the item
// master is a plain item without cost). Needs INMasterAlias, INVendor,
// INAsmbly and APVendor open.
void loadAssemblyCatalogue(vlt::Queue<AssemblyEntry>& catalogue);

// The calling user session's lists (std::logic_error outside one).
ItemPriceLists& itemPriceLists();

// The unit price of `item` as described above, 2 places; rebuilds the lists.
vlt::Decimal itemUnitPrice(std::string_view item);

void RecalcBudgetFromPriceFile();

}  // namespace vltjc
