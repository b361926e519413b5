// The main menu as a person meets it: every entry opens its window and comes
// back to the menu; a user without the right to change jobs finds the
// processes that change them disabled; a designed form's chooser prints and
// designs the company's layouts of that form.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <fstream>
#include <vector>

#include "app/demo/demo_company.h"
#include "app/serve/main_menu.h"
#include "frame/frame.h"
#include "platform/ui/driver.h"
#include "support/driver.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using vlt::testing::must;
using vltjc::serve::MainMenu;
using vltjc::serve::MenuEntry;
using vltjc::serve::menuEntries;
using vltjc::serve::MenuRight;

class MainMenuTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<vlt::test::TempFolder>("vlt-menu");
    library_ = std::make_unique<vltjc::LoadedLibrary>(vltjc::LibraryOptions{{}, folder_->path(), {}});
    const auto made = vltjc::demo::createDemoCompany(company(), {6, 1});
    if (!made) throw std::runtime_error(made.error().message);
  }
  static void TearDownTestSuite() {
    library_.reset();
    folder_.reset();
  }
  static fs::path company() { return folder_->path() / "company"; }

  // The menu opened by `user`.
  static std::unique_ptr<vlt::ui::Driver> menuFor(const std::string& user) {
    auto person = std::make_unique<vlt::ui::Driver>(vlt::ui::SessionOptions{user, company()});
    must(person->start(MainMenu));
    EXPECT_EQ(person->top()->title, "Job Cost");
    return person;
  }
  static std::string use(const MenuEntry& entry) { return "?" + std::string(entry.procedure); }

  static inline std::unique_ptr<vlt::test::TempFolder> folder_;
  static inline std::unique_ptr<vltjc::LoadedLibrary> library_;
};

TEST_F(MainMenuTest, EveryEntryOpensItsWindowAndComesBackToTheMenu) {
  // The title each entry's window opens with.
  const std::map<std::string, std::string> titles = {
      {"BrowseJCHeader", "Job Setup"},
      {"BrowseJCCode", "Cost Codes"},
      {"CloseJobBrowse", "Job Closing"},
      {"BrowseFieldReport", "Field Reports"},
      {"BrowseCPSJob", "Critical Path Scheduling Job Selection"},
      {"BrowseJobParameters", "Change Settings for Bonding Report Printing"},
      {"ResetPriorYear", "Reset Prior Year Figures"},
      {"BrowsePRWageRate", "Lookup Wage Rate Tables"},
      {"BrowseJCAnalysisLimits", "Job Analysis Reports"},
      {"BrowseJCSummaryLimits", "Job Summary Reports"},
      {"BrowseJCUnitLimits", "Unit Price Report"},
      {"BrowseJCDetailLimits", "Job Cost Detail Listing"},
      {"BrowseJCBondingLimits", "Financial Status / Bonding Report"},
      {"BrowseCPSLimits", "Critical Path Scheduling Reports"},
      {"BrowseChangeOrderListLimits", "Change Order Listing"},
      {"BrowseFieldReportLimits", "Field Report Worksheet Printing"},
      {"BrowseJobListLimits", "Job Listing"},
      {"BrowseJCCodeListLimits", "Code Dictionary Listing"},
      {"BrowseJobTotalsByClassLimits", "Job Totals by Classification"},
      {"BrowseEquipmentUsageByJobLimits", "Equipment Usage by Job"},
      {"BrowseUniversalReportLimits", "Universal Job Reports"},
  };
  auto person = menuFor("ADM");
  for (const MenuEntry& entry : menuEntries()) {
    SCOPED_TRACE(std::string(entry.procedure));
    must(person->press(use(entry)));
    const std::string expected =
        entry.designedForm ? std::string(entry.caption) : titles.at(std::string(entry.procedure));
    EXPECT_EQ(person->top()->title, expected);
    must(person->key("Escape"));
    ASSERT_EQ(person->top()->title, "Job Cost");
  }
  EXPECT_EQ(titles.size() + 9, menuEntries().size()) << "an entry without its expected title";
}

// A job's schedule leaves its job behind for the windows it calls; the next
// entry of the menu opens as it would after a fresh start, asking for a job.
TEST_F(MainMenuTest, AnEntryOpensFreshAfterAWindowThatHandedAJobOn) {
  auto person = menuFor("ADM");
  must(person->press("?BrowseFieldReport"));
  ASSERT_EQ(person->top()->title, "Field Reports");
  const vlt::ui::ControlSnapshot fresh = must(person->control("?JobIDLimit"));
  must(person->key("Escape"));

  must(person->press("?BrowseCPSJob"));
  // The first open job: a closed one has no schedule to view.
  for (int row = 1; !must(person->control("?ViewCriticalPath")).enabled; ++row) must(person->pick("?List", row));
  must(person->press("?ViewCriticalPath"));
  ASSERT_TRUE(person->top()->title.starts_with("Critical Path Setup for Job")) << person->top()->title;
  must(person->press("?Close"));
  must(person->press("Close"));
  ASSERT_EQ(person->top()->title, "Job Cost");

  must(person->press("?BrowseFieldReport"));
  ASSERT_EQ(person->top()->title, "Field Reports");
  const vlt::ui::ControlSnapshot job = must(person->control("?JobIDLimit"));
  EXPECT_TRUE(job.enabled);
  EXPECT_EQ(job.text, fresh.text);
  EXPECT_TRUE(must(person->control("?LookupJob")).enabled);
  must(person->key("Escape"));
}

TEST_F(MainMenuTest, WithoutTheRightToChangeJobsTheProcessesThatChangeThemAreDisabled) {
  for (const char* user : {"ADM", "AUD"}) {
    SCOPED_TRACE(user);
    auto person = menuFor(user);
    const bool changes = std::string(user) == "ADM";
    for (const MenuEntry& entry : menuEntries()) {
      const vlt::ui::ControlSnapshot button = must(person->control(use(entry)));
      EXPECT_EQ(!button.enabled, entry.right == MenuRight::ChangeJobs && !changes) << entry.procedure;
    }
    if (!changes) {
      EXPECT_FALSE(person->press("?CloseJobBrowse").ok()) << "a disabled entry was pressed";
    }
  }
}

// The rows of the chooser's list as "name / file".
std::vector<std::string> chooserRows(vlt::ui::Driver& person) {
  std::vector<std::string> rows;
  for (const auto& row : must(person.control("?List")).rows) rows.push_back(row.at(0).text + " / " + row.at(1).text);
  return rows;
}

TEST_F(MainMenuTest, ADesignedFormsChooserPrintsAndDesignsTheCompanysLayoutsOfItsForm) {
  std::ofstream(company() / "Forms" / "broken.form") << "not a layout";
  auto person = menuFor("ADM");
  must(person->press("?PrintJobListDW"));
  ASSERT_EQ(person->top()->title, "Job Listing");
  // Only the job list's layout of the starter forms, and the file no one can read, saying why.
  const std::vector<std::string> rows = chooserRows(*person);
  ASSERT_EQ(rows.size(), 2u) << ::testing::PrintToString(rows);
  EXPECT_NE(rows[0].find(" / broken.form"), std::string::npos);
  EXPECT_GT(rows[0].size(), std::string(" / broken.form").size()) << "no reason given";
  EXPECT_EQ(rows[1], "Job List / job_list.form");

  must(person->pick("?List", 2));
  must(person->press("?Print"));
  EXPECT_EQ(person->top()->title, "Print Preview - Job List");
  must(person->key("Escape"));
  must(person->press("?Design"));
  EXPECT_EQ(person->top()->title, "Report Designer - Job List");
  must(person->key("Escape"));
  ASSERT_EQ(person->top()->title, "Job Listing");
  must(person->press("?New"));
  EXPECT_EQ(person->top()->title, "Report Designer - New report");
  must(person->key("Escape"));
  ASSERT_EQ(person->top()->title, "Job Listing");
  fs::remove(company() / "Forms" / "broken.form");
}

}  // namespace
