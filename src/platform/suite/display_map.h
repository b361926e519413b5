// The shared utilities' map of an address of a job: DisplayMap shows, in the
// desktop's web browser, the address of the place JobField names ("Job" the
// job site, "Architect", "Bank" the lending institution) of the job in the
// thread's JCHeader buffer.
//
// The map service is the search address in the suite's settings (VTSetup.ini
// in INIPATH, section "Korrind Veltrane", key "MapSearchAddress"; the default
// below when the key or the file is missing). A blank setting turns maps off:
// nothing opens. The address follows the search address percent-encoded, so
// no text typed into an address can change the web address or the command
// that opens it (see kits/desktop_opener.h: https only, an argument list).
// A blank address, or a place JobField does not name, opens nothing; a map
// that could not be handed to the browser is explained in a message.
#pragma once

#include <string>
#include <string_view>

namespace vlt::suite {

inline constexpr std::string_view kDefaultMapSearch = "https://www.openstreetmap.org/search?query=";

// The address of the place as one line: the address lines, the city and
// "state zip", then province and country, blank parts left out, joined by ", ".
std::string mapAddress(std::string_view place);
// The search address followed by the encoded address.
std::string mapSearchAddress(std::string_view search, std::string_view address);

void DisplayMap();

}  // namespace vlt::suite
