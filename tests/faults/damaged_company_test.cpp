// A damaged company never gives a report of zeros. `vltjc report` runs on a
// copy of a small demo company with one table dropped (each table of the
// store in turn), with bytes of its store overwritten, and with the pages of
// one table overwritten: the report is either the very report the intact
// company gives (a table it does not read) or no report at all, with a
// non-zero exit, a message naming the table and saying the company's
// database is damaged or unreadable, and no PDF left behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "platform/data/company.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/program.h"
#include "support/fault_harness.h"
#include "support/listed_definitions.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

vlt::ProgramRun run(const std::vector<std::string>& arguments) {
  vlt::Result<vlt::ProgramRun> ran = vlt::runProgram(arguments);
  if (!ran) throw std::runtime_error(ran.error().message);
  return ran.value();
}

fs::path makeFolder() {
  std::string pattern = (fs::temp_directory_path() / "vlt-damaged-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
  return pattern;
}

class DamagedCompany : public ::testing::Test {
 protected:
  // One small demo company and the text of its report, for every test.
  static void SetUpTestSuite() {
    root_ = new fs::path(makeFolder());
    const vlt::ProgramRun made = run({VLTJC_PROGRAM, "demo", (*root_ / "intact").string(), "--jobs", "3"});
    if (made.exitCode != 0) throw std::runtime_error("vltjc demo failed: " + made.output);
    definition_ = new std::string(
        vlt::test::definitionsOf(VLTJC_PROGRAM, *root_ / "intact", "Analysis Report", "B").front().limitId);
    const vlt::ProgramRun report = printReport(*root_ / "intact");
    if (report.exitCode != 0) throw std::runtime_error("the intact company's report failed: " + report.output);
    intactText_ = new std::string(pdfText(*root_ / "intact"));
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(*root_, ignored);
    delete root_;
    delete intactText_;
    delete definition_;
  }

  DamagedCompany() : company_(makeFolder()) {
    fs::copy(*root_ / "intact" / "company.db", company_ / "company.db");
  }
  ~DamagedCompany() override {
    std::error_code ignored;
    fs::remove_all(company_, ignored);
  }

  static fs::path pdf(const fs::path& company) { return company / "report.pdf"; }

  static vlt::ProgramRun printReport(const fs::path& company) {
    return run({VLTJC_PROGRAM, "report", company.string(), *definition_, "--pdf", pdf(company).string()});
  }

  static std::string pdfText(const fs::path& company) {
    const vlt::ProgramRun text = run({"pdftotext", "-layout", pdf(company).string(), "-"});
    if (text.exitCode != 0) throw std::runtime_error("pdftotext failed: " + text.output);
    // The run's date and time are printed on every page.
    return std::regex_replace(text.output, std::regex(R"(\d{1,2}/\d{1,2}/\d{4}|\d{1,2}:\d{2}(:\d{2})?\s*[AP]M)"), "#");
  }

  static void sql(const fs::path& company, const std::string& statement) {
    const vlt::ProgramRun ran = run({"sqlite3", "-batch", (company / "company.db").string(), statement});
    if (ran.exitCode != 0) throw std::runtime_error("sqlite3 failed: " + ran.output);
  }

  std::string sqlValue(const std::string& query) const {
    const vlt::ProgramRun ran = run({"sqlite3", "-batch", (company_ / "company.db").string(), query});
    if (ran.exitCode != 0) throw std::runtime_error("sqlite3 failed: " + ran.output);
    return ran.output.substr(0, ran.output.find('\n'));
  }

  void overwrite(std::uint64_t offset, std::size_t bytes) const {
    std::fstream store(company_ / "company.db", std::ios::in | std::ios::out | std::ios::binary);
    store.seekp(static_cast<std::streamoff>(offset));
    const std::string garbage(bytes, '\x5a');
    store.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    if (!store) throw std::runtime_error("cannot overwrite the store");
  }

  // The run stopped, said why and left no PDF, nor anything else, behind.
  static void expectRefused(const fs::path& company, const vlt::ProgramRun& report, const std::string& table) {
    EXPECT_NE(report.exitCode, 0) << report.output;
    EXPECT_THAT(report.output, HasSubstr("the company's database is damaged or unreadable"));
    EXPECT_THAT(report.output, HasSubstr("the table " + table + " could not be opened or read"));
    std::set<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(company))
      left.insert(entry.path().filename().string());
    EXPECT_EQ(left, std::set<std::string>{"company.db"}) << report.output;
  }

  static fs::path* root_;
  static std::string* intactText_;
  // The demo's first Cost vs Budget definition, which the tests print.
  static std::string* definition_;
  fs::path company_;
};
fs::path* DamagedCompany::root_ = nullptr;
std::string* DamagedCompany::intactText_ = nullptr;
std::string* DamagedCompany::definition_ = nullptr;

// Every table of the store dropped in turn, each from a copy of its own; the
// copies are printed a few at a time.
TEST_F(DamagedCompany, WithoutAnyOneTableTheReportIsTheIntactOneOrRefusedNamingTheTable) {
  struct Outcome {
    std::string table;
    fs::path company;
    vlt::ProgramRun report;
    std::string text;  // of the PDF, when one was made
  };
  const auto tryWithout = [this](const std::string& table) {
    Outcome outcome{table, company_ / table, {}, {}};
    fs::create_directory(outcome.company);
    fs::copy(*root_ / "intact" / "company.db", outcome.company / "company.db");
    sql(outcome.company, "DROP TABLE \"" + table + "\"");
    outcome.report = printReport(outcome.company);
    if (outcome.report.exitCode == 0) {
      outcome.text = pdfText(outcome.company);
      fs::remove(pdf(outcome.company));
    }
    return outcome;
  };
  const std::vector<const vlt::data::TableDef*>& tables = vlt::tables::allTables();
  constexpr std::size_t kAtOnce = 3;
  int refused = 0;
  for (std::size_t first = 0; first < tables.size(); first += kAtOnce) {
    std::vector<std::future<Outcome>> running;
    for (std::size_t t = first; t < std::min(tables.size(), first + kAtOnce); ++t)
      running.push_back(std::async(std::launch::async, tryWithout, tables[t]->label));
    for (std::future<Outcome>& done : running) {
      const Outcome outcome = done.get();
      SCOPED_TRACE("without " + outcome.table);
      if (outcome.report.exitCode == 0) {
        // A table the report does not read: the very same report.
        EXPECT_EQ(outcome.text, *intactText_) << outcome.table << " is read, yet its absence went unnoticed";
      } else {
        ++refused;
        expectRefused(outcome.company, outcome.report, outcome.table);
      }
    }
  }
  EXPECT_GT(refused, 0);
}

// The tables the report cannot be made without are among those it refuses
// to run without (the table above only says it is one or the other).
TEST_F(DamagedCompany, TheTablesOfTheFiguresAreRequired) {
  for (const std::string table : {"JCLimits", "JCHeader", "JCCost", "GLTrans", "APInv", "PRTRANS", "Systems", "USERFILE"}) {
    SCOPED_TRACE(table);
    fs::remove(company_ / "company.db");
    fs::copy(*root_ / "intact" / "company.db", company_ / "company.db");
    sql(company_, "DROP TABLE \"" + table + "\"");
    expectRefused(company_, printReport(company_), table);
  }
}

TEST_F(DamagedCompany, OverwrittenStoreBytesStopTheReport) {
  overwrite(0, 100);  // the store's header
  expectRefused(company_, printReport(company_), "JCLimits");
}

TEST_F(DamagedCompany, AnUnreadableTableStopsTheReport) {
  const std::uint64_t pageSize = std::stoull(sqlValue("PRAGMA page_size"));
  const std::uint64_t root = std::stoull(sqlValue("SELECT rootpage FROM sqlite_schema WHERE name = 'JCCost'"));
  overwrite((root - 1) * pageSize, pageSize);
  // The store's own check, through the data layer, finds the damage too.
  EXPECT_THAT(vlt::test::storeProblems(vlt::data::Company(company_)), Not(IsEmpty()));
  expectRefused(company_, printReport(company_), "JCCost");
}

}  // namespace
