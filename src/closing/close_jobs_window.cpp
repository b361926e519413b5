/*
 * Runs the dialog that closes or re-opens the tagged jobs and the smaller one that asks for a date
 * and period. The constructor fixes the mode and the texts, run() loops over events, and proceed()
 * gets a grant, either its own after GetClosingPeriod or one from postThroughLedger(), before
 * treatJobs() starts the run. Date, period and the Proceed flag travel through closingState(); the
 * posting request and its answer share POSTTYPE. The order matters: the state is preset before
 * GetClosingPeriod reads it, and POSTTYPE is tested before a job is touched.
 */
#include "closing/close_jobs_window.h"

#include <cstdint>
#include <string>

#include "closing/closing_run.h"
#include "closing/closing_state.h"
#include "closing/fiscal_period_text.h"
#include "closing/open_billings.h"
#include "closing/posting_slot.h"
#include "frame/frame.h"
#include "jobs/jobs_module.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/posting.h"
#include "platform/ui/controls.h"
#include "platform/ui/date_calendars.h"
#include "platform/ui/key.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"
#include "reportdefs/definition_lookups.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
namespace ui = vlt::ui;
namespace suite = vlt::suite;

namespace {

// The answer that lets the jobs be treated; the two values below are requests written to the same
// POSTTYPE, so one variable carries both question and reply.
constexpr std::int32_t kPostingDone = 99;
constexpr std::int32_t kPostCloseJobs = 8;
constexpr std::int32_t kPostReopenJobs = 15;

const char* const kClosePrompt1 =
    "     This process will close all the jobs you have tagged.  Usually this means that Veltrane will post General "
    "Ledger transactions to move associated cost and revenue amounts into tailored 'Closed Cost' and 'Closed "
    "Revenue' accounts respectively.";
const char* const kClosePrompt2 =
    "     Optionally, you can close the job without making any General Ledger Transactions.  If this is your "
    "desire, remove the check from the checkbox below and proceed with the job closing.";
const char* const kClosePrompt3 = "     The job will also be marked as Closed and can then be deleted from the system.";
const char* const kCloseNoAccountsPrompt1 =
    "     This process will close all the jobs you have tagged.  |Usually this means that Veltrane will post General "
    "Ledger |transactions to move associated cost and revenue amounts |into tailored 'Closed Cost' and 'Closed "
    "Revenue' accounts respectively.";
const char* const kNoAccountsPrompt2 =
    "     It has been detected that your company does not have any |tailored 'Closed Cost' or 'Closed Revenue' "
    "accounts; |therefore, you do not have the option of making the |transactions mentioned above.";
const char* const kNoPostingPrompt2 =
    "     The General Ledger's posting program is not installed |with this Job Cost module; therefore, you do not have "
    "the |option of making the transactions mentioned above.";
const char* const kCloseNoAccountsPrompt3 =
    "     The job will also be marked as Closed and can |then be deleted from the system.";
const char* const kReopenPrompt1 =
    "     This process will re-open all the jobs you have tagged.  |Usually this means that Veltrane will post "
    "General Ledger |transactions to retrieve associated cost and revenue amounts |from tailored 'Closed Cost' and "
    "'Closed Revenue' accounts respectively.";
const char* const kReopenPrompt2 =
    "     Optionally, you can re-open the job without making any |General Ledger Transactions.  If this is your "
    "desire, remove |the check from the checkbox below and proceed with the job re-opening.";
const char* const kReopenPrompt3 = "     The job will also be marked as Open.";

// Judges by the first Systems record in file order. A file that cannot be opened or holds no
// record counts as having no accounts, which turns the ledger option off.
bool companyHasClosingAccounts() {
  if (Systems.ensureOpen() != 0 || Systems.setFileOrder() != 0 || Systems.next() != 0) return false;
  for (const auto* account : {&SYS.ClosedCostAccounts1, &SYS.ClosedCostAccounts2, &SYS.ClosedCostAccounts3,
                              &SYS.ClosedCostAccounts4, &SYS.ClosedCostAccounts5, &SYS.ClosedCostAccounts6,
                              &SYS.ClosedRevenueAccount})
    if (!clip(account->str()).empty()) return true;
  return false;
}

// A user without a USERFILE row, or a file that will not open, means no backup.
bool userWantsBackup() {
  if (USERFILE.ensureOpen() != 0) return false;
  USERFILE.clear();
  USR.USERID = suite::USERID().str();
  return USERFILE.fetch(USERFILEFile::KEYUSERID) == 0 && USR.BackupBeforePosting != 0;
}

class CloseJobsWindow {
 public:
  CloseJobsWindow();
  void run();

 private:
  // False when the window stays open (nothing was changed).
  bool proceed();
  // With ledger transactions: false when the posting could not start.
  bool postThroughLedger();
  // Expects POSTTYPE to be 99 already; proceed() is its one caller and tests that first.
  void treatJobs();

  // Read once, when the window is built. Any value but "ReOpen", a blank one included, means
  // closing.
  bool closing_ = clip(jobsModule().CloseType.str()) != "ReOpen";
  std::uint8_t makeGLTransactions_ = 1;
  std::uint8_t deleteJobs_ = 0;
  std::uint8_t reconcilePOs_ = 0;
  ui::Window window_{"Job Closing"};
  // Both buttons belong to window_; the constructor sets the pointers before run() compares events
  // with them.
  ui::Button* proceed_ = nullptr;
  ui::Button* cancel_ = nullptr;
};

CloseJobsWindow::CloseJobsWindow() {
  window_.setProcedure("CloseJobs").setIcon(privateLabelIcon(""));
  window_.spellCheck();
  window_.calculator();
  window_.useUserFont();
  // The ledger's transactions are offered only where they can be made: the
  // company has closing accounts and the ledger's posting program is there.
  // Without the program the window is the one without accounts, saying why.
  const bool accounts = companyHasClosingAccounts();
  const bool poster = suite::postingControlInstalled();
  const bool ledger = accounts && poster;
  // Cleared before the check box is created, so the disabled box shows no check and proceed()
  // takes the path without a posting.
  if (!ledger) makeGLTransactions_ = 0;
  std::string first = closing_ ? (ledger ? kClosePrompt1 : kCloseNoAccountsPrompt1) : kReopenPrompt1;
  // Missing accounts win over a missing program: with neither present the text speaks of the
  // accounts, and the program is blamed just when accounts exist. Closing and re-opening share
  // these two explanations.
  std::string second = ledger ? (closing_ ? kClosePrompt2 : kReopenPrompt2)
                              : (accounts ? kNoPostingPrompt2 : kNoAccountsPrompt2);
  std::string third = closing_ ? (ledger ? kClosePrompt3 : kCloseNoAccountsPrompt3) : kReopenPrompt3;
  if (!closing_) window_.setTitle("Job Re-Opening");
  window_.string(first).setUse("?Prompt1");
  window_.string(second).setUse("?Prompt2");
  window_.string(third).setUse("?Prompt3");
  window_
      .check(closing_ ? "Make Job Closing Transactions to the General Ledger"
                      : "Make Job Re-Opening Transactions to the General Ledger",
             makeGLTransactions_)
      .setUse("?MakeGLTransactions")
      .disable(!ledger);
  // Hidden rather than left out when re-opening; treatJobs() tests the mode again, so the box's
  // value cannot count there.
  window_.check("Delete Tagged Jobs After Closing", deleteJobs_).setUse("?DeleteJobs").hide(!closing_);
  window_.check("Reconcile Open Purchase Orders", reconcilePOs_).setUse("?ReconcilePOs");
  proceed_ = &window_.button(closing_ ? "Proceed with Job Closing" : "Proceed with Job Re-Opening").setUse("?Proceed");
  cancel_ = &window_.button("Cancel").setUse("?Cancel");
}

// Cancel leaves ClosingDone as it was, which is how the outcome differs from a finished run. The
// && makes proceed() run just for its own button, and a false result keeps the loop, and so the
// window, going.
void CloseJobsWindow::run() {
  while (auto event = window_.accept()) {
    if (event->accepted(*cancel_)) {
      window_.close();
    } else if (event->accepted(*proceed_) && proceed()) {
      jobsModule().ClosingDone = 1;
      window_.close();
    }
  }
}

bool CloseJobsWindow::proceed() {
  // Comes before the settings window and the slot claim, so it runs again at each press of
  // Proceed, also after an attempt that changed nothing.
  if (userWantsBackup()) suite::PREPOSTBACKUP();
  ClosingState& state = closingState();
  if (makeGLTransactions_ != 1) {
    // GetClosingPeriod shows whatever the state holds when it opens, so these lines supply its
    // defaults: the current period and today.
    state.SELECTEDFISCALPERIOD = CURRENTFISCALPERIOD();
    state.JobCloseDate = vlt::today();
    // GetClosingPeriod sets this flag to 1 but does not clear it; without the reset, the 1 of an
    // earlier closing would turn a Cancel into a Proceed.
    state.ClosingProceed = 0;
    GetClosingPeriod();
    if (state.ClosingProceed != 1) return false;
    // No posting control runs on this path, so the grant is written here to pass the test that
    // both paths share.
    suite::POSTTYPE() = kPostingDone;
  } else if (!postThroughLedger()) {
    return false;
  }
  // Reached after POSTINGCONTROL has returned without granting. The result is still true, so the
  // window closes although no job was treated.
  if (suite::POSTTYPE() != kPostingDone) {
    ui::Message(closing_ ? "The closing transactions were not posted.  No job has been closed."
                         : "The re-opening transactions were not posted.  No job has been re-opened.",
                window_.title(), ui::Icon::Exclamation);
    return true;
  }
  treatJobs();
  return true;
}

// True means that the posting control ran, not that it posted; the caller learns that from
// POSTTYPE.
bool CloseJobsWindow::postThroughLedger() {
  PostingSlot slot;
  const SlotClaim claim = slot.claim("Job Closing Transactions");
  if (claim.outcome == SlotClaim::Outcome::Busy) {
    ui::Message(busyPostingText(claim), "Another Posting In Process", ui::Icon::Information);
    return false;
  }
  if (claim.outcome == SlotClaim::Outcome::Failed) {
    ui::Message(clip(std::string(vlt::errorTextFor(claim.errorCode))) + " Saving NetUser", window_.title(),
                ui::Icon::Exclamation);
    return false;
  }
  // Set after the claim has succeeded, so a busy or failed claim leaves POSTTYPE untouched.
  suite::POSTTYPE() = closing_ ? kPostCloseJobs : kPostReopenJobs;
  suite::POSTINGCONTROL();
  // A failed release is reported but does not change the result: the posting control has already
  // run, and if it granted the posting the jobs must still be marked to match the ledger.
  if (const int code = slot.release())
    ui::Message(clip(std::string(vlt::errorTextFor(code))) + " Saving NetUser", window_.title(),
                ui::Icon::Exclamation);
  return true;
}

// Turns the window's boxes and the shared state into one ClosingRun, runs it and reports what was
// left over.
void CloseJobsWindow::treatJobs() {
  const ClosingState& state = closingState();
  ClosingRun run;
  run.reopen = !closing_;
  run.deleteJobs = closing_ && deleteJobs_ == 1;
  run.reconcileOrders = reconcilePOs_ == 1;
  run.ledgerDates = makeGLTransactions_ == 1;
  // Holds the period chosen in the settings window or, on the ledger path, the one in the state
  // after the posting control has run.
  run.period = state.SELECTEDFISCALPERIOD;
  run.date = state.JobCloseDate;
  const ClosingResult result = closeTaggedJobs(run);
  // Reset once the run is over, so the 99 does not linger as a grant for whatever reads POSTTYPE
  // next.
  suite::POSTTYPE() = 0;
  // One list is shown for each job kept because of its billings, ahead of the summary message that
  // names them together.
  for (const JobWithOpenBillings& job : result.notDeleted) showOpenBillings(job.billings);
  const std::string problems = closingProblemsText(result);
  if (!problems.empty()) ui::Message(problems, window_.title(), ui::Icon::Exclamation);
}

}  // namespace

void CloseJobs() {
  const ProcedureName name("CloseJobs");
  (void)ui::takeRequest();
  {
    // The inner block destroys the window before the response is set. The response is
    // RequestCompleted after a Cancel too; ClosingDone tells the two apart.
    CloseJobsWindow window;
    window.run();
  }
  ui::GLOBALRESPONSE() = ui::RequestCompleted;
}

// The answer is ClosingProceed alone. Date and period are written to the shared state while the
// user edits, so after a Cancel they may hold edited values; proceed() ignores them then and
// presets them anew on the next try.
void GetClosingPeriod() {
  const ProcedureName name("GetClosingPeriod");
  (void)ui::takeRequest();
  ClosingState& state = closingState();
  // The entry edits this decimal copy; periodChanged() carries it back to the integer in the
  // state.
  vlt::data::DECIMAL<5, 0> period = vlt::Decimal(static_cast<long long>(state.SELECTEDFISCALPERIOD));
  vlt::Text<20> description = fiscalPeriodDescription(state.SELECTEDFISCALPERIOD);
  ui::Window window("Job Closing Settings");
  window.setProcedure("GetClosingPeriod");
  window.spellCheck();
  window.calculator();
  window.useUserFont();
  window.string("Please indicate the Date and Fiscal Period for this job closing.");
  window.prompt("Date");
  ui::DateCalendars calendars;
  calendars.add(window, state.JobCloseDate, "?JobCloseDate", "?Calendar");
  window.prompt("Fiscal Period");
  ui::Entry& periodEntry = window.entry(period, "@n_6").setUse("?SELECTEDFISCALPERIOD");
  periodEntry.alert(ui::keys::F2);
  ui::Button& lookup = window.button("...").setUse("?LookupPeriod");
  window.display(description, "@s20").setUse("?FPDescription");
  ui::Button& proceed = window.button("&Proceed").setUse("?Proceed");
  ui::Button& cancel = window.button("&Cancel").setUse("?Cancel");
  // Keeps the state and the description shown in step with the entry; both the lookup and typed
  // input go through it.
  auto periodChanged = [&] {
    state.SELECTEDFISCALPERIOD = static_cast<std::int32_t>(period.value().toInt64());
    description = fiscalPeriodDescription(state.SELECTEDFISCALPERIOD);
  };
  while (auto event = window.accept()) {
    // The calendars see each event first, and one they take is not examined further.
    if (calendars.take(*event)) continue;
    // The button and F2 in the period field open the same lookup; one left without a choice
    // changes neither period nor description.
    if (event->accepted(lookup) || (event->is(ui::EventKind::AlertKey) && event->control == &periodEntry &&
                                    event->key == ui::keys::F2)) {
      if (lookUpPeriod(period)) periodChanged();
    } else if (event->accepted(periodEntry)) {
      if (!periodAccepted(period)) window.select(periodEntry);
      periodChanged();
    } else if (event->accepted(proceed)) {
      state.ClosingProceed = 1;
      window.close();
    } else if (event->accepted(cancel)) {
      window.close();
    }
  }
}

}  // namespace vltjc
