// How a change order moves the budget lines, the job's contract and the
// billing phases, and the completion and cancel of its header form.
//
// Budgets count "Approved" and "Internal" orders, the contract and phases
// "Approved" ones only (change_order_totals.h). The bookkeeping moves these
// totals by increments; after every completion and every cancel each budget
// line and the contract equal what Recalc Change Orders rebuilds from the
// stored orders.
//
// A detail line names its budget line by job and entry mask
// (JCCOD.CostCode). FetchBudgetLineOf is the one way from a detail line to
// its line: by KEYJOBCODETYPE, so a code shorter than the company's code
// length is found too; where two lines share the mask, the one whose
// RecordID is BudgetLineIDOf.
//
// The header form's life:
//   opening    OpenChangeOrder keeps what the order was (status S0, approved
//              amount A0, the job buffer's contract C0, phase P0) and
//              CaptureBookedRevisions keeps, in the session's
//              CODetailReversalQ, each detail line's revisions that its
//              budget line holds (one row per detail line, by CODID).
//   OK         CompleteChangeOrder asks first whether the order's own draw
//              lines take a changed approved amount, then in one transaction
//              over JCCOH, JCCOD, JCCost and JCPhase (5 seconds) applies the
//              contract change to the job buffer and the phases, takes the
//              captured revisions out of the budget lines and puts the
//              current ones in when the order counts, updates the draw lines
//              and saves the header through the form. Any failure rolls all
//              of it back and puts the job buffer's contract back, so the
//              next OK books once; a transaction that cannot start refuses
//              OK with standard warning 34. After a commit the opening is
//              the order as saved.
//   Cancel     CancelChangeOrder books the detail lines the detail form wrote
//              meanwhile as the opening status says (rebooking with S0); a
//              new order takes its detail lines, their delays, its notes and
//              attachments with it (its header goes with the form's
//              cancelled insert).
// ApplyContractChange changes only the job buffer; writing the job record
// is the job form's business. A phase that does not exist is skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/runtime/decimal.h"

namespace vltjc {

// The 24-character RecordID of the budget line a detail line of `job` with
// entry mask `mask` names under the company's code length: job (10), the
// first COSTCODELEN characters of the mask padded to 10, then the next four
// (type and group).
std::string BudgetLineIDOf(std::string_view job, std::string_view mask);

// Reads the budget line of (job, entry mask) into the JCCost buffer: 0, or
// the run time's code (35 when there is none).
[[nodiscard]] int FetchBudgetLineOf(std::string_view job, std::string_view mask);

// What the order was when its header form opened.
struct ChangeOrderOpening {
  bool adding = false;
  std::uint32_t coid = 0;
  std::string changeOrderID;
  std::string status;        // S0
  vlt::Decimal approved;     // A0
  vlt::Decimal contract;     // C0, the job buffer's current contract
  std::uint32_t phase = 0;   // P0
};

// From the JCCOH buffer (the order) and the JCHeader buffer (its job); also
// captures the booked revisions.
ChangeOrderOpening OpenChangeOrder(bool adding);

// Empties CODetailReversalQ; for a stored order that counts in budgets, one
// row per detail line of the order.
void CaptureBookedRevisions(const ChangeOrderOpening& opening);

// The new state the header form completes with.
struct ChangeOrderCompletion {
  std::string status;       // S
  vlt::Decimal approved;    // A
  std::uint32_t phase = 0;  // P
  bool tracksInPhase = false;
};

// The job's contract by the contract table once the order has `status` and
// `approved`, from the opening's contract C0; nothing when the contract does
// not move (neither the opening status nor `status` counts).
std::optional<vlt::Decimal> ContractWith(const ChangeOrderOpening& opening, std::string_view status,
                                         const vlt::Decimal& approved);

// JCH.CurrentContract in the job buffer by the contract table, and, when the
// job tracks change orders by scheduled value, the phase steps. False when a
// phase could not be stored (said).
[[nodiscard]] bool ApplyContractChange(const ChangeOrderOpening& opening, const ChangeOrderCompletion& completion);

// Inside the caller's transaction: the captured revisions out of their
// budget lines, every detail line's ChangeOrderID brought to `changeOrderID`,
// and the current revisions in when `status` counts in budgets. A detail line
// whose budget line is gone is skipped. False when a store failed (said).
[[nodiscard]] bool RebookBudgetLines(std::uint32_t coid, const std::string& changeOrderID, const std::string& status);

// Adds (COID, ID) to the session's ChangeOrderIDQ unless the very pair is there.
void RememberChangeOrderID(std::uint32_t coid, const std::string& changeOrderID);

// The order's own lines of the draw request (phases of `job` whose COID is
// the order's) that the user chose to bring to `approved`; asked only when
// the approved amount changed.
std::vector<std::uint32_t> AskDrawLineUpdates(const std::string& job, std::uint32_t coid,
                                              const vlt::Decimal& approved, const vlt::Decimal& approvedBefore);
// Sets those phases' contract amount to `approved`. False when one could not
// be stored (said).
[[nodiscard]] bool UpdateDrawLines(const std::vector<std::uint32_t>& phases, const vlt::Decimal& approved);

// Every empty line of a memo holds one character 160; the result is cut to
// `width` characters.
std::string MarkEmptyMemoLines(std::string_view text, std::size_t width);

// The amount by which a printed subcontract change order sees the detail
// line's budget line raised: the line's whole revision, less what was
// captured for this detail line on this budget line.
vlt::Decimal PrintRevision(std::uint32_t codid, std::string_view recordId, const vlt::Decimal& revision);
// The detail line's budget line as the order would leave it: the stored line
// (left in the JCC buffer) with the line's print revision of budget and
// units added. Nothing is written; nothing when the budget line is missing.
std::optional<vlt::tables::JCCostRecord> RevisedBudgetLine(const vlt::tables::JCCODRecord& detail);
// The revised subcontract total of a detail line: the current budget of
// RevisedBudgetLine, also left in the session's CurrentBudget.
std::optional<vlt::Decimal> RevisedSubcontractTotal(const vlt::tables::JCCODRecord& detail);

// OK of the header form, with the new values in the JCCOH buffer.
// `saveHeader` stores the header (and says why when it cannot); it runs
// inside the transaction.
[[nodiscard]] bool CompleteChangeOrder(ChangeOrderOpening& opening, const std::function<bool()>& saveHeader);

// Cancel of the header form. False when the transaction could not start or a
// store failed (said; nothing changed).
[[nodiscard]] bool CancelChangeOrder(const ChangeOrderOpening& opening);

}  // namespace vltjc
