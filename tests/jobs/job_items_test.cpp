// The item breakdown without a window: explosion and its depth limit, the
// order of the tree and the roll-up of bundles without a price, materials
// with their vendors and purchase-order figures, the visible tree, the
// material sort.
#include "jobs/job_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "job_items_fixture.h"

namespace vltjc::test {
namespace {

using vlt::Decimal;
using vlt::operator""_d;

class JobItems : public JobItemsCompany {
 protected:
  JobItemLists build() {
    JobItemLists lists;
    EXPECT_EQ(buildJobItems(lists, kJob), 0);
    return lists;
  }
  // "level key quantity unit-price extended" per tree row, in tree order.
  static std::vector<std::string> tree(const JobItemLists& lists) {
    std::vector<std::string> rows;
    for (const ItemTreeRow& r : lists.ItemTreeQ) {
      std::string keys;
      for (const auto& key : r.SQLEVELITEM) keys += (keys.empty() ? "" : "/") + key.str();
      while (!keys.empty() && keys.back() == '/') keys.pop_back();
      rows.push_back(std::to_string(r.SQLEVEL) + " " + keys + " " + r.SQQUANTITY.value().toString() + " " +
                     r.SQUNITPRICE.value().toString() + " " + r.SQEXTENDEDPRICE.value().toString());
    }
    return rows;
  }
  // "item quantity cost-code" per material row.
  static std::vector<std::string> materials(const JobItemLists& lists) {
    std::vector<std::string> rows;
    for (const MaterialRow& r : lists.MaterialQ)
      rows.push_back(r.MQITEMID.str() + " " + r.MQQUANTITY.value().toString() + " " + r.MQCOSTCODE.str());
    return rows;
  }
  static std::vector<std::string> shown(const JobItemLists& lists) {
    std::vector<std::string> rows;
    for (const ItemTreeDisplayRow& r : lists.ItemTreeDisplayQ) rows.push_back(r.DQDESCRIPTION.str());
    return rows;
  }
};

TEST_F(JobItems, QuantitiesMultiplyDownTheBundles) {
  bundle("KIT");
  bundle("A");
  item("B", "EA", "1.25");
  member("KIT", "A", 2);
  member("A", "B", 3);
  line("01-100", "KIT", "10", "500");
  line("00-100", "", "4", "80");  // no item: one row, no material

  const JobItemLists lists = build();
  EXPECT_EQ(tree(lists), (std::vector<std::string>{"1  4.00 20.0000 80.00", "1 KIT 10.00 50.0000 500.00",
                                                   "2 KIT/A 20.00 3.7500 75.00", "3 KIT/A/B 60.00 1.2500 75.00"}));
  EXPECT_EQ(materials(lists), (std::vector<std::string>{"B 60.00 01-100"}));
  EXPECT_EQ(lists.MaterialQ.get(1)->MQVENDORSTRING.str(), "Default Purchase Price");
  EXPECT_EQ(lists.MaterialQ.get(1)->MQITEMSTRING.str(), "Item (B) Item B");
  // Only level-1 rows show at first; a line without an item has no marker.
  EXPECT_EQ(shown(lists), (std::vector<std::string>{"    Cost Code 00-100 - Line 00-100",
                                                    "+  Cost Code 01-100 - Line 01-100"}));
}

TEST_F(JobItems, ExplosionStopsAtLevelFive) {
  // D1 > D2 > D3 > D4 > D5 > P: D5 sits at level 5, so P is never reached.
  for (const char* id : {"D1", "D2", "D3", "D4", "D5"}) bundle(id);
  item("P");
  member("D1", "D2", 1);
  member("D2", "D3", 1);
  member("D3", "D4", 1);
  member("D4", "D5", 1);
  member("D5", "P", 1);
  bundle("SELF");
  member("SELF", "SELF", 2);
  line("01", "D1", "1");
  line("02", "SELF", "1");

  const JobItemLists lists = build();
  EXPECT_EQ(tree(lists), (std::vector<std::string>{
                             "1 D1 1.00 0.0000 0.00", "2 D1/D2 1.00 0.0000 0.00", "3 D1/D2/D3 1.00 0.0000 0.00",
                             "4 D1/D2/D3/D4 1.00 0.0000 0.00", "5 D1/D2/D3/D4/D5 1.00 0.0000 0.00",
                             "1 SELF 1.00 0.0000 0.00", "2 SELF/SELF 2.00 0.0000 0.00",
                             "3 SELF/SELF/SELF 4.00 0.0000 0.00", "4 SELF/SELF/SELF/SELF 8.00 0.0000 0.00",
                             "5 SELF/SELF/SELF/SELF/SELF 16.00 0.0000 0.00"}));
  EXPECT_TRUE(lists.MaterialQ.empty());
}

TEST_F(JobItems, BundlesWithoutAPriceTakeTheirComponentsTotals) {
  bundle("FRAME");        // no price: rolled up
  bundle("DOOR", "100");  // a price of its own: kept
  bundle("HINGESET");     // no price, inside FRAME: rolled up first
  bundle("SHED");
  item("STUD", "EA", "2.50");
  item("HINGE", "EA", "4");
  item("PANEL", "EA", "30");
  member("FRAME", "STUD", 8);
  member("FRAME", "HINGESET", 1);
  member("HINGESET", "HINGE", 3);
  member("DOOR", "PANEL", 2);
  member("SHED", "STUD", 4);
  line("01", "FRAME", "2", "0");   // units without a budget: the price comes from the components
  line("02", "DOOR", "1", "90");   // 90 for one unit: kept
  line("03", "SHED", "0", "500");  // no units: price 0, so the components' sum (0) replaces the budget
  const JobItemLists lists = build();
  // 16 studs (40.00) and a hinge set of 6 hinges (24.00) make 64.00 for 2 frames.
  EXPECT_EQ(tree(lists), (std::vector<std::string>{
                             "1 DOOR 1.00 90.0000 90.00", "2 DOOR/PANEL 2.00 30.0000 60.00",
                             "1 FRAME 2.00 32.0000 64.00", "2 FRAME/HINGESET 2.00 12.0000 24.00",
                             "3 FRAME/HINGESET/HINGE 6.00 4.0000 24.00", "2 FRAME/STUD 16.00 2.5000 40.00",
                             "1 SHED 0.00 0.0000 0.00", "2 SHED/STUD 0.00 2.5000 0.00"}));
}

TEST_F(JobItems, MaterialsTakeThePreferredVendorOrTheDefaultPrice) {
  apVendor(10, "Coastal Supply");
  apVendor(20, "Bay Hardware");
  for (const char* id : {"TIE", "ZERO", "DEFAULT", "NONE", "GONE"}) item(id, "EA", std::string(id) == "DEFAULT" ? "7.5" : "0");
  sells("TIE", 20, 1, "3.10", "CTN");
  sells("TIE", 10, 1, "2.90");  // the same priority, read later: not chosen
  sells("TIE", 30, 2, "1.00");  // a higher priority: never chosen
  sells("ZERO", 0, 1, "9");     // vendor 0 names no vendor
  sells("GONE", 99, 1, "4");    // a vendor missing from the vendor table
  int n = 0;
  for (const char* id : {"TIE", "ZERO", "DEFAULT", "NONE", "GONE"}) line("0" + std::to_string(++n), id, "1");

  const JobItemLists lists = build();
  struct Expected {
    std::uint32_t vendor;
    const char* name;
    Decimal price;
    const char* unit;
    const char* text;
  };
  const Expected expected[] = {
      {20, "Bay Hardware", 3.10_d, "CTN", "Vendor (20) Bay Hardware"},
      {0, "", 0_d, "EA", "No Vendor Information Found"},
      {0, "", 7.50_d, "EA", "Default Purchase Price"},
      {0, "", 0_d, "EA", "No Vendor Information Found"},
      {99, "", 4_d, "BOX", "Vendor (99)"},
  };
  ASSERT_EQ(lists.MaterialQ.records(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    const MaterialRow& row = *lists.MaterialQ.get(i + 1);
    SCOPED_TRACE(row.MQITEMID.str());
    EXPECT_EQ(row.MQVENDORID, expected[i].vendor);
    EXPECT_EQ(row.MQVENDORNAME.str(), expected[i].name);
    EXPECT_EQ(row.MQVENDORPRICE.value(), expected[i].price);
    EXPECT_EQ(row.MQUNIT.str(), expected[i].unit);
    EXPECT_EQ(row.MQVENDORSTRING.str(), expected[i].text);
  }
  EXPECT_EQ(lists.MaterialQ.get(1)->MQVENDORCATALOG.str(), "CAT-TIE-20");
}

TEST_F(JobItems, OneItemOnTwoLinesAndInTwoExplosions) {
  bundle("KIT1");
  bundle("KIT2");
  item("NAIL");
  member("KIT1", "NAIL", 5);
  member("KIT2", "NAIL", 1.5);
  line("01", "NAIL", "3");       // named directly first: its own row, which later explosions add to
  line("02", "KIT1", "2");       // +10
  line("03", "KIT2", "4");       // +6
  line("04", "NAIL", "7");       // named directly again: a second row
  line("05", "UNKNOWN", "9");    // not in the item master: no material
  const JobItemLists lists = build();
  EXPECT_EQ(materials(lists), (std::vector<std::string>{"NAIL 19.00 01", "NAIL 7.00 04"}));

  // Order lines count on the first row only; other types, items and jobs change nothing.
  orderLine("NAIL", "12", "2", "3");
  orderLine("NAIL", "1");
  orderLine("NAIL", "50", "0", "0", "Expense");
  orderLine("", "50");
  orderLine("BOLT", "50");
  orderLine("NAIL", "50", "0", "0", "Job", "J999");
  JobItemLists again = build();
  const MaterialRow& first = *again.MaterialQ.get(1);
  EXPECT_EQ(first.MQPOQUANTITY.value(), 13_d);
  EXPECT_EQ(first.MQRECONCILED.value(), 5_d);
  EXPECT_EQ(first.MQBACKORDERED.value(), 8_d);
  EXPECT_EQ(again.MaterialQ.get(2)->MQPOQUANTITY.value(), 0_d);
}

TEST_F(JobItems, ContractingARowHidesExactlyItsDescendants) {
  bundle("K");
  bundle("S1");
  bundle("S2");
  item("X");
  item("Y");
  member("K", "S1", 1);
  member("K", "S2", 1);
  member("S1", "X", 1);
  member("S2", "Y", 1);
  line("01", "K", "1");
  JobItemLists lists = build();
  ASSERT_TRUE(changeItemTree(lists, 0, TreeChange::ExpandAll));
  EXPECT_EQ(shown(lists), (std::vector<std::string>{"-   Cost Code 01 - Line 01", "    -   (S1) Item S1",
                                                    "            (X) Item X", "    -   (S2) Item S2",
                                                    "            (Y) Item Y"}));
  // S2 contracted, then S1: S1 hides X only; S2 keeps its own state when S1 comes back.
  ASSERT_TRUE(changeItemTree(lists, 4, TreeChange::Contract));
  ASSERT_TRUE(changeItemTree(lists, 2, TreeChange::Toggle));
  EXPECT_EQ(shown(lists), (std::vector<std::string>{"-   Cost Code 01 - Line 01", "    +  (S1) Item S1",
                                                    "    +  (S2) Item S2"}));
  EXPECT_FALSE(changeItemTree(lists, 2, TreeChange::Contract));  // already contracted
  ASSERT_TRUE(changeItemTree(lists, 2, TreeChange::ExpandHighlighted));
  EXPECT_EQ(shown(lists), (std::vector<std::string>{"-   Cost Code 01 - Line 01", "    -   (S1) Item S1",
                                                    "            (X) Item X", "    +  (S2) Item S2"}));
  EXPECT_FALSE(changeItemTree(lists, 3, TreeChange::Toggle));  // a plain item cannot be expanded
  ASSERT_TRUE(changeItemTree(lists, 1, TreeChange::ContractHighlighted));
  EXPECT_EQ(shown(lists), (std::vector<std::string>{"+  Cost Code 01 - Line 01"}));
}

TEST_F(JobItems, MaterialSortBreaksTiesOnTheItemId) {
  vlt::Queue<MaterialRow> rows;
  for (auto [id, quantity] : {std::pair{"C", 5}, std::pair{"A", 5}, std::pair{"B", 2}}) {
    MaterialRow row;
    row.MQITEMID = id;
    row.MQQUANTITY = Decimal(quantity);
    rows.append(row);
  }
  const auto ids = [&rows] {
    std::string out;
    for (const MaterialRow& r : rows) out += r.MQITEMID.str();
    return out;
  };
  ASSERT_TRUE(sortMaterials(rows, kQuantityColumn, true));
  EXPECT_EQ(ids(), "ACB");  // descending quantity, equal ones by item ascending
  ASSERT_TRUE(sortMaterials(rows, kQuantityColumn, false));
  EXPECT_EQ(ids(), "BAC");
  ASSERT_TRUE(sortMaterials(rows, kItemIdColumn, true));
  EXPECT_EQ(ids(), "CBA");
  EXPECT_FALSE(sortMaterials(rows, 9, false));  // the unit and order columns do not sort
}

}  // namespace
}  // namespace vltjc::test
