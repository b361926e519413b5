// An analysis definition that keeps its project manager by name alone (no
// employee number, as an older release stored it) prints that employee's
// jobs, and printing it leaves the stored row as it was. Checked on a fresh
// demo company with `vltjc report`, the jobs read with the sqlite3 program
// and the printed ones with pdftotext.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "host_program.h"

namespace {

namespace fs = std::filesystem;

class ReportManagerNameTest : public vlt::test::HostDemoSuite<ReportManagerNameTest> {
 public:
  static constexpr std::string_view kFolderPrefix = "vlt-manager-name";
};

TEST_F(ReportManagerNameTest, AManagerKeptByNameAloneLimitsTheRunAndStaysAsStored) {
  const std::string limit = first("SELECT LimitID FROM JCLimits WHERE ReportTitle = 'Cost vs Budget - All Jobs';");
  const std::string employee = first("SELECT EmployeeID FROM USERFILE WHERE substr(Options, 12, 1) = '0';");
  const std::string name = first("SELECT FULLNAME FROM PREmp WHERE EMPLOYEEID = " + employee + ";");
  ASSERT_FALSE(limit.empty());
  ASSERT_FALSE(name.empty());
  sql("UPDATE JCLimits SET ManagerName = '" + name + "', ManagerID = 0 WHERE LimitID = " + limit + ";");
  const std::string stored = sql("SELECT * FROM JCLimits WHERE LimitID = " + limit + ";");

  const fs::path pdf = folder() / "by name.pdf";
  const vlt::ProgramRun ran = vlt::test::runHost({"report", company().string(), limit, "--user", "ADM", "--pdf", pdf.string()});
  ASSERT_EQ(ran.exitCode, 0) << ran.output;
  // Each job's heading: its ID, then its name.
  static const std::regex heading(R"(^(\d{6})\s{2,}\S)");
  std::set<std::string> printed;
  std::istringstream text(vlt::test::pdfWholeText(pdf));
  for (std::string line; std::getline(text, line);)
    if (std::smatch match; std::regex_search(line, match, heading)) printed.insert(match[1]);
  std::set<std::string> managed;
  std::istringstream jobs(sql("SELECT DISTINCT JobID FROM JCManager WHERE EmployeeID = " + employee + ";"));
  for (std::string job; std::getline(jobs, job);) managed.insert(job);
  ASSERT_FALSE(managed.empty());
  EXPECT_EQ(printed, managed);
  EXPECT_EQ(sql("SELECT * FROM JCLimits WHERE LimitID = " + limit + ";"), stored);
}

}  // namespace
