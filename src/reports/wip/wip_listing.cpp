/*
 * Collects one row of figures per job, then prints the rows as bands while filling the matching
 * export lines. gatherOwnFigures() must run before addJob(), which uses the gathering it makes,
 * and addBands() before print(), which reads the run state it keeps. Jobs wait in jobs_ until
 * print(), since grouping, sorting and totals need the whole set. The bands take their values from
 * view_, so each step sets view_ first and prints afterwards. The standard kind adds export rows,
 * month and year figures, change orders and notes; the custom kind prints its bands alone.
 */
#include "reports/wip/wip_listing.h"

#include "platform/data/tables/jc_change_orders.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/text.h"
#include "reportdefs/summary_definition.h"
#include "reports/analysis/analysis_bands.h"
#include "reports/analysis/readability_bars.h"
#include "reports/wip/listing_periods.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

constexpr int kListingBarCycle = 2;
constexpr std::int32_t kListingClosedColor = 255;      // red
// Windows colours keep red in the lowest byte and green in the next: 32768 is 128 * 256, so green
// at 128 and no red or blue.
constexpr std::int32_t kListingInactiveColor = 32768;  // green

// Reads the notes in job key order from the first one of the job and stops at the first note of
// another job. A failed positioning gives an empty list, so the job then prints without notes.
std::vector<NotesRecord> listingJobNotes(const std::string& jobId) {
  std::vector<NotesRecord> notes;
  Notes.clear();
  NOTE.JobID = jobId;
  if (Notes.setFrom(Notes.KEYJOBID) != 0) return notes;
  while (Notes.next() == 0 && vlt::compareText(NOTE.JobID.str(), jobId) == 0) notes.push_back(NOTE);
  return notes;
}

}  // namespace

vlt::report::ReportSetup WipListing::setup() const { return listingReportSetup(procedure()); }

void WipListing::addBands(vlt::report::Report& report, const WipRunState& state) {
  // Only the address is kept, and print() reads it for the export heading, so the state must
  // outlive the whole run.
  state_ = &state;
  if (kind_ == ListingKind::Custom) {
    addCustomListingBands(report, state, view_);
    return;
  }
  burdenName_ = burdenTypeName();
  addListingBands(report, state, view_, burdenName_);
}

// Settles the switches and periods that addJob() and print() depend on. Month and year figures
// need the standard kind and option 1 or 2; option 2 also makes the year the fiscal one. Any other
// option leaves both switches off.
std::optional<SummaryDescriptionOptions> WipListing::gatherOwnFigures(const JCLimitsRecord& definition) {
  const std::uint8_t option = summary::monthAndYearFigures(definition);
  monthAndYear_ = kind_ == ListingKind::Standard && (option == 1 || option == 2);
  fiscalYear_ = monthAndYear_ && option == 2;
  view_.balance = monthAndYear_;

  ListingPeriodChoice choice;
  if (summary::selectFiscalPeriods(definition) != 0) {
    // A "To" period of 0 becomes an open end: 5 to 0 selects period 5 and everything after it,
    // while 5 to 9 stops at 9.
    const std::int64_t to = definition.FPTO.value().toInt64();
    choice.selected = NumberRange{definition.FPFROM.value().toInt64(), to == 0 ? std::nullopt : std::optional(to)};
  }
  choice.companyCurrent = companyCurrentPeriod();
  choice.fiscalYear = fiscalYear_;
  choice.today = vlt::today();
  const ListingPeriods periods = listingPeriods(fiscalPeriodsOnFile(), choice);
  gathering_.emplace(definition, kind_, periods, monthAndYear_);

  SummaryDescriptionOptions options;
  options.unpostedGathered = gathering_->unpostedGathered();
  options.unpostedBillings = gathering_->unpostedGathered();
  options.committedGathered = gathering_->committedGathered();
  if (monthAndYear_)
    options.reportLine =
        fiscalYear_ ? "Year to Date figures based on Fiscal Year" : "Year to Date figures based on Calendar Year";
  return options;
}

// The frame's own amounts are ignored, because the listing's gathering supplies the figures for
// the row.
void WipListing::addJob(const JCHeaderRecord& job, const JobAmounts&) {
  ListingJob row;
  row.jobId = vlt::clip(job.JobID.str());
  row.jobName = vlt::clip(job.JobName.str());
  row.classification = vlt::clip(job.Classification.str());
  row.phone = vlt::clip(job.Phone.str());
  row.closed = job.Closed == 1;
  row.active = job.Active != 0;
  row.figures = gathering_->gather(job);
  jobs_.push_back(std::move(row));
}

// Prints one job's bands and adds its export rows in the same order. The bars come from print() by
// reference, so the shading runs on from band to band instead of starting again with each job.
void WipListing::printJob(vlt::report::Report& report, const JCLimitsRecord& definition, const ListingLine& line,
                          std::vector<std::string>& rows, ReadabilityBars& bars) {
  const bool standard = kind_ == ListingKind::Standard;
  const auto band = [&](std::string_view name) {
    report.band(name).background = bars.next();
    report.print(name);
  };
  vlt::report::Band& detail = report.band("DETAIL1");
  std::optional<vlt::report::Rgb> color;
  if (summary::colorCodingByStatus(definition) != 0) {
    // Closed is tested first, so a job that is both closed and inactive gets the closed colour.
    if (line.job->closed)
      color = vlt::report::Rgb::fromWindows(kListingClosedColor);
    else if (!line.job->active)
      color = vlt::report::Rgb::fromWindows(kListingInactiveColor);
  }
  // Assigned even when no colour was chosen, since the band is reused and would otherwise keep the
  // colour of the job before.
  detail["JOBNAMESTRING"].color = color;
  band("DETAIL1");
  if (!standard) return;
  rows.push_back(line.job->title());
  rows.push_back(listingExportRow(line.figures, ListingRow::Estimate, view_.balance));
  rows.push_back(listingExportRow(line.figures, ListingRow::Actual, view_.balance));
  if (monthAndYear_) {
    band("DETAIL2");
    for (const ListingRow row : {ListingRow::Month, ListingRow::Year, ListingRow::Prior})
      rows.push_back(listingExportRow(line.figures, row, view_.balance));
  }

  if (summary::includeChangeOrders(definition) != 0) {
    // The job as stored now: its contract beside its orders.
    JCHeader.clear();
    JCH.JobID = line.job->jobId;
    const bool found = JCHeader.fetch(JCHeader.KEYJOBID) == 0;
    // When the job's record can no longer be fetched, a blank one bearing only the job ID stands
    // in, so the contract amounts of an earlier job do not show.
    JCHeaderRecord job = found ? JCH : JCHeaderRecord{};
    job.JobID = line.job->jobId;
    view_.changeOrders = changeOrdersByStatus(jobChangeOrders(job), transactionDates(definition));
    view_.originalContract = job.OriginalContract;
    view_.currentContract = job.CurrentContract;
    // A job whose change orders carry no amount gets neither the band nor the export rows.
    if (view_.changeOrders.anyAmount()) {
      band("CHANGEORDERDETAIL");
      addChangeOrderExport(view_, rows);
    }
  }
  if (summary::includeNotes(definition) != 0)
    for (const NotesRecord& note : listingJobNotes(line.job->jobId)) {
      view_.note = note;
      band("NOTEDETAIL");
      rows.push_back(listingNoteExport(note));
    }
}

// Walks the prepared lines in order and asks goOn before each one. A refusal returns false at
// once, with the bands and export rows made so far left in place.
bool WipListing::print(vlt::report::Report& report, const JCLimitsRecord& definition, std::vector<std::string>& rows,
                       const std::function<bool()>& goOn) {
  const bool standard = kind_ == ListingKind::Standard;
  if (standard) {
    showListingBalance(report, view_.balance);
    addListingExportHeading(*state_, view_.balance, burdenName_, rows);
  }
  if (summary::orientation(definition) == 'L') fitListingLandscape(report);
  const std::vector<ListingLine> lines = listingLines(jobs_, {kind_, summary::groupByClassification(definition) != 0,
                                                              summary::sortByJobName(definition) == 1});
  ReadabilityBars bars(summary::readabilityBars(definition) != 0, summary::barColor(definition), kListingBarCycle);
  const auto band = [&](std::string_view name) {
    report.band(name).background = bars.next();
    report.print(name);
  };
  for (const ListingLine& line : lines) {
    if (!goOn()) return false;
    // The view points into the local lines, which therefore must not be changed or reordered
    // during the loop.
    view_.line = &line;
    switch (line.kind) {
      case ListingLineKind::ClassHeading:
        band("CLASSHDR");
        if (standard) rows.push_back(vlt::clip(line.caption));
        break;
      case ListingLineKind::Job: printJob(report, definition, line, rows, bars); break;
      case ListingLineKind::ClassTotals:
        band("CLASSFTR");
        if (standard) {
          rows.push_back(vlt::clip(line.caption));
          rows.push_back(listingExportRow(line.figures, ListingRow::Estimate, view_.balance));
          rows.push_back(listingExportRow(line.figures, ListingRow::Actual, view_.balance));
          rows.emplace_back();
        }
        // No test for the standard kind is needed here, as gatherOwnFigures() sets monthAndYear_
        // for that kind only.
        if (monthAndYear_) {
          band("CLASSFTR2");
          for (const ListingRow row : {ListingRow::Month, ListingRow::Year, ListingRow::Prior})
            rows.push_back(listingExportRow(line.figures, row, view_.balance));
        }
        break;
      case ListingLineKind::GrandTotals:
        band("TOTALS");
        if (standard) {
          rows.emplace_back("Grand Totals");
          rows.push_back(listingExportRow(line.figures, ListingRow::Estimate, view_.balance));
          rows.push_back(listingExportRow(line.figures, ListingRow::Actual, view_.balance));
        }
        if (monthAndYear_) {
          band("TOTALS2");
          for (const ListingRow row : {ListingRow::Month, ListingRow::Year, ListingRow::Prior})
            rows.push_back(listingExportRow(line.figures, row, view_.balance));
        }
        break;
    }
  }
  return true;
}

void PrintJCWorkInProgress() {
  // A new body for each run starts with an empty job list and default switches, so nothing carries
  // over from an earlier run.
  WipListing body(ListingKind::Standard);
  runWipReport(body, {.start = {}, .walk = "Generating Cost by Type Report"});
}

void PrintJCWIPTorva() {
  WipListing body(ListingKind::Custom);
  runWipReport(body, {.start = {}, .walk = "Generating Cost by Type Report"});
}

}  // namespace vltjc
