// A new job that is not kept leaves no row of its ID behind, in one
// transaction, and never touches another job's rows or a stored job's.
#include "jobs/job_rows.h"

#include <gtest/gtest.h>

#include "jobs_fixture.h"
#include "platform/data/tables/po.h"
#include "platform/data/transaction.h"
#include "platform/ui/message.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;

class JobRows : public JobsCompany {
 protected:
  JobRows() {
    addJobRows("J10001");
    before_ = ownedRows();
    addJobRows("100100");
  }
  std::map<std::string, std::int64_t> before_;
};

TEST_F(JobRows, UndoRemovesEveryRowOfTheIDAndNoOtherJobsRows) {
  ASSERT_NE(ownedRows(), before_);
  UndoNewJob result = UndoNewJob::Failed;
  inSession([&] { result = undoNewJob("100100"); });
  EXPECT_EQ(result, UndoNewJob::Removed);
  EXPECT_EQ(ownedRows(), before_);
}

TEST_F(JobRows, AStoredJobKeepsItsRows) {
  addJob([](JCHeaderRecord& j) { j.JobID = "100100"; });
  const auto all = ownedRows();
  UndoNewJob result = UndoNewJob::Removed;
  inSession([&] { result = undoNewJob("100100"); });
  EXPECT_EQ(result, UndoNewJob::StoredJobKept);
  EXPECT_EQ(ownedRows(), all);
}

TEST_F(JobRows, AFailedDeleteRemovesNothingAndSaysWhichTable) {
  const auto all = ownedRows();
  UndoNewJob result = UndoNewJob::Removed;
  must(driver_->start([&] {
    // The attachments table cannot be written: the walk meets it late, after
    // the budget lines, change orders, phases and notes have gone.
    ASSERT_EQ(Images.close(), 0);
    ASSERT_EQ(Images.open(vlt::data::kReadOnly), 0);
    result = undoNewJob("100100");
    ASSERT_EQ(Images.close(), 0);
  }));
  ASSERT_EQ(driver_->top()->kind, "message");
  EXPECT_TRUE(must(driver_->control("?Text")).text.ends_with(" Deleting Images"));
  must(driver_->answer("OK"));
  must(driver_->wait());
  EXPECT_EQ(result, UndoNewJob::Failed);
  EXPECT_EQ(ownedRows(), all);
}

TEST_F(JobRows, APurchaseOrderNamingTheIDIsFound) {
  EXPECT_FALSE(purchaseOrderNamesJob("100100"));
  ASSERT_EQ(PODetail.ensureOpen(), 0);
  PODetail.clear();
  POD.JobID = "100100";
  ASSERT_EQ(PODetail.insert(), 0);
  EXPECT_TRUE(purchaseOrderNamesJob("100100"));
  EXPECT_FALSE(purchaseOrderNamesJob("10010"));
}

}  // namespace
}  // namespace vltjc::test
