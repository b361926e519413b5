/*
 * Reads the company record, raises its order counter and returns the number drawn.
 */
#include "jobs/purchase_order_numbers.h"

#include "platform/data/tables/sys.h"

namespace vltjc {

using namespace vlt::tables;

int drawPurchaseOrderNumber(std::string& number) {
  number.clear();
  if (const int code = Systems.ensureOpen(); code != 0) return code;
  Systems.clear();
  if (const int code = Systems.setFileOrder(); code != 0) return code;
  if (const int code = Systems.next(); code != 0) return code;
  if (SYS.AutoPONumber == 0) return 0;
  const std::uint32_t drawn = SYS.NextPONumber;
  // With NextPONumber at 1041 the order gets "1041" and the record keeps 1042.
  SYS.NextPONumber = drawn + 1;
  if (const int code = Systems.update(); code != 0) return code;
  // Filled only after the update succeeded, so a failure leaves it blank.
  number = std::to_string(drawn);
  return 0;
}

}  // namespace vltjc
