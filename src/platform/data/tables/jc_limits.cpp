#include "platform/data/tables/jc_limits.h"

namespace vlt::tables {

// Letters are stored as character codes. Another kind's row with such a
// letter gains a copy no one reads.
VLT_TABLE_DEFINE_FILLED(JCLimits, JCL, VLT_JCLIMITS_FIELDS, VLT_JCLIMITS_KEYS,
                        .fill("BurdenCostTypes", "GJOURNAL", "ANALYSISTYPE", {'K', 'L'}))
VLT_TABLE_DEFINE(LIMLIST, LL, VLT_LIMLIST_FIELDS, VLT_LIMLIST_KEYS)
VLT_TABLE_DEFINE(MemLimit, ML, VLT_MEMLIMIT_FIELDS, VLT_MEMLIMIT_KEYS)

}  // namespace vlt::tables
