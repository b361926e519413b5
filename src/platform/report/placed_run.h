// Where a page's text run is drawn: its line shaped in its font and placed
// in its box as its alignment says. The preview and the PDF both place runs
// this way, so they show each text at the same spot. Only the report
// engine's own sources include this header.
#pragma once

#include <string>
#include <string_view>

#include "platform/report/font_engine.h"
#include "platform/report/page.h"

namespace vlt::report::detail {

struct PlacedRun {
  const Font* font = nullptr;
  std::string_view line;            // what was shaped
  FontEngine::Shaped shaped;        // valid until the engine shapes again
  const FontEngine::Metrics* metrics = nullptr;
  double x = 0, baseline = 0;       // points from the sheet's top-left corner
  double width = 0;                 // points
};

// `run`'s font must be one of the page's; `cleaned` holds the line when the
// run's text needed cleaning, so it must outlive the result.
PlacedRun placeRun(const Page& page, const TextRun& run, std::string& cleaned);

}  // namespace vlt::report::detail
