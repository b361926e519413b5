// The window "Job Closing" driven as a person would: its texts by mode and
// closing accounts, the settings path, the posting slot around the
// installed poster, and the posting that was not granted.
#include "closing/close_jobs_window.h"

#include <atomic>

#include "closing/posting_slot.h"
#include "closing_fixture.h"
#include "jobs/jobs_module.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/halt.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/posting.h"
#include "platform/ui/message.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::test::aLedgerLine;
using vlt::test::aBudgetLine;
using vlt::test::BudgetLineBuilder;
using vlt::test::aRow;
using vlt::testing::must;
namespace ui = vlt::ui;

// Two tagged jobs and a poster that notes what it finds when it is called. A test sets mode_,
// grant_ or haltInPoster_ before open(), drives the windows, waits, and then compares the stored
// jobs, the slot rows and what CloseJobs left in the session.
class CloseJobsWindowTest : public ClosingCompany {
 protected:
  CloseJobsWindowTest() {
    // inSession() puts these record IDs into TAGQUE, so every open() starts with both jobs tagged.
    tags_ = {addJob("A1"), addJob("B1")};
    vlt::suite::installPostingControl([this] {
      ++postings_;
      // Read while the posting runs, because the claim is gone again by the time the test could
      // look.
      activityWhilePosting_ = vlt::clip(slotRow("ADM").Activity.str());
      postTypeSeen_ = vlt::suite::POSTTYPE();
      // A POSTTYPE of 99 is the poster's sign that the posting was granted. With grant_ false the
      // window finds its own value unchanged and reports that nothing was posted.
      if (grant_) vlt::suite::POSTTYPE() = 99;
      // Comes last, so that the notes above are already taken when the session stops.
      if (haltInPoster_) vlt::halt("The posting stopped.");
    });
  }
  // Changes the company's first Systems record. This one account is enough for the window to offer
  // the ledger transactions; the fixture's company starts without it.
  void giveClosingAccounts() {
    Systems.clear();
    ASSERT_EQ(Systems.setFileOrder(), 0);
    ASSERT_EQ(Systems.next(), 0);
    SYS.ClosedRevenueAccount = "4900";
    ASSERT_EQ(Systems.update(), 0);
  }
  // Returns with the closing window on screen. The results are put into RXQUEUE only after
  // CloseJobs returns, which is why leftBehind() needs a finished session.
  void open() {
    inSession([] {
      CloseJobs();
      vlt::suite::RXQUEUE() = {std::to_string(jobsModule().ClosingDone), std::to_string(vlt::suite::POSTTYPE())};
    });
  }
  // ClosingDone and POSTTYPE as CloseJobs left them.
  std::vector<std::string> leftBehind() {
    std::vector<std::string> values;
    // Runs as a second piece of work in the same session, where RXQUEUE still holds what open()
    // stored. The reference to values holds because wait() ends the work before this method
    // returns.
    must(driver_->start([&values] { values = vlt::suite::RXQUEUE(); }));
    must(driver_->wait());
    return values;
  }

  std::atomic<int> postings_ = 0;
  std::string activityWhilePosting_;
  // Stays at -1 until the poster is called, so it cannot be mistaken for a value from the window.
  std::int32_t postTypeSeen_ = -1;
  bool grant_ = true;
  bool haltInPoster_ = false;
};

// Each case opens the window afresh and leaves it by Cancel. The mode decides the title, the
// captions and whether deleting is offered; the accounts decide the ledger box and the second
// prompt.
TEST_F(CloseJobsWindowTest, TextsFollowTheModeAndTheClosingAccounts) {
  struct Case {
    const char* mode;
    bool accounts;
    const char* title;
    const char* prompt2Start;
    const char* glCaption;
    bool glChecked;
    bool glEnabled;
    bool deleteVisible;
    const char* proceed;
  };
  const Case cases[] = {
      {"Close", true, "Job Closing", "     Optionally, you can close the job without",
       "Make Job Closing Transactions to the General Ledger", true, true, true, "Proceed with Job Closing"},
      {"Close", false, "Job Closing", "     It has been detected that your company does not have any |",
       "Make Job Closing Transactions to the General Ledger", false, false, true, "Proceed with Job Closing"},
      {"ReOpen", true, "Job Re-Opening", "     Optionally, you can re-open the job without making any |",
       "Make Job Re-Opening Transactions to the General Ledger", true, true, false, "Proceed with Job Re-Opening"},
      {"ReOpen", false, "Job Re-Opening", "     It has been detected that your company does not have any |",
       "Make Job Re-Opening Transactions to the General Ledger", false, false, false,
       "Proceed with Job Re-Opening"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + (c.accounts ? " with accounts" : " without accounts"));
    // Nothing is done for the cases without accounts, which rely on the clean-up at the end of the
    // loop.
    if (c.accounts) giveClosingAccounts();
    mode_ = c.mode;
    open();
    EXPECT_EQ(title(), c.title);
    // Searching backwards from position 0 can match only at the start, so this compares the
    // beginning of the prompt and ignores the rest.
    EXPECT_EQ(text("?Prompt2").rfind(c.prompt2Start, 0), 0u) << text("?Prompt2");
    const ui::ControlSnapshot gl = must(driver_->control("?MakeGLTransactions"));
    EXPECT_EQ(gl.text, c.glCaption);
    EXPECT_EQ(gl.checked, c.glChecked);
    EXPECT_EQ(gl.enabled, c.glEnabled);
    EXPECT_EQ(must(driver_->control("?DeleteJobs")).visible, c.deleteVisible);
    EXPECT_EQ(text("?Proceed"), c.proceed);
    must(driver_->press("?Cancel"));
    must(driver_->wait());
    EXPECT_EQ(leftBehind(), (std::vector<std::string>{"0", "0"}));  // Cancel: nothing done
    // The cases share one company, so the account is blanked again; otherwise the second and
    // fourth cases would still find the one given just before them.
    Systems.clear();
    ASSERT_EQ(Systems.setFileOrder(), 0);
    ASSERT_EQ(Systems.next(), 0);
    SYS.ClosedRevenueAccount = "";
    ASSERT_EQ(Systems.update(), 0);
  }
}

// The company has closing accounts, but no posting program is there to make
// the transactions: the box is cleared and disabled and says why, and
// Proceed closes the jobs through the settings window instead of ending in
// "not posted".
TEST_F(CloseJobsWindowTest, WithoutThePostingProgramTheLedgerBoxIsOffAndSaysWhy) {
  giveClosingAccounts();
  // Removes the poster that the constructor installed. The accounts are there, so the absent
  // program alone must turn the box off.
  vlt::suite::installPostingControl({});
  // "Close" comes last because its window stays open after the loop and is carried on to the
  // closing.
  for (const char* mode : {"ReOpen", "Close"}) {
    SCOPED_TRACE(mode);
    mode_ = mode;
    open();
    EXPECT_EQ(text("?Prompt2").rfind("     The General Ledger's posting program is not installed |", 0), 0u)
        << text("?Prompt2");
    const ui::ControlSnapshot gl = must(driver_->control("?MakeGLTransactions"));
    EXPECT_FALSE(gl.checked);
    EXPECT_FALSE(gl.enabled);
    if (std::string(mode) == "ReOpen") {
      must(driver_->press("?Cancel"));
      must(driver_->wait());
    }
  }
  must(driver_->press("?Proceed"));
  ASSERT_EQ(title(), "Job Closing Settings");
  must(driver_->type("?JobCloseDate", "3/15/26"));
  must(driver_->press("?Proceed"));
  must(driver_->wait());
  EXPECT_EQ(leftBehind(), (std::vector<std::string>{"1", "0"}));
  EXPECT_EQ(postings_, 0);
  for (const char* id : {"A1", "B1"}) {
    EXPECT_EQ(storedJob(id).Closed, 1) << id;
    EXPECT_EQ(static_cast<std::int32_t>(storedJob(id).DateClosed), vlt::date(3, 15, 2026)) << id;
  }
  EXPECT_EQ(slotRow("ADM").UserID.str(), "");  // no slot claimed: nothing was to be posted
}

TEST_F(CloseJobsWindowTest, WithoutClosingAccountsTheSettingsWindowDecidesAndThePosterIsNeverCalled) {
  USERFILE.clear();
  USR.USERID = "ADM";
  ASSERT_EQ(USERFILE.fetch(USERFILEFile::KEYUSERID), 0);
  // Makes each Proceed of the closing window start with a backup, which is counted at the end.
  USR.BackupBeforePosting = 1;
  ASSERT_EQ(USERFILE.update(), 0);
  // Period 7 is the company's current one and must be proposed. Period 6 is there to be typed
  // instead, so that the stored period shows the user's choice.
  aRow(GLFISCAL).with(&GLFISCALRecord::FISCALPERIOD, vlt::Decimal(7))
      .with(&GLFISCALRecord::DESCRIPTION, std::string("July")).insert();
  aRow(GLFISCAL).with(&GLFISCALRecord::FISCALPERIOD, vlt::Decimal(6))
      .with(&GLFISCALRecord::DESCRIPTION, std::string("June")).insert();
  open();
  must(driver_->press("?Proceed"));
  EXPECT_EQ(title(), "Job Closing Settings");
  EXPECT_EQ(shown("?SELECTEDFISCALPERIOD"), "7");
  EXPECT_EQ(shown("?FPDescription"), "July");
  must(driver_->press("?Cancel"));
  EXPECT_EQ(title(), "Job Closing");  // the closing window stays, nothing changed
  EXPECT_EQ(storedJob("A1").Closed, 0);

  must(driver_->press("?Proceed"));  // starts again at the backup
  must(driver_->type("?SELECTEDFISCALPERIOD", "6"));
  EXPECT_EQ(shown("?FPDescription"), "June");
  must(driver_->type("?JobCloseDate", "3/15/26"));
  must(driver_->press("?Proceed"));
  must(driver_->wait());
  EXPECT_EQ(leftBehind(), (std::vector<std::string>{"1", "0"}));
  EXPECT_EQ(postings_, 0);
  for (const char* id : {"A1", "B1"}) {
    const JCHeaderRecord job = storedJob(id);
    // addJob() stored both jobs open, active and on the bonding report, so each of these values
    // was changed by the closing.
    EXPECT_EQ(job.Closed, 1);
    EXPECT_EQ(job.Active, 0);
    EXPECT_EQ(job.PrintBonding, 0);
    EXPECT_EQ(job.ClosedPeriod, 6);
    EXPECT_EQ(static_cast<std::int32_t>(job.DateClosed), vlt::date(3, 15, 2026));
  }
  // A completed closing empties the tags, unlike a posting that was not granted.
  EXPECT_TRUE(tagsAfter().empty());
  std::int32_t backups = 0;
  // Asked for inside the session, because the count belongs to the session that made the backups.
  must(driver_->start([&backups] { backups = vlt::suite::prePostBackups(); }));
  must(driver_->wait());
  // One backup for each Proceed in the closing window. Cancelling the settings does not take the
  // first one back.
  EXPECT_EQ(backups, 2);
  EXPECT_EQ(slotRow("ADM").UserID.str(), "");  // no slot claimed on this path
}

TEST_F(CloseJobsWindowTest, AnotherUsersLiveClaimRefusesThePostingWithItsText) {
  giveClosingAccounts();
  // A second session in the same company folder, so that Bob's claim has a live owner.
  ui::Driver bob(ui::SessionOptions{.userId = "BOB", .company = company_.folder()});
  must(bob.start([] {
    vlt::suite::COMPANYID() = "ACME";
    PostingSlot slot;
    // The message keeps the lambda, and with it the slot, alive until the test answers it. It
    // appears only if the claim succeeded, so the title checked below also proves the claim.
    if (slot.claim("Payroll Posting").outcome == SlotClaim::Outcome::Claimed) ui::Message("posting", "Bob");
  }));
  ASSERT_EQ(bob.top()->title, "Bob");
  open();
  must(driver_->press("?Proceed"));
  EXPECT_EQ(title(), "Another Posting In Process");
  EXPECT_EQ(text("?Text"),
            "Right now Bob C. is posting Payroll Posting.  You may post when their posting process is complete.");
  must(driver_->answer("OK"));
  EXPECT_EQ(title(), "Job Closing");
  EXPECT_EQ(postings_, 0);
  EXPECT_EQ(storedJob("A1").Closed, 0);
  EXPECT_EQ(vlt::clip(slotRow("ADM").Activity.str()), "");
  // The refused attempt must neither take over Bob's claim nor clear it.
  EXPECT_EQ(vlt::clip(slotRow("BOB").Activity.str()), "Payroll Posting");
  must(driver_->press("?Cancel"));
  must(driver_->wait());
  // Bob is let go only after ADM has finished; answering ends his lambda, and the slot is released
  // as it goes out of scope.
  must(bob.answer("OK"));
  must(bob.wait());
  EXPECT_EQ(vlt::clip(slotRow("BOB").Activity.str()), "");  // released as Bob's posting ended
}

TEST_F(CloseJobsWindowTest, AClaimNobodyHoldsIsClearedAndTheClaimShowsOnlyWhileThePosterRuns) {
  giveClosingAccounts();
  // The row names a posting, but no session of BOB is running, so the claim must not block ADM.
  aRow(NetUser).with(&NetUserRecord::UserID, std::string("BOB")).with(&NetUserRecord::CompanyID, std::string("ACME"))
      .with(&NetUserRecord::Company, std::string("ACME"))
      .with(&NetUserRecord::Activity, std::string("Payroll Posting")).insert();  // its program is gone
  const BudgetLineBuilder line = aBudgetLine("A1", "100", "L");
  line.insert();
  // The three dates tell the possible rules apart: 5/2 is the first "J/C" line, 5/9 the latest
  // date but of another journal, and 4/30 the last "J/C" line inserted.
  aLedgerLine(line).on(vlt::date(5, 2, 2026)).with(&GLTransRecord::JournalID, std::string("J/C")).insert();
  aLedgerLine(line).on(vlt::date(5, 9, 2026)).with(&GLTransRecord::JournalID, std::string("A/P")).insert();
  aLedgerLine(line).on(vlt::date(4, 30, 2026)).with(&GLTransRecord::JournalID, std::string("J/C")).insert();
  open();
  must(driver_->press("?Proceed"));
  must(driver_->wait());
  EXPECT_EQ(postings_, 1);
  EXPECT_EQ(postTypeSeen_, 8);
  EXPECT_EQ(activityWhilePosting_, "Job Closing Transactions");
  EXPECT_EQ(vlt::clip(slotRow("ADM").Activity.str()), "");
  EXPECT_EQ(vlt::clip(slotRow("BOB").Activity.str()), "");
  // The 99 set by the poster is gone: CloseJobs leaves POSTTYPE at 0 after a posting that was
  // granted.
  EXPECT_EQ(leftBehind(), (std::vector<std::string>{"1", "0"}));
  // The last "J/C" line in record order, not the latest date; no such line: today.
  EXPECT_EQ(static_cast<std::int32_t>(storedJob("A1").DateClosed), vlt::date(4, 30, 2026));
  EXPECT_EQ(static_cast<std::int32_t>(storedJob("B1").DateClosed), vlt::today());
  EXPECT_EQ(storedJob("B1").Closed, 1);
}

// The poster is called but leaves POSTTYPE as it was, 8 for closing and 15 for re-opening. The
// window must then report the refusal in the words of its mode and touch no job.
TEST_F(CloseJobsWindowTest, APostingNotGrantedChangesNoJobAndKeepsTheTags) {
  giveClosingAccounts();
  grant_ = false;
  struct Case {
    const char* mode;
    const char* text;
    const char* postType;
  };
  const Case cases[] = {
      {"Close", "The closing transactions were not posted.  No job has been closed.", "8"},
      {"ReOpen", "The re-opening transactions were not posted.  No job has been re-opened.", "15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    mode_ = c.mode;
    open();
    must(driver_->press("?Proceed"));
    EXPECT_EQ(text("?Text"), c.text);
    must(driver_->answer("OK"));
    must(driver_->wait());
    EXPECT_EQ(std::to_string(postTypeSeen_), c.postType);
    // ClosingDone is 1 here as well, so it does not say that jobs were closed. A POSTTYPE that is
    // not 0 tells this ending from a completed one.
    EXPECT_EQ(leftBehind(), (std::vector<std::string>{"1", c.postType}));
    EXPECT_EQ(tagsAfter().size(), 2u);
    EXPECT_EQ(storedJob("A1").Active, 1);
    EXPECT_EQ(storedJob("A1").Closed, 0);
    EXPECT_EQ(vlt::clip(slotRow("ADM").Activity.str()), "");
    must(driver_->start([] { vlt::suite::TAGQUE().clear(); }));  // the next case tags afresh
    must(driver_->wait());
  }
}

TEST_F(CloseJobsWindowTest, AHaltInThePosterStillReleasesTheSlot) {
  giveClosingAccounts();
  haltInPoster_ = true;
  open();
  // The halt ends the session during the press, so the press itself is expected to fail and is not
  // wrapped in must().
  EXPECT_FALSE(driver_->press("?Proceed"));
  EXPECT_EQ(activityWhilePosting_, "Job Closing Transactions");
  // Read from the table by the test: the claim must be gone although the poster never returned
  // normally to the window.
  EXPECT_EQ(vlt::clip(slotRow("ADM").Activity.str()), "");
  EXPECT_EQ(storedJob("A1").Closed, 0);
}

}  // namespace
}  // namespace vltjc::test
