// The change-order windows:
//
//   UpdateJCCOH    the form of one change order of the job in the JCHeader
//                  buffer (GLOBALREQUEST 1 add, 2 change, 6 view; the order
//                  in the JCCOH buffer for change and view). Its OK books the
//                  order (bookkeeping.h) and, once that is committed, writes
//                  the audit rows; Cancel undoes what the detail lines did
//                  meanwhile, and a new order goes with its lines, delays,
//                  notes and attachments. Opened from the job form's
//                  change-order tab.
//   UpdateJCCOD    the form of one detail line of the order in the JCCOH
//                  buffer (1 add, 2 change, 3 delete, 6 view); it saves the
//                  line and leaves the booking to the order's OK.
//   EditSubChange  the subcontract data of the detail line in the JCCOD
//                  buffer (dates, payment terms, description of the change);
//                  it writes nothing: the detail form saves what it leaves.
#pragma once

namespace vltjc {

void UpdateJCCOH();
void UpdateJCCOD();
void EditSubChange();

}  // namespace vltjc
