// A demonstration job list and job form over a company's JCHeader and ARCust
// tables, built on the list and form bases the way the module's windows are.
//
// "Job Setup" (DemoJobList): ?JobLocator shows the incremental locator's text
// (or is an entry locator, when the state asks for one); the list shows the
// tag icon, Job ID, Job Name, City, customer number and name (joined from
// ARCust, case-insensitive when sorted by its header) and the contract;
// closed jobs in red, inactive ones in green, even rows in the button-face
// colour. "Show Closed Jobs" filters, and a customer number typed in
// ?CustomerOnly switches to a second sort order, by customer, limited to that
// customer. Buttons &Select, &Insert, &Change, &Delete, &Tag/Untag, &Untag All
// and Close; Change, Delete and Select are disabled while a closed job is
// highlighted. Insert, Change and Delete go through DemoJobForm unless the
// state asks the list to delete by itself or to edit names in place.
//
// "Update Job" (DemoJobForm): Job ID (required), Job Name, Customer (checked
// against ARCust when left: warning 11), Contract, Active, Closed, OK and
// Cancel; new jobs start active; the history key works in every entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/tags.h"

namespace vlt::ui {
class BrowseList;
}

namespace vlt::ui::demo {

struct JobListState {
  std::size_t pageSize = 10;
  bool deleteHere = false;    // the list deletes by itself, without the form
  bool editNames = false;     // Change and Insert edit Job ID and Job Name in place
  bool editRowByRow = false;  // with editNames: saved rows hand the editing on
  bool enterAsTab = false;    // with editNames: Enter moves to the next cell
  bool entryLocator = false;  // ?JobLocator locates when its text is accepted
  bool activeOnly = false;    // the job order lists active jobs only, by a typed test
  std::function<void(int)> saveRefused;  // with editNames: the list's hook, when set
  Tags tags;
  // What the list left when it returned.
  int response = 0;
  std::string jobInBuffer;  // JCH:JobID
  std::vector<std::string> popupPicks;
  std::vector<int> cellsLeft;  // the columns of the cells edited in place, as they were left
  const BrowseList* browse = nullptr;  // while the list is open
};

// Opens JCHeader and ARCust on the session's thread when they are not open.
void openJobTables();

// Takes its request from GLOBALREQUEST; leaves GLOBALRESPONSE.
void DemoJobList(JobListState& state);
void DemoJobForm();

}  // namespace vlt::ui::demo
