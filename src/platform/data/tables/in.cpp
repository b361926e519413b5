#include "platform/data/tables/in.h"

namespace vlt::tables {

VLT_TABLE_DEFINE(INMaster, INM, VLT_INMASTER_FIELDS, VLT_INMASTER_KEYS)
VLT_TABLE_DEFINE(INVendor, INV, VLT_INVENDOR_FIELDS, VLT_INVENDOR_KEYS)

const std::vector<const vlt::data::TableDef*>& inTables() {
  static const std::vector<const vlt::data::TableDef*> tables{&INMasterTable::def(), &INVendorTable::def()};
  return tables;
}

}  // namespace vlt::tables
