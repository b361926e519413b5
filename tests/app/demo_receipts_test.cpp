// The cash receipts the demo's detail listings print, widened to every job:
// each job's "Job Receipt Total" is its received amount and the sum of its
// receipts as the store holds them (read with the sqlite3 program), every
// receipt counted once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host_program.h"
#include "support/listed_definitions.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class DemoReceipts : public vlt::test::HostDemoSuite<DemoReceipts> {
 public:
  static constexpr std::string_view kFolderPrefix = "vlt-receipts";

 protected:
  static std::string definition(std::string_view letter) {
    return vlt::test::definitionsOf(VLTJC_PROGRAM, company(), "Job Detail Listing", letter).front().limitId;
  }
  // Cents by job, from "job|cents" rows.
  static std::map<std::string, long long> centsByJob(const std::string& rows) {
    std::map<std::string, long long> out;
    std::istringstream lines(rows);
    for (std::string row; std::getline(lines, row);)
      out[row.substr(0, row.find('|'))] = std::stoll(row.substr(row.find('|') + 1));
    return out;
  }
};

// The receipt total of each job the listing prints (0 for a job without
// one), by the job its page is headed with.
std::map<std::string, long long> printedReceipts(const std::string& text) {
  static const std::regex pageJob(R"(Job: (\S+)\s+Page:)");
  static const std::regex total(R"(Job Receipt Total:\s+(-?\d{1,3}(?: \d{3})*\.\d{2}))");
  std::map<std::string, long long> printed;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = std::min(text.find('\f', from), text.size());
    const std::string page = text.substr(from, end - from);
    from = end + 1;
    std::smatch job;
    if (!std::regex_search(page, job, pageJob)) continue;
    long long& cents = printed[job[1]];
    for (std::sregex_iterator it(page.begin(), page.end(), total), last; it != last; ++it) {
      EXPECT_EQ(cents, 0) << "a second receipt total for job " << job[1];
      std::string amount = (*it)[1];
      std::erase(amount, ' ');
      cents = std::llround(std::stod(amount) * 100);
    }
  }
  return printed;
}

TEST_F(DemoReceipts, EachJobsReceiptTotalIsItsReceivedAmount) {
  // The demo's detail listings with receipts, over every job.
  sql("UPDATE JCLimits SET SELECTEDJOBS = 0 WHERE SUPPRESSJOBNAME = 1 AND DETAILSUMMARY IN ('D', 'E');");
  const std::map<std::string, long long> received =
      centsByJob(sql("SELECT trim(JobID), Received FROM JCHeader ORDER BY 1;"));
  const std::map<std::string, long long> receipts =
      centsByJob(sql("SELECT trim(JobID), sum(Amount) FROM ARRCPT GROUP BY trim(JobID) ORDER BY 1;"));

  for (const char* letter : {"D", "E"}) {
    SCOPED_TRACE(letter);
    const fs::path pdf = folder() / (std::string("receipts ") + letter + ".pdf");
    const vlt::ProgramRun report = vlt::test::runHost({"report", company().string(), definition(letter), "--pdf",
                                                       pdf.string()});
    ASSERT_EQ(report.exitCode, 0) << report.output;
    const std::string text = vlt::test::pdfWholeText(pdf);
    EXPECT_THAT(text, HasSubstr("Cash Receipts"));
    int withReceipts = 0;
    for (const auto& [job, cents] : printedReceipts(text)) {
      SCOPED_TRACE(job);
      ASSERT_TRUE(received.contains(job));
      EXPECT_EQ(cents, received.at(job));
      EXPECT_EQ(cents, receipts.contains(job) ? receipts.at(job) : 0);
      if (cents != 0) ++withReceipts;
    }
    EXPECT_GT(withReceipts, 10) << "the comparison covers many jobs";
  }
}

}  // namespace
