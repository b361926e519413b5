// The bonding report's pages in each format, read back as rows of text:
// titles, headings, the order of the groups, the two parts of the letter
// long format, the marks and their legend lines, readability bars and
// colour coding.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "bonding_print_fixture.h"
#include "platform/report/color.h"

namespace vltjc::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

std::size_t firstRowWith(const std::vector<std::string>& rows, const std::string& text) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].find(text) != std::string::npos) return i;
  return rows.size();
}

int rowsWith(const std::vector<std::string>& rows, const std::string& text) {
  return static_cast<int>(std::count_if(rows.begin(), rows.end(),
                                        [&text](const std::string& row) { return row.find(text) != std::string::npos; }));
}

TEST_F(BondingPrintTest, EachFormatPrintsItsTitleHeadingsGroupsAndLegend) {
  struct Case {
    const char* format;
    const char* title;
    const char* heading;   // a column heading of the format
    const char* jobLine;   // J1's line as printed
  };
  const std::vector<Case> cases{
      {"S", "Contracts in Progress - Financial Status Report", "Budgeted",
       "J1 Alpha 100,000 80,000 80,000 20,000 20 40,000 50.0 10,000 50,000 45,000 -5,000 40,000 55,000"},
      {"1", "Contracts in Progress - Financial Status Report", "Billings In",
       "J1 Alpha 100,000 40,000 40,000 40,000 80,000 20,000 10,000 10,000 50,000 50,000 45,000 45,000 5,000 55,000 50.0 20.0"},
      {"C", "Contracts in Progress - Financial Status Report", "Mat-Sub-Eq",
       "J1 Alpha 6/30/26 100,000 45,000 20,000 10,000 10,000 40,000 80,000 20,000 10,000 50% 5,000"},
  };
  for (const Case& c : cases) {
    const BondingPrint printed = print(definition(c.format), handFigures());
    const std::vector<std::string> rows = printed.allRows();
    ASSERT_FALSE(rows.empty()) << c.format;
    EXPECT_EQ(rowsWith(printed.rows.front(), c.title), 1) << c.format;
    const std::vector<std::string> header(printed.rows.front().begin(), printed.rows.front().begin() + 6);
    EXPECT_EQ(rowsWith(header, c.heading), 1) << c.format;
    EXPECT_THAT(rows, Contains(HasSubstr("Effective as of: 12/31/26"))) << c.format;
    EXPECT_THAT(rows, Contains(HasSubstr(c.jobLine))) << c.format;
    EXPECT_THAT(rows, Contains(HasSubstr("Acme Paving"))) << c.format;
    // Completed jobs and their totals come before the jobs in progress.
    const std::size_t completed = firstRowWith(rows, "Completed Totals:");
    const std::size_t inProgress = firstRowWith(rows, "In Progress Totals:");
    EXPECT_LT(firstRowWith(rows, "J3 Gamma"), completed) << c.format;
    EXPECT_LT(completed, firstRowWith(rows, "J1 Alpha")) << c.format;
    EXPECT_LT(completed, inProgress) << c.format;
    EXPECT_LT(inProgress, firstRowWith(rows, "Grand Totals:")) << c.format;
    EXPECT_LT(firstRowWith(rows, "Grand Totals:"), firstRowWith(rows, "Legend of Columns")) << c.format;
    // With the heading "Job" no group heading prints.
    EXPECT_THAT(rows, Not(Contains("Job"))) << c.format;
  }
}

// Without "Print Report Limits" the page footer keeps its page line alone
// and the detail area grows from 5880 to 6300: three more job lines of 140.
TEST_F(BondingPrintTest, WithoutTheLimitLinesAPageHoldsMoreJobs) {
  BondingFigures figures;
  for (int n = 10; n < 70; ++n)
    figures.jobs.push_back(handJob(("K" + std::to_string(n)).c_str(), "Job", "I", 1000, 500, 800, 400));
  figures.headings.insert("Job");
  const auto firstPageJobs = [&](std::uint8_t limits) {
    vlt::tables::JCLimitsRecord d = definition("S");
    d.JCJOURNAL = limits;
    const BondingPrint printed = print(d, figures);
    EXPECT_GT(printed.rows.size(), 1u);
    EXPECT_EQ(rowsWith(printed.rows.front(), "Page:"), 1) << "the page line stays";
    return printed.rows.empty() ? 0 : rowsWith(printed.rows.front(), " Job ");
  };
  EXPECT_EQ(firstPageJobs(0) - firstPageJobs(1), (6300 - 5880) / 140);
}

TEST_F(BondingPrintTest, LetterLongPrintsPartIThenPart2OnPagesOfTheirOwn) {
  const BondingPrint printed = print(definition("L"), handFigures());
  ASSERT_GE(printed.rows.size(), 2u);
  const std::vector<std::string>& first = printed.rows.front();
  const std::vector<std::string>& last = printed.rows.back();
  EXPECT_EQ(rowsWith(first, "Financial Status Report - Part I"), 1);
  EXPECT_EQ(rowsWith(first, "Part 2"), 0);
  EXPECT_EQ(rowsWith(last, "Financial Status Report - Part 2"), 1);
  EXPECT_EQ(rowsWith(last, "Part I"), 0);
  // Part I: A to J with two places; Part 2: K to U.
  EXPECT_THAT(first, Contains(HasSubstr("J1 Alpha 100,000.00 40,000.00")));
  EXPECT_THAT(last, Contains(HasSubstr("J1 Alpha 50,000.00")));
  EXPECT_THAT(last, Contains(HasSubstr("Billings in Excess of Costs (N-K)")));
  EXPECT_THAT(first, Not(Contains(HasSubstr("Billings in Excess of Costs (N-K)"))));
  // Each part sums from nothing.
  EXPECT_EQ(rowsWith(printed.allRows(), "Grand Totals:"), 2);
}

TEST_F(BondingPrintTest, MarksShowOnTheirJobsAndTheirLegendLinesOnceSeen) {
  const BondingPrint printed = print(definition("S"), handFigures());
  const std::vector<std::string> rows = printed.allRows();
  // J4 is billed over its contract and cost over its estimate.
  EXPECT_THAT(rows, Contains(HasSubstr("* ~ J4")));
  EXPECT_THAT(rows, Contains(HasSubstr("J1 Alpha")));
  EXPECT_THAT(rows, Not(Contains(HasSubstr("* J1"))));
  EXPECT_THAT(rows, Contains(HasSubstr("Billed to Date Exceeds Contract Amount")));
  EXPECT_THAT(rows, Contains(HasSubstr("Cost to Date Exceeds Latest Cost Estimate")));

  vlt::tables::JCLimitsRecord quiet = definition("S");
  quiet.APJOURNAL = 0;
  quiet.CRJOURNAL = 2;
  const std::vector<std::string> unmarked = print(quiet, handFigures()).allRows();
  EXPECT_THAT(unmarked, Not(Contains(HasSubstr("* ~ J4"))));
  EXPECT_THAT(unmarked, Not(Contains(HasSubstr("Billed to Date Exceeds Contract Amount"))));
  EXPECT_THAT(unmarked, Not(Contains(HasSubstr("Cost to Date Exceeds Latest Cost Estimate"))));
}

TEST_F(BondingPrintTest, ShortFormatPrintsUnderAndOverBillingsAsPositiveAmounts) {
  const std::vector<std::string> rows = print(definition("S"), handFigures()).allRows();
  EXPECT_THAT(rows, Contains(HasSubstr("Under Billings: 6,200 Over Billings: 1,075")));
}

TEST_F(BondingPrintTest, ManagerHeadingsPrintOnceAboveTheirFirstJob) {
  BondingFigures figures = handFigures();
  for (BondingJob& job : figures.jobs) job.SORTID = job.JOBID == "J1" || job.JOBID == "J3" ? "Ann" : "Bob";
  figures.headings = {"Ann", "Bob"};
  const std::vector<std::string> rows = print(definition("S"), figures).allRows();
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "Ann"), 1);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "Bob"), 1);
  EXPECT_LT(firstRowWith(rows, "Ann"), firstRowWith(rows, "J3 Gamma"));
  EXPECT_LT(firstRowWith(rows, "J1 Alpha"), firstRowWith(rows, "Bob"));
}

// The fills of the page's shaded bands, top to bottom.
std::vector<int> shadedTops(const vlt::report::Page& page) {
  std::vector<int> tops;
  for (const vlt::report::Item& item : page.items)
    if (const auto* box = std::get_if<vlt::report::BoxItem>(&item); box && box->fill) tops.push_back(box->y);
  std::sort(tops.begin(), tops.end());
  return tops;
}

TEST_F(BondingPrintTest, ReadabilityBarsShadeThreeBandsThenLeaveThree) {
  vlt::tables::JCLimitsRecord d = definition("S");
  const BondingPrint plain = print(d, handFigures());
  EXPECT_TRUE(shadedTops(plain.pages.front()).empty());
  d.SELECTEDREF = 1;
  d.REFFROM = 0xC0C0C0;
  const BondingPrint barred = print(d, handFigures());
  // Bands in order: J3, Completed Totals (its rule takes J3's shade), the
  // space, J1, Acme Paving, J2, J4, In Progress Totals ...: J3, the rule,
  // the totals and the space are shaded; J1, the customer and J2 are not;
  // J4 is.
  const std::vector<int> tops = shadedTops(barred.pages.front());
  ASSERT_GE(tops.size(), 5u);
  const std::vector<std::string>& rows = barred.rows.front();
  (void)rows;
  const auto shadedAt = [&](const std::string& text) {
    for (const vlt::report::Item& item : barred.pages.front().items) {
      const auto* run = std::get_if<vlt::report::TextRun>(&item);
      if (!run || run->text != text) continue;
      for (const vlt::report::Item& other : barred.pages.front().items)
        if (const auto* box = std::get_if<vlt::report::BoxItem>(&other);
            box && box->fill && run->y >= box->y && run->y < box->y + box->height)
          return true;
      return false;
    }
    ADD_FAILURE() << text << " not printed";
    return false;
  };
  EXPECT_TRUE(shadedAt("J3"));
  EXPECT_TRUE(shadedAt("Completed Totals:"));
  EXPECT_FALSE(shadedAt("J1"));
  EXPECT_FALSE(shadedAt("Acme Paving"));
  EXPECT_FALSE(shadedAt("J2"));
  EXPECT_TRUE(shadedAt("J4"));
  EXPECT_FALSE(shadedAt("Legend of Columns"));
}

TEST_F(BondingPrintTest, ColourCodingPrintsClosedJobsRedAndInactiveOnesGreen) {
  vlt::tables::JCLimitsRecord d = definition("C");
  d.COLORCODING = 1;
  const BondingPrint printed = print(d, handFigures());
  const vlt::report::Page& page = printed.pages.front();
  const auto colourOf = [&page](const std::string& text) {
    for (const vlt::report::Item& item : page.items)
      if (const auto* run = std::get_if<vlt::report::TextRun>(&item); run && run->text == text)
        return page.fonts[static_cast<std::size_t>(run->font)].color;
    ADD_FAILURE() << text << " not printed";
    return vlt::report::Rgb{};
  };
  EXPECT_EQ(colourOf("Gamma"), vlt::report::Rgb::fromWindows(255));   // closed
  EXPECT_EQ(colourOf("Beta"), vlt::report::Rgb::fromWindows(32768));  // inactive
  EXPECT_EQ(colourOf("Alpha"), vlt::report::colors::Black);
}

}  // namespace
}  // namespace vltjc::testing
