// A company with a handful of jobs and customers for the list and form tests,
// a driver whose user session works on it, and another station: a thread of
// its own on the same company, for what other users do meanwhile.
//
// Jobs (record ids 1 to 5 in this order): J100 Main Street Bank (customer 118,
// active), J200 Harbor Bridge (205, closed), J300 City Library (no customer,
// inactive), J400 Airport Hangar (300, active), J500 Water Plant (118, active).
// Customers: 118 "Acme Builders", 205 "bayside Homes", 300 "Zenith Corp".
#pragma once

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "demo_jobs.h"
#include "platform/data/company.h"
#include "platform/data/tables/jc_job.h"
#include "platform/runtime/decimal.h"
#include "platform/ui/driver.h"
#include "support/driver.h"
#include "support/temp_company.h"

namespace vlt::ui::demo {

class OtherStation {
 public:
  // A session id of its own unless given one (another thread of that session).
  explicit OtherStation(std::filesystem::path company, data::SessionId session = data::newSessionId());
  ~OtherStation();
  OtherStation(const OtherStation&) = delete;
  OtherStation& operator=(const OtherStation&) = delete;

  // Runs `work` on the station's thread and gives its result.
  template <class F>
  auto run(F work) -> decltype(work()) {
    auto task = std::make_shared<std::packaged_task<decltype(work())()>>(std::move(work));
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back([task] { (*task)(); });
    }
    wake_.notify_all();
    return task->get_future().get();
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stop_ = false;
  std::thread thread_;
};

class JobCompany : public ::testing::Test {
 protected:
  JobCompany();

  static void addCustomer(std::uint32_t id, const std::string& name);
  static void addJob(const std::string& id, const std::string& name, const std::string& city, std::uint32_t customer,
                     const Decimal& contract, std::uint8_t active, std::uint8_t closed);
  // COUNT active jobs "K00000", "K00001", ... named "Bulk", in one transaction.
  static void addBulkJobs(int count);
  // The stored job, read on the test's thread (empty ID when there is none).
  static tables::JCHeaderRecord storedJob(const std::string& id);
  static std::int64_t jobCount();

  // Starts the job list with a request.
  void openList(int request = 0);
  ControlSnapshot list();
  std::vector<std::string> jobIds() { return testing::columnTexts(list(), 2); }
  std::string highlightedJob();

  test::TempCompany company_;
  testing::WarningRecorder warnings_;
  JobListState state_;
  Driver driver_;
};

}  // namespace vlt::ui::demo
