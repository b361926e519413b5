/*
 * Holds the settings of one PDF and turns page files into that file. Init must come before
 * Generate, which admits the file name, writes the pages and finally opens the result if asked. In
 * a user session the writer calls back before a page, and that callback drives the status window
 * and carries a cancel back as a false answer. Reset clears the settings for the next PDF.
 */
#include "platform/kits/pdf/report_to_pdf.h"

#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/kits/desktop_opener.h"
#include "platform/kits/file_hand_off.h"
#include "platform/runtime/file_boundary.h"
#include "platform/runtime/shown_file_name.h"
#include "platform/ui/message.h"
#include "platform/ui/session.h"
#include "platform/ui/window.h"

namespace vlt::kits {

namespace fs = std::filesystem;
using report::Paper;

namespace {

Paper paperOf(int code) {
  switch (code) {
    case ReportToPdf::kLetter: return Paper::Letter;
    case ReportToPdf::kLegal: return Paper::Legal;
    case ReportToPdf::kA4: return Paper::A4;
    // SetPaper lets no unknown code through and write skips kReportPaper, so only kCustomPaper
    // arrives here.
    default: return Paper::Custom;
  }
}

bool cancelConfirmed() {
  // No is the default button, so a stray Enter keeps the generation going.
  return ui::Message("Do you wish to Cancel the PDF Generation?", "Cancel PDF?", ui::Icon::Question,
                     ui::button::Yes | ui::button::No, ui::button::No) == ui::button::Yes;
}

}  // namespace

void ReportToPdf::Init(fs::path file) { file_ = std::move(file); }

void ReportToPdf::SetPaper(int code, int width, int height) {
  switch (code) {
    case kReportPaper:
    case kLetter:
    case kLegal:
    case kA4: break;
    case kCustomPaper:
      if (width <= 0 || height <= 0)
        throw std::invalid_argument(fmt::format("a custom paper of {} x {} has no size", width, height));
      custom_ = {width, height};
      break;
    default: throw std::invalid_argument(fmt::format("no paper has the code {}", code));
  }
  // Set only after the checks, so a call that throws leaves the earlier paper in force.
  paper_ = code;
}

void ReportToPdf::Reset() {
  file_.clear();
  paper_ = kReportPaper;
  custom_ = {};
  info_ = {};
  runAfter_ = false;
}

Result<void> ReportToPdf::write(std::span<const fs::path> pageFiles, const report::PdfProgress& progress) const {
  // Left empty for kReportPaper, which tells the writer to keep the paper of each page.
  std::optional<report::Size> paper;
  if (paper_ != kReportPaper) paper = report::paperSize(paperOf(paper_), custom_);
  return report::writePdf(pageFiles, file_, info_, progress, paper);
}

Result<void> ReportToPdf::Generate(std::span<const fs::path> pageFiles) {
  if (file_.empty()) throw std::logic_error("the PDF kit generates only after Init names the file");
  Result<fs::path> admitted = admitFile(file_, FileKind::Pdf);
  if (!admitted) {
    if (ui::currentSession())
      ui::Message("The PDF file could not be made.|" + admitted.error().message, "PDF File", ui::Icon::Exclamation);
    return admitted.error();
  }
  // From here on the admitted path is used for the caption, the writing and the opening, and
  // file() returns it too.
  file_ = std::move(admitted).value();
  ui::UserSession* session = ui::currentSession();
  if (!session) return write(pageFiles, {});

  // The window lives only inside this lambda, so it is gone before a failure message or the viewer
  // appears.
  Result<void> made = [&] {
    ui::Window status("Generating PDF: " + shownFileName(file_));
    status.setTimer(1);
    ui::Display& text = status.string("").setUse("?Status");
    ui::Progress& bar = status.progress(0, 100);
    ui::Button& cancel = status.button("Cancel");
    // Between pages the window takes what the person did; its timer lets
    // the next page through when nothing else waits.
    auto between = [&](int page, int pages) {
      text.setText(fmt::format("Page {} of {}", page, pages));
      // Counts finished pages, as the callback comes before the page is written: page 1 of 4 shows
      // 0, page 4 shows 75.
      bar.setValue((page - 1) * 100 / pages);
      while (auto event = status.accept()) {
        if (event->is(ui::EventKind::Timer)) return true;
        if (event->is(ui::EventKind::CloseWindow)) {
          // A forced close stops without asking; an ordinary one is held back with stayOpen and
          // becomes the same question as Cancel.
          if (status.closeForced()) return false;
          status.stayOpen();
        } else if (!event->accepted(cancel)) {
          continue;
        }
        if (cancelConfirmed()) return false;
      }
      // The window has ended without a timer event, which counts as a stop.
      return false;
    };
    return write(pageFiles, between);
  }();

  if (!made) {
    // The user chose the cancel, so it is returned without a message.
    if (made.error().message != report::kPdfCancelled)
      ui::Message("The PDF file could not be made.|" + made.error().message, "PDF File", ui::Icon::Exclamation);
    return made;
  }
  if (runAfter_ && !documentOpened(giveFileToUser(file_)))
    ui::Message("The PDF file was made, but no program could open it:|" + file_.string(), "View PDF",
                ui::Icon::Exclamation);
  return made;
}

}  // namespace vlt::kits
