// The demo's Cost vs Budget percents, printed by the host program as a user
// would print them (`vltjc demo`, then `vltjc report` to a PDF read back by
// pdftotext), on lines and jobs whose ratios sit just under a half:
//   --jobs 40 --seed 7, job 100016, line 096510 S: Cost % 5,638.49 /
//     86,776.29 = 6.4977, kept whole: 6;
//   --jobs 60 --seed 2, job 100059: Calc % 103,727.96 / 423,408.18 =
//     24.4983, kept with 2 places (24.50): 25;
//   --jobs 60 --seed 3, job 100020: Over % 180,152.88 / 4,003,748.00 =
//     4.4996, kept with 2 places (4.50): 5.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "host_program.h"
#include "platform/runtime/program.h"
#include "support/listed_definitions.h"
#include "support/temp_folder.h"

namespace vltjc::demo_percents {
namespace {

namespace fs = std::filesystem;
using vlt::test::runTool;

// The demo of the size and seed, its first Cost vs Budget definition (every
// job not closed, every line) printed and read back as laid-out text.
std::string printedDemo(int jobs, int seed) {
  const vlt::test::TempFolder folder("vlt-percents");
  const fs::path company = folder.path() / "company";
  const vlt::ProgramRun made = runTool(
      {VLTJC_PROGRAM, "demo", company.string(), "--jobs", std::to_string(jobs), "--seed", std::to_string(seed)});
  if (made.exitCode != 0) throw std::runtime_error("vltjc demo failed: " + made.output);
  const std::string limitId = vlt::test::definitionsOf(VLTJC_PROGRAM, company, "Analysis Report", "B").front().limitId;
  const fs::path pdf = folder.path() / "report.pdf";
  const vlt::ProgramRun report = runTool({VLTJC_PROGRAM, "report", company.string(), limitId, "--pdf", pdf.string()});
  if (report.exitCode != 0) throw std::runtime_error("vltjc report failed: " + report.output);
  return vlt::test::pdfWholeText(pdf);
}

// The text row of the job's section (from its title row to its job totals)
// that starts with `start`; empty when there is none.
std::string jobRow(const std::string& text, const std::string& job, const std::string& start) {
  const std::size_t title = text.find("\n" + job + " ");
  if (title == std::string::npos) return {};
  const std::size_t totals = text.find("Job Totals:", title);
  std::size_t at = text.find("\n" + start, title);
  if (at == std::string::npos || at > totals) return {};
  ++at;
  return text.substr(at, text.find('\n', at) - at);
}

// The whole numbers right after a row's last amount: a line's Over, F.Rpt,
// Calc and Cost %, or a total's Over, Calc and Cost %, and what follows.
std::vector<std::string> wholesAfterAmounts(const std::string& row) {
  static const std::regex amount(R"(-?\d{1,3}(?: \d{3})*\.\d{2})");
  std::size_t after = 0;
  for (std::sregex_iterator it(row.begin(), row.end(), amount), end; it != end; ++it)
    after = it->position() + it->length();
  static const std::regex whole(R"(-?\d+)");
  const std::string rest = row.substr(after);
  std::vector<std::string> out;
  for (std::sregex_iterator it(rest.begin(), rest.end(), whole), end; it != end; ++it) out.push_back(it->str());
  return out;
}

TEST(DemoPercents, RatiosJustUnderAHalfPrintAsTheirVariablesKeepThem) {
  struct Case {
    int jobs, seed;
    const char* job;
    const char* row;
    std::size_t column;  // among the whole numbers after the amounts
    const char* shows;
  };
  const Case cases[] = {
      {40, 7, "100016", "096510 S", 3, "6"},   // the line's Cost %
      {60, 2, "100059", "Job Totals:", 1, "25"},  // the job's Calc %
      {60, 3, "100020", "Job Totals:", 0, "5"},   // the job's Over %
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "--jobs " << c.jobs << " --seed " << c.seed << ", job " << c.job << ", "
                                    << c.row);
    const std::string row = jobRow(printedDemo(c.jobs, c.seed), c.job, c.row);
    ASSERT_FALSE(row.empty());
    const std::vector<std::string> wholes = wholesAfterAmounts(row);
    ASSERT_GT(wholes.size(), c.column) << row;
    EXPECT_EQ(wholes[c.column], c.shows) << row;
  }
}

}  // namespace
}  // namespace vltjc::demo_percents
