// The title a report prints at the head of its pages, as its previewer and
// print job are named by it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/report/report.h"

namespace vlt::report {
namespace {

// Together the cases fix what counts as the title: its name may be title or REPORTTITLE, in either
// case of letters or behind a part's prefix, the page header goes before the page form, and body
// bands are not looked at.
TEST(PrintedTitle, IsThePageHeadersTitleControlAsItShowsNow) {
  // Captured by reference and changed after the field has been added, so that case passes only if
  // the field is evaluated when printedTitle is called, not when the band is built.
  std::string shown = "Job Listing";
  struct Case {
    const char* what;
    std::function<void(Report&)> build;
    std::string title;
  };
  // A control must carry the name itself: subtitle only ends in it and is passed over. With p0 and
  // p1 both present, the first one added gives the title. When nothing matches, the answer is
  // empty and does not fall back on the setup's title.
  const Case cases[] = {
      {"a caption named title",
       [](Report& r) {
         Band header("header", 500);
         header.add(Control::text("company", {0, 0, 1000, 200}, "Acme Builders"));
         header.add(Control::text("title", {0, 200, 1000, 200}, "Cost vs Budget Job Cost Analysis"));
         r.setPageHeader(std::move(header));
       },
       "Cost vs Budget Job Cost Analysis"},
      {"a field named REPORTTITLE, read when asked",
       [&shown](Report& r) {
         Band header("header", 500);
         header.add(Control::field("REPORTTITLE", {0, 0, 1000, 200}, [&shown] { return Value(shown); }));
         r.setPageHeader(std::move(header));
         shown = "Daily Cost Listing";
       },
       "Daily Cost Listing"},
      {"the first part's title of a page of parts",
       [](Report& r) {
         Band header("header", 500);
         header.add(Control::text("p0.title", {0, 0, 1000, 200}, "Financial Status"));
         header.add(Control::text("p1.title", {0, 200, 1000, 200}, "Second Part"));
         r.setPageHeader(std::move(header));
       },
       "Financial Status"},
      {"the page form's, when the header has none",
       [](Report& r) {
         Band header("header", 500);
         header.add(Control::text("subtitle", {0, 0, 1000, 200}, "not the title"));
         r.setPageHeader(std::move(header));
         Band form("form", 500);
         form.add(Control::text("Title", {0, 0, 1000, 200}, "Change Order"));
         r.setPageForm(std::move(form));
       },
       "Change Order"},
      {"none: a title in a body band does not count",
       [](Report& r) { r.addBand(Band("detail", 200)).add(Control::text("title", {0, 0, 1000, 200}, "Job Notes")); },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReportSetup setup;
    setup.title = "PrintSomething";  // the print job's title is not what the pages print
    // Each case gets a report of its own, so no band is carried over from the case before.
    Report report(setup, ::testing::TempDir());
    c.build(report);
    EXPECT_EQ(report.printedTitle(), c.title);
  }
}

}  // namespace
}  // namespace vlt::report
