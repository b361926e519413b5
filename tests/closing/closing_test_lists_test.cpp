// The closing test: its two lists from a small fixture, the window's period
// entry, and the report's pages, PDF and nothing-to-print notice.
#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "closing/close_job_test_window.h"
#include "closing/closing_state.h"
#include "closing/closing_test_lists.h"
#include "closing/job_close_test_report.h"
#include "closing/open_billings.h"
#include "closing_fixture.h"
#include "frame/report_output.h"
#include "platform/report/page_file.h"
#include "platform/report/pdf_writer.h"
#include "platform/runtime/datetime.h"
#include "support/page_rows.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using ::testing::Contains;
using ::testing::HasSubstr;
using vlt::operator""_d;
using vlt::test::aRow;
using vlt::testing::columnTexts;
using vlt::testing::must;

// The constructor lays down one set of invoices, receipts and ledger lines, each chosen to be
// listed or left out for a single reason. Adding a row changes the row counts and cell texts that
// several tests compare.
class ClosingTestLists : public ClosingCompany {
 protected:
  ClosingTestLists() {
    // B1 is tagged before A1 on purpose: the invoice list follows tag order and the ledger list
    // follows job order, so the two lists must come out in opposite orders.
    tags_ = {addJob("B1"), addJob("A1")};
    aRow(ARCust).with(&ARCustRecord::CustomerName, std::string("Harbor Authority")).insert();  // customer 1
    // A1: 1000 with 100 retention, paid 300 + 20 discount of which 30 retention; 50 released otherwise.
    invoice("A1", "1001", 1000_d, 100_d, 50_d, 1);
    // The first argument is an invoice id, which follows insertion order from 1. An invoice
    // inserted ahead of these would attach the receipts to the wrong ones.
    receipt(1, 300_d, 20_d, 30_d);
    // Settled by receipts and discounts: not listed.
    invoice("A1", "1002", 500_d, 0_d, 0_d, 1);
    // 490 + 10 covers the whole 500, so the discount has to count as payment for this invoice to
    // drop out.
    receipt(2, 490_d, 10_d, 0_d);
    invoice("A1", "1003", 400_d, 0_d, 0_d, 1, "P");              // kind "P": never listed
    invoice("A1", "1004", 400_d, 0_d, 0_d, 1, "", 3);            // voided: not posted
    invoice("B1", "2001", 200_d, 0_d, 0_d, 9);                   // unknown customer: blank name
    // These names feed the window's period description and the report's heading. Period 8 has
    // none.
    aRow(GLFISCAL).with(&GLFISCALRecord::FISCALPERIOD, vlt::Decimal(6))
        .with(&GLFISCALRecord::DESCRIPTION, std::string("June")).insert();
    aRow(GLFISCAL).with(&GLFISCALRecord::FISCALPERIOD, vlt::Decimal(7))
        .with(&GLFISCALRecord::DESCRIPTION, std::string("July")).insert();
    ledger("B1", 6, "D", 10_d, 1);   // the limit's own period: not listed
    ledger("B1", 7, "C", 100_d, 1);  // shown as -100.00
    ledger("A1", 8, "D", 25_d, 1);
    ledger("A1", 8, "D", 99_d, 0);   // unposted: never listed
  }
  // released is stored as RetentionReconciled, which lowers the open retention without any
  // receipt. The default blank kind and status 0 make an invoice that can be listed.
  static void invoice(const std::string& job, const std::string& number, vlt::Decimal total, vlt::Decimal retention,
                      vlt::Decimal released, std::uint32_t customer, const std::string& kind = "",
                      std::uint8_t status = 0) {
    aRow(ARInv).with(&ARInvRecord::JobID, job).with(&ARInvRecord::InvoiceNo, number)
        .with(&ARInvRecord::InvoiceAmount, total).with(&ARInvRecord::Retention, retention)
        .with(&ARInvRecord::RetentionReconciled, released).with(&ARInvRecord::CustomerID, customer)
        .with(&ARInvRecord::InvoiceType, kind).with(&ARInvRecord::Status, status)
        .with(&ARInvRecord::InvoiceDate, vlt::data::DATE(vlt::date(4, 1, 2026))).insert();
  }
  // The retention is the part of the payment that settles retention, not an addition to it: 300 +
  // 20 with 30 retention pays 320 in all, 290 of it against the rest of the invoice.
  static void receipt(std::uint32_t invoice, vlt::Decimal amount, vlt::Decimal discount, vlt::Decimal retention) {
    aRow(ARRCPT).with(&ARRCPTRecord::InvoiceID, invoice).with(&ARRCPTRecord::Amount, amount)
        .with(&ARRCPTRecord::Discount, discount).with(&ARRCPTRecord::RetentionAmount, retention).insert();
  }
  // Amounts are stored positive for both sides; the list turns a credit negative, so "C" with 100
  // is shown as -100.00.
  static void ledger(const std::string& job, int period, const std::string& side, vlt::Decimal amount,
                     std::uint8_t posted) {
    aRow(GLTrans).with(&GLTransRecord::JobID, job).with(&GLTransRecord::FiscalPeriod, vlt::Decimal(period))
        .with(&GLTransRecord::CreditDebit, side).with(&GLTransRecord::Amount, amount)
        .with(&GLTransRecord::Posted, posted).with(&GLTransRecord::JournalID, std::string("J/C"))
        .with(&GLTransRecord::TransDate, vlt::data::DATE(vlt::date(6, 1, 2026))).insert();
  }
  // Fills both lists with the limit `limit` and hands back copies.
  void fill(std::uint16_t limit, std::vector<OpenInvoiceRow>& invoices, std::vector<RecentTransactionRow>& lines) {
    // The vectors are filled by reference inside the session and may be read only after the wait
    // below. The limit is captured by value.
    inSession([&, limit] {
      closingState().JobCloseFPLimit = limit;
      fillOpenInvoices();
      fillRecentTransactions();
      // assign replaces what an earlier call left in the vectors, so a test can call fill again
      // with another limit and compare only the new rows.
      invoices.assign(closingState().InvoiceQ.begin(), closingState().InvoiceQ.end());
      lines.assign(closingState().TransactionQ.begin(), closingState().TransactionQ.end());
    });
    must(driver_->wait());
  }
};

TEST_F(ClosingTestLists, OpenInvoicesAndRecentLinesFollowTheArithmetic) {
  std::vector<OpenInvoiceRow> invoices;
  std::vector<RecentTransactionRow> lines;
  fill(6, invoices, lines);
  // Of the five invoices, 1002 is settled, 1003 is of kind "P" and 1004 has status 3, which leaves
  // 2001 and 1001.
  ASSERT_EQ(invoices.size(), 2u);
  EXPECT_EQ(invoices[0].IQJobID.str(), "B1");  // tag order
  EXPECT_EQ(invoices[0].IQCustomerName.str(), "");
  EXPECT_EQ(invoices[0].IQOpenAmount.value(), 200_d);
  const OpenInvoiceRow& a = invoices[1];
  EXPECT_EQ(a.IQInvoiceNo.str(), "1001");
  EXPECT_EQ(a.IQCustomerName.str(), "Harbor Authority");
  EXPECT_EQ(a.IQOpenAmount.value(), 680_d);      // 1000 - (300 + 20)
  EXPECT_EQ(a.IQNetOpen.value(), 610_d);         // (1000 - 100) - (320 - 30)
  EXPECT_EQ(a.IQRetentionOpen.value(), 20_d);    // 100 - 50 - 30
  // Limit 6 admits periods 7 and 8. The period 6 line falls on the limit itself and the 99 line is
  // not posted.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].TQJobID.str(), "A1");  // sorted by job
  EXPECT_EQ(lines[0].TQAmount.value(), 25_d);
  EXPECT_EQ(lines[1].TQFP, 7);
  EXPECT_EQ(lines[1].TQAmount.value(), -100_d);
  // Raising the limit to 7 shuts out B1's credit in period 7 and leaves only A1's line in period
  // 8.
  fill(7, invoices, lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].TQFP, 8);
}

TEST_F(ClosingTestLists, TheWindowRefillsOnlyTheLedgerListForANewPeriod) {
  inSession([] { CloseJobTest(); });
  EXPECT_EQ(title(), "Test Jobs Before Closing");
  EXPECT_EQ(shown("?JobCloseFPLimit"), "6");  // the current period less one
  EXPECT_EQ(shown("?FPDescription"), "June");
  // Column 3 holds the invoice number, in tag order: B1's invoice comes before A1's.
  EXPECT_EQ(columnTexts(must(driver_->control("?InvoiceList")), 3), (std::vector<std::string>{"2001", "1001"}));
  EXPECT_EQ(columnTexts(must(driver_->control("?TransactionList")), 7),
            (std::vector<std::string>{"25.00", "-100.00"}));
  // Typing a new period must do two things at once: look up its name and refill the ledger list,
  // here dropping the -100.00 of period 7.
  must(driver_->type("?JobCloseFPLimit", "7"));
  EXPECT_EQ(shown("?FPDescription"), "July");
  EXPECT_EQ(columnTexts(must(driver_->control("?TransactionList")), 7), (std::vector<std::string>{"25.00"}));
  // The invoices do not depend on the period, so both rows remain.
  EXPECT_EQ(must(driver_->control("?InvoiceList")).rows.size(), 2u);
  must(driver_->press("?Close"));
  must(driver_->wait());
}

// Print's right-click menu offers its items with their icons; after a
// direct print (to the file printer) the next Print previews again.
TEST_F(ClosingTestLists, AfterPrintingDirectlyTheNextPrintPreviews) {
  // Gives the file printer a folder of its own, so that the files counted below can only come from
  // this test's printing.
  const std::filesystem::path printer = company_.folder() / "printer";
  std::filesystem::create_directories(printer);
  inSession([printer] {
    reportOutput().printer.fileFolder = printer;
    // Starts with previewing switched on. The direct print has to bypass it once without leaving
    // it off for the next Print.
    reportOutput().GLO.PRINTPREVIEW = 1;
    CloseJobTest();
  });
  must(driver_->key("MouseRight", "?Print"));
  const vlt::ui::WindowSnapshot menu = *driver_->top();
  ASSERT_EQ(menu.kind, "menu");
  std::vector<std::string> items;
  // Joins text and icon so that one comparison covers wording, icon and order of the menu.
  for (const vlt::ui::ControlSnapshot& item : menu.controls) items.push_back(item.text + " " + item.icon);
  EXPECT_EQ(items, (std::vector<std::string>{"Preview the Report to Screen ~preview.ico",
                                             "Print Report Directly to Default Printer ~print.ico",
                                             "Cancel ~cross.ico"}));
  must(driver_->pickMenu("Print Report Directly to Default Printer"));
  EXPECT_EQ(title(), "Test Jobs Before Closing") << "printed without a preview";
  // Adds 1 for each file with the extension .pdf and 0 for others.
  std::size_t printed = 0;
  for (const auto& file : std::filesystem::directory_iterator(printer)) printed += file.path().extension() == ".pdf";
  EXPECT_EQ(printed, 1u);
  must(driver_->press("?Print"));
  EXPECT_TRUE(title().starts_with("Print Preview")) << title();
  must(driver_->press("Close"));
  EXPECT_EQ(title(), "Test Jobs Before Closing");
  must(driver_->press("?Close"));
  must(driver_->wait());
}

// The notice a job with open billings gets: its prompt, a row per billing
// in the caller's order, every second row shaded, after a beep.
TEST_F(ClosingTestLists, TheOpenBillingsNoticeListsTheBillingsAndShadesEverySecondRow) {
  inSession([] {
    std::vector<OpenBilling> billings;
    // The numbers are deliberately unsorted, so a notice that sorted them would fail. The rows
    // also cover a zero amount with retention still open and a negative amount.
    for (const auto& [number, open, retention] :
         {std::tuple{"1001", 600_d, 50_d}, std::tuple{"0999", 0_d, 20_d}, std::tuple{"1002", -15_d, 0_d}}) {
      OpenBilling billing;
      billing.OBQInvoiceNo = number;
      billing.OBQInvoiceDate = vlt::date(4, 1, 2026);
      billing.OBQOpenAmount = open;
      billing.OBQOpenRetention = retention;
      billings.push_back(billing);
    }
    showOpenBillings(billings);
  });
  EXPECT_EQ(driver_->beeps(), 1);
  const vlt::ui::WindowSnapshot notice = *driver_->top();
  EXPECT_EQ(notice.title, "Open Invoices Exist!");
  ASSERT_FALSE(notice.controls.empty());
  EXPECT_EQ(notice.controls.front().text,
            "    It has been determined that open and/or unposted A/R billings still exist for this job.  The job "
            "cannot be deleted until all outstanding receivable amounts and retention are fully reconciled.");
  const vlt::ui::ControlSnapshot list = must(driver_->control("?List"));
  std::vector<std::string> headers;
  for (const vlt::ui::ColumnSnapshot& column : list.columns) headers.push_back(column.header);
  EXPECT_EQ(headers, (std::vector<std::string>{"Invoice No.", "Date", "Open Amount", "Open Retention"}));
  ASSERT_EQ(list.rows.size(), 3u);
  // Flattens the table row by row, four cells to a billing, after trimming the padding of each
  // cell.
  std::vector<std::string> cells;
  for (const auto& row : list.rows)
    for (const vlt::ui::CellSnapshot& cell : row) cells.push_back(vlt::ui::trimmed(cell.text));
  EXPECT_EQ(cells, (std::vector<std::string>{"1001", "4/01/26", "600.00", "50.00", "0999", "4/01/26", "0.00",
                                             "20.00", "1002", "4/01/26", "-15.00", "0.00"}));
  // Rows count from 0 here, so row 1 is the second billing and the only shaded one of the three.
  for (std::size_t row = 0; row < list.rows.size(); ++row)
    for (const vlt::ui::CellSnapshot& cell : list.rows[row])
      EXPECT_EQ(cell.colors.background, row == 1 ? vlt::ui::Color(vlt::ui::colors::ButtonFace) : vlt::ui::Color())
          << "row " << row + 1;
  must(driver_->press("?OK"));
  must(driver_->wait());
}

// Runs pdftotext, which must be installed, and collects what it writes to standard output. If the
// pipe cannot be opened or the tool prints nothing, the text is empty and the caller's search for
// the title fails.
std::string pdfTextOf(const std::filesystem::path& pdf) {
  std::string text;
  const std::string command = "pdftotext -layout '" + pdf.string() + "' -";
  // The deleter is pclose, so the pipe is closed and the child process waited for on each way out
  // of the function.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return text;
  char buffer[4096];
  while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe.get())) text.append(buffer, read);
  return text;
}

TEST_F(ClosingTestLists, TheReportPrintsBothListsAndItsPdfCarriesTheTitle) {
  std::vector<std::vector<std::string>> pages;
  std::string pdf;
  const std::filesystem::path pdfFile = company_.folder() / "test.pdf";
  inSession([&] {
    closingState().JobCloseFPLimit = 6;
    fillOpenInvoices();
    fillRecentTransactions();
    vlt::Result<vlt::report::RunFolder> folder = vlt::report::RunFolder::create();
    // An ASSERT inside the lambda leaves only the lambda, not the test. The page count checked
    // after the wait catches a run that stopped before its page was read.
    ASSERT_TRUE(folder);
    JobCloseTestCursor cursor;
    cursor.companyName = "Acme Builders";
    cursor.runDate = vlt::date(6, 30, 2026);
    vlt::report::ReportSetup setup;
    setup.font = vlt::report::Font{"Arial Narrow", 9};
    vlt::report::Report report(setup, folder->path());
    // The bands must be added before the lists are printed through them, and the report finished
    // before its page files are read or turned into a PDF. The run folder stays in scope until the
    // PDF is written, because the pages lie in it.
    addJobCloseTestBands(report, cursor);
    printJobCloseTestLists(report, cursor);
    ASSERT_TRUE(report.finish());
    for (const auto& file : report.pageFiles()) {
      vlt::Result<vlt::report::Page> page = vlt::report::readPageFile(file);
      ASSERT_TRUE(page);
      pages.push_back(vltjc::testing::pageRows(page.value()));
    }
    ASSERT_TRUE(vlt::report::writePdf(report.pageFiles(), pdfFile));
  });
  must(driver_->wait());
  // Guards the uses of pages[0] below, which would be out of range if the session had stopped
  // early.
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_THAT(pages[0], Contains(HasSubstr("Summary of Job Closing Test")));
  EXPECT_THAT(pages[0], Contains(HasSubstr("Open AR Invoices")));
  // The same invoice as in the arithmetic test: 610 net open and 20 open retention, printed side
  // by side after the customer.
  EXPECT_THAT(pages[0], Contains(HasSubstr("Harbor Authority 610.00 20.00")));
  EXPECT_THAT(pages[0], Contains("Transactions posted since Fiscal Period 6 - June"));
  EXPECT_THAT(pages[0], Contains(HasSubstr("July -100.00")));
  EXPECT_THAT(pages[0], Contains("Page: 1"));
  EXPECT_THAT(pdfTextOf(pdfFile), HasSubstr("Summary of Job Closing Test"));
}

TEST_F(ClosingTestLists, NothingToListGivesTheNothingToPreviewNotice) {
  // Replaces the fixture's tags with a job that has no invoices or ledger lines, and the session
  // also empties both lists, so no row of the fixture can reach the report.
  tags_ = {addJob("C1")};
  inSession([] {
    closingState().InvoiceQ.free();
    closingState().TransactionQ.free();
    PrintJobCloseTest();
  });
  EXPECT_EQ(title(), "NOTE...");
  EXPECT_EQ(text("?Text"), "Nothing to Preview.");
  must(driver_->answer("&Ok"));
  must(driver_->wait());
}

TEST(OpenBillingsRule, CountsWhatIsStillOwedOnPostedBillings) {
  vlt::test::TempCompany company{allTables()};
  struct Case {
    const char* what;
    const char* kind;
    std::uint8_t status;
    vlt::Decimal paid;
    vlt::Decimal retentionPaid;
    bool open;
  };
  // Each billing is 1000 with 100 retention. Paying 600 leaves 400 owed; paying all 1000 but only
  // 60 of the retention leaves 40, which alone keeps it open. The last two are wholly unpaid and
  // still do not count, because of their kind and their status.
  const Case cases[] = {
      {"amount owed", "", 0, 600_d, 100_d, true},
      {"retention owed", "", 0, 1000_d, 60_d, true},
      {"settled", "", 0, 1000_d, 100_d, false},
      {"kind P", "P", 0, 0_d, 0_d, false},
      {"voided", "", 3, 0_d, 0_d, false},
  };
  int job = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new job for each case, J1 to J5, keeps the billings of earlier cases out of the count.
    const std::string id = "J" + std::to_string(++job);
    aRow(ARInv).with(&ARInvRecord::JobID, id).with(&ARInvRecord::InvoiceType, std::string(c.kind))
        .with(&ARInvRecord::Status, c.status).with(&ARInvRecord::InvoiceAmount, 1000_d)
        .with(&ARInvRecord::AmountPaid, c.paid).with(&ARInvRecord::Retention, 100_d)
        .with(&ARInvRecord::RetentionPaid, c.retentionPaid).insert();
    EXPECT_EQ(openBillings(id).size(), c.open ? 1u : 0u);
  }
}

}  // namespace
}  // namespace vltjc::test
