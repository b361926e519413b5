// A queue of listed lines (GLQ, CRGLQ) found again by the key each line
// carries: rows in the order added, and an index of their positions.
//
// A listing of every line of a company holds a million of them. A tree of
// their keys (two strings, a date and a number each) cost about 130 bytes a
// line; this index is an open-addressing table of row positions, 8 to 16
// bytes a line, whose probes compare the key made again from the row.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/queue.h"

namespace vltjc::detail_listing {

template <class Row, class Key>
class LineQueue {
 public:
  using KeyOf = Key (*)(const Row&);
  explicit LineQueue(KeyOf keyOf) : keyOf_(keyOf) {}

  const vlt::Queue<Row>& rows() const { return rows_; }
  std::size_t records() const { return rows_.records(); }
  void free() {
    rows_.free();
    slots_.clear();
    slots_.shrink_to_fit();
  }
  // The first row of `key`, or nullptr.
  const Row* find(const Key& key) const {
    if (slots_.empty()) return nullptr;
    const std::uint32_t at = slots_[slotOf(key)];
    return at == 0 ? nullptr : rows_.get(at);
  }
  // Adds a row whose key is not present yet; false (and nothing added) when it is.
  bool addNew(Row row) {
    const Key key = keyOf_(row);
    roomForOneMore();
    std::uint32_t& slot = slots_[slotOf(key)];
    if (slot != 0) return false;
    rows_.append(std::move(row));
    slot = static_cast<std::uint32_t>(rows_.records());
    return true;
  }
  // Adds a row whatever its key (the parts of a split line, unposted rows);
  // find() gives the first row of a key.
  void append(Row row) {
    const Key key = keyOf_(row);
    roomForOneMore();
    std::uint32_t& slot = slots_[slotOf(key)];
    rows_.append(std::move(row));
    if (slot == 0) slot = static_cast<std::uint32_t>(rows_.records());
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
  static std::size_t hashOf(const Key& key) {
    std::size_t hash = 0;
    const auto mix = [&hash](const auto& part) {
      hash = (hash ^ std::hash<std::remove_cvref_t<decltype(part)>>{}(part)) * 0x9E3779B97F4A7C15ull;
    };
    if constexpr (requires { std::tuple_size<Key>::value; })
      std::apply([&mix](const auto&... parts) { (mix(parts), ...); }, key);
    else
      mix(key);
    return hash ^ (hash >> 29);
  }

  // The slot holding `key`'s row, or the empty slot where it would go.
  std::size_t slotOf(const Key& key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hashOf(key) & mask;; at = (at + 1) & mask) {
      const std::uint32_t held = slots_[at];
      if (held == 0 || keyOf_(*rows_.get(held)) == key) return at;
    }
  }

  // At most half the slots are taken, so a probe ends soon.
  void roomForOneMore() {
    if ((rows_.records() + 1) * 2 <= slots_.size()) return;
    slots_.assign(std::max<std::size_t>(16, slots_.size() * 2), 0);
    for (std::size_t at = 1; at <= rows_.records(); ++at) {
      std::uint32_t& slot = slots_[slotOf(keyOf_(*rows_.get(at)))];
      if (slot == 0) slot = static_cast<std::uint32_t>(at);
    }
  }

  KeyOf keyOf_;
  vlt::Queue<Row> rows_;
  std::vector<std::uint32_t> slots_;  // row positions from 1; 0 is an empty slot
};

}  // namespace vltjc::detail_listing
