// A company for the cost-code and budget-line tests: every table, the
// company record (activity logging on, departments in the second of three
// account segments of 1, 2 and 1 characters, company default accounts
// 5001 to 5006, burden percents and unit burdens per type, four-character
// cost codes, the burden type named "Burden"), a user ADM who may change cost
// codes and a user RO1 who may not, a workers' compensation class 5403, a
// liability class GL01, a certified craft CARP and an item PLY-34; and a
// driver whose user session works on the company as ADM.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/tables/all.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/sys.h"
#include "platform/ui/driver.h"
#include "support/driver.h"
#include "support/temp_company.h"

namespace vltjc::test {

class BudgetCompany : public ::testing::Test {
 protected:
  BudgetCompany();

  void signOn(const std::string& user);
  void inSession(std::function<void()> work);

  // Written and read on the test's thread.
  static void changeCompany(const std::function<void(vlt::tables::SystemsRecord&)>& change);
  static void addJob(const std::string& id, const std::string& department);
  static void addCode(const std::function<void(vlt::tables::JCCodeRecord&)>& fill);
  // A budget line of the job with its identity composed.
  static void addLine(const std::string& job, const std::string& code, const std::string& type,
                      const std::function<void(vlt::tables::JCCostRecord&)>& fill = {});
  static vlt::tables::JCCostRecord storedLine(const std::string& job, const std::string& entryMask);
  static vlt::tables::JCCodeRecord storedCode(const std::string& code);
  // The descriptions of the audit rows, oldest first.
  static std::vector<std::string> auditTexts();

  vlt::test::TempCompany company_;
  vlt::testing::WarningRecorder warnings_;
  std::unique_ptr<vlt::ui::Driver> driver_;
};

}  // namespace vltjc::test
