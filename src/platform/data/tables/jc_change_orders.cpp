/*
 * Holds the out-of-line definitions for the change-order header and detail tables and the second
 * buffer over each.
 */
#include "platform/data/tables/jc_change_orders.h"

namespace vlt::tables {

// Field and key lists are the header's own macros, so declaration and definition are expanded from
// the same text.
VLT_TABLE_DEFINE_AS(JCCOH, Access_JCCOH, JCCOH, VLT_JCCOH_FIELDS, VLT_JCCOH_KEYS)
VLT_ALIAS_DEFINE(JCCOHAlias, JCCOH1, JCCOH)
VLT_TABLE_DEFINE_AS(JCCOD, Access_JCCOD, JCCOD, VLT_JCCOD_FIELDS, VLT_JCCOD_KEYS)
VLT_ALIAS_DEFINE(JCCODAlias, JCCOD1, JCCOD)

}  // namespace vlt::tables
