#include "calc/calc_view.h"

#include <cmath>
#include <string>
#include <vector>

#include "calc/batch_run.h"
#include "calc/calc_tables.h"
#include "calc/definition.h"
#include "frame/frame.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc.h"
#include "platform/data/tables/po.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/session.h"
#include "platform/ui/window.h"

namespace vltjc {

namespace {

using namespace vlt::tables;

// The tables the batch reads, open for one call; those it opened itself are
// closed again at the end.
class BatchTables {
 public:
  BatchTables() {
    vlt::data::FileBase* const tables[] = {&JCHeader, &JCCost,   &Systems,  &GLTrans,  &GLFISCAL,
                                           &ARInv,    &ARINVB,   &PODetail, &POMaster, &PRBATCH,
                                           &PRTIMHD,  &PRTIMDET, &APBATCH,  &APINVB,   &APDETB};
    for (vlt::data::FileBase* table : tables)
      if (openCalcTable(*table)) opened_.push_back(table);
  }
  ~BatchTables() {
    for (vlt::data::FileBase* table : opened_) (void)table->close();
  }
  BatchTables(const BatchTables&) = delete;
  BatchTables& operator=(const BatchTables&) = delete;

 private:
  std::vector<vlt::data::FileBase*> opened_;
};

// The rows come in the queue's order, so the queue knows it is sorted
// without sorting them again.
void deliver(BatchRun& run) {
  JCCalcQueue& queue = JCCALCQUEUE();
  queue.free();
  queue.sort(calcQueueOrder());
  for (JCCalcRow& row : run.takeRows()) queue.append(std::move(row));
}

void runAlone(BatchRun& run) {
  run.buildRows();
  for (std::size_t job = 0; job < run.ledgerJobs(); ++job) run.readLedger(job);
  run.judgeRows();
  deliver(run);
}

// One step of the run for each timer event: the rows, then one job's
// ledger at a time, then the per-row pass.
void runInWindow(BatchRun& run) {
  vlt::ui::Window window("Retrieving Job Information ...");
  window.setProcedure("JCCalcView");
  window.setTimer(1);
  vlt::ui::Progress& bar = window.progress(0, 100).setUse("?Progress");
  std::string status;
  window.display(status).setUse("?Status");

  bool built = false;
  bool done = false;
  std::size_t next = 0;
  double percent = 0;
  double step = 0;
  while (auto event = window.accept()) {
    if (event->is(vlt::ui::EventKind::CloseWindow)) {
      // Half-read figures are never left behind: the run finishes unless
      // the session itself is ending.
      if (!done && !window.closeForced()) window.stayOpen();
      continue;
    }
    if (!event->is(vlt::ui::EventKind::Timer) || done) continue;
    if (!built) {
      run.buildRows();
      built = true;
      if (run.ledgerJobs() != 0) step = 100.0 / static_cast<double>(run.ledgerJobs());
    } else if (next < run.ledgerJobs()) {
      percent += step;
      bar.setValue(static_cast<int>(std::lround(percent)));
      status = "Job: " + run.jobId(next);
      run.readLedger(next++);
    } else {
      run.judgeRows();
      deliver(run);
      done = true;
      window.close();
    }
  }
}

}  // namespace

bool JCCalcView(std::string_view mode, std::string_view, CalcResults&, std::optional<std::string_view> useFieldReports,
                std::optional<std::uint32_t> limitId, const JobFilter& filter) {
  const ProcedureName procedure("JCCalcView");
  const BatchTables tables;
  if (vlt::clip(mode) != "V") return true;

  JCCALCQUEUE().free();
  BatchRun run(filter, fieldReportsCurrent(useFieldReports), limitId.has_value());
  if (vlt::ui::currentSession())
    runInWindow(run);
  else
    runAlone(run);
  return true;
}

}  // namespace vltjc
