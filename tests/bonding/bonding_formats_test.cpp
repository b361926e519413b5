// The formats of the bonding report: which parts a code prints, that every
// lettered column has its legend line, which lines carry marks, and the
// figures a job's and a total's line take, column by column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonding/bonding_formats.h"

namespace vltjc::testing {
namespace {

using vlt::Decimal;
using vlt::operator""_d;

// The letters are joined in printing order, so a comparison also checks the order of the columns.
// A column without a letter adds nothing: the short format has 13 columns but 12 letters.
std::string columnLetters(const BondingFormatLayout& layout) {
  std::string letters;
  for (const BondingColumn& column : layout.columns) letters += column.letter;
  return letters;
}

// This is kept apart from the columns so that both can be held against the same expected string. A
// missing, extra or misplaced legend line then shows up.
std::string legendLetters(const BondingFormatLayout& layout) {
  std::string letters;
  for (const BondingLegendLine& line : layout.legend) letters += line.letter;
  return letters;
}

TEST(BondingFormats, CodesAndTheirParts) {
  struct Case {
    const char* code;
    std::vector<BondingFormat> formats;
  };
  // The order within a row matters, as part 1 of the long letter format must come before part 2.
  // An empty or unknown code falls back to the short format instead of printing nothing.
  const std::vector<Case> cases = {
      {"S", {BondingFormat::Short}},
      {"L", {BondingFormat::LongLetterPart1, BondingFormat::LongLetterPart2}},
      {"1", {BondingFormat::LongLegal}},
      {"C", {BondingFormat::ShortModified}},
      {"", {BondingFormat::Short}},
      {"X", {BondingFormat::Short}},
  };
  for (const Case& c : cases) EXPECT_EQ(bondingFormatsOf(c.code), c.formats) << c.code;
}

TEST(BondingFormats, EveryLetteredColumnIsExplainedAndOnlyFlaggedFormatsCarryMarks) {
  struct Case {
    BondingFormat format;
    const char* letters;
    bool marks;
    const char* title;
  };
  // The two letter-size parts split the legal format's run of letters between them, A to J and K
  // to U, without a gap or an overlap.
  const std::vector<Case> cases = {
      {BondingFormat::Short, "ABCDEFGHIJKL", true, "Contracts in Progress - Financial Status Report"},
      {BondingFormat::LongLetterPart1, "ABCDEFGHIJ", true,
       "Contracts in Progress - Financial Status Report - Part I"},
      {BondingFormat::LongLetterPart2, "KLMNOPQRSTU", false,
       "Contracts in Progress - Financial Status Report - Part 2"},
      {BondingFormat::LongLegal, "ABCDEFGHIJKLMNOPQRSTU", true, "Contracts in Progress - Financial Status Report"},
      {BondingFormat::ShortModified, "ABCDEFGHIJKL", false, "Contracts in Progress - Financial Status Report"},
  };
  for (const Case& c : cases) {
    const BondingFormatLayout& layout = bondingLayout(c.format);
    SCOPED_TRACE(layout.title);
    EXPECT_EQ(columnLetters(layout), c.letters);
    EXPECT_EQ(legendLetters(layout), c.letters);
    EXPECT_EQ(layout.marks, c.marks);
    EXPECT_EQ(layout.title, c.title);
  }
  // The gross profit's legend shows the division sign, not a slash.
  EXPECT_EQ(bondingLayout(BondingFormat::LongLegal).legend[7].text, "Gross Profit to Date  (B\u00f7F)*G");
}

TEST(BondingFormats, ShortLineOfTheWorkedJob) {
  BondingJob job;
  job.CONTRACTAMOUNT = 100000_d;
  job.TOTALBUDGETED = 70000_d;
  job.TOTALCOSTTODATE = 40000_d;
  job.ESTTOTALCOST = 80000_d;
  job.TOTALBILLEDTODATE = 45000_d;
  const BondingColumns c = ComputeBondingColumns(job, {});
  // Worked by hand: 100,000 less 80,000 leaves 20,000 profit, or 20%. Cost of 40,000 out of 80,000
  // is 50%, so 50,000 is earned with 10,000 profit. Billing of 45,000 is 5,000 short of that,
  // 40,000 of cost is still to come, and 55,000 is left to bill.
  const std::vector<Decimal> expected = {100000_d, 70000_d, 80000_d, 20000_d, 20_d,     40000_d, 50_d,
                                         10000_d,  50000_d, 45000_d, -5000_d, 40000_d, 55000_d};
  std::vector<Decimal> got;
  for (const BondingColumn& column : bondingLayout(BondingFormat::Short).columns) {
    got.push_back(bondingJobValue(column.value, job, c));
  }
  EXPECT_EQ(got, expected);
}

TEST(BondingFormats, TotalLinesLeaveOutWhatTheyDoNotSum) {
  BondingJob job;
  job.CONTRACTAMOUNT = 1000_d;
  job.TOTALCOSTTODATE = 250_d;
  job.ESTTOTALCOST = 500_d;
  // The job has a completion date, so its absence from the totals is the rule for total lines and
  // not an empty field.
  job.COMPLETIONDATE = 80000;
  BondingTotals group, grand;
  AddToBondingTotals(job, ComputeBondingColumns(job, {}), group, grand);
  std::string printed;
  for (const BondingColumn& column : bondingLayout(BondingFormat::ShortModified).columns) {
    // The second test asks whether there is a value, not whether it is non-zero, so a total of
    // zero would still count as printed.
    if (column.onTotalLines && bondingTotalValue(column.value, group)) printed += column.letter;
  }
  // No completion date and no percent complete (J) on its total lines.
  EXPECT_EQ(printed, "ABCDEFGHIKL");
  // The percent can still be worked out for a total, 250 of 500 being 50. The short modified
  // format just leaves its column off the total lines, whereas a date has no total at all.
  EXPECT_EQ(bondingTotalValue(BondingValue::PercentComplete, grand), 50_d);
  EXPECT_EQ(bondingTotalValue(BondingValue::CompletionDate, grand), std::nullopt);
}

}  // namespace
}  // namespace vltjc::testing
