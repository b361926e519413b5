// The error manager: procedure names per thread, and table failures reaching it.
#include <gtest/gtest.h>

#include <thread>

#include "frame/frame.h"
#include "frame_support.h"
#include "platform/data/tables/jc.h"
#include "platform/suite/error_manager.h"
#include "support/temp_company.h"

namespace vltjc {
namespace {

using test::FrameTest;
using vlt::suite::ErrorManager;

// Names behave like a stack for each thread: clearing uncovers the name set before it. The other
// thread starts with none, and its own set and clear leave this thread's two names alone.
TEST(ErrorManager, ProcedureNamesNestAndBelongToTheirThread) {
  ErrorManager errors;
  errors.setProcedureName("BrowseJCHeader");
  errors.setProcedureName("UpdateJCHeader");
  // Starts as "unset" so that the empty string found later must have come from the other thread.
  std::string seenElsewhere = "unset";
  std::thread other([&] {
    seenElsewhere = errors.procedureName();
    errors.setProcedureName("PrintCostvsBudget");
    errors.clearProcedureName();
  });
  other.join();
  EXPECT_EQ(seenElsewhere, "");
  EXPECT_EQ(errors.procedureName(), "UpdateJCHeader");
  errors.clearProcedureName();
  EXPECT_EQ(errors.procedureName(), "BrowseJCHeader");
  errors.clearProcedureName();
  EXPECT_EQ(errors.procedureName(), "");
  errors.clearProcedureName();  // one clear too many changes nothing
  EXPECT_EQ(errors.procedureName(), "");
}

// The table is never told about the caller's manager; its failure gets there through GlobalErrors,
// together with the procedure name that was running at the time.
TEST_F(FrameTest, ATablesFailureReachesTheManagerGlobalErrorsPointsAt) {
  vlt::test::TempCompany company({&vlt::tables::JCCostTable::def()});
  ErrorManager callers;
  LoadedLibrary library({{}, folder_.path(), {}}, &callers);
  ProcedureName running("UpdateJCCost");

  ASSERT_EQ(vlt::tables::JCCost.open(), 0);
  // No record has this ID in the newly made table, so the fetch ends with code 35.
  vlt::tables::JCC.RecordID = "NOSUCHLINE";
  EXPECT_EQ(vlt::tables::JCCost.fetch(vlt::tables::JCCost.KEYRECORDID), 35);
  const vlt::suite::TableError error = GlobalErrors()->lastTableError();
  EXPECT_EQ(GlobalErrors(), &callers);
  EXPECT_EQ(error.code, 35);
  EXPECT_EQ(error.text, "Record Not Found");
  EXPECT_EQ(error.file, "JCCost");
  EXPECT_EQ(error.procedure, "UpdateJCCost");
  (void)vlt::tables::JCCost.close();
}

// The name is set on the library's manager, and INIT then swaps in another one. The guard must
// clear the name where it set it, or "JCCALC" would stay behind.
TEST_F(FrameTest, AProcedureNameIsClearedWhereItWasSetWhenInitAdoptsAnotherManager) {
  libraryLoad({{}, folder_.path(), {}});
  ErrorManager callers;
  {
    ProcedureName running("JCCALC");
    INIT(&callers, nullptr);
    EXPECT_EQ(libraryErrorManager().procedureName(), "JCCALC");
    EXPECT_EQ(callers.procedureName(), "");
  }
  EXPECT_EQ(libraryErrorManager().procedureName(), "");
}

}  // namespace
}  // namespace vltjc
