// What the lists and forms of saved definitions do to a definition:
// favourites, duplicates, the lock, numbering and deletion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/data/company.h"
#include "platform/runtime/program.h"
#include "reportdefs/saved_definition_actions.h"
#include "reportdefs_fixture.h"
#include "support/builders.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using ::testing::ElementsAre;

class DefinitionActions : public ReportDefsTest {
 protected:
  // Returns the record as inserted, with the number it was given, which the tests use to attach
  // list rows and favourites. All definitions are of one kind; title, owner and lock are what the
  // tests vary.
  static JCLimitsRecord stored(const std::string& title, const std::string& owner = "ABC", std::uint8_t locked = 0) {
    return vlt::test::aDefinition()
        .ofKind("Change Order Listing")
        .with(&JCLimitsRecord::ReportTitle, title)
        .with(&JCLimitsRecord::USERID, owner)
        .with(&JCLimitsRecord::LOCKED, locked)
        .insert();
  }
  // The file has to be open before its records can be counted, and an earlier step may have left
  // it closed.
  static std::int64_t count(vlt::data::FileBase& file) {
    vlt::test::ensureOpen(file);
    return file.records();
  }
  // Gives the definition number of every list row in file order, one entry per row, so a
  // definition with two rows appears twice. Each next() refills LL until it returns something
  // other than 0 at the end.
  static std::vector<std::int32_t> listOwners() {
    std::vector<std::int32_t> owners;
    vlt::test::ensureOpen(LIMLIST);
    LIMLIST.clear();
    EXPECT_EQ(LIMLIST.setFileOrder(), 0);
    while (LIMLIST.next() == 0) owners.push_back(LL.LimitID);
    return owners;
  }
};

TEST_F(DefinitionActions, AFavouriteIsAddedOncePerUser) {
  const JCLimitsRecord d = stored("Open orders");
  ASSERT_EQ(addFavourite(d, "ABC", "J/C Change Order Listing").value(), Favourite::Added);
  EXPECT_EQ(addFavourite(d, "ABC", "J/C Change Order Listing").value(), Favourite::AlreadyAdded);
  EXPECT_EQ(addFavourite(d, "XYZ", "J/C Change Order Listing").value(), Favourite::Added);
  // Three calls leave two rows, one for each user.
  ASSERT_EQ(count(MemLimit), 2);
  // Both rows hold the same definition and caption, so the checks below pass whichever of them
  // comes first.
  MemLimit.clear();
  ASSERT_EQ(MemLimit.setFileOrder(), 0);
  ASSERT_EQ(MemLimit.next(), 0);
  EXPECT_EQ(ML.LimitID, static_cast<std::int32_t>(d.LimitID));
  EXPECT_EQ(ML.TableName.str(), "JCLimits");
  EXPECT_EQ(ML.Caption.str(), "J/C Change Order Listing");
  EXPECT_EQ(ML.ReportTitle.str(), "Open orders");
}

TEST_F(DefinitionActions, ADuplicateIsTheUsersUnlockedCopyWithoutListRows) {
  // The title is 40 characters long. "Copy of " takes 8, so 32 of the original remain and the
  // copy's title is again 40.
  const std::string forty(40, 'T');
  // Stored locked and under another user, so that both the new owner and the lifted lock show in
  // the copy.
  const JCLimitsRecord d = stored(forty, "XYZ", 1);
  addListRow(d.LimitID, "JobID", "J1");
  const vlt::Result<JCLimitsRecord> copy = duplicateDefinition(d, "ABC", kJan5);
  ASSERT_TRUE(copy) << copy.error().message;
  EXPECT_NE(copy->LimitID, d.LimitID);
  EXPECT_EQ(copy->ReportTitle.str(), "Copy of " + std::string(32, 'T'));
  EXPECT_EQ(copy->USERID.str(), "ABC");
  EXPECT_EQ(copy->LOCKED, 0);
  EXPECT_EQ(static_cast<std::int32_t>(copy->MODIFYDATE), kJan5);
  EXPECT_EQ(copy->REPORT.str(), "Change Order Listing");
  // The only list row still belongs to the original; the copy received none.
  EXPECT_THAT(listOwners(), ElementsAre(static_cast<std::int32_t>(d.LimitID)));
}

TEST_F(DefinitionActions, OnlyAnotherKnownUsersLockHoldsBack) {
  // Only OWN gets a row in the user table. The asking user ABC has none either, and the lock still
  // holds against ABC: it is the owner who must be known.
  addUser("OWN", 0, userOptions('1', '1'));
  struct Case {
    const char* name;
    std::uint8_t locked;
    const char* owner;
    const char* user;
    std::optional<std::string> expected;
  };
  for (const Case& c : {Case{"unlocked", 0, "OWN", "ABC", std::nullopt},
                        Case{"the owner's own", 1, "OWN", "OWN", std::nullopt},
                        Case{"another user's", 1, "OWN", "ABC", "OWN"},
                        Case{"a removed owner's", 1, "GON", "ABC", std::nullopt},
                        Case{"no owner", 1, "", "ABC", std::nullopt}}) {
    // Three outcomes are kept apart: an error, an empty optional when nothing holds the user back,
    // and the owner's ID when the lock counts.
    const vlt::Result<std::optional<std::string>> owner = lockingOwner(stored(c.name, c.owner, c.locked), c.user);
    ASSERT_TRUE(owner) << c.name;
    EXPECT_EQ(owner.value(), c.expected) << c.name;
  }
}

TEST_F(DefinitionActions, DeletingTakesTheListRowsAndEveryonesFavourites) {
  // The definition to delete gets two list rows, one by text and one by number, and favourites of
  // two users. The other gets one of each, so afterwards every count must be exactly 1.
  const JCLimitsRecord gone = stored("Gone");
  const JCLimitsRecord kept = stored("Kept");
  addListRow(gone.LimitID, "JobID", "J1");
  addListRow(gone.LimitID, "CustomerID", "", 7);
  addListRow(kept.LimitID, "JobID", "J2");
  ASSERT_TRUE(addFavourite(gone, "ABC", "J/C Change Order Listing"));
  ASSERT_TRUE(addFavourite(gone, "XYZ", "J/C Change Order Listing"));
  ASSERT_TRUE(addFavourite(kept, "ABC", "J/C Change Order Listing"));

  ASSERT_TRUE(deleteDefinition(gone.LimitID));
  EXPECT_EQ(count(JCLimits), 1);
  EXPECT_THAT(listOwners(), ElementsAre(static_cast<std::int32_t>(kept.LimitID)));
  EXPECT_EQ(count(MemLimit), 1);
  // The second call finds no definition under that number and reports failure instead of passing
  // quietly.
  EXPECT_FALSE(deleteDefinition(gone.LimitID)) << "a definition deleted twice";
}

TEST_F(DefinitionActions, EmptyingTheListsKeepsTheDefinitionAndOthersLists) {
  const JCLimitsRecord d = stored("Lists");
  const JCLimitsRecord other = stored("Other");
  addListRow(d.LimitID, "JobID", "J1");
  // A row of another limit type, so that emptying has to take every type and not just the jobs.
  addListRow(d.LimitID, "JCHeaderUD", "North", 11);
  addListRow(other.LimitID, "JobID", "J2");
  ASSERT_TRUE(deleteListRows(d.LimitID));
  EXPECT_THAT(listOwners(), ElementsAre(static_cast<std::int32_t>(other.LimitID)));
  // Both definitions are still stored; only the list rows of the first went.
  EXPECT_EQ(count(JCLimits), 2);
}

// A row another program stored without a number.
TEST_F(DefinitionActions, ADefinitionStoredWithoutANumberIsNumbered) {
  // A second definition that already has a number, so the new one must be found beside it.
  stored("First");
  JCLimitsRecord d = stored("Unnumbered");
  const std::string store = vlt::data::Company(company_.folder()).storePath().string();
  // Inserting gives a number at once, so it is set back to 0 directly in the store. The statement
  // needs the old number to find the row, which is why d.LimitID is cleared only afterwards.
  const vlt::Result<vlt::ProgramRun> cleared = vlt::runProgram(
      {"sqlite3", "-batch", store, "UPDATE JCLimits SET LimitID = 0 WHERE LimitID = " + std::to_string(d.LimitID)});
  ASSERT_TRUE(cleared && cleared->exitCode == 0);
  d.LimitID = 0;
  ASSERT_TRUE(numberDefinition(d));
  EXPECT_GT(d.LimitID, 0u);
  // The row is fetched by its new number to show that the number reached the store and not just
  // the record in memory.
  JCLimits.clear();
  JCL.LimitID = d.LimitID;
  ASSERT_EQ(JCLimits.fetch(JCLimits.KEYLIMITID), 0);
  EXPECT_EQ(JCL.ReportTitle.str(), "Unnumbered");
  JCL.LimitID = 0;
  EXPECT_NE(JCLimits.fetch(JCLimits.KEYLIMITID), 0) << "the row without a number is gone";
  // Still two rows: numbering changed the row in place and did not add a numbered copy beside it.
  EXPECT_EQ(count(JCLimits), 2);
}

}  // namespace
}  // namespace vltjc::testing
