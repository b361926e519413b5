// `vltjc report` printing several definitions into one file and universal
// definitions into one file per job, with the PDFs read back by outside
// tools (qpdf, pdfinfo, pdftotext) and the store checked with sqlite3.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <system_error>
#include <vector>

#include "host_program.h"
#include "support/smtp_sink.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using vlt::test::pdfPageCount;
using vlt::test::pdfPageText;
using vlt::test::soundPdf;

// Runs the host program's report command against a demo company and judges it by exit code,
// printed output and the files it leaves. The fixture takes its company and folder from the suite
// base and adds a row count over the definition tables and a helper that makes output folders. A
// typical test makes a folder, runs the program, then reads the PDFs back. Tests that change the
// company, by adding a definition row or an Email.ini, take the change out again themselves, and
// do so before any ASSERT on the run, since a failed ASSERT leaves the test at once.
class UniversalCommand : public vlt::test::HostDemoSuite<UniversalCommand> {
 public:
  static constexpr std::string_view kFolderPrefix = "vlt-universal";
  static std::vector<std::string> demoOptions() { return {"--jobs", "12"}; }

 protected:
  // The definition rows of every limits table, and their list rows.
  static std::string limitRows() {
    // Four counts joined into one string, so a row left behind in any of the four tables makes the
    // before and after strings differ. Only numbers are compared, not the contents of the rows.
    return sql("SELECT (SELECT count(*) FROM JCLimits) || '|' || (SELECT count(*) FROM APLimits) || '|' || "
               "(SELECT count(*) FROM ARLIMITS) || '|' || (SELECT count(*) FROM LIMLIST);");
  }
  // An existing folder is accepted and not emptied, so each test must pass a name of its own; some
  // count the files they find there.
  static fs::path fresh(const std::string& name) {
    const fs::path out = folder() / name;
    fs::create_directories(out);
    return out;
  }
};

TEST_F(UniversalCommand, SeveralDefinitionsMergeInTheOrderGiven) {
  const fs::path out = fresh("several");
  // Sum of the pages of the three definitions printed alone. The merged file must have exactly as
  // many, so a page dropped or added in merging fails the test.
  int single = 0;
  std::vector<std::string> firstLines;
  for (const char* id : {"1", "5", "6"}) {
    const fs::path pdf = out / (std::string(id) + ".pdf");
    const vlt::ProgramRun alone = vlt::test::runHost({"report", company().string(), id, "--pdf", pdf.string()});
    ASSERT_EQ(alone.exitCode, 0) << alone.output;
    single += pdfPageCount(pdf);
  }
  const fs::path all = out / "all.pdf";
  const vlt::ProgramRun merged = vlt::test::runHost({"report", company().string(), "1", "5", "6", "--pdf", all.string()});
  ASSERT_EQ(merged.exitCode, 0) << merged.output;
  EXPECT_THAT(merged.output, HasSubstr(fs::absolute(all).string()));
  EXPECT_TRUE(soundPdf(all));
  EXPECT_EQ(pdfPageCount(all), single);
  // Definition 1 first: a cost vs budget analysis.
  EXPECT_THAT(pdfPageText(all, 1),
              HasSubstr("Cost vs Budget Job Cost Analysis"));
}

TEST_F(UniversalCommand, TheMonthEndPackageWritesOneFilePerListedJob) {
  // Taken before the run, so that the comparison at the end shows any row the run added and did
  // not remove.
  const std::string before = limitRows();
  const fs::path out = fresh("month-end");
  const vlt::ProgramRun ran = vlt::test::runHost({"report", company().string(), "--universal", "1", "--dir", out.string()});
  ASSERT_EQ(ran.exitCode, 0) << ran.output;
  std::vector<fs::path> files;
  // Directory order is unspecified, so the checks below hold for each file alone and expect no job
  // in a given place. The count of three also catches a stray file.
  for (const auto& entry : fs::directory_iterator(out)) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 3u) << ran.output;
  for (const fs::path& file : files) {
    EXPECT_THAT(file.filename().string(), HasSubstr("Universal Report for Job "));
    EXPECT_THAT(ran.output, HasSubstr(file.string()));
    EXPECT_TRUE(soundPdf(file));
    EXPECT_THAT(pdfPageText(file, 1),
                HasSubstr("Complete Job Cost Analysis"));
  }
  EXPECT_EQ(limitRows(), before) << "no temporary definition is left";
}

TEST_F(UniversalCommand, EachFinishedFileIsMailed) {
  vlt::report::test::SmtpSink sink;
  // The stream is a temporary, closed at the end of this statement, so the settings are fully on
  // disk before the program starts. The port is the one the sink reports, which is why the sink is
  // created first.
  std::ofstream(company() / "Email.ini") << "[SMTP]\nServer=127.0.0.1\nPort=" << sink.port()
                                         << "\nSecurity=none\nFromAddress=office@summit.example\n";
  const fs::path out = fresh("mailed");
  const vlt::ProgramRun ran = vlt::test::runHost(
      {"report", company().string(), "--universal", "2", "--dir", out.string(), "--email", "owner@client.example"});
  fs::remove(company() / "Email.ini");
  ASSERT_EQ(ran.exitCode, 0) << ran.output;
  EXPECT_TRUE(fs::exists(out / "Universal Report for Multiple Jobs.pdf"));
  // An ASSERT, because the lines below index the first mail. Exactly one is expected, as this
  // definition's batch makes a single file.
  ASSERT_EQ(sink.mails().size(), 1u);
  EXPECT_THAT(sink.mails()[0].recipients, ::testing::ElementsAre(HasSubstr("owner@client.example")));
  EXPECT_THAT(sink.mails()[0].data, HasSubstr("Universal Report for Multiple Jobs.pdf"));
}

TEST_F(UniversalCommand, AFailedMailKeepsThePdfAndFails) {
  // No sink is started here and nothing is expected to listen on port 1, so the connection fails
  // after the PDF has been made.
  std::ofstream(company() / "Email.ini") << "[SMTP]\nServer=127.0.0.1\nPort=1\nSecurity=none\n"
                                         << "FromAddress=office@summit.example\n";
  const fs::path out = fresh("unmailed");
  const vlt::ProgramRun ran = vlt::test::runHost(
      {"report", company().string(), "--universal", "2", "--dir", out.string(), "--email", "owner@client.example"});
  fs::remove(company() / "Email.ini");
  // The failed mail must show in the exit code, yet the finished file stays in the folder.
  EXPECT_NE(ran.exitCode, 0);
  EXPECT_THAT(ran.output, HasSubstr("was not mailed"));
  EXPECT_TRUE(fs::exists(out / "Universal Report for Multiple Jobs.pdf"));
}

// The daily listing takes full part in a batch: its pages go into the
// batch's own file, whatever an earlier daily listing left in the company's
// folder under the report's own name.
TEST_F(UniversalCommand, TheDailyListingPrintsIntoTheBatchsFile) {
  const std::string before = limitRows();
  // A definition added for this test only; it is deleted straight after the run, before the first
  // check that could end the test.
  sql("INSERT INTO APLimits (LIMITID, USERID, REPORT, ReportTitle, REPORTCODES, LABELFORMAT, ORIENTATION) "
      "VALUES (8, 'ADM', 'Universal Job Report', 'Daily', '28', 'PDF', 'P');");
  const fs::path stale = company() / "Daily Job Cost Detail Report.pdf";
  // Plain text rather than a PDF, so the comparison below notices if the run overwrites, replaces
  // or appends to the file.
  std::ofstream(stale) << "an older listing";
  const fs::path out = fresh("daily");
  const vlt::ProgramRun ran = vlt::test::runHost({"report", company().string(), "--universal", "8", "--dir", out.string()});
  sql("DELETE FROM APLimits WHERE LIMITID = 8;");
  ASSERT_EQ(ran.exitCode, 0) << ran.output;
  const fs::path made = out / "Universal Report for Multiple Jobs.pdf";
  ASSERT_TRUE(fs::exists(made)) << ran.output;
  EXPECT_TRUE(soundPdf(made));
  EXPECT_THAT(pdfPageText(made, 1),
              HasSubstr("Daily Job Cost Detail"));
  std::ifstream kept(stale);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "an older listing");
  fs::remove(stale);
  // The test's own insert and delete cancel out, so a difference here comes from the run.
  EXPECT_EQ(limitRows(), before);
}

TEST_F(UniversalCommand, UnknownDefinitionsAndAnEmptyBatchWriteNothing) {
  const std::string before = limitRows();
  // Row 9 exists for the second case below, which must get a different message from the unknown
  // definition 77.
  sql("INSERT INTO APLimits (LIMITID, USERID, REPORT, ReportTitle, REPORTCODES) "
      "VALUES (9, 'ADM', 'Universal Job Report', 'Empty', '');");
  struct Case {
    std::vector<std::string> arguments;
    std::string says;
  };
  const fs::path out = fresh("nothing");
  // The last case pairs 1, which prints in another test, with the unknown 4242: the whole run must
  // fail without writing a file for the good one.
  const std::vector<Case> cases{
      {{"--universal", "77", "--dir", out.string()}, "no universal report definition 77"},
      {{"--universal", "9", "--dir", out.string()}, "holds no reports"},
      {{"1", "4242", "--pdf", (out / "x.pdf").string()}, "4242"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"report", company().string()};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const vlt::ProgramRun ran = vlt::test::runHost(arguments);
    // EXPECT rather than ASSERT, so one failing case neither hides the later ones nor skips the
    // DELETE below.
    EXPECT_NE(ran.exitCode, 0) << c.says;
    EXPECT_THAT(ran.output, HasSubstr(c.says));
  }
  // All the cases write to this one folder, x.pdf included, so a single check after the loop
  // covers them.
  EXPECT_TRUE(fs::is_empty(out));
  sql("DELETE FROM APLimits WHERE LIMITID = 9;");
  EXPECT_EQ(limitRows(), before);
}

}  // namespace
