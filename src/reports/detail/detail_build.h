// PRINTJCDETAILBUILD: gathers the "Job Detail Listing" definition whose limit
// ID REPORTFILTER holds into the work queues and hands them to the printer
// of its format letter, on the caller's thread.
//
// The run: the output settings ("Job Cost Detail Listing.pdf" in the
// company's folder, no e-mail, no PDF request), empty queues, the manager
// restriction (a restricted user gets only the jobs he manages; when the
// restriction cannot be decided nothing is gathered), the definition (none:
// warning 35 "JCLimits", nothing gathered, no printer), its code queue and
// group patterns, then the jobs under the window "Sorting Records".
//
// The window works in slices of 500 hundredths of a second on a steady clock,
// one job's budget lines per timer event at most. Between slices "Cancel"
// (or Esc) asks "Are you sure you want to cancel this report"; Yes asks
// whether to print what was gathered so far: Yes stops, totals and prints;
// No ends the run without printing.
#pragma once

namespace vltjc {

void PRINTJCDETAILBUILD();

}  // namespace vltjc
