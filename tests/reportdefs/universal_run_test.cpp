// The universal run: its run groups, the temporary definitions' safety, and
// which PDFs go into the merged file of a group.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "frame/report_output.h"
#include "platform/data/company.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/ar.h"
#include "platform/data/tables/jc_job.h"
#include "platform/runtime/halt.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/outside_reports.h"
#include "platform/ui/driver.h"
#include "frame/report_batch.h"
#include "reportdefs/analysis_reports.h"
#include "reportdefs/reportdefs_fixture.h"
#include "reportdefs/universal_groups.h"
#include "reportdefs/universal_run.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/report_fixture.h"

namespace vltjc::testing {
namespace {

namespace fs = std::filesystem;
using namespace vlt::tables;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using vlt::testing::must;

class UniversalRun : public ReportDefsTest {
 protected:
  UniversalRun() {
    addUser("ABC", 0, userOptions('1', '0'));
    // The default range J100 to J300 covers three of these jobs. J400 lies outside it, so a run
    // that ignored the range would show up as a fourth group.
    for (const char* job : {"J100", "J200", "J250", "J400"}) vlt::test::aJob(job).insert();
    // The recorded calls outlive a single test; without this reset, a test that counts them could
    // also see those of an earlier one.
    vlt::suite::forgetOutsideReportCalls();
  }

  // A universal definition with PDF output of these codes, jobs J100-J300.
  std::uint32_t universal(const std::string& codes, const std::function<void(APLimitsRecord&)>& adjust = {}) {
    APLimitsRecord u{};
    u.USERID = "ABC";
    u.REPORT = "Universal Job Report";
    u.ReportTitle = "Month-End Package";
    u.SELECTEDJOBS = 1;
    u.JobFrom = "J100";
    u.JobTo = "J300";
    u.LABELFORMAT = "PDF";
    u.REPORTCODES = codes;
    // The adjustment comes after all defaults and before the insert, so a test can replace any
    // field and the stored row already has it.
    if (adjust) adjust(u);
    vlt::test::ensureOpen(APLimits);
    APLimits.clear();
    APL = u;
    EXPECT_EQ(APLimits.insert(), 0);
    // LIMITID is not filled in above; it is read back from the record buffer after the insert, and
    // tests use it to run the definition or to attach list rows.
    return APL.LIMITID;
  }

  // Attaches a list row to a universal definition through TableName and LimitID together. With
  // type JobID the row names a job of the definition's list; with type JCHeaderUD it can act as a
  // filter on jobs. temporaryRows() leaves these rows out of its count because they belong to
  // "APLimits".
  void listRow(std::uint32_t limitId, const std::string& type, const std::string& text, std::int32_t number) {
    vlt::test::aRow(LIMLIST)
        .with(&LIMLISTRecord::TableName, "APLimits")
        .with(&LIMLISTRecord::LimitID, static_cast<std::int32_t>(limitId))
        .with(&LIMLISTRecord::LimitType, type)
        .with(&LIMLISTRecord::StringValue, text)
        .with(&LIMLISTRecord::NumericValue, number)
        .insert();
  }

  // A report behind the letter that prints `records` lines (31 to a page)
  // and notes the definition it was handed.
  void report(char letter, int records) {
    overrides_.push_back(std::make_unique<ReportOverride>(letter, [this, records](AnalysisModule&) {
      // JCL is noted before anything prints, as title and first job, for example "Month-End
      // Package|J100". The order of seen_ is thus the order in which the reports were started.
      seen_.push_back(vlt::clip(JCL.ReportTitle.str()) + "|" + vlt::clip(JCL.JobFrom.str()));
      vltjc::test::SampleReport sample;
      sample.procedure = "PrintComplete";
      sample.records = records;
      sample.primaryRecords = records;
      sample.printsNothing = records == 0;
      vltjc::test::runSampleReport(sample);
    }));
  }

  // Runs one stored definition in a session of its own and returns its result, with a halt turned
  // into an ordinary error. The output state is captured after the run but still inside the
  // session. Page counts are added to pages_, so a second run in the same test appends to those of
  // the first.
  vlt::Result<UniversalRunResult> run(std::uint32_t limitId) {
    // Starting with a failure means that a session whose callback does not get as far as the run
    // is reported as an error.
    vlt::Result<UniversalRunResult> result = vlt::fail("not run");
    vlt::ui::Driver session(vlt::ui::SessionOptions{.userId = "ABC", .company = company_.folder(), .unattended = true});
    must(session.start([&] {
      reportOutput().GLO.PRINTPREVIEW = 0;
      try {
        result = runUniversalDefinition(limitId, UniversalRunOptions{.open = false});
      } catch (const vlt::Halt& halt) {
        // Catching the halt here lets the lines below still record the output state, and lets a
        // test look for "halted" in the message.
        result = vlt::fail("halted: " + halt.message());
      }
      previewAfter_ = reportOutput().GLO.PRINTPREVIEW;
      universalAfter_ = reportOutput().UNIVERSALREPORT;
      // The merged files live as long as the session: keep them for the test.
      if (result)
        for (const fs::path& merged : result->merged) {
          fs::copy_file(merged, company_.folder() / merged.filename(), fs::copy_options::overwrite_existing);
          pages_.push_back(vltjc::test::pdfPages(merged));
        }
    }));
    // The callback writes to the local result and to the fixture's fields by reference, so the
    // session has to be over before the function returns.
    must(session.wait());
    return result;
  }

  // Rows of a limits table of any kind but the universal ones.
  template <class File>
  int rowsOf(File& file) {
    vlt::test::ensureOpen(file);
    return static_cast<int>(file.records());
  }
  // Counts what a run may leave behind: rows of JCLimits and ARLIMITS, plus LIMLIST rows not tied
  // to "APLimits". Zero is expected after a run, unless the test itself stored a definition there,
  // as the one with the user's own JCLimits row does.
  int temporaryRows() {
    int lists = 0;
    vlt::test::ensureOpen(LIMLIST);
    LIMLIST.clear();
    EXPECT_EQ(LIMLIST.setFileOrder(), 0);
    while (LIMLIST.next() == 0)
      if (!(LL.TableName == "APLimits")) ++lists;
    return rowsOf(JCLimits) + rowsOf(ARLIMITS) + lists;
  }

  // Owns the overrides, so they stay in place until the test ends or clears the vector to put
  // another report behind the same letter.
  std::vector<std::unique_ptr<ReportOverride>> overrides_;
  std::vector<std::string> seen_;
  std::vector<int> pages_;
  // The value -1 marks a setting that was not read, so it cannot be mistaken for a real 0 or 1.
  int previewAfter_ = -1;
  int universalAfter_ = -1;
};

std::vector<std::string> fileNames(const std::vector<fs::path>& files) {
  std::vector<std::string> names;
  for (const fs::path& file : files) names.push_back(file.filename().string());
  return names;
}

// NONJOB = 1 splits the package by job. The range J100 to J300 holds J100, J200 and J250, so the
// single code 08 is printed three times, each time with JobFrom set to the group's job.
TEST_F(UniversalRun, SeparateByJobMergesOneFilePerJobOfTheRange) {
  report('A', 40);
  const std::uint32_t id = universal("08", [](APLimitsRecord& u) { u.NONJOB = 1; });
  const vlt::Result<UniversalRunResult> ran = run(id);
  ASSERT_TRUE(ran) << ran.error().message;
  EXPECT_THAT(fileNames(ran->merged), ElementsAre("Universal Report for Job J100.pdf", "Universal Report for Job J200.pdf",
                                                  "Universal Report for Job J250.pdf"));
  EXPECT_THAT(seen_, ElementsAre("Month-End Package|J100", "Month-End Package|J200", "Month-End Package|J250"));
  // Forty lines at 31 to a page make two pages, in each of the three files.
  EXPECT_THAT(pages_, ElementsAre(2, 2, 2));
  EXPECT_EQ(temporaryRows(), 0);
  // run() set the preview to 0 beforehand, so the 1 shows that the universal run leaves it
  // switched on.
  EXPECT_EQ(previewAfter_, 1);
  EXPECT_EQ(universalAfter_, 0);
}

// Covers the group list without printing. "DUMMY" is the single group for a package that is not
// split by job, and also what remains when the filter leaves no job.
TEST_F(UniversalRun, GroupsWithoutAMatchingJobOrForAOneJobRange) {
  struct Case {
    const char* name;
    std::function<void(APLimitsRecord&)> adjust;
    bool unmatchedFilter;
    std::vector<std::string> groups;
  };
  const std::vector<Case> cases{
      {"filter no job meets", [](APLimitsRecord& u) { u.NONJOB = 1; }, true, {"DUMMY"}},
      {"all jobs together", [](APLimitsRecord& u) { u.SELECTEDJOBS = 0; }, false, {"DUMMY"}},
      {"all with a first job only",
       [](APLimitsRecord& u) {
         u.SELECTEDJOBS = 0;
         u.JobTo = "";
       },
       false,
       {"J100"}},
      {"list of jobs", [](APLimitsRecord& u) { u.NONJOB = 1; u.SELECTEDJOBS = 2; }, false, {"J250", "J400"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint32_t id = universal("08", c.adjust);
    if (c.unmatchedFilter) listRow(id, "JCHeaderUD", "NOBODY", 11);
    // This row is present in every case and must not change the groups; were it taken as a filter,
    // the job list case could not yield J250 and J400.
    listRow(id, "JCHeaderUD", "ignored", 16);
    // The two jobs are inserted in descending order, while the expected groups are ascending. J400
    // also shows that a job list is not cut down to the range J100 to J300.
    listRow(id, "JobID", "J400", 0);
    listRow(id, "JobID", "J250", 0);
    std::vector<std::string> groups;
    vlt::ui::Driver session(vlt::ui::SessionOptions{.userId = "ABC", .company = company_.folder(), .unattended = true});
    must(session.start([&] {
      vlt::test::ensureOpen(APLimits);
      APLimits.clear();
      APL.LIMITID = id;
      ASSERT_EQ(APLimits.fetch(APLimits.KEYLIMITID), 0);
      APLimitsRecord u = APL;
      // The range is settled before the groups are asked for, on the same record. A failed
      // assertion in here only leaves the callback; groups then stays empty and the comparison
      // below fails.
      ASSERT_TRUE(storeOneJobRange(u));
      groups = must(universalRunGroups(u));
    }));
    must(session.wait());
    EXPECT_EQ(groups, c.groups);
  }
  // The one-job range was stored as such.
  APLimits.clear();
  ASSERT_EQ(APLimits.setFileOrder(), 0);
  // Each case stored one definition, so the third step in file order reaches the one with a first
  // job only.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(APLimits.next(), 0);
  EXPECT_EQ(APL.SELECTEDJOBS, 1);
  EXPECT_EQ(APL.JobTo.str(), "J100");
}

TEST_F(UniversalRun, TwoReportsOfOneFamilyBothMergeAndOneThatPrintsNothingAddsNothing) {
  report('A', 40);   // two pages
  report('B', 100);  // four pages
  report('C', 0);    // nothing
  // An old file under the analyses' own name must not slip in.
  {
    // The stale text is not a readable PDF, so merging it would either fail or upset the page
    // count.
    std::ofstream stale(company_.folder() / "Job Cost Analysis Report.pdf");
    stale << "%PDF-1.4 stale";
  }
  const vlt::Result<UniversalRunResult> ran = run(universal("081011"));
  ASSERT_TRUE(ran) << ran.error().message;
  EXPECT_THAT(fileNames(ran->merged), ElementsAre("Universal Report for Multiple Jobs.pdf"));
  // Forty lines give two pages and a hundred give four (31 * 3 = 93, so a fourth is needed); six
  // in total means both reports were merged and nothing else.
  EXPECT_THAT(pages_, ElementsAre(6));
  EXPECT_THAT(ran->notes, ElementsAre(HasSubstr("\"Analysis - Job Manager\" printed nothing for all jobs")));
  EXPECT_EQ(temporaryRows(), 0);
}

TEST_F(UniversalRun, AReportNotAvailableIsNamedAndTheBatchGoesOn) {
  report('A', 40);
  // An empty AnalysisReport behind the letter stands for a report that cannot be run. Its code 20
  // comes first in the definition, so the two pages of code 08 prove the run carried on.
  overrides_.push_back(std::make_unique<ReportOverride>('M', AnalysisReport()));  // not built
  const vlt::Result<UniversalRunResult> ran = run(universal("2008"));
  ASSERT_TRUE(ran) << ran.error().message;
  EXPECT_THAT(ran->notes, ElementsAre(HasSubstr("\"Analysis - Trade Analysis\" is not available yet")));
  EXPECT_THAT(pages_, ElementsAre(2));
}

TEST_F(UniversalRun, PayablesReportBeforeTheAnalysisLeavesTheAnalysisTheUniversalTitle) {
  report('A', 40);
  const vlt::Result<UniversalRunResult> ran = run(universal("3008"));
  ASSERT_TRUE(ran) << ran.error().message;
  const std::vector<vlt::suite::OutsideReportCall> calls = vlt::suite::outsideReportCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].procedure, "PRINTAPAGINGSERVER");
  ASSERT_TRUE(calls[0].payables.has_value());
  EXPECT_EQ(calls[0].payables->REPORT.str(), "Posted Invoice Analysis");
  EXPECT_EQ(calls[0].payables->ReportTitle.str(), "Month-End Package");
  // The filter handed to the outside report is the id of the temporary APLimits row made for it,
  // written as text.
  EXPECT_EQ(std::to_string(calls[0].payables->LIMITID), calls[0].reportFilter);
  EXPECT_THAT(seen_, ElementsAre("Month-End Package|J100"));
  // Only the universal definition is left in APLimits.
  EXPECT_EQ(rowsOf(APLimits), 1);
  EXPECT_EQ(temporaryRows(), 0);
}

TEST_F(UniversalRun, NoTemporaryRowAfterAFailingReportAndAFailedFetchDeletesNothingElse) {
  // A definition of the user's own, stored beforehand; it is the one JCLimits row that must
  // survive both runs below.
  const JCLimitsRecord users = vlt::test::aDefinition().insert();
  // A report that ends in a halt: its definition still goes, and so does
  // the one stored for the report after it, which never ran.
  overrides_.push_back(std::make_unique<ReportOverride>('A', [](AnalysisModule&) { throw vlt::Halt("stopped"); }));
  vlt::Result<UniversalRunResult> ran = run(universal("0810"));
  ASSERT_FALSE(ran);
  EXPECT_THAT(ran.error().message, HasSubstr("halted"));
  EXPECT_EQ(rowsOf(JCLimits), 1);

  // A report that removes its own definition: the run cannot read it back
  // and deletes nothing in its place.
  overrides_.clear();
  overrides_.push_back(std::make_unique<ReportOverride>('A', [](AnalysisModule&) {
    // The id is saved first because clear() empties the record buffer that holds it.
    const std::uint32_t mine = JCL.LimitID;
    JCLimits.clear();
    JCL.LimitID = mine;
    if (JCLimits.fetch(JCLimits.KEYLIMITID) == 0) (void)JCLimits.remove();
  }));
  ran = run(universal("08"));
  ASSERT_FALSE(ran);
  EXPECT_THAT(ran.error().message, HasSubstr("JCLimits"));
  JCLimits.clear();
  JCL.LimitID = users.LimitID;
  // The count alone could be met by the wrong row, so the user's definition is also fetched by its
  // id.
  EXPECT_EQ(JCLimits.fetch(JCLimits.KEYLIMITID), 0);
  EXPECT_EQ(rowsOf(JCLimits), 1);
}

TEST_F(UniversalRun, UnknownOrEmptyDefinitionsAreErrorsThatWriteNothing) {
  EXPECT_FALSE(run(424242));
  const vlt::Result<UniversalRunResult> empty = run(universal(""));
  ASSERT_FALSE(empty);
  EXPECT_THAT(empty.error().message, HasSubstr("holds no reports"));
  EXPECT_EQ(temporaryRows(), 0);
}

// A merge that fails is not an error of the whole run: the result is still a success, with the
// group listed in failures and absent from merged, even though the first report's PDF was good.
TEST_F(UniversalRun, AFailedMergeLeavesNoFileUnderTheGroupsName) {
  report('A', 40);
  // A report whose PDF is no PDF.
  overrides_.push_back(std::make_unique<ReportOverride>('B', [](AnalysisModule&) {
    // The text goes where the batch expects this report's PDF, so the trouble only shows when the
    // files are merged.
    std::ofstream(batchPdfFile()) << "not a PDF";
  }));
  const vlt::Result<UniversalRunResult> ran = run(universal("0810"));
  ASSERT_TRUE(ran) << ran.error().message;
  EXPECT_TRUE(ran->merged.empty());
  ASSERT_EQ(ran->failures.size(), 1u);
  EXPECT_THAT(ran->failures[0], HasSubstr("Universal Report for Multiple Jobs.pdf was not made"));
  EXPECT_EQ(temporaryRows(), 0);
}

TEST_F(UniversalRun, PreviewOutputRunsTheReportsOutsideABatchAndMergesNothing) {
  // What each report found: UNIVERSALREPORT and the preview setting, which
  // the run started with 0 (print directly).
  std::vector<std::string> found;
  for (const char letter : {'A', 'B'})
    overrides_.push_back(std::make_unique<ReportOverride>(letter, [&found](AnalysisModule&) {
      found.push_back(std::to_string(reportOutput().UNIVERSALREPORT) + "," +
                      std::to_string(reportOutput().GLO.PRINTPREVIEW));
    }));
  const vlt::Result<UniversalRunResult> ran =
      run(universal("0810", [](APLimitsRecord& u) { u.LABELFORMAT = "Preview"; }));
  ASSERT_TRUE(ran) << ran.error().message;
  // Both reports see UNIVERSALREPORT at 0 and the preview still at the 0 set by run(). The switch
  // to 1 checked below must therefore come after the last report.
  EXPECT_THAT(found, ElementsAre("0,0", "0,0"));
  EXPECT_TRUE(ran->merged.empty());
  EXPECT_TRUE(ran->notes.empty());
  EXPECT_EQ(previewAfter_, 1);
}

TEST_F(UniversalRun, TheServerRunsTheHandedDefinitionAndSaysWhatDidNotPrint) {
  report('A', 40);
  overrides_.push_back(std::make_unique<ReportOverride>('M', AnalysisReport()));  // not built
  const std::uint32_t id = universal("0820");
  std::vector<std::string> said;
  vlt::ui::Driver session(vlt::ui::SessionOptions{.userId = "ABC",
                                                  .company = company_.folder(),
                                                  .unattended = true,
                                                  .log = [&said](std::string_view line) { said.emplace_back(line); }});
  must(session.start([&] {
    // The server takes no argument; it reads the definition's id from here, so the id has to be
    // set first and inside the session.
    universalLimitId() = id;
    PrintUniversalReportServer();
  }));
  must(session.wait());
  EXPECT_THAT(seen_, ElementsAre("Month-End Package|J100"));
  std::string all;
  for (const std::string& line : said) all += line + "\n";
  EXPECT_THAT(all, HasSubstr("\"Analysis - Trade Analysis\" is not available yet"));
}

// The names of J100 and J200 as a report of the session reads them.
std::string jobNames() {
  std::string names;
  for (const char* id : {"J100", "J200"}) {
    vlt::test::ensureOpen(JCHeader);
    JCHeader.clear();
    JCH.JobID = id;
    // A missing job gets a visible marker, so a failed fetch cannot pass for an empty name.
    names += JCHeader.fetch(JCHeader.KEYJOBID) == 0 ? vlt::clip(JCH.JobName.str()) : std::string("(not found)");
    names += ";";
  }
  return names;
}

// The package sees one unchanging state of the data for its whole length, across reports and job
// groups, while other users can go on saving.
TEST_F(UniversalRun, EveryReportOfThePackageReadsTheStateTheFirstBeganWith) {
  // Between the two analyses, of each job, run the package's other
  // families; another user renames both jobs while the first report prints.
  std::vector<std::string> read;
  bool renamed = false;
  for (const char letter : {'A', 'B'})
    overrides_.push_back(std::make_unique<ReportOverride>(letter, [&, letter](AnalysisModule&) {
      read.push_back(std::string(1, letter) + "|" + vlt::clip(JCL.JobFrom.str()) + "|" + jobNames());
      // Only the first report starts the rename; the three later ones just record what they read.
      if (renamed) return;
      renamed = true;
      std::thread other([&] {
        // The thread opens the company for itself, so its update is made as from another station
        // and not through the running report's view.
        const vlt::data::ThreadCompany station{vlt::data::Company(company_.folder())};
        for (const char* id : {"J100", "J200"}) {
          vlt::test::ensureOpen(JCHeader);
          JCHeader.clear();
          JCH.JobID = id;
          ASSERT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0);
          JCH.JobName = std::string("Renamed ") + id;
          ASSERT_EQ(JCHeader.update(), 0);
        }
      });
      // Joining before the report returns guarantees that the new names are saved before the
      // second report starts.
      other.join();
    }));
  const std::uint32_t id = universal("0801292310", [](APLimitsRecord& u) {
    u.NONJOB = 1;
    u.JobTo = "J200";
  });
  const vlt::Result<UniversalRunResult> ran = run(id);
  ASSERT_TRUE(ran) << ran.error().message;
  ASSERT_TRUE(renamed);
  // Two jobs times two analyses give four entries, all with the old names. Without the fixed
  // state, the entries after the first would show "Renamed J100;Renamed J200;".
  EXPECT_THAT(read, ElementsAre("A|J100|Job J100;Job J200;", "B|J100|Job J100;Job J200;", "A|J200|Job J100;Job J200;",
                                "B|J200|Job J100;Job J200;"));
  // The other user's save stands, and the run left no definition of its own.
  EXPECT_EQ(jobNames(), "Renamed J100;Renamed J200;");
  EXPECT_EQ(temporaryRows(), 0);
}

// The slash in the job id becomes an underscore, so "../x" yields the plain name part ".._x" and
// the parent folder stays as given. "DUMMY" is not used as a job name but turns into "Multiple
// Jobs".
TEST(UniversalMergedFile, AJobIdNeverLeadsOutOfTheFolder) {
  const fs::path folder = "/tmp/session";
  EXPECT_EQ(universalMergedFile(folder, "../x").parent_path(), folder);
  EXPECT_EQ(universalMergedFile(folder, "../x").filename(), "Universal Report for Job .._x.pdf");
  EXPECT_EQ(universalMergedFile(folder, "DUMMY").filename(), "Universal Report for Multiple Jobs.pdf");
}

}  // namespace
}  // namespace vltjc::testing
