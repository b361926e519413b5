// A printed page as a display list: what the previewer shows, the PDF holds
// and the printer prints, all drawn from this one description.
//
// Positions and sizes are thousandths of an inch from the sheet's top-left
// corner. Items are drawn in order, so earlier items lie beneath later ones
// (the page form first). Text runs are single lines whose text already fits
// their box; the renderer only aligns them (left, centre or right) within the
// box, measuring with the same fonts the layout measured with. Fonts are held
// once per page and runs refer to them by index; a font's face is the
// Liberation family that prints it.
//
// A run names the band and the control that printed it, and is marked cut
// when its control's text was too wide for the box and the layout cut it at
// the box's edge: a layout check can then say which control of which band
// lost text. Page files written before these were kept read as runs of no
// band, no control and nothing cut.
//
// A run marked pending still holds the "{pages}" token of a page count that
// is not known yet; the report resolves it when it ends.
//
// pageJson gives a stable dump (compact JSON, keys sorted, integers only)
// that page files store and tests compare; parsePage reads one back and
// refuses anything malformed rather than drawing half a page.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/report/color.h"
#include "platform/report/font.h"
#include "platform/report/paper.h"
#include "platform/runtime/result.h"

namespace vlt::report {

enum class Align { Left, Center, Right, Decimal };

struct TextRun {
  std::string text;
  int font = 0;  // index into Page::fonts
  int x = 0, y = 0, width = 0, height = 0;
  Align align = Align::Left;  // never Decimal on a page: the layout resolves it
  bool pending = false;
  std::string band;     // the band that printed the run (empty: unknown)
  std::string control;  // the control that printed it (empty: unknown)
  bool cut = false;     // the layout cut the control's text at the box's edge
};

struct LineItem {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int thickness = 10;
  Rgb color = colors::Black;
};

struct BoxItem {
  int x = 0, y = 0, width = 0, height = 0;
  std::optional<Rgb> border = colors::Black;
  int thickness = 10;
  std::optional<Rgb> fill;
};

struct ImageItem {
  std::string file;  // a PNG file
  int x = 0, y = 0, width = 0, height = 0;
};

using Item = std::variant<TextRun, LineItem, BoxItem, ImageItem>;

struct Page {
  int number = 0;
  Size size;  // as printed (landscape already swapped)
  Orientation orientation = Orientation::Portrait;
  std::vector<Font> fonts;
  std::vector<Item> items;
};

// The index of `font` in `fonts`, adding it when it is new.
int fontIndex(std::vector<Font>& fonts, const Font& font);

std::string pageJson(const Page& page);
Result<Page> parsePage(std::string_view json);

// How a pending run's text stands in pageJson's output, and how the same
// run stands once its text is final: a finished report rewrites its pending
// runs in the page files it wrote, without reading whole pages back.
std::string pendingTextJson(std::string_view text);
std::string finalTextJson(std::string_view text);

}  // namespace vlt::report
