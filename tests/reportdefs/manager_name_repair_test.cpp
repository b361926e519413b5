// Mending an analysis definition that keeps a manager's name without the
// employee number, in the record read, never in the store.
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
  // With the default managerId of 0 this is the record to be mended: a name without its number.
  // SuperintendentID also stays 0 from the value initialisation, whatever name is given.
  static JCLimitsRecord withManagers(const std::string& manager, const std::string& superintendent,
                                     std::int32_t managerId = 0) {
    JCLimitsRecord d{};
    d.ManagerName = manager;
    d.ManagerID = managerId;
    d.SuperintendentName = superintendent;
    return d;
  }
};

TEST_F(ManagerRepair, NamesGetTheirNumbersAndUnknownNamesBecomeAll) {
  addEmployee(7, "Pat Doe", true, false);
  addEmployee(9, "Sam Roe", false, true);
  addEmployee(12, "Pat Doe", true, false);  // the same name again: the later one counts
  // Each case pairs a record with what it must hold afterwards; changed is the value returned on
  // success, not a sign of failure. The last case keeps number 7 although employee 7 is stored
  // here under another name: a definition that has its number is not looked up by name.
  const struct {
    JCLimitsRecord given;
    bool changed;
    std::string manager;
    std::int32_t managerId;
    std::string superintendent;
    std::int32_t superintendentId;
  } cases[] = {
      {withManagers("Pat Doe", "Sam Roe"), true, "Pat Doe", 12, "Sam Roe", 9},
      {withManagers("Left Company", "All"), true, "All", 0, "All", 0},
      {withManagers("All", "All"), false, "All", 0, "All", 0},
      // Blank limits nothing, as "All" does; the forms show it as "All".
      {withManagers("", ""), false, "", 0, "", 0},
      {withManagers("Renamed Since", "All", 7), false, "Renamed Since", 7, "All", 0},
  };
  for (const auto& c : cases) {
    // Mending writes into the record it is given, so each case works on a copy and the given name
    // is still there for the failure message.
    JCLimitsRecord d = c.given;
    const vlt::Result<bool> mended = mendManagerNames(d);
    ASSERT_TRUE(mended) << mended.error().message;
    EXPECT_EQ(*mended, c.changed) << c.given.ManagerName.str();
    EXPECT_EQ(d.ManagerName.str(), c.manager);
    EXPECT_EQ(d.ManagerID, c.managerId);
    EXPECT_EQ(d.SuperintendentName.str(), c.superintendent);
    EXPECT_EQ(d.SuperintendentID, c.superintendentId);
  }
}

TEST_F(ManagerRepair, AnUnreadableEmployeeTableLeavesTheLimitAndSaysSo) {
  JCLimitsRecord d = withManagers("Pat Doe", "All");
  // The table must not be held open while another process renames it, and the next read has to
  // open it again. When it is not open the expression yields 0 and the check passes.
  ASSERT_EQ(PREmp.isOpen() ? PREmp.close() : 0, 0);
  const std::string store = vlt::data::Company(company_.folder()).storePath().string();
  // Renaming the table through the sqlite3 command line tool makes it unreadable under its usual
  // name while the rest of the company stays as it was.
  const vlt::Result<vlt::ProgramRun> dropped =
      vlt::runProgram({"sqlite3", "-batch", store, "ALTER TABLE PREmp RENAME TO PREmpGone"});
  ASSERT_TRUE(dropped && dropped->exitCode == 0);

  // A failed read must not look like an unknown name. That would turn "Pat Doe" into "All" and
  // widen the report to every manager, so an error comes back and the record stays unchanged.
  const vlt::Result<bool> mended = mendManagerNames(d);
  ASSERT_FALSE(mended);
  EXPECT_NE(mended.error().message.find("PREmp"), std::string::npos);
  EXPECT_EQ(d.ManagerName.str(), "Pat Doe") << "the limit is kept";
}

}  // namespace
}  // namespace vltjc::testing
