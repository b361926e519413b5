// The equipment library's machines (EQHeader): the company's own equipment
// that the ledger charges to jobs by its ID (GLTrans.EquipmentID).
//
// The suite's record kept the description at byte offset 14, after the ID
// and its padding; here it is the named field Description. The fifteen
// user-defined fields are captioned by the UserDef row of file "EQHeader".
#pragma once

#include <vector>

#include "platform/data/declare.h"

namespace vlt::tables {
using namespace vlt::data;

#define VLT_EQHEADER_FIELDS(FIELD) \
  FIELD(EquipmentID, STRING<10>)   \
  FIELD(Description, STRING<40>)   \
  VLT_TEXT40_FIELDS_15(FIELD, UD)

#define VLT_EQHEADER_KEYS(KEY) KEY(KEYEQUIPMENTID, "EquipmentID", Unique)

VLT_TABLE(EQHeader, EQH, VLT_EQHEADER_FIELDS, VLT_EQHEADER_KEYS)

const std::vector<const vlt::data::TableDef*>& eqTables();

}  // namespace vlt::tables
