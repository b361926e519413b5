// The files the company's records use, for the file boundary: a window that
// writes a PDF or an export never replaces one of them (file_boundary.h).
//
// A file is in use when it is (by its real name or as the same file under
// another name) the file an attachment row names (an attached file, a
// document's logo) or an import source names, or lies in the takeoff export
// folder the calling user reads. The records are read on the calling thread,
// from its company, without disturbing the record buffers a window holds.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vltjc {

// What the company's records make of `real` (every link resolved), as said
// after the file's name ("is an import source of the company's budgets").
std::optional<std::string> companyFileInUse(const std::filesystem::path& real);

// Hands companyFileInUse to the file boundary; once, before any session.
void guardCompanyFilesInUse();

}  // namespace vltjc
