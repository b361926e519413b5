// The bands of the blended job summary: landscape, Arial Narrow, a body 10
// inches wide at half an inch from the left edge; positions are thousandths
// of an inch from the left of the body.
//
// The page header names the company, the title "Job Summary Blended Report",
// the run's date and time, and the columns: the title area, "Contract",
// "Open Retainage", the six cost types (the burden column under the company's
// own caption), "Total Cost", "Gross Profit", "% GP". A job prints five kinds
// of line over these columns:
//   ORIGINALBUDGET  the job's title, original contract, budgets and GP;
//   CHANGEORDER     one change order, a little indented;
//   JOBTOTALS       "Total:" the current contract and budgets, under a rule;
//   ACTUAL          "Actual:" billed, open retainage, costs and actual GP;
//   BALANCE         "Balance to Finish:" under a rule: what is left;
// and SPACE, one blank line. The footer is the family's (description lines 1
// to 12 in three columns, "Page:", the footer message).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/report/color.h"
#include "platform/report/report.h"
#include "reports/wip/blended_figures.h"
#include "reports/wip/wip_frame.h"

namespace vltjc {

inline constexpr std::string_view kBlendedTitle = "Job Summary Blended Report";

// What the bands in print read.
struct BlendedLineView {
  std::string title;  // of the ORIGINALBUDGET line
  const BlendedFigures* figures = nullptr;
  const BlendedChangeOrder* order = nullptr;
  std::string burdenCaption;
};

vlt::report::ReportSetup blendedReportSetup();
void addBlendedBands(vlt::report::Report& report, const WipRunState& state, const BlendedLineView& view);
// Prints a band with the bar fill given; `titleColor` only on the
// ORIGINALBUDGET band's title (empty: the layout's own colour).
void printBlendedBand(vlt::report::Report& report, std::string_view band, std::optional<vlt::report::Rgb> fill,
                      std::optional<vlt::report::Rgb> titleColor = std::nullopt);

}  // namespace vltjc
