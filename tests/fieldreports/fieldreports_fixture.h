// A small company for the field-report tests.
//
// Jobs: J1 "Alpha Tower" (active; managed by employee 9 "Pat Manager" as
// project manager), J2 "alpine lodge" (active, category R), J3 "Alpha
// Closed" (closed), J4 "Alpha Idle" (inactive), A100 "Zed Works" (active,
// an ID with letters past "9999999999").
// J1's lines by entry mask (cost to date / current budget / units to date /
// installed), each with 25 budgeted units:
//   010100LA   "Framing labor"  1,000 / 1,500 / 10 / 4, group "A"
//   010150MBB  "Lumber"           500 /   400 /  7 / 0, group "BB", quantity
//                                 from invoices ("I")
//   020100SCCC "Roofer"             0 / 2,000 /  0 / 0, group "CCC", vendor 5
//                                 "Roof Co"
// J2: 010100LB "Labor" (group "B"); A100: 010100E "Crane". Method 1, cost
// codes of 6 characters, no series.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/ui/driver.h"
#include "support/temp_company.h"

namespace vltjc::test {

class FieldReportsCompany : public ::testing::Test {
 protected:
  FieldReportsCompany();

  // The company's field-report method and quantity routing.
  static void setMethod(int method, bool quantities = false);
  // Runs `work` in the unattended session and waits for it.
  void inSession(const std::function<void()>& work);
  // A budget line read on the test's thread, by its entry mask.
  static vlt::tables::JCCostRecord line(const std::string& job, const std::string& mask);
  static void changeLine(const std::string& job, const std::string& mask,
                         const std::function<void(vlt::tables::JCCostRecord&)>& change);
  // A definition with the form's defaults, titled "Test", changed and saved.
  static vlt::tables::JCLimitsRecord savedDefinition(
      const std::function<void(vlt::tables::JCLimitsRecord&)>& change = {});

  std::vector<std::string> log_;
  vlt::test::TempCompany company_;
  vlt::ui::Driver driver_;
};

}  // namespace vltjc::test
