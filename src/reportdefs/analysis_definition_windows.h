// The windows of the saved analysis definitions.
//
// BrowseJCAnalysisLimits, "Job Analysis Reports": the definitions list
// (definition_list.h) over the kind "Analysis Report". As it opens it mends
// the manager limits of the stored definitions (manager_name_repair.h); its
// Print hands a definition to the servers as `vltjc report` does
// (analysis_print_handoff.h); opened for a favourite (GlobalReportLimit) it
// shows that definition alone.
//
// UpdateJCAnalysisLimits, "Job Cost Analysis Limits": the form of one
// definition (GLOBALREQUEST 1 insert, 2 change, 3 delete, 6 view; the
// definition in the JCLimits buffer for all but insert). Beside what every
// definition form does (definition_form.h):
//   - tabs "Jobs and Codes", "Formatting", "Special", "Trade Analysis Setup"
//     (format M only) and "Design User Defined Report" (format U only,
//     column_designer_tab.h); the drop lists of analysis_definition_choices.h
//     are stored when the definition is saved, the job-date kind at once;
//   - the jobs, customers and cost-code choices show their range or their
//     list button; "Select Groups:", "Select Dates:", "Select Fiscal
//     Periods:" and "Separate Insurance && Fees" enable their fields;
//   - a blank "To" takes its "From" as it is entered and when the "From" is
//     accepted; F2 presses a field's look-up or calendar ("Select a Date");
//     a value its table lacks opens the look-up (definition_lookups.h), a
//     job also by the beginning of its name; a view looks nothing up;
//   - "Custom Burden Reporting" (format K, burden_limit.h), the readability
//     bars' colour (READABILITYBARS), the list editors, the department
//     (when the company uses departments; one that no longer exists shows
//     as "All"), the manager drops (a stored employee no longer listed
//     keeps a row of its own);
//   - a definition locked by another user shows its options disabled; OK
//     and "Save and &Print" never write it, and Save and Print prints the
//     stored definition; a write that fails shows its warning and prints
//     nothing; the form stays open after Save and Print and shows the
//     definition as stored;
//   - "&Help" opens the topic of the tab shown.
#pragma once

namespace vltjc {

void BrowseJCAnalysisLimits();
void UpdateJCAnalysisLimits();

}  // namespace vltjc
