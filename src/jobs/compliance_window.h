// The window "Statement of Compliance Information" (ComplianceWindow): what a
// certified job's statement of compliance needs, opened from the job form.
//
// The job's own fields are edited straight in the thread's JCHeader buffer,
// so the job form keeps or drops them with its own OK or Cancel; the window
// has no Cancel and saves nothing of the job itself. The exceptions by craft
// are JCEXCEPT rows of the job, edited in place in their list and written
// row by row as they are edited (a new row carries the job's ID).
//
// - Submitter name and title are drop lists of the DropList values "JCH
//   Submitter Name" and "JCH Submitter Title"; a value typed that the list
//   does not offer opens UpdateDropList to add it.
// - "My Company is the General Contractor" ("G") disables "Contractor
//   Information"; the subcontractor choice ("S") enables it.
// - The remarks are a one-line entry of 255 characters, or (">>") a box
//   holding all 300; "<<" folds it again. The window opens folded.
// - "Fill Using Existing Address" copies the name and address of the job's
//   customer, or of a customer, vendor or employee picked from a list, each
//   value cut to its field; province and country stay as they are.
// - "Print Envelope/Label" hands "JCHeaderG " or "JCHeaderC " and the job's
//   ID (ten characters) to BrowseEnvelope.
// - OK right after a submitter list took a value moves on (name to title,
//   title to remarks) instead of closing; the next OK closes.
// - Ctrl and a left click in a text field opens the text-case menu of the
//   eight fields whose case is remembered.
//
// GLOBALREQUEST 6 (view) shows the same data read-only: the exceptions list
// has no Insert, Change or Delete, and nothing is filled or added.
#pragma once

namespace vltjc {

void ComplianceWindow();

}  // namespace vltjc
