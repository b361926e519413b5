// The layout check: does every text of a report's pages read cleanly?
//
// A page on paper is judged at a glance, so a text that runs past its box,
// runs into its neighbour or lost part of itself is a fault of the report's
// layout, however well the figures add up. The check reads the pages as the
// renderers draw them (the page files of a run, never the PDF) and measures
// every text run with the fonts that print it. It finds:
//   past box   a text drawn wider than its own box;
//   overlap    two texts of the same band whose drawn extents touch or
//              overlap on the same line, so they read as one
//              ("Ivers on Fire Protec530000");
//   cut        a text the layout had to cut at its box's edge, or the last
//              line of a text box that lost the lines below it: the text
//              did not fit, so the report's author never chose to shorten it.
// Each finding names the report, the page, the band and the control (and the
// neighbour of an overlap), as the page file recorded them.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/report/page.h"
#include "platform/runtime/result.h"

namespace vlt::report {

struct LayoutFinding {
  enum class Kind { PastBox, Overlap, Cut };
  Kind kind = Kind::Cut;
  std::string report;
  int page = 0;
  std::string band;
  std::string control;
  std::string text;
  std::string neighbour;      // an overlap's other control
  std::string neighbourText;  // and its text
};

// What the check finds on one page; `report` names the report in the findings.
std::vector<LayoutFinding> checkPageLayout(const Page& page, const std::string& report);

// What it finds on every page of a run, in page order. A page file that
// cannot be read is an error: a check that skipped it would pass a report it
// never saw.
Result<std::vector<LayoutFinding>> checkLayout(std::span<const std::filesystem::path> pageFiles,
                                               const std::string& report);

// One line that says what is wrong and where, for a person to read.
std::string describe(const LayoutFinding& finding);

}  // namespace vlt::report
