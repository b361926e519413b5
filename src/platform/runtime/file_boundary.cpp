/*
 * Decides whether a file name may be used and turns an admitted one into an absolute path. The
 * name is made absolute, held to the company folder where it is confined, compared with the
 * store's files, and then judged by what lies on disk. The overload for a FileKind runs those
 * checks as a write first and adds the rules on company folders, layouts, records and present
 * contents. The free functions apply the calling thread's boundary and keep a refusal's message in
 * a second thread-local slot. The records callback is shared by all threads without a lock, so it
 * must be set before they start.
 */
#include "platform/runtime/file_boundary.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "platform/runtime/text.h"

namespace vlt {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kStore = "company.db";
constexpr std::array<std::string_view, 4> kStoreSuffixes{"", "-journal", "-wal", "-shm"};
constexpr std::string_view kRunFolderPrefix = "vltjc-run-";

// The company folder's own folders: the attachment store, the files dropped
// from a browser, the report layouts.
constexpr std::string_view kAttachmentStore = "Attachments";
constexpr std::string_view kDroppedFiles = "Dropped Files";
constexpr std::string_view kLayouts = "Forms";
// Only this many leading bytes are examined, so a zero byte further on does not count against a
// text file.
constexpr std::size_t kKindSample = 4096;

FilesInUse filesInUse;  // set once before any session starts
thread_local FileBoundary threadBoundary;
thread_local std::optional<std::string> threadRefusal;

bool isStoreName(const fs::path& file) {
  const std::string name = file.filename().string();
  // The whole last component must match: "company.db-wal" is a store name in whatever folder it
  // lies, "company.db.bak" is not.
  return std::any_of(kStoreSuffixes.begin(), kStoreSuffixes.end(),
                     [&](std::string_view suffix) { return name == std::string(kStore) + std::string(suffix); });
}

// Another name (a hard link, a folder reached another way) for one of the
// company's store files.
bool isStoreFile(const fs::path& file, const fs::path& company) {
  struct stat target {};
  if (company.empty() || ::stat(file.c_str(), &target) != 0) return false;
  for (std::string_view suffix : kStoreSuffixes) {
    struct stat store {};
    const fs::path name = company / (std::string(kStore) + std::string(suffix));
    // Device and inode together identify a file, so a hard link under another name still matches.
    // A store file that does not exist is passed over.
    if (::stat(name.c_str(), &store) == 0 && store.st_dev == target.st_dev && store.st_ino == target.st_ino)
      return true;
  }
  return false;
}

// Both resolved: whether `full` is `folder` or lies below it.
bool within(const fs::path& full, const fs::path& folder) {
  // Compares whole components, not characters: "/data/company" is not within "/data/comp",
  // although the text begins the same. Reaching the end of `folder` means that every component of
  // it matched.
  auto [f, p] = std::mismatch(folder.begin(), folder.end(), full.begin(), full.end());
  return f == folder.end();
}

bool inRunFolder(const fs::path& real) {
  std::error_code error;
  const fs::path temporary = fs::weakly_canonical(fs::temp_directory_path(error), error);
  if (error || !within(real, temporary)) return false;
  const fs::path below = real.lexically_relative(temporary);
  // Only the first component under the temporary folder counts, so files at any depth of a run
  // folder pass. The temporary folder itself gives "." here and does not.
  return !below.empty() && below.begin()->string().starts_with(kRunFolderPrefix);
}

Error refused(const fs::path& name, std::string_view why) {
  return fail(fmt::format("the file \"{}\" {}", name.string(), why));
}

// Why the company's folder layout keeps `real` (resolved) from a write that
// makes `kind`; nothing when it does not.
std::optional<std::string_view> companyPlace(const fs::path& real, const fs::path& root, FileKind kind) {
  if (root.empty() || !within(real, root) || real == root) return std::nullopt;
  const fs::path below = real.lexically_relative(root);
  const fs::path first = *below.begin();
  if (first == kAttachmentStore) return "is in the company's attachment store";
  if (first == kDroppedFiles) return "is among the files dropped into the company";
  if (first == kLayouts && kind != FileKind::Layout) return "is in the company's report layouts folder";
  // A distance of 1 means directly in the company folder: "Setup.INI" there is refused,
  // "sub/setup.ini" is not.
  if (std::distance(below.begin(), below.end()) == 1 && lower(below.extension().string()) == ".ini")
    return "holds the company's settings";
  return std::nullopt;
}

// Whether the file's first bytes are of the kind a write makes; an empty
// file holds nothing and is any kind.
bool ofKind(const fs::path& file, FileKind kind) {
  std::ifstream in(file, std::ios::binary);
  std::string sample(kKindSample, '\0');
  in.read(sample.data(), static_cast<std::streamsize>(sample.size()));
  // A short file fills only part of the sample. Without the cut to the bytes read, the zero
  // padding would make every short text file look binary.
  sample.resize(static_cast<std::size_t>(in.gcount()));
  if (sample.empty()) return true;
  switch (kind) {
    case FileKind::Pdf:
      return sample.starts_with("%PDF-");
    case FileKind::Export:
      return sample.find('\0') == std::string::npos;
    case FileKind::Layout: {
      // A file of blanks alone gives npos, which must be tested before indexing; it is not a
      // layout, though an empty file passed above.
      const std::size_t start = sample.find_first_not_of(" \t\r\n");
      return start != std::string::npos && sample[start] == '{' && sample.find('\0') == std::string::npos;
    }
  }
  return false;
}

std::string_view kindName(FileKind kind) {
  switch (kind) {
    case FileKind::Pdf:
      return "a PDF file";
    case FileKind::Export:
      return "a text file";
    case FileKind::Layout:
      return "a report layout";
  }
  return "a file";
}

}  // namespace

Result<fs::path> FileBoundary::admit(const fs::path& name, FileAccess access, NameOrigin origin) const {
  if (name.empty()) return fail("no file name was given");
  // The C calls below stop at a zero byte, so they would look at a shorter name than the one
  // given.
  if (name.native().find('\0') != std::string::npos) return refused(name, "is not a file name");
  std::error_code error;
  fs::path base = company;
  if (base.empty()) base = fs::current_path(error);
  if (error) return fail("the program's current folder cannot be read");
  // With base "/srv/co", "out/../a.pdf" becomes "/srv/co/a.pdf". The dots are folded as text
  // before any link is followed, and this same folded name is both checked and answered.
  const fs::path full = (name.is_absolute() ? name : fs::absolute(base, error) / name).lexically_normal();
  if (error) return fail("the company folder cannot be found");

  if (confined || origin == NameOrigin::Stored) {
    // Resolves the part of the path that exists and keeps the rest, so a file yet to be made is
    // judged by its real folder.
    const fs::path real = fs::weakly_canonical(full, error);
    const fs::path root = company.empty() ? fs::path() : fs::weakly_canonical(company, error);
    if (error || root.empty() || !(within(real, root) || inRunFolder(real)))
      return refused(name, "is outside the company folder");
  }
  // Kept apart from `error` because a failure to resolve is no refusal here. The store test
  // ignores `access`, so it covers reading and listing too.
  std::error_code unresolved;
  if (isStoreName(full) || isStoreName(fs::weakly_canonical(full, unresolved)) || isStoreFile(full, company))
    return refused(name, "is the company's own database; choose another file");

  struct stat status {};
  if (::lstat(full.c_str(), &status) != 0) return full;  // nothing there yet (or unreachable: the caller says)
  if (S_ISLNK(status.st_mode)) {
    // Written, the link itself would be replaced; read or listed, what it leads to must pass too.
    if (access == FileAccess::Write) return refused(name, "is a link to another file; name the file itself");
    // Overwrites `status` with the target's, so the type tests below judge what the link leads to.
    if (::stat(full.c_str(), &status) != 0) return full;
  }
  if (access == FileAccess::ListFolder) {
    if (!S_ISDIR(status.st_mode)) return refused(name, "is not a folder");
    return full;
  }
  if (S_ISDIR(status.st_mode)) return refused(name, "is a folder, not a file");
  if (!S_ISREG(status.st_mode)) return refused(name, "is not a regular file (a device, a pipe or a socket)");
  return full;
}

Result<fs::path> FileBoundary::admit(const fs::path& name, FileKind kind, NameOrigin origin) const {
  Result<fs::path> admitted = admit(name, FileAccess::Write, origin);
  if (!admitted) return admitted;
  std::error_code error;
  // The last component is no link by now, but a folder above it may be, so the comparisons need
  // the resolved name.
  const fs::path real = fs::weakly_canonical(*admitted, error);
  if (error) return refused(name, "cannot be reached");
  const fs::path root = company.empty() ? fs::path() : fs::weakly_canonical(company, error);
  if (error) return fail("the company folder cannot be found");
  constexpr std::string_view kChooseAnother = "; choose another name";
  // Comes before the look at the disk, so a new name in these folders is refused as well.
  if (std::optional<std::string_view> place = companyPlace(real, root, kind))
    return refused(name, fmt::format("{}{}", *place, kChooseAnother));
  if (kind != FileKind::Layout && lower(real.extension().string()) == ".form")
    return refused(name, fmt::format("is a report layout{}", kChooseAnother));
  if (filesInUse)
    if (std::optional<std::string> what = filesInUse(real))
      return refused(name, fmt::format("{}{}", *what, kChooseAnother));
  struct stat status {};
  if (::stat(real.c_str(), &status) != 0) return admitted;  // a new file
  if (!ofKind(real, kind)) return refused(name, fmt::format("is not {}{}", kindName(kind), kChooseAnother));
  return admitted;
}

void setFilesInUse(FilesInUse inUse) { filesInUse = std::move(inUse); }

const FileBoundary& fileBoundary() { return threadBoundary; }

void setFileBoundary(FileBoundary boundary) { threadBoundary = std::move(boundary); }

Result<fs::path> admitFile(const fs::path& name, FileAccess access, NameOrigin origin) {
  Result<fs::path> admitted = threadBoundary.admit(name, access, origin);
  // A later refusal overwrites this one; a later success leaves it in place.
  if (!admitted) threadRefusal = admitted.error().message;
  return admitted;
}

Result<fs::path> admitFile(const fs::path& name, FileKind kind, NameOrigin origin) {
  Result<fs::path> admitted = threadBoundary.admit(name, kind, origin);
  if (!admitted) threadRefusal = admitted.error().message;
  return admitted;
}

std::optional<std::string> takeFileRefusal() { return std::exchange(threadRefusal, std::nullopt); }

}  // namespace vlt
