// READABILITYBARS: the colour of a report's readability bars, chosen in the
// window "Readability Bar Color". The colour comes and goes in
// DecimalVariable as the suite keeps colours (red in the low byte, then
// green, then blue); below 1 is no colour. The window shows it in the run
// time's text form ("#d7ffd7", color.h); "&OK" takes the colour typed,
// "No Color" leaves 0 (no bars' colour), "&Cancel" leaves the colour as it
// was. Digits that are not a colour are refused with a message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vlt::suite {

void READABILITYBARS();

// "#rrggbb" of a stored colour (blank for none), and the stored colour of
// "#rrggbb"; nothing for text that is not a colour.
std::string colorDigits(std::int32_t color);
std::optional<std::int32_t> colorFromDigits(std::string_view digits);

}  // namespace vlt::suite
