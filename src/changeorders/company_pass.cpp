/*
 * Reads the company table in two loops: the outer one gives the job its turn, the inner one reads
 * a cycle's worth of records.
 */
#include "changeorders/company_pass.h"

#include <algorithm>
#include <cstdint>

#include "frame/frame.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/error.h"

namespace vltjc {

bool PassOverCompanyRecords(ReportJob& job, const std::function<bool()>& eachRecord) {
  using vlt::tables::Systems;
  const std::int64_t records = Systems.records();
  std::int64_t read = 0;
  Systems.clear();
  if (Systems.setFileOrder() != 0) ShowWarning(36);
  while (job.nextCycle()) {
    for (int i = 0; i < job.recordsPerCycle(); ++i) {
      if (const int code = StopIfUnreadable(Systems.next()); code != 0) {
        if (code != vlt::err::RecordNotAvailable) ShowWarningText(35, "Systems");
        job.lastRecordRead();
        break;
      }
      ++read;
      // 100 of 400 records gives 25; the cap covers records beyond the count taken at the start.
      job.setProgress(records > 0 ? static_cast<int>(std::min<std::int64_t>(100, read * 100 / records)) : 100);
      if (!eachRecord()) return false;
    }
  }
  return true;
}

}  // namespace vltjc
