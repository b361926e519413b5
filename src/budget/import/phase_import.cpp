/*
 * Swaps a job's billing phases for a list of import lines. A first scan, made before the
 * transaction, only decides whether the user must be asked; a second one inside it yields the rows
 * to remove or keep. Removal, insertion, renumbering and the audit row share that one transaction,
 * and the steps hand back an optional failure whose text goes to phaseImportFailed, which ends the
 * import. The steps work through the global record buffers, so a stored phase is remembered by its
 * position and read again before it is deleted or moved.
 */
#include "budget/import/phase_import.h"

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "budget/import/import_number.h"
#include "frame/frame.h"
#include "jobs/audit_log.h"
#include "jobs/phase_codes.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/data/tables/sys.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/message.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

constexpr std::chrono::seconds kPhaseImportWait{5};
// ui::Message returns the number of the button pressed, counted from 1, so this value depends on
// the order of the labels in the question.
constexpr int kPhaseImportYes = 2;  // "&No|&Yes"
// A phase's place is 16 bits.
constexpr std::size_t kPhaseImportMostPlaces = 65535;

// Holds copies, because the JCP buffer these values come from is overwritten as the scan moves on.
struct PhaseImportStored {
  std::int64_t position;
  std::uint32_t recordId;
  bool changeOrders;  // a change order's own phase
};

// The job's phases in list order.
std::vector<PhaseImportStored> phaseImportStoredPhases(const std::string& job) {
  // Collects the whole list before anything is changed, so deletes and updates never run in the
  // middle of a scan of the same key. A job without phases gives an empty list.
  std::vector<PhaseImportStored> found;
  JCPhase.clear();
  JCP.JobID = job;
  if (JCPhase.setFrom(JCPhaseFile::KEYJOBID) != 0) return found;
  while (JCPhase.next() == 0 && clip(JCP.JobID.str()) == job)
    // Marked by its order's COID, or by the order's ID the job form goes by.
    found.push_back({JCPhase.position(), JCP.RecordID, JCP.COID != 0 || !clip(JCP.ChangeOrderID.str()).empty()});
  return found;
}

// A write that failed: what the message says of it.
struct PhaseImportFailure {
  std::string what;
};

// Links go first, found by the phase's record ID. The first failure returns at once and leaves the
// deletes already made to the caller's rollback.
std::optional<PhaseImportFailure> phaseImportRemove(const PhaseImportStored& phase) {
  for (const std::int64_t link : linksOfPhaseRecord(phase.recordId))
    if (JCBillCode.reget(link) != 0 || JCBillCode.remove() != 0)
      return PhaseImportFailure{vlt::errorText() + " Deleting JCBillCode record"};
  if (JCPhase.reget(phase.position) != 0 || JCPhase.remove() != 0)
    return PhaseImportFailure{vlt::errorText() + " Deleting JCPhase record"};
  return std::nullopt;
}

std::optional<PhaseImportFailure> phaseImportInsert(const std::string& job, const ImportLine& line,
                                                    std::uint16_t place) {
  // The number and the unit price are checked before the buffer is touched, and their messages
  // name the phase so the user can find the line in the file.
  const vlt::Result<std::uint32_t> number = parseImportWholeNumber(line.IQCOSTCODE);
  if (!number) return PhaseImportFailure{"Phase " + clip(line.IQCOSTCODE) + ": " + number.error().message};
  const vlt::Decimal unitPrice = vlt::Decimal::fromDouble(line.IQUNITCOST, 4);
  if (!vlt::DecimalField<15, 4>::fits(unitPrice))
    return PhaseImportFailure{"Phase " + clip(line.IQCOSTCODE) + ": the unit price is too large."};
  JCPhase.clear();
  JCP.JobID = job;
  JCP.PhaseNumber = *number;
  // The cast keeps the 16 bits: place 40000 is held here as -25536, while SortID takes the place
  // itself.
  JCP.Phase = static_cast<std::int16_t>(place);
  JCP.SortID = place;
  JCP.ContractAmount = line.IQAMT.value();
  JCP.Description = line.IQDESCRIPTION;  // the field keeps its first 30 characters
  JCP.EstimatedQuantity = line.IQQUANTITY.value();
  JCP.UnitPrice = unitPrice;
  JCP.UnitName = line.IQUNIT;
  JCP.AIARetainage = line.IQPERCENT.value().toDouble();
  JCP.GLAccount = line.IQITEMID;
  JCP.RecordID = 0;  // numbered by the insert
  if (JCPhase.insert() != 0) return PhaseImportFailure{vlt::errorText() + " Inserting JCPhase record"};
  return std::nullopt;
}

// Changes only SortID. With three imported lines, two kept phases move to places 4 and 5; a phase
// already at its place is not written.
std::optional<PhaseImportFailure> phaseImportMoveAfter(const PhaseImportStored& phase, std::uint16_t place) {
  if (JCPhase.reget(phase.position) != 0) return PhaseImportFailure{vlt::errorText() + " Saving JCPhase record"};
  if (JCP.SortID == place) return std::nullopt;
  JCP.SortID = place;
  if (JCPhase.update() != 0) return PhaseImportFailure{vlt::errorText() + " Saving JCPhase record"};
  return std::nullopt;
}

// The caller has built the text before this call, so the rollback cannot replace the error it
// reports. Rolling back before the message also keeps the transaction from staying open while the
// user reads.
PhaseImportEnd phaseImportFailed(vlt::data::Transaction& transaction, const std::string& what) {
  (void)transaction.rollback();
  ui::Message(what + "||The import was rolled back: the job's billing phases are as they were.", "Import Failed",
              ui::Icon::Exclamation);
  return PhaseImportEnd::Failed;
}

}  // namespace

std::string importedPhasesText(const std::string& job, std::size_t phases) {
  return "Imported Billing Phases: Job " + clip(job) + ", Phases: " + std::to_string(phases);
}

PhaseImportEnd importBillingPhaseLines(const std::string& jobId, std::span<const ImportLine> lines) {
  // Clipped once, because the scan compares it with the clipped ID of each row.
  const std::string job = clip(jobId);
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{&JCPhase, &JCBillCode, &USERLOG})
    if (file->ensureOpen() != 0) {
      ui::Message(vlt::errorText() + " Opening " + file->name(), "Import Failed", ui::Icon::Exclamation);
      return PhaseImportEnd::NotStarted;
    }
  // A job that has only change-order phases is not asked, since none of them would be removed.
  bool replacing = false;
  for (const PhaseImportStored& phase : phaseImportStoredPhases(job)) replacing = replacing || !phase.changeOrders;
  if (replacing &&
      ui::Message("This job already has billing phases. Do you want|to remove the existing billing phases and import|"
                  "new phases?",
                  "Confirm Replacing Billing Phases", ui::Icon::Question, "&No|&Yes") != kPhaseImportYes)
    return PhaseImportEnd::Kept;

  vlt::data::Transaction transaction(kPhaseImportWait, {&JCPhase, &JCBillCode, &USERLOG});
  if (transaction.begin() != 0) {
    (void)ShowStandardWarning(34, "Import", "JCPhase");
    return PhaseImportEnd::NotStarted;
  }
  // Read again inside the transaction: these are the phases it replaces.
  const std::vector<PhaseImportStored> stored = phaseImportStoredPhases(job);
  // Gathered in list order, which is the order in which they are renumbered below.
  std::vector<PhaseImportStored> kept;
  for (const PhaseImportStored& phase : stored) {
    if (phase.changeOrders) {
      kept.push_back(phase);
      continue;
    }
    if (auto failure = phaseImportRemove(phase)) return phaseImportFailed(transaction, failure->what);
  }
  // The limit counts kept phases too: 65530 lines and 6 kept phases make 65536, and the 16-bit
  // place would wrap to 0 on the last one.
  if (lines.size() + kept.size() > kPhaseImportMostPlaces)
    return phaseImportFailed(transaction, "A job cannot have more than " + std::to_string(kPhaseImportMostPlaces) +
                                              " billing phases.");
  // Raised before each use, so the first line gets place 1, and carried on from the lines into the
  // kept phases.
  std::uint16_t place = 0;
  for (const ImportLine& line : lines)
    if (auto failure = phaseImportInsert(job, line, ++place)) return phaseImportFailed(transaction, failure->what);
  for (const PhaseImportStored& phase : kept)
    if (auto failure = phaseImportMoveAfter(phase, ++place)) return phaseImportFailed(transaction, failure->what);
  // Written inside the transaction, so a failed import leaves no audit row. The count is of
  // imported lines, without the kept phases.
  AuditLog log(kAuditAreaJobSetup);
  if (log.write(importedPhasesText(job, lines.size())) != 0)
    return phaseImportFailed(transaction, vlt::errorText() + " Inserting USERLOG");
  if (transaction.commit() != 0) return phaseImportFailed(transaction, vlt::errorText() + " Committing the import");
  ui::Message("The Billing Phases have been successfully imported", "Import Process Complete",
              ui::Icon::Information);
  return PhaseImportEnd::Imported;
}

}  // namespace vltjc
