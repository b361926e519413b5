// What the analysis reports' bands are built from: columns and rows in
// thousandths of an inch from the left margin of a 7.5-inch portrait body
// (landscape fitting stretches them), and the controls placed in them.
// Amounts are right-aligned in their columns.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/report/report.h"
#include "platform/runtime/decimal.h"

namespace vltjc::layout {

inline constexpr int kRow = 150;
inline constexpr int kWidth = 7500;

struct Column {
  int x;
  int width;
  constexpr int end() const { return x + width; }
};

using Number = std::function<vlt::Decimal()>;
using Text = std::function<std::string()>;

vlt::report::Rect at(Column column, int y);
vlt::report::Control amount(std::string name, Column column, int y, Number value,
                            std::string_view picture = "N-18_.2");
vlt::report::Control text(std::string name, vlt::report::Rect rect, Text value);
vlt::report::Control caption(std::string name, vlt::report::Rect rect, std::string words,
                             vlt::report::Align align = vlt::report::Align::Left);

// The names a page's band code uses unqualified: the report engine's and
// this grid's. A page's own namespace takes them with
// `using namespace layout::page;`, never the file: the pages are compiled
// together, and each keeps its column names to itself.
namespace page {
using vlt::report::Align, vlt::report::Band, vlt::report::Control, vlt::report::Font, vlt::report::Report,
    vlt::report::Value;
using layout::at, layout::Column, layout::kRow, layout::kWidth, layout::Number, layout::Text;
}  // namespace page

}  // namespace vltjc::layout
