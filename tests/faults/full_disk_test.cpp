// A full disk and a read-only folder. The company, or the report's PDF, sits
// on a small filesystem of its own that the test mounts (SmallFilesystem),
// so it can be filled to the last byte or made read-only; the tests are
// skipped, saying so, where mounting is refused.
//
// What must hold: the write fails with the platform's error, nothing of it is
// half-written, the earlier records read back unchanged and the store stays
// sound, and a PDF that could not be made leaves the file of that name as it
// was. The host program says what really went wrong (a read-only folder or
// mount, a permission refused, a full disk), never that the company is
// damaged, and exits with the status of a file the system refused.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "app/exit_status.h"
#include "platform/data/tables/jc.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/program.h"
#include "platform/runtime/text.h"
#include "support/builders.h"
#include "support/fault_harness.h"
#include "support/listed_definitions.h"
#include "support/small_filesystem.h"

namespace vlt::test {
namespace {

namespace fs = std::filesystem;
using namespace vlt::tables;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int linesOfJob(const std::string& job) {
  JCCost.clear();
  JCC.JobID = job;
  if (JCCost.setFrom(JCCost.KEYJOBID) != 0) return -1;
  int lines = 0;
  while (JCCost.next() == 0 && JCC.JobID == job) ++lines;
  return lines;
}

// The company on the small filesystem, with two jobs written before the fault.
class CompanyOnASmallDisk : public ::testing::Test {
 protected:
  CompanyOnASmallDisk() : disk_("4m") {}

  void SetUp() override {
    if (!disk_.refused().empty()) GTEST_SKIP() << disk_.refused();
    company_.emplace(disk_.folder() / "company");
    fs::create_directory(company_->folder());
    binding_.emplace(*company_);
    ASSERT_EQ(company_->createTables({&JCHeaderTable::def(), &JCCostTable::def()}), 0);
    aJob("E1").named("earlier one").insert();
    aJob("E2").named("earlier two").insert();
  }
  void TearDown() override {
    binding_.reset();
    company_.reset();
  }

  // A job with its 200 lines in one transaction: 0, or the failing code.
  static int writeJobWithLines(const std::string& job) {
    for (vlt::data::FileBase* file : {static_cast<vlt::data::FileBase*>(&JCHeader), static_cast<vlt::data::FileBase*>(&JCCost)})
      if (const int code = file->ensureOpen()) return code;
    vlt::data::Transaction tx(1s, {&JCHeader, &JCCost});
    if (const int code = tx.begin()) return code;
    JCHeader.clear();
    JCH.JobID = job;
    JCH.JobName = "written on a full disk";
    if (const int code = JCHeader.insert()) return code;
    for (int n = 1; n <= 200; ++n) {
      JCCost.clear();
      JCC.JobID = job;
      JCC.RecordID = fmt::format("{}-{}-{}", job, n, std::string(200, 'x'));
      JCC.Description = std::string(40, 'd');
      if (const int code = JCCost.insert()) return code;
    }
    return tx.commit();
  }

  // Closes the thread's connection and opens a new one, as the next program would.
  void reopen() { binding_.emplace(*company_); }

  void expectEarlierRecordsOnly(const std::string& failedJob) {
    ASSERT_EQ(JCHeader.open(), 0);
    ASSERT_EQ(JCCost.open(), 0);
    EXPECT_EQ(JCHeader.records(), 2);
    for (const auto& [id, name] : {std::pair{"E1", "earlier one"}, std::pair{"E2", "earlier two"}}) {
      JCHeader.clear();
      JCH.JobID = id;
      ASSERT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0) << id;
      EXPECT_EQ(vlt::clip(JCH.JobName.str()), name);
    }
    EXPECT_EQ(linesOfJob(failedJob), 0);
    EXPECT_THAT(storeProblems(*company_), IsEmpty());
  }

  SmallFilesystem disk_;
  std::optional<vlt::data::Company> company_;
  std::optional<vlt::data::ThreadCompany> binding_;
};

TEST_F(CompanyOnASmallDisk, AWriteOnAFullDiskFailsWholeAndTheCompanyStillOpens) {
  disk_.fill();
  const int code = writeJobWithLines("F1");
  EXPECT_EQ(code, vlt::err::FileSystem);
  EXPECT_THAT(vlt::fileError(), HasSubstr("full"));

  disk_.makeRoom();
  reopen();
  expectEarlierRecordsOnly("F1");
  // With room again the same write goes through.
  EXPECT_EQ(writeJobWithLines("F1"), 0);
  EXPECT_EQ(linesOfJob("F1"), 200);
}

TEST_F(CompanyOnASmallDisk, AWriteInAReadOnlyFolderFailsAndChangesNothing) {
  // Nothing may be open for writing when the filesystem turns read-only.
  binding_.reset();
  disk_.remount(true);
  binding_.emplace(*company_);
  // The store cannot be written (nor, in its log mode, opened) there: the
  // platform's error says so, with the store's own reason.
  EXPECT_EQ(writeJobWithLines("R1"), vlt::err::FileSystem);
  EXPECT_FALSE(vlt::fileError().empty());

  binding_.reset();
  disk_.remount(false);
  reopen();
  expectEarlierRecordsOnly("R1");
}

// The report's PDF aimed at a full or read-only filesystem that already holds
// a file of that name.
class PdfOnASmallDisk : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "vlt-pdf-company-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    companyRoot_ = new fs::path(pattern);
    const vlt::Result<vlt::ProgramRun> made =
        vlt::runProgram({VLTJC_PROGRAM, "demo", (*companyRoot_ / "company").string(), "--jobs", "3"});
    if (!made || made->exitCode != 0) throw std::runtime_error("vltjc demo failed");
    definition_ = new std::string(
        vlt::test::definitionsOf(VLTJC_PROGRAM, *companyRoot_ / "company", "Analysis Report", "B").front().limitId);
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(*companyRoot_, ignored);
    delete companyRoot_;
    delete definition_;
  }

  PdfOnASmallDisk() : disk_("1m") {}
  void SetUp() override {
    if (!disk_.refused().empty()) GTEST_SKIP() << disk_.refused();
    std::ofstream(target()) << "the report printed yesterday";
  }

  fs::path target() const { return disk_.folder() / "report.pdf"; }

  vlt::ProgramRun printReport() const {
    const vlt::Result<vlt::ProgramRun> ran = vlt::runProgram(
        {VLTJC_PROGRAM, "report", (*companyRoot_ / "company").string(), *definition_, "--pdf", target().string()});
    if (!ran) throw std::runtime_error(ran.error().message);
    return ran.value();
  }

  void expectTargetAsItWas(const vlt::ProgramRun& report) const {
    EXPECT_EQ(report.exitCode, vltjc::app::kExitFileSystem) << report.output;
    EXPECT_THAT(report.output, Not(HasSubstr("printed nothing")));
    EXPECT_EQ(fileText(target()), "the report printed yesterday");
    for (const fs::directory_entry& entry : fs::directory_iterator(disk_.folder())) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "report.pdf" || name == "filler") << "left behind: " << name;
    }
  }

  SmallFilesystem disk_;
  static fs::path* companyRoot_;
  // The demo's first Cost vs Budget definition, which the tests print.
  static std::string* definition_;
};
fs::path* PdfOnASmallDisk::companyRoot_ = nullptr;
std::string* PdfOnASmallDisk::definition_ = nullptr;

TEST_F(PdfOnASmallDisk, AFullDiskLeavesTheEarlierPdfAsItWas) {
  disk_.fill();
  const vlt::ProgramRun report = printReport();
  expectTargetAsItWas(report);
  EXPECT_THAT(report.output, HasSubstr("the PDF was not made"));
  EXPECT_THAT(report.output, HasSubstr("No space left on device"));
}

TEST_F(PdfOnASmallDisk, AReadOnlyFolderLeavesTheEarlierPdfAsItWas) {
  disk_.remount(true);
  const vlt::ProgramRun report = printReport();
  expectTargetAsItWas(report);
  EXPECT_THAT(report.output, HasSubstr("cannot write into"));
  disk_.remount(false);
}

// The host program on a copy of a demo company: what it says, and its exit
// status, when the system refuses the company's store. The store is never
// written, and never said to be damaged (a user would restore a backup for
// nothing).
class CompanyRefusedByTheSystem : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "vlt-refused-company-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    root_ = new fs::path(pattern);
    const vlt::Result<vlt::ProgramRun> made =
        vlt::runProgram({VLTJC_PROGRAM, "demo", (*root_ / "company").string(), "--jobs", "3"});
    if (!made || made->exitCode != 0) throw std::runtime_error("vltjc demo failed");
    definition_ = new std::string(
        vlt::test::definitionsOf(VLTJC_PROGRAM, *root_ / "company", "Analysis Report", "B").front().limitId);
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(*root_, ignored);
    delete root_;
    delete definition_;
  }

  // The report printed from `company` into a folder the system does not refuse.
  static vlt::ProgramRun printReport(const fs::path& company) {
    const vlt::Result<vlt::ProgramRun> ran = vlt::runProgram(
        {VLTJC_PROGRAM, "report", company.string(), *definition_, "--pdf", (*root_ / "report.pdf").string()});
    if (!ran) throw std::runtime_error(ran.error().message);
    return ran.value();
  }

  static void expectRefusal(const vlt::ProgramRun& report, const std::string& said, const std::string& before,
                            const fs::path& store) {
    EXPECT_EQ(report.exitCode, vltjc::app::kExitFileSystem) << report.output;
    EXPECT_THAT(report.output, HasSubstr(said));
    EXPECT_THAT(report.output, Not(HasSubstr("damaged")));
    EXPECT_FALSE(fs::exists(*root_ / "report.pdf"));
    EXPECT_TRUE(fileText(store) == before) << "the store was written";
  }

  static fs::path* root_;
  static std::string* definition_;
};
fs::path* CompanyRefusedByTheSystem::root_ = nullptr;
std::string* CompanyRefusedByTheSystem::definition_ = nullptr;

// The company on the small filesystem, made read-only or filled up.
TEST_F(CompanyRefusedByTheSystem, OnAReadOnlyOrFullDiskTheDiskIsBlamed) {
  struct Case {
    std::string name;
    bool readOnly;  // else full
    std::string said;
  };
  for (const Case& c : {Case{"a read-only mount", true, "the company's folder, or the disk it is on, is read-only"},
                        Case{"a full disk", false, "the disk holding the company's database is full"}}) {
    SCOPED_TRACE(c.name);
    SmallFilesystem disk("32m");
    if (!disk.refused().empty()) GTEST_SKIP() << disk.refused();
    const fs::path company = disk.folder() / "company";
    fs::create_directory(company);
    fs::copy_file(*root_ / "company" / "company.db", company / "company.db");
    const std::string before = fileText(company / "company.db");
    if (c.readOnly) disk.remount(true);
    else disk.fill();
    expectRefusal(printReport(company), c.said, before, company / "company.db");
    if (c.readOnly) disk.remount(false);
  }
}

// A folder the system will not let even root add a file to (immutable): the
// store's log cannot be made beside it.
TEST_F(CompanyRefusedByTheSystem, AFolderThatRefusesFilesIsAPermissionRefused) {
  const fs::path company = *root_ / "immutable";
  fs::create_directory(company);
  fs::copy_file(*root_ / "company" / "company.db", company / "company.db");
  const std::string before = fileText(company / "company.db");
  const vlt::Result<vlt::ProgramRun> locked = vlt::runProgram({"chattr", "+i", company.string()});
  if (!locked || locked->exitCode != 0)
    GTEST_SKIP() << "the folder cannot be made immutable here (chattr +i needs root and a filesystem that has it): "
                 << (locked ? locked->output : locked.error().message);
  const vlt::ProgramRun report = printReport(company);
  (void)vlt::runProgram({"chattr", "-i", company.string()});
  expectRefusal(report, "the system refused access to the company's database", before, company / "company.db");
}

}  // namespace
}  // namespace vlt::test
