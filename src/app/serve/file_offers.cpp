/*
 * Keeps copies of finished files in memory until the browser asks for them. take() checks a path,
 * reads the file and queues its bytes under the next number; announce() reports each queued file
 * once, and fetch() moves one out. The queue is shared between threads, so all three hold lock_
 * while they touch it, but take() does its disk work before locking.
 */
#include "app/serve/file_offers.h"

#include <fmt/format.h>

#include <system_error>

#include "platform/kits/desktop_opener.h"
#include "platform/runtime/file.h"
#include "platform/runtime/file_boundary.h"

namespace vltjc::serve {

namespace fs = std::filesystem;

namespace {

// The opener's answers (desktop_opener.h).
constexpr int kFileNotFound = 2;
constexpr int kAccessDenied = 5;
constexpr int kTooLarge = 8;

}  // namespace

vlt::Result<fs::path> FileOffers::sendable(const fs::path& file) const {
  // The boundary refuses a name outside, and the store under any name, first.
  vlt::Result<fs::path> admitted =
      vlt::FileBoundary{.company = company_, .confined = true}.admit(file, vlt::FileAccess::Read);
  if (!admitted) return admitted;
  std::error_code error;
  // symlink_status() does not follow links, so a path that still ends in a link is refused even if
  // it leads to a regular file.
  if (!fs::is_regular_file(fs::symlink_status(*admitted, error)) || error)
    return vlt::fail(fmt::format("there is no file \"{}\"", file.filename().string()));
  return admitted;
}

int FileOffers::take(const fs::path& given) {
  // Refused (outside, the store) is told apart from missing only inside.
  if (!vlt::FileBoundary{.company = company_, .confined = true}.admit(given, vlt::FileAccess::Read))
    return kAccessDenied;
  vlt::Result<fs::path> file = sendable(given);
  if (!file) return kFileNotFound;
  std::error_code error;
  const std::uintmax_t size = fs::file_size(*file, error);
  if (error) return kFileNotFound;
  // Compared before the read, so an oversized file is not loaded; exactly largest_ bytes still
  // passes.
  if (size > largest_) return kTooLarge;
  vlt::Result<std::optional<std::string>> bytes = vlt::readBytes(*file);
  if (!bytes || !bytes.value()) return kFileNotFound;
  const std::lock_guard guard(lock_);
  // The oldest offer goes even if it was announced, and a later fetch() of its number fails.
  if (offers_.size() == kKept) offers_.pop_front();
  offers_.push_back({next_++, {file->filename().string(), std::move(**bytes)}});
  return vlt::kits::kDocumentOpened;
}

nlohmann::json FileOffers::announce() {
  nlohmann::json out = nlohmann::json::array();
  const std::lock_guard guard(lock_);
  for (Offer& offer : offers_) {
    if (offer.announced) continue;
    offer.announced = true;
    out.push_back({{"number", offer.number}, {"name", offer.file.name}, {"size", offer.file.bytes.size()}});
  }
  return out;
}

vlt::Result<FileOffers::File> FileOffers::fetch(std::uint64_t number) {
  const std::lock_guard guard(lock_);
  for (auto at = offers_.begin(); at != offers_.end(); ++at) {
    if (at->number != number) continue;
    File file = std::move(at->file);
    offers_.erase(at);
    return file;
  }
  return vlt::fail(fmt::format("no file {} waits for this browser", number));
}

}  // namespace vltjc::serve
