/*
 * Turns a page into JSON text and reads such text back. Writer appends to one string, with
 * ItemWriter choosing the members for each kind of item. parsePage pulls values off a JsonScanner
 * into a reused Members list, from which Reader builds typed fonts and items. Reader hands out
 * fallback values after a problem and keeps the first message, so its error must be looked at
 * before a page is given out. pageJson and the two text fragments share runText, which lets a
 * fragment be found byte for byte in a written page.
 */
#include "platform/report/page.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include <fmt/format.h>

#include "platform/report/json_scan.h"

namespace vlt::report {

using detail::JsonScanner;

// Runs store the index returned here, so fonts may only be appended while a page is built:
// removing or reordering one would make earlier runs point at another font. With two fonts held,
// an equal one gives 0 or 1 and a new one gives 2.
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
    // Reader::align tries only the other three names, so a page holding this one would be refused
    // on reading.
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
  // Puts a comma before every member but the first of its object. The name is written without
  // escaping, so it must be a plain literal.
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
  // Escapes quotes, backslashes and control characters, which JSON does not allow bare in a
  // string. Other bytes pass unchanged, so UTF-8 text stays as it is.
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
  // One flag serves all nesting levels: the container just closed is itself a member or element of
  // the outer one, so whatever follows there needs a comma.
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
  // Moves the text out, so the writer is finished after this call.
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
  bool first_ = true;
};

// "pending" and "text" are neighbours in sorted order, so a pending run's
// text can be found and replaced as one piece.
void runText(Writer& w, const TextRun& run) {
  // Written only when true; on reading, Reader::flag takes a missing member as false.
  if (run.pending) w.flag("pending", true);
  w.text("text", run.text);
}

// Visitor for std::visit, with one overload for each alternative of Item; a new alternative needs
// its own here. Each overload keeps its keys in sorted order by hand, so a new member must go in
// at its sorted place.
struct ItemWriter {
  Writer& w;
  void operator()(const TextRun& run) const {
    w.text("align", alignName(run.align));
    // An unknown band or control is left out, and optionalText reads the missing member back as
    // empty.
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
    // No member means no border. Reading gives nullopt back explicitly, so BoxItem's black default
    // does not creep in.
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

// One object of a page file, its members as read: page files hold flat
// objects (a font, an item), so a short list searched by key serves better
// than a map. The storage is kept from object to object.
struct Member {
  // `type` says which of the value fields counts. The others may still hold values from an object
  // read earlier into the same slot.
  std::string key;
  JsonScanner::Type type = JsonScanner::Type::Null;
  std::int64_t integer = 0;
  bool flag = false;
  std::string text;
};

// Only the first used_ entries of the list belong to the current object. Those beyond are spare
// slots, kept so that their strings can reuse their memory, and must not be searched.
class Members {
 public:
  // Reads the object at the scanner's place; false at a fault, or when the
  // value there is no object (`notObject` tells which).
  bool read(JsonScanner& in, bool& notObject) {
    used_ = 0;
    notObject = in.peek() != JsonScanner::Type::Object;
    if (notObject || !in.beginObject()) return false;
    while (true) {
      // The slot is made ready before the key is read but counted only once a key has come, so the
      // closing brace leaves a spare slot and no empty member.
      if (used_ == list_.size()) list_.emplace_back();
      Member& member = list_[used_];
      if (!in.nextMember(member.key)) break;
      ++used_;
      if (!readMember(in, member)) return false;
    }
    // nextMember returns false both at the closing brace and at a fault; only failed() tells them
    // apart.
    return !in.failed();
  }
  // A member read by the caller (the page's own, between its arrays).
  Member& add(std::string key) {
    if (used_ == list_.size()) list_.emplace_back();
    Member& member = list_[used_++];
    member.key = std::move(key);
    return member;
  }
  // A later member of the same key wins, as it would in a map.
  const Member* find(std::string_view key) const {
    // The test comes before the decrement, so the unsigned index cannot wrap: with three members
    // it looks at 2, 1 and 0.
    for (std::size_t i = used_; i-- > 0;)
      if (list_[i].key == key) return &list_[i];
    return nullptr;
  }
  bool contains(std::string_view key) const { return find(key) != nullptr; }

  // Values of other types (fractions, null, nested containers) are stepped over, but the member
  // stays listed with its type. An accessor then finds it and reports it as bad, even where
  // leaving it out would be allowed.
  static bool readMember(JsonScanner& in, Member& member) {
    member.type = in.peek();
    switch (member.type) {
      case JsonScanner::Type::String: return in.readString(member.text);
      case JsonScanner::Type::Integer: return in.readInteger(member.integer);
      case JsonScanner::Type::True:
      case JsonScanner::Type::False: return in.readBool(member.flag);
      default: return in.skipValue();
    }
  }

 private:
  std::vector<Member> list_;
  std::size_t used_ = 0;
};

// Reading: every accessor checks the type it expects and records the first
// problem, so a damaged file gives one clear message.
class Reader {
 public:
  int integer(const Members& object, const char* key) {
    const Member* found = object.find(key);
    // The range is checked at 64 bits before narrowing, so 3000000000 is reported and not wrapped
    // to a negative int.
    if (!found || found->type != JsonScanner::Type::Integer || found->integer < std::numeric_limits<int>::min() ||
        found->integer > std::numeric_limits<int>::max())
      return problem(key), 0;
    return static_cast<int>(found->integer);
  }
  std::string text(const Members& object, const char* key) {
    const Member* found = object.find(key);
    if (!found || found->type != JsonScanner::Type::String) return problem(key), std::string();
    return found->text;
  }
  // A missing member gives the fallback silently; one that is there but is not a boolean is a
  // problem.
  bool flag(const Members& object, const char* key, bool fallback = false) {
    const Member* found = object.find(key);
    if (!found) return fallback;
    if (found->type != JsonScanner::Type::True && found->type != JsonScanner::Type::False) return problem(key), false;
    return found->flag;
  }
  Rgb color(const Members& object, const char* key) {
    Rgb out;
    // When text() has already reported this key, the second report changes nothing, as only the
    // first message is kept.
    if (!Rgb::fromHex(text(object, key), out)) problem(key);
    return out;
  }
  std::string optionalText(const Members& object, const char* key) {
    if (!object.contains(key)) return {};
    return text(object, key);
  }
  std::optional<Rgb> optionalColor(const Members& object, const char* key) {
    if (!object.contains(key)) return std::nullopt;
    return color(object, key);
  }
  Align align(const Members& object) {
    const Member* found = object.find("align");
    if (found && found->type == JsonScanner::Type::String)
      for (Align align : {Align::Left, Align::Center, Align::Right})
        if (found->text == alignName(align)) return align;
    problem("align");
    return Align::Left;
  }
  void problem(std::string what) {
    // Later problems are dropped, as they may only follow from the first.
    if (error_.empty()) error_ = "bad or missing \"" + what + "\"";
  }
  const std::string& error() const { return error_; }

 private:
  std::string error_;
};

// The values go in by position and must follow the order of Font's fields. A braced list is
// evaluated left to right, so the first bad member in this order is the one reported.
Font readFont(Reader& read, const Members& f) {
  return {read.text(f, "face"), read.integer(f, "size"), read.integer(f, "weight"), read.flag(f, "italic"),
          read.flag(f, "underline"), read.color(f, "color")};
}

// Gives no item only when the kind is missing or unknown. A bad member still gives an item with
// fallback values, which parsePage discards together with the page.
std::optional<Item> readItem(Reader& read, const Members& item) {
  const Member* kind = item.find("kind");
  std::string_view name = kind && kind->type == JsonScanner::Type::String ? std::string_view(kind->text) : "";
  if (name == "text")
    return TextRun{read.text(item, "text"),   read.integer(item, "font"),   read.integer(item, "x"),
                   read.integer(item, "y"),     read.integer(item, "width"),  read.integer(item, "height"),
                   read.align(item),            read.flag(item, "pending"),   read.optionalText(item, "band"),
                   read.optionalText(item, "control"), read.flag(item, "cut")};
  if (name == "line")
    return LineItem{read.integer(item, "x1"), read.integer(item, "y1"), read.integer(item, "x2"),
                    read.integer(item, "y2"), read.integer(item, "thickness"), read.color(item, "color")};
  if (name == "box")
    return BoxItem{read.integer(item, "x"), read.integer(item, "y"), read.integer(item, "width"),
                   read.integer(item, "height"), read.optionalColor(item, "border"), read.integer(item, "thickness"),
                   read.optionalColor(item, "fill")};
  if (name == "image")
    return ImageItem{read.text(item, "file"), read.integer(item, "x"), read.integer(item, "y"),
                     read.integer(item, "width"), read.integer(item, "height")};
  read.problem("kind");
  return std::nullopt;
}

}  // namespace

std::string pageJson(const Page& page) {
  Writer w;
  w.open('{').key("fonts").open('[');
  for (const Font& font : page.fonts) {
    w.element().text("color", font.color.hex()).text("face", font.face).flag("italic", font.italic);
    w.number("size", font.size).flag("underline", font.underline).number("weight", font.weight).close('}');
  }
  // The page's own members are interleaved with its arrays to keep the keys sorted: fonts, height,
  // items, number, orientation, width.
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

// A bare fragment without braces or a leading comma. The text {pages} gives
// "pending":true,"text":"{pages}", just as it stands inside the run's object.
std::string pendingTextJson(std::string_view text) {
  Writer w;
  TextRun run;
  run.text = text;
  run.pending = true;
  runText(w, run);
  return w.take();
}

// Without the pending member the fragment is 15 characters shorter for the same text, so a page
// usually shrinks when its runs are finished.
std::string finalTextJson(std::string_view text) {
  Writer w;
  TextRun run;
  run.text = text;
  runText(w, run);
  return w.take();
}

Result<Page> parsePage(std::string_view text) {
  const Error notJson = fail("page: not a JSON object");
  JsonScanner in(text);
  if (in.peek() != JsonScanner::Type::Object || !in.beginObject()) return notJson;
  Reader read;
  Page page;
  // `object` is refilled for every font and item, while `top` gathers the page's own members until
  // the scan is over.
  Members top, object;
  bool fontsRead = false, itemsRead = false;
  std::optional<Error> shape;  // the first font or item that is no object
  // The page's own members come one by one; fonts and items are read as
  // their arrays come, in whatever order the file has them.
  while (true) {
    std::string key;
    if (!in.nextMember(key)) break;
    bool fonts = key == "fonts", items = key == "items";
    if ((!fonts && !items) || in.peek() != JsonScanner::Type::Array) {
      // A later member of the same key wins here too: a value that is no array cancels an array
      // read before it, and the page then counts as lacking it.
      if (fonts) fontsRead = false, page.fonts.clear();
      if (items) itemsRead = false, page.items.clear();
      Member& member = top.add(std::move(key));
      if (!Members::readMember(in, member)) return notJson;
      continue;
    }
    (fonts ? fontsRead : itemsRead) = true;
    // A repeated array replaces the earlier one and does not add to it.
    if (fonts) page.fonts.clear();
    if (items) page.items.clear();
    if (!in.beginArray()) return notJson;
    while (in.nextElement()) {
      bool notObject = false;
      if (!object.read(in, notObject)) {
        // A value that is no object has not been consumed yet, so it can be skipped and the scan
        // goes on. Broken JSON further on is thus reported ahead of the wrong shape.
        if (!notObject) return notJson;
        if (!in.skipValue()) return notJson;
        if (!shape) shape = fail(fonts ? "page: a font is not an object" : "page: an item is not an object");
        continue;
      }
      if (fonts) {
        page.fonts.push_back(readFont(read, object));
      } else if (std::optional<Item> item = readItem(read, object)) {
        page.items.push_back(std::move(*item));
      }
    }
    // nextElement also returns false at a fault, so the end of the loop alone does not prove that
    // the array was closed.
    if (in.failed()) return notJson;
  }
  // White space after the page is accepted, which finishPageFile relies on when it pads a
  // shortened page with blanks.
  if (!in.finish()) return notJson;
  if (!fontsRead) return fail("page: bad or missing \"fonts\"");
  if (!itemsRead) return fail("page: bad or missing \"items\"");
  if (shape) return *shape;

  page.number = read.integer(top, "number");
  page.size = {read.integer(top, "width"), read.integer(top, "height")};
  const Member* orientation = top.find("orientation");
  std::string_view named =
      orientation && orientation->type == JsonScanner::Type::String ? std::string_view(orientation->text) : "";
  if (named == orientationName(Orientation::Landscape))
    page.orientation = Orientation::Landscape;
  else if (named != orientationName(Orientation::Portrait))
    read.problem("orientation");
  // Font indexes can be checked only now, since the file may give its items before its fonts. With
  // two fonts, index 2 is refused.
  for (const Item& item : page.items)
    if (const auto* run = std::get_if<TextRun>(&item))
      if (run->font < 0 || run->font >= static_cast<int>(page.fonts.size())) read.problem("font");
  // Must come before the size check: a bad width has been read as 0 and would otherwise be
  // reported as a sheet without size.
  if (!read.error().empty()) return fail("page: " + read.error());
  if (page.size.width <= 0 || page.size.height <= 0) return fail("page: the sheet has no size");
  return page;
}

}  // namespace vlt::report
