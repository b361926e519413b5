#include "calc/calc_tables.h"

#include "calc/calc_message.h"
#include "calc/calc_run.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc.h"
#include "platform/data/tables/po.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/error.h"

namespace vltjc {

using namespace vlt::tables;

bool openCalcTable(vlt::data::FileBase& file) {
  if (file.isOpen()) return false;
  if (file.open() == 0) return true;
  if (firstOpenFailure(file.name())) showCalcMessage(vlt::errorText(), {}, vlt::ui::Icon::None);
  return false;
}

void readCompanySettings() {
  if (Systems.setFileOrder() != 0 || Systems.next() != 0) Systems.clear();
}

void openCalcTables() {
  vlt::data::FileBase* const tables[] = {&JCCost,   &Systems,     &GLTrans,  &JCLimits, &JCHeader, &ARInv,
                                         &ARRCPT,   &JCCostAlias, &APBATCH,  &APInv,    &APINVPMT, &APDETAIL,
                                         &APDETPMT, &APINVB,      &APDETB,   &POMaster, &PODetail, &PRBATCH,
                                         &PRTIMHD,  &PRTIMDET,    &PRDETAIL, &PRTRANS};
  for (vlt::data::FileBase* table : tables) openCalcTable(*table);
}

}  // namespace vltjc
