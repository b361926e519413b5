// `vltjc demo` and then `vltjc report` on a fresh folder, run as the host
// program itself, with the PDF read back by outside tools (qpdf,
// pdftotext) and its grand totals checked against sums taken straight from
// the company's store with the sqlite3 program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

#include "platform/runtime/program.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

vlt::ProgramRun run(const std::vector<std::string>& arguments) {
  vlt::Result<vlt::ProgramRun> ran = vlt::runProgram(arguments);
  if (!ran) throw std::runtime_error(ran.error().message);
  return ran.value();
}

vlt::ProgramRun vltjc(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), VLTJC_PROGRAM);
  return run(arguments);
}

class ReportCommand : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "vlt-report-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    folder_ = new fs::path(pattern);
    const vlt::ProgramRun made = vltjc({"demo", (company()).string()});
    if (made.exitCode != 0) throw std::runtime_error("vltjc demo failed: " + made.output);
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(*folder_, ignored);
    delete folder_;
  }
  static fs::path company() { return *folder_ / "company"; }
  static std::string sql(const std::string& query) {
    const vlt::ProgramRun ran = run({"sqlite3", "-batch", (company() / "company.db").string(), query});
    if (ran.exitCode != 0) throw std::runtime_error("sqlite3 failed: " + ran.output);
    return ran.output;
  }

  static fs::path* folder_;
};
fs::path* ReportCommand::folder_ = nullptr;

// The amounts of a text line, as the report writes them ("-1 234.50"), as
// plain numbers ("-1234.50").
std::vector<std::string> amounts(const std::string& line) {
  static const std::regex amount(R"(-?\d{1,3}(?: \d{3})*\.\d{2})");
  std::vector<std::string> out;
  for (std::sregex_iterator it(line.begin(), line.end(), amount), end; it != end; ++it) {
    std::string plain = it->str();
    std::erase(plain, ' ');
    out.push_back(plain);
  }
  return out;
}

TEST_F(ReportCommand, PrintsASavedDefinitionWhoseGrandTotalsAreTheStoresSums) {
  const fs::path pdf = *folder_ / "all jobs.pdf";
  const vlt::ProgramRun report = vltjc({"report", company().string(), "1", "--pdf", pdf.string()});
  ASSERT_EQ(report.exitCode, 0) << report.output;
  EXPECT_THAT(report.output, HasSubstr(fs::absolute(pdf).string() + "\n"));

  const vlt::ProgramRun check = run({"qpdf", "--check", pdf.string()});
  EXPECT_EQ(check.exitCode, 0) << check.output;

  // The grand totals end the report: its last page (the program runner
  // keeps only the start of a long output).
  const std::string info = run({"pdfinfo", pdf.string()}).output;
  std::smatch pages;
  ASSERT_TRUE(std::regex_search(info, pages, std::regex(R"(Pages:\s+(\d+))"))) << info;
  const std::string text = run({"pdftotext", "-layout", "-f", pages[1], "-l", pages[1], pdf.string(), "-"}).output;
  EXPECT_THAT(text, HasSubstr("Cost vs Budget Job Cost Analysis"));
  const std::size_t grand = text.find("Grand Totals this Report");
  ASSERT_NE(grand, std::string::npos);
  const std::vector<std::string> shown = amounts(text.substr(grand, text.find('\n', grand) - grand));
  ASSERT_GE(shown.size(), 5u);

  // Definition 1 takes every job that is not closed, all its lines, the
  // figures as stored: to date, remaining, original and current budget (the
  // store keeps amounts in cents).
  const std::string sums = sql(
      "SELECT printf('%.2f|%.2f|%.2f|%.2f', sum(c.CostToDate) / 100.0, sum(c.CurrentBudget - c.CostToDate) / 100.0, "
      "sum(c.OriginalBudget) / 100.0, sum(c.CurrentBudget) / 100.0) FROM JCCost c "
      "JOIN JCHeader h ON h.JobID = c.JobID WHERE h.Closed = 0;");
  EXPECT_EQ(shown[0] + "|" + shown[1] + "|" + shown[3] + "|" + shown[4] + "\n", sums);
  EXPECT_NE(shown[0], "0.00") << "the comparison is not between zeros";
}

TEST_F(ReportCommand, EachSavedDefinitionOfTheDemoPrints) {
  for (const char* id : {"2", "3", "4"}) {
    const fs::path pdf = *folder_ / (std::string("definition ") + id + ".pdf");
    const vlt::ProgramRun report = vltjc({"report", company().string(), id, "--pdf", pdf.string()});
    EXPECT_EQ(report.exitCode, 0) << id << ": " << report.output;
    EXPECT_EQ(run({"qpdf", "--check", pdf.string()}).exitCode, 0) << id;
  }
  EXPECT_THAT(run({"pdfinfo", (*folder_ / "definition 4.pdf").string()}).output, HasSubstr("792 x 612 pts"))
      << "the landscape definition";
}

TEST_F(ReportCommand, SaysWhyWhenThereIsNothingToPrint) {
  const vlt::ProgramRun missing = vltjc({"report", company().string(), "99"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_THAT(missing.output, HasSubstr("there is no saved definition 99"));

  const vlt::ProgramRun nowhere = vltjc({"report", (*folder_ / "nothing here").string(), "1"});
  EXPECT_EQ(nowhere.exitCode, 1);
  EXPECT_THAT(nowhere.output, HasSubstr("holds no company"));

  const vlt::ProgramRun wrong = vltjc({"report", company().string(), "one"});
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_THAT(wrong.output, HasSubstr("the limit ID is a whole number"));
  EXPECT_FALSE(fs::exists(company() / "Job Cost Analysis Report.pdf"));
}

// A report runs as one of the company's users: the manager restriction
// follows the user's row, so a name the company does not know, given or
// saved as the definition's owner, would run unrestricted.
TEST_F(ReportCommand, RefusesAUserTheCompanyDoesNotKnow) {
  const fs::path pdf = *folder_ / "stranger.pdf";
  const vlt::ProgramRun given = vltjc({"report", company().string(), "1", "--pdf", pdf.string(), "--user", "ZZZ"});
  EXPECT_EQ(given.exitCode, 1);
  EXPECT_THAT(given.output, HasSubstr("there is no user \"ZZZ\" in the company's user file (USERFILE)"));
  EXPECT_FALSE(fs::exists(pdf));

  const fs::path copy = *folder_ / "unknown owner";
  fs::create_directory(copy);
  fs::copy(company() / "company.db", copy / "company.db");
  const vlt::ProgramRun changed =
      run({"sqlite3", "-batch", (copy / "company.db").string(), "UPDATE JCLimits SET USERID = 'QQ' WHERE LimitID = 2"});
  ASSERT_EQ(changed.exitCode, 0) << changed.output;
  const vlt::ProgramRun owned = vltjc({"report", copy.string(), "2", "--pdf", pdf.string()});
  EXPECT_EQ(owned.exitCode, 1);
  EXPECT_THAT(owned.output,
              HasSubstr("the saved definition 2 belongs to \"QQ\", who is not in the company's user file (USERFILE)"));
  EXPECT_FALSE(fs::exists(pdf));
}

}  // namespace
