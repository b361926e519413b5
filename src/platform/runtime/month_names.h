// The months' names in English, as the run time's date pictures write them
// out and the reports' calendars head their columns.
#pragma once

#include <array>
#include <string_view>

namespace vlt {

inline constexpr std::array<std::string_view, 12> kMonthNames = {"January", "February", "March",     "April",
                                                                 "May",     "June",     "July",      "August",
                                                                 "September", "October", "November", "December"};

// The name of month 1..12; "" for any other number.
constexpr std::string_view monthName(int month) {
  return month >= 1 && month <= 12 ? kMonthNames[static_cast<std::size_t>(month - 1)] : std::string_view{};
}

}  // namespace vlt
