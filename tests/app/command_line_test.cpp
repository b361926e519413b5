// What the host program says to a command line as a newcomer meets it: its
// version, a command it does not know, the definitions it lists, an option
// it refuses, the address it serves at, and the files it leaves for others
// sharing the company folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/exit_status.h"
#include "app/host_program.h"
#include "support/fault_harness.h"
#include "support/listed_definitions.h"

namespace vltjc::app {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Each case pins the exit code, how the output begins and a piece found anywhere in it. A wrong
// command must lead with its own name, so that the person sees the mistake before the long usage
// text.
TEST(CommandLine, TheVersionIsGivenAndAnUnknownCommandIsNamedBeforeTheUsage) {
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string startsWith;
    std::string holds;
  };
  // The misspelled command and the unknown option both exit with 2, while asking for the version
  // or the help is a success and exits with 0.
  const Case cases[] = {
      {{"--version"}, 0, "vltjc ", "."},
      {{"reprot", "demo"}, 2, "vltjc: unknown command \"reprot\"", "usage:"},
      {{"--frobnicate"}, 2, "vltjc: unknown command \"--frobnicate\"", "vltjc --version"},
      {{"help"}, 0, "vltjc - job cost", "vltjc --version"},
  };
  for (const Case& c : cases) {
    // The first argument names the case in a failure message, since the checks in the loop are
    // shared by all of them.
    SCOPED_TRACE(c.arguments.front());
    const vlt::ProgramRun ran = vlt::test::runHost(c.arguments);
    EXPECT_EQ(ran.exitCode, c.exitCode) << ran.output;
    EXPECT_THAT(ran.output, StartsWith(c.startsWith));
    EXPECT_THAT(ran.output, HasSubstr(c.holds));
  }
}

// The help's serve entry, its lines joined, reads as one whole sentence.
TEST(CommandLine, TheHelpsServeEntryIsASentence) {
  const std::string help = vlt::test::runHost({"help"}).output;
  // The entry runs from its own heading to the next line that begins with two spaces and the
  // program name. If serve were the last entry, end would be npos and substr would take the rest
  // of the text.
  const std::size_t start = help.find("  vltjc serve ");
  ASSERT_NE(start, std::string::npos) << help;
  const std::size_t end = help.find("\n  vltjc ", start + 1);
  std::string entry;
  // Starts after the heading line, drops line breaks and keeps one space of each run, so the
  // indent of a continued line becomes the gap between two words: "to", a break and six spaces,
  // then "a web" reads "to a web". Leading spaces go too, which lets the check below match from
  // the first letter.
  for (const char c : help.substr(help.find('\n', start), end - help.find('\n', start)))
    if (c != '\n' && !(c == ' ' && (entry.empty() || entry.back() == ' '))) entry += c;
  EXPECT_THAT(entry, StartsWith("serve the company's windows to a web browser"));
  EXPECT_THAT(entry, HasSubstr("Ctrl+C ends every session and stops the server."));
}

// The tests share one demo company and read it through company(), folder() and sql(). They write
// their own output under folder(), beside the company's data, so they do not depend on the order
// in which they run.
class CommandLineOnDemo : public vlt::test::HostDemoSuite<CommandLineOnDemo> {
 public:
  static constexpr std::string_view kFolderPrefix = "vlt-command-line";
  static std::vector<std::string> demoOptions() { return {"--jobs", "3"}; }

 protected:
  // Looks the ID up by kind and letter, so the tests do not fix a number that changes with the
  // demo's contents. The demo must hold at least one such definition, as front() needs a list that
  // is not empty.
  static std::string definitionOf(std::string_view kind, std::string_view letter) {
    return vlt::test::definitionsOf(VLTJC_PROGRAM, company(), kind, letter).front().limitId;
  }
  // Keeps the permission bits and drops the file type, so a regular file of mode 0100644 gives
  // 0644. A file that cannot be examined gives 07777, which matches none of the modes expected
  // below and so fails the comparison.
  static mode_t modeOf(const fs::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return 07777;
    return status.st_mode & 07777;
  }
};

// Saved definitions come first, then the universal ones; each line says
// which, so an ID is run the right way.
TEST_F(CommandLineOnDemo, ListsTheUniversalDefinitionsAfterTheSavedOnesEachMarkedAsSuch) {
  const std::vector<vlt::test::ListedDefinition> listed = vlt::test::listedDefinitions(VLTJC_PROGRAM, company());
  std::string universal;
  bool universalSeen = false;
  for (const vlt::test::ListedDefinition& definition : listed) {
    // Once a universal definition has been seen, a saved one after it is an error; the flag is
    // what turns the two groups into an order.
    if (definition.which == "saved") {
      EXPECT_FALSE(universalSeen) << definition.title << " comes after a universal definition";
      continue;
    }
    universalSeen = true;
    EXPECT_EQ(definition.kind, "Universal Job Report");
    universal += definition.limitId + "|" + definition.title + "\n";
  }
  // The text built from the listing has one "ID|title" line for each universal definition, in
  // listed order. Comparing it whole with the sorted query catches a missing definition, an extra
  // one, a changed title and a wrong order at once.
  EXPECT_EQ(universal, sql("SELECT LIMITID || '|' || trim(ReportTitle) FROM APLimits "
                           "WHERE trim(REPORT) = 'Universal Job Report' ORDER BY LIMITID;"));

  // A listed universal ID is one --universal runs.
  const fs::path out = folder() / "universal";
  fs::create_directories(out);
  // Takes the ID 2 from the universal group, where the option --universal looks it up, and writes
  // into a folder of its own.
  const vlt::ProgramRun run =
      vlt::test::runHost({"report", company().string(), "--universal", "2", "--dir", out.string()});
  EXPECT_EQ(run.exitCode, kExitDone) << run.output;
}

// Every title of the demo's definitions is stored whole: the field holds 40
// characters, and a longer title would be cut mid-word.
TEST_F(CommandLineOnDemo, EveryDemoTitleIsStoredWhole) {
  // The titles as they were meant to be, saved and universal definitions alike. A title added to
  // the demo or reworded there has to be changed here as well.
  const std::set<std::string> intended = {
      "Cost vs Budget - All Jobs",
      "Cost vs Budget - Extended, First Jobs",
      "Cost vs Budget - Three Jobs, Second Year",
      "Cost vs Budget - Summary, Landscape",
      "Change Orders - Detail, All Jobs",
      "Change Orders - Summary by Billing Phase",
      "Complete - All Jobs",
      "Job Manager - Group Code Order",
      "WIP by Manager - All Jobs",
      "WIP by Manager - Second Year, Unposted",
      "Job Position - All Jobs, Extended",
      "Job Position - Group Summary, Landscape",
      "Job Status - All Jobs, with Notes",
      "Comparison - Detail, Extended",
      "Comparison - Summary, Landscape",
      "Budget Revision - First Jobs",
      "Job Budget Listing - All Jobs",
      "Budgeted Cost Codes - With Notes",
      "Blended - by Job Name, Unposted Costs",
      "Blended Summary - Second Year",
      "Open Jobs - Costs and Incomes, Overheads",
      "WIP Listing - by Class, Change Orders",
      "WIP Listing - MTD and YTD, Landscape",
      "Work in Progress - Custom Listing",
      "Network Diagram - Letter Landscape",
      "Early Start Bar Chart - Legal, From Date",
      "Late Start Bar Chart - Letter Portrait",
      "Cost vs Revenue - All Jobs",
      "Paid vs Unpaid Invoices - First Jobs",
      "Field Report Worksheet - First Jobs",
      "Financial Status - Short by Manager",
      "Financial Status - Long, Fiscal Cut-off",
      "Financial Status - Long Legal",
      "Financial Status - Short Modified",
      "Billings vs. Income - by Class, Unposted",
      "Cost vs. Billing - Every Job by Name",
      "Comprehensive - Five Jobs, Paid Out",
      "Detail Listing - First Three Jobs",
      "Summary Listing - All Jobs",
      "Detail by Employee - First Three Jobs",
      "Summary by Employee - All Jobs",
      "Revised Estimates - 10% Burden",
      "Estimated vs Actual - Page per Job",
      "Purchase Order Review - All Jobs",
      "Costs by Type - By Classification",
      "Labor Unit Prices - First Jobs",
      "Equipment Unit Prices - All Jobs",
      "Contract Totals - Year Ending This Month",
      "Code Listing - Every Dictionary in Full",
      "PO Review with Quantities - First Jobs",
      "User Defined - Commitments and Vendors",
      "Daily by Cost Code - Last Month",
      "Job Cost Sheet by Code - Three Jobs",
      "Job Cost Sheet (A/P) - First Jobs",
      "Complete Job Cost - All Jobs",
      "Trade Analysis - Insurance and Fees",
      "Job Profiles - First Jobs, Every Section",
      "Job Names - All Jobs",
      "Equipment Usage - Last Three Months",
      "Month-End Package",
      "Company Package",
  };
  std::set<std::string> listed;
  for (const vlt::test::ListedDefinition& definition : vlt::test::listedDefinitions(VLTJC_PROGRAM, company())) {
    // The length alone would not show a cut, since a title cut at 40 characters still passes this
    // check; the comparison with the intended titles below is what finds it.
    EXPECT_LE(definition.title.size(), 40u) << definition.title;
    listed.insert(definition.title);
  }
  // Sets compare without regard to order, and both a missing and an unexpected title fail. A title
  // that two definitions share counts once.
  EXPECT_EQ(listed, intended);
}

// A billing phase is named after its division or its change order, in a
// shorter field: its name is that one's first whole words, never cut mid-word.
TEST_F(CommandLineOnDemo, EveryBillingPhaseNameIsMadeOfWholeWords) {
  // Without any phases the query below would return nothing and the test would pass with nothing
  // checked.
  ASSERT_NE(first("SELECT count(*) FROM JCPhase;"), "0");
  // Selects the names that break the rule, so an empty result is a pass. A phase with a COID is
  // compared with that change order, one with COID 0 with the cost codes. The name must equal the
  // description or be followed in it by a space: "Site Work" fits "Site Work and Paving", but
  // "Site Wo" does not. Names that begin with "Division " are accepted as they are.
  EXPECT_EQ(sql("SELECT trim(p.Description) FROM JCPhase p WHERE NOT EXISTS ("
                "  SELECT 1 FROM JCCOH h WHERE p.COID > 0 AND h.COID = p.COID AND"
                "  (trim(h.Description) = trim(p.Description) OR trim(h.Description) LIKE trim(p.Description) || ' %'))"
                " AND NOT EXISTS (SELECT 1 FROM JCCode c WHERE p.COID = 0 AND"
                "  (trim(c.Description) = trim(p.Description) OR trim(c.Description) LIKE trim(p.Description) || ' %'))"
                " AND trim(p.Description) NOT LIKE 'Division %';"),
            "");
}

// Each case would name a usable command but for one misplaced or repeated option. The refusal has
// to come before any work is done, which the checks on the files at the end of the loop confirm.
TEST_F(CommandLineOnDemo, AnOptionThatDoesNotApplyOrIsGivenTwiceIsRefusedWithASentence) {
  const std::string dir = company().string();
  const std::string pdf = (folder() / "refused.pdf").string();
  // A real definition of a kind that takes no --job, so that the first case is refused for its
  // kind and not for an unknown ID.
  const std::string analysis = definitionOf("Analysis Report", "B");
  struct Case {
    std::vector<std::string> arguments;
    std::string sentence;
  };
  // Some repeats give the same value twice, as with --port 0, and others give two values, as with
  // --user. Both are refused, so it is the repetition that counts and not a conflict between the
  // values.
  const Case cases[] = {
      {{"report", dir, analysis, "--job", "100001", "--pdf", pdf},
       "--job goes with a \"Critical Path\" definition, which charts the job's schedule: the definition " + analysis +
           " is of the kind \"Analysis Report\""},
      {{"report", dir, analysis, "--pdf", pdf, "--pdf", pdf}, "--pdf given twice"},
      {{"report", dir, analysis, "--user", "ADM", "--user", "ACC", "--pdf", pdf}, "--user given twice"},
      {{"report", dir, "--list", "--list"}, "--list given twice"},
      {{"report", dir, "--list", analysis}, "report --list needs the company folder alone"},
      {{"report", dir, "--universal", "1", analysis}, "report --universal takes the company folder and no other"},
      {{"report", dir, "--universal", "1", "--universal", "2"}, "--universal given twice"},
      {{"document", dir, "owner", "1", "--user", "ADM", "--pdf", pdf, "--pdf", pdf}, "--pdf given twice"},
      {{"document", dir, "owner", "1", "--detail", "--detail", "--user", "ADM", "--pdf", pdf}, "--detail given twice"},
      {{"form", dir, "x.form", "--user", "ADM", "--key", "1", "--key", "2"}, "--key given twice"},
      {{"form", dir, "job_list.form", "--user", "ADM", "--key", "1", "--pdf", pdf}, "takes no --key or --combined"},
      {{"form", dir, "owner_change_order.form", "--user", "ADM", "--key", "1", "--combined", "--pdf", pdf},
       "--combined goes with a subcontract form"},
      {{"demo", (folder() / "second demo").string(), "--jobs", "2", "--jobs", "3"}, "--jobs given twice"},
      {{"serve", dir, "--port", "0", "--port", "0"}, "--port given twice"},
      {{"--page-images", folder().string(), "--page-images", folder().string(), "report", dir, analysis},
       "--page-images given twice"},
      {{"--check-layout", "--check-layout", "report", dir, analysis}, "--check-layout given twice"},
      {{"help", "serve"}, "help takes nothing after it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sentence);
    const vlt::ProgramRun ran = vlt::test::runHost(c.arguments);
    EXPECT_EQ(ran.exitCode, kExitUsage) << ran.output;
    EXPECT_THAT(ran.output, StartsWith("vltjc: "));
    // Searches the first line alone, so a sentence that turned up only in text printed further
    // down would not pass.
    EXPECT_THAT(ran.output.substr(0, ran.output.find('\n')), HasSubstr(c.sentence));
    // The cases share this one path, so a PDF left behind by any of them would fail the cases
    // after it too.
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_FALSE(fs::exists(folder() / "second demo"));
  }
}

// A PDF is left as any file the person makes: 0666 less the umask, whether
// it is new or replaces one the person kept private.
TEST_F(CommandLineOnDemo, APdfTakesThePermissionsThePersonsUmaskGives) {
  const std::string analysis = definitionOf("Analysis Report", "C");
  struct Case {
    mode_t umask;
    std::vector<std::string> arguments;  // OUT stands for the case's own folder
    bool replaces;                       // the command writes OUT/x.pdf, over a file already there
    mode_t mode;
  };
  // Each mode is 0666 with the bits of the umask cleared: 022 leaves 0644, 077 leaves 0600, 002
  // leaves 0664 and 027 leaves 0640.
  const Case cases[] = {
      {022, {"report", company().string(), analysis, "--pdf", "OUT/x.pdf"}, true, 0644},
      {077, {"report", company().string(), analysis, "--pdf", "OUT/x.pdf"}, true, 0600},
      {002, {"document", company().string(), "owner", "1", "--user", "ADM", "--pdf", "OUT/x.pdf"}, true, 0664},
      {027, {"report", company().string(), "--universal", "2", "--dir", "OUT"}, false, 0640},
  };
  int n = 0;
  // The case is copied because its arguments are rewritten below.
  for (Case c : cases) {
    const fs::path out = folder() / ("modes " + std::to_string(++n));
    SCOPED_TRACE(out.filename().string());
    fs::create_directories(out);
    // Swaps the leading OUT for the folder of the case: "OUT/x.pdf" becomes that folder's x.pdf,
    // and a bare "OUT" the folder itself.
    for (std::string& word : c.arguments)
      if (word.starts_with("OUT")) word = out.string() + word.substr(3);
    // The file it replaces was the person's alone.
    if (c.replaces) {
      // Writing into an existing file keeps its mode, so a program that did just that would leave
      // 0600 here. The cases with umask 022 and 002 tell the two apart; with 077 both ways give
      // 0600.
      std::ofstream(out / "x.pdf") << "old";
      fs::permissions(out / "x.pdf", fs::perms::owner_read | fs::perms::owner_write);
    }
    // The umask belongs to the whole process and the program started here inherits it. It is put
    // back before the first assertion, because a failing ASSERT leaves the test at once and would
    // pass the changed umask on to later tests.
    const mode_t before = ::umask(c.umask);
    const vlt::ProgramRun ran = vlt::test::runHost(c.arguments);
    ::umask(before);
    ASSERT_EQ(ran.exitCode, kExitDone) << ran.output;
    std::vector<fs::path> made;
    // The names of the files that --universal writes are not fixed here, so the folder is listed
    // instead. The check that it is not empty keeps the loop below from passing with no file
    // examined.
    for (const fs::directory_entry& entry : fs::directory_iterator(out)) made.push_back(entry.path());
    ASSERT_FALSE(made.empty()) << ran.output;
    for (const fs::path& pdf : made) {
      EXPECT_EQ(modeOf(pdf), c.mode) << pdf;
      EXPECT_TRUE(vlt::test::soundPdf(pdf));
    }
  }
}

// Served on every address, the program names the machine as a browser
// elsewhere opens it: its host name, then each address, never 0.0.0.0.
TEST_F(CommandLineOnDemo, ServingEveryAddressPrintsTheMachinesNameAndAddresses) {
  // Port 0 lets the system choose a free port, so the test cannot collide with another server; the
  // number chosen is read from the output.
  vlt::test::ChildProgram server({VLTJC_PROGRAM, "serve", company().string(), "--bind", "0.0.0.0", "--port", "0",
                                  "--trust-user-header", "X-Remote-User"});
  // The server runs until it is stopped, so the test polls its output for up to a minute. If the
  // line never comes, the regular expression below fails and shows what was printed.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (server.output().find("Serving") == std::string::npos && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const std::string output = server.output();
  server.kill();
  // One byte more than the longest name, zeroed, with the last byte kept out of the call:
  // gethostname need not end a shortened name with a null.
  char host[HOST_NAME_MAX + 1] = {};
  ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
  // The first group takes the host, up to a colon or slash, and the second the port.
  const std::regex first(R"(Serving .* - open http://([^:/]+):(\d+)/\n)");
  std::smatch served;
  ASSERT_TRUE(std::regex_search(output, served, first)) << output;
  EXPECT_EQ(served[1].str(), host);
  // The address must carry the port that was really opened; printing back the 0 from the command
  // line would give a link that opens nothing.
  EXPECT_NE(served[2].str(), "0");
  // The loopback address follows on a line of its own, with the same port as the first.
  EXPECT_THAT(output, HasSubstr("\n  or http://127.0.0.1:" + served[2].str() + "/\n"));
  EXPECT_THAT(output, Not(HasSubstr("0.0.0.0")));
}

}  // namespace
}  // namespace vltjc::app
