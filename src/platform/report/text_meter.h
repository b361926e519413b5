// Measuring report text, in thousandths of an inch.
//
// Everything the layout decides about text (does it fit its control, where do
// the lines of a text box break, how tall is a line) is measured here, with
// the same fonts and settings the renderers draw with, so a page prints as it
// was laid out, on every machine.
//
// Single-line measures read line breaks and tabs as blanks; invalid UTF-8 is
// replaced, never passed on.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/font.h"

namespace vlt::report {

int textWidth(const Font& font, std::string_view text);

// One measure of a line that singleLine has prepared: its width, and where
// the character at byte `index` starts (the width when `index` is at or past
// the end), as a decimal point's position.
struct Extent {
  int width = 0;
  int offset = 0;
};
Extent textExtent(const Font& font, std::string_view line, std::size_t index);
// The height of one line of text in `font`.
int lineHeight(const Font& font);
// The longest start of `text` that fits `width`: text too wide for its control
// is cut at a character boundary, never spilled.
std::string fitText(const Font& font, std::string_view text, int width);
// The font that prints `text` whole within `width`: `font` itself when it
// fits; else the first that fits of its narrow twin (a sans face only) and
// then smaller sizes, a point at a time, down to kSmallestFitSize. Empty
// when even the smallest is too wide: the text must then be cut.
inline constexpr int kSmallestFitSize = 6;
std::optional<Font> fontToFit(const Font& font, std::string_view text, int width);
// `text` broken into lines that fit `width`: at blanks where possible, inside a
// word that is wider than the whole line, and at every line break of the text
// itself. Trailing blanks of a line are dropped.
std::vector<std::string> wrapText(const Font& font, std::string_view text, int width);

// `text` as one line: valid UTF-8, control characters read as blanks.
std::string singleLine(std::string_view text);
std::string singleLineOf(std::string&& text);  // the same, made in place
// Whether `text` is printable ASCII only, already a line as singleLine makes it.
bool printableAscii(std::string_view text);

}  // namespace vlt::report
