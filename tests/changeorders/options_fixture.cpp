/*
 * Builds the company that the purchase-option tests run on and gives them direct access to its
 * tables. The constructor fills the cost-code dictionary, the vendors, and job J1 with one budget
 * line; the other functions add options or budget lines and read rows back without going through a
 * form. An option is a change order filed under the job ID "Options", its lines being ordinary
 * change-order details joined by COID. The functions share the global record buffers, so a call
 * overwrites what an earlier one left there.
 */
#include "options_fixture.h"

#include "platform/runtime/text.h"

namespace vltjc::test {

using namespace vlt::tables;
using vlt::clip;
using vlt::Decimal;

OptionsCompany::OptionsCompany() {
  EXPECT_EQ(JCCode.ensureOpen(), 0);
  JCCode.clear();
  JCD.CostCode = "0100";
  JCD.Description = "Concrete Forms";
  JCD.LaborControl = "5000-00";
  JCD.LaborBurden = 12.375;
  JCD.MaterialControl = "5100-00";
  JCD.SubcontractControl = "5200-00";
  JCD.SubcontractBurden = 3.5;
  JCD.BurdenControl = "5900-00";
  JCD.WCompCraft = "CARP";
  JCD.LBID = "LB1";
  JCD.CertCraft = "CC1";
  EXPECT_EQ(JCCode.insert(), 0);
  // The clear matters: without it 0200 would inherit the labour, subcontract and burden accounts
  // still in the buffer from 0100.
  JCCode.clear();
  JCD.CostCode = "0200";
  JCD.Description = "Lumber";
  JCD.MaterialControl = "5110-00";
  JCD.MaterialBurden = 7.25;
  EXPECT_EQ(JCCode.insert(), 0);
  JCCode.clear();
  JCD.CostCode = "0300";
  JCD.Description = "Rebar";
  JCD.MaterialControl = "5120-00";
  EXPECT_EQ(JCCode.insert(), 0);

  EXPECT_EQ(APVendor.ensureOpen(), 0);
  // Vendor numbers 12 and 14 leave 13 free, which a test uses as a number that no vendor has.
  for (const auto& [id, name] : {std::pair{12u, "Sparks Electric"}, std::pair{14u, "Hill Roofing"}}) {
    APVendor.clear();
    APV.VendorID = id;
    APV.VendorName = name;
    EXPECT_EQ(APVendor.insert(), 0);
  }

  addJob([](JCHeaderRecord& j) {
    j.JobID = "J1";
    j.OriginalContract = Decimal(100000);
    j.CurrentContract = Decimal(100000);
  });
  addBudgetLine("0100", "L", "", Decimal(2000), Decimal(40));
}

std::uint32_t OptionsCompany::addOption(const std::string& id, const std::string& description, const Decimal& price,
                                        int days, const std::vector<OptionLine>& lines) {
  EXPECT_EQ(Access_JCCOH.ensureOpen(), 0);
  EXPECT_EQ(Access_JCCOD.ensureOpen(), 0);
  Access_JCCOH.clear();
  JCCOH.JobID = "Options";
  JCCOH.ChangeOrderID = id;
  JCCOH.Description = description;
  JCCOH.RequestedAmt = price;
  JCCOH.RequestedTime = Decimal(days);
  EXPECT_EQ(Access_JCCOH.insert(), 0);
  // The COID is read from the buffer after the insert and has to be kept, since the lines need it
  // as their link to the option.
  const std::uint32_t coid = JCCOH.COID;
  Decimal total;
  for (const OptionLine& line : lines) {
    Access_JCCOD.clear();
    JCCOD.COID = coid;
    JCCOD.CostCode = line.code;
    JCCOD.CostType = line.type;
    JCCOD.BudgetRevisionAmt = line.cost;
    JCCOD.QuantityRevisionAmt = line.quantity;
    JCCOD.UnitName = line.unit;
    JCCOD.VendorID = line.vendor;
    EXPECT_EQ(Access_JCCOD.insert(), 0);
    total += line.cost;
  }
  // The detail inserts use another buffer, so JCCOH still holds the option and the update adds the
  // total to that same row. With no lines the total is zero.
  JCCOH.BudgetAmt = total;
  EXPECT_EQ(Access_JCCOH.update(), 0);
  return coid;
}

std::optional<JCCOHRecord> OptionsCompany::storedOption(std::uint32_t coid) {
  EXPECT_EQ(Access_JCCOH.ensureOpen(), 0);
  Access_JCCOH.clear();
  JCCOH.COID = coid;
  if (Access_JCCOH.fetch(JCCOHFile::KEYCOID) != 0) return std::nullopt;
  return JCCOH;
}

std::vector<JCCODRecord> OptionsCompany::linesOf(std::uint32_t coid) {
  std::vector<JCCODRecord> lines;
  EXPECT_EQ(Access_JCCOD.ensureOpen(), 0);
  Access_JCCOD.clear();
  JCCOD.COID = coid;
  // Positions at the first line of this COID; the loop stops at the first line of another order,
  // so an order without lines gives an empty list.
  if (Access_JCCOD.setFrom(JCCODFile::KEYCOID) != 0) return lines;
  while (Access_JCCOD.next() == 0 && JCCOD.COID == coid) lines.push_back(JCCOD);
  return lines;
}

void OptionsCompany::addBudgetLine(const std::string& code, const std::string& type, const std::string& group,
                                   const Decimal& current, const Decimal& units) {
  ASSERT_EQ(JCCost.ensureOpen(), 0);
  JCCost.clear();
  JCC.JobID = "J1";
  JCC.CostCode = code;
  JCC.CostType = type;
  JCC.GroupCode = group;
  JCC.EntryMask = code + type + group;
  // The identity is made of fixed widths: 10 for the job, 10 for the code, then the type and 3 for
  // the group. budgetLine builds the same text to find the row, so the two must change together.
  JCC.RecordID = vlt::left("J1", 10) + vlt::left(code, 10) + type + vlt::left(group, 3);
  JCC.OriginalBudget = current;
  JCC.CurrentBudget = current;
  JCC.OriginalUnitBudget = units;
  JCC.CurrentUnitBudget = units;
  ASSERT_EQ(JCCost.insert(), 0);
}

std::optional<JCCostRecord> OptionsCompany::budgetLine(const std::string& code, const std::string& type,
                                                       const std::string& group) {
  EXPECT_EQ(JCCost.ensureOpen(), 0);
  JCCost.clear();
  JCC.RecordID = vlt::left("J1", 10) + vlt::left(code, 10) + type + vlt::left(group, 3);
  if (JCCost.fetch(JCCostFile::KEYRECORDID) != 0) return std::nullopt;
  return JCC;
}

std::vector<JCCOHRecord> OptionsCompany::ordersOf(const std::string& job) {
  std::vector<JCCOHRecord> orders;
  EXPECT_EQ(Access_JCCOH.ensureOpen(), 0);
  Access_JCCOH.clear();
  JCCOH.JobID = job;
  // The key places the job's orders together, so reading ends at the first row of another job. The
  // stored ID is clipped before comparing because it may carry padding.
  if (Access_JCCOH.setFrom(JCCOHFile::KEYJOBID) != 0) return orders;
  while (Access_JCCOH.next() == 0 && clip(JCCOH.JobID.str()) == job) orders.push_back(JCCOH);
  return orders;
}

}  // namespace vltjc::test
