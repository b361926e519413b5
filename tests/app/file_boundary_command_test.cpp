// The host program's file names, refused and taken, run as the program
// itself: no command writes over the company's own store or anything that
// is not a regular file, a stored definition's file name stays inside the
// company, and each refusal exits with its own status, the company's
// `sqlite3 .dump` unchanged and nothing written anywhere.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/exit_status.h"
#include "host_program.h"
#include "platform/runtime/file.h"
#include "support/listed_definitions.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using vlt::test::runHost;

class FileBoundaryCommand : public vlt::test::HostDemoSuite<FileBoundaryCommand> {
 public:
  static constexpr std::string_view kFolderPrefix = "vlt-file-boundary";
  static std::vector<std::string> demoOptions() { return {"--jobs", "4"}; }

 protected:
  static void SetUpTestSuite() {
    HostDemoSuite::SetUpTestSuite();
    fs::create_directories(outside());
    if (!vlt::replaceFile(outside() / "kept.txt", "kept").ok()) throw std::runtime_error("cannot write kept.txt");
    if (::mkfifo((folder() / "pipe").c_str(), 0600) != 0) throw std::runtime_error("cannot make the pipe");
    fs::create_symlink(outside() / "kept.txt", folder() / "link.pdf");
    fs::create_directory(folder() / "folder.pdf");
    fs::create_hard_link(company() / "company.db", folder() / "alias.pdf");
  }

  static fs::path outside() { return folder() / "outside"; }
  static std::string definition(std::string_view kind, std::string_view letter) {
    return vlt::test::definitionsOf(VLTJC_PROGRAM, company(), kind, letter).front().limitId;
  }
  static std::string dump() { return vlt::test::companyDump(company()); }

  // Every file and folder under the test's folder, but the store's own
  // files (the dump speaks for them): its kind, and a file's size and
  // modification time (a folder's own time moves with the store's journal).
  static std::map<std::string, std::string> tree() {
    std::map<std::string, std::string> all;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("company.db") || name == "alias.pdf") continue;
      struct stat status {};
      ::lstat(entry.path().c_str(), &status);
      all[entry.path().string()] =
          S_ISDIR(status.st_mode) ? "folder"
                                  : fmt::format("{:o}/{}/{}.{}", status.st_mode, status.st_size, status.st_mtim.tv_sec,
                                                status.st_mtim.tv_nsec);
    }
    return all;
  }
  // What differs between two trees, one name a line.
  static std::string changed(const std::map<std::string, std::string>& before,
                             const std::map<std::string, std::string>& after) {
    std::string out;
    for (const auto& [name, what] : after)
      if (!before.contains(name) || before.at(name) != what) out += name + " " + what + "\n";
    for (const auto& [name, what] : before)
      if (!after.contains(name)) out += name + " gone\n";
    return out;
  }
};

TEST_F(FileBoundaryCommand, ARefusedNameWritesNothingAndEndsWithItsOwnStatus) {
  const std::string listing = definition("Change Order Listing", "D");
  const std::string c = company().string();
  const std::string f = folder().string();
  struct Case {
    std::vector<std::string> arguments;
    std::string named;  // what the refusal names
    const char* why;
  };
  const std::vector<Case> cases = {
      {{"report", c, listing, "--pdf", c + "/company.db"}, c + "/company.db", "the company's own database"},
      {{"report", c, listing, "--pdf", c + "/company.db-wal"}, "company.db-wal", "the company's own database"},
      {{"report", c, listing, "--pdf", c + "/company.db-shm"}, "company.db-shm", "the company's own database"},
      {{"report", c, listing, "--pdf", c + "/company.db-journal"}, "company.db-journal", "the company's own database"},
      {{"report", c, listing, "--pdf", f + "/alias.pdf"}, "alias.pdf", "the company's own database"},
      {{"report", c, listing, "--pdf", f + "/pipe"}, f + "/pipe", "not a regular file"},
      {{"report", c, listing, "--pdf", "/dev/null"}, "/dev/null", "not a regular file"},
      {{"report", c, listing, "--pdf", f + "/folder.pdf"}, "folder.pdf", "is a folder"},
      {{"report", c, listing, "--pdf", f + "/link.pdf"}, "link.pdf", "is a link"},
      {{"report", c, listing, listing, "--pdf", c + "/company.db"}, "company.db", "the company's own database"},
      {{"report", c, "--universal", "1", "--dir", f + "/pipe"}, "pipe", "is not a folder"},
      {{"form", c, "job_cost_summary.form", "--user", "ADM", "--pdf", c + "/company.db"}, "company.db",
       "the company's own database"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(k.arguments, " ")));
    const std::string before = dump();
    const std::map<std::string, std::string> files = tree();
    const vlt::ProgramRun run = runHost(k.arguments);
    EXPECT_EQ(run.exitCode, vltjc::app::kExitFileRefused) << run.output;
    EXPECT_THAT(run.output, HasSubstr(k.named));
    EXPECT_THAT(run.output, HasSubstr(k.why));
    EXPECT_TRUE(dump() == before) << "the company's store changed";
    EXPECT_EQ(changed(files, tree()), "") << "a file was written, replaced or left behind";
  }
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(folder() / "pipe")));
  EXPECT_TRUE(fs::is_character_file(fs::symlink_status("/dev/null")));
  EXPECT_EQ(*vlt::readBytes(outside() / "kept.txt"), std::optional<std::string>("kept"));
}

// A bonding definition's export name was stored by whoever saved it (a
// browser's user among them): printed from the command line it is still
// taken inside the company folder, and one leading out is refused.
TEST_F(FileBoundaryCommand, AStoredExportNameStaysInsideTheCompanyWhoeverPrintsIt) {
  const std::string bonding = definition("Bonding Report", "C");
  const fs::path pdf = outside() / "bonding.pdf";
  const std::string layout = vlt::readBytes(company() / "Forms" / "job_list.form")->value_or("");
  ASSERT_FALSE(layout.empty());
  const auto exportTo = [&](const std::string& name) {
    sql("UPDATE JCLimits SET ECJOURNAL = 1, JOBLIST = '" + name + "' WHERE LimitID = " + bonding + ";");
  };
  for (const std::string& name : {std::string("../outside/export.txt"), (outside() / "export.txt").string(),
                                  std::string("company.db"), std::string("Forms/job_list.form")}) {
    SCOPED_TRACE(name);
    exportTo(name);
    const std::string before = dump();
    const vlt::ProgramRun run = runHost({"report", company().string(), bonding, "--pdf", pdf.string()});
    EXPECT_EQ(run.exitCode, vltjc::app::kExitFileRefused) << run.output;
    EXPECT_THAT(run.output, HasSubstr("the file \"" + name + "\""));
    EXPECT_FALSE(fs::exists(outside() / "export.txt"));
    EXPECT_TRUE(dump() == before) << "the company's store changed";
    EXPECT_EQ(vlt::readBytes(company() / "Forms" / "job_list.form")->value_or(""), layout) << "the layout was replaced";
  }
  // A name inside the company is made there.
  exportTo("export.txt");
  const vlt::ProgramRun run = runHost({"report", company().string(), bonding, "--pdf", pdf.string()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_THAT(vlt::readBytes(company() / "export.txt")->value_or(""), HasSubstr("Financial Status"));
  exportTo("");
}

TEST_F(FileBoundaryCommand, TheCommandLineStillWritesWhereverThePersonChooses) {
  const fs::path anywhere = folder() / "anywhere" / "listing.pdf";
  fs::create_directories(anywhere.parent_path());
  const vlt::ProgramRun run =
      runHost({"report", company().string(), definition("Change Order Listing", "D"), "--pdf", anywhere.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(vlt::readBytes(anywhere)->value_or("").substr(0, 5), "%PDF-");
}

}  // namespace
