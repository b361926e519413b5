// The Cost vs Budget percents at every level, on jobs whose ratios fall just
// under and exactly on the halves. Each band keeps its percents in working
// variables of their own places (a line's Over % and Calc % with 2, its
// Cost % with none; the first-level, group-code and job Over % and Calc %
// with 2, the second-level and grand ones with 4; every Cost % with none):
// a percent is stored there first, half away from zero, and printed whole
// after. So 24.4983 prints 25 where it is kept with 2 places (24.50) and 24
// where it is kept with 4 (24.4983) or none (24).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "analysis_fixture.h"
#include "platform/data/tables/all.h"
#include "support/builders.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using namespace vlt::test;
using ::testing::ElementsAreArray;
using vlt::operator""_d;

// A budget line whose cost at completion is its budget unless given.
void addPercentLine(const char* job, const char* code, const char* group, vlt::Decimal budget, vlt::Decimal cost,
                    vlt::Decimal atCompletion) {
  aBudgetLine(job, code, "L", group)
      .withBudget(budget)
      .withCostToDate(cost)
      .withReportedCostAtCompletion(atCompletion)
      .with(&JCCostRecord::Description, std::string("Ratio line"))
      .insert();
}

void addPercentJob(const char* job) {
  aJob(job).named(std::string("Case ") + job).with(&JCHeaderRecord::Active, std::uint8_t{1}).insert();
}

// A printed row cut down to what these tests look at: its caption (the text
// before the first amount) and the whole numbers right after its last
// amount, up to `count` of them (a line's Over, F.Rpt, Calc and Cost; a
// subtotal's Over, Calc and Cost).
std::string percentColumns(const std::string& row) {
  static const std::regex amount(R"(-?\d{1,3}(?: \d{3})*\.\d{2})");
  std::smatch first;
  if (!std::regex_search(row, first, amount)) return row;
  std::string caption = row.substr(0, first.position());
  while (!caption.empty() && caption.back() == ' ') caption.pop_back();
  std::size_t after = 0;
  for (std::sregex_iterator it(row.begin(), row.end(), amount), end; it != end; ++it)
    after = it->position() + it->length();
  const bool line = caption.find("Ratio line") != std::string::npos;
  const std::size_t count = line ? 4 : 3;
  static const std::regex whole(R"(-?\d+)");
  const std::string rest = row.substr(after);
  std::string out = caption + " |";
  std::size_t taken = 0;
  for (std::sregex_iterator it(rest.begin(), rest.end(), whole), end; it != end && taken < count; ++it, ++taken)
    out += " " + it->str();
  return out;
}

std::vector<std::string> percentRows(const std::vector<std::string>& rows) {
  std::vector<std::string> out;
  for (const std::string& row : rows) out.push_back(percentColumns(row));
  return out;
}

// A definition of these jobs in group-code order, so every level prints.
JCLimitsRecord percentsDefinition() {
  return costVsBudget([](JCLimitsRecord& d) {
    d.PRINTORDER = 'G';
    d.SELECTEDJOBS = 1;
    d.JobFrom = "K1";
    d.JobTo = "K7";
  });
}

TEST_F(AnalysisTest, EachPercentIsStoredAtItsVariablesPlacesThenPrintedWhole) {
  // K1: 5,638.49 of the job's 86,776.29 is 6.4977 %; K2: 6,500 of 100,000 is
  // exactly 6.5 %. Cost % is kept whole at every level.
  addPercentJob("K1");
  addPercentLine("K1", "410", "A", 5638.49_d, 5638.49_d, 5638.49_d);
  addPercentLine("K1", "520", "B", 81137.80_d, 81137.80_d, 81137.80_d);
  addPercentJob("K2");
  addPercentLine("K2", "410", "A", 6500_d, 6500_d, 6500_d);
  addPercentLine("K2", "520", "B", 93500_d, 93500_d, 93500_d);
  // K3: Calc % 103,727.96 / 423,408.18 = 24.4983 (the calculation gives
  // the line a whole percent).
  addPercentJob("K3");
  addPercentLine("K3", "410", "A", 423408.18_d, 103727.96_d, 423408.18_d);
  // K4, K5, K6: Over % of the current budget, the overrun being all the
  // line's cost above it: 180,152.88 / 4,003,748.00 = 4.4996;
  // -4,499.98 / 100,000 = -4.49998; 495 / 100,000 = 0.495.
  addPercentJob("K4");
  addPercentLine("K4", "410", "A", 4003748_d, 4183900.88_d, 4183900.88_d);
  addPercentJob("K5");
  addPercentLine("K5", "410", "A", 100000_d, 95500.02_d, 95500.02_d);
  addPercentJob("K6");
  addPercentLine("K6", "410", "A", 100000_d, 100495_d, 100495_d);
  // K7: Calc % 99,995 / 100,000 = 99.995.
  addPercentJob("K7");
  addPercentLine("K7", "410", "A", 100000_d, 99995_d, 100000_d);

  const Printed printed = print(percentsDefinition());
  ASSERT_TRUE(printed.completed);
  // Rows: the line (Over, F.Rpt, Calc, Cost), its second-level and
  // first-level series, its group code, then the job (Over, Calc, Cost).
  EXPECT_THAT(percentRows(printed.body()), ElementsAreArray(std::vector<std::string>{
      "K1 Case K1",
      "410 L A Ratio line | 0 0 100 6",  // 6.4977 kept whole: 6 (not 6.50, which would print 7)
      "410 Series Subtotal: | 0 100 6",
      "410 Series Subtotal: | 0 100 6",
      "Group A Total: | 0 100 6",
      "520 L B Ratio line | 0 0 100 94",  // 93.5023
      "520 Series Subtotal: | 0 100 94",
      "520 Series Subtotal: | 0 100 94",
      "Group B Total: | 0 100 94",
      "Job Totals: | 0 100 100",
      "K2 Case K2",
      "410 L A Ratio line | 0 0 100 7",  // exactly 6.5: half away from zero
      "410 Series Subtotal: | 0 100 7",
      "410 Series Subtotal: | 0 100 7",
      "Group A Total: | 0 100 7",
      "520 L B Ratio line | 0 0 100 94",  // exactly 93.5
      "520 Series Subtotal: | 0 100 94",
      "520 Series Subtotal: | 0 100 94",
      "Group B Total: | 0 100 94",
      "Job Totals: | 0 100 100",
      "K3 Case K3",
      "410 L A Ratio line | 0 0 24 100",
      "410 Series Subtotal: | 0 24 100",  // second level, 4 places: 24.4983
      "410 Series Subtotal: | 0 25 100",  // first level, 2 places: 24.50
      "Group A Total: | 0 25 100",
      "Job Totals: | 0 25 100",
      "K4 Case K4",
      "410 L A Ratio line | 5 0 100 100",  // 4.50
      "410 Series Subtotal: | 4 100 100",  // 4.4996
      "410 Series Subtotal: | 5 100 100",
      "Group A Total: | 5 100 100",
      "Job Totals: | 5 100 100",
      "K5 Case K5",
      "410 L A Ratio line | -5 0 100 100",  // -4.50
      "410 Series Subtotal: | -5 100 100",  // -4.5000
      "410 Series Subtotal: | -5 100 100",
      "Group A Total: | -5 100 100",
      "Job Totals: | -5 100 100",
      "K6 Case K6",
      "410 L A Ratio line | 1 0 100 100",  // 0.50
      "410 Series Subtotal: | 0 100 100",  // 0.4950
      "410 Series Subtotal: | 1 100 100",
      "Group A Total: | 1 100 100",
      "Job Totals: | 1 100 100",
      "K7 Case K7",
      "410 L A Ratio line | 0 0 100 100",
      "410 Series Subtotal: | 0 100 100",  // 99.9950
      "410 Series Subtotal: | 0 100 100",  // 100.00
      "Group A Total: | 0 100 100",
      "Job Totals: | 0 100 100",
      // Over 176,147.90 / 4,913,932.47 = 3.5847; Calc 4,770,395.15 /
      // 5,090,080.37 = 93.7194.
      "Grand Totals this Report | 4 94 100"}));
}

TEST_F(AnalysisTest, GrandPercentsAreKeptWithFourPlacesAndTheExportWritesWhatThePageShows) {
  // Each job, and the run: 24,499.96 of a projected 100,000 is 24.49996 %,
  // kept as 24.50 for a job and 24.5000 for the run: both print 25.
  for (const char* job : {"G1", "G2"}) {
    addPercentJob(job);
    addPercentLine(job, "410", "A", 100000_d, 24499.96_d, 100000_d);
  }
  const Printed printed = print(costVsBudget([](JCLimitsRecord& d) {
    d.SELECTEDJOBS = 1;
    d.JobFrom = "G1";
    d.JobTo = "G2";
  }));
  ASSERT_TRUE(printed.completed);
  const std::vector<std::string> rows = percentRows(printed.body());
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back(), "Grand Totals this Report | 0 25 100");
  EXPECT_THAT(rows, ::testing::Contains("Job Totals: | 0 25 100").Times(2));
  EXPECT_THAT(printed.rows, ::testing::Contains("Grand Totals this Report:\t\t48,999.92\t151,000.08\t200,000.00\t"
                                                "200,000.00\t200,000.00\t0\t\t25\t100\t"));
  EXPECT_THAT(printed.rows, ::testing::Contains("Case G1 Subtotal:\t\t24,499.96\t75,500.04\t100,000.00\t"
                                                "100,000.00\t100,000.00\t0\t\t25\t100\t"));
}

}  // namespace
}  // namespace vltjc::testing
