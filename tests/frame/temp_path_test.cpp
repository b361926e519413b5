// GLO:TEMPPATH: one private folder per user session, kept while the session
// lives and removed with it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "frame/temp_path.h"
#include "platform/ui/driver.h"
#include "support/driver.h"

namespace vltjc {
namespace {

namespace fs = std::filesystem;

// Starts two unattended sessions, the first asking for its temporary folder twice, and compares
// the folders while both drivers are alive. Each wait comes before the paths are used. The inner
// block sets the lifetime: leaving it destroys the drivers, and the folders, even one with a file
// in it, must go with them.
TEST(SessionTempPath, OnePrivateFolderPerSessionGoneWhenItEnds) {
  fs::path first, again, other;
  {
    vlt::ui::Driver session(vlt::ui::SessionOptions{.userId = "ABC", .unattended = true});
    vlt::testing::must(session.start([&] {
      first = vlt::testing::must(sessionTempPath());
      again = vlt::testing::must(sessionTempPath());
      std::ofstream(first / "kept.pdf") << "%PDF";
    }));
    vlt::testing::must(session.wait());
    vlt::ui::Driver another(vlt::ui::SessionOptions{.userId = "DEF", .unattended = true});
    vlt::testing::must(another.start([&] { other = vlt::testing::must(sessionTempPath()); }));
    vlt::testing::must(another.wait());

    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    EXPECT_TRUE(fs::exists(first / "kept.pdf")) << "an opened file stays readable while the session lives";
    struct stat info {};
    ASSERT_EQ(::stat(first.c_str(), &info), 0);
    // Masking with 0777 drops the file type bits, leaving full rights for the owner and none for
    // others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }
  EXPECT_FALSE(fs::exists(first));
  EXPECT_FALSE(fs::exists(other));
}

}  // namespace
}  // namespace vltjc
