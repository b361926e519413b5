#include "frame/report_output_tail.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "frame/nothing_to_print.h"
#include "frame/report_batch.h"
#include "platform/data/tables/sys.h"
#include "platform/kits/preview/pdf_email_front.h"
#include "platform/kits/preview/print_preview.h"
#include "platform/report/pdf_writer.h"
#include "platform/report/printer.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/report_export.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"

namespace vltjc {

namespace fs = std::filesystem;
using vlt::ui::Icon;

namespace {

using Pages = std::vector<fs::path>;

constexpr int kYesCaption = 1;

// "PrintJCCodeList" as words: "JC Code List". A capital starts a word, and a
// run of capitals is one word up to the capital that starts the next.
std::string procedureWords(std::string_view procedure) {
  if (procedure.starts_with("Print") && procedure.size() > 5) procedure.remove_prefix(5);
  std::string words;
  for (std::size_t i = 0; i < procedure.size(); ++i) {
    const auto upper = [&](std::size_t k) { return k < procedure.size() && std::isupper(static_cast<unsigned char>(procedure[k])); };
    const bool starts = i > 0 && upper(i) && (!upper(i - 1) || (i + 1 < procedure.size() && !upper(i + 1)));
    if (starts) words += ' ';
    words += procedure[i];
  }
  return words;
}

// One run of the tail: the job, its report and what the steps hand on.
class Tail {
 public:
  Tail(ReportJob& job, vlt::report::Report& report)
      : job_(job), report_(report), out_(job.output()), options_(job.options()), batch_(batchHandling(options_)) {}

  void run() {
    response_ = job_.response();
    matchedNothing_ = takeNothingMatched();
    if (job_.previewWanted()) preview();
    else printDirectly();
    if (options_.pdfOffer == PdfOffer::EmailOnly) {
      emailOnly();
    } else {
      decidePdf();
      response_ = ReportJob::kCompleted;
      if (!pdfPages_.empty() && out_.PDFRequested == 1 && makePdf() && out_.EMAILME == 1) email();
    }
    job_.closeProgress();
    exportRows();
    vlt::ui::GLOBALRESPONSE() = response_ == 0 ? ReportJob::kCancelled : response_;
    if (batch_ != BatchHandling::None && pdfPages_.empty() && !job_.escaped() && (pagesTaken_ || !job_.opened()))
      notePrintedNothing(matchedNothing_ && !matchedNothing_->empty()
                             ? *matchedNothing_
                             : std::vector<std::string>{nothingToPrintText(job_.primaryRecords())});
  }

 private:
  // The person knows the report by the title on its pages; a report that
  // prints none is named by its print job's title, or by the words of its
  // procedure's name ("PrintNetworkDiagram" is "Network Diagram"), never by
  // the procedure itself.
  std::string shownTitle() const {
    std::string title = report_.printedTitle();
    if (title.empty()) title = report_.setup().title;
    if (!title.empty() && title != options_.procedure) return title;
    return procedureWords(options_.procedure);
  }

  // A batch run in which the report takes part fully: nothing is shown.
  bool batchRun() const { return batch_ == BatchHandling::Full; }

  // Ends the last page and takes the page list; false when the report could
  // not finish its pages (the user is told).
  bool takePages() {
    if (vlt::Result<void> finished = report_.finish(); !finished) {
      vlt::ui::Message("The report's pages could not be made.|" + finished.error().message, shownTitle(),
                       Icon::Exclamation);
      return false;
    }
    pagesTaken_ = true;
    pages_ = report_.pageFiles();
    pdfPages_ = pages_;
    // A batch makes no PDF of the page a report prints when nothing matched.
    if (matchedNothing_ && batch_ != BatchHandling::None) pdfPages_.clear();
    if (batchRun()) {
      pages_.clear();
      printResult_ = 1;
    }
    return true;
  }

  void preview() {
    job_.closeProgress();
    if ((job_.response() == ReportJob::kCompleted && !job_.escaped()) || job_.partialPreview()) {
      if (takePages()) {
        if (pages_.empty()) {
          if (!batchRun()) nothingToPreview();
        } else {
          printResult_ = vlt::kits::PRINTPREVIEW(previewRequest());
          if (printResult_ == 1) print();
        }
      }
      response_ = printResult_;
    } else if (!job_.opened() && !batchRun()) {
      nothingToPreview();
    }
  }

  void printDirectly() {
    if (job_.escaped()) return;
    if (!job_.opened()) {
      if (!batchRun()) nothingToPrint();
      return;
    }
    if (!takePages()) return;
    if (!pages_.empty()) print();
    else if (!batchRun()) nothingToPrint();
  }

  vlt::kits::PreviewRequest previewRequest() {
    vlt::kits::PreviewRequest request;
    request.pages = pages_;
    request.workFolder = job_.folder();
    // The person knows the report by the title on its pages; a report that
    // prints none is named by its print job's title.
    request.title = shownTitle();
    request.zoom = 100;
    request.zoomOption = job_.zoomOption();
    if (options_.pdfOffer == PdfOffer::EmailOnly) {
      request.buttons.push_back({"pdf.ico", "Email Report (pdf)", &out_.EMAILME});
      return request;
    }
    request.buttons.push_back({"eml.ico", options_.emailTip, &out_.EMAILME});
    request.buttons.push_back({"pdf.ico", "Generate PDF File", &out_.PDFRequested});
    if (options_.exportButton != ExportButton::None)
      request.buttons.push_back({"Export.ico", exportButtonTip(options_.exportButton), &out_.EXPORTME});
    return request;
  }

  void print() {
    Pages copies = pages_;
    vlt::kits::HANDLECOPIES(copies, job_.copies());
    vlt::report::PrintRequest request;
    request.title = report_.setup().title;
    vlt::Result<void> printed = vlt::report::printPages(out_.printer, copies, request, job_.folder());
    if (!printed)
      vlt::ui::Message("The report could not be printed.|" + printed.error().message, shownTitle(),
                       Icon::Exclamation);
  }

  void nothingToPreview() {
    ReportDisplayStrings& s = out_.strings;
    if (options_.emptyNotice == EmptyNotice::RecordCount) {
      s.NothingToPrvwTitle = "Nothing to Print...";
      s.NothingToPrvwText = nothingToPrintText(job_.primaryRecords());
    }
    vlt::ui::Message(s.NothingToPrvwText.str(), s.NothingToPrvwTitle.str(), Icon::Exclamation, s.ButtonOk.str());
  }

  void nothingToPrint() {
    const ReportDisplayStrings& s = out_.strings;
    if (options_.emptyNotice == EmptyNotice::RecordCount && options_.countedWhenPrinting) {
      vlt::ui::Message(nothingToPrintText(job_.primaryRecords()), "Nothing to Print...", Icon::Exclamation,
                       s.ButtonOk.str());
      return;
    }
    vlt::ui::Message(s.NothingToPrntText.str(), s.NothingToPrntTitle.str(), Icon::Exclamation, s.ButtonOk.str());
  }

  // A PDF named without a folder belongs in the company's data folder, not
  // wherever the program happens to run; and a PDF has the ".pdf" its
  // viewers look for. Without a name it is named for the report.
  fs::path pdfFile() {
    std::string name = vlt::clip(out_.PDFFILENAME);
    if (name.empty()) {
      name = report_.setup().title.empty() ? options_.procedure : report_.setup().title;
      std::replace(name.begin(), name.end(), '/', '-');
    }
    fs::path file(name);
    const fs::path data = vlt::suite::DATAPATH();
    if (file.is_relative() && !data.empty()) file = data / file;
    if (vlt::lower(file.extension().string()) != ".pdf") file += ".pdf";
    out_.PDFFILENAME = file.string();
    return file;
  }

  void decidePdf() {
    out_.ViewCreatedPDF = 0;
    if (out_.EMAILME == 1) {
      out_.PDFRequested = 1;
      return;
    }
    if (batch_ != BatchHandling::None) {
      // A report that takes part in a batch wants its PDF, whether or not
      // it asked for it when it found its first record.
      out_.PDFRequested = 1;
      return;
    }
    // Nobody is asked for a file that will not be made.
    if (out_.PDFRequested != 1 || pdfPages_.empty()) return;
    vlt::ui::FileRequest request;
    request.title = "PDF File Name and Location";
    request.filter = "PDF Files|*.pdf|All Files|*.*";
    request.mode = vlt::ui::FileRequest::Mode::Save;
    request.makes = vlt::FileKind::Pdf;
    request.initial = pdfFile();
    std::optional<fs::path> chosen = vlt::ui::askFile(request);
    if (!chosen) {
      out_.PDFRequested = 0;
      return;
    }
    out_.PDFFILENAME = chosen->string();
    if (vlt::ui::Message("Do you wish to view the PDF file when it is created?", "View PDF?", Icon::Question,
                         "&Yes|&No") == kYesCaption)
      out_.ViewCreatedPDF = 1;
  }

  // The job-closing test offers the PDF for its e-mail only, and asks before
  // making one of a report that was not printed.
  void emailOnly() {
    out_.ViewCreatedPDF = 0;
    if (out_.EMAILME != 1) return;
    out_.PDFRequested = 1;
    if (pdfPages_.empty()) return;
    if (response_ != ReportJob::kCompleted &&
        vlt::ui::Message("Report Not Printed||Create PDF anyway?", "Create PDF?", Icon::Question,
                         vlt::ui::button::Yes | vlt::ui::button::No, vlt::ui::button::No) != vlt::ui::button::Yes)
      return;
    if (makePdf()) email();
  }

  bool makePdf() {
    if (const fs::path named = batchPdfFile(); batch_ != BatchHandling::None && !named.empty())
      out_.PDFFILENAME = named.string();
    vlt::kits::ReportToPdf& pdf = job_.pdf();
    // The kit is at its defaults (each page's own paper, no document
    // information), as it is made and as Reset below leaves it.
    pdf.Init(pdfFile());
    pdf.SetRunAfter(out_.ViewCreatedPDF == 1);
    const vlt::Result<void> made = pdf.Generate(pdfPages_);  // a failure was shown by the kit
    pdf.Reset();
    if (!made && made.error().message != vlt::report::kPdfCancelled) notePdfNotWritten(made.error());
    return made.ok();
  }

  void email() {
    // A document's own addressee is sent to as it stands: one without an
    // address is refused by the e-mailer, which says why.
    if (const std::optional<EmailAddressee>& to = job_.emailAddressee()) {
      (void)vlt::kits::CPCSPDFEmailer(out_.PDFFILENAME, vlt::clip(to->address), vlt::clip(to->name),
                                      vlt::clip(to->subject), vlt::clip(vlt::tables::USR.EmailMessage.str()),
                                      vlt::kits::kSendAtOnce);
      return;
    }
    const bool recipient = options_.emailRecipient;
    // What became of the mail was shown by the e-mailer; the report is done either way.
    (void)vlt::kits::CPCSPDFEmailer(out_.PDFFILENAME, recipient ? vlt::clip(out_.MM.TOADDRESS) : "",
                                    recipient ? vlt::clip(out_.MM.TONAME) : "",
                                    recipient ? vlt::clip(out_.MM.SUBJECT) : "",
                                    vlt::clip(vlt::tables::USR.EmailMessage.str()), vlt::kits::kSendAtOnce);
  }

  void exportRows() {
    if (options_.exportButton == ExportButton::None || out_.EXPORTME != 1) return;
    if (options_.exportParameters) {
      out_.RXQUEUE.emplace_back();
      out_.RXQUEUE.emplace_back("Report Parameters:");
      const std::vector<std::string>& lines = job_.limitDescription();
      for (std::size_t i = 0; i < std::min(lines.size(), options_.exportedDescriptionLines); ++i) {
        std::string line = vlt::clip(lines[i]);
        if (!line.empty()) out_.RXQUEUE.push_back(std::move(line));
      }
    }
    // The export tells the user what became of it.
    (void)vlt::suite::REPORTEXPORT(out_.RXQUEUE, out_.RXFORMULAS);
  }

  ReportJob& job_;
  vlt::report::Report& report_;
  ReportOutput& out_;
  const ReportOptions& options_;
  const BatchHandling batch_;
  Pages pages_;
  Pages pdfPages_;
  std::optional<std::vector<std::string>> matchedNothing_;  // the report's word and reasons
  bool pagesTaken_ = false;
  int printResult_ = 0;
  int response_ = 0;
};

}  // namespace

std::string nothingToPrintText(std::int64_t records) {
  if (records <= 0) return "The primary file has no records!";
  if (records == 1) return "Your Limits have excluded the one record!";
  if (records == 2) return "Your Limits have excluded both records!";
  return fmt::format("Your Limits have excluded all {} records!", records);
}

void ReportOutputTail(ReportJob& job, vlt::report::Report& report) { Tail(job, report).run(); }

}  // namespace vltjc
