// BrowsePurchaseOptions: "Purchase Options", the options of the pseudo job
// by Option ID; the maintenance list and the job form's pick list.
#include <memory>

#include "changeorders/purchase_options.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/send_to.h"
#include "platform/ui/browse.h"
#include "platform/ui/controls.h"
#include "platform/ui/key.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

// One run of the window: the constructor builds the list and its buttons, then run() handles
// events and turns the outcome into the global response. Both look at request_ to tell the pick
// list (SelectRecord) from the maintenance list.
class PurchaseOptionList {
 public:
  explicit PurchaseOptionList(int request);
  void run();

 private:
  void sendTo();

  int request_;
  vlt::Text<10> optionsJob_;
  ui::Window window_{"Purchase Options"};
  // Declared after window_, so it is destroyed before the window it was built on.
  std::unique_ptr<ui::BrowseList> browse_;
  ui::Button* sendTo_ = nullptr;
  ui::Button* close_ = nullptr;
  ui::Button* help_ = nullptr;
};

PurchaseOptionList::PurchaseOptionList(int request) : request_(request) {
  optionsJob_ = std::string(kOptionsJob);
  window_.setProcedure("BrowsePurchaseOptions");
  window_.help("html/PO_Purchase_Options.htm");
  browse_ = std::make_unique<ui::BrowseList>(window_, JCCOHAlias);
  ui::BrowseList& browse = *browse_;
  browse.list().setUse("?Browse:1");
  browse.column({"Option ID", 49, "@s10"}, &JCCOHRecord::ChangeOrderID, vlt::data::sort::NoCase)
      .column({"Description", 121, "@s60"}, &JCCOHRecord::Description, vlt::data::sort::NoCase);
  // The range keeps the list to headers whose JobID is "Options". Change orders of real jobs lie
  // in the same table and would show up here without it.
  browse.addSortOrder(JCCOHFile::KEYJOBID).range(&JCCOHRecord::JobID, optionsJob_).then(&JCCOHRecord::ChangeOrderID);
  browse.stripe(ui::colors::ButtonFace);
  if (request_ == ui::SelectRecord) {
    ui::Button& select = window_.button("&Select").setUse("?Select");
    select.setDefault();
    browse.selectButton(select);
  }
  ui::Button& insert = window_.button("&Insert").setUse("?Insert");
  insert.addKey(ui::keys::Insert);
  ui::Button& change = window_.button("&Change").setUse("?Change");
  ui::Button& remove = window_.button("&Delete").setUse("?Delete");
  browse.insertButton(insert).changeButton(change).deleteButton(remove);
  browse.updateProcedure(UpdatePurchaseOption);
  // Any request other than SelectRecord is passed on as 0, so the browse selects only when the
  // caller asked for a pick.
  browse.setRequest(request_ == ui::SelectRecord ? ui::SelectRecord : 0);
  sendTo_ = &window_.button("").setUse("?SendTo");
  sendTo_->setIcon("sendto.ico").setTip("Send List Contents To...");
  browse.popupItem("SendTo", [this] { sendTo(); });
  close_ = &window_.button("Close").setUse("?Close");
  help_ = &window_.button("Help").setUse("?Help");
}

void PurchaseOptionList::sendTo() {
  // The popup item reaches this method without going through the button, so the button's disabled
  // state alone would not keep an empty list out.
  if (browse_->list().count() == 0) return;
  (void)vlt::suite::SendTo_Window(*browse_, "Purchase Options");  // a failure was explained to the user
}

void PurchaseOptionList::run() {
  while (auto event = window_.accept()) {
    const bool taken = browse_->take(*event);
    // Refreshed before the taken events are skipped, because an insert or delete handled by the
    // browse can change whether the list is empty.
    sendTo_->disable(browse_->list().count() == 0);
    if (taken) continue;
    if (event->accepted(*sendTo_)) {
      sendTo();
    } else if (event->accepted(*help_)) {
      window_.pressKey(ui::keys::F1);
    } else if (event->accepted(*close_)) {
      window_.close();
    }
  }
  if (browse_->selected()) {
    // ImportPurchaseOption reads the option's COID from this variable. It is written only after a
    // selection, so a cancelled pick leaves the old number there and callers must check the
    // response first.
    vlt::suite::DecimalVariable() = vlt::Decimal(static_cast<long long>(JCCOH1.COID));
    ui::GLOBALRESPONSE() = ui::RequestCompleted;
  } else {
    ui::GLOBALRESPONSE() = request_ == ui::SelectRecord ? ui::RequestCancelled : ui::RequestCompleted;
  }
}

}  // namespace

void BrowsePurchaseOptions() {
  const int request = ui::takeRequest();
  // The lines table is opened along with the headers, since the update form reached from here also
  // works on an option's lines.
  if (JCCOHAlias.ensureOpen() != 0 || JCCODAlias.ensureOpen() != 0) {
    ui::Message(vlt::errorText() + " Opening JCCOH", "BrowsePurchaseOptions", ui::Icon::Exclamation);
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  PurchaseOptionList list(request);
  list.run();
}

}  // namespace vltjc
