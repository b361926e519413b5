// The shared utilities' export of a report: the lines a report collected
// (cells joined by tabs) written to a text file the user names, then opened
// with the desktop's program for it (a spreadsheet, say).
//
// A save dialog ("Export Report", text files or all files) starts in the
// company's data folder at "Report Export.txt". Every cell is the user's text
// and stays text when the spreadsheet opens it: one that would start a
// formula gets a leading apostrophe (see report/export_writer.h), unless the
// report marked it as one of its own formulas, which stays live. The file is new,
// or replaces a text file of that name whole once the person agrees; the
// company's own files are never taken (file_boundary.h). A file that cannot be written, or
// that no program opens, is explained in a message.
//
// The result: the file written, nothing when the user cancelled the dialog,
// or the error that stopped the writing.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/report/export_writer.h"
#include "platform/runtime/result.h"

namespace vlt::suite {

Result<std::optional<std::filesystem::path>> REPORTEXPORT(std::span<const std::string> rows,
                                                           const report::FormulaCells& formulas = {});

}  // namespace vlt::suite
