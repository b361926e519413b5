// Opening a table with recovery: every branch on a scripted table, and the
// ones the store can really produce on a real table.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <deque>

#include "frame/frame.h"
#include "frame_support.h"
#include "platform/data/company.h"
#include "platform/data/tables/jc.h"
#include "platform/runtime/error.h"
#include "support/driver.h"
#include "support/temp_company.h"

namespace vltjc {
namespace {

using vlt::testing::must;

// A table whose answers the test scripts; code 90 comes with the driver's words.
class ScriptedTable final : public CheckedTable {
 public:
  // Each open takes the next code from the front. Once the list is empty an open succeeds with 0,
  // so a script needs to name only the opens it cares about.
  std::deque<int> opens;
  int buildCode = 0;
  // Keeps every call with its argument in order, so a test can check that nothing was retried,
  // recovered or rebuilt beyond what it expects.
  std::vector<std::string> calls;

  std::string fileName() const override { return "JCFake"; }
  int open(int mode) override {
    calls.push_back("open " + std::to_string(mode));
    int code = 0;
    if (!opens.empty()) {
      code = opens.front();
      opens.pop_front();
    }
    return report(code);
  }
  void recover(int seconds) override { calls.push_back("recover " + std::to_string(seconds)); }
  int buildKeys() override {
    calls.push_back("buildKeys");
    return report(buildCode);
  }

 private:
  // Returning the code is not enough: the error state has to be set as well, because the messages
  // name the table and the error, and code 90 is shown with the driver's own words and code.
  int report(int code) {
    if (code == 90) vlt::setFileError("SQLITE_FULL", "database or disk is full", "JCFake");
    else vlt::setError(code, "JCFake");
    return code;
  }
};

// The press is the button the test answers with after checking the title and text.
struct Expected {
  std::string title, text, press;
};

// The halt text is also the verdict: empty means that the open must succeed, and anything else
// that the session must end with that message.
struct Branch {
  std::string name;
  std::vector<int> opens;
  int buildCode = 0;
  // The mode counts only when shared is 0: a mode of 64 is then passed on as "open 64", while
  // shared opens in these cases use 66.
  int mode = 0, shared = 1;
  std::vector<Expected> boxes;
  std::string halt;
  std::vector<std::string> calls;
};

class OpenFileCheckedBranch : public test::FrameTest, public ::testing::WithParamInterface<Branch> {};

TEST_P(OpenFileCheckedBranch, AsksHaltsAndCallsTheTableAsExpected) {
  const Branch& b = GetParam();
  ScriptedTable table;
  table.opens.assign(b.opens.begin(), b.opens.end());
  table.buildCode = b.buildCode;
  bool opened = false;
  vlt::ui::Driver driver;
  // Returns as soon as a box waits or the session ends, so the expected boxes can be answered one
  // by one below.
  must(driver.start([&] { opened = OpenFileChecked(table, b.mode, b.shared); }));
  // A missing box makes shownBox throw, and a box too many leaves the session unfinished, so both
  // fail the case.
  for (const Expected& box : b.boxes) {
    const test::Box shown = test::shownBox(driver);
    EXPECT_EQ(shown.title, box.title);
    EXPECT_EQ(shown.text, box.text);
    (void)driver.answer(box.press);
  }
  EXPECT_TRUE(driver.finished());
  EXPECT_EQ(test::haltMessage(driver), b.halt);
  // A halt leaves OpenFileChecked by an exception, so the variable keeps its initial false.
  EXPECT_EQ(opened, b.halt.empty());
  EXPECT_EQ(table.calls, b.calls);
}

// The code in the text is the table's own, 32. This box is due only after the retry has failed as
// well.
const Expected kDiskError30Locked{"File Access Error",
                                  "File (JCFake) could not be opened.  Error: File Is Already Locked (32).", "OK"};

// Code 32 gets one recover of 10 seconds and one more open, without asking; {32, 32} therefore
// opens twice and then halts. Code 46 asks first, and a rebuild is followed by one last open: {46,
// 46} ends in the general error box instead of asking again. Code 47 has a box of its own, and 52
// counts as success because the table is already open. Codes 2 and 5 halt after a single open.
INSTANTIATE_TEST_SUITE_P(
    Branches, OpenFileCheckedBranch,
    ::testing::Values(
        Branch{"OpensAtOnceShared", {0}, 0, 0, 1, {}, "", {"open 66"}},
        Branch{"AlreadyOpenIsSilent", {52}, 0, 0, 1, {}, "", {"open 66"}},
        Branch{"OwnModeWhenNotShared", {0}, 0, 64, 0, {}, "", {"open 64"}},
        Branch{"LockedThenFree", {32, 0}, 0, 0, 1, {}, "", {"open 66", "recover 10", "open 66"}},
        Branch{"StillLockedAfterTheRetry",
               {32, 32},
               0, 0, 1,
               {kDiskError30Locked},
               "Disk Error",
               {"open 66", "recover 10", "open 66"}},
        Branch{"MissingIsNeverCreated",
               {2},
               0, 0, 1,
               {{"File Access Error", "File (JCFake) could not be opened.  Error: File Not Found (2).", "OK"}},
               "Disk Error",
               {"open 66"}},
        Branch{"DamagedKeysRebuiltOnYes",
               {46, 0},
               0, 0, 1,
               {{"Invalid Key", "JCFake key file is invalid.  Do you want to rebuild the key?", "Yes"}},
               "",
               {"open 66", "buildKeys", "open 66"}},
        Branch{"DamagedKeysNotRebuiltOnNo",
               {46},
               0, 0, 1,
               {{"Invalid Key", "JCFake key file is invalid.  Do you want to rebuild the key?", "No"}},
               "Invalid Key!",
               {"open 66"}},
        Branch{"RebuildFails",
               {46},
               90, 0, 1,
               {{"Invalid Key", "JCFake key file is invalid.  Do you want to rebuild the key?", "Yes"},
                {"Key Rebuild Error",
                 "Error: (database or disk is full (SQLITE_FULL)) repairing key for JCFake.  Press OK to end this "
                 "application.",
                 "OK"}},
               "Error Rebuilding Key!",
               {"open 66", "buildKeys"}},
        Branch{"RebuiltButStillNotOpening",
               {46, 46},
               0, 0, 1,
               {{"Invalid Key", "JCFake key file is invalid.  Do you want to rebuild the key?", "Yes"},
                {"File Access Error", "File (JCFake) could not be opened.  Error: Keys Need Rebuilding (46).", "OK"}},
               "Disk Error",
               {"open 66", "buildKeys", "open 66"}},
        Branch{"LayoutMismatch",
               {47},
               0, 0, 1,
               {{"Invalid File",
                 "Error: (Invalid Record Declaration (47)) accessing JCFake.  Press OK to end this application.", "OK"}},
               "Invalid File!",
               {"open 66"}},
        Branch{"AnyOtherError",
               {5},
               0, 0, 1,
               {{"File Access Error", "File (JCFake) could not be opened.  Error: Access Denied (5).", "OK"}},
               "Disk Error",
               {"open 66"}}),
    [](const ::testing::TestParamInfo<Branch>& info) { return info.param.name; });

// The same on the store itself, for what it can produce on demand.
class OpenRealTable : public test::FrameTest {
 protected:
  // Works on the store file through a connection of its own, so a test can damage a table without
  // the table classes taking part.
  void execute(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(company_.company().storePath().c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // The text is copied before its buffer is freed. SQLite leaves the pointer null on success,
    // hence the check.
    const std::string why = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    // A failed assertion returns from the function at once, so the message is freed and the
    // connection closed before it.
    ASSERT_EQ(rc, SQLITE_OK) << why;
  }

  // Runs OpenFileChecked on JCCost in a user session bound to the company.
  void openInSession(std::function<void()> before = {}) {
    // The callback is captured by value because start can return while a box still waits, and the
    // parameter is gone by then.
    must(driver_.start([this, before] {
      // Binds the company for the session's own thread, and for as long as this function runs.
      vlt::data::ThreadCompany bound(company_.company());
      if (before) before();
      opened_ = OpenFileChecked(vlt::tables::JCCost);
      // Checked before the close, so it tells whether OpenFileChecked itself left the table open.
      stillOpen_ = vlt::tables::JCCost.isOpen();
      (void)vlt::tables::JCCost.close();
      // A fresh open after the close shows whether a repair lasted in the store and did not just
      // let one open pass.
      reopenCode_ = vlt::tables::JCCost.open();
    }));
  }

  // Declared before the driver, so it is destroyed after it and the session never outlives the
  // company it is bound to.
  vlt::test::TempCompany company_;
  vlt::ui::Driver driver_;
  bool opened_ = false;
  bool stillOpen_ = false;
  // Starts at -1 so that a session which halts before the reopening cannot be taken for a
  // successful one.
  int reopenCode_ = -1;
};

// The table is opened once before the checked open, which must then neither ask nor close it.
TEST_F(OpenRealTable, AnOpenTableIsOpenedSilently) {
  ASSERT_EQ(company_.company().createTables({&vlt::tables::JCCostTable::def()}), 0);
  openInSession([] { ASSERT_EQ(vlt::tables::JCCost.open(), 0); });
  EXPECT_TRUE(driver_.finished());
  EXPECT_TRUE(opened_);
  EXPECT_TRUE(stillOpen_);
}

TEST_F(OpenRealTable, DamagedKeysAreRebuiltWhenTheUserSaysYes) {
  ASSERT_EQ(company_.company().createTables({&vlt::tables::JCCostTable::def()}), 0);
  // Removes the index behind one key while the rows stay, which the next open reports as damaged
  // keys.
  execute("DROP INDEX \"JCCost_KEYJOBID\"");
  openInSession();
  const test::Box box = test::shownBox(driver_);
  EXPECT_EQ(box.title, "Invalid Key");
  EXPECT_EQ(box.text, "JCCost key file is invalid.  Do you want to rebuild the key?");
  must(driver_.answer("Yes"));
  EXPECT_TRUE(opened_);
  EXPECT_TRUE(stillOpen_);
  EXPECT_EQ(reopenCode_, 0);  // the keys are whole again
}

// Declining leaves no way on: the session halts at once, with no second box to answer.
TEST_F(OpenRealTable, DamagedKeysEndTheProgramWhenTheUserSaysNo) {
  ASSERT_EQ(company_.company().createTables({&vlt::tables::JCCostTable::def()}), 0);
  execute("DROP INDEX \"JCCost_KEYJOBID\"");
  openInSession();
  (void)driver_.answer("No");
  EXPECT_EQ(test::haltMessage(driver_), "Invalid Key!");
  EXPECT_FALSE(opened_);
}

TEST_F(OpenRealTable, ATableOfAnotherLayoutEndsTheProgramAfterWarningOne) {
  ASSERT_EQ(company_.company().createTables({&vlt::tables::JCCostTable::def()}), 0);
  // The new table has the right name but a single column, so it is found and then fails the layout
  // check with code 47.
  execute("DROP TABLE \"JCCost\"; CREATE TABLE \"JCCost\"(\"JobID\" INTEGER)");
  openInSession();
  const test::Box box = test::shownBox(driver_);
  EXPECT_EQ(box.title, "Invalid File");
  EXPECT_EQ(box.text, "Error: (Invalid Record Declaration (47)) accessing JCCost.  Press OK to end this application.");
  (void)driver_.answer("OK");
  EXPECT_EQ(test::haltMessage(driver_), "Invalid File!");
}

// A table is never made up empty: missing, it ends the run as a table that
// cannot be opened does, and stays missing, whichever way it is opened.
TEST_F(OpenRealTable, AMissingTableEndsTheProgramAndIsNotCreated) {
  // The plus turns each lambda into a plain function pointer. That gives both the same type, so
  // one loop can run the two ways of opening through the same checks.
  for (bool (*opener)(vlt::data::FileBase&) : {+[](vlt::data::FileBase& file) { return OpenFileChecked(file); },
                                             +[](vlt::data::FileBase& file) { return OpenFileRequired(file); }}) {
    vlt::ui::Driver driver;
    bool opened = false;
    must(driver.start([&] {
      vlt::data::ThreadCompany bound(company_.company());
      opened = opener(vlt::tables::JCCost);
    }));
    const test::Box box = test::shownBox(driver);
    EXPECT_EQ(box.title, "File Access Error");
    EXPECT_EQ(box.text, "File (JCCost) could not be opened.  Error: File Not Found (2).");
    (void)driver.answer("OK");
    EXPECT_EQ(test::haltMessage(driver), "Disk Error");
    EXPECT_FALSE(opened);
    // Opening once more shows that the failed attempt left no empty table behind; if it had, this
    // would return 0 and the second pass would start from a table that exists.
    EXPECT_EQ(vlt::tables::JCCost.open(), vlt::err::FileNotFound);
  }
}

// The ordinary ends of a read come back to the caller; a table that cannot be
// read ends the run with warning 30 naming it, never a figure made of part of it.
using ReadEnd = test::FrameTest;

TEST_F(ReadEnd, StopIfUnreadableEndsTheRunOnlyWhereTheTableCannotBeRead) {
  // These codes come back to the caller unchanged and show no box, so the session finishes by
  // itself.
  for (const int code : {0, 33, 35, 37}) {
    vlt::ui::Driver driver;
    int returned = -1;
    must(driver.start([&] {
      // StopIfUnreadable receives only a code, so the table named in its box has to come from the
      // error state set here.
      vlt::setError(code, "JCCost");
      returned = StopIfUnreadable(code);
    }));
    EXPECT_TRUE(driver.finished()) << code;
    EXPECT_EQ(returned, code);
  }
  // Each of these ends the run the same way, including 46: while reading there is no offer to
  // rebuild the keys.
  for (const int code : {2, 5, 46, 47, 90}) {
    SCOPED_TRACE(code);
    vlt::ui::Driver driver;
    bool returned = false;
    must(driver.start([&] {
      if (code == 90)
        vlt::setFileError("11", "database disk image is malformed", "JCCost");
      else
        vlt::setError(code, "JCCost");
      (void)StopIfUnreadable(code);
      // Reached only if the call returns; the halt skips it, which is what the last check relies
      // on.
      returned = true;
    }));
    const test::Box box = test::shownBox(driver);
    EXPECT_EQ(box.title, "File Access Error");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The rest of the text differs with the code.
    EXPECT_EQ(box.text.rfind("File (JCCost) could not be opened.  Error: ", 0), 0u) << box.text;
    (void)driver.answer("OK");
    EXPECT_EQ(test::haltMessage(driver), "Disk Error");
    EXPECT_FALSE(returned);
  }
}

// A helper thread tells nobody: what would warn, recover or end the run
// throws to the thread it works for, and the ordinary ends come back as ever.
TEST_F(ReadEnd, OnAHelperThreadAFailureIsThrownAndNothingIsShown) {
  vlt::ui::Driver driver;
  std::vector<std::string> outcomes;
  must(driver.start([&] {
    // Marks the thread as a helper for as long as the object lives, so it has to stand before the
    // first read and stay in scope for all of them.
    const HelperReads helper;
    vlt::setError(35, "JCCost");
    // Code 35 is an ordinary end of a read and is returned even here, so the first outcome is
    // "35".
    outcomes.push_back(std::to_string(StopIfUnreadable(35)));
    for (const int code : {2, 90}) {
      vlt::setError(code, "JCCost");
      try {
        (void)StopIfUnreadable(code);
        outcomes.push_back("returned");
      } catch (const UnreadableOnHelper& thrown) {
        outcomes.push_back(thrown.what());
      }
    }
    ScriptedTable locked;
    // On a user's thread this code would lead to a recover and a second open. Here the first
    // failure is thrown straight away.
    locked.opens = {32};
    try {
      (void)OpenFileChecked(locked);
      outcomes.push_back("opened");
    } catch (const UnreadableOnHelper& thrown) {
      outcomes.push_back(thrown.what());
      // The table's calls are added after the message, so a recover or a second open would show up
      // as extra entries behind "open 66".
      outcomes.insert(outcomes.end(), locked.calls.begin(), locked.calls.end());
    }
  }));
  // A box would leave the session waiting, so being finished without an answer shows that none
  // came up.
  EXPECT_TRUE(driver.finished());
  EXPECT_EQ(test::haltMessage(driver), "");
  EXPECT_EQ(outcomes, (std::vector<std::string>{"35", "JCCost could not be read on a helper thread",
                                                "JCCost could not be read on a helper thread",
                                                "JCFake could not be opened on a helper thread", "open 66"}));
}

}  // namespace
}  // namespace vltjc
