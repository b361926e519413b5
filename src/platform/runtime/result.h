// Result<T>: a value or an error the caller must look at.
//
// Expected failures (text that does not parse, a picture we do not know, a
// file that cannot be written) come back as a Result; broken invariants throw.
// The error keeps the offending text so a message can quote it.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace vlt {

struct Error {
  std::string message;
};

// Thrown by Result::value() when the caller did not check for an error first.
class BadResultAccess : public std::logic_error {
 public:
  explicit BadResultAccess(const std::string& message) : std::logic_error(message) {}
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  const T& value() const& {
    if (!ok()) throw BadResultAccess(error().message);
    return std::get<0>(state_);
  }
  T&& value() && {
    if (!ok()) throw BadResultAccess(error().message);
    return std::get<0>(std::move(state_));
  }
  const T& operator*() const& { return value(); }
  const T* operator->() const { return &value(); }
  T valueOr(T fallback) const { return ok() ? std::get<0>(state_) : std::move(fallback); }

  const Error& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, Error> state_;
};

// For operations that return nothing but may fail.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)), ok_(false) {}

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const Error& error() const { return error_; }

 private:
  Error error_;
  bool ok_ = true;
};

inline Error fail(std::string message) { return Error{std::move(message)}; }

}  // namespace vlt
