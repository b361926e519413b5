// The customer view test window.
#include <string>

#include "jobs/job_settings_windows.h"
#include "platform/data/tables/ar.h"
#include "platform/data/view.h"
#include "platform/runtime/error.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

// One message per customer, and an end where the view ends.
void walkCustomers() {
  if (ARCust.ensureOpen() != 0) {
    ui::Message(vlt::errorText() + " Opening ARCust", "SQLTestProcedure", ui::Icon::Exclamation);
    return;
  }
  // The view reads the customers in customer ID order.
  vlt::data::View customers(ARCust);
  customers.order(ARCustFile::KEYCUSTOMERID);
  // A failure of set skips the loop and keeps its code, so the test below reports it just like a
  // failure of next.
  int code = customers.set();
  while (code == 0 && (code = customers.next()) == 0) ui::Message("ARC:CustomerID=" + std::to_string(ARC.CustomerID));
  // RecordNotAvailable is the normal end of the walk, and an end without customers is silent too.
  if (code != vlt::err::RecordNotAvailable)
    ui::Message(vlt::errorText() + " Reading ARCust", "SQLTestProcedure", ui::Icon::Exclamation);
}

}  // namespace

void SQLTestProcedure() {
  (void)ui::takeRequest();
  ui::Window window("Caption");
  window.setProcedure("SQLTestProcedure");
  window.help().spellCheck().calculator();
  ui::Button& ok = window.button("&OK").setUse("?OK");
  ui::Button& cancel = window.button("&Cancel").setUse("?Cancel");
  window.button("Button1").setUse("?Button1");
  while (auto event = window.accept()) {
    // OK leaves the window open, so the walk can be repeated; Cancel closes it.
    if (event->accepted(ok)) walkCustomers();
    if (event->accepted(cancel)) window.close();
  }
  // The response is completed even when the window was left with Cancel.
  ui::GLOBALRESPONSE() = ui::RequestCompleted;
}

}  // namespace vltjc
