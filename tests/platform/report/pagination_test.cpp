// How a report turns printed bands into pages: where pages break, what each
// page carries, how break groups open and close, and what totals hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "platform/report/page_file.h"
#include "platform/report/report.h"
#include "platform/report/text_meter.h"
#include "platform/runtime/datetime.h"
#include "report_checks.h"

namespace vlt::report::test {
namespace {

// A small sheet, 4 x 3 inches, so a few bands fill a page: the body runs
// from 550 (top margin 250 + header 300) to 2550 (3000 - margin 250 - footer 200).
constexpr int kBodyTop = 550, kBodyBottom = 2550, kDetail = 400;

// Builds a report with a header, a footer and two body bands, "detail" and "pageBreak", to which
// the tests add their own. The controls show n_ as it stands when their band prints.
class PaginationTest : public ::testing::Test {
 protected:
  // folder_ is declared before report_, so its path is ready when the report is constructed.
  PaginationTest() : report_(setup(), folder_.path()) {
    Band header("header", 300);
    header.add(Control::text("title", {0, 0, 3000, 200}, "Small Report"));
    report_.setPageHeader(std::move(header));
    Band footer("footer", 200);
    footer.add(Control::text("page", {0, 0, 3500, 200}, "{page}/{pages}"));
    // Adds up n_ over the "detail" bands and starts again with each page. The value is taken when
    // a detail prints, not when the footer does, as n_ has moved on by then.
    footer.add(Control::total("pageSum", {2000, 0, 1000, 200}, TotalKind::Sum, [this] { return Value(Decimal(n_)); },
                              "@n6", {"detail"}, TotalReset::page()));
    report_.setPageFooter(std::move(footer));
    Band detail("detail", kDetail);
    detail.add(Control::field("n", {0, 0, 1000, 200}, [this] { return Value(Decimal(n_)); }, "@n4"));
    detail.add(Control::text("label", {1000, 0, 1000, 200}, "line"));
    report_.addBand(std::move(detail));
    // A band without height that draws nothing: printing it only asks for a new page.
    Band pageBreak("pageBreak", 0);
    pageBreak.pageBreakBefore = true;
    report_.addBand(std::move(pageBreak));
  }

  // Static, since it is called while the fixture's members are still being initialized.
  static ReportSetup setup() {
    ReportSetup made;
    made.paper = Paper::Custom;
    made.customPaper = {4000, 3000};
    made.margins = {250, 250, 250, 250};
    made.font = Font{"Arial", 8};
    return made;
  }

  // Counts with the member n_ itself, because the controls read it. It is left at to + 1
  // afterwards, so a band printed later that shows n_ does not show the last detail's number.
  void details(int from, int to) {
    for (n_ = from; n_ <= to; ++n_) report_.print("detail");
  }

  // Finishes the report and reads its page files back, so the tests see what was written and not
  // the report's own state.
  std::vector<Page> finish() {
    Result<void> finished = report_.finish();
    EXPECT_TRUE(finished.ok()) << finished.error().message;
    return readPages(report_.pageFiles());
  }

  // The numbers the details on a page show.
  static std::vector<std::string> numbers(const Page& page) {
    // The x of 250 is the left margin, where the title and the page number also start; the range
    // of y leaves out the header above and the footer, which begins at kBodyBottom.
    std::vector<std::string> out;
    for (const TextRun* run : runsOf(page))
      if (run->x == 250 && run->y >= kBodyTop && run->y < kBodyBottom) out.push_back(run->text);
    return out;
  }

  vlt::ScopedClock clock_{vlt::date(1, 5, 2027), vlt::time(8, 0, 0)};
  RunFolder folder_ = RunFolder::create().value();
  Report report_;
  int n_ = 0;
};

TEST_F(PaginationTest, BreaksThePageWhereTheNextBandNoLongerFits) {
  // The body is 2550 - 550 = 2000 high and holds five details of 400, so twelve make pages of 5, 5
  // and 2.
  details(1, 12);
  std::vector<Page> pages = finish();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(numbers(pages[0]), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(numbers(pages[2]), (std::vector<std::string>{"11", "12"}));
  EXPECT_EQ(findRun(pages[1], "6")->y, kBodyTop);
  // The tenth detail starts at 2150 and ends at 2550, so a band that exactly fills the rest of the
  // page still fits.
  EXPECT_EQ(findRun(pages[1], "10")->y, kBodyBottom - kDetail);
  for (const Page& page : pages) {
    EXPECT_EQ(page.size, (Size{4000, 3000}));
    EXPECT_NE(findRun(page, fmt::format("{}/3", page.number)), nullptr);
  }
}

TEST_F(PaginationTest, ForcedBreaksNeverLeaveABlankPage) {
  report_.print("pageBreak");  // before anything: no page yet to end
  details(1, 2);
  // Three requests for a new page in a row count as one, since the page they ask for is still
  // empty.
  report_.print("pageBreak");
  report_.print("pageBreak");
  report_.newPage();
  details(3, 3);
  // From here on each detail asks for a new page after itself, so this is set only after detail 3
  // has printed.
  report_.band("detail").pageBreakAfter = true;
  details(4, 4);  // the last band asks for a new page that nothing fills
  std::vector<Page> pages = finish();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(numbers(pages[0]), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(numbers(pages[1]), (std::vector<std::string>{"3", "4"}));
}

TEST_F(PaginationTest, PageTotalsStartAgainOnEveryPage) {
  details(1, 7);
  std::vector<Page> pages = finish();
  ASSERT_EQ(pages.size(), 2u);
  // Finds the total by its place: left margin 250 plus the control's 2000, at the top of the
  // footer.
  auto footerSum = [](const Page& page) {
    for (const TextRun* run : runsOf(page))
      if (run->x == 2250 && run->y == kBodyBottom) return run->text;
    return std::string("none");
  };
  EXPECT_EQ(footerSum(pages[0]), "15");  // 1 + ... + 5
  EXPECT_EQ(footerSum(pages[1]), "13");  // 6 + 7
}

TEST_F(PaginationTest, TotalsOfEveryKind) {
  Band totals("totals", 200);
  const std::pair<TotalKind, const char*> kinds[] = {{TotalKind::Sum, "sum"},         {TotalKind::Count, "count"},
                                                     {TotalKind::Average, "average"}, {TotalKind::Minimum, "least"},
                                                     {TotalKind::Maximum, "greatest"}};
  // The boxes are 500 wide and 600 apart, so the totals stand side by side in the order of kinds,
  // which is the order in which they are compared.
  int x = 0;
  for (const auto& [kind, name] : kinds) {
    totals.add(Control::total(name, {x, 0, 500, 200}, kind, [this] { return Value(Decimal(n_)); }, "@n-7.2",
                              {"detail"}));
    x += 600;
  }
  report_.addBand(std::move(totals));
  // Worked: the sum is 5 - 3 + 10 = 12, the count 3, the average 12 / 3 = 4, the least -3 and the
  // greatest 10. The negative value shows that the greatest and least do not simply start from
  // zero.
  for (int value : {5, -3, 10}) {
    n_ = value;
    report_.print("detail");
  }
  report_.print("totals");  // printing the totals band does not tally it
  std::vector<Page> pages = finish();
  ASSERT_EQ(pages.size(), 1u);
  std::vector<std::string> shown;
  // The totals band follows three details, so it starts at 550 + 3 * 400 = 1750.
  for (const TextRun* run : runsOf(pages[0]))
    if (run->y == kBodyTop + 3 * kDetail) shown.push_back(run->text);
  EXPECT_EQ(shown, (std::vector<std::string>{"12.00", "3.00", "4.00", "-3.00", "10.00"}));
}

TEST_F(PaginationTest, ShadesABandAcrossTheBodyAndPlacesItsImage) {
  Band shaded("shaded", 300);
  shaded.background = Rgb{235, 235, 235};
  // Places are relative to the band: with the left margin of 250 and the body's top at 550, the
  // image lands at 350, 600.
  shaded.add(Control::image("logo", {100, 50, 600, 200}, "/data/logo.png"));
  // The box has no height of its own; the wrapped lines decide how tall it gets, and so how far
  // the shade must reach.
  shaded.add(Control::textBox("note", {1000, 0, 500, 0}, [] { return Value(std::string("one two three four five six")); }));
  report_.addBand(std::move(shaded));
  report_.print("shaded");
  std::vector<Page> pages = finish();
  ASSERT_EQ(pages.size(), 1u);
  const auto& items = pages[0].items;
  auto shade = std::find_if(items.begin(), items.end(), [](const Item& item) {
    const auto* box = std::get_if<BoxItem>(&item);
    return box && box->fill == Rgb{235, 235, 235};
  });
  ASSERT_NE(shade, items.end());
  const auto& box = std::get<BoxItem>(*shade);
  // The expected height is measured with the same wrapping and font as the report uses, so the
  // test holds no line count of its own.
  int noteLines = static_cast<int>(wrapText(Font{"Arial", 8}, "one two three four five six", 500).size());
  ASSERT_GT(noteLines * lineHeight(Font{"Arial", 8}), 300) << "the note must grow the band for this check";
  // The shade is as wide as the body, 4000 less two margins of 250, and as high as the grown band,
  // not the 300 it was declared with.
  EXPECT_EQ((std::array{box.x, box.y, box.width, box.height}),
            (std::array{250, kBodyTop, 3500, noteLines * lineHeight(Font{"Arial", 8})}));
  EXPECT_FALSE(box.border.has_value());
  auto image = std::find_if(items.begin(), items.end(), [](const Item& item) { return std::holds_alternative<ImageItem>(item); });
  ASSERT_NE(image, items.end());
  // Items are drawn in the order of the list, so the shade has to come before the image or it
  // would cover it.
  EXPECT_GT(image - items.begin(), shade - items.begin()) << "the shade lies beneath the band's controls";
  const auto& logo = std::get<ImageItem>(*image);
  EXPECT_EQ(logo.file, "/data/logo.png");
  EXPECT_EQ((std::array{logo.x, logo.y, logo.width, logo.height}), (std::array{350, kBodyTop + 50, 600, 200}));
}

TEST_F(PaginationTest, RunTimeChangesApplyFromTheNextPrint) {
  details(1, 1);
  report_.band("detail")["label"].hidden = true;
  report_.band("detail")["n"].rect.x = 500;
  // Windows keeps red in the lowest byte, so 0x0000FF becomes 255, 0, 0; read as RRGGBB it would
  // be blue.
  report_.band("detail")["n"].color = Rgb::fromWindows(0x0000FF);  // red, the Windows way
  details(2, 2);
  std::vector<Page> pages = finish();
  ASSERT_EQ(pages.size(), 1u);
  const Page& page = pages[0];
  std::vector<const TextRun*> runs = runsOf(page);
  // One "line" remains, from the first detail, which was printed before the label was hidden.
  EXPECT_EQ(std::count_if(runs.begin(), runs.end(), [](const TextRun* run) { return run->text == "line"; }), 1);
  const TextRun* moved = findRun(page, "2");
  ASSERT_NE(moved, nullptr);
  // The margin of 250 plus the new x of 500.
  EXPECT_EQ(moved->x, 750);
  EXPECT_EQ(page.fonts[moved->font].color, (Rgb{255, 0, 0}));
  // The earlier run keeps black: the colour belongs to an entry in the page's font list, and the
  // change must add an entry instead of altering the one in use.
  EXPECT_EQ(page.fonts[findRun(page, "1")->font].color, colors::Black);
}

TEST_F(PaginationTest, SplitsABandTallerThanAPageBetweenLinesOfText) {
  std::string words;
  // Numbered sentences make the wrapped lines differ, so a line lost, repeated or moved shows up
  // in the comparison below.
  for (int i = 1; i <= 60; ++i) words += fmt::format("Clause {} of the subcontract applies. ", i);
  Band notes("notes", 100);
  // The text starts 100 below the band's top and has no fixed height, so the band grows past the
  // 2000 units that a page's body holds.
  notes.add(Control::textBox("text", {0, 100, 3500, 0}, [&] { return Value(words); }));
  report_.addBand(std::move(notes));
  details(1, 1);
  report_.print("notes");
  details(2, 2);
  std::vector<Page> pages = finish();
  ASSERT_GE(pages.size(), 3u);

  // Wrapped once as a whole, with the same font and width: where the pages break must not change
  // where the lines do.
  std::vector<std::string> expected = wrapText(Font{"Arial", 8}, words, 3500);
  std::vector<std::string> printed;
  for (const Page& page : pages)
    for (const TextRun* run : runsOf(page)) {
      // Picks out the note's lines by their words, since a wrapped line can begin in the middle of
      // a sentence; the title, the details and the footer contain neither word.
      if (!run->text.starts_with("Clause") && run->text.find("applies") == std::string::npos) continue;
      EXPECT_GE(run->y, kBodyTop);
      // A line has to lie wholly within the body, so a break falls between lines and never through
      // one.
      EXPECT_LE(run->y + run->height, kBodyBottom) << "page " << page.number << ": " << run->text;
      printed.push_back(run->text);
    }
  // Equal lists mean that no line was dropped at a page break, printed on both pages or put out of
  // order.
  EXPECT_EQ(printed, expected);
  EXPECT_NE(findRun(pages.back(), "2"), nullptr);  // the report goes on after the note
}

TEST_F(PaginationTest, NestedGroupsCloseInnermostFirstAndShowTheClosingValue) {
  std::string a, b;
  auto text = [](const std::string& value) { return Value(value); };
  // Makes a band with a caption and a value, so that the printed texts come in pairs and show
  // which band printed and what it held.
  auto band = [&](std::string name, std::string caption, std::function<Value()> value, std::string group = {}) {
    Band made(name, 200);
    made.group = std::move(group);
    made.add(Control::text("caption", {0, 0, 500, 200}, std::move(caption)));
    made.add(Control::field("value", {500, 0, 500, 200}, std::move(value)));
    report_.addBand(std::move(made));
  };
  band("aHead", "A+", [&] { return text(a); });
  // By the time a footer prints, a already holds the next record's value; breakValue gives that of
  // the group being closed. At the last change below a is "2", yet this footer must show "1".
  band("aFoot", "A-", [&] { return report_.breakValue("a"); });
  band("bHead", "B+", [&] { return text(b); });
  band("bFoot", "B-", [&] { return report_.breakValue("b"); });
  // The line belongs to group "b" only; "a" takes part because "b" names it as its parent.
  band("line", "d", [&] { return text(a + b); }, "b");
  // The outer group is added first, because addBreak refuses a parent it does not know.
  report_.addBreak({"a", [&] { return text(a); }, "aHead", "aFoot", ""});
  report_.addBreak({"b", [&] { return text(b); }, "bHead", "bFoot", "a"});
  // The third record changes b alone and closes only that group. The fourth changes a while b
  // stays "2": the inner group still closes before the outer one and opens again after it, giving
  // B- 2, A- 1, A+ 2, B+ 2.
  for (auto [x, y] : {std::pair{"1", "1"}, {"1", "1"}, {"1", "2"}, {"2", "2"}}) {
    a = x, b = y;
    report_.print("line");
  }
  // No further record comes to close the last groups, so they are closed here, again the inner one
  // first.
  report_.closeBreaks();
  std::vector<std::string> texts = allTexts(finish());
  std::vector<std::string> shown;
  // Leaves out the title, the page number with its slash, and the footer's sum, which is "0"
  // because no "detail" band was printed.
  for (const std::string& text : texts)
    if (text != "Small Report" && text.find('/') == std::string::npos && text != "0") shown.push_back(text);
  EXPECT_EQ(shown, (std::vector<std::string>{"A+", "1",  "B+", "1",  "d",  "11", "d",  "11", "B-", "1",
                                              "B+", "2",  "d",  "12", "B-", "2",  "A-", "1",  "A+", "2",
                                              "B+", "2",  "d",  "22", "B-", "2",  "A-", "2"}));
}

TEST_F(PaginationTest, DrawsThePageFormBeneathEverythingOnEveryPage) {
  // The form covers the sheet inside its margins: 3000 - 500 = 2500 high and 3500 wide. It takes
  // no room from the body, as seven details still make two pages.
  Band form("form", 2500);
  form.add(Control::box("frame", {0, 0, 3500, 2500}, Rgb{240, 240, 240}));
  report_.setPageForm(std::move(form));
  details(1, 7);
  std::vector<Page> pages = finish();
  ASSERT_EQ(pages.size(), 2u);
  for (const Page& page : pages) {
    ASSERT_FALSE(page.items.empty());
    // The first item is drawn first, so everything else on the page lies on top of it.
    const auto* frame = std::get_if<BoxItem>(&page.items.front());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ((std::array{frame->x, frame->y, frame->width, frame->height}), (std::array{250, 250, 3500, 2500}));
  }
}

TEST_F(PaginationTest, NamesThatDoNotFitTheReportAreProgrammerErrors) {
  // The header has a name too, but print() takes only the bands added to the body.
  EXPECT_THROW(report_.print("header"), std::out_of_range);
  EXPECT_THROW(report_.print("nothing"), std::out_of_range);
  EXPECT_THROW(report_.addBreak({"g", {}, "noSuchBand", "", ""}), std::invalid_argument);
  EXPECT_THROW(report_.addBreak({"g", {}, "", "", "noSuchParent"}), std::invalid_argument);
  EXPECT_THROW(report_.band("detail")["noSuchControl"], std::out_of_range);
  // A picture that cannot be read is refused when the control is made, before there is a value to
  // print.
  EXPECT_THROW(Control::field("bad", {}, {}, "@q9"), std::invalid_argument);
  // Setting an unknown group is not noticed here, as it is a plain assignment; the name is looked
  // up when the band prints.
  report_.band("detail").group = "undeclared";
  EXPECT_THROW(report_.print("detail"), std::out_of_range);
}

TEST_F(PaginationTest, AReportWithoutRecordsHasNoPages) {
  EXPECT_TRUE(finish().empty());
  // The number stays 0 until a first page is begun, and finishing an empty report begins none.
  EXPECT_EQ(report_.pageNumber(), 0);
}

TEST_F(PaginationTest, AFailedPageFileIsReportedWhenTheReportFinishes) {
  // Takes the place of the usual naming and fails for page 2 alone. The folder's path is captured
  // by value, so the function has its own copy.
  report_.setPageNamer([&, folder = folder_.path()](int page) -> Result<std::filesystem::path> {
    if (page == 2) return fail("disk full");
    return nextPageFile(folder, page);
  });
  // Twelve details make three pages, so there is one after the failure. Printing goes on without a
  // sign of it; the error is kept until finish().
  details(1, 12);
  Result<void> finished = report_.finish();
  ASSERT_FALSE(finished.ok());
  EXPECT_EQ(finished.error().message, "disk full");
  EXPECT_EQ(report_.pageFiles().size(), 2u);  // pages 1 and 3
}

// A paper and its orientation with the sheet size they should give, in thousandths of an inch.
struct SheetCase {
  Paper paper;
  Orientation orientation;
  Size expected;
};

class SheetTest : public ::testing::TestWithParam<SheetCase> {};

// Each case has a report of its own, since the paper is fixed when the report is constructed and
// the shared fixture uses a custom sheet.
TEST_P(SheetTest, PagesTakeTheSheetOfTheirPaperAndOrientation) {
  RunFolder folder = RunFolder::create().value();
  ReportSetup setup;
  setup.paper = GetParam().paper;
  setup.orientation = GetParam().orientation;
  Report report(setup, folder.path());
  Band line("line", 200);
  line.add(Control::text("text", {0, 0, 1000, 200}, "x"));
  report.addBand(std::move(line));
  report.print("line");
  ASSERT_TRUE(report.finish().ok());
  std::vector<Page> pages = readPages(report.pageFiles());
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].size, GetParam().expected);
  EXPECT_EQ(pages[0].orientation, GetParam().orientation);
}

// Landscape swaps the two sides: Letter goes from 8500 x 11000 to 11000 x 8500. A4 is 210 x 297
// mm, which rounds to 8268 x 11693. The last argument names the cases Case0, Case1 and so on, as
// test names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Papers, SheetTest,
                         ::testing::Values(SheetCase{Paper::Letter, Orientation::Portrait, {8500, 11000}},
                                           SheetCase{Paper::Letter, Orientation::Landscape, {11000, 8500}},
                                           SheetCase{Paper::Legal, Orientation::Landscape, {14000, 8500}},
                                           SheetCase{Paper::A4, Orientation::Portrait, {8268, 11693}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace vlt::report::test
