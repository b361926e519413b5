// The decimal digits of a magnitude, written backwards into a buffer.
//
// Figures are formatted by the thousand on every report page; a 128-bit
// division per digit costs tens of times a 64-bit one, and nearly every
// amount fits 64 bits.
#pragma once

#include <cstdint>

namespace vlt {

// Writes the digits of `magnitude` so that the last ends just before `end`,
// with leading zeros up to `least` digits; gives the first digit written.
// The buffer holds at least 39 characters, or `least` if more, before `end`.
inline char* digitsBefore(char* end, unsigned __int128 magnitude, int least) {
  char* at = end;
  auto write = [&](auto rest) {
    do {
      *--at = static_cast<char>('0' + static_cast<int>(rest % 10));
      rest /= 10;
    } while (rest > 0);
  };
  if (magnitude <= UINT64_MAX)
    write(static_cast<std::uint64_t>(magnitude));
  else
    write(magnitude);
  while (end - at < least) *--at = '0';
  return at;
}

}  // namespace vlt
