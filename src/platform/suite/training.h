// The suite's training videos: PLAYTRAINING("JCJobEnt") plays the video of
// that name when it is installed.
//
// Videos are installed in the folder "Training" of the suite's settings
// folder (INIPATH), named after the video with one of the extensions .mp4,
// .webm, .mkv, .avi or .wmv (tried in that order). An installed video is
// handed to the desktop's program for it (kits/desktop_opener.h). When none
// is installed, or no settings folder is known, a message says that the
// video is not installed; when no program opens it, a message says so.
// The name is the caller's constant; one holding a path separator or
// starting with "." is refused as not installed.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace vlt::suite {

// The installed file of the video, if any.
std::optional<std::filesystem::path> trainingVideo(std::string_view name);
// True when the video was handed to its program.
bool PLAYTRAINING(std::string_view name);

}  // namespace vlt::suite
