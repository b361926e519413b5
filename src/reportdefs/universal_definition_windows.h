// The windows of the universal definitions (APLimits rows of the kind
// "Universal Job Report").
//
// BrowseUniversalReportLimits, "Universal Job Reports": the saved universal
// definitions as every list of saved definitions shows them
// (definition_list.h), their favourites captioned "Universal Job Report"
// under the owner table "APLimits"; "&Print" hands the highlighted
// definition to the universal run (PrintUniversalReportServer).
//
// UpdateUniversalReportLimits, "Universal Job Reports": the form of one
// definition (GLOBALREQUEST 1 insert, 2 change, 3 delete, 6 view). The batch
// is composed in two lists, "Included Reports" in print order and "Available
// Reports" in code order (universal_batch_lists.h), by the arrow buttons, a
// double click or a drag to the other list; a save writes the included codes
// into APL.REPORTCODES and the date. "Load Defaults" asks nothing, resets the
// first job, dates, periods, switches, orientation and output, and deletes
// the job list and user-defined filters at once; the title, owner, lock, jobs
// choice, last job, "Separate Reports by Job" and the batch stay. A
// definition locked by another of the company's users opens with every entry
// control disabled and is never written, but "Save and &Print" still runs it.
// "Save and &Print" writes the definition and runs it, the form staying open;
// a write that fails (another station changed the row) shows its warning and
// runs nothing, since the run reads the stored definition.
#pragma once

namespace vltjc {

void BrowseUniversalReportLimits();
void UpdateUniversalReportLimits();

}  // namespace vltjc
