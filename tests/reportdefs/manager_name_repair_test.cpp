// Mending analysis definitions that keep a manager's name without the
// employee number.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/company.h"
#include "platform/runtime/program.h"
#include "reportdefs/manager_name_repair.h"
#include "reportdefs_fixture.h"
#include "support/builders.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;

class ManagerRepair : public ReportDefsTest {
 protected:
  static JCLimitsRecord withManagers(const std::string& manager, const std::string& superintendent,
                                     std::int32_t managerId = 0, const std::string& kind = "Analysis Report") {
    return vlt::test::aDefinition()
        .ofKind(kind)
        .with(&JCLimitsRecord::ManagerName, manager)
        .with(&JCLimitsRecord::ManagerID, managerId)
        .with(&JCLimitsRecord::SuperintendentName, superintendent)
        .insert();
  }
  static JCLimitsRecord stored(std::uint32_t limitId) {
    JCLimits.clear();
    JCL.LimitID = limitId;
    EXPECT_EQ(JCLimits.fetch(JCLimits.KEYLIMITID), 0);
    return JCL;
  }
};

TEST_F(ManagerRepair, NamesGetTheirNumbersAndUnknownNamesBecomeAll) {
  addEmployee(7, "Pat Doe", true, false);
  addEmployee(9, "Sam Roe", false, true);
  addEmployee(12, "Pat Doe", true, false);  // the same name again: the later one counts
  const JCLimitsRecord named = withManagers("Pat Doe", "Sam Roe");
  const JCLimitsRecord gone = withManagers("Left Company", "All");
  const JCLimitsRecord all = withManagers("All", "All");
  const JCLimitsRecord numbered = withManagers("Renamed Since", "All", 7);
  const JCLimitsRecord otherKind = withManagers("Left Company", "All", 0, "Change Order Listing");

  const vlt::Result<int> rewritten = repairAnalysisManagerNames();
  ASSERT_TRUE(rewritten) << rewritten.error().message;
  EXPECT_EQ(*rewritten, 2);

  const JCLimitsRecord n = stored(named.LimitID);
  EXPECT_EQ(n.ManagerID, 12);
  EXPECT_EQ(n.ManagerName, "Pat Doe");
  EXPECT_EQ(n.SuperintendentID, 9);
  const JCLimitsRecord g = stored(gone.LimitID);
  EXPECT_EQ(g.ManagerName, "All");
  EXPECT_EQ(g.ManagerID, 0);
  EXPECT_EQ(stored(all.LimitID).ManagerName, "All");
  EXPECT_EQ(stored(numbered.LimitID).ManagerName, "Renamed Since");
  EXPECT_EQ(stored(otherKind.LimitID).ManagerName, "Left Company");
  // Mended rows need nothing the next time.
  EXPECT_EQ(repairAnalysisManagerNames().value(), 0);
}

TEST_F(ManagerRepair, AnUnreadableEmployeeTableWritesNothing) {
  const JCLimitsRecord d = withManagers("Pat Doe", "All");
  ASSERT_EQ(PREmp.isOpen() ? PREmp.close() : 0, 0);
  const std::string store = vlt::data::Company(company_.folder()).storePath().string();
  const vlt::Result<vlt::ProgramRun> dropped =
      vlt::runProgram({"sqlite3", "-batch", store, "ALTER TABLE PREmp RENAME TO PREmpGone"});
  ASSERT_TRUE(dropped && dropped->exitCode == 0);

  const vlt::Result<int> rewritten = repairAnalysisManagerNames();
  ASSERT_FALSE(rewritten);
  EXPECT_NE(rewritten.error().message.find("PREmp"), std::string::npos);
  EXPECT_EQ(stored(d.LimitID).ManagerName, "Pat Doe") << "the limit is kept";
}

}  // namespace
}  // namespace vltjc::testing
