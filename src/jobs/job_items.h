// A job's item breakdown: its budget lines as a bill of materials.
//
// Every budget line is a level-1 row of the item tree; a line that names an
// item is exploded through the inventory's bundle definitions (AssemblyQ,
// loaded once) down to level 5, the quantity of a component being the
// product of the quantities along its path, multiplied in floating point and
// stored rounded half away from zero to 2 places. A bundle at level 5 is
// neither exploded nor counted. The plain items reached become MaterialQ
// rows (one per item and explosion run; a line naming a plain item directly
// always gets a row of its own), priced from their preferred vendor or their
// default purchase price, with the quantities the job's purchase-order lines
// already hold added to the item's first row.
//
// The tree is ordered on its five level keys (stable: rows with equal keys
// keep budget-line order); bundles without a price take the total of their
// components, from level 4 up. Only rows under expanded rows are visible
// (ItemTreeDisplayQ); all start contracted.
//
// The lists belong to whoever builds them (the breakdown window owns one
// set per window); nothing here is process-wide. Everything reads the calling
// thread's record buffers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "budget/price_file.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"

namespace vltjc {

inline constexpr int kJobItemLevels = 5;

struct ItemTreeRow {
  std::uint32_t SQRECORDID = 0;
  vlt::Text<60> SQDESC;
  std::uint8_t SQISBUNDLE = 0;  // 1: can be expanded
  std::uint8_t SQEXPANDED = 0;
  std::uint8_t SQLEVEL = 0;     // 1 budget line, 2 to 5 components
  vlt::DecimalField<21, 2> SQQUANTITY;
  vlt::Text<8> SQUNITNAME;
  vlt::DecimalField<21, 4> SQUNITPRICE;
  vlt::DecimalField<21, 2> SQEXTENDEDPRICE;
  std::array<vlt::Text<15>, kJobItemLevels> SQLEVELITEM;  // SQLEVEL1ITEM to SQLEVEL5ITEM
  std::uint32_t SQVENDORID = 0;
  vlt::Text<50> SQVENDORNAME;
  vlt::Text<20> SQVENDORCATALOG;
};

struct ItemTreeDisplayRow {
  vlt::Text<70> DQDESCRIPTION;
  vlt::DecimalField<21, 2> DQQUANTITY;
  vlt::Text<8> DQUNITNAME;
  vlt::DecimalField<21, 4> DQUNITPRICE;
  vlt::DecimalField<21, 2> DQEXTENDEDPRICE;
  std::uint32_t DQSQRECORDID = 0;
};

// The tag icon of a material row: none until the user first toggles it.
enum MaterialTagIcon : std::int16_t { kNoTagIcon = 0, kTagOffIcon = 1, kTagOnIcon = 2 };

struct MaterialRow {
  std::uint8_t MQFLAG = 0;  // 1: tagged for ordering
  std::int16_t MQFLAGICON = kNoTagIcon;
  vlt::Text<15> MQITEMID;
  vlt::Text<50> MQDESCRIPTION;
  vlt::DecimalField<21, 2> MQQUANTITY;
  std::uint32_t MQVENDORID = 0;
  vlt::Text<50> MQVENDORNAME;
  vlt::DecimalField<21, 2> MQVENDORPRICE;
  vlt::Text<8> MQUNIT;
  vlt::DecimalField<21, 2> MQPOQUANTITY;   // issued
  vlt::DecimalField<21, 2> MQRECONCILED;   // received and invoiced
  vlt::DecimalField<21, 2> MQBACKORDERED;  // not received
  vlt::DecimalField<21, 2> MQONHAND;       // no source: stays 0
  vlt::Text<80> MQITEMSTRING;
  vlt::Text<80> MQVENDORSTRING;
  vlt::Text<14> MQCOSTCODE;
  vlt::Text<20> MQVENDORCATALOG;
};

struct JobItemLists {
  vlt::Queue<AssemblyEntry> AssemblyQ;
  vlt::Queue<ItemTreeRow> ItemTreeQ;
  vlt::Queue<ItemTreeDisplayRow> ItemTreeDisplayQ;
  vlt::Queue<MaterialRow> MaterialQ;
};

// Builds every list afresh for `job`. 0, or the code of a table that could
// not be opened (its name then in the last error).
[[nodiscard]] int buildJobItems(JobItemLists& lists, const std::string& job);

// Sets the materials' purchase-order figures from the job's order lines
// again (after orders were made or changed).
void refreshPurchaseOrderFigures(JobItemLists& lists, const std::string& job);

// The visible rows again from the tree's expanded states.
void showItemTree(JobItemLists& lists);

enum class TreeChange { ExpandHighlighted, ContractHighlighted, ExpandAll, ContractAll, Toggle, Expand, Contract };
// Applies `change` to the tree row shown at `displayRow` (1-based; the
// *All changes need none) and rebuilds the visible rows; false when nothing
// changed.
bool changeItemTree(JobItemLists& lists, std::size_t displayRow, TreeChange change);

// The material list's sortable columns (list column numbers).
enum MaterialColumn { kItemIdColumn = 2, kDescriptionColumn, kQuantityColumn, kVendorIdColumn, kVendorNameColumn,
                      kVendorPriceColumn };
// Sorts the materials by a sortable column; ties on the item ID where the
// column is not the item ID or the description. False for other columns.
bool sortMaterials(vlt::Queue<MaterialRow>& materials, int column, bool descending);

// Tags or untags material row `position` (icon 2 or 1).
void tagMaterial(vlt::Queue<MaterialRow>& materials, std::size_t position, bool tagged);

}  // namespace vltjc
