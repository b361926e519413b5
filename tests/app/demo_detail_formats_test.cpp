// The demo company's detail listing formats, as its administrator meets them:
// each opens in its form and prints from the list in its own format.
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/demo/demo_company.h"
#include "frame/report_output.h"
#include "platform/runtime/program.h"
#include "platform/ui/driver.h"
#include "platform/ui/requests.h"
#include "reports/detail/detail_format_windows.h"
#include "support/driver.h"

namespace vltjc::demo_detail_formats {
namespace {

namespace fs = std::filesystem;
using vlt::testing::must;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
namespace ui = vlt::ui;

// Generates a temporary demo company, then drives its job detail listing window as a signed-on
// user would and reads the printouts back. The folder class owns a company folder and a printer
// folder side by side, and removes both when destroyed. The test points the session's report
// output at the printer folder, so a print command leaves a PDF there that pdftotext can turn into
// text. For each list row it opens and accepts the form, prints from the context menu and checks
// the heading. The folder is declared before the driver, so the driver is destroyed first.
class DetailFormatsDemoFolder {
 public:
  DetailFormatsDemoFolder() {
    // mkdtemp rewrites the trailing X characters in place, so the pattern must be a writable
    // string, and path_ is taken from it only after the call.
    std::string pattern = (fs::temp_directory_path() / "vlt-detail-formats-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    path_ = pattern;
    const auto made = demo::createDemoCompany(path_ / "company", demo::Options{5, 7});
    if (!made) throw std::runtime_error(made.error().message);
    fs::create_directories(printer());
  }
  ~DetailFormatsDemoFolder() {
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the program.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  DetailFormatsDemoFolder(const DetailFormatsDemoFolder&) = delete;
  DetailFormatsDemoFolder& operator=(const DetailFormatsDemoFolder&) = delete;
  fs::path company() const { return path_ / "company"; }
  fs::path printer() const { return path_ / "printer"; }

 private:
  fs::path path_;
};

std::string firstPage(const fs::path& pdf) {
  // The final dash sends the text to standard output, where it is collected as the run's output.
  const vlt::Result<vlt::ProgramRun> ran =
      vlt::runProgram({"pdftotext", "-layout", "-f", "1", "-l", "1", pdf.string(), "-"});
  if (!ran || ran->exitCode != 0) throw std::runtime_error("pdftotext failed");
  return ran->output;
}

TEST(DemoDetailFormats, EachOpensInItsFormAndPrintsFromTheList) {
  const DetailFormatsDemoFolder demo;
  ui::Driver person(ui::SessionOptions{.userId = "ADM", .company = demo.company()});
  const fs::path printer = demo.printer();
  must(person.start([printer] {
    reportOutput().printer.fileFolder = printer;
    reportOutput().GLO.PRINTPREVIEW = 1;
    ui::GLOBALREQUEST() = 0;
    BrowseJCDetailLimits();
  }));
  // The exact match also guards the loop below, which indexes titles for rows 1 to 5.
  const std::vector<std::string> titles = vlt::testing::columnTexts(must(person.control("?Browse:1")), 1);
  ASSERT_THAT(titles, ElementsAre("Daily by Cost Code - Last Month", "Detail by Employee - First Three Jobs",
                                  "Detail Listing - First Three Jobs", "Summary by Employee - All Jobs",
                                  "Summary Listing - All Jobs"));
  // What each one's first page is headed; the listings not by employee say
  // nothing of employees.
  struct Printed {
    const char* heading;
    bool byEmployee;
  };
  // Same order as the titles: list row 3 reads printed[2]. "Job Cost Detail Listing" is also the
  // start of the employee heading, so the heading alone would match either page, and byEmployee
  // settles which it is.
  const Printed printed[] = {{"Daily Job Cost Detail", false},
                             {"Job Cost Detail Listing by Employee", true},
                             {"Job Cost Detail Listing", false},
                             {"Job Cost Summary Listing by Employee", true},
                             {"Job Cost Summary Listing", false}};
  for (int row = 1; row <= 5; ++row) {
    const std::string& title = titles[static_cast<std::size_t>(row - 1)];
    SCOPED_TRACE(title);
    must(person.pick("?Browse:1", row));
    must(person.press("&Change"));
    EXPECT_EQ(person.top()->title, "Changing a Job Detail Listing  (" + title + ")");
    must(person.press("?OK"));
    EXPECT_EQ(person.top()->title, "Job Cost Detail Listing");

    // Emptied before each print, so the single PDF expected below comes from this row.
    for (const fs::directory_entry& entry : fs::directory_iterator(printer)) fs::remove(entry.path());
    must(person.key("MouseRight", "&Print"));
    must(person.pickMenu("Print Report Directly to Default Printer"));
    std::vector<fs::path> pdfs;
    for (const fs::directory_entry& entry : fs::directory_iterator(printer))
      if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
    ASSERT_EQ(pdfs.size(), 1u);
    const Printed& expected = printed[row - 1];
    const std::string page = firstPage(pdfs[0]);
    EXPECT_THAT(page, HasSubstr(expected.heading));
    if (!expected.byEmployee) { EXPECT_THAT(page, Not(HasSubstr("by Employee"))); }
  }
  must(person.press("Close"));
  must(person.wait());
}

}  // namespace
}  // namespace vltjc::demo_detail_formats
