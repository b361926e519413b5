// Prints the detail listing's bands with their readability bars and
// collects their export rows (none when no export can follow the run): the
// one place the walk and its receipt section print through.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/report/report.h"
#include "reports/analysis/readability_bars.h"

namespace vltjc::detail_listing {

class BandPrinter {
 public:
  // `rows` is nullptr when nothing will export them.
  BandPrinter(vlt::report::Report& report, ReadabilityBars bars, std::vector<std::string>* rows)
      : report_(report), bars_(bars), rows_(rows) {}

  // A band that takes its turn of the bars.
  void print(std::string_view band) {
    vlt::report::Band& shown = report_.band(band);
    shown.background = bars_.next();
    report_.print(band);
  }
  // A band outside the bars (notes, page breaks, the empty listing's).
  void printPlain(std::string_view band) {
    report_.band(band).background.reset();
    report_.print(band);
  }
  // A band withheld from the page still takes its turn of the bars.
  void skipTurn() { (void)bars_.next(); }
  void restartBars() { bars_.restart(); }

  // An export row, or what makes it: made only when the rows are kept (a
  // row costs about as much to make as its band to print, for nothing when
  // no export follows). Kept without the spare room its making left (a
  // listing holds a row for every line it prints until the run ends).
  template <class Text>
  void row(Text&& text) {
    if (!rows_) return;
    std::string made;
    if constexpr (std::is_invocable_v<Text>)
      made = text();
    else
      made = std::string(std::forward<Text>(text));
    made.shrink_to_fit();
    rows_->push_back(std::move(made));
  }

  vlt::report::Report& report() { return report_; }

 private:
  vlt::report::Report& report_;
  ReadabilityBars bars_;
  std::vector<std::string>* rows_;
};

}  // namespace vltjc::detail_listing
