// The windows of the field report worksheet's saved definitions: the list
// BrowseFieldReportLimits "Field Report Worksheet Printing" (reportdefs/
// definition_list.h with this kind's words, form and report) and the form
// UpdateFieldReportLimits (GLOBALREQUEST 1 insert, 2 change, 3 delete, 6
// view; the definition in the JCLimits buffer for all but insert).
//
// The form's options are those of field_report_definition.h. Beside the
// common behaviour of definition forms (reportdefs/definition_form.h):
//   - "Select Jobs / Cost Codes:" enables the four range fields and their
//     "..." buttons, "Select Groups" the groups field;
//   - a job "From" or "To" that is no job ID is taken as the start of a job
//     name (one active open job fills it, several are offered by
//     SelectJobByName, none opens the job list); a cost code not in the
//     dictionary opens the cost-code list; a cancelled choice keeps the
//     cursor in the field; a blank "To" takes the "From" value;
//   - the category drop list shows "All Categories" or the category and
//     stores its letter on OK;
//   - the manager lists offer "All" and the active employees flagged for the
//     role, storing the name and number;
//   - Save and Print prints nothing when the options cannot be written: the
//     worksheet reads the stored definition again.
#pragma once

namespace vltjc {

void BrowseFieldReportLimits();
void UpdateFieldReportLimits();

}  // namespace vltjc
