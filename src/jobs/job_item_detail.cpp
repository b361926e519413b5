/*
 * Shows the purchase-order lines of one breakdown material on the session's job, for viewing only.
 * BrowseJobItemDetail finds the highlighted material through the user session, opens the tables
 * and reads the item for the window title; without a material or a table it answers "cancelled"
 * and shows no window. ItemDetailWindow then lists the job's lines of that item and hands the
 * highlighted one to the suite's order view through the shared record buffers.
 */
#include <memory>
#include <string>

#include "jobs/job_item_orders.h"
#include "jobs/job_items_windows.h"
#include "jobs/material_item_fields.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/in.h"
#include "platform/data/tables/po.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/outside_windows.h"
#include "platform/ui/browse.h"
#include "platform/ui/controls.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

// A purchase-order line of the item on the job: its order and vendor joined.
class ItemDetailWindow {
 public:
  ItemDetailWindow(const MaterialRow& material, const std::string& job, const std::string& title);
  void run();

 private:
  void viewDetails();

  // The window's own copy, so a change to the breakdown's row while the window is open does not
  // reach it.
  MaterialRow shown_;
  vlt::Text<10> job_;
  vlt::Text<15> item_;
  ui::Window window_;
  // Made in the constructor body because it needs a group of window_; declared after window_ and
  // item_, it is destroyed before both.
  std::unique_ptr<ui::BrowseList> lines_;
  ui::Button* close_ = nullptr;
  ui::Button* view_ = nullptr;
};

ItemDetailWindow::ItemDetailWindow(const MaterialRow& material, const std::string& job, const std::string& title)
    : shown_(material), job_(job), item_(clip(material.MQITEMID.str())), window_(title) {
  window_.setProcedure("BrowseJobItemDetail");
  window_.setIcon("jc.ico");
  ui::Group& detail = window_.group("Detailed Information for Selected Item");
  addMaterialItemFields(detail, shown_);
  close_ = &window_.button("&Close").setUse("?Close");
  ui::Group& orders = window_.group("Purchase Order Details");
  lines_ = std::make_unique<ui::BrowseList>(window_, orders, PODetail);
  ui::BrowseList& lines = *lines_;
  lines.list().setUse("?OrderLines");
  // A line whose order is gone still shows: its quantities count in the breakdown.
  lines.outerJoin(POMaster, POMasterFile::KEYPOID, &PODetailRecord::POID)
      .outerJoin(APVendor, APVendorFile::KEYVENDORID, &POMasterRecord::VendorID);
  // The last column has no field: setQueueRecord fills it by position, so moving or inserting
  // columns means changing the index there.
  lines.column({"PO Number", 60, "@s15"}, &POMasterRecord::PONumber)
      .column({"Issue Date", 44, "@d1"}, &POMasterRecord::IssueDate)
      .column({"ID", 28, "@n_6", 'R'}, &APVendorRecord::VendorID)
      .column({"Name", 120, "@s50"}, &APVendorRecord::VendorName)
      .column({"Qty Ordered", 56, "@n-20.2b", 'R'}, &PODetailRecord::QtyOrdered)
      .column({"Pack Slip Qty", 56, "@n-20.2b", 'R'}, &PODetailRecord::QtyRcvdNotInvoiced)
      .column({"Qty Invoiced", 56, "@n-20.2b", 'R'}, &PODetailRecord::QtyInvoiced)
      .column({"Not Yet Received", 60, "@n-21.2b", 'R'});
  // The job's lines of this item: a range on the job key and a test of the item.
  lines.addSortOrder(PODetailFile::KEYJOBID)
      .range(&PODetailRecord::JobID, job_)
      .filter([this] { return clip(POD.ItemID.str()) == item_.str(); });
  // Cell 7 is the eighth column, counted from 0. With 10 ordered, 4 invoiced and 3 received but
  // not invoiced, it shows 10 - 4 - 3 = 3.
  lines.setQueueRecord = [](ui::Row& row) {
    const vlt::DecimalField<21, 2> notYet = POD.QtyOrdered.value() - POD.QtyInvoiced.value() - POD.QtyRcvdNotInvoiced.value();
    row.cells[7].value = notYet.value();
  };
  lines.stripe(ui::colors::ButtonFace);
  lines.sortHeaders(false);
  lines.setRequest(ui::ViewRecord);
  // These three figures come from the material row, not from adding up the lines listed above.
  orders.display(shown_.MQPOQUANTITY, "@n-18.2b").setUse("?MQPOQUANTITY");
  orders.display(shown_.MQRECONCILED, "@n-18.2b").setUse("?MQRECONCILED");
  orders.display(shown_.MQBACKORDERED, "@n-18.2b").setUse("?MQBACKORDERED");
  view_ = &window_.button("View Details").setUse("?ViewDetails");
  window_.help();
  window_.spellCheck();
  window_.calculator();
  window_.useUserFont();
}

// The highlighted line stands in the buffers with its order and vendor.
void ItemDetailWindow::viewDetails() {
  // Without a highlighted row the buffers hold no line to view.
  if (lines_->list().selection() == 0) return;
  vlt::suite::OVVIEWPO();
}

void ItemDetailWindow::run() {
  while (auto event = window_.accept()) {
    // The double click is tested before the list takes the event, and goes no further once
    // handled.
    if (event->control == &lines_->list() && event->is(ui::EventKind::Accepted) &&
        event->key == ui::keys::MouseLeft2) {
      viewDetails();
      continue;
    }
    if (lines_->take(*event)) continue;
    if (event->accepted(*view_)) {
      viewDetails();
    } else if (event->accepted(*close_)) {
      window_.close();
    }
  }
}

}  // namespace

void BrowseJobItemDetail() {
  const int request = ui::takeRequest();
  const JobItemsSession& session = jobItemsSession();
  const MaterialRow* material =
      session.lists ? session.lists->MaterialQ.get(session.currentMaterial) : nullptr;
  if (material == nullptr) {
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  // The first table that fails to open ends the procedure, before the window can read from any of
  // them.
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{&INMaster, &PODetail, &POMaster, &APVendor})
    if (file->ensureOpen() != 0) {
      ui::Message(vlt::errorText() + " Opening " + file->name(), "BrowseJobItemDetail", ui::Icon::Exclamation);
      ui::GLOBALRESPONSE() = ui::RequestCancelled;
      return;
    }
  INMaster.clear();
  INM.ItemID = material->MQITEMID.str();
  // An item that is not on file still gets its window: the buffer is cleared and the ID put back,
  // so the title shows the ID with an empty description.
  if (INMaster.fetch(INMasterFile::KeyItemID) != 0) {
    INMaster.clear();
    INM.ItemID = material->MQITEMID.str();
  }
  {
    ItemDetailWindow window(*material, session.job,
                            "Detail for Item (" + clip(INM.ItemID.str()) + ") " + clip(INM.Description.str()));
    window.run();
  }
  // Set last, so it replaces any response left while the window was open. Nothing can be picked
  // here, so a select request is answered as cancelled.
  ui::GLOBALRESPONSE() = request == ui::SelectRecord ? ui::RequestCancelled : ui::RequestCompleted;
}

}  // namespace vltjc
