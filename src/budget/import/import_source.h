// Import sources: JCLimits rows of the kinds "Budget Import" (estimate
// files) and "Billing Phase Import" (billing-phase files), their options by
// the names the source forms give them, the field layout the forms edit, and
// the forms themselves.
//
// The layout being edited (ImportLayoutQ) and the hand-over to the item form
// belong to the user session: two users editing sources at once each keep
// their own. A window sets them just before it opens the next one and reads
// them right after it returns:
// - the source list empties ImportLayoutQ before it asks a source form for an
//   insert or a change; the form loads the source's layout into it on a
//   change and writes it back into the layout text on OK;
// - the item form takes ItemAction (I a new field, C the field fetched into
//   LayoutBuffer), NewItemNumber and PhaseImport (1: billing-phase names).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "budget/import/import_layout.h"
#include "budget/import/import_split.h"
#include "platform/data/tables/jc_limits.h"

namespace vltjc {

struct ImportSourceSession {
  ImportLayout ImportLayoutQ;
  ImportLayoutRow LayoutBuffer;  // the row the item form edits
  char ItemAction = 'I';
  std::uint8_t NewItemNumber = 0;
  std::uint8_t PhaseImport = 0;
};

// The calling user session's state.
ImportSourceSession& importSourceSession();

// ---- the options of an import source by the names the forms give them ----

#define VLTJC_IMPORT_OPTION(Option, Field)                                                    \
  inline auto& Option(vlt::tables::JCLimitsRecord& source) { return source.Field; }          \
  inline const auto& Option(const vlt::tables::JCLimitsRecord& source) { return source.Field; }

VLTJC_IMPORT_OPTION(importFileFormat, PRINTORDER)     // 'C' comma, 'T' tab, 'F' fixed position
VLTJC_IMPORT_OPTION(missingCodeOption, SKIP)          // estimate sources: MissingCodeRule
VLTJC_IMPORT_OPTION(fileToImport, NAMEFROM)           // as typed: full, or in the company folder
VLTJC_IMPORT_OPTION(fileHasHeaderRecord, TYPEB)       // 1: the first line is a header
VLTJC_IMPORT_OPTION(importLayoutText, JOBLIST)        // Layout(JCL)

#undef VLTJC_IMPORT_OPTION

inline ImportFormat importFormatOf(const vlt::tables::JCLimitsRecord& source) {
  return importFormatOf(importFileFormat(source));
}

// The file a source names: a relative name is taken in the company's data
// folder, never in the program's current folder.
std::filesystem::path importFilePath(const vlt::tables::JCLimitsRecord& source);

// Why the source's file cannot be read, to tell the person before offering
// another ("The selected import file, Company folder/job.csv does not
// exist."); nothing when it can be. The file boundary decides before anyone
// looks for the file, so a name outside the company folder from a browser
// is refused alike whether or not something is there.
std::optional<std::string> importFileProblem(const vlt::tables::JCLimitsRecord& source);

// A file picked in a file dialog, as a source keeps it: from a browser, one
// in the company folder by its name there, never the server's full name.
std::string keptImportFileName(const std::filesystem::path& chosen);

// A source name no new source may take: it belongs to a source another
// program makes.
inline constexpr std::string_view kReservedImportSourceName = "ProEst";

// The source forms (GLOBALREQUEST 1 insert, 2 change, 3 delete, 6 view; the
// source in the JCLimits buffer for all but insert) and the item form.
void UpdateBudgetImport();
void UpdateBillingPhaseImport();
void UpdateImportItem();

}  // namespace vltjc
