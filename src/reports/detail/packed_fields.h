// Fields of the listing rows held in as few bytes as their values need.
//
// A listing of every line of a company queues a million rows and more, each
// with a dozen texts and ten amounts. A DecimalField carries a 128-bit value
// and its places (32 bytes) where a DECIMAL(9,2) needs 4, and a short text
// as a std::string costs 32 bytes where its characters take a few. These
// types keep the same values, rounded and checked as the field would round
// and check them, and read back as the field reads them.
//
//   PackedDecimal<D, P>  the units of a DECIMAL(D, P) in 32 bits (D <= 9) or
//                        64 bits (D <= 18)
//   PackedText<N>        a STRING(N) value: its bytes inline when they fit
//                        in N bytes (plain text always does), else on the
//                        heap (a value with characters of several bytes)
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "platform/runtime/decimal.h"
#include "platform/runtime/text.h"

namespace vltjc::detail_listing {

template <int Digits, int Places>
class PackedDecimal {
  static_assert(Digits >= 1 && Digits <= 18, "a packed decimal holds at most 18 digits");
  using Units = std::conditional_t<Digits <= 9, std::int32_t, std::int64_t>;

 public:
  using Field = vlt::DecimalField<Digits, Places>;
  static constexpr int digits = Digits;
  static constexpr int places = Places;

  PackedDecimal() = default;
  PackedDecimal(const vlt::Decimal& value) : units_(unitsOf(value)) {}
  PackedDecimal& operator=(const vlt::Decimal& value) {
    units_ = unitsOf(value);
    return *this;
  }
  PackedDecimal& operator+=(const vlt::Decimal& other) { return *this = value() + other; }
  PackedDecimal& operator-=(const vlt::Decimal& other) { return *this = value() - other; }

  vlt::Decimal value() const { return vlt::Decimal::fromUnits(units_, Places); }
  operator vlt::Decimal() const { return value(); }

 private:
  // The field rounds and refuses what does not fit (DecimalOverflow); what it
  // keeps fits the units.
  static Units unitsOf(const vlt::Decimal& value) { return static_cast<Units>(Field(value).value().units()); }

  Units units_ = 0;
};

template <std::size_t N>
class PackedText {
  static_assert(N >= 1 && N <= 255, "a packed text holds at most 255 characters");
  // Room for N bytes, and for the heap pointer of a longer value.
  static constexpr std::size_t kRoom = N > sizeof(char*) ? N : sizeof(char*);

 public:
  static constexpr std::size_t width = N;

  PackedText() = default;
  PackedText(std::string_view value) { assign(value); }
  PackedText(const char* value) { assign(value); }
  PackedText(const std::string& value) { assign(value); }
  template <std::size_t M>
  PackedText(const vlt::Text<M>& value) {
    assign(value.str());
  }
  PackedText(const PackedText& other) { assign(other.view()); }
  PackedText& operator=(const PackedText& other) {
    if (this != &other) assign(other.view());
    return *this;
  }
  PackedText(PackedText&& other) noexcept {
    std::memcpy(bytes_, other.bytes_, kRoom);
    size_ = other.size_;
    other.size_ = 0;  // a heap value now belongs to this one
  }
  PackedText& operator=(PackedText&& other) noexcept {
    if (this != &other) {
      release();
      std::memcpy(bytes_, other.bytes_, kRoom);
      size_ = other.size_;
      other.size_ = 0;
    }
    return *this;
  }
  ~PackedText() { release(); }

  PackedText& operator=(std::string_view value) {
    assign(value);
    return *this;
  }
  PackedText& operator=(const char* value) { return *this = std::string_view(value); }
  PackedText& operator=(const std::string& value) { return *this = std::string_view(value); }
  template <std::size_t M>
  PackedText& operator=(const vlt::Text<M>& value) {
    return *this = std::string_view(value.str());
  }

  // The value without trailing blanks, as Text<N> gives it.
  std::string_view view() const { return {onHeap() ? heap() : bytes_, size_}; }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }
  bool empty() const { return size_ == 0; }

 private:
  bool onHeap() const { return size_ > kRoom; }
  char* heap() const {
    char* held = nullptr;
    std::memcpy(&held, bytes_, sizeof held);
    return held;
  }

  void assign(std::string_view value) {
    // Cut and clipped as Text<N> stores it: N characters, not bytes.
    std::string_view kept = value.size() > N ? value.substr(0, vlt::characterBytes(value, N)) : value;
    while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
    // `kept` may lie in this value's own bytes: copied before they go.
    if (kept.size() > kRoom) {
      char* held = new char[kept.size()];
      std::memcpy(held, kept.data(), kept.size());
      release();
      std::memcpy(bytes_, &held, sizeof held);
    } else {
      char copy[kRoom];
      std::memcpy(copy, kept.data(), kept.size());
      release();
      std::memcpy(bytes_, copy, kept.size());
    }
    size_ = static_cast<std::uint16_t>(kept.size());
  }
  void release() {
    if (onHeap()) delete[] heap();
    size_ = 0;
  }

  char bytes_[kRoom]{};
  std::uint16_t size_ = 0;
};

template <std::size_t N>
bool operator==(const PackedText<N>& a, std::string_view b) {
  return vlt::compareText(a.view(), b) == 0;
}
template <std::size_t N>
std::strong_ordering operator<=>(const PackedText<N>& a, std::string_view b) {
  return vlt::compareText(a.view(), b);
}

}  // namespace vltjc::detail_listing

template <std::size_t N>
struct fmt::formatter<vltjc::detail_listing::PackedText<N>> : fmt::formatter<std::string_view> {
  template <class Context>
  auto format(const vltjc::detail_listing::PackedText<N>& text, Context& context) const {
    return fmt::formatter<std::string_view>::format(text.view(), context);
  }
};
