// Deleting jobs under the ledger and billing rules, in one transaction, and
// marking tagged jobs inactive.
#include "jobs/job_deletion.h"

#include <gtest/gtest.h>

#include "jobs/job_form.h"
#include "jobs/jobs_module.h"
#include "jobs_fixture.h"
#include "platform/data/tables/jc_schedule.h"
#include "platform/suite/attachment_store.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/warnings.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::operator""_d;
using vlt::testing::must;

class JobDeletionTest : public JobsCompany {
 protected:
  // Gives back the new job's RecordID, which is what the tag queue holds. The tests name jobs by
  // ID, but tagging needs this number.
  static std::uint32_t addPlainJob(const std::string& id, std::uint8_t closed = 0, std::uint8_t active = 1) {
    addJob([&](JCHeaderRecord& j) {
      j.JobID = id;
      j.JobName = "Job " + id;
      j.Closed = closed;
      j.Active = active;
    });
    return storedJob(id).RecordID;
  }
  // What is open on a billing is the amount less what was paid, and separately the retention less
  // the retention paid. The two pairs are set apart so that a test can leave one open and settle
  // the other.
  static void addBilling(const std::string& job, const char* type, vlt::Decimal amount, vlt::Decimal paid,
                         vlt::Decimal retention, vlt::Decimal retentionPaid) {
    ASSERT_EQ(ARInv.ensureOpen(), 0);
    ARInv.clear();
    ARI.JobID = job;
    ARI.InvoiceNo = "INV-" + job;
    ARI.InvoiceType = type;
    ARI.InvoiceAmount = amount;
    ARI.AmountPaid = paid;
    ARI.Retention = retention;
    ARI.RetentionPaid = retentionPaid;
    ASSERT_EQ(ARInv.insert(), 0);
  }
  // A payroll line with nothing but the job's ID is enough to count as a ledger row of that job.
  static void addPayrollLine(const std::string& job) {
    ASSERT_EQ(PRDETAIL.ensureOpen(), 0);
    PRDETAIL.clear();
    PRDET.JobID = job;
    ASSERT_EQ(PRDETAIL.insert(), 0);
  }
  DeletionTest test(const std::string& id) {
    DeletionTest result = DeletionTest::Deletable;
    inSession([&] { result = testJobDeletion(storedJob(id)); });
    return result;
  }
  // Runs the tagged deletion in the session with these record IDs tagged,
  // answers Yes, and gives back every message shown after it, in order.
  std::vector<std::string> deleteTagged(const std::vector<std::uint32_t>& tagged) {
    // The tags are filled, used and copied out inside one session run. The lambda holds references
    // to the arguments and the fixture, so the wait below must come before this method returns.
    must(driver_->start([&] {
      for (const std::uint32_t id : tagged) vlt::suite::TAGQUE().add(id);
      deleteTaggedJobs();
      tagsLeft_ = vlt::suite::TAGQUE().ids();
    }));
    must(driver_->answer("&Yes"));
    std::vector<std::string> shown;
    // Each message holds the session until it is answered. Looping until the session has finished
    // collects however many there are, so an unexpected one appears in the result and does not
    // leave the test hanging.
    while (!driver_->finished()) {
      shown.push_back(must(driver_->control("?Text")).text);
      must(driver_->answer("OK"));
    }
    must(driver_->wait());
    return shown;
  }
  std::vector<std::int64_t> tagsLeft_;
};

TEST_F(JobDeletionTest, TheLedgerBlocksAnOpenJobAndOpenBillingsAClosedOne) {
  addPlainJob("OPEN1");
  addPayrollLine("OPEN1");
  addPlainJob("CLOSED1", 1);
  addPayrollLine("CLOSED1");  // looked at only while the job is open
  addPlainJob("PROG1", 1);
  // A billing of type "P" with 500 unpaid does not hold back the deletion, while the "R" billing
  // below is held back by its retention alone.
  addBilling("PROG1", "P", 500_d, 0_d, 0_d, 0_d);
  addPlainJob("RET1", 1);
  // The amount is paid in full, 1000 less 1000, but of the retention 100 less 40 leaves 60 open.
  // PAID1 differs only in that its retention is paid too, and it can be deleted.
  addBilling("RET1", "R", 1000_d, 1000_d, 100_d, 40_d);
  addPlainJob("PAID1", 1);
  addBilling("PAID1", "R", 1000_d, 1000_d, 100_d, 100_d);

  const struct {
    const char* job;
    DeletionTest expected;
  } cases[] = {{"OPEN1", DeletionTest::LedgerRows},      {"CLOSED1", DeletionTest::Deletable},
               {"PROG1", DeletionTest::Deletable},       {"RET1", DeletionTest::OpenBillings},
               {"PAID1", DeletionTest::Deletable}};
  for (const auto& c : cases) EXPECT_EQ(test(c.job), c.expected) << c.job;

  std::vector<OpenBilling> open;
  // The test fills the module's queue of open billings as it goes, so the queue is read in the
  // same session run.
  inSession([&] {
    (void)testJobDeletion(storedJob("RET1"));
    // The queue's entries are numbered from 1, so the last one is at records() itself.
    for (std::size_t i = 1; i <= jobsModule().OpenBillingsQ.records(); ++i)
      open.push_back(*jobsModule().OpenBillingsQ.get(i));
  });
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].OBQInvoiceNo.str(), "INV-RET1");
  EXPECT_EQ(open[0].OBQOpenAmount.value(), 0_d);
  EXPECT_EQ(open[0].OBQOpenRetention.value(), 60_d);
}

class OneJobDeletion : public JobDeletionTest {
 protected:
  OneJobDeletion() {
    addPlainJob("J10001");
    addJobRows("J10001");
    // Counted between the two jobs, while only J10001 has rows. Once 100100 is deleted the counts
    // must be these again, which shows both that its rows went and that those of J10001 stayed.
    before_ = ownedRows();
    addPlainJob("100100");
    addJobRows("100100");
    keptCopy_ = storedCopyOf("J10001");
    deletedCopy_ = storedCopyOf("100100");
  }
  // The store's copy of the job's attachment, found through its row.
  static std::filesystem::path storedCopyOf(const std::string& job) {
    EXPECT_EQ(Images.ensureOpen(), 0);
    Images.clear();
    IMG.Type = "JCHeader";
    IMG.StringID = job;
    EXPECT_EQ(Images.setFrom(ImagesFile::KEYTYPESTRINGID), 0);
    EXPECT_EQ(Images.next(), 0);
    const std::optional<std::filesystem::path> copy = vlt::suite::storedCopy(IMG);
    EXPECT_TRUE(copy.has_value()) << job;
    return copy.value_or(std::filesystem::path());
  }
  std::map<std::string, std::int64_t> before_;
  std::filesystem::path keptCopy_;
  std::filesystem::path deletedCopy_;
};

TEST_F(OneJobDeletion, RemovesTheJobEveryRowOfItAndWritesTheAuditRow) {
  const std::int64_t auditRows = rows(USERLOG);
  JobDeletionResult result;
  inSession([&] { result = deleteJob("100100"); });
  EXPECT_EQ(result.outcome, JobDeletion::Deleted);
  EXPECT_EQ(storedJob("100100").RecordID, 0u);
  EXPECT_EQ(ownedRows(), before_);
  EXPECT_EQ(storedJob("J10001").JobID.str(), "J10001");
  // The deleted job's stored attachment goes with it; the user's own file stays.
  EXPECT_FALSE(std::filesystem::exists(deletedCopy_));
  EXPECT_TRUE(std::filesystem::exists(company_.folder() / "plan-100100.pdf"));
  EXPECT_TRUE(std::filesystem::exists(keptCopy_));
  ASSERT_EQ(rows(USERLOG), auditRows + 1);
  ASSERT_EQ(USERLOG.setFileOrder(), 0);
  // Runs past the last audit row, and previous then steps back onto it. In file order that is the
  // row written last, the one for this deletion.
  while (USERLOG.next() == 0) {
  }
  ASSERT_EQ(USERLOG.previous(), 0);
  EXPECT_EQ(USL.Description.str(), "Deleted job (100100) Job 100100");
  EXPECT_EQ(USL.Area.str(), "JC Job Setup");
}

// A rate names its line by the line's RecordID alone: one left behind would
// be the rate of the line a job typed with the same ID gets again.
TEST_F(OneJobDeletion, PieceworkRatesGoWithTheJobAndStayGoneWhenItsIDComesBack) {
  // A rate's key begins with the job's ID filled with blanks to ten characters. Comparing the
  // filled ID keeps jobs apart whose IDs start alike: "1001" would not match the rates of
  // "100100".
  const auto ratesOf = [](const std::string& job) {
    int found = 0;
    JCPiece.clear();
    JCPW.RecordID = vlt::left(job, 10);
    if (JCPiece.setFrom(JCPieceFile::KEYRECORDID) == 0)
      while (JCPiece.next() == 0 && JCPW.RecordID.str().starts_with(vlt::left(job, 10))) ++found;
    return found;
  };
  ASSERT_EQ(ratesOf("100100"), 1);
  JobDeletionResult result;
  inSession([&] { result = deleteJob("100100"); });
  ASSERT_EQ(result.outcome, JobDeletion::Deleted);
  EXPECT_EQ(ratesOf("100100"), 0);
  EXPECT_EQ(ratesOf("J10001"), 1);
  addPlainJob("100100");
  JCCost.clear();
  JCC.JobID = "100100";
  JCC.CostCode = "0100";
  JCC.CostType = "L";
  // Builds the very key the deleted job's line had: the ID in ten characters, the cost code in
  // ten, then the type. A rate left under it would now belong to this new line.
  JCC.RecordID = vlt::left("100100", 10) + "0100      L";
  ASSERT_EQ(JCCost.insert(), 0);
  EXPECT_EQ(ratesOf("100100"), 0);
}

TEST_F(OneJobDeletion, AFailureMidWayLeavesJobAndRowsWhole) {
  const auto all = ownedRows();
  JobDeletionResult result;
  must(driver_->start([&] {
    // The attachments table cannot be written; the job record and most of
    // its rows are gone by the time the removal reaches it.
    ASSERT_EQ(Images.close(), 0);
    ASSERT_EQ(Images.open(vlt::data::kReadOnly), 0);
    result = deleteJob("100100");
    ASSERT_EQ(Images.close(), 0);
  }));
  // The message is up while deleteJob is still running, so the outcome can be read only after it
  // is answered and the session has ended.
  EXPECT_TRUE(must(driver_->control("?Text")).text.ends_with(" Deleting Images"));
  must(driver_->answer("OK"));
  must(driver_->wait());
  EXPECT_EQ(result.outcome, JobDeletion::Failed);
  EXPECT_EQ(storedJob("100100").JobID.str(), "100100");
  EXPECT_EQ(ownedRows(), all);
  EXPECT_TRUE(std::filesystem::exists(deletedCopy_));  // the rolled-back rows keep their copies
}

// Here the attachment rows are already removed inside the transaction when the failure comes, and
// the rollback restores them. The stored files cannot be rolled back, so they may be deleted only
// after the transaction has held.
TEST_F(OneJobDeletion, ARollbackAfterTheAttachmentRowsWentKeepsTheirCopies) {
  const auto all = ownedRows();
  JobDeletionResult result;
  must(driver_->start([&] {
    // The activities go after the attachment rows: the removal fails there.
    ASSERT_EQ(JCAct.close(), 0);
    ASSERT_EQ(JCAct.open(vlt::data::kReadOnly), 0);
    result = deleteJob("100100");
    ASSERT_EQ(JCAct.close(), 0);
  }));
  EXPECT_TRUE(must(driver_->control("?Text")).text.ends_with(" Deleting JCAct"));
  must(driver_->answer("OK"));
  must(driver_->wait());
  EXPECT_EQ(result.outcome, JobDeletion::Failed);
  EXPECT_EQ(ownedRows(), all);
  EXPECT_TRUE(std::filesystem::exists(deletedCopy_));
}

TEST_F(OneJobDeletion, TheJobFormsDeleteTakesTheRowsAndKeepsTheLedgerRule) {
  namespace ui = vlt::ui;
  // The form's own delete question is answered in advance, so the only message the test has to
  // deal with is the refusal.
  warnings_.answer(ui::warning::ConfirmDelete, ui::button::OK);
  int response = 0;
  // Does not wait for the session, because the refused job leaves a message to be answered first.
  // The response is taken in the session right after the form returns.
  const auto formDelete = [this, &response](const char* job) {
    must(driver_->start([&response, job] {
      ASSERT_EQ(JCHeader.ensureOpen(), 0);
      JCH.JobID = job;
      ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      ui::GLOBALREQUEST() = ui::DeleteRecord;
      UpdateJCHeader();
      response = ui::GLOBALRESPONSE();
    }));
  };
  addPayrollLine("J10001");
  formDelete("J10001");
  // The first 48 characters reach just into "Before". They include the two blanks after "time.",
  // where the message for tagged jobs has one.
  EXPECT_EQ(must(driver_->control("?Text")).text.substr(0, 48), "Job J10001 cannot be deleted at this time.  Befo");
  must(driver_->answer("OK"));
  must(driver_->wait());
  EXPECT_EQ(response, ui::RequestCancelled);
  EXPECT_EQ(storedJob("J10001").JobID.str(), "J10001");

  formDelete("100100");
  must(driver_->wait());
  EXPECT_EQ(response, ui::RequestCompleted);
  EXPECT_EQ(storedJob("100100").RecordID, 0u);
  EXPECT_EQ(ownedRows(), before_);
}

TEST_F(JobDeletionTest, DeleteTaggedSkipsBlockedJobsAndKeepsTheirTags) {
  const std::uint32_t a = addPlainJob("A1");
  const std::uint32_t b = addPlainJob("B1");
  const std::uint32_t c = addPlainJob("C1");
  addPayrollLine("B1");
  // The blocked job stands between two that can go, so C1 is deleted only if the run continues
  // after the refusal of B1.
  const std::vector<std::string> shown = deleteTagged({a, b, c});
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "Job B1 cannot be deleted at this time. Before\na job can be deleted, it must first be closed "
                      "using\nthe 'Close Jobs' option from the Job Costing menu.");
  EXPECT_EQ(shown[1], "Jobs successfully deleted.");
  EXPECT_EQ(tagsLeft_, std::vector<std::int64_t>{b});
  EXPECT_EQ(storedJob("A1").RecordID, 0u);
  EXPECT_EQ(storedJob("C1").RecordID, 0u);
  EXPECT_EQ(storedJob("B1").JobID.str(), "B1");
}

TEST_F(JobDeletionTest, OneBlockedJobIsReportedAsNoneDeleted) {
  const std::uint32_t r = addPlainJob("R1", 1);
  // The job is closed, so the ledger is not what stops it: 100 less 50 paid leaves 50 open on the
  // billing.
  addBilling("R1", "R", 100_d, 50_d, 0_d, 0_d);
  const std::vector<std::string> shown = deleteTagged({r});
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(shown[0].starts_with("It has been determined that open and/or unposted \nA/R billings still exist for "
                                   "Job R1."));
  // The closing message depends on whether any job went. With the only tagged job blocked it says
  // none did, and the tag stays for another try.
  EXPECT_EQ(shown[1], "No jobs were successfully deleted.");
  EXPECT_EQ(tagsLeft_, std::vector<std::int64_t>{r});
}

TEST_F(JobDeletionTest, InactivationLeavesClosedJobsAndEmptiesTheTags) {
  const std::uint32_t open = addPlainJob("OPEN1");
  const std::uint32_t closed = addPlainJob("CLOSED1", 1, 1);
  // Starts at a number the run cannot produce, so the zero expected below must have been read from
  // the queue.
  std::size_t tags = 99;
  must(driver_->start([&] {
    vlt::suite::TAGQUE().add(open);
    vlt::suite::TAGQUE().add(closed);
    markTaggedInactive();
    tags = vlt::suite::TAGQUE().count();
  }));
  // The question counts all tagged jobs, the closed one included, although that job is then passed
  // over and keeps its Active mark. Its tag is cleared all the same, unlike the tag of a job whose
  // deletion is blocked.
  EXPECT_EQ(must(driver_->control("?Text")).text, "Are you sure you want to mark the 2 tagged jobs\nas inactive?");
  must(driver_->answer("&Yes"));
  EXPECT_EQ(must(driver_->control("?Text")).text, "Tagged jobs have been successfully marked inactive.");
  must(driver_->answer("OK"));
  must(driver_->wait());
  EXPECT_EQ(tags, 0u);
  EXPECT_EQ(storedJob("OPEN1").Active, 0);
  EXPECT_EQ(storedJob("CLOSED1").Active, 1);
}

}  // namespace
}  // namespace vltjc::test
