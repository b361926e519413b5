/*
 * Moves a change order's amounts through budget lines, the job buffer's contract and billing
 * phases by adding differences, never by rebuilding totals. That works only while the session's
 * CODetailReversalQ and the ChangeOrderOpening describe what is already booked: both are filled
 * when the form opens, read to take old amounts out, and refreshed after a successful commit. The
 * routines share the global record buffers, so a fetch in one replaces what another left there.
 * Completion and cancel own the transactions; the booking steps report their own failure and
 * return false, which makes the owner return without committing.
 */
#include "changeorders/bookkeeping.h"

#include <algorithm>
#include <chrono>

#include "frame/frame.h"
#include "jobs/change_order_totals.h"
#include "jobs/job_rows.h"
#include "jobs/jobs_module.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/data/tables/jc_schedule.h"
#include "platform/data/tables/sys.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
using vlt::Decimal;

namespace {

constexpr std::chrono::seconds kBookkeepingWait{5};

// The text is built from the run time's current error, so call this straight after the operation
// that failed, before another file call can replace that error.
void reportBookkeepingFailure(const char* what) {
  vlt::ui::Message(vlt::errorText() + " " + what, "", vlt::ui::Icon::Exclamation);
}

// Stops at the first file that will not open, after telling the user; files opened before it stay
// open.
bool openBookkeepingFiles(std::initializer_list<vlt::data::FileBase*> files) {
  for (vlt::data::FileBase* file : files)
    if (file->ensureOpen() != 0) {
      reportBookkeepingFailure(("Opening " + file->name()).c_str());
      return false;
    }
  return true;
}

// The positions of the order's detail lines in key order, read through the
// second buffer so the detail form's buffer stays as it is.
std::vector<std::int64_t> detailLinesOf(std::uint32_t coid) {
  // Positions are gathered before anything is done with them, because callers then reget and
  // update through this same buffer, which would disturb a walk still in progress.
  std::vector<std::int64_t> found;
  JCCODAlias.clear();
  JCCOD1.COID = coid;
  if (JCCODAlias.setFrom(JCCODFile::KEYCOID) != 0) return found;
  while (JCCODAlias.next() == 0 && JCCOD1.COID == coid) found.push_back(JCCODAlias.position());
  return found;
}

// Adds a detail line's revisions to a budget line.
void addRevisions(JCCostRecord& line, const Decimal& budget, const Decimal& units) {
  // Budget and change-order totals move by the same amount, so the part of the budget that does
  // not come from change orders is unchanged. Negated arguments take a booking back: 1000 with 0
  // in change orders becomes 1200 with 200, and adding -200 restores both.
  line.CurrentBudget = line.CurrentBudget.value() + budget;
  line.ChangeOrders = line.ChangeOrders.value() + budget;
  line.CurrentUnitBudget = line.CurrentUnitBudget.value() + units;
  line.ChangeOrderUnits = line.ChangeOrderUnits.value() + units;
}

// What was captured for the detail line on the budget line when the order's
// form opened; nullptr when nothing was.
const BookedRevision* capturedRevision(std::uint32_t codid, std::string_view recordId) {
  // Both the detail line and the budget line must match, so a detail line since moved to another
  // budget line finds nothing there and counts in full. The pointer leads into the session queue
  // and is good only until CaptureBookedRevisions empties it.
  for (const BookedRevision& row : jobsModule().CODetailReversalQ)
    if (row.CODID == codid && row.RecordID == vlt::Text<24>(recordId)) return &row;
  return nullptr;
}

// Adds x to a phase's change-order amount and scheduled value; a phase that
// does not exist is skipped.
bool addToPhase(std::uint32_t phase, const Decimal& x) {
  // False means only that a phase was found and could not be stored, which has then been reported.
  // Both amounts are read fresh from the record, so two calls on one phase add up.
  JCPhase.clear();
  JCP.RecordID = phase;
  if (JCPhase.fetch(JCPhaseFile::KEYRECORDID) != 0) return true;
  JCP.ChangeOrderAmount = JCP.ChangeOrderAmount.value() + x;
  JCP.ContractAmount = JCP.ContractAmount.value() + x;
  if (JCPhase.update() == 0) return true;
  reportBookkeepingFailure("Saving JCPhase");
  return false;
}

}  // namespace

std::string BudgetLineIDOf(std::string_view job, std::string_view mask) {
  // The clamp keeps the code part between 1 and 10 characters, so it fits its ten-character field.
  // With a length of 5, mask "02100S001" gives "02100" padded to 10 and then "S001", which starts
  // at the sixth character.
  const auto length = static_cast<std::size_t>(std::clamp(vlt::suite::COSTCODELEN(), 1, 10));
  return vlt::left(job, 10) + vlt::left(vlt::sub(mask, 1, static_cast<std::ptrdiff_t>(length)), 10) +
         vlt::left(vlt::sub(mask, static_cast<std::ptrdiff_t>(length) + 1, 4), 4);
}

// On success the line stays in the JCCost buffer, ready for the caller to read or update; whatever
// the buffer held before is lost.
int FetchBudgetLineOf(std::string_view jobId, std::string_view entryMask) {
  const std::string job = clip(jobId);
  const std::string mask = clip(entryMask);
  if (const int code = JCCost.ensureOpen(); code != 0) return code;
  const std::string identity = BudgetLineIDOf(job, mask);
  JCCost.clear();
  JCC.JobID = job;
  JCC.EntryMask = mask;
  if (const int code = JCCost.setFrom(JCCostFile::KEYJOBCODETYPE); code != 0) return code;
  // Position of the first line that shares job and mask, used when none of them carries the
  // expected RecordID; 0 means none seen yet.
  std::int64_t first = 0;
  while (JCCost.next() == 0 && clip(JCC.JobID.str()) == job && clip(JCC.EntryMask.str()) == mask) {
    if (JCC.RecordID.str() == clip(identity)) return JCCost.reget(JCCost.position());
    if (first == 0) first = JCCost.position();
  }
  if (first != 0) return JCCost.reget(first);
  // The walk may have stopped on a neighbouring line, so the buffer is emptied lest a caller take
  // that line for the result. Error 35 is set by hand because no file operation raised it.
  JCCost.clear();
  vlt::setError(35, JCCost.name());
  return 35;
}

ChangeOrderOpening OpenChangeOrder(bool adding) {
  ChangeOrderOpening opening;
  opening.adding = adding;
  opening.coid = JCCOH.COID;
  opening.changeOrderID = clip(JCCOH.ChangeOrderID.str());
  opening.status = clip(JCCOH.Status.str());
  // A new order starts from 0 and no phase whatever its buffer already shows, so completing it
  // books the whole approved amount rather than a difference.
  opening.approved = adding ? Decimal() : JCCOH.ApprovedAmt.value();
  opening.contract = JCH.CurrentContract.value();
  opening.phase = adding ? 0 : JCCOH.PhaseID;
  CaptureBookedRevisions(opening);
  return opening;
}

void CaptureBookedRevisions(const ChangeOrderOpening& opening) {
  auto& captured = jobsModule().CODetailReversalQ;
  // Emptied before the early return, so rows of an order opened earlier cannot be taken out of
  // budgets on behalf of this one.
  captured.free();
  if (opening.adding || !countsInBudget(opening.status) || JCCODAlias.ensureOpen() != 0) return;
  for (const std::int64_t detail : detailLinesOf(opening.coid)) {
    if (JCCODAlias.reget(detail) != 0) continue;
    BookedRevision row;
    row.COID = opening.coid;
    row.CODID = JCCOD1.CODID;
    // Where the revision sits: the line the finder gives, by its own identity.
    const std::string job = JCCOD1.JobID.str();
    const std::string mask = JCCOD1.CostCode.str();
    // If the budget line is missing, the row keeps the RecordID it would have had; rebooking then
    // skips it if that line still cannot be fetched.
    row.RecordID = FetchBudgetLineOf(job, mask) == 0 ? JCC.RecordID.str() : BudgetLineIDOf(job, mask);
    row.BudgetRevision = JCCOD1.BudgetRevisionAmt.value();
    row.QuantityRevision = JCCOD1.QuantityRevisionAmt.value();
    captured.append(row);
  }
}

// Works from the contract at opening, not the buffer's present one, so asking repeatedly does not
// accumulate. With contract 10000, approved 500 before and 700 now: 10200 if the order counted and
// still does, 10700 if it only now counts, 9500 if it no longer does.
std::optional<Decimal> ContractWith(const ChangeOrderOpening& opening, std::string_view status, const Decimal& approved) {
  // A new order is "other" before: its A0 is 0 and it had no phase.
  const bool was = !opening.adding && countsInContract(opening.status);
  const bool is = countsInContract(std::string(status));
  if (was && is) return opening.contract + (approved - opening.approved);
  if (is) return opening.contract + approved;
  if (was) return opening.contract - opening.approved;
  return std::nullopt;
}

// The job buffer is changed before the phases are tried, and stays changed when this returns
// false; the caller must put the contract back.
bool ApplyContractChange(const ChangeOrderOpening& opening, const ChangeOrderCompletion& completion) {
  const bool was = !opening.adding && countsInContract(opening.status);
  const bool is = countsInContract(completion.status);
  const Decimal& a = completion.approved;
  const Decimal& a0 = opening.approved;
  if (const std::optional<Decimal> contract = ContractWith(opening, completion.status, a)) JCH.CurrentContract = *contract;
  if (!completion.tracksInPhase || (!was && !is)) return true;
  if (JCPhase.ensureOpen() != 0) {
    reportBookkeepingFailure("Saving JCPhase");
    return false;
  }
  // In the same phase only the difference is added. Otherwise the old amount leaves the old phase
  // and the new one enters the new phase: 500 in phase 3 becoming 700 in phase 4 is -500 on 3 and
  // +700 on 4. A completion phase of 0 means the order has none.
  if (was && is && completion.phase == opening.phase) return addToPhase(completion.phase, a - a0);
  if (was && !addToPhase(opening.phase, -a0)) return false;
  return !is || completion.phase == 0 || addToPhase(completion.phase, a);
}

// Old revisions come out before current ones go in, so an edited, moved, added or deleted detail
// line needs no case of its own. A budget of 1200 holding 200 goes to 1000, then to 1250 for a
// revision of 250. The captured rows are out of date afterwards: recapture before calling again,
// or the same amounts are taken out twice.
bool RebookBudgetLines(std::uint32_t coid, const std::string& changeOrderID, const std::string& status) {
  if (!openBookkeepingFiles({&JCCost, &JCCODAlias})) return false;
  for (const BookedRevision& row : jobsModule().CODetailReversalQ) {
    if (row.COID != coid) continue;
    JCCost.clear();
    JCC.RecordID = row.RecordID.str();
    if (JCCost.fetch(JCCostFile::KEYRECORDID) != 0) continue;  // the line is gone: nothing to take back
    addRevisions(JCC, -row.BudgetRevision.value(), -row.QuantityRevision.value());
    if (JCCost.update() != 0) {
      reportBookkeepingFailure("Saving JCCost");
      return false;
    }
  }
  const bool counted = countsInBudget(status);
  for (const std::int64_t detail : detailLinesOf(coid)) {
    if (JCCODAlias.reget(detail) != 0) {
      reportBookkeepingFailure("Saving JCCOD");
      return false;
    }
    // Done whether or not the order counts in budgets, hence before the test that skips uncounted
    // lines.
    if (clip(JCCOD1.ChangeOrderID.str()) != clip(changeOrderID)) {
      JCCOD1.ChangeOrderID = changeOrderID;
      if (JCCODAlias.update() != 0) {
        reportBookkeepingFailure("Saving JCCOD");
        return false;
      }
    }
    if (!counted || FetchBudgetLineOf(JCCOD1.JobID.str(), JCCOD1.CostCode.str()) != 0) continue;
    // The fetch in the test above left the stored budget line in JCC. It is read anew for each
    // detail line, so several detail lines on one budget line add up.
    addRevisions(JCC, JCCOD1.BudgetRevisionAmt.value(), JCCOD1.QuantityRevisionAmt.value());
    if (JCCost.update() != 0) {
      reportBookkeepingFailure("Saving JCCost");
      return false;
    }
  }
  return true;
}

void RememberChangeOrderID(std::uint32_t coid, const std::string& changeOrderID) {
  auto& known = jobsModule().ChangeOrderIDQ;
  // Converted first so the comparison is made on the same ten-character form the queue stores.
  const vlt::Text<10> id(changeOrderID);
  for (const ChangeOrderSnapshot& pair : known)
    if (pair.COID == coid && pair.ChangeOrderID == id) return;
  known.append({coid, id});
}

std::vector<std::uint32_t> AskDrawLineUpdates(const std::string& jobId, std::uint32_t coid, const Decimal& approved,
                                              const Decimal& approvedBefore) {
  std::vector<std::uint32_t> chosen;
  const std::string job = clip(jobId);
  // A COID of 0 would match any phase of the job whose own COID is 0, so such an order is not
  // asked about.
  if (approved == approvedBefore || coid == 0 || JCPhase.ensureOpen() != 0) return chosen;
  // The phases are collected first, so no question is put to the user in the middle of the walk;
  // each then gets its own question.
  std::vector<std::uint32_t> own;
  JCPhase.clear();
  JCP.JobID = job;
  if (JCPhase.setFrom(JCPhaseFile::KEYJOBID) == 0)
    while (JCPhase.next() == 0 && clip(JCP.JobID.str()) == job)
      if (JCP.COID == coid) own.push_back(JCP.RecordID);
  // If the picture cannot be applied, the plain decimal text is shown instead.
  const vlt::Result<std::string> amount = vlt::formatNumber(approved, "@n$-19.2");
  const std::string shown = amount ? clip(vlt::left(*amount)) : approved.toString();
  for (const std::uint32_t phase : own)
    if (vlt::ui::Message("This change order has already been added to the |Draw Request for this job. Do you wish "
                         "to update |the Change Order Amount in the Draw to " +
                             shown + "?",
                         "Update Draw Amount?", vlt::ui::Icon::Warning, "&Yes|&No") == 1)
      chosen.push_back(phase);
  return chosen;
}

bool UpdateDrawLines(const std::vector<std::uint32_t>& phases, const Decimal& approved) {
  for (const std::uint32_t phase : phases) {
    JCPhase.clear();
    JCP.RecordID = phase;
    if (JCPhase.fetch(JCPhaseFile::KEYRECORDID) != 0) continue;
    // This sets the amount where addToPhase adds to it, so it must run after ApplyContractChange.
    // For 500 raised to 700, adding 200 and then setting 700 gives 700; the other way round would
    // give 900.
    JCP.ContractAmount = approved;
    if (JCPhase.update() != 0) {
      reportBookkeepingFailure("Saving JCPhase");
      return false;
    }
  }
  return true;
}

std::string MarkEmptyMemoLines(std::string_view text, std::size_t width) {
  static constexpr std::string_view kEmptyLine = "\r\n\r\n";
  static constexpr std::string_view kMark = "\u00a0";
  // The mark goes between the two line breaks, and the search resumes at the mark, so a run of
  // several empty lines gets one mark each. A marked line no longer matches, so saving the memo
  // again adds nothing. Cutting comes last because the marks lengthen the text.
  std::string marked = clip(text);
  for (std::size_t at = marked.find(kEmptyLine); at != std::string::npos; at = marked.find(kEmptyLine, at))
    marked.insert(at += 2, kMark);
  return vlt::cut(marked, width);
}

Decimal PrintRevision(std::uint32_t codid, std::string_view recordId, const Decimal& revision) {
  const BookedRevision* captured = capturedRevision(codid, recordId);
  // The stored budget already contains the captured part: a revision of 300 with 200 captured on
  // this line raises it by only 100.
  return captured ? revision - captured->BudgetRevision.value() : revision;
}

std::optional<JCCostRecord> RevisedBudgetLine(const JCCODRecord& detail) {
  if (FetchBudgetLineOf(detail.JobID.str(), detail.CostCode.str()) != 0) return std::nullopt;
  // The revisions go onto a copy, so the JCC buffer keeps the stored figures. A stored budget of
  // 1200 that includes 200 captured, with a revision now of 300, gives 1300.
  JCCostRecord line = JCC;
  const BookedRevision* captured = capturedRevision(detail.CODID, JCC.RecordID.str());
  addRevisions(line, detail.BudgetRevisionAmt.value() - (captured ? captured->BudgetRevision.value() : Decimal()),
               detail.QuantityRevisionAmt.value() - (captured ? captured->QuantityRevision.value() : Decimal()));
  return line;
}

std::optional<Decimal> RevisedSubcontractTotal(const JCCODRecord& detail) {
  const std::optional<JCCostRecord> line = RevisedBudgetLine(detail);
  if (!line) return std::nullopt;
  // Set only when the budget line was found; otherwise the session keeps its earlier value.
  jobsModule().CurrentBudget = line->CurrentBudget.value();
  return line->CurrentBudget.value();
}

bool CompleteChangeOrder(ChangeOrderOpening& opening, const std::function<bool()>& saveHeader) {
  const std::string job = clip(JCCOH.JobID.str());
  ChangeOrderCompletion completion;
  completion.status = clip(JCCOH.Status.str());
  completion.approved = JCCOH.ApprovedAmt.value();
  completion.phase = JCCOH.PhaseID;
  completion.tracksInPhase = JCH.ChangeOrdersInPhase == 1;
  const std::string changeOrderID = clip(JCCOH.ChangeOrderID.str());
  // Changed in the buffer before saveHeader runs, so the header is stored with the marks.
  JCCOH.Memo = MarkEmptyMemoLines(JCCOH.Memo.str(), 2000);
  if (!openBookkeepingFiles({&Access_JCCOH, &JCCODAlias, &JCCost, &JCPhase})) return false;
  // Asked before the transaction: no other writer waits on the answer.
  const std::vector<std::uint32_t> drawLines =
      AskDrawLineUpdates(job, opening.coid, completion.approved, opening.approved);

  // Taken from the buffer rather than from the opening, so a failure restores exactly what stood
  // there just before this attempt.
  const Decimal contractBefore = JCH.CurrentContract.value();
  vlt::data::Transaction transaction(kBookkeepingWait, {&Access_JCCOH, &JCCODAlias, &JCCost, &JCPhase});
  if (transaction.begin() != 0) {
    (void)ShowStandardWarning(34, "Update", "JCCOH");
    return false;
  }
  // The chain stops at the first step that fails, and the header is saved last, once the other
  // writes have succeeded.
  const bool booked = ApplyContractChange(opening, completion) &&
                      RebookBudgetLines(opening.coid, changeOrderID, completion.status) &&
                      UpdateDrawLines(drawLines, completion.approved) && saveHeader();
  if (!booked || transaction.commit() != 0) {
    // A failed step has already told the user why, so only a failed commit is reported here.
    if (booked) reportBookkeepingFailure("Saving JCCOH");
    // The guard rolls back every write; the job buffer goes back by hand.
    JCH.CurrentContract = contractBefore;
    return false;
  }
  // From here on the order is stored, so the session may learn its ID and the opening becomes the
  // saved state. Without that, a second OK would book the whole change again instead of the
  // difference since this one.
  RememberChangeOrderID(opening.coid, changeOrderID);
  opening.adding = false;
  opening.changeOrderID = changeOrderID;
  opening.status = completion.status;
  opening.approved = completion.approved;
  opening.contract = JCH.CurrentContract.value();
  opening.phase = completion.phase;
  CaptureBookedRevisions(opening);
  return true;
}

bool CancelChangeOrder(const ChangeOrderOpening& opening) {
  if (opening.adding) {
    if (!openBookkeepingFiles({&Access_JCCOD, &JCActCO, &Notes, &Images})) return false;
    vlt::data::Transaction transaction(kBookkeepingWait, {&Access_JCCOD, &JCActCO, &Notes, &Images});
    if (transaction.begin() != 0) {
      (void)ShowStandardWarning(34, "Delete", "JCCOD");
      return false;
    }
    // Filled while the rows are deleted, but acted on only after the commit: a rollback brings the
    // rows back, and their stored copies must still be there.
    std::vector<std::uint32_t> attachments;
    if (!removeChangeOrderRows(opening.coid, attachments)) return false;  // said; the guard rolls back
    if (transaction.commit() != 0) {
      reportBookkeepingFailure("Deleting JCCOD");
      return false;
    }
    removeStoredCopies(attachments);
    return true;
  }
  // An order that did not count at opening has no captured rows and would put none in, so its
  // budget lines need no change.
  if (!countsInBudget(opening.status)) return true;
  // The detail form wrote its lines at once: the budget takes them as the
  // order's stored status counts them.
  vlt::data::Transaction transaction(kBookkeepingWait, {&JCCODAlias, &JCCost});
  if (transaction.begin() != 0) {
    (void)ShowStandardWarning(34, "Update", "JCCost");
    return false;
  }
  // Uses the ID and status kept at opening, not those in the JCCOH buffer, which may hold edits
  // that are being abandoned.
  if (!RebookBudgetLines(opening.coid, opening.changeOrderID, opening.status)) return false;
  if (transaction.commit() != 0) {
    reportBookkeepingFailure("Saving JCCost");
    return false;
  }
  // The budget lines now hold the current revisions, so the queue must describe those before
  // anything takes them out again.
  CaptureBookedRevisions(opening);
  return true;
}

}  // namespace vltjc
