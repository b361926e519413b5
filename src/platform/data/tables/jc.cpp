/*
 * Gathers the definitions of the job-cost tables into one shared list, built once and handed out
 * by reference.
 */
#include "platform/data/tables/jc.h"

namespace vlt::tables {

const std::vector<const vlt::data::TableDef*>& jcTables() {
  // Being a function-local static, the list is filled on the first call, even with several threads
  // calling, and callers may keep the reference. A new table must be added here by hand.
  static const std::vector<const vlt::data::TableDef*> tables = {
      &JCHeaderTable::def(), &JCEXCEPTTable::def(),   &JCManagerTable::def(),  &JCWageTable::def(),
      &JCCostTable::def(),   &JCCodeTable::def(),     &JCCodeLinkTable::def(), &JCPieceTable::def(),
      &JCCOHTable::def(),    &JCCODTable::def(),      &JCPhaseTable::def(),    &JCBillCodeTable::def(),
      &JCActTable::def(),    &JCActLnkTable::def(),   &JCActPreTable::def(),   &JCActCOTable::def(),
      &JCLimitsTable::def(), &LIMLISTTable::def(),    &MemLimitTable::def(),
  };
  return tables;
}

}  // namespace vlt::tables
