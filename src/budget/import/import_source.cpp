/*
 * Keeps the import source windows' state in the user session and translates between the file name
 * stored in a source and a path. importFilePath goes from the stored name to a full path, and
 * keptImportFileName goes from a picked path to the name to store.
 */
#include "budget/import/import_source.h"

#include <system_error>

#include "platform/runtime/file_boundary.h"
#include "platform/runtime/shown_file_name.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/session.h"

namespace vltjc {

ImportSourceSession& importSourceSession() { return vlt::ui::thisSession().state<ImportSourceSession>(); }

std::filesystem::path importFilePath(const vlt::tables::JCLimitsRecord& source) {
  const std::filesystem::path named(vlt::clip(fileToImport(source).str()));
  // An empty name stays empty; joined to the data folder it would name the folder itself.
  if (named.empty() || named.is_absolute()) return named;
  return vlt::suite::DATAPATH() / named;
}

std::optional<std::string> importFileProblem(const vlt::tables::JCLimitsRecord& source) {
  // The name as the reader takes it (import_reader.cpp).
  const std::string named = vlt::clip(fileToImport(source).str());
  const vlt::Result<std::filesystem::path> admitted = vlt::admitFile(named, vlt::FileAccess::Read);
  if (!admitted) return "The selected import file cannot be used: " + admitted.error().message + ".";
  std::error_code error;
  if (std::filesystem::is_regular_file(*admitted, error)) return std::nullopt;
  return "The selected import file, " + vlt::shownFileName(named) + " does not exist.";
}

std::string keptImportFileName(const std::filesystem::path& chosen) {
  // Without confinement the full path is stored, which importFilePath later returns unchanged
  // because it is absolute.
  if (!vlt::fileBoundary().confined) return chosen.string();
  const std::filesystem::path kept = vlt::givenFileName(vlt::shownFileName(chosen));
  return kept == std::filesystem::path(vlt::kShownOutsideCompany) ? chosen.string() : kept.string();
}

}  // namespace vltjc
