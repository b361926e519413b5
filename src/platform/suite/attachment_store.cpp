#include "platform/suite/attachment_store.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/data/kept_buffer.h"
#include "platform/runtime/file.h"
#include "platform/runtime/file_boundary.h"
#include "platform/runtime/text.h"
#include "platform/suite/company_paths.h"
#include "platform/suite/data_globals.h"

namespace vlt::suite {

namespace fs = std::filesystem;

namespace {

// The copy's place; nothing for a row that has no record number yet.
std::optional<fs::path> copyPath(std::uint32_t recordId) {
  const fs::path store = attachmentStore();
  if (store.empty() || recordId == 0) return std::nullopt;
  return store / std::to_string(recordId);
}

}  // namespace

fs::path attachmentStore() {
  const fs::path data = DATAPATH();
  return data.empty() ? fs::path() : data / "Attachments";
}

Result<void> StoreImageFile() {
  const std::optional<fs::path> target = copyPath(tables::IMG.RecordID);
  if (!target) return fail("the attachment has no place in the company's store");
  std::error_code error;
  fs::create_directories(target->parent_path(), error);
  if (error) return fail("cannot create " + target->parent_path().string() + ": " + error.message());
  Result<fs::path> source = admitFile(companyPath(tables::IMG.FileName.str()), FileAccess::Read);
  if (!source) return source.error();
  return copyReplacing(*source, *target);
}

Result<void> RemoveImageFile() { return removeStoredCopy(tables::IMG.RecordID); }

Result<void> removeStoredCopy(std::uint32_t recordId) {
  const std::optional<fs::path> copy = copyPath(recordId);
  if (!copy) return {};
  std::error_code error;
  fs::remove(*copy, error);
  if (error) return fail("cannot remove " + copy->string() + ": " + error.message());
  return {};
}

bool isDroppedCopy(std::string_view storedName) {
  const fs::path name = fs::path(clip(storedName)).lexically_normal();
  if (name.is_absolute() || name.empty()) return false;
  auto part = name.begin();
  if (*part != fs::path(kDroppedFiles)) return false;
  // A file below the folder, never the folder itself nor a way out of it.
  return ++part != name.end() && std::none_of(part, name.end(), [](const fs::path& p) { return p == ".."; }) &&
         name.has_filename();
}

Result<bool> removeDroppedCopy(std::string_view storedName) {
  const std::string name = clip(storedName);
  if (!isDroppedCopy(name) || DATAPATH().empty()) return false;
  {
    // One uploaded copy can be named by several rows (the file typed in
    // again, or attached to a change order too): the last one takes it.
    const data::KeptBuffer<tables::ImagesTable> kept(tables::Images);
    if (tables::Images.ensureOpen() != 0 || tables::Images.setFileOrder() != 0)
      return fail("the attachments cannot be read to tell whether another one names " + name);
    while (tables::Images.next() == 0)
      if (clip(tables::IMG.FileName.str()) == name) return false;
  }
  Result<fs::path> copy = admitFile(companyPath(name), FileAccess::Write, NameOrigin::Stored);
  if (!copy) return copy.error();
  std::error_code error;
  const bool removed = fs::remove(*copy, error);
  if (error) return fail("cannot remove " + copy->string() + ": " + error.message());
  return removed;
}

std::optional<fs::path> storedCopy(const tables::ImagesRecord& attachment) {
  const std::optional<fs::path> copy = copyPath(attachment.RecordID);
  std::error_code error;
  if (!copy || !fs::is_regular_file(*copy, error)) return std::nullopt;
  return copy;
}

void EXTRACTIMAGEFILE() {
  // A name the work area would cut is no name: blank says there is none.
  const std::optional<fs::path> copy = storedCopy(tables::IMG);
  const std::string name = copy ? copy->string() : std::string();
  PDFFILENAME() = name.size() <= Text<250>::width ? name : std::string();
}

}  // namespace vlt::suite
