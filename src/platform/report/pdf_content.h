// A page's content as our PDF writer puts it in the file: the drawing
// operators of its display list, compressed, naming its fonts /F0, /F1, …
// and its pictures /I0, /I1, … in the order the page first uses them.
//
// A page is turned into content on its own, by whichever thread takes it
// (each with its own font engine), and always into the same bytes; the
// document then numbers the fonts and pictures the names stand for. Texts
// are placed glyph by glyph where the layout measured them, so the PDF
// shows what the preview draws from the same page. Only the report
// engine's own sources include this header.
#pragma once

#include <string>
#include <vector>

#include "platform/report/page.h"
#include "platform/report/pdf_fonts.h"
#include "platform/runtime/result.h"

namespace vlt::report::detail {

// A report of fewer pages draws them on the thread that writes its PDF:
// threads would cost it more than they save.
inline constexpr int kPagesDrawnAlone = 16;

struct PageContent {
  Size size;           // the sheet, thousandths of an inch
  std::string stream;  // the content stream object's body
  std::vector<FaceUse> faces;        // /F0, /F1, …
  std::vector<std::string> images;   // /I0, /I1, …: PNG files
};

Result<PageContent> pageContent(const Page& page);

}  // namespace vlt::report::detail
