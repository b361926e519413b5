// The windows of the change-order listing's saved definitions: the list
// BrowseChangeOrderListLimits (reportdefs/definition_list.h with this kind's
// words, form and report) and the form UpdateChangeOrderListLimits
// (GLOBALREQUEST 1 insert, 2 change, 3 delete, 6 view; the definition in the
// JCLimits buffer for all but insert).
//
// The form's options are those of co_listing_definition.h. Beside the
// common behaviour of definition forms (reportdefs/definition_form.h):
//   - the job, customer and date choices show and enable their fields as the
//     radios and "Select Dates" stand, at opening and on every change;
//   - a job "From" or "To" that is no job ID is taken as the start of a job
//     name: one active open job of that name fills the field, several are
//     offered by SelectJobByName, none opens the job list to choose from;
//     a customer that does not exist opens the customer list; a cancelled
//     choice keeps the cursor in the field; a blank "To" (0 for customers,
//     no date for dates) takes the "From" value;
//   - the manager drop lists offer "All" and the active employees flagged as
//     project manager or superintendent, storing the name and number;
//   - "Edit Job List", "Edit Customer List" and the two "User Defined"
//     buttons open the list editors (reportdefs/limit_list_editor.h);
//   - a delete removes the definition with its list rows and favourites.
#pragma once

namespace vltjc {

void BrowseChangeOrderListLimits();
void UpdateChangeOrderListLimits();

}  // namespace vltjc
