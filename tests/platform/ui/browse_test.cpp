// Lists over views: the demonstration job list over a company's jobs, worked
// through the driver as a person would.
#include "platform/ui/browse.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "job_fixture.h"
#include "platform/data/tables/ar.h"
#include "platform/data/transaction.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/warnings.h"

namespace vlt::ui::demo {
namespace {

using namespace vlt::tables;
using testing::columnTexts;
using testing::must;
using Ids = std::vector<std::string>;

class JobList : public JobCompany {};

TEST_F(JobList, OpensInJobOrderWithJoinedNamesColoursStripesAndTags) {
  openList();
  const ControlSnapshot shown = list();
  EXPECT_EQ(columnTexts(shown, 2), (Ids{"J100", "J200", "J300", "J400", "J500"}));
  // A job without a customer shows a blank number and name.
  EXPECT_EQ(columnTexts(shown, 5), (Ids{"118", "205", "", "300", "118"}));
  EXPECT_EQ(columnTexts(shown, 6), (Ids{"Acme Builders", "bayside Homes", "", "Zenith Corp", "Acme Builders"}));
  EXPECT_EQ(columnTexts(shown, 7), (Ids{"125,000.50", "980,000.00", "-1,500.25", "42,000.00", "0.00"}));
  EXPECT_EQ(shown.rows[1][2].colors.text, colors::Red);  // closed
  EXPECT_EQ(shown.rows[1][2].colors.selectedText, (Rgb{255, 200, 200}));
  EXPECT_EQ(shown.rows[2][2].colors.text, colors::Green);  // inactive
  EXPECT_EQ(shown.rows[0][2].colors.text, std::nullopt);
  EXPECT_EQ(shown.rows[0][2].colors.background, std::nullopt);        // odd rows keep the default
  EXPECT_EQ(shown.rows[1][2].colors.background, colors::ButtonFace);  // even rows are striped
  EXPECT_EQ(shown.rows[3][0].icon, "~checkoff.ico");
  EXPECT_EQ(shown.selection, 1);
  EXPECT_FALSE(must(driver_.control("&Select")).visible);  // not in select mode
  EXPECT_TRUE(must(driver_.control("&Change")).enabled);
}

TEST_F(JobList, AHeaderClickSortsAgainReversesAndThenReturnsKeepingTheHighlightedJob) {
  openList();
  must(driver_.pick("?List", 5));  // J500, whose customer name J100 shares
  must(driver_.clickHeader("?List", 6));
  // Names without regard to case; equal names in the order the jobs were stored.
  EXPECT_EQ(jobIds(), (Ids{"J300", "J100", "J500", "J200", "J400"}));
  EXPECT_EQ(list().columns[5].sorted, 1);
  EXPECT_EQ(highlightedJob(), "J500");
  must(driver_.clickHeader("?List", 6));
  EXPECT_EQ(jobIds(), (Ids{"J400", "J200", "J100", "J500", "J300"}));
  EXPECT_EQ(list().columns[5].sorted, -1);
  EXPECT_EQ(highlightedJob(), "J500");
  must(driver_.clickHeader("?List", 6));
  EXPECT_EQ(jobIds(), (Ids{"J100", "J200", "J300", "J400", "J500"}));
  EXPECT_EQ(list().columns[5].sorted, 0);
  EXPECT_EQ(highlightedJob(), "J500");
}

TEST_F(JobList, TypingLocatesTheFirstJobAtOrAfterTheTextAndTheBuffersFollow) {
  state_.pageSize = 3;
  openList();
  EXPECT_EQ(jobIds(), (Ids{"J100", "J200", "J300"}));
  must(driver_.type("?List", "J4"));
  // Fewer jobs follow than the page holds: the page ends with the last job.
  EXPECT_EQ(jobIds(), (Ids{"J300", "J400", "J500"}));
  EXPECT_EQ(highlightedJob(), "J400");
  EXPECT_EQ(must(driver_.control("?JobLocator")).text, "J4");
  must(driver_.type("?List", "5"));  // "J45": nothing is J45, J500 follows
  EXPECT_EQ(highlightedJob(), "J500");
  must(driver_.key("Backspace", "?List"));
  EXPECT_EQ(highlightedJob(), "J400");
  must(driver_.key("Home", "?List"));
  must(driver_.type("?List", "J2"));
  // The highlighted job stands in the buffers: the window disables Change on a closed one.
  EXPECT_EQ(highlightedJob(), "J200");
  EXPECT_FALSE(must(driver_.control("&Change")).enabled);
  must(driver_.key("Down", "?List"));
  EXPECT_TRUE(must(driver_.control("&Change")).enabled);
  // Its entry only shows the text: selecting it hands the focus on to the list.
  must(driver_.focus("?JobLocator"));
  EXPECT_TRUE(list().focused);
}

TEST_F(JobList, TheLocatorTakesTypingAsANewSearchAfterAClickIntoItsBoxOrCtrlA) {
  openList();
  must(driver_.type("?List", "J4"));
  must(driver_.type("?List", "00"));  // straight on: "J400"
  EXPECT_EQ(must(driver_.control("?JobLocator")).text, "J400");
  EXPECT_EQ(highlightedJob(), "J400");
  must(driver_.focus("?JobLocator"));
  must(driver_.type("?List", "J2"));
  EXPECT_EQ(must(driver_.control("?JobLocator")).text, "J2");
  EXPECT_EQ(highlightedJob(), "J200");
  must(driver_.key("Ctrl+A", "?List"));
  must(driver_.type("?List", "J5"));
  EXPECT_EQ(must(driver_.control("?JobLocator")).text, "J5");
  EXPECT_EQ(highlightedJob(), "J500");
}

// Typed into the box itself (before the box handed the focus to the list):
// searched for, and typing on the list goes on from it.
TEST_F(JobList, TextTypedIntoTheLocatorsBoxIsSearchedFor) {
  openList();
  must(driver_.type("?JobLocator", "J3"));
  EXPECT_EQ(highlightedJob(), "J300");
  EXPECT_TRUE(list().focused);
  must(driver_.type("?List", "00"));
  EXPECT_EQ(must(driver_.control("?JobLocator")).text, "J300");
  EXPECT_EQ(highlightedJob(), "J300");
}

TEST_F(JobList, AnEntryLocatorLocatesWhenItsTextIsAccepted) {
  state_.entryLocator = true;
  openList();
  must(driver_.type("?JobLocator", "J3"));
  EXPECT_EQ(highlightedJob(), "J300");
  EXPECT_TRUE(must(driver_.control("?JobLocator")).focused);
  must(driver_.type("?List", "J5"));  // typing on the list locates nothing
  EXPECT_EQ(highlightedJob(), "J300");
}

TEST_F(JobList, FiltersAndTheSortOrderOfEachResetApplyKeepingTheHighlightedJob) {
  openList();
  must(driver_.pick("?List", 5));  // J500
  must(driver_.check("Show Closed Jobs", false));
  EXPECT_EQ(jobIds(), (Ids{"J100", "J300", "J400", "J500"}));
  EXPECT_EQ(highlightedJob(), "J500");
  // A customer switches to the order by customer, limited to that customer.
  must(driver_.type("?CustomerOnly", "118"));
  EXPECT_EQ(jobIds(), (Ids{"J100", "J500"}));
  EXPECT_EQ(highlightedJob(), "J500");
  // Sorted by a header, the limit still holds.
  must(driver_.clickHeader("?List", 4));  // City: Madison before Springfield
  EXPECT_EQ(jobIds(), (Ids{"J500", "J100"}));
  must(driver_.clickHeader("?List", 4));
  must(driver_.clickHeader("?List", 4));
  must(driver_.type("?CustomerOnly", "0"));
  must(driver_.check("Show Closed Jobs", true));
  EXPECT_EQ(jobIds(), (Ids{"J100", "J200", "J300", "J400", "J500"}));
  EXPECT_EQ(highlightedJob(), "J500");
}

TEST_F(JobList, InsertGoesThroughTheFormAndHighlightsTheNewJob) {
  openList();
  must(driver_.press("&Insert"));
  EXPECT_EQ(driver_.top()->title, "Adding a Job");
  EXPECT_TRUE(must(driver_.control("?JCH:Active")).checked);  // primed
  EXPECT_EQ(jobCount(), 6);                                   // the new job took its number at once
  must(driver_.type("?JCH:JobID", "J250"));
  must(driver_.type("?JCH:JobName", "New Depot"));
  must(driver_.type("?JCH:CustomerID", "205"));
  must(driver_.press("OK"));
  EXPECT_EQ(driver_.top()->title, "Job Setup");
  EXPECT_EQ(jobIds(), (Ids{"J100", "J200", "J250", "J300", "J400", "J500"}));
  EXPECT_EQ(highlightedJob(), "J250");
  EXPECT_EQ(columnTexts(list(), 6)[2], "bayside Homes");
  const JCHeaderRecord stored = storedJob("J250");
  EXPECT_EQ(stored.RecordID, 6u);
  EXPECT_EQ(stored.JobName.str(), "New Depot");
  EXPECT_EQ(stored.Active, 1);
  EXPECT_EQ(jobCount(), 6);
  EXPECT_TRUE(warnings_.raised().empty());
}

TEST_F(JobList, ChangeGoesThroughTheFormWithTheHighlightedJob) {
  openList();
  must(driver_.pick("?List", 4));
  must(driver_.press("&Change"));
  EXPECT_EQ(driver_.top()->title, "Changing a Job");
  EXPECT_EQ(must(driver_.control("?JCH:JobName")).text, "Airport Hangar");
  must(driver_.type("?JCH:JobName", "Airport Hangar II"));
  must(driver_.press("OK"));
  EXPECT_EQ(columnTexts(list(), 3)[3], "Airport Hangar II");
  EXPECT_EQ(highlightedJob(), "J400");
  EXPECT_EQ(storedJob("J400").JobName.str(), "Airport Hangar II");
  EXPECT_EQ(storedJob("J400").CustomerID, 300u);  // what the form did not touch stays
}

TEST_F(JobList, AHoldByAnotherSessionMakesChangeRefuse) {
  OtherStation other(company_.folder());
  ASSERT_EQ(other.run([] {
    openJobTables();
    JCH.JobID = "J300";
    return JCHeader.fetch(JCHeaderFile::KEYJOBID) == 0 ? JCHeader.hold() : -1;
  }),
            0);
  openList();
  must(driver_.pick("?List", 3));
  must(driver_.press("&Change"));
  EXPECT_EQ(driver_.top()->title, "Job Setup");  // the form never opened
  ASSERT_EQ(warnings_.numbers(), (std::vector<int>{warning::RecordRetrievalError}));
  EXPECT_EQ(warnings_.raised()[0].errorCode, 43);
  EXPECT_EQ(warnings_.raised()[0].text1, "JCHeader");
  EXPECT_EQ(columnTexts(list(), 3)[2], "City Library");
  EXPECT_EQ(highlightedJob(), "J300");
}

struct DeleteCase {
  const char* name;
  bool throughForm;
  int answer;
  bool deleted;
};

class JobListDelete : public JobCompany, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(JobListDelete, AsksFirstAndDeletesOnlyOnOK) {
  const DeleteCase& c = GetParam();
  state_.deleteHere = !c.throughForm;
  warnings_.answer(warning::ConfirmDelete, c.answer);
  openList();
  must(driver_.pick("?List", 3));
  must(driver_.press("&Delete"));
  EXPECT_EQ(warnings_.numbers(), (std::vector<int>{warning::ConfirmDelete}));
  EXPECT_EQ(driver_.top()->title, "Job Setup");
  if (c.deleted) {
    EXPECT_EQ(jobIds(), (Ids{"J100", "J200", "J400", "J500"}));
    EXPECT_EQ(highlightedJob(), "J400");  // the row that took its place
    EXPECT_EQ(jobCount(), 4);
  } else {
    EXPECT_EQ(jobIds(), (Ids{"J100", "J200", "J300", "J400", "J500"}));
    EXPECT_EQ(highlightedJob(), "J300");
    EXPECT_EQ(jobCount(), 5);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, JobListDelete,
                         ::testing::Values(DeleteCase{"FormOK", true, button::OK, true},
                                           DeleteCase{"FormCancel", true, button::Cancel, false},
                                           DeleteCase{"ListOK", false, button::OK, true},
                                           DeleteCase{"ListCancel", false, button::Cancel, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobList, ADeleteThatFailsSaysSoAndKeepsTheRow) {
  state_.deleteHere = true;
  warnings_.answer(warning::ConfirmDelete, button::OK);
  OtherStation other(company_.folder());
  ASSERT_EQ(other.run([] {
    openJobTables();
    JCH.JobID = "J500";
    return JCHeader.fetch(JCHeaderFile::KEYJOBID) == 0 ? JCHeader.hold() : -1;
  }),
            0);
  openList();
  must(driver_.pick("?List", 5));
  must(driver_.press("&Delete"));
  ASSERT_EQ(warnings_.numbers(), (std::vector<int>{warning::ConfirmDelete, warning::DeleteOperationError}));
  EXPECT_EQ(warnings_.raised()[1].errorCode, 43);
  EXPECT_EQ(warnings_.raised()[1].text1, "JCHeader");
  EXPECT_EQ(jobCount(), 5);
}

TEST_F(JobList, SelectModeHandsBackTheChosenJobInTheBuffer) {
  openList(SelectRecord);
  EXPECT_TRUE(must(driver_.control("&Select")).visible);
  must(driver_.pick("?List", 2));
  EXPECT_FALSE(must(driver_.control("&Select")).enabled);  // a closed job cannot be picked
  EXPECT_FALSE(driver_.press("&Select"));
  must(driver_.pick("?List", 4));
  must(driver_.press("&Select"));
  EXPECT_TRUE(driver_.finished());
  EXPECT_EQ(state_.response, RequestCompleted);
  EXPECT_EQ(state_.jobInBuffer, "J400");
}

TEST_F(JobList, SelectModeClosedWithoutChoosingIsCancelled) {
  openList(SelectRecord);
  must(driver_.activate("?List", 5));  // a double click chooses too...
  EXPECT_EQ(state_.jobInBuffer, "J500");
  EXPECT_EQ(state_.response, RequestCompleted);
  openList(SelectRecord);
  must(driver_.press("Close"));  // ...closing does not
  EXPECT_EQ(state_.response, RequestCancelled);
}

TEST_F(JobList, ViewModeTakesNoInsertChangeOrDelete) {
  openList(ViewRecord);
  for (const char* hidden : {"&Insert", "&Change", "&Delete"}) {
    Result<void> pressed = driver_.press(hidden);
    ASSERT_FALSE(pressed) << hidden;
    EXPECT_NE(pressed.error().message.find("is hidden"), std::string::npos) << pressed.error().message;
  }
  must(driver_.key("Insert", "?List"));
  must(driver_.activate("?List", 1));
  must(driver_.key("Enter", "?List"));
  EXPECT_EQ(driver_.windows().size(), 1u);  // no form opened
  EXPECT_EQ(jobCount(), 5);
}

TEST_F(JobList, TagsToggleBySpaceByTheTagColumnAndClearTogether) {
  openList();
  must(driver_.key("Space", "?List"));  // tags J100, moves down
  EXPECT_EQ(list().rows[0][0].icon, "~checkon.ico");
  EXPECT_EQ(highlightedJob(), "J200");
  must(driver_.click("?List", 4, 1));  // tags J400 where it is
  EXPECT_EQ(list().rows[3][0].icon, "~checkon.ico");
  EXPECT_EQ(highlightedJob(), "J200");
  must(driver_.pick("?List", 5));
  must(driver_.press("&Tag/Untag"));  // the last row: tagged, the highlight stays
  EXPECT_EQ(highlightedJob(), "J500");
  must(driver_.click("?List", 4, 1));  // untags J400
  EXPECT_EQ(state_.tags.ids(), (std::vector<std::int64_t>{1, 5}));
  must(driver_.press("&Untag All"));
  EXPECT_EQ(state_.tags.count(), 0u);
  for (const auto& row : list().rows) EXPECT_EQ(row[0].icon, "~checkoff.ico");
  EXPECT_EQ(highlightedJob(), "J500");
}

TEST_F(JobList, TheRightClickMenuOffersTheButtonsAndTheListsOwnItems) {
  openList();
  must(driver_.click("?List", 2, 3, "MouseRight"));
  std::optional<WindowSnapshot> menu = driver_.top();
  ASSERT_EQ(menu->kind, "menu");
  std::vector<std::pair<std::string, bool>> items;
  for (const ControlSnapshot& item : menu->controls) items.emplace_back(item.text, item.enabled);
  // J200 is closed: Change and Delete are dimmed, as their buttons are.
  EXPECT_EQ(items, (std::vector<std::pair<std::string, bool>>{
                       {"&Insert", true}, {"&Change", false}, {"&Delete", false}, {"SendTo", true}}));
  must(driver_.pickMenu("SendTo"));
  EXPECT_EQ(state_.popupPicks, (std::vector<std::string>{"SendTo:J200"}));
  must(driver_.click("?List", 1, 3, "MouseRight"));
  must(driver_.pickMenu("Change"));
  EXPECT_EQ(driver_.top()->title, "Changing a Job");
  EXPECT_EQ(must(driver_.control("?JCH:JobID")).text, "J100");
}

TEST_F(JobList, EditInPlaceSavesWithEnterAndCancelsWithEsc) {
  state_.editNames = true;
  openList();
  EXPECT_FALSE(must(driver_.control("?EditJobName")).visible);
  must(driver_.pick("?List", 4));
  must(driver_.press("&Change"));
  EXPECT_TRUE(must(driver_.control("?EditJobName")).visible);
  EXPECT_EQ(must(driver_.control("?EditJobName")).text, "Airport Hangar");
  must(driver_.type("?EditJobName", "Hangar Two"));
  must(driver_.key("Enter", "?EditJobName"));
  EXPECT_FALSE(must(driver_.control("?EditJobName")).visible);
  EXPECT_EQ(columnTexts(list(), 3)[3], "Hangar Two");
  EXPECT_EQ(storedJob("J400").JobName.str(), "Hangar Two");

  must(driver_.press("&Change"));
  must(driver_.type("?EditJobName", "Not kept"));
  must(driver_.key("Esc", "?EditJobName"));
  EXPECT_EQ(columnTexts(list(), 3)[3], "Hangar Two");
  EXPECT_EQ(storedJob("J400").JobName.str(), "Hangar Two");

  must(driver_.press("&Insert"));
  EXPECT_EQ(must(driver_.control("?EditJobID")).text, "");
  must(driver_.type("?EditJobID", "J100"));
  must(driver_.key("Tab", "?EditJobID"));
  must(driver_.type("?EditJobName", "Twin"));
  must(driver_.key("Enter", "?EditJobName"));  // J100 exists: the row stays in editing
  ASSERT_EQ(warnings_.numbers(), (std::vector<int>{warning::DuplicateKey}));
  EXPECT_EQ(warnings_.raised()[0].text1, "JCH:KEYJOBID");
  EXPECT_TRUE(must(driver_.control("?EditJobName")).visible);
  must(driver_.type("?EditJobID", "J050"));
  must(driver_.key("Enter", "?EditJobID"));
  EXPECT_EQ(highlightedJob(), "J050");
  EXPECT_EQ(storedJob("J050").JobName.str(), "Twin");
  EXPECT_EQ(storedJob("J050").Active, 1);  // primed
}

TEST_F(JobList, EditInPlaceRowByRowHandsTheEditingOnAndSavesWhenTheRowIsLeft) {
  state_.editNames = true;
  state_.editRowByRow = true;
  openList();
  must(driver_.pick("?List", 4));
  must(driver_.press("&Change"));
  must(driver_.type("?EditJobName", "Two"));
  must(driver_.key("Tab", "?EditJobName"));  // past the last cell: the next row from its first cell
  EXPECT_EQ(storedJob("J400").JobName.str(), "Two");
  EXPECT_EQ(highlightedJob(), "J500");
  EXPECT_TRUE(must(driver_.control("?EditJobID")).focused);
  must(driver_.key("Tab", "?EditJobID"));
  must(driver_.type("?EditJobName", "Three"));
  must(driver_.key("Up", "?EditJobName"));  // the row above, in the same cell
  EXPECT_EQ(storedJob("J500").JobName.str(), "Three");
  EXPECT_EQ(highlightedJob(), "J400");
  EXPECT_TRUE(must(driver_.control("?EditJobName")).focused);
  must(driver_.type("?EditJobName", "Refused"));  // the procedure keeps the focus in the cell
  must(driver_.key("Down", "?EditJobName"));
  EXPECT_EQ(highlightedJob(), "J400");
  EXPECT_EQ(storedJob("J400").JobName.str(), "Two");
  must(driver_.type("?EditJobName", "Twice"));
  must(driver_.press("Close"));  // leaving the row saves it
  must(driver_.wait());
  EXPECT_EQ(storedJob("J400").JobName.str(), "Twice");
  // Typing into the name first clicks into it: the ID cell is left then.
  EXPECT_EQ(state_.cellsLeft, (std::vector<int>{2, 3, 2, 3, 3, 3}));
}

TEST_F(JobList, AClickFromOneCellIntoAnotherLeavesTheCellAsTabDoes) {
  state_.editNames = true;
  state_.editRowByRow = true;
  openList();
  must(driver_.pick("?List", 4));
  must(driver_.press("&Change"));
  EXPECT_TRUE(must(driver_.control("?EditJobID")).focused);
  must(driver_.focus("?EditJobName"));  // clicked, not tabbed
  must(driver_.type("?EditJobName", "Clicked"));
  must(driver_.key("Down", "?EditJobName"));
  EXPECT_EQ(storedJob("J400").JobName.str(), "Clicked");
  EXPECT_EQ(state_.cellsLeft, (std::vector<int>{2, 3}));
}

TEST_F(JobList, EnterActingAsTabGoesToTheNextCellAndSavesOnTheLast) {
  state_.editNames = true;
  state_.enterAsTab = true;
  openList();
  must(driver_.pick("?List", 1));
  must(driver_.press("&Change"));
  must(driver_.key("Enter", "?EditJobID"));
  EXPECT_TRUE(must(driver_.control("?EditJobName")).focused);
  must(driver_.type("?EditJobName", "First"));
  must(driver_.key("Enter", "?EditJobName"));
  EXPECT_FALSE(must(driver_.control("?EditJobName")).visible);
  EXPECT_EQ(storedJob("J100").JobName.str(), "First");
}

TEST_F(JobList, AListOverTenThousandJobsReadsOnlyThePagesItShows) {
  addBulkJobs(10000);
  openList();
  const BrowseList& browse = *state_.browse;  // read only while the session waits for input
  // The page's place among the 10,005 jobs (the five of the fixture first)
  // comes from the store's counts, never from reading the rows.
  auto place = [&] { return list().place.value_or(ListPlace{-1, -1}); };
  EXPECT_EQ(jobIds().size(), 10u);
  EXPECT_EQ(browse.rowsRead(), 10u);
  EXPECT_EQ(place(), (ListPlace{0, 10005}));
  must(driver_.key("End", "?List"));
  EXPECT_EQ(jobIds().back(), "K09999");
  EXPECT_EQ(highlightedJob(), "K09999");
  EXPECT_EQ(place(), (ListPlace{9995, 10005}));
  must(driver_.key("PgUp", "?List"));
  EXPECT_EQ(highlightedJob(), "K09989");
  EXPECT_EQ(place(), (ListPlace{9994, 10005}));
  must(driver_.type("?List", "K05"));
  EXPECT_EQ(highlightedJob(), "K05000");
  EXPECT_EQ(jobIds().front(), "K05000");
  EXPECT_EQ(place(), (ListPlace{5005, 10005}));
  must(driver_.key("PgDn", "?List"));
  EXPECT_EQ(highlightedJob(), "K05010");
  EXPECT_EQ(place(), (ListPlace{5006, 10005}));
  // Open, End, PgUp, the locator and PgDn: a few pages, never the table.
  EXPECT_LT(browse.rowsRead(), 60u);
  // By name: "Airport Hangar", the "Bulk" jobs in the order they were
  // stored, then the other four; K05010 is row 5012 of them.
  must(driver_.clickHeader("?List", 3));
  EXPECT_EQ(highlightedJob(), "K05010");
  EXPECT_EQ(place().total, 10005);
  EXPECT_EQ(place().before + list().selection, 5012);
  // Reversed, the names run from "Water Plant" down; equal ones keep their order.
  must(driver_.clickHeader("?List", 3));
  EXPECT_EQ(highlightedJob(), "K05010");
  EXPECT_EQ(place().before + list().selection, 5015);
  must(driver_.press("Close"));
}

// The scrollbar tells the rows the list shows: a filter in code drops rows
// the store's counts hold, a typed test drops them from the counts as well.
TEST_F(JobList, ThePlaceCountsOnlyTheRowsShownUnderAFilterOrATypedTest) {
  auto place = [&] { return list().place.value_or(ListPlace{-1, -1}); };
  openList();
  must(driver_.check("Show Closed Jobs", false));  // J200 is closed
  EXPECT_EQ(jobIds().size(), 4u);
  EXPECT_EQ(place(), (ListPlace{0, 4}));
  must(driver_.key("End", "?List"));
  EXPECT_EQ(highlightedJob(), "J500");
  EXPECT_EQ(place(), (ListPlace{0, 4}));
  must(driver_.press("Close"));

  // Longer than a page: 12 active and 30 inactive jobs besides the fixture's
  // four active ones.
  {
    data::Transaction batch;
    ASSERT_EQ(batch.begin(), 0);
    for (int i = 0; i < 42; ++i) addJob(fmt::format("K{:03}", i), "Bulk", "Town", 0, Decimal(0), i % 7 < 2 ? 1 : 0, 0);
    ASSERT_EQ(batch.commit(), 0);
  }
  state_.activeOnly = true;
  openList();
  EXPECT_EQ(jobIds().size(), 10u);
  EXPECT_EQ(place(), (ListPlace{0, 16}));
  must(driver_.key("End", "?List"));
  EXPECT_EQ(highlightedJob(), "K036");
  EXPECT_EQ(place(), (ListPlace{6, 16}));
  must(driver_.key("PgUp", "?List"));
  EXPECT_EQ(place().before + list().selection, 6);
  must(driver_.press("Close"));
}

// The wheel scrolls the page of rows; the highlight stays on its job, shown
// on the page or not.
struct ScrollCase {
  const char* name;
  std::size_t pageSize;
  int picked;
  int rows;
  Ids shown;
  std::string highlighted;  // empty: the page does not show it
  std::int64_t before;      // the page's place among the five jobs
};

class JobListScroll : public JobCompany, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(JobListScroll, MovesTheRowsAndNotTheHighlight) {
  const ScrollCase& c = GetParam();
  state_.pageSize = c.pageSize;
  openList();
  must(driver_.pick("?List", c.picked));
  const std::string picked = highlightedJob();
  must(driver_.scroll("?List", c.rows));
  EXPECT_EQ(jobIds(), c.shown);
  EXPECT_EQ(highlightedJob(), c.highlighted);
  EXPECT_EQ(list().place.value_or(ListPlace{-1, -1}), (ListPlace{c.before, 5}));
  // The page comes back to the highlighted job wherever the wheel left it.
  must(driver_.key("Down", "?List"));
  must(driver_.key("Up", "?List"));
  EXPECT_EQ(highlightedJob(), picked);
}

INSTANTIATE_TEST_SUITE_P(Cases, JobListScroll,
                         ::testing::Values(
                             ScrollCase{"UpAtTheStartStays", 3, 2, -3, {"J100", "J200", "J300"}, "J200", 0},
                             ScrollCase{"DownKeepsTheHighlightInView", 3, 3, 1, {"J200", "J300", "J400"}, "J300", 1},
                             ScrollCase{"DownPastTheHighlight", 3, 1, 2, {"J300", "J400", "J500"}, "", 2},
                             ScrollCase{"DownStopsAtTheLastFullPage", 3, 2, 40, {"J300", "J400", "J500"}, "", 2},
                             ScrollCase{"ShorterThanAPage", 10, 4, 3, {"J100", "J200", "J300", "J400", "J500"}, "J400", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JobList, AfterTheWheelTheButtonsWorkOnTheHighlightedJobAClickPicksAndDownComesBack) {
  state_.pageSize = 3;
  openList();
  must(driver_.pick("?List", 2));  // J200, closed: the window disables Change
  must(driver_.scroll("?List", 3));
  EXPECT_EQ(jobIds(), (Ids{"J300", "J400", "J500"}));
  EXPECT_EQ(list().selection, 0);
  // The buffers still hold J200: Change stays disabled although J300 to J500 are open.
  EXPECT_FALSE(must(driver_.control("&Change")).enabled);
  // Down: the page comes back with J200 in its row, then the highlight moves on.
  must(driver_.key("Down", "?List"));
  EXPECT_EQ(jobIds(), (Ids{"J100", "J200", "J300"}));
  EXPECT_EQ(highlightedJob(), "J300");
  EXPECT_TRUE(must(driver_.control("&Change")).enabled);
  // Scrolled up a row at a time and back, the highlight goes with its row.
  must(driver_.scroll("?List", 1));
  EXPECT_EQ(jobIds(), (Ids{"J200", "J300", "J400"}));
  EXPECT_EQ(list().selection, 2);
  must(driver_.scroll("?List", -1));
  EXPECT_EQ(list().selection, 3);
  // Change works on the highlighted job, not on the rows shown.
  must(driver_.scroll("?List", 2));
  must(driver_.scroll("?List", 1));
  EXPECT_EQ(jobIds(), (Ids{"J300", "J400", "J500"}));
  EXPECT_EQ(highlightedJob(), "J300");
  must(driver_.pick("?List", 3));  // a click on J500
  EXPECT_EQ(highlightedJob(), "J500");
  must(driver_.scroll("?List", -2));
  EXPECT_EQ(list().selection, 0);
  must(driver_.press("&Change"));
  EXPECT_EQ(driver_.top()->title, "Changing a Job");
  EXPECT_EQ(must(driver_.control("?JCH:JobName")).text, "Water Plant");
  must(driver_.press("Cancel"));
  EXPECT_EQ(highlightedJob(), "J500");
  EXPECT_EQ(jobIds(), (Ids{"J300", "J400", "J500"}));
}

// Rows another station adds or removes while the page is scrolled show as
// the page moves; a highlighted job that was removed gives its place to the
// one after it.
TEST_F(JobList, RowsAddedAndRemovedWhileScrolledShowAsThePageMoves) {
  state_.pageSize = 3;
  openList();
  must(driver_.scroll("?List", 2));  // J100 highlighted, off the page
  EXPECT_EQ(jobIds(), (Ids{"J300", "J400", "J500"}));
  addJob("J600", "Depot", "Troy", 0, Decimal(0), 1, 0);
  addJob("J350", "Annex", "Troy", 0, Decimal(0), 1, 0);
  ASSERT_EQ(storedJob("J100").JobID.str(), "J100");
  ASSERT_EQ(JCHeader.remove(), 0);
  must(driver_.scroll("?List", 1));
  EXPECT_EQ(jobIds(), (Ids{"J400", "J500", "J600"}));
  EXPECT_EQ(list().selection, 0);
  must(driver_.scroll("?List", -2));
  EXPECT_EQ(jobIds(), (Ids{"J300", "J350", "J400"}));
  must(driver_.key("Down", "?List"));
  EXPECT_EQ(jobIds(), (Ids{"J200", "J300", "J350"}));
  EXPECT_EQ(highlightedJob(), "J300");
}

TEST_F(JobList, TheWheelOverManyJobsReadsOnlyTheRowsThatComeIntoView) {
  addBulkJobs(2000);
  openList();
  const BrowseList& browse = *state_.browse;  // read only while the session waits for input
  const std::uint64_t opened = browse.rowsRead();
  for (int notch = 0; notch < 30; ++notch) must(driver_.scroll("?List", 3));
  EXPECT_EQ(jobIds().front(), "K00085");
  EXPECT_EQ(list().place.value_or(ListPlace{-1, -1}), (ListPlace{90, 2005}));
  EXPECT_EQ(list().selection, 0);
  // Each notch reads its three rows and the row it goes on from.
  EXPECT_EQ(browse.rowsRead(), opened + 30 * 4);
  // Down reads the page around J100 again, and moves within it.
  must(driver_.key("Down", "?List"));
  EXPECT_EQ(highlightedJob(), "J200");
  EXPECT_EQ(browse.rowsRead(), opened + 30 * 4 + 10);
  must(driver_.press("Close"));
}

TEST_F(JobList, TheSnapshotShowsTheWindowsControlsWithTheirStates) {
  openList();
  const nlohmann::json screen = driver_.snapshot();
  ASSERT_EQ(screen.size(), 1u);
  const nlohmann::json& window = screen[0];
  EXPECT_EQ(window["title"], "Job Setup");
  std::map<std::string, nlohmann::json> byUse;
  for (const nlohmann::json& control : window["controls"]) byUse[control["use"]] = control;
  EXPECT_EQ(byUse["?List"]["kind"], "list");
  EXPECT_EQ(byUse["?List"]["columns"][1]["header"], "Job ID");
  EXPECT_EQ(byUse["?List"]["rows"].size(), 5u);
  EXPECT_EQ(byUse["?List"]["rows"][1][1]["colors"]["text"], "#ff0000");
  EXPECT_EQ(byUse["?Select"]["visible"], false);
  EXPECT_EQ(byUse["?Change"]["enabled"], true);
  EXPECT_EQ(byUse["?Insert"]["keys"], nlohmann::json::array({"Insert"}));
  EXPECT_EQ(byUse["?JobLocator"]["kind"], "entry");
}

}  // namespace
}  // namespace vlt::ui::demo
