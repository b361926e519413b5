/*
 * Stores the pages of a run, each under a path in the run's own temporary folder, either as a page
 * file or as a packed record held under that path. keepPage tries to hold the page and falls back
 * to the disk; finishPageFile and readPageFile ask for a held record first and read the file only
 * when there is none. RunFolder owns the folder, and when it is removed or moved the records held
 * for it are dropped too. Creating a folder first clears away those left by processes that have
 * ended.
 */
#include "platform/report/page_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

#include "platform/report/page_record.h"
#include "platform/report/page_store.h"
#include "platform/report/pdf_prefetch.h"
#include "platform/runtime/datetime.h"

namespace vlt::report {

namespace fs = std::filesystem;

namespace {

// RunFolder::create builds names from this and folderMaker takes them apart, so both must agree on
// the form: prefix, process id, dash, random part.
constexpr std::string_view kRunFolderPrefix = "vltjc-run-";

// The process a run folder's name says made it; none for another name.
std::optional<pid_t> folderMaker(const std::string& name) {
  // vltjc-run-4711-aB3xYz gives 4711; vltjc-run-4711 gives none, as no dash follows the number.
  if (!name.starts_with(kRunFolderPrefix)) return std::nullopt;
  const char* first = name.data() + kRunFolderPrefix.size();
  const char* last = name.data() + name.size();
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(first, last, pid);
  // `end == last` is tested before *end is read, as there may be no character left. Zero and
  // negative numbers are refused because kill takes them as process groups.
  if (error != std::errc() || end == first || end == last || *end != '-' || pid <= 0) return std::nullopt;
  return pid;
}

// Signal 0 delivers nothing and only asks whether the process exists. Being refused permission
// means that it does, so only ESRCH counts as gone.
bool processGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

// Another run's leftovers are no concern of this one's: what cannot be
// removed now stays for the next.
void removeDeadRunFolders(const fs::path& parent) {
  // Folders are collected first and removed after the walk, so the directory does not change under
  // its iterator.
  std::vector<fs::path> dead;
  std::error_code error;
  for (fs::directory_iterator entry(parent, error), end; !error && entry != end; entry.increment(error)) {
    const std::optional<pid_t> maker = folderMaker(entry->path().filename().string());
    if (!maker || *maker == ::getpid() || !processGone(*maker)) continue;
    struct stat status {};
    // lstat looks at the entry itself, so a link bearing such a name is passed over, as are
    // folders of other users.
    if (::lstat(entry->path().c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
      continue;
    dead.push_back(entry->path());
  }
  for (const fs::path& folder : dead) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
}

Result<RunFolder> RunFolder::create(const fs::path& base) {
  std::error_code error;
  fs::path parent = base.empty() ? fs::temp_directory_path(error) : base;
  if (error) return fail("no temporary folder: " + error.message());
  removeDeadRunFolders(parent);
  // mkdtemp overwrites the six X's in place, so the string must be writable and afterwards holds
  // the folder's real name.
  std::string pattern = (parent / fmt::format("{}{}-XXXXXX", kRunFolderPrefix, ::getpid())).string();
  if (!::mkdtemp(pattern.data()))
    return fail(fmt::format("cannot create a working folder in {}: {}", parent.string(), std::strerror(errno)),
                Failure::FileSystem);
  return RunFolder(fs::path(pattern));
}

// The source is cleared explicitly: a moved-from path need not be empty, and its destructor would
// then delete the folder now owned here.
RunFolder::RunFolder(RunFolder&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }

RunFolder& RunFolder::operator=(RunFolder&& other) noexcept {
  if (this != &other) {
    // The folder owned so far is deleted before the new one is taken over; without the self check
    // an object would delete its own.
    remove();
    path_ = std::move(other.path_);
    other.path_.clear();
  }
  return *this;
}

RunFolder::~RunFolder() { remove(); }

Result<void> RunFolder::keepAs(const fs::path& target) {
  std::error_code error;
  fs::rename(path_, target, error);
  // On failure path_ is kept, so this object still owns the folder and will remove it.
  if (error) return fail(fmt::format("cannot move {} to {}: {}", path_.string(), target.string(), error.message()));
  // Records are dropped under the old path, so this must come before path_ is cleared. The empty
  // path then keeps the destructor from removing anything.
  detail::dropHeldPages(path_);
  detail::dropPrefetched(path_);
  path_.clear();
  return {};
}

void RunFolder::remove() noexcept {
  // An empty path means that nothing is owned (moved from, kept or already removed), so a second
  // call does nothing.
  if (path_.empty()) return;
  std::error_code ignored;  // a destructor cannot report; the folder is private and in a temporary area
  fs::remove_all(path_, ignored);
  detail::dropHeldPages(path_);
  detail::dropPrefetched(path_);
  path_.clear();
}

// The last four digits of the clock, then the page number: clock 12345678 and page 3 give
// 56780003.wmf. Padding to eight digits ensures there are four to take, so clock 42 gives 0042.
std::string pageFileName(int clock, int page) {
  std::string digits = fmt::format("{:08d}", clock);
  return digits.substr(digits.size() - 4) + fmt::format("{:04d}", page) + ".wmf";
}

namespace {

// Created empty, mode 0600. The folder is the run's own; a link at the name
// would still lead out of it, so one is refused, never followed.
Result<void> createPageFile(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return fail(fmt::format("cannot create page file {}: {}", file.string(), std::strerror(errno)));
  ::close(fd);
  return {};
}

}  // namespace

// The name depends on the clock, so a second call for the same page may give another path; callers
// must keep the first.
fs::path namePageFile(const fs::path& folder, int page) { return folder / pageFileName(vlt::clock(), page); }

Result<fs::path> nextPageFile(const fs::path& folder, int page) {
  fs::path file = namePageFile(folder, page);
  if (Result<void> made = createPageFile(file); !made) return made.error();
  // Readers prefer a held record to the file, so one left under this path would hide the new page.
  detail::dropHeldPage(file);
  return file;
}

namespace {

Result<void> writeText(const fs::path& file, const std::string& content) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  // Closing flushes the last of the buffer, so the stream is tested only afterwards; a full disk
  // may show no sooner.
  out.close();
  if (!out) return fail(fmt::format("cannot write page file {}", file.string()));
  return {};
}

Result<std::string> readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail(fmt::format("cannot open page file {}", file.string()));
  std::error_code error;
  std::uintmax_t size = fs::file_size(file, error);
  if (error) return fail(fmt::format("cannot read page file {}: {}", file.string(), error.message()));
  std::string content(size, '\0');
  // Reading fewer bytes than the size just taken fails the stream, so a file that shrank meanwhile
  // is an error and not a page padded with zeros.
  if (!in.read(content.data(), static_cast<std::streamsize>(size)))
    return fail(fmt::format("cannot read page file {}", file.string()));
  return content;
}

}  // namespace

Result<void> writePageFile(const fs::path& file, const Page& page) { return writeText(file, pageJson(page)); }

Result<void> keepPage(const fs::path& file, const Page& page) {
  if (detail::holdPage(file, packPage(page))) {
    detail::prefetchContent(file, page);
    return {};
  }
  // The file is created first, with its narrow mode and no link followed; writePageFile then opens
  // it by name.
  if (Result<void> made = createPageFile(file); !made) return made;
  return writePageFile(file, page);
}

namespace {

// The pending runs of a held page given their final texts, in order.
Result<void> finishHeldPage(const fs::path& file, const std::string& record,
                            const std::vector<std::pair<std::string, std::string>>& texts) {
  Result<Page> unpacked = unpackPage(record);
  if (!unpacked) return fail(fmt::format("page file {}: {}", file.string(), unpacked.error().message));
  // The changes are made to an unpacked copy, so a refusal halfway leaves the held record as it
  // was.
  Page page = std::move(unpacked).value();
  auto next = texts.begin();
  for (Item& item : page.items) {
    auto* run = std::get_if<TextRun>(&item);
    if (!run || !run->pending) continue;
    // Runs and texts must match one to one and in order. One pair for two pending runs is refused
    // at the second run, and a pair left over is refused after the loop.
    if (next == texts.end() || run->text != next->first)
      return fail(fmt::format("page file {} was changed under the report", file.string()));
    run->text = next->second;
    run->pending = false;
    ++next;
  }
  if (next != texts.end()) return fail(fmt::format("page file {} was changed under the report", file.string()));
  if (detail::holdPage(file, packPage(page))) return {};
  return writePageFile(file, page);
}

}  // namespace

Result<void> finishPageFile(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& texts) {
  if (std::shared_ptr<const std::string> held = detail::heldPage(file)) return finishHeldPage(file, *held, texts);
  Result<std::string> read = readText(file);
  if (!read) return read.error();
  const std::size_t written = read->size();
  std::string content = std::move(read).value();
  std::size_t from = 0;
  for (const auto& [pending, final] : texts) {
    std::string was = pendingTextJson(pending), now = finalTextJson(final);
    std::size_t at = content.find(was, from);
    if (at == std::string::npos) return fail(fmt::format("page file {} was changed under the report", file.string()));
    content.replace(at, was.size(), now);
    // The search goes on behind the replacement, so equal pending texts are finished in turn and a
    // final text is never searched itself.
    from = at + now.size();
  }
  // Final texts are no longer than pending ones, so the page is rewritten in
  // place, padded with blanks (JSON allows them after the page): the file
  // system then frees and reallocates nothing.
  if (content.size() > written) return writeText(file, content);
  // Finishing {pages} as 12 turns 31 characters into 11, so 20 blanks are added for that run.
  content.append(written - content.size(), ' ');
  // Opening for reading as well keeps the old content; output alone would truncate the file first.
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  out.close();
  if (!out) return fail(fmt::format("cannot write page file {}", file.string()));
  return {};
}

Result<Page> readPageFile(const fs::path& file) {
  // The shared pointer keeps the record alive while it is unpacked, even if it is dropped
  // meanwhile.
  if (std::shared_ptr<const std::string> held = detail::heldPage(file)) {
    Result<Page> page = unpackPage(*held);
    if (!page) return fail(fmt::format("page file {}: {}", file.string(), page.error().message));
    return page;
  }
  Result<std::string> content = readText(file);
  if (!content) return content.error();
  Result<Page> page = parsePage(*content);
  if (!page) return fail(fmt::format("page file {}: {}", file.string(), page.error().message));
  return page;
}

}  // namespace vlt::report
