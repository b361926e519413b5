/*
 * Turns a report form's JSON text into a checked Layout and a Layout back into JSON. readLayout
 * parses the text and hands the tree to LayoutReader, which walks from the root through bands to
 * items and stops at the first problem by throwing Malformed; readLayout catches that and returns
 * an Error instead. writeLayout goes the other way without checking the values, so one out of
 * range comes to light when its text is read again. Both directions share the name tables, which
 * keeps the words they accept and write the same.
 */
#include "platform/kits/report_builder/layout.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/runtime/text.h"

namespace vlt::report_builder {

namespace {

using nlohmann::json;

// These words are what the file holds, so changing one makes files written with the old word
// unreadable. Row order matters twice: an error lists the accepted words in it, and nameOf falls
// back to the first row.
constexpr std::array<std::pair<BandKind, std::string_view>, 6> kBandNames{{
    {BandKind::PageHeader, "pageHeader"}, {BandKind::GroupHeader, "groupHeader"}, {BandKind::Detail, "detail"},
    {BandKind::GroupFooter, "groupFooter"}, {BandKind::Summary, "summary"}, {BandKind::PageFooter, "pageFooter"},
}};
// A new kind needs its row and a higher count here; until then the reader refuses its word.
constexpr std::array<std::pair<ItemKind, std::string_view>, 5> kItemNames{{
    {ItemKind::Text, "text"}, {ItemKind::Field, "field"}, {ItemKind::Expression, "expression"},
    {ItemKind::Line, "line"}, {ItemKind::Box, "box"},
}};
constexpr std::array<std::pair<Paper, std::string_view>, 3> kPaperNames{{
    {Paper::Letter, "letter"}, {Paper::Legal, "legal"}, {Paper::A4, "a4"}}};
constexpr std::array<std::pair<Orientation, std::string_view>, 2> kOrientationNames{{
    {Orientation::Portrait, "portrait"}, {Orientation::Landscape, "landscape"}}};
constexpr std::array<std::pair<Align, std::string_view>, 3> kAlignNames{{
    {Align::Left, "left"}, {Align::Center, "center"}, {Align::Right, "right"}}};
constexpr std::array<std::pair<Total, std::string_view>, 3> kTotalNames{{
    {Total::None, "none"}, {Total::Sum, "sum"}, {Total::Count, "count"}}};

template <class E, std::size_t N>
std::string_view nameOf(const std::array<std::pair<E, std::string_view>, N>& names, E value) {
  for (const auto& [v, name] : names)
    if (v == value) return name;
  // Reached for a value that has no row; a BandKind without one would be written as "pageHeader".
  return names[0].second;
}

// The first problem found, with its place in the file.
struct Malformed {
  std::string message;
};

// Keeps no data between calls. The place handed down grows on the way, from "" to "bands[2]" to
// "bands[2].items[0]", so that an error can name its spot. The helpers test that a key is there
// before they index, because indexing a const JSON object with a missing key is undefined.
class LayoutReader {
 public:
  Layout read(const json& root) {
    Layout layout;
    object(root, "");
    only(root, "", {"format", "type", "name", "filter", "order", "copies", "paper", "orientation", "margins",
                    "bands"});
    // The bounds admit 1 alone, so a file with format 2 is refused by the range test. A new format
    // number has to change these bounds together with kLayoutFormat.
    if (whole(root, "", "format", 1, 1, true) != kLayoutFormat) fail("format", "unknown format");
    layout.type = text(root, "", "type", kMaxReportTypeLength, true);
    layout.name = text(root, "", "name", kMaxReportNameLength, false);
    layout.filter = text(root, "", "filter", kMaxFilterLength, false);
    layout.order = text(root, "", "order", kMaxFilterLength, false);
    layout.copies = whole(root, "", "copies", 1, kMaxCopies, false, 1);
    layout.paper = choice(root, "", "paper", kPaperNames, Paper::Letter);
    layout.orientation = choice(root, "", "orientation", kOrientationNames, Orientation::Portrait);
    // Without margins the Layout keeps its defaults of 500 a side; once the entry is there, all
    // four sides must be given.
    if (root.contains("margins")) {
      const json& m = root["margins"];
      object(m, "margins");
      only(m, "margins", {"left", "top", "right", "bottom"});
      layout.margins = Margins{whole(m, "margins", "left", 0, kMaxMeasure, true),
                               whole(m, "margins", "top", 0, kMaxMeasure, true),
                               whole(m, "margins", "right", 0, kMaxMeasure, true),
                               whole(m, "margins", "bottom", 0, kMaxMeasure, true)};
    }
    if (root.contains("bands")) {
      const json& bands = root["bands"];
      if (!bands.is_array()) fail("bands", "must be a list");
      for (std::size_t i = 0; i < bands.size(); ++i) layout.bands.push_back(band(bands[i], "bands[" + std::to_string(i) + "]"));
    }
    return layout;
  }

 private:
  [[noreturn]] static void fail(const std::string& place, const std::string& what) {
    // Throwing leaves from any depth at once, so a partly filled Layout is never returned.
    throw Malformed{place + ": " + what};
  }
  static std::string at(const std::string& place, const char* key) { return place.empty() ? key : place + "." + key; }
  // Comes before any lookup in a value, since the lookups that follow need an object.
  static void object(const json& value, const std::string& place) {
    if (!value.is_object()) fail(place.empty() ? "the file" : place, "must be an object");
  }
  // Refusing unknown entries turns a misspelled optional one, say "copys", into an error instead
  // of a silent default. An entry newly looked up in read, band or item must join its list too, or
  // files holding it are refused.
  static void only(const json& value, const std::string& place, std::initializer_list<const char*> keys) {
    for (const auto& entry : value.items()) {
      const std::string& key = entry.key();
      if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; }))
        fail(place.empty() ? "the file" : place,
             isValidUtf8(key) ? "unknown entry \"" + key + "\"" : std::string("unknown entry"));
    }
  }
  // Required means present, not filled: an empty text passes, so callers that need words test for
  // blank themselves.
  static std::string text(const json& value, const std::string& place, const char* key, std::size_t most,
                          bool required) {
    if (!value.contains(key)) {
      if (required) fail(at(place, key), "is missing");
      return {};
    }
    const json& v = value[key];
    if (!v.is_string()) fail(at(place, key), "must be a text");
    std::string s = v.get<std::string>();
    if (characterCount(s) > most) fail(at(place, key), "is longer than " + std::to_string(most) + " characters");
    return s;
  }
  // The range is inclusive and is not applied to the fallback, which must itself be a fitting
  // value.
  static int whole(const json& value, const std::string& place, const char* key, int least, int most, bool required,
                   int fallback = 0) {
    if (!value.contains(key)) {
      if (required) fail(at(place, key), "is missing");
      return fallback;
    }
    const json& v = value[key];
    // A number written as 3.0 is a floating value to the parser and is refused here, even though
    // it has no fraction.
    if (!v.is_number_integer()) fail(at(place, key), "must be a whole number");
    // A large unsigned number could turn negative as a long long: 18446744073709551615 would
    // become -1 and be judged as that. Cutting it to 1000000000 keeps it positive and still above
    // the limits used here, so the range test refuses it.
    const long long n = v.is_number_unsigned() && v.get<unsigned long long>() > 1000000000ULL
                            ? 1000000000LL
                            : v.get<long long>();
    if (n < least || n > most)
      fail(at(place, key), "must be from " + std::to_string(least) + " to " + std::to_string(most));
    return static_cast<int>(n);
  }
  static bool flag(const json& value, const std::string& place, const char* key) {
    if (!value.contains(key)) return false;
    if (!value[key].is_boolean()) fail(at(place, key), "must be true or false");
    return value[key].get<bool>();
  }
  // An absent entry gives the fallback, but a present one must match a name exactly, capitals
  // included; a wrong word never falls back.
  template <class E, std::size_t N>
  static E choice(const json& value, const std::string& place, const char* key,
                  const std::array<std::pair<E, std::string_view>, N>& names, E fallback) {
    if (!value.contains(key)) return fallback;
    const json& v = value[key];
    if (v.is_string()) {
      const std::string s = v.get<std::string>();
      for (const auto& [e, name] : names)
        if (s == name) return e;
    }
    // A value that is not a text ends here as well, with the same message, such as "must be one of
    // left, center, right". No return follows because fail does not come back.
    std::string wanted;
    for (const auto& [e, name] : names) wanted += (wanted.empty() ? "" : ", ") + std::string(name);
    fail(at(place, key), "must be one of " + wanted);
  }

  Band band(const json& value, const std::string& place) {
    object(value, place);
    only(value, place, {"kind", "key", "height", "items"});
    Band band;
    // Tested here because choice would quietly take a missing kind for the fallback, Detail.
    if (!value.contains("kind")) fail(at(place, "kind"), "is missing");
    band.kind = choice(value, place, "kind", kBandNames, BandKind::Detail);
    // The kind has to be read first, as it decides whether a key is required. A group band needs
    // one that is not blank; another band may carry an empty key but not a filled one.
    band.key = text(value, place, "key", kMaxFilterLength, isGroupBand(band.kind));
    if (!isGroupBand(band.kind) && !band.key.empty()) fail(at(place, "key"), "belongs to group bands only");
    if (isGroupBand(band.kind) && trimmed(band.key).empty()) fail(at(place, "key"), "is blank");
    band.height = whole(value, place, "height", 0, kMaxMeasure, true);
    if (value.contains("items")) {
      const json& items = value["items"];
      if (!items.is_array()) fail(at(place, "items"), "must be a list");
      // The item is told its band's kind because totals are allowed in some bands only.
      for (std::size_t i = 0; i < items.size(); ++i)
        band.items.push_back(item(items[i], place + ".items[" + std::to_string(i) + "]", band.kind));
    }
    return band;
  }

  Item item(const json& value, const std::string& place, BandKind band) {
    object(value, place);
    only(value, place, {"kind", "x", "y", "width", "height", "text", "name", "expression", "picture", "font",
                        "align", "total", "once"});
    Item item;
    if (!value.contains("kind")) fail(at(place, "kind"), "is missing");
    item.kind = choice(value, place, "kind", kItemNames, ItemKind::Text);
    item.x = whole(value, place, "x", 0, kMaxMeasure, true);
    item.y = whole(value, place, "y", 0, kMaxMeasure, true);
    item.width = whole(value, place, "width", 0, kMaxMeasure, true);
    item.height = whole(value, place, "height", 0, kMaxMeasure, true);
    // Each of text, name and expression is required for its own kind alone. For another kind it
    // may be present and is still checked for type and length.
    item.text = text(value, place, "text", kMaxFilterLength, item.kind == ItemKind::Text);
    item.name = text(value, place, "name", 64, item.kind == ItemKind::Field);
    item.expression = text(value, place, "expression", kMaxFilterLength, item.kind == ItemKind::Expression);
    item.picture = text(value, place, "picture", 64, false);
    item.align = choice(value, place, "align", kAlignNames, Align::Left);
    item.total = choice(value, place, "total", kTotalNames, Total::None);
    item.once = text(value, place, "once", kMaxFilterLength, false);
    // An empty "once" counts as absent; one of blanks alone is refused, since it would pass for a
    // key without being one.
    if (!item.once.empty()) {
      if (item.total == Total::None) fail(at(place, "once"), "belongs to totals only");
      if (trimmed(item.once).empty()) fail(at(place, "once"), "is blank");
    }
    // Checked against both the item and its band: a sum on a field passes in a group footer but is
    // refused in a detail band.
    if (item.total != Total::None) {
      if (item.kind != ItemKind::Field && item.kind != ItemKind::Expression)
        fail(at(place, "total"), "belongs to fields and expressions only");
      if (band != BandKind::GroupFooter && band != BandKind::Summary)
        fail(at(place, "total"), "belongs in a group footer or the summary");
    }
    // A font entry must give name and size, while bold and italic default to false. Without the
    // entry the item keeps the Font defaults.
    if (value.contains("font")) {
      const json& f = value["font"];
      const std::string fp = at(place, "font");
      object(f, fp);
      only(f, fp, {"name", "size", "bold", "italic"});
      item.font.name = text(f, fp, "name", 64, true);
      item.font.size = whole(f, fp, "size", 1, 200, true);
      item.font.bold = flag(f, fp, "bold");
      item.font.italic = flag(f, fp, "italic");
    }
    return item;
  }
};

// "line 3, column 7" of a byte offset.
std::string placeOf(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::string_view bandKindName(BandKind kind) { return nameOf(kBandNames, kind); }
std::string_view itemKindName(ItemKind kind) { return nameOf(kItemNames, kind); }
bool isGroupBand(BandKind kind) { return kind == BandKind::GroupHeader || kind == BandKind::GroupFooter; }

Result<Layout> readLayout(std::string_view text) {
  json root;
  // parse_error derives from json::exception, so its handler has to stay first or the place would
  // be lost. Its byte counts from 1, hence the step back to an offset, with 0 left as it is.
  try {
    root = json::parse(text);
  } catch (const json::parse_error& error) {
    // The library's own message quotes the text; the place is what a person needs.
    return Error{"the form file is not readable at " + placeOf(text, error.byte == 0 ? 0 : error.byte - 1)};
  } catch (const json::exception&) {
    // The only other failure of reading: a number beyond what a number can hold.
    return Error{"the form file holds a number too large to read"};
  }
  try {
    // Malformed is not a std::exception, so this handler is the one that turns it into an Error.
    return LayoutReader().read(root);
  } catch (const Malformed& malformed) {
    return Error{"the form file is damaged: " + malformed.message};
  }
}

// The default json type keeps object keys sorted, so equal layouts give the same bytes whatever
// order the entries are set in here.
std::string writeLayout(const Layout& layout) {
  json root = json::object();
  root["format"] = kLayoutFormat;
  root["type"] = layout.type;
  root["name"] = layout.name;
  root["filter"] = layout.filter;
  root["order"] = layout.order;
  root["copies"] = layout.copies;
  root["paper"] = nameOf(kPaperNames, layout.paper);
  root["orientation"] = nameOf(kOrientationNames, layout.orientation);
  root["margins"] = {{"left", layout.margins.left}, {"top", layout.margins.top},
                     {"right", layout.margins.right}, {"bottom", layout.margins.bottom}};
  json bands = json::array();
  for (const Band& band : layout.bands) {
    json b = {{"kind", bandKindName(band.kind)}, {"height", band.height}};
    // Left out for other bands, where the reader refuses a filled key.
    if (isGroupBand(band.kind)) b["key"] = band.key;
    json items = json::array();
    for (const Item& item : band.items) {
      json i = {{"kind", itemKindName(item.kind)}, {"x", item.x}, {"y", item.y}, {"width", item.width},
                {"height", item.height}};
      // Text and expression are written for their own kind only, so such words left on an item of
      // another kind do not reach the file. A name is kept on any kind once it is filled.
      if (item.kind == ItemKind::Text) i["text"] = item.text;
      if (item.kind == ItemKind::Field || !item.name.empty()) i["name"] = item.name;
      if (item.kind == ItemKind::Expression) i["expression"] = item.expression;
      if (!item.picture.empty()) i["picture"] = item.picture;
      i["font"] = {{"name", item.font.name}, {"size", item.font.size}, {"bold", item.font.bold},
                   {"italic", item.font.italic}};
      i["align"] = nameOf(kAlignNames, item.align);
      // None is what the reader assumes when the entry is absent.
      if (item.total != Total::None) i["total"] = nameOf(kTotalNames, item.total);
      // Written even when there is no total, so the reader refuses that pair when the text is read
      // back.
      if (!item.once.empty()) i["once"] = item.once;
      items.push_back(std::move(i));
    }
    b["items"] = std::move(items);
    bands.push_back(std::move(b));
  }
  root["bands"] = std::move(bands);
  // Texts that are not UTF-8 cannot come from the reader; should one come
  // from elsewhere, its bad bytes are written as U+FFFD rather than failing.
  return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace vlt::report_builder
