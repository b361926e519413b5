// The choices in which the reports' shared output differs from one report to
// the next: the small options record each report hands its run.
//
//   exportButton   the previewer's export button, or none
//   emailTip       the tip of its e-mail button
//   emptyNotice    what the nothing-to-preview notice says: the number of
//                  records the limits excluded, or the display texts
//   countedWhenPrinting whether a direct print with nothing to print says
//                  the same counted notice (else the display texts')
//   batch          how the report takes part in a batch run of the universal
//                  report: fully (nothing shown, the PDF made without a
//                  dialog), only for the PDF (PDF requested and no dialog,
//                  but previewed and noticed as usual), or not at all
//   unattended     whether it runs in the host program's batch, which is a
//                  full batch (report_batch.h): every report but the
//                  job-closing test, whose PDF exists only for its e-mail
//   emailRecipient e-mail to the MM recipient and subject, or leave them for
//                  the user to fill in (a run that names its own addressee,
//                  ReportJob::setEmailAddressee, sends to that one instead)
//   pdfOffer       the PDF and e-mail buttons with the PDF dialog, or only an
//                  e-mail button (the PDF is made for the e-mail alone)
//   exportParameters whether the export ends with "Report Parameters:" and
//                  the description lines (a report whose rows are a sheet
//                  of their own, with formulas and a legend, ends there)
//   exportedDescriptionLines how many of the description lines (the first
//                  ones, blank ones left out) follow "Report Parameters:"
//
// reportOptions() gives the record of each of the 45 reports by procedure
// name; another name is a programmer error (std::invalid_argument).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vltjc {

enum class ExportButton { None, Report, Invoice };
enum class EmptyNotice { RecordCount, DisplayTexts };
enum class BatchHandling { None, Full, PdfOnly };
enum class PdfOffer { ButtonAndDialog, EmailOnly };

struct ReportOptions {
  std::string procedure;
  ExportButton exportButton = ExportButton::Report;
  std::string emailTip = "Email Report (pdf)";
  EmptyNotice emptyNotice = EmptyNotice::RecordCount;
  bool countedWhenPrinting = false;
  BatchHandling batch = BatchHandling::None;
  bool unattended = true;
  bool emailRecipient = true;
  PdfOffer pdfOffer = PdfOffer::ButtonAndDialog;
  bool exportParameters = true;
  std::size_t exportedDescriptionLines = 12;
};

ReportOptions reportOptions(std::string_view procedure);

// The export button's caption and tip; empty for none.
std::string exportButtonTip(ExportButton button);

}  // namespace vltjc
