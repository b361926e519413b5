#include "platform/report/text_meter.h"

#include <unordered_map>

#include <glib.h>

#include "platform/report/font_engine.h"

namespace vlt::report {

using detail::FontEngine;

namespace {

std::string validUtf8(std::string_view text) {
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return std::string(text);
  gchar* made = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string out(made);
  g_free(made);
  return out;
}

// Paragraphs of a text box: one "\n" per line break whatever the file used,
// other control characters as blanks.
std::string paragraphs(std::string_view text) {
  std::string out = validUtf8(text);
  std::string result;
  result.reserve(out.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c == '\r') {
      result += '\n';
      if (i + 1 < out.size() && out[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      result += '\n';
    } else {
      result += (c < 0x20 || c == 0x7F) ? ' ' : out[i];
    }
  }
  return result;
}

void dropTrailingBlanks(std::string& text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
}

// Texts broken into lines lately, by font, width and text: a listing prints
// the same long description on many of its lines, and breaking a paragraph
// takes pango a whole layout. Bounded: when full, it starts again empty.
class WrappedTexts {
 public:
  // What the lines of `text` depend on: the font's face, size, weight and
  // style (colour and underline break no line) and the width in pango units.
  static std::string keyOf(const Font& font, int limit, std::string_view text) {
    const std::string_view face = familyName(font.face);
    const int numbers[] = {font.size, font.weight, font.italic ? 1 : 0, limit, static_cast<int>(face.size())};
    std::string key(reinterpret_cast<const char*>(numbers), sizeof numbers);
    key += face;
    key += text;
    return key;
  }
  const std::vector<std::string>* find(const std::string& key) const {
    auto found = texts_.find(key);
    return found == texts_.end() ? nullptr : &found->second;
  }
  void keep(std::string key, std::vector<std::string> lines) {
    if (texts_.size() >= kMostTexts) texts_.clear();
    texts_.emplace(std::move(key), std::move(lines));
  }

 private:
  static constexpr std::size_t kMostTexts = 4096;
  std::unordered_map<std::string, std::vector<std::string>> texts_;
};

// Each thread lays out with its own font engine, and keeps its own texts.
thread_local WrappedTexts wrappedTexts;

int widthUnits(const Font& font, std::string_view line, detail::ShapeCache::Keep keep = detail::ShapeCache::Keep::Yes) {
  return FontEngine::local().shape(font, line, keep).width;
}

}  // namespace

bool printableAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
  return true;
}

namespace {

std::string blankControls(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return text;
}

}  // namespace

std::string singleLine(std::string_view text) { return blankControls(validUtf8(text)); }

std::string singleLineOf(std::string&& text) {
  if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return singleLine(std::string_view(text));
  return blankControls(std::move(text));
}

int textWidth(const Font& font, std::string_view text) {
  return detail::unitsToMils(widthUnits(font, singleLine(text)));
}

Extent textExtent(const Font& font, std::string_view line, std::size_t index) {
  FontEngine::Shaped shaped = FontEngine::local().shape(font, line);
  int offset = shaped.width;
  if (index < line.size())
    pango_glyph_string_index_to_x(shaped.glyphs, const_cast<char*>(line.data()), static_cast<int>(line.size()),
                                  shaped.analysis, static_cast<int>(index), FALSE, &offset);
  return {detail::unitsToMils(shaped.width), detail::unitsToMils(offset)};
}

int lineHeight(const Font& font) { return detail::unitsToMils(FontEngine::local().metrics(font).height); }

std::string fitText(const Font& font, std::string_view text, int width) {
  std::string line = singleLine(text);
  int limit = detail::unitsWithin(width);
  if (widthUnits(font, line) <= limit) return line;

  // The longest start that fits, by halving over character boundaries.
  std::vector<std::size_t> ends;  // byte length of the first 1, 2, ... characters
  for (const char* at = line.c_str(); *at; at = g_utf8_next_char(at))
    ends.push_back(static_cast<std::size_t>(g_utf8_next_char(at) - line.c_str()));
  std::size_t fits = 0, tooWide = ends.size();  // counts of characters
  while (tooWide - fits > 1) {
    std::size_t middle = (fits + tooWide) / 2;
    // A prefix tried is seldom printed: it is not kept among the shaped lines.
    if (widthUnits(font, std::string_view(line).substr(0, ends[middle - 1]), detail::ShapeCache::Keep::No) <= limit)
      fits = middle;
    else
      tooWide = middle;
  }
  line.resize(fits ? ends[fits - 1] : 0);
  dropTrailingBlanks(line);
  return line;
}

std::optional<Font> fontToFit(const Font& font, std::string_view text, int width) {
  std::string line = singleLine(text);
  int limit = detail::unitsWithin(width);
  auto fits = [&](const Font& tried) { return widthUnits(tried, line) <= limit; };
  if (fits(font)) return font;
  Font tried = font;
  // Narrow letters keep the line's height, so they are tried before a
  // smaller size.
  if (familyName(font.face) == familyName("Arial")) {
    tried.face = familyFor("Arial Narrow");
    if (fits(tried)) return tried;
  }
  for (tried.size = font.size - 1; tried.size >= kSmallestFitSize; --tried.size)
    if (fits(tried)) return tried;
  return std::nullopt;
}

std::vector<std::string> wrapText(const Font& font, std::string_view text, int width) {
  std::string all = paragraphs(text);
  std::vector<std::string> lines;
  if (all.empty()) return lines;
  const int limit = std::max(detail::unitsWithin(width), 1);
  // Most boxes hold a short line: printable ASCII is one item to pango,
  // shaped as shape() shapes it, and a line narrower than the box is not
  // broken, so the paragraph layout is needed only for the others.
  if (printableAscii(all) && widthUnits(font, all) < limit) {
    dropTrailingBlanks(all);
    if (!all.empty()) lines.push_back(std::move(all));
    return lines;
  }
  std::string key = WrappedTexts::keyOf(font, limit, all);
  if (const std::vector<std::string>* found = wrappedTexts.find(key)) return *found;
  PangoLayout* layout = FontEngine::local().layout(font, all);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_width(layout, limit);
  for (GSList* item = pango_layout_get_lines_readonly(layout); item; item = item->next) {
    auto* line = static_cast<PangoLayoutLine*>(item->data);
    std::string piece = all.substr(static_cast<std::size_t>(line->start_index), static_cast<std::size_t>(line->length));
    dropTrailingBlanks(piece);
    lines.push_back(std::move(piece));
  }
  // A text ending in a line break has no further line worth printing.
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  wrappedTexts.keep(std::move(key), lines);
  return lines;
}

}  // namespace vlt::report
