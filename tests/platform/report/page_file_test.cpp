// Page files: their names, the private run folder they live in, and the JSON
// display list they hold.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "platform/report/page_file.h"
#include "platform/runtime/datetime.h"
#include "report_checks.h"

namespace vlt::report {
namespace {

namespace fs = std::filesystem;

// The clock part is the value's last four digits padded with zeros: 1230417 gives 0417, and
// 8640000 gives 0000. Clocks 10000 apart therefore share a name for the same page.
TEST(PageFileNameTest, TakesTheClocksLastFourDigitsAndAFourDigitPage) {
  const std::tuple<int, int, const char*> cases[] = {
      {1230417, 12, "04170012.wmf"},
      {123, 1, "01230001.wmf"},        // a three-digit clock keeps its leading zero
      {8640000, 9999, "00009999.wmf"},
      {45, 10000, "004510000.wmf"},    // past 9999 the page takes the digits it needs
  };
  for (const auto& [clock, page, name] : cases) EXPECT_EQ(pageFileName(clock, page), name);
}

TEST(PageFileNameTest, NextPageFileIsCreatedEmptyInTheFolder) {
  // 10:30 is 37800 seconds, in hundredths 3780000, and the clock counts from 1; its last four
  // digits are the 0001 of the file name.
  vlt::ScopedClock clock(vlt::date(12, 16, 2026), vlt::time(10, 30, 0));  // clock value 3780001
  RunFolder folder = RunFolder::create().value();
  // An old file of the same name is put in the way, so that a size of 0 below shows it was emptied
  // and not merely left there.
  test::writeFile(folder.path() / "00010007.wmf", "stale");
  Result<fs::path> file = nextPageFile(folder.path(), 7);
  ASSERT_TRUE(file.ok()) << file.error().message;
  EXPECT_EQ(*file, folder.path() / "00010007.wmf");
  EXPECT_EQ(fs::file_size(*file), 0u);
  // A missing folder is an error; it is not created on the way.
  EXPECT_FALSE(nextPageFile(folder.path() / "missing", 1).ok());
}

TEST(RunFolderTest, IsPrivateAndGoesAwayWithEverythingInIt) {
  fs::path where;
  {
    // The inner block ends the folder's life before the check that it is gone; where is a copy of
    // the path that outlives it.
    RunFolder folder = RunFolder::create().value();
    where = folder.path();
    struct stat info {};
    ASSERT_EQ(::stat(where.c_str(), &info), 0);
    // The mask leaves only the permission bits: read, write and search for the owner, nothing for
    // group or others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // A file inside a subfolder, so that the removal has to go down the tree and not just delete
    // plain files.
    fs::create_directory(where / "sub");
    test::writeFile(where / "sub" / "page.wmf", "{}");
    // Ownership passes to moved. Both objects are destroyed at the end of the block, but the
    // folder must last until then.
    RunFolder moved = std::move(folder);
    EXPECT_TRUE(fs::exists(where)) << "moving the folder must not remove it";
    EXPECT_EQ(moved.path(), where);
    // The second folder is a temporary that lives to the end of this statement, so both exist
    // while their paths are compared.
    EXPECT_NE(RunFolder::create().value().path(), where);
  }
  EXPECT_FALSE(fs::exists(where));
  EXPECT_FALSE(RunFolder::create("/nonexistent/place").ok());
}

// One page with each kind of item. The tests below address items by position (0 and 1 text, 2
// line, 3 box, 4 image), so a new item belongs at the end.
Page samplePage() {
  Page page;
  page.number = 3;
  page.size = {11000, 8500};
  page.orientation = Orientation::Landscape;
  int font = fontIndex(page.fonts, Font{"Liberation Sans Narrow", 8, kWeightBold, true, true, Rgb{255, 0, 0}});
  // Asking for an equal font again must return the same index and not add a second entry.
  EXPECT_EQ(fontIndex(page.fonts, Font{"Liberation Sans Narrow", 8, kWeightBold, true, true, Rgb{255, 0, 0}}), font);
  // The text holds what JSON has to escape (quotes, a backslash, a tab and a control character)
  // and a letter of two UTF-8 bytes.
  page.items.emplace_back(TextRun{"Say \"when\" \\ café\ttab\x01", font, 500, 600, 1200, 200, Align::Right, false,
                                  "detail", "name", true});
  page.items.emplace_back(TextRun{.text = "Page 3 of {pages}", .font = font, .x = 500, .y = 800, .width = 1200, .height = 200,
                                  .align = Align::Center, .pending = true, .band = {}, .control = {}});
  page.items.emplace_back(LineItem{500, 1000, 8000, 1000, 5, Rgb{0, 128, 0}});
  page.items.emplace_back(BoxItem{500, 1100, 7500, 300, std::nullopt, 10, colors::LightGray});
  page.items.emplace_back(ImageItem{"/data/logo.png", 100, 100, 1000, 500});
  return page;
}

TEST(PageJsonTest, RoundTripsAsASortedStableDump) {
  Page page = samplePage();
  std::string json = pageJson(page);
  // nlohmann::json keeps object keys sorted and dumps without blanks, so parsing and dumping
  // changes nothing only if the text was in that form already.
  EXPECT_EQ(nlohmann::json::parse(json).dump(), json) << "keys in sorted order, compact";
  Result<Page> read = parsePage(json);
  ASSERT_TRUE(read.ok()) << read.error().message;
  // Writing the page that was read must give the same bytes, which covers the members not checked
  // one by one below.
  EXPECT_EQ(pageJson(*read), json);
  const auto& run = std::get<TextRun>(read->items[0]);
  EXPECT_EQ(run.text, "Say \"when\" \\ café\ttab\x01");
  EXPECT_EQ(run.band, "detail");
  EXPECT_EQ(run.control, "name");
  EXPECT_TRUE(run.cut);
  // A run written without its band and control (as older page files were)
  // reads back as a run of neither, nothing cut.
  const auto& older = std::get<TextRun>(read->items[1]);
  EXPECT_TRUE(older.pending);
  EXPECT_TRUE(older.band.empty() && older.control.empty());
  EXPECT_FALSE(older.cut);
  // A box without a border must come back without one, not with a border of some default colour.
  EXPECT_FALSE(std::get<BoxItem>(read->items[3]).border.has_value());
}

TEST(PageJsonTest, ReadsMembersInAnyOrderAndPassesOverUnknownOnes) {
  // ordered_json keeps the order of insertion, where the plain json type would sort the keys again
  // and undo the test.
  nlohmann::ordered_json reordered;
  nlohmann::json sorted = nlohmann::json::parse(pageJson(samplePage()));
  reordered["note"] = {{"nested", {1, 2.5, nullptr}}};
  // The items come before the fonts they refer to, so a reader cannot depend on having the font
  // list when it meets a run's font index.
  for (const char* key : {"items", "width", "orientation", "number", "height", "fonts"}) reordered[key] = sorted[key];
  // The indent of 2 adds line breaks and blanks, so the reader is tried on spaced text as well.
  Result<Page> read = parsePage(reordered.dump(2));
  ASSERT_TRUE(read.ok()) << read.error().message;
  EXPECT_EQ(pageJson(*read), pageJson(samplePage()));
}

TEST(PageJsonTest, RefusesPagesItCannotDrawFaithfully) {
  nlohmann::json good = nlohmann::json::parse(pageJson(samplePage()));
  // Applies one change to a fresh copy of the good page, so each case fails for its own fault and
  // the cases do not add up.
  auto broken = [&](auto change) {
    nlohmann::json copy = good;
    change(copy);
    return copy.dump();
  };
  // Each bad text is paired with words its error must contain. The sample page has a single font,
  // so index 9 is out of range; 4294967296 is 2 to the 32nd and would turn into 0 if it were cut
  // to 32 bits.
  const std::pair<std::string, std::string> cases[] = {
      {"not json at all", "not a JSON object"},
      {"[1,2]", "not a JSON object"},
      {broken([](auto& j) { j.erase("fonts"); }), "fonts"},
      {broken([](auto& j) { j["items"][0]["font"] = 9; }), "font"},
      {broken([](auto& j) { j["items"][0]["x"] = "500"; }), "x"},
      {broken([](auto& j) { j["items"][0]["band"] = 7; }), "band"},
      {broken([](auto& j) { j["items"][0]["cut"] = "yes"; }), "cut"},
      {broken([](auto& j) { j["items"][2]["color"] = "green"; }), "color"},
      {broken([](auto& j) { j["items"][4]["kind"] = "sound"; }), "kind"},
      {broken([](auto& j) { j["items"][0]["align"] = "justified"; }), "align"},
      {broken([](auto& j) { j["orientation"] = "sideways"; }), "orientation"},
      {broken([](auto& j) { j["width"] = 0; }), "no size"},
      {broken([](auto& j) { j["items"][0]["x"] = 1.5; }), "x"},
      {broken([](auto& j) { j["items"][0]["y"] = 4294967296; }), "y"},
      {broken([](auto& j) { j["items"][1] = 7; }), "an item is not an object"},
      {broken([](auto& j) { j["fonts"] = "none"; }), "fonts"},
      {pageJson(samplePage()) + ",", "not a JSON object"},
  };
  for (const auto& [text, complaint] : cases) {
    Result<Page> read = parsePage(text);
    // The message is read only after this has shown that there is an error.
    ASSERT_FALSE(read.ok()) << text;
    EXPECT_NE(read.error().message.find(complaint), std::string::npos) << read.error().message;
  }
}

}  // namespace
}  // namespace vlt::report
