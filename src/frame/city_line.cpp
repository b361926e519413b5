/*
 * Joins the clipped parts, dropping the comma with a blank city but keeping both blanks before a
 * blank zip.
 */
#include "frame/city_line.h"

#include "platform/runtime/text.h"

namespace vltjc {

std::string cityLine(std::string_view city, std::string_view state, std::string_view zip) {
  const std::string town = vlt::clip(city);
  const std::string region = vlt::clip(state);
  return (town.empty() ? region : town + ", " + region) + "  " + vlt::clip(zip);
}

}  // namespace vltjc
