// UpdateJCSummaryLimits, "Job Cost Summary Limits": the form of one saved
// summary definition (GLOBALREQUEST 1 insert, 2 change, 3 delete, 6 view; the
// definition in the JCLimits buffer for all but insert), "Load Defaults"
// at the top beside "Report Title", "User" and "Lock", on the shared
// definition form (reportdefs/limits_form_base.h), whose ranges, look-ups,
// drops, departments, managers, list editors, bar colour, access and Load
// Defaults it uses as they are. Its own:
//   - tabs "Job Settings" and "Formatting && Special Settings", the fields of
//     the summary kind (reportdefs/summary_definition.h);
//   - the letter rules: "Comprehensive" (D) enables "Include Paid Out Amount"
//     and "Estimated Total Cost", "Work in Progress" (E) shows "Include
//     Change Orders", "Include Notes", "Include MTD && YTD", "YTD Based on
//     Fiscal Year" and "Custom Work in Progress Listing" (the server then
//     prints PrintJCWIPTorva); options hidden or disabled keep their values;
//   - the enable rules: a range or list button by its choice, the
//     transaction dates and fiscal periods by their boxes, "Include Committed
//     Costs" only without either, "YTD Based on Fiscal Year" only with "Include
//     MTD && YTD" (clearing that clears it);
//   - the month/year boxes held by the window: 0 neither, 1 month and
//     calendar year, 2 month and fiscal year to date, into the definition on
//     OK and Save and Print;
//   - "Edit %" (HalvornPercent) edits the overhead percentages in the buffer;
//     they reach the table when the definition is saved;
//   - OK swaps a job range or a transaction-date range given the wrong way
//     round (an open end is no bound and stays open), clears "Include
//     Committed Costs" under a date or period limit and dates the change;
//   - without departments the definition stores no department;
//   - "Save and &Print" runs the definition through PRINTJOBSUMMARYSERVER
//     with FIELDRPTPASSER set from "Field Reports are Current".
#pragma once

namespace vltjc {

void UpdateJCSummaryLimits();

}  // namespace vltjc
