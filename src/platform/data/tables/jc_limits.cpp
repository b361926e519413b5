#include "platform/data/tables/jc_limits.h"

namespace vlt::tables {

VLT_TABLE_DEFINE(JCLimits, JCL, VLT_JCLIMITS_FIELDS, VLT_JCLIMITS_KEYS)
VLT_TABLE_DEFINE(LIMLIST, LL, VLT_LIMLIST_FIELDS, VLT_LIMLIST_KEYS)
VLT_TABLE_DEFINE(MemLimit, ML, VLT_MEMLIMIT_FIELDS, VLT_MEMLIMIT_KEYS)

}  // namespace vlt::tables
