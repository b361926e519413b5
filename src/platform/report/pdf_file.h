// Writing finished PDF files: the PDF writer and the merger both end here.
//
// The document information gets the producer that cairo cannot set, the
// file gets a deterministic /ID (a digest of its content), and it replaces
// its target atomically. Together with dates from the injected clock, the
// same pages give the same bytes. Only the report engine's own sources
// include this header.
#pragma once

#include <filesystem>

#include <qpdf/QPDF.hh>

#include "platform/runtime/result.h"

namespace vlt::report::detail {

inline constexpr const char* kProducer = "vltjc";

Result<void> writeFinished(QPDF& pdf, const std::filesystem::path& file);

}  // namespace vlt::report::detail
