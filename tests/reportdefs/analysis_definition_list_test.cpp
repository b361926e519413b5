// The list of analysis definitions, "Job Analysis Reports", worked through
// the window driver: its copies, favourites, one-favourite mode, the
// manager repair as it opens, and a print that hands a definition over as
// the host's unattended run does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/report_output.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/company.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/program.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "platform/ui/requests.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/analysis_definition_windows.h"
#include "reportdefs/analysis_reports.h"
#include "reportdefs/report_run.h"
#include "reportdefs_fixture.h"
#include "reports/analysis/analysis_batch.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/saved_definitions.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using vlt::test::storedDefinitions;
using vlt::testing::addFavouriteTwiceAs;
using vlt::testing::closeWindow;
using vlt::testing::listTitles;
using vlt::testing::messageIcon;
using vlt::testing::expectVisibility;
using vlt::testing::must;
using ::testing::ElementsAre;
namespace ui = vlt::ui;

// What the report of a print saw.
struct ListPrint {
  std::string reportFilter;
  std::string filter;
  std::vector<std::string> jobs{};
  std::int32_t limitId = 0;
  int preview = -1;
  friend bool operator==(const ListPrint&, const ListPrint&) = default;
};

class AnalysisList : public ReportDefsTest {
 protected:
  AnalysisList()
      : report_('C', [this](AnalysisModule&) {
          const ReportRun& run = reportRun();
          ListPrint p{vlt::suite::REPORTFILTER().str(), run.customFilter.text()};
          for (std::size_t i = 1; i <= run.JOBLISTQ.records(); ++i) p.jobs.push_back(run.JOBLISTQ.get(i)->JobID.str());
          p.limitId = run.JCLIMITID;
          p.preview = reportOutput().GLO.PRINTPREVIEW;
          printed_.push_back(p);
        }) {
    addUser("ABC", 0, userOptions('1', '0'));
    addUser("OWN", 0, userOptions('1', '0'));
  }

  ui::Driver& openList(const std::string& user = "ABC", std::int32_t only = 0) {
    person_ = std::make_unique<ui::Driver>(ui::SessionOptions{.userId = user, .company = company_.folder()});
    must(person_->start([only] {
      vlt::suite::GlobalReportLimit() = only;
      ui::GLOBALREQUEST() = 0;
      BrowseJCAnalysisLimits();
    }));
    return *person_;
  }
  static JCLimitsRecord saved(const std::string& title, const std::function<void(JCLimitsRecord&)>& change = {}) {
    JCLimitsRecord d = newAnalysisDefinition("ABC");
    d.ANALYSISTYPE = 'C';
    return vlt::test::saveDefinition(d, title, change);
  }

  ReportOverride report_;
  std::vector<ListPrint> printed_;
  std::unique_ptr<ui::Driver> person_;
};

TEST_F(AnalysisList, ACopyOfAnotherUsersLockedDefinitionIsTheUsersOwnWithoutListRows) {
  const std::string title = "Locked by the owner, a long title";  // 33 characters
  const JCLimitsRecord d = saved(title, [](JCLimitsRecord& d) {
    d.USERID = "OWN";
    d.LOCKED = 1;
    d.MODIFYDATE = kJan5;
    d.SELECTEDJOBS = kSelectList;
  });
  addListRow(d.LimitID, "JobID", "J1");
  ui::Driver& person = openList();
  EXPECT_EQ(person.top()->title, "Job Analysis Reports");
  must(person.press("?Duplicate"));
  EXPECT_THAT(listTitles(person), ElementsAre(("Copy of " + title).substr(0, 40), title));
  closeWindow(person);
  const std::vector<JCLimitsRecord> all = storedDefinitions();
  ASSERT_EQ(all.size(), 2u);
  const JCLimitsRecord& copy = all[1];
  EXPECT_EQ(copy.USERID.str(), "ABC");
  EXPECT_EQ(copy.LOCKED, 0);
  EXPECT_EQ(static_cast<std::int32_t>(copy.MODIFYDATE), vlt::today());
  EXPECT_EQ(copy.SELECTEDJOBS, kSelectList);
  std::vector<std::string> copied;
  forEachListRow(copy.LimitID, "", [&copied](const LIMLISTRecord& row) { copied.push_back(row.StringValue.str()); });
  EXPECT_TRUE(copied.empty()) << "list rows are not copied";
}

// Damage done to the store from outside: the list names the definition and
// the field, and still opens with the others.
TEST_F(AnalysisList, ADefinitionHoldingAValueOutOfRangeLeavesTheOthersShown) {
  saved("First");
  const JCLimitsRecord damaged = saved("Second");
  saved("Third");
  const vlt::Result<vlt::ProgramRun> updated =
      vlt::runProgram({"sqlite3", (company_.folder() / "company.db").string(),
                       "UPDATE JCLimits SET SELECTEDFP = 1, FPFROM = 1, FPTO = 100000 WHERE LimitID = " +
                           std::to_string(damaged.LimitID)});
  ASSERT_TRUE(updated && updated->exitCode == 0) << (updated ? updated->output : updated.error().message);

  ui::Driver& person = openList();
  EXPECT_EQ(person.top()->title, "Job Analysis Reports");
  EXPECT_THAT(listTitles(person), ElementsAre("First", "Third"));
  closeWindow(person);
}

TEST_F(AnalysisList, EachUserAddsADefinitionToFavouritesOnce) {
  saved("Favourite");
  addFavouriteTwiceAs({"ABC", "OWN"}, [this](const std::string& user) -> ui::Driver& { return openList(user); });
  const std::vector<MemLimitRecord> favourites = vlt::test::storedFavourites();
  EXPECT_EQ(favourites.size(), 2u);
  ASSERT_FALSE(favourites.empty());
  EXPECT_EQ(vlt::clip(favourites[0].Caption.str()), "J/C Analysis Report");
}

TEST_F(AnalysisList, OpenedForAFavouriteItListsThatDefinitionAlone) {
  saved("First");
  const JCLimitsRecord favourite = saved("Second");
  ui::Driver& person = openList("ABC", static_cast<std::int32_t>(favourite.LimitID));
  EXPECT_THAT(listTitles(person), ElementsAre("Second"));
  expectVisibility(person, {"&Insert", "&Delete", "?Favorite"}, {"&Change", "?Duplicate", "&Print"});
  closeWindow(person);
}

// A manager kept by name alone is mended where the definition is shown or
// printed; the list, only opened and closed, writes nothing.
TEST_F(AnalysisList, OpeningAndClosingWritesNoDefinition) {
  addEmployee(7, "Pat Manager", true, false);
  saved("Known", [](JCLimitsRecord& d) { d.ManagerName = "Pat Manager"; });
  saved("Unknown", [](JCLimitsRecord& d) { d.ManagerName = "Left Company"; });
  saved("Blank", [](JCLimitsRecord& d) { d.ManagerName = ""; d.SuperintendentName = ""; });
  const std::vector<JCLimitsRecord> before = storedDefinitions();
  ui::Driver& person = openList();
  closeWindow(person);
  const std::vector<JCLimitsRecord> after = storedDefinitions();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].ManagerName, before[i].ManagerName);
    EXPECT_EQ(after[i].ManagerID, before[i].ManagerID);
    EXPECT_EQ(after[i].SuperintendentName, before[i].SuperintendentName);
  }
}

TEST_F(AnalysisList, PrintingDirectlyPrintsOnceWithoutPreviewAndTurnsThePreviewBackOn) {
  saved("Direct");
  person_ = std::make_unique<ui::Driver>(ui::SessionOptions{.userId = "ABC", .company = company_.folder()});
  int previewAfter = -1;
  must(person_->start([&previewAfter] {
    vlt::suite::GlobalReportLimit() = 0;
    ui::GLOBALREQUEST() = 0;
    reportOutput().GLO.PRINTPREVIEW = 0;  // the user's own setting is off
    BrowseJCAnalysisLimits();
    previewAfter = reportOutput().GLO.PRINTPREVIEW;
  }));
  must(person_->key("MouseRight", "&Print"));
  must(person_->pickMenu("Print Report Directly to Default Printer"));
  ASSERT_EQ(printed_.size(), 1u);
  EXPECT_EQ(printed_[0].preview, 0);
  closeWindow(*person_);
  EXPECT_EQ(previewAfter, 1) << "on after a print, as it always has been";
}

// A row another program stored without a number.
TEST_F(AnalysisList, ADefinitionStoredWithoutALimitIdIsNumberedWhenFirstPrinted) {
  const JCLimitsRecord d = saved("Unnumbered");
  const std::string store = vlt::data::Company(company_.folder()).storePath().string();
  const vlt::Result<vlt::ProgramRun> cleared = vlt::runProgram(
      {"sqlite3", "-batch", store, "UPDATE JCLimits SET LimitID = 0 WHERE LimitID = " + std::to_string(d.LimitID)});
  ASSERT_TRUE(cleared && cleared->exitCode == 0);
  ui::Driver& person = openList();
  must(person.press("&Print"));
  closeWindow(person);
  ASSERT_EQ(printed_.size(), 1u);
  EXPECT_GT(printed_[0].limitId, 0);
  EXPECT_EQ(printed_[0].reportFilter, std::to_string(printed_[0].limitId));
  const std::vector<JCLimitsRecord> all = storedDefinitions();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(static_cast<std::int32_t>(all[0].LimitID), printed_[0].limitId) << "stored under its new number";
}

// The list's Print and `vltjc report` hand the servers the same things.
TEST_F(AnalysisList, PrintHandsADefinitionOverAsTheUnattendedRunDoes) {
  const JCLimitsRecord d = saved("Listed", [](JCLimitsRecord& d) {
    d.SELECTEDJOBS = kSelectList;
    d.SKIP = 1;
    d.PRINTAMOUNTS = 1;
  });
  addListRow(d.LimitID, "JobID", "O'Neil");
  addListRow(d.LimitID, "JobID", "J1' OR '1'='1");
  ui::Driver& person = openList();
  must(person.press("&Print"));
  closeWindow(person);

  ui::Driver host(ui::SessionOptions{.userId = "ABC", .company = company_.folder(), .unattended = true});
  vlt::Result<std::filesystem::path> pdf = std::filesystem::path();
  must(host.start([&d, &pdf, this] { pdf = printAnalysisToPdf(d.LimitID, company_.folder() / "out.pdf"); }));
  must(host.wait());

  ASSERT_EQ(printed_.size(), 2u);
  printed_[0].preview = printed_[1].preview = 0;  // the previewer is the session's own choice
  EXPECT_EQ(printed_[0], printed_[1]);
  EXPECT_EQ(printed_[0].jobs, (std::vector<std::string>{"O'Neil", "J1' OR '1'"}));
  EXPECT_EQ(printed_[0].reportFilter, std::to_string(d.LimitID));
}

}  // namespace
}  // namespace vltjc::testing
