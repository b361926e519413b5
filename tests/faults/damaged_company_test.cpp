// A damaged company never gives a report of zeros, and is never repaired
// into an empty one. `vltjc report` runs on a copy of a small demo company
// with one table dropped (each table of the store in turn), with bytes of
// its store overwritten, and with the pages of one table overwritten: the
// report is either the very report the intact company gives (a table it
// does not read) or no report at all, with the damaged company's exit
// status, a message naming the table and saying what is wrong with it, and
// no PDF left behind. Every command that opens a company (reports of
// several kinds, a document, a form, the server) leaves a dropped table
// dropped, and an empty or foreign store as it was.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "app/exit_status.h"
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

  static std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  static std::set<std::string> filesOf(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
      names.insert(fs::relative(entry.path(), folder).string());
    return names;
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
  // A dropped table is said to be missing; a store that cannot be read, to
  // be damaged or unreadable.
  static void expectRefused(const fs::path& company, const vlt::ProgramRun& report, const std::string& table,
                            bool dropped = true) {
    EXPECT_EQ(report.exitCode, vltjc::app::kExitDamaged) << report.output;
    if (dropped) {
      EXPECT_THAT(report.output, HasSubstr("the company's database is damaged: the table " + table + " is missing"));
    } else {
      EXPECT_THAT(report.output, HasSubstr("the company's database is damaged or unreadable"));
      EXPECT_THAT(report.output, HasSubstr("the table " + table + " could not be opened or read"));
    }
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
  expectRefused(company_, printReport(company_), "JCLimits", false);
}

TEST_F(DamagedCompany, AnUnreadableTableStopsTheReport) {
  const std::uint64_t pageSize = std::stoull(sqlValue("PRAGMA page_size"));
  const std::uint64_t root = std::stoull(sqlValue("SELECT rootpage FROM sqlite_schema WHERE name = 'JCCost'"));
  overwrite((root - 1) * pageSize, pageSize);
  // The store's own check, through the data layer, finds the damage too.
  EXPECT_THAT(vlt::test::storeProblems(vlt::data::Company(company_)), Not(IsEmpty()));
  expectRefused(company_, printReport(company_), "JCCost", false);
}

// Each command run on a damaged copy of the whole company folder (its forms
// too): it ends with the damaged company's status and the message that
// names what is wrong; the store is byte for byte what it was (a dropped
// table is not made again, an empty or foreign store gains nothing) and no
// file is added or removed. The server is given two minutes: one that
// started on the damaged company instead of refusing is ended by then.
TEST_F(DamagedCompany, NoCommandRepairsADamagedCompany) {
  const fs::path intact = *root_ / "intact";
  const std::string detailListing =
      vlt::test::definitionsOf(VLTJC_PROGRAM, intact, "Job Detail Listing", "D").front().limitId;
  const vlt::ProgramRun coids = run({"sqlite3", "-batch", (intact / "company.db").string(), "SELECT min(COID) FROM JCCOH"});
  ASSERT_EQ(coids.exitCode, 0) << coids.output;
  const std::string coid = coids.output.substr(0, coids.output.find('\n'));
  const std::string kCompany = "{company}";
  enum class Damage { Drop, Empty, NotADatabase };
  struct Case {
    Damage damage;
    std::string table;  // dropped, or named by the message
    std::vector<std::string> words;
  };
  const std::vector<Case> cases = {
      {Damage::Drop, "JCCost", {"report", kCompany, *definition_}},
      {Damage::Drop, "JCCost", {"report", kCompany, detailListing}},
      {Damage::Drop, "JCCOD", {"form", kCompany, "owner_change_order.form", "--key", coid, "--user", "ACC"}},
      {Damage::Drop, "JCCOH", {"document", kCompany, "owner", coid, "--user", "ACC"}},
      {Damage::Drop, "JCCost", {"serve", kCompany, "--port", "0"}},
      {Damage::Drop, "USERFILE", {"serve", kCompany, "--port", "0"}},
      {Damage::Empty, "JCLimits", {"report", kCompany, *definition_}},
      {Damage::Empty, "JCLimits", {"report", kCompany, "--list"}},
      {Damage::Empty, "", {"serve", kCompany, "--port", "0"}},
      {Damage::NotADatabase, "JCLimits", {"report", kCompany, detailListing}},
      {Damage::NotADatabase, "", {"serve", kCompany, "--port", "0"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    const fs::path company = company_ / fmt::format("case {}", ++n);
    std::vector<std::string> words{"timeout", "120", VLTJC_PROGRAM};
    for (const std::string& word : c.words) words.push_back(word == kCompany ? company.string() : word);
    std::string command = "vltjc";
    for (const std::string& word : c.words) command += " " + word;
    SCOPED_TRACE(fmt::format("{} ({})", command, c.damage == Damage::Drop ? "without " + c.table
                                                 : c.damage == Damage::Empty ? "an empty store"
                                                                             : "a store that is no database"));
    fs::copy(intact, company, fs::copy_options::recursive);
    const fs::path store = company / "company.db";
    if (c.damage == Damage::Drop) sql(company, "DROP TABLE \"" + c.table + "\"");
    else if (c.damage == Damage::Empty) fs::resize_file(store, 0);
    else std::ofstream(store, std::ios::binary | std::ios::trunc) << "a note, not a company's database\n";
    const std::string before = fileBytes(store);
    const std::set<std::string> files = filesOf(company);

    const vlt::ProgramRun ran = run(words);

    EXPECT_EQ(ran.exitCode, vltjc::app::kExitDamaged) << ran.output;
    if (c.damage == Damage::NotADatabase) {
      EXPECT_THAT(ran.output, HasSubstr("the company's database is damaged or unreadable"));
    } else {
      EXPECT_THAT(ran.output, HasSubstr("the company's database is damaged: the table "));
      EXPECT_THAT(ran.output, HasSubstr(" is missing from it"));
    }
    if (!c.table.empty()) {
      EXPECT_THAT(ran.output, HasSubstr("the table " + c.table + " "));
    }
    EXPECT_TRUE(fileBytes(store) == before) << "the store was written";
    EXPECT_EQ(filesOf(company), files);
    if (c.damage == Damage::Drop) {
      EXPECT_EQ(run({"sqlite3", "-batch", store.string(),
                     "SELECT count(*) FROM sqlite_schema WHERE name = '" + c.table + "'"}).output,
                "0\n");
    }
  }
}

}  // namespace
