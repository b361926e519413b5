// `vltjc demo` and then `vltjc report` on a fresh folder, run as the host
// program itself, with the PDF read back by outside tools (qpdf,
// pdftotext) and its grand totals checked against sums taken straight from
// the company's store with the sqlite3 program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <cmath>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "app/exit_status.h"
#include "platform/runtime/program.h"
#include "reports/listings/class_totals_figures.h"
#include "host_program.h"
#include "support/listed_definitions.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

using vlt::test::pdfLastPageText;
using vlt::test::pdfPageText;
using vlt::test::pdfWholeText;
using vlt::test::runHost;
using vlt::test::runTool;
using vlt::test::soundPdf;

// The line of `text` that `caption` starts, to its end; none where the text
// has no such caption.
std::optional<std::string> captionLine(const std::string& text, std::string_view caption) {
  const std::size_t at = text.find(caption);
  if (at == std::string::npos) return std::nullopt;
  return text.substr(at, text.find('\n', at) - at);
}

class ReportCommand : public vlt::test::HostDemoSuite<ReportCommand> {
 public:
  static constexpr std::string_view kFolderPrefix = "vlt-report";

 protected:
  // The limit ID of the demo's first definition of the kind and letter.
  static std::string definition(std::string_view kind, std::string_view letter) {
    return vlt::test::definitionsOf(VLTJC_PROGRAM, company(), kind, letter).front().limitId;
  }
  // The saved definition printed into `pdf`; a failed run fails with what
  // the program said.
  static ::testing::AssertionResult printsInto(const std::string& limitId, const fs::path& pdf) {
    const vlt::ProgramRun report = runHost({"report", company().string(), limitId, "--pdf", pdf.string()});
    if (report.exitCode != 0)
      return ::testing::AssertionFailure() << "definition " << limitId << " exits " << report.exitCode << ": "
                                           << report.output;
    return ::testing::AssertionSuccess();
  }
  // Prints the saved definition into `pdf`, expects `title` on its first
  // page and gives the line of its last page that `caption` starts (the
  // grand totals end a report); the run and the caption are fatal.
  static void printGrandLine(const std::string& limitId, const fs::path& pdf, std::string_view title,
                             std::string_view caption, std::string& line) {
    ASSERT_TRUE(printsInto(limitId, pdf));
    EXPECT_THAT(pdfPageText(pdf, 1), HasSubstr(title));
    const std::string last = pdfLastPageText(pdf);
    const std::optional<std::string> found = captionLine(last, caption);
    ASSERT_TRUE(found) << last;
    line = *found;
  }
};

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
  const fs::path pdf = folder() / "all jobs.pdf";
  const vlt::ProgramRun report =
      runHost({"report", company().string(), definition("Analysis Report", "B"), "--pdf", pdf.string()});
  ASSERT_EQ(report.exitCode, 0) << report.output;
  EXPECT_THAT(report.output, HasSubstr(fs::absolute(pdf).string() + "\n"));

  EXPECT_TRUE(soundPdf(pdf));

  // The grand totals end the report: its last page (the program runner
  // keeps only the start of a long output).
  const std::string text = pdfLastPageText(pdf);
  EXPECT_THAT(text, HasSubstr("Cost vs Budget Job Cost Analysis"));
  const std::optional<std::string> grand = captionLine(text, "Grand Totals this Report");
  ASSERT_TRUE(grand);
  const std::vector<std::string> shown = amounts(*grand);
  ASSERT_GE(shown.size(), 5u);

  // The first Cost vs Budget definition takes every job that is not closed, all its lines, the
  // figures as stored: to date, remaining, original and current budget (the
  // store keeps amounts in cents).
  const std::string sums = sql(
      "SELECT printf('%.2f|%.2f|%.2f|%.2f', sum(c.CostToDate) / 100.0, sum(c.CurrentBudget - c.CostToDate) / 100.0, "
      "sum(c.OriginalBudget) / 100.0, sum(c.CurrentBudget) / 100.0) FROM JCCost c "
      "JOIN JCHeader h ON h.JobID = c.JobID WHERE h.Closed = 0;");
  EXPECT_EQ(shown[0] + "|" + shown[1] + "|" + shown[3] + "|" + shown[4] + "\n", sums);
  EXPECT_NE(shown[0], "0.00") << "the comparison is not between zeros";
}

TEST_F(ReportCommand, PrintsTheCompleteAndJobManagerAnalysesWhoseGrandBudgetsAreTheStoresSums) {
  const fs::path complete = folder() / "complete.pdf";
  std::string grand;
  ASSERT_NO_FATAL_FAILURE(printGrandLine(definition("Analysis Report", "A"), complete,
      "Complete Job Cost Analysis", "Grand Totals this Report", grand));
  const std::vector<std::string> shown = amounts(grand);
  ASSERT_EQ(shown.size(), 7u) << grand;
  // Every job that is not closed, every line, no dates: the budgets as stored.
  const std::string sums = sql(
      "SELECT printf('%.2f|%.2f', sum(c.OriginalBudget) / 100.0, sum(c.CurrentBudget) / 100.0) FROM JCCost c "
      "JOIN JCHeader h ON h.JobID = c.JobID WHERE h.Closed = 0;");
  EXPECT_EQ(shown[0] + "|" + shown[1] + "\n", sums);

  const fs::path manager = folder() / "job manager.pdf";
  ASSERT_TRUE(printsInto(definition("Analysis Report", "C"), manager));
  EXPECT_THAT(pdfPageText(manager, 1), HasSubstr("Job Manager Job Cost Analysis"));
  EXPECT_THAT(pdfLastPageText(manager), HasSubstr("Grand Totals this Report"));
}

// The grand figures row of the last page, as plain numbers.
std::vector<std::string> grandFigures(const fs::path& pdf, std::string_view caption) {
  return amounts(captionLine(pdfLastPageText(pdf), caption).value_or(""));
}

TEST_F(ReportCommand, PrintsTheRevenueAndPaidAnalysesWhoseGrandFiguresAreTheStoresSums) {
  const fs::path revenue = folder() / "revenue.pdf";
  ASSERT_TRUE(printsInto(definition("Analysis Report", "J"), revenue));
  EXPECT_TRUE(soundPdf(revenue));
  EXPECT_THAT(pdfPageText(revenue, 1), HasSubstr("Cost vs. Revenue Job Cost Analysis"));
  // Original, current, cost, revenue and profit (the percents have one place).
  const std::vector<std::string> shown = grandFigures(revenue, "Grand Totals for this Report");
  ASSERT_EQ(shown.size(), 5u);
  // Every job that is not closed, every line, no dates: the figures as stored.
  EXPECT_EQ(shown[0] + "|" + shown[1] + "|" + shown[2] + "|" + shown[3] + "\n",
            sql("SELECT printf('%.2f|%.2f|%.2f|%.2f', sum(c.OriginalBudget) / 100.0, sum(c.CurrentBudget) / 100.0, "
                "sum(c.CostToDate) / 100.0, sum(c.BillingRevenue) / 100.0) FROM JCCost c "
                "JOIN JCHeader h ON h.JobID = c.JobID WHERE h.Closed = 0;"));
  EXPECT_NE(shown[3], "0.00") << "the comparison is not between zeros";

  const fs::path paid = folder() / "paid.pdf";
  const std::string paidId = definition("Analysis Report", "I");
  ASSERT_TRUE(printsInto(paidId, paid));
  EXPECT_TRUE(soundPdf(paid));
  EXPECT_THAT(pdfPageText(paid, 1), HasSubstr("Accounts Payable: Paid vs Unpaid Invoices"));
  const std::vector<std::string> grand = grandFigures(paid, "Grand Totals for this Report");
  ASSERT_GE(grand.size(), 2u);
  // The definition's range of jobs, inactive ones included, closed ones not.
  EXPECT_EQ(grand[0] + "|" + grand[1] + "\n",
            sql("SELECT printf('%.2f|%.2f', sum(c.OriginalBudget) / 100.0, sum(c.CurrentBudget) / 100.0) "
                "FROM JCCost c JOIN JCHeader h ON h.JobID = c.JobID JOIN JCLimits l ON l.LimitID = " +
                paidId + " WHERE h.Closed = 0 AND c.JobID BETWEEN l.JobFrom AND l.JobTo;"));
}

// The figures of the first line of a text that holds `caption`.
std::vector<std::string> figuresAfter(const std::string& text, std::string_view caption) {
  return amounts(captionLine(text, caption).value_or(""));
}

TEST_F(ReportCommand, PrintsTheCostSheetsWhoseFirstJobsBudgetsAreTheStoresSums) {
  // By cost code: the first job of the definition's list (closed jobs
  // left out), its budget summed over its lines.
  const fs::path byCode = folder() / "cost sheet.pdf";
  const std::string codeId = definition("Analysis Report", "O");
  ASSERT_TRUE(printsInto(codeId, byCode));
  EXPECT_TRUE(soundPdf(byCode));
  const std::string codePage = pdfPageText(byCode, 1);
  EXPECT_THAT(codePage, HasSubstr("Job Cost Sheet by Cost Code"));
  const std::vector<std::string> budgets = figuresAfter(codePage, "Budget Amount Totals:");
  ASSERT_EQ(budgets.size(), 7u) << codePage;
  EXPECT_EQ(budgets[6] + "\n",
            sql("SELECT printf('%.2f', sum(c.CurrentBudget) / 100.0) FROM JCCost c WHERE c.JobID = "
                "(SELECT min(h.JobID) FROM JCHeader h WHERE h.Closed = 0 AND h.JobID IN "
                "(SELECT StringValue FROM LIMLIST WHERE LimitID = " + codeId + "));"));
  EXPECT_NE(budgets[6], "0.00") << "the comparison is not between zeros";

  // Of payables costs: a page or more per job; the first job's totals hold
  // its original budgets and revised contracts.
  const fs::path payables = folder() / "payables sheet.pdf";
  const std::string payablesId = definition("Analysis Report", "N");
  ASSERT_TRUE(printsInto(payablesId, payables));
  EXPECT_TRUE(soundPdf(payables));
  EXPECT_THAT(pdfPageText(payables, 1), HasSubstr("Job Cost Sheet"));
  const std::vector<std::string> totals = figuresAfter(pdfWholeText(payables), "Total Costs:");
  ASSERT_EQ(totals.size(), 8u);
  EXPECT_EQ(totals[0] + "|" + totals[3] + "\n",
            sql("SELECT printf('%.2f|%.2f', sum(c.OriginalBudget) / 100.0, sum(c.CurrentBudget) / 100.0) "
                "FROM JCCost c WHERE c.JobID = (SELECT min(h.JobID) FROM JCHeader h JOIN JCLimits l ON l.LimitID = " +
                payablesId + " WHERE h.Closed = 0 AND h.JobID BETWEEN l.JobFrom AND l.JobTo "
                "AND EXISTS (SELECT 1 FROM JCCost x WHERE x.JobID = h.JobID));"));
}

TEST_F(ReportCommand, PrintsTheWholeUnitAnalysisWhoseGrandEstimateIsTheStoresRoundedSum) {
  const fs::path pdf = folder() / "whole units.pdf";
  ASSERT_TRUE(printsInto(definition("Analysis Report", "P"), pdf));
  EXPECT_TRUE(soundPdf(pdf));
  EXPECT_THAT(pdfPageText(pdf, 1), HasSubstr("Complete Job Cost Analysis"));
  // The grand band, flat or on two rows: its caption's line and the next.
  const std::string last = pdfLastPageText(pdf);
  const std::size_t grand = last.find("Grand Totals this Report");
  ASSERT_NE(grand, std::string::npos) << last;
  const std::size_t second = last.find('\n', grand);
  std::string band = last.substr(grand, last.find('\n', second + 1) - grand);
  std::erase(band, ',');
  std::set<std::string> shown;
  static const std::regex whole(R"(-?\d+)");
  for (std::sregex_iterator it(band.begin(), band.end(), whole), end; it != end; ++it) shown.insert(it->str());
  // Every job that is not closed, every line: each original budget rounded
  // to a whole unit (SQLite rounds halves away from zero), summed.
  std::string estimate = sql(
      "SELECT CAST(sum(round(c.OriginalBudget / 100.0)) AS INTEGER) FROM JCCost c "
      "JOIN JCHeader h ON h.JobID = c.JobID WHERE h.Closed = 0;");
  estimate.pop_back();
  EXPECT_NE(estimate, "0") << "the comparison is not between zeros";
  EXPECT_TRUE(shown.contains(estimate)) << "grand estimate budget " << estimate << " in:\n" << band;
}

TEST_F(ReportCommand, PrintsTheTradeAnalysisWithItsInsuranceAndFees) {
  const fs::path pdf = folder() / "trades.pdf";
  ASSERT_TRUE(printsInto(definition("Analysis Report", "M"), pdf));
  EXPECT_TRUE(soundPdf(pdf));
  const std::string first = pdfPageText(pdf, 1);
  EXPECT_THAT(first, HasSubstr("Job Cost Trade Analysis"));
  EXPECT_THAT(first, HasSubstr("Trade Totals:"));
  EXPECT_THAT(first, HasSubstr("Insurance and Fees"));
  EXPECT_THAT(first, HasSubstr("Profit as a Percent of Final Contract:"));
}

TEST_F(ReportCommand, ARevenueDefinitionThatExcludesEveryJobPrintsNothing) {
  // A copy of the demo's definition limited to a category no job has.
  const std::string id = definition("Analysis Report", "J");
  const std::string copy = sql("SELECT max(LimitID) + 1 FROM JCLimits;");
  const std::string newId = copy.substr(0, copy.find('\n'));
  sql("CREATE TEMP TABLE t AS SELECT * FROM JCLimits WHERE LimitID = " + id + "; UPDATE t SET LimitID = " + newId +
      ", COMPLETEINPROCESS = 'Z'; INSERT INTO JCLimits SELECT * FROM t;");
  const fs::path pdf = folder() / "nothing.pdf";
  const vlt::ProgramRun printed = runHost({"report", company().string(), newId, "--pdf", pdf.string()});
  sql("DELETE FROM JCLimits WHERE LimitID = " + newId + ";");
  EXPECT_NE(printed.exitCode, 0);
  EXPECT_THAT(printed.output, HasSubstr("printed nothing"));
  EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(ReportCommand, PrintsTheJobPositionWhoseGrandBudgetAndCostAreTheStoresSums) {
  const fs::path pdf = folder() / "job position.pdf";
  std::string grand;
  ASSERT_NO_FATAL_FAILURE(printGrandLine(definition("Analysis Report", "F"), pdf,
      "Job Position Report", "Grand Totals for this Report", grand));
  EXPECT_TRUE(soundPdf(pdf));
  // Current budget, earned, cost to date, variance, overrun, remaining.
  const std::vector<std::string> shown = amounts(grand);
  ASSERT_EQ(shown.size(), 6u) << grand;
  // Every job that is not closed, every line, no dates, no unposted costs:
  // the budgets and costs as stored.
  const std::string sums = sql(
      "SELECT printf('%.2f|%.2f', sum(c.CurrentBudget) / 100.0, sum(c.CostToDate) / 100.0) FROM JCCost c "
      "JOIN JCHeader h ON h.JobID = c.JobID WHERE h.Closed = 0;");
  EXPECT_EQ(shown[0] + "|" + shown[2] + "\n", sums);
  EXPECT_NE(shown[2], "0.00") << "the comparison is not between zeros";
  EXPECT_EQ(grand.find('#'), std::string::npos) << "every grand amount fits its picture";
}

TEST_F(ReportCommand, PrintsTheRevisedEstimatesAndEstimatedVsActualWhoseGrandBudgetAndCostAreTheStoresSums) {
  // Every job that is not closed, every line, no dates, no unposted costs:
  // the budgets and costs as stored, and each job's burden: 10 % of its
  // labour, material and subcontract costs, in cents.
  const std::string stored = sql(
      "SELECT printf('%.2f|%.2f|%.2f', sum(b) / 100.0, sum(k) / 100.0, (sum(k) + sum(burden)) / 100.0) FROM "
      "(SELECT sum(c.CurrentBudget) b, sum(c.CostToDate) k, round(sum(CASE WHEN c.CostType IN ('L', 'M', 'S') "
      "THEN c.CostToDate ELSE 0 END) / 10.0) burden FROM JCCost c JOIN JCHeader h ON h.JobID = c.JobID "
      "WHERE h.Closed = 0 GROUP BY c.JobID);");
  struct Case {
    const char* letter;
    const char* title;
    const char* grandCaption;
    std::size_t budgetAt, costAt;
    bool burdened;
  };
  // Revised Estimates' grand totals: estimated hours, hours to date, their
  // variance, budget, cost to date with the burdens, variance (the percent
  // prints without cents). Estimated vs Actual's extended footer: budget,
  // hours to date, cost, to budget, to projected (the Calc and the hours
  // print without cents).
  for (const Case& c : {Case{"K", "Revised Estimates Job Cost Analysis", "Grand Totals this Report", 3, 4, true},
                        Case{"H", "Estimated vs Actual Job Cost Analysis", "Grand Totals for this Report", 0, 2,
                             false}}) {
    SCOPED_TRACE(c.letter);
    const fs::path pdf = folder() / (std::string("analysis ") + c.letter + ".pdf");
    std::string row;
    ASSERT_NO_FATAL_FAILURE(
        printGrandLine(definition("Analysis Report", c.letter), pdf, c.title, c.grandCaption, row));
    EXPECT_TRUE(soundPdf(pdf));
    const std::vector<std::string> shown = amounts(row);
    ASSERT_GT(shown.size(), c.costAt) << row;
    const std::size_t split = stored.find('|');
    const std::string budget = stored.substr(0, split);
    const std::string cost = c.burdened ? stored.substr(stored.rfind('|') + 1, stored.size() - stored.rfind('|') - 2)
                                        : stored.substr(split + 1, stored.rfind('|') - split - 1);
    EXPECT_EQ(shown[c.budgetAt], budget) << row;
    EXPECT_EQ(shown[c.costAt], cost) << row;
    EXPECT_NE(shown[c.costAt], "0.00") << "the comparison is not between zeros";
  }
}

TEST_F(ReportCommand, PrintsThePurchaseOrderReviewWhoseGrandBudgetsAreTheStoresSums) {
  const fs::path pdf = folder() / "purchase orders.pdf";
  std::string grand;
  ASSERT_NO_FATAL_FAILURE(printGrandLine(definition("Analysis Report", "D"), pdf,
      "Purchase Order Review", "Grand Totals for this Report:", grand));
  EXPECT_TRUE(soundPdf(pdf));
  // Estimate, current, actual, committed, total, uncommitted, projected,
  // overrun (the two percents print without cents).
  const std::vector<std::string> shown = amounts(grand);
  ASSERT_EQ(shown.size(), 8u) << grand;
  const std::string sums = sql(
      "SELECT printf('%.2f|%.2f', sum(c.OriginalBudget) / 100.0, sum(c.CurrentBudget) / 100.0) FROM JCCost c "
      "JOIN JCHeader h ON h.JobID = c.JobID WHERE h.Closed = 0;");
  EXPECT_EQ(shown[0] + "|" + shown[1] + "\n", sums);
}

TEST_F(ReportCommand, PrintsThePurchaseOrderReviewWithQuantitiesOverTheFirstJobs) {
  const fs::path pdf = folder() / "purchase order quantities.pdf";
  std::string grand;
  ASSERT_NO_FATAL_FAILURE(printGrandLine(definition("Analysis Report", "d"), pdf,
      "Purchase Order Review", "Grand Totals for this Report:", grand));
  EXPECT_TRUE(soundPdf(pdf));
  EXPECT_THAT(pdfPageText(pdf, 1), HasSubstr("Cost per Unit"));
  // Estimate, current, the two unit sums, actual, committed, total,
  // uncommitted: the grand line has no cost per unit.
  const std::vector<std::string> shown = amounts(grand);
  ASSERT_EQ(shown.size(), 8u) << grand;
  const std::string sums = sql(
      "SELECT printf('%.2f|%.2f', sum(c.OriginalBudget) / 100.0, sum(c.CurrentBudget) / 100.0) FROM JCCost c "
      "JOIN JCHeader h ON h.JobID = c.JobID WHERE h.Closed = 0 AND h.JobID IN "
      "(SELECT JobID FROM JCHeader ORDER BY JobID LIMIT 10);");
  EXPECT_EQ(shown[0] + "|" + shown[1] + "\n", sums);
}

TEST_F(ReportCommand, PrintsTheUserDefinedAnalysisWhoseGrandBudgetAndCostAreTheStoresSums) {
  const fs::path pdf = folder() / "user defined.pdf";
  ASSERT_TRUE(printsInto(definition("Analysis Report", "U"), pdf));
  EXPECT_TRUE(soundPdf(pdf));
  EXPECT_THAT(pdfPageText(pdf, 1), HasSubstr("Commitments and Vendors by Budget Line"));
  const std::string last = pdfLastPageText(pdf);
  const std::size_t grand = last.find("Grand Totals this Report");
  ASSERT_NE(grand, std::string::npos) << last;
  // Current budget, cost to date, committed, total, original vs current,
  // over/under: on the caption's line, or on the next when they outgrow it.
  // Its amounts print ungrouped.
  const auto ungrouped = [](const std::string& line) {
    static const std::regex amount(R"(-?\d+\.\d{2})");
    std::vector<std::string> out;
    for (std::sregex_iterator it(line.begin(), line.end(), amount), end; it != end; ++it) out.push_back(it->str());
    return out;
  };
  const std::size_t end = last.find('\n', grand);
  std::vector<std::string> shown = ungrouped(last.substr(grand, end - grand));
  if (shown.empty()) shown = ungrouped(last.substr(end + 1, last.find('\n', end + 1) - end - 1));
  ASSERT_EQ(shown.size(), 6u) << last.substr(grand, 300);
  const std::string sums = sql(
      "SELECT printf('%.2f|%.2f', sum(c.CurrentBudget) / 100.0, sum(c.CostToDate) / 100.0) FROM JCCost c "
      "JOIN JCHeader h ON h.JobID = c.JobID WHERE h.Closed = 0;");
  EXPECT_EQ(shown[0] + "|" + shown[1] + "\n", sums);
  EXPECT_NE(shown[1], "0.00") << "the comparison is not between zeros";
}

TEST_F(ReportCommand, PrintsTheComparisonAnalysisWhoseGrandBudgetsAndGrowthAreTheStoresSums) {
  const fs::path pdf = folder() / "comparison.pdf";
  std::string grand;
  ASSERT_NO_FATAL_FAILURE(printGrandLine(definition("Analysis Report", "G"), pdf,
      "Comparison Job Cost Analysis", "Grand Totals for this Report", grand));
  const std::vector<std::string> shown = amounts(grand);
  ASSERT_EQ(shown.size(), 9u) << grand;
  // Every job that is not closed, every line, no dates: the budgets as
  // stored, and their growth.
  const std::string sums = sql(
      "SELECT printf('%.2f|%.2f|%.2f', sum(c.OriginalBudget) / 100.0, sum(c.CurrentBudget) / 100.0, "
      "sum(c.CurrentBudget - c.OriginalBudget) / 100.0) FROM JCCost c "
      "JOIN JCHeader h ON h.JobID = c.JobID WHERE h.Closed = 0;");
  EXPECT_EQ(shown[0] + "|" + shown[1] + "|" + shown[7] + "\n", sums);
}

TEST_F(ReportCommand, PrintsTheJobStatusReportWhoseGrandBudgetsAreTheStoresSums) {
  const fs::path pdf = folder() / "job status.pdf";
  ASSERT_TRUE(printsInto(definition("Analysis Report", "L"), pdf));
  const std::string first = pdfPageText(pdf, 1);
  EXPECT_THAT(first, HasSubstr("Job Status Report"));
  EXPECT_THAT(first, HasSubstr("Open Retainage:"));
  const std::string last = pdfLastPageText(pdf);
  const std::optional<std::string> grand = captionLine(last, "Grand Totals this Report");
  ASSERT_TRUE(grand) << last;
  const std::vector<std::string> shown = amounts(*grand);
  ASSERT_GE(shown.size(), 3u) << *grand;
  // Every job that is not closed, every line, no dates: the current budgets
  // as stored.
  EXPECT_EQ(shown[0] + "\n", sql("SELECT printf('%.2f', sum(c.CurrentBudget) / 100.0) FROM JCCost c "
                                 "JOIN JCHeader h ON h.JobID = c.JobID WHERE h.Closed = 0;"));
}

TEST_F(ReportCommand, PrintsTheBudgetWorksheetListingAndCodeListWithTheStoresBudgetsAndLines) {
  const fs::path revision = folder() / "budget revision.pdf";
  ASSERT_TRUE(printsInto(definition("Analysis Report", "E"), revision));
  EXPECT_THAT(pdfPageText(revision, 1), HasSubstr("Budget Revision Worksheet"));
  EXPECT_THAT(pdfPageText(revision, 1), HasSubstr("|__________________|"));

  // The listing takes every job that is not closed, every line, no dates:
  // its grand line ends with the budgets as stored.
  const fs::path listing = folder() / "budget listing.pdf";
  std::string grand;
  ASSERT_NO_FATAL_FAILURE(printGrandLine(definition("Analysis Report", "Q"), listing,
      "Job Budget Listing", "Grand Totals this Report", grand));
  const std::vector<std::string> shown = amounts(grand);
  ASSERT_GE(shown.size(), 2u) << grand;
  const std::string sums = sql(
      "SELECT printf('%.2f|%.2f', sum(c.OriginalBudget) / 100.0, sum(c.CurrentBudget) / 100.0) FROM JCCost c "
      "JOIN JCHeader h ON h.JobID = c.JobID WHERE h.Closed = 0;");
  EXPECT_EQ(shown[shown.size() - 2] + "|" + shown.back() + "\n", sums);

  // The code list: one row, led by its entry mask, per line of every job
  // that is not closed.
  const fs::path codes = folder() / "cost codes.pdf";
  ASSERT_TRUE(printsInto(definition("Analysis Report", "R"), codes));
  EXPECT_THAT(pdfPageText(codes, 1), HasSubstr("List of Budgeted Cost Codes"));
  std::set<std::string> masks;
  std::istringstream stored(sql("SELECT DISTINCT c.EntryMask FROM JCCost c JOIN JCHeader h ON h.JobID = c.JobID "
                                "WHERE h.Closed = 0;"));
  for (std::string mask; std::getline(stored, mask);) masks.insert(mask);
  std::istringstream text(pdfWholeText(codes));
  int rows = 0;
  for (std::string line; std::getline(text, line);) {
    std::istringstream words(line);
    std::string first;
    if (words >> first && masks.contains(first)) ++rows;
  }
  EXPECT_EQ(std::to_string(rows) + "\n",
            sql("SELECT count(*) FROM JCCost c JOIN JCHeader h ON h.JobID = c.JobID WHERE h.Closed = 0;"));
  EXPECT_GT(rows, 0);
}

TEST_F(ReportCommand, ListsTheSavedDefinitionsOfEveryReportFamily) {
  const std::vector<vlt::test::ListedDefinition> listed = vlt::test::listedDefinitions(VLTJC_PROGRAM, company());
  std::map<std::string, int> byKind;
  std::vector<int> savedIds;
  for (const vlt::test::ListedDefinition& definition : listed) {
    if (definition.which != "saved") continue;
    ++byKind[definition.kind + " " + definition.letter];
    savedIds.push_back(std::stoi(definition.limitId));
  }
  // The import sources are saved definitions too, but print no report.
  EXPECT_EQ(byKind, (std::map<std::string, int>{
                        {"Analysis Report A", 1},
                        {"Analysis Report B", 4},
                        {"Analysis Report C", 1},
                        {"Analysis Report D", 1},
                        {"Analysis Report E", 1},
                        {"Analysis Report F", 2},
                        {"Analysis Report G", 2},
                        {"Analysis Report H", 1},
                        {"Analysis Report I", 1},
                        {"Analysis Report J", 1},
                        {"Analysis Report K", 1},
                        {"Analysis Report L", 1},
                        {"Analysis Report M", 1},
                        {"Analysis Report N", 1},
                        {"Analysis Report O", 1},
                        {"Analysis Report P", 1},
                        {"Analysis Report Q", 1},
                        {"Analysis Report R", 1},
                        {"Analysis Report U", 1},
                        {"Analysis Report d", 1},
                        {"Bonding Report 1", 1},
                        {"Bonding Report C", 1},
                        {"Bonding Report L", 1},
                        {"Bonding Report S", 1},
                        {"Change Order Listing D", 1},
                        {"Change Order Listing S", 1},
                        {"Code Listing D", 1},
                        {"Critical Path E", 1},
                        {"Equipment Usage by Job D", 1},
                        {"Critical Path L", 1},
                        {"Critical Path N", 1},
                        {"Field Report  ", 1},
                        {"Job Detail Listing A", 1},
                        {"Job Detail Listing D", 1},
                        {"Job Detail Listing E", 1},
                        {"Job Detail Listing S", 1},
                        {"Job Detail Listing e", 1},
                        {"Job Listing J", 1},
                        {"Job Listing N", 1},
                        {"Job Totals By Class  ", 1},
                        {"Summary Report A", 1},
                        {"Summary Report B", 1},
                        {"Summary Report C", 1},
                        {"Summary Report D", 1},
                        {"Summary Report E", 3},
                        {"Summary Report F", 1},
                        {"Summary Report G", 2},
                        {"Summary Report H", 2},
                        {"Unit Price Report E", 1},
                        {"Unit Price Report L", 1}}));
  for (std::size_t i = 1; i < savedIds.size(); ++i) EXPECT_LT(savedIds[i - 1], savedIds[i]);

  const vlt::ProgramRun both = runHost({"report", company().string(), "--list", "--pdf", "x.pdf"});
  EXPECT_EQ(both.exitCode, 2);
  EXPECT_THAT(both.output, HasSubstr("takes no --pdf, --user or --job"));
}

// The contract totals by classification: per fiscal year, the number of jobs
// that began in it and their contract volume add up to the store's.
TEST_F(ReportCommand, PrintsTheContractTotalsWhoseGrandVolumesAreTheStoresSums) {
  const fs::path pdf = folder() / "contract totals.pdf";
  ASSERT_TRUE(printsInto(definition("Job Totals By Class", " "), pdf));
  EXPECT_TRUE(soundPdf(pdf));
  EXPECT_THAT(pdfPageText(pdf, 1), HasSubstr("Job Contract Totals by Classification"));

  const std::string last = pdfLastPageText(pdf);
  const std::size_t grand = last.find("Grand Total");
  ASSERT_NE(grand, std::string::npos) << last;
  const std::string grandLine = last.substr(grand, last.find('\n', grand) - grand);
  // Volumes grouped by commas, as their picture writes them.
  std::vector<std::string> volumes;
  static const std::regex grouped(R"(-?\d{1,3}(?:,\d{3})*\.\d{2})");
  for (std::sregex_iterator it(grandLine.begin(), grandLine.end(), grouped), end; it != end; ++it) {
    std::string plain = it->str();
    std::erase(plain, ',');
    volumes.push_back(plain);
  }
  ASSERT_EQ(volumes.size(), 2u) << grandLine;

  const int yearEnding = std::stoi(sql("SELECT DATETO FROM JCLimits WHERE REPORT = 'Job Totals By Class';"));
  const vltjc::FiscalYears years = vltjc::fiscalYears(yearEnding);
  const auto yearSums = [](std::int32_t from, std::int32_t to) {
    return sql("SELECT count(*) || '|' || printf('%.2f', coalesce(sum(CurrentContract), 0) / 100.0) FROM JCHeader "
               "WHERE BeginConstDate BETWEEN " + std::to_string(from) + " AND " + std::to_string(to) + ";");
  };
  const std::string current = yearSums(years.priorEnd + 1, years.end);
  const std::string prior = yearSums(years.priorStart, years.priorEnd);
  const auto counted = [&grandLine](std::size_t which) {
    std::istringstream words(grandLine.substr(std::string("Grand Total").size()));
    std::vector<std::string> figures;
    for (std::string word; words >> word;) figures.push_back(word);
    return figures.size() > which ? figures[which] : std::string();
  };
  EXPECT_EQ(counted(0) + "|" + volumes[0] + "\n", current);
  EXPECT_NE(current.substr(0, 2), "0|") << "the comparison is not between zeros";
  EXPECT_EQ(prior.substr(prior.find('|') + 1), volumes[1] + "\n");
}

// The job listing's two saved formats: the first jobs' profiles and every
// job's name; the names listed are the store's jobs.
TEST_F(ReportCommand, PrintsTheJobListingsProfilesAndNames) {
  const fs::path profiles = folder() / "job profiles.pdf";
  ASSERT_TRUE(printsInto(definition("Job Listing", "J"), profiles));
  EXPECT_TRUE(soundPdf(profiles));
  const std::string first = pdfPageText(profiles, 1);
  EXPECT_THAT(first, HasSubstr("Job Listing"));
  EXPECT_THAT(first, HasSubstr("Budget"));

  const fs::path names = folder() / "job names.pdf";
  ASSERT_TRUE(printsInto(definition("Job Listing", "N"), names));
  EXPECT_TRUE(soundPdf(names));
  EXPECT_THAT(pdfPageText(names, 1), HasSubstr("Multi-Column Job Name and Number Listing"));
  // 174 names to a page.
  const int jobs = std::stoi(sql("SELECT count(*) FROM JCHeader;"));
  EXPECT_EQ(vlt::test::pdfPageCount(names), (jobs + 173) / 174);
}

// Equipment usage: the grand total is the sum of the usage credits (less any
// debits) of the equipment category in the definition's dates.
TEST_F(ReportCommand, PrintsTheEquipmentUsageWhoseGrandTotalIsTheStoresSum) {
  const fs::path pdf = folder() / "equipment usage.pdf";
  ASSERT_TRUE(printsInto(definition("Equipment Usage by Job", "D"), pdf));
  EXPECT_TRUE(soundPdf(pdf));
  EXPECT_THAT(pdfPageText(pdf, 1), HasSubstr("Equipment Usage by Job"));
  const std::string last = pdfLastPageText(pdf);
  const std::size_t grand = last.find("Grand Total:");
  ASSERT_NE(grand, std::string::npos) << last;
  std::string figure = last.substr(grand + 12, last.find('\n', grand) - grand - 12);
  std::erase(figure, ' ');
  std::erase(figure, ',');
  const std::string dates = sql("SELECT DATEFROM || ' AND ' || DATETO FROM JCLimits WHERE REPORT = 'Equipment Usage by Job';");
  const std::string sum = sql("SELECT printf('%.2f', sum(CASE WHEN CreditDebit = 'C' THEN Amount ELSE -Amount END) / 100.0) "
                              "FROM GLTrans WHERE CostCategory = '.I' AND TransDate BETWEEN " +
                              dates.substr(0, dates.size() - 1) + ";");
  EXPECT_EQ(figure + "\n", sum);
  EXPECT_NE(sum, "0.00\n") << "the comparison is not between zeros";
}

TEST_F(ReportCommand, EachSavedDefinitionOfTheDemoPrints) {
  std::vector<vlt::test::ListedDefinition> definitions = vlt::test::listedDefinitions(VLTJC_PROGRAM, company());
  std::erase_if(definitions, [](const vlt::test::ListedDefinition& listed) { return listed.which != "saved"; });
  const auto pdfOf = [&](const vlt::test::ListedDefinition& definition) {
    return folder() / ("definition " + definition.limitId + ".pdf");
  };
  // The runs are separate programs on one company: a few at a time, as several users print at once.
  std::vector<vlt::ProgramRun> runs(definitions.size());
  std::atomic<std::size_t> next = 0;
  const auto printNext = [&] {
    for (std::size_t at = next++; at < definitions.size(); at = next++) {
      const vlt::test::ListedDefinition& definition = definitions[at];
      std::vector<std::string> arguments{"report", company().string(), definition.limitId, "--pdf",
                                         pdfOf(definition).string()};
      // A schedule chart draws one job's schedule.
      if (definition.kind == "Critical Path") arguments.insert(arguments.end(), {"--job", "100001"});
      try {
        runs[at] = runHost(arguments);
      } catch (const std::exception& e) {
        runs[at] = {true, -1, 0, e.what()};
      }
    }
  };
  {
    std::vector<std::jthread> printers;
    for (int i = 0; i < 4; ++i) printers.emplace_back(printNext);
  }
  for (std::size_t at = 0; at < definitions.size(); ++at) {
    const vlt::test::ListedDefinition& definition = definitions[at];
    const fs::path pdf = pdfOf(definition);
    const vlt::ProgramRun& report = runs[at];
    EXPECT_EQ(report.exitCode, 0) << definition.title << ": " << report.output;
    EXPECT_TRUE(soundPdf(pdf)) << definition.title;
    // The financial status schedules are landscape, the long legal one on legal paper.
    if (definition.kind == "Bonding Report") {
      EXPECT_THAT(runTool({"pdfinfo", pdf.string()}).output,
                  HasSubstr(definition.letter == "1" ? "1008 x 612 pts" : "792 x 612 pts"))
          << definition.title;
      continue;
    }
    if (definition.title.find("Legal") != std::string::npos) {
      EXPECT_THAT(runTool({"pdfinfo", pdf.string()}).output, HasSubstr("612 x 1008 pts")) << definition.title;
      continue;
    }
    const bool landscape = definition.title.find("Landscape") != std::string::npos ||
                           definition.title.find("Billing Phase") != std::string::npos ||
                           (definition.kind == "Summary Report" && std::string_view("FGH").find(definition.letter) !=
                                                                        std::string_view::npos) ||
                           definition.kind == "Unit Price Report";
    EXPECT_THAT(runTool({"pdfinfo", pdf.string()}).output, HasSubstr(landscape ? "792 x 612 pts" : "612 x 792 pts"))
        << definition.title;
  }
}

// The field's worksheet of the first jobs: a page per job, each line with a
// blank beside its last reported percent.
TEST_F(ReportCommand, PrintsTheFieldReportWorksheetOfTheFirstJobs) {
  const fs::path pdf = folder() / "field report.pdf";
  ASSERT_TRUE(printsInto(definition("Field Report", " "), pdf));
  const std::string first = pdfPageText(pdf, 1);
  EXPECT_THAT(first, HasSubstr("Field Report Worksheet"));
  EXPECT_THAT(first, HasSubstr("Job #: "));
  EXPECT_THAT(first, HasSubstr("% Complete"));
  EXPECT_THAT(first, HasSubstr("Report Title: Field Report Worksheet - First Jobs"));
}

// The statuses' contract totals of every job add up to what the store holds:
// the requested amount of pending and rejected orders, the approved amount
// of the others, over the jobs that are active and not closed.
TEST_F(ReportCommand, PrintsTheChangeOrderListingsWithTheStoresContractTotals) {
  const fs::path summary = folder() / "change orders by phase.pdf";
  ASSERT_TRUE(printsInto(definition("Change Order Listing", "S"), summary));
  EXPECT_TRUE(soundPdf(summary));
  const std::string phasedText = pdfWholeText(summary);
  EXPECT_THAT(phasedText.substr(0, phasedText.find('\f')), HasSubstr("Summary Change Order Listing"));
  EXPECT_THAT(phasedText, HasSubstr("Billing Phase ("));

  const fs::path detail = folder() / "change orders.pdf";
  ASSERT_TRUE(printsInto(definition("Change Order Listing", "D"), detail));
  EXPECT_TRUE(soundPdf(detail));
  const std::string text = pdfWholeText(detail);
  EXPECT_THAT(text.substr(0, text.find('\f')), HasSubstr("Detail Change Order Listing"));

  // Each job's status line begins with its contract total; Rejected and the
  // running totals aside, a status with no contract shows none (blank zero).
  std::map<std::string, long long> printed;  // cents by status
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t at = line.find_first_not_of(' ');
    if (at == std::string::npos) continue;
    for (const char* status : {"Approved:", "Pending:", "Rejected:"})
      if (line.compare(at, std::strlen(status), status) == 0) {
        const std::vector<std::string> shown = amounts(line);
        ASSERT_FALSE(shown.empty()) << line;
        printed[std::string(status, std::strlen(status) - 1)] += std::llround(std::stod(shown.front()) * 100);
      }
  }
  const std::string sums = sql(
      "SELECT trim(o.Status), sum(CASE WHEN trim(o.Status) IN ('Pending', 'Rejected') THEN o.RequestedAmt "
      "ELSE o.ApprovedAmt END) FROM JCCOH o JOIN JCHeader h ON h.JobID = o.JobID "
      "WHERE h.Active = 1 AND h.Closed = 0 AND trim(o.Status) IN ('Approved', 'Pending', 'Rejected') "
      "GROUP BY trim(o.Status) ORDER BY 1;");
  std::map<std::string, long long> stored;
  std::istringstream rows(sums);
  for (std::string row; std::getline(rows, row);)
    stored[row.substr(0, row.find('|'))] = std::stoll(row.substr(row.find('|') + 1));
  EXPECT_EQ(printed, stored);
  EXPECT_EQ(stored.size(), 3u) << "the comparison covers every status with a contract";
}

// The detail listing of the first jobs in detail, and the summary listing of
// every open job: each job's "Job Cost Total:" is the store's sum of the
// job's ledger cost lines (debits add, credits subtract; lines with a cost
// type, not the income code), the summary listing having no unposted costs.
TEST_F(ReportCommand, PrintsTheDetailListingsWithTheStoresLedgerSums) {
  const fs::path detail = folder() / "detail listing.pdf";
  ASSERT_TRUE(printsInto(definition("Job Detail Listing", "D"), detail));
  EXPECT_TRUE(soundPdf(detail));
  const std::string detailText = pdfWholeText(detail);
  EXPECT_THAT(detailText.substr(0, detailText.find('\f')), HasSubstr("Job Cost Detail Listing"));
  EXPECT_THAT(detailText, HasSubstr("Note:"));
  EXPECT_THAT(detailText, HasSubstr("Cash Receipts"));
  EXPECT_THAT(detailText, HasSubstr("Gross Profit as a Percent of Total Billing:"));

  const fs::path summary = folder() / "summary listing.pdf";
  ASSERT_TRUE(printsInto(definition("Job Detail Listing", "S"), summary));
  EXPECT_TRUE(soundPdf(summary));
  const std::string text = pdfWholeText(summary);
  EXPECT_THAT(text.substr(0, text.find('\f')), HasSubstr("Job Cost Summary Listing"));

  std::map<std::string, long long> printed;  // cents by job
  std::string job;
  std::istringstream lines(text);
  static const std::regex heading(R"(Job: (\S+) - )");
  for (std::string line; std::getline(lines, line);) {
    std::smatch found;
    if (std::regex_search(line, found, heading)) job = found[1];
    if (line.find("Job Cost Total:") == std::string::npos) continue;
    const std::vector<std::string> shown = amounts(line.substr(line.find("Job Cost Total:")));
    ASSERT_EQ(shown.size(), 1u) << line;
    printed[job] = std::llround(std::stod(shown.front()) * 100);
  }
  const std::string sums = sql(
      "SELECT trim(t.JobID), sum(CASE WHEN t.CreditDebit = 'D' THEN t.Amount ELSE -t.Amount END) FROM GLTrans t "
      "JOIN JCHeader h ON h.JobID = t.JobID WHERE h.Active = 1 AND h.Closed = 0 AND trim(t.CostType) <> '' "
      "AND trim(t.CostCode) <> '0000000000' GROUP BY trim(t.JobID) ORDER BY 1;");
  std::map<std::string, long long> stored;
  std::istringstream rows(sums);
  for (std::string row; std::getline(rows, row);)
    stored[row.substr(0, row.find('|'))] = std::stoll(row.substr(row.find('|') + 1));
  EXPECT_EQ(printed, stored);
  EXPECT_GT(stored.size(), 5u) << "the comparison covers many jobs";

  // The listings by employee, and their total cost per job: the job's labour.
  for (const auto& [letter, title] : {std::pair{"E", "Job Cost Detail Listing by Employee"},
                                      std::pair{"e", "Job Cost Summary Listing by Employee"}}) {
    const fs::path pdf = folder() / (std::string("by employee ") + letter + ".pdf");
    ASSERT_TRUE(printsInto(definition("Job Detail Listing", letter), pdf));
    EXPECT_TRUE(soundPdf(pdf));
    const std::string employeeText = pdfWholeText(pdf);
    EXPECT_THAT(employeeText.substr(0, employeeText.find('\f')), HasSubstr(title));
    EXPECT_THAT(employeeText, HasSubstr("Totals:"));
  }
}

// The daily listing of last month: its grand "Total Cost" is the store's sum
// of the ledger lines of the open jobs' budget-line codes dated within the
// definition's dates (debits add, credits subtract; the store holds cents),
// without unposted costs.
TEST_F(ReportCommand, PrintsTheDailyListingWhoseGrandTotalIsTheStoresSum) {
  const fs::path pdf = folder() / "daily listing.pdf";
  ASSERT_TRUE(printsInto(definition("Job Detail Listing", "A"), pdf));
  EXPECT_TRUE(soundPdf(pdf));
  const std::string text = pdfWholeText(pdf);
  EXPECT_THAT(text.substr(0, text.find('\f')), HasSubstr("Daily Job Cost Detail"));
  EXPECT_THAT(text, HasSubstr("Cost Detail for "));
  const std::optional<std::string> grand = captionLine(text, "Grand Totals:");
  ASSERT_TRUE(grand);
  const std::vector<std::string> shown = amounts(*grand);
  ASSERT_EQ(shown.size(), 9u) << *grand;

  const std::string window =
      "(SELECT DATEFROM FROM JCLimits WHERE trim(ReportTitle) = 'Daily by Cost Code - Last Month') AND "
      "(SELECT DATETO FROM JCLimits WHERE trim(ReportTitle) = 'Daily by Cost Code - Last Month')";
  const std::string sum = sql(
      "SELECT coalesce(sum(CASE WHEN t.CreditDebit = 'D' THEN t.Amount ELSE -t.Amount END), 0), "
      "count(*) FROM GLTrans t JOIN JCHeader h ON trim(h.JobID) = trim(t.JobID) "
      "WHERE t.SubsidiaryID = 'J' AND h.Active = 1 AND h.Closed = 0 AND t.TransDate BETWEEN " + window +
      " AND EXISTS (SELECT 1 FROM JCCost c WHERE trim(c.JobID) = trim(t.JobID) AND trim(c.CostCode) = "
      "trim(t.CostCode));");
  EXPECT_GT(std::stoi(sum.substr(sum.find('|') + 1)), 50) << "the comparison covers many lines";
  EXPECT_EQ(std::llround(std::stod(shown.back()) * 100), std::stoll(sum.substr(0, sum.find('|'))));
}

// The schedule by project manager over every job, from the budget lines:
// its grand cost and budget are the store's sums of every budget line.
TEST_F(ReportCommand, PrintsTheWipByManagerWithTheStoresBudgetLineSums) {
  const fs::path pdf = folder() / "wip by manager.pdf";
  ASSERT_TRUE(printsInto(definition("Summary Report", "G"), pdf));
  const std::string first = pdfPageText(pdf, 1);
  EXPECT_THAT(first, HasSubstr("Work in Progress Report by Project Manager"));

  const std::string text = pdfLastPageText(pdf);
  const std::optional<std::string> grand = captionLine(text, "Grand Totals");
  ASSERT_TRUE(grand);
  const std::vector<std::string> shown = amounts(*grand);
  ASSERT_GE(shown.size(), 6u);
  const std::string sums =
      sql("SELECT printf('%.2f|%.2f', sum(CostToDate) / 100.0, sum(CurrentBudget) / 100.0) FROM JCCost;");
  EXPECT_EQ(shown[0] + "|" + shown[1] + "\n", sums);
  EXPECT_NE(shown[0], "0.00") << "the comparison is not between zeros";
  // One job of the demo has no project manager, one no department.
  const std::string all = pdfWholeText(pdf);
  EXPECT_THAT(all, HasSubstr("Unassigned Project Manager ("));
  EXPECT_THAT(all, HasSubstr("No Department"));
}

// The cost-versus-billing summary of every job: its grand contract, billed,
// received and cost are the store's sums (no range, no unposted or committed
// item: the stored figures). B, C and D print their titles on page 1.
TEST_F(ReportCommand, PrintsTheSummariesWhoseGrandTotalsAreTheStoresSums) {
  const fs::path billing = folder() / "billings vs income.pdf";
  ASSERT_TRUE(printsInto(definition("Summary Report", "B"), billing));
  EXPECT_THAT(pdfPageText(billing, 1),
              HasSubstr("Job Cost Billings vs. Income"));
  const fs::path comprehensive = folder() / "comprehensive.pdf";
  ASSERT_TRUE(printsInto(definition("Summary Report", "D"), comprehensive));
  EXPECT_THAT(pdfPageText(comprehensive, 1),
              HasSubstr("Comprehensive Job Summary Report"));

  const fs::path pdf = folder() / "cost vs billing.pdf";
  ASSERT_TRUE(printsInto(definition("Summary Report", "C"), pdf));
  EXPECT_THAT(pdfPageText(pdf, 1),
              HasSubstr("Job Cost vs. Billing Summary"));
  // The grand totals are the body's last line of figures (the cash margin, as
  // wide as its column, may stand on a line of its own).
  std::vector<std::string> shown;
  std::istringstream lines(pdfWholeText(pdf));
  for (std::string line; std::getline(lines, line);)
    if (std::vector<std::string> found = amounts(line); found.size() >= 6) shown = std::move(found);
  ASSERT_GE(shown.size(), 6u);
  const std::string jobs = sql(
      "SELECT printf('%.2f|%.2f|%.2f', sum(CurrentContract) / 100.0, sum(Billed) / 100.0, sum(Received) / 100.0) "
      "FROM JCHeader;");
  const std::string cost = sql("SELECT printf('%.2f', sum(CostToDate) / 100.0) FROM JCCost;");
  EXPECT_EQ(shown[0] + "|" + shown[1] + "|" + shown[4] + "\n", jobs);
  EXPECT_EQ(shown[3] + "\n", cost);
  EXPECT_NE(shown[0], "0.00") << "the comparison is not between zeros";
}

// The cost-by-type summary of every job (no range, no unposted or committed
// item): its grand totals per type and for the jobs are the store's sums of
// the budget lines' cost to date.
TEST_F(ReportCommand, PrintsTheCostByTypeSummaryWhoseGrandTotalsAreTheStoresSums) {
  const fs::path pdf = folder() / "cost by type.pdf";
  ASSERT_TRUE(printsInto(definition("Summary Report", "A"), pdf));
  EXPECT_TRUE(soundPdf(pdf));
  EXPECT_THAT(pdfPageText(pdf, 1),
              HasSubstr("Job Cost Summary by Cost Type"));
  const std::string text = pdfWholeText(pdf);
  const std::size_t grand = text.rfind("Grand Totals");
  ASSERT_NE(grand, std::string::npos);
  const std::vector<std::string> shown = amounts(text.substr(grand, text.find('\n', grand) - grand));
  ASSERT_EQ(shown.size(), 7u);
  std::string columns;
  for (const char* type : {"L", "M", "S", "E", "G", "B"})
    columns += sql(std::string("SELECT printf('%.2f', coalesce(sum(CostToDate), 0) / 100.0) FROM JCCost WHERE CostType = '") +
                   type + "';");
  columns += sql("SELECT printf('%.2f', sum(CostToDate) / 100.0) FROM JCCost;");
  std::string printed;
  for (const std::string& amount : shown) printed += amount + "\n";
  EXPECT_EQ(printed, columns);
  EXPECT_NE(shown[6], "0.00") << "the comparison is not between zeros";
}

// The unit-price reports: a row ("Estimated:" and "Actual:") for each job,
// cost code and group of the definition's jobs whose labour (equipment) line
// has budgeted hours or hours to date.
TEST_F(ReportCommand, PrintsTheUnitPriceReportsWithARowPerCodeAndGroupCarryingHours) {
  struct Case {
    const char* letter;
    const char* title;
  };
  for (const Case& c : {Case{"L", "Labor Unit Price Report"}, Case{"E", "Equipment Unit Price Report"}}) {
    SCOPED_TRACE(c.letter);
    const std::string id = definition("Unit Price Report", c.letter);
    const fs::path pdf = folder() / (std::string("unit prices ") + c.letter + ".pdf");
    ASSERT_TRUE(printsInto(id, pdf));
    EXPECT_TRUE(soundPdf(pdf));
    EXPECT_THAT(pdfPageText(pdf, 1), HasSubstr(c.title));
    const std::string text = pdfWholeText(pdf);
    std::size_t rows = 0;
    for (std::size_t at = text.find("Estimated:"); at != std::string::npos; at = text.find("Estimated:", at + 1)) ++rows;
    const std::string definitionJobs = "(SELECT SELECTEDJOBS <> 1 OR (JobID >= JobFrom AND JobID <= JobTo) FROM JCLimits "
                                       "WHERE LimitID = " + id + ")";
    const std::string expected =
        sql(std::string("SELECT count(*) FROM (SELECT DISTINCT JobID, CostCode, GroupCode FROM JCCost WHERE CostType = '") +
            c.letter + "' AND (CurrentUnitBudget <> 0 OR UnitsToDate <> 0) AND " + definitionJobs + ");");
    EXPECT_EQ(std::to_string(rows) + "\n", expected);
    EXPECT_GT(rows, 0u) << "the comparison is not between zeros";
  }
}

// The blended summary of every job: its grand block's original contract is
// the store's sum over the jobs. The open-jobs report prints its page with
// its overhead percentages.
TEST_F(ReportCommand, PrintsTheBlendedSummaryAndTheOpenJobsReport) {
  const fs::path blended = folder() / "blended.pdf";
  ASSERT_TRUE(printsInto(definition("Summary Report", "H"), blended));
  const std::string first = pdfPageText(blended, 1);
  EXPECT_THAT(first, HasSubstr("Job Summary Blended Report"));
  const std::string text = pdfWholeText(blended);
  const std::size_t grand = text.find("Grand Totals for All Jobs:");
  ASSERT_NE(grand, std::string::npos);
  const std::vector<std::string> shown = amounts(text.substr(grand, text.find('\n', grand) - grand));
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0] + "\n", sql("SELECT printf('%.2f', sum(OriginalContract) / 100.0) FROM JCHeader;"));
  EXPECT_NE(shown[0], "0.00") << "the comparison is not between zeros";

  const fs::path open = folder() / "open jobs.pdf";
  ASSERT_TRUE(printsInto(definition("Summary Report", "F"), open));
  const std::string page = pdfPageText(open, 1);
  EXPECT_THAT(page, HasSubstr("Open Jobs - Costs and Incomes Report"));
  EXPECT_THAT(page, HasSubstr("(15%)"));
  EXPECT_THAT(page, HasSubstr("Costs-to-Date"));
}

// The open-jobs report of the demo's design-build job, whose budget lines
// carry the report's fixed codes: its four rows of figures are the store's
// sums of the job's lines by column (balance mode: cost and units to date,
// current budget and units), its overhead the columns at the definition's
// percentages, its invoice amounts the job's billed and contract; none of
// them is zero.
TEST_F(ReportCommand, TheOpenJobsReportPrintsTheDesignBuildJobsFiguresAsTheStoresSums) {
  const std::string limitId = definition("Summary Report", "F");
  const std::string job = first("SELECT DISTINCT JobID FROM JCCost WHERE rtrim(CostCode) = '800MO8000';");
  ASSERT_FALSE(job.empty());
  const fs::path pdf = folder() / "open jobs figures.pdf";
  ASSERT_TRUE(printsInto(limitId, pdf));

  // The job's block: its heading line, then the lines with amounts up to the
  // next job's heading.
  const std::string text = pdfWholeText(pdf);
  const std::smatch heading = [&] {
    std::smatch found;
    std::regex_search(text, found, std::regex("Job Number:\\s+" + job + "\\s"));
    return found;
  }();
  ASSERT_FALSE(heading.empty()) << text;
  const std::size_t from = static_cast<std::size_t>(heading.position(0));
  const std::string block = text.substr(from, text.find("Job Number:", from + 1) - from);
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(block);
  for (std::string line; std::getline(lines, line);)
    if (std::vector<std::string> shown = amounts(line); !shown.empty()) rows.push_back(std::move(shown));
  ASSERT_EQ(rows.size(), 4u) << block;

  // Column by column (1 to 12): the job's lines whose code the column takes,
  // and the column's overhead percentage from the definition.
  const std::string columns = sql(
      "WITH RECURSIVE n(col) AS (SELECT 1 UNION ALL SELECT col + 1 FROM n WHERE col < 12), "
      "line AS (SELECT CASE rtrim(CostCode) "
      "WHEN '800MO8000' THEN 1 WHEN '800MO8001' THEN 2 WHEN '800MO8002' THEN 3 "
      "WHEN '700MO7000' THEN 4 WHEN '700MO7001' THEN 5 WHEN '700MO7002' THEN 6 "
      "WHEN 'M-5011000' THEN 10 WHEN 'S-5031000' THEN 12 ELSE "
      "CASE WHEN rtrim(CostCode) IN ('E-5111000', 'G-5241000', 'M-5095000', 'O-5051000', 'O-5061000', "
      "'O-5091000', 'O-5151000', 'O-5161000', 'O-5311000', 'O-5250000', 'M-5141000') THEN 11 "
      "WHEN substr(CostCode, 1, 1) < '5' AND substr(CostCode, 2, 2) = '00' AND "
      "substr(CostCode, 6, 1) = substr(CostCode, 1, 1) THEN "
      "CASE substr(CostCode, 7, 3) WHEN '000' THEN 7 WHEN '001' THEN 8 WHEN '002' THEN 9 END END END AS col, "
      "CostToDate, UnitsToDate, CurrentBudget, CurrentUnitBudget FROM JCCost WHERE JobID = '" + job + "') "
      "SELECT n.col, coalesce(sum(CostToDate), 0), coalesce(sum(UnitsToDate), 0), coalesce(sum(CurrentBudget), 0), "
      "coalesce(sum(CurrentUnitBudget), 0), CAST(substr((SELECT NameTo FROM JCLimits WHERE LimitID = " + limitId +
      "), 3 * n.col - 2, 3) AS INTEGER) FROM n LEFT JOIN line ON line.col = n.col GROUP BY n.col ORDER BY n.col;");
  const auto plain = [](long long cents) {
    return fmt::format("{}{}.{:02d}", cents < 0 ? "-" : "", std::llabs(cents) / 100, std::llabs(cents) % 100);
  };
  std::vector<std::string> c1, c2, e1, e2;
  long long costs = 0, estimates = 0, costOverhead = 0, estimateOverhead = 0;
  std::istringstream column(columns);
  for (std::string row; std::getline(column, row);) {
    long long col = 0, cost = 0, units = 0, budget = 0, budgetUnits = 0, percent = 0;
    char bar = 0;
    std::istringstream(row) >> col >> bar >> cost >> bar >> units >> bar >> budget >> bar >> budgetUnits >> bar >>
        percent;
    c1.push_back(plain(cost));
    e1.push_back(plain(budget));
    if (col <= 9) {
      c2.push_back(plain(units));
      e2.push_back(plain(budgetUnits));
    }
    costs += cost;
    estimates += budget;
    costOverhead += cost * percent;  // hundredths of a cent
    estimateOverhead += budget * percent;
  }
  ASSERT_EQ(c1.size(), 12u) << columns;
  const long long billed = std::stoll(first("SELECT Billed FROM JCHeader WHERE JobID = '" + job + "';"));
  const long long contract = std::stoll(first("SELECT CurrentContract FROM JCHeader WHERE JobID = '" + job + "';"));
  const auto close = [&](std::vector<std::string>& row, long long total, long long overhead, long long invoice) {
    const long long rounded = (overhead + 50) / 100;  // the overheads are not negative here
    row.push_back(plain(rounded));
    row.push_back(plain(total + rounded));
    row.push_back(plain(invoice));
    row.push_back(plain(invoice - total - rounded));
  };
  close(c1, costs, costOverhead, billed);
  close(e1, estimates, estimateOverhead, contract);
  EXPECT_EQ(rows[0], c1);
  EXPECT_EQ(rows[1], c2);
  EXPECT_EQ(rows[2], e1);
  EXPECT_EQ(rows[3], e2);
  for (const std::vector<std::string>* row : {&c1, &c2, &e1, &e2})
    for (const std::string& figure : *row) EXPECT_NE(figure, "0.00") << "every figure of the job is a real one";
}

// The work-in-progress listing by classification and its custom short form
// from the summary server: the listing's grand budget is the store's sum of
// the budget lines of the six cost types.
TEST_F(ReportCommand, PrintsTheWorkInProgressListings) {
  const std::vector<vlt::test::ListedDefinition> listings =
      vlt::test::definitionsOf(VLTJC_PROGRAM, company(), "Summary Report", "E");
  ASSERT_EQ(listings.size(), 3u);
  for (const vlt::test::ListedDefinition& listing : listings) {
    SCOPED_TRACE(listing.title);
    const fs::path pdf = folder() / ("listing " + listing.limitId + ".pdf");
    ASSERT_TRUE(printsInto(listing.limitId, pdf));
    const std::string first = pdfPageText(pdf, 1);
    EXPECT_THAT(first, HasSubstr("Work in Progress Listing"));
    const bool custom = listing.title.find("Custom") != std::string::npos;
    EXPECT_EQ(first.find("Hours") != std::string::npos, !custom);
    if (custom) continue;

    const std::string all = pdfWholeText(pdf);
    const std::size_t grand = all.rfind("Grand Totals");
    ASSERT_NE(grand, std::string::npos);
    const std::size_t estimate = all.find("Estimate", grand);
    ASSERT_NE(estimate, std::string::npos);
    const std::vector<std::string> shown = amounts(all.substr(estimate, all.find('\n', estimate) - estimate));
    ASSERT_GE(shown.size(), 9u);
    const std::string budget = sql(
        "SELECT printf('%.2f', sum(CurrentBudget) / 100.0) FROM JCCost WHERE CostType IN ('L','M','S','E','G','B');");
    EXPECT_EQ(shown[8] + "\n", budget) << "contract, labour, hours, five types, then the cost totals";
    EXPECT_NE(shown[8], "0.00");
  }
}

TEST_F(ReportCommand, SaysWhyWhenThereIsNothingToPrint) {
  const vlt::ProgramRun missing = runHost({"report", company().string(), "99"});
  EXPECT_EQ(missing.exitCode, vltjc::app::kExitNotFound);
  EXPECT_THAT(missing.output, HasSubstr("there is no saved definition 99"));

  const vlt::ProgramRun nowhere = runHost({"report", (folder() / "nothing here").string(), "1"});
  EXPECT_EQ(nowhere.exitCode, vltjc::app::kExitNotFound);
  EXPECT_THAT(nowhere.output, HasSubstr("holds no company"));

  const vlt::ProgramRun wrong = runHost({"report", company().string(), "one"});
  EXPECT_EQ(wrong.exitCode, vltjc::app::kExitUsage);
  EXPECT_THAT(wrong.output, HasSubstr("the limit ID is a whole number"));
  EXPECT_FALSE(fs::exists(company() / "Job Cost Analysis Report.pdf"));
  EXPECT_FALSE(fs::exists(company() / "Job Cost Detail Listing.pdf"));

  const std::string source = sql("SELECT LimitID FROM JCLimits WHERE REPORT = 'Budget Import' LIMIT 1;");
  ASSERT_FALSE(source.empty());
  const vlt::ProgramRun import = runHost({"report", company().string(), source.substr(0, source.find('\n'))});
  EXPECT_EQ(import.exitCode, vltjc::app::kExitFailed);
  EXPECT_THAT(import.output, HasSubstr("\"Budget Import\" definition, which prints no report"));
}

// The financial status schedules: the title on the first page, Part I and
// Part 2 of the letter long format, the export file of the short modified
// one beside the company's data, and an unknown ID that prints nothing.
TEST_F(ReportCommand, PrintsTheFinancialStatusSchedules) {
  const fs::path shortPdf = folder() / "bonding short.pdf";
  ASSERT_TRUE(printsInto(definition("Bonding Report", "S"), shortPdf));
  EXPECT_TRUE(soundPdf(shortPdf));
  const std::string shortText = pdfWholeText(shortPdf);
  EXPECT_THAT(shortText.substr(0, shortText.find('\f')), HasSubstr("Contracts in Progress - Financial Status Report"));
  EXPECT_THAT(shortText, HasSubstr("In Progress Totals:"));
  EXPECT_THAT(shortText, HasSubstr("Under Billings:"));
  EXPECT_THAT(shortText, HasSubstr("Legend of Columns"));

  const fs::path longPdf = folder() / "bonding long.pdf";
  ASSERT_TRUE(printsInto(definition("Bonding Report", "L"), longPdf));
  const std::string longText = pdfWholeText(longPdf);
  EXPECT_THAT(longText.substr(0, longText.find('\f')), HasSubstr("Financial Status Report - Part I"));
  EXPECT_THAT(longText, HasSubstr("Financial Status Report - Part 2"));

  const fs::path modifiedPdf = folder() / "bonding modified.pdf";
  ASSERT_TRUE(printsInto(definition("Bonding Report", "C"), modifiedPdf));
  std::stringstream exported;
  exported << std::ifstream(company() / "Financial Status.txt").rdbuf();
  EXPECT_THAT(exported.str(), HasSubstr("Contracts in Progress - Financial Status Report"));
  EXPECT_THAT(exported.str(), HasSubstr("Grand Totals:"));

  const fs::path none = folder() / "no bonding.pdf";
  const vlt::ProgramRun unknown = runHost({"report", company().string(), "999999", "--pdf", none.string()});
  EXPECT_NE(unknown.exitCode, 0);
  EXPECT_FALSE(fs::exists(none));
}

// The schedule charts of a job: the title names the drawing and the job; a
// run without a job, for an unknown job or for a schedule whose
// prerequisites wait in a circle makes no PDF and says why.
TEST_F(ReportCommand, PrintsTheScheduleChartsOfAJob) {
  const std::string name = sql("SELECT JobName FROM JCHeader WHERE JobID = '100001';");
  const std::string jobName = name.substr(0, name.find('\n'));
  const struct {
    std::string letter;
    std::string title;
  } charts[] = {{"N", "Critical Path Network Diagram for Job 100001 - "},
                {"E", "Critical Path Bar Chart for Job 100001 - "},
                {"L", "Critical Path Bar Chart for Job 100001 - "}};
  for (const auto& chart : charts) {
    const fs::path pdf = folder() / ("chart " + chart.letter + ".pdf");
    const vlt::ProgramRun report =
        runHost({"report", company().string(), definition("Critical Path", chart.letter), "--job", "100001", "--pdf",
               pdf.string()});
    ASSERT_EQ(report.exitCode, 0) << report.output;
    EXPECT_TRUE(soundPdf(pdf));
    const std::string text = pdfWholeText(pdf);
    EXPECT_THAT(text, HasSubstr(chart.title + jobName)) << chart.letter;
    EXPECT_THAT(text, HasSubstr("Project Day"));
  }

  const std::string network = definition("Critical Path", "N");
  const fs::path pdf = folder() / "no chart.pdf";
  const vlt::ProgramRun noJob = runHost({"report", company().string(), network, "--pdf", pdf.string()});
  EXPECT_EQ(noJob.exitCode, 1);
  EXPECT_THAT(noJob.output, HasSubstr("name the job with --job"));
  const vlt::ProgramRun unknown =
      runHost({"report", company().string(), network, "--job", "NO SUCH", "--pdf", pdf.string()});
  EXPECT_EQ(unknown.exitCode, vltjc::app::kExitNotFound);
  EXPECT_THAT(unknown.output, HasSubstr("there is no job \"NO SUCH\""));

  // Two activities of another job made to wait for each other.
  const std::string ids = sql("SELECT ActivityID FROM JCAct WHERE JobID = '100002' ORDER BY ActivityID LIMIT 2;");
  const std::string first = ids.substr(0, ids.find('\n'));
  const std::string second = ids.substr(ids.find('\n') + 1, ids.find('\n', ids.find('\n') + 1) - ids.find('\n') - 1);
  ASSERT_FALSE(second.empty());
  sql("INSERT INTO JCActPre (RecordID, ActivityID, PrerequisiteID) VALUES ((SELECT MAX(RecordID) + 1 FROM JCActPre), " +
      first + ", " + second + "), ((SELECT MAX(RecordID) + 2 FROM JCActPre), " + second + ", " + first + ");");
  const vlt::ProgramRun circle =
      runHost({"report", company().string(), network, "--job", "100002", "--pdf", pdf.string()});
  EXPECT_EQ(circle.exitCode, 1);
  EXPECT_THAT(circle.output, HasSubstr("wait for one another"));
  EXPECT_THAT(circle.output, HasSubstr("cannot be computed"));
  EXPECT_FALSE(fs::exists(pdf));
}

// The demo's restricted project manager sees the change orders of his own
// jobs only, and the description says so.
TEST_F(ReportCommand, TheRestrictedManagersListingHoldsOnlyHisJobs) {
  const std::string restricted = sql(
      "SELECT u.USERID || '|' || u.EmployeeID || '|' || trim(e.FULLNAME) FROM USERFILE u "
      "JOIN PREmp e ON e.EMPLOYEEID = u.EmployeeID WHERE substr(u.Options, 12, 1) = '0';");
  const std::size_t bar = restricted.find('|'), bar2 = restricted.find('|', bar + 1);
  ASSERT_NE(bar2, std::string::npos) << restricted;
  const std::string user = restricted.substr(0, bar);
  const std::string employee = restricted.substr(bar + 1, bar2 - bar - 1);
  const std::string name = restricted.substr(bar2 + 1, restricted.find('\n') - bar2 - 1);

  const fs::path pdf = folder() / "managed change orders.pdf";
  const vlt::ProgramRun report = runHost(
      {"report", company().string(), definition("Change Order Listing", "D"), "--pdf", pdf.string(), "--user", user});
  ASSERT_EQ(report.exitCode, 0) << report.output;
  const std::string text = pdfWholeText(pdf);
  EXPECT_THAT(text, HasSubstr("Jobs managed by " + name + " only"));

  std::istringstream managed(sql("SELECT DISTINCT trim(JobID) FROM JCManager WHERE EmployeeID = " + employee + ";"));
  std::set<std::string> his;
  for (std::string job; std::getline(managed, job);) his.insert(job);
  std::set<std::string> printed;
  static const std::regex jobLine(R"(Job: (\S+) )");
  for (std::sregex_iterator it(text.begin(), text.end(), jobLine), end; it != end; ++it) printed.insert((*it)[1]);
  ASSERT_FALSE(printed.empty());
  for (const std::string& job : printed) EXPECT_TRUE(his.count(job)) << job << " is not his";
}

// Without --user a report runs as its definition's owner, never as an
// administrator: a definition the restricted manager owns prints his jobs
// only, and --user names another user for the run.
TEST_F(ReportCommand, RunsAsTheDefinitionsOwnerUnlessAUserIsNamed) {
  const std::string restricted = sql(
      "SELECT u.USERID || '|' || trim(e.FULLNAME) FROM USERFILE u "
      "JOIN PREmp e ON e.EMPLOYEEID = u.EmployeeID WHERE substr(u.Options, 12, 1) = '0';");
  const std::size_t bar = restricted.find('|');
  ASSERT_NE(bar, std::string::npos) << restricted;
  const std::string user = restricted.substr(0, bar);
  const std::string only = "Jobs managed by " + restricted.substr(bar + 1, restricted.find('\n') - bar - 1) + " only";

  const fs::path copy = folder() / "owned by the manager";
  fs::create_directory(copy);
  fs::copy(company() / "company.db", copy / "company.db");
  const std::string id = definition("Change Order Listing", "D");
  const vlt::ProgramRun changed = runTool({"sqlite3", "-batch", (copy / "company.db").string(),
                                           "UPDATE JCLimits SET USERID = '" + user + "' WHERE LimitID = " + id});
  ASSERT_EQ(changed.exitCode, 0) << changed.output;

  const fs::path owned = folder() / "as the owner.pdf";
  const vlt::ProgramRun asOwner = runHost({"report", copy.string(), id, "--pdf", owned.string()});
  ASSERT_EQ(asOwner.exitCode, 0) << asOwner.output;
  EXPECT_THAT(pdfWholeText(owned), HasSubstr(only));

  const fs::path named = folder() / "as ADM.pdf";
  const vlt::ProgramRun asNamed = runHost({"report", copy.string(), id, "--pdf", named.string(), "--user", "ADM"});
  ASSERT_EQ(asNamed.exitCode, 0) << asNamed.output;
  EXPECT_THAT(pdfWholeText(named), Not(HasSubstr(only)));

  // The ID typed in any case is the company's user, restriction and all.
  std::string typed = user;
  for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  ASSERT_NE(typed, user);
  const fs::path lower = folder() / "as the manager typed in lower case.pdf";
  const vlt::ProgramRun asTyped = runHost({"report", copy.string(), id, "--pdf", lower.string(), "--user", typed});
  ASSERT_EQ(asTyped.exitCode, 0) << asTyped.output;
  EXPECT_THAT(pdfWholeText(lower), HasSubstr(only));
}

// A report runs as one of the company's users: the manager restriction
// follows the user's row, so a name the company does not know, given or
// saved as the definition's owner, would run unrestricted.
TEST_F(ReportCommand, RefusesAUserTheCompanyDoesNotKnow) {
  const fs::path pdf = folder() / "stranger.pdf";
  const vlt::ProgramRun given = runHost(
      {"report", company().string(), definition("Analysis Report", "B"), "--pdf", pdf.string(), "--user", "ZZZ"});
  EXPECT_EQ(given.exitCode, vltjc::app::kExitNotFound);
  EXPECT_THAT(given.output, HasSubstr("there is no user \"ZZZ\" in the company's user file (USERFILE)"));
  EXPECT_FALSE(fs::exists(pdf));

  const fs::path copy = folder() / "unknown owner";
  fs::create_directory(copy);
  fs::copy(company() / "company.db", copy / "company.db");
  const std::string id = definition("Change Order Listing", "D");
  const vlt::ProgramRun changed = runTool(
      {"sqlite3", "-batch", (copy / "company.db").string(), "UPDATE JCLimits SET USERID = 'QQ' WHERE LimitID = " + id});
  ASSERT_EQ(changed.exitCode, 0) << changed.output;
  const vlt::ProgramRun owned = runHost({"report", copy.string(), id, "--pdf", pdf.string()});
  EXPECT_EQ(owned.exitCode, vltjc::app::kExitNotFound);
  EXPECT_THAT(owned.output, HasSubstr("the saved definition " + id +
                                      " belongs to \"QQ\", who is not in the company's user file (USERFILE)"));
  EXPECT_FALSE(fs::exists(pdf));
}

}  // namespace
