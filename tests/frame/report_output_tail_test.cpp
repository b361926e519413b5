// The shared end of every report, as a table of cases: how the run ends
// (completed, cancelled, partial, from Esc, never opened, nothing printed),
// preview or direct printing, a batch run, what the user does in the
// previewer and the dialogs; and what comes of it: previewed, printed, PDF,
// e-mail, export, notices, questions and GLOBALRESPONSE.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "frame/frame.h"
#include "frame/report_batch.h"
#include "frame/report_output.h"
#include "frame/report_output_job.h"
#include "frame_support.h"
#include "platform/data/tables/sys.h"
#include "platform/kits/desktop_opener.h"
#include "platform/runtime/text.h"
#include "support/driver.h"
#include "support/report_fixture.h"
#include "support/smtp_sink.h"

namespace vltjc {
namespace {

namespace fs = std::filesystem;
using vlt::testing::must;

// What the person does when asked.
struct Script {
  // Counts the ticks given before Cancel is pressed. 0 cancels while the progress window is up but
  // before the first cycle has run, which is a different case from -1.
  int cancelAfterCycles = -1;  // -1: no cancel
  bool cancelWithEsc = false;
  const char* partial = "Yes";  // the partial-preview question
  // The button pressed in each previewer that appears, named as the previewer names it.
  const char* previewer = "Close";
  // Decides between Save and Cancel in any file dialog, the PDF's as well as the export's.
  bool saveDialog = true;
  const char* viewPdf = "No";
  const char* createAnyway = "Yes";
  const char* pdfName = nullptr;  // typed into the PDF dialog
};

// What the person saw.
struct Seen {
  // Filled by drive() in the order things appear. Questions and file dialogs go to conversation,
  // while messages that only inform go to notices, so a case can expect one without the other.
  std::vector<std::string> pageOf;        // "Page 1 of 3" of each previewer
  std::vector<std::string> zooms;         // and its zoom
  std::vector<std::string> notices;       // "caption: text"
  std::vector<std::string> conversation;  // captions of the questions and dialogs, in order
};

// The state a report finds when it starts. procedure() copies it into the session's ReportOutput
// just before the sample runs.
struct Setting {
  bool preview = true;
  std::uint8_t universal = 0;
  std::uint8_t pdfRequested = 0;
  std::uint8_t emailme = 0;
  std::uint8_t exportme = 0;  // an export asked for before the run
  std::uint8_t zoom = 0;
  std::string pdfName = "Job Listing.pdf";
};

// Runs a sample report in a session with a company folder, a printer that is only a folder and a
// mail server inside the test. The outcome can then be read from files, from received mails and
// from result_.
class TailFixture : public test::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    vlt::kits::setOpenerMode(vlt::kits::OpenerMode::Record);
    vlt::kits::clearRecordedOpens();
    // The port is known here because sink_ was constructed with the fixture. The company folder
    // exists by now too: sessionOptions() made it while driver_ was being initialised.
    std::ofstream(company() / "Email.ini") << "[SMTP]\nServer=127.0.0.1\nPort=" << sink_.port()
                                          << "\nSecurity=none\nFromAddress=reports@builder.example\n";
  }

  fs::path company() const { return folder_.path() / "company"; }
  fs::path printer() const { return folder_.path() / "printer"; }

  // Called from the initialiser of driver_, before SetUp, so it may use only what the base class
  // has already constructed, such as folder_.
  vlt::ui::SessionOptions sessionOptions() {
    fs::create_directories(company());
    fs::create_directories(printer());
    return {"ABC", company()};
  }

  // Returns the run without starting it. Setting and sample are copied into the closure, so
  // temporaries may be passed, and the assignments take place inside the session whose
  // ReportOutput they change.
  std::function<void()> procedure(const Setting& setting, const test::SampleReport& sample) {
    return [this, setting, sample] {
      ReportOutput& out = reportOutput();
      out.GLO.PRINTPREVIEW = setting.preview ? 1 : 0;
      out.UNIVERSALREPORT = setting.universal;
      out.PDFRequested = setting.pdfRequested;
      out.EMAILME = setting.emailme;
      out.EXPORTME = setting.exportme;
      out.GLO.PREVIEWZOOM = setting.zoom;
      // A bare name ending in .pdf is put into the company folder. Anything else is passed on as
      // it stands, so that a case can give a name without folder or extension and leave its
      // completion to the report.
      out.PDFFILENAME = setting.pdfName.find('/') == std::string::npos && setting.pdfName.ends_with(".pdf")
                            ? (company() / setting.pdfName).string()
                            : setting.pdfName;
      // The preset addressee is set for each run; whether it is used depends on the report's
      // options.
      out.MM.TOADDRESS = "owner@client.example";
      out.MM.TONAME = "Pat Owner";
      out.MM.SUBJECT = "Job Listing";
      // Each print job ends up as a PDF file in this folder, which is where printedPages() looks.
      out.printer.fileFolder = printer();
      vlt::tables::USR.EmailMessage = "The job listing is attached.";
      // Assigned only when the sample returns. After a halt it still has its earlier content.
      result_ = test::runSampleReport(sample);
    };
  }

  // `other` works a window the script does not know; without it such a window fails the test.
  Seen drive(const Script& script, std::function<void()> run,
             std::function<void(const vlt::ui::WindowSnapshot&)> other = {}) {
    // Plays the person at the screen. It first carries out the cancel, if the script has one, then
    // answers each window by its kind until the run is over, noting down what it saw.
    Seen seen;
    const bool cancels = script.cancelAfterCycles >= 0;
    // The timers must be held before the start, or the report could be finished before the chosen
    // cycle comes.
    if (cancels) driver_.holdTimers();
    must(driver_.start(std::move(run)));
    if (cancels) {
      if (script.cancelAfterCycles > 0) must(driver_.tick(script.cancelAfterCycles));
      must(script.cancelWithEsc ? driver_.key("Esc") : driver_.press("Cancel"));
      seen.conversation.push_back(test::shownBox(driver_).title);
      must(driver_.answer("Yes"));
      // The second question comes only for some runs: a direct print or a run without a finished
      // page has no partial preview to offer. So it is recognised by its text and not simply
      // expected.
      if (!driver_.finished() && driver_.top() && driver_.top()->kind == "message" &&
          test::shownBox(driver_).text.find("Preview Report generated so far?") != std::string::npos) {
        seen.conversation.push_back(test::shownBox(driver_).title);
        must(driver_.answer(script.partial));
      }
      // From here on the rest of the run goes at its own pace, and the loop below meets whatever
      // windows it opens.
      driver_.releaseTimers();
    }
    // Each round waits until the run needs an answer or has ended, and deals with the one window
    // on top. Another window, or the end, is left to the next round.
    for (must(driver_.wait()); !driver_.finished(); must(driver_.wait())) {
      const std::optional<vlt::ui::WindowSnapshot> top = driver_.top();
      if (!top) continue;
      if (top->kind == "message") {
        const test::Box box = test::shownBox(driver_);
        // These two boxes ask something the script has an answer for. Any other message box counts
        // as a notice and is dismissed with its first button, so an unexpected one shows up when
        // the test compares the notices.
        if (box.title == "View PDF?" || box.title == "Create PDF?") {
          seen.conversation.push_back(box.title);
          must(driver_.answer(box.title == "View PDF?" ? script.viewPdf : script.createAnyway));
        } else {
          seen.notices.push_back(box.title + ": " + box.text);
          must(driver_.answer(box.buttons.front()));
        }
      } else if (top->kind == "file") {
        seen.conversation.push_back(top->title);
        if (script.pdfName && top->title == "PDF File Name and Location")
          must(driver_.type("?FileName", script.pdfName));
        must(driver_.press(script.saveDialog ? "Save" : "Cancel"));
      } else if (top->title.starts_with("Print Preview")) {
        seen.pageOf.push_back(must(driver_.control("?PageOf")).text);
        seen.zooms.push_back(must(driver_.control("?Zoom")).text);
        must(driver_.press(script.previewer));
      } else if (other) {
        other(*top);
      } else {
        // Fails the test but still closes the window, so the run can go on to its end instead of
        // the loop meeting the same window again.
        ADD_FAILURE() << "a window nobody expected: " << top->title;
        must(driver_.close());
      }
    }
    EXPECT_FALSE(driver_.failure()) << "the report failed";
    return seen;
  }

  // Pages of the one print job, 0 when nothing was printed.
  int printedPages() const {
    // The printer folder may hold at most one job, since a run prints once at most, with its
    // copies inside that job. The check therefore also catches a report printed twice.
    int jobs = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(printer()))
      if (entry.path().extension() == ".pdf") ++jobs;
    EXPECT_LE(jobs, 1);
    return jobs ? test::pdfPages(printer() / "print-0001.pdf") : 0;
  }

  // Declared before driver_ and so destroyed after it: the mail server is still there while the
  // session is being taken down.
  vlt::report::test::SmtpSink sink_;
  vlt::ui::Driver driver_{sessionOptions()};
  test::SampleResult result_;
};

// One row of the table: what the run starts with, what the user does and what must come of it. The
// defaults describe a run that leaves nothing behind, so a row differs only where something
// happens.
struct TailCase {
  const char* name;
  Setting setting;
  test::SampleReport sample;
  Script script;
  // what comes of it
  int previewed = 0;  // the pages the previewer showed; 0: no previewer
  int printed = 0;    // the pages printed; 0: nothing
  bool pdf = false;
  bool mailed = false;
  bool exported = false;
  const char* notice = "";        // "caption: text" of the notice, "" for none
  const char* conversation = "";  // the questions and dialogs, "|"-separated
  // The value of GLOBALRESPONSE after the run. It is 1 in all cases but the job-closing test's two
  // e-mail cases, which end with 2.
  int response = 1;
};

// The usual 80 records fill three pages. The two counts are separate because a report can find
// nothing in a table that has records: 0 and 57 give the notice about 57 excluded ones, while 0
// and 0 say the file is empty.
test::SampleReport report(std::string procedure = "PrintJobListing", int records = 80, std::int64_t primary = 80) {
  test::SampleReport sample;
  sample.procedure = std::move(procedure);
  sample.records = records;
  sample.primaryRecords = primary;
  return sample;
}

// Two copies of the three pages make the six printed pages of the copies cases; the previewer
// still shows three.
test::SampleReport twoCopies() {
  test::SampleReport sample = report();
  sample.printerCopies = 2;
  return sample;
}

// Has its 80 records like the usual sample but prints no line, so the report is opened and ends
// without a page.
test::SampleReport printingNothing() {
  test::SampleReport sample = report();
  sample.printsNothing = true;
  return sample;
}

Setting direct() {
  Setting setting;
  setting.preview = false;
  return setting;
}

// Sets the universal report's flag only. Whether it has any effect depends on the batch handling
// in the report's options.
Setting batch(bool preview = true) {
  Setting setting;
  setting.preview = preview;
  setting.universal = 1;
  return setting;
}

Setting asked(std::uint8_t pdf, std::uint8_t email, bool preview) {
  Setting setting;
  setting.preview = preview;
  setting.pdfRequested = pdf;
  setting.emailme = email;
  return setting;
}

// The name has neither folder nor extension, so procedure() passes it on unchanged and the report
// has to complete it.
Setting equipmentBatch() {
  Setting setting = batch();
  setting.pdfName = "Equipment Usage by Job";
  return setting;
}

// Names just the one field; the others keep the Script defaults, such as saving in file dialogs.
Script previewer(const char* button) { return Script{.previewer = button}; }
// A cancel that is confirmed in the first question; the second argument answers the one about the
// partial preview.
Script cancel(int cycles, const char* partial = "Yes", bool esc = false) {
  return Script{.cancelAfterCycles = cycles, .cancelWithEsc = esc, .partial = partial};
}

// The caption and text joined as drive() records them, with the 80 of the usual sample's primary
// count.
constexpr const char* kExcluded80 = "Nothing to Print...: Your Limits have excluded all 80 records!";

// The cancel rows hang on how far the run has come. After two cycles 50 of 80 records are through
// and two pages exist, so a partial preview is offered. After one cycle no page is finished and
// the run ends silently. After none there is nothing at all, and the notice says so. Direct
// printing asks only the first question: the button then prints the two pages made so far, while
// Esc prints nothing.
const TailCase kCases[] = {
    // previewed, completed
    {"PreviewClosed", {}, report(), {}, 3, 0, false, false, false, "", "", 1},
    {"PreviewPrinted", {}, report(), previewer("Print"), 3, 3, false, false, false, "", "", 1},
    {"PdfButtonSaved", {}, report(), previewer("Generate PDF File"), 3, 0, true, false, false, "",
     "PDF File Name and Location|View PDF?", 1},
    {"PdfButtonDialogCancelled", {}, report(), Script{.previewer = "Generate PDF File", .saveDialog = false}, 3, 0,
     false, false, false, "", "PDF File Name and Location", 1},
    {"EmailButton", {}, report(), previewer("Email Report (pdf)"), 3, 0, true, true, false, "", "", 1},
    {"ExportButton", {}, report(), previewer("Export This Report"), 3, 0, false, false, true, "", "Export Report", 1},
    // previewed, cancelled while running
    {"PartialPreview", {}, report(), cancel(2), 2, 0, false, false, false, "", "Question|Question", 1},
    {"PartialPreviewFromEsc", {}, report(), cancel(2, "Yes", true), 2, 0, false, false, false, "",
     "Question|Question", 1},
    {"CancelledWithoutPartialPreview", {}, report(), cancel(2, "No"), 0, 0, false, false, false, "",
     "Question|Question", 1},
    {"CancelIgnored", {}, report(), cancel(2, "Ignore"), 3, 0, false, false, false, "", "Question|Question", 1},
    {"CancelledOpenedBeforeFirstPage", {}, report(), cancel(1), 0, 0, false, false, false, "", "Question", 1},
    {"CancelledBeforeFirstRecord", {}, report(), cancel(0), 0, 0, false, false, false, kExcluded80, "Question", 1},
    // previewed, nothing to show
    {"LimitsExcludedAll", asked(1, 0, true), report("PrintJobListing", 0, 57), {}, 0, 0, false, false, false,
     "Nothing to Print...: Your Limits have excluded all 57 records!", "", 1},
    {"EmptyPrimaryTable", {}, report("PrintJobListing", 0, 0), {}, 0, 0, false, false, false,
     "Nothing to Print...: The primary file has no records!", "", 1},
    {"OpenedButNothingPrinted", {}, printingNothing(), {}, 0, 0, false, false, false, kExcluded80, "", 1},
    {"DisplayTextNotice", {}, report("PrintJCDetail", 0), {}, 0, 0, false, false, false, "NOTE...: Nothing to Preview.",
     "", 1},
    // batch runs of the universal report
    {"BatchRun", batch(), report("PrintJobStatus"), {}, 0, 0, true, false, false, "", "", 1},
    {"BatchRunFindingNothing", batch(), report("PrintJobStatus", 0), {}, 0, 0, false, false, false, "", "", 1},
    {"BatchFlagInReportWithoutBatchHandling", batch(), report(), {}, 3, 0, false, false, false, "", "", 1},
    {"EquipmentUsageInBatch", equipmentBatch(), report("PrintEquipmentUsageByJob"), {}, 3, 0, true, false, false, "",
     "", 1},
    // the job-closing test's e-mail-only PDF
    {"CloseTestEmailCreated", {}, report("PrintJobCloseTest"), previewer("Email Report (pdf)"), 3, 0, true, true,
     false, "", "Create PDF?", 2},
    {"CloseTestEmailDeclined", {}, report("PrintJobCloseTest"), Script{.previewer = "Email Report (pdf)",
                                                                       .createAnyway = "No"},
     3, 0, false, false, false, "", "Create PDF?", 2},
    {"CloseTestPrinted", {}, report("PrintJobCloseTest"), previewer("Print"), 3, 3, false, false, false, "", "", 1},
    // printed directly
    {"DirectPrinted", direct(), report(), {}, 0, 3, false, false, false, "", "", 1},
    {"DirectTwoCopies", direct(), twoCopies(), {}, 0, 6, false, false, false, "", "", 1},
    {"PreviewPrintedTwoCopies", {}, twoCopies(), previewer("Print"), 3, 6, false, false, false, "", "", 1},
    {"DirectCancelledWithButton", direct(), report(), cancel(2), 0, 2, false, false, false, "", "Question", 1},
    {"DirectCancelledFromEsc", direct(), report(), cancel(2, "Yes", true), 0, 0, false, false, false, "", "Question",
     1},
    // the job listing and the summaries count on paper too; the others say the display text
    {"DirectNeverOpened", direct(), report("PrintJobListing", 0), {}, 0, 0, false, false, false, kExcluded80, "", 1},
    {"DirectOpenedNothingPrinted", direct(), printingNothing(), {}, 0, 0, false, false, false, kExcluded80, "", 1},
    {"DirectSummaryNeverOpened", direct(), report("PrintJCCompSummary", 0, 1), {}, 0, 0, false, false, false,
     "Nothing to Print...: Your Limits have excluded the one record!", "", 1},
    {"DirectNeverOpenedDisplayTexts", direct(), report("PrintBudget", 0), {}, 0, 0, false, false, false,
     "NOTE...: Nothing to Print.", "", 1},
    {"DirectBatchRun", batch(false), report("PrintJobStatus"), {}, 0, 0, true, false, false, "", "", 1},
    {"DirectWithPdfRequested", asked(1, 0, false), report(), {}, 0, 3, true, false, false, "",
     "PDF File Name and Location|View PDF?", 1},
    {"DirectWithEmailRequested", asked(0, 1, false), report(), {}, 0, 3, true, true, false, "", "", 1},
};

// GoogleTest finds this by argument lookup and uses it to print the parameter; without it a
// failure would show the struct as raw bytes.
void PrintTo(const TailCase& c, std::ostream* out) { *out << c.name; }

class Tail : public TailFixture, public ::testing::WithParamInterface<TailCase> {};

// Takes the number after the last blank: "Page 1 of 3" gives 3, the total and not the page shown.
int pagesOf(const std::string& pageOf) { return std::stoi(pageOf.substr(pageOf.rfind(' ') + 1)); }

// Checks every outcome for every case, the absent ones too, so a stray mail or an extra print
// fails a row that is about something else.
TEST_P(Tail, EndsAsTheCaseSays) {
  const TailCase& c = GetParam();
  const Seen seen = drive(c.script, procedure(c.setting, c.sample));

  EXPECT_EQ(seen.pageOf.empty() ? 0 : pagesOf(seen.pageOf.front()), c.previewed);
  EXPECT_LE(seen.pageOf.size(), 1u);
  EXPECT_EQ(printedPages(), c.printed);
  // Asks for the name the run ended with, not the one in the setting, because the report may
  // complete the name or the user may change it.
  EXPECT_EQ(fs::exists(result_.PDFFILENAME), c.pdf) << result_.PDFFILENAME;
  EXPECT_EQ(sink_.mails().size(), c.mailed ? 1u : 0u);
  EXPECT_EQ(fs::exists(company() / "Report Export.txt"), c.exported);
  // An empty notice in the case stands for no message at all; the list must then be empty.
  EXPECT_EQ(seen.notices, c.notice[0] ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
  // Joins the captions with bars, so both their number and their order are compared: a question
  // followed by a dialog differs from the reverse.
  std::string conversation;
  for (const std::string& step : seen.conversation) conversation += (conversation.empty() ? "" : "|") + step;
  EXPECT_EQ(conversation, c.conversation);
  EXPECT_EQ(result_.globalResponse, c.response);
  // However the run ended, its folder went with it.
  EXPECT_FALSE(fs::exists(result_.runFolder));
}

// The case's name becomes part of the test's name, so each must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(ReportOutput, Tail, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TailCase>& info) { return std::string(info.param.name); });

// ---- the host program's batch ----------------------------------------------

// A report run inside the host program's batch, naming the batch's PDF file
// or not, with the user's own choice of previewing.
struct HostBatchCase {
  const char* name;
  test::SampleReport sample;
  // False passes an empty path to the batch; the PDF then goes under the report's own PDFFILENAME.
  bool namesFile = true;
  // what comes of it
  int previewed = 0;
  const char* pdfAt = "";  // "batch", "default" or "" for no PDF
};

// The host's batch is wider than the universal report's. The change order and the job listing have
// no batch handling in their options, yet they run unattended here. Only the job-closing test,
// marked as not unattended, opens its previewer as usual, with three pages and no PDF.
const HostBatchCase kHostBatchCases[] = {
    // Reports the universal report never runs in its batch take part fully.
    {"ChangeOrderDocument", report("PrintChangeOrder"), true, 0, "batch"},
    {"ListingWithoutUniversalBatch", report(), true, 0, "batch"},
    {"ReportWithUniversalBatch", report("PrintJobStatus"), true, 0, "batch"},
    {"NoFileNamedGoesUnderPdfFileName", report("PrintChangeOrder"), false, 0, "default"},
    // Nothing found, nothing printed: no notice, no PDF.
    {"FindingNothing", report("PrintChangeOrder", 0), true, 0, ""},
    {"OpenedButNothingPrinted", printingNothing(), true, 0, ""},
    // The job-closing test's PDF exists only for its e-mail: it runs as usual.
    {"JobCloseTestIsNotUnattended", report("PrintJobCloseTest"), true, 3, ""},
};

void PrintTo(const HostBatchCase& c, std::ostream* out) { *out << c.name; }

class HostBatch : public TailFixture, public ::testing::WithParamInterface<HostBatchCase> {};

TEST_P(HostBatch, ShowsNothingAndMakesThePdfWhereTheBatchSays) {
  const HostBatchCase& c = GetParam();
  const fs::path batchPdf = folder_.path() / "batch" / "document.pdf";
  // The folder is made beforehand, so the test says nothing about whether the batch would create
  // it.
  fs::create_directories(batchPdf.parent_path());
  // The default setting asks for a preview, so it is the batch that keeps the window away in the
  // cases expecting none.
  const std::function<void()> run = procedure({}, c.sample);
  ReportOutput after;
  const Seen seen = drive({}, [&] {
    {
      // The batch lasts as long as this object. The inner braces end it before the state is copied
      // to after, which is what the last two checks rely on.
      const ReportBatch batch(BatchKind::Host, c.namesFile ? batchPdf : fs::path());
      run();
    }
    after = reportOutput();
  });

  EXPECT_EQ(seen.pageOf.empty() ? 0 : pagesOf(seen.pageOf.front()), c.previewed);
  // The streamed text is evaluated only when the check fails, and then the list has a first
  // element; the same goes for the line below.
  EXPECT_TRUE(seen.notices.empty()) << seen.notices.front();
  EXPECT_TRUE(seen.conversation.empty()) << seen.conversation.front();
  EXPECT_EQ(printedPages(), 0);
  const fs::path defaultPdf = company() / "Job Listing.pdf";
  EXPECT_EQ(fs::exists(batchPdf), std::string(c.pdfAt) == "batch");
  EXPECT_EQ(fs::exists(defaultPdf), std::string(c.pdfAt) == "default");
  if (std::string(c.pdfAt) == "batch") {
    // The batch's file replaced the name the setting had put there, and the report saw the new
    // name.
    EXPECT_EQ(result_.PDFFILENAME, batchPdf.string());
    EXPECT_EQ(test::pdfPages(batchPdf), 3);
  }
  EXPECT_TRUE(sink_.mails().empty());
  // The batch ended with the run: the user's preview choice is back.
  EXPECT_EQ(after.GLO.PRINTPREVIEW, 1);
  EXPECT_EQ(after.UNIVERSALREPORT, 0);
}

INSTANTIATE_TEST_SUITE_P(ReportOutput, HostBatch, ::testing::ValuesIn(kHostBatchCases),
                         [](const ::testing::TestParamInfo<HostBatchCase>& info) { return std::string(info.param.name); });

using ReportBatches = TailFixture;

// Two runs in one session. The first belongs to a batch, the second does not and must behave as if
// there had been no batch: previewer, file dialog and the default PDF name.
TEST_F(ReportBatches, AReportAfterAHostBatchPreviewsAsTheUserChose) {
  const fs::path batchPdf = folder_.path() / "document.pdf";
  const std::function<void()> first = procedure({}, report("PrintChangeOrder"));
  drive({}, [&] {
    const ReportBatch batch(BatchKind::Host, batchPdf);
    first();
  });
  ASSERT_TRUE(fs::exists(batchPdf));
  // Removed so that its reappearance would show the second run still writing to the batch's file.
  fs::remove(batchPdf);
  const Seen seen = drive(previewer("Generate PDF File"), procedure({}, report("PrintChangeOrder")));
  EXPECT_EQ(seen.pageOf, std::vector<std::string>{"Page 1 of 3"});
  EXPECT_EQ(seen.conversation, (std::vector<std::string>{"PDF File Name and Location", "View PDF?"}));
  EXPECT_FALSE(fs::exists(batchPdf));
  EXPECT_TRUE(fs::exists(company() / "Job Listing.pdf"));
}

// With both the flag and the batch file set, the options still decide. The job listing has no
// batch handling, so it is previewed and makes no file. The job status report handles batches
// fully, so it shows nothing and writes its PDF under the batch's name instead of its own.
TEST_F(ReportBatches, TheUniversalBatchPutsThePdfOfAReportTakingPartUnderItsFile) {
  const fs::path batchPdf = folder_.path() / "analysis.pdf";
  // The sample sets the universal flag itself, as the universal report's servers do.
  const std::function<void()> listing = procedure(batch(), report());
  const Seen seen = drive({}, [&] {
    const ReportBatch universal(BatchKind::Universal, batchPdf);
    listing();
  });
  EXPECT_EQ(seen.pageOf, std::vector<std::string>{"Page 1 of 3"});
  EXPECT_FALSE(fs::exists(batchPdf));

  const std::function<void()> status = procedure(batch(), report("PrintJobStatus"));
  const Seen batchSeen = drive({}, [&] {
    const ReportBatch universal(BatchKind::Universal, batchPdf);
    status();
  });
  EXPECT_TRUE(batchSeen.pageOf.empty());
  EXPECT_EQ(test::pdfPages(batchPdf), 3);
  EXPECT_FALSE(fs::exists(company() / "Job Listing.pdf"));
}

// ---- e-mail -----------------------------------------------------------------

struct MimePart {
  std::string headers;
  std::string body;
};

// Splits a message at its boundary lines. For boundary="b1" the marker is --b1, each part runs
// from one marker to the next, and --b1-- ends the list. A message without a boundary gives no
// parts.
std::vector<MimePart> mimeParts(const std::string& message) {
  const std::size_t at = message.find("boundary=");
  if (at == std::string::npos) return {};
  // The 9 is the length of "boundary=". The value is taken up to the end of that line, so the
  // boundary must be the last thing on it.
  std::string boundary = message.substr(at + 9, message.find("\r\n", at) - at - 9);
  if (boundary.starts_with('"')) boundary = boundary.substr(1, boundary.size() - 2);
  const std::string marker = "--" + boundary;
  std::vector<MimePart> parts;
  for (std::size_t start = message.find(marker); start != std::string::npos;) {
    start += marker.size();
    // Two more hyphens directly after the marker make it the closing one, after which no part
    // follows.
    if (message.compare(start, 2, "--") == 0) break;
    const std::size_t next = message.find(marker, start);
    // The two characters skipped are the line break after the marker. The break before the next
    // marker stays at the end of the body.
    const std::string part = message.substr(start + 2, next - start - 2);
    // The first blank line separates headers from body; a part without one is taken as headers
    // only.
    const std::size_t split = part.find("\r\n\r\n");
    parts.push_back({part.substr(0, split), split == std::string::npos ? "" : part.substr(split + 4)});
    start = next;
  }
  return parts;
}

using ReportEmail = TailFixture;

// Follows the file all the way: the attachment, decoded, must be the same bytes as the PDF left in
// the company folder.
TEST_F(ReportEmail, ThePdfArrivesWithTheRecipientSubjectBodyAndTheExactFile) {
  drive(previewer("Email Report (pdf)"), procedure({}, report()));
  const std::vector<vlt::report::test::SunkMail> mails = sink_.mails();
  ASSERT_EQ(mails.size(), 1u);
  const vlt::report::test::SunkMail& mail = mails[0];
  EXPECT_EQ(mail.recipients, std::vector<std::string>{"<owner@client.example>"});
  // The line breaks on both sides are part of the search, so the whole header line must match and
  // not just a piece of a longer one.
  EXPECT_NE(mail.data.find("\r\nSubject: Job Listing\r\n"), std::string::npos) << mail.data.substr(0, 600);
  EXPECT_NE(mail.data.find("\r\nTo: \"Pat Owner\" <owner@client.example>\r\n"), std::string::npos);
  const std::vector<MimePart> parts = mimeParts(mail.data);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_NE(parts[0].body.find("The job listing is attached."), std::string::npos) << parts[0].body;
  EXPECT_NE(parts[1].headers.find("filename=\"Job Listing.pdf\""), std::string::npos) << parts[1].headers;
  const fs::path pdf = company() / "Job Listing.pdf";
  EXPECT_EQ(result_.PDFFILENAME, pdf.string());
  // Compares inside EXPECT_TRUE so that a difference prints the short message and not two complete
  // PDFs.
  EXPECT_TRUE(vlt::report::test::decodeBase64(parts[1].body) == test::readFile(pdf))
      << "the attachment differs from the PDF";
  EXPECT_EQ(test::pdfPages(pdf), 3);
}

TEST_F(ReportEmail, AReportWithoutPresetRecipientLeavesItToTheUser) {
  // The change-order documents' options take no MM recipient: a run that
  // names no addressee of its own lets the user fill one in.
  std::string shownTo = "not shown";
  drive(previewer("Email Report (pdf)"), procedure({}, report("PrintChangeOrder")),
        [&](const vlt::ui::WindowSnapshot& window) {
          // Inside the lambda a failed assertion leaves only the lambda, not the test, so the
          // window would then still be open when the loop goes on.
          ASSERT_EQ(window.title, "E-mail Report");
          shownTo = must(driver_.control("?ToAddress")).text;
          must(driver_.type("?ToAddress", "architect@design.example"));
          must(driver_.type("?Subject", "Change order 7"));
          must(driver_.press("Send"));
        });
  EXPECT_EQ(shownTo, "");
  const std::vector<vlt::report::test::SunkMail> mails = sink_.mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].recipients, std::vector<std::string>{"<architect@design.example>"});
  EXPECT_NE(mails[0].data.find("\r\nSubject: Change order 7\r\n"), std::string::npos);
}

TEST_F(ReportEmail, AFailureIsShownAndTheReportEnds) {
  // SetUp has just written this file; taking it away leaves the session without a mail server.
  fs::remove(company() / "Email.ini");
  const Seen seen = drive(previewer("Email Report (pdf)"), procedure({}, report()));
  ASSERT_EQ(seen.notices.size(), 1u);
  EXPECT_TRUE(seen.notices[0].starts_with("E-mail Report: The report could not be e-mailed.\nno mail server is set up"))
      << seen.notices[0];
  EXPECT_TRUE(sink_.mails().empty());
  // The PDF is made before the mail is tried, so it remains for the user although the sending
  // failed.
  EXPECT_TRUE(fs::exists(company() / "Job Listing.pdf"));
  EXPECT_EQ(result_.globalResponse, 1);
}

// ---- the run's requests, export and clean-up ------------------------------------

using ReportRequests = TailFixture;

TEST_F(ReportRequests, EndWithTheRunSoTheNextReportInheritsNone) {
  test::SampleReport first = report();
  first.description = {"Jobs: All", "", "Dates: 01/01/26 to 12/31/26"};
  drive(previewer("Export This Report"), procedure({}, first));
  // result_ was taken while the run was still going; the state read further down shows what is
  // left afterwards.
  EXPECT_EQ(result_.EXPORTME, 1);  // the tail saw the request...
  ASSERT_TRUE(fs::exists(company() / "Report Export.txt"));
  // Without this the last check would find the first report's file and not one made by the second.
  fs::remove(company() / "Report Export.txt");

  ReportOutput after;
  // The state is read in a run of its own, in the same session, because that is where the next
  // report would look for it.
  must(driver_.start([&] { after = reportOutput(); }));
  must(driver_.wait());
  EXPECT_EQ(after.EXPORTME, 0);  // ...and the run ended it
  EXPECT_EQ(after.EMAILME, 0);
  EXPECT_EQ(after.PDFRequested, 0);
  EXPECT_TRUE(after.RXQUEUE.empty());

  const Seen second = drive({}, procedure({}, report("PrintBudget")));
  EXPECT_TRUE(second.conversation.empty());
  EXPECT_FALSE(fs::exists(company() / "Report Export.txt"));
}

// Two things limit the definition lines. Each report takes only its first 12, 9 or 6 lines, and
// blank ones among them are dropped but still counted. The job listing takes nine: two blanks fall
// out, which leaves the two texts and 5 to 9.
TEST_F(ReportRequests, TheExportListsTheRowsThenTheReportsCountOfTheDefinitionsLines) {
  struct Case {
    const char* procedure;
    const char* parameters;  // after "Report Parameters:"
  };
  const Case cases[] = {
      {"PrintCostvsBudget", "Jobs: J0001 to J0003\r\nDates: All\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n"},
      {"PrintJobListing", "Jobs: J0001 to J0003\r\nDates: All\r\n5\r\n6\r\n7\r\n8\r\n9\r\n"},
      {"PrintJobTotalsByClass", "Jobs: J0001 to J0003\r\nDates: All\r\n5\r\n6\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.procedure);
    test::SampleReport sample = report(c.procedure, 3, 3);
    // The trailing blanks of the first line must be gone in the file, and the line made of blanks
    // counts as empty like the one before it.
    sample.description = {"Jobs: J0001 to J0003   ", "", "   ", "Dates: All", "5", "6", "7", "8", "9", "10", "11",
                          "12", "line 13 is not exported", "nor 14"};
    // All cases run in one test, so the opens of the previous round have to be cleared for the
    // comparison at the end.
    vlt::kits::clearRecordedOpens();
    drive(previewer("Export This Report"), procedure({}, sample));
    // Every round writes to the same name. An exact match shows that the file was replaced, not
    // added to, and that a formula in a row was quoted.
    EXPECT_EQ(test::readFile(company() / "Report Export.txt"),
              std::string("J0001\t'=HYPERLINK(\"http://example.com\")\r\n"
                          "J0002\tSample line\r\nJ0003\tSample line\r\n"
                          "\r\nReport Parameters:\r\n") +
                  c.parameters);
    EXPECT_EQ(vlt::kits::recordedOpens(), std::vector<fs::path>{company() / "Report Export.txt"});
  }
}

// Rows are collected only where an export can follow: a long listing printed
// straight to paper or to a batch's PDF need not hold a row for every line.
TEST_F(ReportRequests, OnlyARunThatCanExportCollectsItsRows) {
  // Prints directly but with the export already requested, so the rows are needed although no
  // previewer with an export button appears.
  Setting askedFirst = direct();
  askedFirst.exportme = 1;
  struct Case {
    const char* name;
    const char* procedure;
    Setting setting;
    bool wanted;
  };
  // Two conditions must both hold: the report has an export button at all, and the run either
  // shows the previewer or was asked for the export beforehand. The job status report fails the
  // first, the direct and the batch run fail the second.
  const Case cases[] = {
      {"Previewed", "PrintJobListing", {}, true},
      {"PrintedDirectly", "PrintJobListing", direct(), false},
      {"ExportAskedBeforeAPrintedRun", "PrintJobListing", askedFirst, true},
      {"PreviewedWithoutAnExport", "PrintJobStatus", {}, false},
      {"PreviewedInABatchThatShowsNothing", "PrintBudget", batch(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drive({}, procedure(c.setting, report(c.procedure, 3, 3)));
    EXPECT_EQ(result_.exportRowsWanted, c.wanted);
  }
}

// A report whose rows are a sheet of their own (its formulas, its legend)
// exports them alone, its own formulas live.
TEST_F(ReportRequests, ASheetOfItsOwnExportsItsRowsAloneWithItsFormulasLive) {
  test::SampleReport sample = report("PrintJCBonding", 2, 2);
  // The description is given on purpose: the expected file has no parameter lines, so this report
  // must leave them out.
  sample.description = {"Jobs: All"};
  // The row's formula is marked as the report's own, so it is written without the apostrophe that
  // other reports' rows get.
  sample.ownFormula = true;
  drive(previewer("Export This Report"), procedure({}, sample));
  EXPECT_EQ(test::readFile(company() / "Report Export.txt"),
            "J0001\t=HYPERLINK(\"http://example.com\")\r\nJ0002\tSample line\r\n");
}

TEST_F(ReportRequests, APdfGoesWhereTheUserSaysAndOpensWhenAsked) {
  Script script = previewer("Generate PDF File");
  // Typed without folder and extension; the dialog completes it to the company folder and .pdf.
  script.pdfName = "Chosen Name";
  script.viewPdf = "Yes";
  drive(script, procedure({}, report()));
  const fs::path chosen = company() / "Chosen Name.pdf";
  EXPECT_EQ(result_.PDFFILENAME, chosen.string());
  EXPECT_EQ(result_.ViewCreatedPDF, 1);
  EXPECT_EQ(test::pdfPages(chosen), 3);
  EXPECT_FALSE(fs::exists(company() / "Job Listing.pdf"));
  // The answer Yes to "View PDF?" opens the file under the name the user chose, and only that one.
  EXPECT_EQ(vlt::kits::recordedOpens(), std::vector<fs::path>{chosen});
}

TEST_F(ReportRequests, AHaltRemovesTheRunFolder) {
  test::SampleReport sample = report();
  // Halfway through the 80 records, when the run folder is in use and the report is not yet
  // finished.
  sample.haltAtRecord = 40;
  // A halt makes the start itself fail, so this is the one run here that is expected not to
  // succeed.
  EXPECT_FALSE(driver_.start([&] { test::runSampleReport(sample); }).ok());
  EXPECT_EQ(test::haltMessage(driver_), "The sample report stops here.");
  // result_ is not filled after a halt, so the folder is asked of the sample helper instead.
  const fs::path folder = test::lastSampleRunFolder();
  // Needed for the next check: an empty path does not exist either, so that check would pass
  // without a folder ever having been made.
  EXPECT_FALSE(folder.empty());
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(fs::is_empty(printer()));
}

TEST_F(ReportRequests, APrintThatFailsIsReported) {
  const Seen seen = drive({}, [this] {
    reportOutput().GLO.PRINTPREVIEW = 0;
    // This folder is not there, so writing the print job fails. It is set inside the run because
    // the printer belongs to the session's state.
    reportOutput().printer.fileFolder = folder_.path() / "no such printer";
    test::runSampleReport(report());
  });
  ASSERT_EQ(seen.notices.size(), 1u);
  // The message is titled with the report as printed, never its procedure.
  EXPECT_TRUE(seen.notices[0].starts_with("Sample Job Listing: The report could not be printed.\n")) << seen.notices[0];
}

// ---- the progress window and the cancel questions --------------------------

using ReportProgress = TailFixture;

// The two captions belong to different moments: the first stands before any cycle, the second once
// the walk through the records has begun.
TEST_F(ReportProgress, TakesTheReportsOwnCaptionsAsItMovesOn) {
  test::SampleReport sample = report();
  sample.startTitle = "Initializing Data";
  sample.walkTitle = "Generating Income vs. Billing Report";
  driver_.holdTimers();
  must(driver_.start(procedure({}, sample)));
  EXPECT_EQ(driver_.top()->title, "Initializing Data");
  must(driver_.tick(1));
  EXPECT_EQ(driver_.top()->title, "Generating Income vs. Billing Report");
  // One cycle takes 25 of the 80 records, 31.25 percent, shown without decimals and padded to
  // three places.
  EXPECT_EQ(must(driver_.control("?PctText")).text, " 31% Completed");
  driver_.releaseTimers();
  for (must(driver_.wait()); !driver_.finished(); must(driver_.wait()))
    if (driver_.top() && driver_.top()->title.starts_with("Print Preview")) must(driver_.press("Close"));
}

// A report that counts its records puts "n of N records processed" on the
// percentage line, from before its first cycle, and their share on the bar.
TEST_F(ReportProgress, ACountingReportShowsTheRecordsProcessed) {
  driver_.holdTimers();
  must(driver_.start([] {
    // Works with the job directly, without the sample report, so the counts shown are exactly
    // those set here.
    vlt::Result<std::unique_ptr<ReportJob>> started = ReportJob::start(reportOptions("PrintJCDetail"));
    if (!started) throw std::runtime_error(started.error().message);
    ReportJob& job = **started;
    // Set before the first cycle, so the window starts with a count and not with a percentage.
    job.setProgressCount(0, 40);
    // Each call gives the window its turn and returns false when the run is to stop. While the
    // timers are held the job waits here until the test ticks.
    if (!job.nextCycle()) return;
    job.setProgressCount(10, 40);
    (void)job.nextCycle();
  }));
  // Finds the bar by its kind. If there is none, the text returned makes the failed comparison say
  // so.
  const auto bar = [this] {
    const vlt::ui::WindowSnapshot progress = *driver_.top();
    for (const vlt::ui::ControlSnapshot& control : progress.controls)
      if (control.kind == vlt::ui::ControlKind::Progress) return control.value;
    return std::string("no bar");
  };
  EXPECT_EQ(must(driver_.control("?PctText")).text, "0 of 40 records processed");
  EXPECT_EQ(bar(), "0");
  must(driver_.tick(1));
  EXPECT_EQ(must(driver_.control("?PctText")).text, "10 of 40 records processed");
  // 10 of 40 records are a quarter of the bar.
  EXPECT_EQ(bar(), "25");
  driver_.releaseTimers();
  must(driver_.wait());
  EXPECT_TRUE(driver_.finished());
}

TEST_F(ReportProgress, ShowsThePercentageAndAsksWithTheDisplayTexts) {
  driver_.holdTimers();
  must(driver_.start(procedure({}, report())));
  EXPECT_EQ(driver_.top()->title, "Generating Report");
  EXPECT_EQ(must(driver_.control("?PctText")).text, "  0% Completed");
  must(driver_.tick(1));
  // 25 of 80 records: 31 %, in three positions.
  EXPECT_EQ(must(driver_.control("?PctText")).text, " 31% Completed");

  must(driver_.press("Cancel"));
  test::Box sure = test::shownBox(driver_);
  EXPECT_EQ(sure.title, "Question");
  EXPECT_EQ(sure.text, "Are you sure you want to CANCEL this Report?");
  EXPECT_EQ(sure.icon, "question");
  EXPECT_EQ(sure.buttons, (std::vector<std::string>{"Yes", "No"}));
  // No is the default, so an accidental Enter does not end the report.
  EXPECT_EQ(sure.defaultButton, "No");
  must(driver_.answer("No"));  // the report goes on
  // The second cycle, after the refused cancel, brings the run to the two pages that the partial
  // preview shows below.
  must(driver_.tick(1));

  must(driver_.key("Esc"));
  must(driver_.answer("Yes"));
  test::Box partial = test::shownBox(driver_);
  EXPECT_EQ(partial.title, "Question");
  EXPECT_EQ(partial.text, "Report Cancellation Requested!\n\nPreview Report generated so far?");
  // Ignore is the third way out: the cancel is forgotten and the report runs to its end, as the
  // CancelIgnored case shows.
  EXPECT_EQ(partial.buttons, (std::vector<std::string>{"Yes", "No", "Ignore"}));
  EXPECT_EQ(partial.defaultButton, "No");
  must(driver_.answer("Yes"));
  EXPECT_EQ(must(driver_.control("?PageOf")).text, "Page 1 of 2");
  must(driver_.press("Close"));
  must(driver_.wait());
  EXPECT_TRUE(driver_.finished());
}

// The stored choice is a number: 1 fits the width, 2 the whole page, 0 is full size. Each run
// opens its own previewer, so one zoom is expected per run.
TEST_F(ReportProgress, TheUsersZoomChoiceOpensThePreviewer) {
  const std::pair<std::uint8_t, const char*> choices[] = {{1, "Page Width"}, {2, "Whole Page"}, {0, "100%"}};
  for (const auto& [choice, zoom] : choices) {
    Setting setting;
    setting.zoom = choice;
    const Seen seen = drive({}, procedure(setting, report()));
    // The cast makes the number readable; an 8-bit value would be printed as a character.
    EXPECT_EQ(seen.zooms, std::vector<std::string>{zoom}) << int(choice);
  }
}

TEST_F(ReportProgress, TheSettingsFileChangesTheTexts) {
  const fs::path program = folder_.path() / "program";
  fs::create_directories(program);
  std::ofstream(program / "cpcsrpts.ini") << "[Display Strings 2.0]\nProgWinTitlePrnt=Sending to the printer\n"
                                             "CancelAreYouSureText=Stop this report?\nButtonYesNo=&Stop|&Go on\n";
  LibraryOptions options;
  options.folder = program;
  // Must stay in scope for the whole run, since the texts come from its folder.
  LoadedLibrary library(options);
  Setting printing = direct();
  // Holds the report before its first cycle, so that Cancel comes when nothing has been opened
  // yet.
  driver_.holdTimers();
  must(driver_.start(procedure(printing, report("PrintBudget"))));
  EXPECT_EQ(driver_.top()->title, "Sending to the printer");
  must(driver_.press("Cancel"));
  test::Box sure = test::shownBox(driver_);
  EXPECT_EQ(sure.text, "Stop this report?");
  // The entry is split at the bar and the ampersands, which mark the access keys, are not part of
  // the captions. The second button stays the default under its new name.
  EXPECT_EQ(sure.buttons, (std::vector<std::string>{"Stop", "Go on"}));
  EXPECT_EQ(sure.defaultButton, "Go on");
  must(driver_.answer("Stop"));
  // Nothing was opened yet, so nothing prints.
  EXPECT_EQ(test::shownBox(driver_).text, "Nothing to Print.");
  // The button's caption comes from the built-in text, as the file changes only the Yes and No
  // pair.
  must(driver_.answer("Ok"));
  ASSERT_TRUE(driver_.finished());
  EXPECT_EQ(printedPages(), 0);
}

}  // namespace
}  // namespace vltjc
