// Which users a run restricts to their employee's jobs, and the notice that
// tells them.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/error.h"
#include "platform/ui/driver.h"
#include "reportdefs/force_manager_notice.h"
#include "reportdefs/manager_restriction.h"
#include "reportdefs/reportdefs_fixture.h"
#include "support/driver.h"

namespace vltjc::testing {
namespace {

using vlt::testing::must;

// One user and one employee, with the decision expected from them. The employee fields are flags
// of the stored employee 21; the employee number is what the user's row points to.
struct RuleCase {
  const char* name;
  std::uint32_t employee;    // USR:EmployeeID
  char twelfth, thirteenth;  // option characters
  bool projectManager, superintendent;
  std::int32_t forced;  // 0: not restricted
  bool notice;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in its output
// instead of a dump of the struct's bytes.
void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

class ManagerRule : public ReportDefsTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ManagerRule, DecidesFromTheUsersOptionsAndTheEmployeesFlags) {
  const RuleCase& c = GetParam();
  // Employee 21 is stored in every case, so a user pointing to 22 refers to an employee without a
  // row.
  addEmployee(21, "Kim Roe", c.projectManager, c.superintendent);
  addUser("ABC", c.employee, userOptions(c.twelfth, c.thirteenth));
  const vlt::Result<ManagerRestriction> restriction = decideManagerRestriction("ABC");
  ASSERT_TRUE(restriction.ok()) << restriction.error().message;
  EXPECT_EQ(restriction->employee, c.forced);
  // The name is filled in only together with a restriction; otherwise it stays empty.
  EXPECT_EQ(restriction->employeeName, c.forced ? "Kim Roe" : "");
  EXPECT_EQ(restriction->notice, c.notice);
}

// A '0' as twelfth character restricts the user if the employee has either flag; '1' or a blank
// does not. The thirteenth character asks for the notice but counts only when the run is
// restricted: NoEmployee and NotAManager both have '1' there and still expect no notice. The names
// become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Users, ManagerRule,
    ::testing::Values(RuleCase{"ProjectManager", 21, '0', '0', true, false, 21, false},
                      RuleCase{"Superintendent", 21, '0', '0', false, true, 21, false},
                      RuleCase{"AskingForTheNotice", 21, '0', '1', true, true, 21, true},
                      RuleCase{"NoEmployee", 0, '0', '1', true, false, 0, false},
                      RuleCase{"NotAManager", 21, '0', '1', false, false, 0, false},
                      RuleCase{"MissingEmployee", 22, '0', '1', true, false, 0, false},
                      RuleCase{"NotRestrictedByOption", 21, '1', '1', true, false, 0, false},
                      RuleCase{"BlankOption", 21, '\0', '1', true, false, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportDefsTest, AUserWithoutARowIsNotRestricted) {
  addEmployee(21, "Kim Roe", true, false);
  // This user would be restricted and get the notice, so a lookup that wrongly landed on the row
  // would show up below.
  addUser("ABC", 21, userOptions('0', '1'));
  for (const char* user : {"XYZ", "ABCD"}) {  // a longer ID is no other user's cut short
    const vlt::Result<ManagerRestriction> restriction = decideManagerRestriction(user);
    ASSERT_TRUE(restriction.ok());
    EXPECT_FALSE(restriction->restricted()) << user;
  }
}

// A plain TEST, because the ReportDefsTest fixture would create all the tables and the user table
// could then be read.
TEST(ManagerRuleFailure, AnUnreadableUserTableIsAnErrorNotAnUnrestrictedRun) {
  vlt::test::TempCompany empty;  // no tables at all
  const vlt::Result<ManagerRestriction> restriction = decideManagerRestriction("ABC");
  ASSERT_FALSE(restriction.ok());
  // The message is just the name of the table that could not be read, and the runtime's error code
  // is still set for the caller.
  EXPECT_EQ(restriction.error().message, "USERFILE");
  EXPECT_NE(vlt::errorCode(), 0);
}

// The notice as a restricted user meets it.
class ForceManagerNotice : public ReportDefsTest {
 protected:
  // The '0' restricts the user to the jobs of employee 21, and the '1' asks for the notice.
  ForceManagerNotice() {
    addEmployee(21, "Kim Roe", true, false);
    addUser("ABC", 21, userOptions('0', '1'));
  }

  // Decides the restriction in the session and shows the notice when asked.
  void runRule() {
    // The rule runs inside the driver's session, as the notice is a window there. restricted_ is
    // set before the notice opens, so a test can rely on it whether the window is still up or was
    // never shown.
    must(driver_.start([this] {
      const vlt::Result<ManagerRestriction> restriction = decideManagerRestriction("ABC");
      restricted_ = restriction.ok() && restriction->restricted();
      if (restricted_ && restriction->notice) DisplayForceManagerMessage();
    }));
  }

  std::string storedOptions() {
    using namespace vlt::tables;
    // The key goes into the record buffer after the clear, which would otherwise wipe it, and the
    // fetch then reads the user's row as stored. Padded text keeps trailing blanks, so the whole
    // option string can be compared.
    USERFILE.clear();
    USR.USERID = "ABC";
    EXPECT_EQ(USERFILE.fetch(USERFILEFile::KEYUSERID), 0);
    return USR.Options.padded();
  }

  // Built after the base class's company_, whose folder it needs, and destroyed before it.
  vlt::ui::Driver driver_{vlt::ui::SessionOptions{.userId = "ABC", .company = company_.folder()}};
  bool restricted_ = false;
};

TEST_F(ForceManagerNotice, NamesTheManagerAndStopsComingOnceTicked) {
  runRule();
  const std::optional<vlt::ui::WindowSnapshot> notice = driver_.top();
  ASSERT_TRUE(notice.has_value());
  EXPECT_EQ(notice->title, "Jobs Filtered by Manager");
  std::vector<std::string> texts;
  // Only the text controls are gathered, so the button and the check box stay out; comparing whole
  // vectors also fixes the number and order of the texts.
  for (const vlt::ui::ControlSnapshot& control : notice->controls) {
    if (control.kind == vlt::ui::ControlKind::String) texts.push_back(control.text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "This report will only include jobs managed by Kim Roe.",
                       "In order to see jobs managed by other managers, settings may be changed in Setup > User "
                       "Information."}));
  must(driver_.check("Don't show this message in the future", true));
  must(driver_.press("OK"));
  must(driver_.wait());
  EXPECT_TRUE(driver_.finished());
  EXPECT_TRUE(restricted_);
  // Ticking the box turns only the thirteenth character from '1' to '0'. The twelfth stays '0', so
  // the restriction itself remains.
  EXPECT_EQ(storedOptions(), userOptions('0', '0'));

  runRule();  // no notice now, still restricted
  EXPECT_TRUE(driver_.finished());
  // runRule assigns restricted_ anew each time, so this is the second decision and not a leftover
  // of the first.
  EXPECT_TRUE(restricted_);
}

TEST_F(ForceManagerNotice, LeftUntickedItComesAgain) {
  runRule();
  ASSERT_TRUE(driver_.top().has_value());
  // The window is closed without the tick and without OK, which must leave the options as they
  // were.
  must(driver_.close());
  must(driver_.wait());
  EXPECT_EQ(storedOptions(), userOptions('0', '1'));
  runRule();
  ASSERT_TRUE(driver_.top().has_value());
  EXPECT_EQ(driver_.top()->title, "Jobs Filtered by Manager");
}

}  // namespace
}  // namespace vltjc::testing
