// A run killed with SIGKILL leaves nothing behind that looks real. The host
// program runs as a child and is killed at moments the test sees from
// outside (a temporary definition in the store, a work folder on disk);
// then the next start of the program finds the company as it was before
// the run: the same definitions listed, the same rows in the limits tables,
// no work folder left; and a killed demo leaves no half-made company.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/runtime/program.h"
#include "support/fault_harness.h"
#include "support/listed_definitions.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

vlt::ProgramRun run(const std::vector<std::string>& arguments) {
  vlt::Result<vlt::ProgramRun> ran = vlt::runProgram(arguments);
  if (!ran) throw std::runtime_error(ran.error().message);
  return ran.value();
}

fs::path makeFolder() {
  std::string pattern = (fs::temp_directory_path() / "vlt-killed-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
  return pattern;
}

// The work folders ("vltjc-run-...") in a folder.
std::vector<fs::path> runFolders(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    if (entry->path().filename().string().starts_with("vltjc-run-")) found.push_back(entry->path());
  return found;
}

// Waits, looking every millisecond, until `seen` holds (true) or the time
// runs out.
template <class Seen>
bool waitUntil(Seen seen, std::chrono::seconds limit = 30s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (seen()) return true;
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

std::string tableRows(const fs::path& company) {
  const vlt::ProgramRun counted =
      run({"sqlite3", "-batch", (company / "company.db").string(),
           "SELECT (SELECT count(*) FROM JCLimits) || '|' || (SELECT count(*) FROM APLimits) || '|' || "
           "(SELECT count(*) FROM ARLIMITS) || '|' || (SELECT count(*) FROM LIMLIST);"});
  if (counted.exitCode != 0) throw std::runtime_error("sqlite3 failed: " + counted.output);
  return counted.output;
}

class KilledRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new fs::path(makeFolder());
    const vlt::ProgramRun made = run({VLTJC_PROGRAM, "demo", (*root_ / "intact").string(), "--jobs", "12"});
    if (made.exitCode != 0) throw std::runtime_error("vltjc demo failed: " + made.output);
    listed_ = new std::string(run({VLTJC_PROGRAM, "report", (*root_ / "intact").string(), "--list"}).output);
    rows_ = new std::string(tableRows(*root_ / "intact"));
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(*root_, ignored);
    delete root_;
    delete listed_;
    delete rows_;
  }

  KilledRun() : folder_(makeFolder()) { fs::copy(*root_ / "intact", company(), fs::copy_options::recursive); }
  ~KilledRun() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path company() const { return folder_ / "company"; }

  // The temporary definitions stored in the company now, by table, limit ID
  // and kind (and job, for a job-cost one: a deleted temporary's limit ID is
  // the next one's): read with sqlite3, which writes nothing the run could
  // wait for.
  // Nothing when the store was busy for a moment (looked at again).
  std::optional<std::set<std::string>> storedTemporaries() const {
    const vlt::ProgramRun read = run(
        {"sqlite3", "-batch", "-readonly", (company() / "company.db").string(),
         "SELECT 'JCLimits ' || LimitID || ' ' || REPORT || ' ' || JobFrom FROM JCLimits WHERE USERID LIKE '~%' "
         "UNION ALL SELECT 'APLimits ' || LIMITID || ' ' || REPORT FROM APLimits WHERE USERID LIKE '~%' "
         "UNION ALL SELECT 'ARLIMITS ' || LIMITID || ' ' || REPORT FROM ARLIMITS WHERE USERID LIKE '~%';"});
    if (read.exitCode != 0) return std::nullopt;
    std::set<std::string> found;
    std::istringstream lines(read.output);
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) found.insert(line);
    return found;
  }
  // The same once the run is over: the store must answer.
  std::set<std::string> temporaryDefinitions() const {
    const std::optional<std::set<std::string>> found = storedTemporaries();
    if (!found) throw std::runtime_error("sqlite3 could not read the company's store");
    return *found;
  }

  static inline fs::path* root_ = nullptr;
  static inline std::string* listed_ = nullptr;
  static inline std::string* rows_ = nullptr;
  fs::path folder_;
};

// Killed while its k-th report's temporary definition is stored (the
// month-end package prints its analysis for each of its three jobs).
TEST_F(KilledRun, AUniversalRunAddsNoDefinition) {
  for (const std::size_t moment : {1u, 2u, 3u}) {
    SCOPED_TRACE("killed at temporary definition " + std::to_string(moment));
    if (moment > 1) {
      fs::remove_all(company());
      fs::copy(*root_ / "intact", company(), fs::copy_options::recursive);
    }
    const fs::path out = folder_ / ("out-" + std::to_string(moment));
    fs::create_directories(out);
    std::set<std::string> seen;
    {
      vlt::test::ChildProgram child(
          {VLTJC_PROGRAM, "report", company().string(), "--universal", "1", "--dir", out.string()});
      ASSERT_TRUE(waitUntil([&] {
        if (const auto now = storedTemporaries()) seen.insert(now->begin(), now->end());
        return seen.size() >= moment;
      })) << "the run ended before its temporary definition " << moment << ":\n" << child.output();
      child.kill();
    }
    EXPECT_FALSE(temporaryDefinitions().empty()) << "the kill left a temporary definition for the next start";

    const vlt::ProgramRun next = run({VLTJC_PROGRAM, "report", company().string(), "--list"});
    EXPECT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(next.output, *listed_);
    EXPECT_EQ(tableRows(company()), *rows_);
    EXPECT_THAT(temporaryDefinitions(), ::testing::IsEmpty());
  }
}

// A live run's temporary definitions are its own: another program starting
// meanwhile leaves them (the run, finding one gone, would fail), and the run
// ends as it would alone, leaving the tables as they were.
TEST_F(KilledRun, ALiveRunsDefinitionsAreLeftAlone) {
  const fs::path out = folder_ / "out";
  fs::create_directories(out);
  vlt::test::ChildProgram child(
      {VLTJC_PROGRAM, "report", company().string(), "--universal", "2", "--dir", out.string()});
  ASSERT_TRUE(waitUntil([&] {
    const auto now = storedTemporaries();
    return now && !now->empty();
  })) << child.output();
  const vlt::ProgramRun next = run({VLTJC_PROGRAM, "report", company().string(), "--list"});
  EXPECT_EQ(next.exitCode, 0) << next.output;
  EXPECT_EQ(child.finish(120s), 0) << child.output();
  EXPECT_EQ(tableRows(company()), *rows_);
}

// Killed while its work folder is beside the PDF it makes: the next start
// removes the folder.
TEST_F(KilledRun, AReportLeavesNoWorkFolder) {
  const std::string limitId = vlt::test::definitionsOf(VLTJC_PROGRAM, company(), "Analysis Report", "C").front().limitId;
  {
    vlt::test::ChildProgram child(
        {VLTJC_PROGRAM, "report", company().string(), limitId, "--pdf", (company() / "analysis.pdf").string()});
    ASSERT_TRUE(waitUntil([&] { return !runFolders(company()).empty(); })) << child.output();
    child.kill();
  }
  ASSERT_FALSE(runFolders(company()).empty());
  const vlt::ProgramRun next = run({VLTJC_PROGRAM, "report", company().string(), "--list"});
  EXPECT_EQ(next.exitCode, 0) << next.output;
  EXPECT_THAT(runFolders(company()), ::testing::IsEmpty());
}

// Killed as its work folder appears, once its store exists, and half-way
// through its writing: no company appears, and the next demo is made.
TEST_F(KilledRun, ADemoAppearsWholeOrNotAtAll) {
  const fs::path parent = folder_ / "demos";
  fs::create_directories(parent);
  const fs::path target = parent / "demo";
  const auto store = [&]() -> std::uintmax_t {
    for (const fs::path& work : runFolders(parent)) {
      std::error_code error;
      const std::uintmax_t size = fs::file_size(work / "company.db", error);
      if (!error) return size + 1;
    }
    return 0;
  };
  const std::vector<std::pair<const char*, std::function<bool()>>> moments = {
      {"work folder", [&] { return !runFolders(parent).empty(); }},
      {"store made", [&] { return store() > 0; }},
      {"half written", [&] { return store() > 512 * 1024; }},
  };
  for (const auto& [moment, seen] : moments) {
    SCOPED_TRACE(std::string("killed at: ") + moment);
    {
      vlt::test::ChildProgram child({VLTJC_PROGRAM, "demo", target.string(), "--jobs", "25"});
      ASSERT_TRUE(waitUntil(seen)) << child.output();
      child.kill();
    }
    EXPECT_FALSE(fs::exists(target));
  }
  const vlt::ProgramRun made = run({VLTJC_PROGRAM, "demo", target.string(), "--jobs", "3"});
  ASSERT_EQ(made.exitCode, 0) << made.output;
  EXPECT_THAT(runFolders(parent), ::testing::IsEmpty());
  EXPECT_FALSE(vlt::test::listedDefinitions(VLTJC_PROGRAM, target).empty());
}

}  // namespace
