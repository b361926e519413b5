/*
 * Deletes the rows that hang on a job, a change order or a schedule activity, and tells whether a
 * purchase order names a job. A removal gathers row positions along a key, then reads each row
 * again, lets an optional hook remove its dependent rows and deletes it. The hooks take the
 * parent's key from the shared table buffer, so children go before their parent. The first failure
 * travels up as false to whoever holds the transaction. undoNewJob is such a holder, and it
 * touches files only after its commit.
 */
#include "jobs/job_rows.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "budget/budget_line.h"
#include "frame/frame.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/data/tables/jc_schedule.h"
#include "platform/data/tables/po.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/attachment_store.h"
#include "platform/ui/message.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;

namespace {

constexpr std::chrono::seconds kUndoWait{5};

// The rows a key walk finds from the buffer `start` fills, while `within`
// holds; positions, so the walk is over before anything is removed.
template <class Table>
std::vector<std::int64_t> jobRowsOf(vlt::data::File<Table>& file, vlt::data::KeyRef<Table> key,
                                    const std::function<void()>& start, const std::function<bool()>& within) {
  // The list is empty when no row matches, and also when the table cannot be opened or positioned.
  std::vector<std::int64_t> found;
  if (file.ensureOpen() != 0) return found;
  // Cleared before start() fills the key fields, so values left from an earlier row cannot shift
  // the starting point. The walk ends at the first row within() rejects, so the key must keep the
  // wanted rows next to each other.
  file.clear();
  start();
  if (file.setFrom(key) != 0) return found;
  while (file.next() == 0 && within()) found.push_back(file.position());
  return found;
}

// Removes the rows at `positions`; `before` runs on each row (in the buffer)
// first and may refuse. The message names the table as the user knows it.
bool removeJobRowsAt(vlt::data::FileBase& file, const std::vector<std::int64_t>& positions, const char* table,
                     const std::function<bool()>& before = {}) {
  // An empty list succeeds without a message, so callers need not test for rows first.
  for (const std::int64_t position : positions) {
    if (file.reget(position) != 0) {
      vlt::ui::Message(vlt::errorText() + " Deleting " + table, "", vlt::ui::Icon::Exclamation);
      return false;
    }
    // No message here: the hooks that can refuse do so through this same function, which has
    // already shown one for the dependent table.
    if (before && !before()) return false;
    // The row is read a second time because the hook may have walked and deleted in other tables;
    // remove() must act on this row.
    if (file.reget(position) != 0 || file.remove() != 0) {
      vlt::ui::Message(vlt::errorText() + " Deleting " + table, "", vlt::ui::Icon::Exclamation);
      return false;
    }
  }
  return true;
}

}  // namespace

bool removeEntityNotes(const std::string& table, const std::string& entityId) {
  // Only the ID is clipped here. The stored table name is compared in clipped form, so `table`
  // must come without trailing blanks.
  const std::string id = clip(entityId);
  const auto rows = jobRowsOf(
      Notes, NotesFile::KeyEntityID,
      [&] {
        NOTE.EntityTable = table;
        NOTE.EntityID = id;
      },
      [&] { return clip(NOTE.EntityTable.str()) == table && clip(NOTE.EntityID.str()) == id; });
  return removeJobRowsAt(Notes, rows, "Notes");
}

bool removeActivityRows(std::uint32_t activity) {
  const auto links = jobRowsOf(
      JCActLnk, JCActLnkFile::KEYACTIVITYID, [&] { JCAL.ActivityID = activity; },
      [&] { return JCAL.ActivityID == activity; });
  if (!removeJobRowsAt(JCActLnk, links, "JCActLnk")) return false;
  const auto prerequisites = jobRowsOf(
      JCActPre, JCActPreFile::KEYACTIVITY, [&] { JCAP.ActivityID = activity; },
      [&] { return JCAP.ActivityID == activity; });
  if (!removeJobRowsAt(JCActPre, prerequisites, "JCActPre")) return false;
  // JCActPre is walked twice, once for each side of the relation. This walk starts after the first
  // removal, so a row naming the activity on both sides is already gone and is not listed again.
  const auto asPrerequisite = jobRowsOf(
      JCActPre, JCActPreFile::KEYPREREQUISITE, [&] { JCAP.PrerequisiteID = activity; },
      [&] { return JCAP.PrerequisiteID == activity; });
  if (!removeJobRowsAt(JCActPre, asPrerequisite, "JCActPre")) return false;
  const auto delays = jobRowsOf(
      JCActCO, JCActCOFile::KEYACTIVITYID, [&] { JCAC.ActivityID = activity; },
      [&] { return JCAC.ActivityID == activity; });
  return removeJobRowsAt(JCActCO, delays, "JCActCO");
}

std::string changeOrderNoteID(std::uint32_t coid) { return std::to_string(coid); }

// Appends to removedAttachments and does not clear it, so one list can gather the attachments of
// several change orders. After a failure the list may name rows that a rollback brings back, so
// use it only after a commit.
bool removeChangeOrderRows(std::uint32_t coid, std::vector<std::uint32_t>& removedAttachments) {
  const auto details =
      jobRowsOf(Access_JCCOD, JCCODFile::KEYCOID, [&] { JCCOD.COID = coid; }, [&] { return JCCOD.COID == coid; });
  // The hook runs while JCCOD holds the detail line, takes its CODID and removes the schedule
  // delays under that number before the line itself goes.
  if (!removeJobRowsAt(Access_JCCOD, details, "JCCOD", [] {
        const std::uint32_t codid = JCCOD.CODID;
        const auto delays = jobRowsOf(
            JCActCO, JCActCOFile::KEYCODID, [&] { JCAC.CODID = codid; }, [&] { return JCAC.CODID == codid; });
        return removeJobRowsAt(JCActCO, delays, "JCActCO");
      }))
    return false;
  if (!removeEntityNotes("JCCOH", changeOrderNoteID(coid))) return false;
  // Images holds attachments of several kinds of record, so both the type and the number are
  // tested. Another type may use the same number.
  const auto attachments = jobRowsOf(
      Images, ImagesFile::KEYTYPENUMERICID,
      [&] {
        IMG.Type = "JCCOH";
        IMG.NumericID = coid;
      },
      [&] { return clip(IMG.Type.str()) == "JCCOH" && IMG.NumericID == coid; });
  // The record number is noted while the row is still in the buffer, just before it is deleted.
  return removeJobRowsAt(Images, attachments, "Images", [&] {
    removedAttachments.push_back(IMG.RecordID);
    return true;
  });
}

bool removeJobRows(const std::string& jobId, std::vector<std::uint32_t>& removedAttachments) {
  const std::string job = clip(jobId);
  // Without this test a blank ID would match every row whose job field is blank. The list of
  // attachments is left untouched in that case.
  if (job.empty()) return true;
  // Builds the walk's test. It holds a reference to the buffer field, not a copy of its value, so
  // each next() puts the new row's job ID in front of the same test.
  const auto ofJob = [&job](const auto& field) { return [&job, &field] { return clip(field.str()) == job; }; };

  // Budget lines, with their notes and their links to schedule activities.
  const auto lines = jobRowsOf(JCCost, JCCostFile::KEYJOBID, [&] { JCC.JobID = job; }, ofJob(JCC.JobID));
  // The owner text of a line's notes is built from the job and the line's EntryMask, so the notes
  // must go while the line is in the buffer.
  if (!removeJobRowsAt(JCCost, lines, "JCCost",
                       [&] { return removeEntityNotes("JCCost", budgetLineNoteOwner(job, JCC.EntryMask.str())); }))
    return false;
  // Piecework rates: a rate names its line by the line's RecordID, which
  // begins with the job's ID at 10 characters; a rate left behind would come
  // back with a line of the same code when the ID is used again.
  const std::string linesOfJob = vlt::left(job, 10);
  // The test compares ten full characters, so a search for "J1" does not take the lines of "J10",
  // as it would with a comparison of only the ID's own length.
  const auto rates = jobRowsOf(
      JCPiece, JCPieceFile::KEYRECORDID, [&] { JCPW.RecordID = linesOfJob; },
      [&] { return std::string_view(JCPW.RecordID.str()).substr(0, 10) == linesOfJob; });
  if (!removeJobRowsAt(JCPiece, rates, "JCPiece")) return false;
  // Finds links by the job they name. Links found by activity number are removed with the
  // activities at the end.
  const auto lineLinks =
      jobRowsOf(JCActLnk, JCActLnkFile::KEYJOBCOSTCODE, [&] { JCAL.JobID = job; }, ofJob(JCAL.JobID));
  if (!removeJobRowsAt(JCActLnk, lineLinks, "JCActLnk")) return false;

  // Change orders: detail lines (and the delays they put on activities) and notes first.
  const auto orders =
      jobRowsOf(Access_JCCOH, JCCOHFile::KEYJOBID, [&] { JCCOH.JobID = job; }, ofJob(JCCOH.JobID));
  // Cleared once here, because removeChangeOrderRows only appends. The job's own attachments are
  // added to the same list further down.
  removedAttachments.clear();
  if (!removeJobRowsAt(Access_JCCOH, orders, "JCCOH",
                       [&] { return removeChangeOrderRows(JCCOH.COID, removedAttachments); }))
    return false;

  // Wage rates and the fringe tables made for this job, with their lines.
  const auto wages = jobRowsOf(JCWage, JCWageFile::KEYJOBID, [&] { JCW.JobID = job; }, ofJob(JCW.JobID));
  if (!removeJobRowsAt(JCWage, wages, "JCWage")) return false;
  // Only fringe tables carrying this job's ID are taken; job is not blank at this point, so a
  // table without a job ID is never matched.
  const auto fringes = jobRowsOf(PRUnTabl, PRUnTablFile::KEYJOBCERT, [&] { PRUT.JobID = job; }, ofJob(PRUT.JobID));
  // The detail lines are found by TableID alone, so they must go while their fringe table is still
  // in the buffer.
  if (!removeJobRowsAt(PRUnTabl, fringes, "PRUnTabl", [] {
        const std::uint16_t table = PRUT.TableID;
        const auto details = jobRowsOf(
            PRUnDet, PRUnDetFile::KEYTABLEID, [&] { PRUD.TableID = table; }, [&] { return PRUD.TableID == table; });
        return removeJobRowsAt(PRUnDet, details, "PRUnDet");
      }))
    return false;

  // Billing phases and every cost-code link of the job.
  const auto phases = jobRowsOf(JCPhase, JCPhaseFile::KEYJOBID, [&] { JCP.JobID = job; }, ofJob(JCP.JobID));
  // Links to a phase name it by its record number, which is known only while the phase row exists.
  if (!removeJobRowsAt(JCPhase, phases, "JCPhase", [] {
        const std::uint32_t phase = JCP.RecordID;
        const auto links = jobRowsOf(
            JCBillCode, JCBillCodeFile::KEYJCPRECORD, [&] { JCB.JCPRecordID = phase; },
            [&] { return JCB.JCPRecordID == phase; });
        return removeJobRowsAt(JCBillCode, links, "JCBillCode");
      }))
    return false;
  // Catches links that name the job but hung on none of the phases just removed. Those already
  // deleted by the hook no longer appear in this walk.
  const auto links = jobRowsOf(JCBillCode, JCBillCodeFile::KEYJOBCODE, [&] { JCB.JobID = job; }, ofJob(JCB.JobID));
  if (!removeJobRowsAt(JCBillCode, links, "JCBillCode")) return false;

  const auto managers = jobRowsOf(JCManager, JCManagerFile::KEYJOBID, [&] { JCM.JobID = job; }, ofJob(JCM.JobID));
  if (!removeJobRowsAt(JCManager, managers, "JCManager")) return false;
  const auto exceptions = jobRowsOf(JCEXCEPT, JCEXCEPTFile::KEYJOBID, [&] { JCE.JOBID = job; }, ofJob(JCE.JOBID));
  if (!removeJobRowsAt(JCEXCEPT, exceptions, "JCEXCEPT")) return false;
  // Finds notes by their job field, whatever record they belong to. Notes already removed with a
  // budget line or change order are gone by now.
  const auto notes = jobRowsOf(Notes, NotesFile::KEYJOBID, [&] { NOTE.JobID = job; }, ofJob(NOTE.JobID));
  if (!removeJobRowsAt(Notes, notes, "Notes")) return false;
  // A job's attachments are found by the text ID, those of a change order by the numeric ID, so
  // each needs its own key and type.
  const auto attachments = jobRowsOf(
      Images, ImagesFile::KEYTYPESTRINGID,
      [&] {
        IMG.Type = "JCHeader";
        IMG.StringID = job;
      },
      [&] { return clip(IMG.Type.str()) == "JCHeader" && clip(IMG.StringID.str()) == job; });
  if (!removeJobRowsAt(Images, attachments, "Images", [&] {
        removedAttachments.push_back(IMG.RecordID);
        return true;
      }))
    return false;

  // Each activity's links, prerequisites and delays go first through removeActivityRows, and a
  // refusal there keeps the activity row.
  const auto activities = jobRowsOf(JCAct, JCActFile::KEYJOBID, [&] { JCA.JobID = job; }, ofJob(JCA.JobID));
  return removeJobRowsAt(JCAct, activities, "JCAct", [] { return removeActivityRows(JCA.ActivityID); });
}

UndoNewJob undoNewJob(const std::string& jobId) {
  const std::string job = clip(jobId);
  // A blank ID can own no rows, so the undo counts as done without starting a transaction.
  if (job.empty()) return UndoNewJob::Removed;
  vlt::data::Transaction transaction(kUndoWait, {&JCCost, &Access_JCCOH, &JCWage, &JCPhase, &Notes});
  if (transaction.begin() != 0) {
    (void)ShowStandardWarning(34, "Delete", "JCCost");
    return UndoNewJob::Failed;
  }
  // Read inside the transaction: a job stored meanwhile owns these rows.
  if (JCHEADERALIAS.ensureOpen() == 0) {
    // The lookup uses the second job buffer, so the job the caller has in JCHeader is not
    // overwritten.
    JCHEADERALIAS.clear();
    JCH1.JobID = job;
    if (JCHEADERALIAS.fetch(JCHeaderFile::KEYJOBID) == 0) return UndoNewJob::StoredJobKept;
  }
  // Files uploaded onto the new job go with it, once its rows are gone.
  std::vector<std::string> dropped;
  // The file names must be read now, since removeJobRows deletes the very rows that hold them.
  const auto jobAttachments = jobRowsOf(
      Images, ImagesFile::KEYTYPESTRINGID,
      [&] {
        IMG.Type = "JCHeader";
        IMG.StringID = job;
      },
      [&] { return clip(IMG.Type.str()) == "JCHeader" && clip(IMG.StringID.str()) == job; });
  // Only names that isDroppedCopy accepts are kept for deletion; a file attached from elsewhere is
  // not touched. A row that cannot be read is passed over.
  for (const std::int64_t position : jobAttachments)
    if (Images.reget(position) == 0 && vlt::suite::isDroppedCopy(IMG.FileName.str()))
      dropped.push_back(clip(IMG.FileName.str()));
  std::vector<std::uint32_t> attachments;
  if (!removeJobRows(job, attachments)) return UndoNewJob::Failed;  // the guard rolls back
  if (transaction.commit() != 0) {
    vlt::ui::Message(vlt::errorText() + " Deleting JCCost", "", vlt::ui::Icon::Exclamation);
    return UndoNewJob::Failed;
  }
  // File removal cannot be rolled back, so it waits for the commit. A failure from here on is
  // shown, but the result stays Removed because the rows are gone.
  removeStoredCopies(attachments);
  for (const std::string& name : dropped)
    if (const vlt::Result<bool> removed = vlt::suite::removeDroppedCopy(name); !removed)
      vlt::ui::Message("The dropped file's copy could not be removed.|" + removed.error().message, "Delete Attachment",
                       vlt::ui::Icon::Exclamation);
  return UndoNewJob::Removed;
}

void removeStoredCopies(const std::vector<std::uint32_t>& attachments) {
  // One failure does not end the loop; the remaining copies are still tried.
  for (const std::uint32_t recordId : attachments)
    if (const vlt::Result<void> removed = vlt::suite::removeStoredCopy(recordId); !removed)
      vlt::ui::Message("The stored copy of an attachment could not be removed.|" + removed.error().message,
                       "Delete Attachment", vlt::ui::Icon::Exclamation);
}

bool purchaseOrderNamesJob(const std::string& jobId) {
  const std::string job = clip(jobId);
  if (job.empty()) return false;
  if (POMaster.ensureOpen() == 0) {
    POMaster.clear();
    POM.JobID = job;
    // One read is enough: the walk starts at the job's place in the key, so the first row either
    // names the job or shows that none does. With rows for A1 and A3, a search for A2 reads A3 and
    // finds no match.
    if (POMaster.setFrom(POMasterFile::KEYJOBID) == 0 && POMaster.next() == 0 && clip(POM.JobID.str()) == job)
      return true;
  }
  // Lines are searched separately because a line can name a job its order's header does not. Both
  // searches leave their last row in POM and POD.
  if (PODetail.ensureOpen() == 0) {
    PODetail.clear();
    POD.JobID = job;
    if (PODetail.setFrom(PODetailFile::KEYJOBID) == 0 && PODetail.next() == 0 && clip(POD.JobID.str()) == job)
      return true;
  }
  return false;
}

}  // namespace vltjc
