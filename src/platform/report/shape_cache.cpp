/*
 * Keeps the shaped glyphs of lines of text, by font and text, so that a line met again is filled
 * in from a compact record instead of being shaped anew. Records are packed into the blocks of two
 * generations, each with a hash table of pointers into them. Lines are stored in the newer
 * generation; when that has no room, the older one is emptied and takes its place. A hit in the
 * older generation is normally copied to the newer, so lines still in use outlive the switch while
 * the others go in bulk.
 */
#include "platform/report/shape_cache.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace vlt::report::detail {

// A kept line, followed in its block by the advance of each glyph (pango
// units), the glyph of each byte and the line's text.
struct ShapeCache::Record {
  std::uint16_t font;
  // Must be set before glyphs() or text() is called, as both find their place by it.
  std::uint16_t length;

  // Rounded up so that the record packed behind this one is aligned too: 5 bytes of text need 4 +
  // 5 * 5 = 29 bytes and take 30.
  static std::size_t sizeFor(std::size_t length) {
    std::size_t size = sizeof(Record) + length * (2 * sizeof(std::uint16_t) + 1);
    return (size + alignof(Record) - 1) & ~(alignof(Record) - 1);
  }
  std::uint16_t* advances() { return reinterpret_cast<std::uint16_t*>(this + 1); }
  const std::uint16_t* advances() const { return reinterpret_cast<const std::uint16_t*>(this + 1); }
  std::uint16_t* glyphs() { return reinterpret_cast<std::uint16_t*>(advances() + length); }
  const std::uint16_t* glyphs() const { return reinterpret_cast<const std::uint16_t*>(advances() + length); }
  char* text() { return reinterpret_cast<char*>(glyphs() + length); }
  const char* text() const { return reinterpret_cast<const char*>(glyphs() + length); }
};

namespace {

// Longer lines are rare (a report line is a control's width) and are shaped
// afresh; the bound keeps a record well inside one block.
constexpr std::size_t kLongestKept = 4096;
// A power of two, and doubling keeps it one, since the probes wrap with size - 1 as a mask.
constexpr std::size_t kFirstSlots = 1024;

// The 1 added to the font makes font 0 change the text's hash as well.
std::uint64_t hashOf(int font, std::string_view line) {
  return std::hash<std::string_view>{}(line) ^ (static_cast<std::uint64_t>(font) + 1) * 0x9E3779B97F4A7C15ull;
}

// Whether `glyphs` say no more than a record holds. A glyph the font lacks,
// and no glyph at all, are flagged above 16 bits; an advance past 16 bits is
// a letter of 64 points or more.
bool plain(int font, std::string_view line, const PangoGlyphString* glyphs) {
  // One glyph for each byte is required, as both arrays of a record are as long as its text. The
  // font and length checks also make the 16-bit casts in store() lossless.
  if (font < 0 || font > 0xFFFF || line.empty() || line.size() > kLongestKept ||
      glyphs->num_glyphs != static_cast<int>(line.size()))
    return false;
  for (int i = 0; i < glyphs->num_glyphs; ++i) {
    const PangoGlyphInfo& glyph = glyphs->glyphs[i];
    if (glyphs->log_clusters[i] != i || glyph.glyph > 0xFFFF || glyph.geometry.width < 0 ||
        glyph.geometry.width > 0xFFFF || glyph.geometry.x_offset != 0 ||
        glyph.geometry.y_offset != 0 || !glyph.attr.is_cluster_start || glyph.attr.is_color)
      return false;
  }
  return true;
}

}  // namespace

ShapeCache::ShapeCache(std::size_t generationBytes) : limit_(generationBytes) {}

// Probes onwards from the hash's slot until the line or an empty slot turns up. add() keeps at
// least half the slots empty, so the loop ends. Equal hashes are not trusted: font, length and
// text must match too.
const ShapeCache::Record* ShapeCache::Generation::find(std::uint64_t hash, int font, std::string_view line) const {
  if (slots_.empty()) return nullptr;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (!slot.record) return nullptr;
    if (slot.hash == hash && slot.record->font == font &&
        slot.record->length == line.size() && std::memcmp(slot.record->text(), line.data(), line.size()) == 0)
      return slot.record;
  }
}

// Slots are placed again by their stored hash, as the wider mask changes their positions. The
// records themselves stay where they are.
void ShapeCache::Generation::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? kFirstSlots : old.size() * 2, Slot{});
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (!slot.record) continue;
    std::size_t at = slot.hash & mask;
    while (slots_[at].record) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

// Returns uninitialised space that the caller must fill before the next find(), which already
// reaches it through its slot. It does not look for an equal line already held.
ShapeCache::Record* ShapeCache::Generation::add(std::uint64_t hash, std::size_t size) {
  if (blockAt_ + size > kBlockBytes) {
    if (blocksUsed_ == blocks_.size()) blocks_.push_back(std::make_unique<std::byte[]>(kBlockBytes));
    ++blocksUsed_;
    blockAt_ = 0;
  }
  auto* record = reinterpret_cast<Record*>(blocks_[blocksUsed_ - 1].get() + blockAt_);
  blockAt_ += size;
  // With 1024 slots the 513th record doubles the table, before its own slot is sought.
  if ((used_ + 1) * 2 > slots_.size()) grow();
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = hash & mask;
  while (slots_[at].record) at = (at + 1) & mask;
  slots_[at] = {hash, record};
  ++used_;
  return record;
}

void ShapeCache::Generation::clear() {
  // The blocks stay for the lines kept next; the table keeps its size.
  std::fill(slots_.begin(), slots_.end(), Slot{});
  used_ = 0;
  blocksUsed_ = 0;
  // Counts as a full block, so the next add() steps to the first block before it indexes by
  // blocksUsed_ - 1.
  blockAt_ = kBlockBytes;
}

// Repeats the conditions of add() without changing anything, so the two must be changed together.
// A larger table is counted whole, not as the difference from the present one.
std::size_t ShapeCache::Generation::growth(std::size_t size) const {
  std::size_t more = 0;
  if (blockAt_ + size > kBlockBytes && blocksUsed_ == blocks_.size()) more += kBlockBytes;
  if ((used_ + 1) * 2 > slots_.size()) more += (slots_.empty() ? kFirstSlots : slots_.size() * 2) * sizeof(Slot);
  return more;
}

bool ShapeCache::hasRoom(std::size_t size) const {
  const Generation& newer = generations_[newer_];
  return newer.bytes() + newer.growth(size) <= limit_;
}

// After the switch the generation that was full is the older one and can still be searched;
// records of the cleared one must no longer be used.
void ShapeCache::makeRoom(std::size_t size) {
  if (hasRoom(size)) return;
  newer_ = 1 - newer_;
  generations_[newer_].clear();
}

// On a miss `glyphs` is left untouched. On a hit the fields a record leaves out get the fixed
// values plain() demanded when the line was kept.
bool ShapeCache::find(int font, std::string_view line, PangoGlyphString* glyphs, Keep keep) {
  const std::uint64_t hash = hashOf(font, line);
  const Record* record = generations_[newer_].find(hash, font, line);
  const bool older = !record;
  if (older && !(record = generations_[1 - newer_].find(hash, font, line))) return false;
  const int count = static_cast<int>(record->length);
  setGlyphCount(glyphs, count);
  const std::uint16_t* advances = record->advances();
  const std::uint16_t* ids = record->glyphs();
  for (int i = 0; i < count; ++i) {
    PangoGlyphInfo& glyph = glyphs->glyphs[i];
    glyph.glyph = ids[i];
    glyph.geometry.width = advances[i];
    glyph.geometry.x_offset = 0;
    glyph.geometry.y_offset = 0;
    glyph.attr.is_cluster_start = 1;
    glyph.attr.is_color = 0;
    glyphs->log_clusters[i] = i;
  }
  // Moved to the newer generation from the glyphs, as making room there
  // may drop the older one and the record with it.
  if (older && (keep != Keep::IfRoom || hasRoom(Record::sizeFor(line.size())))) store(hash, font, line, glyphs);
  return true;
}

// A line that is not plain is passed over silently and simply misses in find(). With Keep::IfRoom
// nothing is dropped to fit the line in.
void ShapeCache::keep(int font, std::string_view line, const PangoGlyphString* glyphs, Keep keep) {
  if (keep == Keep::No || !plain(font, line, glyphs)) return;
  if (keep == Keep::IfRoom && !hasRoom(Record::sizeFor(line.size()))) return;
  store(hashOf(font, line), font, line, glyphs);
}

// Expects glyphs that passed plain() or were just read from a record, as it narrows them
// unchecked.
void ShapeCache::store(std::uint64_t hash, int font, std::string_view line, const PangoGlyphString* glyphs) {
  const std::size_t size = Record::sizeFor(line.size());
  makeRoom(size);
  Record* record = generations_[newer_].add(hash, size);
  record->font = static_cast<std::uint16_t>(font);
  record->length = static_cast<std::uint16_t>(line.size());
  std::uint16_t* advances = record->advances();
  std::uint16_t* ids = record->glyphs();
  for (int i = 0; i < glyphs->num_glyphs; ++i) {
    advances[i] = static_cast<std::uint16_t>(glyphs->glyphs[i].geometry.width);
    ids[i] = static_cast<std::uint16_t>(glyphs->glyphs[i].glyph);
  }
  std::memcpy(record->text(), line.data(), line.size());
}

std::size_t ShapeCache::bytes() const { return generations_[0].bytes() + generations_[1].bytes(); }

}  // namespace vlt::report::detail
