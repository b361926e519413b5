/*
 * Copies a purchase option into the current job, either as an approved change order with detail
 * lines or straight into the original budget. insertPurchaseOption opens the files and runs
 * writeOption in one transaction; writeOption reads the option and its lines before an
 * OptionInsertion writes anything. The option is read through the alias buffers JCCOH1 and JCCOD1,
 * while new orders are written through JCCOH and JCCOD, so source and copy do not overwrite each
 * other. The JCH buffer must already hold the target job. previewOption uses the same budget line
 * lookup but writes nothing.
 */
#include "changeorders/purchase_option_insert.h"

#include <chrono>

#include "budget/budget_line.h"
#include "budget/budget_line_defaults.h"
#include "changeorders/bookkeeping.h"
#include "changeorders/purchase_options.h"
#include "frame/frame.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/transaction.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/message.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
using vlt::Decimal;

namespace {

constexpr std::chrono::seconds kOptionInsertWait{5};

// Said once the transaction is over, so no other user waits on a message.
void optionInsertFailure(const std::string& what) {
  vlt::ui::Message(what + "|Nothing of the purchase option was inserted.", "", vlt::ui::Icon::Exclamation);
}

// The option's lines in key order, read through the second buffer.
std::optional<std::vector<JCCODRecord>> optionLinesOf(std::uint32_t coid) {
  if (JCCODAlias.ensureOpen() != 0) return std::nullopt;
  std::vector<JCCODRecord> lines;
  JCCODAlias.clear();
  JCCOD1.COID = coid;
  // With only COID filled in after the clear, reading starts at the option's first line, and the
  // loop stops at the first line of another option.
  if (JCCODAlias.setFrom(JCCODFile::KEYCOID) != 0) return std::nullopt;
  int code = 0;
  while ((code = JCCODAlias.next()) == 0 && JCCOD1.COID == coid) lines.push_back(JCCOD1);
  // The loop ends with code 0 on another option's line, or with 33 when there are no more records.
  // Other codes discard what was read, so an incomplete set of lines is not inserted as if it were
  // whole.
  if (code != 0 && code != 33) return std::nullopt;
  return lines;
}

// The job's budget line an option line adds to: its code and type without a
// group, identities composed as every writer of budget lines composes them.
JCCostRecord optionBudgetLine(const std::string& job, const JCCODRecord& line) {
  JCCostRecord budget;
  budget.JobID = job;
  // The code is cut to ten characters before the identities are composed. Preview and insertion
  // both come through here, so they look for the same budget line.
  budget.CostCode = vlt::sub(line.CostCode.str(), 1, 10);
  budget.CostType = clip(line.CostType.str());
  ComposeBudgetLineIDs(budget);
  return budget;
}

// Reads the budget line of that identity into the JCCost buffer.
bool optionBudgetLineFound(const JCCostRecord& identity) {
  // On success the JCC buffer holds the whole budget line, which line() then adds to. On failure
  // it holds little more than the identity, so newBudgetLine clears it again.
  JCCost.clear();
  JCC.RecordID = identity.RecordID.str();
  return JCCost.fetch(JCCostFile::KEYRECORDID) == 0;
}

// field += by, unless the sum does not fit the field.
template <int Digits, int Places>
bool growOptionAmount(vlt::DecimalField<Digits, Places>& field, const Decimal& by) {
  const Decimal sum = field.value() + by;
  // The sum is tested before it is assigned, so a field that is too small keeps its old value. A
  // field of 1,000.00 grown by 250.00 becomes 1,250.00.
  if (!vlt::DecimalField<Digits, Places>::fits(sum)) return false;
  field = sum;
  return true;
}

// The dictionary's defaults for a new line, taken as the dictionary holds
// them: the type's burden percent and control account, and the crafts and
// description for every type. A code not in the dictionary leaves them empty.
void applyOptionLineDefaults(JCCostRecord& line) {
  JCCode.clear();
  JCD.CostCode = clip(line.CostCode.str());
  // A dictionary that does not open counts as a missing code: the new budget line is still
  // inserted, just without defaults.
  if (JCCode.ensureOpen() != 0 || JCCode.fetch(JCCodeFile::KEYCOSTCODE) != 0) {
    JCCode.clear();
    return;
  }
  line.WorkersComp = JCD.WCompCraft.str();
  line.Liability = JCD.LBID.str();
  line.CertifiedCraft = JCD.CertCraft.str();
  line.Description = JCD.Description.str();
  const std::optional<std::size_t> type = costTypeIndex(line.CostType.str());
  // The arrays below have five entries, 0 to 4, so index 5 and an unknown type must leave before
  // they are used.
  if (!type || *type == 5) return;  // B: no burden percent, no account
  const double percents[] = {JCD.LaborBurden, JCD.MaterialBurden, JCD.SubcontractBurden, JCD.EquipmentBurden,
                             JCD.GeneralBurden};
  const std::string accounts[] = {JCD.LaborControl.str(), JCD.MaterialControl.str(), JCD.SubcontractControl.str(),
                                  JCD.EquipmentControl.str(), JCD.GeneralControl.str()};
  // A subcontract line has index 2 and so gets SubcontractBurden and SubcontractControl. Both
  // arrays must keep the order of the type letters.
  line.PercentBurden = lineBurdenPercent(percents[*type]);
  line.ControlAccount = accounts[*type];
}

// Writes one option into one job. For a change order, changeOrder must come first, because the
// detail lines and the contract change use the order_ it stores; raiseJobContract comes last.
// After a false result the caller must stop, and failure() has the text to show.
class OptionInsertion {
 public:
  OptionInsertion(OptionProcess process, std::string job) : process_(process), job_(std::move(job)) {}

  bool changeOrder(const JCCOHRecord& option, const Decimal& total);
  bool line(const JCCODRecord& option);
  bool raiseJobContract();
  const std::string& failure() const { return failure_; }

 private:
  bool detailLine(const JCCODRecord& option);
  bool newBudgetLine(const JCCostRecord& identity, const JCCODRecord& option);

  bool fail(std::string what) {
    failure_ = std::move(what);
    return false;
  }

  OptionProcess process_;
  std::string job_;
  // The change order as inserted; it stays empty when the option goes into the original budget.
  JCCOHRecord order_;
  std::string failure_;
};

bool OptionInsertion::changeOrder(const JCCOHRecord& option, const Decimal& total) {
  Access_JCCOH.clear();
  JCCOH.JobID = job_;
  JCCOH.ChangeOrderID = option.ChangeOrderID.str();
  JCCOH.Status = "Approved";
  JCCOH.Description = option.Description.str();
  JCCOH.OriginationDate = vlt::today();
  JCCOH.RequestedAmt = option.RequestedAmt.value();
  // The order is approved at once, so the requested price and days are also the approved ones: a
  // price of 4,500.00 fills both amounts.
  JCCOH.ApprovedAmt = option.RequestedAmt.value();
  JCCOH.RequestedTime = option.RequestedTime.value();
  JCCOH.ApprovedTime = option.RequestedTime.value();
  // The caller's total is stored as given; it is not compared with the sum of the lines.
  JCCOH.BudgetAmt = total;
  if (Access_JCCOH.insert() != 0) return fail(vlt::errorText() + " Inserting JCCOH");
  // COID is not set above, so the copy is taken only after the insert has succeeded, when the
  // buffer has the number the order was stored under.
  order_ = JCCOH;
  return true;
}

bool OptionInsertion::detailLine(const JCCODRecord& option) {
  Access_JCCOD.clear();
  JCCOD.ChangeOrderID = order_.ChangeOrderID.str();
  JCCOD.COID = order_.COID;
  JCCOD.JobID = order_.JobID.str();
  // The detail line's code is composed from the option line's code and type together; no separate
  // CostType is set here.
  JCCOD.CostCode = optionLineCode(option.CostCode.str(), option.CostType.str());
  JCCOD.SequenceNo = option.SequenceNo.str();
  JCCOD.Status = option.Status.str();
  JCCOD.BudgetRevisionAmt = option.BudgetRevisionAmt.value();
  JCCOD.SubmitDate = option.SubmitDate;
  JCCOD.ResponseDate = option.ResponseDate;
  JCCOD.AcceptDate = option.AcceptDate;
  JCCOD.QuantityRevisionAmt = option.QuantityRevisionAmt.value();
  JCCOD.UnitName = option.UnitName.str();
  JCCOD.VendorID = option.VendorID;
  if (Access_JCCOD.insert() == 0) return true;
  return fail(vlt::errorText() + " Inserting JCCOD");
}

// Takes the identity as an argument because clearing the JCC buffer also wipes the key that the
// failed lookup left there.
bool OptionInsertion::newBudgetLine(const JCCostRecord& identity, const JCCODRecord& option) {
  JCCost.clear();
  JCC.RecordID = identity.RecordID.str();
  JCC.EntryMask = identity.EntryMask.str();
  JCC.JobID = job_;
  JCC.CostCode = identity.CostCode.str();
  JCC.CostType = identity.CostType.str();
  const Decimal cost = option.BudgetRevisionAmt.value();
  const Decimal quantity = option.QuantityRevisionAmt.value();
  // A line of 1,200.00 puts that amount in ChangeOrders or in OriginalBudget, never both, and in
  // CurrentBudget in either case.
  if (process_ == OptionProcess::ChangeOrder) {
    JCC.ChangeOrders = cost;
    JCC.ChangeOrderUnits = quantity;
  } else {
    JCC.OriginalBudget = cost;
    JCC.OriginalUnitBudget = quantity;
  }
  JCC.CurrentBudget = cost;
  JCC.CurrentUnitBudget = quantity;
  JCC.UnitName = option.UnitName.str();
  JCC.VendorNo = option.VendorID;
  JCC.QuantitySource = "I";
  // Must follow the assignments of CostCode and CostType, because the defaults are looked up by
  // them in this same buffer.
  applyOptionLineDefaults(JCC);
  if (JCCost.insert() == 0) return true;
  return fail(vlt::errorText() + " Inserting JCCost");
}

bool OptionInsertion::line(const JCCODRecord& option) {
  if (process_ == OptionProcess::ChangeOrder && !detailLine(option)) return false;
  const JCCostRecord identity = optionBudgetLine(job_, option);
  // Two option lines with the same code and type share one budget line: the first inserts it, and
  // the second finds it here and adds to it.
  if (!optionBudgetLineFound(identity)) return newBudgetLine(identity, option);
  const Decimal cost = option.BudgetRevisionAmt.value();
  const Decimal quantity = option.QuantityRevisionAmt.value();
  const bool asOrder = process_ == OptionProcess::ChangeOrder;
  // The current figures grow along with the chosen ones. With an original and current budget of
  // 5,000.00, a line of 1,200.00 taken as a change order gives ChangeOrders 1,200.00 and
  // CurrentBudget 6,200.00, while OriginalBudget stays 5,000.00.
  const bool held = growOptionAmount(asOrder ? JCC.ChangeOrders : JCC.OriginalBudget, cost) &&
                    growOptionAmount(asOrder ? JCC.ChangeOrderUnits : JCC.OriginalUnitBudget, quantity) &&
                    growOptionAmount(JCC.CurrentBudget, cost) && growOptionAmount(JCC.CurrentUnitBudget, quantity);
  // The chain stops at the first amount that does not fit, when earlier fields in the buffer may
  // already have grown. Returning before the update keeps them out of the table.
  if (!held)
    return fail("The budget of cost code " + clip(JCC.EntryMask.str()) + " cannot hold the purchase option's amounts.");
  if (JCCost.update() == 0) return true;
  return fail(vlt::errorText() + " Saving JCCost");
}

// The contract the job buffer takes for the new approved order, as for any
// new approved order.
bool OptionInsertion::raiseJobContract() {
  const JCCOHRecord& order = order_;
  // A contract of 250,000.00 and an approved price of 4,500.00 give 254,500.00. The sum is checked
  // before ApplyContractChange is asked to apply it.
  const Decimal raised = JCH.CurrentContract.value() + order.ApprovedAmt.value();
  if (!vlt::DecimalField<15, 2>::fits(raised))
    return fail("The job's contract cannot hold the purchase option's price.");
  ChangeOrderOpening opening;
  opening.adding = true;
  opening.coid = order.COID;
  opening.changeOrderID = clip(order.ChangeOrderID.str());
  // The opening describes the state before the order, so it takes the contract not yet raised; the
  // completion carries the approved amount to add.
  opening.contract = JCH.CurrentContract.value();
  ChangeOrderCompletion completion;
  completion.status = "Approved";
  completion.approved = order.ApprovedAmt.value();
  completion.phase = order.PhaseID;
  completion.tracksInPhase = JCH.ChangeOrdersInPhase == 1;
  // The order has no billing phase: only the job buffer changes.
  return ApplyContractChange(opening, completion) || fail("The job's contract could not be raised.");
}

// Everything of one insertion, inside the caller's transaction.
bool writeOption(std::uint32_t coid, OptionProcess process, const Decimal& total, const std::string& job,
                 std::string& failure) {
  JCCOHAlias.clear();
  JCCOH1.COID = coid;
  if (JCCOHAlias.fetch(JCCOHFile::KEYCOID) != 0) {
    failure = vlt::errorText() + " Reading JCCOH";
    return false;
  }
  const JCCOHRecord option = JCCOH1;
  const std::optional<std::vector<JCCODRecord>> lines = optionLinesOf(coid);
  if (!lines) {
    failure = vlt::errorText() + " Reading JCCOD";
    return false;
  }
  OptionInsertion insertion(process, job);
  // When no change order is made, done starts out true. An option without lines is no error: as a
  // change order it still creates the order and raises the contract, otherwise it writes nothing
  // and succeeds.
  bool done = process != OptionProcess::ChangeOrder || insertion.changeOrder(option, total);
  // The first line that fails ends the loop and also skips the contract change.
  for (std::size_t i = 0; done && i < lines->size(); ++i) done = insertion.line((*lines)[i]);
  if (done && process == OptionProcess::ChangeOrder) done = insertion.raiseJobContract();
  if (!done) failure = insertion.failure();
  return done;
}

}  // namespace

// Returns nothing when a file does not open, the option is not found or its lines cannot be read.
// An option without lines gives a preview with no rows and a zero total. The lookups reuse the
// JCCost buffer, so a budget line held there before the call is lost.
std::optional<OptionPreview> previewOption(std::uint32_t coid, const std::string& jobId) {
  const std::string job = clip(jobId);
  if (JCCOHAlias.ensureOpen() != 0 || JCCost.ensureOpen() != 0) return std::nullopt;
  JCCOHAlias.clear();
  JCCOH1.COID = coid;
  if (JCCOHAlias.fetch(JCCOHFile::KEYCOID) != 0) return std::nullopt;
  OptionPreview preview;
  preview.option = JCCOH1;
  const std::optional<std::vector<JCCODRecord>> lines = optionLinesOf(coid);
  if (!lines) return std::nullopt;
  for (const JCCODRecord& line : *lines) {
    preview.total += line.BudgetRevisionAmt.value();
    OptionCodeRow row;
    // Marks the codes for which the job has no budget line yet, which an insertion would have to
    // create.
    row.notBudgeted = !optionBudgetLineFound(optionBudgetLine(job, line));
    row.code = optionLineCode(line.CostCode.str(), line.CostType.str());
    row.description = vlt::sub(optionCodeDescription(line.CostCode.str()), 1, 60);
    row.amount = line.BudgetRevisionAmt.value();
    preview.rows.push_back(std::move(row));
  }
  return preview;
}

bool insertPurchaseOption(std::uint32_t coid, OptionProcess process, const Decimal& total) {
  // All five files are opened before the transaction begins, so a file that fails to open ends the
  // call with nothing written.
  for (vlt::data::FileBase* file :
       std::initializer_list<vlt::data::FileBase*>{&JCCOHAlias, &JCCODAlias, &Access_JCCOH, &Access_JCCOD, &JCCost})
    if (file->ensureOpen() != 0) {
      optionInsertFailure(vlt::errorText() + " Opening " + file->name());
      return false;
    }
  const std::string job = clip(JCH.JobID.str());
  // Kept because JCH is a memory buffer and its file is not part of the transaction: a rollback
  // would not bring the old contract back.
  const Decimal contractBefore = JCH.CurrentContract.value();
  std::string failure;
  {
    // The guard rolls back whatever was written when the block ends without
    // a commit, before the failure is said.
    vlt::data::Transaction transaction(kOptionInsertWait, {&Access_JCCOH, &Access_JCCOD, &JCCost});
    // If the transaction cannot begin, nothing has been written and the contract is untouched, so
    // there is nothing to restore.
    if (transaction.begin() != 0) {
      (void)ShowStandardWarning(34, "Insert", "JCCOH");
      return false;
    }
    if (writeOption(coid, process, total, job, failure)) {
      // A successful return leaves the raised contract in the job buffer for the caller.
      if (transaction.commit() == 0) return true;
      failure = vlt::errorText() + " Committing the insertion";
    }
  }
  // Reached only after a failed write or commit. If the contract had already gone from 250,000.00
  // to 254,500.00, it returns to 250,000.00 to match the rolled-back tables.
  JCH.CurrentContract = contractBefore;
  optionInsertFailure(failure);
  return false;
}

}  // namespace vltjc
