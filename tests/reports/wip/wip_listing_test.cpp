// The work-in-progress listings run whole: their page and export from the
// work-in-progress company, by classification, with change orders, notes,
// month and year figures, and the custom short form the summary server runs
// when the definition asks for it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "platform/data/tables/all.h"
#include "platform/data/tables/gl.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/program.h"
#include "platform/runtime/text.h"
#include "reportdefs/summary_definition.h"
#include "reportdefs/summary_server.h"
#include "reports/wip/wip_listing.h"
#include "support/builders.h"
#include "wip_fixture.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using vlt::Decimal;
using vlt::operator""_d;

class RecordingListing final : public WipListing {
 public:
  RecordingListing(ListingKind kind, std::vector<std::string>& rows) : WipListing(kind), rows_(rows) {}
  bool print(vlt::report::Report& report, const JCLimitsRecord& definition, std::vector<std::string>& rows,
             const std::function<bool()>& goOn) override {
    const bool done = WipListing::print(report, definition, rows, goOn);
    rows_ = rows;
    return done;
  }

 private:
  std::vector<std::string>& rows_;
};

// A row's cells without their blanks.
std::vector<std::string> listingCells(const std::string& row) {
  std::vector<std::string> cells;
  std::stringstream in(row);
  for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(vlt::clip(vlt::left(cell)));
  if (!row.empty() && row.back() == '\t') cells.emplace_back();
  return cells;
}

// The numbers of a text in order, without grouping or percent signs.
std::vector<std::string> listingNumbers(const std::string& text) {
  static const std::regex number(R"(-?[0-9]{1,3}(?:[ ,][0-9]{3})*\.[0-9]+)");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it) {
    std::string n = it->str();
    std::erase_if(n, [](char c) { return c == ',' || c == ' '; });
    out.push_back(n);
  }
  return out;
}

class WipListingRun : public WipCompany {
 protected:
  WipListingRun() {
    // W1 gains lines of every other type and one of a letter outside them.
    for (const auto& [type, budget, cost] : {std::tuple{"M", 20000_d, 10000_d}, std::tuple{"E", 5000_d, 4000_d},
                                             std::tuple{"B", 1000_d, 500_d}, std::tuple{"X", 700_d, 300_d}})
      vlt::test::aBudgetLine("W1", "200", type).withBudget(budget).withCostToDate(cost).insert();
    classify("W1", "Roads");
    classify("W2", "Roads");
    classify("W3", "Bridges");
  }

  static void classify(const char* job, const char* classification) {
    JCHeader.clear();
    JCH.JobID = job;
    ASSERT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0);
    JCH.Classification = classification;
    ASSERT_EQ(JCHeader.update(), 0);
  }

  JCLimitsRecord listing(const std::function<void(JCLimitsRecord&)>& change = {}) {
    return saved([&](JCLimitsRecord& d) {
      summary::summaryType(d) = "E";
      summary::printActiveJobs(d) = 1;
      summary::printInactiveJobs(d) = 1;
      summary::printClosedJobs(d) = 1;
      if (change) change(d);
    });
  }

  WipPrint run(const JCLimitsRecord& d, ListingKind kind = ListingKind::Standard) {
    return print(d, [kind](std::vector<std::string>& rows) {
      RecordingListing body(kind, rows);
      runWipReport(body);
    });
  }

  // The export row after the one that starts with `first`.
  static std::vector<std::string> after(const WipPrint& p, const std::string& first, int offset = 1) {
    for (std::size_t i = 0; i < p.rows.size(); ++i)
      if (p.rows[i].starts_with(first) && i + offset < p.rows.size()) return listingCells(p.rows[i + offset]);
    ADD_FAILURE() << "no row " << first;
    return {};
  }
};

TEST_F(WipListingRun, ByClassificationWithPercentsFromEachLevelsOwnSums) {
  const WipPrint p = run(listing([](JCLimitsRecord& d) { summary::groupByClassification(d) = 1; }));
  ASSERT_TRUE(p.made) << p.error;
  EXPECT_THAT(p.text, HasSubstr("Work in Progress Listing"));
  EXPECT_THAT(p.text, HasSubstr("Percent"));
  EXPECT_THAT(p.text, Not(HasSubstr("Balance")));
  ASSERT_GE(p.rows.size(), 4u);
  EXPECT_THAT(listingCells(p.rows[3]),
              ElementsAre("Job", "Contract/Billed", "Received", "Labor", "Hours", "Materials", "Subcontracts",
                          "Equipment", "General", "", "Cost Totals", "Percent"));

  // W1: budget 126,000 of 150,000; cost 74,800 (the "X" line's cost too, not
  // its budget) of 80,000 billed.
  EXPECT_THAT(after(p, "W1 - Job W1"), ElementsAre("Estimate", "150,000.00", "", "100,000.00", "0.00", "20,000.00",
                                                   "0.00", "5,000.00", "0.00", "1,000.00", "126,000.00", "16.0%"));
  EXPECT_THAT(after(p, "W1 - Job W1", 2), ElementsAre("Actual", "80,000.00", "0.00", "60,000.00", "0.00", "10,000.00",
                                                      "0.00", "4,000.00", "0.00", "500.00", "74,800.00", "6.5%"));
  // W5: nothing billed is no margin, not a whole one.
  EXPECT_EQ(after(p, "W5 - Job W5", 2).back(), "0.0%");
  // W4 has no budget: its whole contract is margin.
  EXPECT_EQ(after(p, "W4 - Job W4").back(), "100.0%");

  // Classes in name order, "None" for the blank ones; their totals from their own sums.
  std::vector<std::string> classes;
  for (const std::string& row : p.rows)
    if (row.starts_with("Classification:") || row.starts_with("Totals for")) classes.push_back(row);
  EXPECT_THAT(classes, ElementsAre("Classification: Bridges", "Totals for Classification: Bridges",
                                   "Classification: None", "Totals for Classification: None", "Classification: Roads",
                                   "Totals for Classification: Roads"));
  // Roads: 226,000 of 270,000 -> 16.30 %; 99,800 of 130,000 -> 23.23 %.
  EXPECT_EQ(after(p, "Totals for Classification: Roads").back(), "16.3%");
  EXPECT_EQ(after(p, "Totals for Classification: Roads", 2)[10], "99,800.00");
  EXPECT_EQ(after(p, "Totals for Classification: Roads", 2).back(), "23.2%");
  // Grand: 329,000 of 820,000 budget -> 59.88 %; cost 225,800 of 277,000 -> 18.48 %.
  EXPECT_THAT(after(p, "Grand Totals"), ElementsAre("Estimate", "820,000.00", "", "303,000.00", "0.00", "20,000.00",
                                                    "0.00", "5,000.00", "0.00", "1,000.00", "329,000.00", "59.9%"));
  EXPECT_EQ(after(p, "Grand Totals", 2)[10], "225,800.00");
  EXPECT_EQ(after(p, "Grand Totals", 2).back(), "18.5%");
}

TEST_F(WipListingRun, ChangeOrdersByStatusAndNotes) {
  for (const auto& [status, approved, requested] :
       {std::tuple{"Pending", 0_d, 300_d}, std::tuple{"Pending", 250_d, 400_d}, std::tuple{"Pending", 0_d, 50_d},
        std::tuple{"Internal", 0_d, 0_d}})
    vlt::test::aRow(Access_JCCOH)
        .with(&JCCOHRecord::JobID, std::string("W2"))
        .with(&JCCOHRecord::Status, std::string(status))
        .with(&JCCOHRecord::ApprovedAmt, approved)
        .with(&JCCOHRecord::RequestedAmt, requested)
        .with(&JCCOHRecord::BudgetAmt, 75_d)
        .insert();
  vlt::test::aRow(Notes)
      .with(&NotesRecord::JobID, std::string("W2"))
      .with(&NotesRecord::Heading, std::string("Site"))
      .with(&NotesRecord::Note, std::string("Gate\tcode 4411"))
      .insert();
  const WipPrint p = run(listing([](JCLimitsRecord& d) {
    summary::includeChangeOrders(d) = 1;
    summary::includeNotes(d) = 1;
  }));
  ASSERT_TRUE(p.made) << p.error;
  EXPECT_THAT(p.text, HasSubstr("3 Pending Changes:"));
  EXPECT_THAT(p.text, HasSubstr("1 Internal Change:"));
  EXPECT_THAT(p.text, HasSubstr("Approved Changes:"));
  EXPECT_THAT(after(p, "W2 - Job W2", 3),
              ElementsAre("", "Original Contract:", "120,000.00", "Pending Changes:", "600.00", ""));
  EXPECT_THAT(after(p, "W2 - Job W2", 4),
              ElementsAre("", "Approved Changes:", "0.00", "Rejected Changes:", "0.00", ""));
  EXPECT_THAT(after(p, "W2 - Job W2", 5),
              ElementsAre("", "Current Contract:", "120,000.00", "Internal Changes:", "75.00", ""));
  // The note's tab is a blank: its text stays in its column.
  EXPECT_THAT(after(p, "W2 - Job W2", 6), ElementsAre("", "Site", "", "Gate code 4411"));
  // A job without orders prints no change-order band.
  EXPECT_THAT(after(p, "W1 - Job W1", 3), Not(::testing::Contains("Original Contract:")));
}

TEST_F(WipListingRun, MonthYearAndPriorWithTheBalanceColumnOnPageAndExportAlike) {
  // Periods 0 (December 2025) to 12 of 2026; a selection of 3 to 5, year from 1.
  vlt::test::aRow(GLFISCAL)
      .with(&GLFISCALRecord::FISCALPERIOD, 0_d)
      .with(&GLFISCALRecord::PERIODDATE, vlt::date(12, 1, 2025))
      .insert();
  for (int m = 1; m <= 12; ++m)
    vlt::test::aRow(GLFISCAL)
        .with(&GLFISCALRecord::FISCALPERIOD, Decimal(m))
        .with(&GLFISCALRecord::PERIODDATE, wipDay(m, 1))
        .insert();
  const auto ledger = [](int period, Decimal amount, const char* type, const char* code, const char* journal,
                         const char* creditDebit) {
    vlt::test::aRow(GLTrans)
        .with(&GLTransRecord::JobID, std::string("W2"))
        .with(&GLTransRecord::SubsidiaryID, std::string("J"))
        .with(&GLTransRecord::FiscalPeriod, Decimal(period))
        .with(&GLTransRecord::Amount, amount)
        .with(&GLTransRecord::CostType, std::string(type))
        .with(&GLTransRecord::CostCode, std::string(code))
        .with(&GLTransRecord::JournalID, std::string(journal))
        .with(&GLTransRecord::CreditDebit, std::string(creditDebit))
        .with(&GLTransRecord::TransDate, wipDay(period == 0 ? 1 : period, 2))
        .insert();
  };
  for (const int period : {0, 2, 4, 5, 6})
    ledger(period, Decimal(100 << (period == 0 ? 0 : period - 1)), "L", "100", "J/C", "D");
  ledger(5, 1000_d, "", "0000000000", "S/J", "C");
  const WipPrint p = run(listing([](JCLimitsRecord& d) {
    summary::monthAndYearFigures(d) = 1;
    summary::selectFiscalPeriods(d) = 1;
    d.FPFROM = 3;
    d.FPTO = 5;
    d.SELECTEDJOBS = 1;
    d.JobFrom = "W2";
    d.JobTo = "W2";
  }));
  ASSERT_TRUE(p.made) << p.error;
  EXPECT_THAT(p.text, HasSubstr("Balance"));
  EXPECT_THAT(p.text, HasSubstr("Year to Date figures based on Calendar Year"));
  EXPECT_EQ(listingCells(p.rows[3]).back(), "Balance");
  // Rows of periods 0, 2, 4, 5 (6 is after the current period): 100, 200, 800, 1,600.
  // Actual counts 3-5, Year 1-5, Month 5, Prior below 1; billed 1,000 in 5.
  EXPECT_THAT(after(p, "W2 - Job W2"), ElementsAre("Estimate", "120,000.00", "", "100,000.00", "0.00", "0.00", "0.00",
                                                   "0.00", "0.00", "0.00", "100,000.00"));
  EXPECT_THAT(after(p, "W2 - Job W2", 2), ElementsAre("Actual", "1,000.00", "0.00", "2,400.00", "0.00", "0.00", "0.00",
                                                      "0.00", "0.00", "0.00", "2,400.00", "-1,400.00"));
  EXPECT_EQ(after(p, "W2 - Job W2", 3)[3], "1,600.00");  // Month
  EXPECT_EQ(after(p, "W2 - Job W2", 3).back(), "-600.00");
  EXPECT_EQ(after(p, "W2 - Job W2", 4)[3], "2,600.00");  // Year
  EXPECT_EQ(after(p, "W2 - Job W2", 5)[3], "100.00");    // Prior
  EXPECT_EQ(after(p, "W2 - Job W2", 5).back(), "-100.00");

  // Every figure row: the export's numbers are the page's, in order.
  std::vector<std::vector<std::string>> page, exported;
  std::stringstream text(p.text);
  for (std::string line; std::getline(text, line);) {
    const std::string t = vlt::clip(vlt::left(line));
    for (const char* caption : {"Estimate", "Actual", "Month", "Year", "Prior"})
      if (t.starts_with(caption) && !t.starts_with("Year to Date")) page.push_back(listingNumbers(t));
  }
  for (const std::string& row : p.rows)
    for (const char* caption : {"Estimate\t", "Actual\t", "Month\t", "Year\t", "Prior\t"})
      if (row.starts_with(caption)) exported.push_back(listingNumbers(row));
  EXPECT_EQ(page, exported);
  EXPECT_EQ(exported.size(), 10u) << "the job's five rows and the grand totals'";

  // With a period selection no unposted batch counts; without one, today's
  // open period is the month and the unposted receipt joins it, never Prior.
  vlt::test::aRow(ARBATCHR).with(&ARBATCHRRecord::BatchID, std::uint16_t{1}).insert();
  vlt::test::aRow(ARRCPTB)
      .with(&ARRCPTBRecord::BatchID, std::string("1"))
      .with(&ARRCPTBRecord::JobID, std::string("W2"))
      .with(&ARRCPTBRecord::Amount, 500_d)
      .insert();
  const auto periods = [this](bool selected) {
    return listing([selected](JCLimitsRecord& d) {
      summary::monthAndYearFigures(d) = 1;
      summary::incomeFromUnpostedBillings(d) = 1;
      summary::selectFiscalPeriods(d) = selected ? 1 : 0;
      d.FPFROM = 3;
      d.FPTO = 5;
      d.SELECTEDJOBS = 1;
      d.JobFrom = "W2";
      d.JobTo = "W2";
    });
  };
  EXPECT_EQ(after(run(periods(true)), "W2 - Job W2", 2)[2], "0.00");
  const vlt::ScopedClock june(wipDay(6, 15), 0);
  const WipPrint open = run(periods(false));
  ASSERT_TRUE(open.made) << open.error;
  // Periods 2, 4, 5 and 6 of the year (Actual from 1), 6 the month, 0 before the year.
  EXPECT_EQ(after(open, "W2 - Job W2", 2)[3], "5,800.00");
  EXPECT_EQ(after(open, "W2 - Job W2", 2)[2], "500.00");
  EXPECT_EQ(after(open, "W2 - Job W2", 3)[2], "500.00");  // Month
  EXPECT_EQ(after(open, "W2 - Job W2", 3)[3], "3,200.00");
  EXPECT_EQ(after(open, "W2 - Job W2", 5)[2], "0.00");  // Prior
  EXPECT_EQ(after(open, "W2 - Job W2", 5)[3], "100.00");
}

TEST_F(WipListingRun, TheSummaryServerRunsTheCustomListingWhenAsked) {
  const JCLimitsRecord d = listing([](JCLimitsRecord& d) {
    summary::customWipListing(d) = 1;
    summary::groupByClassification(d) = 1;
  });
  const WipPrint p = run(d, ListingKind::Custom);
  ASSERT_TRUE(p.made) << p.error;
  EXPECT_THAT(p.text, HasSubstr("Work in Progress Listing"));
  EXPECT_THAT(p.text, Not(HasSubstr("Hours")));
  EXPECT_THAT(p.text, Not(HasSubstr("Equipment")));
  EXPECT_THAT(p.text, HasSubstr(" Totals:"));  // the blank class
  EXPECT_THAT(p.text, HasSubstr("Roads Totals:"));
  // Equipment and burden count in "Cost Totals" without a column: W1's
  // 74,500 (the "X" line counts nowhere here).
  EXPECT_THAT(p.text, HasSubstr("74 500.00"));
  EXPECT_TRUE(p.rows.empty()) << "the custom listing exports nothing";

  // Through the summary server: the custom listing, and the standard one
  // when the definition does not ask.
  for (const auto& [limitId, hours] : {std::pair{d.LimitID, false}, std::pair{listing().LimitID, true}}) {
    vlt::Result<std::filesystem::path> made = vlt::fail("not run");
    const std::filesystem::path pdf = company_.folder() / ("server" + std::to_string(limitId) + ".pdf");
    inSession([&] { made = printSummaryToPdf(limitId, pdf); });
    ASSERT_TRUE(made) << made.error().message;
    const vlt::Result<vlt::ProgramRun> text = vlt::runProgram({"pdftotext", "-layout", pdf.string(), "-"});
    ASSERT_TRUE(text && text->exitCode == 0);
    EXPECT_THAT(text->output, HasSubstr("Work in Progress Listing"));
    EXPECT_EQ(text->output.find("Hours") != std::string::npos, hours);
  }
}

}  // namespace
}  // namespace vltjc::test
