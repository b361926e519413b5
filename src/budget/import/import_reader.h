// An import source's file read into import lines, and the checks of an
// estimate line against the company's dictionary and vendors: what the
// estimate and billing-phase import windows preview.
//
// Every data line comes back with its record number: converted, or
// malformed with what is wrong (the estimate import lists such a line among
// its errors; the billing-phase preview shows it and does not import).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "budget/import/import_line.h"
#include "budget/import/import_source.h"
#include "platform/runtime/result.h"

namespace vltjc {

struct ImportRecordLine {
  std::uint32_t record = 0;
  ImportLine line;        // when well formed
  std::string malformed;  // what is wrong, empty when well formed
};

// The lines of the file the source names (a relative name in the company
// folder), by its format, header flag and layout; an error when the file
// cannot be read.
vlt::Result<std::vector<ImportRecordLine>> readImportSource(const vlt::tables::JCLimitsRecord& source, ImportKind kind);

// What keeps the source's file from being read, as the import windows say it
// before offering another file: a name the file boundary refuses (from a
// browser, one outside the company folder, said so whether or not such a
// file exists), or a file that is not there. Nothing when it can be read.
std::optional<std::string> importFileProblem(const vlt::tables::JCLimitsRecord& source);

// The checks of an estimate source's lines: its layout's description field,
// its missing-code option, the dictionary (JCCode by its cost-code key) and
// the vendors (APVendor by vendor ID), read on the calling thread. A table
// that cannot be opened finds nothing.
ImportCheckRules estimateCheckRules(const vlt::tables::JCLimitsRecord& source);

}  // namespace vltjc
