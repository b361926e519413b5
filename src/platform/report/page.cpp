#include "platform/report/page.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace vlt::report {

using nlohmann::json;

int fontIndex(std::vector<Font>& fonts, const Font& font) {
  auto found = std::find(fonts.begin(), fonts.end(), font);
  if (found != fonts.end()) return static_cast<int>(found - fonts.begin());
  fonts.push_back(font);
  return static_cast<int>(fonts.size() - 1);
}

namespace {

std::string_view alignName(Align align) {
  switch (align) {
    case Align::Left: return "left";
    case Align::Center: return "center";
    case Align::Right: return "right";
    case Align::Decimal: return "decimal";
  }
  return "left";
}

// Writing is done by hand: page files are written for every page of every
// report, and building a JSON tree first would cost more than the layout.
// Keys are written in sorted order, as a sorted dump would have them.
class Writer {
 public:
  Writer& raw(std::string_view text) {
    out_ += text;
    return *this;
  }
  Writer& key(std::string_view name) {
    if (!first_) out_ += ',';
    first_ = false;
    out_ += '"';
    out_ += name;
    out_ += "\":";
    return *this;
  }
  Writer& number(std::string_view name, int value) {
    key(name);
    fmt::format_to(std::back_inserter(out_), "{}", value);
    return *this;
  }
  Writer& flag(std::string_view name, bool value) { return key(name).raw(value ? "true" : "false"); }
  Writer& text(std::string_view name, std::string_view value) {
    key(name);
    out_ += '"';
    for (char c : value) {
      switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\b': out_ += "\\b"; break;
        case '\f': out_ += "\\f"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default:
          if (static_cast<unsigned char>(c) < 0x20)
            fmt::format_to(std::back_inserter(out_), "\\u{:04x}", static_cast<unsigned char>(c));
          else
            out_ += c;
      }
    }
    out_ += '"';
    return *this;
  }
  Writer& open(char bracket) {
    out_ += bracket;
    first_ = true;
    return *this;
  }
  Writer& close(char bracket) {
    out_ += bracket;
    first_ = false;
    return *this;
  }
  // The next object of an array.
  Writer& element() {
    if (!first_) out_ += ',';
    return open('{');
  }
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
  bool first_ = true;
};

// "pending" and "text" are neighbours in sorted order, so a pending run's
// text can be found and replaced as one piece.
void runText(Writer& w, const TextRun& run) {
  if (run.pending) w.flag("pending", true);
  w.text("text", run.text);
}

struct ItemWriter {
  Writer& w;
  void operator()(const TextRun& run) const {
    w.text("align", alignName(run.align));
    if (!run.band.empty()) w.text("band", run.band);
    if (!run.control.empty()) w.text("control", run.control);
    if (run.cut) w.flag("cut", true);
    w.number("font", run.font).number("height", run.height).text("kind", "text");
    runText(w, run);
    w.number("width", run.width).number("x", run.x).number("y", run.y);
  }
  void operator()(const LineItem& line) const {
    w.text("color", line.color.hex()).text("kind", "line").number("thickness", line.thickness);
    w.number("x1", line.x1).number("x2", line.x2).number("y1", line.y1).number("y2", line.y2);
  }
  void operator()(const BoxItem& box) const {
    if (box.border) w.text("border", box.border->hex());
    if (box.fill) w.text("fill", box.fill->hex());
    w.number("height", box.height).text("kind", "box").number("thickness", box.thickness);
    w.number("width", box.width).number("x", box.x).number("y", box.y);
  }
  void operator()(const ImageItem& image) const {
    w.text("file", image.file).number("height", image.height).text("kind", "image");
    w.number("width", image.width).number("x", image.x).number("y", image.y);
  }
};

// Reading: every accessor checks the type it expects and records the first
// problem, so a damaged file gives one clear message.
class Reader {
 public:
  int integer(const json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) return problem(key), 0;
    return found->get<int>();
  }
  std::string text(const json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return problem(key), std::string();
    return found->get<std::string>();
  }
  bool flag(const json& object, const char* key, bool fallback = false) {
    auto found = object.find(key);
    if (found == object.end()) return fallback;
    if (!found->is_boolean()) return problem(key), false;
    return found->get<bool>();
  }
  Rgb color(const json& object, const char* key) {
    Rgb out;
    if (!Rgb::fromHex(text(object, key), out)) problem(key);
    return out;
  }
  std::string optionalText(const json& object, const char* key) {
    if (!object.contains(key)) return {};
    return text(object, key);
  }
  std::optional<Rgb> optionalColor(const json& object, const char* key) {
    if (!object.contains(key)) return std::nullopt;
    return color(object, key);
  }
  Align align(const json& object) {
    std::string name = text(object, "align");
    for (Align align : {Align::Left, Align::Center, Align::Right})
      if (name == alignName(align)) return align;
    problem("align");
    return Align::Left;
  }
  void problem(std::string what) {
    if (error_.empty()) error_ = "bad or missing \"" + what + "\"";
  }
  const std::string& error() const { return error_; }

 private:
  std::string error_;
};

}  // namespace

std::string pageJson(const Page& page) {
  Writer w;
  w.open('{').key("fonts").open('[');
  for (const Font& font : page.fonts) {
    w.element().text("color", font.color.hex()).text("face", font.face).flag("italic", font.italic);
    w.number("size", font.size).flag("underline", font.underline).number("weight", font.weight).close('}');
  }
  w.close(']').number("height", page.size.height).key("items").open('[');
  for (const Item& item : page.items) {
    w.element();
    std::visit(ItemWriter{w}, item);
    w.close('}');
  }
  w.close(']').number("number", page.number).text("orientation", orientationName(page.orientation));
  w.number("width", page.size.width).close('}');
  return w.take();
}

std::string pendingTextJson(std::string_view text) {
  Writer w;
  TextRun run;
  run.text = text;
  run.pending = true;
  runText(w, run);
  return w.take();
}

std::string finalTextJson(std::string_view text) {
  Writer w;
  TextRun run;
  run.text = text;
  runText(w, run);
  return w.take();
}

Result<Page> parsePage(std::string_view text) {
  json in = json::parse(text, nullptr, false);
  if (in.is_discarded() || !in.is_object()) return fail("page: not a JSON object");
  Reader read;
  Page page;
  page.number = read.integer(in, "number");
  page.size = {read.integer(in, "width"), read.integer(in, "height")};
  std::string orientation = read.text(in, "orientation");
  if (orientation == orientationName(Orientation::Landscape))
    page.orientation = Orientation::Landscape;
  else if (orientation != orientationName(Orientation::Portrait))
    read.problem("orientation");

  auto fonts = in.find("fonts");
  auto items = in.find("items");
  if (fonts == in.end() || !fonts->is_array()) return fail("page: bad or missing \"fonts\"");
  if (items == in.end() || !items->is_array()) return fail("page: bad or missing \"items\"");
  for (const json& f : *fonts) {
    if (!f.is_object()) return fail("page: a font is not an object");
    page.fonts.push_back({read.text(f, "face"), read.integer(f, "size"), read.integer(f, "weight"),
                          read.flag(f, "italic"), read.flag(f, "underline"), read.color(f, "color")});
  }
  for (const json& item : *items) {
    if (!item.is_object()) return fail("page: an item is not an object");
    std::string kind = read.text(item, "kind");
    if (kind == "text") {
      TextRun run{read.text(item, "text"),   read.integer(item, "font"),   read.integer(item, "x"),
                  read.integer(item, "y"),     read.integer(item, "width"),  read.integer(item, "height"),
                  read.align(item),            read.flag(item, "pending"),   read.optionalText(item, "band"),
                  read.optionalText(item, "control"), read.flag(item, "cut")};
      if (run.font < 0 || run.font >= static_cast<int>(page.fonts.size())) read.problem("font");
      page.items.emplace_back(std::move(run));
    } else if (kind == "line") {
      page.items.emplace_back(LineItem{read.integer(item, "x1"), read.integer(item, "y1"), read.integer(item, "x2"),
                                       read.integer(item, "y2"), read.integer(item, "thickness"),
                                       read.color(item, "color")});
    } else if (kind == "box") {
      page.items.emplace_back(BoxItem{read.integer(item, "x"), read.integer(item, "y"), read.integer(item, "width"),
                                      read.integer(item, "height"), read.optionalColor(item, "border"),
                                      read.integer(item, "thickness"), read.optionalColor(item, "fill")});
    } else if (kind == "image") {
      page.items.emplace_back(ImageItem{read.text(item, "file"), read.integer(item, "x"), read.integer(item, "y"),
                                        read.integer(item, "width"), read.integer(item, "height")});
    } else {
      read.problem("kind");
    }
    if (!read.error().empty()) break;
  }
  if (!read.error().empty()) return fail("page: " + read.error());
  if (page.size.width <= 0 || page.size.height <= 0) return fail("page: the sheet has no size");
  return page;
}

}  // namespace vlt::report
