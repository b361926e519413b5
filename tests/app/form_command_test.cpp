// `vltjc form` on a fresh demo company, run as the host program itself: the
// demo's starter forms printed to PDFs, checked with qpdf and read back with
// pdftotext, their totals against sums taken straight from the company's
// store with the sqlite3 program; and the command's refusals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "host_program.h"
#include "platform/kits/report_builder/layout_file.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class FormCommandTest : public vlt::test::HostDemoSuite<FormCommandTest> {
 public:
  static constexpr std::string_view kFolderPrefix = "vlt-form";

 protected:
  static vlt::ProgramRun form(std::vector<std::string> words) {
    words.insert(words.begin(), {"form", company().string()});
    return vlt::test::runHost(words);
  }
};

// What a starter form printed, in cents: the amount each group footer shows
// under the group header above it (a header is a line of one word), the sum
// of the last amount of every detail line, and the summary's row count and
// total.
struct PrintedForm {
  std::map<std::string, long long> groups;
  long long details = 0;
  long long rows = -1;
  long long total = 0;
};

long long centsOf(std::string amount) {
  std::erase(amount, ',');
  return std::llround(std::stod(amount) * 100);
}

PrintedForm readForm(const std::string& text) {
  static const std::regex amount(R"((?:^|\s)(-?\d{1,3}(?:,\d{3})*\.\d{2})(?=\s|$))");
  static const std::regex word(R"(\S+)");
  static const std::regex pageDate(R"(\d{1,2}/\d{2}/\d{2})");
  static const std::regex rows(R"(^Rows:\s+([\d,]+))");
  PrintedForm printed;
  std::string group;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::erase(line, '\f');
    line.erase(0, line.find_first_not_of(' '));
    line.erase(line.find_last_not_of(' ') + 1);
    std::vector<std::string> amounts;
    for (std::sregex_iterator it(line.begin(), line.end(), amount), end; it != end; ++it) amounts.push_back((*it)[1]);
    std::smatch found;
    if (std::regex_search(line, found, rows)) {
      std::string count = found[1];
      std::erase(count, ',');
      printed.rows = std::stoll(count);
      if (!amounts.empty()) printed.total = centsOf(amounts.back());
    } else if (amounts.size() == 1 && amounts.front() == line) {
      EXPECT_FALSE(printed.groups.contains(group)) << "a second footer for " << group;
      printed.groups[group] = centsOf(line);
    } else if (!amounts.empty()) {
      printed.details += centsOf(amounts.back());
    } else if (std::regex_match(line, word) && !std::regex_match(line, pageDate)) {
      group = line;
    }
  }
  return printed;
}

// "key|cents" rows by key.
std::map<std::string, long long> centsByKey(const std::string& rows) {
  std::map<std::string, long long> out;
  std::istringstream lines(rows);
  for (std::string row; std::getline(lines, row);)
    out[row.substr(0, row.find('|'))] = std::stoll(row.substr(row.find('|') + 1));
  return out;
}

// Every starter form over the demo but the job cost forms and the job list
// (below): each amount with a number picture, so its footers, its detail
// lines and its grand total are the store's sums (which the store keeps in
// cents).
TEST_F(FormCommandTest, EachStarterFormsTotalsAreTheStoresSums) {
  const std::string changeOrders = "FROM JCCOH h LEFT JOIN JCCOD d ON d.COID = h.COID";
  const std::string coid = first("SELECT COID FROM JCCOD WHERE BudgetRevisionAmt < 0 ORDER BY COID LIMIT 1;");
  const std::string codid = first("SELECT CODID FROM JCCOD WHERE BudgetRevisionAmt < 0 ORDER BY CODID LIMIT 1;");
  const std::string line = first("SELECT RecordID FROM JCCost WHERE CostType = 'S' AND VendorNo <> 0 ORDER BY "
                                 "RecordID LIMIT 1;");
  struct Form {
    std::string file, key;
    std::string groups;   // "key|cents" per group footer; empty: the form has no groups
    std::string details;  // the sum of the detail lines' last amounts
    std::string summary;  // "rows|cents"
  };
  const Form forms[] = {
      {"budget_line_analysis.form", "", "SELECT trim(JobID), sum(CurrentBudget) FROM JCCost GROUP BY 1;",
       "SELECT sum(CostToDate) FROM JCCost;", "SELECT count(*), sum(CurrentBudget) FROM JCCost;"},
      {"change_orders.form", "", "SELECT h.COID, coalesce(sum(d.BudgetRevisionAmt), 0) " + changeOrders + " GROUP BY 1;",
       "SELECT sum(d.BudgetRevisionAmt) " + changeOrders + ";",
       "SELECT count(*), sum(d.BudgetRevisionAmt) " + changeOrders + ";"},
      {"owner_change_order.form", coid, "", "SELECT sum(BudgetRevisionAmt) FROM JCCOD WHERE COID = " + coid + ";",
       "SELECT count(*), sum(BudgetRevisionAmt) FROM JCCOD WHERE COID = " + coid + ";"},
      {"subcontract_change_order.form", codid, "", "SELECT BudgetRevisionAmt FROM JCCOD WHERE CODID = " + codid + ";",
       "SELECT 1, BudgetRevisionAmt FROM JCCOD WHERE CODID = " + codid + ";"},
      {"subcontract.form", line, "", "SELECT CurrentBudget FROM JCCost WHERE RecordID = '" + line + "';",
       "SELECT 1, CurrentBudget FROM JCCost WHERE RecordID = '" + line + "';"},
      {"cost_code_list.form", "", "", "SELECT 0;", "SELECT count(*), 0 FROM JCCode;"},
  };
  for (const Form& f : forms) {
    SCOPED_TRACE(f.file);
    const fs::path pdf = folder() / (f.file + ".pdf");
    std::vector<std::string> words{f.file, "--user", "ADM", "--pdf", pdf.string()};
    if (!f.key.empty()) words.insert(words.end(), {"--key", f.key});
    const vlt::ProgramRun ran = form(words);
    ASSERT_EQ(ran.exitCode, 0) << ran.output;
    ASSERT_TRUE(vlt::test::soundPdf(pdf));
    const PrintedForm printed = readForm(vlt::test::pdfWholeText(pdf));
    if (!f.groups.empty()) {
      EXPECT_EQ(printed.groups, centsByKey(sql(f.groups)));
    }
    EXPECT_EQ(printed.details, std::stoll(first(f.details)));
    EXPECT_EQ(std::to_string(printed.rows) + "|" + std::to_string(printed.total), first(f.summary));
    EXPECT_GT(printed.rows, 0);
  }
}

// The job cost forms total each job at its cost to date as its budget lines
// keep it, and the company at the sum of those: billings posted to a budget
// line (a job billed by cost code) and lines not yet posted are no cost. The
// detail form's lines are the cost lines, so they add up to the same.
TEST_F(FormCommandTest, TheJobCostFormsTotalEachJobAtItsCostToDate) {
  const std::map<std::string, long long> costToDate = centsByKey(
      sql("SELECT trim(h.JobID), coalesce(sum(c.CostToDate), 0) FROM JCHeader h LEFT JOIN JCCost c ON c.JobID = h.JobID "
          "GROUP BY 1;"));
  const long long companyCost = std::stoll(first("SELECT sum(CostToDate) FROM JCCost;"));
  const std::string billedByCode = first(
      "SELECT DISTINCT trim(c.JobID) FROM GLTrans t JOIN JCCost c ON c.RecordID = t.SubsidiaryCode "
      "WHERE t.JobBilling <> 0 ORDER BY 1 LIMIT 1;");
  ASSERT_FALSE(billedByCode.empty()) << "the demo bills no job by cost code";
  ASSERT_GT(costToDate.at(billedByCode), 0);
  for (const char* file : {"job_cost_detail.form", "job_cost_summary.form"}) {
    SCOPED_TRACE(file);
    const fs::path pdf = folder() / (std::string(file) + ".pdf");
    const vlt::ProgramRun ran = form({file, "--user", "ADM", "--pdf", pdf.string()});
    ASSERT_EQ(ran.exitCode, 0) << ran.output;
    const PrintedForm printed = readForm(vlt::test::pdfWholeText(pdf));
    for (const auto& [job, cents] : costToDate) {
      if (printed.groups.contains(job))
        EXPECT_EQ(printed.groups.at(job), cents) << job;
      else
        EXPECT_EQ(cents, 0) << job << " has a cost and no total";
    }
    EXPECT_TRUE(printed.groups.contains(billedByCode)) << billedByCode;
    EXPECT_EQ(printed.total, companyCost);
    if (std::string_view(file) == "job_cost_detail.form") {
      EXPECT_EQ(printed.details, companyCost);
    }
  }
}

// The job list prints each job once with its notes under it; its count and
// contract total are the jobs' own, and two more notes on a job change
// neither.
TEST_F(FormCommandTest, TheJobListTakesEachJobOnceWhateverItsNotes) {
  const std::string jobs = sql("SELECT trim(JobID) FROM JCHeader ORDER BY 1;");
  const std::string expected = first("SELECT count(*) || '|' || sum(CurrentContract) FROM JCHeader;");
  ASSERT_NE(first("SELECT count(*) FROM Notes WHERE JobID <> '' GROUP BY JobID HAVING count(*) > 1 LIMIT 1;"), "")
      << "the demo has no job with several notes";
  const auto printed = [&](const char* name) {
    const fs::path pdf = folder() / name;
    const vlt::ProgramRun ran = form({"job_list.form", "--user", "ADM", "--pdf", pdf.string()});
    EXPECT_EQ(ran.exitCode, 0) << ran.output;
    const std::string text = vlt::test::pdfWholeText(pdf);
    std::istringstream jobLines(jobs);
    for (std::string job; std::getline(jobLines, job);) {
      const std::regex jobLine("(^|\\n)\\s*" + job + "\\s");
      EXPECT_EQ(std::distance(std::sregex_iterator(text.begin(), text.end(), jobLine), std::sregex_iterator()), 1)
          << job;
    }
    static const std::regex summary(R"(Jobs:\s+([\d,]+)\s+(-?[\d,]+\.\d{2}))");
    std::smatch found;
    if (!std::regex_search(text, found, summary)) return std::string("no summary in:\n") + text;
    std::string count = found[1];
    std::erase(count, ',');
    return count + "|" + std::to_string(centsOf(found[2]));
  };
  EXPECT_EQ(printed("jobs.pdf"), expected);
  const std::string job = first("SELECT trim(JobID) FROM JCHeader WHERE CurrentContract > 0 ORDER BY JobID LIMIT 1;");
  sql("INSERT INTO Notes (RecordID, JobID, Date, Heading, Note) SELECT max(RecordID) + 1, '" + job +
      "', 80000, 'Site', 'Gate code changed' FROM Notes; INSERT INTO Notes (RecordID, JobID, Date, Heading, Note) "
      "SELECT max(RecordID) + 1, '" + job + "', 80001, 'Site', 'Crane booked' FROM Notes;");
  EXPECT_EQ(printed("jobs_with_more_notes.pdf"), expected);
}

TEST_F(FormCommandTest, PrintsTheOwnerChangeOrderFormOfOneChangeOrder) {
  const std::string coid = first("SELECT COID FROM JCCOH ORDER BY COID LIMIT 1;");
  const std::string number = first("SELECT ChangeOrderID FROM JCCOH ORDER BY COID LIMIT 1;");
  const std::string other = first("SELECT ChangeOrderID FROM JCCOH WHERE JobID <> (SELECT JobID FROM JCCOH ORDER BY "
                                  "COID LIMIT 1) ORDER BY COID LIMIT 1;");
  const fs::path pdf = folder() / "owner.pdf";
  const vlt::ProgramRun ran = form({"owner_change_order.form", "--key", coid, "--user", "ADM", "--pdf", pdf.string()});
  ASSERT_EQ(ran.exitCode, 0) << ran.output;
  EXPECT_THAT(ran.output, HasSubstr(pdf.string()));
  const std::string page = vlt::test::soundFirstPage(pdf);
  EXPECT_THAT(page, HasSubstr("Owner Change Order"));
  EXPECT_THAT(page, HasSubstr(number));
  EXPECT_THAT(page, HasSubstr("Summit Ridge Constructors"));
  if (other != number) {
    EXPECT_THAT(page, ::testing::Not(HasSubstr(other + " ")));
  }
}

TEST_F(FormCommandTest, PrintsACombinedSubcontractOfAHandedOverLine) {
  const std::string line = first("SELECT RecordID FROM JCCost WHERE CostType = 'S' AND VendorNo <> 0 ORDER BY "
                                 "RecordID LIMIT 1;");
  const fs::path pdf = folder() / "contract.pdf";
  const vlt::ProgramRun ran = form({"subcontract.form", "--key", line, "--combined", "--user", "ADM", "--pdf", pdf.string()});
  ASSERT_EQ(ran.exitCode, 0) << ran.output;
  EXPECT_THAT(vlt::test::soundFirstPage(pdf), HasSubstr("Subcontract Agreement"));
}

// A subcontract change order printed by its line's key binds what the
// designed forms' window gives for that line when it is picked from its
// list: the current budget of the line's budget line, as the budget line's
// own field shows it; nothing is stored on the way.
TEST_F(FormCommandTest, AKeyedSubcontractChangeOrderBindsItsBudgetLinesCurrentBudgetAndStoresNothing) {
  namespace rb = vlt::report_builder;
  vlt::Result<rb::LayoutFile> opened = rb::LayoutFile::open(company() / "Forms" / "subcontract_change_order.form");
  ASSERT_TRUE(opened) << opened.error().message;
  rb::LayoutFile file = std::move(opened).value();
  for (rb::Band& band : file.layout().bands) {
    if (band.kind != rb::BandKind::Detail) continue;
    band.items.clear();
    int y = 0;
    for (const char* name : {"CurrentBudget", "JCC:CurrentBudget"}) {
      rb::Item caption;
      caption.y = y;
      caption.width = 2400;
      caption.text = std::string("[") + name + "]";
      rb::Item value;
      value.kind = rb::ItemKind::Field;
      value.x = 2500;
      value.y = y;
      value.width = 3000;
      value.name = name;
      value.picture = "@n14.2";
      band.items.push_back(caption);
      band.items.push_back(value);
      y += 220;
    }
    band.height = y;
  }
  const fs::path layout = folder() / "budget_line.form";
  ASSERT_TRUE(file.saveAs(layout, true));

  // One line of an order that counts in the budgets and one of an order that does not.
  const std::string lines = sql(
      "SELECT min(d.CODID), h.Status IN ('Approved', 'Internal') AS counted, c.CurrentBudget, d.BudgetRevisionAmt "
      "FROM JCCOD d JOIN JCCOH h ON h.COID = d.COID JOIN JCCost c ON c.JobID = d.JobID AND c.EntryMask = d.CostCode "
      "WHERE c.CostType = 'S' AND d.BudgetRevisionAmt <> 0 GROUP BY counted;");
  std::istringstream rows(lines);
  int tried = 0;
  for (std::string row; std::getline(rows, row); ++tried) {
    std::vector<std::string> fields;
    for (std::istringstream cells(row); std::getline(cells, fields.emplace_back(), '|');) {
    }
    fields.pop_back();
    ASSERT_EQ(fields.size(), 4u) << row;
    const bool counted = fields[1] == "1";
    const long long budget = std::stoll(fields[2]);  // stored in cents
    const std::string cents = std::to_string(std::abs(budget) % 100);
    const std::string expected = std::to_string(std::abs(budget) / 100) + "." + (cents.size() == 1 ? "0" : "") + cents;
    SCOPED_TRACE("detail line " + fields[0] + (counted ? ", counted" : ", not counted") + ": " + expected);

    const std::string before = vlt::test::runTool({"sqlite3", (company() / "company.db").string(), ".dump"}).output;
    const fs::path pdf = folder() / ("budget-" + fields[0] + ".pdf");
    const vlt::ProgramRun ran = form({layout.string(), "--key", fields[0], "--user", "ADM", "--pdf", pdf.string()});
    ASSERT_EQ(ran.exitCode, 0) << ran.output;
    EXPECT_EQ(vlt::test::runTool({"sqlite3", (company() / "company.db").string(), ".dump"}).output, before);
    std::string page = vlt::test::soundFirstPage(pdf);
    std::erase(page, ',');
    for (const char* name : {"CurrentBudget", "JCC:CurrentBudget"})
      EXPECT_THAT(page, ::testing::ContainsRegex(std::string("\\[") + name + "\\]\\s+" + (budget < 0 ? "-" : "") +
                                                 expected.substr(0, expected.size() - 3) + "\\." + expected.substr(expected.size() - 2)))
          << page;
  }
  EXPECT_EQ(tried, 2) << "the demo has lines of counted and of uncounted orders";
}

TEST_F(FormCommandTest, RefusesWhatItCannotPrintAndSaysWhy) {
  const struct {
    std::vector<std::string> words;
    const char* said;
  } cases[] = {
      {{"owner_change_order.form", "--user", "ADM"}, "prints one record: name it with --key"},
      {{"owner_change_order.form", "--key", "x", "--user", "ADM"}, "is a whole number above 0"},
      {{"job_list.form", "--key", "1", "--user", "ADM"}, "takes no --key"},
      {{"no_such.form", "--user", "ADM"}, "does not exist"},
      {{"owner_change_order.form", "--key", "999999", "--user", "ADM"}, "No records found!"},
      // A form has no owner to print as: a user is named, and the company knows him.
      {{"owner_change_order.form", "--key", "1"}, "form needs the company's user it prints as (--user ID)"},
      {{"owner_change_order.form", "--key", "1", "--user", "ZZZ"}, "there is no user \"ZZZ\" in the company's user file"},
  };
  for (const auto& c : cases) {
    const vlt::ProgramRun ran = form(c.words);
    EXPECT_NE(ran.exitCode, 0) << c.said;
    EXPECT_THAT(ran.output, HasSubstr(c.said));
  }
}

}  // namespace
