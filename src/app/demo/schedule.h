// Every demo job's schedule: 8 to 15 activities drawn from its budget lines
// (one per cost code, the codes of one division taken together where a job
// has more), each linked to the job's lines of its codes (burden lines
// aside), in the stages a building goes up in. Site work leads; structure
// follows the concrete; the envelope and the trades' rough-in run side by
// side after the structure and merge before the finishes; closeout comes
// last. The codes of one division follow one another. The last activity
// also waits for the first, which it already does through the others: a
// redundant prerequisite, as users enter them.
//
// Each change-order detail line puts a delay (a few days, now and then
// fewer) on every activity linked to its budget line, as the change-order
// form makes those rows; some activities carry an adjustment of their own.
// The current duration follows the scheduling rule. Only the first job has
// working numbers, as though its schedule window was the last one opened.
//
// Drawn from nothing but the job's own lines and change orders, with a
// stream of chance of its own: adding it changes no other record of the
// company.
#pragma once

#include "app/demo/directory.h"
#include "app/demo/job.h"

namespace vltjc::demo {

// After the job's lines and change orders are made.
void addSchedule(JobRecords& job, const Directory& directory, Numbering& numbers);

}  // namespace vltjc::demo
