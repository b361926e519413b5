/*
 * Prints the selected rows in one forward pass, with control breaks on job and day. A group is
 * closed only when a row of another group arrives, so the last day and job are closed after the
 * loop. Bands take their values from the shared DailyPrintState, which makes the order of steps
 * matter: captions are set before their band prints, and a total is cleared only after it has
 * printed.
 */
#include "reports/detail/daily_walk.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/data/tables/jc_job.h"
#include "platform/runtime/picture.h"
#include "platform/runtime/text.h"
#include "reportdefs/detail_listing_definition.h"
#include "reports/detail/band_printer.h"
#include "reports/detail/line_notes.h"

namespace vltjc::detail_listing {

using namespace vlt::tables;

namespace {

// "Job " the job ID ": " and the job's name; the name blank when the job is gone.
std::string dailyJobLine(std::string_view jobId) {
  JCHeader.clear();
  JCH.JobID = jobId;
  // A table that cannot be opened gives the same blank name as a missing job.
  const bool found = JCHeader.ensureOpen() == 0 && JCHeader.fetch(JCHeader.KEYJOBID) == 0;
  return "Job " + vlt::clip(jobId) + ": " + (found ? vlt::clip(JCH.JobName.str()) : std::string());
}

std::string dayText(std::int32_t day) {
  return vlt::clip(vlt::left(vlt::formatDate(day, "d02").valueOr("")));
}

class DailyWalk {
 public:
  DailyWalk(vlt::report::Report& report, DailyPrintState& state, const JCLimitsRecord& definition)
      : state_(state),
        // The daily listing exports nothing.
        out_(report, ReadabilityBars(detailReadabilityBars(definition) == 1, detailBarColor(definition)), nullptr),
        notes_(printTransactionNotes(definition) == 1) {}

  bool print(const DetailListing& listing, const DailyGoOn& goOn) {
    const std::size_t total = listing.GLQ.records();
    std::size_t reached = 0;
    for (const LineRow& row : listing.GLQ.rows()) {
      printRow(row, reached == 0);
      // Canceling returns at once, so the totals of the open day and job and the grand totals are
      // not printed.
      if (!goOn(++reached, total)) return false;
    }
    state_.dayCaption = day_ ? dayText(*day_) + " Totals:" : std::string();
    out_.print("DAILYTOTALS");
    out_.print("SPACE");
    state_.jobCaption = "Job " + job_ + " Totals:";
    out_.print("JOBTOTALS");
    out_.print("SPACE");
    out_.print("GRANDTOTALS");
    return true;
  }

 private:
  void printRow(const LineRow& row, bool first) {
    const std::string jobId = vlt::clip(row.JOBID.str());
    if (first) state_.jobLine = dailyJobLine(jobId);
    const bool newJob = first || jobId != job_;
    // A new job whose first row has the same day as the row before is no new day. The day's totals
    // are still printed and cleared because of newJob, and the day heading can stay as it is.
    const bool newDay = !day_ || row.TRANSDATE != *day_;
    if (!first && (newJob || newDay)) {
      // day_ still holds the finished day here; it must not move on before this caption is made.
      state_.dayCaption = dayText(*day_) + " Totals:";
      out_.print("DAILYTOTALS");
      out_.print("SPACE");
      state_.day = {};
    }
    if (newDay) {
      day_ = row.TRANSDATE;
      state_.dayHeading = "Cost Detail for " + dayText(row.TRANSDATE);
      // With a new job the heading waits until the job's own page has been started below.
      if (!newJob) out_.print("DAILYHEADER");
    }
    if (newJob) {
      if (!first) {
        state_.jobCaption = "Job " + job_ + " Totals:";
        out_.print("JOBTOTALS");
        // The break takes no room: an empty line or a break band at the foot
        // of a full page would start a page that holds nothing but headings.
        out_.report().newPage();
        out_.restartBars();
        state_.job = {};
      }
      job_ = jobId;
      state_.jobLine = dailyJobLine(jobId);
      out_.print("DAILYHEADER");
    }
    state_.row = row;
    // Changed before the totals add the row, so they agree with what is shown: 8 regular and 2
    // overtime hours print a quantity of 8, not 10. Only the copy in the state changes, not the
    // listing's row.
    if (vlt::clip(row.COSTTYPE.str()) == "L") state_.row.SUBSIDIARYQUANTITY = row.SUBQTYREGHOURS;
    state_.day.add(state_.row);
    state_.job.add(state_.row);
    state_.grand.add(state_.row);
    out_.print("DAILYDETAIL");
    // A RECORDID of zero means there is no ledger record to look up a note for.
    if (notes_ && row.RECORDID != 0)
      if (const std::optional<NotesRecord> note = ledgerNotes_.of(row.RECORDID)) {
        state_.note = *note;
        out_.printPlain("NOTES");
      }
  }

  DailyPrintState& state_;
  BandPrinter out_;
  bool notes_;
  LedgerNotes ledgerNotes_;
  std::string job_;
  std::optional<std::int32_t> day_;
};

}  // namespace

bool printDailyListingBody(vlt::report::Report& report, DailyPrintState& state, const JCLimitsRecord& definition,
                           const DetailListing& listing, const DailyGoOn& goOn) {
  // The state belongs to the caller and may hold sums of an earlier run, so all three totals start
  // from zero.
  state.day = state.job = state.grand = {};
  return DailyWalk(report, state, definition).print(listing, goOn);
}

}  // namespace vltjc::detail_listing
