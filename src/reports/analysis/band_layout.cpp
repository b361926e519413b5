/*
 * Builds the controls that analysis bands are made of: positioned fields for amounts and texts,
 * fixed captions, and rows of column headings. Amounts and texts carry a function that supplies
 * the value when the field is evaluated, whereas captions are fixed at layout. The page grid and
 * the narrower-rowed sheet grid share the same helpers and differ in row height and default
 * picture.
 */
#include "reports/analysis/band_layout.h"

#include "reports/analysis/analysis_bands.h"

namespace vltjc::layout {

using vlt::report::Control;
using vlt::report::Value;

namespace {

// An amount right-aligned in `rect`.
Control rightAligned(std::string name, vlt::report::Rect rect, Number value, std::string_view picture) {
  // The control owns its copy of the function, but whatever that function refers to must outlive
  // the control.
  return Control::field(
      std::move(name), rect, [value = std::move(value)] { return Value(value()); }, picture,
      vlt::report::Align::Right);
}

}  // namespace

vlt::report::Rect at(Column column, int y) { return {column.x, y, column.width, kRow}; }

Control amount(std::string name, Column column, int y, Number value, std::string_view picture) {
  return rightAligned(std::move(name), at(column, y), std::move(value), picture);
}

Control text(std::string name, vlt::report::Rect rect, Text value) {
  return Control::field(std::move(name), rect, [value = std::move(value)] { return Value(value()); });
}

Control caption(std::string name, vlt::report::Rect rect, std::string words, vlt::report::Align align) {
  return Control::text(std::move(name), rect, std::move(words)).withAlign(align);
}

// Keeps a reference to the band, which must outlive this object; the bold font is worked out once
// for the whole row.
HeadingRow::HeadingRow(vlt::report::Band& band, int y, std::string prefix, const vlt::report::Font& font)
    : band_(band), y_(y), prefix_(std::move(prefix)), strong_(bold(font)) {}

void HeadingRow::operator()(const char* name, Column column, const char* words, vlt::report::Align align) const {
  band_.add(caption(prefix_ + name, at(column, y_), words, align).withFont(strong_));
}

void HeadingRow::operator()(const char* name, Column from, Column to, const char* words) const {
  // The width runs to the end of the last column, gaps included: from x 1000 to a column at 2000
  // that is 800 wide gives 1800.
  band_.add(caption(prefix_ + name, {from.x, y_, to.end() - from.x, kRow}, words, vlt::report::Align::Center)
                .withFont(strong_));
}

void HeadingRow::ruled(const char* name, int x, int width, const char* words) const {
  band_.add(caption(prefix_ + name, {x, y_, width, kRow}, words, vlt::report::Align::Center).withFont(strong_));
  // With y at 300, the rule lies at 300 + 150 - 10 = 440.
  band_.add(vlt::report::Control::line(prefix_ + name + "Rule", {x, y_ + kRow - 10, width, 0}));
}

vlt::report::Rect sheet::cell(Column column, int y) { return {column.x, y, column.width, sheet::kRow}; }

Control sheet::money(std::string name, Column column, int y, Number value, const char* picture) {
  return rightAligned(std::move(name), cell(column, y), std::move(value), picture);
}

Control sheet::words(std::string name, Column column, int y, std::string text, vlt::report::Align align) {
  return caption(std::move(name), cell(column, y), std::move(text), align);
}

}  // namespace vltjc::layout
