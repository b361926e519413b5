/*
 * Copies selected parts of a source job into the job held in JCH: header fields go into the
 * buffer, child rows into their tables. duplicateIntoCurrentJob checks the request, opens the
 * tables, starts one transaction, merges the header and hands over to JobCopy, whose run calls a
 * copy method for each chosen part. These methods read their source rows into memory, then reuse
 * the global record buffers to insert the changed copies. Order matters: budget lines must exist
 * before phases and change orders are matched against them, and JCH must hold the merged header
 * before control accounts are built.
 */
#include "jobs/job_duplicate.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "jobs/audit_log.h"
#include "jobs/job_numbering.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/data/tables/jc_schedule.h"
#include "platform/data/tables/po.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/data/transaction.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"
#include "platform/ui/message.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

// Longest wait for the transaction to start; after it the copy gives up with NotStarted.
constexpr std::chrono::seconds kDuplicateWait{5};

// Takes the error text from the run time's current state, so call it straight after the failing
// operation, before another table access can replace that text. It only reports; the caller
// decides whether to skip the row or stop.
void duplicateFailed(const char* action) {
  ui::Message(clip(vlt::errorText()) + action, "", ui::Icon::Exclamation);
}

// Every record of `file` a key walk finds from what `start` puts in the
// buffer while `within` holds, read whole before anything is written.
template <class T>
std::vector<typename T::Record> sourceRowsOf(vlt::data::File<T>& file, vlt::data::KeyRef<T> key,
                                             const std::function<void()>& start, const std::function<bool()>& within) {
  // Rows are held in memory because the copies go into the same file through the same buffer: a
  // walk still under way would lose its place and could meet its own new rows.
  std::vector<typename T::Record> rows;
  // A file that will not open, like a walk that cannot be set below, gives an empty list, which
  // callers treat as a source without rows; no message is shown here.
  if (file.ensureOpen() != 0) return rows;
  file.clear();
  // `start` must run after clear, which would wipe its key values. Key parts it does not set stay
  // blank, so the walk begins at the front of the wanted range.
  start();
  if (file.setFrom(key) != 0) return rows;
  while (file.next() == 0 && within()) rows.push_back(file.record);
  return rows;
}

// Writes only the groups whose flag is set, so the other fields of `to` keep the target's values.
// Within a chosen group, a blank or zero in the source replaces what the target had.
void copyHeaderParts(const JCHeaderRecord& from, JCHeaderRecord& to, const DuplicateOptions& o) {
  if (o.contract) {
    to.OriginalContract = from.OriginalContract;
    to.CurrentContract = from.CurrentContract;
  }
  if (o.bonding) to.CompletionStatus = from.CompletionStatus;
  if (o.misc) {
// Defined inside this block but used by the blocks below as well, since the preprocessor knows no
// scope; it may be undefined only after the last of them.
#define VLT_DUP_COPY(field) to.field = from.field;
    VLT_DUP_COPY(EightHourLaw) VLT_DUP_COPY(LotDescription) VLT_DUP_COPY(PrintBonding) VLT_DUP_COPY(Type)
    VLT_DUP_COPY(IncomeControl) VLT_DUP_COPY(Address) VLT_DUP_COPY(City) VLT_DUP_COPY(State) VLT_DUP_COPY(Zip)
    VLT_DUP_COPY(ProjectManager) VLT_DUP_COPY(Superintendent) VLT_DUP_COPY(Foreman) VLT_DUP_COPY(Salesman)
    VLT_DUP_COPY(Phone) VLT_DUP_COPY(Fax) VLT_DUP_COPY(BeginConstDate) VLT_DUP_COPY(EstimatedCompletionDate)
    VLT_DUP_COPY(Subdivision) VLT_DUP_COPY(Lot) VLT_DUP_COPY(PlanNo) VLT_DUP_COPY(BuildingDescription)
    VLT_DUP_COPY(ConstructionClass) VLT_DUP_COPY(LotSize) VLT_DUP_COPY(SquareFootage1) VLT_DUP_COPY(SquareFootage2)
    VLT_DUP_COPY(SquareFootage3) VLT_DUP_COPY(EstimatedSalesPrice) VLT_DUP_COPY(ContractNo) VLT_DUP_COPY(TaxState)
    VLT_DUP_COPY(UnempState) VLT_DUP_COPY(WCState) VLT_DUP_COPY(LBState) VLT_DUP_COPY(TaxLocality)
    VLT_DUP_COPY(TaxLocality2) VLT_DUP_COPY(GoverningRegion) VLT_DUP_COPY(County) VLT_DUP_COPY(TaxID)
    VLT_DUP_COPY(PeakEmploymentCount) VLT_DUP_COPY(PeakEmploymentDate) VLT_DUP_COPY(BillingTypes)
    VLT_DUP_COPY(LaborMarkup) VLT_DUP_COPY(MaterialMarkup) VLT_DUP_COPY(SubcontractMarkup)
    VLT_DUP_COPY(EquipmentMarkup) VLT_DUP_COPY(GeneralMarkup) VLT_DUP_COPY(BurdenMarkup) VLT_DUP_COPY(LaborFlag)
    VLT_DUP_COPY(MaterialFlag) VLT_DUP_COPY(SubcontractFlag) VLT_DUP_COPY(EquipmentFlag) VLT_DUP_COPY(GeneralFlag)
    VLT_DUP_COPY(BurdenFlag) VLT_DUP_COPY(TaxCode) VLT_DUP_COPY(APTaxRate) VLT_DUP_COPY(BillingFrequency)
  }
  if (o.bank) {
    VLT_DUP_COPY(BankName) VLT_DUP_COPY(BankAddress) VLT_DUP_COPY(BankCity) VLT_DUP_COPY(BankState)
    VLT_DUP_COPY(BankZip) VLT_DUP_COPY(BankPhone) VLT_DUP_COPY(BankContact) VLT_DUP_COPY(LoanNo)
    VLT_DUP_COPY(LoanDate) VLT_DUP_COPY(LoanDueDate) VLT_DUP_COPY(LoanAmount) VLT_DUP_COPY(InterestRate)
  }
  if (o.architect) {
    VLT_DUP_COPY(ArchitectName) VLT_DUP_COPY(ArchitectAddress) VLT_DUP_COPY(ArchitectCity)
    VLT_DUP_COPY(ArchitectState) VLT_DUP_COPY(ArchitectZip) VLT_DUP_COPY(ArchitectPhone)
    VLT_DUP_COPY(ArchitectContact) VLT_DUP_COPY(ArchitectJobNo) VLT_DUP_COPY(ArchitectContractDate)
  }
  if (o.customer) {
    VLT_DUP_COPY(CustomerID) VLT_DUP_COPY(CustomerContact)
  }
  if (o.phases) {
    VLT_DUP_COPY(BillingType) VLT_DUP_COPY(DefaultAIARetainage) VLT_DUP_COPY(AIAState) VLT_DUP_COPY(AIACounty)
    VLT_DUP_COPY(AIAPrintArchitect) VLT_DUP_COPY(AIAStartDate) VLT_DUP_COPY(AIAEndDate)
  }
#undef VLT_DUP_COPY
}

// Forces the text to exactly `width` characters: "1001" with width 10 gets six trailing blanks,
// and a longer text is cut. Record IDs are joined from such pieces, so each piece has to fill its
// columns.
std::string duplicatePadded(const std::string& text, std::size_t width) {
  std::string out = clip(text);
  out.resize(width, ' ');
  return out;
}

// Trimming drops the padding of the fixed-width picture, so the amount follows its label directly
// in the audit text.
std::string plainAmount(const vlt::Decimal& amount) {
  return std::string(vlt::trimmed(vlt::formatNumber(amount, "@n-20.2").value()));
}

enum class LineAnswer { Yes, YesToAll, No };

// Buttons are numbered from 1 in the order of the label string, so reordering the labels means
// changing the mapping too. An answer other than 1 or 2 counts as No.
LineAnswer askAboutLine(const JCCostRecord& line) {
  const int pressed = ui::Message(
      "Cost Code: " + clip(line.EntryMask.str()) + " - " + clip(line.Description.str()) +
          "|Original Budget: " + line.OriginalBudget.value().toString() +
          "|Current Budget: " + line.CurrentBudget.value().toString() +
          "||Do you wish to include this cost code?",
      "Confirm Addition of Cost Code", ui::Icon::Question, "&Yes|Yes to &All|&No", 1);
  return pressed == 1 ? LineAnswer::Yes : pressed == 2 ? LineAnswer::YesToAll : LineAnswer::No;
}

// Holds the state of one copy run. It keeps references to the options and the progress callback,
// so both must outlive it, and it neither starts nor commits a transaction:
// duplicateIntoCurrentJob does that around run.
class JobCopy {
 public:
  JobCopy(const JCHeaderRecord& source, const std::string& target, DuplicateOptions& options,
          const std::function<void(int)>& progress)
      : source_(source), sourceId_(clip(source.JobID.str())), target_(target), o_(options), progress_(progress) {}

  void run();

 private:
  bool targetHasLine(const std::string& entryMask);
  void countItems();
  void advance();
  void copyManagers();
  void copyBudgetLines();
  void copyPhases();
  void copyWages();
  void copyChangeOrders();
  void copyPurchaseOrders();
  void copyActivities();

  const JCHeaderRecord source_;
  const std::string sourceId_;
  const std::string target_;
  // A reference, so that clearing confirmEach after "Yes to All" reaches the caller's options.
  DuplicateOptions& o_;
  const std::function<void(int)>& progress_;
  int step_ = 0;
  int percent_ = 0;
};

// Counts the rows for which the copy methods will call advance, so its conditions have to match
// theirs. Managers, activities and change orders are left out because their methods do not
// advance.
void JobCopy::countItems() {
  std::size_t items = 0;
  // Builds the stop test of a walk. It refers to the buffer field itself, so it checks the record
  // just read and not the one present when the test was made.
  const auto ofSource = [this](const auto& field) { return [this, &field] { return clip(field.str()) == sourceId_; }; };
  if (o_.costCodes)
    items += sourceRowsOf(JCCost, JCCostFile::KEYJOBID, [&] { JCC.JobID = sourceId_; }, ofSource(JCC.JobID)).size();
  // copyPhases drops phases tied to a change order, so they must not count here either.
  if (o_.phases)
    for (const JCPhaseRecord& phase :
         sourceRowsOf(JCPhase, JCPhaseFile::KEYJOBID, [&] { JCP.JobID = sourceId_; }, ofSource(JCP.JobID)))
      items += clip(phase.ChangeOrderID.str()).empty() ? 1 : 0;
  if (o_.wages)
    items += sourceRowsOf(JCWage, JCWageFile::KEYJOBID, [&] { JCW.JobID = sourceId_; }, ofSource(JCW.JobID)).size();
  if (o_.purchaseOrders)
    items +=
        sourceRowsOf(POMaster, POMasterFile::KEYJOBID, [&] { POM.JobID = sourceId_; }, ofSource(POM.JobID)).size();
  // Whole-number division: 7 items give steps of 14 and end at 98, and more than 100 items give
  // steps of 0. The test for no items avoids dividing by zero.
  step_ = items == 0 ? 0 : static_cast<int>(100 / items);
  percent_ = 0;
  if (progress_) progress_(percent_);
}

void JobCopy::advance() {
  percent_ += step_;
  if (progress_) progress_(percent_);
}

// Looks up a target budget line by entry mask. It goes through JCCostAlias and its buffer JCC1, so
// a record in JCC is left alone; a fetch that fails for whatever reason counts as no line.
bool JobCopy::targetHasLine(const std::string& entryMask) {
  JCCostAlias.clear();
  JCC1.JobID = target_;
  JCC1.EntryMask = entryMask;
  return JCCostAlias.fetch(JCCostFile::KEYJOBCODETYPE) == 0;
}

void JobCopy::copyManagers() {
  const auto managers = sourceRowsOf(JCManager, JCManagerFile::KEYJOBID, [&] { JCM.JobID = sourceId_; },
                                     [&] { return clip(JCM.JobID.str()) == sourceId_; });
  for (const JCManagerRecord& row : managers) {
    JCM = row;
    // Zero lets the insert assign a new number; the old one belongs to the source's row. The other
    // copy methods reset their numbers for the same reason.
    JCM.RecordID = 0;
    JCM.JobID = target_;
    if (JCManager.insert() != 0) duplicateFailed(" Adding JCManager");
  }
}

void JobCopy::copyBudgetLines() {
  const auto lines = sourceRowsOf(JCCost, JCCostFile::KEYJOBID, [&] { JCC.JobID = sourceId_; },
                                  [&] { return clip(JCC.JobID.str()) == sourceId_; });
  // Stays empty when the Systems record cannot be read; control accounts are then copied
  // unchanged.
  std::optional<DepartmentSegment> segment;
  if (Systems.ensureOpen() == 0 && Systems.setFileOrder() == 0 && Systems.next() == 0)
    segment = departmentSegment(SYS);
  AuditLog log(kAuditAreaJobSetup);
  const vlt::Decimal zero;
  for (const JCCostRecord& from : lines) {
    // Comes before anything can skip the line, so declined, existing and failed lines count as
    // well, as they did in countItems.
    advance();
    JCC = from;
    JCC.JobID = target_;
    // Job, cost code, cost type and group code fill columns of 10, 10, 1 and 3, giving 24
    // characters. The ID is built from the target's job and also serves below to find the same
    // line in the target.
    JCC.RecordID = duplicatePadded(target_, 10) + duplicatePadded(JCC.CostCode.str(), 10) +
                   duplicatePadded(JCC.CostType.str(), 1) + duplicatePadded(JCC.GroupCode.str(), 3);
    // The budget amounts are not in this list, because the options settle them further down.
    for (auto* field : {&JCC.ChangeOrders, &JCC.ChangeOrderUnits, &JCC.PriorMonthBudget, &JCC.CostToDate,
                        &JCC.UnitsToDate, &JCC.UnitsThisPosting, &JCC.PastYearCosts, &JCC.CommittedCosts,
                        &JCC.CostThisPosting, &JCC.TemporaryFieldCosts, &JCC.ActualBurdenExpense,
                        &JCC.AppliedBurdenExpense, &JCC.UnpaidAmount, &JCC.TaxAmount, &JCC.FieldReportValue,
                        &JCC.FieldReportQuantity})
      *field = zero;
    JCC.PercentComplete = 0.0;
    JCC.VendorNo = 0;
    JCC.FieldReportValueChanged = 0;
    JCC.FieldReportQuantityChanged = 0;
    // JCH already holds the target's header here, so the account gets the target's department and
    // not the source's.
    if (segment)
      JCC.ControlAccount = accountWithDepartment(JCC.ControlAccount.str(), JCH.DepartmentID.str(), segment->start);
    // With an original of 1000 and a current of 1200, 'O' stores 1000 twice, 'C' stores 1200
    // twice, and another option keeps 1000 and 1200. The unit budgets follow the same choice.
    if (!o_.budgets) {
      for (auto* field : {&JCC.OriginalBudget, &JCC.CurrentBudget, &JCC.OriginalUnitBudget, &JCC.CurrentUnitBudget,
                          &JCC.OriginalContract})
        *field = zero;
    } else if (o_.budgetOption == 'O') {
      JCC.CurrentBudget = JCC.OriginalBudget.value();
      JCC.CurrentUnitBudget = JCC.OriginalUnitBudget.value();
    } else if (o_.budgetOption == 'C') {
      JCC.OriginalBudget = JCC.CurrentBudget.value();
      JCC.OriginalUnitBudget = JCC.CurrentUnitBudget.value();
    }
    // Asked after the budget choice, so the question shows the amounts that would be stored, and
    // before the lookup, so it also comes up for lines the target already has.
    if (o_.confirmEach) {
      const LineAnswer answer = askAboutLine(JCC);
      if (answer == LineAnswer::No) continue;
      if (answer == LineAnswer::YesToAll) o_.confirmEach = false;
    }
    // The alias has its own buffer, so this lookup does not destroy the new line waiting in JCC.
    JCCostAlias.clear();
    JCC1.RecordID = JCC.RecordID.str();
    if (JCCostAlias.fetch(JCCostFile::KEYRECORDID) == 0) {
      if (!o_.overwrite) continue;
      // Nothing else on an existing line changes: its costs, units and account stay, and no audit
      // row is written.
      JCC1.OriginalBudget = JCC.OriginalBudget.value();
      JCC1.CurrentBudget = JCC.CurrentBudget.value();
      if (JCCostAlias.update() != 0) duplicateFailed(" Saving JCCostAlias");
      continue;
    }
    JCC.PrimaryRecordID = 0;
    if (JCCost.insert() != 0) {
      duplicateFailed(" Adding JCCost");
      // Skips the audit row, which must not name a line that was not stored.
      continue;
    }
    (void)log.write("Duplicated Budget from Job " + sourceId_ + " -  Job: " + target_ +
                    ", Cost Code: " + clip(JCC.EntryMask.str()) + ", Current Budget: " +
                    plainAmount(JCC.CurrentBudget.value()));
  }
}

// Needs the target's budget lines in place, since a bill code link is kept only where
// targetHasLine finds its cost code.
void JobCopy::copyPhases() {
  auto phases = sourceRowsOf(JCPhase, JCPhaseFile::KEYJOBID, [&] { JCP.JobID = sourceId_; },
                             [&] { return clip(JCP.JobID.str()) == sourceId_; });
  std::erase_if(phases, [](const JCPhaseRecord& p) { return !clip(p.ChangeOrderID.str()).empty(); });
  const vlt::Decimal zero;
  for (const JCPhaseRecord& from : phases) {
    advance();
    const std::uint32_t oldId = from.RecordID;
    // Links hang on the phase's number: they are looked up by the old one and rewritten to the new
    // one, which is known only once the phase is inserted. If that insert fails, its links are
    // left out too.
    const auto links = sourceRowsOf(JCBillCode, JCBillCodeFile::KEYJCPRECORD, [&] { JCB.JCPRecordID = oldId; },
                                    [&] { return JCB.JCPRecordID == oldId; });
    JCP = from;
    JCP.RecordID = 0;
    JCP.JobID = target_;
    JCP.PriorBilled = zero;
    for (auto* field : {&JCP.DrawAmount1, &JCP.DrawAmount3, &JCP.DrawAmount4, &JCP.DrawAmount5, &JCP.DrawAmount6,
                        &JCP.DrawAmount7, &JCP.DrawAmount8, &JCP.DrawAmount9, &JCP.DrawAmount10, &JCP.DrawAmount11,
                        &JCP.DrawAmount12, &JCP.DrawAmount13, &JCP.DrawAmount14, &JCP.DrawAmount15,
                        &JCP.DrawAmount16, &JCP.DrawAmount17})
      *field = zero;
    if (JCPhase.insert() != 0) {
      duplicateFailed(" Adding a JCPhase Record");
      continue;
    }
    const std::uint32_t newId = JCP.RecordID;
    for (const JCBillCodeRecord& link : links) {
      if (!targetHasLine(link.CostCode.str())) continue;
      JCB = link;
      JCB.RecordID = 0;
      JCB.JobID = target_;
      JCB.JCPRecordID = newId;
      if (JCBillCode.insert() != 0) duplicateFailed(" Adding a JCBillCode Record");
    }
  }
}

// Works in two passes: fringe tables are copied first and their old and new numbers noted, then
// the wage rates are copied with those numbers replaced. If table 12 is copied as 40, a rate
// naming 12 gets 40, while a rate naming a table not in the map keeps its number.
void JobCopy::copyWages() {
  const auto wages = sourceRowsOf(JCWage, JCWageFile::KEYJOBID, [&] { JCW.JobID = sourceId_; },
                                  [&] { return clip(JCW.JobID.str()) == sourceId_; });
  std::map<std::uint16_t, std::uint16_t> copiedTables;
  if (o_.fringeTables) {
    for (const JCWageRecord& wage : wages) {
      const std::string craft = wage.CertifiedID.str();
      const auto tables = sourceRowsOf(
          PRUnTabl, PRUnTablFile::KEYJOBCERT,
          [&] {
            PRUT.JobID = sourceId_;
            PRUT.CertifiedID = craft;
          },
          [&] { return clip(PRUT.JobID.str()) == sourceId_ && PRUT.CertifiedID.str() == craft; });
      // Only the first table found for the job and craft is used, and it is copied once even when
      // several wage rates share it.
      if (tables.empty() || copiedTables.contains(tables.front().TableID)) continue;
      const std::uint16_t oldTable = tables.front().TableID;
      const auto lines = sourceRowsOf(PRUnDet, PRUnDetFile::KEYTABLEID, [&] { PRUD.TableID = oldTable; },
                                      [&] { return PRUD.TableID == oldTable; });
      PRUT = tables.front();
      PRUT.TableID = 0;
      PRUT.JobID = target_;
      PRUT.Description = ("Job " + target_ + " Craft " + vlt::Text<8>(craft).str()).substr(0, 30);
      if (PRUnTabl.insert() != 0) {
        duplicateFailed(" Inserting PRUnTabl");
        continue;
      }
      copiedTables[oldTable] = PRUT.TableID;
      for (const PRUnDetRecord& line : lines) {
        PRUD = line;
        PRUD.RecordID = 0;
        PRUD.TableID = PRUT.TableID;
        if (PRUnDet.insert() != 0) duplicateFailed(" Inserting PRUnDet");
      }
    }
  }
  for (const JCWageRecord& wage : wages) {
    advance();
    JCW = wage;
    JCW.RecordID = 0;
    JCW.JobID = target_;
    if (const auto copied = copiedTables.find(wage.TableID); copied != copiedTables.end())
      JCW.TableID = copied->second;
    if (JCWage.insert() != 0) duplicateFailed(" Adding JCWage");
  }
}

// Runs after copyBudgetLines, because its lines too are tested with targetHasLine. Each header
// goes in before its lines, which need the COID it receives on insert.
void JobCopy::copyChangeOrders() {
  const auto orders = sourceRowsOf(Access_JCCOH, JCCOHFile::KEYJOBID, [&] { JCCOH.JobID = sourceId_; },
                                   [&] { return clip(JCCOH.JobID.str()) == sourceId_; });
  for (const JCCOHRecord& from : orders) {
    const std::uint32_t oldCoid = from.COID;
    const auto lines = sourceRowsOf(Access_JCCOD, JCCODFile::KEYCOID, [&] { JCCOD.COID = oldCoid; },
                                    [&] { return JCCOD.COID == oldCoid; });
    // The record is cleared and filled field by field, where most other methods copy it whole. A
    // field not listed here stays blank in the copy, so a new table field has to be added by hand.
    Access_JCCOH.clear();
    JCCOH.JobID = target_;
    JCCOH.ChangeOrderID = from.ChangeOrderID;
    JCCOH.SequenceNo = from.SequenceNo;
    JCCOH.Status = from.Status;
    JCCOH.Description = from.Description;
    JCCOH.OriginationDate = from.OriginationDate;
    JCCOH.AEDate = from.AEDate;
    JCCOH.ResponseNeededDate = from.ResponseNeededDate;
    JCCOH.ResponseRecvdDate = from.ResponseRecvdDate;
    JCCOH.RequestedAmt = from.RequestedAmt;
    JCCOH.RequestedTime = from.RequestedTime;
    JCCOH.ApprovedAmt = from.ApprovedAmt;
    JCCOH.ApprovedTime = from.ApprovedTime;
    JCCOH.BudgetAmt = from.BudgetAmt;
    JCCOH.InsertedInDraw = from.InsertedInDraw;
    JCCOH.Memo = from.Memo;
    if (Access_JCCOH.insert() != 0) {
      duplicateFailed(" Inserting JCCOH");
      continue;
    }
    const JCCOHRecord header = JCCOH;
    for (const JCCODRecord& line : lines) {
      if (!targetHasLine(line.CostCode.str())) continue;
      Access_JCCOD.clear();
      JCCOD.ChangeOrderID = header.ChangeOrderID;
      JCCOD.COID = header.COID;
      JCCOD.JobID = target_;
      JCCOD.CostCode = line.CostCode;
      JCCOD.SequenceNo = line.SequenceNo;
      JCCOD.Status = line.Status;
      JCCOD.BudgetRevisionAmt = line.BudgetRevisionAmt;
      JCCOD.SubmitDate = line.SubmitDate;
      JCCOD.ResponseDate = line.ResponseDate;
      JCCOD.AcceptDate = line.AcceptDate;
      JCCOD.QuantityRevisionAmt = line.QuantityRevisionAmt;
      JCCOD.UnitName = line.UnitName;
      JCCOD.CostType = line.CostType;
      JCCOD.VendorID = line.VendorID;
      JCCOD.Specs = line.Specs;
      if (Access_JCCOD.insert() != 0) duplicateFailed(" Inserting JCCOD");
    }
  }
}

void JobCopy::copyPurchaseOrders() {
  const auto orders = sourceRowsOf(POMaster, POMasterFile::KEYJOBID, [&] { POM.JobID = sourceId_; },
                                   [&] { return clip(POM.JobID.str()) == sourceId_; });
  const std::int32_t today = vlt::today();
  const vlt::Decimal zero;
  for (const POMasterRecord& from : orders) {
    advance();
    const std::uint32_t oldId = from.POID;
    const auto lines = sourceRowsOf(PODetail, PODetailFile::KEYPOID, [&] { POD.POID = oldId; },
                                    [&] { return POD.POID == oldId; });
    // One difference in days moves all the dates: issued on day 1000, required on 1014 and copied
    // on 1100 gives a shift of 100 and a required date of 1114. Without an issue date the shift is
    // 0 and the dates stay.
    const std::int32_t shift = from.IssueDate > 0 ? today - from.IssueDate : 0;
    // Zero means no date and has to stay zero, or the shift would make a date of it.
    const auto moved = [shift](std::int32_t date) { return date > 0 ? date + shift : date; };
    POM = from;
    // Limited to 15 characters: a number of 9 keeps the whole "(Copy)", one of 12 keeps only
    // "(Co".
    std::string number = (clip(from.PONumber.str()) + "(Copy)").substr(0, 15);
    // Systems is read again for each order, so the second copy sees the number the first one
    // stored. The counter moves on before the order is inserted, so an order that fails leaves a
    // gap.
    if (Systems.setFileOrder() == 0 && Systems.next() == 0 && SYS.AutoPONumber != 0) {
      number = std::to_string(SYS.NextPONumber);
      SYS.NextPONumber = SYS.NextPONumber + 1;
      if (Systems.update() != 0) duplicateFailed(" Saving Systems");
    }
    POM.POID = 0;
    POM.JobID = target_;
    POM.PONumber = number;
    POM.AltPONumber = number;
    POM.IssueDate = today;
    POM.EntryDate = today;
    POM.OrderDate = moved(from.OrderDate);
    POM.RequiredDate = moved(from.RequiredDate);
    POM.PromisedDate = moved(from.PromisedDate);
    POM.ShipDate = moved(from.ShipDate);
    POM.ReceivedDate = 0;
    POM.InvoicedDate = 0;
    POM.PaidDate = 0;
    POM.ClosedDate = 0;
    POM.Status = "";
    POM.VendorInvoiceNo = "";
    POM.AmountReceived = zero;
    POM.AmountInvoiced = zero;
    POM.Closed = 0;
    if (POMaster.insert() != 0) {
      duplicateFailed(" Inserting POMaster");
      continue;
    }
    const std::uint32_t newId = POM.POID;
    for (const PODetailRecord& line : lines) {
      POD = line;
      POD.DetailID = 0;
      POD.POID = newId;
      POD.JobID = target_;
      POD.QtyInvoiced = zero;
      POD.QtyRcvdNotInvoiced = zero;
      POD.QtyReceived = zero;
      POD.AppliedAmount = zero;
      POD.Status = 0;
      POD.ReceivedDate = 0;
      POD.RequiredDate = moved(line.RequiredDate);
      POD.PromisedDate = moved(line.PromisedDate);
      POD.ShipDate = moved(line.ShipDate);
      if (PODetail.insert() != 0) duplicateFailed(" Inserting PODetail");
    }
  }
}

// Copies all activities before any prerequisite, because a prerequisite may point at an activity
// later in the list. If 7 depends on 9 and they are copied as 31 and 33, the new row makes 31
// depend on 33.
void JobCopy::copyActivities() {
  const auto activities = sourceRowsOf(JCAct, JCActFile::KEYJOBID, [&] { JCA.JobID = sourceId_; },
                                       [&] { return clip(JCA.JobID.str()) == sourceId_; });
  const auto links = sourceRowsOf(JCActLnk, JCActLnkFile::KEYJOBCOSTCODE, [&] { JCAL.JobID = sourceId_; },
                                  [&] { return clip(JCAL.JobID.str()) == sourceId_; });
  std::map<std::uint32_t, std::vector<JCActPreRecord>> prerequisites;
  for (const JCActRecord& activity : activities) {
    const std::uint32_t id = activity.ActivityID;
    prerequisites[id] = sourceRowsOf(JCActPre, JCActPreFile::KEYACTIVITY, [&] { JCAP.ActivityID = id; },
                                     [&] { return JCAP.ActivityID == id; });
  }
  // Maps old activity numbers to new ones. An activity whose insert failed is absent, and its
  // prerequisites and links are then left out.
  std::map<std::uint32_t, std::uint32_t> copies;
  for (const JCActRecord& activity : activities) {
    JCA = activity;
    JCA.ActivityID = 0;
    JCA.JobID = target_;
    if (JCAct.insert() != 0) {
      duplicateFailed(" Inserting JCAct");
      continue;
    }
    copies[activity.ActivityID] = JCA.ActivityID;
  }
  for (const auto& [oldId, newId] : copies) {
    for (const JCActPreRecord& row : prerequisites[oldId]) {
      const auto prerequisite = copies.find(row.PrerequisiteID);
      // Keeping the old number would tie the target's schedule to an activity that was not copied.
      if (prerequisite == copies.end()) continue;
      JCAP = row;
      JCAP.RecordID = 0;
      JCAP.ActivityID = newId;
      JCAP.PrerequisiteID = prerequisite->second;
      if (JCActPre.insert() != 0) duplicateFailed(" Inserting JCActPre");
    }
  }
  for (const JCActLnkRecord& link : links) {
    const auto activity = copies.find(link.ActivityID);
    if (activity == copies.end()) continue;
    JCAL = link;
    JCAL.RecordID = 0;
    JCAL.JobID = target_;
    JCAL.ActivityID = activity->second;
    if (JCActLnk.insert() != 0) duplicateFailed(" Inserting JCActLnk");
  }
}

// Counting comes first, so progress starts at 0 with its step known. copyBudgetLines must precede
// copyPhases and copyChangeOrders, which look for the target's budget lines; the other methods do
// not depend on each other.
void JobCopy::run() {
  countItems();
  if (o_.misc) copyManagers();
  if (o_.costCodes) copyBudgetLines();
  if (o_.phases) copyPhases();
  if (o_.wages) copyWages();
  if (o_.purchaseOrders) copyPurchaseOrders();
  if (o_.activities) copyActivities();
  if (o_.changeOrders) copyChangeOrders();
}

}  // namespace

// fringeTables is left out because it acts only inside copyWages and would copy nothing alone;
// confirmEach, overwrite and budgetOption merely steer copyBudgetLines.
bool DuplicateOptions::anyChosen() const {
  return misc || contract || budgets || wages || bank || architect || costCodes || phases || customer ||
         changeOrders || bonding || purchaseOrders || activities;
}

// On success the merged header is left in JCH, still to be saved. A blank source or target ID
// gives SourceMissing without a message; the other refusals show one.
Duplication duplicateIntoCurrentJob(const std::string& sourceId, DuplicateOptions& options,
                                    const std::function<void(int percent)>& progress) {
  const std::string source = clip(sourceId);
  const std::string target = clip(JCH.JobID.str());
  if (source.empty() || target.empty()) return Duplication::SourceMissing;
  if (!options.anyChosen()) {
    ui::Message("Please select one or more items to duplicate.", "No Items Selected", ui::Icon::Exclamation);
    return Duplication::NothingChosen;
  }
  if (source == target) {
    ui::Message("A job cannot be copied into itself.|Choose another job to copy from.", "Duplicate Existing Job",
                ui::Icon::Exclamation);
    return Duplication::SameJob;
  }
  // All tables are opened before the transaction starts, so one that will not open stops the copy
  // while nothing has been written.
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
           &JCHEADERALIAS, &JCCost, &JCCostAlias, &JCPhase, &JCBillCode, &JCWage, &PRUnTabl, &PRUnDet, &JCManager,
           &Access_JCCOH, &Access_JCCOD, &USERLOG, &Systems, &POMaster, &PODetail, &JCAct, &JCActPre, &JCActLnk})
    if (file->ensureOpen() != 0) {
      duplicateFailed((" Opening " + file->name()).c_str());
      return Duplication::Failed;
    }
  vlt::data::Transaction transaction(kDuplicateWait, {&JCCost, &JCPhase, &JCBillCode, &JCWage, &PRUnTabl, &PRUnDet,
                                                      &Access_JCCOH, &Access_JCCOD, &JCManager, &USERLOG,
                                                      &POMaster, &PODetail, &JCAct, &JCActPre, &JCActLnk, &Systems});
  if (transaction.begin() != 0) {
    ui::Message("Nothing was copied: another user is writing to the job's tables.|Please try again in a moment.",
                "Duplicate Existing Job", ui::Icon::Exclamation);
    return Duplication::NotStarted;
  }
  JCHEADERALIAS.clear();
  // The source is read through the alias, because fetching it into JCH would overwrite the target.
  JCH1.JobID = source;
  if (JCHEADERALIAS.fetch(JCHeaderFile::KEYJOBID) != 0) {
    duplicateFailed(" Getting JCH1 Record");
    return Duplication::SourceMissing;
  }
  const JCHeaderRecord from = JCH1;
  // Lets a failed commit put the buffer back, so JCH does not keep header fields that belong to
  // rows never stored.
  const JCHeaderRecord original = JCH;
  JCHeaderRecord to = JCH;
  to.CreationDate = vlt::today();
  copyHeaderParts(from, to, options);
  // Must come before run, because copyBudgetLines takes the department from JCH.
  JCH = to;
  JobCopy(from, target, options, progress).run();
  JCH = to;  // the copy used the buffers of other tables only; the header stays as copied
  if (transaction.commit() != 0) {
    duplicateFailed(" Saving JCCost");
    JCH = original;
    return Duplication::Failed;
  }
  return Duplication::Copied;
}

}  // namespace vltjc
