// Binding: a control's reference to the variable it shows and changes.
//
// A binding knows the variable's type: text (std::string, Text<N>) or number
// (Decimal, DecimalField<D,P>, integers, bool, double, and the day counts of
// dates and times, which convert to and from int32_t). Controls read and write
// through it without knowing the type:
//   - text() is the value as plain text ("12.50", "JOB1", "75000");
//   - number() is the value as a Decimal (text that is no number reads as 0);
//   - setText()/setNumber() store a value and refuse, leaving the variable as
//     it was, what the variable cannot hold: text that is no number for a
//     number, a value wider than a DECIMAL's digits, beyond an integer's range.
// Storing rounds half away from zero to the variable's places (0 for integers);
// a Text<N> cuts what is too long, as its field does.
//
// The variable must outlive the binding; bindings are cheap to copy.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/runtime/decimal.h"
#include "platform/runtime/result.h"
#include "platform/runtime/text.h"

namespace vlt::ui {

namespace detail {

template <class T>
concept FixedText = requires(const T& t) {
  { T::width } -> std::convertible_to<std::size_t>;
  { t.str() } -> std::convertible_to<const std::string&>;
  t.padded();
};
template <class T>
concept DeclaredDecimal = requires(const T& t) {
  T::digits;
  T::places;
  { t.value() } -> std::convertible_to<const Decimal&>;
};
template <class T>
concept DayCount = !std::is_arithmetic_v<T> && requires(T t, std::int32_t i) {
  static_cast<std::int32_t>(t);
  t = i;
};
template <class T>
concept TextVariable = std::same_as<T, std::string> || FixedText<T>;
template <class T>
concept NumberVariable = std::same_as<T, Decimal> || DeclaredDecimal<T> || std::is_arithmetic_v<T> || DayCount<T>;

Result<void> storeWhole(const Decimal& value, long long low, unsigned long long high, long long& out);

}  // namespace detail

class Binding {
 public:
  enum class Kind { None, Text, Number };

  Binding() = default;
  template <class T>
    requires(detail::TextVariable<T> || detail::NumberVariable<T>)
  Binding(T& variable) : variable_(&variable), ops_(&opsFor<T>) {}

  Kind kind() const { return ops_ ? ops_->kind : Kind::None; }
  bool bound() const { return ops_ != nullptr; }
  bool isNumber() const { return kind() == Kind::Number; }
  // Characters the variable holds (Text<N>); 0 when unlimited or a number.
  std::size_t width() const { return ops_ ? ops_->width : 0; }

  std::string text() const { return ops_ ? ops_->text(variable_) : std::string(); }
  Decimal number() const;
  Result<void> setText(std::string_view value) const;
  Result<void> setNumber(const Decimal& value) const;

 private:
  struct Ops {
    Kind kind;
    std::size_t width;
    std::string (*text)(const void*);
    Decimal (*number)(const void*);
    Result<void> (*setText)(void*, std::string_view);
    Result<void> (*setNumber)(void*, const Decimal&);
  };

  template <class T>
  static Decimal numberOf(const void* p);
  template <class T>
  static Result<void> storeNumber(void* p, const Decimal& value);

  template <class T>
  static constexpr Ops makeOps() {
    if constexpr (detail::TextVariable<T>) {
      std::size_t width = 0;
      if constexpr (detail::FixedText<T>) width = T::width;
      return Ops{Kind::Text, width,
                 [](const void* p) -> std::string {
                   if constexpr (detail::FixedText<T>) return static_cast<const T*>(p)->str();
                   else return *static_cast<const T*>(p);
                 },
                 nullptr,
                 [](void* p, std::string_view v) -> Result<void> {
                   *static_cast<T*>(p) = std::string(v);
                   return {};
                 },
                 nullptr};
    } else {
      return Ops{Kind::Number, 0, [](const void* p) { return numberOf<T>(p).toString(); }, &numberOf<T>,
                 [](void* p, std::string_view v) -> Result<void> {
                   Result<Decimal> parsed = Decimal::parse(v);
                   if (!parsed) return fail("\"" + std::string(v) + "\" is not a number");
                   return storeNumber<T>(p, *parsed);
                 },
                 &storeNumber<T>};
    }
  }
  template <class T>
  static constexpr Ops opsFor = makeOps<T>();

  void* variable_ = nullptr;
  const Ops* ops_ = nullptr;
};

template <class T>
Decimal Binding::numberOf(const void* p) {
  const T& v = *static_cast<const T*>(p);
  if constexpr (std::same_as<T, Decimal>) return v;
  else if constexpr (detail::DeclaredDecimal<T>) return v.value();
  else if constexpr (std::same_as<T, bool>) return Decimal(v ? 1 : 0);
  else if constexpr (std::is_floating_point_v<T>) return Decimal::fromDouble(static_cast<double>(v), 10);
  else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) return Decimal(static_cast<long long>(v));
  else if constexpr (std::is_integral_v<T>) return Decimal(static_cast<unsigned long long>(v));
  else return Decimal(static_cast<std::int32_t>(v));
}

template <class T>
Result<void> Binding::storeNumber(void* p, const Decimal& value) {
  T& v = *static_cast<T*>(p);
  if constexpr (std::same_as<T, Decimal>) {
    v = value;
  } else if constexpr (detail::DeclaredDecimal<T>) {
    if (!T::fits(value)) return fail(value.toString() + " does not fit");
    v = value;
  } else if constexpr (std::same_as<T, bool>) {
    v = !value.isZero();
  } else if constexpr (std::is_floating_point_v<T>) {
    v = static_cast<T>(value.toDouble());
  } else {
    using Limits = std::numeric_limits<std::conditional_t<std::is_integral_v<T>, T, std::int32_t>>;
    long long whole = 0;
    Result<void> stored = detail::storeWhole(value, static_cast<long long>(Limits::min()),
                                             static_cast<unsigned long long>(Limits::max()), whole);
    if (!stored) return stored;
    if constexpr (std::is_integral_v<T>) v = static_cast<T>(whole);
    else v = static_cast<std::int32_t>(whole);
  }
  return {};
}

}  // namespace vlt::ui
