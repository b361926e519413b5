// The analysis servers: dispatch by letter, the hand-off to the report, the
// manager restriction and the state each server keeps for its reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/suite/data_globals.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/runtime/halt.h"
#include "platform/ui/driver.h"
#include "frame/report_output.h"
#include "reportdefs/analysis_reports.h"
#include "reportdefs/analysis_server.h"
#include "reportdefs/report_run.h"
#include "reportdefs/reportdefs_fixture.h"
#include "support/builders.h"
#include "support/driver.h"

namespace vltjc::testing {
namespace {

using vlt::testing::must;
using vlt::tables::JCLimitsRecord;

// What a report found when its server called it.
struct Call {
  char letter = 0;
  std::string filter;
  std::int32_t limitId = 0;
  std::string pdfFile;
  // Starts at -1, as does the PDF flag below, so that a value never copied in cannot pass for the
  // 0 the tests expect of a cleared request.
  int emailMe = -1;
  int pdfRequested = -1;
  AnalysisModule module;
};

// Builds the record in memory only; run() puts it in the JCL buffer. The letter is stored as its
// character code, so case matters: 'D' is 68 and 'd' is 100. Managers and the activity date are
// left at their initial values until a test sets them.
JCLimitsRecord definition(char letter, std::uint32_t limitId = 57) {
  JCLimitsRecord d{};
  d.LimitID = limitId;
  d.REPORT = "Analysis Report";
  d.ReportTitle = "Monthly";
  d.ANALYSISTYPE = static_cast<std::uint8_t>(letter);
  return d;
}

// Drives a server from outside: fake() replaces reports with recorders that append to calls_,
// run() executes one server in a session and copies out what it left behind, and the tests then
// compare the two views, during the call and after it.
class Server : public ReportDefsTest {
 protected:
  // The signed-on user "ABC", unrestricted unless told otherwise.
  explicit Server(std::uint32_t employee = 0, const std::string& options = userOptions('1', '0')) {
    // The driver member already exists here but starts no session before run(), so the user row is
    // in place by the time a server looks for it.
    addUser("ABC", employee, options);
  }

  // Stands a recording report behind each letter given.
  void fake(std::string_view letters) {
    for (const char letter : letters) {
      // Each override is kept in overrides_ so that it lives beyond this function, and through
      // later runs of the same test. The letter is captured by value because the loop variable is
      // gone when the recorder runs.
      overrides_.push_back(std::make_unique<ReportOverride>(letter, [this, letter](AnalysisModule& module) {
        const ReportRun& run = reportRun();
        ReportOutput& output = reportOutput();
        // Copied at the moment of the call, the module included, because the server goes on
        // changing the run and output state once the report returns.
        calls_.push_back(Call{letter, vlt::suite::REPORTFILTER().str(), run.JCLIMITID, output.PDFFILENAME, output.EMAILME,
                              output.PDFRequested, module});
        // Leaves a request behind on purpose: the server has to clear it after the report, not
        // only before the call, for requestsAfter_ to come out as 0.
        output.EXPORTME = 1;  // as the previewer's export button would
      }));
    }
  }

  // Runs a server on the definition in a user session, after the caller's hand-off.
  void run(AnalysisServer server, const JCLimitsRecord& d, std::function<void(ReportRun&, ReportOutput&)> handOff = {}) {
    // The definition and the hand-off are captured by value, so the session body does not rely on
    // the lifetime of the caller's arguments, which are often temporaries.
    must(driver_.start([this, server, d, handOff] {
      // Runs before the server, so it can plant what a calling window would have left: a filter, a
      // limit id or output requests. The tests then show which of these the server keeps and which
      // it replaces.
      if (handOff) handOff(reportRun(), reportOutput());
      // The servers take no arguments; the definition reaches them through this shared buffer,
      // which must therefore be filled before the call.
      vlt::tables::JCL = d;
      if (server == AnalysisServer::First)
        JCANALYSISSERVER();
      else
        JCANALYSISSERVER2();
      // Read inside the session body, straight after the server returns, because this state
      // belongs to the session.
      after_ = reportRun();
      decimalAfter_ = vlt::suite::DecimalVariable();
      const ReportOutput& output = reportOutput();
      // One number stands for the three flags: 0 means that none is left set, while a leftover
      // export request alone gives 1.
      requestsAfter_ = output.PDFRequested + output.EMAILME + output.EXPORTME;
    }));
    // The tests read calls_ and the values copied above only after this has returned, when the
    // session body is done with them.
    must(driver_.wait());
  }

  // Looks for the text anywhere in a line, so a test need not know what else the log puts around a
  // message. It covers the lines of every run so far in the test.
  bool logged(std::string_view text) const {
    return std::any_of(log_.begin(), log_.end(), [text](const std::string& line) {
      return line.find(text) != std::string::npos;
    });
  }

  std::vector<std::unique_ptr<ReportOverride>> overrides_;
  // Grows over all runs of a test; a test that counts the calls of one run clears it first.
  std::vector<Call> calls_;
  std::vector<std::string> log_;
  ReportRun after_;  // the session's run as the server left it
  vlt::DecimalField<11, 2> decimalAfter_;
  // The -1 tells a session body that never got past its server from one that ended with no request
  // left, which gives 0.
  int requestsAfter_ = -1;
  // As the last member it is destroyed first, while log_, calls_ and the other members its
  // callbacks write to still exist. Keep it below them.
  vlt::ui::Driver driver_{vlt::ui::SessionOptions{
      .userId = "ABC",
      .company = company_.folder(),
      .unattended = true,
      .log = [this](std::string_view line) { log_.emplace_back(line); }}};
};

TEST_F(Server, UpperAndLowerDReachDifferentReports) {
  fake("Dd");
  run(AnalysisServer::First, definition('D'));
  run(AnalysisServer::First, definition('d'));
  ASSERT_EQ(calls_.size(), 2u);
  EXPECT_EQ(calls_[0].letter, 'D');
  EXPECT_EQ(calls_[1].letter, 'd');
}

// Takes the letters from the format table itself, so a format added there is tested without a
// change here. Each letter is run through its own server, which must call its report once, and
// then through the other, which must call none.
TEST_F(Server, EachLetterReachesItsReportThroughItsServerOnly) {
  std::string letters;
  for (const AnalysisFormat& format : analysisFormats()) letters += format.letter;
  fake(letters);
  for (const AnalysisFormat& format : analysisFormats()) {
    calls_.clear();
    run(format.server, definition(format.letter));
    ASSERT_EQ(calls_.size(), 1u) << format.letter;
    EXPECT_EQ(calls_[0].letter, format.letter);
    if (format.letter == 'P') continue;  // both servers run it
    const AnalysisServer other =
        format.server == AnalysisServer::First ? AnalysisServer::Second : AnalysisServer::First;
    // Without this the call just recorded would still be there and the check for no calls would
    // fail.
    calls_.clear();
    run(other, definition(format.letter));
    EXPECT_TRUE(calls_.empty()) << format.letter;
  }
}

TEST_F(Server, ALetterWithoutAReportPrintsNothingAndSaysSo) {
  fake("B");
  // A format whose report is not built.
  overrides_.push_back(std::make_unique<ReportOverride>('M', AnalysisReport()));
  run(AnalysisServer::First, definition('Z'));
  run(AnalysisServer::Second, definition('M'));
  EXPECT_TRUE(calls_.empty());
  EXPECT_TRUE(logged("There is no report for the report format \"Z\". Nothing was printed.")) << log_.size();
  EXPECT_TRUE(logged("There is no report for the report format \"M\" (Trade Analysis). Nothing was printed."));
  // The run did everything else, and ended as any run ends.
  EXPECT_EQ(after_.analysis(AnalysisServer::Second).LimitDescription[1], "Report Title: Monthly");
  EXPECT_TRUE(decimalAfter_.value().isZero());
}

TEST_F(Server, HandsOverTheLimitIdButLeavesTheCallersFilterForFormatP) {
  fake("BPF");
  // Planted before each of the four runs. 'B' and 'F' replace it with the definition's LimitID as
  // text, "57" and "60", while 'P' keeps it under both servers and never shows 58 or 59.
  const auto callerFilter = [](ReportRun& r, ReportOutput&) { vlt::suite::REPORTFILTER() = "the caller's filter"; };
  run(AnalysisServer::First, definition('B', 57), callerFilter);
  run(AnalysisServer::First, definition('P', 58), callerFilter);
  run(AnalysisServer::Second, definition('P', 59), callerFilter);
  run(AnalysisServer::Second, definition('F', 60), callerFilter);
  ASSERT_EQ(calls_.size(), 4u);
  EXPECT_EQ(calls_[0].filter, "57");
  EXPECT_EQ(calls_[1].filter, "the caller's filter");
  EXPECT_EQ(calls_[2].filter, "the caller's filter");
  EXPECT_EQ(calls_[3].filter, "60");
}

TEST_F(Server, TheSecondServerTakesTheLimitIdFromDecimalVariable) {
  fake("BF");
  // Gives the two sources different values, 3 and 57. The first server leaves JCLIMITID at the
  // caller's 3, while the second overwrites it with the 57 from DecimalVariable.
  const auto caller = [](ReportRun& r, ReportOutput&) {
    r.JCLIMITID = 3;
    vlt::suite::DecimalVariable() = vlt::Decimal(57);
  };
  run(AnalysisServer::First, definition('B'), caller);
  run(AnalysisServer::Second, definition('F'), caller);
  ASSERT_EQ(calls_.size(), 2u);
  EXPECT_EQ(calls_[0].limitId, 3);
  EXPECT_EQ(calls_[1].limitId, 57);
}

TEST_F(Server, OutputRequestsLastOneRun) {
  fake("B");
  // The caller's requests are planted as 1 and must already be 0 when the report is called, with
  // the file name replaced by the standard one in the company folder. A request from an earlier
  // run therefore cannot reach this report.
  run(AnalysisServer::First, definition('B'), [](ReportRun& r, ReportOutput& output) {
    output.EMAILME = 1;
    output.PDFRequested = 1;
    output.PDFFILENAME = "elsewhere.pdf";
    vlt::suite::DecimalVariable() = vlt::Decimal(57);
  });
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].emailMe, 0);
  EXPECT_EQ(calls_[0].pdfRequested, 0);
  EXPECT_EQ(calls_[0].pdfFile, (company_.folder() / "Job Cost Analysis Report.pdf").string());
  // The report asked for an export; nothing of it outlives the run.
  EXPECT_EQ(requestsAfter_, 0);
  EXPECT_TRUE(decimalAfter_.value().isZero());
}

TEST_F(Server, EachServerKeepsItsOwnDescription) {
  fake("BF");
  JCLimitsRecord one = definition('B');
  one.ReportTitle = "One";
  JCLimitsRecord two = definition('F');
  two.ReportTitle = "Two";
  run(AnalysisServer::First, one);
  run(AnalysisServer::Second, two);
  // The first server's title is still there after the second server has run, so the two
  // descriptions are held apart and the later run does not overwrite the earlier one.
  EXPECT_EQ(after_.analysis(AnalysisServer::First).LimitDescription[1], "Report Title: One");
  EXPECT_EQ(after_.analysis(AnalysisServer::Second).LimitDescription[1], "Report Title: Two");
  ASSERT_EQ(calls_.size(), 2u);
  EXPECT_EQ(calls_[1].module.LimitDescription[1], "Report Title: Two");
}

TEST_F(Server, FillsTheActivityQueueOnlyWhenTheDefinitionHasAnActivityDate) {
  fake("F");
  const auto line = vlt::test::aBudgetLine("J1", "100", "L");
  line.insert();
  // This entry is dated later than the activity date set below, which brings its budget line into
  // the queue. The second run has no activity date, so the same data must leave the queue empty.
  vlt::test::aLedgerLine(line).on(vlt::date(4, 1, 2024)).insert();
  JCLimitsRecord d = definition('F');
  d.ACTIVITYDATE = vlt::date(3, 1, 2024);
  run(AnalysisServer::Second, d);
  run(AnalysisServer::Second, definition('F'));
  ASSERT_EQ(calls_.size(), 2u);
  EXPECT_EQ(calls_[0].module.AQ.records(), 1u);
  EXPECT_TRUE(calls_[0].module.AQ.keeps(line.record()));
  EXPECT_EQ(calls_[1].module.AQ.records(), 0u);  // emptied at the next run's start
}

// A manager kept by name alone is described as the employee of that name,
// and the stored definition is left as it was.
TEST_F(Server, AManagerKeptByNameAloneIsDescribedAsItsEmployee) {
  fake("B");
  addEmployee(7, "Pat Doe", true, false);
  JCLimitsRecord d = definition('B');
  // ManagerID is not set, so the name is the only link to employee 7. The last two arguments of
  // addEmployee mark a manager and a superintendent, in that order.
  d.ManagerName = "Pat Doe";
  d.SuperintendentName = "All";
  run(AnalysisServer::First, d);
  ASSERT_EQ(calls_.size(), 1u);
  std::string described;
  // The lines are joined because the test fixes only that the name appears, not on which line.
  for (const DescriptionLine& line : calls_[0].module.LimitDescription) described += line.str() + "\n";
  EXPECT_NE(described.find("Pat Doe"), std::string::npos) << described;
}

// A user restricted to the superintendent Kim Roe, without the notice.
class RestrictedServer : public Server {
 protected:
  // The base constructor stores the user tied to employee 21 before the employee rows are added.
  // The first '0' in the options restricts the user and the second turns the notice off; the
  // unrestricted default has '1' first.
  RestrictedServer() : Server(21, userOptions('0', '0')) {
    addEmployee(21, "Kim Roe", false, true);
    addEmployee(7, "Pat Doe", true, false);
  }
};

TEST_F(RestrictedServer, EveryLetterRunsForTheUsersManagerAlone) {
  fake("BPF");
  JCLimitsRecord d = definition('B');
  // The definition asks for manager 7 and superintendent 8, neither of them the user's own
  // employee. The record is reused with only its letter changed, so all three runs must override
  // the same request with 21.
  d.ManagerID = 7;
  d.SuperintendentID = 8;
  d.SuperintendentName = "Sam Lee";
  run(AnalysisServer::First, d);
  d.ANALYSISTYPE = 'P';
  run(AnalysisServer::First, d);
  d.ANALYSISTYPE = 'F';
  run(AnalysisServer::Second, d);
  ASSERT_EQ(calls_.size(), 3u);
  for (const Call& call : calls_) {
    EXPECT_EQ(call.module.ForcedManager, 21) << call.letter;
    const LimitDescriptionLines& lines = call.module.LimitDescription;
    // The restriction must appear as a whole line of its own, whereas the two names asked for may
    // not occur even as part of a line.
    EXPECT_NE(std::find(lines.begin(), lines.end(), DescriptionLine("Jobs managed by Kim Roe only")), lines.end());
    for (const DescriptionLine& line : lines) {
      EXPECT_EQ(line.str().find("Pat Doe"), std::string::npos) << call.letter;
      EXPECT_EQ(line.str().find("Sam Lee"), std::string::npos) << call.letter;
    }
  }
}

TEST(ServerWithoutUsers, AMissingUserTableEndsTheRunWithTheTableOpeningWarning) {
  std::vector<const vlt::data::TableDef*> tables = vlt::tables::allTables();
  // Takes the user table out of the list by its definition's address, so the temporary company is
  // created with every other table but this one.
  std::erase(tables, &vlt::tables::USERFILETable::def());
  vlt::test::TempCompany company(tables);
  std::vector<std::string> log;
  bool reported = false;
  const ReportOverride report('B', [&reported](AnalysisModule&) { reported = true; });
  vlt::ui::Driver driver(vlt::ui::SessionOptions{.userId = "ABC",
                                                 .company = company.folder(),
                                                 .unattended = true,
                                                 .log = [&log](std::string_view line) { log.emplace_back(line); }});
  const vlt::Result<void> started = driver.start([] {
    vlt::tables::JCL = definition('B');
    JCANALYSISSERVER();
  });
  // The failure comes back from start() itself, so there is no wait() in this test.
  ASSERT_FALSE(started);
  EXPECT_NE(started.error().message.find("Disk Error"), std::string::npos);
  EXPECT_FALSE(reported);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.front().find("File Access Error"), std::string::npos) << log.front();
  EXPECT_NE(log.front().find("File (USERFILE) could not be opened."), std::string::npos) << log.front();
  try {
    // Rethrown to check the type as well as the text: an exception other than Halt would pass the
    // handler below and fail the test.
    std::rethrow_exception(driver.failure());
  } catch (const vlt::Halt& halt) {
    EXPECT_EQ(halt.message(), "Disk Error");
  }
  // Not made on the way: a report run creates no table.
  EXPECT_EQ(vlt::tables::USERFILE.open(), vlt::err::FileNotFound);
}

// The notice comes before the report, in front of a person.
TEST_F(ReportDefsTest, TheNoticeComesBeforeTheRestrictedReport) {
  addEmployee(21, "Kim Roe", true, false);
  addUser("ABC", 21, userOptions('0', '1'));
  bool reported = false;
  const ReportOverride report('B', [&reported](AnalysisModule&) { reported = true; });
  // Not unattended, unlike the fixture's driver above, so the session stops at the notice. That
  // pause is what lets the test see the report not yet called, then press OK and see it called.
  vlt::ui::Driver driver(vlt::ui::SessionOptions{.userId = "ABC", .company = company_.folder()});
  must(driver.start([] {
    vlt::tables::JCL = definition('B');
    JCANALYSISSERVER();
  }));
  ASSERT_TRUE(driver.top().has_value());
  EXPECT_EQ(driver.top()->title, "Jobs Filtered by Manager");
  EXPECT_FALSE(reported);
  must(driver.press("OK"));
  must(driver.wait());
  EXPECT_TRUE(driver.finished());
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace vltjc::testing
