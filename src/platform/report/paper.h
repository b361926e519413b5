// Paper, orientation and margins of a report, in thousandths of an inch.
//
// Sizes are stated upright (portrait); a landscape page swaps width and
// height. A4 is 210 x 297 mm rounded to the nearest thousandth of an inch.
#pragma once

#include <string_view>

namespace vlt::report {

enum class Paper { Letter, Legal, A4, Custom };
enum class Orientation { Portrait, Landscape };

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Margins {
  int left = 500;
  int top = 500;
  int right = 500;
  int bottom = 500;
};

// The upright size of a paper; `custom` is used only for Paper::Custom.
Size paperSize(Paper paper, Size custom = {});
// The size of the sheet as printed: width and height swapped for landscape.
Size sheetSize(Size upright, Orientation orientation);

std::string_view orientationName(Orientation orientation);  // "portrait", "landscape"

// Thousandths of an inch to PDF points (1/72 inch).
constexpr double toPoints(int mils) { return mils * 0.072; }

}  // namespace vlt::report
