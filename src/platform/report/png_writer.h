// A page as a PNG image: the previewer's picture of a page.
//
// At zoom 100 the image has the sheet's size on a screen of 96 pixels per
// inch (a letter page is 816 x 1056 pixels); other zooms scale it. The page
// is drawn on white by the same drawing code as the PDF.
#pragma once

#include <filesystem>
#include <string>

#include "platform/report/page.h"
#include "platform/runtime/result.h"

namespace vlt::report {

inline constexpr int kScreenDpi = 96;

// The image's size in pixels.
Size pngSize(const Page& page, int zoomPercent);
// The PNG file's bytes.
Result<std::string> renderPng(const Page& page, int zoomPercent);
Result<void> writePng(const Page& page, int zoomPercent, const std::filesystem::path& file);

}  // namespace vlt::report
