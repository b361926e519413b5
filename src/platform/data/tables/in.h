// Inventory: the item master (INMaster, with a second buffer INMasterAlias
// for the components of an assembly), the vendors that sell each item
// (INVendor) and the rows that build an assembly from its components
// (INAsmbly). A vendor row prices the item in its own purchase unit:
// ConversionFactor budget units make one purchase unit, Cost is the price of
// one purchase unit, and the lowest Preference is the preferred vendor. An
// item of type "B" is an assembly: each INAsmbly row names one component and
// how many of it (in its unit) one parent takes. QtyOnOrder is what open
// purchase-order lines still bring, in the item's stock unit (UnitName);
// an INCNVRT row turns one of another unit into Factor stock units.
//
// Other names for the same fields: an item's bundle is INASMBLY (ItemID =
// ParentItemID, MemberItemID = ComponentItemID, Quantity = QuantityPer,
// UnitName = Unit; read in the table's own order) and INMASTERALIAS is
// INMasterAlias. A vendor row's Priority is Preference (the lowest first),
// its Price is Cost, its UnitName is Unit and its CatalogNumber is
// VendorItemNumber.
#pragma once

#include <vector>

#include "platform/data/declare.h"

namespace vlt::tables {
using namespace vlt::data;

#define VLT_INMASTER_FIELDS(FIELD)                          \
  FIELD(RecordID, ULONG)                                    \
  FIELD(ItemID, STRING<15>)                                 \
  FIELD(Description, STRING<60>)                            \
  FIELD(ItemType, STRING<1>) /* "B" = a bundle of items */  \
  FIELD(UnitName, STRING<8>)                                \
  FIELD(DefaultPurchasePrice, DECIMAL<31, 15>)              \
  FIELD(ItemCodeA, STRING<10>)                              \
  FIELD(ItemCodeB, STRING<10>)                              \
  FIELD(QtyOnOrder, DECIMAL<15, 4>)

#define VLT_INMASTER_KEYS(KEY)                           \
  KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)      \
  KEY(KeyItemID, "ItemID", Unique)

VLT_TABLE(INMaster, INM, VLT_INMASTER_FIELDS, VLT_INMASTER_KEYS)
VLT_ALIAS(INMasterAlias, INM1, INMaster)

#define VLT_INVENDOR_FIELDS(FIELD)         \
  FIELD(RecordID, ULONG)                   \
  FIELD(ItemID, STRING<15>)                \
  FIELD(VendorID, ULONG)                   \
  FIELD(Preference, BYTE)                  \
  FIELD(VendorItemNumber, STRING<20>)      \
  FIELD(Unit, STRING<8>)                   \
  FIELD(ConversionFactor, REAL)            \
  FIELD(Cost, DECIMAL<31, 15>)

#define VLT_INVENDOR_KEYS(KEY)                           \
  KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)      \
  KEY(KeyItemID, "ItemID", Duplicates)                   \
  KEY(KeyItemVendor, "ItemID,VendorID", Unique)

VLT_TABLE(INVendor, INV, VLT_INVENDOR_FIELDS, VLT_INVENDOR_KEYS)

#define VLT_INASMBLY_FIELDS(FIELD)   \
  FIELD(RecordID, ULONG)             \
  FIELD(ParentItemID, STRING<15>)    \
  FIELD(ComponentItemID, STRING<15>) \
  FIELD(QuantityPer, REAL)           \
  FIELD(Unit, STRING<8>)

#define VLT_INASMBLY_KEYS(KEY)                           \
  KEY(KEYRECORDID, "RecordID", Unique | AutoNumber)      \
  KEY(KeyParentItem, "ParentItemID,ComponentItemID", Duplicates)

VLT_TABLE(INAsmbly, INA, VLT_INASMBLY_FIELDS, VLT_INASMBLY_KEYS)

#define VLT_INCNVRT_FIELDS(FIELD) \
  FIELD(ItemID, STRING<15>)       \
  FIELD(Unit, STRING<8>)          \
  FIELD(Factor, REAL) /* stock units in one of Unit */

#define VLT_INCNVRT_KEYS(KEY) KEY(KEYITEMUNIT, "ItemID,Unit", Unique)

VLT_TABLE(INCNVRT, INCV, VLT_INCNVRT_FIELDS, VLT_INCNVRT_KEYS)

// The declarations of this family, for the store's schema.
const std::vector<const vlt::data::TableDef*>& inTables();

}  // namespace vlt::tables
