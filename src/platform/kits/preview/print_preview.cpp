/*
 * Shows report pages as PNG pictures in a window and reports whether the user asked to print.
 * PRINTPREVIEW keeps the current page number and the zoom label; after an accepted control that
 * does not close the window it calls show, which asks PageCache for the matching picture and
 * refreshes the texts and buttons. The cache renders a page only when its page and zoom pair is
 * new. The request must stay alive throughout, as the cache refers to it and the extra buttons
 * write to its flags.
 */
#include "platform/kits/preview/print_preview.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "platform/report/page_file.h"
#include "platform/report/png_writer.h"
#include "platform/ui/window.h"

namespace vlt::kits {

namespace fs = std::filesystem;

namespace {

// One row of the zoom list. The text is both the label shown and the key by which the zoom is
// looked up later.
struct Zoom {
  const char* text;
  int percent;  // 0: fitted to the viewer
  int option;   // the zoom option that starts here
};

constexpr Zoom kZooms[] = {{"Whole Page", 0, kZoomWholePage}, {"Page Width", 0, kZoomPageWidth},
                           {"50%", 50, 0},                    {"75%", 75, 0},
                           {"100%", 100, 0},                  {"150%", 150, 0},
                           {"200%", 200, 0}};

// The percentage at which the page fills the viewer's width, or all of it.
int fitted(const report::Page& page, int option) {
  // The size at 100% gives the scale. A page of 850 x 1100 pixels fills the width at 1000 * 100 /
  // 850 = 117% and the height at 800 * 100 / 1100 = 72%; Whole Page takes the smaller, 72. The max
  // calls prevent a division by zero and a zoom of 0%.
  const report::Size at100 = report::pngSize(page, 100);
  const int byWidth = kViewerWidth * 100 / std::max(at100.width, 1);
  if (option == kZoomPageWidth) return std::max(byWidth, 1);
  return std::max(std::min(byWidth, kViewerHeight * 100 / std::max(at100.height, 1)), 1);
}

// A nonzero option is matched first. With none, the percentage picks the row, and 0 finds Whole
// Page, the first row holding 0. An unknown option falls through to the text of the given zoom, so
// 100 still gives "100%" and 120 gives "120%".
std::string firstZoom(int zoom, int option) {
  for (const Zoom& z : kZooms)
    if ((option != 0 && z.option == option) || (option == 0 && z.percent == zoom)) return z.text;
  return fmt::format("{}%", zoom);
}

// The pictures of the pages, each made when first shown at its zoom: moving
// back to a page already shown reads nothing.
class PageCache {
 public:
  explicit PageCache(const PreviewRequest& request) : request_(request) {}

  // The picture of page `index` (from 0) at `zoom`, or why there is none.
  Result<fs::path> picture(std::size_t index, const std::string& zoom) {
    // Only successes are kept, so a page that failed is read again the next time it is shown.
    if (auto known = pictures_.find({index, zoom}); known != pictures_.end()) return known->second;
    Result<report::Page> page = report::readPageFile(request_.pages[index]);
    if (!page) return page.error();
    const int percent = percentOf(*page, zoom);
    // Page 3 at 75% becomes preview-0003-75.png. A fitted zoom that comes to 75% as well writes
    // the same name with the same picture.
    fs::path file = request_.workFolder / fmt::format("preview-{:04}-{}.png", index + 1, percent);
    if (Result<void> written = report::writePng(*page, percent, file); !written) return written.error();
    pictures_.emplace(std::pair(index, zoom), file);
    return file;
  }

 private:
  static int percentOf(const report::Page& page, const std::string& zoom) {
    for (const Zoom& z : kZooms)
      if (zoom == z.text) return z.percent ? z.percent : fitted(page, z.option);
    // For a zoom outside the table; atoi stops at the percent sign, and the clamp limits the size
    // of the picture.
    return std::clamp(std::atoi(zoom.c_str()), 1, 400);  // "120%"
  }

  const PreviewRequest& request_;
  std::map<std::pair<std::size_t, std::string>, fs::path> pictures_;
};

}  // namespace

int PRINTPREVIEW(const PreviewRequest& request) {
  if (request.buttons.size() > 3) throw std::invalid_argument("the previewer has room for three extra buttons");
  for (const PreviewButton& extra : request.buttons)
    if (!extra.flag) throw std::invalid_argument("the previewer's button \"" + extra.tip + "\" has no flag");
  // Beyond this point there is at least one page, which count - 1 and the first show rely on.
  if (request.pages.empty()) return 0;

  PageCache cache(request);
  std::size_t current = 0;
  const std::size_t count = request.pages.size();
  std::string zoom = firstZoom(request.zoom, request.zoomOption);

  ui::Window window(request.title.empty() ? "Print Preview" : "Print Preview - " + request.title);
  ui::Image& picture = window.image("").setUse("?Page");
  ui::Display& problem = window.string("").setUse("?Problem");
  ui::Display& pageOf = window.string("").setUse("?PageOf");
  std::vector<ui::Choice> zooms;
  for (const Zoom& z : kZooms) zooms.emplace_back(z.text);
  // A starting zoom outside the table gets its own entry, so the list can show it as chosen.
  if (std::none_of(std::begin(kZooms), std::end(kZooms), [&](const Zoom& z) { return zoom == z.text; }))
    zooms.emplace_back(zoom);
  window.dropList(zoom, std::move(zooms)).setUse("?Zoom");
  ui::Button& first = window.button("&First").addKey(ui::keys::Home);
  ui::Button& previous = window.button("&Previous").addKey(ui::keys::PgUp);
  ui::Button& next = window.button("&Next").addKey(ui::keys::PgDn);
  ui::Button& last = window.button("&Last").addKey(ui::keys::End);
  ui::Button& print = window.button("&Print");
  // Pairs each extra button with its flag, so a press is recognised by the address of the control.
  std::vector<std::pair<ui::Button*, std::uint8_t*>> extras;
  for (const PreviewButton& extra : request.buttons)
    extras.emplace_back(&window.button(extra.tip).setIcon(extra.icon).setTip(extra.tip), extra.flag);
  ui::Button& close = window.button("&Close").setDefault();

  auto show = [&] {
    pageOf.setText(fmt::format("Page {} of {}", current + 1, count));
    Result<fs::path> shown = cache.picture(current, zoom);
    // A page without a picture clears the image, so the previous page does not stay visible beside
    // the error.
    picture.setFile(shown ? shown->string() : std::string());
    problem.setText(shown ? std::string() : shown.error().message);
    problem.hide(shown.ok());
    first.disable(current == 0);
    previous.disable(current == 0);
    next.disable(current + 1 == count);
    last.disable(current + 1 == count);
  };
  show();

  int printed = 0;
  while (auto event = window.accept()) {
    if (!event->is(ui::EventKind::Accepted)) continue;
    const ui::Control* pressed = event->control;
    auto extra = std::find_if(extras.begin(), extras.end(), [&](const auto& e) { return e.first == pressed; });
    if (extra != extras.end()) {
      *extra->second = 1;
      window.close();
      continue;
    }
    if (pressed == &print || pressed == &close) {
      printed = pressed == &print ? 1 : 0;
      window.close();
      continue;
    }
    if (pressed == &first) current = 0;
    // The bounds are checked here too, not just by disabling the buttons.
    if (pressed == &previous && current > 0) --current;
    if (pressed == &next && current + 1 < count) ++current;
    if (pressed == &last) current = count - 1;
    // Zoom changes arrive as accepted events as well; they match no button, and the page is drawn
    // again at the new zoom.
    show();  // also after a new zoom
  }
  return printed;
}

void HANDLECOPIES(std::vector<fs::path>& pages, int copies) {
  // Taken before the list grows, so each round adds the original pages once: two pages and three
  // copies give six entries. With copies at 1 or less the list is unchanged.
  const std::size_t one = pages.size();
  for (int copy = 2; copy <= copies; ++copy)
    for (std::size_t i = 0; i < one; ++i) pages.push_back(pages[i]);
}

}  // namespace vlt::kits
