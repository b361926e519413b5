// The windows of the schedule report's saved definitions (kind "Critical
// Path", schedule_report_definition.h), exported to the suite:
//
//   BrowseCPSLimits  "Critical Path Scheduling Reports": the definitions
//                    list of every report kind (reportdefs/definition_list.h)
//                    without a duplicate button; its Print draws the
//                    schedule of the job in JobField (PrintNetworkDiagram),
//                    which the schedule window's "&Print Reports" leaves
//                    there. JobField is never changed.
//   UpdateCPSLimits  "Update the JCLimits File": the form of one definition
//                    (GLOBALREQUEST 1 insert, 2 change, 3 delete, 6 view; the
//                    definition in the JCLimits buffer for all but insert),
//                    captioned "Adding Limits", "Changing Limits" or "View
//                    Record". Beside what every definition form does
//                    (reportdefs/definition_form.h):
//                    - "Report Type", "Paper Size", "Orientation" and the
//                      "Report Start Date" with its date and calendar;
//                    - saving keeps the modify date: a definition is dated
//                      when it is made and when its defaults are loaded;
//                    - "Load Defaults" has no list rows to delete;
//                    - a definition locked by another user is never written:
//                      OK closes, Save and Print prints it as stored.
#pragma once

namespace vltjc {

void BrowseCPSLimits();
void UpdateCPSLimits();

}  // namespace vltjc
