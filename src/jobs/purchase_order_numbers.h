// Order numbers of new purchase orders, drawn from the company's counter.
//
// A number is drawn inside the caller's write transaction from the company
// record as it stands at that moment (read afresh, never a copy kept from
// before), and only the counter goes up: two users making orders at once
// wait for each other's transaction and never draw one number, and settings
// changed meanwhile are not written back over.
#pragma once

#include <string>

namespace vltjc {

// When the company numbers its orders (AutoPONumber), `number` gets
// NextPONumber as plain digits and the counter goes up by one, written at
// once; otherwise `number` is blank and nothing is written. 0, or the code
// of the read or write that failed (the counter then unchanged).
[[nodiscard]] int drawPurchaseOrderNumber(std::string& number);

}  // namespace vltjc
