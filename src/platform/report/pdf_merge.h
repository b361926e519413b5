// Several PDF files into one, their pages in the order given.
//
// The inputs stay open until the merged file is written (their pages are
// copied from them on writing). The merged file has the given document
// information, dates from the clock, our producer and a deterministic ID, and
// replaces its target atomically. An input that cannot be read is an error
// naming the file; nothing is written then.
#pragma once

#include <filesystem>
#include <span>

#include "platform/report/pdf_writer.h"
#include "platform/runtime/result.h"

namespace vlt::report {

Result<void> mergePdfs(std::span<const std::filesystem::path> inputs, const std::filesystem::path& output,
                       const DocumentInfo& info = {});

}  // namespace vlt::report
