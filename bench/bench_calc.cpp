// The calculation engine over a whole company against the floor no engine
// can beat.
//
// A company of 1,000 jobs with 25 budget lines each and about 500 ledger
// lines per job (payables, payroll and job-cost journal entries, some not
// yet posted, some billings) is made for each benchmark. The floor is one
// SQL aggregate that sums the ledger lines by budget line.
//
// EngineAgainstFloor calls JCCALC mode "D" for every budget line under a
// definition whose date range takes in the whole ledger, so every call reads
// its line's ledger lines; the goal is a ratio of 4 or less. Its cost total
// must equal the aggregate's.
//
// BatchAgainstFloor calls JCCalcView once over all jobs under the same
// definition (every job's ledger read once); the goals are a ratio of 3 or
// less to the floor, and less time than the JCCALC calls line by line,
// which are timed once beside it. Its cost total must equal what the batch's
// own rules sum in SQL (posted or not, job-cost journal entries left out).
//
// Either way a fast engine that read the wrong lines shows as an error.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "calc/calc_view.h"
#include "platform/data/company.h"
#include "platform/data/tables/all.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/sys.h"
#include "platform/data/transaction.h"
#include "platform/runtime/datetime.h"

namespace {

using namespace vlt::data;
using namespace vlt::tables;

constexpr int kJobs = 1000;
constexpr const char* kCodes[] = {"0100", "0200", "0300", "0400", "0500"};
constexpr const char* kTypes[] = {"L", "M", "S", "E", "B"};
constexpr int kLedgerLinesPerJob = 500;
constexpr const char* kJournals[] = {"A/P", "P/R", "J/C"};

void check(int code, const char* what) {
  if (code != 0) throw std::runtime_error(fmt::format("{}: error {}", what, code));
}

class Books {
 public:
  Books() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vlt-bench-calc-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    folder_ = pattern;
    binding_ = std::make_unique<ThreadCompany>(Company(folder_));
    check(Company(folder_).createTables(allTables()), "tables");
    for (FileBase* file : std::initializer_list<FileBase*>{&JCHeader, &JCCost, &GLTrans, &Systems, &JCLimits})
      check(file->open(), "open");
    fill();
  }
  ~Books() {
    binding_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  const std::filesystem::path& folder() const { return folder_; }
  const std::vector<std::string>& recordIds() const { return recordIds_; }
  std::uint32_t limitId() const { return limitId_; }
  std::int32_t from() const { return from_; }
  std::int32_t to() const { return to_; }

 private:
  void fill() {
    Transaction tx(std::chrono::seconds(60));
    check(tx.begin(), "begin");
    Systems.clear();
    SYS.CompanyName = "Bench";
    check(Systems.insert(), "settings");
    JCLimits.clear();
    JCL.REPORT = "Analysis Report";
    JCL.ANALYSISTYPE = 'A';
    JCL.SELECTEDDATES = 1;
    JCL.DATEFROM = from_;
    JCL.DATETO = to_;
    check(JCLimits.insert(), "definition");
    limitId_ = JCL.LimitID;

    unsigned seed = 20240101;
    const auto random = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8); };
    for (int job = 0; job < kJobs; ++job) {
      const std::string jobId = fmt::format("B{:05d}", job);
      JCHeader.clear();
      JCH.JobID = jobId;
      JCH.JobName = "Bench job " + jobId;
      check(JCHeader.insert(), "job");
      std::vector<JCCostRecord> lines;
      for (const char* code : kCodes) {
        for (const char* type : kTypes) {
          JCCost.clear();
          JCC.JobID = jobId;
          JCC.CostCode = code;
          JCC.CostType = type;
          JCC.RecordID = JCC.JobID.padded() + JCC.CostCode.padded() + JCC.CostType.padded() + JCC.GroupCode.padded();
          JCC.EntryMask = JCC.CostCode.str() + JCC.CostType.str();
          JCC.CurrentBudget = vlt::Decimal::fromUnits(1000000 + random() % 9000000, 2);
          JCC.CurrentUnitBudget = vlt::Decimal::fromUnits(random() % 100000, 2);
          check(JCCost.insert(), "budget line");
          lines.push_back(JCC);
          recordIds_.push_back(JCC.RecordID.padded());
        }
      }
      for (int n = 0; n < kLedgerLinesPerJob; ++n) {
        const JCCostRecord& line = lines[random() % lines.size()];
        GLTrans.clear();
        GLT.SubsidiaryID = "J";
        GLT.SubsidiaryCode = line.RecordID;
        GLT.JobID = line.JobID;
        GLT.CostCode = line.CostCode;
        GLT.CostType = line.CostType;
        GLT.CodeTypeGroup = line.EntryMask;
        GLT.AccountNumber = "500000";
        GLT.JournalID = kJournals[random() % 3];
        GLT.TransDate = from_ + static_cast<std::int32_t>(random() % (to_ - from_ + 1));
        GLT.FiscalPeriod = vlt::Decimal(1 + static_cast<int>(random() % 24));
        GLT.Posted = random() % 20 != 0;
        GLT.JobBilling = random() % 25 == 0;
        GLT.CreditDebit = GLT.JobBilling ? (random() % 10 ? "C" : "D") : (random() % 10 ? "D" : "C");
        GLT.Amount = vlt::Decimal::fromUnits(random() % 500000, 2);
        GLT.SubsidiaryQuantity = vlt::Decimal::fromUnits(random() % 4000, 2);
        GLT.Description = "bench line";
        check(GLTrans.insert(), "ledger line");
      }
    }
    check(tx.commit(), "commit");
  }

  std::filesystem::path folder_;
  std::unique_ptr<ThreadCompany> binding_;
  std::vector<std::string> recordIds_;
  std::uint32_t limitId_ = 0;
  std::int32_t from_ = vlt::date(1, 1, 2023);
  std::int32_t to_ = vlt::date(12, 31, 2024);
};

// Cost to date of every budget line, in cents, summed over the company.
std::int64_t engineTotal(const Books& company) {
  vltjc::CalcRun run;
  vltjc::CalcResults slots{};
  std::int64_t cents = 0;
  for (const std::string& id : company.recordIds()) {
    if (!vltjc::JCCALC("D", id, slots, std::nullopt, company.limitId()))
      throw std::runtime_error(fmt::format("JCCALC failed on {}: table {}, error {}", id, slots[0], slots[1]));
    cents += std::llround(slots[vltjc::line_slot::Cost] * 100);
    slots.fill(0);
  }
  return cents;
}

// The same ledger lines summed by budget line in one statement.
class Floor {
 public:
  explicit Floor(const Books& company) {
    sqlite3_open_v2((company.folder() / "company.db").c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db_, "PRAGMA mmap_size=268435456; PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db_,
                       "SELECT SubsidiaryCode,"
                       " SUM(CASE WHEN JobBilling = 0 AND CreditDebit = 'D' THEN Amount"
                       "          WHEN JobBilling = 0 AND CreditDebit = 'C' THEN -Amount ELSE 0 END),"
                       " SUM(CASE WHEN JobBilling = 0 AND CreditDebit = 'D' THEN SubsidiaryQuantity"
                       "          WHEN JobBilling = 0 AND CreditDebit = 'C' THEN -SubsidiaryQuantity ELSE 0 END),"
                       " SUM(CASE WHEN JobBilling <> 0 AND CreditDebit = 'C' THEN Amount"
                       "          WHEN JobBilling <> 0 AND CreditDebit = 'D' THEN -Amount ELSE 0 END)"
                       " FROM GLTrans WHERE SubsidiaryID = 'J' AND Posted <> 0 AND TransDate BETWEEN ?1 AND ?2"
                       " GROUP BY SubsidiaryCode",
                       -1, &statement_, nullptr);
    sqlite3_bind_int64(statement_, 1, company.from());
    sqlite3_bind_int64(statement_, 2, company.to());
  }
  ~Floor() {
    sqlite3_finalize(statement_);
    sqlite3_close(db_);
  }

  std::int64_t total() {
    std::int64_t cents = 0, lines = 0;
    while (sqlite3_step(statement_) == SQLITE_ROW) {
      cents += sqlite3_column_int64(statement_, 1);
      benchmark::DoNotOptimize(sqlite3_column_int64(statement_, 2));
      benchmark::DoNotOptimize(sqlite3_column_int64(statement_, 3));
      ++lines;
    }
    sqlite3_reset(statement_);
    benchmark::DoNotOptimize(lines);
    return cents;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
};

double seconds(std::chrono::steady_clock::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }

void EngineAgainstFloor(benchmark::State& state) {
  // Made here, not as a static: the thread's file managers must outlive it.
  const Books company;
  Floor floor(company);
  double engineSeconds = 0, floorSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const std::int64_t engine = engineTotal(company);
    const auto middle = std::chrono::steady_clock::now();
    const std::int64_t summed = floor.total();
    const auto end = std::chrono::steady_clock::now();
    if (engine != summed) state.SkipWithError(fmt::format("engine {} != floor {}", engine, summed).c_str());
    engineSeconds += seconds(middle - start);
    floorSeconds += seconds(end - middle);
    state.SetIterationTime(seconds(middle - start));
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["lines"] = static_cast<double>(company.recordIds().size());
  state.counters["engine_ms"] = 1000 * engineSeconds / runs;
  state.counters["floor_ms"] = 1000 * floorSeconds / runs;
  state.counters["ratio"] = engineSeconds / floorSeconds;
  fmt::print("JCCALC \"D\" over {} budget lines: {:.1f} ms; one SQL aggregate: {:.1f} ms; ratio {:.2f} (goal 4)\n",
             company.recordIds().size(), 1000 * engineSeconds / runs, 1000 * floorSeconds / runs,
             engineSeconds / floorSeconds);
}
BENCHMARK(EngineAgainstFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The cost to date of every budget-line row of one batch run, in cents.
std::int64_t batchTotal(const Books& company) {
  JCL.LimitID = company.limitId();
  if (JCLimits.fetch(JCLimits.KEYLIMITID) != 0) throw std::runtime_error("the definition is gone");
  vltjc::CalcResults unused{};
  vltjc::JCCalcView("V", "", unused, std::nullopt, company.limitId(), vltjc::JobFilter());
  std::int64_t cents = 0;
  for (const vltjc::JCCalcRow& row : vltjc::JCCALCQUEUE()) cents += std::llround(row.Cost.value().toDouble() * 100);
  vltjc::JCCALCQUEUE().free();
  return cents;
}

// What the batch's rules sum: cost lines of the range, posted or not, outside the job-cost journal.
std::int64_t batchRulesInSql(const Books& company) {
  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
  sqlite3_open_v2((company.folder() / "company.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_prepare_v2(db,
                     "SELECT SUM(CASE CreditDebit WHEN 'D' THEN Amount WHEN 'C' THEN -Amount ELSE 0 END)"
                     " FROM GLTrans WHERE SubsidiaryID = 'J' AND JournalID <> 'J/C' AND JobBilling = 0"
                     " AND TransDate BETWEEN ?1 AND ?2",
                     -1, &statement, nullptr);
  sqlite3_bind_int64(statement, 1, company.from());
  sqlite3_bind_int64(statement, 2, company.to());
  const std::int64_t cents = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return cents;
}

void BatchAgainstFloor(benchmark::State& state) {
  const Books company;
  Floor floor(company);
  const std::int64_t expected = batchRulesInSql(company);
  const auto lineByLineStart = std::chrono::steady_clock::now();
  engineTotal(company);
  const double lineByLineSeconds = seconds(std::chrono::steady_clock::now() - lineByLineStart);
  double batchSeconds = 0, floorSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const std::int64_t batch = batchTotal(company);
    const auto middle = std::chrono::steady_clock::now();
    floor.total();
    const auto end = std::chrono::steady_clock::now();
    if (batch != expected) state.SkipWithError(fmt::format("batch {} != its rules in SQL {}", batch, expected).c_str());
    batchSeconds += seconds(middle - start);
    floorSeconds += seconds(end - middle);
    state.SetIterationTime(seconds(middle - start));
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["jobs"] = kJobs;
  state.counters["batch_ms"] = 1000 * batchSeconds / runs;
  state.counters["floor_ms"] = 1000 * floorSeconds / runs;
  state.counters["ratio"] = batchSeconds / floorSeconds;
  state.counters["line_by_line_ms"] = 1000 * lineByLineSeconds;
  fmt::print(
      "JCCalcView over {} jobs: {:.1f} ms; one SQL aggregate: {:.1f} ms; ratio {:.2f} (goal 3); "
      "JCCALC line by line: {:.1f} ms\n",
      kJobs, 1000 * batchSeconds / runs, 1000 * floorSeconds / runs, batchSeconds / floorSeconds,
      1000 * lineByLineSeconds);
}
BENCHMARK(BatchAgainstFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
