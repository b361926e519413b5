// The windows of the bonding report's saved formats (bonding_definition.h),
// exported to the suite's menus:
//
//   BrowseJCBondingLimits  "Financial Status / Bonding Report": the
//                          definitions list of every report kind
//                          (reportdefs/definition_list.h) over the kind
//                          "Bonding Report", with "Change Job Parameters"
//                          (BrowseJobParameters); Print runs PrintJCBonding.
//   UpdateJCBondingLimits  the form of one format (GLOBALREQUEST 1 insert, 2
//                          change, 3 delete, 6 view; the format in the
//                          JCLimits buffer for all but insert). Beside what
//                          every definition form does (reportdefs/
//                          definition_form.h):
//     - tabs "&Report Limits", "&Figure Mismatch Handling" and "&Special";
//       each range's "From"/"To" (jobs, job dates, dates, fiscal periods,
//       departments) is enabled or shown by its choice, and a blank "To"
//       takes the "From"; a job also by the beginning of its name, a period
//       or department not on file opens its list;
//     - the job-date kind is stored as it is chosen, the category and the
//       billing type and the managers shown when the format is saved;
//     - "Include Closed Jobs" switched on tells once, each time the box is
//       entered, what else closed jobs need;
//     - the effective date follows an accepted "To" date while dates are
//       selected; OK asks before saving an effective date outside the
//       selected dates or periods ("Confirm Date Mismatch"; No keeps the
//       form open) and dates the format; Save and Print asks nothing and
//       keeps the modify date;
//     - the export file's name by the "Export File Name" dialog, the bars'
//       colour by READABILITYBARS, the job list and user-defined criteria
//       by their editors;
//     - a format locked by another user is never written: OK closes, Save
//       and Print prints it as stored;
//     - "&Help" opens the topic of the tab shown.
#pragma once

namespace vltjc {

void BrowseJCBondingLimits();
void UpdateJCBondingLimits();

}  // namespace vltjc
