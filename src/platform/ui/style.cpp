/*
 * Writes a colour as "#RRGGBB" in upper-case hex, zero-padded per channel.
 */
#include "platform/ui/style.h"

#include <fmt/format.h>

namespace vlt::ui {

std::string Rgb::hex() const { return fmt::format("#{:02X}{:02X}{:02X}", red, green, blue); }

}  // namespace vlt::ui
