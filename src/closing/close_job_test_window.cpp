/*
 * Shows the open invoices and the recent transactions of jobs about to be closed, and prints a
 * report of them. The lists are drawn from queues in the shared closingState(), which the fill
 * functions load before the window is built. The period limit lives there too, and the ledger list
 * depends on it, so the limit has to be stored before that list is filled. The window edits its
 * own decimal copy of the limit and writes it back after each entry or lookup. Printing shares the
 * preview flag of reportOutput().
 */
#include "closing/close_job_test_window.h"

#include <cstdint>

#include "closing/closing_state.h"
#include "closing/closing_test_lists.h"
#include "closing/fiscal_period_text.h"
#include "closing/job_close_test_report.h"
#include "frame/frame.h"
#include "frame/report_output.h"
#include "platform/runtime/decimal.h"
#include "platform/suite/send_to.h"
#include "platform/ui/controls.h"
#include "platform/ui/key.h"
#include "platform/ui/list.h"
#include "platform/ui/popup.h"
#include "platform/ui/requests.h"
#include "platform/ui/row_source.h"
#include "platform/ui/window.h"
#include "reportdefs/definition_lookups.h"

namespace vltjc {

namespace ui = vlt::ui;

namespace {

// Turns one queue entry into list cells. The cells carry no names, so their order must match the
// columns of the invoice list in CloseJobTest. Dates go in as plain numbers and are formatted by
// the column's picture.
ui::Row invoiceListRow(const OpenInvoiceRow& r) {
  ui::Row row;
  row.cells = {ui::Cell(r.IQJobID.str()),
               ui::Cell(vlt::Decimal(r.IQInvoiceID)),
               ui::Cell(r.IQInvoiceNo.str()),
               ui::Cell(vlt::Decimal(r.IQInvoiceDate)),
               ui::Cell(vlt::Decimal(r.IQCustomerID)),
               ui::Cell(r.IQCustomerName.str()),
               ui::Cell(r.IQOpenAmount.value())};
  return row;
}

// The same for the ledger list, whose columns must be kept in this order as well. The journal
// number belongs to the column without a heading, right after the journal.
ui::Row transactionListRow(const RecentTransactionRow& r) {
  ui::Row row;
  row.cells = {ui::Cell(r.TQJobID.str()),
               ui::Cell(vlt::Decimal(r.TQRefNo)),
               ui::Cell(r.TQJournalID.str()),
               ui::Cell(vlt::Decimal(r.TQJournalNo)),
               ui::Cell(vlt::Decimal(r.TQDate)),
               ui::Cell(vlt::Decimal(static_cast<int>(r.TQFP))),
               ui::Cell(r.TQAmount.value())};
  return row;
}

// Prints with the preview flag as it stands, then turns a 0 back into 1. A direct print therefore
// holds for one report: the menu sets 0, the report runs, and the next one goes to the preview
// again. Any other value is left alone.
void printCloseTest() {
  PrintJobCloseTest();
  std::uint8_t& preview = reportOutput().GLO.PRINTPREVIEW;
  if (preview == 0) preview = 1;
}

}  // namespace

void CloseJobTest() {
  const ProcedureName name("CloseJobTest");
  (void)ui::takeRequest();
  ClosingState& state = closingState();
  // Starts at the period before the current one: in period 12 the limit is 11, so the ledger list
  // opens with what was posted after 11. Must come before fillRecentTransactions().
  state.JobCloseFPLimit = static_cast<std::uint16_t>(CURRENTFISCALPERIOD() - 1);
  // A working copy for the entry and the lookup. The shared limit changes only when periodEntered
  // copies this one back.
  vlt::data::DECIMAL<5, 0> limit = vlt::Decimal(static_cast<int>(state.JobCloseFPLimit));
  vlt::Text<40> description(fiscalPeriodDescription(state.JobCloseFPLimit));
  fillOpenInvoices();
  fillRecentTransactions();
  // The sources stand on the queues themselves, so a refilled queue shows in its list without
  // building a new source.
  ui::QueueSource<OpenInvoiceRow> invoiceRows(state.InvoiceQ, invoiceListRow);
  ui::QueueSource<RecentTransactionRow> transactionRows(state.TransactionQ, transactionListRow);

  ui::Window window("Test Jobs Before Closing");
  window.setProcedure("CloseJobTest").setIcon(privateLabelIcon(""));
  window.spellCheck();
  window.calculator();
  window.useUserFont();
  window.help("html/JC_Job_Closing.htm#test_tagged_jobs__button_");
  ui::Sheet& sheet = window.sheet();
  ui::Tab& invoicesTab = sheet.tab("Open Accounts Receivable Invoices");
  ui::List& invoices = invoicesTab
                           .list({ui::Column("Job ID", 44, "@s10"), ui::Column("Ref #", 52, "@n13_", 'R'),
                                  ui::Column("Invoice #", 60, "@s20"), ui::Column("Date", 40, "@d1b"),
                                  ui::Column("Cust ID", 28, "@n_6", 'R'), ui::Column("Name", 100, "@s30"),
                                  ui::Column("Open Amount", 64, "@n-17.2", 'R')},
                                 &invoiceRows)
                           .setUse("?InvoiceList")
                           .stripe(ui::colors::ButtonFace);
  ui::Button& sendInvoices = invoicesTab.button("Send List Contents To...").setUse("?SendInvoices");
  ui::Tab& ledgerTab = sheet.tab("Recent Transactions");
  ui::List& ledger = ledgerTab
                         .list({ui::Column("Job ID", 44, "@s10"), ui::Column("GL Ref #", 52, "@n13_", 'R'),
                                ui::Column("Journal", 16, "@s3"), ui::Column("", 52, "@n13_", 'R'),
                                ui::Column("Date", 40, "@d1b"), ui::Column("FP", 24, "@n6", 'R'),
                                ui::Column("Amount", 64, "@n-17.2", 'R')},
                               &transactionRows)
                         .setUse("?TransactionList")
                         .stripe(ui::colors::ButtonFace);
  ui::Button& sendLedger = ledgerTab.button("Send List Contents To...").setUse("?SendTransactions");
  window.prompt("Transactions Posted After Fiscal Period");
  ui::Entry& limitEntry = window.entry(limit, "@n_6b").setUse("?JobCloseFPLimit");
  // Makes F2 in this entry arrive as an AlertKey event, which the loop treats like the "..."
  // button.
  limitEntry.alert(ui::keys::F2);
  ui::Button& lookup = window.button("...").setUse("?LookupPeriod");
  window.display(description, "@s40").setUse("?FPDescription");
  ui::Button& print = window.button("&Print").setUse("?Print");
  print.alert(ui::keys::MouseRight);
  ui::Button& close = window.button("&Close").setUse("?Close");
  ui::Button& help = window.button("&Help").setUse("?Help");

  // The ledger list follows the period the entry ends with.
  auto periodEntered = [&] {
    if (!periodAccepted(limit)) window.select(limitEntry);
    state.JobCloseFPLimit = static_cast<std::uint16_t>(limit.value().toInt64());
    description = fiscalPeriodDescription(state.JobCloseFPLimit);
    fillRecentTransactions();
  };
  while (auto event = window.accept()) {
    // F2 in the period entry raises the same kind of event, so the control and the key are both
    // checked.
    if (event->is(ui::EventKind::AlertKey) && event->control == &print && event->key == ui::keys::MouseRight) {
      // The result is the position of the chosen item, counted from 1. Cancel is the third and
      // falls to the default, which does nothing.
      switch (ui::popup("Preview the Report to Screen|Print Report Directly to Default Printer|Cancel",
                        {"~preview.ico", "~print.ico", "~cross.ico"})) {
        case 1: printCloseTest(); break;
        case 2:
          // Has to be set before the call, as the report is printed inside it; printCloseTest()
          // restores the preview afterwards.
          reportOutput().GLO.PRINTPREVIEW = 0;
          printCloseTest();
          break;
        default: break;
      }
    } else if (event->accepted(lookup) || (event->is(ui::EventKind::AlertKey) && event->control == &limitEntry &&
                                           event->key == ui::keys::F2)) {
      (void)lookUpPeriod(limit);
      periodEntered();
    } else if (event->accepted(limitEntry)) {
      periodEntered();
    } else if (event->accepted(sendInvoices)) {
      // An empty list is not sent; the button stays enabled, and pressing it then does nothing.
      if (invoices.count() > 0) (void)vlt::suite::SendTo_Window(invoices, "Open Accounts Receivable Invoices");
    } else if (event->accepted(sendLedger)) {
      if (ledger.count() > 0) (void)vlt::suite::SendTo_Window(ledger, "Recent Transactions");
    } else if (event->accepted(print)) {
      printCloseTest();
    } else if (event->accepted(help)) {
      window.pressKey(ui::keys::F1);
    } else if (event->accepted(close)) {
      window.close();
    }
  }
  ui::GLOBALRESPONSE() = ui::RequestCompleted;
}

}  // namespace vltjc
