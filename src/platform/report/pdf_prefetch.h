// Page contents made ahead on spare cores, while a report still lays out
// its later pages: the PDF, when one is asked for, then only puts them
// together, so its time mostly overlaps the layout's.
//
// A page is made ahead when it is held in memory, has no text waiting for
// the page count, and is not among a report's first pages (a short report
// never starts a thread); only a process given two cores or more does so,
// and a core stays free for the layout. What was made is used only for the
// very page it was made from (a page kept again under the same name makes
// it stale), and is let go when the PDF takes it or the run's folder goes.
// The PDF makes on threads of its own only the pages not made here: a long
// report's PDF starts no thread (and no font engine) that is not needed.
// Only the report engine's own sources include this header.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/report/page.h"
#include "platform/report/pdf_content.h"

namespace vlt::report::detail {

// Told that `page` was just held for `file`.
void prefetchContent(const std::filesystem::path& file, const Page& page);
// Whether the page held for `file` is being made ahead (or was made).
bool prefetches(const std::filesystem::path& file);
// The content made ahead from the page held for `file` now, if any: one
// being made is waited for, one still queued is left to the caller.
std::optional<PageContent> takePrefetched(const std::filesystem::path& file);
// Lets go of what was made for the pages of `folder`.
void dropPrefetched(const std::filesystem::path& folder);

}  // namespace vlt::report::detail
