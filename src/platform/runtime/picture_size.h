// The natural size of a picture, read from its file's header.
//
// Attachments are files from anywhere: the header is outside input. The
// reader knows PNG, JPEG, GIF, BMP and TIFF; it looks only at the bytes it is
// given, never reads past them, and answers nothing for a header it does not
// know, a truncated one, or a size of 0. A BMP stored bottom-up (negative
// height) has the height's magnitude.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace vlt {

struct PictureSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

std::optional<PictureSize> pictureSize(std::string_view bytes);
// The size of a picture file; nothing when it cannot be read or is no
// picture the reader knows. Reads at most the file's first 4 MiB.
std::optional<PictureSize> pictureFileSize(const std::filesystem::path& file);

}  // namespace vlt
