/*
 * Turns the header's field and key lists into the two tables' definitions.
 */
#include "platform/data/tables/jc_phase.h"

namespace vlt::tables {

VLT_TABLE_DEFINE(JCPhase, JCP, VLT_JCPHASE_FIELDS, VLT_JCPHASE_KEYS)
VLT_TABLE_DEFINE(JCBillCode, JCB, VLT_JCBILLCODE_FIELDS, VLT_JCBILLCODE_KEYS)

}  // namespace vlt::tables
