#include "reports/analysis/band_layout.h"

namespace vltjc::layout {

using vlt::report::Control;
using vlt::report::Value;

vlt::report::Rect at(Column column, int y) { return {column.x, y, column.width, kRow}; }

Control amount(std::string name, Column column, int y, Number value, std::string_view picture) {
  return Control::field(
      std::move(name), at(column, y), [value = std::move(value)] { return Value(value()); }, picture,
      vlt::report::Align::Right);
}

Control text(std::string name, vlt::report::Rect rect, Text value) {
  return Control::field(std::move(name), rect, [value = std::move(value)] { return Value(value()); });
}

Control caption(std::string name, vlt::report::Rect rect, std::string words, vlt::report::Align align) {
  return Control::text(std::move(name), rect, std::move(words)).withAlign(align);
}

}  // namespace vltjc::layout
