// EditSubChange: the subcontract side of one change-order detail line.
#include <cstdint>
#include <string>

#include "changeorders/bookkeeping.h"
#include "changeorders/change_order_forms.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/runtime/text.h"
#include "platform/ui/date_calendars.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;

namespace {

// "42 - Roofing Co" for the vendor of the line's budget line; blank without one.
std::string subcontractVendorOf(const JCCODRecord& detail) {
  // A successful fetch leaves the budget line in JCC, where its vendor number is read; 0 there
  // means no vendor. Whatever JCC held before the call is replaced.
  if (FetchBudgetLineOf(detail.JobID.str(), detail.CostCode.str()) != 0 || JCC.VendorNo == 0) return "";
  if (APVendor.ensureOpen() != 0) return "";
  APVendor.clear();
  APV.VendorID = JCC.VendorNo;
  if (APVendor.fetch(APVendorFile::KEYVENDORID) != 0) return "";
  // Cut to 60 characters, the width of the field that shows it.
  return vlt::cut(std::to_string(APV.VendorID) + " - " + APV.VendorName.str(), 60);
}

}  // namespace

// The entries are bound to the JCCOD buffer itself, so each edit lands in the record the caller
// holds. Nothing is written to the table here; storing the record is left to the caller.
void EditSubChange() {
  (void)ui::takeRequest();
  ui::Window window("Subcontract Change");
  window.setProcedure("EditSubChange");
  window.help().calculator().spellCheck().useUserFont();
  // Both strings are built once, before the window opens. That is enough because neither the job
  // nor the cost code can be edited here.
  vlt::Text<30> jobString(clip(JCCOD.JobID.str()) + " - " + JCCOD.CostCode.str());
  vlt::Text<60> vendorString(subcontractVendorOf(JCCOD));

  window.prompt("Job / Cost Code:");
  window.display(jobString, "@s30").setUse("?JobString");
  window.prompt("Vendor:");
  window.display(vendorString, "@s60").setUse("?VendorString");
  // The amounts belong to the detail form, which edits them.
  window.prompt("Contract Change:");
  window.entry(JCCOD.BudgetRevisionAmt, "@n-17.2").setUse("?JCCOD:BudgetRevisionAmt").setReadOnly();
  window.prompt("Quantity Change:");
  window.entry(JCCOD.QuantityRevisionAmt, "@n-10.2").setUse("?JCCOD:QuantityRevisionAmt").setReadOnly();
  // Looks after the three date entries and their calendar buttons; each add() ties one date field
  // to its button.
  ui::DateCalendars dates;
  window.prompt("Date Submitted");
  dates.add(window, JCCOD.SubmitDate, "?JCCOD:SubmitDate", "?CalendarSubmit");
  window.prompt("Response Date");
  dates.add(window, JCCOD.ResponseDate, "?JCCOD:ResponseDate", "?CalendarResponse");
  window.prompt("Date Accepted");
  dates.add(window, JCCOD.AcceptDate, "?JCCOD:AcceptDate", "?CalendarAccept");
  window.prompt("Payment as Follows");
  ui::Entry& payment = window.entry(JCCOD.PaymentDescription, "@s50").setUse("?JCCOD:PaymentDescription");
  window.prompt("Description of Subcontract Change:");
  window.textBox(JCCOD.Specs).setUse("?JCCOD:Specs");
  ui::Button& close = window.button("Close").setUse("?Close");
  close.setDefault();
  window.autoEntry("EditSubChange", {&payment}, &close);

  while (auto event = window.accept()) {
    // The calendars see every event first, and one they handle goes no further.
    if (dates.take(*event)) continue;
    if (event->accepted(close)) window.close();
  }
  // There is no Cancel button, so the answer is completed however the window was left, and edits
  // stay in the buffer.
  ui::GLOBALRESPONSE() = ui::RequestCompleted;
}

}  // namespace vltjc
