// HalvornPercent: the "Set Percentages" window, opened from the summary
// definition form's "Edit %", where the user sets the twelve overhead
// percentages (overhead_percentages.h) of the definition the form holds in
// the thread's JCLimits buffer.
//
// It loads them from the buffer's "NameTo" and, on "OK", writes them back
// there (the form saves the definition); it never reads or writes the
// table. Each entry takes a whole number from 0 to 999: anything else is
// refused at the entry, which says why and keeps its value. Closing the
// window any other way (its close box) leaves the buffer as it was. There is
// no Cancel button. GLOBALRESPONSE says completed after OK, cancelled else.
#pragma once

namespace vltjc {

void HalvornPercent();

}  // namespace vltjc
