/*
 * Defines both purchase-order tables and lists them for the store's schema.
 */
#include "platform/data/tables/po.h"

namespace vlt::tables {

VLT_TABLE_DEFINE(POMaster, POM, VLT_POMASTER_FIELDS, VLT_POMASTER_KEYS)
VLT_TABLE_DEFINE(PODetail, POD, VLT_PODETAIL_FIELDS, VLT_PODETAIL_KEYS)

const std::vector<const vlt::data::TableDef*>& poTables() {
  // Built once, on first call; static, so the returned reference outlives it.
  static const std::vector<const vlt::data::TableDef*> tables{&POMasterTable::def(), &PODetailTable::def()};
  return tables;
}

}  // namespace vlt::tables
