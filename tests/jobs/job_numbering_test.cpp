// Numbering new jobs from the company record, and the department segment.
#include "jobs/job_numbering.h"

#include <gtest/gtest.h>

#include <optional>

#include "jobs_fixture.h"
#include "platform/suite/data_globals.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::must;

// The digits at the end advance and the text before them stays: in JOB0099, 0099 + 1 is written in
// four digits again as JOB0100, while J999 would need a fourth digit and gives an empty text. An
// ID made of digits alone has no such width, so 999999 grows to 1000000.
TEST(AdvancedJobID, TrailingNumberAdvancesAtItsWidthOrNumberingStops) {
  struct Case {
    const char* stored;
    int length;
    std::uint32_t step;
    const char* next;
  };
  for (const Case& c : {Case{"0099", 4, 1, "100"},  // all digits: leading zeros go
                        Case{"JOB0099", 7, 1, "JOB0100"}, Case{"J999", 4, 1, ""},  // no longer fits its digits
                        Case{"0999A", 5, 1, ""},                                      // ends in a letter
                        Case{"J99", 4, 1, ""},                                        // ends in a blank
                        Case{"A-009", 5, 5, "A-014"}, Case{"999999", 6, 1, "1000000"},
                        Case{"J0099XYZ", 5, 1, "J0100"}})  // only the first JOBIDLEN characters count
    EXPECT_EQ(advancedJobID(c.stored, c.length, c.step), c.next) << c.stored << " length " << c.length;
}

// The start is a zero-based offset into the account digits: format 2 names the second segment,
// right after the first 4 digits, and format 3 the third, at 4 + 2 = 6. Format 1, or departments
// switched off, gives no segment.
TEST(DepartmentSegment, FromTheAccountFormat) {
  SystemsRecord company;
  company.UseDepartments = 1;
  company.AccountDigits1 = 4;
  company.AccountDigits2 = 2;
  company.AccountDigits3 = 3;
  company.AccountFormat = 2;
  ASSERT_TRUE(departmentSegment(company));
  EXPECT_EQ(departmentSegment(company)->start, 4);
  EXPECT_EQ(departmentSegment(company)->digits, 2);
  company.AccountFormat = 3;
  EXPECT_EQ(departmentSegment(company)->start, 6);
  EXPECT_EQ(departmentSegment(company)->digits, 3);
  company.AccountFormat = 1;
  EXPECT_FALSE(departmentSegment(company));
  company.AccountFormat = 2;
  company.UseDepartments = 0;
  EXPECT_FALSE(departmentSegment(company));
}

using TakingJobIDs = JobsCompany;

TEST_F(TakingJobIDs, TakingWritesTheNextIDAndGivingBackOnlyWhileNobodyTookALaterOne) {
  std::optional<TakenJobID> first, second;
  bool givenBack = true;
  inSession([&] {
    // Each take hands out the stored ID and moves the company record one step on, so two takes
    // leave it at 100102.
    first = takeNextJobID();
    second = takeNextJobID();
    givenBack = giveBackNextJobID(*first);  // the second took 000101 meanwhile
  });
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->id, "100100");
  EXPECT_EQ(second->id, "100101");
  EXPECT_FALSE(givenBack);
  EXPECT_EQ(companyRecord().NextJobID.str(), "100102");
  // No ID was taken after the second one, so the record steps back from 100102 to 100101; the
  // first ID stays used.
  inSession([&] { givenBack = giveBackNextJobID(*second); });
  EXPECT_TRUE(givenBack);
  EXPECT_EQ(companyRecord().NextJobID.str(), "100101");
}

TEST_F(TakingJobIDs, AStepOfZeroOrABlankNextIDLeavesTheCompanyRecordAlone) {
  // One case has an ID but no step, the other a step but no ID.
  for (const auto& [step, next] : {std::pair{0u, "100100"}, std::pair{1u, ""}}) {
    changeCompany([&](SystemsRecord& c) {
      c.JobIDIncrement = step;
      c.NextJobID = next;
    });
    std::optional<TakenJobID> taken;
    inSession([&] { taken = takeNextJobID(); });
    EXPECT_FALSE(taken);
    EXPECT_EQ(companyRecord().NextJobID.str(), next);
  }
}

TEST_F(TakingJobIDs, ANumberThatCannotBeMovedOnIsNotProposed) {
  // It starts filled, so the empty result checked at the end must come from the call.
  std::optional<TakenJobID> taken{TakenJobID{}};
  must(driver_->start([&] {
    ASSERT_EQ(Systems.close(), 0);
    // Opened read-only, the table refuses the advanced ID. The call then waits at an error
    // message, which the test answers before it waits for the session to end.
    ASSERT_EQ(Systems.open(vlt::data::kReadOnly), 0);
    taken = takeNextJobID();
    ASSERT_EQ(Systems.close(), 0);
  }));
  ASSERT_EQ(driver_->top()->kind, "message");
  EXPECT_TRUE(must(driver_->control("?Text")).text.ends_with(" Saving Systems"));
  must(driver_->answer("OK"));
  must(driver_->wait());
  EXPECT_FALSE(taken);  // another user would have been proposed the same ID
  EXPECT_EQ(companyRecord().NextJobID.str(), "100100");
}

TEST_F(TakingJobIDs, TheCompanySettingsReachTheSessionGlobals) {
  changeCompany([](SystemsRecord& c) {
    c.JobIDLength = 0;  // never set: the full ten characters
    c.CostCodeLength = 6;
    c.LogUserActivity = 1;
  });
  // The starting values differ from the expected ones, so a global that is not copied out shows
  // up.
  int length = 0, codeLength = 0, logging = 0;
  inSession([&] {
    length = vlt::suite::JOBIDLEN();
    codeLength = vlt::suite::COSTCODELEN();
    logging = vlt::suite::GLO::LOGUSERACTIVITY();
  });
  EXPECT_EQ(length, 10);
  EXPECT_EQ(codeLength, 6);
  EXPECT_EQ(logging, 1);
}

}  // namespace
}  // namespace vltjc::test
