// File names the company stores: kept relative to the company folder when
// inside it, read against the folder of the company the thread works on, an
// absolute name (this system's or a Windows one) honoured as it is.
#include "platform/suite/company_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime/file.h"
#include "platform/ui/driver.h"
#include "support/driver.h"
#include "support/temp_company.h"
#include "support/temp_folder.h"

namespace vlt::suite {
namespace {

namespace fs = std::filesystem;
using vlt::testing::must;

TEST(CompanyPaths, ANameInsideTheFolderIsStoredRelativeToItAndAnOtherAsGiven) {
  vlt::test::TempFolder temp;
  const fs::path company = temp.path() / "company";
  fs::create_directories(company / "Forms");
  fs::create_symlink(company, temp.path() / "linked");
  const struct {
    fs::path file;
    std::string stored;
  } cases[] = {
      {company / "Forms" / "owner.form", "Forms/owner.form"},
      {company / "Forms" / ".." / "logo.png", "logo.png"},
      {temp.path() / "linked" / "Forms" / "owner.form", "Forms/owner.form"},  // the folder reached by a link
      {temp.path() / "company2" / "owner.form", (temp.path() / "company2" / "owner.form").string()},
      {temp.path() / "outside.pdf", (temp.path() / "outside.pdf").string()},
  };
  for (const auto& c : cases) EXPECT_EQ(storedPath(c.file, company), c.stored) << c.file;
  EXPECT_EQ(storedPath(company / "a.pdf", fs::path()), (company / "a.pdf").string()) << "no company folder";
}

TEST(CompanyPaths, AStoredNameIsReadAgainstTheCompanyFolderAndAnAbsoluteOneAsItIs) {
  const fs::path company = "/srv/companies/north";
  const struct {
    const char* stored;
    fs::path read;
  } cases[] = {
      {"Forms/owner.form  ", company / "Forms/owner.form"},
      {"/srv/forms/owner.form", "/srv/forms/owner.form"},
      {"C:\\Forms\\Owner.rpt", "C:\\Forms\\Owner.rpt"},
      {"\\\\server\\forms\\Owner.rpt", "\\\\server\\forms\\Owner.rpt"},
      {"   ", fs::path()},
  };
  for (const auto& c : cases) EXPECT_EQ(companyPath(c.stored, company), c.read) << c.stored;
  EXPECT_EQ(companyPath("Forms/owner.form", fs::path()), fs::path("Forms/owner.form")) << "no company folder";
}

// A company copied to another folder reads a name the original stored in
// its own folder, whatever became of the original.
TEST(CompanyPaths, ACopiedCompanyFindsItsOwnFiles) {
  vlt::test::TempFolder temp;
  const fs::path original = temp.path() / "original";
  fs::create_directories(original / "Attachment Files");
  ASSERT_TRUE(replaceFile(original / "Attachment Files" / "site.txt", "original", 0644).ok());
  const std::string stored = storedPath(original / "Attachment Files" / "site.txt", original);
  vlt::test::TempCompany copy;
  fs::create_directories(copy.folder() / "Attachment Files");
  ASSERT_TRUE(replaceFile(copy.folder() / "Attachment Files" / "site.txt", "copy", 0644).ok());
  fs::rename(original, temp.path() / "moved away");
  ui::Driver driver({.userId = "ADM", .company = copy.folder()});
  must(driver.start([&] {
    EXPECT_EQ(companyPath(stored), copy.folder() / "Attachment Files" / "site.txt");
    EXPECT_EQ(*readBytes(companyPath(stored)), std::optional<std::string>("copy"));
  }));
  must(driver.wait());
}

}  // namespace
}  // namespace vlt::suite
