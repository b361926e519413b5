// The rows of a detail listing's queue (the listed lines of GLQ and CRGLQ,
// the jobs and codes of the keyed queues), in the order added, held in large
// blocks.
//
// A listing of every line of a company adds hundreds of thousands of rows. A
// deque took a block of a few hundred bytes for every two rows, and the
// thread's heap grew a page at a time to give them, a round trip to the
// system for each page; these blocks hold thousands of rows each, so the
// heap grows a few hundred kilobytes at once. A block never moves once made,
// so a row stays where it was added, and a keyed queue changes a job's or
// code's sums where they are rather than copying the row out and back for
// every line merged into it.
#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

namespace vltjc::detail_listing {

template <class Row>
class ListedRows {
 public:
  using value_type = Row;

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Row;
    using difference_type = std::ptrdiff_t;
    using pointer = const Row*;
    using reference = const Row&;

    const_iterator() = default;
    reference operator*() const { return (*blocks_)[at_ / kBlockRows][at_ % kBlockRows]; }
    pointer operator->() const { return &**this; }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++at_;
      return before;
    }
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }

   private:
    friend class ListedRows;
    const_iterator(const std::vector<std::vector<Row>>* blocks, std::size_t at) : blocks_(blocks), at_(at) {}
    const std::vector<std::vector<Row>>* blocks_ = nullptr;
    std::size_t at_ = 0;
  };

  std::size_t records() const { return records_; }
  bool empty() const { return records_ == 0; }
  const_iterator begin() const { return {&blocks_, 0}; }
  const_iterator end() const { return {&blocks_, records_}; }

  // The row at a position from 1, or nullptr when there is none.
  const Row* get(std::size_t position) const {
    if (position == 0 || position > records_) return nullptr;
    return &blocks_[(position - 1) / kBlockRows][(position - 1) % kBlockRows];
  }

  // The same, to change in place (a row's place never changes).
  Row* get(std::size_t position) {
    return const_cast<Row*>(static_cast<const ListedRows&>(*this).get(position));
  }

  void append(Row&& row) {
    const std::size_t block = records_ / kBlockRows;
    if (block == blocks_.size()) {
      blocks_.emplace_back();
      blocks_.back().reserve(kBlockRows);
    }
    blocks_[block].push_back(std::move(row));
    ++records_;
  }

  // Hands each row in order to `take` to move from, then holds none; the
  // first block stays, for rows added next.
  template <class Take>
  void takeAll(Take take) {
    for (std::vector<Row>& block : blocks_)
      for (Row& row : block) take(std::move(row));
    if (blocks_.size() > 1) blocks_.resize(1);
    if (!blocks_.empty()) blocks_.front().clear();
    records_ = 0;
  }

  void free() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    records_ = 0;
  }

 private:
  static constexpr std::size_t kBlockRows = 2048;

  std::vector<std::vector<Row>> blocks_;  // each reserved for kBlockRows, so never moved
  std::size_t records_ = 0;
};

}  // namespace vltjc::detail_listing
