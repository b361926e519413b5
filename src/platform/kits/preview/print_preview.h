// The report previewer: a window that shows a report's pages before they are
// printed.
//
// PRINTPREVIEW opens the window on the first page of the page list: the
// page's picture ("?Page", a PNG file), "Page n of m" ("?PageOf"), a zoom
// list ("?Zoom": "Whole Page", "Page Width" and fixed percentages), buttons
// to go to the first, previous, next and last page (also Home, PgUp, PgDn
// and End), "&Print", "&Close" and up to three extra buttons. A page's
// picture is rendered when the page is first shown at a zoom, into the work
// folder (the report run's private folder), never all pages up front; a page
// that cannot be read shows its error in "?Problem" instead.
//
// Each extra button shows its icon and tip (its tip is also its caption) and
// is bound to a flag: pressing it sets the flag to 1 and closes the previewer,
// for the caller acts on the flags once it returns (e-mail, PDF, export).
// "&Print" closes the previewer and answers 1, asking the caller to print;
// closing it any other way answers 0. The previewer itself prints nothing.
//
// The zoom option picks the first zoom: 16 fits the page's width to the
// viewer, 8 the whole page; any other value leaves the zoom given. The
// viewer's area is a fixed number of pixels, so the fitted zoom depends only
// on the page.
//
// HANDLECOPIES makes a page list print as several copies: the list repeated,
// collated (1, 2, 3, 1, 2, 3).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vlt::kits {

struct PreviewButton {
  std::string icon;
  std::string tip;
  std::uint8_t* flag = nullptr;
};

struct PreviewRequest {
  std::vector<std::filesystem::path> pages;
  std::filesystem::path workFolder;
  std::string title;  // the report's; the window's caption follows "Print Preview"
  int zoom = 100;
  int zoomOption = 0;
  std::vector<PreviewButton> buttons;  // at most three
};

inline constexpr int kZoomPageWidth = 16;
inline constexpr int kZoomWholePage = 8;
// The viewer's area, in pixels, that the fitting zooms fill.
inline constexpr int kViewerWidth = 1000;
inline constexpr int kViewerHeight = 800;

// 1 when the user asked to print; more than three buttons, or a button
// without a flag, is a programmer error and throws std::invalid_argument.
int PRINTPREVIEW(const PreviewRequest& request);

void HANDLECOPIES(std::vector<std::filesystem::path>& pages, int copies);

}  // namespace vlt::kits
