// Writing a finished PDF held by QPDF: the merger ends here.
//
// The document information gets our producer, the file gets a
// deterministic /ID (a digest of its content), and it replaces its target
// atomically. Together with dates from the injected clock, the same inputs
// give the same bytes. Only the report engine's own sources include this
// header.
#pragma once

#include <filesystem>

#include <qpdf/QPDF.hh>

#include "platform/report/pdf_document.h"
#include "platform/runtime/result.h"

namespace vlt::report::detail {

Result<void> writeFinished(QPDF& pdf, const std::filesystem::path& file);

}  // namespace vlt::report::detail
