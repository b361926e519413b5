// Halting the program with a message.
//
// Where the program must end after telling the user why, it throws Halt. The
// host catches it at the top of the user session, shows the message, rolls
// back open transactions, closes the tables and ends the session in order;
// nothing between the throw and the host runs on. Tests assert it with
// EXPECT_THROW and read the message.
#pragma once

#include <stdexcept>
#include <string>

namespace vlt {

class Halt : public std::runtime_error {
 public:
  explicit Halt(const std::string& message) : std::runtime_error(message) {}
  // The text shown before the shutdown.
  std::string message() const { return what(); }
};

[[noreturn]] inline void halt(const std::string& message) { throw Halt(message); }

}  // namespace vlt
