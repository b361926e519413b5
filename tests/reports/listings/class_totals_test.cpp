// Job contract totals by classification: the fiscal years from the year
// end, the rows per category and classification, and the report on the
// summary family's company.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "reports/listings/class_totals_figures.h"
#include "reports/listings/job_totals_by_class.h"
#include "recording_listing.h"
#include "support/builders.h"
#include "wip_fixture.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using ::testing::ElementsAre;
using vlt::operator""_d;

// Day numbers are plain integers, so the tests can step to a neighbouring day with + 1 or - 1.
std::int32_t on(int month, int day, int year) { return vlt::date(month, day, year); }

// Any day of the closing month stands for the whole month: 10 December 2025 gives 31 December. The
// prior end is the same month and day a year earlier, and the prior start is the day after the
// date one more year back, so June's 30 June 2025 leads to 1 July 2024.
TEST(FiscalYears, EndAtTheMonthsEndAndBeginAYearBefore) {
  struct Case {
    const char* name;
    std::int32_t yearEnding;
    std::int32_t end, priorEnd, priorStart;
    const char* currentTitle;
    const char* priorTitle;
  };
  const Case cases[] = {
      {"December", on(12, 10, 2025), on(12, 31, 2025), on(12, 31, 2024), on(1, 1, 2024), "Fiscal Year Ending 12/2025",
       "Fiscal Year Ending 12/2024"},
      // 29 February a year earlier rolls to 1 March: the current year starts on 2 March.
      {"LeapFebruary", on(2, 3, 2024), on(2, 29, 2024), on(3, 1, 2023), on(3, 2, 2022), "Fiscal Year Ending 02/2024",
       "Fiscal Year Ending 03/2023"},
      {"June", on(6, 30, 2026), on(6, 30, 2026), on(6, 30, 2025), on(7, 1, 2024), "Fiscal Year Ending 06/2026",
       "Fiscal Year Ending 06/2025"},
      {"Blank", 0, 0, 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In the leap case the roll carries on: 1 March 2023 less a year is 1 March 2022, and the next
    // day, 2 March, starts the prior year. The prior title takes its month from the rolled date,
    // hence 03/2023.
    const FiscalYears years = fiscalYears(c.yearEnding);
    EXPECT_EQ(years.end, c.end);
    EXPECT_EQ(years.priorEnd, c.priorEnd);
    EXPECT_EQ(years.priorStart, c.priorStart);
    EXPECT_EQ(years.currentTitle, c.currentTitle);
    EXPECT_EQ(years.priorTitle, c.priorTitle);
  }
}

TEST(FiscalYears, PlaceTheBoundaryDaysInTheirYears) {
  const FiscalYears years = fiscalYears(on(12, 1, 2025));
  // The two years meet without gap or overlap: the prior one runs from priorStart to P, the
  // current one from P + 1 to E, with both ends included.
  const std::int32_t P = years.priorEnd, E = years.end;
  struct Case {
    std::int32_t day;
    bool current, prior;
  };
  for (const Case& c : {Case{P + 1, true, false}, Case{P, false, true}, Case{E, true, false}, Case{E + 1, false, false},
                        Case{years.priorStart, false, true}, Case{years.priorStart - 1, false, false}}) {
    // The trace shows the distance from the prior year's end, which reads more easily than a raw
    // day number: E is 365 here and priorStart is -365.
    SCOPED_TRACE(c.day - P);
    EXPECT_EQ(years.current(c.day), c.current);
    EXPECT_EQ(years.prior(c.day), c.prior);
  }
  // No year end: no year.
  EXPECT_FALSE(fiscalYears(0).current(P + 1));
  // With all bounds 0, a real date must not fall into either year.
  EXPECT_FALSE(fiscalYears(0).prior(P));
}

TEST(ClassTotals, GiveEachCategoryAndClassificationARowSortedAsStored) {
  // The years are fixed when the totals are made, and each added job is placed by its begin date:
  // here 2025 is the current year and 2024 the prior one.
  ClassTotals totals(fiscalYears(on(12, 31, 2025)));
  // The classification comes first and the category second, the reverse of the order in which the
  // rows are sorted and shown below.
  totals.add({"Office", "C", on(3, 1, 2025), 1000_d});
  totals.add({"Office", "R", on(3, 1, 2025), 200_d});   // the same class in another category
  totals.add({"office", "C", on(3, 1, 2024), 50_d});    // another case, another row
  totals.add({"Office", "C", on(5, 1, 2025), 500.25_d});
  totals.add({"Office", "C", on(5, 1, 2024), 70_d});
  totals.add({"School", "", on(2, 1, 2026), 9_d});      // beyond the year: a row of zeros
  totals.add({"Office", "C", 0, 999_d});                // no begin date: counted apart
  totals.countWithoutBeginDate();                       // one the tests left out
  const auto shown = [](const ClassTotalsRow& r) {
    return r.category + "/" + r.classification + " " + std::to_string(r.current.jobs) + " " +
           r.current.volume.toString() + " " + std::to_string(r.prior.jobs) + " " + r.prior.volume.toString();
  };
  std::vector<std::string> rows;
  for (const ClassTotalsRow& row : totals.rows()) rows.push_back(shown(row));
  // The category sorts first, with a blank one at the top, then the classification by character
  // code, so "Office" comes before "office". C/Office adds 1000 + 500.25 over two current jobs and
  // keeps the 70 of 2024 apart.
  EXPECT_THAT(rows, ElementsAre("/School 0 0 0 0", "C/Office 2 1500.25 1 70", "C/office 0 0 1 50",
                                "R/Office 1 200 0 0"));
  // One is the job added with date 0, whose 999 reached no row; the other was counted by the
  // direct call.
  EXPECT_EQ(totals.withoutBeginDate(), 2);
}

TEST(ClassTotals, NameTheirCategoriesAndTheJobsWithoutBeginDates) {
  EXPECT_EQ(categoryTitle("C"), "Commercial Jobs");
  EXPECT_EQ(categoryTitle("R"), "Residential Jobs");
  EXPECT_EQ(categoryTitle("I"), "Institutional Jobs");
  EXPECT_EQ(categoryTitle("N"), "Industrial Jobs");
  EXPECT_EQ(categoryTitle("G"), "Governmental Jobs");
  EXPECT_EQ(categoryTitle(""), "No Category");
  // No jobs gives an empty text, so there is nothing to print. One job and several have separate
  // sentences, with different wording and punctuation.
  EXPECT_EQ(noBeginDateNote(0), "");
  EXPECT_EQ(noBeginDateNote(1), "One job was found with no Construction Begin date, and was excluded.");
  EXPECT_EQ(noBeginDateNote(2), "The system found 2 jobs with no Construction Begin dates. These were excluded");
}

// The line of a category's total: "Total" and its title.
std::size_t totalLine(const std::vector<std::string>& page, const std::string& title) {
  // The title by itself also stands in the category's heading, so "Total" and at least one blank
  // must come before it. The title goes into the pattern unescaped, so it must not hold characters
  // special to regular expressions.
  const std::regex total("Total +" + title);
  for (std::size_t i = 0; i < page.size(); ++i)
    if (std::regex_search(page[i], total)) return i;
  ADD_FAILURE() << "no total of " << title;
  // The failure is already recorded; the 0 merely gives the caller an index to go on with.
  return 0;
}

// The report on the summary family's company: W1 to W5 began in 2026 unless
// a test says otherwise.
class TotalsReport : public WipCompany {
 protected:
  // Between them the jobs cover both years, a blank classification, a blank category and a missing
  // begin date. A change to one of them shifts the sums in the tests below.
  TotalsReport() {
    setJob("W1", "C", "Office", on(2, 1, 2026));
    setJob("W2", "C", "Office", on(6, 1, 2025));
    setJob("W3", "R", "", on(3, 1, 2026));  // closed
    setJob("W4", "", "Shed", on(4, 1, 2026));  // inactive
    setJob("W5", "C", "Office", 0);
  }
  // ASSERT macros return from the function without a value, which a constructor does not allow, so
  // they live in this helper. A failure ends the helper for that job, but the constructor goes on
  // with the next one.
  static void setJob(const char* id, const char* category, const char* classification, std::int32_t begun) {
    vlt::test::ensureOpen(JCHeader);
    JCHeader.clear();
    JCH.JobID = id;
    // The job must already be in the company: it is read by its key first, so that the update
    // changes these three fields and writes the others back as they were.
    ASSERT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0);
    JCH.Category = category;
    JCH.Classification = classification;
    JCH.BeginConstDate = begun;
    ASSERT_EQ(JCHeader.update(), 0);
  }
  JCLimitsRecord definition(std::uint8_t inactive, std::uint8_t closed) {
    return saved([&](JCLimitsRecord& d) {
      d.REPORT = std::string(kJobTotalsByClass);
      // Any day in December 2026 would do, since the fiscal year runs to the end of that month.
      d.DATETO = on(12, 15, 2026);
      // Despite its name, 1 in this field includes the inactive jobs, and 1 in the next one
      // includes the closed jobs.
      d.SKIP = inactive;
      d.UNFINISHED = closed;
    });
  }
};

TEST_F(TotalsReport, PrintsEachCategoryWithItsTotalsAndTheGrandTotal) {
  const JCLimitsRecord d = definition(1, 1);
  const WipPrint out = print(d, [](std::vector<std::string>&) { PrintJobTotalsByClass(); });
  ASSERT_TRUE(out.made) << out.error;
  const std::vector<std::string> page = lines(out.text);
  // The volumes: this year W1, W3 and W4, last year W2; W5 has no begin date.
  EXPECT_THAT(numbers(page[lineAt(page, "Grand Total")]), ElementsAre("400000.00", "120000.00"));
  EXPECT_THAT(numbers(page[totalLine(page, "Commercial Jobs")]), ElementsAre("150000.00", "120000.00"));
  // A single number is expected, because the printed line shows no volume for a year without jobs.
  // The export below writes a 0 there instead.
  EXPECT_THAT(numbers(page[totalLine(page, "No Category")]), ElementsAre("100000.00"));
  EXPECT_THAT(numbers(page[totalLine(page, "Residential Jobs")]), ElementsAre("150000.00"));
  EXPECT_NE(lineAt(page, "No Classification Assigned"), page.size());
  EXPECT_NE(lineAt(page, "Fiscal Year Ending 12/2026"), page.size());
  EXPECT_NE(lineAt(page, "One job was found with no Construction Begin date"), page.size());
  EXPECT_NE(lineAt(page, "Inactive Jobs Included"), page.size());
}

TEST_F(TotalsReport, ExportsEachBandsRowsWithPlainNumbers) {
  const JCLimitsRecord d = definition(1, 1);
  std::vector<std::string> rows;
  const WipPrint out = print(d, [&rows](std::vector<std::string>&) {
    // The recorder wraps the report's own body and collects its export rows, so the test can
    // compare whole rows instead of searching the printed text.
    RecordingListing body(totalsByClassBody(), rows);
    runListingReport(body);
  });
  ASSERT_TRUE(out.made) << out.error;
  const std::string years = "\t\tFiscal Year Ending 12/2026\t\tFiscal Year Ending 12/2025";
  const std::string heads = "\t\tNumber of Jobs\tDollar Volume\tNumber of Jobs\tDollar Volume";
  // The categories follow their stored codes: blank, C, R. The columns after the classification
  // are jobs and volume of the current year, then of the prior one. W5 is missing from Commercial,
  // which therefore counts one job and not two this year.
  EXPECT_THAT(rows, ElementsAre("Test Company", "Job Contract Totals by Classification", "",
                                "No Category" + years, heads, "\tShed\t1\t100000\t0\t0",
                                "\tTotal No Category\t1\t100000\t0\t0", "",
                                "Commercial Jobs" + years, heads, "\tOffice\t1\t150000\t1\t120000",
                                "\tTotal Commercial Jobs\t1\t150000\t1\t120000", "",
                                "Residential Jobs" + years, heads, "\tNo Classification Assigned\t1\t150000\t0\t0",
                                "\tTotal Residential Jobs\t1\t150000\t0\t0", "",
                                "\tGrand Total\t3\t400000\t1\t120000"));
}

TEST_F(TotalsReport, LeavesOutClosedAndInactiveJobsUnlessIncluded) {
  const JCLimitsRecord d = definition(0, 0);
  const WipPrint out = print(d, [](std::vector<std::string>&) { PrintJobTotalsByClass(); });
  ASSERT_TRUE(out.made) << out.error;
  const std::vector<std::string> page = lines(out.text);
  // Without W3, which is closed, and W4, which is inactive, the 400000 falls by 150000 and 100000
  // to W1's 150000. W2 is neither, so last year stays the same.
  EXPECT_THAT(numbers(page[lineAt(page, "Grand Total")]), ElementsAre("150000.00", "120000.00"));
  // W3 is the one residential job and W4 the one without a category, so their whole bands must go,
  // headings included, and not just their amounts.
  EXPECT_EQ(out.text.find("Residential Jobs"), std::string::npos);
  EXPECT_EQ(out.text.find("No Category"), std::string::npos);
  EXPECT_NE(out.text.find("Closed Jobs Excluded"), std::string::npos);
}

}  // namespace
}  // namespace vltjc::test
