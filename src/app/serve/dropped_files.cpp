/*
 * Stores a browser's file under a cleaned name that is still free. keepDroppedFile() makes the
 * folder, cleans the name once through droppedFileName(), then tries it and its numbered forms
 * until an exclusive open succeeds, so the file system itself decides which name is free.
 * writeAll() then sends the bytes, and a file that fails on the way is removed again.
 */
#include "app/serve/dropped_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/runtime/text.h"

namespace vltjc::serve {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kNoName = "Dropped file";
constexpr int kMaxTries = 1000;

// The first `limit` bytes or fewer, never ending inside a character.
std::string_view cutAt(std::string_view text, std::size_t limit) {
  // Steps over whole characters: with a limit of 4, "abcé" (five bytes) is cut to "abc", as the
  // two-byte "é" would end at 5. The minimum step of 1 keeps the loop moving.
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t step = std::max<std::size_t>(1, vlt::utf8SequenceAt(text, at));
    if (at + step > limit) break;
    at += step;
  }
  return text.substr(0, at);
}

// "plan.pdf" as "plan (n).pdf".
std::string numbered(const std::string& name, int n) {
  // Only the last dot splits the name: "a.tar.gz" with 2 becomes "a.tar (2).gz".
  const std::size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string extension = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
  return fmt::format("{} ({}){}", stem, n, extension);
}

vlt::Result<void> writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write() may take fewer bytes than it is given, so the loop goes on with the rest.
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return vlt::fail(std::strerror(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

}  // namespace

std::string droppedFileName(std::string_view given) {
  const std::size_t slash = given.find_last_of("/\\");
  if (slash != std::string_view::npos) given.remove_prefix(slash + 1);
  std::string name;
  for (const char c : given)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) name += c;
  std::string_view kept = vlt::trimmed(name);
  while (!kept.empty() && kept.front() == '.') kept = vlt::trimmed(kept.substr(1));
  if (kept.size() > kMaxNameBytes) {
    // The extension says what the file is: the stem gives way.
    const std::size_t dot = kept.rfind('.');
    // An extension counts up to 16 bytes, dot included. A 120-byte name ending in ".pdf" keeps
    // those 4 bytes and at most 96 of its stem.
    const std::string_view extension =
        dot != std::string_view::npos && kept.size() - dot <= 16 ? kept.substr(dot) : std::string_view();
    const std::string_view stem = vlt::trimmed(cutAt(kept.substr(0, kept.size() - extension.size()),
                                                     kMaxNameBytes - extension.size()));
    // Both parts are views into name, so the new text is built whole before it replaces the old.
    name = std::string(stem) + std::string(extension);
  } else {
    name = std::string(kept);
  }
  return name.empty() || name.front() == '.' ? std::string(kNoName) : name;
}

vlt::Result<fs::path> keepDroppedFile(const fs::path& folder, std::string_view given, std::string_view bytes,
                                      std::optional<std::chrono::system_clock::time_point> modified) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return vlt::fail(fmt::format("the folder for dropped files cannot be made: {}", error.message()));
  const std::string name = droppedFileName(given);
  for (int n = 1; n <= kMaxTries; ++n) {
    const fs::path file = folder / (n == 1 ? name : numbered(name, n));
    // O_EXCL: never over a file that is there, nor through a link planted under the name.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0640);
    if (fd < 0) {
      // Only a taken name moves on to the next number; another error ends the search.
      if (errno == EEXIST) continue;
      return vlt::fail(fmt::format("\"{}\" cannot be written: {}", name, std::strerror(errno)));
    }
    vlt::Result<void> written = writeAll(fd, bytes);
    // close() can report a write error that write() did not. It runs in either case, but an
    // earlier error keeps its message.
    if (::close(fd) != 0 && written) written = vlt::fail(std::strerror(errno));
    if (!written) {
      fs::remove(file, error);
      return vlt::fail(fmt::format("\"{}\" cannot be written: {}", name, written.error().message));
    }
    // A date that cannot be set leaves the file dated now, as any copy is.
    if (modified) fs::last_write_time(file, fs::file_time_type::clock::from_sys(*modified), error);
    return file;
  }
  return vlt::fail(fmt::format("{} files named like \"{}\" are there already", kMaxTries, name));
}

}  // namespace vltjc::serve
