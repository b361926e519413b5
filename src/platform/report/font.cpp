#include "platform/report/font.h"

#include <array>

#include "platform/runtime/text.h"

namespace vlt::report {

namespace {

struct Twin {
  std::string_view face;
  std::string_view family;
};

constexpr std::array<Twin, 4> kTwins{{
    {"Arial", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
}};

// Trailing blanks do not count: faces come from fixed-width fields.
bool sameName(std::string_view a, std::string_view b) { return vlt::compareNoCase(a, b) == 0; }

}  // namespace

std::string familyFor(std::string_view face) {
  for (const Twin& twin : kTwins)  // laid-out pages already name the family
    if (face == twin.family) return std::string(twin.family);
  for (const Twin& twin : kTwins)
    if (sameName(face, twin.face) || sameName(face, twin.family)) return std::string(twin.family);
  return std::string(kTwins[0].family);
}

}  // namespace vlt::report
