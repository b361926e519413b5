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

// What kind of failure an error is, for a caller that must tell kinds apart
// without reading the message (the host program gives each kind its own
// exit status). Most errors are of no particular kind.
enum class Failure {
  Other,
  NotFound,        // no such company, definition, record or user
  Damaged,         // a table is missing or unreadable, a stored value out of its range
  FileRefused,     // a file name the program will not read or write
  FileSystem,      // the system refused a file: permission, read-only folder or mount, full disk
  NothingToPrint,  // the run was fine, but nothing matched its limits
};

struct Error {
  std::string message;
  Failure kind = Failure::Other;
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

inline Error fail(std::string message, Failure kind = Failure::Other) { return Error{std::move(message), kind}; }

}  // namespace vlt
