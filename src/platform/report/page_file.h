// Page files and the private folder of a report run.
//
// A report run keeps its page files, interim PDFs and working copies in a
// folder of its own, created with mkdtemp (mode 0700) and removed with
// everything in it when the RunFolder ends: nothing lands under a predictable
// name in a shared folder, and nothing is left behind after a run. The name
// says which process made it ("vltjc-run-<pid>-XXXXXX"): a run that was
// killed could not remove its folder, so making a run folder first removes
// the folders beside it whose process is gone (only real folders of the same
// user, never a link).
//
// Page files are named as the framework names them: the last four digits of
// the clock (hundredths of a second since midnight, written with eight digits)
// followed by the page number in four digits and ".wmf", such as
// "04170012.wmf" for page 12 at clock 1230417. Pages beyond 9999 get as many
// digits as they need, so names stay unique. The content is the page's display
// list as JSON, not a metafile.
//
// A report keeps its pages with keepPage: held in memory under the page
// file's name while the run's folder has room (page_store.h), written to the
// file once it has not. readPageFile and finishPageFile find a page wherever
// it was kept, so whoever reads a run's pages (previewer, PDF, printer,
// layout check) works from the names alone. A page held in memory has no
// file on disk; one that goes to disk is created as nextPageFile creates it.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/report/page.h"
#include "platform/runtime/result.h"

namespace vlt::report {

class RunFolder {
 public:
  // A new private folder under `base` (the system's temporary folder when empty).
  static Result<RunFolder> create(const std::filesystem::path& base = {});

  RunFolder(RunFolder&& other) noexcept;
  RunFolder& operator=(RunFolder&& other) noexcept;
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  ~RunFolder();

  const std::filesystem::path& path() const { return path_; }

  // Renames the folder to `target` (a name not taken, or an empty folder)
  // and keeps it there: what was made in it appears whole, at once. On
  // failure the folder is still this run's and still removed at its end.
  Result<void> keepAs(const std::filesystem::path& target);

 private:
  explicit RunFolder(std::filesystem::path path) : path_(std::move(path)) {}
  void remove() noexcept;

  std::filesystem::path path_;
};

// Removes the run folders in `parent` whose process is gone (see above);
// what cannot be removed now stays for the next run.
void removeDeadRunFolders(const std::filesystem::path& parent);

// The name alone: `clock` is a clock value (hundredths since midnight plus one).
std::string pageFileName(int clock, int page);
// The name of the next page file in `folder`, from the current clock; nothing
// is created (keepPage creates the file if the page goes to disk).
std::filesystem::path namePageFile(const std::filesystem::path& folder, int page);
// The next page file in `folder`, named from the current clock, created empty
// with mode 0600 (an existing file of that name is emptied; a link planted at
// the name is refused, never followed).
Result<std::filesystem::path> nextPageFile(const std::filesystem::path& folder, int page);

Result<void> writePageFile(const std::filesystem::path& file, const Page& page);
// Held in memory, or written to `file` when the run holds as much as it may.
Result<void> keepPage(const std::filesystem::path& file, const Page& page);
Result<Page> readPageFile(const std::filesystem::path& file);

// Gives the pending runs of a page file their final texts: `texts` pairs each
// pending run's text with its final one, in the order the runs were written.
Result<void> finishPageFile(const std::filesystem::path& file,
                            const std::vector<std::pair<std::string, std::string>>& texts);

}  // namespace vlt::report
