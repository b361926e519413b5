/*
 * Prepares a detail listing run, drives the gathering from a timer inside a progress window, and
 * passes the filled queues to the printer. A caller runs startDetailRun first and stops on
 * nullopt, then gives the window callbacks that gather, report progress and finish. Each timer
 * event gathers one slice, so the window can handle its own events between slices. The listing's
 * queues are shared state: the start empties them, the slices fill them and the printing reads
 * them.
 */
#include "reports/detail/sorting_window.h"

#include <chrono>
#include <fmt/format.h>

#include "frame/frame.h"
#include "frame/report_output.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"
#include "platform/ui/session.h"
#include "platform/ui/window.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/force_manager_notice.h"
#include "reportdefs/manager_restriction.h"
#include "reportdefs/signed_on_restriction.h"
#include "reports/detail/detail_printers.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;

namespace {

constexpr auto kSlice = std::chrono::milliseconds(5000);  // 500 hundredths

// Accepts a whole number of zero or more: "12" gives 12, while "-3" and "12.5" give nullopt. The
// caller treats nullopt like a definition that does not exist.
std::optional<std::uint32_t> limitIdOf(std::string_view text) {
  const vlt::Result<vlt::Decimal> number = vlt::Decimal::parse(vlt::clip(text));
  if (!number.ok() || number->sign() < 0 || *number != number->round(0)) return std::nullopt;
  return static_cast<std::uint32_t>(number->toInt64());
}

// Lengthens a short text with blanks but never cuts a long one, so a job ID of more than 10
// characters is shown whole.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// The four lines of the window.
struct ProgressLines {
  std::string job, code, record, period;
  // Rewrites the strings in place. The window's display controls were given these same strings, so
  // the object has to last as long as the window's event loop.
  void show(const GatherProgress& progress) {
    job = "Job: " + padded(progress.jobId, 10);
    code = "Code: " + progress.entryMask;
    record = "Rec: " + padded(fmt::format("{}", progress.recordId), 13);
    period = fmt::format("FP: {}", progress.fiscalPeriod);
  }
};

// "Cancel" between slices: go on (nullopt), stop and print, or abandon.
std::optional<GatherOutcome> askToCancel() {
  // Any answer but Yes means the gathering goes on; the second question is asked only after a Yes
  // here.
  if (vlt::ui::Message("Are you sure you want to cancel this report", "Confirmation", vlt::ui::Icon::Question,
                       vlt::ui::button::Yes | vlt::ui::button::No) != vlt::ui::button::Yes)
    return std::nullopt;
  return vlt::ui::Message("Sorting process is not complete.  Would you like to print anyway?", "Unfinished",
                          vlt::ui::Icon::Question, vlt::ui::button::Yes | vlt::ui::button::No) == vlt::ui::button::Yes
             ? GatherOutcome::Print
             : GatherOutcome::Abandon;
}

}  // namespace

std::optional<DetailRunStart> startDetailRun(bool tellRestriction) {
  ReportOutput& output = reportOutput();
  output.PDFFILENAME = (vlt::suite::DATAPATH() / "Job Cost Detail Listing.pdf").string();
  output.EMAILME = 0;
  output.PDFRequested = 0;
  DetailListing& listing = detailListing();
  // Emptied before the steps that can fail, so a run that ends early leaves no lines of an earlier
  // listing in the queues.
  listing.emptyDataQueues();
  listing.ForcedManagerID = 0;
  if (!openDetailTables()) return std::nullopt;

  const std::optional<ManagerRestriction> restriction = signedOnRestriction("Job Cost Detail Listing");
  if (!restriction) return std::nullopt;
  if (restriction->notice && tellRestriction) DisplayForceManagerMessage();

  const std::optional<std::uint32_t> limitId = limitIdOf(vlt::suite::REPORTFILTER().str());
  // Three results are told apart below: a failed read, a read that found no record, and a record.
  // A limit ID that is not usable skips the read and ends up as the second.
  vlt::Result<std::optional<JCLimitsRecord>> read =
      limitId ? readDetailDefinition(*limitId) : vlt::Result<std::optional<JCLimitsRecord>>(std::nullopt);
  if (!read) {
    vlt::ui::Message("The definition could not be read, so nothing is printed.|" + read.error().message,
                     "Job Cost Detail Listing", vlt::ui::Icon::Exclamation);
    return std::nullopt;
  }
  if (!read->has_value()) {
    ShowWarningText(vlt::err::RecordNotFound, "JCLimits");
    return std::nullopt;
  }
  DetailRunStart start{**read, restriction->employee};
  // The narrowing comes before the job list is loaded, so the list and the returned definition
  // rest on the same narrowed values.
  narrowToFormat(start.definition);
  loadListedJobs(start.definition, reportRun().JOBLISTQ);
  return start;
}

GatherOutcome gatherInSortingWindow(const std::function<bool(const std::function<bool()>&)>& slice,
                                    const std::function<const GatherProgress&()>& progress,
                                    const std::function<int(const GatherProgress&)>& percent,
                                    const std::function<void()>& finish) {
  vlt::ui::Window window("Sorting Records");
  window.setTimer(1);
  vlt::ui::Progress& bar = window.progress(0, 100).setUse("?Progress");
  ProgressLines lines;
  window.display(lines.job).setUse("?JobLine");
  window.display(lines.code).setUse("?CodeLine");
  window.display(lines.record).setUse("?RecordLine");
  window.display(lines.period).setUse("?PeriodLine");
  vlt::ui::Button& cancel = window.button("Cancel");

  // Print is the starting value, so a gathering that runs to its end prints without any answer
  // from the user.
  GatherOutcome outcome = GatherOutcome::Print;
  bool done = false;
  int shown = 0;
  // Ends the run once: `done` stops further slices, and finish runs while the window is still
  // open. After a cancel answered with "print anyway", finish therefore works on the partly filled
  // queues.
  auto end = [&] {
    done = true;
    if (outcome == GatherOutcome::Print) finish();
    window.close();
  };
  while (auto event = window.accept()) {
    if (event->is(vlt::ui::EventKind::CloseWindow) || event->accepted(cancel)) {
      // Closing the window can itself raise a close event. Once the run is done that event must
      // pass without a question, or the user would be asked again.
      if (done) continue;
      if (window.closeForced()) {
        // The session is ending: nobody is there to read a listing.
        outcome = GatherOutcome::Abandon;
        done = true;
        continue;
      }
      if (const std::optional<GatherOutcome> answer = askToCancel()) {
        outcome = *answer;
        end();
      } else if (event->is(vlt::ui::EventKind::CloseWindow)) {
        // A close request has to be refused explicitly to keep the window; a press of the button
        // closes nothing by itself.
        window.stayOpen();
      }
      continue;
    }
    if (!event->is(vlt::ui::EventKind::Timer) || done) continue;
    const auto began = std::chrono::steady_clock::now();
    // The slice tests the elapsed time itself through this callback, so how soon the window
    // responds depends on how often the gatherer calls it.
    const bool finished = slice([&] { return std::chrono::steady_clock::now() - began > kSlice; });
    lines.show(progress());
    // The bar moves forward only: after 40, a computed 35 changes nothing, and 104 is shown as
    // 100.
    if (const int now = std::min(100, percent(progress())); now > shown) bar.setValue(shown = now);
    if (finished) end();
  }
  return outcome;
}

void printDetailListing(const JCLimitsRecord& definition) {
  if (const vlt::Result<void> printed = handOverToPrinter(definition.DETAILSUMMARY.str()); !printed)
    vlt::ui::Message(printed.error().message, "Job Cost Detail Listing", vlt::ui::Icon::Exclamation);
}

}  // namespace vltjc::detail_listing
