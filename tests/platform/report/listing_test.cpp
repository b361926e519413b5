// The test listing laid out: where headers, footers, breaks and totals land
// on the pages, read back from the page files.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "cost_listing.h"
#include "platform/report/page_file.h"
#include "platform/report/text_meter.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/picture.h"
#include "report_checks.h"

namespace vlt::report::test {
namespace {

using Listing = CostListing;

// Formats with the picture and drops the padding on the left, to match the trimmed texts on the
// page, as in "4,814.55". A text of blanks alone would make substr throw, as find_first_not_of
// would return npos.
std::string money(const Decimal& value) {
  std::string text = vlt::format(value, "@n-14.2").value();
  return text.substr(text.find_first_not_of(' '));
}

class ListingTest : public ::testing::Test {
 protected:
  // Replaces both lines_ and pages_, so runs found on earlier pages must not be used after a
  // second call. An ASSERT that fails here leaves only this helper; the test itself goes on with
  // the pages it had.
  void run(const std::vector<CostLine>& lines) {
    lines_ = lines;
    CostListing listing(folder_.path());
    Result<void> finished = listing.run(lines_);
    ASSERT_TRUE(finished.ok()) << finished.error().message;
    // The pages are read into memory while the listing still exists; the tests then work on pages_
    // alone.
    pages_ = readPages(listing.report().pageFiles());
  }

  vlt::ScopedClock clock_{vlt::date(12, 16, 2026), vlt::time(10, 30, 0)};
  RunFolder folder_ = RunFolder::create().value();
  std::vector<CostLine> lines_;
  std::vector<Page> pages_;
};

TEST_F(ListingTest, RepeatsHeaderAndFooterOnEveryPageWithPageOfPagesResolved) {
  run(sampleLines(3, 2, 14));
  ASSERT_GE(pages_.size(), 3u);
  // The sheet is 11000 high with a margin of 500, and the footer stands on that margin. Its text
  // sits 50 below the band's top.
  const int footerTop = 11000 - 500 - Listing::kFooterHeight;
  for (const Page& page : pages_) {
    SCOPED_TRACE("page " + std::to_string(page.number));
    const TextRun* title = findRun(page, "Job Cost Listing");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, 500);
    EXPECT_EQ(title->y, 500);
    // The total is the final number of pages, which is not known while the first page is being
    // laid out; finding it on page 1 shows that the placeholder was filled in later.
    std::string pageOf = fmt::format("Page {} of {}", page.number, pages_.size());
    const TextRun* footer = findRun(page, pageOf);
    ASSERT_NE(footer, nullptr) << pageOf;
    EXPECT_EQ(footer->y, footerTop + 50);
    EXPECT_EQ(footer->align, Align::Right);
    EXPECT_NE(findRun(page, "12/16/2026"), nullptr);
    for (const TextRun* run : runsOf(page)) {
      // Two signs of an unresolved placeholder: the pending mark, and a brace left in the text.
      EXPECT_FALSE(run->pending);
      EXPECT_EQ(run->text.find('{'), std::string::npos) << run->text;
    }
  }
}

// Works out the expected totals from the lines alone, then walks the printed texts in order and
// matches each total's caption, key and amount.
TEST_F(ListingTest, PrintsEachGroupTotalAfterTheGroupsLastLine) {
  run(sampleLines(3, 2, 14));
  struct Close {
    std::string caption, key, total;
    std::size_t lastLine;  // index of the group's last line in lines_
  };
  std::vector<Close> expected;
  // Three running sums over the same amounts; phase and job go back to zero when their group
  // closes, grand never does.
  Decimal phase, job, grand;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    phase += lines_[i].amount;
    job += lines_[i].amount;
    grand += lines_[i].amount;
    // The end of the list counts as the end of a job. Because lastOfJob is tested first in the
    // next condition, lines_[i + 1] is never read past the last line. A new job also closes the
    // phase, even when the next job starts with a phase of the same name.
    bool lastOfJob = i + 1 == lines_.size() || lines_[i + 1].job != lines_[i].job;
    if (lastOfJob || lines_[i + 1].phase != lines_[i].phase) {
      expected.push_back({"Phase total", lines_[i].phase, money(phase), i});
      phase = Decimal();
    }
    if (lastOfJob) {
      expected.push_back({"Total for job", lines_[i].job, money(job), i});
      job = Decimal();
    }
  }
  // The grand total shows the number of lines where the other totals show their group's key.
  expected.push_back({"Grand total", std::to_string(lines_.size()), money(grand), lines_.size() - 1});

  std::vector<std::string> texts = allTexts(pages_);
  // Gives texts.size() when the text is not found. It holds texts by reference, so after the
  // second run below it searches the new pages.
  auto position = [&](const std::string& text, std::size_t from = 0) {
    return static_cast<std::size_t>(std::find(texts.begin() + from, texts.end(), text) - texts.begin());
  };
  // Each search starts behind the caption found last, so the repeated "Phase total" captions are
  // matched one after another and a total out of order is not found.
  std::size_t at = 0;
  for (const Close& close : expected) {
    SCOPED_TRACE(close.caption + " " + close.key);
    std::size_t caption = position(close.caption, at);
    // Covers a missing caption as well as the two reads that follow it.
    ASSERT_LT(caption + 2, texts.size());
    EXPECT_EQ(texts[caption + 1], close.key);
    EXPECT_EQ(texts[caption + 2], close.total);
    EXPECT_GT(caption, position(lines_[close.lastLine].description));
    // The last groups have no following line to compare with.
    if (close.lastLine + 1 < lines_.size()) {
      EXPECT_LT(caption, position(lines_[close.lastLine + 1].description));
    }
    at = caption + 1;
  }
  // Worked by hand for the first job: its two phases and the job.
  run(sampleLines(2, 2, 12));
  texts = allTexts(pages_);
  std::size_t first = position("Phase total");
  EXPECT_EQ(texts[first + 2], "4,814.55");
  // Searching from first + 1 passes over the first phase and finds the second. The two add up to
  // the job: 4,814.55 + 5,431.80 = 10,246.35.
  EXPECT_EQ(texts[position("Phase total", first + 1) + 2], "5,431.80");
  EXPECT_EQ(texts[position("Total for job") + 2], "10,246.35");
  EXPECT_EQ(texts[position("Grand total") + 2], "17,406.45");
}

TEST_F(ListingTest, PlacesBandsFromTheBodyTopAndLinesUpDecimalPoints) {
  run(sampleLines(2, 2, 12));
  const Page& first = pages_.front();
  const int bodyTop = 500 + Listing::kHeaderHeight;
  const TextRun* job = findRun(first, "1001");
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->y, bodyTop + 50);  // job header, first band of the body
  const TextRun* date = findRun(first, "3/02/2026");
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->x, 500 + 100);
  // The first detail line starts where the 300-high job header ends, and its date sits at the very
  // top of the band.
  EXPECT_EQ(date->y, bodyTop + 300);  // after the 300-high job header

  // Every amount and total in the amount column has its decimal point at
  // the same place: the column's right edge less the decimal offset.
  const int point = 500 + Listing::kAmountX + Listing::kAmountWidth - Listing::kDecimalOffset;
  int checked = 0;
  for (const Page& page : pages_)
    for (const TextRun* run : runsOf(page)) {
      // Keeps the runs that start at the amount column and hold a point, which takes in details
      // and totals alike and passes over captions.
      if (run->x != 500 + Listing::kAmountX || run->text.find('.') == std::string::npos) continue;
      // The extent gives the width of the whole text and the offset of its last point. The text
      // ends at x + width, so the point lies what follows it further left: with a right edge of
      // 7000, a width of 600 and an offset of 450, it lies at 6850.
      Extent extent = textExtent(page.fonts[run->font], run->text, run->text.rfind('.'));
      EXPECT_NEAR(run->x + run->width - (extent.width - extent.offset), point, 1) << run->text;
      ++checked;
    }
  // The arguments 2, 2 and 12 multiply to 48 detail amounts, so more than 48 means that totals
  // were measured too.
  EXPECT_GT(checked, 48);
}

TEST_F(ListingTest, GrowsTheDetailBandByTheLinesOfItsNote) {
  run(sampleLines(1, 1, 8));
  const Page& page = pages_.front();
  const CostLine& noted = lines_.at(3);  // the first line with a note
  ASSERT_FALSE(noted.note.empty());
  const TextRun* line = findRun(page, noted.description);
  const TextRun* next = findRun(page, lines_.at(4).description);
  ASSERT_TRUE(line && next);
  std::vector<const TextRun*> noteLines;
  // Whatever starts below the noted line's top and above the next line's top belongs to the note.
  for (const TextRun* run : runsOf(page))
    if (run->y > line->y && run->y < next->y) noteLines.push_back(run);
  ASSERT_EQ(noteLines.size(), 2u);
  Font noteFont = page.fonts[noteLines[0]->font];
  EXPECT_TRUE(noteFont.italic);
  int step = lineHeight(noteFont);
  EXPECT_EQ(noteLines[0]->y, line->y + Listing::kDetailHeight);
  EXPECT_EQ(noteLines[1]->y, line->y + Listing::kDetailHeight + step);
  // The next line moves down by exactly two steps, so the band grew by the note's lines and
  // nothing more.
  EXPECT_EQ(next->y, line->y + Listing::kDetailHeight + 2 * step);
  // Wrapping drops the space at the break, so joining with one space must give back the whole
  // note.
  EXPECT_EQ(noteLines[0]->text + " " + noteLines[1]->text, noted.note);
  for (const TextRun* run : noteLines) EXPECT_LE(textWidth(noteFont, run->text), 3500);
}

TEST_F(ListingTest, WrapsADescriptionThatNoSmallerLettersHold) {
  std::vector<CostLine> lines = sampleLines(1, 1, 2);
  lines[0].description =
      "Concrete pump hire including operator, travel, set-up, clean-down, standby time and the second pour on "
      "Saturday morning";
  run(lines);
  const Page& page = pages_.front();
  std::vector<const TextRun*> wrapped;
  // Starts collecting at the run that begins with "Concrete". The second line's description has
  // the same x and control name, so it is collected as well.
  for (const TextRun* run : runsOf(page))
    if (run->x == 1500 && run->control == "description" && (!wrapped.empty() || run->text.starts_with("Concrete")))
      wrapped.push_back(run);
  ASSERT_GE(wrapped.size(), 2u);
  // The whole description, line under line in its column, none cut.
  std::string joined;
  // Stops once the joined text is as long as the description, which leaves out the runs of the
  // second line.
  for (std::size_t i = 0; i < wrapped.size() && joined.size() < lines[0].description.size(); ++i) {
    const TextRun* line = wrapped[i];
    joined += (joined.empty() ? "" : " ") + line->text;
    EXPECT_LE(textWidth(page.fonts[line->font], line->text), 3500);
    EXPECT_FALSE(line->cut);
    if (i > 0) { EXPECT_GT(line->y, wrapped[i - 1]->y); }
  }
  EXPECT_EQ(joined, lines[0].description);
}

}  // namespace
}  // namespace vlt::report::test
