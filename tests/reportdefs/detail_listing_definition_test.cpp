// A new detail listing definition, the rules between its fields and the
// conversions of definitions saved with the earlier by-employee flag.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/tables/jc_limits.h"
#include "reportdefs/detail_listing_definition.h"

namespace vltjc::detail_listing {
namespace {

using vlt::tables::JCLimitsRecord;

TEST(DetailListingDefinition, ANewDefinitionListsEverythingInDetailWithBillingAndAmounts) {
  const JCLimitsRecord d = newDetailListingDefinition("ABC");
  EXPECT_EQ(d.REPORT, "Job Detail Listing");
  EXPECT_EQ(d.USERID, "ABC");
  for (std::uint8_t type : {d.TYPEL, d.TYPEM, d.TYPES, d.TYPEE, d.TYPEG, d.TYPEB, income(d)}) EXPECT_EQ(type, 1);
  EXPECT_EQ(detailReportFormat(d), "D");
  EXPECT_EQ(printBillingAndProfit(d), 1);
  EXPECT_EQ(printTransactionAmounts(d), 1);
  for (std::uint8_t box : {d.APJOURNAL, d.SJOURNAL, d.PRJOURNAL, d.JCJOURNAL, d.GJOURNAL, d.ECJOURNAL})
    EXPECT_EQ(box, 1);
  EXPECT_FALSE(journalIdsInForce(d));  // boxes checked, yet no journal filter
  EXPECT_EQ(limitDatesBy(d), "T");
  EXPECT_EQ(detailBarColor(d), 14155735);
  // Left blank for the form: portrait by its 0, no job, customer or code
  // limit, no lock, no notes, no job-date limit.
  EXPECT_EQ(detailOrientation(d), 0);
  EXPECT_EQ(d.SELECTEDJOBS, 0);
  EXPECT_EQ(d.SELECTEDREF, 0);
  EXPECT_EQ(d.SELECTEDCOSTCODES, 0);
  EXPECT_EQ(printClosedJobs(d), 0);
  EXPECT_EQ(d.LOCKED, 0);
  EXPECT_EQ(printTransactionNotes(d), 0);
  EXPECT_EQ(detailJobDates(d), 0);
  EXPECT_TRUE(d.ManagerName.empty());
  EXPECT_EQ(d.LimitID, 0u);
}

// Sets one field while the other is off, in both directions: notes at 1 must not switch on the
// job-date limit, and clearing the notes must not clear kind 11. The two accessors therefore have
// to reach different fields of the record.
TEST(DetailListingDefinition, NotesAndTheJobDateKindAreSeparateChoices) {
  JCLimitsRecord d = newDetailListingDefinition("ABC");
  printTransactionNotes(d) = 1;
  EXPECT_FALSE(jobDateLimitInForce(d));
  detailJobDates(d) = 11;  // "Closing Date"
  printTransactionNotes(d) = 0;
  EXPECT_TRUE(jobDateLimitInForce(d));
  EXPECT_EQ(printTransactionNotes(d), 0);
}

// One field rule tried on a changed definition. Both set and rule are plain function pointers, so
// the lambdas given below cannot capture anything; name becomes the gtest case name and may hold
// only letters, digits and underscores.
struct FieldRuleCase {
  std::string name;
  void (*set)(JCLimitsRecord&);
  bool (*rule)(const JCLimitsRecord&);
  bool inForce;
};

class DetailFieldRule : public ::testing::TestWithParam<FieldRuleCase> {};

// Starts from a new definition each time, so what set leaves alone keeps its default: format D,
// job-date kind 0 and journal switch off. That is why NewPageInDetailFormat sets no format of its
// own.
TEST_P(DetailFieldRule, CountsOnlyUnderItsSwitch) {
  JCLimitsRecord d = newDetailListingDefinition("ABC");
  GetParam().set(d);
  EXPECT_EQ(GetParam().rule(d), GetParam().inForce);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DetailFieldRule,
    ::testing::Values(
        FieldRuleCase{"GroupsWithoutTheSwitch", [](JCLimitsRecord& d) { d.Groups = "A*"; }, detailGroupsInForce, false},
        FieldRuleCase{"SwitchWithoutGroups", [](JCLimitsRecord& d) { d.SELECTEDGROUPS = "1"; }, detailGroupsInForce,
                      false},
        FieldRuleCase{"SwitchAndGroups",
                      [](JCLimitsRecord& d) {
                        // Both fields are needed: the text without the switch and the switch
                        // without text are the two false cases above.
                        d.SELECTEDGROUPS = "1";
                        d.Groups = "A*";
                      },
                      detailGroupsInForce, true},
        FieldRuleCase{"JobDatesWithKindNone",
                      [](JCLimitsRecord& d) {
                        // Dates alone do nothing while the kind is 0. Kind 11 is in force in the
                        // test above and 12 in the next case is not, so the kind decides and has
                        // an upper end.
                        firstDetailJobDate(d) = 80000;
                        lastDetailJobDate(d) = 80100;
                      },
                      jobDateLimitInForce, false},
        FieldRuleCase{"JobDatesBeyondTheKinds", [](JCLimitsRecord& d) { detailJobDates(d) = 12; }, jobDateLimitInForce,
                      false},
        FieldRuleCase{"NewPageInDetailFormat", [](JCLimitsRecord& d) { newPageForEachEmployee(d) = 1; },
                      newPageForEachEmployeeInForce, false},
        FieldRuleCase{"NewPageInSummaryByEmployee",
                      [](JCLimitsRecord& d) {
                        // The lower-case letter counts as by-employee here; the new-page flag
                        // alone, in format D, stays without effect.
                        detailReportFormat(d) = "e";
                        newPageForEachEmployee(d) = 1;
                      },
                      newPageForEachEmployeeInForce, true},
        FieldRuleCase{"SortingInDaily", [](JCLimitsRecord& d) { detailReportFormat(d) = "A"; }, detailSortingInForce,
                      false},
        FieldRuleCase{"SortingInLowerCaseLabourSummary", [](JCLimitsRecord& d) { detailReportFormat(d) = "l"; },
                      detailSortingInForce, true},
        FieldRuleCase{"JournalBoxesUnderTheirSwitch", [](JCLimitsRecord& d) { d.SELECTEDJOURNALIDS = 1; },
                      journalIdsInForce, true}),
    [](const auto& info) { return info.param.name; });

// A saved letter and flag, with the letter that each of the three readers should make of them.
struct LegacyCase {
  std::string letter;
  std::uint8_t flag;
  std::string onOpen, beforePrint, forListing;
};

class LegacyByEmployee : public ::testing::TestWithParam<LegacyCase> {};

TEST_P(LegacyByEmployee, EachReaderConvertsAsItNeeds) {
  const LegacyCase& c = GetParam();
  JCLimitsRecord stored = newDetailListingDefinition("ABC");
  stored.DETAILSUMMARY = c.letter;
  stored.PAGINATEJOBS = c.flag;

  // Each reader works on its own copy, because the conversions change the record they are given
  // and would otherwise feed one another.
  JCLimitsRecord opened = stored;
  EXPECT_EQ(convertLegacyOnOpen(opened), c.flag == 1);
  EXPECT_EQ(opened.DETAILSUMMARY, c.onOpen);
  // Flag 1 is used up by the conversion and cleared, so a second opening converts nothing; 0 and 2
  // stay as they were.
  EXPECT_EQ(opened.PAGINATEJOBS, c.flag == 1 ? 0 : c.flag);

  JCLimitsRecord printed = stored;
  // Looser than the other two readers: L with flag 2 becomes E here, while they leave it at L.
  // With flag 0 the letter stays.
  convertLegacyBeforePrint(printed);
  EXPECT_EQ(printed.DETAILSUMMARY, c.beforePrint);

  JCLimitsRecord listed = stored;
  EXPECT_EQ(convertLegacyForListing(listed), c.flag == 1);
  EXPECT_EQ(listed.DETAILSUMMARY, c.forListing);
  EXPECT_EQ(listed.PAGINATEJOBS, c.flag == 1 ? 0 : c.flag);
}

// S with 1 shows how the readers differ: opening and printing give the capital E, the listing
// gives the small e.
INSTANTIATE_TEST_SUITE_P(Letters, LegacyByEmployee,
                         ::testing::Values(LegacyCase{"S", 1, "E", "E", "e"},  // summary stays a summary when listed
                                           LegacyCase{"D", 1, "E", "E", "E"},
                                           LegacyCase{"S", 0, "S", "S", "S"},  // current definitions untouched
                                           LegacyCase{"L", 2, "L", "E", "L"}));  // only 1 is the old flag

}  // namespace
}  // namespace vltjc::detail_listing
