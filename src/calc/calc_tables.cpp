/*
 * Prepares what a calculation starts from: open tables, the company settings and the definition,
 * in the thread's own buffers. Both record reads look in the run's memory first and copy a
 * remembered record back into the buffer; otherwise they read the table and, within a run, keep
 * the result.
 */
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

CompanySettings readCompanySettings() {
  RunMemory* const run = runMemory();
  if (run && run->settings) {
    SYS = *run->settings;
  } else {
    if (Systems.setFileOrder() != 0 || Systems.next() != 0) Systems.clear();
    // A cleared record is kept too, so after a failed read the settings stay zero for the rest of
    // the run.
    if (run) run->settings = SYS;
  }
  return {static_cast<int>(SYS.FieldReportMethod.value().toInt64()), SYS.CompletionTolerance,
          SYS.FieldReportQuantities != 0, SYS.SubcontractCommitFromBudget == 1};
}

int readDefinition(std::uint32_t limitId) {
  RunMemory* const run = runMemory();
  if (run && run->definition && run->definition->LimitID == limitId) {
    JCL = *run->definition;
    return 0;
  }
  JCL.LimitID = limitId;
  const int code = JCLimits.fetch(JCLimits.KEYLIMITID);
  // Only a successful read is kept, so a failed one is tried again. One definition is held at a
  // time: limit IDs 5, 6, 5 in turn cause three reads.
  if (run && code == 0) run->definition = JCL;
  return code;
}

std::vector<vlt::data::FileBase*> calcTables() {
  return {&JCCost,   &Systems,  &GLTrans,  &JCLimits, &JCHeader, &ARInv,   &ARRCPT,   &JCCostAlias,
          &APBATCH,  &APInv,    &APINVPMT, &APDETAIL, &APDETPMT, &APINVB,  &APDETB,   &POMaster,
          &PODetail, &PRBATCH,  &PRTIMHD,  &PRTIMDET, &PRDETAIL, &PRTRANS};
}

void openCalcTables() {
  for (vlt::data::FileBase* table : calcTables()) openCalcTable(*table);
}

}  // namespace vltjc
