// Keyed reads through a view and fetches by key against the same reads
// through one plain prepared SQLite statement, on 500,000 ledger-like lines
// of 1,000 jobs. The view should stay within 1.5 times the plain statement,
// whole or projected to the one field summed; a fetch within 1.5 times a
// plain statement reading the same row, alone or within a read snapshot.
// A walk that updates each record it reaches should cost about what the
// update itself costs, however far it read before.
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "platform/data/company.h"
#include "platform/data/declare.h"
#include "platform/data/read_snapshot.h"
#include "platform/data/transaction.h"
#include "platform/data/view.h"

namespace {

using namespace vlt::data;

#define BENCH_LINE_FIELDS(FIELD) \
  FIELD(JobID, STRING<10>)       \
  FIELD(LineNo, LONG)            \
  FIELD(Code, STRING<10>)        \
  FIELD(Amount, DECIMAL<15, 2>)  \
  FIELD(Units, DECIMAL<15, 4>)   \
  FIELD(Rate, REAL)              \
  FIELD(PostDate, DATE)          \
  FIELD(Posted, BYTE)            \
  FIELD(Description, STRING<30>)
#define BENCH_LINE_KEYS(KEY)                              \
  KEY(KEYJOBLINE, "JobID,LineNo", Unique | AutoNumber)    \
  KEY(KEYCODE, "Code", Duplicates | NoCase)               \
  KEY(KEYJOBDATE, "JobID,-PostDate", Duplicates)
VLT_TABLE(BLine, BL, BENCH_LINE_FIELDS, BENCH_LINE_KEYS)
VLT_TABLE_DEFINE(BLine, BL, BENCH_LINE_FIELDS, BENCH_LINE_KEYS)

constexpr int kJobs = 1000;
constexpr int kLinesPerJob = 500;

std::string jobId(int job) { return fmt::format("J{:05d}", job); }

// One company for the whole run, filled once.
class Ledger {
 public:
  Ledger() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vlt-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    folder_ = pattern;
    binding_ = std::make_unique<ThreadCompany>(Company(folder_));
    if (Company(folder_).createTables({&BLineTable::def()}) || BLine.open())
      throw std::runtime_error("bench table");
    Transaction tx(std::chrono::seconds(30));
    if (tx.begin()) throw std::runtime_error("begin");
    unsigned seed = 12345;
    for (int line = 1; line <= kLinesPerJob; ++line) {
      for (int job = 0; job < kJobs; ++job) {  // jobs interleaved, as lines arrive over time
        seed = seed * 1103515245u + 12345u;
        BLine.clear();
        BL.JobID = jobId(job);
        BL.LineNo = line;
        BL.Code = fmt::format("C{:03d}", seed % 50);
        BL.Amount = vlt::Decimal::fromUnits(static_cast<long long>(seed % 1000000), 2);
        BL.Units = vlt::Decimal::fromUnits(static_cast<long long>(seed % 99999), 4);
        BL.Rate = (seed % 1000) / 7.0;
        BL.PostDate = 80000 + static_cast<int>(seed % 3650);
        BL.Posted = seed % 2;
        BL.Description = fmt::format("line {} of job {}", line, job);
        if (BLine.insert()) throw std::runtime_error("insert");
      }
    }
    if (tx.commit()) throw std::runtime_error("commit");
  }
  ~Ledger() {
    binding_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<ThreadCompany> binding_;
};

// The company belongs to the thread that runs the benchmarks: made after
// the thread's file managers and binding, it is undone before them, so its
// binding ends while they still exist and its folder is removed.
Ledger& ledger() {
  thread_local Ledger instance;
  return instance;
}

// Argument 1: only the amount is read.
void ViewByJob(benchmark::State& state) {
  ledger();
  std::int64_t rows = 0;
  vlt::Decimal total;
  for (auto _ : state) {
    for (int job = 0; job < kJobs; ++job) {
      View view(BLine);
      view.order(BLineFile::KEYJOBLINE).range(&BLineRecord::JobID, jobId(job));
      if (state.range(0)) view.project(&BLineRecord::Amount);
      if (view.set()) state.SkipWithError("set");
      while (view.next() == 0) {
        total += BL.Amount;
        ++rows;
      }
    }
  }
  benchmark::DoNotOptimize(total);
  state.counters["rows"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}
BENCHMARK(ViewByJob)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A read-only connection with the data layer's settings, so the difference
// is the layer's own work.
sqlite3* plainConnection() {
  sqlite3* db = nullptr;
  sqlite3_open_v2(Company(ledger().folder()).storePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_exec(db, "PRAGMA mmap_size=268435456; PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
  return db;
}

// The same rows through one prepared statement, each column read into a
// plain struct of the same kinds. Argument 1: only the amount (and the
// position) is read, as the projected view reads it.
void PlainStatementByJob(benchmark::State& state) {
  ledger();
  sqlite3* db = plainConnection();
  const bool projected = state.range(0) != 0;
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db,
                     projected ? "SELECT rowid, JobID, LineNo, Amount FROM BLine WHERE JobID = ?1 "
                                 "ORDER BY JobID, LineNo, rowid"
                               : "SELECT rowid, JobID, LineNo, Code, Amount, Units, Rate, PostDate, Posted, Description "
                                 "FROM BLine WHERE JobID = ?1 ORDER BY JobID, LineNo, rowid",
                     -1, &statement, nullptr);
  struct Row {
    std::int64_t position;
    std::string job;
    std::int64_t line;
    std::string code;
    std::int64_t amount;
    std::int64_t units;
    double rate;
    std::int64_t date;
    std::int64_t posted;
    std::string description;
  } row;
  auto text = [&](int column) {
    return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
  };
  std::int64_t rows = 0, total = 0;
  for (auto _ : state) {
    for (int job = 0; job < kJobs; ++job) {
      const std::string id = jobId(job);
      sqlite3_bind_text(statement, 1, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
      while (sqlite3_step(statement) == SQLITE_ROW) {
        row.position = sqlite3_column_int64(statement, 0);
        row.job = text(1);
        row.line = sqlite3_column_int64(statement, 2);
        if (projected) {
          row.amount = sqlite3_column_int64(statement, 3);
          total += row.amount;
          ++rows;
          continue;
        }
        row.code = text(3);
        row.amount = sqlite3_column_int64(statement, 4);
        row.units = sqlite3_column_int64(statement, 5);
        row.rate = sqlite3_column_double(statement, 6);
        row.date = sqlite3_column_int64(statement, 7);
        row.posted = sqlite3_column_int64(statement, 8);
        row.description = text(9);
        total += row.amount;
        ++rows;
      }
      sqlite3_reset(statement);
    }
  }
  benchmark::DoNotOptimize(total);
  benchmark::DoNotOptimize(row);
  state.counters["rows"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
  sqlite3_finalize(statement);
  sqlite3_close(db);
}
BENCHMARK(PlainStatementByJob)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

constexpr int kFetches = 10000;

// The line of each fetch: spread over the jobs and their lines.
std::pair<std::string, int> fetched(int n) { return {jobId((n * 7919) % kJobs), 1 + (n * 104729) % kLinesPerJob}; }

// Argument 1: the fetches share one read snapshot.
void FetchByKey(benchmark::State& state) {
  ledger();
  vlt::Decimal total;
  for (auto _ : state) {
    std::optional<ReadSnapshot> snapshot;
    if (state.range(0)) snapshot.emplace();
    for (int n = 0; n < kFetches; ++n) {
      const auto [job, line] = fetched(n);
      BL.JobID = job;
      BL.LineNo = line;
      if (BLine.fetch(BLineFile::KEYJOBLINE)) state.SkipWithError("fetch");
      total += BL.Amount;
    }
  }
  benchmark::DoNotOptimize(total);
  state.counters["fetches"] = benchmark::Counter(kFetches, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(FetchByKey)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same rows, every column, through one prepared statement. Argument 1:
// within one read transaction.
void PlainFetchByKey(benchmark::State& state) {
  ledger();
  sqlite3* db = plainConnection();
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT rowid, JobID, LineNo, Code, Amount, Units, Rate, PostDate, Posted, Description "
                     "FROM BLine WHERE JobID = ?1 AND LineNo = ?2 ORDER BY JobID, LineNo, rowid LIMIT 1",
                     -1, &statement, nullptr);
  std::int64_t total = 0;
  std::string texts[10];  // by column
  for (auto _ : state) {
    if (state.range(0)) sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int n = 0; n < kFetches; ++n) {
      const auto [job, line] = fetched(n);
      sqlite3_bind_text(statement, 1, job.data(), static_cast<int>(job.size()), SQLITE_STATIC);
      sqlite3_bind_int64(statement, 2, line);
      if (sqlite3_step(statement) != SQLITE_ROW) state.SkipWithError("fetch");
      for (int column : {1, 3, 9})
        texts[column].assign(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                 static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
      for (int column : {0, 2, 4, 5, 7, 8}) total += sqlite3_column_int64(statement, column);
      total += static_cast<std::int64_t>(sqlite3_column_double(statement, 6));
      sqlite3_reset(statement);
    }
    if (state.range(0)) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  benchmark::DoNotOptimize(total);
  benchmark::DoNotOptimize(texts);
  state.counters["fetches"] = benchmark::Counter(kFetches, benchmark::Counter::kIsIterationInvariantRate);
  sqlite3_finalize(statement);
  sqlite3_close(db);
}
BENCHMARK(PlainFetchByKey)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A walk that reads a long stretch, its pages growing, and then writes each
// record it reaches, as a posting run does once it comes to the lines still
// to post. Every write makes the next step read afresh from the current
// record; that read should cost a first page, not the grown one.
void UpdateWhileWalking(benchmark::State& state) {
  ledger();
  constexpr int kRead = 1000;
  constexpr int kUpdated = 200;
  for (auto _ : state) {
    BLine.clear();
    BL.JobID = jobId(kJobs / 2);
    if (BLine.setFrom(BLineFile::KEYJOBLINE)) state.SkipWithError("setFrom");
    for (int n = 0; n < kRead; ++n)
      if (BLine.next()) state.SkipWithError("next");
    for (int n = 0; n < kUpdated; ++n) {
      if (BLine.next()) state.SkipWithError("next");
      BL.Posted = BL.Posted ? 0 : 1;
      if (BLine.update()) state.SkipWithError("update");
    }
  }
  state.counters["updates"] = benchmark::Counter(kUpdated, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(UpdateWhileWalking)->Unit(benchmark::kMillisecond);

}  // namespace
