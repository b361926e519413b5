// The city line of an address block, as every printed address shows it: the
// city, ", " and the state (the state alone when there is no city), then two
// blanks and the zip code, each part without its trailing blanks.
#pragma once

#include <string>
#include <string_view>

namespace vltjc {

std::string cityLine(std::string_view city, std::string_view state, std::string_view zip);

}  // namespace vltjc
