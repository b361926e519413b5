// A row edited in place, row by row, that cannot be saved as the person turns
// away from it: the turn does not happen, what was typed stays, and the
// failure is told once for each turn.
#include <gtest/gtest.h>

#include "job_fixture.h"
#include "platform/ui/browse.h"
#include "platform/ui/warnings.h"

namespace vlt::ui::demo {
namespace {

using namespace vlt::tables;
using testing::must;

class HeldRow : public JobCompany {
 protected:
  void editJ400Name(const std::string& name) {
    must(driver_.pick("?List", 4));
    must(driver_.press("&Change"));
    must(driver_.type("?EditJobName", name));
  }
};

TEST_F(HeldRow, ARowAnotherSessionHoldsStaysInEditingAndNeitherCloseNorAButtonHappens) {
  OtherStation other(company_.folder());
  ASSERT_EQ(other.run([] {
    openJobTables();
    JCH.JobID = "J400";
    return JCHeader.fetch(JCHeaderFile::KEYJOBID) == 0 ? JCHeader.hold() : -1;
  }),
            0);
  state_.editNames = true;
  state_.editRowByRow = true;
  openList();
  editJ400Name("Hangar Two");

  must(driver_.press("Close"));  // its focus and its press: one refused turn
  EXPECT_EQ(warnings_.numbers(), (std::vector<int>{warning::UpdateOperationError}));
  EXPECT_EQ(warnings_.raised()[0].errorCode, 43);
  must(driver_.close());  // the window's own close
  EXPECT_EQ(warnings_.numbers().size(), 2u);
  EXPECT_FALSE(driver_.finished());
  EXPECT_EQ(driver_.top()->title, "Job Setup");
  EXPECT_TRUE(must(driver_.control("?EditJobName")).visible);
  EXPECT_TRUE(must(driver_.control("?EditJobName")).focused);
  EXPECT_EQ(must(driver_.control("?EditJobName")).text, "Hangar Two");
  EXPECT_EQ(storedJob("J400").JobName.str(), "Airport Hangar");

  ASSERT_EQ(other.run([] { return JCHeader.release(); }), 0);
  must(driver_.press("Close"));
  must(driver_.wait());
  EXPECT_TRUE(driver_.finished());
  EXPECT_EQ(warnings_.numbers().size(), 2u);
  EXPECT_EQ(storedJob("J400").JobName.str(), "Hangar Two");
}

// The list's own hook, when set, tells the failure in place of the standard
// warning; a row cellLeft refuses to leave is kept the same way.
TEST_F(HeldRow, SaveRefusedTellsInsteadOfTheWarningAndARefusedCellKeepsTheRow) {
  OtherStation other(company_.folder());
  ASSERT_EQ(other.run([] {
    openJobTables();
    JCH.JobID = "J400";
    return JCHeader.fetch(JCHeaderFile::KEYJOBID) == 0 ? JCHeader.hold() : -1;
  }),
            0);
  state_.editNames = true;
  state_.editRowByRow = true;
  std::vector<int> refused;
  state_.saveRefused = [&refused](int code) { refused.push_back(code); };
  openList();
  editJ400Name("Hangar Two");
  must(driver_.press("Close"));
  EXPECT_EQ(refused, std::vector<int>{43});
  EXPECT_TRUE(warnings_.numbers().empty());

  must(driver_.type("?EditJobName", "Refused"));  // the procedure's cellLeft keeps it
  must(driver_.press("Close"));
  EXPECT_EQ(refused, std::vector<int>{43});
  EXPECT_FALSE(driver_.finished());
  EXPECT_TRUE(must(driver_.control("?EditJobName")).focused);

  must(driver_.key("Esc", "?EditJobName"));  // dropped: the row as stored
  EXPECT_FALSE(must(driver_.control("?EditJobName")).visible);
  must(driver_.press("Close"));
  must(driver_.wait());
  EXPECT_TRUE(driver_.finished());
  EXPECT_EQ(storedJob("J400").JobName.str(), "Airport Hangar");
}

}  // namespace
}  // namespace vlt::ui::demo
