/*
 * Supplies takeoff jobs from a folder tree on disk or from a list in memory, and gathers the jobs
 * of either kind of source into one list. For the folder, jobs() hands out a subfolder's name as
 * the location and a file's name as the id, and takeoff() joins the two back into a path, reads
 * the file and parses it. Names given by callers must be single path components, and paths pass
 * through admitFile before they are opened.
 */
#include "platform/kits/takeoff/takeoff_source.h"

#include <algorithm>
#include <system_error>

#include "platform/runtime/file.h"
#include "platform/runtime/file_boundary.h"
#include "platform/runtime/shown_file_name.h"

namespace vlt::takeoff {

namespace fs = std::filesystem;

namespace {

// A name read from the folder listing, never a path: one that could lead
// elsewhere is refused.
bool takeoffPlainName(std::string_view name) {
  // A NUL would end the path early in a system call, so a name holding one could open a different
  // file than the one shown.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

Error takeoffFolderError(const fs::path& folder, const std::error_code& error) {
  if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
    return Error{"The takeoff export folder " + shownFileName(folder) + " does not exist."};
  return Error{"The takeoff export folder " + shownFileName(folder) + " cannot be read: " + error.message()};
}

// The entries of `folder` that are folders (wantFolders) or files, by name.
Result<std::vector<std::string>> takeoffListing(const fs::path& folder, bool wantFolders) {
  Result<fs::path> admitted = admitFile(folder, FileAccess::ListFolder);
  if (!admitted) return admitted.error();
  std::error_code error;
  std::vector<std::string> names;
  fs::directory_iterator it(*admitted, error);
  if (error) return takeoffFolderError(folder, error);
  for (const fs::directory_entry& entry : it) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".")) continue;
    std::error_code kindError;
    const bool isFolder = entry.is_directory(kindError);
    // An entry whose kind cannot be read is left out instead of failing the whole listing.
    if (kindError) continue;
    if (isFolder == wantFolders && (wantFolders || entry.is_regular_file(kindError))) names.push_back(name);
  }
  // The system lists a folder in no fixed order. This sorts by bytes, so "B" comes before "a".
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

Result<std::vector<TakeoffJob>> allTakeoffJobs(const TakeoffSource& source) {
  auto storages = source.storages();
  if (!storages) return storages.error();
  std::vector<TakeoffJob> all;
  for (const std::string& storage : storages.value()) {
    auto jobs = source.jobs(storage);
    // One storage that fails makes the whole call fail, so a caller does not take a partial list
    // for the full one.
    if (!jobs) return jobs.error();
    for (const TakeoffJob& job : jobs.value()) all.push_back(job);
  }
  // The list was filled storage by storage, and the stable sort keeps that order among equal
  // names: "Roof" from the first storage stays ahead of "Roof" from the second.
  std::stable_sort(all.begin(), all.end(), [](const TakeoffJob& a, const TakeoffJob& b) { return a.name < b.name; });
  return all;
}

Result<std::vector<std::string>> ExportFolderSource::storages() const { return takeoffListing(folder_, true); }

Result<std::vector<TakeoffJob>> ExportFolderSource::jobs(std::string_view storage) const {
  if (!takeoffPlainName(storage)) return Error{"\"" + std::string(storage) + "\" is not a storage of the folder."};
  auto files = takeoffListing(folder_ / std::string(storage), false);
  if (!files) return files.error();
  std::vector<TakeoffJob> jobs;
  // The id keeps the extension that the name drops, so "Roof.txt" and "Roof.csv" are two jobs
  // named "Roof" that can still be told apart.
  for (const std::string& file : files.value())
    jobs.push_back({fs::path(file).stem().string(), std::string(storage), file});
  return jobs;
}

Result<TakeoffItem> ExportFolderSource::takeoff(const TakeoffJob& job) const {
  // A TakeoffJob is a plain struct that any caller can fill, so both parts are checked here even
  // though jobs() hands out plain names.
  if (!takeoffPlainName(job.location) || !takeoffPlainName(job.id))
    return Error{"The takeoff job \"" + job.name + "\" is not a file of the export folder."};
  Result<fs::path> file = admitFile(folder_ / job.location / job.id, FileAccess::Read);
  if (!file) return file.error();
  // Reading has three outcomes: an error, a success that holds nothing because there is no such
  // file, and the bytes.
  auto bytes = readBytes(*file);
  if (!bytes) return Error{"The takeoff file " + shownFileName(*file) + " cannot be read: " + bytes.error().message};
  if (!bytes.value()) return Error{"The takeoff file " + shownFileName(*file) + " does not exist."};
  auto parsed = parseTakeoffExport(*bytes.value());
  // The parser knows only line numbers, so the file's name is put in front here.
  if (!parsed) return Error{shownFileName(*file) + ": " + parsed.error().message};
  return parsed;
}

void MemoryTakeoffSource::add(std::string storage, std::string job, TakeoffItem takeoff) {
  if (std::find(storages_.begin(), storages_.end(), storage) == storages_.end()) storages_.push_back(storage);
  // The id carries the storage too, as in "A/Roof". Adding the same storage and job twice keeps
  // both entries, which compare equal, and takeoff() then returns the first.
  TakeoffJob entry{job, storage, storage + "/" + job};
  jobs_.push_back({std::move(entry), std::move(takeoff)});
}

Result<std::vector<std::string>> MemoryTakeoffSource::storages() const { return storages_; }

// An unknown storage gives an empty list, not an error.
Result<std::vector<TakeoffJob>> MemoryTakeoffSource::jobs(std::string_view storage) const {
  std::vector<TakeoffJob> found;
  for (const Stored& stored : jobs_)
    if (stored.job.location == storage) found.push_back(stored.job);
  return found;
}

Result<TakeoffItem> MemoryTakeoffSource::takeoff(const TakeoffJob& job) const {
  for (const Stored& stored : jobs_)
    if (stored.job == job) return stored.takeoff;
  return Error{"The takeoff job \"" + job.name + "\" is not known."};
}

}  // namespace vlt::takeoff
