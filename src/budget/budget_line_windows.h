// The budget-line windows, exported to the suite:
//
//   UpdateJCCost  the form that adds, changes or shows one budget line of a
//                 job (GLOBALREQUEST 1, 2, 6; the line, or for an insert at
//                 least its job, in the JCCost buffer). A new line takes the
//                 dictionary's defaults for its code and type, with the
//                 department the module's JobDepartment names in its
//                 default accounts (carried at the account field's 12
//                 characters). Code, description, type and group cannot
//                 change once anything names the line by its identity:
//                 posted ledger lines, change-order detail lines, piecework
//                 rates or schedule-activity links. When the identity does
//                 change, the line's billing-phase link and notes follow it
//                 once the line is saved. The audit rows ("JC Job Setup")
//                 are written once the save went through. A new line that is
//                 not saved leaves none of the notes entered for it.
//   BrowseJCCost  "Budgeted Cost Code Lookup": the lines of the job in
//                 JobField (of every job when blank), restricted by the
//                 caller named in the first 20 characters of REPORTFILTER
//                 ("UpdateAPSubInv": S lines; "Timesheets": L lines;
//                 "UpdateAPDetail": M, S, E and G lines; the last two with a
//                 box that shows them all). Select (4) leaves the chosen
//                 line in the JCCost buffer. Insert and Change open
//                 UpdateJCCost for users with job-cost access, after asking
//                 whether the job's department goes into the accounts.
//   EditSubcontractInfo  "Subcontract Information": the contract data of
//                 the subcontract line in the JCCost buffer (number, date,
//                 signed contract, retention, work, payment), edited in the
//                 buffer for the budget-line form to save. "Print Contract
//                 Form" prints the line as the buffer holds it, saved or not,
//                 and writes nothing: with the company's form engine
//                 "Standard" the contract document, with "Draftwell" the
//                 report-builder form PrintSubcontractDW (its template path
//                 split at the last "\" or "/" into search path and file
//                 name; that form reads the stored line); any other engine
//                 prints nothing.
#pragma once

namespace vltjc {

void UpdateJCCost();
void BrowseJCCost();
void EditSubcontractInfo();

}  // namespace vltjc
