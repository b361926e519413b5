/*
 * Seeds the company that the list and form tests work on, and runs work for them as if from
 * another station. The JobCompany constructor inserts customers and jobs through the shared record
 * buffers, clearing each buffer before filling it. An OtherStation thread binds itself to the
 * company, then waits on a queue that run fills, taking one task at a time. The mutex guards the
 * queue and the stop flag, and the destructor sets the flag, wakes the thread and joins it.
 */
#include "job_fixture.h"

#include <fmt/format.h>

#include "platform/data/tables/ar.h"
#include "platform/data/transaction.h"
#include "platform/ui/requests.h"

namespace vlt::ui::demo {

using namespace vlt::tables;

OtherStation::OtherStation(std::filesystem::path company, data::SessionId session) {
  thread_ = std::thread([this, company = std::move(company), session] {
    // Leaving the scope ends the station's session and frees its holds.
    data::ThreadCompany bound{data::Company(company), session};
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
      // Reached with an empty queue only after a stop, so tasks queued before the stop still run
      // first.
      if (tasks_.empty()) return;
      std::function<void()> task = std::move(tasks_.front());
      tasks_.pop_front();
      // The lock is dropped while the task runs, so other threads can queue more work meanwhile.
      lock.unlock();
      task();
      lock.lock();
    }
  });
}

OtherStation::~OtherStation() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

JobCompany::JobCompany()
    : company_({&JCHeaderTable::def(), &ARCustTable::def()}),
      driver_(SessionOptions{.userId = "TEST", .company = company_.folder()}) {
  openJobTables();
  addCustomer(118, "Acme Builders");
  addCustomer(205, "bayside Homes");
  addCustomer(300, "Zenith Corp");
  addJob("J100", "Main Street Bank", "Springfield", 118, Decimal::parse("125000.50").value(), 1, 0);
  addJob("J200", "Harbor Bridge", "Bayside", 205, Decimal(980000), 1, 1);
  addJob("J300", "City Library", "Albany", 0, Decimal::parse("-1500.25").value(), 0, 0);
  addJob("J400", "Airport Hangar", "Zurich", 300, Decimal(42000), 1, 0);
  addJob("J500", "Water Plant", "Madison", 118, Decimal(0), 1, 0);
}

void JobCompany::addCustomer(std::uint32_t id, const std::string& name) {
  ARCust.clear();
  ARC.CustomerID = id;
  ARC.CustomerName = name;
  ASSERT_EQ(ARCust.insert(), 0);
}

void JobCompany::addJob(const std::string& id, const std::string& name, const std::string& city, std::uint32_t customer,
                        const Decimal& contract, std::uint8_t active, std::uint8_t closed) {
  JCHeader.clear();
  JCH.JobID = id;
  JCH.JobName = name;
  JCH.City = city;
  JCH.CustomerID = customer;
  JCH.CurrentContract = contract;
  JCH.Active = active;
  JCH.Closed = closed;
  ASSERT_EQ(JCHeader.insert(), 0);
}

void JobCompany::addBulkJobs(int count) {
  data::Transaction batch;
  ASSERT_EQ(batch.begin(), 0);
  for (int i = 0; i < count; ++i) addJob(fmt::format("K{:05}", i), "Bulk", "Town", 0, Decimal(0), 1, 0);
  ASSERT_EQ(batch.commit(), 0);
}

// Clears and refills the calling thread's JCH buffer, so whatever it held before is lost.
JCHeaderRecord JobCompany::storedJob(const std::string& id) {
  JCHeader.clear();
  JCH.JobID = id;
  if (JCHeader.fetch(JCHeaderFile::KEYJOBID) != 0) return JCHeaderRecord{};
  return JCH;
}

std::int64_t JobCompany::jobCount() { return JCHeader.records(); }

void JobCompany::openList(int request) {
  testing::must(driver_.start([this, request] {
    GLOBALREQUEST() = request;
    DemoJobList(state_);
  }));
}

ControlSnapshot JobCompany::list() { return testing::must(driver_.control("?List")); }

std::string JobCompany::highlightedJob() {
  const ControlSnapshot shown = list();
  // The selection counts from 1, so anything below means no row is highlighted. Selection 1 reads
  // rows[0], and its cell [1] is the job ID, the column jobIds calls 2.
  if (shown.selection < 1) return {};
  return shown.rows[static_cast<std::size_t>(shown.selection - 1)][1].text;
}

}  // namespace vlt::ui::demo
