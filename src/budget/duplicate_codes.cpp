/*
 * Builds copies of a job's budget lines from a two-list window. The window loads the job's lines
 * into a queue of available rows, moves rows to and from a queue of selected ones, and on Proceed
 * turns the selected queue into a list of record IDs. The copying step works from those IDs alone:
 * it fetches each line into the shared JCC buffer, rewrites the buffer as the copy and inserts it,
 * all inside one transaction. Afterwards both lists are read again from the table. JCCost must be
 * open before the window is built, because building it loads the lists.
 */
#include "budget/duplicate_codes.h"

#include <chrono>
#include <string>
#include <vector>

#include "budget/budget_line.h"
#include "frame/frame.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/queue.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/controls.h"
#include "platform/ui/list.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/row_source.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

constexpr std::chrono::seconds kDuplicateCodesWait{5};

}  // namespace

// Rewrites the record in place, so the caller passes a buffer that already holds the complete
// source line. A field not named here reaches the copy unchanged; a new posted figure in the table
// therefore has to be added below, or copies inherit the source's value.
void makeBudgetLineCopy(JCCostRecord& line, const std::string& targetGroup, bool keepAmounts) {
  line.GroupCode = targetGroup;
  // The IDs are composed only after the group is set, since they must name the target group;
  // composed earlier they would still be the source's.
  ComposeBudgetLineIDs(line);
  line.PrimaryRecordID = 0;  // numbered by the insert
  const vlt::Decimal zero(0);
  // One loop serves these fields because they share the type DecimalField<15, 2>. A field of
  // another type needs its own assignment, as PercentComplete has below.
  for (vlt::DecimalField<15, 2>* posted : {&line.CostToDate,
                                           &line.UnitsToDate,
                                           &line.UnitsThisPosting,
                                           &line.FieldReportValue,
                                           &line.CostToCompleteReported,
                                           &line.AddlCostToCompleteReported,
                                           &line.FieldReportQuantity,
                                           &line.PastYearCosts,
                                           &line.CommittedCosts,
                                           &line.CostThisPosting,
                                           &line.TemporaryFieldCosts,
                                           &line.BilledThisPosting,
                                           &line.BilledToDate,
                                           &line.NewCostToDate,
                                           &line.NewUnitsToDate,
                                           &line.Backcharged,
                                           &line.ActualBurdenExpense,
                                           &line.AppliedBurdenExpense,
                                           &line.UnpaidAmount,
                                           &line.TaxAmount,
                                           &line.TemporaryFieldUnits,
                                           &line.InstalledUnits,
                                           &line.TrackingUnitsToDate,
                                           &line.BillingRevenue})
    *posted = zero;
  line.PercentComplete = 0;
  line.FieldReportValueChanged = 0;
  line.FieldReportQuantityChanged = 0;
  line.RetentionPercent = zero;
  line.PurchaseOrderDetailID = 0;
  // The posted figures are zero by now in both cases. A line with an original budget of 1000 and
  // 400 cost to date becomes 1000 and 0 when amounts are kept, 0 and 0 when they are not.
  if (keepAmounts) return;
  for (vlt::DecimalField<15, 2>* amount :
       {&line.OriginalBudget, &line.ChangeOrders, &line.CurrentBudget, &line.PriorMonthBudget, &line.OriginalUnitBudget,
        &line.ChangeOrderUnits, &line.CurrentUnitBudget})
    *amount = zero;
}

// Opens the file itself, so it can be called without the window. The two early returns leave
// `started` false, and each has already shown its message, so a caller need not explain them
// again.
DuplicateRun duplicateBudgetLines(const DuplicateRequest& request) {
  DuplicateRun run;
  if (JCCost.ensureOpen() != 0) {
    ui::Message(vlt::errorText() + " Opening JCCost", "", ui::Icon::Exclamation);
    return run;
  }
  vlt::data::Transaction transaction(kDuplicateCodesWait, {&JCCost});
  if (transaction.begin() != 0) {
    (void)ShowStandardWarning(34, "Insert", "JCCost");
    return run;
  }
  run.started = true;
  // The loop clears and refills JCC for each ID, so the whole record is saved first. It is taken
  // only once the transaction runs, as the earlier returns do not touch the buffer.
  const JCCostRecord callerLine = JCC;  // the caller's highlighted line stays in the buffer
  for (const std::string& id : request.recordIDs) {
    // Clearing first keeps values of the previous copy out of the lookup; the key field is then
    // the only one filled.
    JCCost.clear();
    JCC.RecordID = id;
    // A missing line is passed over and counts neither as created nor as failed.
    if (JCCost.fetch(JCCostFile::KEYRECORDID) != 0) continue;  // gone since the lists were loaded
    // The group is tested on the line as just fetched, not as it was listed, so a line moved to
    // another group since then is judged by its present group. Both sides are clipped so that
    // trailing blanks do not make equal codes differ. The other two modes take each fetched line.
    if (request.mode == DuplicateMode::Group && clip(JCC.GroupCode.str()) != clip(request.sourceGroup)) continue;
    makeBudgetLineCopy(JCC, request.targetGroup, request.keepAmounts);
    if (JCCost.insert() != 0) {
      ui::Message(vlt::errorText() + " Inserting JCCost", "", ui::Icon::Exclamation);
      ++run.failed;
      // A refused insert does not end the run: the next ID is tried and the copies already
      // inserted stay in the transaction.
      continue;
    }
    ++run.created;
  }
  // Restored before the commit, so the caller gets its line back whether or not the commit
  // succeeds.
  JCC = callerLine;
  if (transaction.commit() != 0) {
    ui::Message(vlt::errorText() + " Inserting JCCost", "", ui::Icon::Exclamation);
    return run;
  }
  run.committed = true;
  return run;
}

std::string duplicateCompletedText(int created) {
  if (created == 0) return "The process has been completed; however, no new|budget codes were created.";
  if (created == 1) return "The process has been completed, one new|budget code has been created.";
  return "The process has been completed, " + std::to_string(created) + " new|budget codes have been created.";
}

namespace {

// One budget line in either list of the window.
struct DuplicateCodeRow {
  vlt::Text<14> costCode;  // the line's entry mask
  vlt::Text<40> description;
  // Not shown in the lists. It is the key by which the copying step finds the line again.
  vlt::Text<24> recordID;
};

// Both lists use this order, so a row moved across lands at its place by entry mask and not at the
// end.
const auto kDuplicateRowOrder = vlt::sortBy(&DuplicateCodeRow::costCode);

// The cells must follow the order of the columns set in build(): cost code, then description.
ui::Row duplicateCodeListRow(const DuplicateCodeRow& row) {
  return ui::Row{{ui::Cell{row.costCode.str()}, ui::Cell{row.description.str()}}};
}

class DuplicateCodesWindow {
 public:
  explicit DuplicateCodesWindow(std::string job);
  void run();

 private:
  void build();
  void load();
  void applyMode();
  // Static because they work only on what they are given: the same two functions serve both
  // directions, with the queues exchanged by the caller.
  static void moveHighlighted(vlt::Queue<DuplicateCodeRow>& from, ui::List& fromList, vlt::Queue<DuplicateCodeRow>& to);
  static void moveAll(vlt::Queue<DuplicateCodeRow>& from, ui::List& fromList, vlt::Queue<DuplicateCodeRow>& to);
  void proceed();
  DuplicateMode mode() const;

  std::string job_;
  vlt::Text<3> targetGroup_;
  vlt::Text<3> sourceGroup_;
  // Holds A, G or L from the radio buttons, or blank until one is chosen.
  vlt::Text<1> duplicateType_;
  vlt::Queue<DuplicateCodeRow> available_;
  vlt::Queue<DuplicateCodeRow> selected_;
  // Declaration order matters here. Members are built from top to bottom, so the queues exist
  // before the row sources over them; the window comes later and is destroyed first, while the
  // sources its lists point to still exist.
  ui::QueueSource<DuplicateCodeRow> availableRows_{available_, duplicateCodeListRow};
  ui::QueueSource<DuplicateCodeRow> selectedRows_{selected_, duplicateCodeListRow};

  ui::Window window_{"Duplicate Cost Code Budgets"};
  ui::Entry* target_ = nullptr;
  ui::Entry* source_ = nullptr;
  ui::Group* selection_ = nullptr;
  ui::List* availableList_ = nullptr;
  ui::List* selectedList_ = nullptr;
  ui::Button* moveOne_ = nullptr;
  ui::Button* removeOne_ = nullptr;
  ui::Button* moveEvery_ = nullptr;
  ui::Button* removeEvery_ = nullptr;
  ui::Button* proceed_ = nullptr;
  ui::Button* close_ = nullptr;
};

DuplicateCodesWindow::DuplicateCodesWindow(std::string job) : job_(std::move(job)) {
  window_.setProcedure("DuplicateCodes");
  build();
}

void DuplicateCodesWindow::build() {
  window_.prompt("Group Code for New Budgets");
  target_ = &window_.entry(targetGroup_, "@s3").setUse("?TargetGroup");
  ui::OptionGroup& type = window_.option("", duplicateType_).setUse("?DuplicateType");
  type.radio("Duplicate All Budgets", "A");
  type.radio("Duplicate Budgets containing Group Code:", "G");
  source_ = &window_.entry(sourceGroup_, "@s3").setUse("?SourceGroup");
  type.radio("Duplicate Selected Budgets", "L");
  // The lists and their buttons sit in one group so that applyMode() can switch them all with a
  // single call.
  selection_ = &window_.group("").setUse("?SelectionGroup");
  selection_->prompt("Available Cost Code Budgets");
  const std::vector<ui::Column> columns{{"Cost Code", 56, "@s14"}, {"Description", 160, "@s40"}};
  availableList_ = &selection_->list(columns, &availableRows_).setUse("?AvailableList");
  moveOne_ = &selection_->button("").setUse("?MoveOne");
  moveOne_->setIcon("Rarrow.ico").setTip("Move Code into Assigned List");
  removeOne_ = &selection_->button("").setUse("?RemoveOne");
  removeOne_->setIcon("larrow.ico").setTip("Remove Code from Assigned List");
  moveEvery_ = &selection_->button("").setUse("?MoveAll");
  moveEvery_->setIcon("rdarrow.ico").setTip("Move All Codes into Assigned List");
  removeEvery_ = &selection_->button("").setUse("?RemoveAll");
  removeEvery_->setIcon("ldarrow.ico").setTip("Remove All Codes from Assigned List");
  selection_->prompt("Budgets Selected for Duplication");
  selectedList_ = &selection_->list(columns, &selectedRows_).setUse("?SelectedList");
  for (ui::List* list : {availableList_, selectedList_}) list->stripe(ui::colors::ButtonFace);
  proceed_ = &window_.button("Proceed").setUse("?Proceed");
  close_ = &window_.button("Close").setUse("?Close");
  window_.autoEntry("DuplicateCodes", {source_, target_}, proceed_);
  // The type is still blank at this point, so both the source group and the lists start disabled.
  applyMode();
  load();
  window_.select(*target_);
}

// Both lists start again from the job's lines, all of them available.
void DuplicateCodesWindow::load() {
  available_.free();
  selected_.free();
  // The read starts at the job's first line in job order and stops at the first line of another
  // job. A job without lines leaves both lists empty. Since this also runs after Proceed, new
  // copies show up as available lines.
  JCCost.clear();
  JCC.JobID = job_;
  if (JCCost.setFrom(JCCostFile::KEYJOBID) == 0) {
    while (JCCost.next() == 0 && clip(JCC.JobID.str()) == job_) {
      DuplicateCodeRow row;
      row.costCode = JCC.EntryMask.str();
      row.description = JCC.Description.str();
      row.recordID = JCC.RecordID.str();
      available_.append(std::move(row));
    }
  }
  available_.sort(kDuplicateRowOrder);
  availableList_->select(1);
  selectedList_->select(1);
}

DuplicateMode DuplicateCodesWindow::mode() const {
  const std::string type = duplicateType_.str();
  if (type == "G") return DuplicateMode::Group;
  if (type == "L") return DuplicateMode::List;
  return DuplicateMode::All;  // no choice yet counts as all
}

// The source group is typed only for "G", the lists are worked only for "L";
// before a choice neither.
void DuplicateCodesWindow::applyMode() {
  const std::string type = duplicateType_.str();
  source_->disable(type != "G");
  selection_->disable(type != "L");
}

// Moves one row and does nothing when no row is highlighted. The highlight stays at the same
// position, so repeated clicks walk down the list: with A, B, C and B highlighted, B leaves and
// position 2 is now C.
void DuplicateCodesWindow::moveHighlighted(vlt::Queue<DuplicateCodeRow>& from, ui::List& fromList,
                                           vlt::Queue<DuplicateCodeRow>& to) {
  const std::size_t at = fromList.selection();
  const DuplicateCodeRow* row = from.get(at);
  if (!row) return;
  // The row is appended before it is removed, because the pointer refers to the entry inside
  // `from`.
  to.append(*row);
  (void)from.remove(at);
  to.sort(kDuplicateRowOrder);
  fromList.select(at);
}

void DuplicateCodesWindow::moveAll(vlt::Queue<DuplicateCodeRow>& from, ui::List& fromList,
                                   vlt::Queue<DuplicateCodeRow>& to) {
  // Runs from the last row to the first, so a removal never shifts a row still to be moved: three
  // rows go as 3, 2, 1. Positions count from 1, and an empty queue skips the loop. The sort
  // afterwards undoes the reversed order.
  for (std::size_t at = from.records(); at >= 1; --at) {
    to.append(*from.get(at));
    (void)from.remove(at);
  }
  to.sort(kDuplicateRowOrder);
  fromList.select(1);
}

void DuplicateCodesWindow::proceed() {
  const std::string target = clip(targetGroup_.str());
  if (target.empty()) {
    window_.select(*target_);
    return;
  }
  // A blank target was turned away above, so two blank group codes never meet in this comparison.
  if (target == clip(sourceGroup_.str())) {
    ui::Message("The Source Group Code cannot be the|same as the Target Group Code.", "Invalid Selections",
                ui::Icon::Information);
    return;
  }
  const DuplicateMode how = mode();
  if (how == DuplicateMode::Group && clip(sourceGroup_.str()).empty()) {
    window_.select(*source_);
    return;
  }
  if (how == DuplicateMode::List && selected_.empty()) {
    ui::Message("Please select which budgets should be duplicated.", "No Budgets Selected", ui::Icon::Information);
    return;
  }
  const int amounts = ui::Message(
      "This process will create exact duplicates of|the indicated budgets, with the exception of|the group code, "
      "which will be " +
          target +
          " on the|new budget.||Would you like to create the new budgets with|the same budget amounts, or "
          "with zero budgets?",
      "Duplicate Budget Amounts?", ui::Icon::Question, "&Keep Amount|&Zero Amount|&Cancel");
  // Buttons are numbered from 1: 1 keeps the amounts, 2 zeroes them. Any other answer leaves
  // before the lists are touched, so a cancelled selection stays as it was.
  if (amounts != 1 && amounts != 2) return;
  // For all lines or one group, the available rows join those already selected, so the request
  // covers the whole job: 10 available and 2 selected give 12 IDs. In group mode the copying step
  // then drops lines of other groups.
  if (how != DuplicateMode::List) moveAll(available_, *availableList_, selected_);
  DuplicateRequest request{target, how, clip(sourceGroup_.str()), amounts == 1, {}};
  for (const DuplicateCodeRow& row : selected_) request.recordIDs.push_back(row.recordID.str());
  const DuplicateRun run = duplicateBudgetLines(request);
  if (run.started) {
    ui::Message(duplicateCompletedText(run.created), "Process Complete",
                run.created == 0 ? ui::Icon::Exclamation : ui::Icon::Tick);
  }
  load();
}

void DuplicateCodesWindow::run() {
  while (auto event = window_.accept()) {
    // Accepting a list itself does the same as the single-move button that belongs to it.
    if (event->accepted(*moveOne_) || event->accepted(*availableList_)) {
      moveHighlighted(available_, *availableList_, selected_);
    } else if (event->accepted(*removeOne_) || event->accepted(*selectedList_)) {
      moveHighlighted(selected_, *selectedList_, available_);
    } else if (event->accepted(*moveEvery_)) {
      moveAll(available_, *availableList_, selected_);
    } else if (event->accepted(*removeEvery_)) {
      moveAll(selected_, *selectedList_, available_);
    } else if (event->accepted(*proceed_)) {
      proceed();
    } else if (event->accepted(*close_)) {
      window_.close();
    }
    // Runs after every event, so a change of the radio buttons needs no branch of its own.
    applyMode();
  }
}

}  // namespace

void DuplicateCodes() {
  ui::takeRequest();
  // Clipped here because load() compares it with clipped job IDs.
  const std::string job = clip(vlt::suite::JobField().str());
  if (JCCost.ensureOpen() != 0) {
    ui::Message(vlt::errorText() + " Opening JCCost", "DuplicateCodes", ui::Icon::Exclamation);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  DuplicateCodesWindow window(job);
  window.run();
  // Completed means that the window was opened and closed, not that copies were made.
  ui::GLOBALRESPONSE() = ui::RequestCompleted;
}

}  // namespace vltjc
