/*
 * Checks which file names a FileBoundary lets through, against real files, links and a pipe made
 * on disk for each test. A case passes a name, a kind of access and the name's origin to admit,
 * which answers with a path or with a refusal message. Confinement to the company applies to a
 * confined boundary and to stored names, while the database, links to be written and things that
 * are not regular files are refused without it too. The last test uses the per-thread boundary
 * behind admitFile and the refusal that takeFileRefusal hands out.
 */
#include "platform/runtime/file_boundary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using vlt::FileAccess;
using vlt::NameOrigin;

// A company folder with its store, a pipe, links in and out, a folder, and a
// file beside it; and a run folder of the program's own.
class FileBoundaryTest : public ::testing::Test {
 protected:
  FileBoundaryTest() {
    fs::create_directories(company() / "sub");
    fs::create_directories(root_.path() / "other");
    // The names with -wal, -shm and -journal are the companions SQLite keeps beside a database;
    // overwriting one can damage the database, so they are refused like company.db itself.
    for (const char* name : {"company.db", "company.db-wal", "company.db-shm", "company.db-journal", "a.pdf"})
      std::ofstream(company() / name) << "bytes";
    std::ofstream(outside()) << "outside";
    std::ofstream(root_.path() / "other" / "company.db") << "another company";
    // Opening a pipe normally waits for its other end, so an admit that opened the file to learn
    // its type could hang here.
    EXPECT_EQ(::mkfifo((company() / "pipe").c_str(), 0600), 0);
    // A hard link is a second name for the same file and has no target to follow, so neither its
    // name nor its resolved path gives the database away.
    fs::create_hard_link(company() / "company.db", company() / "alias");
    fs::create_directory_symlink("/etc", company() / "escape");
    fs::create_symlink(outside(), company() / "leak");
    // Its target is inside the company, so reading through it is admitted, but writing to it is
    // refused because it is a link.
    fs::create_symlink(company() / "a.pdf", company() / "inner");
    std::string pattern = (fs::temp_directory_path() / "vltjc-run-XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer itself, so the real folder name can be
    // copied to run_ only afterwards.
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    run_ = pattern;
  }
  // The run folder is not under root_, so it has to be removed on its own.
  ~FileBoundaryTest() override { fs::remove_all(run_); }

  fs::path company() const { return root_.path() / "company"; }
  fs::path outside() const { return root_.path() / "outside.txt"; }

  vlt::test::TempFolder root_{"vlt-boundary"};
  fs::path run_;
};

TEST_F(FileBoundaryTest, RefusesTheStoreAndWhatIsNoRegularFileAndConfinesWhereItMust) {
  struct Case {
    fs::path name;
    FileAccess access;
    NameOrigin origin;
    bool confined;
    const char* refusal;  // nullptr: admitted
  };
  const fs::path c = company();
  // Confinement is judged on where a name leads, not on its spelling. In sub/../../x the first ..
  // returns to the company folder and the second leaves it; escape/passwd starts inside but ends
  // in /etc; and appending x to the company path gives a sibling that merely shares its leading
  // characters.
  const Case cases[] = {
      // The command line: anywhere the person names, but never the store or a non-file.
      {c / "x.pdf", FileAccess::Write, NameOrigin::Given, false, nullptr},
      {c / "a.pdf", FileAccess::Write, NameOrigin::Given, false, nullptr},
      {root_.path() / "new.pdf", FileAccess::Write, NameOrigin::Given, false, nullptr},
      {outside(), FileAccess::Read, NameOrigin::Given, false, nullptr},
      {c, FileAccess::ListFolder, NameOrigin::Given, false, nullptr},
      {c / "company.db", FileAccess::Write, NameOrigin::Given, false, "the company's own database"},
      {c / "company.db-wal", FileAccess::Write, NameOrigin::Given, false, "the company's own database"},
      {c / "company.db-shm", FileAccess::Write, NameOrigin::Given, false, "the company's own database"},
      {c / "company.db-journal", FileAccess::Write, NameOrigin::Given, false, "the company's own database"},
      {c / "sub" / ".." / "company.db", FileAccess::Write, NameOrigin::Given, false, "the company's own database"},
      {c / "company.db", FileAccess::Read, NameOrigin::Given, false, "the company's own database"},
      {root_.path() / "other" / "company.db", FileAccess::Write, NameOrigin::Given, false, "the company's own database"},
      {c / "alias", FileAccess::Write, NameOrigin::Given, false, "the company's own database"},
      {"/dev/null", FileAccess::Write, NameOrigin::Given, false, "not a regular file"},
      {"/dev/null", FileAccess::Read, NameOrigin::Given, false, "not a regular file"},
      {c / "pipe", FileAccess::Write, NameOrigin::Given, false, "not a regular file"},
      {c / "pipe", FileAccess::Read, NameOrigin::Given, false, "not a regular file"},
      {c / "sub", FileAccess::Write, NameOrigin::Given, false, "is a folder"},
      {c / "sub", FileAccess::Read, NameOrigin::Given, false, "is a folder"},
      {c / "leak", FileAccess::Write, NameOrigin::Given, false, "is a link"},
      {c / "inner", FileAccess::Write, NameOrigin::Given, false, "is a link"},
      {outside(), FileAccess::ListFolder, NameOrigin::Given, false, "is not a folder"},
      {"", FileAccess::Read, NameOrigin::Given, false, "no file name"},
      // A browser's session: only the company folder and the program's run folders.
      {"a.pdf", FileAccess::Write, NameOrigin::Given, true, nullptr},
      {"sub/../a.pdf", FileAccess::Read, NameOrigin::Given, true, nullptr},
      {c / "sub" / "b.pdf", FileAccess::Write, NameOrigin::Given, true, nullptr},
      {"inner", FileAccess::Read, NameOrigin::Given, true, nullptr},
      {"sub", FileAccess::ListFolder, NameOrigin::Given, true, nullptr},
      {run_ / "report.pdf", FileAccess::Write, NameOrigin::Given, true, nullptr},
      {"../a.pdf", FileAccess::Write, NameOrigin::Given, true, "outside the company folder"},
      {"sub/../../x", FileAccess::Write, NameOrigin::Given, true, "outside the company folder"},
      {"/etc/passwd", FileAccess::Read, NameOrigin::Given, true, "outside the company folder"},
      {"escape/passwd", FileAccess::Read, NameOrigin::Given, true, "outside the company folder"},
      {"leak", FileAccess::Read, NameOrigin::Given, true, "outside the company folder"},
      {c.string() + "x/a.pdf", FileAccess::Write, NameOrigin::Given, true, "outside the company folder"},
      {"..", FileAccess::ListFolder, NameOrigin::Given, true, "outside the company folder"},
      {fs::temp_directory_path() / "x.pdf", FileAccess::Write, NameOrigin::Given, true, "outside the company folder"},
      {"company.db", FileAccess::Write, NameOrigin::Given, true, "the company's own database"},
      {"pipe", FileAccess::Read, NameOrigin::Given, true, "not a regular file"},
      // A stored name stays inside the company whoever runs it.
      {"export.txt", FileAccess::Write, NameOrigin::Stored, false, nullptr},
      {"../outside.txt", FileAccess::Write, NameOrigin::Stored, false, "outside the company folder"},
      {outside(), FileAccess::Write, NameOrigin::Stored, false, "outside the company folder"},
      {"company.db", FileAccess::Write, NameOrigin::Stored, false, "the company's own database"},
  };
  for (const Case& k : cases) {
    const vlt::FileBoundary boundary{.company = company(), .confined = k.confined};
    const vlt::Result<fs::path> admitted = boundary.admit(k.name, k.access, k.origin);
    if (!k.refusal) {
      EXPECT_TRUE(admitted.ok()) << k.name << ": " << (admitted ? "" : admitted.error().message);
      continue;
    }
    ASSERT_FALSE(admitted.ok()) << k.name << " was admitted";
    EXPECT_THAT(admitted.error().message, HasSubstr(k.refusal)) << k.name;
    // The name is looked for as it was passed in, not as resolved. Every string contains the empty
    // one, so for an empty name the check would prove nothing.
    if (!k.name.empty()) {
      EXPECT_THAT(admitted.error().message, HasSubstr(k.name.string())) << "the refusal names the file";
    }
  }
}

TEST_F(FileBoundaryTest, ARelativeNameIsTakenInTheCompanyFolderAndComesBackAbsolute) {
  const vlt::FileBoundary boundary{.company = company(), .confined = true};
  const vlt::Result<fs::path> admitted = boundary.admit("sub/../Report.pdf", FileAccess::Write);
  ASSERT_TRUE(admitted.ok()) << admitted.error().message;
  // Report.pdf does not exist yet, and the path still comes back with sub/.. folded away.
  EXPECT_EQ(*admitted, (fs::absolute(company()) / "Report.pdf").lexically_normal());
}

TEST_F(FileBoundaryTest, EachThreadHasItsBoundaryAndRemembersItsLastRefusal) {
  // Installs the boundary for this thread alone; admitFile takes none as an argument and uses this
  // one.
  vlt::setFileBoundary({.company = company(), .confined = true});
  EXPECT_TRUE(vlt::admitFile("a.pdf", FileAccess::Read).ok());
  EXPECT_FALSE(vlt::takeFileRefusal());
  EXPECT_FALSE(vlt::admitFile(outside(), FileAccess::Read).ok());
  std::thread other([&] {
    // Another thread has its own boundary: none confined, and no refusal of this one.
    EXPECT_TRUE(vlt::admitFile(outside(), FileAccess::Read).ok());
    EXPECT_FALSE(vlt::takeFileRefusal());
  });
  other.join();
  // Taken after the other thread has finished, so its own admit and take are shown to have left
  // this thread's refusal in place.
  const std::optional<std::string> refusal = vlt::takeFileRefusal();
  ASSERT_TRUE(refusal);
  EXPECT_THAT(*refusal, HasSubstr("outside the company folder"));
  EXPECT_FALSE(vlt::takeFileRefusal()) << "a refusal is taken once";
  // Tests run in one thread share this state, so the default boundary is put back for whichever
  // comes next.
  vlt::setFileBoundary({});
}

}  // namespace
