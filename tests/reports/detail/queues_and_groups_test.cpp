// The work queues' keys, signs and merging, and the group matcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "reportdefs/group_codes.h"
#include "reports/detail/detail_queues.h"
#include "reports/detail/group_match.h"

namespace vltjc::detail_listing {
namespace {

using vlt::operator""_d;

// An empty code or one made of zeros alone is stored as ten zeros, the key under which income is
// kept. Other codes lose their trailing blanks and nothing else, so the leading zero of "0100"
// stays.
TEST(DetailQueues, KeysOfIncomeAndCodes) {
  struct Case {
    const char* key;
    const char* stored;
  };
  for (const Case& c : {Case{"", "0000000000"}, Case{"0", "0000000000"}, Case{"0000", "0000000000"},
                        Case{"0000000000    ", "0000000000"}, Case{"100L", "100L"}, Case{"100LA  ", "100LA"},
                        Case{"0100", "0100"}})
    EXPECT_EQ(codeTypeGroupKey(c.key), c.stored) << '"' << c.key << '"';
  // Each part is trimmed before joining, otherwise the padding of the code would end up inside the
  // key. A blank type still keeps its one place, as "100 " shows.
  EXPECT_EQ(joinCodeTypeGroup("100       ", "L", "A  "), "100LA");
  EXPECT_EQ(joinCodeTypeGroup("100", " ", ""), "100 ");
}

// The two functions mirror each other: a cost keeps its sign on "D", a receipt on "C". Whatever
// else is stored, a blank or empty mark included, turns the sign.
TEST(DetailQueues, SignsOfCostAndReceiptLines) {
  EXPECT_EQ(signedForCost("D", 10_d), 10_d);
  EXPECT_EQ(signedForCost("C", 10_d), -10_d);
  EXPECT_EQ(signedForCost(" ", 10_d), -10_d);
  EXPECT_EQ(signedForReceipt("C", 10_d), 10_d);
  EXPECT_EQ(signedForReceipt("D", 10_d), -10_d);
  EXPECT_EQ(signedForReceipt("", 10_d), -10_d);
}

// Merge takes a key, a function that makes the row and one that adds to it. The adding function
// also runs on a row just made, so the first must leave the amount at zero. Here J2 starts at 5,
// J1 gets its own row, and "J2  " finds the first row again and brings it to 10.
TEST(DetailQueues, RowsMergeByKeyAndKeepTheOrderOfAdding) {
  DetailListing listing;
  for (const char* job : {"J2", "J1", "J2  "})
    listing.JQ.merge(jobKeyOf(job), [&] {
      JobRow row;
      row.JOBID = job;
      return row;
    }, [](JobRow& row) { row.AMOUNT += 5_d; });
  ASSERT_EQ(listing.JQ.records(), 2u);
  // Rows are numbered from 1, in the order in which their keys were first met.
  EXPECT_EQ(listing.JQ.rows().get(1)->JOBID.str(), "J2");
  EXPECT_EQ(listing.JQ.rows().get(1)->AMOUNT.value(), 10_d);
  EXPECT_EQ(listing.JQ.rows().get(2)->JOBID.str(), "J1");
  // Keys compare exactly as stored: another case is another job.
  EXPECT_EQ(listing.JQ.find(jobKeyOf("j1")), nullptr);

  LineRow line;
  line.JOBID = "J1";
  line.CODETYPEGROUP = "100L";
  line.TRANSDATE = 80000;
  line.RECORDID = 7;
  EXPECT_TRUE(listing.GLQ.addNew(line));
  EXPECT_FALSE(listing.GLQ.addNew(line));
  // The date is part of what makes a line new: record 7 was refused a moment ago and is accepted
  // under another date.
  line.TRANSDATE = 80001;
  EXPECT_TRUE(listing.GLQ.addNew(line));
  // Rows without a record ID (unposted, purchase orders) are always added.
  line.RECORDID = 0;
  // Append skips the duplicate check of addNew, so the same row goes in twice and the count is 2 +
  // 2 = 4.
  listing.GLQ.append(line);
  listing.GLQ.append(line);
  EXPECT_EQ(listing.GLQ.records(), 4u);

  listing.emptyDataQueues();
  EXPECT_EQ(listing.JQ.records() + listing.GLQ.records(), 0u);
  // Emptying has to drop the keys along with the rows, or a lookup would lead to a row that is
  // gone.
  EXPECT_EQ(listing.JQ.find(jobKeyOf("J2")), nullptr);
  // The job merged last before emptying starts a row of its own again.
  listing.JQ.merge(jobKeyOf("J2"), [] {
    JobRow row;
    row.JOBID = "J2";
    return row;
  }, [](JobRow& row) { row.AMOUNT += 5_d; });
  ASSERT_EQ(listing.JQ.records(), 1u);
  EXPECT_EQ(listing.JQ.find(jobKeyOf("J2"))->AMOUNT.value(), 5_d);
}

// The line queue decides whether a receipt is new, and the job and category totals grow only if it
// is. The repeated 250 is therefore ignored, and record 10 adds 50 to make 300 in both totals,
// with two lines kept.
TEST(DetailQueues, AReceiptMetTwiceCountsOnce) {
  DetailListing listing;
  ReceiptLineRow line;
  line.JOBID = "J1";
  line.CODETYPEGROUP = "0000000000";
  line.TRANSDATE = 80000;
  line.RECORDID = 9;
  line.AMOUNT = 250_d;
  EXPECT_TRUE(addReceipt(listing, line));
  EXPECT_FALSE(addReceipt(listing, line));
  line.RECORDID = 10;
  line.AMOUNT = 50_d;
  EXPECT_TRUE(addReceipt(listing, line));
  ASSERT_EQ(listing.CRJQ.records(), 1u);
  EXPECT_EQ(listing.CRJQ.rows().get(1)->AMOUNT.value(), 300_d);
  ASSERT_EQ(listing.CRCCQ.records(), 1u);
  EXPECT_EQ(listing.CRCCQ.rows().get(1)->AMOUNT.value(), 300_d);
  // The row is made with this text for the all-zero key; the line itself carries no such
  // description.
  EXPECT_EQ(listing.CRCCQ.rows().get(1)->DESCRIPTION.str(), "Income Cost Category");
  EXPECT_EQ(listing.CRGLQ.records(), 2u);
}

TEST(GroupPatterns, ElevenRules) {
  struct Case {
    const char* pattern;
    const char* group;
    bool matches;
  };
  const std::vector<Case> cases = {
      {"A1", "A1", true},    {"A1", "A1 ", true},   {"A1", "a1", false},  {"5", "5", true},
      {"5", "55", false},    {"*", "XYZ", true},    {"*", "", true},      {"???", "ABC", true},
      {"???", "AB", true},   {"*5", "A5", true},    {"*5", "A55", true},  {"*5", "A6", false},
      {"*BC", "ABC", true},  {"*BC", "BC", true},   {"*BC", "C", false},  {"A*", "AB*", true},
      {"A*", "AB", false},   {"A*B", "AXB", true},  {"A*B", "AB", true},  {"A*B", "A5C", false},
      {"A*B", "C5B", false}, {"AB*", "ABX", true},  {"AB*", "AXB", false}, {"??C", "XYC", true},
      {"??C", "XYD", false}, {"A??", "AXY", true},  {"A??", "BXY", false}, {"?B?", "XBZ", true},
      {"?B?", "XCZ", false}, {"?5", "25", true},    {"?5", "255", false}, {"?BC", "ABC", true},
      {"A?C", "ABC", true},  {"A?C", "ABD", false}, {"AB?", "ABZ", true}, {"AB?", "ACZ", false},
      {"2*", "2", false},    {"2*", "2A*", true},   {"10", "10", true},   {"10", "100", false}};
  for (const Case& c : cases)
    EXPECT_EQ(groupMatches(c.pattern, c.group), c.matches) << '"' << c.pattern << "\" on \"" << c.group << '"';
}

// The exclude switch travels in CHANGEORDERDETAIL, and SELECTEDGROUPS is text, so it is compared
// with "1" and not with a number.
vlt::tables::JCLimitsRecord groupDefinition(const char* groups, std::uint8_t exclude) {
  vlt::tables::JCLimitsRecord d{};
  d.SELECTEDGROUPS = "1";
  d.Groups = groups;
  d.CHANGEORDERDETAIL = exclude;
  return d;
}

TEST(GroupPatterns, IncludeAndExcludeAList) {
  vlt::Queue<GroupEntry> patterns;
  // The blank after the first comma must not become part of the pattern, or "2*" would not find
  // "2A*" below.
  splitGroupCodes("10, 2*,?5", patterns);
  const GroupLimit include(groupDefinition("10, 2*,?5", 0), patterns);
  const GroupLimit exclude(groupDefinition("10, 2*,?5", 1), patterns);
  struct Case {
    const char* group;
    bool included;
  };
  for (const Case& c : {Case{"10", true}, Case{"2A*", true}, Case{"2A", false}, Case{"25", true}, Case{"X5", true},
                        Case{"X55", false}, Case{"11", false}}) {
    EXPECT_EQ(include.passes(c.group), c.included) << c.group;
    // Excluding is the exact opposite of including over the same patterns: "25" meets "?5", so one
    // limit passes it and the other drops it.
    EXPECT_EQ(exclude.passes(c.group), !c.included) << c.group;
  }
  // Without a group a line is dropped when groups are included, kept when excluded.
  EXPECT_FALSE(include.passes(""));
  EXPECT_TRUE(exclude.passes(""));
  // Groups not selected, or none named: every line passes.
  vlt::tables::JCLimitsRecord off = groupDefinition("10", 0);
  off.SELECTEDGROUPS = "0";
  // The switch outranks the patterns, which are still handed over here and would have refused
  // "99".
  EXPECT_TRUE(GroupLimit(off, patterns).passes("99"));
  EXPECT_TRUE(GroupLimit(groupDefinition("  ", 0), {}).passes(""));
}

}  // namespace
}  // namespace vltjc::detail_listing
