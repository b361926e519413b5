// A company with the schedule tables, rows written on the test's thread, and
// a driver whose user session computes and checks schedules on it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_schedule.h"
#include "platform/ui/driver.h"
#include "support/temp_company.h"

namespace vltjc::test {

class ScheduleCompany : public ::testing::Test {
 protected:
  ScheduleCompany();

  // Runs `work` in the driver's session and waits until it has returned.
  void inSession(std::function<void()> work);

  // Rows written on the test's thread; each gives the new row's number.
  static std::uint32_t addActivity(const std::string& job, const std::string& number, std::uint32_t duration,
                                   std::int32_t sort);
  static void addPrerequisite(std::uint32_t activity, std::uint32_t prerequisite);
  static void addDelay(std::uint32_t activity, std::int32_t days, std::uint32_t codid = 1);
  static void addLink(std::uint32_t activity, const std::string& job, const std::string& code);
  static vlt::tables::JCActRecord storedActivity(std::uint32_t activity);
  static std::int64_t rows(vlt::data::FileBase& file);

  vlt::test::TempCompany company_;
  std::unique_ptr<vlt::ui::Driver> driver_;
};

}  // namespace vltjc::test
