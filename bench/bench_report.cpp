// Speed of the report engine on a long listing: 200 pages of 60 lines, eight
// number columns a line, laid out into page files and rendered to one PDF.
// Reports pages per second for the layout alone and for layout plus PDF;
// sets no limits.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/report/page_file.h"
#include "platform/report/pdf_writer.h"
#include "platform/report/report.h"
#include "platform/runtime/datetime.h"

namespace {

using namespace vlt::report;

// Prints a made-up listing of 12,000 detail lines and measures pages per second, once for layout
// alone and once with the PDF added. Listing owns the report and the current row number; its
// detail fields compute their amounts from that row at the moment a line is printed. Both
// benchmarks build a new Listing in each pass, so setting up the bands counts towards the time.
constexpr int kPages = 200;
constexpr int kLinesPerPage = 60;
constexpr int kColumns = 8;
constexpr int kLineHeight = 160;

// The detail fields capture this, so a Listing must stay where it was built; a copied or moved one
// would still read the row of the old object.
struct Listing {
  Report report;
  long long row = 0;

  explicit Listing(const std::filesystem::path& folder) : report(setup(), folder) {
    Band header("header", 500);
    header.add(Control::text("title", {0, 0, 8000, 300}, "Cost Summary by Job").withFont(Font{"Arial", 12, 700}));
    // Captions and amounts share a step of 1000 and a width of 950, which keeps them lined up with
    // a gap of 50 between columns.
    for (int c = 0; c < kColumns; ++c)
      header.add(Control::text("caption" + std::to_string(c), {c * 1000, 320, 950, 160}, "Column " + std::to_string(c + 1))
                     .withAlign(Align::Right));
    report.setPageHeader(std::move(header));
    Band footer("footer", 250);
    footer.add(Control::text("page", {6000, 50, 2000, 160}, "Page {page} of {pages}").withAlign(Align::Right));
    report.setPageFooter(std::move(footer));

    Band detail("detail", kLineHeight);
    for (int c = 0; c < kColumns; ++c)
      detail.add(Control::field("amount" + std::to_string(c), {c * 1000, 0, 950, kLineHeight},
                                [this, c]() -> Value {
                                  // Spreads varied amounts of both signs over the cells without
                                  // stored data. Row 1, column 2 gives 7919 + 209458 - 20000000 =
                                  // -19782623 units, or -197,826.23.
                                  return vlt::Decimal::fromUnits((row * 7919 + c * 104729) % 100000000 - 20000000, 2);
                                },
                                "@n-14.2")
                     .withAlign(Align::Decimal, 250));
    report.addBand(std::move(detail));
  }

  // Static because it is called to construct report, before the Listing itself is complete.
  static ReportSetup setup() {
    ReportSetup made;
    made.margins = {250, 250, 250, 250};
    made.font = Font{"Arial Narrow", 8};
    return made;
  }

  void run() {
    // The loop variable is the member itself, because the fields read it during each print call.
    for (row = 0; row < kPages * kLinesPerPage; ++row) report.print("detail");
    if (!report.finish().ok()) throw std::runtime_error("the listing did not finish");
  }
};

void LayOutListing(benchmark::State& state) {
  // Holds the clock at a fixed date and time, so the run does not depend on the day it is made.
  vlt::ScopedClock clock(vlt::date(12, 16, 2026), vlt::time(9, 0, 0));
  auto folder = RunFolder::create();
  for (auto _ : state) {
    Listing listing(folder->path());
    listing.run();
    // Guards the rate below, which takes 200 pages for granted: a change to line height, bands or
    // margins that moves the page breaks shows up here.
    if (listing.report.pageFiles().size() != kPages) state.SkipWithError("unexpected page count");
  }
  // The library multiplies this by the passes and divides by the time: 10 passes in 2 seconds give
  // 200 * 10 / 2 = 1,000 pages per second.
  state.counters["pages/s"] = benchmark::Counter(kPages, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(LayOutListing)->Unit(benchmark::kMillisecond)->UseRealTime();

void LayOutAndRenderPdf(benchmark::State& state) {
  vlt::ScopedClock clock(vlt::date(12, 16, 2026), vlt::time(9, 0, 0));
  auto folder = RunFolder::create();
  for (auto _ : state) {
    Listing listing(folder->path());
    listing.run();
    if (!writePdf(listing.report.pageFiles(), folder->path() / "listing.pdf").ok())
      state.SkipWithError("the PDF was not written");
  }
  state.counters["pages/s"] = benchmark::Counter(kPages, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(LayOutAndRenderPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
