// A full disk and a read-only folder. The company, or the report's PDF, sits
// on a small filesystem of its own that the test mounts (SmallFilesystem),
// so it can be filled to the last byte or made read-only; the tests are
// skipped, saying so, where mounting is refused.
//
// What must hold: the write fails with the platform's error, nothing of it is
// half-written, the earlier records read back unchanged and the store stays
// sound, and a PDF that could not be made leaves the file of that name as it
// was.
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
    EXPECT_NE(report.exitCode, 0) << report.output;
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
  expectTargetAsItWas(printReport());
}

TEST_F(PdfOnASmallDisk, AReadOnlyFolderLeavesTheEarlierPdfAsItWas) {
  disk_.remount(true);
  const vlt::ProgramRun report = printReport();
  expectTargetAsItWas(report);
  EXPECT_THAT(report.output, HasSubstr("cannot write into"));
  disk_.remount(false);
}

}  // namespace
}  // namespace vlt::test
