// The designer's save of a layout, even told to replace, never writes over a
// file of the company that is not a layout: the attachment store, a dropped
// file, the settings, a PDF or a picture keep their bytes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/kits/report_builder/layout.h"
#include "platform/kits/report_builder/layout_file.h"
#include "platform/runtime/file.h"
#include "support/temp_company.h"

namespace vlt::report_builder {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

TEST(LayoutFileCompanyFiles, AReplacingSaveTakesOnlyALayout) {
  test::TempCompany company;
  const fs::path folder = company.folder();
  for (const char* sub : {"Attachments", "Dropped Files", "Forms"}) fs::create_directories(folder / sub);
  const struct {
    const char* name;
    std::string bytes;
    const char* refusal;
  } cases[] = {
      {"Attachments/2", "%PDF-1.4 an attached plan", "attachment store"},
      {"Dropped Files/site.txt", "notes", "dropped into the company"},
      {"VTSetup.ini", "[Korrind Veltrane]\n", "company's settings"},
      {"Owner Change Order.pdf", "%PDF-1.4 a printed order", "is not a report layout"},
      {"Company Logo.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "is not a report layout"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(replaceFile(folder / c.name, c.bytes).ok());
    Layout layout;
    layout.type = "PrintJobListDW";
    layout.name = "Mine";
    const Result<void> saved = LayoutFile::fresh(layout).saveAs(folder / c.name, true);
    ASSERT_FALSE(saved.ok());
    EXPECT_THAT(saved.error().message, HasSubstr(c.refusal));
    EXPECT_EQ(readBytes(folder / c.name)->value_or(""), c.bytes);
  }
  // A layout over a layout, in the layouts folder, is the designer's own work.
  Layout first;
  first.type = "PrintJobListDW";
  first.name = "First";
  ASSERT_TRUE(LayoutFile::fresh(first).saveAs(folder / "Forms" / "list.form", false).ok());
  Layout second = first;
  second.name = "Second";
  ASSERT_TRUE(LayoutFile::fresh(second).saveAs(folder / "Forms" / "list.form", true).ok());
  EXPECT_EQ(LayoutFile::open(folder / "Forms" / "list.form")->layout().name, "Second");
}

}  // namespace
}  // namespace vlt::report_builder
