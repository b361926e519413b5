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

// One row of a page's column headings: each call adds a caption at height
// y in the font's bold, named `prefix` + `name`. A page makes one for each
// row it fills, in the order its captions are read.
class HeadingRow {
 public:
  HeadingRow(vlt::report::Band& band, int y, std::string prefix, const vlt::report::Font& font);
  // A caption over one column.
  void operator()(const char* name, Column column, const char* words,
                  vlt::report::Align align = vlt::report::Align::Right) const;
  // A caption centred over the columns from `from` to `to`.
  void operator()(const char* name, Column from, Column to, const char* words) const;
  // A caption centred over `width` from `x`, over a rule of its width named
  // after it with "Rule", ten above the row's foot.
  void ruled(const char* name, int x, int width, const char* words) const;

 private:
  vlt::report::Band& band_;
  int y_;
  std::string prefix_;
  vlt::report::Font strong_;
};

// The names a page's band code uses unqualified: the report engine's and
// this grid's. A page's own namespace takes them with
// `using namespace layout::page;`, never the file: the pages are compiled
// together, and each keeps its column names to itself.
namespace page {
using vlt::report::Align, vlt::report::Band, vlt::report::Control, vlt::report::Font, vlt::report::Report,
    vlt::report::Value;
using layout::at, layout::Column, layout::HeadingRow, layout::kRow, layout::kWidth, layout::Number, layout::Text;
}  // namespace page

// The job cost sheets' grid: the same columns, in Arial Narrow 7 on rows
// 130 high. A sheet's namespace takes these names with
// `using namespace layout::sheet;` in place of layout::page.
namespace sheet {
using vlt::report::Align, vlt::report::Band, vlt::report::Control, vlt::report::Font, vlt::report::Value;
using layout::Column, layout::Number, layout::Text;

inline constexpr int kRow = 130;
inline constexpr const char* kMoney = "n-15_.2";

vlt::report::Rect cell(Column column, int y);
// An amount right-aligned in its cell.
vlt::report::Control money(std::string name, Column column, int y, Number value, const char* picture = kMoney);
// Fixed words in a cell.
vlt::report::Control words(std::string name, Column column, int y, std::string text,
                           vlt::report::Align align = vlt::report::Align::Left);
}  // namespace sheet

}  // namespace vltjc::layout
