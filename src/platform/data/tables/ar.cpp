/*
 * Defines receivables tables from the field and key lists in the header and gathers their
 * definitions into one list for the store's schema.
 */
#include "platform/data/tables/ar.h"

namespace vlt::tables {

VLT_TABLE_DEFINE(ARInv, ARI, VLT_ARINV_FIELDS, VLT_ARINV_KEYS)
VLT_TABLE_DEFINE(ARRCPT, ARR, VLT_ARRCPT_FIELDS, VLT_ARRCPT_KEYS)
VLT_TABLE_DEFINE(ARINVB, ARIB, VLT_ARINVB_FIELDS, VLT_ARINVB_KEYS)
VLT_TABLE_DEFINE(ARBATCH, ARB, VLT_ARBATCH_FIELDS, VLT_ARBATCH_KEYS)
VLT_TABLE_DEFINE(ARBATCHR, ARBR, VLT_ARBATCHR_FIELDS, VLT_ARBATCHR_KEYS)
VLT_TABLE_DEFINE(ARRCPTB, ARRB, VLT_ARRCPTB_FIELDS, VLT_ARRCPTB_KEYS)
VLT_TABLE_DEFINE(ARCust, ARC, VLT_ARCUST_FIELDS, VLT_ARCUST_KEYS)
VLT_TABLE_DEFINE(ARTCODE, ART, VLT_ARTCODE_FIELDS, VLT_ARTCODE_KEYS)

const std::vector<const vlt::data::TableDef*>& arTables() {
  // Built on the first call and then kept. It holds addresses, so what def() returns must live as
  // long as the list; a table defined above appears here only if it is also named.
  static const std::vector<const vlt::data::TableDef*> tables{
      &ARInvTable::def(), &ARRCPTTable::def(), &ARINVBTable::def(), &ARBATCHTable::def(),
      &ARBATCHRTable::def(), &ARRCPTBTable::def(), &ARCustTable::def(), &ARTCODETable::def(),
  };
  return tables;
}

}  // namespace vlt::tables
