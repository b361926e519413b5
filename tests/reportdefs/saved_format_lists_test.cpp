// The saved-format lists of the bonding report, the schedule report and the
// detail listing, worked through the window driver with their real reports:
// what every such list does, run once for each family.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bonding/bonding_definition.h"
#include "bonding/bonding_format_windows.h"
#include "frame/report_output.h"
#include "platform/data/company.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/jc_schedule.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/program.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/warnings.h"
#include "reports/detail/detail_format_windows.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/detail_listing_definition.h"
#include "reportdefs_fixture.h"
#include "scheduling/schedule_queue.h"
#include "scheduling/schedule_report_definition.h"
#include "scheduling/schedule_report_windows.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/saved_definitions.h"

namespace vltjc::testing {
namespace {

namespace fs = std::filesystem;
using namespace vlt::tables;
using vlt::operator""_d;
using vlt::test::storedDefinitions;
using vlt::testing::addFavouriteTwiceAs;
using vlt::testing::closeWindow;
using vlt::testing::listTitles;
using vlt::testing::expectVisibility;
using vlt::testing::must;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace ui = vlt::ui;

// What differs between the three lists, so that every test below can be written once. The name
// becomes part of the test names and may hold only letters, digits and underscores.
struct FormatFamily {
  const char* name;
  std::string_view kind;
  const char* listTitle;
  const char* favouriteCaption;
  const char* firstPage;  // what the first page of a print shows
  // Makes an unsaved definition for a user. The lambdas below bring constructors with different
  // parameters to this one form; the critical path one also needs today's date.
  JCLimitsRecord (*fresh)(const std::string& user);
  void (*list)();
};

const FormatFamily kBondingFamily{"Bonding",
                                  kBondingReport,
                                  "Financial Status / Bonding Report",
                                  "J/C Bonding Report",
                                  "Contracts in Progress - Financial Status Report",
                                  [](const std::string& user) { return newBondingDefinition(user); },
                                  &BrowseJCBondingLimits};
// The expected first page names job J1, so this family depends on openList putting that job into
// JobField.
const FormatFamily kScheduleFamily{
    "CriticalPath",
    kCriticalPathReport,
    "Critical Path Scheduling Reports",
    "J/C Critical Path Scheduling",
    "Critical Path Network Diagram for Job J1",
    [](const std::string& user) { return newCriticalPathDefinition(user, vlt::today()); },
    &BrowseCPSLimits};
const FormatFamily kDetailFamily{"DetailListing",
                                 detail_listing::kDetailListing,
                                 "Job Cost Detail Listing",
                                 "J/C Detail Listing",
                                 "Job Cost Detail Listing",
                                 [](const std::string& user) { return detail_listing::newDetailListingDefinition(user); },
                                 &BrowseJCDetailLimits};

// The parameter is a pointer to one of the constants above, which outlive all the tests. Each test
// gets a fresh company with the same users, job and schedule, and opens its list through openList.
class SavedFormatList : public ReportDefsTest, public ::testing::WithParamInterface<const FormatFamily*> {
 protected:
  SavedFormatList() {
    // ABC works the lists and OWN owns locked formats. GON is left out on purpose: a lock whose
    // owner has no row no longer holds. The '1' keeps both users unrestricted by manager.
    addUser("ABC", 0, userOptions('1', '0'));
    addUser("OWN", 0, userOptions('1', '0'));
    // One job the bonding report lists and whose schedule the chart draws.
    vlt::test::aJob("J1")
        .named("Alpha")
        .withContract(100000_d)
        .withBilled(45000_d)
        .with(&JCHeaderRecord::EstimatedTotalCost, 80000_d)
        .with(&JCHeaderRecord::PrintBonding, std::uint8_t{1})
        .with(&JCHeaderRecord::Active, std::uint8_t{1})
        .with(&JCHeaderRecord::BeginConstDate, vlt::date(3, 2, 2026))
        .insert();
    // The budget equals the job's EstimatedTotalCost of 80000, with half of it spent.
    vlt::test::aBudgetLine("J1", "100", "L").withBudget(80000_d).withCostToDate(40000_d).insert();
    // Two activities give the critical path diagram something to draw.
    for (const char* number : {"A", "B"})
      vlt::test::aRow(JCAct)
          .with(&JCActRecord::JobID, std::string("J1"))
          .with(&JCActRecord::Number, std::string(number))
          .with(&JCActRecord::Description, std::string(number))
          .with(&JCActRecord::OriginalDuration, std::uint32_t{2})
          .with(&JCActRecord::CurrentDuration, std::uint32_t{2})
          .insert();
    // The folder must be there even if nothing is printed, because printedPdfs walks it and a
    // directory iterator throws on a folder that does not exist.
    fs::create_directories(printer());
  }

  const FormatFamily& family() const { return *GetParam(); }
  fs::path printer() const { return company_.folder() / "printer"; }

  // Stores a definition of the tested family that belongs to ABC, unless change sets another
  // owner.
  JCLimitsRecord saved(const std::string& title, const std::function<void(JCLimitsRecord&)>& change = {}) {
    return vlt::test::saveDefinition(family().fresh("ABC"), title, change);
  }

  // The list as the schedule window leaves things: the job in JobField and
  // its schedule computed; prints go to the file printer.
  ui::Driver& openList(const std::string& user = "ABC", std::int32_t only = 0, int preview = 1) {
    // Each call replaces the driver, so a reference returned by an earlier call must not be used
    // after the next one.
    person_ = std::make_unique<ui::Driver>(ui::SessionOptions{.userId = user, .company = company_.folder()});
    const FormatFamily* f = &family();
    const fs::path folder = printer();
    // The list keeps running after this function returns, so the locals are captured by value; a
    // reference to folder or only would dangle.
    must(person_->start([f, only, preview, folder, this] {
      // 0 lists all formats; any other value is the number of the one format to show, as when the
      // list is opened from a favourite.
      vlt::suite::GlobalReportLimit() = only;
      vlt::suite::JobField() = "J1";
      vlt::test::ensureOpen(JCHeader);
      JCH.JobID = "J1";
      // The schedule is filled only once J1 has been read into the record buffer, a fetch
      // returning 0 on success.
      if (JCHeader.fetch(JCHeader.KEYJOBID) == 0) FillCPQ();
      reportOutput().printer.fileFolder = folder;
      reportOutput().GLO.PRINTPREVIEW = static_cast<std::uint8_t>(preview);
      ui::GLOBALREQUEST() = 0;
      f->list();
      // The list returns only when its window closes, so this is set after closeWindow and not
      // before; until then previewAfter_ is -1.
      previewAfter_ = reportOutput().GLO.PRINTPREVIEW;
    }));
    return *person_;
  }
  // A print's preview, closed; false when none opened.
  bool previewClosed(ui::Driver& person) {
    // Looks only at the topmost window. If it is something else nothing is pressed, so the list or
    // a message stays as it is.
    const std::optional<ui::WindowSnapshot> top = person.top();
    if (!top || !top->title.starts_with("Print Preview")) return false;
    must(person.press("Close"));
    return true;
  }
  // The order of a directory walk is unspecified, so a test may pick a file by index only after
  // checking that there is just one.
  std::vector<fs::path> printedPdfs() const {
    std::vector<fs::path> pdfs;
    for (const fs::directory_entry& entry : fs::directory_iterator(printer()))
      if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
    return pdfs;
  }
  static std::string firstPageText(const fs::path& pdf) {
    // The two 1s limit the text to the first page, and the final dash sends it to the output
    // instead of a file.
    const vlt::Result<vlt::ProgramRun> ran =
        vlt::runProgram({"pdftotext", "-layout", "-f", "1", "-l", "1", pdf.string(), "-"});
    // Throws because the fatal assertions of GoogleTest work only in functions that return
    // nothing.
    if (!ran || ran->exitCode != 0) throw std::runtime_error("pdftotext failed");
    return ran->output;
  }

  // Declared before person_, so it is destroyed after the driver and is there for as long as a
  // session may raise a warning.
  vlt::testing::WarningRecorder warnings_;
  std::unique_ptr<ui::Driver> person_;
  int previewAfter_ = -1;
};

TEST_P(SavedFormatList, EachUserAddsAFormatToFavouritesOnce) {
  saved("Favourite");
  // The list is opened anew for each user, as the session's user decides whose favourite is added.
  addFavouriteTwiceAs({"ABC", "OWN"}, [this](const std::string& user) -> ui::Driver& {
    ui::Driver& person = openList(user);
    EXPECT_EQ(person.top()->title, family().listTitle);
    return person;
  });
  const std::vector<MemLimitRecord> favourites = vlt::test::storedFavourites();
  // Each user tries twice, yet only one row per user is stored.
  EXPECT_EQ(favourites.size(), 2u);
  ASSERT_FALSE(favourites.empty());
  EXPECT_EQ(vlt::clip(favourites[0].Caption.str()), family().favouriteCaption);
  EXPECT_EQ(vlt::clip(favourites[0].ReportTitle.str()), "Favourite");
}

TEST_P(SavedFormatList, ALockedFormatIsDeletedOnlyOnceItsOwnerIsGoneAndTakesItsRowsWithIt) {
  // The titles begin with A and B so that the two formats stand in rows 1 and 2, which the picks
  // below rely on. Both are locked and neither belongs to ABC, so only the owner's presence among
  // the users tells them apart.
  const JCLimitsRecord kept = saved("A kept", [](JCLimitsRecord& d) {
    d.USERID = "OWN";
    d.LOCKED = 1;
  });
  const JCLimitsRecord orphan = saved("B orphan", [](JCLimitsRecord& d) {
    d.USERID = "GON";  // no longer one of the company's users
    d.LOCKED = 1;
  });
  // One job row for each format, so it can be seen that deleting takes the rows of the deleted one
  // and no others.
  addListRow(orphan.LimitID, "JobID", "J1");
  addListRow(kept.LimitID, "JobID", "J1");
  ui::Driver& person = openList();
  must(person.pick("?Browse:1", 1));
  must(person.press("&Delete"));
  EXPECT_EQ(person.top()->title, "Report Cannot Be Deleted");
  EXPECT_EQ(must(person.control("?Text")).text,
            "This report is locked and can only be modified or deleted by user OWN.");
  must(person.answer("OK"));
  // The refusal left both formats in the list.
  EXPECT_THAT(listTitles(person), ElementsAre("A kept", "B orphan"));

  must(person.pick("?Browse:1", 2));
  // The orphan becomes a favourite first; otherwise the count of 0 favourites at the end would
  // prove nothing.
  must(person.press("?Favorite"));
  must(person.answer("OK"));
  // The answer has to be lined up before the button is pressed, because the confirmation comes up
  // while the press is being handled.
  warnings_.answer(ui::warning::ConfirmDelete, ui::button::OK);
  must(person.press("&Delete"));
  EXPECT_THAT(listTitles(person), ElementsAre("A kept"));
  closeWindow(person);
  std::size_t orphanRows = 0, keptRows = 0;
  forEachListRow(orphan.LimitID, "", [&orphanRows](const LIMLISTRecord&) { ++orphanRows; });
  forEachListRow(kept.LimitID, "", [&keptRows](const LIMLISTRecord&) { ++keptRows; });
  EXPECT_EQ(orphanRows, 0u) << "a later format taking its number inherits no job list";
  EXPECT_EQ(keptRows, 1u);
  // The favourites file must be open before its records are counted.
  vlt::test::ensureOpen(MemLimit);
  EXPECT_EQ(MemLimit.records(), 0) << "its favourite went with it";
}

TEST_P(SavedFormatList, PrintOnAnEmptyListSaysSoAndPrintsNothing) {
  // No format was saved, so there is no row to print; the button can still be pressed and answers
  // with a message.
  ui::Driver& person = openList();
  must(person.press("&Print"));
  EXPECT_EQ(person.top()->title, "No Report Format Selected");
  EXPECT_EQ(vlt::testing::messageIcon(person), "exclamation");
  must(person.answer("OK"));
  closeWindow(person);
  // The message alone would not show that no print ran, so the printer folder is checked as well.
  EXPECT_TRUE(printedPdfs().empty());
}

TEST_P(SavedFormatList, ItsRefusalsWarnWithTheExclamationIcon) {
  // One format locked by OWN is enough for both refusals: ABC may not delete it, but may add it to
  // the favourites.
  saved("A locked", [](JCLimitsRecord& d) {
    d.USERID = "OWN";
    d.LOCKED = 1;
  });
  ui::Driver& person = openList();
  must(person.pick("?Browse:1", 1));
  must(person.press("&Delete"));
  EXPECT_EQ(person.top()->title, "Report Cannot Be Deleted");
  EXPECT_EQ(vlt::testing::messageIcon(person), "exclamation");
  must(person.answer("OK"));
  // The first press adds the favourite and its message is answered; only the second press meets
  // the refusal.
  must(person.press("?Favorite"));
  must(person.answer("OK"));
  must(person.press("?Favorite"));
  EXPECT_EQ(person.top()->title, "Report Already Added");
  EXPECT_EQ(vlt::testing::messageIcon(person), "exclamation");
  must(person.answer("OK"));
  closeWindow(person);
}

TEST_P(SavedFormatList, OpenedForAFavouriteItListsThatFormatAloneWithoutInsertDeleteOrFavourite) {
  saved("First");
  // Two formats are stored, so a list that ignored the number would show "First" as well.
  const JCLimitsRecord favourite = saved("Second");
  ui::Driver& person = openList("ABC", static_cast<std::int32_t>(favourite.LimitID));
  EXPECT_THAT(listTitles(person), ElementsAre("Second"));
  // The first group must be hidden and the second visible: a list opened for one format still lets
  // it be changed and printed.
  expectVisibility(person, {"&Insert", "&Delete", "?Favorite"}, {"&Change", "&Print", "Close", "Help"});
  must(person.press("&Print"));
  EXPECT_TRUE(previewClosed(person)) << "the favourite prints";
  closeWindow(person);
}

// The direct print comes out of the printer; the setting holds for that one
// print, and a preview switched off before is on again afterwards.
TEST_P(SavedFormatList, PrintingDirectlyPrintsOnceThenThePreviewIsBack) {
  saved("Direct");
  // The last argument switches the preview off before the list opens, the state from which the
  // setting has to come back.
  ui::Driver& person = openList("ABC", 0, 0);
  // A right click on Print opens a menu instead of printing.
  must(person.key("MouseRight", "&Print"));
  // Copied out, because top() returns its snapshot by value and the driver moves on when a menu
  // item is picked.
  const ui::WindowSnapshot menu = *person.top();
  std::vector<std::string> icons;
  for (const ui::ControlSnapshot& item : menu.controls) icons.push_back(item.icon);
  EXPECT_THAT(icons, ElementsAre("~preview.ico", "~print.ico", "~cross.ico"));
  must(person.pickMenu("Print Report Directly to Default Printer"));
  EXPECT_FALSE(previewClosed(person));
  const std::vector<fs::path> pdfs = printedPdfs();
  // Exactly one file, which also makes it sound to read the first entry below.
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_THAT(firstPageText(pdfs[0]), HasSubstr(family().firstPage));
  must(person.press("&Print"));
  EXPECT_TRUE(previewClosed(person)) << "the next print previews";
  closeWindow(person);
  // The second print went to the preview, and closing that wrote no further file.
  EXPECT_EQ(printedPdfs().size(), 1u);
  // Read after the window closed: the setting went in as 0 and must come out as 1.
  EXPECT_EQ(previewAfter_, 1);
}

// A row another program stored without a number.
TEST_P(SavedFormatList, AFormatStoredWithoutANumberIsNumberedWhenFirstPrintedAndKeepsIt) {
  const JCLimitsRecord d = saved("Unnumbered");
  const std::string store = vlt::data::Company(company_.folder()).storePath().string();
  // Saving gives the format a number, so it is set to 0 in the store before the list opens and
  // reads the row.
  const vlt::Result<vlt::ProgramRun> cleared = vlt::runProgram(
      {"sqlite3", "-batch", store, "UPDATE JCLimits SET LimitID = 0 WHERE LimitID = " + std::to_string(d.LimitID)});
  ASSERT_TRUE(cleared && cleared->exitCode == 0);
  ui::Driver& person = openList();
  must(person.press("&Print"));
  EXPECT_TRUE(previewClosed(person));
  std::vector<JCLimitsRecord> all = storedDefinitions();
  // Printing numbered the stored row itself; a second row would mean that a numbered copy had been
  // added.
  ASSERT_EQ(all.size(), 1u);
  const std::uint32_t numbered = all[0].LimitID;
  EXPECT_GT(numbered, 0u);
  // The second print finds a number already there and must not hand out another.
  must(person.press("&Print"));
  EXPECT_TRUE(previewClosed(person));
  closeWindow(person);
  all = storedDefinitions();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].LimitID, numbered) << "the number is kept";
  EXPECT_EQ(vlt::clip(all[0].ReportTitle.str()), "Unnumbered");
}

// Runs each test above once per family. The generator returns the family's name, so a failure
// shows as, say, a test ending in /Bonding instead of /0.
INSTANTIATE_TEST_SUITE_P(Families, SavedFormatList, ::testing::Values(&kBondingFamily, &kScheduleFamily, &kDetailFamily),
                         [](const ::testing::TestParamInfo<const FormatFamily*>& info) { return info.param->name; });

}  // namespace
}  // namespace vltjc::testing
