// Forms over table records: the demonstration job form, opened from the job
// list or on its own, worked through the driver.
#include "platform/ui/form.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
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

// Fixture for tests that open the form from the list through openList, or on its own through
// openForm. The seeded company comes from JobCompany, and each test starts from a fresh one
// because gtest builds the fixture anew.
class JobForm : public JobCompany {
 protected:
  // The form on its own, with a request, on the job with that ID (if any).
  void openForm(int request, const std::string& job = {}) {
    // The lambda is the procedure the driver's session runs, so it opens the tables and sets up
    // the record and request there, in that order, before the form is called.
    must(driver_.start([this, request, job] {
      openJobTables();
      JCH.JobID = job;
      if (!job.empty()) {
        // A failed ASSERT here returns from the lambda alone: the form is then not called and
        // response_ keeps its 0. With an empty job the fetch is skipped, as an insert has no
        // record to find.
        ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      }
      GLOBALREQUEST() = request;
      DemoJobForm();
      response_ = GLOBALRESPONSE();
    }));
  }
  std::string shown(const char* control) { return must(driver_.control(control)).text; }

  // Written when the form's procedure has returned, so it tells nothing while the form is still
  // open.
  int response_ = 0;
};

TEST_F(JobForm, ASaveRefusedBecauseAnotherThreadChangedTheRecordShowsTheirsAndKeepsMineForTheHistoryKey) {
  openList();
  must(driver_.press("&Change"));  // J100
  must(driver_.type("?JCH:JobName", "Mine"));
  // Another thread of the same user session writes the job meanwhile.
  OtherStation sameSession(company_.folder(), driver_.session().id());
  // run blocks until the other thread's update has returned, so the record has surely changed
  // before OK is pressed below. The -1 keeps a failed fetch apart from a result of 0, which is
  // what the update must give.
  ASSERT_EQ(sameSession.run([] {
    openJobTables();
    JCH.JobID = "J100";
    if (JCHeader.fetch(JCHeaderFile::KEYJOBID) != 0) return -1;
    JCH.JobName = "Theirs";
    return JCHeader.update();
  }),
            0);
  // The first OK saves nothing: the warning is raised, the form stays open and the field now shows
  // the other thread's value.
  must(driver_.press("OK"));
  EXPECT_EQ(warnings_.numbers(), (std::vector<int>{warning::ChangedByAnotherStation}));
  EXPECT_EQ(driver_.top()->title, "Changing a Job");
  EXPECT_EQ(shown("?JCH:JobName"), "Theirs");
  // The refused text is not lost: the history key puts it back in the field, and the second OK can
  // then store it over "Theirs".
  must(driver_.key("Ctrl+'", "?JCH:JobName"));
  EXPECT_EQ(shown("?JCH:JobName"), "Mine");
  must(driver_.press("OK"));
  EXPECT_EQ(driver_.top()->title, "Job Setup");
  // Column 3 holds the job name and index 0 is the first row, J100, so the list must show the new
  // name as well as the stored record.
  EXPECT_EQ(columnTexts(list(), 3)[0], "Mine");
  EXPECT_EQ(storedJob("J100").JobName.str(), "Mine");
}

TEST_F(JobForm, ADuplicateKeyKeepsTheFormAndACancelledInsertGivesItsNumberBack) {
  openList();
  must(driver_.press("&Insert"));
  // The five seeded jobs plus the new one: the insert has already written a record when the form
  // appears, which is why cancelling has to take it away again.
  EXPECT_EQ(jobCount(), 6);
  must(driver_.type("?JCH:JobID", "J100"));
  must(driver_.type("?JCH:JobName", "Twin"));
  must(driver_.press("OK"));
  // ASSERT rather than EXPECT, because the next line indexes the first recorded warning.
  ASSERT_EQ(warnings_.numbers(), (std::vector<int>{warning::DuplicateKey}));
  EXPECT_EQ(warnings_.raised()[0].text1, "JCH:KEYJOBID");
  EXPECT_EQ(driver_.top()->title, "Adding a Job");
  EXPECT_EQ(shown("?JCH:JobName"), "Twin");

  must(driver_.press("Cancel"));  // the record changed: asked first, No keeps it
  // The recorder keeps every warning since the test began, so the earlier duplicate stays at the
  // front of the list.
  EXPECT_EQ(warnings_.numbers(), (std::vector<int>{warning::DuplicateKey, warning::ConfirmCancel}));
  EXPECT_EQ(driver_.top()->title, "Adding a Job");
  warnings_.answer(warning::ConfirmCancel, button::Yes);
  must(driver_.press("Cancel"));
  EXPECT_EQ(driver_.top()->title, "Job Setup");
  // Back from 6 to 5: the record written when the insert began is gone, and the highlight is on
  // J100 again.
  EXPECT_EQ(jobCount(), 5);
  EXPECT_EQ(jobIds(), (std::vector<std::string>{"J100", "J200", "J300", "J400", "J500"}));
  EXPECT_EQ(highlightedJob(), "J100");
}

// The same question guards Cancel, Esc and closing the window, and an untouched record goes
// through without it.
TEST_F(JobForm, CancelAsksOnlyWhenTheRecordChangedAndEscAsksToo) {
  openList();
  must(driver_.press("&Change"));
  must(driver_.press("Cancel"));
  EXPECT_TRUE(warnings_.raised().empty());
  EXPECT_EQ(driver_.top()->title, "Job Setup");

  must(driver_.press("&Change"));
  must(driver_.type("?JCH:JobName", "Not saved"));
  must(driver_.key("Esc", "?JCH:JobName"));
  EXPECT_EQ(warnings_.numbers(), (std::vector<int>{warning::ConfirmCancel}));
  EXPECT_EQ(shown("?JCH:JobName"), "Not saved");
  // Until this answer is set the question is answered No, which is why Esc above left the form
  // open with the typed text.
  warnings_.answer(warning::ConfirmCancel, button::Yes);
  must(driver_.close());
  EXPECT_EQ(driver_.top()->title, "Job Setup");
  EXPECT_EQ(storedJob("J100").JobName.str(), "Main Street Bank");
  EXPECT_EQ(columnTexts(list(), 3)[0], "Main Street Bank");
}

// Walks one insert through its refusals in turn: a blank required field, a customer that does not
// exist and a number that cannot be read. Beeps and warnings are counted separately, so each
// refusal shows up in just one of them.
TEST_F(JobForm, FieldChecksRunWhenAFieldIsLeftAndAgainForEveryFieldOnOK) {
  openList();
  must(driver_.press("&Insert"));
  must(driver_.press("OK"));  // the required Job ID is blank
  EXPECT_EQ(driver_.beeps(), 1);
  EXPECT_TRUE(must(driver_.control("?JCH:JobID")).focused);
  EXPECT_EQ(driver_.top()->title, "Adding a Job");

  must(driver_.type("?JCH:JobID", "J600"));
  // 999 is not among the seeded customers 118, 205 and 300, so leaving the field raises the
  // warning and focus returns to it.
  must(driver_.type("?JCH:CustomerID", "999"));
  ASSERT_EQ(warnings_.numbers(), (std::vector<int>{11}));
  EXPECT_EQ(warnings_.raised()[0].text2, "ARCust");
  EXPECT_TRUE(must(driver_.control("?JCH:CustomerID")).focused);
  // Text the picture cannot read leaves the value and says why.
  must(driver_.type("?JCH:CurrentContract", "lots"));
  EXPECT_NE(must(driver_.control("?JCH:CurrentContract")).error, "");
  // The refused text stays with the control as an error while the value behind it remains the
  // blank record's 0.00.
  EXPECT_EQ(must(driver_.control("?JCH:CurrentContract")).value, "0.00");

  must(driver_.press("OK"));  // the customer is checked again
  // One warning from leaving the field and one from OK. The pass stops at the customer, so the
  // contract is not reached and the beep count is not raised yet.
  EXPECT_EQ(warnings_.numbers(), (std::vector<int>{11, 11}));
  must(driver_.type("?JCH:CustomerID", "118"));
  must(driver_.press("OK"));  // the contract's refused text stops the pass
  EXPECT_EQ(driver_.beeps(), 2);
  EXPECT_TRUE(must(driver_.control("?JCH:CurrentContract")).focused);
  EXPECT_EQ(driver_.top()->title, "Adding a Job");
  must(driver_.type("?JCH:CurrentContract", "1500"));
  must(driver_.press("OK"));
  EXPECT_EQ(driver_.top()->title, "Job Setup");
  const JCHeaderRecord stored = storedJob("J600");
  EXPECT_EQ(stored.CustomerID, 118u);
  EXPECT_EQ(stored.CurrentContract.value(), Decimal(1500));
  // Still the two customer warnings: the contract's refusal only beeped, and the final OK raised
  // nothing.
  EXPECT_EQ(warnings_.numbers().size(), 2u);
}

// A front end shows which field held OK back until the person acts again.
TEST_F(JobForm, TheFieldThatHeldOKBackIsInTheSnapshotUntilThePersonActs) {
  openList();
  must(driver_.press("&Insert"));
  // 0 means that no field is holding OK back.
  EXPECT_EQ(driver_.top()->heldBy, 0);
  must(driver_.press("OK"));  // the required Job ID is blank
  EXPECT_EQ(driver_.top()->heldBy, must(driver_.control("?JCH:JobID")).id);
  must(driver_.type("?JCH:JobID", "J600"));
  // Typing into the field clears the mark at once, without waiting for the next OK.
  EXPECT_EQ(driver_.top()->heldBy, 0);
  must(driver_.type("?JCH:CurrentContract", "lots"));
  must(driver_.press("OK"));  // the contract's refused text stops the pass
  EXPECT_EQ(driver_.top()->heldBy, must(driver_.control("?JCH:CurrentContract")).id);
  // The snapshot lists the windows from the bottom up: index 0 is the job list and index 1 the
  // form over it.
  EXPECT_EQ(driver_.snapshot()[1]["heldBy"], must(driver_.control("?JCH:CurrentContract")).id);
}

TEST_F(JobForm, TheHistoryKeyRecallsTheLastSavedValueOfTheSameForm) {
  openList();
  must(driver_.press("&Insert"));
  must(driver_.type("?JCH:JobID", "J600"));
  must(driver_.type("?JCH:JobName", "Depot"));
  must(driver_.press("OK"));
  must(driver_.press("&Insert"));
  // The second insert starts blank, so "Depot" can only come from the history key and not from a
  // leftover record buffer.
  EXPECT_EQ(shown("?JCH:JobName"), "");
  must(driver_.key("Ctrl+'", "?JCH:JobName"));
  EXPECT_EQ(shown("?JCH:JobName"), "Depot");
}

TEST_F(JobForm, ViewModeMakesEveryFieldReadOnlyAndSavesNothing) {
  openForm(ViewRecord, "J100");
  EXPECT_EQ(driver_.top()->title, "Viewing a Job");
  // A text and a number field are both tried. The driver reports the refusal as an error result,
  // so the test reads its message instead of passing it through must.
  for (const char* field : {"?JCH:JobName", "?JCH:CurrentContract"}) {
    Result<void> typed = driver_.type(field, "changed");
    ASSERT_FALSE(typed) << field;
    EXPECT_NE(typed.error().message.find("read-only"), std::string::npos) << typed.error().message;
  }
  EXPECT_FALSE(driver_.check("?JCH:Active", false));
  EXPECT_FALSE(driver_.press("?JCH:Closed"));
  must(driver_.press("OK"));
  EXPECT_TRUE(driver_.finished());
  // OK closes a viewed record with RequestCancelled, not RequestCompleted, so a caller does not
  // take it for a saved change.
  EXPECT_EQ(response_, RequestCancelled);
  EXPECT_TRUE(warnings_.raised().empty());
  EXPECT_EQ(storedJob("J100").JobName.str(), "Main Street Bank");
}

// One case: the request the form is told to disallow and the warning expected for it.
struct RefusedRequest {
  int request;
  int warning;
};

class JobFormRefusing : public JobForm, public ::testing::WithParamInterface<RefusedRequest> {};

TEST_P(JobFormRefusing, ARequestTheFormDoesNotAllowIsRefusedWithoutOpening) {
  const RefusedRequest& c = GetParam();
  bool opened = false;
  must(driver_.start([&] {
    openJobTables();
    JCH.JobID = "J100";
    ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    GLOBALREQUEST() = c.request;
    // Builds its own window instead of calling DemoJobForm, because the request has to be
    // disallowed before the first accept. That accept must end the loop at once, leaving opened
    // false.
    FormWindow form("Update Job", JCHeader);
    form.allow(c.request, false);
    form.button("OK");
    while (auto event = form.accept()) opened = true;
    response_ = GLOBALRESPONSE();
  }));
  EXPECT_FALSE(opened);
  EXPECT_EQ(response_, RequestCancelled);
  EXPECT_EQ(warnings_.numbers(), (std::vector<int>{c.warning}));
  // For the insert case this also shows that no blank record was written before the refusal.
  EXPECT_EQ(jobCount(), 5);
  EXPECT_EQ(storedJob("J100").JobName.str(), "Main Street Bank");
}

INSTANTIATE_TEST_SUITE_P(Requests, JobFormRefusing,
                         ::testing::Values(RefusedRequest{InsertRecord, warning::InsertNotAllowed},
                                           RefusedRequest{ChangeRecord, warning::ChangeNotAllowed},
                                           RefusedRequest{DeleteRecord, warning::DeleteNotAllowed}));

TEST_F(JobForm, ANumberThatCannotBeTakenOffersRetryThenCancels) {
  // A stray job with a blank ID: the new record, written blank to take its
  // number, collides with it on the unique job-ID key.
  addJob("", "Stray", "", 0, Decimal(0), 1, 0);
  // The answers are used in order: Retry makes the form try for a number again, which collides
  // again, and Cancel then gives up. That is why the warning is expected twice.
  warnings_.answer(warning::AutoIncrementError, {button::Retry, button::Cancel});
  openForm(InsertRecord);
  EXPECT_TRUE(driver_.finished());  // the form never opened
  EXPECT_EQ(warnings_.numbers(), (std::vector<int>{warning::AutoIncrementError, warning::AutoIncrementError}));
  EXPECT_EQ(warnings_.raised()[0].errorCode, 40);
  EXPECT_EQ(response_, RequestCancelled);
  // The five seeded jobs and the stray one: neither attempt left a record behind.
  EXPECT_EQ(jobCount(), 6);
}

TEST_F(JobForm, ADeleteRequestAsksAndDeletesWithoutShowingTheForm) {
  warnings_.answer(warning::ConfirmDelete, button::OK);
  openForm(DeleteRecord, "J400");
  EXPECT_TRUE(driver_.finished());
  EXPECT_EQ(warnings_.numbers(), (std::vector<int>{warning::ConfirmDelete}));
  EXPECT_EQ(response_, RequestCompleted);
  // storedJob gives a blank record when the fetch fails, so an empty ID means the job is gone.
  EXPECT_EQ(storedJob("J400").JobID.str(), "");
}

}  // namespace
}  // namespace vlt::ui::demo

namespace vlt::ui::demo {
namespace {

// A form whose save runs inside a transaction of the procedure's own, which
// also stores a customer: the first OK fails after both were written, the
// second completes.
class CompletionForm : public JobForm {
 protected:
  // failNext is captured by reference and is read on each OK, long after this method has returned,
  // so the caller's variable must live until the procedure ends.
  void openCompleting(bool& failNext) {
    must(driver_.start([this, &failNext] {
      openJobTables();
      JCH.JobID = "J100";
      ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      GLOBALREQUEST() = ChangeRecord;
      FormWindow form("Completing a Job", JCHeader);
      form.entry(JCH.JobName, "@s50").setUse("?JCH:JobName");
      form.button("OK").setDefault();
      form.button("Cancel");
      // The form hands over its own save as a callable. The customer is inserted first and the job
      // saved second, so a false return after both must undo two writes, not one. A false return
      // also tells the form to stay open.
      form.saveWithin([&failNext](const std::function<bool()>& save) {
        data::Transaction transaction(std::chrono::seconds(5), {&JCHeader, &ARCust});
        if (transaction.begin() != 0) return false;
        ARCust.clear();
        ARC.CustomerID = 777;
        ARC.CustomerName = "Booked With The Job";
        if (ARCust.insert() != 0 || !save()) return false;
        if (failNext) {
          failNext = false;
          return false;  // the guard rolls back the customer and the job
        }
        return transaction.commit() == 0;
      });
      while (auto event = form.accept()) {
      }
      response_ = GLOBALRESPONSE();
    }));
  }
  // Looks for the customer from the test's thread, outside the form's session, so it sees what was
  // really stored. The ID must match the one inserted in openCompleting.
  static bool customerStored() {
    EXPECT_EQ(ARCust.ensureOpen(), 0);
    ARCust.clear();
    ARC.CustomerID = 777;
    return ARCust.fetch(ARCustFile::KEYCUSTOMERID) == 0;
  }
};

TEST_F(CompletionForm, AFailedCompletionKeepsTheFormOpenWithNothingStoredAndTheNextOKStoresAllOnce) {
  bool failNext = true;
  openCompleting(failNext);
  must(driver_.type("?JCH:JobName", "Booked"));
  must(driver_.press("OK"));
  EXPECT_EQ(driver_.top()->title, "Completing a Job");
  EXPECT_EQ(storedJob("J100").JobName.str(), "Main Street Bank");
  // Had the customer survived the first attempt, the second OK would insert 777 again.
  EXPECT_FALSE(customerStored());

  must(driver_.press("OK"));
  // response_ is set after the form's loop ends, so the procedure must have finished before it is
  // read.
  must(driver_.wait());
  EXPECT_EQ(response_, RequestCompleted);
  EXPECT_EQ(storedJob("J100").JobName.str(), "Booked");
  EXPECT_TRUE(customerStored());
  EXPECT_EQ(jobCount(), 5);
}

// A form shown for a delete: read-only, its question asked over it; a
// removal that fails keeps the form open and its OK asks again.
TEST_F(JobForm, AFormShownForADeleteStaysOpenWhenTheRemovalFailsAndItsOKAsksAgain) {
  int removals = 0;
  warnings_.answer(warning::ConfirmDelete, button::OK);
  must(driver_.start([this, &removals] {
    openJobTables();
    JCH.JobID = "J400";
    ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    GLOBALREQUEST() = DeleteRecord;
    FormWindow form("Deleting a Job", JCHeader);
    form.entry(JCH.JobName, "@s50").setUse("?JCH:JobName");
    form.button("OK");
    form.button("Cancel");
    // The first call makes removals 1, and 1 > 1 is false, so remove is not even tried. The second
    // makes it 2 and the job is really removed.
    form.showOnDelete().deleteWith([&removals] { return ++removals > 1 && JCHeader.remove() == 0; });
    while (auto event = form.accept()) {
    }
    response_ = GLOBALRESPONSE();
  }));
  EXPECT_EQ(driver_.top()->title, "Deleting a Job");
  EXPECT_TRUE(must(driver_.control("?JCH:JobName")).readOnly);
  // The question was answered OK as soon as the form opened, so one removal has already failed
  // before any button is pressed.
  EXPECT_EQ(removals, 1);
  EXPECT_EQ(storedJob("J400").JobID.str(), "J400");
  must(driver_.press("OK"));
  must(driver_.wait());
  EXPECT_EQ(warnings_.numbers(), (std::vector<int>{warning::ConfirmDelete, warning::ConfirmDelete}));
  EXPECT_EQ(response_, RequestCompleted);
  EXPECT_EQ(storedJob("J400").JobID.str(), "");
}

}  // namespace
}  // namespace vlt::ui::demo
