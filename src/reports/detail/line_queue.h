// A queue of listed lines (GLQ, CRGLQ) found again by the key each line
// carries: rows in the order added, and an index of their positions.
//
// A listing of every line of a company holds a million of them. A tree of
// their keys (two strings, a date and a number each) cost about 130 bytes a
// line; this index is an open-addressing table of row positions, 16 to 32
// bytes a line. Each slot keeps the high half of its key's hash beside the
// position, so a probe reads a row (far from the table, in memory the cache
// no longer holds once the queue is large) only when the hashes agree, and
// growing the table reads no row at all.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "reports/detail/listed_rows.h"

namespace vltjc::detail_listing {

template <class Row, class Key>
class LineQueue {
 public:
  using KeyOf = Key (*)(const Row&);
  explicit LineQueue(KeyOf keyOf) : keyOf_(keyOf) {}

  const ListedRows<Row>& rows() const { return rows_; }
  std::size_t records() const { return rows_.records(); }
  void free() {
    rows_.free();
    slots_.clear();
    slots_.shrink_to_fit();
  }
  // Hands each row in order to `take` to move from, then holds none (the
  // room it had stays).
  template <class Take>
  void takeAll(Take take) {
    rows_.takeAll(take);
    std::fill(slots_.begin(), slots_.end(), 0);
  }
  // The first row of `key`, or nullptr.
  const Row* find(const Key& key) const {
    if (slots_.empty()) return nullptr;
    const std::size_t at = positionIn(slots_[slotOf(key, tagOf(key))]);
    return at == 0 ? nullptr : rows_.get(at);
  }
  // Adds a row whose key is not present yet; false (and nothing added) when it is.
  // A row is moved into its place, never copied on the way: a listing adds
  // a row for every line it lists.
  bool addNew(const Row& row) { return addNew(Row(row)); }
  bool addNew(Row&& row) {
    const Key key = keyOf_(row);
    const std::uint32_t tag = tagOf(key);
    roomForOneMore();
    std::uint64_t& slot = slots_[slotOf(key, tag)];
    if (slot != 0) return false;
    rows_.append(std::move(row));
    slot = slotFor(tag, rows_.records());
    return true;
  }
  // Adds a row whatever its key (the parts of a split line, unposted rows);
  // find() gives the first row of a key.
  void append(const Row& row) { append(Row(row)); }
  void append(Row&& row) {
    const Key key = keyOf_(row);
    const std::uint32_t tag = tagOf(key);
    roomForOneMore();
    std::uint64_t& slot = slots_[slotOf(key, tag)];
    rows_.append(std::move(row));
    if (slot == 0) slot = slotFor(tag, rows_.records());
  }
  // Keeps the rows `keep` says yes to, in their order.
  template <class Keep>
  void keepOnly(Keep keep) {
    std::vector<Row> kept;
    for (const Row& row : rows_)
      if (keep(row)) kept.push_back(row);
    free();
    for (Row& row : kept) append(std::move(row));
  }

 private:
  // The high half of the key's hash: it places the key in the table and
  // tells most other keys apart without reading their rows.
  static std::uint32_t tagOf(const Key& key) {
    std::uint64_t hash = 0;
    const auto mix = [&hash](const auto& part) {
      hash = (hash ^ std::hash<std::remove_cvref_t<decltype(part)>>{}(part)) * 0x9E3779B97F4A7C15ull;
    };
    if constexpr (requires { std::tuple_size<Key>::value; })
      std::apply([&mix](const auto&... parts) { (mix(parts), ...); }, key);
    else
      mix(key);
    return static_cast<std::uint32_t>((hash ^ (hash >> 29)) >> 32);
  }
  static std::uint64_t slotFor(std::uint32_t tag, std::size_t position) {
    return (std::uint64_t{tag} << 32) | static_cast<std::uint32_t>(position);
  }
  static std::size_t positionIn(std::uint64_t slot) { return static_cast<std::uint32_t>(slot); }

  // The slot holding `key`'s row, or the empty slot where it would go.
  std::size_t slotOf(const Key& key, std::uint32_t tag) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = tag & mask;; at = (at + 1) & mask) {
      const std::uint64_t held = slots_[at];
      if (held == 0) return at;
      if (static_cast<std::uint32_t>(held >> 32) == tag && keyOf_(*rows_.get(positionIn(held))) == key) return at;
    }
  }

  // At most half the slots are taken, so a probe ends soon. The slots of a
  // table hold distinct keys, so moving them to a larger one compares none.
  void roomForOneMore() {
    if ((rows_.records() + 1) * 2 <= slots_.size()) return;
    std::vector<std::uint64_t> larger(std::max<std::size_t>(16, slots_.size() * 2), 0);
    const std::size_t mask = larger.size() - 1;
    for (const std::uint64_t held : slots_) {
      if (held == 0) continue;
      std::size_t at = static_cast<std::uint32_t>(held >> 32) & mask;
      while (larger[at] != 0) at = (at + 1) & mask;
      larger[at] = held;
    }
    slots_ = std::move(larger);
  }

  KeyOf keyOf_;
  ListedRows<Row> rows_;
  // Per slot: the tag (high 32 bits) and the row's position from 1 (low 32
  // bits); 0 is an empty slot.
  std::vector<std::uint64_t> slots_;
};

}  // namespace vltjc::detail_listing
