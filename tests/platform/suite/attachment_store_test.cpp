// The company's attachment store: copies named by record number only, a
// readable copy once the original is gone, removal; and a file's date and
// time as the tables keep them.
#include "platform/suite/attachment_store.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/file.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/file_dates.h"
#include "platform/ui/driver.h"
#include "support/driver.h"
#include "support/temp_company.h"

namespace vlt::suite {
namespace {

namespace fs = std::filesystem;
using vlt::testing::must;
using namespace vlt::tables;

// The order of a directory listing is unspecified, so the result suits comparisons with one name
// or none. The iterator throws if the store folder does not exist.
std::vector<std::string> storeEntries() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(attachmentStore())) names.push_back(entry.path().filename().string());
  return names;
}

TEST(AttachmentStore, KeepsACopyByRecordNumberThatOutlivesTheOriginal) {
  vlt::test::TempCompany company;
  // Declared before the driver, so the company folder outlives it.
  ui::Driver driver({.userId = "ADM", .company = company.folder()});
  const fs::path outside = company.folder() / "outside";
  fs::create_directories(outside / "My.Docs");
  // A name no path should ever be built from.
  const fs::path original = outside / "My.Docs" / "..; Site plan, rev B.pdf";
  ASSERT_TRUE(replaceFile(original, "%PDF-1.4 plan", 0644).ok());
  // The steps run inside the driver's session, where the store belongs to this company. A failed
  // ASSERT leaves only the lambda, so driver.end() below is still reached.
  must(driver.start([&] {
    EXPECT_EQ(attachmentStore(), company.folder() / "Attachments");
    Images.clear();
    IMG.RecordID = 42;
    IMG.FileName = original.string();
    ASSERT_TRUE(StoreImageFile().ok());
    EXPECT_EQ(storeEntries(), std::vector<std::string>{"42"});
    // With the original gone, the stored copy is the one file left to extract.
    fs::remove(original);

    EXTRACTIMAGEFILE();
    const std::string copy = clip(PDFFILENAME().str());
    EXPECT_EQ(copy, (attachmentStore() / "42").string());
    EXPECT_EQ(*readBytes(copy), std::optional<std::string>("%PDF-1.4 plan"));

    ASSERT_TRUE(RemoveImageFile().ok());
    EXPECT_TRUE(storeEntries().empty());
    // Neither the original nor a copy exists now, so the name comes back blank.
    EXTRACTIMAGEFILE();
    EXPECT_EQ(PDFFILENAME().str(), "");
    EXPECT_TRUE(RemoveImageFile().ok());  // no copy is nothing to remove

    // A file that cannot be read leaves nothing under a record's name.
    IMG.RecordID = 43;
    // IMG.FileName still names the original deleted above, so storing must fail, name that file in
    // its message and leave no entry "43".
    const Result<void> failed = StoreImageFile();
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.error().message.find("Site plan, rev B.pdf"), std::string::npos);
    EXPECT_TRUE(storeEntries().empty());
  }));
  must(driver.end());
}

// No driver is started here, so there is no company to hold a store. Storing must fail even though
// a record number and a file name are set.
TEST(AttachmentStore, NoCompanyNoStore) {
  Images.clear();
  IMG.RecordID = 7;
  IMG.FileName = "/etc/hostname";
  EXPECT_TRUE(attachmentStore().empty());
  EXPECT_FALSE(StoreImageFile().ok());
  EXPECT_FALSE(storedCopy(IMG).has_value());
}

TEST(FileDates, AFilesChangeTimeInTheTablesTermsAndZeroWhenUnknown) {
  std::string pattern = (fs::temp_directory_path() / "vlt-dates-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs the writable buffer, and `pattern` holds the
  // real folder name from here on.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path file = fs::path(pattern) / "a.txt";
  std::ofstream(file) << "x";
  std::tm local{};
  local.tm_year = 2025 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 14;
  local.tm_hour = 10;
  local.tm_min = 20;
  local.tm_sec = 30;
  // Lets mktime work out whether daylight saving applies, so the local hour stays 10 in whatever
  // zone the test runs.
  local.tm_isdst = -1;
  // The second entry is the modification time. Its 250000000 nanoseconds are a quarter of a
  // second, read back below as 25 hundredths.
  const struct timespec times[2] = {{std::mktime(&local), 250000000}, {std::mktime(&local), 250000000}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  EXPECT_EQ(GetFileDate(file), vlt::date(3, 14, 2025));
  EXPECT_EQ(GetFileTime(file), vlt::time(10, 20, 30, 25));
  EXPECT_EQ(GetFileDate(fs::path(pattern) / "gone.txt"), 0);
  EXPECT_EQ(GetFileTime(fs::path(pattern) / "gone.txt"), 0);
  fs::remove_all(pattern);
}

}  // namespace
}  // namespace vlt::suite
