// The job list on the 1,000-job demo company as the manager whose list is
// limited to his own jobs: opened and paged down to its last page, as a
// person works it through the driver (the status and manager tests run over
// every job the list reads). Prints the time; the goal is under 2 seconds.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/demo/demo_company.h"
#include "frame/frame.h"
#include "jobs/job_list.h"
#include "platform/data/company.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/report/page_file.h"
#include "platform/runtime/text.h"
#include "platform/ui/driver.h"
#include "platform/ui/requests.h"

namespace {

namespace fs = std::filesystem;

// Finds a user of the demo company who manages jobs and may not widen the list, then drives the
// job list window as that user. ListCompany makes the company and picks the user once; each pass
// starts a new driver session, opens the list, presses PgDn until the page stops changing and
// closes the window. The time is taken by hand around those steps, and the average is printed
// beside the goal without being checked against it.
constexpr int kListJobs = 1000;
constexpr double kListGoalSeconds = 2;

class ListCompany {
 public:
  ListCompany() : root_(privateFolder()) {
    const auto made = vltjc::demo::createDemoCompany(root_.path() / "demo", {kListJobs, 1});
    if (!made) throw std::runtime_error(made.error().message);
    folder_ = made.value().folder;
    // Must follow the line that sets folder_, because the search opens the company there.
    manager_ = restrictedManager();
  }
  const fs::path& folder() const { return folder_; }
  const std::string& manager() const { return manager_; }

 private:
  static vlt::report::RunFolder privateFolder() {
    vlt::Result<vlt::report::RunFolder> made = vlt::report::RunFolder::create();
    if (!made) throw std::runtime_error(made.error().message);
    return std::move(made).value();
  }
  // The user whose employee manages jobs and who may not widen the list.
  std::string restrictedManager() const {
    const vlt::data::Company company(folder_);
    const vlt::data::ThreadCompany binding(company);
    using namespace vlt::tables;
    if (USERFILE.open(vlt::data::kReadOnly) != 0 || PREmp.open(vlt::data::kReadOnly) != 0 ||
        USERFILE.set(USERFILEFile::KEYUSERID) != 0)
      throw std::runtime_error("cannot read the users");
    std::string found;
    // Stops at the first user who fits, in user ID key order, so the same demo data gives the same
    // manager.
    while (found.empty() && USERFILE.next() == 0) {
      // A user without an employee number cannot be looked up among the employees.
      if (USR.EmployeeID == 0) continue;
      const std::string options = USR.Options.str();
      // The twelfth option character set to '1' rules the user out. A shorter option string counts
      // as not set, so the length test also guards the index.
      if (options.size() >= 12 && options[11] == '1') continue;
      PREmp.clear();
      PRE.EMPLOYEEID = static_cast<std::uint16_t>(USR.EmployeeID);
      // The employee must exist and carry at least one of the two flags; otherwise the search goes
      // on to the next user.
      if (PREmp.fetch(PREmpFile::KEYEMPLOYEEID) == 0 && (PRE.PROJECTMANAGER || PRE.SUPERINTENDENT))
        found = vlt::clip(USR.USERID.str());
    }
    (void)USERFILE.close();
    (void)PREmp.close();
    if (found.empty()) throw std::runtime_error("the demo has no restricted manager");
    return found;
  }

  vlt::report::RunFolder root_;  // removed with everything in it at the end
  fs::path folder_;
  std::string manager_;
};

void JobListAsTheRestrictedManager(benchmark::State& state) {
  const vltjc::LoadedLibrary library;
  // Static, so the 1,000 jobs are made once and before any clock starts.
  static ListCompany company;
  double total = 0;
  std::size_t pages = 0;
  for (auto _ : state) {
    vlt::ui::Driver driver(vlt::ui::SessionOptions{.userId = company.manager(), .company = company.folder()},
                           std::chrono::seconds(60));
    // Started after the driver is built, so making the session object is not timed.
    const auto started = std::chrono::steady_clock::now();
    bool ok = driver.start([] {
                      vlt::ui::GLOBALREQUEST() = 0;
                      vltjc::BrowseJCHeader();
                    }).ok();
    std::string last;
    pages = 0;
    while (ok) {
      const vlt::Result<vlt::ui::ControlSnapshot> list = driver.control("?List");
      if (!list || list.value().rows.empty()) break;
      const auto& rows = list.value().rows;
      // The second cell of the last visible row identifies the page. A row with fewer cells gives
      // an empty text, which equals the starting value of last and ends the paging at once.
      const std::string shown = rows.back().size() > 1 ? rows.back()[1].text : std::string();
      // PgDn on the last page leaves the same last row, and that ends the loop. With three pages
      // ending in A, B and C, the rows read are A, B, C, C: PgDn is pressed three times and pages
      // stays 3.
      if (shown == last) break;
      last = shown;
      ++pages;
      ok = driver.key("PgDn", "?List").ok();
    }
    // The close and the wait run only if everything before succeeded, and both fall inside the
    // measured time.
    ok = ok && driver.press("?Close").ok() && driver.wait().ok();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    if (!ok) {
      state.SkipWithError("the job list did not open or close");
      break;
    }
    state.SetIterationTime(took.count());
    total += took.count();
  }
  // The lower bound of 1 avoids a division by zero when no pass was counted.
  const double seconds = total / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  state.counters["seconds"] = seconds;
  fmt::print("Job list of the {}-job demo as {}: opened and paged to its last page ({} pages) in {:.3f} s "
             "(goal: under {:.0f} s)\n",
             kListJobs, company.manager(), pages, seconds, kListGoalSeconds);
}
BENCHMARK(JobListAsTheRestrictedManager)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
