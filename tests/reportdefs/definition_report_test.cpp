// Landscape fitting of the saved-definition reports' frame: every band the
// report holds, page bands included, spreads by its family's factor.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/report/report.h"
#include "reportdefs/definition_report.h"

namespace vltjc::testing {
namespace {

using vlt::report::Band;
using vlt::report::Control;
using vlt::report::Rect;

// A 7500-wide rule at 0 and a 10-wide tick at 3000, after fitting.
struct FitCase {
  const char* family;
  int factor;
  // Detail listings grow by 1.2: 7500 becomes 9000 and 3000 becomes 3600. The analyses grow by
  // just under four thirds, hence 9999 and 3999 instead of 10000 and 4000.
  int ruleWidth, tickX;
};

TEST(DefinitionReportFrame, FitLandscapeStretchesEveryBandByTheFamilysFactor) {
  const FitCase cases[] = {
      {"analyses", kAnalysisFrame.landscapeFactor, 9999, 3999},
      {"detail listings", kDetailListingFrame.landscapeFactor, 9000, 3600},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.family);
    vlt::report::Report report(vlt::report::ReportSetup{}, std::filesystem::temp_directory_path());
    for (const char* name : {"HEADER", "DETAIL", "FOOTER"}) {
      Band band(name, 100);
      band.add(Control::line("rule", {0, 5, 7500, 0}));
      band.add(Control::line("tick", {3000, 5, 10, 0}));
      // Page bands go in through their own setters and not through addBand, so the loop covers
      // both page bands and an ordinary one; report.band(name) later finds each of them by name.
      if (std::string_view(name) == "HEADER")
        report.setPageHeader(std::move(band));
      else if (std::string_view(name) == "FOOTER")
        report.setPageFooter(std::move(band));
      else
        report.addBand(std::move(band));
    }
    fitLandscape(report, c.factor);
    EXPECT_EQ(report.setup().orientation, vlt::report::Orientation::Landscape);
    for (const char* name : {"HEADER", "DETAIL", "FOOTER"}) {
      SCOPED_TRACE(name);
      const Rect rule = report.band(name)["rule"].rect;
      const Rect tick = report.band(name)["tick"].rect;
      EXPECT_EQ(rule.x, 0);
      EXPECT_EQ(rule.width, c.ruleWidth);
      EXPECT_EQ(tick.x, c.tickX);
      // The tick moves but keeps its 10 units, where scaling by 1.2 would give 12. Its y of 5
      // stays too, as the stretch is horizontal only.
      EXPECT_EQ(tick.width, 10);
      EXPECT_EQ(tick.y, 5);
    }
  }
}

}  // namespace
}  // namespace vltjc::testing
