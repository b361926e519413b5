// The scheduling windows, exported to the suite:
//
//   BrowseCPSJob        "Critical Path Scheduling Job Selection": the
//                       show-flag job list (entry "CPS Jobs") from which a
//                       job's schedule window opens; a closed job's cannot.
//   UpdateCriticalPath  the schedule window of the job in the JCHeader
//                       buffer (exported as UPDATECRITICALPATH): its
//                       activities in working order beside the 60-day
//                       chart, the four moves, insert, change and delete
//                       through the activity form, and the dates the chart
//                       starts at. GLOBALREQUEST 6 shows only. A construction
//                       start changed there is stored with the stored job at
//                       once (Close, Print Reports), through JCHEADERALIAS;
//                       the JCHeader buffer keeps the caller's record as the
//                       caller had it, and a job not stored yet keeps the
//                       date there for the caller's own save.
//   UpdateJCAct         the form of one activity (GLOBALREQUEST 1, 2, 3, 6;
//                       the activity in the JCAct buffer for 2, 3 and 6):
//                       its budget-line links and prerequisites, written
//                       when it is confirmed.
//   LookupActivities    the other activities of the job in JobField, to
//                       pick a prerequisite from (select, 4): the chosen one
//                       in the JCACTALIAS buffer.
#pragma once

namespace vltjc {

void BrowseCPSJob();
void UpdateCriticalPath();
void UpdateJCAct();
void LookupActivities();

}  // namespace vltjc
