// Bands and their controls: what a report prints, as data.
//
// A band is a strip of the page with a height and controls placed in it
// (positions relative to the band, thousandths of an inch). Its report prints
// it when the record walk says so; the report decides where on the page it
// goes. Controls:
//   text     a caption; "{page}" and "{pages}" in it become the page number
//            and the number of pages of the report;
//   field    a value from its source, written with its picture (parsed once)
//            and aligned left, right, centred or on the decimal point;
//   total    the sum, count, average, least or greatest of a source, taken
//            each time one of the bands it tallies on prints, and started
//            again when its group closes or its page ends (or never); a
//            text source counts as its plain number, or 0 when it is none;
//   text box a multi-line text wrapped into its width; a growing text box
//            makes its band taller instead of losing lines;
//   line, box (border and fill) and image (a PNG file, scaled to its box).
// A line's width and height may be negative: it runs from (x, y) to
// (x + width, y + height).
//
// Everything stays changeable while the report runs (hide a control, move it,
// change its colour or font, shade a band), as the reports do between records.
// A source is any callable giving a Value, so the report's record walk drives
// what the fields show. Too wide a text prints whole in narrower or smaller
// letters (text_meter.h fontToFit); one that not even the smallest size holds
// wraps within its control's width, its band growing to hold the lines, as a
// growing text box does. A right-aligned text (a number) that not even the
// smallest size holds is cut at its control's edge, and its page run says so.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/report/color.h"
#include "platform/report/font.h"
#include "platform/report/page.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/picture.h"

namespace vlt::report {

struct DateValue {
  std::int32_t day = 0;  // a standard date; 0 is no date
  friend bool operator==(const DateValue&, const DateValue&) = default;
};
struct TimeValue {
  std::int32_t time = 0;  // a standard time; 0 is no time
  friend bool operator==(const TimeValue&, const TimeValue&) = default;
};

using Value = std::variant<std::string, Decimal, DateValue, TimeValue>;
using Source = std::function<Value()>;

// Equal as the run time compares: numbers by value, texts ignoring trailing blanks.
bool sameValue(const Value& a, const Value& b);

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

enum class TotalKind { Sum, Count, Average, Minimum, Maximum };

// Where a total starts again from nothing.
struct TotalReset {
  enum class When { Never, Page, Group } when = When::Never;
  std::string group;

  static TotalReset never() { return {}; }
  static TotalReset page() { return {When::Page, {}}; }
  static TotalReset onGroup(std::string name) { return {When::Group, std::move(name)}; }
};

class Control {
 public:
  enum class Kind { Text, Field, Total, TextBox, Line, Box, Image };

  static Control text(std::string name, Rect rect, std::string caption);
  // `picture` may be empty: numbers then show all their places, dates as
  // @D2, times as @T4. An unknown picture is a programmer error and throws.
  static Control field(std::string name, Rect rect, Source source, std::string_view picture = {},
                       Align align = Align::Left);
  static Control total(std::string name, Rect rect, TotalKind kind, Source source, std::string_view picture,
                       std::vector<std::string> tallyOn, TotalReset reset = TotalReset::never(),
                       Align align = Align::Right);
  static Control textBox(std::string name, Rect rect, Source source, bool grow = true);
  static Control line(std::string name, Rect rect, int thickness = 10);
  static Control box(std::string name, Rect rect, std::optional<Rgb> fill = std::nullopt);
  static Control image(std::string name, Rect rect, std::string pngFile);

  Control& withFont(Font font);
  Control& withAlign(Align align, int decimalOffset = 0);

  Kind kind() const { return kind_; }
  const std::string& name() const { return name_; }

  // Changeable while the report runs.
  Rect rect;
  bool hidden = false;
  std::optional<Font> font;   // the band's or the report's font when empty
  std::optional<Rgb> color;   // over the font's colour; a line's colour
  Align align = Align::Left;
  int decimalOffset = 0;      // from the right edge to the decimal point
  std::string caption;        // a text control's text
  std::string file;           // an image's PNG file
  Source source;
  std::optional<Rgb> fill;
  std::optional<Rgb> border = colors::Black;
  int thickness = 10;
  bool grow = false;

  // The text a field, total or text box shows now.
  std::string formatted() const;

 private:
  friend class Report;
  Control(Kind kind, std::string name, Rect rect) : rect(rect), kind_(kind), name_(std::move(name)) {}

  struct Tally {
    TotalKind kind = TotalKind::Sum;
    TotalReset reset;
    std::vector<std::string> bands;
    Decimal sum;
    long long count = 0;
    std::optional<Decimal> least, greatest;

    void add(const Decimal& value);
    void clear();
    Decimal result() const;
  };

  std::string formatValue(const Value& value) const;

  Kind kind_;
  std::string name_;
  std::optional<Picture> picture_;
  std::optional<Tally> tally_;
};

struct Point {
  int x = 0, y = 0;
};

class Band {
 public:
  Band(std::string name, int height) : height(height), name_(std::move(name)) {}

  int height;
  bool pageBreakBefore = false;
  bool pageBreakAfter = false;
  std::optional<Rgb> background;  // shades the band across the page's width
  std::optional<Font> font;       // the report's font when empty
  // The innermost break group a detail band belongs to (empty: none).
  std::string group;
  // Page bands only: where the band sits on the sheet instead of its default
  // place (header at the top margin, footer ending at the bottom margin, form
  // at the top-left margin corner).
  std::optional<Point> at;

  Band& add(Control control);
  // The control of that name; a name the band does not have is a programmer
  // error and throws.
  Control& operator[](std::string_view name);
  const Control& operator[](std::string_view name) const;
  std::vector<Control>& controls() { return controls_; }
  const std::vector<Control>& controls() const { return controls_; }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  std::vector<Control> controls_;
};

}  // namespace vlt::report
