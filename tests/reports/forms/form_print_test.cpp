/*
 * Drives the print step of a report form as a person would, from the preview question through the
 * print dialog, the progress window and the previewer to what reaches the printer, a PDF or an
 * export. The fixture fills a temporary company and points the printer at a folder, so that a
 * printed job can be read back from its files. A test saves a starter form, starts the step on the
 * driver, answers one window after another and then waits; the step's answer can be read only
 * after that wait. What is not asked in a window goes in through session globals, such as the
 * number of the chosen change order.
 */
#include "reports/forms/form_print.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "frame/report_output.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/kits/desktop_opener.h"
#include "platform/kits/file_hand_off.h"
#include "platform/kits/report_builder/layout_file.h"
#include "platform/kits/report_builder/runtime_session.h"
#include "platform/runtime/file.h"
#include "platform/runtime/program.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "platform/ui/requests.h"
#include "reports/forms/form_keys.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/report_fixture.h"
#include "support/temp_company.h"

namespace vlt::forms {
namespace {

using namespace vlt::tables;
using report_builder::Layout;
using report_builder::LayoutFile;
using vlt::testing::must;

// Taken from the source tree, so the tests run against the starter forms themselves and fail when
// a change to one breaks what they look for.
const std::filesystem::path kStarter = std::filesystem::path(VLT_SOURCE_DIR) / "src/reports/forms/starter";

// The final "-" sends the text to standard output, where the run collects it. A failed run is
// recorded as a test failure but does not stop the test: the caller gets whatever was put out, or
// an empty string if the program could not be run.
std::string pdfText(const std::filesystem::path& pdf) {
  Result<ProgramRun> run = runProgram({"pdftotext", "-layout", pdf.string(), "-"});
  EXPECT_TRUE(run && run->exitCode == 0);
  return run ? run->output : std::string();
}

// Twelve owner change orders of job J1 (CO1 to CO12), CO12 with a line; a
// file printer that keeps what it prints.
class FormPrint : public ::testing::Test {
 protected:
  FormPrint()
      : company({&JCHeaderTable::def(), &ARCustTable::def(), &JCCOHTable::def(), &JCCODTable::def(),
                 &JCCostTable::def(), &APVendorTable::def(), &SystemsTable::def(), &USERFILETable::def(),
                 &PREmpTable::def(), &JCManagerTable::def()}),
        driver(ui::SessionOptions{.userId = "ADM", .company = company.folder()}) {
    // The folder has to exist before any run, because tests ask whether it is empty even when
    // nothing was printed, and that question throws on a missing folder.
    std::filesystem::create_directory(printer());
    must(driver.start([this] {
      test::aJob("J1").with(&JCHeaderRecord::JobName, "Harbor").insert();
      for (int n = 1; n <= 12; ++n)
        test::aRow(Access_JCCOH)
            .with(&JCCOHRecord::JobID, "J1")
            .with(&JCCOHRecord::ChangeOrderID, "CO" + std::to_string(n))
            .with(&JCCOHRecord::Description, "Order number " + std::to_string(n))
            .insert();
      // COID 12 is written out rather than read back: in a new company the orders are numbered
      // from 1 as they are inserted, so the twelfth, CO12, has number 12. Inserting another order
      // before the loop would attach this line to the wrong one and shift the filters on
      // JCCOH:COID below.
      test::aRow(Access_JCCOD)
          .with(&JCCODRecord::JobID, "J1")
          .with(&JCCODRecord::COID, 12u)
          .with(&JCCODRecord::CostCode, "0100")
          .with(&JCCODRecord::Specs, "Extra steel")
          .insert();
      test::aRow(Systems).with(&SystemsRecord::CompanyName, "Acme Builders").insert();
    }));
    must(driver.wait());
  }

  std::filesystem::path printer() const { return company.folder() / "printer"; }

  // A starter form saved in the company folder, changed by `change`.
  std::filesystem::path form(const char* starter, const std::function<void(Layout&)>& change = {}) {
    // The starter is opened, changed in memory and saved under the same file name in the company
    // folder, so the source tree stays as it was. A second call for the same starter within a test
    // writes to the same path.
    Result<LayoutFile> opened = LayoutFile::open(kStarter / starter);
    EXPECT_TRUE(opened);
    LayoutFile file = std::move(opened).value();
    if (change) change(file.layout());
    const std::filesystem::path saved = company.folder() / starter;
    EXPECT_TRUE(file.saveAs(saved, true));
    return saved;
  }

  // Starts the print step; it waits on its first window.
  void start(const char* type, const std::filesystem::path& file, int handedOver = 0) {
    // Cleared first, so that a test with two runs cannot take the first run's answer for the
    // second's.
    response = 0;
    // The arguments are captured by value because this function returns while the print step is
    // still waiting on its first window; references to them would dangle by the time the step goes
    // on.
    must(driver.start([=, this] {
      vltjc::reportOutput().printer.fileFolder = printer();
      // An arbitrary mark, different from the copies the tests ask for, that shows whether a run
      // puts the printer's own setting back. It is read again below, once the print step has
      // returned.
      vltjc::reportOutput().printerCopies = 5;
      // The number of the change order to print, for the forms that take one; 0 stands for none
      // chosen.
      suite::DecimalVariable() = Decimal(handedOver);
      response = printReportForm(*formMember(type), file);
      printerCopiesAfter = vltjc::reportOutput().printerCopies;
    }));
  }

  std::string message() { return must(driver.control("?Text")).text; }

  // Sixty more lines of CO12: 61 lines, 72 rows of the change-order form.
  void sixtyMoreLines() {
    // Eleven orders without a line give one row each and CO12 gives one per line, so 11 + 61 = 72
    // rows. The new cost codes run from 0200 to 0259 and stay clear of the fixture's 0100.
    must(driver.start([] {
      for (int n = 0; n < 60; ++n)
        test::aRow(Access_JCCOD)
            .with(&JCCODRecord::JobID, "J1")
            .with(&JCCODRecord::COID, 12u)
            .with(&JCCODRecord::CostCode, fmt::format("{:04}", 200 + n))
            .insert();
    }));
    must(driver.wait());
  }

  // The percentage the run's progress window shows, wherever it stands.
  std::string progressShown() {
    // Searches all open windows and not just the top one, since the cancel question can stand
    // above the progress window. The text keeps its padding, so a percentage below 100 starts with
    // a space.
    for (const ui::WindowSnapshot& window : driver.windows())
      if (window.title == "Progress...") return must(window.find("?PctText"))->text;
    return "(no progress window)";
  }

  // A stand-in for lpstat that names `destinations` and the default.
  std::string fakeLpstat(const std::string& destinations, const std::string& defaultLine) {
    const auto script = company.folder() / ("lpstat" + std::to_string(++fakes));
    // The texts become printf formats inside single quotes: a backslash and n in them turn into a
    // line break only when the script runs, and they may hold neither a quote nor a percent sign.
    // The stream is a temporary that closes at the end of this statement, which matters because a
    // script still open for writing may be refused when it is started.
    std::ofstream(script) << "#!/bin/sh\nif [ \"$1\" = -e ]; then printf '" + destinations + "'; else printf '" +
                                 defaultLine + "'; fi\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script.string();
  }

  // Declared ahead of the driver because the driver's options use its folder; members are built in
  // this order and destroyed in reverse, so the company also outlives the driver.
  test::TempCompany company;
  ui::Driver driver;
  // What the print step answered: 1 when the form was printed, or previewed and closed, 2 when it
  // was refused, cancelled or had no rows for its PDF. It stays 0 while the step is still running.
  int response = 0;
  int printerCopiesAfter = 0;
  int fakes = 0;
};

TEST_F(FormPrint, AFormOfAnotherTypeIsRefusedWithTheTypeMessage) {
  const auto file = form("owner_change_order.form");
  start("PrintChangeOrdersDW", file);
  // The type is compared only after the preview question, so that question has to be answered
  // before the refusal appears.
  must(driver.answer("Yes"));
  ASSERT_EQ(driver.top()->title, "Different report type");
  EXPECT_EQ(message(), file.string() +
                           " File contain report of type \"PrintOwnerChangeOrderDW\". Required report type: "
                           "\"PrintChangeOrdersDW\"!");
  EXPECT_EQ(driver.beeps(), 1);
  must(driver.answer("OK"));
  must(driver.wait());
  EXPECT_EQ(response, 2);
}

TEST_F(FormPrint, NoAndThenTheDialogCancelledPrintsNothingAndCancelAsksNoFurther) {
  const auto file = form("change_orders.form");
  start("PrintChangeOrdersDW", file);
  ASSERT_EQ(driver.top()->title, "Print preview");
  EXPECT_EQ(message(), "Do You want to preview this report from screen?");
  must(driver.answer("No"));
  ASSERT_EQ(driver.top()->title, "Print");
  must(driver.press("Cancel"));
  must(driver.wait());
  EXPECT_EQ(response, 2);
  EXPECT_TRUE(std::filesystem::is_empty(printer()));

  // Cancel at the first question ends the run at once. If the print dialog still opened, the step
  // would be left waiting and the answer would stay 0.
  start("PrintChangeOrdersDW", file);
  must(driver.answer("Cancel"));
  must(driver.wait());
  EXPECT_EQ(response, 2);
}

TEST_F(FormPrint, PrintedDirectlyTheChosenCopiesGoToThePrinter) {
  const auto file = form("change_orders.form");
  start("PrintChangeOrdersDW", file);
  must(driver.answer("No"));
  must(driver.type("?Copies", "2"));
  must(driver.press("&OK"));
  must(driver.wait());
  EXPECT_EQ(response, 1);
  // The number of copies travels in the job's record beside the PDF, so the record is what has to
  // be checked here and not the page count.
  EXPECT_NE(vltjc::test::readFile(printer() / "print-0001.json").find("\"copies\": 2"), std::string::npos)
      << vltjc::test::readFile(printer() / "print-0001.json");
  EXPECT_NE(pdfText(printer() / "print-0001.pdf").find("CO12"), std::string::npos);
}

// The rows against the lines of the change orders (the counted table), a
// cycle of 25 rows per timer event: 25 and 50 of 61, then all of them.
TEST_F(FormPrint, TheProgressCountsTheRowsAgainstTheCountedTableUpToItsTotal) {
  sixtyMoreLines();
  // The filter drops the eleven rows that have no line, which leaves 61 rows against the 61 lines
  // counted. Without it the run would print 72 rows against a total of 61.
  const auto file = form("change_orders.form", [](Layout& l) { l.filter = "JCCOD:CostCode <> ''"; });
  // With the timers held, the run moves on only at a tick, so the window can be read between two
  // cycles.
  driver.holdTimers();
  start("PrintChangeOrdersDW", file);
  must(driver.answer("Yes"));
  ASSERT_EQ(driver.top()->title, "Progress...");
  EXPECT_EQ(progressShown(), "  0% Completed");
  must(driver.tick(1));
  // 25 of 61 is 40.98 percent and 50 of 61 is 81.97; both are cut down to the whole number, not
  // rounded.
  EXPECT_EQ(progressShown(), " 40% Completed");
  must(driver.tick(1));
  EXPECT_EQ(progressShown(), " 81% Completed");
  driver.releaseTimers();
  must(driver.wait());
  ASSERT_TRUE(driver.top()->title.starts_with("Print Preview"));
  EXPECT_EQ(progressShown(), "(no progress window)");  // gone before the pages show
  must(driver.press("Close"));
  must(driver.wait());
  EXPECT_EQ(response, 1);
}

// Cancelled after 25 of 72 rows, printing directly or previewing: nothing
// reaches the printer or the previewer, and the run answers 2.
TEST_F(FormPrint, CancelledAfterSomeRowsTheRunSendsNothing) {
  sixtyMoreLines();
  const auto file = form("change_orders.form");
  for (const char* preview : {"No", "Yes"}) {
    // Held anew in each round, because the round before released the timers to let its run end.
    driver.holdTimers();
    start("PrintChangeOrdersDW", file);
    must(driver.answer(preview));
    // Only a direct print passes through the print dialog; after Yes the progress window comes
    // straight away.
    if (std::string(preview) == "No") must(driver.press("&OK"));
    must(driver.tick(1));
    must(driver.press("Cancel"));
    EXPECT_EQ(message(), "Are you sure you want to CANCEL this Report?");
    must(driver.answer("Yes"));
    driver.releaseTimers();
    must(driver.wait());
    // No window may be left open, which also shows that the previewer did not come up with the
    // rows read so far.
    EXPECT_TRUE(driver.finished()) << driver.top()->title;
    EXPECT_EQ(response, 2) << preview;
    EXPECT_TRUE(std::filesystem::is_empty(printer())) << preview;
  }
}

// The dialog offers the spooler's printers, its default first and chosen;
// another may be picked. Without a spooler it offers none, and the blank
// printer (the spooler's default) still prints.
TEST_F(FormPrint, TheDialogOffersTheSpoolersPrintersAndWorksWithoutThem) {
  // Narrowed to a single order, since each round prints for real and only the printer's name
  // matters.
  const auto file = form("change_orders.form", [](Layout& l) { l.filter = "JCCOH:COID = 12"; });
  const struct {
    std::string lpstat;
    std::vector<std::string> offered;
    std::string shown;
    std::string picked;
  } cases[] = {
      {fakeLpstat("Office_Laser\\nPlotter\\nFront_Desk\\n", "system default destination: Front_Desk\\n"),
       {"Front_Desk", "Office_Laser", "Plotter"}, "Front_Desk", "Plotter"},
      {fakeLpstat("", "no system default destination\\n"), {}, "", ""},
      {(company.folder() / "no-such-lpstat").string(), {}, "", ""},
  };
  for (const auto& c : cases) {
    // Emptied so that each round's job is print-0001 again, and the record read below cannot be
    // one left by the round before.
    for (const auto& entry : std::filesystem::directory_iterator(printer())) std::filesystem::remove(entry.path());
    must(driver.start([&] { vltjc::reportOutput().printer.listProgram = c.lpstat; }));
    must(driver.wait());
    start("PrintChangeOrdersDW", file);
    must(driver.answer("No"));
    ASSERT_EQ(driver.top()->title, "Print");
    const ui::ControlSnapshot combo = must(driver.control("?Printer"));
    std::vector<std::string> offered;
    for (const auto& choice : combo.choices) offered.push_back(choice);
    EXPECT_EQ(offered, c.offered) << c.lpstat;
    EXPECT_EQ(combo.text, c.shown) << c.lpstat;
    // With no printer to pick, the field is left blank and the record has to name an empty
    // printer.
    if (!c.picked.empty()) must(driver.choose("?Printer", c.picked));
    must(driver.press("&OK"));
    must(driver.wait());
    EXPECT_EQ(response, 1) << c.lpstat;
    EXPECT_NE(vltjc::test::readFile(printer() / "print-0001.json").find("\"printer\": \"" + c.picked + "\""),
              std::string::npos)
        << vltjc::test::readFile(printer() / "print-0001.json");
  }
}

TEST_F(FormPrint, WithTheSavedPrinterSettingsNoDialogAsks) {
  // Set on the session before the run. The run must then finish straight after No, as a print
  // dialog would leave it waiting and the answer at 0.
  must(driver.start([] { report_builder::runtimeSession().USESAVEDDEVMODE = 1; }));
  must(driver.wait());
  start("PrintChangeOrdersDW", form("change_orders.form"));
  must(driver.answer("No"));
  must(driver.wait());
  EXPECT_EQ(response, 1);
  EXPECT_TRUE(std::filesystem::exists(printer() / "print-0001.pdf"));
}

TEST_F(FormPrint, AFailingFilterIsToldThenNoRecordsAndNothingToPreview) {
  // A leading = makes the filter an expression whose result is the filter. The error counts
  // characters from after that sign, so NOPE stands at character 1, and the text shown leaves the
  // sign out.
  const auto file = form("change_orders.form", [](Layout& l) { l.filter = "=NOPE & 'x'"; });
  start("PrintChangeOrdersDW", file);
  must(driver.answer("Yes"));
  ASSERT_EQ(driver.top()->kind, "message");
  EXPECT_EQ(driver.top()->title, "Job Cost");  // no caption of its own, nothing open below
  EXPECT_EQ(message(), "unknown name \"NOPE\" at character 1:\nNOPE & 'x'");
  // The run goes on after the error, but with no rows, so two more messages follow and each has to
  // be answered before the step ends.
  must(driver.answer("OK"));
  EXPECT_EQ(driver.top()->title, "Report");
  EXPECT_EQ(message(), "Change Orders\n\nNo records found!");
  must(driver.answer("OK"));
  EXPECT_EQ(driver.top()->title, "NOTE...");
  EXPECT_EQ(message(), "Nothing to Preview.");
  must(driver.answer("OK"));
  must(driver.wait());
}

TEST_F(FormPrint, PrintedFromThePreviewThreeCopiesLeaveThePrintersCopiesAsTheyWere) {
  const auto file = form("change_orders.form", [](Layout& l) {
    l.copies = 3;
    l.filter = "JCCOH:COID = 12";
  });
  start("PrintChangeOrdersDW", file);
  must(driver.answer("Yes"));
  ASSERT_TRUE(driver.top()->title.starts_with("Print Preview"));
  must(driver.press("&Print"));
  must(driver.wait());
  EXPECT_EQ(response, 1);
  // The layout's three copies must not remain in the shared printer setting, where start() put 5,
  // or the next report would print three as well.
  EXPECT_EQ(printerCopiesAfter, 5);
  EXPECT_EQ(vltjc::test::pdfPages(printer() / "print-0001.pdf"), 3);  // one page, three times
}

// The previewer of a form offers what every report's offers; the PDF and
// the export are handed to the person (a browser is offered them).
TEST_F(FormPrint, FromThePreviewThePdfAndTheRowsExportAreMadeAndHandedToThePerson) {
  std::vector<std::filesystem::path> given;
  // The receiver stays in place for the whole session, so the list gathers the PDF of the first
  // run and then the export of the second. Its return value reports the document as opened.
  kits::receiveFilesIn(driver.session(), [&given](const std::filesystem::path& file) {
    given.push_back(file);
    return kits::kDocumentOpened;
  });
  const auto file = form("owner_change_order.form");
  // With an order handed over, this form opens the previewer directly, without the preview
  // question that the change-order list asks.
  start("PrintOwnerChangeOrderDW", file, 12);
  ASSERT_TRUE(driver.top()->title.starts_with("Print Preview"));
  for (const char* button : {"Email Report (pdf)", "Generate PDF File", "Export This Report"})
    EXPECT_TRUE(driver.control(button)) << button;
  must(driver.press("Generate PDF File"));
  ASSERT_EQ(driver.top()->title, "PDF File Name and Location");
  must(driver.type("?FileName", "Owner order.pdf"));
  must(driver.press("Save"));
  ASSERT_EQ(driver.top()->title, "View PDF?");
  must(driver.answer("Yes"));
  must(driver.wait());
  // Making the PDF also ends the preview: the step has answered without Close being pressed.
  EXPECT_EQ(response, 1);
  const std::filesystem::path pdf = company.folder() / "Owner order.pdf";
  const std::string text = pdfText(pdf);
  EXPECT_NE(text.find("CO12"), std::string::npos) << text;
  EXPECT_NE(text.find("Extra steel"), std::string::npos) << text;
  EXPECT_EQ(given, std::vector<std::filesystem::path>{pdf});

  // Leaves CO11 and CO12, one order without a line and one with, so that both kinds of row are
  // exported.
  const auto listing = form("change_orders.form", [](Layout& l) { l.filter = "JCCOH:COID > 10"; });
  start("PrintChangeOrdersDW", listing);
  must(driver.answer("Yes"));
  ASSERT_TRUE(driver.top()->title.starts_with("Print Preview"));
  must(driver.press("Export This Report"));
  ASSERT_EQ(driver.top()->title, "Export Report");
  must(driver.type("?FileName", "Orders.txt"));
  must(driver.press("Save"));
  must(driver.wait());
  const std::filesystem::path exported = company.folder() / "Orders.txt";
  ASSERT_EQ(given.size(), 2u);
  EXPECT_EQ(given.back(), exported);
  std::ifstream in(exported);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // A line naming the group heading's and the detail's values, then one line
  // for each row printed, its group's value first: CO11 without a line, CO12
  // with its line.
  ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
  EXPECT_NE(lines[1].find("CO11"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("CO12"), std::string::npos) << lines[2];
  EXPECT_NE(lines[2].find("0100"), std::string::npos) << lines[2];
  // Searching backwards from position 0 tests for a prefix. Names are separated by tabs, and the
  // group heading's come ahead of the detail's.
  EXPECT_EQ(lines[0].rfind("JCCOH:COID\tJCCOH:JobID\tJCCOH:ChangeOrderID\t", 0), 0u) << lines[0];
}

TEST_F(FormPrint, AHandedOverChangeOrderPrintsThatOrderAndNoneChosenPrintsNothing) {
  start("PrintOwnerChangeOrderDW", form("owner_change_order.form"), 12);
  ASSERT_TRUE(driver.top()->title.starts_with("Print Preview"));
  must(driver.press("&Print"));
  must(driver.wait());
  EXPECT_EQ(response, 1);
  const std::string text = pdfText(printer() / "print-0001.pdf");
  EXPECT_NE(text.find("CO12"), std::string::npos) << text;
  EXPECT_NE(text.find("Extra steel"), std::string::npos) << text;
  EXPECT_NE(text.find("Acme Builders"), std::string::npos) << text;
  EXPECT_EQ(text.find("CO11"), std::string::npos) << text;

  // With 0 handed over, the form asks for an order first, and cancelling that choice answers 2
  // like any other cancel.
  start("PrintOwnerChangeOrderDW", form("owner_change_order.form"), 0);
  ASSERT_EQ(driver.top()->title, "Select an Owner Change Order to Print");
  must(driver.press("?Cancel"));
  must(driver.wait());
  EXPECT_EQ(response, 2);
}

TEST_F(FormPrint, ToAPdfNothingIsAskedAndNoRowMakesNoFile) {
  const auto file = form("owner_change_order.form");
  const auto pdf = company.folder() / "out.pdf";
  // Capturing by reference is enough here, because the test waits for the step before its locals
  // go away. The third argument names the PDF, and with it neither the preview question nor a
  // dialog appears.
  must(driver.start([&] {
    suite::DecimalVariable() = Decimal(12);
    response = printReportForm(*formMember("PrintOwnerChangeOrderDW"), file, pdf);
  }));
  must(driver.wait());
  EXPECT_EQ(response, 1);
  EXPECT_NE(pdfText(pdf).find("Owner Change Order"), std::string::npos);

  // The first run's file has to go, or the check at the end would find it and say nothing about
  // the second run.
  std::filesystem::remove(pdf);
  must(driver.start([&] {
    // No order has the number 99. The message about missing records still appears, although
    // nothing else is asked when printing to a PDF.
    suite::DecimalVariable() = Decimal(99);
    response = printReportForm(*formMember("PrintOwnerChangeOrderDW"), file, pdf);
  }));
  ASSERT_EQ(driver.top()->title, "Report");  // No records found!
  must(driver.answer("OK"));
  must(driver.wait());
  EXPECT_EQ(response, 2);
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

// The subcontract's words are worked out for each printed line and bound
// whole, so 777,777,777.77 keeps its cents on the agreement.
TEST_F(FormPrint, ASubcontractPrintsEachLinesBudgetInWordsWithItsCents) {
  std::string recordId;
  must(driver.start([&] {
    // 77,777,777,777 units with two decimals make 777,777,777.77, an amount whose words are long
    // enough to show whether the end gets lost.
    const auto line = test::aBudgetLine("J1", "0200", "S").withBudget(Decimal::fromUnits(77777777777, 2));
    line.insert();
    recordId = line.recordId();
  }));
  must(driver.wait());
  // The form's own bands give way to one detail band holding only the words, wide and in small
  // type, so that they stay on one line of the extracted text. A line break within the searched
  // phrase would make the search fail.
  const auto file = form("subcontract.form", [](Layout& l) {
    report_builder::Item words;
    words.kind = report_builder::ItemKind::Expression;
    words.expression = "CurrentBudgetInWords";
    words.width = 7500;
    words.font.size = 6;
    l.bands = {report_builder::Band{report_builder::BandKind::Detail, "", 300, {words}}};
  });
  const auto pdf = company.folder() / "contract.pdf";
  must(driver.start([&] {
    suite::DecimalVariable() = Decimal(1);
    suite::REPORTFILTER() = recordId;
    response = printReportForm(*formMember("PrintSubcontractDW"), file, pdf);
  }));
  must(driver.wait());
  EXPECT_EQ(response, 1);
  // This phrase is the end of the words, the last three digits and the cents, and so the part that
  // a cut would take first.
  EXPECT_NE(pdfText(pdf).find("Seven Hundred Seventy Seven and 77/100 Dollars"), std::string::npos) << pdfText(pdf);
}

// Whatever file or folder an earlier run of the session chose or left (a
// listing saved under its own name; a universal package merged in the run's
// folder outside the company), a form's PDF is offered under the layout's
// name in the company folder, and the earlier file keeps its bytes.
TEST_F(FormPrint, ThePdfIsOfferedUnderTheLayoutsNameWhateverAnEarlierRunLeft) {
  const std::filesystem::path runFolder = std::filesystem::temp_directory_path() / "vltjc-run-form-print-test";
  std::filesystem::create_directories(runFolder);
  // One file lies in the company folder and the other outside it, so a run that took over either
  // the earlier name or the earlier folder would be noticed.
  const std::filesystem::path earlier[] = {company.folder() / "Job Listing.pdf",
                                           runFolder / "Universal Report for Job 100009.pdf"};
  const auto file = form("owner_change_order.form");
  const std::filesystem::path offered = company.folder() / "Owner Change Order.pdf";
  for (const std::filesystem::path& left : earlier) {
    SCOPED_TRACE(left.string());
    ASSERT_TRUE(replaceFile(left, "%PDF-1.4 earlier run\n"));
    // Removes the PDF of the round before, so that the text read at the end comes from this round.
    std::filesystem::remove(offered);
    must(driver.start([&] {
      // Set in the same step that starts the print, to stand for the name an earlier run left
      // behind. The name offered below must come from the layout instead.
      vltjc::reportOutput().PDFFILENAME = left.string();
      suite::DecimalVariable() = Decimal(12);
      response = printReportForm(*formMember("PrintOwnerChangeOrderDW"), file);
    }));
    ASSERT_TRUE(driver.top()->title.starts_with("Print Preview"));
    must(driver.press("Generate PDF File"));
    ASSERT_EQ(driver.top()->title, "PDF File Name and Location");
    EXPECT_EQ(must(driver.control("?FileName")).text, "Owner Change Order.pdf");
    EXPECT_EQ(std::filesystem::path(must(driver.control("?Folder")).text), company.folder());
    must(driver.press("Save"));
    ASSERT_EQ(driver.top()->title, "View PDF?");
    must(driver.answer("No"));
    must(driver.wait());
    EXPECT_EQ(response, 1);
    EXPECT_NE(pdfText(offered).find("CO12"), std::string::npos);
    // Compared byte for byte as an optional, so an empty result fails just as changed contents do.
    EXPECT_TRUE(readBytes(left).value() == std::optional<std::string>("%PDF-1.4 earlier run\n"))
        << "the earlier run's file was replaced";
  }
  // This folder lies outside the company folder, so the test removes it itself.
  std::filesystem::remove_all(runFolder);
}

}  // namespace
}  // namespace vlt::forms
