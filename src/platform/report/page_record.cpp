/*
 * Turns a Page into one string of bytes and back. The order is page number, size, orientation, the
 * table of names, fonts, then items; fonts and items refer to names by their place in the table.
 * Apart from the first byte of each item nothing in the record says what a field is, so packPage
 * and unpackPage must write and read the same fields in the same order.
 */
#include "platform/report/page_record.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace vlt::report {

namespace {

// The kind takes the lowest two bits of an item's first byte, and the kind decides what the bits
// above mean: bit 2 belongs to the alignment in a text but marks a border in a box. A pending text
// with alignment 1 is stored as 0 | 4 | 16 = 20.
enum Kind : std::uint8_t { kText = 0, kLine = 1, kBox = 2, kImage = 3 };
constexpr std::uint8_t kKindMask = 3;
// Text flags above the kind.
constexpr int kAlignShift = 2;
// The alignment fills bits 2 and 3, so these flags start at bit 4; an alignment value above 3
// would run into kPending.
constexpr std::uint8_t kPending = 1 << 4, kCut = 1 << 5;
// Box flags above the kind.
constexpr std::uint8_t kBorder = 1 << 2, kFill = 1 << 3;
// Font flags.
constexpr std::uint8_t kItalic = 1, kUnderline = 2;

// Writes into a buffer grown ahead of the writes, so each field is a few
// stores rather than a call that checks and grows the string; take() gives
// the bytes written.
class Packer {
 public:
  explicit Packer(std::size_t expected) : out_(std::max<std::size_t>(expected, 64), '\0') {}

  // Seven bits go into each byte, lowest first, and the high bit says that more follow: 300
  // becomes 0xAC 0x02. A 64-bit value needs at most ten bytes, which is what room() is asked for
  // up front.
  void whole(std::uint64_t value) {
    char* at = room(10);
    while (value >= 0x80) {
      *at++ = static_cast<char>((value & 0x7f) | 0x80);
      value >>= 7;
    }
    *at++ = static_cast<char>(value);
    used_ = static_cast<std::size_t>(at - out_.data());
  }
  // Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
  // become 0, 1, 2, 3. Widening to 64 bits first leaves space for the doubling of the largest int.
  void number(int value) {
    const auto wide = static_cast<std::int64_t>(value);
    whole(static_cast<std::uint64_t>((wide << 1) ^ (wide >> 63)));
  }
  void byte(std::uint8_t value) { *room(1) = static_cast<char>(value), ++used_; }
  void text(std::string_view value) {
    whole(value.size());
    raw(value);
  }
  void raw(std::string_view value) {
    // An empty view may carry a null pointer, which memcpy must not be given even for zero bytes.
    if (value.empty()) return;
    std::memcpy(room(value.size()), value.data(), value.size());
    used_ += value.size();
  }
  void color(const Rgb& color) {
    char* at = room(3);
    at[0] = static_cast<char>(color.red), at[1] = static_cast<char>(color.green), at[2] = static_cast<char>(color.blue);
    used_ += 3;
  }
  // The view points into the buffer, so a later write that grows the buffer leaves it dangling.
  std::string_view written() const { return std::string_view(out_).substr(0, used_); }
  std::string take() {
    out_.resize(used_);
    return std::move(out_);
  }

 private:
  // Where the next `bytes` go, the buffer grown to hold them.
  char* room(std::size_t bytes) {
    // Growing may move the buffer, so the pointer returned holds only until the next call. At
    // least doubling keeps the total copying in proportion to the bytes written.
    if (used_ + bytes > out_.size()) out_.resize(std::max(out_.size() * 2, used_ + bytes));
    return out_.data() + used_;
  }

  std::string out_;
  std::size_t used_ = 0;
};

// The names a page's runs and fonts share (bands, controls, faces), each
// kept once in the order first met; 0 stands for no name. Found through a
// small hash table: a page names tens of bands and controls, a hundred
// times over.
class Names {
 public:
  Names() : slots_(64, 0) {}

  // Gives the name's place counted from 1, adding the name if it is new. The probe runs from the
  // hashed slot to the first empty one; it always ends because the table is never more than half
  // full.
  std::size_t index(std::string_view name) {
    if (name.empty()) return 0;
    std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hashOf(name) & mask;; at = (at + 1) & mask) {
      const std::uint32_t slot = slots_[at];
      if (slot == 0) break;
      if (names_[slot - 1] == name) return slot;
    }
    names_.push_back(name);
    // The 33rd name makes 66 > 64, so the table grows to 128 slots. Every name is then placed
    // again, since its slot depends on the mask; the new name is already in the list and needs no
    // separate put().
    if (names_.size() * 2 > slots_.size()) {
      slots_.assign(slots_.size() * 2, 0);
      mask = slots_.size() - 1;
      for (std::size_t i = 0; i < names_.size(); ++i) put(names_[i], static_cast<std::uint32_t>(i + 1), mask);
    } else {
      put(name, static_cast<std::uint32_t>(names_.size()), mask);
    }
    return names_.size();
  }
  const std::vector<std::string_view>& list() const { return names_; }

 private:
  // From the length and the first and last eight bytes: names that share
  // those only probe a slot further.
  static std::size_t hashOf(std::string_view name) {
    // At most eight bytes are copied from each end, so a short name is never read past its end; it
    // fills both words with the same bytes and leaves the rest zero. Adding the length tells apart
    // names that differ only in the middle's size.
    std::uint64_t head = 0, tail = 0;
    const std::size_t part = std::min<std::size_t>(name.size(), 8);
    std::memcpy(&head, name.data(), part);
    std::memcpy(&tail, name.data() + name.size() - part, part);
    std::uint64_t hash = (head * 0x9E3779B97F4A7C15ull) ^ (tail + name.size()) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>(hash ^ (hash >> 29));
  }
  // The caller must know that the name is absent and that a slot is free: nothing is compared
  // here.
  void put(std::string_view name, std::uint32_t slot, std::size_t mask) {
    std::size_t at = hashOf(name) & mask;
    while (slots_[at]) at = (at + 1) & mask;
    slots_[at] = slot;
  }

  // Views only, so the page whose strings they point into must stay unchanged while this table is
  // in use.
  std::vector<std::string_view> names_;
  std::vector<std::uint32_t> slots_;  // a power of two, at most half full; 0 is empty
};

// Reads a record front to back with a failure that sticks. fault() moves to the end of the input,
// so later reads give zeros or empty texts, and the caller can read on and ask once at the end
// whether anything went wrong.
class Unpacker {
 public:
  explicit Unpacker(std::string_view in) : in_(in) {}

  bool failed() const { return failed_; }
  std::uint64_t whole() {
    std::uint64_t value = 0;
    // The tenth byte is read at shift 63. If it still announces another byte, the loop runs out
    // and the number counts as damaged.
    for (int shift = 0; shift < 64; shift += 7) {
      if (at_ >= in_.size()) return fault();
      const auto c = static_cast<std::uint8_t>(in_[at_++]);
      value |= static_cast<std::uint64_t>(c & 0x7f) << shift;
      if (!(c & 0x80)) return value;
    }
    return fault();
  }
  // Undoes Packer::number: 5 gives 2 from the upper bits and an odd lowest bit, and 2 ^ -1 is -3.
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
    // Compared with the bytes left rather than by adding to at_, which a huge damaged size could
    // wrap around.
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
  // Only an estimate to avoid regrowing; the Packer grows when long image names or large numbers
  // need more.
  std::size_t expected = 16 + page.fonts.size() * 16;
  for (const Item& item : page.items)
    if (const auto* run = std::get_if<TextRun>(&item)) expected += run->text.size() + 20;
    else expected += 24;
  Packer items(expected);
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
            // A colour is written only when its flag is set in the item's first byte, so the
            // reader depends on the flags to know how many bytes follow.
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

  std::size_t nameBytes = 0;
  // The two extra bytes hold the length of a name of up to 16383 bytes.
  for (std::string_view name : names.list()) nameBytes += name.size() + 2;
  const std::string_view body = items.written();
  // The 32 bytes cover three numbers of up to five bytes each, the orientation byte and the count
  // of names.
  Packer record(32 + nameBytes + body.size());
  record.number(page.number);
  record.number(page.size.width);
  record.number(page.size.height);
  record.byte(page.orientation == Orientation::Landscape ? 1 : 0);
  record.whole(names.list().size());
  for (std::string_view name : names.list()) record.text(name);
  record.raw(body);
  return record.take();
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
  // Index 0 gives the empty name. An index beyond the table marks the record as damaged instead of
  // reading outside the table.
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
    // Two bits allow four values and three have cases, so the default is exactly kImage.
    switch (tag & kKindMask) {
      case kText: {
        TextRun& run = std::get<TextRun>(page.items.emplace_back(TextRun{}));
        run.align = static_cast<Align>((tag >> kAlignShift) & 3);
        run.pending = tag & kPending;
        run.cut = tag & kCut;
        run.font = in.number();
        // The comma operator runs these reads from left to right, which the format needs; as
        // arguments of one function call their order would not be fixed.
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
  // Bytes left over count as damage too: they mean the reader and the writer disagree about the
  // layout.
  if (in.failed() || !in.atEnd()) return fail("page record: damaged");
  return page;
}

}  // namespace vlt::report
