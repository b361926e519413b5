/*
 * Joins the table lists of the nine families into one list, built on the first call and shared by
 * later callers.
 */
#include "platform/data/tables/all.h"

#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/eq.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/in.h"
#include "platform/data/tables/jc.h"
#include "platform/data/tables/po.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"

namespace vlt::tables {

const std::vector<const vlt::data::TableDef*>& allTables() {
  static const std::vector<const vlt::data::TableDef*> tables = [] {
    std::vector<const vlt::data::TableDef*> all;
    // The loop runs over addresses so the family vectors are not copied; the order here is the
    // order of the result.
    for (const auto* family : {&jcTables(), &sysTables(), &glTables(), &arTables(), &apTables(), &poTables(),
                               &inTables(), &prTables(), &eqTables()})
      all.insert(all.end(), family->begin(), family->end());
    return all;
  }();
  return tables;
}

}  // namespace vlt::tables
