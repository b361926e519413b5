/*
 * Turns a constant plan of three options into change order records and their cost lines, drawing
 * both kinds of number from the caller's Numbering. Each option is numbered before its lines,
 * which copy its COID, and is added to the result only once their costs have been totalled.
 * Subcontract lines look up their vendor in the directory.
 */
#include "app/demo/purchase_options.h"

#include <string>

#include "changeorders/purchase_options.h"

namespace vltjc::demo {

namespace {

struct PlannedOptionLine {
  const char* code;
  char type;
  Cents cost;
  // So 6000 is 60.00 hours and 200 is 2.00 tons.
  std::int64_t quantity;  // hundredths
  const char* unit;
};

struct PlannedOption {
  const char* id;
  const char* description;
  Cents price;
  int days;
  std::vector<PlannedOptionLine> lines;
};

// Built on the first call and shared by later ones, so the reference stays valid.
const std::vector<PlannedOption>& plannedOptions() {
  static const std::vector<PlannedOption> options = {
      {"CANOPY", "Steel entry canopy with roofing", 28'500'00, 10,
       {{"051210", 'M', 9'800'00, 200, "TON"},
        {"055010", 'L', 3'200'00, 6000, "Hours"},
        {"075010", 'S', 6'400'00, 800, "SQ"}}},
      {"SKYLIGHT", "Two skylights over the lobby", 14'200'00, 5,
       {{"088010", 'S', 7'600'00, 12000, "SF"},
        {"061110", 'L', 1'850'00, 3200, "Hours"},
        {"061110", 'M', 950'00, 100, "MBF"}}},
      {"FINISHES", "Upgraded lobby finishes", 11'500'00, 4,
       {{"093010", 'S', 5'400'00, 60000, "SF"},
        {"099110", 'L', 1'200'00, 2400, "Hours"},
        {"099110", 'S', 2'300'00, 90000, "SF"}}},
  };
  return options;
}

// The first subcontractor of the code's trade; 0 when there is none.
std::uint32_t subcontractorOf(const Directory& directory, const std::string& code) {
  const CostCode* known = directory.costCode(code);
  // An unknown code and a code without a trade both end here, before vendors are searched.
  if (!known || known->trade.empty()) return 0;
  const std::vector<int> subs = directory.vendorsOf(VendorKind::Subcontractor, known->trade);
  return subs.empty() ? 0 : static_cast<std::uint32_t>(subs.front());
}

}  // namespace

PurchaseOptionRecords purchaseOptions(const Directory& directory, Numbering& numbers) {
  PurchaseOptionRecords records;
  for (const PlannedOption& planned : plannedOptions()) {
    vlt::tables::JCCOHRecord option;
    option.JobID = std::string(kOptionsJob);
    option.COID = ++numbers.changeOrder;
    option.ChangeOrderID = planned.id;
    option.Description = planned.description;
    // The price asked of the customer, kept apart from the cost total in BudgetAmt: the canopy is
    // priced at 28,500.00 against costs of 9,800.00 + 3,200.00 + 6,400.00 = 19,400.00.
    option.RequestedAmt = money(planned.price);
    option.RequestedTime = vlt::Decimal(planned.days);
    Cents total = 0;
    for (const PlannedOptionLine& line : planned.lines) {
      vlt::tables::JCCODRecord row;
      row.COID = option.COID;
      row.CODID = ++numbers.changeOrderLine;
      row.CostCode = line.code;
      row.CostType = std::string(1, line.type);
      row.BudgetRevisionAmt = money(line.cost);
      row.QuantityRevisionAmt = hundredths(line.quantity);
      row.UnitName = line.unit;
      // Labour and material lines are left without a vendor.
      if (line.type == 'S') row.VendorID = subcontractorOf(directory, line.code);
      records.lines.push_back(std::move(row));
      total += line.cost;
    }
    option.BudgetAmt = money(total);
    records.options.push_back(std::move(option));
  }
  return records;
}

}  // namespace vltjc::demo
