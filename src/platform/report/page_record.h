// A page in the compact form a run holds it in memory: one block of bytes
// per page, integers as variable-length numbers, each band, control and face
// name once per page. A page of a hundred texts takes a few kilobytes, where
// its Page objects take tens, and reading it back is a walk over the bytes,
// with no text to scan. The form lives only as long as the process: it is
// never written to disk, so it carries no version.
#pragma once

#include <string>
#include <string_view>

#include "platform/report/page.h"
#include "platform/runtime/result.h"

namespace vlt::report {

std::string packPage(const Page& page);
Result<Page> unpackPage(std::string_view record);

}  // namespace vlt::report
