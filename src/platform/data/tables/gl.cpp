/*
 * Defines the ledger tables and returns their definitions as one list, built on first use.
 */
#include "platform/data/tables/gl.h"

namespace vlt::tables {

// Each line repeats the arguments of the table's VLT_TABLE declaration, so change both together.
VLT_TABLE_DEFINE(GLTrans, GLT, VLT_GLTRANS_FIELDS, VLT_GLTRANS_KEYS)
VLT_TABLE_DEFINE(GLFISCAL, GLF, VLT_GLFISCAL_FIELDS, VLT_GLFISCAL_KEYS)
VLT_TABLE_DEFINE(GLMaster, GLM, VLT_GLMASTER_FIELDS, VLT_GLMASTER_KEYS)
VLT_TABLE_DEFINE(GLDep, GLD, VLT_GLDEP_FIELDS, VLT_GLDEP_KEYS)

const std::vector<const vlt::data::TableDef*>& glTables() {
  static const std::vector<const vlt::data::TableDef*> tables{
      &GLTransTable::def(),
      &GLFISCALTable::def(),
      &GLMasterTable::def(),
      &GLDepTable::def(),
  };
  return tables;
}

}  // namespace vlt::tables
