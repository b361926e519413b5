// The demo company's attachments: the company's attachment folder
// ("Attachment Files" in the company folder, named in SYS:AttachmentFolder)
// with small files the demo writes itself (a site photo as a BMP picture,
// which the job form previews, and a text file of site notes), attached to the first three
// jobs with their Images rows and their copies in the company's attachment
// store. The files carry a fixed date, so the same seed gives the same rows
// (their names hold the company's folder).
//
// Runs on the thread bound to the company once the jobs are written, with
// Images open; `settings` is the company record still to be written.
#pragma once

#include <filesystem>

#include "platform/data/tables/sys.h"
#include "platform/runtime/result.h"

namespace vltjc::demo {

// The files are written in `folder`; the company stores them as in `storedAs`,
// the folder the company will have once it is moved into place.
vlt::Result<void> addAttachments(const std::filesystem::path& folder, const std::filesystem::path& storedAs,
                                 vlt::tables::SystemsRecord& settings);

}  // namespace vltjc::demo
