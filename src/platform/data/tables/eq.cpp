/*
 * Defines the equipment table and hands out its definition as a one-entry list.
 */
#include "platform/data/tables/eq.h"

namespace vlt::tables {

VLT_TABLE_DEFINE(EQHeader, EQH, VLT_EQHEADER_FIELDS, VLT_EQHEADER_KEYS)

const std::vector<const vlt::data::TableDef*>& eqTables() {
  static const std::vector<const vlt::data::TableDef*> tables{&EQHeaderTable::def()};
  return tables;
}

}  // namespace vlt::tables
