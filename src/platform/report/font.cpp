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

std::string_view familyName(std::string_view face) {
  // Laid-out pages already name the family, and reports mostly spell their
  // faces as they are written here: exact matches go first.
  for (const Twin& twin : kTwins)
    if (face == twin.family || face == twin.face) return twin.family;
  for (const Twin& twin : kTwins)
    if (sameName(face, twin.face) || sameName(face, twin.family)) return twin.family;
  return kTwins[0].family;
}

std::string familyFor(std::string_view face) { return std::string(familyName(face)); }

}  // namespace vlt::report
