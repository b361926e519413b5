/*
 * Assigns a job's cost codes to its phases. An assignment is one JCBillCode row that joins a
 * budget line's code to a phase's record ID; a code is free while its job has no such row for it.
 * The window holds the free codes in memory and browses the assigned ones from the table, and each
 * move inserts or deletes a link at once. The functions work through the shared buffers JCC, JCB
 * and JCP, so a value needed after another read has to be copied or read again.
 */
#include "jobs/phase_codes.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/runtime/error.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"
#include "platform/ui/browse.h"
#include "platform/ui/controls.h"
#include "platform/ui/key.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/row_source.h"
#include "platform/ui/window.h"
#include "platform/ui/write_record.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

// The action is appended directly to the error text, so callers start it with a space.
void reportPhaseCodeFailure(const char* action) {
  ui::Message(vlt::errorText() + action, "", ui::Icon::Exclamation);
}

// The job's budget lines (entry mask, description) in key order.
std::vector<PhaseCodeRow> jobLines(const std::string& job) {
  std::vector<PhaseCodeRow> lines;
  // A table that cannot be opened or positioned gives the same empty list as a job without lines.
  if (JCCost.ensureOpen() != 0) return lines;
  JCCost.clear();
  JCC.JobID = job;
  if (JCCost.setFrom(JCCostFile::KEYJOBID) != 0) return lines;
  // The key runs on into the next job's lines, so the job has to be compared on each read.
  while (JCCost.next() == 0 && clip(JCC.JobID.str()) == job)
    lines.push_back({clip(JCC.EntryMask.str()), JCC.Description.str()});
  return lines;
}

// The position of the link of (job, code), if any.
std::optional<std::int64_t> linkOfLine(const std::string& job, const std::string& code) {
  // Overwrites the JCB buffer. Callers get a position rather than the record, and must reget it
  // before they use or delete the link.
  JCBillCode.clear();
  JCB.JobID = job;
  JCB.CostCode = code;
  if (JCBillCode.fetch(JCBillCodeFile::KEYJOBCODE) != 0) return std::nullopt;
  return JCBillCode.position();
}

// The phase the link in the buffer names exists and is the job's.
bool linkHasItsPhase(const std::string& job) {
  // Relies on JCB still holding the link just read, and overwrites JCP, which availablePhaseCodes
  // saves and restores for that reason.
  JCPhase.clear();
  JCP.RecordID = JCB.JCPRecordID;
  return JCPhase.fetch(JCPhaseFile::KEYRECORDID) == 0 && clip(JCP.JobID.str()) == job;
}

std::string cut(const std::string& text, std::size_t width) { return text.substr(0, std::min(width, text.size())); }

bool tablesOpen() {
  return JCCost.ensureOpen() == 0 && JCBillCode.ensureOpen() == 0 && JCPhase.ensureOpen() == 0;
}

}  // namespace

// Works in two passes: the first deletes links whose phase is gone, the second collects the lines
// that have no link. Building the list can therefore change JCBillCode. The second pass looks each
// link up again, so a line whose orphan could not be deleted stays unavailable.
std::vector<PhaseCodeRow> availablePhaseCodes(const std::string& jobId) {
  const std::string job = clip(jobId);
  std::vector<PhaseCodeRow> available;
  if (!tablesOpen()) return available;
  // The window displays fields of JCP and calls this again after Remove All, so the phase must be
  // back in the buffer afterwards.
  const JCPhaseRecord kept = JCP;
  const std::vector<PhaseCodeRow> lines = jobLines(job);
  for (const PhaseCodeRow& line : lines) {
    const std::optional<std::int64_t> link = linkOfLine(job, line.code);
    // Skips a line that has no link, whose link cannot be read, or whose link has a valid phase.
    if (!link || JCBillCode.reget(*link) != 0 || linkHasItsPhase(job)) continue;
    // An orphan: its phase was removed (or never stored); the line is free again.
    if (JCBillCode.reget(*link) == 0) (void)JCBillCode.remove();
  }
  JCP = kept;
  // Budget lines with the same code are offered once, with the description of the first in key
  // order.
  std::set<std::string> seen;
  for (const PhaseCodeRow& line : lines)
    if (!linkOfLine(job, line.code) && seen.insert(line.code).second)
      available.push_back({line.code, cut(line.description, 35)});
  std::sort(available.begin(), available.end(),
            [](const PhaseCodeRow& a, const PhaseCodeRow& b) { return a.code < b.code; });
  return available;
}

// Collects the positions before anything is deleted, so callers can remove links without
// disturbing the scan. JCBillCode must already be open.
std::vector<std::int64_t> linksOfPhaseRecord(std::uint32_t phase) {
  std::vector<std::int64_t> found;
  JCBillCode.clear();
  JCB.JCPRecordID = phase;
  if (JCBillCode.setFrom(JCBillCodeFile::KEYJCPRECORD) != 0) return found;
  while (JCBillCode.next() == 0 && JCB.JCPRecordID == phase) found.push_back(JCBillCode.position());
  return found;
}

bool linkPhaseCode(const std::string& job, std::uint32_t phase, std::uint32_t phaseNumber, const std::string& code) {
  if (!tablesOpen()) return false;
  JCBillCode.clear();
  JCB.JobID = clip(job);
  // Cut to a signed 16-bit value, so 65537 is stored as 1. The lookups here go by JCPRecordID or
  // by job and code, never by this number.
  JCB.Phase = static_cast<std::int16_t>(phaseNumber & 0xFFFF);
  JCB.CostCode = code;
  JCB.JCPRecordID = phase;
  return ui::writeRecord(JCBillCode, true, {}) == 0;
}

// True only when a link was deleted. The window relies on this to decide whether the code may
// return to the available list.
bool unlinkPhaseCode(std::uint32_t phase, const std::string& code) {
  if (!tablesOpen()) return false;
  for (const std::int64_t link : linksOfPhaseRecord(phase)) {
    if (JCBillCode.reget(link) != 0) {
      reportPhaseCodeFailure(" Getting JCBillCode");
      return false;
    }
    if (clip(JCB.CostCode.str()) != clip(code)) continue;
    if (JCBillCode.remove() == 0) return true;
    reportPhaseCodeFailure(" Deleting JCBillCode");
    return false;
  }
  reportPhaseCodeFailure(" Getting JCBillCode");
  return false;
}

void unlinkAllPhaseCodes(std::uint32_t phase) {
  if (!tablesOpen()) return;
  // A link that cannot be read or deleted gets its own message, and the loop goes on with the
  // rest.
  for (const std::int64_t link : linksOfPhaseRecord(phase))
    if (JCBillCode.reget(link) != 0 || JCBillCode.remove() != 0) reportPhaseCodeFailure(" Deleting JCBillCode");
}

namespace {

class PhaseCodeRows : public ui::RowSource {
 public:
  std::vector<PhaseCodeRow> rows;
  std::size_t count() const override { return rows.size(); }
  ui::Row row(std::size_t position) const override {
    // Positions count from 1; at() throws for 0 or for a position past the end.
    const PhaseCodeRow& r = rows.at(position - 1);
    return ui::Row{{ui::Cell(r.code), ui::Cell(r.description)}};
  }
};

}  // namespace

void UpdateJCPhaseCodes() {
  (void)ui::takeRequest();
  // The caller must have the job in JCH and the phase in JCP. Both keys are copied because the
  // links are written and filtered by them for as long as the window is open.
  const std::string job = clip(JCH.JobID.str());
  const std::uint32_t phase = JCP.RecordID;
  const std::uint32_t number = JCP.PhaseNumber;
  // Declared before the window, so it outlives the list that points to it.
  PhaseCodeRows available;

  ui::Window window("Cost Code Selection");
  window.setProcedure("UpdateJCPhaseCodes").help("html/JC_Job_Setup.htm#jc_bptab_edit_cost_code_list_button");
  window.prompt("Phase:");
  window.display(JCP.PhaseNumber, "@n6B").setUse("?JCP:PhaseNumber");
  window.display(JCP.Description).setUse("?JCP:Description");
  ui::Group& availableGroup = window.group("Available Cost Codes");
  ui::List& availableList =
      availableGroup.list({ui::Column("Cost Code", 40), ui::Column("Description", 140)}, &available)
          .setUse("?AvailableList");
  availableList.stripe(ui::colors::ButtonFace).acceptDrop("FromList");
  ui::Group& assignedGroup = window.group("Cost Codes Assigned to This Phase");
  ui::BrowseList assigned(window, assignedGroup, JCBillCode);
  ui::List& assignedList = assigned.list();
  assignedList.setUse("?AssignedList");
  assigned.column({"Cost Code", 40, "@s14"}, &JCBillCodeRecord::CostCode)
      .column({"Description", 120, "@s30"});
  // Filtering by record ID rather than phase number matches how linksOfPhaseRecord finds the
  // links.
  assigned.addSortOrder(JCBillCodeFile::KEYCOSTCODE)
      .filter([phase] { return JCB.JCPRecordID == phase; })
      .locator(&JCBillCodeRecord::CostCode);
  // The line's description, read by job and entry mask; blank when it has gone.
  assigned.setQueueRecord = [&job](ui::Row& row) {
    JCCost.clear();
    JCC.JobID = job;
    JCC.EntryMask = JCB.CostCode.str();
    row.cells[1].value = JCCost.fetch(JCCostFile::KEYJOBCODETYPE) == 0 ? cut(JCC.Description.str(), 30) : "";
  };
  assigned.stripe(ui::colors::ButtonFace);
  assigned.setRequest(ui::ViewRecord);
  assignedList.acceptDrop("FromList2");
  ui::Button& moveIn = window.button("").setUse("?MoveIn");
  moveIn.setIcon("Rarrow.ico").setTip("Move Code into Assigned List");
  ui::Button& moveOut = window.button("").setUse("?MoveOut");
  moveOut.setIcon("larrow.ico").setTip("Remove Code from Assigned List");
  ui::Button& moveAllIn = window.button("").setUse("?MoveAllIn");
  moveAllIn.setIcon("rdarrow.ico").setTip("Move All Codes into Assigned List");
  ui::Button& removeAll = window.button("").setUse("?RemoveAll");
  removeAll.setIcon("ldarrow.ico").setTip("Remove All Codes from Assigned List");
  ui::Button& close = window.button("Close").setUse("?Close");
  ui::Button& help = window.button("Help").setUse("?Help");

  auto rebuild = [&] {
    available.rows = availablePhaseCodes(job);
    availableList.select(1);
  };
  // Takes a position counted from 1, where 0 means no selection. Since a row is erased whether or
  // not its link is written, Move All In shortens the list on each pass and always ends.
  auto in = [&](std::size_t row) {
    if (row == 0 || row > available.rows.size()) return;
    // A copy, because the erase below would invalidate a reference to the row.
    const PhaseCodeRow moved = available.rows[row - 1];
    // The row leaves the list even when the insert fails: it comes back the
    // next time the list is built.
    available.rows.erase(available.rows.begin() + static_cast<std::ptrdiff_t>(row - 1));
    (void)linkPhaseCode(job, phase, number, moved.code);
  };
  // The highlighted assigned row as the list shows it.
  auto out = [&] {
    const std::size_t row = assigned.selection();
    if (row == 0 || !assignedList.rows()) return;
    const ui::Row shown = assignedList.rows()->row(row);
    // The description is the one shown, at most 30 characters; the next rebuild reads up to 35
    // again.
    const PhaseCodeRow moved{clip(std::get<std::string>(shown.cells[0].value)),
                             std::get<std::string>(shown.cells[1].value)};
    // When the link could not be deleted the code stays assigned, so it must not appear as
    // available too.
    if (!unlinkPhaseCode(phase, moved.code)) return;
    available.rows.push_back(moved);
    // The row was added at the end; sorting restores the code order that availablePhaseCodes
    // builds.
    std::sort(available.rows.begin(), available.rows.end(),
              [](const PhaseCodeRow& a, const PhaseCodeRow& b) { return a.code < b.code; });
  };

  rebuild();
  while (auto event = window.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) {
      (void)assigned.take(*event);
      window.select(availableList);
      continue;
    }
    if (event->is(ui::EventKind::Drop)) {
      if (event->control == &assignedList && event->dropId == "FromList2") in(availableList.selection());
      if (event->control == &availableList && event->dropId == "FromList") out();
      availableList.select(availableList.selection());
      // The moves change JCBillCode directly, so the browse has to read its rows again.
      assigned.reset();
      continue;
    }
    // Tested before assigned.take sees the event, so that a double click on an assigned row
    // removes the code instead of being handled by the browse.
    if (event->is(ui::EventKind::Accepted) && event->control == &assignedList &&
        event->key == ui::keys::MouseLeft2) {
      out();
    } else if (assigned.take(*event) || !event->is(ui::EventKind::Accepted)) {
      continue;
    } else if (event->control == &moveIn ||
               (event->control == &availableList && event->key == ui::keys::MouseLeft2)) {
      in(availableList.selection());
    } else if (event->control == &moveOut) {
      out();
    } else if (event->control == &moveAllIn) {
      while (!available.rows.empty()) in(1);
    } else if (event->control == &removeAll) {
      unlinkAllPhaseCodes(phase);
      // unlinkAllPhaseCodes leaves the in-memory list alone. Building it anew also keeps out codes
      // whose links could not be deleted.
      rebuild();
    } else if (event->control == &close) {
      window.close();
      continue;
    } else if (event->control == &help) {
      window.pressKey(ui::keys::F1);
      continue;
    } else {
      continue;
    }
    // Reached only from the branches that move codes; the others continue the loop before this.
    availableList.select(availableList.selection());
    assigned.reset();
  }
}

}  // namespace vltjc
