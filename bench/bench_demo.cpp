// The demo company at benchmark scale (1,000 jobs): how long it takes to
// make, then every job's ledger lines read through a view ranged on the job
// (key KEYJOBID of GLTrans) against the same rows through one plain prepared
// SQLite statement in the same run. Goals: made in under 30 seconds, the
// view within 1.5 times the plain statement.
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/demo/demo_company.h"
#include "app/demo/job.h"
#include "platform/data/company.h"
#include "platform/data/tables/gl.h"
#include "platform/data/view.h"

namespace {

using vlt::tables::GLTrans;
using vlt::tables::GLTransFile;
using vlt::tables::GLTransRecord;

// Sizes both the company that is made and the list from jobIds(), so the readers ask for exactly
// the jobs that were generated.
constexpr int kJobs = 1000;

// One company for the whole run, made on first use.
class Company {
 public:
  Company() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vlt-bench-demo-XXXXXX").string();
    // mkdtemp replaces the X's inside the buffer it is given, so the pattern must be writable and
    // names a real folder only after this call.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    root_ = pattern;
    // The clock covers createDemoCompany alone; the temporary folder already exists, and the
    // result is checked after the clock is read.
    const auto started = std::chrono::steady_clock::now();
    const auto made = vltjc::demo::createDemoCompany(root_ / "demo", {kJobs, 1});
    seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!made) throw std::runtime_error(made.error().message);
    folder_ = made.value().folder;
    for (const auto& table : made.value().tables)
      if (table.table == "GLTrans") ledgerLines_ = table.rows;
  }
  ~Company() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  const std::filesystem::path& folder() const { return folder_; }
  double seconds() const { return seconds_; }
  std::int64_t ledgerLines() const { return ledgerLines_; }

 private:
  std::filesystem::path root_, folder_;
  double seconds_ = 0;
  std::int64_t ledgerLines_ = 0;
};

// The company is made by whichever benchmark calls first, so a filtered run still gets one. It
// lives until the program exits, when its destructor removes the folder.
Company& company() {
  static Company instance;
  return instance;
}

// Called before the timing loops, so formatting the IDs counts against neither way of reading.
std::vector<std::string> jobIds() {
  std::vector<std::string> ids;
  for (int job = 0; job < kJobs; ++job) ids.push_back(vltjc::demo::jobId(job));
  return ids;
}

// Every job's lines through a view; the binding and the open file are the
// caller's, as a report holds them for its whole run.
std::int64_t readThroughView(const std::vector<std::string>& jobs, vlt::Decimal& total) {
  std::int64_t rows = 0;
  for (const std::string& job : jobs) {
    // A new view is built, ordered and set for each job, so the measured time includes that set-up
    // 1,000 times per pass, not only the stepping.
    vlt::data::View view(GLTrans);
    view.order(GLTransFile::KEYJOBID).range(&GLTransRecord::JobID, job);
    if (view.set() != 0) throw std::runtime_error("view set");
    // Any non-zero result ends the job's loop, the end of the range included. The row comparison
    // in ViewOverStatement is what would show a pass that stopped early.
    while (view.next() == 0) {
      total += vlt::tables::GLT.Amount.value();
      ++rows;
    }
  }
  return rows;
}

// The same rows through one prepared statement, every column read out.
class PlainStatement {
 public:
  explicit PlainStatement(const std::filesystem::path& folder) {
    sqlite3_open_v2((folder / "company.db").c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    // The data layer's connection settings, so the difference is the
    // layer's own work.
    sqlite3_exec(db_, "PRAGMA mmap_size=268435456; PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
    // Each name is added with a leading comma because rowid always comes first in the SELECT. The
    // names come from the table definition, so the statement follows the table when its fields
    // change.
    std::string columns;
    for (const auto& field : vlt::tables::GLTransTable::def().fields) columns += ", \"" + field.name + "\"";
    const std::string sql = "SELECT rowid" + columns + " FROM GLTrans WHERE JobID = ?1 ORDER BY JobID, rowid";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db_));
    // Column 0 is the rowid, so a field's column is its index plus one: a field at index 5 would
    // be read from column 6.
    amountColumn_ = 1 + vlt::tables::GLTransTable::def().fieldIndex("Amount");
  }
  ~PlainStatement() {
    // The statement must be finalized first, since sqlite3_close refuses to close a connection
    // that still has a prepared statement.
    sqlite3_finalize(statement_);
    sqlite3_close(db_);
  }

  // Adds the amounts to total as whole hundredths, which the caller turns into a decimal, and
  // returns the number of rows. One prepared statement serves all the jobs.
  std::int64_t read(const std::vector<std::string>& jobs, std::int64_t& total) {
    const int count = sqlite3_column_count(statement_);
    // One slot per column in each list, made once per pass. The strings keep their capacity from
    // row to row, so most text reads need no new allocation.
    std::vector<std::int64_t> integers(static_cast<std::size_t>(count));
    std::vector<double> reals(static_cast<std::size_t>(count));
    std::vector<std::string> texts(static_cast<std::size_t>(count));
    std::int64_t rows = 0;
    for (const std::string& job : jobs) {
      // SQLITE_STATIC means SQLite keeps the pointer and makes no copy. The ID belongs to the
      // caller's list, which does not change while the rows are stepped.
      sqlite3_bind_text(statement_, 1, job.data(), static_cast<int>(job.size()), SQLITE_STATIC);
      while (sqlite3_step(statement_) == SQLITE_ROW) {
        for (int c = 0; c < count; ++c) {
          // The value's own storage class picks the slot, so no list of column types has to be
          // kept beside the SELECT.
          switch (sqlite3_column_type(statement_, c)) {
            case SQLITE_INTEGER:
              integers[static_cast<std::size_t>(c)] = sqlite3_column_int64(statement_, c);
              break;
            case SQLITE_FLOAT:
              reals[static_cast<std::size_t>(c)] = sqlite3_column_double(statement_, c);
              break;
            default:
              texts[static_cast<std::size_t>(c)].assign(
                  reinterpret_cast<const char*>(sqlite3_column_text(statement_, c)),
                  static_cast<std::size_t>(sqlite3_column_bytes(statement_, c)));
          }
        }
        total += integers[static_cast<std::size_t>(amountColumn_)];
        ++rows;
      }
      // Without the reset, binding the next job's ID would be refused, because the statement has
      // already been stepped.
      sqlite3_reset(statement_);
    }
    return rows;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
  int amountColumn_ = 0;
};

void MakeDemoCompany(benchmark::State& state) {
  // If the company already exists, this iteration costs almost nothing. The seconds counter
  // therefore reports the time the constructor measured, whichever benchmark caused it.
  for (auto _ : state) benchmark::DoNotOptimize(company().folder());
  state.counters["seconds"] = company().seconds();
  state.counters["jobs"] = kJobs;
  state.counters["ledger_lines"] = static_cast<double>(company().ledgerLines());
}
// One iteration, because the company is made only once in the process and a second pass would time
// nothing.
BENCHMARK(MakeDemoCompany)->Iterations(1)->Unit(benchmark::kSecond);

void LedgerByJobThroughView(benchmark::State& state) {
  // The binding comes before the open and, as a local, ends after the close at the bottom, so the
  // file is used only while the thread has its company.
  const vlt::data::ThreadCompany binding{vlt::data::Company(company().folder())};
  if (GLTrans.open(vlt::data::kReadOnly) != 0) state.SkipWithError("open GLTrans");
  const std::vector<std::string> jobs = jobIds();
  std::int64_t rows = 0;
  vlt::Decimal total;
  for (auto _ : state) rows += readThroughView(jobs, total);
  benchmark::DoNotOptimize(total);
  // rows adds up over all iterations, and kIsRate divides it by the elapsed time, giving rows per
  // second.
  state.counters["rows"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
  (void)GLTrans.close();
}
BENCHMARK(LedgerByJobThroughView)->Iterations(3)->Unit(benchmark::kMillisecond);

void LedgerByJobThroughStatement(benchmark::State& state) {
  // Opening the connection and preparing the SQL happen before the loop, so only binding, stepping
  // and reading columns are timed.
  PlainStatement plain(company().folder());
  const std::vector<std::string> jobs = jobIds();
  std::int64_t rows = 0, total = 0;
  for (auto _ : state) rows += plain.read(jobs, total);
  benchmark::DoNotOptimize(total);
  state.counters["rows"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}
BENCHMARK(LedgerByJobThroughStatement)->Iterations(3)->Unit(benchmark::kMillisecond);

// Both ways in turn in each iteration, so the ratio compares them under the
// same conditions; it also checks that they read the same rows and amounts.
void ViewOverStatement(benchmark::State& state) {
  const vlt::data::ThreadCompany binding{vlt::data::Company(company().folder())};
  if (GLTrans.open(vlt::data::kReadOnly) != 0) state.SkipWithError("open GLTrans");
  PlainStatement plain(company().folder());
  const std::vector<std::string> jobs = jobIds();
  double viewSeconds = 0, plainSeconds = 0;
  for (auto _ : state) {
    // Both totals start from zero in each iteration, so every pair of passes is checked on its
    // own.
    vlt::Decimal viewTotal;
    std::int64_t plainTotal = 0;
    const auto start = std::chrono::steady_clock::now();
    const std::int64_t viewRows = readThroughView(jobs, viewTotal);
    // One clock reading ends the view's time and starts the statement's, so nothing falls between
    // the two.
    const auto middle = std::chrono::steady_clock::now();
    const std::int64_t plainRows = plain.read(jobs, plainTotal);
    const auto end = std::chrono::steady_clock::now();
    viewSeconds += std::chrono::duration<double>(middle - start).count();
    plainSeconds += std::chrono::duration<double>(end - middle).count();
    // The statement's total is in hundredths, so 123456 becomes 1234.56 before it is compared with
    // the view's decimal total.
    if (viewRows != plainRows || viewTotal != vlt::Decimal::fromUnits(plainTotal, 2))
      state.SkipWithError("the view and the statement read different rows");
  }
  state.counters["view_ms"] = 1000 * viewSeconds / static_cast<double>(state.iterations());
  state.counters["statement_ms"] = 1000 * plainSeconds / static_cast<double>(state.iterations());
  // The ratio is taken from the summed times, not averaged per iteration: 900 ms against 600 ms
  // gives 1.5, the limit of the goal. A zero statement time gives 0 instead of a division by zero.
  state.counters["ratio"] = plainSeconds > 0 ? viewSeconds / plainSeconds : 0;
  (void)GLTrans.close();
}
// The time the library prints for this benchmark covers both passes and the check; the counters
// hold the separate figures.
BENCHMARK(ViewOverStatement)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
