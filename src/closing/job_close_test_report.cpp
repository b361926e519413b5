// Positions are thousandths of an inch from the left margin of a portrait
// letter page with half-inch margins: 7.5 inches of body.
#include "closing/job_close_test_report.h"

#include <functional>

#include "changeorders/company_pass.h"
#include "closing/closing_state.h"
#include "closing/fiscal_period_text.h"
#include "frame/frame.h"
#include "frame/report_output_job.h"
#include "frame/report_output_tail.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"

namespace vltjc {

using vlt::report::Align;
using vlt::report::Band;
using vlt::report::Control;
using vlt::report::DateValue;
using vlt::report::Font;
using vlt::report::Rect;
using vlt::report::Report;
using vlt::report::TimeValue;
using vlt::report::Value;

namespace {

// One text line is 0.17 inch high; the band heights and offsets below are built from it.
constexpr int kTestRow = 170;
constexpr int kTestWidth = 7500;

Font testFont(int size, bool bold = false) {
  return Font{"Arial Narrow", size, bold ? vlt::report::kWeightBold : vlt::report::kWeightNormal};
}

// Sets the bold heading font; the titles replace it by calling withFont() again on the result.
Control testCaption(std::string name, Rect rect, std::string text, Align align = Align::Left) {
  return Control::text(std::move(name), rect, std::move(text)).withAlign(align).withFont(testFont(9, true));
}

// Takes a function instead of a value, because the bands are built before there is anything to
// print; the value is fetched when the band prints.
Control testField(std::string name, Rect rect, std::function<Value()> value, std::string_view picture,
                  Align align = Align::Left) {
  return Control::field(std::move(name), rect, std::move(value), picture, align);
}

// Positions count from 1, and the pointer is used without a test, so the cursor must stand between
// 1 and records() when a detail band prints. The rows come straight from the session's queues,
// which must not be refilled during printing.
const OpenInvoiceRow& invoiceAt(const JobCloseTestCursor& c) { return *closingState().InvoiceQ.get(c.invoice); }
const RecentTransactionRow& transactionAt(const JobCloseTestCursor& c) {
  return *closingState().TransactionQ.get(c.transaction);
}

// The functions keep a reference to the cursor, so the cursor must outlive the printing. What is
// put into it later, such as the company name, is what appears.
void addTestPageBands(Report& report, const JobCloseTestCursor& c) {
  Band header("HEADER", 3 * kTestRow + 60);
  header.add(testField("ReportRunDate", {0, 0, 1200, kTestRow}, [&c] { return Value(DateValue{c.runDate}); }, "@D1"));
  header.add(testField("CompanyName", {1500, 0, 4500, 220}, [&c] { return Value(c.companyName); }, "@s40",
                       Align::Center)
                 .withFont(testFont(12, true)));
  header.add(testField("ReportRunTime", {6300, 0, 1200, kTestRow}, [&c] { return Value(TimeValue{c.runTime}); },
                       "@T3", Align::Right));
  header.add(testCaption("Title", {1500, 240, 4500, 220}, "Summary of Job Closing Test", Align::Center)
                 .withFont(testFont(12, true)));
  // The rule lies at 3 * 170 + 40 = 550, which leaves 20 below it in a header 570 high.
  header.add(Control::line("rule", {0, 3 * kTestRow + 40, kTestWidth, 0}));
  report.setPageHeader(std::move(header));
  Band footer("FOOTER", kTestRow + 40);
  footer.add(Control::text("PageNumber", {6000, 40, 1500, kTestRow}, "Page: {page}").withAlign(Align::Right));
  report.setPageFooter(std::move(footer));
}

void addInvoiceBands(Report& report, const JobCloseTestCursor& c) {
  Band heading("InvoiceHeading", 3 * kTestRow);
  heading.add(testCaption("InvoiceTitle", {0, 0, 3000, kTestRow + 30}, "Open AR Invoices").withFont(testFont(11, true)));
  // Captions start at 230, below a title 200 high, and end at 400; the rest of the 510 high band
  // is space before the first row.
  const int y = kTestRow + 60;
  heading.add(testCaption("hJob", {0, y, 700, kTestRow}, "Job ID"));
  heading.add(testCaption("hInv", {750, y, 550, kTestRow}, "Inv ID", Align::Right));
  heading.add(testCaption("hNo", {1400, y, 1300, kTestRow}, "Invoice No."));
  heading.add(testCaption("hDate", {2750, y, 700, kTestRow}, "Date"));
  // One caption spans two detail columns, the customer's number at 3500 and the name from 4000 to
  // 5800.
  heading.add(testCaption("hCustomer", {3500, y, 2300, kTestRow}, "Customer"));
  heading.add(testCaption("hNet", {5800, y, 850, kTestRow}, "Net Open", Align::Right));
  heading.add(testCaption("hRetention", {6650, y, 850, kTestRow}, "Retention Open", Align::Right));
  report.addBand(std::move(heading));

  // Bands are printed by name, so a name changed here must change in printJobCloseTestLists() too.
  // Left edges repeat those of the captions to keep the columns aligned.
  Band detail("InvoiceDetail", kTestRow);
  detail.add(testField("IQJobID", {0, 0, 700, kTestRow}, [&c] { return Value(invoiceAt(c).IQJobID.str()); }, "@s10"));
  detail.add(testField("IQInvoiceID", {750, 0, 550, kTestRow},
                       [&c] { return Value(vlt::Decimal(invoiceAt(c).IQInvoiceID)); }, "@n_7", Align::Right));
  detail.add(testField("IQInvoiceNo", {1400, 0, 1300, kTestRow}, [&c] { return Value(invoiceAt(c).IQInvoiceNo.str()); },
                       "@s20"));
  detail.add(testField("IQInvoiceDate", {2750, 0, 700, kTestRow},
                       [&c] { return Value(DateValue{invoiceAt(c).IQInvoiceDate}); }, "@d1b"));
  detail.add(testField("IQCustomerID", {3500, 0, 450, kTestRow},
                       [&c] { return Value(vlt::Decimal(invoiceAt(c).IQCustomerID)); }, "@n_6", Align::Right));
  detail.add(testField("IQCustomerName", {4000, 0, 1800, kTestRow},
                       [&c] { return Value(invoiceAt(c).IQCustomerName.str()); }, "@s30"));
  detail.add(testField("IQNetOpen", {5800, 0, 850, kTestRow}, [&c] { return Value(invoiceAt(c).IQNetOpen.value()); },
                       "@n-_18.2", Align::Right));
  // The last column ends at 6650 + 850 = 7500, the full body width. The row's IQOpenAmount has no
  // column; net and retention are shown instead.
  detail.add(testField("IQRetentionOpen", {6650, 0, 850, kTestRow},
                       [&c] { return Value(invoiceAt(c).IQRetentionOpen.value()); }, "@n-_18.2", Align::Right));
  report.addBand(std::move(detail));
}

void addTransactionBands(Report& report, const JobCloseTestCursor& c) {
  // An empty band one line high, used purely as vertical space.
  report.addBand(Band("Spacing", kTestRow));
  Band heading("TransactionHeading", 3 * kTestRow);
  // A field rather than a caption, since its text depends on the period limit and is put into the
  // cursor just before this band prints.
  heading.add(testField("FiscalLimitDesc", {0, 0, kTestWidth, kTestRow + 30}, [&c] { return Value(c.fiscalLimitDesc); },
                        "@s150")
                  .withFont(testFont(11, true)));
  const int y = kTestRow + 60;
  heading.add(testCaption("hJob", {0, y, 700, kTestRow}, "Job ID"));
  heading.add(testCaption("hRef", {750, y, 600, kTestRow}, "Ref #", Align::Right));
  // Covers both the journal ID at 1450 and the journal number at 1800.
  heading.add(testCaption("hJournal", {1450, y, 1300, kTestRow}, "Journal ID/Number"));
  heading.add(testCaption("hDate", {2800, y, 700, kTestRow}, "Date"));
  heading.add(testCaption("hPeriod", {3550, y, 2000, kTestRow}, "Fiscal Period"));
  // Starts at 6500 while the amounts start at 6300; both are right-aligned and end at 7500, so
  // they line up and long amounts get more room.
  heading.add(testCaption("hAmount", {6500, y, 1000, kTestRow}, "Amount", Align::Right));
  report.addBand(std::move(heading));

  Band detail("TransactionDetail", kTestRow);
  detail.add(
      testField("TQJobID", {0, 0, 700, kTestRow}, [&c] { return Value(transactionAt(c).TQJobID.str()); }, "@s10"));
  detail.add(testField("TQRefNo", {750, 0, 600, kTestRow},
                       [&c] { return Value(vlt::Decimal(transactionAt(c).TQRefNo)); }, "@n_8", Align::Right));
  detail.add(testField("TQJournalID", {1450, 0, 300, kTestRow},
                       [&c] { return Value(transactionAt(c).TQJournalID.str()); }, "@s3"));
  detail.add(testField("TQJournalNo", {1800, 0, 900, kTestRow},
                       [&c] { return Value(vlt::Decimal(transactionAt(c).TQJournalNo)); }, "@n_13"));
  detail.add(testField("TQDate", {2800, 0, 700, kTestRow}, [&c] { return Value(DateValue{transactionAt(c).TQDate}); },
                       "@d1b"));
  detail.add(testField("TQFP", {3550, 0, 400, kTestRow},
                       [&c] { return Value(vlt::Decimal(static_cast<int>(transactionAt(c).TQFP))); }, "@n_6",
                       Align::Right));
  // Read from the cursor, not from the GLFISCAL buffer, so the printing loop must look the
  // description up before each row.
  detail.add(testField("GLF:DESCRIPTION", {4050, 0, 1500, kTestRow}, [&c] { return Value(c.periodDescription); },
                       "@s15"));
  detail.add(testField("TQAmount", {6300, 0, 1200, kTestRow},
                       [&c] { return Value(transactionAt(c).TQAmount.value()); }, "@n-_18.2", Align::Right));
  report.addBand(std::move(detail));
}

}  // namespace

// Moves the cursor through the queues and prints one band for each row. An empty list prints
// nothing, not even its heading. After a loop the position is one past the end, so that detail
// band must not be printed again without resetting it.
void printJobCloseTestLists(Report& report, JobCloseTestCursor& c) {
  const ClosingState& state = closingState();
  if (!state.InvoiceQ.empty()) {
    report.print("InvoiceHeading");
    for (c.invoice = 1; c.invoice <= state.InvoiceQ.records(); ++c.invoice) report.print("InvoiceDetail");
  }
  if (!state.TransactionQ.empty()) {
    // Three empty lines, 510 in all, come before the ledger list, even when no billings were
    // printed above it.
    for (int i = 0; i < 3; ++i) report.print("Spacing");
    c.fiscalLimitDesc = fiscalLimitText(state.JobCloseFPLimit, fiscalPeriodDescription(state.JobCloseFPLimit));
    report.print("TransactionHeading");
    for (c.transaction = 1; c.transaction <= state.TransactionQ.records(); ++c.transaction) {
      // Set before the print call, because the band reads the cursor at that moment.
      c.periodDescription = fiscalPeriodDescription(transactionAt(c).TQFP);
      report.print("TransactionDetail");
    }
  }
}

// Period 12 with the description "December" gives "Transactions posted since Fiscal Period 12 -
// December"; a period without a description ends after the dash.
std::string fiscalLimitText(int period, const std::string& description) {
  return "Transactions posted since Fiscal Period " + std::to_string(period) + " - " + vlt::clip(description);
}

// Must run before the first print call, since that is where the bands get the names it uses.
void addJobCloseTestBands(Report& report, const JobCloseTestCursor& cursor) {
  addTestPageBands(report, cursor);
  addInvoiceBands(report, cursor);
  addTransactionBands(report, cursor);
}

// Prints the lists as they stand in the session state and does not fill them; fillOpenInvoices()
// and fillRecentTransactions() have to run beforehand.
void PrintJobCloseTest() {
  vlt::ui::GLOBALREQUEST() = 0;
  auto started = ReportJob::start(reportOptions("PrintJobCloseTest"));
  if (!started) {
    vlt::ui::Message("The report could not start.|" + started.error().message, "PrintJobCloseTest",
                     vlt::ui::Icon::Exclamation);
    // The caller sees a report that could not start as a cancelled one.
    vlt::ui::GLOBALRESPONSE() = ReportJob::kCancelled;
    return;
  }
  // A reference into started, which therefore has to live to the end of the function.
  ReportJob& job = **started;
  // Opened here because both the pass over the company records and the record count further down
  // use Systems.
  OpenFileRequired(vlt::tables::Systems);
  job.output().PDFFILENAME = (vlt::suite::DATAPATH() / "Summary of Job Closing Test.pdf").string();
  job.output().EMAILME = 0;

  // Declared before the report, so it is destroyed after it; the bands hold references to this
  // cursor.
  JobCloseTestCursor cursor;
  cursor.runDate = vlt::today();
  cursor.runTime = vlt::clock();
  vlt::report::ReportSetup setup;
  setup.title = "Summary of Job Closing Test";
  setup.font = testFont(9);
  Report report(setup, job.folder());
  addJobCloseTestBands(report, cursor);

  const ClosingState& state = closingState();
  // With both lists empty the job is not opened and no band is printed, yet the output tail still
  // runs.
  const bool anything = !state.InvoiceQ.empty() || !state.TransactionQ.empty();
  // The single company record drives the report: it prints at the first.
  PassOverCompanyRecords(job, [&] {
    // The opened() test keeps the lists from being printed again if the pass reaches another
    // company record.
    if (anything && !job.opened()) {
      job.open(report);
      // Taken during the pass, while the SYS buffer holds the company record, and before the lists
      // are printed.
      cursor.companyName = vlt::tables::SYS.CompanyName.str();
      printJobCloseTestLists(report, cursor);
    }
    return true;
  });
  job.setPrimaryRecords(vlt::tables::Systems.records());
  ReportOutputTail(job, report);
}

}  // namespace vltjc
