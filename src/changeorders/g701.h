// PrintChangeOrderG701: the entry of the AIA G701 change-order form
// (g701_layout.h). It runs the shared report run over the company record
// and ends in the shared output tail, but prints none of the form's bands,
// so every run makes no page and ends with the nothing-to-print notice:
// previewing, "Nothing to Print..." with the change-order headers the
// limits excluded ("Your Limits have excluded all 12 records!"); printing,
// "Nothing to Print." titled "NOTE...". A run cancelled once the company
// record was read ends without a notice when previewing. A PDF or e-mail
// request makes nothing and sends nothing. It reads no change order, budget
// line, customer, vendor or image and writes nothing; GLOBALRESPONSE is 1 on
// return. Nothing in the module calls it; the suite's other programs may.
#pragma once

namespace vltjc {

void PrintChangeOrderG701();

}  // namespace vltjc
