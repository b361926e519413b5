#include "platform/report/shape_store.h"

#include <array>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vlt::report::detail {

ShapedText::ShapedText(PangoGlyphString* glyphs) : glyphs_(glyphs), width_(pango_glyph_string_get_width(glyphs)) {}

ShapedText::~ShapedText() { pango_glyph_string_free(glyphs_); }

std::size_t ShapedText::bytes(std::size_t textSize) const {
  // The key's text, each glyph with its cluster, and about what the map's
  // node, the shared block and pango's glyph string take besides.
  constexpr std::size_t kOverhead = 160;
  return kOverhead + textSize + static_cast<std::size_t>(glyphs_->num_glyphs) * (sizeof(PangoGlyphInfo) + sizeof(int));
}

namespace {

struct Key {
  int font;
  std::string text;
};

struct KeyView {
  int font;
  std::string_view text;
  std::size_t hash;
};

// The hash of a line is computed once, by the caller; the map reads it back
// from the view, and from the text when it rehashes.
struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(const KeyView& key) const { return key.hash; }
  std::size_t operator()(const Key& key) const { return std::hash<std::string_view>{}(key.text); }
};

struct KeyEqual {
  using is_transparent = void;
  bool operator()(const Key& a, const Key& b) const { return a.font == b.font && a.text == b.text; }
  bool operator()(const KeyView& a, const Key& b) const { return a.font == b.font && a.text == b.text; }
  bool operator()(const Key& a, const KeyView& b) const { return a.font == b.font && a.text == b.text; }
};

using Lines = std::unordered_map<Key, ShapedTextPtr, KeyHash, KeyEqual>;

class Shard {
 public:
  ShapedTextPtr find(const KeyView& key) {
    std::lock_guard lock(mutex_);
    if (auto found = newer_.find(key); found != newer_.end()) return found->second;
    auto found = older_.find(key);
    if (found == older_.end()) return nullptr;
    ShapedTextPtr shaped = found->second;
    add(key, shaped);
    return shaped;
  }

  ShapedTextPtr keep(const KeyView& key, ShapedTextPtr shaped) {
    std::lock_guard lock(mutex_);
    if (auto found = newer_.find(key); found != newer_.end()) return found->second;
    add(key, shaped);
    return shaped;
  }

  void reset(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    newer_.clear();
    older_.clear();
    newerBytes_ = 0;
    generationBytes_ = bytes / 2;
  }

 private:
  void add(const KeyView& key, const ShapedTextPtr& shaped) {
    const std::size_t bytes = shaped->bytes(key.text.size());
    if (newerBytes_ + bytes > generationBytes_ && !newer_.empty()) {
      older_ = std::move(newer_);
      newer_ = Lines();
      newerBytes_ = 0;
    }
    newer_.emplace(Key{key.font, std::string(key.text)}, shaped);
    newerBytes_ += bytes;
  }

  std::mutex mutex_;
  Lines newer_, older_;
  std::size_t newerBytes_ = 0;
  std::size_t generationBytes_ = 0;
};

class ShapeStore {
 public:
  ShapeStore() { reset(kShapeStoreBytes); }

  // The font joins the hash so one text in several fonts spreads over shards.
  Shard& shard(int font, std::size_t hash) {
    return shards_[(hash ^ (static_cast<std::size_t>(font) * 0x9E3779B97F4A7C15ull)) % kShards];
  }
  void reset(std::size_t bytes) {
    for (Shard& shard : shards_) shard.reset(bytes / kShards);
  }

 private:
  // Enough that threads drawing side by side seldom wait for each other.
  static constexpr std::size_t kShards = 16;
  std::array<Shard, kShards> shards_;
};

ShapeStore& store() {
  static ShapeStore made;
  return made;
}

}  // namespace

ShapedTextPtr findShaped(int font, std::string_view text, std::size_t hash) {
  return store().shard(font, hash).find({font, text, hash});
}

ShapedTextPtr keepShaped(int font, std::string_view text, std::size_t hash, ShapedTextPtr shaped) {
  return store().shard(font, hash).keep({font, text, hash}, std::move(shaped));
}

void resetShapeStore(std::size_t bytes) { store().reset(bytes); }

}  // namespace vlt::report::detail
