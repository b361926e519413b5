// The windows of the jobs' bonding values.
//
// BrowseJobParameters ("Change Settings for Bonding Report Printing"): the
// show-flag job list (entry "BondingJobs") with "&Change" (the form below),
// "&Update Month-End Figures", "&Reset All" and "Recalculate &Prior Year".
// GLOBALREQUEST 6 opens it to look only: "&Change" then opens nothing.
//
// UpdateJobParameters ("Update the JCHeader File"): one job's values, the job
// in the JCHeader buffer; request 2 changes, 6 shows. An insert or a delete
// is refused with the warning that says so ("Invalid Request", 19 or 21)
// and the form closes at once.
//
// ResetPriorYear ("Reset Prior Year Figures"): the last period of the prior
// fiscal year, then the recalculation of every job's prior-year figures.
#pragma once

namespace vltjc {

void BrowseJobParameters();
void UpdateJobParameters();
void ResetPriorYear();

}  // namespace vltjc
