/*
 * Decides whether a file belongs to the company's records, so that the file boundary can refuse to
 * overwrite it. companyFileInUse asks three questions in turn, about attachment rows, import
 * sources and the takeoff folder, and the first yes supplies the wording. The two record walks
 * compare names through one helper, while the folder test compares paths. guardCompanyFilesInUse
 * registers the check, which then runs on whichever thread calls it and uses that thread's company
 * and read buffers.
 */
#include "budget/files_in_use.h"

#include <sys/stat.h>

#include <system_error>

#include "budget/import/import_layout.h"
#include "budget/import/import_source.h"
#include "budget/takeoff_window.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/file_boundary.h"
#include "platform/runtime/text.h"
#include "platform/suite/company_paths.h"
#include "platform/suite/data_globals.h"

namespace vltjc {

namespace fs = std::filesystem;
using namespace vlt::tables;

namespace {

// Buffers of their own: the walks below never move a record a window or a
// report holds in the tables' usual buffers.
thread_local ImagesFile attachmentsRead{"ImagesInUse"};
thread_local JCLimitsFile sourcesRead{"JCLimitsInUse"};

// Whether the stored name leads to `real`: the same resolved name, or the
// same file under another name (a hard link).
bool names(const fs::path& stored, const fs::path& real) {
  // A row without a file name matches nothing.
  if (stored.empty()) return false;
  std::error_code error;
  const fs::path resolved = fs::weakly_canonical(stored, error);
  // The cheap comparison comes first; the file system is asked for device and inode numbers if the
  // names differ or cannot be resolved.
  if (!error && resolved == real) return true;
  struct stat a {};
  struct stat b {};
  return ::stat(stored.c_str(), &a) == 0 && ::stat(real.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

bool attached(const fs::path& real) {
  if (attachmentsRead.ensureOpen(vlt::data::kReadOnly) != 0 || attachmentsRead.setFileOrder() != 0) return false;
  while (attachmentsRead.next() == 0)
    if (names(vlt::suite::companyPath(attachmentsRead.record.FileName.str()), real)) return true;
  return false;
}

bool importSource(const fs::path& real) {
  if (sourcesRead.ensureOpen(vlt::data::kReadOnly) != 0) return false;
  for (std::string_view kind : {kBudgetImportKind, kBillingPhaseImportKind}) {
    sourcesRead.clear();
    sourcesRead.record.REPORT = kind;
    if (sourcesRead.setFrom(JCLimitsFile::KEYREPORT) != 0) continue;
    // Rows of one kind lie together in key order, so the first row of another kind ends the walk.
    while (sourcesRead.next() == 0 && vlt::clip(sourcesRead.record.REPORT.str()) == kind)
      if (names(importFilePath(sourcesRead.record), real)) return true;
  }
  return false;
}

bool inTakeoffFolder(const fs::path& real) {
  const fs::path folder = takeoffExportFolder();
  if (folder.empty()) return false;
  std::error_code error;
  const fs::path resolved = fs::weakly_canonical(vlt::suite::companyPath(folder.string()), error);
  if (error) return false;
  const fs::path below = real.lexically_relative(resolved);
  // Under /data/takeoff, /data/takeoff/a/b.csv becomes a/b.csv and is inside, while
  // /data/other/b.csv becomes ../other/b.csv and is not. The folder itself becomes "." and counts
  // as inside.
  return !below.empty() && *below.begin() != "..";
}

}  // namespace

std::optional<std::string> companyFileInUse(const fs::path& real) {
  // Without a data path the stored names have no company to belong to, so no table is opened.
  if (vlt::suite::DATAPATH().empty()) return std::nullopt;  // no company on this thread
  if (attached(real)) return "is attached to the company's records (an attachment or a logo)";
  if (importSource(real)) return "is an import source of the company's budgets";
  if (inTakeoffFolder(real)) return "is in the company's takeoff export folder";
  return std::nullopt;
}

void guardCompanyFilesInUse() { vlt::setFilesInUse(companyFileInUse); }

}  // namespace vltjc
