// A new job's ID belongs to the job form adding it: an ID another session
// claims is passed over when one is offered and refused when typed, a
// command that writes rows fixes the form's own ID first, and a Cancel
// leaves the rows under the other session's ID.
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/error.h"

#include "jobs/job_form.h"
#include "jobs_fixture.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;
namespace ui = vlt::ui;

class JobFormClaim : public JobsCompany {
 protected:
  void openNewJob() {
    must(driver_->start([] {
      ui::GLOBALREQUEST() = ui::InsertRecord;
      UpdateJCHeader();
    }));
  }
  // The test's own thread is another user session of the same company.
  static int claimHere(const char* id) {
    EXPECT_EQ(JCHeader.ensureOpen(), 0);
    JCHeader.clear();
    JCH.JobID = id;
    return JCHeader.holdKey(JCHeaderFile::KEYJOBID);
  }
};

TEST_F(JobFormClaim, AnIDAnotherSessionIsAddingIsPassedOverAndRefusedAndTheFormsOwnIsFixedBeforeRowsAreWritten) {
  ASSERT_EQ(claimHere("100100"), 0);  // the company's next ID
  addJobRows("100100");
  const auto before = ownedRows();

  openNewJob();
  ASSERT_EQ(title(), "Adding a Job  (New)");
  EXPECT_EQ(text("?JCH:JobID"), "100101");
  EXPECT_EQ(companyRecord().NextJobID.str(), "100102");

  must(driver_->type("?JCH:JobID", "100100"));
  ASSERT_EQ(title(), "Duplicate Job Number Entered");
  EXPECT_EQ(must(driver_->control("?Text")).text,
            "Job 100100 is being added by another user.  Please enter another number.");
  must(driver_->answer("OK"));
  EXPECT_EQ(text("?JCH:JobID"), "");
  EXPECT_TRUE(control("?JCH:JobID").enabled);
  // Given up with the field: this session may claim the offered ID now.
  EXPECT_EQ(claimHere("100101"), 0);
  ASSERT_EQ(JCHeader.releaseKey(JCHeaderFile::KEYJOBID), 0);

  // Managers writes rows under the ID at once: the ID is fixed (and claimed)
  // before anything else, the user's right to the employees' window included.
  must(driver_->type("?JCH:JobID", "100101"));
  must(driver_->press("?Managers"));
  ASSERT_EQ(title(), "Insufficient Access Level");
  must(driver_->answer("OK"));
  EXPECT_FALSE(control("?JCH:JobID").enabled);
  EXPECT_EQ(claimHere("100101"), vlt::err::RecordHeld);

  finish("?Cancel");
  EXPECT_EQ(ownedRows(), before);  // the other session's rows are untouched
  EXPECT_EQ(claimHere("100101"), 0);  // the form's claim ended with it
  ASSERT_EQ(JCHeader.releaseKey(JCHeaderFile::KEYJOBID), 0);
  JCHeader.clear();
  JCH.JobID = "100100";
  EXPECT_EQ(JCHeader.releaseKey(JCHeaderFile::KEYJOBID), 0);
}

}  // namespace
}  // namespace vltjc::test
