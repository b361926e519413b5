// Picture headers of each kind give their natural size; damaged or unknown
// ones give nothing rather than a guess.
#include "platform/runtime/picture_size.h"

#include <unistd.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace vlt {
namespace {

using namespace std::string_literals;

// Each header is as long as its reader needs, so every shorter cut is truncated.
const std::string kPng = "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x03\x20\x00\x00\x02\x58"s;
const std::string kGif = "GIF89a\x20\x03\x58\x02"s;
// An APP0 segment ahead of the frame, and a fill byte before it.
const std::string kJpeg = "\xff\xd8\xff\xe0\x00\x04" "ab\xff\xff\xc0\x00\x11\x08\x02\x58\x03\x20"s;
// Bottom-up: height -600.
const std::string kBmp = "BM\0\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x20\x03\0\0\xa8\xfd\xff\xff"s;
const std::string kBmpCore = "BM\0\0\0\0\0\0\0\0\x1a\0\0\0\x0c\0\0\0\x20\x03\x58\x02"s;
const std::string kTiffLittle =
    "II*\0\x08\0\0\0\x02\0\0\x01\x03\0\x01\0\0\0\x20\x03\0\0\x01\x01\x04\0\x01\0\0\0\x58\x02\0\0"s;
const std::string kTiffBig =
    "MM\0*\0\0\0\x08\0\x02\x01\0\0\x04\0\0\0\x01\0\0\x03\x20\x01\x01\0\x03\0\0\0\x01\x02\x58"s;

TEST(PictureSize, EachKindGivesItsNaturalSize) {
  for (const std::string& header : {kPng, kGif, kJpeg, kBmp, kBmpCore, kTiffLittle, kTiffBig}) {
    SCOPED_TRACE(header.substr(0, 4));
    EXPECT_EQ(pictureSize(header), (PictureSize{800, 600}));
  }
}

TEST(PictureSize, TruncatedUnknownOrEmptyHeadersGiveNothing) {
  for (const std::string& header : {kPng, kGif, kJpeg, kBmp, kTiffLittle, kTiffBig})
    for (std::size_t cut = 0; cut < header.size(); ++cut) {
      SCOPED_TRACE(header.substr(0, 4) + " cut at " + std::to_string(cut));
      EXPECT_EQ(pictureSize(std::string_view(header).substr(0, cut)), std::nullopt);
    }
  EXPECT_EQ(pictureSize("%PDF-1.4"), std::nullopt);
  std::string zeroWidth = kPng;
  zeroWidth.replace(16, 4, "\0\0\0\0"s);
  EXPECT_EQ(pictureSize(zeroWidth), std::nullopt);
  // Image data before any frame header: no size.
  EXPECT_EQ(pictureSize("\xff\xd8\xff\xda\x00\x04" "ab"s), std::nullopt);
  // An IFD that points far past the end.
  EXPECT_EQ(pictureSize("II*\0\xff\xff\xff\x7f"s), std::nullopt);
}

TEST(PictureSize, AFileIsReadFromDisk) {
  const auto file = std::filesystem::temp_directory_path() / ("picture_size_test_" + std::to_string(::getpid()) + ".png");
  std::ofstream(file, std::ios::binary) << kPng;
  EXPECT_EQ(pictureFileSize(file), (PictureSize{800, 600}));
  std::filesystem::remove(file);
  EXPECT_EQ(pictureFileSize(file), std::nullopt);
}

}  // namespace
}  // namespace vlt
