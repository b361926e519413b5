// The group headings of the "State/Contract Price" order.
#include <array>
#include <utility>

#include "bonding/bonding_gather.h"
#include "platform/runtime/text.h"

namespace vltjc {

namespace {

using Heading = std::pair<std::string_view, std::string_view>;

// United States rows say "State: "; Canadian provinces stand alone. A
// blank code is "No State", handled before the table.
constexpr std::array<Heading, 66> kStateHeadings{{
    {"AL", "State: Alabama"},        {"AK", "State: Alaska"},         {"AZ", "State: Arizona"},
    {"AR", "State: Arkansas"},       {"CA", "State: California"},     {"CO", "State: Colorado"},
    {"CT", "State: Connecticut"},    {"DE", "State: Delaware"},       {"DC", "State: District of Columbia"},
    {"FL", "State: Florida"},        {"GA", "State: Georgia"},        {"HI", "State: Hawaii"},
    {"ID", "State: Idaho"},          {"IL", "State: Illinois"},       {"IN", "State: Indiana"},
    {"IA", "State: Iowa"},           {"KS", "State: Kansas"},         {"KY", "State: Kentucky"},
    {"LA", "State: Louisiana"},      {"ME", "State: Maine"},          {"MD", "State: Maryland"},
    {"MA", "State: Massachusetts"},  {"MI", "State: Michigan"},       {"MN", "State: Minnesota"},
    {"MS", "State: Mississippi"},    {"MO", "State: Missouri"},       {"MT", "State: Montana"},
    {"NE", "State: Nebraska"},       {"NV", "State: Nevada"},         {"NH", "State: New Hampshire"},
    {"NJ", "State: New Jersey"},     {"NM", "State: New Mexico"},     {"NY", "State: New York"},
    {"NC", "State: North Carolina"}, {"ND", "State: North Dakota"},   {"OH", "State: Ohio"},
    {"OK", "State: Oklahoma"},       {"OR", "State: Oregon"},         {"PA", "State: Pennsylvania"},
    {"PR", "State: Puerto Rico"},    {"RI", "State: Rhode Island"},   {"SC", "State: South Carolina"},
    {"SD", "State: South Dakota"},   {"TN", "State: Tennessee"},      {"TX", "State: Texas"},
    {"UT", "State: Utah"},           {"VT", "State: Vermont"},        {"VA", "State: Virginia"},
    {"WA", "State: Washington"},     {"WV", "State: West Virginia"},  {"WI", "State: Wisconsin"},
    {"WY", "State: Wyoming"},        {"OS", "State: Overseas"},       {"AB", "Alberta"},
    {"BC", "British Columbia"},      {"MB", "Manitoba"},              {"NB", "New Brunswick"},
    {"NL", "Newfoundland"},          {"NT", "Northwest Terr."},       {"NS", "Nova Scotia"},
    {"NU", "Nunavut"},               {"ON", "Ontario"},               {"PE", "Prince Edward Island"},
    {"QC", "Quebec"},                {"SK", "Saskatchewan"},          {"YT", "Yukon"},
}};

}  // namespace

// Turns a state or province code into the heading for its group. "TX" gives "State: Texas", "ON"
// gives "Ontario", and a code the table does not have, such as "ZZ", gives "State: ZZ". The result
// is never empty, so each group has something to print.
std::string StateSortHeading(std::string_view state) {
  const std::string code = vlt::clip(state);
  // Clipping comes first so that a field holding only spaces counts as blank, and so that trailing
  // spaces do not spoil the comparison below. Without this test a blank code would fall through to
  // the last line and print "State: " with nothing after it.
  if (code.empty()) return "No State";
  // A plain search from the top that stops at the first match, so the order of the entries does
  // not affect the result as long as each code appears once. The comparison is exact, including
  // case: "tx" is not found.
  for (const auto& [known, heading] : kStateHeadings)
    if (known == code) return std::string(heading);
  // Unknown codes keep their own text, so rows with different codes do not end up under one shared
  // heading.
  return "State: " + code;
}

}  // namespace vltjc
