// What the job, closing, payroll-setting and cost-code windows share with
// every window of the suite: the private label's icon, the Copy/Cut/Paste
// menu of a right click in a field, the user's font, the calculator and the
// spelling check, and the column headings over groups of columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "budget/cost_codes.h"
#include "budget/wage_rate_lookup.h"
#include "closing/close_job_test_window.h"
#include "closing/close_jobs_window.h"
#include "jobs/manager_windows.h"
#include "jobs/payroll_windows.h"
#include "jobs_fixture.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;
namespace ui = vlt::ui;

// The job, employee and union table written here are the rows that openings() fetches before it
// opens a form, so their keys 1001, 12 and 7 must agree with the ones used there.
class WindowConventions : public JobsCompany {
 protected:
  WindowConventions() {
    addJob([](JCHeaderRecord& j) {
      j.JobID = "1001";
      j.JobName = "Main Street";
    });
    EXPECT_EQ(PREmp.ensureOpen(), 0);
    PREmp.clear();
    PRE.EMPLOYEEID = 12;
    PRE.FULLNAME = "Pat Lee";
    PRE.STATUS = 1;
    EXPECT_EQ(PREmp.insert(), 0);
    EXPECT_EQ(PRUnTabl.ensureOpen(), 0);
    PRUnTabl.clear();
    PRUT.TableID = 7;
    PRUT.Description = "Carpenters";
    EXPECT_EQ(PRUnTabl.insert(), 0);
  }
  // The suite's name is global and decides the icons, so it is emptied again for the tests that
  // follow.
  ~WindowConventions() override { vlt::suite::setGNAME({}); }

  struct Opening {
    const char* window;
    std::function<void()> open;
  };
  // Each window as its callers open it.
  static std::vector<Opening> openings() {
    // Captured by copy below, because the functions outlive this call. A failed ASSERT ends only
    // this lambda; the form after it would still open, with the test already marked as failed.
    const auto onJob = [] {
      ASSERT_EQ(JCHeader.ensureOpen(), 0);
      JCHeader.clear();
      JCH.JobID = "1001";
      ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    };
    return {
        {"UpdateJCWage", [onJob] { onJob(); JCWage.clear(); ui::GLOBALREQUEST() = ui::InsertRecord; UpdateJCWage(); }},
        {"UpdatePRUnTablJC",
         [] {
           ASSERT_EQ(PRUnTabl.ensureOpen(), 0);
           PRUnTabl.clear();
           PRUT.TableID = 7;
           ASSERT_EQ(PRUnTabl.fetch(PRUnTablFile::KEYTABLEID), 0);
           ui::GLOBALREQUEST() = ui::ChangeRecord;
           UpdatePRUnTablJC();
         }},
        {"UpdatePRUnDetJC",
         [] {
           ASSERT_EQ(PRUnDet.ensureOpen(), 0);
           PRUnDet.clear();
           // A new line needs the number of its table; the other fields stay clear.
           PRUD.TableID = 7;
           ui::GLOBALREQUEST() = ui::InsertRecord;
           UpdatePRUnDetJC();
         }},
        {"UpdateJCManager", [onJob] { onJob(); JCManager.clear(); ui::GLOBALREQUEST() = ui::InsertRecord; UpdateJCManager(); }},
        {"UpdatePREmpManager",
         [] {
           ASSERT_EQ(PREmp.ensureOpen(), 0);
           PREmp.clear();
           PRE.EMPLOYEEID = 12;
           ASSERT_EQ(PREmp.fetch(PREmpFile::KEYEMPLOYEEID), 0);
           ui::GLOBALREQUEST() = ui::ChangeRecord;
           UpdatePREmpManager();
         }},
        {"ChangeTaxDefaults", [onJob] { onJob(); ChangeTaxDefaults(); }},
        {"CloseJobs", [] { CloseJobs(); }},
        {"CloseJobTest", [] { CloseJobTest(); }},
        {"CodeTypeLookup", [] { CodeTypeLookup(); }},
    };
  }
  std::string windowIcon(const Opening& opening) {
    must(driver_->start(opening.open));
    const std::optional<ui::WindowSnapshot> top = driver_->top();
    // A window without an icon gives an empty string, so a window that failed to open needs a
    // different answer to be told from it.
    const std::string icon = top ? top->icon : "(no window)";
    signOn("ADM");  // ends the session and the window with it
    return icon;
  }
};

TEST_F(WindowConventions, UnderThePrivateLabelEachWindowShowsItsIcon) {
  // The icons shown without the private label. A window that is not listed here is expected to
  // have none.
  const std::map<std::string, std::string> ownIcon = {{"ChangeTaxDefaults", "Jc.ico"}, {"CodeTypeLookup", "in.ico"}};
  const std::vector<std::string> labelled = {"UpdateJCWage",       "UpdateJCManager",   "UpdatePREmpManager",
                                             "ChangeTaxDefaults",  "CloseJobs",         "CloseJobTest",
                                             "CodeTypeLookup"};
  for (const Opening& opening : openings()) {
    // The union table and fringe line forms are not in the list above, so this test passes over
    // them.
    if (std::find(labelled.begin(), labelled.end(), opening.window) == labelled.end()) continue;
    // The name is set before the window opens, and each window is opened twice: once under the
    // label and once under another name, where its own icon must return.
    vlt::suite::setGNAME("Pellmont Accounting");
    EXPECT_EQ(windowIcon(opening), "~jcpellmont.ico") << opening.window;
    vlt::suite::setGNAME("Veltrane Accounting");
    const auto own = ownIcon.find(opening.window);
    EXPECT_EQ(windowIcon(opening), own == ownIcon.end() ? "" : own->second) << opening.window;
  }
}

// Paste from the session's clipboard into the focused field through the menu.
TEST_F(WindowConventions, ARightClickInAFieldOffersCopyCutAndPaste) {
  // The field of each form, and what it shows after the paste (a password
  // entry shows nothing a test could compare).
  const std::map<std::string, std::pair<const char*, const char*>> field = {
      {"UpdateJCWage", {"?JCW:CertifiedID", "42"}},
      {"UpdatePRUnTablJC", {"?PRUT:Description", "42Carpenters"}},  // at the cursor, before the text
      {"UpdatePRUnDetJC", {"?PRUD:FringeID", "42"}},
      {"UpdatePREmpManager", {"?NewPassword", nullptr}}};
  // Windows without an entry in the map are left out.
  for (const Opening& opening : openings()) {
    const auto entry = field.find(opening.window);
    if (entry == field.end()) continue;
    // Set on every pass, because signing on at the end of the loop ends the session that holds the
    // clipboard.
    driver_->session().clipboard() = "42";
    must(driver_->start(opening.open));
    const auto [use, pasted] = entry->second;
    // The field needs the focus first, since the paste goes in at its cursor.
    must(driver_->focus(use));
    must(driver_->key("MouseRight", use));
    ASSERT_EQ(driver_->top()->kind, "menu") << opening.window;
    must(driver_->pickMenu("&Paste"));
    // The menu must be gone and the form on top again before the field is read.
    EXPECT_EQ(driver_->top()->procedure, opening.window);
    if (pasted) {
      EXPECT_EQ(control(use).text, pasted) << opening.window;
    }
    signOn("ADM");
  }
}

TEST_F(WindowConventions, ThePickListsTakeTheUsersFontTheCalculatorAndTheSpellingCheck) {
  // The second list is opened with a select request, as a lookup from another window would do it.
  for (const Opening& opening :
       {Opening{"CodeTypeLookup", [] { CodeTypeLookup(); }},
        Opening{"BrowsePRWageRate", [] { ui::GLOBALREQUEST() = ui::SelectRecord; BrowsePRWageRate(); }}}) {
    // Given to the session before the list opens, and again on each pass, as signing on ends the
    // session.
    driver_->session().setUserFont(ui::Font{"Liberation Sans", 10, 400, false, {}});
    must(driver_->start(opening.open));
    // Both values are optional; the test stops here if one is missing, because the next check
    // reads through them.
    ASSERT_TRUE(driver_->top().has_value()) << opening.window;
    ASSERT_TRUE(driver_->top()->font.has_value()) << opening.window;
    EXPECT_EQ(driver_->top()->font->face, "Liberation Sans") << opening.window;
    must(driver_->key("Ctrl+K"));
    EXPECT_EQ(driver_->top()->title, "Calculator") << opening.window;
    signOn("ADM");
  }
  // The loop ended with a sign-on, so the list is opened afresh. The spelling check needs a word
  // it does not know in the field where F7 is pressed.
  must(driver_->start([] { CodeTypeLookup(); }));
  must(driver_->type("?GroupCode", "Teh"));
  must(driver_->key("F7", "?GroupCode"));
  EXPECT_EQ(driver_->top()->title, "Spelling");
}

TEST_F(WindowConventions, TheWageRateLookupHeadsItsRateAndFringeColumns) {
  must(driver_->start([] {
    ui::GLOBALREQUEST() = ui::SelectRecord;
    BrowsePRWageRate();
  }));
  std::vector<std::string> groups;
  // Each column carries the heading of its group, so neighbours under one heading repeat it.
  for (const ui::ColumnSnapshot& column : control("?BROWSE:1").columns) groups.push_back(column.group);
  // Seven columns: three without a heading, two under the wage rates and two under the fringe
  // table.
  EXPECT_EQ(groups, (std::vector<std::string>{"", "", "", "Wage Rates", "Wage Rates", "Fringe Benefit Table",
                                              "Fringe Benefit Table"}));
  finish("?CLOSE");
}

}  // namespace
}  // namespace vltjc::test
