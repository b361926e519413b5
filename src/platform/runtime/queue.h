// Queue<R>: an in-memory ordered list of records, as the run time's queues.
//
// Positions are 1-based. A sort order is one or more fields, each ascending or
// descending and, for text, case-sensitive or not:
//
//   auto byJob = vlt::sortBy(&Row::jobId).then(&Row::entryMask, vlt::Descending);
//   auto byName = vlt::sortBy(&Row::name, vlt::NoCase);
//   auto byTotal = vlt::sortBy<Row>([](const Row& r) { return r.cost + r.fee; });
//
// A field is a data member, a member function or a callable on the record; its
// value may be text (std::string, Text<N>, compared as the run time does, so
// trailing blanks never matter), an integer, a Decimal or DecimalField, or a
// double. Sorting is stable, and a sorted insert puts a record after its equals.
//
// The queue remembers the order it is sorted by. A find under that order (or
// under its leading fields) is a binary search; under any other order it is a
// linear search; either way it gives the first of equal records. Orders built
// separately from the same fields and flags are recognised as the same order.
// Records are changed through put(), never in place, so the queue always knows
// whether it is still sorted.
//
// A queue belongs to one thread or user session; it has no locking.
#pragma once

#include <algorithm>
#include <atomic>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/runtime/decimal.h"
#include "platform/runtime/text.h"

namespace vlt {

struct SortFlags {
  unsigned bits = 0;
  constexpr SortFlags operator|(SortFlags other) const { return {bits | other.bits}; }
  constexpr bool has(SortFlags flag) const { return (bits & flag.bits) != 0; }
};
inline constexpr SortFlags Ascending{0};
inline constexpr SortFlags Descending{1};
inline constexpr SortFlags CaseSensitive{0};
inline constexpr SortFlags NoCase{2};

namespace detail {

template <class V>
constexpr bool isSortText = std::is_convertible_v<const V&, std::string_view>;

// The run time's comparison of two field values.
template <class V>
std::strong_ordering compareField(const V& a, const V& b, bool noCase) {
  if constexpr (isSortText<V>) {
    return noCase ? compareNoCase(a, b) : compareText(a, b);
  } else if constexpr (std::is_floating_point_v<V>) {
    // NaN sorts consistently instead of breaking the order.
    const std::weak_ordering order = std::weak_order(a, b);
    return order < 0 ? std::strong_ordering::less
                     : (order > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
  } else if constexpr (std::is_convertible_v<const V&, const Decimal&> && !std::is_arithmetic_v<V>) {
    return static_cast<const Decimal&>(a) <=> static_cast<const Decimal&>(b);
  } else {
    static_assert(std::three_way_comparable<V, std::strong_ordering>,
                  "a sort field must be text, an integer, a Decimal or a double");
    return a <=> b;
  }
}

// Identity of one field of an order: the accessor's type, its value when that
// is plain bytes (member pointers, captures of numbers), and the flags. An
// accessor that cannot be compared gets an identity of its own.
template <class F>
std::string fieldSignature(const F& accessor, SortFlags flags) {
  std::string signature = typeid(F).name();
  signature += '#';
  signature += static_cast<char>('0' + flags.bits);
  if constexpr (std::is_empty_v<F>) {
    // Stateless: the type says everything.
  } else if constexpr (std::is_trivially_copyable_v<F>) {
    // Padding bytes may differ between equal accessors: that only costs a
    // binary search, never a wrong answer.
    unsigned char bytes[sizeof(F)];
    std::memcpy(bytes, static_cast<const void*>(&accessor), sizeof(F));
    signature.append(reinterpret_cast<const char*>(bytes), sizeof(F));
  } else {
    static std::atomic<unsigned long> unique{0};
    signature += '!';
    signature += std::to_string(++unique);
  }
  return signature;
}

}  // namespace detail

template <class R>
class SortOrder {
 public:
  template <class F>
    requires std::invocable<const F&, const R&>
  SortOrder(F accessor, SortFlags flags = Ascending) {
    add(std::move(accessor), flags);
  }

  template <class F>
    requires std::invocable<const F&, const R&>
  SortOrder then(F accessor, SortFlags flags = Ascending) const {
    SortOrder next = *this;
    next.add(std::move(accessor), flags);
    return next;
  }

  std::strong_ordering compare(const R& a, const R& b) const {
    for (const Field& field : fields_) {
      const std::strong_ordering order = field.compare(a, b);
      if (order != 0) return order;
    }
    return std::strong_ordering::equal;
  }
  bool less(const R& a, const R& b) const { return compare(a, b) < 0; }

  // Whether a list sorted by this order is also sorted by `other`: other's
  // fields are the leading fields of this one.
  bool covers(const SortOrder& other) const {
    if (other.fields_.size() > fields_.size()) return false;
    for (std::size_t i = 0; i < other.fields_.size(); ++i) {
      if (fields_[i].signature != other.fields_[i].signature) return false;
    }
    return true;
  }

 private:
  struct Field {
    std::function<std::strong_ordering(const R&, const R&)> compare;
    std::string signature;
  };

  template <class F>
  void add(F accessor, SortFlags flags) {
    using Value = std::remove_cvref_t<std::invoke_result_t<const F&, const R&>>;
    if (flags.has(NoCase) && !detail::isSortText<Value>)
      throw std::invalid_argument("sort order: NoCase applies to text fields only");
    std::string signature = detail::fieldSignature(accessor, flags);
    const bool descending = flags.has(Descending);
    const bool noCase = flags.has(NoCase);
    fields_.push_back({[accessor = std::move(accessor), descending, noCase](const R& a, const R& b) {
                         const std::strong_ordering order = detail::compareField<Value>(
                             std::invoke(accessor, a), std::invoke(accessor, b), noCase);
                         return descending ? 0 <=> order : order;
                       },
                       std::move(signature)});
  }

  std::vector<Field> fields_;
};

// The record type comes from the member pointer; for a callable, name it:
// sortBy<Row>(callable).
template <class R, class M>
SortOrder<R> sortBy(M R::*member, SortFlags flags = Ascending) {
  return SortOrder<R>(member, flags);
}
template <class R, class F>
SortOrder<R> sortBy(F accessor, SortFlags flags = Ascending) {
  return SortOrder<R>(std::move(accessor), flags);
}

template <class R>
class Queue {
 public:
  using value_type = R;
  using const_iterator = typename std::deque<R>::const_iterator;

  std::size_t records() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  void free() { rows_.clear(); }

  // Adds at the end.
  void append(R record) {
    if (sortedBy_ && !rows_.empty() && sortedBy_->less(record, rows_.back())) sortedBy_.reset();
    rows_.push_back(std::move(record));
  }

  // Adds in order, after any equal records; returns the new position. When the
  // queue is not sorted by `order`, the record goes before the first record
  // that sorts after it.
  std::size_t add(R record, const SortOrder<R>& order) {
    const bool sorted = isSortedBy(order);
    std::size_t at = 0;
    if (sorted) {
      const auto after = std::upper_bound(rows_.begin(), rows_.end(), record,
                                          [&order](const R& r, const R& row) { return order.less(r, row); });
      at = static_cast<std::size_t>(after - rows_.begin());
    } else {
      while (at < rows_.size() && order.compare(rows_[at], record) <= 0) ++at;
    }
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::move(record));
    if (!sorted) {
      keepOrderAround(at);
    } else if (!holdsAround(*sortedBy_, at)) {
      // Among records equal under `order` the new one broke a longer order the
      // queue was sorted by; `order` itself still holds.
      sortedBy_ = order;
    }
    return at + 1;
  }

  // Adds at a position from 1 to records() + 1; false when it is outside.
  [[nodiscard]] bool insert(std::size_t position, R record) {
    if (position < 1 || position > rows_.size() + 1) return false;
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(position - 1), std::move(record));
    keepOrderAround(position - 1);
    return true;
  }

  void sort(const SortOrder<R>& order) {
    std::stable_sort(rows_.begin(), rows_.end(), [&order](const R& a, const R& b) { return order.less(a, b); });
    sortedBy_ = order;
  }

  // The record at a position, or nullptr when there is none.
  [[nodiscard]] const R* get(std::size_t position) const {
    return (position >= 1 && position <= rows_.size()) ? &rows_[position - 1] : nullptr;
  }
  // The first record equal to `key` under `order`, or nullptr.
  [[nodiscard]] const R* get(const R& key, const SortOrder<R>& order) const { return get(find(key, order)); }

  // Position of the first record equal to `key` under `order`, or 0.
  [[nodiscard]] std::size_t find(const R& key, const SortOrder<R>& order) const {
    if (sortedBy_ && sortedBy_->covers(order)) {
      const auto hit = std::lower_bound(rows_.begin(), rows_.end(), key,
                                        [&order](const R& row, const R& k) { return order.less(row, k); });
      if (hit != rows_.end() && order.compare(*hit, key) == 0)
        return static_cast<std::size_t>(hit - rows_.begin()) + 1;
      return 0;
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      if (order.compare(rows_[i], key) == 0) return i + 1;
    }
    return 0;
  }

  // Replaces the record at a position; false when there is none.
  [[nodiscard]] bool put(std::size_t position, R record) {
    if (position < 1 || position > rows_.size()) return false;
    rows_[position - 1] = std::move(record);
    keepOrderAround(position - 1);
    return true;
  }

  // Deletes the record at a position; false when there is none.
  [[nodiscard]] bool remove(std::size_t position) {
    if (position < 1 || position > rows_.size()) return false;
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(position - 1));
    return true;
  }

  const_iterator begin() const { return rows_.begin(); }
  const_iterator end() const { return rows_.end(); }

 private:
  // Whether the rows are in `order`, remembering the answer: a queue filled
  // by sorted inserts is checked once, not at every insert.
  bool isSortedBy(const SortOrder<R>& order) {
    if (sortedBy_ && sortedBy_->covers(order)) return true;
    if (!std::is_sorted(rows_.begin(), rows_.end(), [&order](const R& a, const R& b) { return order.less(a, b); }))
      return false;
    sortedBy_ = order;
    return true;
  }

  bool holdsAround(const SortOrder<R>& order, std::size_t at) const {
    return !(at > 0 && order.less(rows_[at], rows_[at - 1])) &&
           !(at + 1 < rows_.size() && order.less(rows_[at + 1], rows_[at]));
  }

  // After rows_[at] changed or arrived: still sorted if it fits between its neighbours.
  void keepOrderAround(std::size_t at) {
    if (sortedBy_ && !holdsAround(*sortedBy_, at)) sortedBy_.reset();
  }

  // A deque, not a vector: a long queue grows by blocks, so adding a record
  // never moves the records already held (a vector would move them all and
  // briefly hold them twice each time it grows).
  std::deque<R> rows_;
  std::optional<SortOrder<R>> sortedBy_;
};

}  // namespace vlt
