// The burden cost types moved out of the byte the group include/exclude
// choice keeps: a company whose JCLimits table predates the field gets each
// burden report's stored set copied once, and nothing else.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/company.h"
#include "platform/data/file.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/program.h"
#include "reportdefs_fixture.h"
#include "support/builders.h"
#include "support/saved_definitions.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;

class BurdenField : public ReportDefsTest {
 protected:
  static std::uint32_t stored(char letter, std::uint8_t shared, std::uint8_t burden = 0) {
    return vlt::test::aDefinition()
        .with(&JCLimitsRecord::ANALYSISTYPE, static_cast<std::uint8_t>(letter))
        .with(&JCLimitsRecord::GJOURNAL, shared)
        .with(&JCLimitsRecord::BurdenCostTypes, burden)
        .insert()
        .LimitID;
  }
  // The table as a company made before the field existed holds it.
  void dropField() {
    ASSERT_EQ(JCLimits.isOpen() ? JCLimits.close() : 0, 0);
    const std::string store = vlt::data::Company(company_.folder()).storePath().string();
    const vlt::Result<vlt::ProgramRun> dropped =
        vlt::runProgram({"sqlite3", "-batch", store, "ALTER TABLE JCLimits DROP COLUMN BurdenCostTypes"});
    ASSERT_TRUE(dropped && dropped->exitCode == 0);
  }
};

TEST_F(BurdenField, AnOlderTableGainsTheFieldWithTheBurdenReportsSetsCopiedOnce) {
  const std::uint32_t revised = stored('K', 5);
  const std::uint32_t revisedNone = stored('K', 0);
  const std::uint32_t status = stored('L', 63);
  const std::uint32_t position = stored('F', 1);  // "Exclude the Following Groups" only
  dropField();

  struct Case {
    std::uint32_t limitId;
    int burden, shared;
  };
  for (const Case& c : {Case{revised, 5, 5}, Case{revisedNone, 0, 0}, Case{status, 63, 63}, Case{position, 0, 1}}) {
    const JCLimitsRecord d = vlt::test::storedDefinition(c.limitId);
    EXPECT_EQ(d.BurdenCostTypes, c.burden) << c.limitId;
    EXPECT_EQ(d.GJOURNAL, c.shared) << "the group choice is kept, " << c.limitId;
  }

  // Once the table has the field, the two settings no longer follow each other.
  vlt::data::File<JCLimitsTable> writer(JCLimits.name());
  ASSERT_EQ(writer.open(), 0);
  writer.record.LimitID = revised;
  ASSERT_EQ(writer.fetch(JCLimits.KEYLIMITID), 0);
  writer.record.BurdenCostTypes = 2;
  ASSERT_EQ(writer.update(), 0);
  ASSERT_EQ(writer.close(), 0);
  EXPECT_EQ(vlt::test::storedDefinition(revised).BurdenCostTypes, 2);
  EXPECT_EQ(vlt::test::storedDefinition(revised).GJOURNAL, 5);
}

TEST_F(BurdenField, ANewTableLeavesTheTwoSettingsApart) {
  const JCLimitsRecord d = vlt::test::storedDefinition(stored('K', 1, 6));
  EXPECT_EQ(d.GJOURNAL, 1);
  EXPECT_EQ(d.BurdenCostTypes, 6);
}

}  // namespace
}  // namespace vltjc::testing
