// A PNG picture as a PDF image: its colours, and its transparency as a
// soft mask when it has any. Only the report engine's own sources include
// this header.
#pragma once

#include <string>

#include "platform/report/pdf_document.h"
#include "platform/runtime/result.h"

namespace vlt::report::detail {

// Writes the picture in `file` as object `number` (and its mask as a new one).
Result<void> writeImage(PdfDocument& pdf, int number, const std::string& file);

}  // namespace vlt::report::detail
