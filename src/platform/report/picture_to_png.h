// Pictures as PNG, the one picture format the report engine draws.
//
// A company's logo is whatever file the user attached: PNG, JPEG, GIF or
// BMP. writePictureAsPng turns it into a PNG file once, when the logo is
// taken out of the attachment store, so every page that shows it reads the
// same PNG. A PNG is copied as it is; the others are decoded
// (picture_decode.h) and written anew.
//
// The file is outside input: it may hold at most 64 MiB. An error says what
// could not be read; no file is left at `target` then.
#pragma once

#include <filesystem>

#include "platform/report/picture_decode.h"
#include "platform/runtime/result.h"

namespace vlt::report {

Result<void> writePictureAsPng(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace vlt::report
