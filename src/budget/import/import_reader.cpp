/*
 * Reads the file of an import source into numbered record lines and builds the rules an estimate
 * line is checked by. readImportSource takes the admitted path, the file's lines, the layout and
 * the format in turn, then converts record by record; a failure of the file ends the read, while a
 * failure of one line stays with that line. The rules carry lookups that work through the shared
 * JCCode and APVendor tables and their buffers.
 */
#include "budget/import/import_reader.h"

#include <cctype>
#include <system_error>

#include "budget/import/import_file.h"
#include "platform/data/tables/ap.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/runtime/file_boundary.h"
#include "platform/runtime/text.h"

namespace vltjc {

using namespace vlt::tables;

vlt::Result<std::vector<ImportRecordLine>> readImportSource(const JCLimitsRecord& source, ImportKind kind) {
  // The name the person chose for the source (a name without a folder is in
  // the company folder): from a browser's session it reaches only inside
  // the company, whoever stored it.
  const vlt::Result<std::filesystem::path> file =
      vlt::admitFile(vlt::clip(fileToImport(source).str()), vlt::FileAccess::Read);
  if (!file) return file.error();
  vlt::Result<std::vector<std::string>> lines = readImportFileLines(*file);
  if (!lines) return lines.error();
  const std::vector<ImportLayoutItem> items = importLayoutItems(importLayoutText(source).str());
  const ImportFormat format = importFormatOf(source);
  std::vector<ImportRecordLine> read;
  forEachImportRecord(*lines, fileHasHeaderRecord(source) == 1, [&](std::uint32_t record, std::string_view text) {
    ImportRecordLine row;
    row.record = record;
    vlt::Result<ImportLine> line = readImportLine(text, format, items, kind);
    if (line) {
      row.line = std::move(line).value();
    } else {
      // The reading goes on after a bad line. row.line keeps its default value here, so a caller
      // has to look at malformed before using it.
      row.malformed = line.error().message;
    }
    read.push_back(std::move(row));
  });
  return read;
}

std::optional<std::string> importFileProblem(const JCLimitsRecord& source) {
  const std::string name = vlt::clip(fileToImport(source).str());
  const std::string missing = "The selected import file, " + name + " does not exist.";
  if (name.empty()) return missing;
  const vlt::Result<std::filesystem::path> file = vlt::admitFile(name, vlt::FileAccess::Read);
  if (!file) {
    std::string reason = file.error().message;
    reason.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(reason.front())));
    return reason + ".";
  }
  std::error_code error;
  if (!std::filesystem::is_regular_file(*file, error)) return missing;
  return std::nullopt;
}

ImportCheckRules estimateCheckRules(const JCLimitsRecord& source) {
  ImportCheckRules rules;
  // Worked out once, so a later change to the source's layout text does not reach rules already
  // built.
  rules.layoutHasDescription = importLayoutHas(importLayoutItems(importLayoutText(source).str()), 'D');
  // Options 0 to 2 are cast as they stand; a larger stored value, say 7, counts as 0.
  rules.missingCode = static_cast<MissingCodeRule>(missingCodeOption(source) <= 2 ? missingCodeOption(source) : 0);
  // The key is set after clear() and just before the fetch. Each call overwrites the cost code in
  // the shared JCD buffer, so a caller must not count on the row it held before.
  rules.codeInDictionary = [](std::string_view code) {
    if (JCCode.ensureOpen() != 0) return false;
    JCCode.clear();
    JCD.CostCode = std::string(code);
    return JCCode.fetch(JCCodeFile::KEYCOSTCODE) == 0;
  };
  // Works like the code lookup, through APV: the vendor ID that buffer held is replaced on each
  // call.
  rules.vendorExists = [](std::uint32_t vendor) {
    if (APVendor.ensureOpen() != 0) return false;
    APVendor.clear();
    APV.VendorID = vendor;
    return APVendor.fetch(APVendorFile::KEYVENDORID) == 0;
  };
  return rules;
}

}  // namespace vltjc
