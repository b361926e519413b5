// Which change orders a listing definition chooses, one case a row, over the
// company of co_listing_fixture.h.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "co_listing_fixture.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;

// Runs a table of definitions against the same company and compares the order IDs each one
// chooses. A case can alter the definition's fields, add list rows and force a manager
// restriction; the loop applies them in that order, because list rows need the LimitID of the
// saved definition. Expected lists are built from the orders of J1 plus those of other jobs.
struct ListRow {
  std::string type;
  std::string text;
  std::int32_t number = 0;
};

// An empty change leaves the fixture's defaults. A forcedManager of 0 means no restriction;
// another value is the employee whose jobs alone may appear, whatever manager the definition
// names.
struct SelectionCase {
  const char* name;
  std::function<void(JCLimitsRecord&)> change;
  std::vector<ListRow> rows;
  std::int32_t forcedManager;
  std::vector<std::string> expected;
};

const std::vector<std::string> kAlphaOrders{"001", "002", "003", "004", "005"};

// Takes ids by value, so appending to kAlphaOrders leaves the shared constant as it was.
std::vector<std::string> plus(std::vector<std::string> ids, std::initializer_list<std::string> more) {
  ids.insert(ids.end(), more);
  return ids;
}

class ListingSelection : public ListingCompany {};

TEST_F(ListingSelection, ChoosesByEveryLimitOfTheDefinition) {
  // Limits combine by narrowing: two values for one user-defined field leave nothing, as do two
  // managers without a job in common. The customer range looks at a job's primary customer only,
  // while the customer list also finds the second: customer 2 yields nothing as a range but order
  // 010 as a list. An empty job list chooses nothing rather than everything. Order 005 is on Hold,
  // which has no box of its own, so it passes even with the four status boxes off.
  const std::vector<SelectionCase> cases{
      {"defaults", {}, {}, 0, plus(kAlphaOrders, {"010"})},
      {"one job", [](JCLimitsRecord& d) { d.SELECTEDJOBS = 1; d.JobFrom = d.JobTo = "J2"; }, {}, 0, {"010"}},
      {"open job range", [](JCLimitsRecord& d) { d.SELECTEDJOBS = 1; d.JobFrom = "J2"; }, {}, 0, {"010"}},
      {"open job range, inactive and closed jobs",
       [](JCLimitsRecord& d) {
         d.SELECTEDJOBS = 1;
         d.JobFrom = "J2";
         // PRINTAMOUNTS admits inactive jobs, which brings in order 020, and PRINTNOTES admits
         // closed ones, which brings in 030. The case before has the same range without them and
         // gets 010 alone.
         d.PRINTAMOUNTS = d.PRINTNOTES = 1;
       },
       {}, 0, {"010", "020", "030"}},
      {"job list", [](JCLimitsRecord& d) { d.SELECTEDJOBS = 2; d.PRINTNOTES = 1; },
       {{"JobID", "J4"}, {"JobID", "J2"}}, 0, {"010", "030"}},
      {"empty job list", [](JCLimitsRecord& d) { d.SELECTEDJOBS = 2; }, {}, 0, {}},
      {"dates",
       [](JCLimitsRecord& d) {
         // The range of 1 February to 31 March takes the orders of 02/10 and 03/10 and drops 001
         // and 005 of January and 004 of April.
         d.SELECTEDDATES = 1;
         d.DATEFROM = listingDay(2, 1);
         d.DATETO = listingDay(3, 31);
       },
       {}, 0, {"002", "003", "010"}},
      {"dates with an open end", [](JCLimitsRecord& d) { d.SELECTEDDATES = 1; d.DATEFROM = listingDay(4, 1); }, {}, 0,
       {"004"}},
      {"dates from the start", [](JCLimitsRecord& d) { d.SELECTEDDATES = 1; d.DATETO = listingDay(1, 31); }, {}, 0,
       {"001", "005"}},
      {"pending and rejected", [](JCLimitsRecord& d) { d.TYPEL = d.TYPEM = 0; }, {}, 0, {"003", "004", "005"}},
      {"no status box: other statuses still pass", [](JCLimitsRecord& d) { d.TYPEL = d.TYPEM = d.TYPES = d.TYPEE = 0; },
       {}, 0, {"005"}},
      {"customer range", [](JCLimitsRecord& d) { d.SELECTEDREF = 1; d.REFFROM = d.REFTO = 1; }, {}, 0, kAlphaOrders},
      {"customer range: the primary customer only", [](JCLimitsRecord& d) { d.SELECTEDREF = 1; d.REFFROM = d.REFTO = 2; },
       {}, 0, {}},
      {"customer range with an open end", [](JCLimitsRecord& d) { d.SELECTEDREF = 1; d.REFFROM = 3; }, {}, 0, {"010"}},
      {"customer list: the second customer", [](JCLimitsRecord& d) { d.SELECTEDREF = 2; },
       {{"CustomerID", "", 2}}, 0, {"010"}},
      {"customer list", [](JCLimitsRecord& d) { d.SELECTEDREF = 2; }, {{"CustomerID", "", 1}}, 0, kAlphaOrders},
      {"inactive jobs", [](JCLimitsRecord& d) { d.PRINTAMOUNTS = 1; }, {}, 0, plus(kAlphaOrders, {"010", "020"})},
      {"closed jobs", [](JCLimitsRecord& d) { d.PRINTNOTES = 1; }, {}, 0, plus(kAlphaOrders, {"010", "030"})},
      {"project manager", [](JCLimitsRecord& d) { d.ManagerID = 9; }, {}, 0, kAlphaOrders},
      {"superintendent", [](JCLimitsRecord& d) { d.SuperintendentID = 12; }, {}, 0, {"010"}},
      {"both managers", [](JCLimitsRecord& d) { d.ManagerID = 9; d.SuperintendentID = 12; }, {}, 0, {}},
      {"restricted manager", {}, {}, 12, {"010"}},
      {"restricted manager and the definition's manager", [](JCLimitsRecord& d) { d.ManagerID = 9; }, {}, 12, {}},
      {"job user-defined field 11, any case", {}, {{"JCHeaderUD", "north", 11}}, 0, kAlphaOrders},
      {"two values for one field", {}, {{"JCHeaderUD", "North", 11}, {"JCHeaderUD", "South", 11}}, 0, {}},
      {"a field number outside 1 to 15 is ignored", {}, {{"JCHeaderUD", "North", 16}}, 0, plus(kAlphaOrders, {"010"})},
      {"customer user-defined field", {}, {{"ARCustUD", "GOLD", 1}}, 0, {"010"}},
  };
  for (const SelectionCase& c : cases) {
    const JCLimitsRecord d = saved(c.change);
    for (const ListRow& row : c.rows) addListRow(d.LimitID, row.type, row.text, row.number);
    // A failed expectation does not end the loop, so the remaining cases still run; the name tells
    // which one failed.
    EXPECT_EQ(chosen(d, c.forcedManager), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace vltjc::test
