/*
 * Turns a job's budget lines into a priced item tree and a list of materials, and keeps the
 * visible part of the tree up to date. buildJobItems runs steps that depend on their order: the
 * bundle catalogue is loaded before lines are exploded, the tree is sorted before prices are
 * rolled up, and the display rows come last. Rows are read by 1-based position and changed by
 * copying, editing and putting them back. Sorting moves positions, so display rows refer to tree
 * rows by SQRECORDID. Item and order data pass through shared record buffers such as INM, which
 * the next lookup overwrites.
 */
#include "jobs/job_items.h"

#include <initializer_list>
#include <vector>

#include "platform/data/tables/ap.h"
#include "platform/data/tables/in.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/po.h"
#include "platform/runtime/text.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;
using vlt::Decimal;

namespace {

// The places a floating-point quantity keeps on its way into a decimal sum;
// the sum is then stored to its field's 2 places.
constexpr int kJobItemSumPlaces = 9;

// Explodes one budget line: the cost code given here is stamped on the material rows it appends,
// while tree rows and materials go straight into the caller's lists.
class JobItemExplosion {
 public:
  JobItemExplosion(JobItemLists& lists, std::string costCode) : lists_(lists), costCode_(std::move(costCode)) {}

  // The rows under `bundle` at `level`, each after its parent (the tree is
  // ordered afterwards), and the plain items as materials.
  void explode(const std::string& bundle, int level, double quantity, const ItemTreeRow& parent) {
    // The recursion walks the same AssemblyQ again, which works because explode appends only to
    // the tree and the materials.
    for (const AssemblyEntry& entry : lists_.AssemblyQ) {
      if (clip(entry.Parent.str()) != bundle) continue;
      // The unrounded product is handed down; only the stored quantity is rounded. With 1 x 0.125
      // the row holds 0.13, yet 4 per unit one level lower gives 0.50, not 0.52.
      const double product = quantity * entry.QuantityPer;
      const std::string component = clip(entry.Component.str());
      ItemTreeRow row;
      // Numbered by append order, so the ID is unique within one build and still finds the row
      // after sorting.
      row.SQRECORDID = static_cast<std::uint32_t>(lists_.ItemTreeQ.records() + 1);
      row.SQDESC = "(" + component + ") " + entry.Description.str();
      row.SQISBUNDLE = entry.IsAssembly ? 1 : 0;
      row.SQLEVEL = static_cast<std::uint8_t>(level);
      row.SQQUANTITY = Decimal::fromDouble(product, 2);
      row.SQUNITNAME = entry.Unit;
      row.SQUNITPRICE = entry.Price;
      row.SQEXTENDEDPRICE = row.SQUNITPRICE.value() * row.SQQUANTITY.value();
      // The ancestors' keys are copied and the row's own is added: at level 3, keys 1 and 2 come
      // from the parent and key 3 is the component. Deeper keys stay empty, which sorts a parent
      // ahead of its components.
      for (int k = 0; k < level - 1; ++k) row.SQLEVELITEM[static_cast<std::size_t>(k)] = parent.SQLEVELITEM[static_cast<std::size_t>(k)];
      row.SQLEVELITEM[static_cast<std::size_t>(level - 1)] = component;
      row.SQVENDORID = entry.Vendor;
      row.SQVENDORNAME = entry.VendorName;
      row.SQVENDORCATALOG = entry.VendorItem;
      lists_.ItemTreeQ.append(row);
      if (entry.IsAssembly) {
        // The level limit keeps the key index inside SQLEVELITEM and also ends the recursion when
        // a bundle contains itself.
        if (level < kJobItemLevels) explode(component, level + 1, product, row);
      } else {
        addMaterial(component, entry.Description.str(), product);
      }
    }
  }

 private:
  // The search starts at row 1, so the first row holding the item takes the quantity and keeps its
  // own description, unit and cost code. The sum goes back to 2 places each time: 0.333 is stored
  // as 0.33, and another 0.333 makes 0.663, stored as 0.66.
  void addMaterial(const std::string& item, const std::string& description, double quantity) {
    vlt::Queue<MaterialRow>& materials = lists_.MaterialQ;
    for (std::size_t at = 1; at <= materials.records(); ++at) {
      if (clip(materials.get(at)->MQITEMID.str()) != item) continue;
      MaterialRow row = *materials.get(at);
      row.MQQUANTITY = row.MQQUANTITY.value() + Decimal::fromDouble(quantity, kJobItemSumPlaces);
      (void)materials.put(at, std::move(row));
      return;
    }
    MaterialRow row;
    row.MQITEMID = item;
    row.MQDESCRIPTION = description;
    INMaster.clear();
    INM.ItemID = item;
    if (INMaster.fetch(INMasterFile::KeyItemID) == 0) row.MQUNIT = INM.UnitName.str();
    row.MQQUANTITY = Decimal::fromDouble(quantity, 2);
    row.MQCOSTCODE = costCode_;
    materials.append(std::move(row));
  }

  JobItemLists& lists_;
  std::string costCode_;
};

// An item counts as a bundle once it is the parent of at least one catalogue entry; an item
// without entries is treated as a plain one.
bool namesBundle(const vlt::Queue<AssemblyEntry>& assemblies, const std::string& item) {
  for (const AssemblyEntry& entry : assemblies)
    if (clip(entry.Parent.str()) == item) return true;
  return false;
}

void addBudgetLines(JobItemLists& lists, const std::string& job) {
  struct Line {
    std::string mask, description, item, unit;
    Decimal units, budget;
  };
  std::vector<Line> lines;
  // With the other key fields cleared, the scan starts at the job's first cost record and ends at
  // the first record of another job. The lines are copied out before the item lookups run.
  JCCost.clear();
  JCC.JobID = job;
  if (JCCost.setFrom(JCCostFile::KEYJOBCODETYPE) == 0)
    while (JCCost.next() == 0 && clip(JCC.JobID.str()) == job)
      lines.push_back({clip(JCC.EntryMask.str()), JCC.Description.str(), clip(JCC.ItemID.str()), JCC.UnitName.str(),
                       JCC.CurrentUnitBudget.value(), JCC.CurrentBudget.value()});
  for (const Line& line : lines) {
    ItemTreeRow row;
    row.SQRECORDID = static_cast<std::uint32_t>(lists.ItemTreeQ.records() + 1);
    row.SQDESC = "Cost Code " + line.mask + " - " + line.description;
    row.SQISBUNDLE = line.item.empty() ? 0 : 1;
    row.SQLEVEL = 1;
    row.SQQUANTITY = line.units;
    row.SQUNITNAME = line.unit;
    // Zero units would divide by zero, so the price is then 0. Otherwise a budget of 500.00 over 4
    // units gives 125.0000.
    row.SQUNITPRICE = line.units.isZero() ? Decimal() : line.budget / line.units;
    row.SQEXTENDEDPRICE = line.budget;
    row.SQLEVELITEM[0] = line.item;
    lists.ItemTreeQ.append(row);
    if (line.item.empty()) continue;
    if (namesBundle(lists.AssemblyQ, line.item)) {
      JobItemExplosion(lists, line.mask).explode(line.item, 2, line.units.toDouble(), row);
      continue;
    }
    INMaster.clear();
    INM.ItemID = line.item;
    if (INMaster.fetch(INMasterFile::KeyItemID) != 0) continue;  // an unknown item needs nothing
    MaterialRow material;
    material.MQITEMID = line.item;
    material.MQDESCRIPTION = INM.Description.str();
    material.MQUNIT = INM.UnitName.str();
    material.MQQUANTITY = line.units;
    material.MQCOSTCODE = line.mask;
    lists.MaterialQ.append(std::move(material));
  }
}

bool sameKeys(const ItemTreeRow& a, const ItemTreeRow& b, int levels) {
  for (int k = 0; k < levels; ++k)
    if (a.SQLEVELITEM[static_cast<std::size_t>(k)] != b.SQLEVELITEM[static_cast<std::size_t>(k)].str()) return false;
  return true;
}

// A bundle without a price takes the total of its direct components, the
// deepest first so that a zero-price bundle counts what its zero-price
// sub-bundles received.
void rollUpPrices(vlt::Queue<ItemTreeRow>& tree) {
  // Level 5 is left out because its rows have no components in the tree.
  for (int level = kJobItemLevels - 1; level >= 1; --level) {
    for (std::size_t at = 1; at <= tree.records(); ++at) {
      const ItemTreeRow& row = *tree.get(at);
      if (row.SQLEVEL != level || row.SQISBUNDLE == 0 || !row.SQUNITPRICE.value().isZero()) continue;
      Decimal sum = Decimal::fromUnits(0, 2);
      // The tree is ordered on its keys: the rows sharing this row's keys
      // 1 to `level` follow it together.
      for (std::size_t below = at + 1; below <= tree.records(); ++below) {
        const ItemTreeRow& other = *tree.get(below);
        if (!sameKeys(other, row, level)) break;
        // A direct component has a key one level down and none below that. Under a level-2 row
        // with keys A, B, the row A, B, C is added and A, B, C, D is not, since C's own extended
        // price stands for it. At level 4 there is no further key, and the comparison with
        // kJobItemLevels keeps the index inside the array.
        const bool direct = !other.SQLEVELITEM[static_cast<std::size_t>(level)].str().empty() &&
                            (level + 1 >= kJobItemLevels ||
                             other.SQLEVELITEM[static_cast<std::size_t>(level + 1)].str().empty());
        if (direct) sum += other.SQEXTENDEDPRICE.value();
      }
      ItemTreeRow changed = row;
      changed.SQEXTENDEDPRICE = sum;
      // Components of 30.00 and 10.00 under a bundle with quantity 4 give an extended price of
      // 40.00 and a unit price of 10.0000; quantity 0 gives a unit price of 0.
      changed.SQUNITPRICE = changed.SQQUANTITY.value().isZero() ? Decimal() : sum / changed.SQQUANTITY.value();
      (void)tree.put(at, std::move(changed));
    }
  }
}

// Each material takes its price from the preferred vendor, else from a non-zero default purchase
// price, else stays unpriced with vendor 0. The unit is taken from the same source as the price so
// that the two belong together.
void describeMaterials(vlt::Queue<MaterialRow>& materials) {
  for (std::size_t at = 1; at <= materials.records(); ++at) {
    MaterialRow row = *materials.get(at);
    const std::string item = clip(row.MQITEMID.str());
    const PreferredVendor vendor = preferredVendorOf(item, false);
    if (vendor.found) {
      row.MQVENDORID = vendor.vendor;
      row.MQVENDORNAME = vendor.vendorName;
      row.MQVENDORSTRING = "Vendor (" + std::to_string(vendor.vendor) + ") " + row.MQVENDORNAME.str();
      row.MQVENDORPRICE = vendor.price;
      row.MQUNIT = vendor.unit;
      row.MQVENDORCATALOG = vendor.vendorItem;
    } else {
      INMaster.clear();
      INM.ItemID = item;
      if (INMaster.fetch(INMasterFile::KeyItemID) == 0 && !INM.DefaultPurchasePrice.value().isZero()) {
        row.MQVENDORSTRING = "Default Purchase Price";
        row.MQVENDORPRICE = INM.DefaultPurchasePrice.value();
        row.MQUNIT = INM.UnitName.str();
      } else {
        row.MQVENDORSTRING = "No Vendor Information Found";
      }
    }
    row.MQITEMSTRING = "Item (" + item + ") " + row.MQDESCRIPTION.str();
    (void)materials.put(at, std::move(row));
  }
}

}  // namespace

int buildJobItems(JobItemLists& lists, const std::string& jobId) {
  // Emptied before the tables are opened, so a failed build leaves no rows of an earlier job.
  lists.AssemblyQ.free();
  lists.ItemTreeQ.free();
  lists.ItemTreeDisplayQ.free();
  lists.MaterialQ.free();
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
           &JCCost, &INMaster, &INMasterAlias, &INAsmbly, &INVendor, &APVendor, &PODetail})
    if (const int code = file->ensureOpen(); code != 0) return code;
  const std::string job = clip(jobId);
  loadAssemblyCatalogue(lists.AssemblyQ);
  if (!job.empty()) addBudgetLines(lists, job);
  // Empty keys sort first, which puts a bundle ahead of the rows beneath it; rollUpPrices and
  // showItemTree both rely on that order.
  lists.ItemTreeQ.sort(vlt::sortBy<ItemTreeRow>([](const ItemTreeRow& r) { return r.SQLEVELITEM[0]; })
                           .then([](const ItemTreeRow& r) { return r.SQLEVELITEM[1]; })
                           .then([](const ItemTreeRow& r) { return r.SQLEVELITEM[2]; })
                           .then([](const ItemTreeRow& r) { return r.SQLEVELITEM[3]; })
                           .then([](const ItemTreeRow& r) { return r.SQLEVELITEM[4]; }));
  rollUpPrices(lists.ItemTreeQ);
  describeMaterials(lists.MaterialQ);
  refreshPurchaseOrderFigures(lists, job);
  showItemTree(lists);
  return 0;
}

void refreshPurchaseOrderFigures(JobItemLists& lists, const std::string& jobId) {
  vlt::Queue<MaterialRow>& materials = lists.MaterialQ;
  for (std::size_t at = 1; at <= materials.records(); ++at) {
    MaterialRow row = *materials.get(at);
    // Zeroed first because the order lines are added up below; a second call would otherwise count
    // them twice. If PODetail cannot be opened, the zeros stay.
    row.MQPOQUANTITY = Decimal();
    row.MQRECONCILED = Decimal();
    row.MQBACKORDERED = Decimal();
    (void)materials.put(at, std::move(row));
  }
  const std::string job = clip(jobId);
  if (job.empty() || PODetail.ensureOpen() != 0) return;
  PODetail.clear();
  POD.JobID = job;
  if (PODetail.setFrom(PODetailFile::KEYJOBID) != 0) return;
  while (PODetail.next() == 0 && clip(POD.JobID.str()) == job) {
    const std::string item = clip(POD.ItemID.str());
    if (clip(POD.DistributionType.str()) != "Job" || item.empty()) continue;
    // The figures go to the first matching row in the queue's present order. An order line of 10
    // with 3 received and 4 invoiced gives 10, 7 and 3; a second line of 5 with nothing received
    // makes that 15, 7 and 8.
    for (std::size_t at = 1; at <= materials.records(); ++at) {
      if (clip(materials.get(at)->MQITEMID.str()) != item) continue;
      MaterialRow row = *materials.get(at);
      row.MQPOQUANTITY = row.MQPOQUANTITY.value() + POD.QtyOrdered.value();
      row.MQRECONCILED = row.MQRECONCILED.value() + POD.QtyRcvdNotInvoiced.value() + POD.QtyInvoiced.value();
      row.MQBACKORDERED = row.MQPOQUANTITY.value() - row.MQRECONCILED.value();
      (void)materials.put(at, std::move(row));
      break;
    }
  }
}

void showItemTree(JobItemLists& lists) {
  lists.ItemTreeDisplayQ.free();
  int hidingLevel = 0;
  std::string hidingKey;
  for (const ItemTreeRow& row : lists.ItemTreeQ) {
    const int level = row.SQLEVEL;
    // Skips what lies beneath the last contracted bundle: for a level-2 bundle B, rows from level
    // 3 down whose second key is B. Comparing that single key is enough, because a deeper row of
    // another branch comes after its own ancestor at this level, and that ancestor ends the
    // hiding.
    if (hidingLevel >= 1 && hidingLevel < kJobItemLevels && hidingLevel < level &&
        row.SQLEVELITEM[static_cast<std::size_t>(hidingLevel - 1)] == hidingKey)
      continue;
    hidingLevel = 0;
    const auto indent = [](int n) { return std::string(static_cast<std::size_t>(4 * n), ' '); };
    std::string text;
    if (row.SQISBUNDLE == 0) {
      text = indent(level) + row.SQDESC.str();
    } else if (row.SQEXPANDED != 0) {
      text = indent(level - 1) + "-   " + row.SQDESC.str();
    } else {
      text = indent(level - 1) + "+  " + row.SQDESC.str();
      hidingLevel = level;
      hidingKey = row.SQLEVELITEM[static_cast<std::size_t>(level - 1)].str();
    }
    ItemTreeDisplayRow shown;
    shown.DQDESCRIPTION = text;
    shown.DQQUANTITY = row.SQQUANTITY.value();
    shown.DQUNITNAME = row.SQUNITNAME;
    shown.DQUNITPRICE = row.SQUNITPRICE.value();
    shown.DQEXTENDEDPRICE = row.SQUNITPRICE.value() * row.SQQUANTITY.value();
    shown.DQSQRECORDID = row.SQRECORDID;
    lists.ItemTreeDisplayQ.append(std::move(shown));
  }
}

bool changeItemTree(JobItemLists& lists, std::size_t displayRow, TreeChange change) {
  vlt::Queue<ItemTreeRow>& tree = lists.ItemTreeQ;
  bool changed = false;
  if (change == TreeChange::ExpandAll || change == TreeChange::ContractAll) {
    const std::uint8_t wanted = change == TreeChange::ExpandAll ? 1 : 0;
    for (std::size_t at = 1; at <= tree.records(); ++at) {
      // Rows already in the wanted state are passed over, so the result is true only when a flag
      // really changed.
      if (tree.get(at)->SQEXPANDED == wanted) continue;
      ItemTreeRow row = *tree.get(at);
      row.SQEXPANDED = wanted;
      (void)tree.put(at, std::move(row));
      changed = true;
    }
  } else {
    const ItemTreeDisplayRow* shown = lists.ItemTreeDisplayQ.get(displayRow);
    if (shown == nullptr) return false;
    std::size_t at = 1;
    while (at <= tree.records() && tree.get(at)->SQRECORDID != shown->DQSQRECORDID) ++at;
    if (at > tree.records()) return false;
    ItemTreeRow row = *tree.get(at);
    const bool expanded = row.SQEXPANDED != 0;
    bool wanted = expanded;
    switch (change) {
      // The two highlighted changes do not test SQISBUNDLE; the window offers them only on bundle
      // rows. The three below leave plain rows alone.
      case TreeChange::ExpandHighlighted: wanted = true; break;
      case TreeChange::ContractHighlighted: wanted = false; break;
      case TreeChange::Toggle: if (row.SQISBUNDLE != 0) wanted = !expanded; break;
      case TreeChange::Expand: if (row.SQISBUNDLE != 0) wanted = true; break;
      case TreeChange::Contract: if (row.SQISBUNDLE != 0) wanted = false; break;
      default: break;
    }
    if (wanted != expanded) {
      row.SQEXPANDED = wanted ? 1 : 0;
      (void)tree.put(at, std::move(row));
      changed = true;
    }
  }
  if (changed) showItemTree(lists);
  return changed;
}

// The rows themselves move, so a position remembered from before the sort may no longer name the
// same material.
bool sortMaterials(vlt::Queue<MaterialRow>& materials, int column, bool descending) {
  const vlt::SortFlags direction = descending ? vlt::Descending : vlt::Ascending;
  switch (column) {
    case kItemIdColumn:
      materials.sort(vlt::sortBy(&MaterialRow::MQITEMID, direction));
      return true;
    case kDescriptionColumn:
      materials.sort(vlt::sortBy(&MaterialRow::MQDESCRIPTION, direction));
      return true;
    case kQuantityColumn:
      materials.sort(vlt::sortBy(&MaterialRow::MQQUANTITY, direction).then(&MaterialRow::MQITEMID));
      return true;
    case kVendorIdColumn:
      materials.sort(vlt::sortBy(&MaterialRow::MQVENDORID, direction).then(&MaterialRow::MQITEMID));
      return true;
    case kVendorNameColumn:
      materials.sort(vlt::sortBy(&MaterialRow::MQVENDORNAME, direction).then(&MaterialRow::MQITEMID));
      return true;
    case kVendorPriceColumn:
      materials.sort(vlt::sortBy(&MaterialRow::MQVENDORPRICE, direction).then(&MaterialRow::MQITEMID));
      return true;
    default:
      return false;
  }
}

// The flag and the icon are set together; a row untagged here gets the off icon even if it was
// never tagged. A position without a row is ignored.
void tagMaterial(vlt::Queue<MaterialRow>& materials, std::size_t position, bool tagged) {
  const MaterialRow* found = materials.get(position);
  if (found == nullptr) return;
  MaterialRow row = *found;
  row.MQFLAG = tagged ? 1 : 0;
  row.MQFLAGICON = tagged ? kTagOnIcon : kTagOffIcon;
  (void)materials.put(position, std::move(row));
}

}  // namespace vltjc
