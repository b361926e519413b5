// Pages held in memory: their compact record, and page files that are held
// until the run has no more room, read and finished as files on disk are.
#include <gtest/gtest.h>

#include "platform/report/page_file.h"
#include "platform/report/page_record.h"
#include "platform/report/page_store.h"
#include "platform/runtime/datetime.h"
#include "report_checks.h"

namespace vlt::report {
namespace {

namespace fs = std::filesystem;

// Every kind of item, with what a record must carry faithfully: texts that
// need escaping in JSON, names shared between runs, negative and large
// positions, boxes with and without border and fill.
Page variedPage(int number) {
  Page page;
  page.number = number;
  page.size = {8500, 11000};
  // Text runs refer to a font by its index in page.fonts, so the fonts are entered before the runs
  // are made.
  int bold = fontIndex(page.fonts, Font{"Liberation Sans", 10, kWeightBold, false, false, colors::Black});
  int italic = fontIndex(page.fonts, Font{"Liberation Serif", 7, kWeightNormal, true, true, Rgb{12, 34, 56}});
  page.items.emplace_back(BoxItem{0, 0, 8500, 11000, colors::Black, 15, Rgb{250, 240, 230}});
  page.items.emplace_back(TextRun{"Say \"when\" \\ café\ttab\x01", bold, 500, 600, 1200, 200, Align::Right, false,
                                  "detail", "name", true});
  // The one run still pending, waiting for the number of pages. It must stay the third item,
  // because a test below reads it at index 2.
  page.items.emplace_back(TextRun{"Page 1 of {pages}", italic, -40, 2147483, 0, 1, Align::Center, true, "footer",
                                  "pages"});
  // Shares its band and control name with the first run, so a record that stores names once has to
  // give them back to both.
  page.items.emplace_back(TextRun{"", bold, 0, 0, 0, 0, Align::Left, false, "detail", "name"});
  page.items.emplace_back(TextRun{"1,234.50", italic, 7000, 900, 800, 200, Align::Right, false, "", "amount"});
  page.items.emplace_back(LineItem{500, 1000, -8000, 1000, 0, Rgb{0, 128, 0}});
  page.items.emplace_back(BoxItem{500, 1100, 7500, 300, std::nullopt, 10, std::nullopt});
  page.items.emplace_back(ImageItem{"/data/logo.png", 100, 100, 1000, 500});
  return page;
}

TEST(PageRecordTest, GivesBackThePageItHolds) {
  // The second page has neither fonts nor items and lies sideways, which covers empty lists and
  // the orientation.
  for (Page page : {variedPage(1), Page{7, {11000, 8500}, Orientation::Landscape, {}, {}}}) {
    const std::string record = packPage(page);
    Result<Page> read = unpackPage(record);
    ASSERT_TRUE(read.ok()) << read.error().message;
    // Pages are compared by their JSON, which also shows the difference when the check fails.
    EXPECT_EQ(pageJson(*read), pageJson(page));
    EXPECT_LT(record.size(), pageJson(page).size()) << "the record is the compact form";
  }
}

TEST(PageRecordTest, RefusesADamagedRecordRatherThanDrawingHalfAPage) {
  const std::string record = packPage(variedPage(1));
  // Cuts the record at every length from nothing to one byte short, so no beginning of it may pass
  // for a whole page. The check after the loop does the same for one byte too many.
  for (std::size_t size = 0; size < record.size(); ++size)
    EXPECT_FALSE(unpackPage(std::string_view(record).substr(0, size)).ok()) << "cut at " << size;
  EXPECT_FALSE(unpackPage(record + "x").ok());
}

class HeldPagesTest : public ::testing::Test {
 protected:
  // The limit is shared by the whole process and tests here lower it, so the normal value is put
  // back after each one.
  void TearDown() override { detail::setHeldBytesPerRun(detail::kHeldBytesPerRun); }

  // Kept, then finished as a report finishes its pages.
  Page keptAndFinished(const Page& page, const fs::path& file) {
    // Uses EXPECT because gtest's ASSERT cannot be used in a function that returns a value. If
    // reading fails, an empty page is returned so that the caller still has something to compare.
    EXPECT_TRUE(keepPage(file, page).ok());
    // Each pair gives the text of a pending run and what it becomes.
    EXPECT_TRUE(finishPageFile(file, {{"Page 1 of {pages}", "Page 1 of 4"}}).ok());
    Result<Page> read = readPageFile(file);
    EXPECT_TRUE(read.ok()) << read.error().message;
    return read.ok() ? *read : Page{};
  }

  RunFolder folder_ = RunFolder::create().value();
};

TEST_F(HeldPagesTest, AHeldPageReadsAndFinishesAsOneOnDisk) {
  const fs::path held = namePageFile(folder_.path(), 1);
  const Page inMemory = keptAndFinished(variedPage(1), held);
  EXPECT_FALSE(fs::exists(held)) << "held in memory, it has no file";

  // With no room left, the next page goes to disk through the very same calls. The page held
  // earlier keeps its own name, so the two do not meet.
  detail::setHeldBytesPerRun(0);
  const fs::path written = namePageFile(folder_.path(), 2);
  const Page onDisk = keptAndFinished(variedPage(1), written);
  EXPECT_GT(fs::file_size(written), 0u);

  // Both were made from the same page, so where a page was kept must make no difference to what is
  // read.
  EXPECT_EQ(pageJson(inMemory), pageJson(onDisk));
  const auto& pages = std::get<TextRun>(inMemory.items[2]);
  EXPECT_EQ(pages.text, "Page 1 of 4");
  EXPECT_FALSE(pages.pending);
  EXPECT_FALSE(finishPageFile(held, {{"Page 1 of {pages}", "Page 1 of 4"}}).ok())
      << "a page finished already has no pending run left";
}

TEST_F(HeldPagesTest, PagesPastWhatTheRunMayHoldGoToTheirFiles) {
  vlt::ScopedClock clock(vlt::date(12, 16, 2026), vlt::time(10, 30, 0));  // every name from one clock
  // Room for one record and 10 bytes more: the first page is held, and the second, of about the
  // same size, no longer fits.
  detail::setHeldBytesPerRun(packPage(variedPage(1)).size() + 10);
  std::vector<fs::path> files;
  for (int page = 1; page <= 3; ++page) {
    files.push_back(namePageFile(folder_.path(), page));
    ASSERT_TRUE(keepPage(files.back(), variedPage(page)).ok());
  }
  EXPECT_FALSE(fs::exists(files[0]));
  EXPECT_GT(fs::file_size(files[1]), 0u);
  EXPECT_GT(fs::file_size(files[2]), 0u);
  // The reader is not told where a page lies: the same call finds the first in memory and the
  // others on disk.
  for (int page = 1; page <= 3; ++page)
    EXPECT_EQ(pageJson(readPageFile(files[page - 1]).value()), pageJson(variedPage(page)));

  // A name given out again starts empty, in memory as on disk.
  const fs::path again = nextPageFile(folder_.path(), 1).value();
  // The fixed clock makes the name come out the same as before. Only then does the next check show
  // that the page held under it was dropped.
  ASSERT_EQ(again, files[0]);
  EXPECT_FALSE(readPageFile(again).ok());
}

TEST_F(HeldPagesTest, APageGoingToDiskRefusesALinkPlantedAtItsName) {
  // Forces the page to disk, since a held page would never touch the link.
  detail::setHeldBytesPerRun(0);
  const fs::path elsewhere = folder_.path() / "elsewhere.txt";
  test::writeFile(elsewhere, "not a page");
  const fs::path file = namePageFile(folder_.path(), 1);
  fs::create_symlink(elsewhere, file);
  EXPECT_FALSE(keepPage(file, variedPage(1)).ok());
  // The refusal alone is not enough: the file behind the link must also be unchanged.
  EXPECT_EQ(test::readFile(elsewhere), "not a page");
}

TEST_F(HeldPagesTest, HeldPagesGoWithTheirRunFolder) {
  // Declared outside the block so that the name outlives its run folder.
  fs::path file;
  {
    RunFolder run = RunFolder::create().value();
    file = namePageFile(run.path(), 1);
    ASSERT_TRUE(keepPage(file, variedPage(1)).ok());
    // Shows that the page could be read while the folder lived, so the failure after the block
    // comes from the folder going away.
    ASSERT_TRUE(readPageFile(file).ok());
  }
  EXPECT_FALSE(readPageFile(file).ok());
}

}  // namespace
}  // namespace vlt::report
