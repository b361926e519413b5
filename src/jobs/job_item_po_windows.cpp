/*
 * Lets the user go through the purchase order rows proposed for a job, adjust them one at a time
 * and turn them into orders. GenerateOrdersWindow lists the session's PurchaseOrderQ and hands
 * that queue to the order functions behind its buttons. Editing travels through the session:
 * editOrderForm stores the selected position in currentOrderRow, BrowseJobItemsUpdatePOs loads
 * that row, and an OrderForm works on a copy that goes back to the same position only after OK.
 * Vendor numbers are checked through the shared APV record buffer, so a value in it has to be read
 * before the next lookup.
 */
#include <string>

#include "jobs/job_item_orders.h"
#include "jobs/job_items_windows.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/jc_job.h"
#include "platform/runtime/text.h"
#include "platform/suite/pick_list.h"
#include "platform/ui/controls.h"
#include "platform/ui/list.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

// The cells follow the column order set up in the GenerateOrdersWindow constructor, eleven in
// each; a cell moved here needs its column moved too.
ui::Row orderRowListRow(const PurchaseOrderRow& r) {
  return ui::Row{{ui::Cell(std::string(), r.POQTAGICON == kTagOnIcon ? "~Checkon.ico" : "~Checkoff.ico"),
                  ui::Cell(vlt::Decimal(r.POQVENDORID)), ui::Cell(r.POQVENDORNAME.str()), ui::Cell(r.POQITEMID.str()),
                  ui::Cell(r.POQITEMDESCRIPTION.str()), ui::Cell(r.POQUNIT.str()), ui::Cell(r.POQQTYNEEDED.value()),
                  ui::Cell(r.POQQTYORDERED.value()), ui::Cell(r.POQQTYPICKED.value()),
                  ui::Cell(r.POQQTYONHAND.value()), ui::Cell(r.POQQTYTHISORDER.value())}};
}

// The result is empty for vendor 0, for a table that will not open and for a number not on file,
// so an empty name does not tell these apart. The lookup overwrites the shared APV record.
std::string orderFormVendorName(std::uint32_t vendor) {
  if (vendor == 0 || APVendor.ensureOpen() != 0) return {};
  APVendor.clear();
  APV.VendorID = vendor;
  return APVendor.fetch(APVendorFile::KEYVENDORID) == 0 ? clip(APV.VendorName.str()) : std::string();
}

class OrderForm {
 public:
  explicit OrderForm(const PurchaseOrderRow& row);
  // The row as the user left it, when OK was pressed.
  std::optional<PurchaseOrderRow> run();

 private:
  bool vendorAccepted();
  void lookUpVendor();

  // The form's own copy: the entry fields write into it, and the caller's row stays as it was
  // until run() hands this one back.
  PurchaseOrderRow row_;
  vlt::Text<50> vendorName_;
  vlt::Text<70> itemLine_;
  ui::Window window_{"Change Settings for Creating an Item Purchase Order"};
  ui::Entry* vendor_ = nullptr;
  ui::Button* lookup_ = nullptr;
  ui::Button* ok_ = nullptr;
  ui::Button* cancel_ = nullptr;
};

OrderForm::OrderForm(const PurchaseOrderRow& row) : row_(row) {
  window_.setProcedure("BrowseJobItemsUpdatePOs");
  window_.setIcon("jc.ico");
  itemLine_ = "(" + clip(row_.POQITEMID.str()) + ") " + row_.POQITEMDESCRIPTION.str();
  window_.prompt("Vendor");
  vendor_ = &window_.entry(row_.POQVENDORID, "@n_7").setUse("?POQVENDORID");
  lookup_ = &window_.button("...").setUse("?LookupVendor");
  window_.display(vendorName_, "@s50").setUse("?VendorName");
  window_.prompt("Item:");
  window_.display(itemLine_, "@s70").setUse("?ItemLine");
  window_.prompt("Quantity to be Ordered");
  window_.entry(row_.POQQTYTHISORDER, "@n-21.2").setUse("?POQQTYTHISORDER");
  window_.prompt("Quantity Needed");
  window_.display(row_.POQQTYNEEDED, "@n-21.2").setUse("?POQQTYNEEDED");
  window_.prompt("Quantity Previously Ordered");
  window_.display(row_.POQQTYORDERED, "@n-21.2").setUse("?POQQTYORDERED");
  window_.prompt("Quantity On Hand in Inventory");
  window_.display(row_.POQQTYONHAND, "@n-21.2").setUse("?POQQTYONHAND");
  window_.prompt("Quantity Picked from Inventory");
  window_.display(row_.POQQTYPICKED, "@n-21.2").setUse("?POQQTYPICKED");
  ok_ = &window_.button("&OK").setUse("?OK");
  cancel_ = &window_.button("&Cancel").setUse("?Cancel");
  window_.help();
  window_.spellCheck();
  window_.calculator();
  window_.useUserFont();
  window_.alert(ui::keys::F2);
}

// The name, then the check: vendor 0 (none) or a vendor on file stands;
// another number opens the vendor list. False when the user chose none.
bool OrderForm::vendorAccepted() {
  vendorName_ = orderFormVendorName(row_.POQVENDORID);
  if (row_.POQVENDORID == 0 || !vendorName_.str().empty()) return true;
  // The typed number goes into the buffer before the list opens, and the user's choice is read
  // from the same field afterwards.
  APVendor.clear();
  APV.VendorID = row_.POQVENDORID;
  if (!vlt::suite::pickedFrom(vlt::suite::BrowseAPVendor)) {
    window_.select(*vendor_);
    return false;
  }
  row_.POQVENDORID = APV.VendorID;
  vendorName_ = orderFormVendorName(row_.POQVENDORID);
  return true;
}

// Both results are dropped: vendorAccepted runs whatever came of the pick, which brings the
// displayed name in line with the number now in row_.
void OrderForm::lookUpVendor() {
  (void)vlt::suite::pickInto(APVendor, APV.VendorID, vlt::suite::BrowseAPVendor, row_.POQVENDORID);
  (void)vendorAccepted();
}

// The result stays empty unless the OK branch fills it, so Cancel and other ways of closing the
// window discard the edits.
std::optional<PurchaseOrderRow> OrderForm::run() {
  std::optional<PurchaseOrderRow> kept;
  while (auto event = window_.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) {
      // The name is looked up anew on opening, so the name stored in the row gives way to the one
      // in the vendor table.
      vendorName_ = orderFormVendorName(row_.POQVENDORID);
      row_.POQVENDORNAME = vendorName_.str();
    } else if (event->accepted(*vendor_)) {
      (void)vendorAccepted();
    } else if (event->accepted(*lookup_) || (event->is(ui::EventKind::AlertKey) && event->key == ui::keys::F2)) {
      lookUpVendor();
    } else if (event->accepted(*ok_)) {
      // When settleOrderRow returns false the loop goes on with the window open, and nothing is
      // kept.
      if (!settleOrderRow(row_)) continue;
      // The name goes into row_ before the copy is taken; otherwise the kept row could carry the
      // name of an earlier vendor.
      row_.POQVENDORNAME = vendorName_.str();
      kept = row_;
      window_.close();
    } else if (event->accepted(*cancel_)) {
      window_.close();
    }
  }
  return kept;
}

class GenerateOrdersWindow {
 public:
  GenerateOrdersWindow(JobItemsSession& session, std::string job);
  void run();

 private:
  void editOrderForm();

  JobItemsSession& session_;
  std::string job_;
  ui::Window window_{"Generate Purchase Orders for This Job"};
  ui::QueueSource<PurchaseOrderRow> rows_;
  ui::List* list_ = nullptr;
  ui::Button* edit_ = nullptr;
  ui::Button* orderOne_ = nullptr;
  ui::Button* orderAll_ = nullptr;
  ui::Button* create_ = nullptr;
  ui::Button* untagAll_ = nullptr;
  ui::Button* close_ = nullptr;
};

GenerateOrdersWindow::GenerateOrdersWindow(JobItemsSession& session, std::string job)
    : session_(session), job_(std::move(job)), rows_(session.PurchaseOrderQ, orderRowListRow) {
  window_.setProcedure("BrowseJobItemsGeneratePOs");
  window_.setIcon("jc.ico");
  list_ = &window_
               .list({ui::Column::icon("", 10), ui::Column("ID", 28, "@n_6", 'R'), ui::Column("Name", 120, "@s60"),
                      ui::Column("ID", 60, "@s15"), ui::Column("Description", 120, "@s50"),
                      ui::Column("Unit", 32, "@s8"), ui::Column("Needed", 56, "@n-21.2b", 'R'),
                      ui::Column("Ordered", 56, "@n-21.2b", 'R'), ui::Column("Picked", 56, "@n-21.2b", 'R'),
                      ui::Column("On Hand", 56, "@n-21.2b", 'R'), ui::Column("This Order", 56, "@n-21.2b", 'R')},
                     &rows_)
               .setUse("?OrderRows");
  list_->stripe(ui::colors::ButtonFace);
  edit_ = &window_.button("Edit Order Form").setUse("?EditOrderForm");
  orderOne_ = &window_.button("Order Highlighted Item").setUse("?OrderHighlighted");
  orderAll_ = &window_.button("Order All Items").setUse("?OrderAll");
  create_ = &window_.button("Create Purchase Orders").setUse("?CreatePOs");
  untagAll_ = &window_.button("Untag All Items").setUse("?UntagAll");
  close_ = &window_.button("Close").setUse("?Close");
  window_.button("Help").setUse("?Help");
  window_.help();
  window_.spellCheck();
  window_.calculator();
  window_.useUserFont();
}

void GenerateOrdersWindow::editOrderForm() {
  const std::size_t at = list_->selection();
  if (at == 0) return;
  // BrowseJobItemsUpdatePOs takes no arguments and finds its row through this field, so it must be
  // set before the call.
  session_.currentOrderRow = at;
  BrowseJobItemsUpdatePOs();
  list_->select(at);
}

void GenerateOrdersWindow::run() {
  while (auto event = window_.accept()) {
    if (event->is(ui::EventKind::OpenWindow)) {
      if (!session_.PurchaseOrderQ.empty()) list_->select(1);
    } else if (event->accepted(*edit_)) {
      editOrderForm();
    } else if (event->accepted(*orderOne_)) {
      // A false result opens the form on the same row: with row 3 highlighted, currentOrderRow
      // becomes 3 and the user edits it there.
      if (list_->selection() != 0 && !orderHighlighted(session_.PurchaseOrderQ, list_->selection())) editOrderForm();
    } else if (event->accepted(*orderAll_)) {
      orderAllItems(session_.PurchaseOrderQ);
    } else if (event->accepted(*create_)) {
      createOrdersForOrderRows(session_.PurchaseOrderQ, job_);
    } else if (event->accepted(*untagAll_)) {
      untagAllOrderRows(session_.PurchaseOrderQ);
    } else if (event->accepted(*close_)) {
      window_.close();
    }
  }
}

}  // namespace

void BrowseJobItemsGeneratePOs() {
  // Taken at the start, because the edit form opened from this window calls takeRequest as well.
  const int request = ui::takeRequest();
  JobItemsSession& session = jobItemsSession();
  // An open breakdown names the job; without one it is the job in the JCH record buffer.
  const std::string job = session.lists ? session.job : clip(JCH.JobID.str());
  {
    GenerateOrdersWindow window(session, job);
    window.run();
  }
  // Set after the window has run, since each edit form writes GLOBALRESPONSE too. A caller that
  // asked for a selection gets cancelled, as no record is picked here.
  ui::GLOBALRESPONSE() = request == ui::SelectRecord ? ui::RequestCancelled : ui::RequestCompleted;
}

void BrowseJobItemsUpdatePOs() {
  (void)ui::takeRequest();
  JobItemsSession& session = jobItemsSession();
  const PurchaseOrderRow* row = session.PurchaseOrderQ.get(session.currentOrderRow);
  if (row == nullptr) {
    ui::GLOBALRESPONSE() = ui::RequestCancelled;
    return;
  }
  OrderForm form(*row);
  const std::optional<PurchaseOrderRow> kept = form.run();
  // The edited copy replaces the row at the position it was read from, so the queue must not be
  // sorted or shortened while the form is open.
  if (kept) (void)session.PurchaseOrderQ.put(session.currentOrderRow, *kept);
  ui::GLOBALRESPONSE() = kept ? ui::RequestCompleted : ui::RequestCancelled;
}

}  // namespace vltjc
