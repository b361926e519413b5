// The window that shows a PDF being made names the file as its person is
// shown files: within the company folder to a browser's session.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/kits/pdf/report_to_pdf.h"
#include "platform/report/page_file.h"
#include "platform/report/report.h"
#include "platform/runtime/file.h"
#include "platform/ui/driver.h"
#include "support/driver.h"
#include "support/temp_folder.h"

namespace vlt::kits {
namespace {

namespace fs = std::filesystem;
using vlt::testing::must;

// The same report is made twice, once per kind of session; only the window's title should differ.
// The confined session sees the path from "Company folder" on, the other one the full path on
// disk.
TEST(PdfProgressName, ABrowsersSessionSeesThePdfNamedWithinTheCompanyFolder) {
  test::TempFolder folder("vlt-pdf-name");
  const fs::path company = folder.path() / "company";
  fs::create_directories(company / "Reports");
  report::RunFolder run = report::RunFolder::create().value();
  report::Report pages({}, run.path());
  report::Band detail("detail", 300);
  detail.add(report::Control::text("line", {0, 0, 3000, 250}, "A line"));
  pages.addBand(std::move(detail));
  pages.print("detail");
  ASSERT_TRUE(pages.finish().ok());

  for (const bool confined : {true, false}) {
    SCOPED_TRACE(confined ? "a browser's session" : "a session at the server");
    ui::Driver driver(ui::SessionOptions{.userId = "ADM", .company = company, .confined = confined});
    // With the timers held, the window stays up before the work is done, so its title can be read;
    // tick() below lets the work go on.
    driver.holdTimers();
    const fs::path pdf = company / "Reports" / "Job Cost Detail Listing.pdf";
    // Starts as a failure, so a kit that never ran cannot pass for a success. The session's code
    // fills it in when Generate returns, which is why it is read only after the driver has
    // finished.
    Result<void> made = fail("not run");
    must(driver.start([&] {
      ReportToPdf kit;
      kit.Init(pdf);
      made = kit.Generate(pages.pageFiles());
    }));
    EXPECT_EQ(driver.top()->title, confined ? "Generating PDF: Company folder/Reports/Job Cost Detail Listing.pdf"
                                            : "Generating PDF: " + pdf.string());
    must(driver.tick(1));
    must(driver.wait());
    ASSERT_TRUE(driver.finished());
    EXPECT_TRUE(made.ok()) << made.error().message;
    EXPECT_TRUE(readBytes(pdf).value().value_or("").starts_with("%PDF-"));
  }
}

}  // namespace
}  // namespace vlt::kits
