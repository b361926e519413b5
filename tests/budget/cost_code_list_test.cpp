// The dictionary's lists, the code-and-type pick list, the code search and
// the code edit they share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "budget/cost_codes.h"
#include "budget/search_job.h"
#include "budget_fixture.h"
#include "jobs/jobs_module.h"
#include "platform/runtime/color.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/edit_cost_code.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;
namespace ui = vlt::ui;

// The list windows run in a driver session, so a test opens one through open(), presses its way
// through it, closes it and calls wait() before it reads answer().
class CostCodeLists : public BudgetCompany {
 protected:
  // In code order these are row 1 (0100, a heading), row 2 (0110) and row 3 (0120). The tests pick
  // rows by these numbers, so a code added here shifts their expectations.
  void addCodes() {
    addCode([](JCCodeRecord& d) {
      d.CostCode = "0100";
      d.Description = "SITE WORK";
      d.Heading = 1;
    });
    addCode([](JCCodeRecord& d) {
      d.CostCode = "0110";
      d.Description = "Clearing and grubbing";
    });
    addCode([](JCCodeRecord& d) {
      d.CostCode = "0120";
      d.Description = "Framing lumber";
    });
  }

  // Runs `list` with `request` and keeps the answer and the chosen code.
  void open(void (*list)(), int request) {
    // The request is set inside the session, just before the list runs. The list returns when its
    // window is closed, so the answer is written only then.
    must(driver_->start([list, request] {
      ui::GLOBALREQUEST() = request;
      list();
      // BrowseJCCode leaves its choice in JCD and the alias list in JCD2. Both are copied, and
      // each test reads the one that belongs to its list.
      answer() = {ui::GLOBALRESPONSE(), JCD.CostCode.str(), JCD2.CostCode.str()};
    }));
  }
  struct Answer {
    int response = 0;
    std::string code, aliasCode;
  };
  // The static value outlives a single open(), and each finished list overwrites all three
  // members. The lookup test below sets only the code.
  static Answer& answer() {
    static Answer value;
    return value;
  }
};

TEST_F(CostCodeLists, AUserWhoMayNotChangeCodesIsDeniedButSearchesAndSelects) {
  addCodes();
  signOn("RO1");
  open(BrowseJCCode, 0);
  // Each refused button gives the denial message and one beep, which makes the three beeps counted
  // after the loop.
  for (const char* button : {"&Insert", "&Change", "&Delete"}) {
    must(driver_->press(button));
    EXPECT_EQ(driver_->top()->title, "Access Denied") << button;
    must(driver_->answer("OK"));
  }
  EXPECT_EQ(driver_->beeps(), 3);
  must(driver_->press("?Search"));
  EXPECT_EQ(driver_->top()->title, "Search the Cost Code File");
  // Only 0120 Framing lumber contains this text, so the search must land on row 3.
  must(driver_->type("?SearchText", "lumber"));
  must(driver_->press("?Go"));
  must(driver_->press("?OK"));
  EXPECT_EQ(must(driver_->control("?List")).selection, 3);  // the list moved onto the found code
  must(driver_->press("?Search"));
  must(driver_->press("?Cancel"));  // nothing found: the list stays where it was
  EXPECT_EQ(must(driver_->control("?List")).selection, 3);
  must(driver_->press("Close"));
  must(driver_->wait());
  // With request 0, closing the window answers completed. When a selection was asked for, closing
  // without one answers cancelled, as the next test shows.
  EXPECT_EQ(answer().response, ui::RequestCompleted);
  EXPECT_EQ(storedCode("0120").Description.str(), "Framing lumber");
}

TEST_F(CostCodeLists, SelectRefusesAHeadingWhichTheListShowsInBold) {
  addCodes();
  open(BrowseJCCode, ui::SelectRecord);
  const ui::ControlSnapshot list = must(driver_->control("?List"));
  // The checks below index the rows from 0, while pick and activate count from 1, so rows[1] is
  // the second, striped row. A shorter list must stop the test here.
  ASSERT_EQ(list.rows.size(), 3u);
  EXPECT_EQ(list.rows[0][0].font->weight, 700);
  EXPECT_EQ(list.rows[1][0].font->weight, 400);
  EXPECT_EQ(list.rows[1][1].colors.background, ui::Color(vlt::colors::ButtonFace));  // even rows striped
  EXPECT_FALSE(list.rows[0][1].colors.background);
  must(driver_->pick("?List", 1));
  must(driver_->press("&Select"));
  EXPECT_EQ(driver_->top()->title, "Cannot Select Heading");
  must(driver_->answer("OK"));
  must(driver_->activate("?List", 1));  // a double click is refused as well
  EXPECT_EQ(driver_->top()->title, "Cannot Select Heading");
  must(driver_->answer("OK"));
  EXPECT_EQ(driver_->top()->title, "Cost Codes");
  // Row 2 is 0110, which is no heading, so Select takes it and closes the window.
  must(driver_->pick("?List", 2));
  must(driver_->press("&Select"));
  must(driver_->wait());
  EXPECT_EQ(answer().response, ui::RequestCompleted);
  EXPECT_EQ(answer().code, "0110");

  // A second run, closed without a choice, must overwrite the completed response left by the
  // first.
  open(BrowseJCCode, ui::SelectRecord);
  must(driver_->press("Close"));
  must(driver_->wait());
  EXPECT_EQ(answer().response, ui::RequestCancelled);
}

TEST_F(CostCodeLists, TheAliasListReturnsHeadingsToo) {
  addCodes();
  open(BrowseJCCodeAlias, ui::SelectRecord);
  EXPECT_EQ(driver_->top()->title, "Select a Cost Code");
  must(driver_->pick("?List", 1));
  must(driver_->press("&Select"));
  must(driver_->wait());
  EXPECT_EQ(answer().response, ui::RequestCompleted);
  EXPECT_EQ(answer().aliasCode, "0100");
}

TEST_F(CostCodeLists, SendToNeedsRowsAndADeletionIsLoggedOnlyOnceDone) {
  // No codes have been added yet, so the list is empty and there is nothing to send.
  open(BrowseJCCode, 0);
  EXPECT_FALSE(must(driver_->control("?SendTo")).enabled);
  must(driver_->press("Close"));
  must(driver_->wait());

  addCodes();
  open(BrowseJCCode, 0);
  EXPECT_TRUE(must(driver_->control("?SendTo")).enabled);
  must(driver_->pick("?List", 2));
  must(driver_->press("&Delete"));
  EXPECT_EQ(driver_->top()->title, "Confirm Delete");
  must(driver_->answer("&Yes"));  // the form's own confirmation is cancelled (warning 32's default)
  // Warning 32 was asked once and refused, so the row survives and no audit text is written for
  // the attempt.
  EXPECT_EQ(warnings_.numbers(), std::vector<int>{32});
  EXPECT_TRUE(auditTexts().empty());
  // The second attempt confirms the same warning, which lets the deletion go through and leaves
  // two of the three rows.
  warnings_.answer(32, ui::button::OK);
  must(driver_->press("&Delete"));
  must(driver_->answer("&Yes"));
  EXPECT_EQ(must(driver_->control("?List")).rows.size(), 2u);
  must(driver_->press("Close"));
  must(driver_->wait());
  // Comparing the whole vector proves that two attempts left a single entry, the one for the
  // deletion that was carried out.
  EXPECT_EQ(auditTexts(), std::vector<std::string>{"Deleted cost code (0110) Clearing and grubbing"});
  EXPECT_TRUE(storedCode("0110").CostCode.str().empty());
}

TEST_F(CostCodeLists, TheListingButtonOpensTheCodeListingsFormatsAndTrainingSaysWhatIsNotThere) {
  addCodes();
  open(BrowseJCCode, 0);
  // The listing opens on top of the list, and closing it must bring the list back with its session
  // still running.
  must(driver_->press("&Print Cost Code Listing"));
  EXPECT_EQ(driver_->top()->title, "Code Dictionary Listing");
  must(driver_->press("Close"));
  EXPECT_EQ(driver_->top()->title, "Cost Codes");
  must(driver_->press("?Training"));
  EXPECT_EQ(driver_->top()->title, "Training Video");
  EXPECT_EQ(must(driver_->control("?Text")).text, "The training video JCCodEnt is not installed.");
  must(driver_->answer("OK"));
  EXPECT_EQ(driver_->top()->title, "Cost Codes");
  must(driver_->press("Close"));
  must(driver_->wait());
}

TEST_F(CostCodeLists, CodeTypeLookupAnswersTheEntryMaskFromItsPreset) {
  addCodes();
  auto lookup = [this](const std::string& preset) {
    must(driver_->start([preset] {
      // The field is both input and output: the preset goes in before the lookup opens, and the
      // result is read back after it closes.
      vlt::suite::CODETYPEGROUPFIELD() = preset;
      CodeTypeLookup();
      answer().code = vlt::suite::CODETYPEGROUPFIELD().str();
    }));
  };
  // The mask splits into code 0110, type S and group 002, which select row 2, the fifth type and
  // the group text. Picking row 3 then changes only the code part, giving 0120S002.
  lookup("0110S002");
  EXPECT_EQ(driver_->top()->title, "Cost Code and Type");
  EXPECT_EQ(must(driver_->control("?LIST:2")).selection, 2);
  EXPECT_EQ(must(driver_->control("?COSTTYPE")).selection, 5);  // Labor, General, Material, Burden, Subcontract
  EXPECT_EQ(must(driver_->control("?GroupCode")).text, "002");
  must(driver_->pick("?LIST:2", 3));
  must(driver_->press("?OK"));
  must(driver_->wait());
  EXPECT_EQ(answer().code, "0120S002");

  lookup("0999L");  // a code the dictionary lacks: the first row
  EXPECT_EQ(must(driver_->control("?LIST:2")).selection, 1);
  must(driver_->press("?CANCEL"));
  must(driver_->wait());
  EXPECT_EQ(answer().code, "0999L");  // Cancel keeps what the field held

  // The blank in the fifth place leaves the type unset. OK is refused until one is picked, and
  // Equipment then puts E in that place: 0110E001.
  lookup("0110 001");  // no type
  must(driver_->press("?OK"));
  EXPECT_EQ(driver_->top()->title, "Missing Cost Type");
  must(driver_->answer("OK"));
  must(driver_->pickRadio("Equipment"));
  must(driver_->press("?OK"));
  must(driver_->wait());
  EXPECT_EQ(answer().code, "0110E001");
}

TEST_F(CostCodeLists, ACodeIsTrimmedUpperCasedAndFilledToTheCompanyLength) {
  struct Case {
    const char *typed, *code;
  };
  inSession([] {
    // The company length here is 4: " ab1 " becomes AB1 and is filled with a zero to AB10. Blank
    // input stays empty instead of becoming 0000. A longer code is not cut to 4, so 12345 stays
    // whole, but twelve letters end at ten.
    for (const Case& c : {Case{" ab1 ", "AB10"}, Case{"x", "X000"}, Case{"", ""}, Case{"   ", ""},
                          Case{"0100", "0100"}, Case{"12345", "12345"}, Case{"abcdefghijkl", "ABCDEFGHIJ"}})
      EXPECT_EQ(vlt::suite::EDITCOSTCODE(c.typed), c.code) << "'" << c.typed << "'";
  });
}

TEST_F(CostCodeLists, TheCodeSearchFindsAnyPartOfCodeAndDescription) {
  addCodes();
  std::vector<SearchRow> rows;
  inSession([&] { rows = searchRows("Code", false, false, false); });
  ASSERT_EQ(rows.size(), 3u);
  // Code and description are joined by one blank, which lets a search run across the join.
  EXPECT_EQ(rows[2].searchText, "0120 Framing lumber");
  struct Case {
    const char* text;
    std::vector<std::string> found;
  };
  // The text "0 c" matches the end of 0110 and the start of Clearing, whatever the case. "grub "
  // matches although grubbing has no blank there, so the trailing blank is ignored. Empty text
  // matches every row.
  for (const Case& c : {Case{"lumber", {"0120"}}, Case{"0 c", {"0110"}}, Case{"01", {"0100", "0110", "0120"}},
                        Case{"", {"0100", "0110", "0120"}}, Case{"grub ", {"0110"}}, Case{"0130", {}}}) {
    std::vector<std::string> found;
    for (const SearchRow& row : rows)
      if (searchMatches(row, c.text)) found.push_back(row.id);
    EXPECT_EQ(found, c.found) << "'" << c.text << "'";
  }
}

}  // namespace
}  // namespace vltjc::test
