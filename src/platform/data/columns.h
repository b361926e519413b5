// The column types of a table declaration, named as the suite's declarations
// name them: STRING<10> is a Text<10>, DECIMAL<15,2> a DecimalField<15,2>,
// DATE and TIME are integers the schema knows to be standard dates and times,
// MEMO and BLOB variable-length text and bytes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/decimal.h"
#include "platform/runtime/text.h"

namespace vlt::data {

template <std::size_t N>
using STRING = vlt::Text<N>;
template <std::size_t N>
using CSTRING = vlt::Text<N - 1>;  // the last byte of a CSTRING holds its terminator
template <int Digits, int Places>
using DECIMAL = vlt::DecimalField<Digits, Places>;
using BYTE = std::uint8_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using REAL = double;

// A standard date (day number, 0 = none) or time (hundredths + 1, 0 = none)
// field: an integer that the schema knows to be a date or a time.
template <class Tag>
struct DayCount {
  std::int32_t value = 0;
  DayCount() = default;
  DayCount(std::int32_t v) : value(v) {}
  DayCount& operator=(std::int32_t v) {
    value = v;
    return *this;
  }
  operator std::int32_t() const { return value; }
};
struct DateTag {};
struct TimeTag {};
using DATE = DayCount<DateTag>;
using TIME = DayCount<TimeTag>;

// Variable-length text (MEMO) and bytes (BLOB).
struct MEMO {
  std::string value;
};
struct BLOB {
  std::string value;
};

}  // namespace vlt::data
