// Printing through the spooler's client, run with an argument vector, and
// the file printer that keeps what it would have printed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "cost_listing.h"
#include "platform/report/page_file.h"
#include "platform/report/printer.h"
#include "platform/runtime/datetime.h"
#include "report_checks.h"

namespace vlt::report::test {
namespace {

namespace fs = std::filesystem;

class PrinterTest : public ::testing::Test {
 protected:
  // Makes real page files for the tests to print. The members are initialised before this body
  // runs, so the clock is already fixed when the listing is made. EXPECT is used because ASSERT
  // returns from the function, which a constructor does not allow.
  PrinterTest() {
    CostListing listing(pages_.path());
    EXPECT_TRUE(listing.run(sampleLines(2, 2, 12)).ok());
    files_ = listing.report().pageFiles();
  }

  // A stand-in for lp: a script that keeps its arguments and the file it
  // was given, says `message` and ends with `exitCode`.
  std::string fakeLp(int exitCode, const std::string& message = {}) {
    // The script copies its last argument, the PDF, because printPages removes the interim file
    // before a test could look at it. The message goes between single quotes in the script, so it
    // must not contain one.
    fs::path script = work_.path() / "lp";
    writeFile(script, "#!/bin/sh\n"
                      "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + (work_.path() / "arguments").string() + "\"\n"
                      "for a in \"$@\"; do last=\"$a\"; done\n"
                      "cp \"$last\" \"" + (work_.path() / "printed.pdf").string() + "\"\n" +
                      (message.empty() ? "" : "echo '" + message + "' >&2\n") +
                      "exit " + std::to_string(exitCode) + "\n");
    // Without the execute permission the script could not be started as a program.
    fs::permissions(script, fs::perms::owner_all);
    return script.string();
  }

  // One argument to a line, so an argument containing a newline would count as two. If the script
  // has not run, the list is empty.
  std::vector<std::string> recordedArguments() {
    std::vector<std::string> lines;
    std::istringstream in(readFile(work_.path() / "arguments"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Declared before the folders, so it is set first and released last.
  vlt::ScopedClock clock_{vlt::date(12, 16, 2026), vlt::time(10, 30, 0)};
  RunFolder pages_ = RunFolder::create().value();
  RunFolder work_ = RunFolder::create().value();
  std::vector<fs::path> files_;
};

TEST_F(PrinterTest, HandsTheSpoolerThePdfWithCopiesAndTitleAsSeparateArguments) {
  PrinterSettings settings{"Office_Laser", {}, fakeLp(0)};
  // The title holds a semicolon, spaces and a variable. Had a shell seen the command line, it
  // would have been split or expanded; here it must arrive as one unchanged argument.
  PrintRequest request{"Costs; rm -rf $HOME", 3};
  Result<void> printed = printPages(settings, files_, request, work_.path());
  ASSERT_TRUE(printed.ok()) << printed.error().message;
  std::vector<std::string> arguments = recordedArguments();
  ASSERT_EQ(arguments.size(), 9u);
  // Everything but the last argument, which is the PDF's path and differs from run to run. Eight
  // fixed arguments and the path make the 9 counted above.
  EXPECT_EQ(std::vector<std::string>(arguments.begin(), arguments.end() - 1),
            (std::vector<std::string>{"-d", "Office_Laser", "-n", "3", "-o", "collate=true", "-t",
                                      "Costs; rm -rf $HOME"}));
  EXPECT_TRUE(fs::path(arguments.back()).is_absolute());
  EXPECT_EQ(pdfInfo(work_.path() / "printed.pdf")["Pages"], std::to_string(files_.size()));
  EXPECT_EQ(pdfInfo(work_.path() / "printed.pdf")["Title"], "Costs; rm -rf $HOME");
  EXPECT_FALSE(fs::exists(work_.path() / "print.pdf")) << "the interim PDF is removed";
}

TEST_F(PrinterTest, OneCopyToTheDefaultPrinterNeedsNoOptions) {
  PrinterSettings settings{"", {}, fakeLp(0)};
  ASSERT_TRUE(printPages(settings, files_, {"", 1}, work_.path()).ok());
  std::vector<std::string> arguments = recordedArguments();
  // Only -n, the count and the file: an empty printer name gives no -d, an empty title no -t, and
  // a single copy no collate option.
  ASSERT_EQ(arguments.size(), 3u);
  EXPECT_EQ(arguments[0], "-n");
  EXPECT_EQ(arguments[1], "1");
}

TEST_F(PrinterTest, SpoolerFailuresComeBackWithWhatTheProgramSaid) {
  // The message goes to the script's error output, so finding it in the result shows that this
  // stream is captured as well as the exit code.
  PrinterSettings failing{"Office_Laser", {}, fakeLp(1, "lp: The printer or class does not exist.")};
  Result<void> printed = printPages(failing, files_, {"Costs", 1}, work_.path());
  ASSERT_FALSE(printed.ok());
  EXPECT_NE(printed.error().message.find("exit code 1"), std::string::npos) << printed.error().message;
  EXPECT_NE(printed.error().message.find("The printer or class does not exist."), std::string::npos);

  // A program that cannot be started is reported in other words than one that ran and failed.
  PrinterSettings missing{"Office_Laser", {}, (work_.path() / "no-such-lp").string()};
  Result<void> notRun = printPages(missing, files_, {"Costs", 1}, work_.path());
  ASSERT_FALSE(notRun.ok());
  EXPECT_NE(notRun.error().message.find("cannot run"), std::string::npos) << notRun.error().message;
}

TEST_F(PrinterTest, RefusesPrinterNamesAndCopiesItCannotPassOnSafely) {
  std::string lp = fakeLp(0);
  // A leading dash could be taken for an option; a space, a slash and a newline are refused within
  // a name too.
  for (const char* name : {"-oraw", "Office Laser", "a/b", "lp\n-d"}) {
    Result<void> printed = printPages({name, {}, lp}, files_, {"Costs", 1}, work_.path());
    EXPECT_FALSE(printed.ok()) << name;
  }
  EXPECT_FALSE(printPages({"Office_Laser", {}, lp}, files_, {"Costs", 0}, work_.path()).ok());
  // Checked once after all the calls: the script would have left this file had any of them reached
  // it.
  EXPECT_FALSE(fs::exists(work_.path() / "arguments")) << "lp must not have run";
}

TEST_F(PrinterTest, AFilePrinterKeepsEachJobsPdfAndItsCopies) {
  RunFolder spool = RunFolder::create().value();
  // The folder in the second field turns on the file printer. The program named here does not
  // exist, so success shows that it was not needed.
  PrinterSettings settings{"Office_Laser", spool.path(), "lp-is-never-run"};
  ASSERT_TRUE(printPages(settings, files_, {"Job Cost Listing", 2}, work_.path()).ok());
  // A second job with the same title must get the next number and leave the first job's files
  // alone.
  ASSERT_TRUE(printPages(settings, files_, {"Job Cost Listing", 1}, work_.path()).ok());

  for (int job : {1, 2}) {
    fs::path pdf = spool.path() / fmt::format("print-{:04}.pdf", job);
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(pdfInfo(pdf)["Pages"], std::to_string(files_.size()));
    nlohmann::json ticket = nlohmann::json::parse(readFile(fs::path(pdf).replace_extension(".json")));
    // The first job asked for 2 copies and the second for 1. The count is kept in the ticket,
    // while the PDF holds the pages once.
    EXPECT_EQ(ticket["copies"], job == 1 ? 2 : 1);
    EXPECT_EQ(ticket["title"], "Job Cost Listing");
    EXPECT_EQ(ticket["printer"], "Office_Laser");
  }
}

}  // namespace
}  // namespace vlt::report::test
