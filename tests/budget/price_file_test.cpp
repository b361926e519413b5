// A budget line priced from the item file: the preferred vendor, the item's
// own cost, assemblies rolled up through five levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "budget/price_file.h"
#include "budget_fixture.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/in.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;

// Parsing from text keeps the amounts exact; 4.13 has no exact value as a double.
vlt::Decimal priceFileAmount(const char* text) { return vlt::Decimal::parse(text).value(); }

// The helpers write items, vendor prices and assembly parts straight to the tables, and the
// pricing code then runs inside a session. The two vendors get names so that a catalogue entry can
// be checked for one.
class PriceFile : public BudgetCompany {
 protected:
  PriceFile() {
    EXPECT_EQ(APVendor.ensureOpen(), 0);
    for (const auto& [id, name] : {std::pair{1u, "Acme Supply"}, std::pair{2u, "Best Lumber"}}) {
      APVendor.clear();
      APV.VendorID = id;
      APV.VendorName = name;
      APV.Active = 1;
      EXPECT_EQ(APVendor.insert(), 0);
    }
    EXPECT_EQ(INVendor.ensureOpen(), 0);
    EXPECT_EQ(INAsmbly.ensureOpen(), 0);
  }

  // Type B marks an assembly. The own cost is what the price falls back to when no vendor row
  // gives one.
  static void item(const std::string& id, const char* ownCost, bool assembly = false) {
    INMaster.clear();
    INM.ItemID = id;
    INM.Description = "Item " + id;
    INM.ItemType = assembly ? "B" : "";
    INM.DefaultPurchasePrice = priceFileAmount(ownCost);
    ASSERT_EQ(INMaster.insert(), 0) << id;
  }
  // The lowest preference number wins. With the factor of 12 on the row, a cost of 12 would come
  // out as 1 or 144 if the factor were applied.
  static void vendor(const std::string& itemId, std::uint32_t vendorId, int preference, const char* cost) {
    INVendor.clear();
    INV.ItemID = itemId;
    INV.VendorID = vendorId;
    INV.Preference = static_cast<std::uint8_t>(preference);
    INV.VendorItemNumber = "V-" + itemId;
    INV.ConversionFactor = 12;  // a price per dozen stays a price per unit
    INV.Cost = priceFileAmount(cost);
    ASSERT_EQ(INVendor.insert(), 0);
  }
  static void component(const std::string& parent, const std::string& part, double per) {
    INAsmbly.clear();
    INA.ParentItemID = parent;
    INA.ComponentItemID = part;
    INA.QuantityPer = per;
    INA.Unit = "EA";
    ASSERT_EQ(INAsmbly.insert(), 0);
  }

  vlt::Decimal priceOf(const std::string& id) {
    vlt::Decimal price;
    inSession([&] { price = itemUnitPrice(id); });
    return price;
  }
};

TEST_F(PriceFile, PlainItemsTakeThePreferredVendorsPriceOrTheirOwnCost) {
  item("PLAIN", "9");
  vendor("PLAIN", 2, 3, "10");
  vendor("PLAIN", 1, 1, "12");
  item("TIE", "9");
  vendor("TIE", 1, 2, "11");
  vendor("TIE", 2, 2, "14");  // the same preference: the first row wins
  item("ZERO", "7.5");
  vendor("ZERO", 1, 1, "0");  // a vendor without a price
  item("BARE", "4.125");
  struct Case {
    const char* item;
    const char* price;
  };
  // PLAIN takes 12 from vendor 1, whose preference 1 beats 3 although the price is higher and the
  // row was stored later. BARE rounds 4.125 to 4.13, and GONE was not stored at all, which gives
  // 0.
  for (const Case& c : {Case{"PLAIN", "12"}, Case{"TIE", "11"}, Case{"ZERO", "7.5"}, Case{"BARE", "4.13"},
                        Case{"GONE", "0"}})
    EXPECT_EQ(priceOf(c.item), priceFileAmount(c.price)) << c.item;

  addJob("J1", "");
  addLine("J1", "0100", "M", [](JCCostRecord& c) {
    c.ItemID = "PLAIN";
    c.CurrentUnitBudget = priceFileAmount("2.5");
    c.CurrentBudget = priceFileAmount("1");
  });
  JCCostRecord priced;
  inSession([&] {
    priced = storedLine("J1", "0100M");
    // The recalculation works on the JCC buffer, so the line is copied in and the result out
    // within the session. 2.5 units at 12 give 30, replacing the budget of 1.
    JCC = priced;
    RecalcBudgetFromPriceFile();
    priced = JCC;
  });
  EXPECT_EQ(priced.CurrentBudget.value(), priceFileAmount("30"));
  EXPECT_EQ(priced.UnitCost.value(), priceFileAmount("12"));
  EXPECT_EQ(storedLine("J1", "0100M").CurrentBudget.value(), priceFileAmount("1"));  // only the buffer changed
}

// The item asked for adds its components to its own 100, but a component with a price, such as P,
// counts at that price alone. B gives 2 x 5 = 10, and C, which has no price, 4 x 3 = 12.
TEST_F(PriceFile, AnAssemblyAddsItsComponentsAndASubAssemblyWithoutPriceRollsUp) {
  item("A", "100", true);
  item("B", "1");
  vendor("B", 2, 1, "5");
  item("C", "0", true);
  item("D", "3");
  item("P", "50", true);  // priced itself: its component does not count
  item("Q", "1000");
  component("A", "B", 2);
  component("A", "C", 1);
  component("C", "D", 4);
  component("A", "P", 1);
  component("P", "Q", 1);
  std::vector<ItemTreeEntry> tree;
  std::vector<AssemblyEntry> catalogue;
  vlt::Decimal price;
  inSession([&] {
    price = itemUnitPrice("A");
    // itemPriceLists returns a reference, so the queues are copied while the session is still
    // open.
    const ItemPriceLists& lists = itemPriceLists();
    tree.assign(lists.ItemTreeQ.begin(), lists.ItemTreeQ.end());
    catalogue.assign(lists.AssemblyQ.begin(), lists.AssemblyQ.end());
  });
  EXPECT_EQ(price, priceFileAmount("172"));  // 100 + 10 + 12 + 50
  ASSERT_EQ(catalogue.size(), 5u);
  EXPECT_EQ(catalogue[0].VendorName.str(), "Best Lumber");
  EXPECT_EQ(catalogue[0].VendorItem.str(), "V-B");
  EXPECT_TRUE(catalogue[1].IsAssembly);
  struct Row {
    const char* description;
    int level;
    const char* quantity;
    const char* unitCost;
    const char* extended;
  };
  // Rows run depth first, with quantities per direct parent. C shows the 12 rolled up from D, and
  // Q is listed at 1000 although it adds nothing to the total.
  const std::vector<Row> expected{{"(B) Item B", 1, "2", "5", "10"},
                                  {"(C) Item C", 1, "1", "12", "12"},
                                  {"(D) Item D", 2, "4", "3", "12"},
                                  {"(P) Item P", 1, "1", "50", "50"},
                                  {"(Q) Item Q", 2, "1", "1000", "1000"}};
  ASSERT_EQ(tree.size(), expected.size());
  for (std::size_t i = 0; i < tree.size(); ++i) {
    EXPECT_EQ(tree[i].Description.str(), expected[i].description) << i;
    EXPECT_EQ(tree[i].Level, expected[i].level) << i;
    EXPECT_EQ(tree[i].Quantity, priceFileAmount(expected[i].quantity)) << i;
    EXPECT_EQ(tree[i].UnitCost, priceFileAmount(expected[i].unitCost)) << i;
    EXPECT_EQ(tree[i].Extended, priceFileAmount(expected[i].extended)) << i;
  }
  // The path starts below the item asked for: C at level 1, then D itself.
  EXPECT_EQ(tree[2].Path[0].str(), "C");
  EXPECT_EQ(tree[2].Path[1].str(), "D");
}

TEST_F(PriceFile, ComponentsBelowTheFifthLevelAreIgnoredAndACycleEndsThere) {
  item("TOP", "0", true);
  const std::vector<std::string> chain{"TOP", "N1", "N2", "N3", "N4", "N5"};
  // The index in the chain is the item's level, with TOP at 0, so N5 sits at level 5.
  for (std::size_t i = 1; i < chain.size(); ++i) {
    item(chain[i], "0", true);
    component(chain[i - 1], chain[i], 1);
  }
  item("LEAF", "8");
  component("N5", "LEAF", 1);  // level 6
  item("PART", "2");
  component("N4", "PART", 3);  // level 5
  // PART gives 3 x 2 = 6; with LEAF counted the price would be 14.
  EXPECT_EQ(priceOf("TOP"), priceFileAmount("6"));

  item("X", "0", true);
  item("Y", "0", true);
  item("Z", "1");
  component("X", "Y", 1);
  component("Y", "X", 1);
  component("Y", "Z", 1);
  std::size_t rows = 0;
  vlt::Decimal price;
  inSession([&] {
    price = itemUnitPrice("X");
    rows = itemPriceLists().ItemTreeQ.records();
  });
  // Y1 X2 Y3 X4 Y5, with Z under each Y but the last: Z2 and Z4.
  EXPECT_EQ(rows, 7u);
  // Z2 and Z4 add 1 each, as X and Y have no price. Without the level limit X and Y would expand
  // each other without end.
  EXPECT_EQ(price, priceFileAmount("2"));
}

}  // namespace
}  // namespace vltjc::test
