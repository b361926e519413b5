// Keyed reads through a view against the same reads through one plain
// prepared SQLite statement, on 500,000 ledger-like lines of 1,000 jobs.
// The view should stay within 1.5 times the plain statement.
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "platform/data/company.h"
#include "platform/data/declare.h"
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

Ledger& ledger() {
  static Ledger instance;
  return instance;
}

void ViewByJob(benchmark::State& state) {
  ledger();
  std::int64_t rows = 0;
  vlt::Decimal total;
  for (auto _ : state) {
    for (int job = 0; job < kJobs; ++job) {
      View view(BLine);
      view.order(BLineFile::KEYJOBLINE).range(&BLineRecord::JobID, jobId(job));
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
BENCHMARK(ViewByJob)->Unit(benchmark::kMillisecond);

// The same rows through one prepared statement, each column read into a
// plain struct of the same kinds.
void PlainStatementByJob(benchmark::State& state) {
  ledger();
  sqlite3* db = nullptr;
  sqlite3_open_v2((ledger().folder() / "company.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  // The same connection settings as the data layer's, so the difference is
  // the layer's own work.
  sqlite3_exec(db, "PRAGMA mmap_size=268435456; PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT rowid, JobID, LineNo, Code, Amount, Units, Rate, PostDate, Posted, Description "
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
BENCHMARK(PlainStatementByJob)->Unit(benchmark::kMillisecond);

}  // namespace
