/*
 * Defines the inventory tables and the second item-master buffer, and lists the table definitions
 * for the schema.
 */
#include "platform/data/tables/in.h"

namespace vlt::tables {

VLT_TABLE_DEFINE(INMaster, INM, VLT_INMASTER_FIELDS, VLT_INMASTER_KEYS)
VLT_ALIAS_DEFINE(INMasterAlias, INM1, INMaster)
VLT_TABLE_DEFINE(INVendor, INV, VLT_INVENDOR_FIELDS, VLT_INVENDOR_KEYS)
VLT_TABLE_DEFINE(INAsmbly, INA, VLT_INASMBLY_FIELDS, VLT_INASMBLY_KEYS)
VLT_TABLE_DEFINE(INCNVRT, INCV, VLT_INCNVRT_FIELDS, VLT_INCNVRT_KEYS)

const std::vector<const vlt::data::TableDef*>& inTables() {
  // INMasterAlias has no entry of its own: it is a second buffer for INMaster, whose definition is
  // already listed.
  static const std::vector<const vlt::data::TableDef*> tables{&INMasterTable::def(), &INVendorTable::def(),
                                                                  &INAsmblyTable::def(), &INCNVRTTable::def()};
  return tables;
}

}  // namespace vlt::tables
