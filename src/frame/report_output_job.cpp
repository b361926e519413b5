/*
 * Carries one report run from its private folder to the end of reading, with a progress window
 * that paces the loop and offers Cancel. The constructor takes the session's choices, so a
 * ReportBatch must be in place before start. The report then asks nextCycle for each turn, reports
 * progress between turns, and calls open and lastRecordRead as it goes. Once ended_ is set, by a
 * cancel or by the last record, nextCycle returns false; response_ and partial_ tell how the run
 * ended.
 */
#include "frame/report_output_job.h"

#include <algorithm>

#include <fmt/format.h>

#include "frame/nothing_to_print.h"
#include "frame/report_batch.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"

namespace vltjc {

namespace fs = std::filesystem;
using vlt::ui::EventKind;
using vlt::ui::Icon;

namespace {

constexpr int kYes = 1;
constexpr int kNo = 2;

}  // namespace

struct ReportJob::Progress {
  Progress(const ReportDisplayStrings& texts, bool preview, const std::string& procedure)
      : texts(texts), window(preview ? texts.ProgWinTitlePrvw.str() : texts.ProgWinTitlePrnt.str()) {
    window.setProcedure(procedure);
    // The timer events are what make nextCycle return true, so stopping this timer stops the
    // reading turns.
    window.setTimer(1);
    bar = &window.progress(0, 100);
    percent = &window.string("").setUse("?PctText");
    window.string(texts.ProgWinUsrText.str()).setUse("?UserString");
    cancel = &window.button("Cancel");
    show(0, std::nullopt);
  }

  // A count replaces the percentage text but the bar still moves. Without one, 7 is padded to
  // three places and reads "  7% Completed" with the default text; 130 is clamped to 100.
  void show(int value, const std::optional<std::string>& count) {
    value = std::clamp(value, 0, 100);
    bar->setValue(value);
    percent->setText(count ? *count : fmt::format("{:>3}", value) + texts.ProgWinPctText.str());
  }

  const ReportDisplayStrings& texts;
  vlt::ui::Window window;
  vlt::ui::Progress* bar = nullptr;
  vlt::ui::Display* percent = nullptr;
  vlt::ui::Button* cancel = nullptr;
};

// The folder is made first, so a failure returns before the constructor has touched the session's
// output settings.
vlt::Result<std::unique_ptr<ReportJob>> ReportJob::start(ReportOptions options) {
  vlt::Result<vlt::report::RunFolder> folder = vlt::report::RunFolder::create();
  if (!folder) return folder.error();
  return std::unique_ptr<ReportJob>(new ReportJob(std::move(options), std::move(folder).value()));
}

ReportJob::ReportJob(ReportOptions options, vlt::report::RunFolder folder)
    : options_(std::move(options)), name_(options_.procedure), output_(reportOutput()), folder_(std::move(folder)) {
  LoadReportDisplayStrings("CPCSRPTS.INI", "", "Preview", "Do you wish to PREVIEW this Report?");
  output_.printerCopies = 1;
  zoomOption_ = output_.GLO.PREVIEWZOOM == 1 ? 16 : output_.GLO.PREVIEWZOOM == 2 ? 8 : 0;
  preview_ = output_.GLO.PRINTPREVIEW != 0;
  // A nothing-matched word left by a run that never reached its tail is not
  // this run's.
  (void)takeNothingMatched();
}

// The constructor does not clear the requests, so a flag set just before start lasts through the
// run and goes here.
ReportJob::~ReportJob() { output_.clearRequests(); }

bool ReportJob::exportRowsWanted() const {
  if (options_.exportButton == ExportButton::None) return false;
  // With a preview the export button may be pressed after the rows have been read, so they are
  // collected in advance. A full batch has no previewer and collects them only when EXPORTME is
  // already 1.
  return output_.EXPORTME == 1 || (preview_ && batchHandling(options_) != BatchHandling::Full);
}

void ReportJob::closeProgress() { progress_.reset(); }

// The window is made on the first nextCycle, so a title or count set earlier was only stored and
// is applied now.
void ReportJob::openProgress() {
  progress_ = std::make_unique<Progress>(output_.strings, preview_, options_.procedure);
  if (progressTitle_) progress_->window.setTitle(*progressTitle_);
  if (countText_) progress_->show(percent_, countText_);
}

bool ReportJob::nextCycle() {
  if (ended_) return false;
  if (!progress_) openProgress();
  vlt::ui::Window& window = progress_->window;
  while (auto event = window.accept()) {
    if (event->is(EventKind::Timer)) return true;
    bool fromEsc = false;
    if (event->is(EventKind::CloseWindow)) {
      if (window.closeForced()) break;
      // The close is held back because the person may still decide to go on.
      window.stayOpen();
      fromEsc = true;
    } else if (!event->accepted(*progress_->cancel)) {
      continue;
    }
    // A confirmed cancel has gone through end(), which destroys the window this loop refers to, so
    // the loop must be left at once.
    if (cancelConfirmed(fromEsc)) return false;
  }
  end(kCancelled);
  return false;
}

bool ReportJob::cancelConfirmed(bool fromEsc) {
  const ReportDisplayStrings& s = output_.strings;
  if (vlt::ui::Message(s.CancelAreYouSureText.str(), s.CancelAreYouSureTitle.str(), Icon::Question,
                       s.ButtonYesNo.str(), kNo) != kYes)
    return false;
  perCycle_ = 1;
  // Without a preview, an opened report or a page there is nothing partial to show, so the second
  // question is skipped.
  if (!preview_ || !report_ || report_->pageFiles().empty()) {
    escaped_ = fromEsc;
    end(kCancelled);
    return true;
  }
  switch (vlt::ui::Message(s.CancelPrvwPartialText.str(), s.CancelPrvwPartialTitle.str(), Icon::Question,
                           s.ButtonYesNoIgnore.str(), kNo)) {
    case kYes:
      partial_ = true;
      end(kCompleted);
      return true;
    case kNo:
      end(kCancelled);
      return true;
    // Ignore carries on with the run, though perCycle_ stays at 1.
    default: return false;
  }
}

void ReportJob::end(int response) {
  response_ = response;
  ended_ = true;
  closeProgress();
}

// The value is kept even with no window open, for openProgress to use along with the count.
void ReportJob::setProgress(int percent) {
  percent_ = percent;
  if (progress_) progress_->show(percent, countText_);
}

void ReportJob::setProgressCount(std::size_t processed, std::size_t total) {
  countText_ = fmt::format("{} of {} records processed", processed, total);
  // Whole-number division rounds down: 1 of 3 gives 33. A total of 0 counts as 100, which avoids
  // dividing by zero, and 250 of 200 is capped at 100.
  setProgress(total == 0 ? 100 : static_cast<int>(std::min<std::size_t>(100, processed * 100 / total)));
}

void ReportJob::setProgressTitle(std::string title) {
  progressTitle_ = std::move(title);
  if (progress_) progress_->window.setTitle(*progressTitle_);
}

// The batch's PDF is requested only once a record is found, so a run that finds none does not
// request it here.
void ReportJob::foundStartRecord() {
  if (batchHandling(options_) != BatchHandling::None) output_.PDFRequested = 1;
}

void ReportJob::open(vlt::report::Report& report) {
  // Only the first call counts. The report is kept by pointer, so it must outlive the job's use of
  // it.
  if (opened_) return;
  opened_ = true;
  report_ = &report;
  vlt::report::ReportSetup& setup = report.setup();
  if (setup.copies != output_.printerCopies) setup.copies = output_.printerCopies;
  copies_ = setup.copies;
  if (setup.title.empty()) setup.title = options_.procedure;
}

void ReportJob::lastRecordRead() {
  // The window stays until the tail is done with it; only its timer stops.
  response_ = opened_ ? kCompleted : kCancelled;
  ended_ = true;
  if (progress_) progress_->window.setTimer(0);
}

}  // namespace vltjc
