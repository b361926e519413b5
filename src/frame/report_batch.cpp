#include "frame/report_batch.h"

#include "frame/report_output.h"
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
  if (kind == BatchKind::Universal) output.UNIVERSALREPORT = 1;
  sessionBatch() = BatchPdf{pdf, kind == BatchKind::Host};
}

ReportBatch::~ReportBatch() {
  ReportOutput& output = reportOutput();
  output.UNIVERSALREPORT = universal_;
  output.GLO.PRINTPREVIEW = preview_;
  sessionBatch() = saved_;
}

BatchHandling batchHandling(const ReportOptions& options) {
  if (sessionBatch().host) return options.unattended ? BatchHandling::Full : BatchHandling::None;
  return reportOutput().UNIVERSALREPORT == 1 ? options.batch : BatchHandling::None;
}

std::filesystem::path batchPdfFile() {
  const BatchPdf& batch = sessionBatch();
  if (!batch.host && reportOutput().UNIVERSALREPORT != 1) return {};
  return batch.file;
}

}  // namespace vltjc
