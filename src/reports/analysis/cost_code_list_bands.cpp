// The list of budgeted cost codes' page: portrait letter with half-inch
// margins, 7.5 inches of body in Arial Narrow 8 point (positions as
// band_layout.h).
#include "platform/report/report.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/band_layout.h"
#include "reports/analysis/cost_code_list_body.h"

namespace vltjc {

namespace code_list_page {

using namespace layout::page;

// Each column is a left edge and a width: the code ends at 720, the description runs from 729 to
// 3281 and the vendor from 3344 to 7167, so none overlaps the next.
constexpr Column kListCode{0, 720};
constexpr Column kListDescription{729, 2552};
constexpr Column kListVendor{3344, 3823};

}  // namespace code_list_page

vlt::report::ReportSetup CostCodeListBody::setup() const { return analysisPageSetup(); }

// The field functions hold state by reference and read it when a band prints, so one set of bands
// serves every job and line; state must outlive the report's printing.
void CostCodeListBody::addBands(vlt::report::Report& report, const AnalysisState& state) {
  using namespace code_list_page;
  const Font& font = report.setup().font;
  const Font strong = bold(font);

  Band header = analysisPageHeader(font, state, std::string(kCodeListTitle));
  header.add(layout::caption("col.code", layout::at(kListCode, 490), "Cost Code").withFont(strong));
  header.add(layout::caption("col.description", layout::at(kListDescription, 490), "Description").withFont(strong));
  header.add(layout::caption("col.vendor", layout::at(kListVendor, 490), "Vendor / Subcontractor").withFont(strong));
  // The rule lies 10 below the bottom of the caption row, which starts at 490.
  header.add(Control::line("col.rule", {0, 490 + kRow + 10, kWidth, 0}));
  report.setPageHeader(std::move(header));

  // The job in one text, coloured by its status when asked.
  Band title(std::string(bandName(AnalysisBand::JobTitle)), kRow + 30);
  // Starting 15 down in a band 30 higher than a row leaves 15 above and below the text.
  title.add(layout::text("jobName", {0, 15, 5073, kRow}, [&state] { return jobString(state); }).withFont(strong));
  report.addBand(std::move(title));

  // The band takes the name lineBand returns, so the two must stay the same constant.
  Band line(std::string(kCodeListLineBand), kRow);
  line.add(layout::text("code", layout::at(kListCode, 0), [&state] { return state.line.EntryMask.str(); }));
  line.add(
      layout::text("description", layout::at(kListDescription, 0), [&state] { return state.line.Description.str(); }));
  line.add(layout::text("vendor", layout::at(kListVendor, 0), [&state] { return vendorString(state); }));
  report.addBand(std::move(line));
}

}  // namespace vltjc
