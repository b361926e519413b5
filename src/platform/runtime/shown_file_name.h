// How a file or folder is named to the person in a window's text: a message,
// a window title, an entry the program fills.
//
// On the command line, or in any session at the server, a name is shown as
// the program holds it (the full name the person can find). A browser's
// person is not at the server (the thread's file boundary is confined): a
// name is shown within the company folder as the browser's file boxes show
// it ("Company folder", "Company folder/Reports/Job List.pdf"), and a name
// that leads outside it, once every "..", "." and link is resolved, as
// "Outside the company folder", never by its path.
//
// givenFileName takes back what such a window shows: from a browser, a text
// that starts with "Company folder" names a file in the company folder
// (given relative to it, as the boundary takes a relative name), so a
// person can keep or edit a name as it was shown. Any other text is the
// name as typed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vlt {

inline constexpr std::string_view kShownCompanyFolder = "Company folder";
inline constexpr std::string_view kShownOutsideCompany = "Outside the company folder";

// `name` (a relative name is taken in `company`) as within `company`.
std::string nameWithinCompany(const std::filesystem::path& name, const std::filesystem::path& company);

// `name` as this thread's person is shown it.
std::string shownFileName(const std::filesystem::path& name);

// What the person typed or kept, as a file name for the boundary.
std::filesystem::path givenFileName(std::string_view typed);

}  // namespace vlt
