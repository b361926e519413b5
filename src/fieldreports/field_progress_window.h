// BrowseFieldReport: the window "Field Reports", in which a user enters the
// progress the field reports for one job's budget lines (field_progress.h
// says what each operation does to the lines).
//
//   - "Enter Field Reports for Job": a job ID, or the beginning of a job
//     name (one active open job of that name is taken, several are offered
//     by SelectJobByName, none opens the job list); "..." or F2 opens the
//     job list. Turning to another job while the shown one has pending
//     values asks "Confirm Saving Changes" (Save, Undo, Cancel: Cancel puts
//     the shown job back in the entry). A job handed over in JobField is
//     shown at once and cannot be changed.
//   - The list shows the job's lines in cost-code order; "This Update" of
//     the value and of the quantity are edited in place, row by row (Up and
//     Down move to the neighbouring row, Enter acts as Tab with the user's
//     ENTERTAB). The quantity cell is passed over while "Update Quantities"
//     is off and for material and subcontract lines whose quantity comes
//     from invoices. Leaving an edited cell sets its Changed flag.
//   - "Mark Job 100% Complete", "Force to Zero" ("Force to Zero/Budget"
//     under methods 2 and 3), "&Print Field Report Worksheets" (the
//     definitions list), the send-to button and "Close" (asking about
//     pending values as a job switch does, Cancel keeping the window open).
// Every failure of an operation is shown, and then nothing was changed. A
// line whose edit cannot be saved (another user has it open) stays in
// editing with what was typed, the window stays open, and the person is told
// that nothing was saved.
#pragma once

namespace vltjc {

void BrowseFieldReport();

}  // namespace vltjc
