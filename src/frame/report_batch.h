// Batch runs of the reports: a report run with nobody there to see a
// previewer, answer a question or pick a file.
//
// Two callers run reports as a batch:
//   the universal report   sets UNIVERSALREPORT to 1 while it runs its
//                          reports (as `vltjc report` does for a saved
//                          definition); each takes part as its options row's
//                          `batch` says (fully, for the PDF only, or not at
//                          all);
//   the host program       (`vltjc document`) runs one report of the user
//                          session as a full batch, for every report whose
//                          options row allows an unattended run.
// In a full batch nothing is previewed, printed, shown or asked, and the PDF
// is made of the pages there are; in either kind a report that takes part
// requests its PDF without a dialog. The PDF goes under the batch's file when
// the caller named one (so two batch runs never write, nor read back, the
// same file), else under PDFFILENAME.
//
// ReportBatch sets a batch up in the calling user session for its own life
// (preview off, the kind, the file) and puts everything back as it was when
// it ends, however the run ended.
//
// runBatchToPdf runs a report in such a batch with its PDF made in a private
// folder beside `pdf` (absolute), moved to `pdf` only once made: a run that
// makes nothing leaves a file of that name as it was. True when the PDF was
// made and moved, false when the run made none; an error when the file
// boundary refuses the name (before anything runs), the folder cannot be
// made, the PDF could not be written (the run made pages, so it did not
// print nothing) or not moved.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "frame/report_output_options.h"
#include "platform/runtime/result.h"

namespace vltjc {

enum class BatchKind { Universal, Host };

// The user session's batch, read by the report run and its output tail.
struct BatchPdf {
  std::filesystem::path file;  // where the PDF goes; empty: PDFFILENAME
  bool host = false;           // the host program's batch is running
  std::optional<vlt::Error> unwritten;  // why the run's PDF could not be written
};

class ReportBatch {
 public:
  ReportBatch(BatchKind kind, const std::filesystem::path& pdf);
  ~ReportBatch();
  ReportBatch(const ReportBatch&) = delete;
  ReportBatch& operator=(const ReportBatch&) = delete;

 private:
  BatchPdf saved_;
  std::uint8_t universal_;
  std::uint8_t preview_;
};

vlt::Result<bool> runBatchToPdf(BatchKind kind, const std::filesystem::path& pdf, const std::function<void()>& report);

// How a report of these options takes part in the session's batch now:
// None when no batch runs.
BatchHandling batchHandling(const ReportOptions& options);

// The PDF file the session's batch names; empty when it names none or no
// batch runs.
std::filesystem::path batchPdfFile();

// A PDF the session's run made pages for but could not write: the run tells
// the person why where it fails; the command that ran it takes the error
// (once) to say so in place of "printed nothing".
void notePdfNotWritten(const vlt::Error& error);
std::optional<vlt::Error> takePdfNotWritten();

}  // namespace vltjc
