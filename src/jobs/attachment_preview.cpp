/*
 * Picks the picture that stands for an attachment, together with its size, and works out the box a
 * picture fills in a preview area. The two functions share no state: the size found by the first
 * can serve as the natural size for the second. Icons have a fixed size, so only real picture
 * files have theirs read from disk.
 */
#include "jobs/attachment_preview.h"

#include <cmath>
#include <filesystem>
#include <utility>

#include "platform/runtime/text.h"
#include "platform/suite/attachment_store.h"
#include "platform/suite/company_paths.h"

namespace vltjc {

namespace {

constexpr vlt::PictureSize kIconSize{32, 32};

const std::pair<const char*, const char*> kTypeIcons[] = {
    {"PDF", "~pdf.gif"}, {"DOC", "~worddoc.gif"}, {"XL", "~xldoc.gif"},      {"PPT", "~ppdoc.gif"},
    {"TXT", "~textfile.gif"}, {"WebPage", "~web.gif"}, {"Other", "~OtherFile.gif"}};

}  // namespace

PreviewPicture previewPicture(const vlt::tables::ImagesRecord& attachment) {
  const std::string type = vlt::clip(attachment.ImageType.str());
  for (const auto& [kind, icon] : kTypeIcons)
    if (type == kind) return {icon, kIconSize};
  std::string file = vlt::suite::companyPath(attachment.FileName.str()).string();
  std::error_code error;
  // With the error_code overload, a path that cannot be checked counts as missing instead of
  // throwing, so the stored copy is tried.
  if (file.empty() || !std::filesystem::is_regular_file(file, error)) {
    const std::optional<std::filesystem::path> copy = vlt::suite::storedCopy(attachment);
    file = copy ? copy->string() : std::string();
  }
  if (!file.empty())
    if (const std::optional<vlt::PictureSize> size = vlt::pictureFileSize(file)) return {file, *size};
  return {"~nophoto.gif", kIconSize};
}

vlt::ui::Box fitPreview(vlt::PictureSize natural, const vlt::ui::Box& area, int windowHeight, int openingWindowHeight) {
  const double maxHeight = area.height + (windowHeight - openingWindowHeight);
  double width = natural.width;
  double height = natural.height;
  if (height > maxHeight && maxHeight > 0) {
    width = width * maxHeight / height;
    height = maxHeight;
  }
  // Works on the sizes already fitted to the height: 400 by 300 in an area 100 wide with 150
  // available becomes 200 by 150, then 100 by 75.
  if (width > area.width && area.width > 0) {
    height = height * area.width / width;
    width = area.width;
  }
  width = std::round(width);
  height = std::round(height);
  vlt::ui::Box shown;
  shown.width = width;
  shown.height = height;
  shown.x = width < area.width ? area.x + area.width / 2 - width / 2 : area.x;
  shown.y = height < maxHeight ? area.y + maxHeight / 2 - height / 2 : area.y;
  return shown;
}

}  // namespace vltjc
