// The budget-line lookup, worked through the driver: the rows each caller
// sees, the vendor-name column, choosing a line, the department question
// before the line form, and the right to add and change lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "budget/budget_line_windows.h"
#include "budget_fixture.h"
#include "jobs/jobs_module.h"
#include "platform/data/tables/ap.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;
namespace ui = vlt::ui;

// J1 carries one line of each of six cost types under the same code, so a caller's type filter
// alone decides what it sees. J2 and J3 add one labor line each, which shows whether the job range
// holds. Vendor 12 is stored and vendor 99 is not, which gives the vendor column a hit and a miss.
class BudgetLineLookup : public BudgetCompany {
 protected:
  BudgetLineLookup() {
    // The preset is a function-local static and outlives a test, so a mask set by one test would
    // otherwise start the next one on that line.
    preset().clear();
    addJob("J1", "07");
    addJob("J2", "CON");
    addJob("J3", "");
    for (const char* type : {"L", "M", "S", "E", "G", "B"})
      addLine("J1", "0100", type, [type](JCCostRecord& c) {
        c.ControlAccount = "5001";
        if (std::string(type) == "S") c.VendorNo = 12;
        if (std::string(type) == "M") c.VendorNo = 99;  // no such vendor
      });
    addLine("J2", "0300", "L", [](JCCostRecord& c) { c.ControlAccount = "5001"; });
    addLine("J3", "0400", "L", [](JCCostRecord& c) { c.ControlAccount = "5001"; });
    EXPECT_EQ(APVendor.ensureOpen(), 0);
    APVendor.clear();
    APV.VendorID = 12;
    APV.VendorName = "Acme Subs";
    EXPECT_EQ(APVendor.insert(), 0);
    // Code 0500 has no line on any job. Its labor account 5101 is what the line form fills in when
    // a test types the code and chooses Labor.
    addCode([](JCCodeRecord& d) {
      d.CostCode = "0500";
      d.LaborControl = "5101";
    });
  }

  // Opens the lookup as `caller` on `job`, with the job in the JCHeader buffer.
  void open(int request, const std::string& caller, const std::string& job) {
    // The lookup stays open after open() has returned, so the lambda copies `caller` and `job`;
    // references to the caller's temporaries would dangle.
    must(driver_->start([=] {
      JCCost.clear();
      JCC.JobID = job;
      JCC.EntryMask = preset();
      // The fetch result below is discarded, so a blank job, which has no header row here, still
      // goes on to open the lookup.
      ASSERT_EQ(JCHeader.ensureOpen(), 0);
      JCHeader.clear();
      JCH.JobID = job;
      (void)JCHeader.fetch(JCHeaderFile::KEYJOBID);
      vlt::suite::REPORTFILTER() = caller;
      vlt::suite::JobField() = job;
      ui::GLOBALREQUEST() = request;
      BrowseJCCost();
      // These copies run once BrowseJCCost has returned, so response(), chosen() and department()
      // hold this run's values only after the window is closed and wait() is done.
      response() = ui::GLOBALRESPONSE();
      chosen() = vlt::clip(JCC.EntryMask.str());
      department() = vlt::clip(jobsModule().JobDepartment.str());
    }));
  }
  // Static, so the lambda started in open() can store it without the fixture object. The value
  // lasts from test to test until the next run overwrites it.
  static int& response() {
    static int value = 0;
    return value;
  }
  // The line a caller leaves in the buffer for the list to start at.
  static std::string& preset() {
    static std::string value;
    return value;
  }
  static std::string& chosen() {
    static std::string value;
    return value;
  }
  static std::string& department() {
    static std::string value;
    return value;
  }
  // Reads the rows listed at the moment of the call, so it is called again after each change of
  // the box. `position` counts from 0, and at() throws if a row has fewer cells.
  std::vector<std::string> column(int position) {
    std::vector<std::string> cells;
    for (const auto& row : must(driver_->control("?BROWSE:1")).rows)
      cells.push_back(row.at(static_cast<std::size_t>(position)).text);
    return cells;
  }
  // Waiting after the press lets the lambda in open() finish, so the results are stored before a
  // test reads them.
  void close() {
    must(driver_->press("?CLOSE"));
    must(driver_->wait());
  }
};

// Each case compares the filtered list, the box's visibility and the state of the send button,
// then switches the box on and off where it applies.
TEST_F(BudgetLineLookup, EachCallerSeesItsTypesAndTheBoxShowsTheWholeJob) {
  // The rows come in key order, so the types of one code sort by letter (B, E, G, L, M, S) and not
  // in the order the fixture added them.
  const std::vector<std::string> whole = {"0100B", "0100E", "0100G", "0100L", "0100M", "0100S"};
  struct Case {
    std::string caller;
    std::string job;
    std::vector<std::string> shown;
    bool box;
  };
  // The third case has ten letters and ten blanks before "and more", so its first 20 characters
  // are just the padded name. With a blank job, Timesheets loses both its type and its job limit
  // and lists all eight stored lines.
  const Case cases[] = {
      {"UpdateAPSubInv", "J1", {"0100S"}, false},
      {"Timesheets", "J1", {"0100L"}, true},
      {"Timesheets          and more", "J1", {"0100L"}, true},  // the caller is the first 20 characters
      {"UpdateAPDetail", "J1", {"0100E", "0100G", "0100M", "0100S"}, true},
      {"UpdateJCCOD", "J1", whole, false},
      {"Timesheets", "", {"0100B", "0100E", "0100G", "0100L", "0100M", "0100S", "0300L", "0400L"}, true},
      {"UpdateAPSubInv", "", {}, false},  // its job range stays: a blank job has no lines
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caller + " on " + c.job);
    open(ui::SelectRecord, c.caller, c.job);
    EXPECT_EQ(column(0), c.shown);
    EXPECT_EQ(must(driver_->control("?SHOWALLCODES")).visible, c.box);
    EXPECT_EQ(must(driver_->control("?SENDTO")).enabled, !c.shown.empty());
    // A blank job with the box already lists everything, so switching is tried only with a job.
    // Checking the box drops the type filter but not the job range: 0300L and 0400L stay out.
    if (c.box && !c.job.empty()) {
      must(driver_->check("?SHOWALLCODES", true));
      EXPECT_EQ(column(0), whole);
      must(driver_->check("?SHOWALLCODES", false));
      EXPECT_EQ(column(0), c.shown);
    }
    close();
    EXPECT_EQ(response(), ui::RequestCancelled);
  }
}

TEST_F(BudgetLineLookup, TheTitleNamesTheJobAndTheVendorColumnItsVendor) {
  open(ui::SelectRecord, "", "J1");
  EXPECT_EQ(must(driver_->control("?BROWSE:1")).selection, 1);
  EXPECT_EQ(driver_->top()->title, "Budgeted Cost Code Lookup for Job (J1) Job J1");
  // The cells follow the row order B, E, G, L, M, S: the fifth is the material line with missing
  // vendor 99, the sixth the subcontract line with vendor 12.
  EXPECT_EQ(column(5), (std::vector<std::string>{"", "", "", "", "not found", "(12) Acme Subs"}));
  must(driver_->press("?CLOSE"));
  must(driver_->wait());
  preset() = "0100S";  // the caller's current line is highlighted
  open(ui::SelectRecord, "", "J1");
  // Selections count from 1, and 0100S is the last of the six rows.
  EXPECT_EQ(must(driver_->control("?BROWSE:1")).selection, 6);
  must(driver_->press("?SELECT:2"));
  must(driver_->wait());
  EXPECT_EQ(response(), ui::RequestCompleted);
  EXPECT_EQ(chosen(), "0100S");
}

TEST_F(BudgetLineLookup, TheDepartmentGoesIntoTheAccountsOnlyWhenTheUserSaysSo) {
  open(ui::ChangeRecord, "", "J1");
  must(driver_->press("?INSERT"));
  EXPECT_EQ(driver_->top()->title, "Automatically Assign Department Segment?");
  must(driver_->answer("&Yes"));
  must(driver_->type("?JCC:CostCode", "0500"));
  must(driver_->choose("?TEMPTYPE", "Labor"));
  // Department 07 replaces the second and third digits of 5101, which gives 5071.
  EXPECT_EQ(must(driver_->control("?JCC:ControlAccount")).text, "5071");
  must(driver_->press("?OK"));
  EXPECT_EQ(column(0).size(), 7u);  // the new line is listed

  // The new 0500L sorts after the 0100 lines, so the fourth row is still the labor line.
  must(driver_->pick("?BROWSE:1", 4));  // 0100L
  must(driver_->press("?CHANGE"));
  must(driver_->answer("&No"));
  must(driver_->type("?JCC:CostCode", "0500"));
  must(driver_->choose("?TEMPTYPE", "Labor"));
  EXPECT_EQ(must(driver_->control("?JCC:ControlAccount")).text, "5101");
  // The form holds typed changes, so the answer to the warning must be in place before Cancel is
  // pressed.
  warnings_.answer(23, ui::button::Yes);
  must(driver_->press("?Cancel"));
  close();
  EXPECT_EQ(department(), "None");
  // The inserted line keeps the account from the Yes answer; the cancelled change to 0100L did not
  // touch it.
  EXPECT_EQ(storedLine("J1", "0500L").ControlAccount.str(), "5071");

  for (const char* job : {"J2", "J3"}) {  // "CON" and no department: no question
    SCOPED_TRACE(job);
    open(ui::ChangeRecord, "", job);
    must(driver_->press("?INSERT"));
    EXPECT_EQ(driver_->top()->title, "Adding a Cost Code Budget");
    must(driver_->press("?Cancel"));
    close();
    EXPECT_EQ(department(), "None");
  }
}

// Hiding the buttons is not enough, since the Insert key could still reach the form. The unchanged
// title shows the key does nothing for VW1, while the same key opens the department question for
// ADM.
TEST_F(BudgetLineLookup, OnlyUsersWithJobCostAccessMayAddOrChangeLines) {
  USERFILE.clear();
  USR.USERID = "VW1";
  USR.JobCostAccess = 0;
  ASSERT_EQ(USERFILE.insert(), 0);
  signOn("VW1");
  open(ui::ChangeRecord, "", "J1");
  EXPECT_FALSE(must(driver_->control("?INSERT")).visible);
  EXPECT_FALSE(must(driver_->control("?CHANGE")).visible);
  (void)driver_->key("Insert", "?BROWSE:1");
  EXPECT_EQ(driver_->top()->title, "Budgeted Cost Code Lookup for Job (J1) Job J1");
  close();

  signOn("ADM");
  open(ui::ChangeRecord, "", "J1");
  EXPECT_TRUE(must(driver_->control("?INSERT")).visible);
  must(driver_->key("Insert", "?BROWSE:1"));
  EXPECT_EQ(driver_->top()->title, "Automatically Assign Department Segment?");
  must(driver_->answer("&No"));
  must(driver_->press("?Cancel"));
  close();
}

}  // namespace
}  // namespace vltjc::test
