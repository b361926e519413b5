/*
 * Runs one report with the session switched to batch settings and its PDF steered to a private
 * file, then moves that file to the name the caller gave. ReportBatch swaps the session's BatchPdf
 * and two ReportOutput flags in and out, and the free functions below read or mark that same
 * BatchPdf while the report runs. An error noted during the run must be taken before the
 * ReportBatch ends, because its destructor puts the earlier BatchPdf back.
 */
#include "frame/report_batch.h"

#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "frame/report_output.h"
#include "platform/report/page_file.h"
#include "platform/runtime/file.h"
#include "platform/runtime/file_boundary.h"
#include "platform/ui/session.h"

namespace vltjc {

namespace {

BatchPdf& sessionBatch() { return vlt::ui::thisSession().state<BatchPdf>(); }

}  // namespace

ReportBatch::ReportBatch(BatchKind kind, const std::filesystem::path& pdf)
    : saved_(sessionBatch()),
      universal_(reportOutput().UNIVERSALREPORT),
      preview_(reportOutput().GLO.PRINTPREVIEW) {
  ReportOutput& output = reportOutput();
  output.GLO.PRINTPREVIEW = 0;
  // A Host batch leaves UNIVERSALREPORT as it finds it.
  if (kind == BatchKind::Universal) output.UNIVERSALREPORT = 1;
  sessionBatch() = BatchPdf{pdf, kind == BatchKind::Host, std::nullopt};
}

ReportBatch::~ReportBatch() {
  ReportOutput& output = reportOutput();
  output.UNIVERSALREPORT = universal_;
  output.GLO.PRINTPREVIEW = preview_;
  sessionBatch() = saved_;
}

vlt::Result<bool> runBatchToPdf(BatchKind kind, const std::filesystem::path& named,
                                const std::function<void()>& report) {
  namespace fs = std::filesystem;
  // Refused before the run, so nothing is made for a name that may not be written.
  vlt::Result<fs::path> admitted = vlt::admitFile(named, vlt::FileAccess::Write);
  if (!admitted) return admitted.error();
  const fs::path& pdf = *admitted;
  vlt::Result<vlt::report::RunFolder> folder = vlt::report::RunFolder::create(pdf.parent_path());
  if (!folder)
    return vlt::fail(fmt::format("cannot write into {}: {}", pdf.parent_path().string(), folder.error().message),
                     vlt::Failure::FileSystem);
  const fs::path made = folder->path() / "report.pdf";
  std::optional<vlt::Error> unwritten;
  {
    const ReportBatch batch(kind, made);
    report();
    unwritten = takePdfNotWritten();
  }
  if (unwritten) return vlt::fail(fmt::format("the PDF was not made: {}", unwritten->message), unwritten->kind);
  std::error_code error;
  // A failed existence check also counts as no PDF, because the error code overload returns false
  // instead of throwing.
  if (!fs::exists(made, error)) return false;
  // An unclassified move failure is reported as FileSystem; other kinds pass through.
  if (vlt::Result<void> moved = vlt::moveReplacing(made, pdf); !moved)
    return vlt::fail(fmt::format("cannot move the PDF to {}: {}", pdf.string(), moved.error().message),
                     moved.error().kind == vlt::Failure::Other ? vlt::Failure::FileSystem : moved.error().kind);
  return true;
}

BatchHandling batchHandling(const ReportOptions& options) {
  // The host flag is tested first, so a Host batch started while UNIVERSALREPORT is 1 goes by
  // unattended, not by batch.
  if (sessionBatch().host) return options.unattended ? BatchHandling::Full : BatchHandling::None;
  return reportOutput().UNIVERSALREPORT == 1 ? options.batch : BatchHandling::None;
}

void notePdfNotWritten(const vlt::Error& error) { sessionBatch().unwritten = error; }

// The exchange empties the slot, so a second call gets nothing until another failure is noted.
std::optional<vlt::Error> takePdfNotWritten() { return std::exchange(sessionBatch().unwritten, std::nullopt); }

std::filesystem::path batchPdfFile() {
  const BatchPdf& batch = sessionBatch();
  if (!batch.host && reportOutput().UNIVERSALREPORT != 1) return {};
  return batch.file;
}

}  // namespace vltjc
