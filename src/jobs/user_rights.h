// The signed-on user's rights over jobs and cost codes, read from the
// user's record.
//
// A user may change jobs when the user record has job-cost access; a user
// without a record has no rights at all, so a missing or unreadable record
// never opens the books to change.
#pragma once

namespace vltjc {

// Reads the signed-on user's record into the USERFILE buffer; false (and a
// cleared buffer) when there is none or it cannot be read.
bool readSignedOnUser();

// Whether the signed-on user may add, change and delete jobs.
bool mayChangeJobs();
// Whether the signed-on user may add, change and delete cost codes.
bool mayChangeCodes();
// Whether the signed-on user may change employee records (the manager flags
// and password among them).
bool mayChangeEmployees();

// The refusal a user without the right to change jobs gets: a beep and the
// "Access Denied" message.
void refuseJobChanges();

}  // namespace vltjc
