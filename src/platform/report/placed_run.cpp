#include "platform/report/placed_run.h"

#include "platform/report/text_meter.h"

namespace vlt::report::detail {

PlacedRun placeRun(const Page& page, const TextRun& run, std::string& cleaned) {
  PlacedRun placed;
  placed.font = &page.fonts[static_cast<std::size_t>(run.font)];
  FontEngine& engine = FontEngine::local();
  placed.metrics = &engine.metrics(*placed.font);
  // Pages may come from files: what reaches the shaper is one valid line.
  // Most texts are printable ASCII, already the one valid line it takes.
  placed.line = run.text;
  if (!printableAscii(placed.line)) placed.line = cleaned = singleLine(placed.line);
  // Pages are drawn after the whole run is laid out: a line shaped again
  // here takes no room from the lines kept for the pages still to draw.
  placed.shaped = engine.shape(*placed.font, placed.line, ShapeCache::Keep::IfRoom);
  placed.width = static_cast<double>(placed.shaped.width) / PANGO_SCALE;
  const double room = toPoints(run.width) - placed.width;
  placed.x = toPoints(run.x);
  if (run.align == Align::Right)
    placed.x += room;
  else if (run.align == Align::Center)
    placed.x += room / 2;
  placed.baseline = toPoints(run.y) + static_cast<double>(placed.metrics->baseline) / PANGO_SCALE;
  return placed;
}

}  // namespace vlt::report::detail
