// The manager drop lists of the definition forms: who is offered, in which
// order, under which name, and what a stored employee no longer offered keeps.
#include <gtest/gtest.h>

#include "reportdefs/manager_choices.h"
#include "reportdefs_fixture.h"
#include "support/builders.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;

// Gives each test a company with every table in place, and a short way to store employees with
// just the fields the choices depend on.
class ManagerChoicesTest : public ReportDefsTest {
 protected:
  static void employee(std::uint16_t id, const char* name, std::uint8_t status, std::uint8_t manager,
                       std::uint8_t superintendent) {
    vlt::test::aRow(PREmp)
        .with(&PREmpRecord::EMPLOYEEID, id)
        .with(&PREmpRecord::FULLNAME, std::string(name))
        .with(&PREmpRecord::STATUS, status)
        .with(&PREmpRecord::PROJECTMANAGER, manager)
        .with(&PREmpRecord::SUPERINTENDENT, superintendent)
        .insert();
  }
};

TEST_F(ManagerChoicesTest, AllFirstThenActiveFlaggedEmployeesByNameCutToThirty) {
  // The three rows cover the ways into a list: employee 3 is active and only a manager, employee 4
  // is flagged but has status 0, employee 5 has both flags and so appears in both lists.
  employee(3, "Pat Manager", 1, 1, 0);
  employee(4, "Gone Manager", 0, 1, 0);
  employee(5, "Sam Super With A Name Longer Than Thirty", 1, 1, 1);
  vlt::test::ensureOpen(PREmp);
  const ManagerChoices choices = managerChoices();
  ASSERT_EQ(choices.managers.size(), 3u);
  EXPECT_EQ(choices.managers[0].name, "All");
  EXPECT_EQ(choices.managers[0].id, 0);
  EXPECT_EQ(choices.managers[1].name, "Pat Manager");
  // The stored name has more than thirty characters; the cut falls after the first letter of
  // "Than".
  EXPECT_EQ(choices.managers[2].name, "Sam Super With A Name Longer T");
  EXPECT_EQ(choices.managers[2].id, 5);
  // One leading entry plus employee 5, as employee 3 lacks the superintendent flag.
  ASSERT_EQ(choices.superintendents.size(), 2u);
  EXPECT_EQ(choices.superintendents[1].id, 5);

  // keepStoredManager changes the list it is given, so it works on a copy of the constant result.
  std::vector<ManagerChoice> managers = choices.managers;
  keepStoredManager(managers, 4, "Gone Manager");
  keepStoredManager(managers, 3, "Pat Manager");  // offered already
  keepStoredManager(managers, 0, "Nobody");       // no employee: "All"
  // Three calls add one entry, 3 + 1 = 4, and it goes at the end, not into its place by name.
  ASSERT_EQ(managers.size(), 4u);
  EXPECT_EQ(managers[3].name, "Gone Manager");
  EXPECT_EQ(managers[3].id, 4);
}

}  // namespace
}  // namespace vltjc::testing
