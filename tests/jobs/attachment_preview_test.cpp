// Pictures fit the preview box: never enlarged, proportions kept, centred,
// the box's height growing with the window.
#include "jobs/attachment_preview.h"

#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "platform/runtime/file.h"
#include "platform/ui/driver.h"
#include "support/driver.h"
#include "support/temp_company.h"

namespace vltjc {
namespace {

using vlt::ui::Box;

TEST(AttachmentPreview, PicturesFitTheBoxAndStayCentred) {
  const Box area{10, 20, 400, 200};
  struct Case {
    vlt::PictureSize natural;
    int windowHeight;
    Box shown;
  };
  for (const Case& c : {
           Case{{800, 600}, 300, Box{10 + 200 - 133.5, 20, 267, 200}},  // cut to the height: 266.67 wide
           Case{{800, 600}, 400, Box{10, 20 + 150 - 150, 400, 300}},    // the window grew 100: cut to the width
           Case{{100, 50}, 300, Box{10 + 200 - 50, 20 + 100 - 25, 100, 50}},  // small: never enlarged
           Case{{1000, 100}, 300, Box{10, 20 + 100 - 20, 400, 40}},          // wide: cut to the width
       }) {
    SCOPED_TRACE(std::to_string(c.natural.width) + "x" + std::to_string(c.natural.height));
    EXPECT_EQ(fitPreview(c.natural, area, c.windowHeight, 300), c.shown);
  }
}

TEST(AttachmentPreview, TypesShowTheirIconsAndUnreadablePicturesNoPhoto) {
  vlt::tables::ImagesRecord attachment{};
  attachment.ImageType = "PDF";
  attachment.FileName = "/nowhere/plan.pdf";
  EXPECT_EQ(previewPicture(attachment).file, "~pdf.gif");
  attachment.ImageType = "Bitmap";
  EXPECT_EQ(previewPicture(attachment).file, "~nophoto.gif");
  const auto file = std::filesystem::temp_directory_path() / ("preview_test_" + std::to_string(::getpid()) + ".gif");
  std::ofstream(file, std::ios::binary) << std::string("GIF89a\x20\x03\x58\x02\x00", 11);
  attachment.FileName = file.string();
  const PreviewPicture shown = previewPicture(attachment);
  EXPECT_EQ(shown.file, file.string());
  EXPECT_EQ(shown.size, (vlt::PictureSize{800, 600}));
  std::filesystem::remove(file);
}

// A name stored relative to the company folder shows the file of the
// company the session works on (a copied company its own).
TEST(AttachmentPreview, ARelativeNameShowsTheCompanysOwnFile) {
  vlt::test::TempCompany company;
  const std::filesystem::path file = company.folder() / "Attachment Files" / "site.gif";
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(vlt::replaceFile(file, std::string("GIF89a\x20\x03\x58\x02\x00", 11), 0644).ok());
  vlt::tables::ImagesRecord attachment{};
  attachment.ImageType = "Bitmap";
  attachment.FileName = "Attachment Files/site.gif";
  vlt::ui::Driver driver({.userId = "ADM", .company = company.folder()});
  PreviewPicture shown;
  vlt::testing::must(driver.start([&] { shown = previewPicture(attachment); }));
  vlt::testing::must(driver.wait());
  EXPECT_EQ(shown.file, file.string());
  EXPECT_EQ(shown.size, (vlt::PictureSize{800, 600}));
}

}  // namespace
}  // namespace vltjc
