// The lines of an import source's file, read from the file itself.
//
// Nothing is copied to a shared working file: two users importing at once
// each read their own file. The text is UTF-8 when it is valid UTF-8 and
// Windows-1252 otherwise (a UTF-8 byte-order mark is dropped); CR LF, a bare
// LF and a bare CR each end a line, so the same rows come out of a file
// whatever system wrote it. A line may be of any length. Record numbers count
// every line of the file from 1, the header and blank lines included.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/result.h"

namespace vltjc {

// The file's text as UTF-8 lines, without their line ends. A last line
// without a line end counts; a line end at the very end adds no empty line.
std::vector<std::string> importTextLines(std::string_view bytes);

// importTextLines of the file's content; an error names a file that cannot
// be read or holds more lines than a record number can count.
vlt::Result<std::vector<std::string>> readImportFileLines(const std::filesystem::path& file);

// Calls `each` with the record number and text of every line that carries
// data: the first line is passed over when the file has a header line, and
// empty or all-blank lines are passed over; both are counted all the same.
void forEachImportRecord(const std::vector<std::string>& lines, bool hasHeader,
                         const std::function<void(std::uint32_t record, std::string_view line)>& each);

}  // namespace vltjc
