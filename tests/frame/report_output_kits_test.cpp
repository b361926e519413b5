// What the output tail calls on: the previewer and its copies, the PDF kit,
// the shared utilities' export and the e-mailer's settings.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "frame_support.h"
#include "platform/kits/desktop_opener.h"
#include "platform/kits/pdf/report_to_pdf.h"
#include "platform/kits/preview/pdf_email_front.h"
#include "platform/kits/preview/print_preview.h"
#include "platform/report/page_file.h"
#include "platform/report/page_store.h"
#include "platform/report/report.h"
#include "platform/suite/report_export.h"
#include "support/driver.h"
#include "support/report_fixture.h"

namespace vltjc {
namespace {

namespace fs = std::filesystem;
using vlt::testing::must;
using namespace vlt::kits;

// A letter page is 816 pixels wide at zoom 100.
int pngWidth(const fs::path& png) {
  // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte type,
  // so the image width sits in bytes 16 to 19, highest byte first.
  const std::string bytes = test::readFile(png);
  // Below 24 bytes the width and height fields are not complete; such a file, an empty one
  // included, counts as width 0.
  if (bytes.size() < 24) return 0;
  int width = 0;
  // A width of 408 is stored as 0, 0, 1, 152 and comes out as 1 * 256 + 152. The cast matters
  // where plain char is signed: 152 would otherwise be read as -104.
  for (int i = 16; i < 20; ++i) width = width * 256 + static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
  return width;
}

// Looks only at the folder's direct entries. The previewer tests use the count to tell how many
// pages have been rendered so far.
int pngFiles(const fs::path& folder) {
  int count = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".png") ++count;
  return count;
}

// Base of the kit tests. Opened documents are recorded rather than handed to the desktop, so a
// test can compare recordedOpens() with the files it expects.
class KitTest : public test::FrameTest {
 protected:
  // The recorded opens are reached through free functions, not through the fixture, so the list is
  // emptied here to keep one test's files out of the next one's comparison.
  void SetUp() override {
    FrameTest::SetUp();
    setOpenerMode(OpenerMode::Record);
    clearRecordedOpens();
  }

  // Three pages (or `count`), one line each.
  std::vector<fs::path> threePages(vlt::report::ReportSetup setup = {}, int count = 3) {
    using namespace vlt::report;
    // The report works in the fixture's run folder, so the returned page files are usable for as
    // long as run_ lives.
    Report report(setup, run_.path());
    Band detail("detail", 300);
    detail.add(Control::text("line", {0, 0, 3000, 250}, "A line of the kit sample"));
    report.addBand(std::move(detail));
    // newPage() comes between pages and not after the last one: with a count of 3 it is called
    // twice, which gives exactly three pages.
    for (int page = 1; page <= count; ++page) {
      report.print("detail");
      if (page < count) report.newPage();
    }
    // This check does not stop the helper; after a failed finish the page list is still returned
    // and the calling test goes on.
    EXPECT_TRUE(report.finish().ok());
    return report.pageFiles();
  }

  // Declared before driver_, so it is destroyed after it: the folder with the pages outlasts the
  // session that may be showing them.
  vlt::report::RunFolder run_ = vlt::report::RunFolder::create().value();
  vlt::ui::Driver driver_;
};

// ---- the previewer -----------------------------------------------------------

class Previewer : public KitTest {
 protected:
  // The two extra buttons carry pointers to email_ and pdf_, so a press is seen in the fixture
  // itself. The tip in the middle is the name by which the tests press the button.
  PreviewRequest request() {
    PreviewRequest made;
    made.pages = threePages();
    made.workFolder = run_.path();
    made.title = "Kit Sample";
    made.buttons = {{"eml.ico", "Email Report (pdf)", &email_}, {"pdf.ico", "Generate PDF File", &pdf_}};
    return made;
  }

  // The request is captured by value because start() returns with the previewer still on screen,
  // after this function's argument may be gone. printed_ gets its value only when the previewer
  // closes.
  void open(const PreviewRequest& given) {
    must(driver_.start([this, given] { printed_ = PRINTPREVIEW(given); }));
  }

  std::string pageOf() { return must(driver_.control("?PageOf")).text; }

  std::uint8_t email_ = 0;
  std::uint8_t pdf_ = 0;
  // Neither 0 nor 1, the two results the tests expect, so a previewer that has not returned cannot
  // pass for one that was closed.
  int printed_ = -1;
};

// The number of PNG files in the run folder shows the lazy rendering: one after opening, two after
// Next, three after End. Going Home adds none.
TEST_F(Previewer, ShowsOnePageAtATimeAndRendersItWhenShown) {
  open(request());
  EXPECT_EQ(driver_.top()->title, "Print Preview - Kit Sample");
  EXPECT_EQ(pageOf(), "Page 1 of 3");
  EXPECT_EQ(pngFiles(run_.path()), 1);
  // On the first page there is nothing to go back to, so both backward buttons are off; on the
  // last page Next is off in the same way.
  EXPECT_FALSE(must(driver_.control("Previous")).enabled);
  EXPECT_FALSE(must(driver_.control("First")).enabled);

  must(driver_.press("Next"));
  EXPECT_EQ(pageOf(), "Page 2 of 3");
  EXPECT_EQ(pngFiles(run_.path()), 2);
  must(driver_.key("End"));
  EXPECT_EQ(pageOf(), "Page 3 of 3");
  EXPECT_FALSE(must(driver_.control("Next")).enabled);
  must(driver_.key("Home"));
  EXPECT_EQ(pageOf(), "Page 1 of 3");
  EXPECT_EQ(pngFiles(run_.path()), 3);  // page 1 again came from before

  // The icon of the page control is the path of the rendered image. At 50% a letter page is 816 /
  // 2 = 408 pixels wide, so the page must have been rendered again for the new zoom.
  must(driver_.choose("?Zoom", "50%"));
  const std::string shown = must(driver_.control("?Page")).icon;
  EXPECT_EQ(pngWidth(shown), 408) << shown;
  must(driver_.press("Close"));
  EXPECT_TRUE(driver_.finished());
  // Close returns 0, which means no print was asked for, and leaves both button flags alone.
  EXPECT_EQ(printed_, 0);
  EXPECT_EQ(email_ + pdf_, 0);
}

// The zoom option sets the previewer's first zoom; choosing another entry afterwards replaces it.
TEST_F(Previewer, TheZoomOptionFitsThePageToTheViewer) {
  PreviewRequest fitted = request();
  fitted.zoomOption = kZoomPageWidth;
  open(fitted);
  EXPECT_EQ(must(driver_.control("?Zoom")).value, "Page Width");
  const int width = pngWidth(must(driver_.control("?Page")).icon);
  // Rounding may cost a few pixels, so the width may fall up to 9 short of the viewer but may not
  // exceed it.
  EXPECT_LE(width, kViewerWidth);
  EXPECT_GT(width, kViewerWidth - 10);
  // Letter at zoom 100 is 816 by 1056 pixels, so the fitted width is 816 * height / 1056. The
  // division rounds down, and the added 1 turns the strict comparison into "at most". A viewer 528
  // high, for example, would allow a width of up to 408.
  must(driver_.choose("?Zoom", "Whole Page"));
  // A letter page is taller than wide: its height fills the viewer.
  EXPECT_LT(pngWidth(must(driver_.control("?Page")).icon), 816 * kViewerHeight / 1056 + 1);
  must(driver_.close());
}

// An extra button closes the previewer and sets its own flag to 1, but the return value stays 0.
// Print closes it with 1 and touches no flag. The caller tells the outcomes apart by looking at
// both.
TEST_F(Previewer, AnExtraButtonSetsItsFlagAndPrintAsksThePrint) {
  open(request());
  must(driver_.press("Generate PDF File"));
  EXPECT_TRUE(driver_.finished());
  EXPECT_EQ(pdf_, 1);
  EXPECT_EQ(email_, 0);
  EXPECT_EQ(printed_, 0);

  // The test clears the flag itself before the second round, otherwise the 1 from the first press
  // would still be there at the final check.
  pdf_ = 0;
  open(request());
  EXPECT_EQ(must(driver_.control("Email Report (pdf)")).icon, "eml.ico");
  must(driver_.press("Print"));
  EXPECT_EQ(printed_, 1);
  EXPECT_EQ(pdf_ + email_, 0);
}

TEST_F(Previewer, APageThatCannotBeReadSaysWhy) {
  // The limit must be 0 while the pages are produced and is put back straight afterwards, because
  // it is set through a free function and would otherwise stay in force for later tests.
  vlt::report::detail::setHeldBytesPerRun(0);  // the pages on disk, where one can be damaged
  PreviewRequest broken = request();
  vlt::report::detail::setHeldBytesPerRun(vlt::report::detail::kHeldBytesPerRun);
  // Opening the stream truncates the file, so the whole second page is replaced by text that is no
  // page.
  std::ofstream(broken.pages[1]) << "not a page";
  open(broken);
  // The damage goes unnoticed while page 1 is showing: a page is read when it is shown, not when
  // the previewer opens.
  EXPECT_FALSE(must(driver_.control("?Problem")).visible);
  must(driver_.press("Next"));
  const vlt::ui::ControlSnapshot problem = must(driver_.control("?Problem"));
  EXPECT_TRUE(problem.visible);
  EXPECT_NE(problem.text.find(broken.pages[1].string()), std::string::npos) << problem.text;
  // The image is cleared as well, so the picture of page 1 does not stay on screen under the
  // message about page 2.
  EXPECT_EQ(must(driver_.control("?Page")).icon, "");
  must(driver_.press("Next"));
  // The problem belongs to one page only; page 3 can be read, so moving on hides the message.
  EXPECT_FALSE(must(driver_.control("?Problem")).visible);
  must(driver_.close());
}

// Collated means whole sets one after the other, a b c a b c, not a a b b. The list is changed in
// place, and a count of 1 or less leaves it as it was.
TEST(HandleCopies, RepeatsThePageListCollated) {
  const std::vector<fs::path> one = {"a", "b", "c"};
  std::vector<fs::path> pages = one;
  HANDLECOPIES(pages, 3);
  EXPECT_EQ(pages, (std::vector<fs::path>{"a", "b", "c", "a", "b", "c", "a", "b", "c"}));
  for (int copies : {1, 0, -2}) {
    pages = one;
    HANDLECOPIES(pages, copies);
    EXPECT_EQ(pages, one) << copies;
  }
}

// ---- the PDF kit ---------------------------------------------------------------

class PdfKit : public KitTest {
 protected:
  fs::path target() const { return folder_.path() / "Kit Sample.pdf"; }
};

// The target already holds an earlier PDF. After the cancelled run its content must be unchanged,
// so the new document may not be written over it before it is complete.
TEST_F(PdfKit, CancellingStopsTheGenerationAndKeepsTheEarlierFile) {
  std::ofstream(target()) << "%PDF-1.4 the earlier PDF";
  const std::vector<fs::path> pages = threePages();
  // Starts as a failure with a text of its own, so the later comparison with the cancel message
  // can only succeed if Generate returned that error.
  vlt::Result<void> made = vlt::fail("not run");
  // With the timers held the generation moves only when the test ticks it. After one tick the
  // status names page 2 of 3, so there is still work left to cancel.
  driver_.holdTimers();
  // The run writes to locals by reference and is still going when start() returns, so the test
  // must bring it to its end before those locals go out of scope.
  must(driver_.start([&] {
    ReportToPdf pdf;
    pdf.Init(target());
    made = pdf.Generate(pages);
  }));
  EXPECT_EQ(driver_.top()->title, "Generating PDF: " + target().string());
  must(driver_.tick(1));
  EXPECT_EQ(must(driver_.control("?Status")).text, "Page 2 of 3");

  must(driver_.press("Cancel"));
  const test::Box asked = test::shownBox(driver_);
  EXPECT_EQ(asked.title, "Cancel PDF?");
  EXPECT_EQ(asked.text, "Do you wish to Cancel the PDF Generation?");
  EXPECT_EQ(asked.icon, "question");
  EXPECT_EQ(asked.buttons, (std::vector<std::string>{"Yes", "No"}));
  EXPECT_EQ(asked.defaultButton, "No");
  // No sends the user back to the running generation. That Esc can then raise the same question
  // shows the run was not ended by the first one.
  must(driver_.answer("No"));
  must(driver_.key("Esc"));  // Esc asks the same
  EXPECT_EQ(test::shownBox(driver_).title, "Cancel PDF?");
  must(driver_.answer("Yes"));
  EXPECT_TRUE(driver_.finished());
  ASSERT_FALSE(made.ok());
  EXPECT_EQ(made.error().message, vlt::report::kPdfCancelled);
  EXPECT_EQ(test::readFile(target()), "%PDF-1.4 the earlier PDF");
}

// In a session that shows its runs, as a browser's does, the window shows
// while the pages are written, without a tick asked for; its Cancel is taken
// at the next page and leaves no file behind.
TEST_F(PdfKit, ShownWhileItWritesAndCancelledLeavesNoFile) {
  // Two thousand pages keep the writing busy long enough for the window to be seen and its Cancel
  // pressed.
  const std::vector<fs::path> pages = threePages({}, 2000);
  vlt::Result<void> made = vlt::fail("not run");
  driver_.showRuns(std::chrono::milliseconds(100));
  must(driver_.start([&] {
    ReportToPdf pdf;
    pdf.Init(target());
    made = pdf.Generate(pages);
  }));
  ASSERT_EQ(driver_.top()->title, "Generating PDF: " + target().string());
  // Which page has been reached by now depends on the machine's speed, so only the beginning and
  // the end of the text are checked.
  const std::string status = must(driver_.control("?Status")).text;
  EXPECT_TRUE(status.starts_with("Page ") && status.ends_with(" of 2000")) << status;
  must(driver_.press("Cancel"));
  EXPECT_EQ(test::shownBox(driver_).title, "Cancel PDF?");
  must(driver_.answer("Yes"));
  // Yes does not end the run at once, so the test waits for it to come to the next page and stop
  // before it looks at the result.
  must(driver_.wait());
  EXPECT_TRUE(driver_.finished());
  ASSERT_FALSE(made.ok());
  EXPECT_EQ(made.error().message, vlt::report::kPdfCancelled);
  EXPECT_FALSE(fs::exists(target()));
  // A partial file might carry another name than the target, so the whole folder is searched for
  // PDFs.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path()))
    EXPECT_NE(entry.path().extension(), ".pdf") << "a partial file: " << entry.path();
}

TEST_F(PdfKit, WritesTheReportsPagesWithTheInformationGiven) {
  vlt::report::ReportSetup landscape;
  landscape.orientation = vlt::report::Orientation::Landscape;
  const std::vector<fs::path> pages = threePages(landscape);
  const fs::path forced = folder_.path() / "A4.pdf";
  must(driver_.start([&] {
    ReportToPdf pdf;
    pdf.Init(target());
    pdf.SetTitle("Kit Sample");
    // An empty author is left out of the document information instead of being stored as an empty
    // entry; the count of 0 below checks that.
    pdf.SetAuthor("");
    EXPECT_TRUE(pdf.Generate(pages).ok());
    // The same object makes both files. Reset drops the title and the target, so Init has to be
    // called again.
    pdf.Reset();
    pdf.Init(forced);
    // The forced paper replaces the size the pages were made for but not their orientation, which
    // still comes from the landscape report.
    pdf.SetPaper(ReportToPdf::kA4);
    pdf.SetRunAfter(true);
    EXPECT_TRUE(pdf.Generate(pages).ok());
  }));
  EXPECT_TRUE(driver_.finished());

  const auto own = test::pdfInfo(target());
  EXPECT_EQ(own.at("Pages"), "3");
  EXPECT_EQ(own.at("Title"), "Kit Sample");
  EXPECT_EQ(own.count("Author"), 0u);
  // Letter is 8.5 by 11 inches, at 72 points each 612 by 792; landscape puts 792 first. The 13
  // characters compared are just the size, without anything printed after it.
  EXPECT_EQ(own.at("Page size").substr(0, 13), "792 x 612 pts");  // the report's letter, landscape

  const auto a4 = test::pdfInfo(forced);
  EXPECT_EQ(a4.count("Title"), 0u);  // Reset forgot it
  EXPECT_NE(a4.at("Page size").find("(A4)"), std::string::npos) << a4.at("Page size");
  EXPECT_NE(a4.at("Page size").find("841.8"), std::string::npos) << "still landscape: " << a4.at("Page size");
  // The long side of A4, 297 mm, is 841.89 points. Finding it at position 0 means it is the width,
  // so the page is landscape.
  EXPECT_EQ(a4.at("Page size").find("841.8"), 0u) << a4.at("Page size");
  // SetRunAfter was called for the second file only, so the first one must not appear among the
  // opens.
  EXPECT_EQ(recordedOpens(), std::vector<fs::path>{forced});
}

// Generate is called directly from the test and not inside driver_.start, so there is no session
// to show a progress window in.
TEST_F(PdfKit, WithoutAUserSessionWritesWithoutAWindow) {
  ReportToPdf pdf;
  pdf.Init(target());
  ASSERT_TRUE(pdf.Generate(threePages()).ok());
  EXPECT_EQ(test::pdfPages(target()), 3);
}

// Wrong arguments are programming errors and throw, whereas a cancelled generation comes back as a
// failed result. The last call has neither a target nor pages, so it does not tell which of the
// two is refused first.
TEST_F(PdfKit, RefusesWhatIsNoPaperOrNoFile) {
  ReportToPdf pdf;
  EXPECT_THROW(pdf.SetPaper(7), std::invalid_argument);
  EXPECT_THROW(pdf.SetPaper(ReportToPdf::kCustomPaper, 0, 11000), std::invalid_argument);
  EXPECT_THROW((void)pdf.Generate({}), std::logic_error);
}

// ---- the export --------------------------------------------------------------------

class Export : public KitTest {
 protected:
  vlt::ui::SessionOptions inCompany() {
    fs::create_directories(folder_.path() / "company");
    return {"ABC", folder_.path() / "company"};
  }
  // Built by each test through emplace, after the company folder has been made. The fixture's own
  // driver_ stays idle in these tests.
  std::optional<vlt::ui::Driver> companyDriver_;
};

TEST_F(Export, WritesTheRowsAsTextAndOpensThem) {
  companyDriver_.emplace(inCompany());
  // One row for each way a cell can begin: a formula and an @ get a leading apostrophe, so that a
  // spreadsheet takes them as text, while -12.50 is a plain number and keeps its minus unquoted.
  const std::vector<std::string> rows = {"Job\tNote", "J1\t=SUM(A1:A9)", "J2\t-12.50", "J3\t@risk"};
  vlt::Result<std::optional<fs::path>> exported = vlt::fail("not run");
  must(companyDriver_->start([&] { exported = vlt::suite::REPORTEXPORT(rows); }));
  EXPECT_EQ(companyDriver_->top()->title, "Export Report");
  EXPECT_EQ(must(companyDriver_->control("?FileName")).text, "Report Export.txt");
  must(companyDriver_->press("Save"));
  const fs::path file = folder_.path() / "company" / "Report Export.txt";
  ASSERT_TRUE(exported.ok());
  EXPECT_EQ(exported.value(), file);
  EXPECT_EQ(test::readFile(file), "Job\tNote\r\nJ1\t'=SUM(A1:A9)\r\nJ2\t-12.50\r\nJ3\t'@risk\r\n");
  EXPECT_EQ(recordedOpens(), std::vector<fs::path>{file});
}

// Cancelling the dialog is a success without a file, an empty optional, and shows no message. A
// file that cannot be written is a failed result, shown to the user first.
TEST_F(Export, ACancelledDialogWritesNothingAndAFailureIsShown) {
  companyDriver_.emplace(inCompany());
  vlt::Result<std::optional<fs::path>> exported = vlt::fail("not run");
  must(companyDriver_->start([&] { exported = vlt::suite::REPORTEXPORT(std::vector<std::string>{"J1"}); }));
  must(companyDriver_->press("Cancel"));
  ASSERT_TRUE(exported.ok());
  EXPECT_FALSE(exported.value().has_value());
  EXPECT_TRUE(fs::is_empty(folder_.path() / "company"));

  must(companyDriver_->start([&] { exported = vlt::suite::REPORTEXPORT(std::vector<std::string>{"J1"}); }));
  // The folder "missing" does not exist, so the file cannot be created there.
  must(companyDriver_->type("?FileName", (folder_.path() / "missing" / "x.txt").string()));
  must(companyDriver_->press("Save"));
  EXPECT_EQ(test::shownBox(*companyDriver_).title, "Export Report");
  must(companyDriver_->answer("OK"));
  EXPECT_FALSE(exported.ok());
  EXPECT_TRUE(recordedOpens().empty());
}

// ---- the e-mailer's settings ---------------------------------------------------

TEST_F(KitTest, MailSettingsComeFromTheCompanyAndGuardThePassword) {
  const fs::path file = folder_.path() / "email.INI";
  const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
  auto settingsWith = [&](const std::string& content, fs::perms perms) {
    std::ofstream(file, std::ios::trunc) << "[SMTP]\n" << content;
    fs::permissions(file, perms);
    return companyMailSettings(folder_.path());
  };

  const auto good = settingsWith("Server=mail.builder.example\nPort=587\nSecurity=STARTTLS\nUser=reports\n"
                                 "Password=s3cret\nFromAddress=reports@builder.example\nFromName=Job Cost\n",
                                 ownerOnly);
  ASSERT_TRUE(good.ok()) << good.error().message;
  EXPECT_EQ(good->server, "mail.builder.example");
  EXPECT_EQ(good->port, 587);
  EXPECT_EQ(good->security, vlt::email::Security::StartTls);
  EXPECT_EQ(good->password, "s3cret");
  EXPECT_EQ(good->fromName, "Job Cost");
  // The file has no entry for the timeout, so this is the built-in value.
  EXPECT_EQ(good->timeoutSeconds, 60);

  // Each refused file comes with a piece of text that the error message must contain, so the user
  // learns which entry to correct.
  const struct {
    std::string content;
    fs::perms perms;
    const char* complaint;
  } refused[] = {
      {"Port=25\n", fs::perms::owner_read, "Server"},
      {"Server=mail.example\nPort=seventy\n", fs::perms::owner_read, "Port"},
      {"Server=mail.example\nSecurity=ssl3\n", fs::perms::owner_read, "Security"},
      {"Server=mail.example\nPassword=s3cret\n", fs::perms::owner_read | fs::perms::group_read,
       "holds the mail password"},
  };
  for (const auto& c : refused) {
    const auto got = settingsWith(c.content, c.perms);
    ASSERT_FALSE(got.ok()) << c.complaint;
    EXPECT_NE(got.error().message.find(c.complaint), std::string::npos) << got.error().message;
    // A refusal may name the password entry but must not quote its value.
    EXPECT_EQ(got.error().message.find("s3cret"), std::string::npos);
  }
  // Without a password the file may be read by anyone.
  EXPECT_TRUE(settingsWith("Server=mail.example\n", fs::perms::owner_read | fs::perms::others_read).ok());
}

}  // namespace
}  // namespace vltjc
