// UpdatePurchaseOption: the form of one option with its lines, their total
// cost kept with the option.
#include <chrono>
#include <memory>

#include "changeorders/purchase_options.h"
#include "frame/frame.h"
#include "jobs/user_rights.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/browse.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/key.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

constexpr std::chrono::seconds kOptionWriteWait{5};

// The option's lines and then its header, or nothing.
bool removeOption(std::uint32_t coid) {
  // Both files take part in one transaction, so lines and header go together. Each return before
  // the commit leaves the transaction to roll back.
  vlt::data::Transaction transaction(kOptionWriteWait, {&JCCODAlias, &JCCOHAlias});
  if (transaction.begin() != 0) {
    (void)ShowStandardWarning(34, "Delete", "JCCOH");
    return false;
  }
  // The lines are chosen by coid, but the header removed below is the record JCCOHAlias currently
  // holds. The caller passes JCCOH1.COID, which makes both the same option.
  if (!removeOptionLines(coid)) return false;
  if (JCCOHAlias.remove() != 0) {
    ui::Message(vlt::errorText() + " Deleting JCCOH", "", ui::Icon::Exclamation);
    return false;
  }
  // The deletion counts as done only when the commit itself reports 0.
  return transaction.commit() == 0;
}

// The lines a new option got before it was cancelled.
void removeCancelledOptionLines(std::uint32_t coid) {
  // Only the lines' file takes part, because the cancelled option's header is not removed here.
  vlt::data::Transaction transaction(kOptionWriteWait, {&JCCODAlias});
  if (transaction.begin() != 0) {
    (void)ShowStandardWarning(34, "Delete", "JCCOD");
    return;
  }
  if (removeOptionLines(coid)) (void)transaction.commit();  // a failure was shown and rolls back
}

// Edits an option in the JCCOH1 buffer above a list of its lines. The lines are stored by their
// own form while this one is still open, which is why the total is read back from the table and
// why a cancelled new option needs a cleanup.
class PurchaseOptionForm {
 public:
  PurchaseOptionForm();
  void run();

 private:
  void refreshTotal();

  ui::FormWindow form_{"Update the JCCOH File", JCCOHAlias};
  // Stays 0 until the window opens; run() relies on that to tell whether there can be lines to
  // clean up.
  std::uint32_t coid_ = 0;
  // Built on form_ and declared after it, so it is destroyed before the form.
  std::unique_ptr<ui::BrowseList> lines_;
  ui::Entry* optionId_ = nullptr;
  ui::Button* ok_ = nullptr;
  ui::Button* help_ = nullptr;
};

PurchaseOptionForm::PurchaseOptionForm() {
  form_.setProcedure("UpdatePurchaseOption");
  form_.help("html/PO_Purchase_Options.htm#AddOrChange");
  // New options are filed under the one fixed job kOptionsJob, not under the job they may later be
  // inserted into.
  form_.primeFields = [] { JCCOH1.JobID = std::string(kOptionsJob); };
  // Deleting goes through removeOption, so that an option never loses its header while its lines
  // stay behind.
  form_.deleteWith([] { return removeOption(JCCOH1.COID); });
  form_.prompt("Option ID");
  optionId_ = &form_.entry(JCCOH1.ChangeOrderID, "@s10").setUse("?JCCOH1:ChangeOrderID");
  form_.prompt("Description");
  ui::Entry& description = form_.entry(JCCOH1.Description, "@s60").setUse("?JCCOH1:Description");
  form_.prompt("Customer Price");
  form_.entry(JCCOH1.RequestedAmt, "@n16.2b").setUse("?JCCOH1:RequestedAmt");
  form_.prompt("Additional Days");
  form_.entry(JCCOH1.RequestedTime, "@n3b").setUse("?JCCOH1:RequestedTime");

  lines_ = std::make_unique<ui::BrowseList>(form_, JCCODAlias);
  ui::BrowseList& lines = *lines_;
  lines.list().setUse("?Browse:1");
  lines.column({"Cost Code", 47, "@s11"})
      .column({"Description", 129, "@s100"})
      .column({"Cost", 50, "@n14.2", 'R'}, &JCCODRecord::BudgetRevisionAmt)
      .column({"Quantity", 50, "@n10.2", 'R'}, &JCCODRecord::QuantityRevisionAmt)
      .column({"Unit", 32, "@s8"}, &JCCODRecord::UnitName);
  // The list is limited to the lines with this option's COID and ordered by cost code within it.
  lines.addSortOrder(JCCODFile::KEYCOID).range(&JCCODRecord::COID, coid_).then(&JCCODRecord::CostCode);
  lines.sortHeaders(false);
  // The first two columns are bound to no field: their texts are worked out for each row from the
  // line in the JCCOD1 buffer.
  lines.setQueueRecord = [](ui::Row& row) {
    row.cells[0].value = optionLineCode(JCCOD1.CostCode.str(), JCCOD1.CostType.str());
    row.cells[1].value = optionCodeDescription(JCCOD1.CostCode.str());
  };
  ui::Button& insert = form_.button("&Insert").setUse("?Insert");
  ui::Button& change = form_.button("&Change").setUse("?Change");
  ui::Button& remove = form_.button("&Delete").setUse("?Delete");
  lines.insertButton(insert).changeButton(change).deleteButton(remove);
  lines.updateProcedure([this] {
    UpdatePurchaseOptionDetail();
    // The total is read again only after a completed request; a cancelled one leaves the stored
    // lines, and so their sum, as they were.
    if (ui::GLOBALRESPONSE() == ui::RequestCompleted) refreshTotal();
  });
  form_.prompt("Total Cost:");
  form_.display(JCCOH1.BudgetAmt, "@n16.2").setUse("?JCCOH1:BudgetAmt");
  ok_ = &form_.button("OK").setUse("?OK");
  ok_->setDefault();
  form_.button("Cancel").setUse("?Cancel");
  help_ = &form_.button("Help").setUse("?Help");
  form_.okButton(*ok_);
  form_.autoEntry("UpdatePurchaseOption", {optionId_, &description}, ok_);
  form_.textCaseMenu({{&description, "JCCOH:Description"}});
  form_.alert(ui::keys::MouseRight);
}

// The total of the stored lines, shown and kept with the option.
void PurchaseOptionForm::refreshTotal() {
  vlt::Decimal total;
  // When the lines cannot be read, the function returns before the assignment and the option keeps
  // the total it had.
  if (!optionTotalCost(coid_, total)) {
    ui::Message(vlt::errorText() + " Reading JCCOD", "UpdatePurchaseOption", ui::Icon::Exclamation);
    return;
  }
  // This changes only the buffer; the figure is stored when the option itself is saved.
  JCCOH1.BudgetAmt = total;
}

void PurchaseOptionForm::run() {
  const int request = form_.request();
  while (auto event = form_.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) {
      form_.setTitle(ui::recordFormTitle(request, "a Purchase Option"));
      // The list's range was given coid_ while it was still 0, so the option's number must be set
      // before the list takes the opening event and before refreshTotal uses it.
      coid_ = JCCOH1.COID;
      // A viewed option passes its view request on to the list, so its lines are opened for
      // viewing as well.
      lines_->setRequest(request == ui::ViewRecord ? ui::ViewRecord : 0);
      (void)lines_->take(*event);
      refreshTotal();
      continue;
    }
    // The list sees each event first, and what it takes goes no further.
    if (lines_->take(*event)) continue;
    if (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::MouseRight) {
      (void)EditContextMenu(form_);
      continue;
    }
    if (event->accepted(*help_)) {
      form_.pressKey(ui::keys::F1);
    } else if (event->accepted(*ok_) && !form_.acceptingAll() && clip(JCCOH1.ChangeOrderID.str()).empty()) {
      form_.refuse(optionId_);  // an option needs its ID; the field says so by taking the focus
    }
  }
  // Runs after the window has closed. Lines entered for a new option are already in the table, so
  // if the option was not saved they would be left without a header.
  if (request == ui::InsertRecord && !form_.saved() && coid_ != 0) removeCancelledOptionLines(coid_);
}

}  // namespace

void UpdatePurchaseOption() {
  const int request = ui::GLOBALREQUEST();
  if (request != ui::ViewRecord && !mayChangeJobs()) {
    (void)ui::takeRequest();
    refuseJobChanges();
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  // Both files must be open before the form is built, since it shows the option and its lines
  // together and a deletion spans both.
  if (JCCOHAlias.ensureOpen() != 0 || JCCODAlias.ensureOpen() != 0) {
    (void)ui::takeRequest();
    ui::Message(vlt::errorText() + " Opening JCCOH", "UpdatePurchaseOption", ui::Icon::Exclamation);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  PurchaseOptionForm form;
  form.run();
}

}  // namespace vltjc
