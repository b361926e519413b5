#include "closing/closing_state.h"

#include "platform/data/tables/sys.h"
#include "platform/ui/session.h"

namespace vltjc {

ClosingState& closingState() { return vlt::ui::thisSession().state<ClosingState>(); }

// Read through a file manager of its own, so the caller's Systems buffer
// stays as it is.
std::int32_t CURRENTFISCALPERIOD() {
  vlt::data::File<vlt::tables::SystemsTable> company("Systems");
  if (company.open(vlt::data::kReadOnly) != 0) return 0;
  std::int32_t period = 0;
  if (company.setFileOrder() == 0 && company.next() == 0)
    period = static_cast<std::int32_t>(company.record.CURRENTFP.value().toInt64());
  (void)company.close();
  return period;
}

}  // namespace vltjc
