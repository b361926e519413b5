// Pages rendered: the PDF of the test listing checked with the installed PDF
// tools, the preview image, merging, and the same bytes for the same report.
#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <sstream>
#include <thread>

#include <fmt/format.h>

#include "cost_listing.h"
#include "platform/report/draw.h"
#include "platform/report/page_file.h"
#include "platform/report/page_store.h"
#include "platform/report/pdf_merge.h"
#include "platform/report/pdf_writer.h"
#include "platform/report/png_writer.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/in_order.h"
#include "report_checks.h"
#include "support/small_filesystem.h"

namespace vlt::report::test {
namespace {

namespace fs = std::filesystem;

// Drives writePdf, renderPng, writePng and mergePdfs with real pages, then judges the result from
// outside: command-line tools read the PDFs and cairo decodes the images. Pages come from two
// sources, either a CostListing run that leaves page files in a folder of its own, or Page values
// built in the test and handed over in memory. The fixture pins the clock before anything is
// written, because dates go into the PDF and the byte comparisons depend on them. Failure tests
// also look at what remains on disk, since an unsuccessful write must neither create its target
// nor alter an earlier file there.
class PdfTest : public ::testing::Test {
 protected:
  // The listing's page files, made in a folder of their own.
  std::vector<fs::path> listing(const std::vector<CostLine>& lines, ReportSetup setup = CostListing::standardSetup()) {
    // A fresh folder for every call, so a test can make several listings without one run's pages
    // landing among another's.
    folders_.push_back(RunFolder::create().value());
    CostListing report(folders_.back().path(), std::move(setup));
    // Checked with EXPECT because GoogleTest's ASSERT macros can only be used in functions
    // returning void, and this one returns the paths. The error text is read only when the check
    // fails.
    Result<void> finished = report.run(lines);
    EXPECT_TRUE(finished.ok()) << finished.error().message;
    return report.report().pageFiles();
  }

  // Writes the pages under the given name in out_ and returns the path even when writing failed;
  // the failure is already recorded by then, and the checks on the file that follow will fail too.
  fs::path pdf(const std::vector<fs::path>& pages, const std::string& name) {
    fs::path file = out_.path() / name;
    DocumentInfo info;
    info.title = "Job Cost Listing";
    info.creator = "report tests";
    Result<void> written = writePdf(pages, file, info);
    EXPECT_TRUE(written.ok()) << written.error().message;
    return file;
  }

  // Both the exit code and qpdf's own sentence are required, so output that merely lacks the
  // expected wording counts as a failure as well.
  static bool passesCheck(const fs::path& file) {
    ToolRun run = tool({"qpdf", "--check", file.string()});
    return run.exitCode == 0 && run.output.find("No syntax or stream encoding errors") != std::string::npos;
  }

  // Month, day, year, then the time of day. The tests expect this moment in the PDF's dates, as
  // "Dec 16 10:30:00 2026", and one test moves it to show that the bytes follow the clock.
  vlt::ScopedClock clock_{vlt::date(12, 16, 2026), vlt::time(10, 30, 0)};
  // Keeps the run folders for the whole test, because the paths returned by listing() point into
  // them and are read later by writePdf.
  std::vector<RunFolder> folders_;
  // Holds the output apart from the listings' page files, which lets a test count what a write
  // left behind.
  RunFolder out_ = RunFolder::create().value();
};

// Subscripting the map gives an empty string for an absent key, so a missing entry fails its
// comparison instead of throwing. For Author the absence itself is the point, and count() tests it
// without inserting the key.
TEST_F(PdfTest, TheListingMakesAValidLetterPdfWithItsPagesAndInformation) {
  std::vector<fs::path> pages = listing(sampleLines(3, 2, 14));
  fs::path file = pdf(pages, "listing.pdf");
  EXPECT_TRUE(passesCheck(file));
  std::map<std::string, std::string> info = pdfInfo(file);
  EXPECT_EQ(info["Pages"], std::to_string(pages.size()));
  EXPECT_EQ(info["Page size"], "612 x 792 pts (letter)");
  EXPECT_EQ(info["Title"], "Job Cost Listing");
  EXPECT_EQ(info["Creator"], "report tests");
  EXPECT_EQ(info["Producer"], "vltjc");
  EXPECT_NE(info["CreationDate"].find("Dec 16 10:30:00 2026"), std::string::npos) << info["CreationDate"];
  EXPECT_EQ(info.count("Author"), 0u) << "empty texts are left out";
  EXPECT_NE(tool({"pdffonts", file.string()}).output.find("LiberationSansNarrow"), std::string::npos);
}

// The texts are picked to break naive writing: a PDF literal string is delimited by parentheses
// and escaped with backslashes, "costs) (budget" closes before it opens, and the accents and the
// dash lie outside ASCII. Each must come back from pdfinfo exactly as given.
TEST_F(PdfTest, TheInformationHoldsEveryTextGivenWhateverItsCharacters) {
  std::vector<fs::path> pages = listing(sampleLines(1, 1, 5));
  DocumentInfo info;
  info.title = "Coûts (tous) \\ été";
  info.author = "Estimating";
  info.subject = "Job 1001 – north gate";
  info.keywords = "costs) (budget";
  info.creator = "report tests";
  fs::path file = out_.path() / "texts.pdf";
  ASSERT_TRUE(writePdf(pages, file, info).ok());
  EXPECT_TRUE(passesCheck(file));
  std::map<std::string, std::string> read = pdfInfo(file);
  EXPECT_EQ(read["Title"], info.title);
  EXPECT_EQ(read["Author"], info.author);
  EXPECT_EQ(read["Subject"], info.subject);
  EXPECT_EQ(read["Keywords"], info.keywords);
  EXPECT_EQ(read["Creator"], info.creator);
  EXPECT_EQ(read["Producer"], "vltjc");
  EXPECT_NE(read["ModDate"].find("Dec 16 10:30:00 2026"), std::string::npos) << read["ModDate"];
}

TEST_F(PdfTest, TheTextOfThePdfReadsAsTheReport) {
  std::vector<fs::path> pages = listing(sampleLines(2, 2, 12));
  std::string text = pdfText(pdf(pages, "listing.pdf"));
  // Tells whether a single line of the extracted text holds all the parts, in whatever order and
  // with whatever lies between. Asking for one line is what ties a label to its amount; searching
  // the whole text would accept a total printed beside the wrong label.
  auto lineWith = [&](std::initializer_list<std::string_view> parts) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      bool all = true;
      for (std::string_view part : parts) all = all && line.find(part) != std::string::npos;
      if (all) return true;
    }
    return false;
  };
  // The figures follow from sampleLines(2, 2, 12): the 48 in the grand total row is 2 x 2 x 12.
  // Changing the sample data means working these amounts out again.
  EXPECT_TRUE(lineWith({"Date", "Description", "Amount"}));
  EXPECT_TRUE(lineWith({"3/06/2026", "Material delivery 4", "-617.25"}));
  EXPECT_TRUE(lineWith({"Phase total", "P1", "4,814.55"}));
  EXPECT_TRUE(lineWith({"Total for job", "1001", "10,246.35"}));
  EXPECT_TRUE(lineWith({"Grand total", "48", "17,406.45"}));
  EXPECT_TRUE(lineWith({"12/16/2026", "Page 1 of 2"}));
  EXPECT_TRUE(lineWith({"Page 2 of 2"}));
  EXPECT_TRUE(lineWith({"Delivered to the north gate"}));
}

// Each listing is made in its own folder and written under its own name, so equal bytes also show
// that neither path finds its way into the PDF.
TEST_F(PdfTest, TheSameReportAtTheSameClockGivesTheSameBytes) {
  std::string first = readFile(pdf(listing(sampleLines(2, 2, 12)), "first.pdf"));
  std::string second = readFile(pdf(listing(sampleLines(2, 2, 12)), "second.pdf"));
  // Two unreadable or empty files would compare equal too, so the first must have content for the
  // next check to mean anything.
  EXPECT_FALSE(first.empty());
  // Compared inside EXPECT_TRUE rather than with EXPECT_EQ, which would print both binary files on
  // a mismatch.
  EXPECT_TRUE(first == second) << "two runs of one report differ";
  clock_.set(vlt::date(12, 17, 2026), vlt::time(10, 30, 0));
  EXPECT_FALSE(readFile(pdf(listing(sampleLines(2, 2, 12)), "third.pdf")) == first)
      << "the dates come from the clock, so another day gives another file";
}

// One paper with its orientation, and the size text pdfinfo prints for it. pdfinfo adds a name
// only for some sizes, which is why the Legal case has none.
struct PaperCase {
  Paper paper;
  Orientation orientation;
  const char* pdfinfoSize;
};

// Takes WithParamInterface rather than TestWithParam, since PdfTest already derives from
// ::testing::Test and a second Test base would be ambiguous.
class PdfPaperTest : public PdfTest, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(PdfPaperTest, PdfPagesHaveTheReportsPaper) {
  ReportSetup setup = CostListing::standardSetup();
  setup.paper = GetParam().paper;
  setup.orientation = GetParam().orientation;
  fs::path file = pdf(listing(sampleLines(1, 1, 5), setup), "paper.pdf");
  EXPECT_TRUE(passesCheck(file));
  EXPECT_EQ(pdfInfo(file)["Page size"], GetParam().pdfinfoSize);
}

// Page sizes are in thousandths of an inch and PDF sizes in points, so 8500 x 72 / 1000 = 612; the
// A4 figure 595.296 corresponds to 8268 thousandths. Cases are named by index, Case0 to Case2,
// because GoogleTest allows only letters, digits and underscores in these names.
INSTANTIATE_TEST_SUITE_P(Papers, PdfPaperTest,
                         ::testing::Values(PaperCase{Paper::Letter, Orientation::Landscape, "792 x 612 pts (letter)"},
                                           PaperCase{Paper::Legal, Orientation::Portrait, "612 x 1008 pts"},
                                           PaperCase{Paper::A4, Orientation::Portrait, "595.296 x 841.896 pts (A4)"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Pages without items are enough here, as only their sheets are compared. The second has its width
// and height already exchanged, 11000 by 8500, and is expected as 792 x 612 points.
TEST_F(PdfTest, EachPageKeepsItsOwnSize) {
  std::vector<Page> pages(2);
  pages[0].number = 1;
  pages[0].size = {8500, 11000};
  pages[1].number = 2;
  pages[1].size = {11000, 8500};
  pages[1].orientation = Orientation::Landscape;
  fs::path file = out_.path() / "mixed.pdf";
  ASSERT_TRUE(writePdf(pages, file).ok());
  std::string sizes = tool({"pdfinfo", "-f", "1", "-l", "2", file.string()}).output;
  EXPECT_NE(sizes.find("Page    1 size:  612 x 792 pts"), std::string::npos) << sizes;
  EXPECT_NE(sizes.find("Page    2 size:  792 x 612 pts"), std::string::npos) << sizes;
}

// Width and height from a PNG's header.
Size pngHeaderSize(const std::string& png) {
  // Reads four bytes, most significant first, as PNG stores its numbers. The cast to unsigned char
  // keeps a byte of 0x80 or more from being sign-extended and spoiling the others, and at() throws
  // if the data is too short.
  auto number = [&](std::size_t at) {
    return (static_cast<unsigned char>(png.at(at)) << 24) | (static_cast<unsigned char>(png.at(at + 1)) << 16) |
           (static_cast<unsigned char>(png.at(at + 2)) << 8) | static_cast<unsigned char>(png.at(at + 3));
  };
  // The first signature byte is not a letter, so "PNG" starts at index 1. The signature takes 8
  // bytes and the header chunk's length and type another 8, which puts the width at 16 and the
  // height at 20.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  return {static_cast<int>(number(16)), static_cast<int>(number(20))};
}

TEST_F(PdfTest, PreviewImagesHaveThePixelsOfTheirZoom) {
  std::vector<fs::path> files = listing(sampleLines(1, 1, 5));
  Page page = readPageFile(files.at(0)).value();
  // At zoom 100 a page has 96 pixels to the inch: 8500 thousandths give 8.5 x 96 = 816 and 11000
  // give 1056. Zoom 50 halves both and 150 makes them half as large again.
  const std::pair<int, Size> cases[] = {{100, {816, 1056}}, {50, {408, 528}}, {150, {1224, 1584}}};
  for (const auto& [zoom, pixels] : cases) {
    Result<std::string> png = renderPng(page, zoom);
    ASSERT_TRUE(png.ok()) << png.error().message;
    EXPECT_EQ(pngHeaderSize(*png), pixels) << "zoom " << zoom;
    // pngSize has to agree with the image really encoded, since drawnWhole sizes its surface by
    // it.
    EXPECT_EQ(pngSize(page, zoom), pixels);
  }
  fs::path file = out_.path() / "page1.png";
  ASSERT_TRUE(writePng(page, 100, file).ok());
  EXPECT_EQ(pngHeaderSize(readFile(file)), (Size{816, 1056}));
  // A zoom of 0 would leave no pixels, and must come back as an error rather than an empty image.
  EXPECT_FALSE(renderPng(page, 0).ok());
}

// The pixels of a PNG, or of the page drawn whole on one surface, as
// 0xRRGGBB words.
std::vector<std::uint32_t> pixelsOf(cairo_surface_t* surface) {
  // Cairo may still hold drawing back; it must be flushed before the pixel memory is read
  // directly.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<std::uint32_t> pixels;
  // Rows start stride bytes apart, which can be more than four times the width, so each row's
  // address is worked out from the stride. The mask drops the top byte, which is unused in RGB24
  // and alpha in ARGB32, so surfaces of either format can be compared.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels.push_back(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFF);
  // Takes over the caller's surface: after this call neither it nor its data may be used. The
  // pixels have been copied out by now.
  cairo_surface_destroy(surface);
  return pixels;
}

// Decodes from memory by giving cairo a reader over a string_view that shrinks as bytes are taken.
// The view lives on this stack frame, which is enough because cairo finishes reading before the
// create call returns.
std::vector<std::uint32_t> decodedPng(const std::string& png) {
  std::string_view rest = png;
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(
      [](void* closure, unsigned char* data, unsigned int length) {
        auto& left = *static_cast<std::string_view*>(closure);
        // Too little data is reported as a read error instead of being copied short, so a
        // truncated image shows up in the surface status checked below.
        if (left.size() < length) return CAIRO_STATUS_READ_ERROR;
        std::copy_n(left.data(), length, data);
        left.remove_prefix(length);
        return CAIRO_STATUS_SUCCESS;
      },
      &rest);
  EXPECT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
  return pixelsOf(surface);
}

// The reference for renderPng: the same page drawn in one pass on one surface, with no division
// into pieces.
std::vector<std::uint32_t> drawnWhole(const Page& page, int zoom) {
  const Size size = pngSize(page, zoom);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height);
  cairo_t* cr = cairo_create(surface);
  // A new RGB24 surface starts out black, so the paper has to be painted white before the page is
  // drawn on it.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  const double scale = kScreenDpi / 72.0 * zoom / 100.0;
  // Drawing is in points, 72 to the inch, and this takes it to pixels. With 96 dots to the inch
  // and zoom 150 the factor is 96 / 72 x 1.5 = 2.
  cairo_scale(cr, scale, scale);
  detail::ImageCache images;
  EXPECT_TRUE(detail::drawPage(cr, page, images).ok());
  // Only the drawing context is released here; the surface has its own reference and goes on to
  // pixelsOf, which destroys it.
  cairo_destroy(cr);
  return pixelsOf(surface);
}

TEST_F(PdfTest, APreviewImageHasThePixelsOfThePageDrawnWhole) {
  // A listing's text, and coloured boxes across the rows where the image is
  // drawn in pieces, at zooms of one piece and of several.
  Page page = readPageFile(listing(sampleLines(1, 1, 5)).at(0)).value();
  // Seven boxes, with tops from 0 to 10200 and 800 clear between them. The last ends at 11100,
  // past the page's bottom edge at 11000, so clipping there is compared as well.
  for (int top = 0; top < 11000; top += 1700)
    page.items.emplace_back(BoxItem{500, top, 7500, 900, colors::Black, 10, Rgb{30, 140, 200}});
  for (const int zoom : {25, 100, 150}) {
    Result<std::string> png = renderPng(page, zoom);
    ASSERT_TRUE(png.ok()) << png.error().message;
    const std::vector<std::uint32_t> shown = decodedPng(*png), whole = drawnWhole(page, zoom);
    // Must stop the test when sizes differ, because std::mismatch below walks the second vector
    // for as long as the first one lasts.
    ASSERT_EQ(shown.size(), whole.size()) << "zoom " << zoom;
    const auto differ = std::mismatch(shown.begin(), shown.end(), whole.begin());
    // The message dereferences the mismatch, which would be past the end if the images were equal;
    // GoogleTest evaluates it only when the check fails.
    EXPECT_TRUE(differ.first == shown.end()) << "zoom " << zoom << ": pixel " << differ.first - shown.begin()
                                             << std::hex << " is " << *differ.first << ", not " << *differ.second;
  }
}

// The picture is made by writePng itself: 1000 by 500 thousandths at zoom 100 give 96 by 48
// pixels. It is placed at twice that size, yet pdfimages must still list 96 and 48, so the file's
// own pixels are embedded and not a scaled copy.
TEST_F(PdfTest, ImagesAreDrawnFromTheirFilesAndAMissingOneIsAnError) {
  Page logo;
  logo.number = 1;
  logo.size = {1000, 500};
  logo.items.emplace_back(BoxItem{0, 0, 1000, 500, colors::Black, 20, Rgb{0, 0, 200}});
  fs::path png = out_.path() / "logo.png";
  ASSERT_TRUE(writePng(logo, 100, png).ok());

  Page page;
  page.number = 1;
  page.size = {8500, 11000};
  page.items.emplace_back(ImageItem{png.string(), 500, 500, 2000, 1000});
  std::vector<Page> pages{page};
  fs::path file = out_.path() / "image.pdf";
  ASSERT_TRUE(writePdf(pages, file).ok());
  EXPECT_TRUE(passesCheck(file));
  EXPECT_NE(tool({"pdfimages", "-list", file.string()}).output.find(" 96    48 "), std::string::npos);

  // The same page with its picture's path pointing nowhere. The error has to name that file, and
  // no PDF may appear.
  pages[0].items[0] = ImageItem{(out_.path() / "gone.png").string(), 500, 500, 2000, 1000};
  Result<void> missing = writePdf(pages, out_.path() / "missing.pdf");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().message.find("gone.png"), std::string::npos);
  EXPECT_FALSE(fs::exists(out_.path() / "missing.pdf"));
}

TEST_F(PdfTest, AStoppedRunWritesNothingAndLeavesAnEarlierFileAlone) {
  std::vector<fs::path> pages = listing(sampleLines(3, 2, 14));
  fs::path file = out_.path() / "listing.pdf";
  writeFile(file, "earlier");
  std::vector<std::pair<int, int>> told;
  // The callback gets the page number and the total, and returning false stops the run. It accepts
  // page 1 and refuses page 2, so exactly two calls are expected and none after the refusal.
  Result<void> stopped = writePdf(pages, file, {}, [&](int page, int count) {
    told.emplace_back(page, count);
    return page < 2;
  });
  ASSERT_FALSE(stopped.ok());
  // A stopped run is recognised by this message, which sets it apart from a real failure to write.
  EXPECT_EQ(stopped.error().message, kPdfCancelled);
  EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, static_cast<int>(pages.size())},
                                                    {2, static_cast<int>(pages.size())}}));
  EXPECT_EQ(readFile(file), "earlier");
  std::size_t files = 0;
  // Adds 1 for each regular file. The page files are in the listing's own folder, so only the
  // earlier listing.pdf should be counted.
  for (const auto& entry : fs::directory_iterator(out_.path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

TEST_F(PdfTest, AFullDiskIsAnErrorAndLeavesTheEarlierFileAlone) {
  // The small filesystem cannot be set up everywhere; when refused() gives a reason, the test is
  // skipped with it instead of failing.
  vlt::test::SmallFilesystem disk("1m");
  if (!disk.refused().empty()) GTEST_SKIP() << disk.refused();
  std::vector<fs::path> pages = listing(sampleLines(3, 2, 14));
  fs::path file = disk.folder() / "listing.pdf";
  // The order matters: the earlier file is written while there is still room, and the disk is
  // filled only afterwards, so that writePdf is the step that runs out of space.
  writeFile(file, "earlier");
  disk.fill();
  Result<void> written = writePdf(pages, file);
  ASSERT_FALSE(written.ok());
  EXPECT_NE(written.error().message.find("No space left on device"), std::string::npos) << written.error().message;
  EXPECT_EQ(readFile(file), "earlier");
  for (const auto& entry : fs::directory_iterator(disk.folder()))
    EXPECT_TRUE(entry.path() == file || entry.path().filename() == "filler") << "left behind: " << entry.path();
}

TEST_F(PdfTest, ABrokenPageFileIsAnError) {
  detail::setHeldBytesPerRun(0);  // the pages on disk, where they can be damaged
  std::vector<fs::path> pages = listing(sampleLines(1, 1, 5));
  // The limit is not tied to this fixture, so it is put back as soon as the listing is made;
  // otherwise later tests would run with it at 0.
  detail::setHeldBytesPerRun(detail::kHeldBytesPerRun);
  // JSON cut off in the middle of its object, so the page cannot be parsed. The error must name
  // the page file at fault.
  writeFile(pages.at(0), "{\"number\":1");
  Result<void> written = writePdf(pages, out_.path() / "broken.pdf");
  ASSERT_FALSE(written.ok());
  EXPECT_NE(written.error().message.find(pages.at(0).filename().string()), std::string::npos);
  // A PDF without pages is refused too. The vector type is spelled out because writePdf also
  // accepts a vector of Page.
  EXPECT_FALSE(writePdf(std::vector<fs::path>{}, out_.path() / "empty.pdf").ok());
}

TEST_F(PdfTest, MergingThreeReportsGivesAllTheirPagesInOrder) {
  std::vector<fs::path> inputs{pdf(listing(sampleLines(1, 1, 5)), "a.pdf"),
                               pdf(listing(sampleLines(3, 2, 14)), "b.pdf"),
                               pdf(listing(sampleLines(2, 2, 12)), "c.pdf")};
  int expected = 0;
  // Every page of the merged file counts the pages of its own report.
  std::vector<std::string> pageOf;
  for (const fs::path& input : inputs) {
    int pages = std::stoi(pdfInfo(input)["Pages"]);
    expected += pages;
    // Builds the expected footers in input order. A report of one page followed by one of two
    // would give "Page 1 of 1", "Page 1 of 2", "Page 2 of 2": merging must not renumber.
    for (int page = 1; page <= pages; ++page) pageOf.push_back(fmt::format("Page {} of {}", page, pages));
  }
  fs::path merged = out_.path() / "merged.pdf";
  DocumentInfo info;
  info.title = "Job Reports";
  Result<void> written = mergePdfs(inputs, merged, info);
  ASSERT_TRUE(written.ok()) << written.error().message;
  EXPECT_TRUE(passesCheck(merged));
  std::map<std::string, std::string> mergedInfo = pdfInfo(merged);
  EXPECT_EQ(mergedInfo["Pages"], std::to_string(expected));
  EXPECT_EQ(mergedInfo["Title"], "Job Reports");
  EXPECT_EQ(mergedInfo["Producer"], "vltjc");
  // The reports' pages in order, each page's count right.
  ASSERT_EQ(pageOf.front(), "Page 1 of 1");
  ASSERT_EQ(pageOf.back(), "Page 2 of 2");
  // Extracts one merged page at a time, so a footer found on a neighbouring page does not count.
  // Pages are numbered from 1 and the list from 0, hence the subtraction.
  for (int page = 1; page <= expected; ++page)
    EXPECT_NE(tool({"pdftotext", "-f", std::to_string(page), "-l", std::to_string(page), merged.string(), "-"})
                  .output.find(pageOf[static_cast<std::size_t>(page - 1)]),
              std::string::npos)
        << "merged page " << page << " should show " << pageOf[static_cast<std::size_t>(page - 1)];

  writeFile(out_.path() / "not.pdf", "plain text");
  // A good input comes before the bad one, so the merge has something it could write when it meets
  // the failure, and still must leave no file.
  std::vector<fs::path> bad{inputs[0], out_.path() / "not.pdf"};
  Result<void> refused = mergePdfs(bad, out_.path() / "bad.pdf");
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().message.find("not.pdf"), std::string::npos);
  EXPECT_FALSE(fs::exists(out_.path() / "bad.pdf"));
}

// Pages enough for the writer to share them among threads: texts in two
// faces and two colours, an underline, lines, a filled box and a picture
// with transparent parts.
std::vector<Page> manyPages(int count, const fs::path& picture) {
  std::vector<Page> pages;
  for (int n = 1; n <= count; ++n) {
    Page page;
    page.number = n;
    page.size = {8500, 11000};
    Font bold{"Arial", 12, kWeightBold};
    Font serif{"Times New Roman", 9, kWeightNormal, true, true, Rgb{200, 0, 0}};
    // The text runs below choose their face by position in this list: 0 for the descriptions, 1
    // for the amounts.
    page.fonts = {bold, serif};
    page.items.emplace_back(BoxItem{500, 500, 7500, 400, std::nullopt, 0, Rgb{220, 240, 220}});
    page.items.emplace_back(ImageItem{picture.string(), 6500, 500, 1000, 400});
    for (int line = 0; line < 40; ++line) {
      // Forty rows 220 apart, the last at 1000 + 39 x 220 = 9580, so all of them and their rules
      // stay on the 11000 high page.
      const int y = 1000 + line * 220;
      page.items.emplace_back(TextRun{fmt::format("Job {} line {} Coût façade", n, line), 0, 500, y, 3000, 200, Align::Left, false, "", "", false});
      page.items.emplace_back(TextRun{fmt::format("{:.2f}", n * 1000.25 + line), 1, 3500, y, 2000, 200, Align::Right, false, "", "", false});
      page.items.emplace_back(LineItem{500, y + 210, 8000, y + 210, 5, Rgb{0, 0, 120}});
    }
    pages.push_back(std::move(page));
  }
  return pages;
}

// A picture of four blue pixels by two, the right half of them transparent.
fs::path halfClearPng(const fs::path& folder) {
  static constexpr char kHalfClear[] =
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x02\x08\x06\x00"
      "\x00\x00\x7f\xa8\x7d\x63\x00\x00\x00\x13\x49\x44\x41\x54\x78\x9c\x63\x60\x60\x38\xf1\x1f\x8a\x19\x20\x18\x4d"
      "\x00\x00\xb4\xf4\x0a\x3d\xd9\x2e\xc4\x74\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
  fs::path png = folder / "half-clear.png";
  // The length is passed explicitly because the data contains zero bytes, at which a plain C
  // string would end. Subtracting 1 leaves out the terminator the compiler adds.
  writeFile(png, std::string(kHalfClear, sizeof kHalfClear - 1));
  return png;
}

TEST_F(PdfTest, ManyPagesGiveTheSameBytesOnOneCoreAsOnMany) {
  if (usableCores() < 2) GTEST_SKIP() << "one core: nothing to compare";
  fs::path png = halfClearPng(out_.path());
  std::vector<Page> pages = manyPages(60, png);
  fs::path many = out_.path() / "many.pdf", one = out_.path() / "one.pdf";
  ASSERT_TRUE(writePdf(pages, many).ok());

  // Keeps the full set of cores to restore later, and picks the lowest-numbered core this thread
  // may use; core 0 might not be among them.
  cpu_set_t all, first;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  CPU_ZERO(&first);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &all)) {
      CPU_SET(cpu, &first);
      break;
    }
  // On Linux, threads started from here on inherit the mask, so the second PDF is written with a
  // single core available.
  ASSERT_EQ(sched_setaffinity(0, sizeof first, &first), 0);
  Result<void> written = writePdf(pages, one);
  // Restored before the write's result is examined, since a failed ASSERT returns at once and
  // would leave the remaining tests on one core.
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  ASSERT_TRUE(written.ok()) << written.error().message;

  EXPECT_TRUE(readFile(many) == readFile(one)) << "the PDF depends on the number of threads";
  EXPECT_TRUE(passesCheck(many));
  EXPECT_NE(tool({"pdfimages", "-list", many.string()}).output.find("smask"), std::string::npos)
      << "the picture's transparent part is kept";
  const std::string last = tool({"pdftotext", "-f", "60", "-l", "60", many.string(), "-"}).output;
  EXPECT_NE(last.find("Job 60 line 39 Coût façade"), std::string::npos) << last;
  // The amount belongs to row 24 of page 60: 60 x 1000.25 + 24 = 60039.00.
  EXPECT_NE(last.find("60039.00"), std::string::npos) << last;
}

TEST_F(PdfTest, EveryCharacterReadsBackAndFontsAreEmbeddedSubsets) {
  Page page;
  page.number = 1;
  page.size = {8500, 11000};
  // Three fonts, each of which sets every text below, so the PDF should list three faces however
  // many rows use them.
  page.fonts = {Font{}, Font{"Courier New", 10, kWeightBold}, Font{"Arial Narrow", 8, kWeightNormal, true}};
  const char* texts[] = {"Coût naïve façade – “quoted” €5", "office affluent fjord fi fl", "Ωμέγα Привет Łódź",
                         "Tab\\slash (paren) <angle>", "before 漢 after",
                         // Their glyphs' codes hold the bytes a string must escape.
                         "Every FIELD's *key*"};
  int y = 500;
  // Six texts in three fonts make 18 rows. y moves on with the font and is not reset between
  // texts, so the rows run from 500 to 4750 without overlapping.
  for (const char* text : texts)
    for (int font = 0; font < 3; ++font, y += 250) page.items.emplace_back(TextRun{text, font, 500, y, 7000, 200, Align::Left, false, "", "", false});
  fs::path file = out_.path() / "characters.pdf";
  ASSERT_TRUE(writePdf(std::vector<Page>{page}, file).ok());
  EXPECT_TRUE(passesCheck(file));
  const std::string text = pdfText(file);
  // A character our fonts lack shows as a box, and its neighbours still read.
  for (std::string_view expected : {"Coût naïve façade – “quoted” €5", "office affluent fjord fi fl",
                                    "Ωμέγα Привет Łódź", "Tab\\slash (paren) <angle>", "before", "after",
                                    "Every FIELD's *key*"})
    EXPECT_NE(text.find(expected), std::string::npos) << "missing: " << expected << "\n" << text;
  // Each face once, a subset, with a map back to its characters.
  const std::string fonts = tool({"pdffonts", file.string()}).output;
  EXPECT_NE(fonts.find("+LiberationSans "), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("LiberationMono-Bold"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("LiberationSansNarrow-Italic"), std::string::npos) << fonts;
  std::istringstream lines(fonts);
  int faces = 0;
  // Keeps only the lines for embedded faces, passing over pdffonts' headings. The three "yes"
  // columns stand for embedded, subset and Unicode map.
  for (std::string line; std::getline(lines, line);)
    if (line.find("CID TrueType") != std::string::npos) {
      ++faces;
      EXPECT_NE(line.find("Identity-H       yes yes yes"), std::string::npos) << line;
      // A subset's name starts with a tag of six letters, so the plus sign stands at index 6.
      EXPECT_EQ(line[6], '+') << "a subset's name carries its tag: " << line;
    }
  EXPECT_EQ(faces, 3);
}

// A long report's pages are drawn ahead on spare cores while it is laid
// out; its PDF is the one its pages give, even where a page was kept again
// after it was drawn ahead, or the PDF is printed on another sheet.
TEST_F(PdfTest, PagesDrawnAheadGiveThePdfOfThePagesAsTheyStand) {
  std::vector<Page> pages = manyPages(40, halfClearPng(out_.path()));
  RunFolder run = RunFolder::create().value();
  std::vector<fs::path> files;
  for (const Page& page : pages) {
    files.push_back(namePageFile(run.path(), page.number));
    ASSERT_TRUE(keepPage(files.back(), page).ok());
  }
  // Time for the pages to be drawn ahead (when the machine has the cores);
  // then page 25's name is given out again, and its new page goes to disk.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // What the PDF must show in the end: the original pages, with page 25 changed at index 24. Its
  // items[2] is the first text run, after the box and the picture; std::get would throw if that
  // order changed.
  std::vector<Page> onLetter = pages;
  std::get<TextRun>(onLetter[24].items[2]).text = "Kept again";
  detail::setHeldBytesPerRun(0);
  // The same path has to come back, since the list in files still refers to page 25 by it.
  ASSERT_EQ(nextPageFile(run.path(), 25).value(), files[24]);
  ASSERT_TRUE(keepPage(files[24], onLetter[24]).ok());
  detail::setHeldBytesPerRun(detail::kHeldBytesPerRun);

  // On another sheet the pages keep their place from its top.
  const Size legal{8500, 14000};
  std::vector<Page> onLegal = onLetter;
  // Only the sheet's size changes and the items keep their positions, so this is the in-memory
  // counterpart of passing legal to writePdf with the page files.
  for (Page& page : onLegal) page.size = legal;
  fs::path fromFiles = out_.path() / "files.pdf", fromPages = out_.path() / "pages.pdf";
  ASSERT_TRUE(writePdf(files, fromFiles, {}, {}, legal).ok());
  ASSERT_TRUE(writePdf(onLegal, fromPages).ok());
  EXPECT_TRUE(readFile(fromFiles) == readFile(fromPages)) << "a page drawn ahead was put on another sheet";

  // Written again without a sheet size, over the same two files, so that the pages' own size is
  // compared as well.
  ASSERT_TRUE(writePdf(files, fromFiles).ok());
  ASSERT_TRUE(writePdf(onLetter, fromPages).ok());
  EXPECT_TRUE(readFile(fromFiles) == readFile(fromPages)) << "a page drawn ahead differs from the page kept";
  // Looks for the new text itself, to show that the changed page really reached the PDF.
  EXPECT_NE(tool({"pdftotext", "-f", "25", "-l", "25", fromFiles.string(), "-"}).output.find("Kept again"),
            std::string::npos);
}

}  // namespace
}  // namespace vlt::report::test
