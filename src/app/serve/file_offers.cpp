#include "app/serve/file_offers.h"

#include <fmt/format.h>

#include <system_error>

#include "app/serve/browser_session.h"
#include "platform/kits/desktop_opener.h"
#include "platform/runtime/file.h"

namespace vltjc::serve {

namespace fs = std::filesystem;

namespace {

// The opener's answers (desktop_opener.h).
constexpr int kFileNotFound = 2;
constexpr int kAccessDenied = 5;
constexpr int kTooLarge = 8;

constexpr std::string_view kRunFolderPrefix = "vltjc-run-";

}  // namespace

bool FileOffers::mayOffer(const fs::path& file) const {
  std::error_code error;
  if (insideFolder(file, fs::current_path(error), company_)) return true;
  const fs::path temporary = fs::temp_directory_path(error);
  if (error) return false;
  const fs::path full = fs::weakly_canonical(file, error);
  if (error) return false;
  // The run folder is the first folder below the temporary area, and the file lies inside it.
  const fs::path inTemporary = full.lexically_relative(fs::weakly_canonical(temporary, error));
  if (error || inTemporary.empty() || *inTemporary.begin() == "..") return false;
  const std::string runFolder = inTemporary.begin()->string();
  return runFolder.starts_with(kRunFolderPrefix) && std::distance(inTemporary.begin(), inTemporary.end()) > 1;
}

int FileOffers::take(const fs::path& file) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(file, error);
  if (error || !fs::is_regular_file(status)) return kFileNotFound;
  if (!mayOffer(file)) return kAccessDenied;
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) return kFileNotFound;
  if (size > largest_) return kTooLarge;
  vlt::Result<std::optional<std::string>> bytes = vlt::readBytes(file);
  if (!bytes || !bytes.value()) return kFileNotFound;
  const std::lock_guard guard(lock_);
  if (offers_.size() == kKept) offers_.pop_front();
  offers_.push_back({next_++, {file.filename().string(), std::move(**bytes)}});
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
