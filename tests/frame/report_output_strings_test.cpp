// The reports' display texts from "CPCSRPTS.INI", the names of page files,
// the options record of each report and the nothing-to-print texts.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "frame/frame.h"
#include "frame/report_output.h"
#include "frame/report_output_options.h"
#include "frame/report_output_tail.h"
#include "frame_support.h"
#include "platform/runtime/datetime.h"
#include "support/driver.h"
#include "support/report_fixture.h"

namespace vltjc {
namespace {

namespace fs = std::filesystem;
using vlt::testing::must;

class DisplayStrings : public test::FrameTest {
 protected:
  // The fixture's temporary folder plays the program folder, but only in tests that load a library
  // with it.
  fs::path program() const { return folder_.path(); }

  // The texts as a report started now would read them.
  ReportDisplayStrings load(std::string_view iniFile) {
    // The texts are copied out inside the same run that loads them. No window opens, so the run is
    // over when start() returns and the local it fills is still there.
    ReportDisplayStrings read;
    must(driver_.start([&] {
      LoadReportDisplayStrings(iniFile, "For ABC", "Preview", "Do you wish to PREVIEW this Report?");
      read = reportOutput().strings;
    }));
    return read;
  }

  vlt::ui::Driver driver_;
};

// The names match without regard to case: the file, the section and the keys are written
// differently from what the code asks for and are still found. The ButtonOk entry stands in
// another section and must be ignored.
TEST_F(DisplayStrings, ComeFromTheProgramFoldersFileWithDefaultsForTheRest) {
  // The two long values show the limits of the texts: 100 characters are cut to 63 for the one and
  // 150 to 127 for the other.
  const std::string long100(100, 'x');
  const std::string long150(150, 'y');
  std::ofstream(program() / "Cpcsrpts.INI") << "[Other]\nButtonOk=&Wrong\n"
                                            << "[display strings 2.0]\n"
                                            << "nothingtoprvwtext=" << long100 << "\n"
                                            << "CancelPrvwPartialText=" << long150 << "\n"
                                            << "ProgWinTitlePrvw=Report in the Making\n"
                                            << "AskPrvwDialogTitle=Look first?\n";
  LibraryOptions options;
  options.folder = program();
  // The settings are looked up in this library's folder while the object is in scope, so it must
  // outlive the call to load.
  LoadedLibrary library(options);

  // The blanks around the name are trimmed before the file is looked for.
  const ReportDisplayStrings read = load("  CPCSRPTS.INI  ");
  EXPECT_EQ(read.ProgWinTitlePrvw.str(), "Report in the Making");
  EXPECT_EQ(read.NothingToPrvwText.str(), long100.substr(0, 63));
  EXPECT_EQ(read.CancelPrvwPartialText.str(), long150.substr(0, 127));
  // The caller passed "Preview" for this title. The file's entry wins over the caller's text, just
  // as it wins over a built-in one.
  EXPECT_EQ(read.AskPrvwDialogTitle.str(), "Look first?");
  // Missing entries: the built-in texts, and the caller's for its own three.
  EXPECT_EQ(read.ButtonOk.str(), "&Ok");
  EXPECT_EQ(read.ButtonYesNoIgnore.str(), "&Yes|&No|&Ignore");
  EXPECT_EQ(read.CancelAreYouSureText.str(), "Are you sure you want to CANCEL this Report?");
  // The file has no entries for these two, so they fall back to what load() passed in, not to
  // built-in texts.
  EXPECT_EQ(read.ProgWinUsrText.str(), "For ABC");
  EXPECT_EQ(read.AskPrvwDialogText.str(), "Do you wish to PREVIEW this Report?");
}

// A name of nothing but blanks is not an error; the same section is then read from WIN.INI in the
// program folder.
TEST_F(DisplayStrings, ABlankNameReadsWinIni) {
  std::ofstream(program() / "WIN.INI") << "[DISPLAY STRINGS 2.0]\nButtonOk=&Fine\n";
  LibraryOptions options;
  options.folder = program();
  LoadedLibrary library(options);
  EXPECT_EQ(load("   ").ButtonOk.str(), "&Fine");
}

// The file exists and has the entry, but no library is loaded, so its folder is not consulted and
// the default stands.
TEST_F(DisplayStrings, WithoutTheLibraryEveryTextIsItsDefault) {
  std::ofstream(program() / "CPCSRPTS.INI") << "[DISPLAY STRINGS 2.0]\nNothingToPrntText=Not this\n";
  const ReportDisplayStrings read = load("CPCSRPTS.INI");
  EXPECT_EQ(read.NothingToPrntText.str(), "Nothing to Print.");
  // The bars are kept in the stored text as they are.
  EXPECT_EQ(read.NoDfltPrtrText.str(),
            "Warning:  No DEFAULT Printer Driver Found!||Printing may not occur correctly (or at all)|without a "
            "Default printer assigned.||Use CONTROL PANEL (PRINTERS) to set a|printer as your Default.||Continue "
            "with report anyway?");
}

class PageFileNames : public test::FrameTest {};

// The clock gives the first four digits and the page number the rest. Clock 12345 leaves 2345 and
// page 7 becomes 0007, hence 23450007. A short clock such as 123 is padded to 0123. Page 10000
// needs five digits and gets them; the number is padded to four places but not cut to four.
TEST_F(PageFileNames, TakeTheClocksLastFourDigitsAndTheNumberInFourOrMore) {
  const struct {
    int clock;
    int page;
    const char* name;
  } cases[] = {{12345, 7, "23450007.wmf"}, {123, 1, "01230001.wmf"}, {8639999, 9999, "99999999.wmf"},
               {123, 10000, "012310000.wmf"}};
  for (const auto& c : cases) {
    // The clock is fixed for one case at a time, as the expected name depends on it, and goes back
    // when the loop body ends.
    vlt::ScopedClock clock(vlt::date(3, 2, 2026), c.clock);
    const vlt::Result<fs::path> made = NextPageFileName(folder_.path(), c.page);
    ASSERT_TRUE(made.ok()) << made.error().message;
    EXPECT_EQ(*made, folder_.path() / c.name);
    // The call does more than work out a name: it also creates the file, empty, for the page to be
    // written into.
    EXPECT_TRUE(fs::is_regular_file(*made));
    EXPECT_EQ(fs::file_size(*made), 0u);
  }
}

// Names repeat when the clock's last four digits do, so a file from an earlier run may be in the
// way. An ordinary file is emptied and used again.
TEST_F(PageFileNames, EmptyAnOldPageButNeverFollowALink) {
  vlt::ScopedClock clock(vlt::date(3, 2, 2026), 12345);
  std::ofstream(folder_.path() / "23450001.wmf") << "an earlier run's page";
  ASSERT_TRUE(NextPageFileName(folder_.path(), 1).ok());
  EXPECT_EQ(fs::file_size(folder_.path() / "23450001.wmf"), 0u);

  const fs::path victim = folder_.path() / "victim.txt";
  std::ofstream(victim) << "keep me";
  // Opening the page through this link would empty the file it points to. The call must fail
  // instead, with the target's content untouched.
  fs::create_symlink(victim, folder_.path() / "23450002.wmf");
  const vlt::Result<fs::path> made = NextPageFileName(folder_.path(), 2);
  EXPECT_FALSE(made.ok());
  EXPECT_EQ(test::readFile(victim), "keep me");
}

TEST_F(PageFileNames, AreOnlyTheOwnersToRead) {
  vlt::ScopedClock clock(vlt::date(3, 2, 2026), 12345);
  const fs::path made = NextPageFileName(folder_.path(), 3).value();
  struct stat info {};
  // An assertion that stops the test, because info starts zeroed: after a failed stat the mode
  // would be 0 and the check below would pass without having looked at anything.
  ASSERT_EQ(::stat(made.c_str(), &info), 0);
  // The octal mask 077 picks the permission bits of group and others. A mode of 0600 gives 0,
  // while 0644 would leave 044.
  EXPECT_EQ(info.st_mode & 077, 0u);
}

// A sample of reports that differ in their options. The tail decides by these values which
// buttons, notices and batch behaviour a run gets, so a changed entry here changes what users see
// for that report.
TEST(ReportOptionsTable, GivesEachReportItsChoices) {
  const struct {
    const char* report;
    ExportButton exportButton;
    const char* emailTip;
    EmptyNotice notice;
    BatchHandling batch;
    bool recipient;
    PdfOffer offer;
    // True unless a row says otherwise; only the job-closing test does, the report whose PDF is
    // offered for e-mail alone.
    bool unattended = true;
  } cases[] = {
      {"PrintJobListing", ExportButton::Report, "Email Report (pdf)", EmptyNotice::RecordCount, BatchHandling::None,
       true, PdfOffer::ButtonAndDialog},
      {"PrintCostvsBudget", ExportButton::Report, "Email Report (pdf)", EmptyNotice::RecordCount,
       BatchHandling::Full, true, PdfOffer::ButtonAndDialog},
      {"PrintJobStatus", ExportButton::None, "Email Report (pdf)", EmptyNotice::RecordCount, BatchHandling::Full,
       true, PdfOffer::ButtonAndDialog},
      {"PrintBudgetRevision", ExportButton::Report, "Email Report", EmptyNotice::RecordCount, BatchHandling::Full,
       true, PdfOffer::ButtonAndDialog},
      {"PrintChangeOrderG701", ExportButton::Invoice, "Email Report (pdf)", EmptyNotice::RecordCount,
       BatchHandling::None, false, PdfOffer::ButtonAndDialog},
      {"PrintJobCloseTest", ExportButton::None, "Email Report (pdf)", EmptyNotice::DisplayTexts, BatchHandling::None,
       true, PdfOffer::EmailOnly, false},
      {"PrintChangeOrder", ExportButton::Invoice, "Email Report (pdf)", EmptyNotice::RecordCount,
       BatchHandling::None, false, PdfOffer::ButtonAndDialog},
      {"PrintEquipmentUsageByJob", ExportButton::Report, "Email Report (pdf)", EmptyNotice::DisplayTexts,
       BatchHandling::PdfOnly, false, PdfOffer::ButtonAndDialog},
      {"PrintJCDetail", ExportButton::Report, "Email Report (pdf)", EmptyNotice::DisplayTexts, BatchHandling::Full,
       true, PdfOffer::ButtonAndDialog},
      // The custom work-in-progress listing takes part in batch runs as the standard one does.
      {"PrintJCWIPTorva", ExportButton::None, "Email Report (pdf)", EmptyNotice::RecordCount, BatchHandling::Full,
       true, PdfOffer::ButtonAndDialog},
  };
  for (const auto& c : cases) {
    const ReportOptions options = reportOptions(c.report);
    EXPECT_EQ(options.procedure, c.report);
    EXPECT_EQ(options.exportButton, c.exportButton) << c.report;
    EXPECT_EQ(options.emailTip, c.emailTip) << c.report;
    EXPECT_EQ(options.emptyNotice, c.notice) << c.report;
    EXPECT_EQ(options.batch, c.batch) << c.report;
    EXPECT_EQ(options.emailRecipient, c.recipient) << c.report;
    EXPECT_EQ(options.pdfOffer, c.offer) << c.report;
    EXPECT_EQ(options.unattended, c.unattended) << c.report;
  }
  // An unknown procedure throws instead of getting default options, so a report missing from the
  // table is noticed at its first run.
  EXPECT_THROW(reportOptions("PrintSomethingElse"), std::invalid_argument);
  EXPECT_EQ(exportButtonTip(ExportButton::Invoice), "Export This Invoice");
}

// The number is the count of the primary file's records, not of those printed. Zero, one and two
// have wordings of their own, and larger counts are put into the sentence.
TEST(NothingToPrint, CountsTheRecordsTheLimitsExcluded) {
  EXPECT_EQ(nothingToPrintText(0), "The primary file has no records!");
  EXPECT_EQ(nothingToPrintText(1), "Your Limits have excluded the one record!");
  EXPECT_EQ(nothingToPrintText(2), "Your Limits have excluded both records!");
  EXPECT_EQ(nothingToPrintText(57), "Your Limits have excluded all 57 records!");
}

}  // namespace
}  // namespace vltjc
