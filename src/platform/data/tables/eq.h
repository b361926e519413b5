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
  FIELD(UD1, STRING<40>)           \
  FIELD(UD2, STRING<40>)           \
  FIELD(UD3, STRING<40>)           \
  FIELD(UD4, STRING<40>)           \
  FIELD(UD5, STRING<40>)           \
  FIELD(UD6, STRING<40>)           \
  FIELD(UD7, STRING<40>)           \
  FIELD(UD8, STRING<40>)           \
  FIELD(UD9, STRING<40>)           \
  FIELD(UD10, STRING<40>)          \
  FIELD(UD11, STRING<40>)          \
  FIELD(UD12, STRING<40>)          \
  FIELD(UD13, STRING<40>)          \
  FIELD(UD14, STRING<40>)          \
  FIELD(UD15, STRING<40>)

#define VLT_EQHEADER_KEYS(KEY) KEY(KEYEQUIPMENTID, "EquipmentID", Unique)

VLT_TABLE(EQHeader, EQH, VLT_EQHEADER_FIELDS, VLT_EQHEADER_KEYS)

const std::vector<const vlt::data::TableDef*>& eqTables();

}  // namespace vlt::tables
