#include "platform/report/page_record.h"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace vlt::report {

namespace {

enum Kind : std::uint8_t { kText = 0, kLine = 1, kBox = 2, kImage = 3 };
constexpr std::uint8_t kKindMask = 3;
// Text flags above the kind.
constexpr int kAlignShift = 2;
constexpr std::uint8_t kPending = 1 << 4, kCut = 1 << 5;
// Box flags above the kind.
constexpr std::uint8_t kBorder = 1 << 2, kFill = 1 << 3;
// Font flags.
constexpr std::uint8_t kItalic = 1, kUnderline = 2;

class Packer {
 public:
  explicit Packer(std::string& out) : out_(out) {}

  void whole(std::uint64_t value) {
    while (value >= 0x80) {
      out_ += static_cast<char>((value & 0x7f) | 0x80);
      value >>= 7;
    }
    out_ += static_cast<char>(value);
  }
  void number(int value) {
    const auto wide = static_cast<std::int64_t>(value);
    whole(static_cast<std::uint64_t>((wide << 1) ^ (wide >> 63)));
  }
  void byte(std::uint8_t value) { out_ += static_cast<char>(value); }
  void text(std::string_view value) {
    whole(value.size());
    out_ += value;
  }
  void color(const Rgb& color) {
    byte(color.red);
    byte(color.green);
    byte(color.blue);
  }

 private:
  std::string& out_;
};

// The names a page's runs and fonts share (bands, controls, faces), each
// kept once; 0 stands for no name.
class Names {
 public:
  std::size_t index(std::string_view name) {
    if (name.empty()) return 0;
    for (std::size_t i = 0; i < names_.size(); ++i)
      if (names_[i] == name) return i + 1;
    names_.push_back(name);
    return names_.size();
  }
  const std::vector<std::string_view>& list() const { return names_; }

 private:
  std::vector<std::string_view> names_;
};

class Unpacker {
 public:
  explicit Unpacker(std::string_view in) : in_(in) {}

  bool failed() const { return failed_; }
  std::uint64_t whole() {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (at_ >= in_.size()) return fault();
      const auto c = static_cast<std::uint8_t>(in_[at_++]);
      value |= static_cast<std::uint64_t>(c & 0x7f) << shift;
      if (!(c & 0x80)) return value;
    }
    return fault();
  }
  int number() {
    const std::uint64_t zigzag = whole();
    return static_cast<int>(static_cast<std::int64_t>(zigzag >> 1) ^ -static_cast<std::int64_t>(zigzag & 1));
  }
  std::uint8_t byte() {
    if (at_ >= in_.size()) return static_cast<std::uint8_t>(fault());
    return static_cast<std::uint8_t>(in_[at_++]);
  }
  std::string_view text() {
    const std::uint64_t size = whole();
    if (size > in_.size() - at_) return fault(), std::string_view();
    std::string_view out = in_.substr(at_, size);
    at_ += size;
    return out;
  }
  Rgb color() {
    Rgb out;
    out.red = byte();
    out.green = byte();
    out.blue = byte();
    return out;
  }
  // A count of things each taking at least one byte: a damaged count cannot
  // reserve more than the record holds.
  std::size_t count() {
    const std::uint64_t value = whole();
    if (value > in_.size() - at_) return fault();
    return static_cast<std::size_t>(value);
  }
  bool atEnd() const { return at_ == in_.size(); }
  std::uint64_t fault() {
    failed_ = true;
    at_ = in_.size();
    return 0;
  }


 private:
  std::string_view in_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

}  // namespace

std::string packPage(const Page& page) {
  // Items first, into a buffer of their own, so the names they use can be
  // put in front of them.
  Names names;
  std::string body;
  body.reserve(page.items.size() * 32 + page.fonts.size() * 16);
  Packer items(body);
  items.whole(page.fonts.size());
  for (const Font& font : page.fonts) {
    items.whole(names.index(font.face));
    items.number(font.size);
    items.number(font.weight);
    items.byte(static_cast<std::uint8_t>((font.italic ? kItalic : 0) | (font.underline ? kUnderline : 0)));
    items.color(font.color);
  }
  items.whole(page.items.size());
  for (const Item& item : page.items) {
    std::visit(
        [&](const auto& it) {
          using T = std::decay_t<decltype(it)>;
          if constexpr (std::is_same_v<T, TextRun>) {
            items.byte(static_cast<std::uint8_t>(kText | (static_cast<int>(it.align) << kAlignShift) |
                                                 (it.pending ? kPending : 0) | (it.cut ? kCut : 0)));
            items.number(it.font);
            items.number(it.x), items.number(it.y), items.number(it.width), items.number(it.height);
            items.text(it.text);
            items.whole(names.index(it.band));
            items.whole(names.index(it.control));
          } else if constexpr (std::is_same_v<T, LineItem>) {
            items.byte(kLine);
            items.number(it.x1), items.number(it.y1), items.number(it.x2), items.number(it.y2);
            items.number(it.thickness);
            items.color(it.color);
          } else if constexpr (std::is_same_v<T, BoxItem>) {
            items.byte(static_cast<std::uint8_t>(kBox | (it.border ? kBorder : 0) | (it.fill ? kFill : 0)));
            items.number(it.x), items.number(it.y), items.number(it.width), items.number(it.height);
            items.number(it.thickness);
            if (it.border) items.color(*it.border);
            if (it.fill) items.color(*it.fill);
          } else {
            items.byte(kImage);
            items.text(it.file);
            items.number(it.x), items.number(it.y), items.number(it.width), items.number(it.height);
          }
        },
        item);
  }

  std::string record;
  std::size_t nameBytes = 0;
  for (std::string_view name : names.list()) nameBytes += name.size() + 1;
  record.reserve(16 + nameBytes + body.size());
  Packer head(record);
  head.number(page.number);
  head.number(page.size.width);
  head.number(page.size.height);
  head.byte(page.orientation == Orientation::Landscape ? 1 : 0);
  head.whole(names.list().size());
  for (std::string_view name : names.list()) head.text(name);
  record += body;
  return record;
}

Result<Page> unpackPage(std::string_view record) {
  Unpacker in(record);
  Page page;
  page.number = in.number();
  page.size.width = in.number();
  page.size.height = in.number();
  page.orientation = in.byte() == 1 ? Orientation::Landscape : Orientation::Portrait;
  std::vector<std::string_view> names(in.count());
  for (std::string_view& name : names) name = in.text();
  auto name = [&](std::uint64_t index) -> std::string_view {
    if (index == 0) return {};
    if (index > names.size()) return in.fault(), std::string_view();
    return names[index - 1];
  };
  const std::size_t fonts = in.count();
  page.fonts.reserve(fonts);
  for (std::size_t i = 0; i < fonts && !in.failed(); ++i) {
    Font& font = page.fonts.emplace_back();
    font.face = name(in.whole());
    font.size = in.number();
    font.weight = in.number();
    const std::uint8_t flags = in.byte();
    font.italic = flags & kItalic;
    font.underline = flags & kUnderline;
    font.color = in.color();
  }
  const std::size_t items = in.count();
  page.items.reserve(items);
  for (std::size_t i = 0; i < items && !in.failed(); ++i) {
    const std::uint8_t tag = in.byte();
    switch (tag & kKindMask) {
      case kText: {
        TextRun& run = std::get<TextRun>(page.items.emplace_back(TextRun{}));
        run.align = static_cast<Align>((tag >> kAlignShift) & 3);
        run.pending = tag & kPending;
        run.cut = tag & kCut;
        run.font = in.number();
        run.x = in.number(), run.y = in.number(), run.width = in.number(), run.height = in.number();
        run.text = in.text();
        run.band = name(in.whole());
        run.control = name(in.whole());
        break;
      }
      case kLine: {
        LineItem line;
        line.x1 = in.number(), line.y1 = in.number(), line.x2 = in.number(), line.y2 = in.number();
        line.thickness = in.number();
        line.color = in.color();
        page.items.emplace_back(line);
        break;
      }
      case kBox: {
        BoxItem box;
        box.x = in.number(), box.y = in.number(), box.width = in.number(), box.height = in.number();
        box.thickness = in.number();
        box.border = tag & kBorder ? std::optional<Rgb>(in.color()) : std::nullopt;
        box.fill = tag & kFill ? std::optional<Rgb>(in.color()) : std::nullopt;
        page.items.emplace_back(box);
        break;
      }
      default: {
        ImageItem image;
        image.file = in.text();
        image.x = in.number(), image.y = in.number(), image.width = in.number(), image.height = in.number();
        page.items.emplace_back(std::move(image));
      }
    }
  }
  if (in.failed() || !in.atEnd()) return fail("page record: damaged");
  return page;
}

}  // namespace vlt::report
