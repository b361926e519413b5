// The layout check: which texts of a report's pages do not read cleanly, and
// where they are (report, page, band, control).
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/report/layout_check.h"
#include "platform/report/page_file.h"
#include "platform/report/report.h"
#include "platform/report/text_meter.h"
#include "platform/runtime/datetime.h"
#include "report_checks.h"

namespace vlt::report::test {
namespace {

using Kind = LayoutFinding::Kind;

// A subcontract listing in small: the vendor's name, and the account number
// left-aligned in a box that starts before the name's box ends (as columns
// set too close do), and a footer with a legend.
class LayoutCheckTest : public ::testing::Test {
 protected:
  // Runs after every member has its value, so legendWidth_ and report_ are ready here although
  // they are declared further down.
  LayoutCheckTest() {
    Band line("line", 200);
    // The lambda reads name_ when the band prints, so each print shows the name set just before
    // it. The boxes share 300 units: this one ends at 1500 and the account's starts at 1200.
    line.add(Control::field("vendorName", {0, 0, 1500, 200}, [this] { return Value(name_); }));
    line.add(Control::field("account", {1200, 0, 600, 200}, [] { return Value(std::string("530000")); }));
    report_.addBand(std::move(line));
    Band footer("footer", 200);
    footer.add(Control::text("legend", {0, 0, legendWidth_, 200}, kLegend));
    footer.add(Control::text("page", {3000, 0, 1000, 200}, "Page {page} of {pages}"));
    report_.setPageFooter(std::move(footer));
  }

  static constexpr const char* kLegend = "Open jobs in Black, Inactive jobs in Green, Closed jobs in Red";
  static constexpr const char* kEndlessName =
      "Ivers on Fire Protection Services of the Northern Front Range Counties and Cities";

  // Static, because report_ calls it in its member initializer and it needs nothing of the
  // fixture.
  static ReportSetup setup() {
    ReportSetup made;
    made.margins = {250, 250, 250, 250};
    made.font = Font{"Arial", 8};
    return made;
  }

  // Prints one line band per name, finishes the report and checks its page files. The checks are
  // EXPECT, as ASSERT cannot be used in a function that returns a value; after a failed check an
  // empty list comes back, with the failure already recorded.
  std::vector<LayoutFinding> printAndCheck(std::vector<std::string> names) {
    for (std::string& name : names) {
      name_ = std::move(name);
      report_.print("line");
    }
    // The page files are checked only after finish(), which also brings out an error met while the
    // pages were written.
    Result<void> finished = report_.finish();
    EXPECT_TRUE(finished.ok()) << finished.error().message;
    Result<std::vector<LayoutFinding>> found = checkLayout(report_.pageFiles(), "Subcontracts");
    EXPECT_TRUE(found.ok()) << found.error().message;
    return found.ok() ? *found : std::vector<LayoutFinding>{};
  }

  // The order of these members matters: the clock is pinned first, then the folder is made, and
  // report_ comes after both because its initializer takes the folder's path.
  vlt::ScopedClock clock_{vlt::date(1, 5, 2027), vlt::time(8, 0, 0)};
  RunFolder folder_ = RunFolder::create().value();
  // Read once, when the constructor builds the legend. Tests that want a narrower box set the
  // control's rect instead, since a later change here would not reach it.
  int legendWidth_ = 3000;
  Report report_{setup(), folder_.path()};
  std::string name_;
};

// Both names are short enough to end before the account number at 1200, so the shared 300 units of
// the two boxes are no finding in themselves; what counts is where the letters fall.
TEST_F(LayoutCheckTest, PassesPagesWhoseTextsAllFit) {
  EXPECT_TRUE(printAndCheck({"Ivers", "Roofing Co"}).empty());
}

TEST_F(LayoutCheckTest, NamesTheControlOfATooLongNameThatRunsIntoTheNextColumn) {
  // Three lines print, and one finding is expected, for the second name.
  std::vector<LayoutFinding> found = printAndCheck({"Ivers", "Ivers on Fire Protection Co", kEndlessName});
  // The second name fits its box but runs into the account number; the
  // third, too long even for the smallest letters, wraps within its box
  // (its words break before the account number).
  ASSERT_EQ(found.size(), 1u);
  // Safe to index only because the ASSERT above ends the test when the count is not one.
  const LayoutFinding& finding = found[0];
  EXPECT_EQ(finding.kind, Kind::Overlap);
  EXPECT_EQ(finding.text, "Ivers on Fire Protection Co");
  EXPECT_EQ(finding.report, "Subcontracts");
  EXPECT_EQ(finding.page, 1);
  EXPECT_EQ(finding.band, "line");
  EXPECT_EQ(finding.control, "vendorName");
  EXPECT_EQ(finding.neighbour, "account");
  // Position 0 means that the description begins with the place, report first and control last.
  EXPECT_EQ(describe(finding).find("Subcontracts, page 1, band \"line\", control \"vendorName\""), 0u)
      << describe(finding);
  EXPECT_NE(describe(finding).find("\"530000\""), std::string::npos) << describe(finding);
}

// Compares the printed run with the box twice: by the layout check, which must find nothing, and
// by measuring the legend in the font the page file names for it.
TEST_F(LayoutCheckTest, AFooterLineTooLongForItsBoxPrintsWholeInSmallerLetters) {
  Font font{"Arial", 8};
  // Guards the case itself: if the legend fitted 2400 units at full size, nothing would have to
  // shrink and the checks below would prove nothing.
  ASSERT_GT(textWidth(font, kLegend), 2400);
  // Must come before the first print, since a change to a control applies from the next print on.
  report_.band("footer")["legend"].rect.width = 2400;
  EXPECT_TRUE(printAndCheck({"Ivers"}).empty());
  Page page = readPages(report_.pageFiles()).at(0);
  const TextRun* legend = findRun(page, kLegend);
  ASSERT_NE(legend, nullptr) << "the legend prints whole";
  // A run holds an index into its own page's font list, so the font has to be looked up on the
  // same page.
  const Font& printed = page.fonts.at(legend->font);
  EXPECT_TRUE(printed.face == "Liberation Sans Narrow" && printed.size <= 8) << printed.face << " " << printed.size;
  EXPECT_LE(textWidth(printed, kLegend), 2400);
}

// Joins the fixture's report with a parameter: the legend's alignment and the width of its box.
class LayoutCutTest : public LayoutCheckTest, public ::testing::WithParamInterface<std::pair<Align, int>> {};

// A text no smaller letters hold is cut rather than wrapped when it is
// right-aligned (as a footer message is), or when one of its words is wider
// than the box (it would wrap letter by letter).
TEST_P(LayoutCutTest, FindsAFooterLineCutOnEveryPage) {
  Control& legend = report_.band("footer")["legend"];
  legend.align = GetParam().first;
  legend.rect.width = GetParam().second;
  // Sixty bands of 200 units need 12000 units of body, so the footer prints on more than one page.
  std::vector<LayoutFinding> found = printAndCheck(std::vector<std::string>(60, "Ivers"));
  ASSERT_EQ(found.size(), 2u) << "two pages of 60 lines, the legend cut on each";
  for (int page = 1; page <= 2; ++page) {
    // Findings come in page order; pages count from 1 and the vector from 0, so page 2 is
    // found[1].
    EXPECT_EQ(found[page - 1].kind, Kind::Cut);
    EXPECT_EQ(found[page - 1].page, page);
    EXPECT_EQ(found[page - 1].band, "footer");
    EXPECT_EQ(found[page - 1].control, "legend");
  }
}

// The first pair is cut for its right alignment at 800 units, the second for a box of 150,
// narrower than one of the legend's words.
INSTANTIATE_TEST_SUITE_P(RightAlignedOrWordTooWide, LayoutCutTest,
                         ::testing::Values(std::pair{Align::Right, 800}, std::pair{Align::Left, 150}));

// Pages as a file might hold them, each with one fault or none.
TEST(LayoutCheckPageTest, MeasuresTextsAsTheyAreDrawn) {
  Font font{"Liberation Sans", 10};
  // The cases place their boxes relative to this measured width, so they hold whatever the font's
  // exact letter widths are.
  int wide = textWidth(font, "WWWWWWWW");
  // Builds a page in memory with a single font, which is why each run below uses font index 0.
  auto pageOf = [&](std::vector<TextRun> runs) {
    Page page;
    page.number = 4;
    page.size = {8500, 11000};
    page.fonts.push_back(font);
    for (TextRun& run : runs) page.items.emplace_back(std::move(run));
    return page;
  };
  // The height is fixed at 200, so runs whose y differs by 200 touch but do not share any height.
  auto run = [](std::string text, int x, int y, int width, Align align, std::string band, std::string control) {
    return TextRun{.text = std::move(text), .font = 0, .x = x, .y = y, .width = width, .height = 200, .align = align,
                   .band = std::move(band), .control = std::move(control)};
  };
  // The kinds are compared in order as well as in number, so a case with two findings lists
  // PastBox before Overlap.
  struct Case {
    const char* what;
    std::vector<TextRun> runs;
    std::vector<Kind> found;
  };
  // Worked for the centred case: the box is wide + 400, which leaves 200 on each side, so the text
  // ends at 200 + wide, exactly where its neighbour starts. That counts as an overlap, while a gap
  // of 60 does not. In the right-aligned case the number ends at wide + 100 and is wider than 100,
  // so it reaches back over the letters that end at wide.
  const Case cases[] = {
      {"a text wider than its box", {run("WWWWWWWW", 0, 0, wide - 50, Align::Left, "b", "c")}, {Kind::PastBox}},
      {"a right-aligned number drawn over the text on its left",
       {run("WWWWWWWW", 0, 0, wide, Align::Left, "b", "name"),
        run("12,345.00", wide, 0, 100, Align::Right, "b", "amount")},
       {Kind::PastBox, Kind::Overlap}},
      {"neighbours a clear gap apart", {run("WWWWWWWW", 0, 0, wide, Align::Left, "b", "name"),
                                        run("530000", wide + 60, 0, 800, Align::Left, "b", "account")},
       {}},
      {"texts of different bands may share a place (a page form under a header)",
       {run("WWWWWWWW", 0, 0, wide, Align::Left, "form", "a"), run("WWWWWWWW", 0, 0, wide, Align::Left, "header", "b")},
       {}},
      {"lines of one band one below the other",
       {run("WWWWWWWW", 0, 0, wide, Align::Left, "b", "c"), run("WWWWWWWW", 0, 200, wide, Align::Left, "b", "c")},
       {}},
      {"an indent leaves room for the caption beside a text's first line",
       {run("Accepted", 0, 0, wide, Align::Left, "b", "caption"),
        run(std::string(40, ' ') + "The above prices", 0, 0, 6000, Align::Left, "b", "text")},
       {}},
      {"a centred text that ends right where its neighbour starts",
       {run("WWWWWWWW", 0, 0, wide + 400, Align::Center, "b", "c"),
        run("1", 200 + wide, 0, 500, Align::Left, "b", "d")},
       {Kind::Overlap}},
  };
  for (const Case& c : cases) {
    std::vector<LayoutFinding> found = checkPageLayout(pageOf(c.runs), "R");
    std::vector<Kind> kinds;
    for (const LayoutFinding& finding : found) {
      kinds.push_back(finding.kind);
      // The number comes from the page itself, 4, and not from its place in a list.
      EXPECT_EQ(finding.page, 4) << c.what;
    }
    EXPECT_EQ(kinds, c.found) << c.what;
  }
}

TEST(LayoutCheckPageTest, ATextBoxThatCannotGrowMarksTheLineThatStandsForTheLostOnes) {
  vlt::ScopedClock clock{vlt::date(1, 5, 2027), vlt::time(8, 0, 0)};
  RunFolder folder = RunFolder::create().value();
  ReportSetup setup;
  setup.font = Font{"Arial", 8};
  Report report(setup, folder.path());
  Band notes("notes", 400);
  // The last argument keeps the box at its 300 units, so the ten words cannot all be shown in a
  // width of 1000.
  notes.add(Control::textBox("remarks", {0, 0, 1000, 300},
                             [] { return Value(std::string("one two three four five six seven eight nine ten")); },
                             false));
  report.addBand(std::move(notes));
  report.print("notes");
  ASSERT_TRUE(report.finish().ok());
  Result<std::vector<LayoutFinding>> found = checkLayout(report.pageFiles(), "Notes");
  ASSERT_TRUE(found.ok()) << found.error().message;
  // One finding, however many lines were lost: only the line that stands for them carries the
  // mark.
  ASSERT_EQ(found->size(), 1u);
  EXPECT_EQ(found->front().kind, Kind::Cut);
  EXPECT_EQ(found->front().control, "remarks");
}

TEST(LayoutCheckPageTest, APageFileItCannotReadFailsTheCheck) {
  RunFolder folder = RunFolder::create().value();
  std::filesystem::path file = folder.path() / "00010001.wmf";
  // Well-formed JSON without a page's members, so the failure comes from reading it as a page and
  // not from its syntax.
  writeFile(file, "{\"not\":\"a page\"}");
  std::vector<std::filesystem::path> files{file};
  Result<std::vector<LayoutFinding>> found = checkLayout(files, "Broken");
  ASSERT_FALSE(found.ok());
  // The message must name the report, as the caller passed it in, so that a fault can be traced
  // among several reports.
  EXPECT_NE(found.error().message.find("Broken"), std::string::npos) << found.error().message;
}

}  // namespace
}  // namespace vlt::report::test
