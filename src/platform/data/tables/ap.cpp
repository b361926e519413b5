/*
 * Defines the payables tables declared in the header and gathers their descriptions into one list,
 * which allTables() takes in.
 */
#include "platform/data/tables/ap.h"

namespace vlt::tables {

// Each line repeats the name, prefix, field list and key list of its VLT_TABLE line in the header;
// change both together.
VLT_TABLE_DEFINE(APBATCH, APB, VLT_APBATCH_FIELDS, VLT_APBATCH_KEYS)
VLT_TABLE_DEFINE(APInv, API, VLT_APINV_FIELDS, VLT_APINV_KEYS)
VLT_TABLE_DEFINE(APINVPMT, APIP, VLT_APINVPMT_FIELDS, VLT_APINVPMT_KEYS)
VLT_TABLE_DEFINE(APDETAIL, APD, VLT_APDETAIL_FIELDS, VLT_APDETAIL_KEYS)
VLT_TABLE_DEFINE(APDETPMT, APDP, VLT_APDETPMT_FIELDS, VLT_APDETPMT_KEYS)
VLT_TABLE_DEFINE(APINVB, APIB, VLT_APINVB_FIELDS, VLT_APINVB_KEYS)
VLT_TABLE_DEFINE(APDETB, APDB, VLT_APDETB_FIELDS, VLT_APDETB_KEYS)
VLT_TABLE_DEFINE(APVendor, APV, VLT_APVENDOR_FIELDS, VLT_APVENDOR_KEYS)

const std::vector<const vlt::data::TableDef*>& apTables() {
  // Built once, on the first call.
  static const std::vector<const vlt::data::TableDef*> tables{
      &APBATCHTable::def(),  &APInvTable::def(),  &APINVPMTTable::def(), &APDETAILTable::def(),
      &APDETPMTTable::def(), &APINVBTable::def(), &APDETBTable::def(),   &APVendorTable::def(),
  };
  return tables;
}

}  // namespace vlt::tables
