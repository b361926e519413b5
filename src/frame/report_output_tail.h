// The shared end of every report: what happens to the pages once the last
// record is read or the run is cancelled.
//
// ReportOutputTail, in order:
//   1. Previewing: the progress window goes; a completed run, or one
//      cancelled for a partial preview, is previewed (the previewer's extra
//      buttons: e-mail, PDF and, for reports with export, export), and
//      printed when the user asks for it there. A cancelled run shows
//      nothing, unless it never opened (then the nothing-to-preview notice).
//      Printing directly: the pages are printed, unless the run was
//      cancelled from Esc; nothing to print shows the nothing-to-print
//      notice. Copies: the report's copies count, each copy collated.
//   2. The PDF: an e-mail request asks for a PDF without a dialog; otherwise
//      a PDF request asks for the file's name and location (cancelling drops
//      the request) and whether to view it once made. In a batch run
//      (report_batch.h) a report that takes part requests its PDF without a
//      dialog; one that takes part fully is neither previewed nor printed,
//      nothing is asked or noticed, and the PDF is made under the batch's
//      file, or PDFFILENAME when the batch names none. The PDF is made only
//      of pages there are, e-mailed only when it was made: to the report's
//      own addressee when it names one (ReportJob::setEmailAddressee), else
//      to the MM recipient when the report's options say so, else to whom
//      the user enters.
//   3. Export (reports with export, when asked): the report's rows, an empty
//      row, "Report Parameters:" and the non-blank lines among the first 12
//      of the definition's description go to REPORTEXPORT (a report whose
//      options say so exports its rows alone), the report's formula cells
//      live.
//   In a batch, a report that said its limits matched nothing
//   (nothing_to_print.h) gets no PDF, whatever page it printed; a batch run
//   that makes no PDF for want of pages is noted as having printed nothing,
//   with the report's reasons or the nothing-to-print text below.
//   4. GLOBALRESPONSE: 1 after every report (also a cancelled one), except
//      the job-closing test, which answers what happened (2 when nothing
//      was printed).
//
// The notices: "Nothing to Print..." with the records the limits excluded
// ("Your Limits have excluded all 57 records!") or the display texts, as the
// report's options say, with the single button "&Ok". A PDF file named
// without a folder is made in the company's data folder, and one named
// without ".pdf" gets it; PDFFILENAME then holds the full name.
#pragma once

#include <cstdint>
#include <string>

#include "frame/report_output_job.h"
#include "platform/report/report.h"

namespace vltjc {

void ReportOutputTail(ReportJob& job, vlt::report::Report& report);

// The nothing-to-preview text for a primary table of `records` records.
std::string nothingToPrintText(std::int64_t records);

}  // namespace vltjc
