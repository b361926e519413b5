/*
 * Builds a footer band five rows high, with the description fields in the first four rows and the
 * page number and message in the fifth. The fields keep both callbacks and call them later, so
 * whatever those refer to must outlive the band's printing.
 */
#include "frame/description_footer.h"

namespace vltjc {

namespace {

constexpr std::size_t kFooterLines = 12;
constexpr int kPageNumberOffset = 521;

}  // namespace

vlt::report::Band descriptionFooter(const DescriptionFooterLayout& layout, std::function<std::string(std::size_t)> line,
                       std::function<std::string()> message) {
  vlt::report::Band footer("FOOTER", 5 * layout.row);
  for (std::size_t i = 0; i < kFooterLines; ++i) {
    // Lines fill a column before the next one starts: i = 5 gives column 1 and row 1, so LIMIT6
    // stands second in the middle column.
    const int x = layout.columns[i / 4];
    const int y = static_cast<int>(i % 4) * layout.row;
    footer.add(vlt::report::Control::field("LIMIT" + std::to_string(i + 1), {x, y, layout.columnWidth, layout.row},
                              [line, i] { return vlt::report::Value(line(i)); }, "s100"));
  }
  footer.add(vlt::report::Control::text("pageCaption", {layout.pageX, 4 * layout.row, 500, layout.row}, "Page:"));
  footer.add(vlt::report::Control::text("REPORTPAGENO", {layout.pageX + kPageNumberOffset, 4 * layout.row, 400, layout.row},
                           "{page}"));
  footer.add(vlt::report::Control::field("REPORTFOOTERMESSAGE", {layout.messageX, 4 * layout.row, layout.messageWidth, layout.row},
                            [message = std::move(message)] { return vlt::report::Value(message()); }, "s100")
                 .withAlign(vlt::report::Align::Right));
  return footer;
}

}  // namespace vltjc
