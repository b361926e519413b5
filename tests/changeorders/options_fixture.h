// A company for the purchase-option tests: the job-maintenance company with
// three dictionary codes, two vendors, and job J1 (contract 100,000.00)
// budgeting 0100 L (2,000.00 for 40 units).
//
//   0100 "Concrete Forms"  labour 5000-00 at 12.375 %, material 5100-00,
//                          subcontract 5200-00 at 3.5 %, burden 5900-00;
//                          crafts CARP, LB1, CC1
//   0200 "Lumber"          material 5110-00 at 7.25 %
//   0300 "Rebar"           material 5120-00
//   vendors 12 "Sparks Electric" and 14 "Hill Roofing"
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "jobs_fixture.h"
#include "platform/runtime/decimal.h"

namespace vltjc::test {

class OptionsCompany : public JobsCompany {
 protected:
  OptionsCompany();

  struct OptionLine {
    std::string code, type;
    vlt::Decimal cost, quantity;
    std::string unit;
    std::uint32_t vendor = 0;
  };

  // Written and read on the test's thread.
  static std::uint32_t addOption(const std::string& id, const std::string& description, const vlt::Decimal& price,
                                 int days, const std::vector<OptionLine>& lines);
  static std::optional<vlt::tables::JCCOHRecord> storedOption(std::uint32_t coid);
  // The option's lines (or any order's detail lines) in key order.
  static std::vector<vlt::tables::JCCODRecord> linesOf(std::uint32_t coid);
  static void addBudgetLine(const std::string& code, const std::string& type, const std::string& group,
                            const vlt::Decimal& current, const vlt::Decimal& units);
  // J1's line of code, type and group, by its identity.
  static std::optional<vlt::tables::JCCostRecord> budgetLine(const std::string& code, const std::string& type,
                                                             const std::string& group = "");
  static std::vector<vlt::tables::JCCOHRecord> ordersOf(const std::string& job);
};

}  // namespace vltjc::test
