/*
 * Makes sample cost lines and prints them through a report laid out in code. The constructor only
 * defines bands, totals and breaks; its value functions read the line that line_ points at when
 * they are called. run moves that pointer from line to line, prints the detail band for each, then
 * closes the breaks, prints the grand total and finishes. Breaks, totals and print calls refer to
 * bands by name, so renaming a band means changing them too. Lines must come grouped by job and
 * then by phase, because a break follows a change of value.
 */
#include "cost_listing.h"

#include "platform/runtime/datetime.h"

namespace vlt::report::test {

std::vector<CostLine> sampleLines(int jobs, int phases, int lines) {
  std::vector<CostLine> out;
  // Counts lines over all jobs and phases without starting again, so descriptions differ and the
  // patterns of amounts and notes run on across the groups.
  int n = 0;
  for (int j = 1; j <= jobs; ++j)
    for (int p = 1; p <= phases; ++p)
      for (int l = 1; l <= lines; ++l, ++n) {
        CostLine line;
        line.job = std::to_string(1000 + j);
        line.phase = "P" + std::to_string(p);
        // Dates start again in each phase at March 2, and stay in March for up to 30 lines a
        // phase.
        line.date = vlt::date(3, 1 + l, 2026);
        line.description = "Material delivery " + std::to_string(n);
        // 123.45, 246.90, ... with every fifth one a credit.
        line.amount = Decimal::fromUnits((n % 5 == 4 ? -1 : 1) * 12345 * (n % 9 + 1), 2);
        if (n % 7 == 3)
          line.note = "Delivered to the north gate; the foreman signed for it after checking every pallet "
                      "against the order, and two damaged sheets go back on the next truck.";
        out.push_back(std::move(line));
      }
  return out;
}

ReportSetup CostListing::standardSetup() {
  ReportSetup setup;
  setup.title = "Job Cost Listing";
  setup.margins = {500, 500, 500, 500};
  setup.font = Font{"Arial Narrow", 8};
  return setup;
}

// The value functions keep the address of this listing, so it must stay where it was built for as
// long as its report is used.
CostListing::CostListing(const std::filesystem::path& pageFolder, ReportSetup setup)
    : report_(std::move(setup), pageFolder) {
  Font bold{"Arial", 9, kWeightBold};
  // Turns a member of CostLine into a value function. The inner function takes its captures by
  // value, so it stays valid after the constructor returns, and it looks at line_ only when
  // called; line_ is still null here.
  auto text = [&](auto member) { return [this, member]() -> Value { return line_->*member; }; };

  Band header("header", kHeaderHeight);
  header.add(Control::text("title", {0, 0, 7500, 300}, "Job Cost Listing").withFont(Font{"Arial", 14, kWeightBold}));
  header.add(Control::box("captions", {0, 450, 7500, 350}, colors::LightGray));
  header.add(Control::text("dateCaption", {100, 520, 800, 200}, "Date").withFont(bold));
  header.add(Control::text("descriptionCaption", {1000, 520, 3500, 200}, "Description").withFont(bold));
  header.add(Control::text("amountCaption", {kAmountX, 520, kAmountWidth, 200}, "Amount")
                 .withFont(bold)
                 .withAlign(Align::Right));
  report_.setPageHeader(std::move(header));

  Band footer("footer", kFooterHeight);
  footer.add(Control::line("rule", {0, 0, 7500, 0}, 10));
  footer.add(Control::field("runDate", {0, 50, 1500, 200}, [] { return Value(DateValue{vlt::today()}); }, "@d2"));
  // The number of pages is known only after the last page is laid out, so {pages} has to be filled
  // in when the report finishes.
  footer.add(Control::text("pageOf", {5500, 50, 2000, 200}, "Page {page} of {pages}").withAlign(Align::Right));
  report_.setPageFooter(std::move(footer));

  Band jobHeader("jobHeader", 300);
  jobHeader.add(Control::text("jobCaption", {0, 50, 500, 200}, "Job:").withFont(bold));
  jobHeader.add(Control::field("job", {500, 50, 1500, 200}, text(&CostLine::job)).withFont(bold));
  report_.addBand(std::move(jobHeader));

  Band detail("detail", kDetailHeight);
  detail.group = "phase";
  detail.add(Control::field("date", {100, 0, 800, 200}, [this] { return Value(DateValue{line_->date}); }, "@d2"));
  detail.add(Control::field("description", {1000, 0, 3500, 200}, text(&CostLine::description)));
  // Amounts and totals share the same column and decimal offset, which puts their decimal points
  // under each other down the page.
  detail.add(Control::field("amount", {kAmountX, 0, kAmountWidth, 200}, text(&CostLine::amount), "@n-14.2")
                 .withAlign(Align::Decimal, kDecimalOffset));
  // Starts at 200, the bottom of the band, with no height: a line without a note keeps the height
  // of kDetailHeight, and a note makes the band grow downward.
  detail.add(Control::textBox("note", {1000, 200, 3500, 0}, text(&CostLine::note)).withFont(Font{"Arial", 7, kWeightNormal, true}));
  report_.addBand(std::move(detail));

  Band phaseFooter("phaseFooter", 250);
  phaseFooter.add(Control::line("rule", {kAmountX, 10, kAmountWidth, 0}, 5));
  phaseFooter.add(Control::text("phaseCaption", {1000, 30, 1000, 200}, "Phase total"));
  // Asks the report and not line_: when this footer prints because the phase changed, line_
  // already points at the first line of the next phase.
  phaseFooter.add(Control::field("phase", {2000, 30, 800, 200}, [this] { return report_.breakValue("phase"); }));
  // Adds an amount for each detail band and starts again with each phase. The job total differs
  // only in its reset, so it runs on over the phases of a job.
  phaseFooter.add(Control::total("phaseTotal", {kAmountX, 30, kAmountWidth, 200}, TotalKind::Sum,
                                 text(&CostLine::amount), "@n-14.2", {"detail"}, TotalReset::onGroup("phase"))
                      .withAlign(Align::Decimal, kDecimalOffset));
  report_.addBand(std::move(phaseFooter));

  Band jobFooter("jobFooter", 300);
  jobFooter.add(Control::text("jobTotalCaption", {1000, 50, 1200, 200}, "Total for job").withFont(bold));
  jobFooter.add(Control::field("job", {2200, 50, 1000, 200}, [this] { return report_.breakValue("job"); }).withFont(bold));
  jobFooter.add(Control::total("jobTotal", {kAmountX, 50, kAmountWidth, 200}, TotalKind::Sum, text(&CostLine::amount),
                               "@n-14.2", {"detail"}, TotalReset::onGroup("job"))
                    .withFont(bold)
                    .withAlign(Align::Decimal, kDecimalOffset));
  report_.addBand(std::move(jobFooter));

  Band grand("grand", 400);
  grand.add(Control::text("grandCaption", {1000, 100, 1200, 200}, "Grand total").withFont(bold));
  // Counts detail bands and therefore needs no value function. Without a reset it covers the whole
  // report: 1 job of 2 phases of 8 lines gives 16.
  grand.add(Control::total("lineCount", {2200, 100, 1000, 200}, TotalKind::Count, {}, "@n6", {"detail"}));
  grand.add(Control::total("grandTotal", {kAmountX, 100, kAmountWidth, 200}, TotalKind::Sum, text(&CostLine::amount),
                           "@n-14.2", {"detail"})
                .withFont(bold)
                .withAlign(Align::Decimal, kDecimalOffset));
  report_.addBand(std::move(grand));

  // The outer break comes first, and the phase break names it as the level it lies in.
  report_.addBreak({"job", text(&CostLine::job), "jobHeader", "jobFooter", ""});
  report_.addBreak({"phase", text(&CostLine::phase), "", "phaseFooter", "job"});
}

Result<void> CostListing::run(const std::vector<CostLine>& lines) {
  for (const CostLine& line : lines) {
    // Must be set before print, because the breaks, fields and totals all read the line through
    // it. It points into the caller's vector, which must not change during the run.
    line_ = &line;
    report_.print("detail");
  }
  // No further line comes to trigger a change of value, so the last phase and job footers are
  // printed here. They have to come before the grand total.
  report_.closeBreaks();
  report_.print("grand");
  return report_.finish();
}

}  // namespace vlt::report::test
