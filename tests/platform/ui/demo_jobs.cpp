/*
 * Runs a job list and a job update form over the JCHeader and ARCust tables for tests to drive.
 * The list takes its request, builds its columns, sort orders and editing from the options in
 * JobListState, and offers each event to the browse before handling it itself. Unless names are
 * edited in place, the browse calls the form for its updates. List and form share the record
 * buffers JCH and ARC, so the filters, colours and checks read the current record there. The
 * outcome goes back through the state and GLOBALRESPONSE.
 */
#include "demo_jobs.h"

#include <stdexcept>

#include "platform/data/tables/ar.h"
#include "platform/data/tables/jc_job.h"
#include "platform/runtime/datetime.h"
#include "platform/ui/browse.h"
#include "platform/ui/form.h"
#include "platform/ui/requests.h"
#include "platform/ui/warnings.h"

namespace vlt::ui::demo {

using namespace vlt::tables;

// Tables already open are skipped, so the form can call this again when it runs from within the
// list. Any code but 0 from open stops the procedure with an exception that names the table.
void openJobTables() {
  for (data::FileBase* file : std::initializer_list<data::FileBase*>{&JCHeader, &ARCust}) {
    if (file->isOpen()) continue;
    if (const int code = file->open())
      throw std::runtime_error("the demo could not open " + file->name() + ": " + std::to_string(code));
  }
}

void DemoJobList(JobListState& state) {
  const int request = takeRequest();
  openJobTables();

  Window window("Job Setup");
  window.setProcedure("DemoJobList").setIcon("Jc.ico");
  std::string typed;
  Entry& locator = window.entry(typed, "@s20").setUse("?JobLocator");
  BrowseList browse(window, JCHeader, state.pageSize);
  browse.list().setUse("?List");
  // An outer join keeps a job in the list when no customer matches its number.
  browse.outerJoin(ARCust, ARCustFile::KEYCUSTOMERID, &JCHeaderRecord::CustomerID);
  browse.column(Column::icon("", 10))
      .column({"Job ID", 52, "@s10"}, &JCHeaderRecord::JobID)
      .column({"Job Name", 117, "@s50"}, &JCHeaderRecord::JobName)
      .column({"City", 37, "@s30"}, &JCHeaderRecord::City)
      .column({"Cust. ID", 26, "@n_6B", 'R'}, &JCHeaderRecord::CustomerID)
      .column({"and Name", 72, "@s50"}, &ARCustRecord::CustomerName, data::sort::NoCase)
      .column({"Contract Price", 56, "@n-15.2", 'R'}, &JCHeaderRecord::CurrentContract);
  SortOrder& byJob = browse.addSortOrder(JCHeaderFile::KEYJOBID)
      .locator(&JCHeaderRecord::JobID, state.entryLocator ? Locator::Entry : Locator::Incremental, &locator);
  if (state.activeOnly) byJob.where(data::eq(&JCHeaderRecord::Active, 1));
  std::uint32_t customerOnly = 0;
  browse.addSortOrder(JCHeaderFile::KEYCUSTOMERID).range(&JCHeaderRecord::CustomerID, customerOnly);
  // Orders are numbered from 1 as they were added. With 7 in ?CustomerOnly the answer is 2, the
  // customer order limited to 7; with 0 it is 1, the job order.
  browse.resetSort = [&customerOnly] { return customerOnly ? 2 : 1; };
  std::uint8_t showClosed = 1;
  // With the box checked every record passes; otherwise closed jobs are left out.
  browse.validateRecord = [&showClosed] { return showClosed == 1 || JCH.Closed == 0; };
  browse.stripe(colors::ButtonFace);
  // Closed is tested first, so a job that is both closed and inactive is shown in red. Other rows
  // get an empty shade.
  browse.setQueueRecord = [](Row& row) {
    Colors shade;
    if (JCH.Closed == 1)
      shade = {colors::Red, {}, Rgb{255, 200, 200}, {}};
    else if (JCH.Active == 0)
      shade = {colors::Green, {}, Rgb{0, 255, 0}, {}};
    for (Cell& cell : row.cells) cell.colors = shade;
  };

  Button& select = window.button("&Select");
  Button& insert = window.button("&Insert");
  Button& change = window.button("&Change");
  Button& remove = window.button("&Delete");
  Button& tag = window.button("&Tag/Untag");
  Button& untagAll = window.button("&Untag All");
  Button& close = window.button("Close");
  Check& closedBox = window.check("Show Closed Jobs", showClosed);
  Entry& customerBox = window.entry(customerOnly, "@n_6B").setUse("?CustomerOnly");
  browse.selectButton(select).insertButton(insert).changeButton(change).deleteButton(remove);
  browse.tagging(
      state.tags, [] { return static_cast<std::int64_t>(JCH.RecordID); }, 1, &tag, &untagAll);
  browse.popupItem("SendTo", [&state] { state.popupPicks.push_back("SendTo:" + JCH.JobID.str()); });
  browse.setRequest(request);
  if (state.editNames) {
    Entry& id = window.entry(JCH.JobID, "@s10").setUse("?EditJobID");
    Entry& name = window.entry(JCH.JobName, "@s50").setUse("?EditJobName");
    // Columns 2 and 3 are Job ID and Job Name; column 1 is the icon.
    browse.editInPlace(2, id).editInPlace(3, name).editRowByRow(state.editRowByRow).enterActsAsTab(state.enterAsTab);
    browse.cellLeft = [&state](int column) {
      state.cellsLeft.push_back(column);
      // The name "Refused" gives a test a way to have the cell refused, whichever of the two
      // columns is being left.
      return JCH.JobName.str() != "Refused";
    };
    browse.primeFields = [] { JCH.Active = 1; };
    browse.saveRefused = state.saveRefused;
  } else {
    browse.updateProcedure(DemoJobForm, !state.deleteHere);
  }

  // Points at a local, so it is valid only during the loop and is cleared before the function
  // returns.
  state.browse = &browse;
  while (auto event = window.accept()) {
    if (browse.take(*event)) continue;
    if (event->is(EventKind::NewSelection, browse.list()) && JCH.Closed == 1) {
      // A closed job is kept as it is: it can be neither changed nor picked.
      change.disable();
      remove.disable();
      select.disable();
    }
    // The lambdas above read both variables, so a reset is needed for the list to follow a new
    // value.
    if (event->accepted(closedBox) || event->accepted(customerBox)) browse.reset();
    if (event->accepted(close)) window.close();
  }
  state.browse = nullptr;
  state.jobInBuffer = JCH.JobID.str();
  // Only a list opened to select can be cancelled, by closing it without a pick; opened for any
  // other request, it reports completion.
  state.response =
      browse.selected() ? RequestCompleted : (request == SelectRecord ? RequestCancelled : RequestCompleted);
  GLOBALRESPONSE() = state.response;
}

void DemoJobForm() {
  openJobTables();
  FormWindow form("Update Job", JCHeader);
  form.setProcedure("DemoJobForm");
  switch (form.request()) {
    case InsertRecord:
      form.setTitle("Adding a Job");
      break;
    case ChangeRecord:
      form.setTitle("Changing a Job");
      break;
    default:
      form.setTitle("Viewing a Job");
      break;
  }
  form.primeFields = [] {
    JCH.Active = 1;
    JCH.CreationDate = vlt::today();
  };
  form.prompt("&Job ID:");
  form.entry(JCH.JobID, "@s10").setUse("?JCH:JobID").setRequired();
  form.prompt("Job &Name:");
  form.entry(JCH.JobName, "@s50").setUse("?JCH:JobName");
  form.prompt("&Customer:");
  Entry& customer = form.entry(JCH.CustomerID, "@n_6B").setUse("?JCH:CustomerID");
  form.prompt("C&ontract:");
  form.entry(JCH.CurrentContract, "@n-15.2").setUse("?JCH:CurrentContract");
  form.check("Job is Currently Active", JCH.Active).setUse("?JCH:Active");
  form.check("Job is Closed", JCH.Closed).setUse("?JCH:Closed");
  form.button("OK").setDefault();
  form.button("Cancel");
  // 0 means no customer and passes without a lookup. Any other number is looked up through the ARC
  // buffer, which the fetch fills; if that fails, the warning is raised and the field is refused.
  form.validate(customer, [] {
    if (JCH.CustomerID == 0) return true;
    ARC.CustomerID = JCH.CustomerID;
    if (ARCust.fetch(ARCustFile::KEYCUSTOMERID) == 0) return true;
    raiseWarning(11, "Customer", "ARCust");
    return false;
  });
  form.useHistory();
  // The body is empty because the form handles OK and Cancel itself.
  while (auto event = form.accept()) {
  }
}

}  // namespace vlt::ui::demo
