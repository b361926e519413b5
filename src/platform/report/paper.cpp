/*
 * Gives paper sizes upright and turns them for landscape; sheetSize expects an upright size, as
 * swapping one already turned would stand it up again.
 */
#include "platform/report/paper.h"

#include <utility>

namespace vlt::report {

Size paperSize(Paper paper, Size custom) {
  switch (paper) {
    case Paper::Letter: return {8500, 11000};
    case Paper::Legal: return {8500, 14000};
    case Paper::A4: return {8268, 11693};
    case Paper::Custom: return custom;
  }
  // A value outside the enumeration gets Letter.
  return {8500, 11000};
}

Size sheetSize(Size upright, Orientation orientation) {
  if (orientation == Orientation::Landscape) std::swap(upright.width, upright.height);
  return upright;
}

std::string_view orientationName(Orientation orientation) {
  return orientation == Orientation::Landscape ? "landscape" : "portrait";
}

}  // namespace vlt::report
