/*
 * Looks up a training video by name in the settings folder and hands it to the desktop, with a
 * message when either step fails. The lookup is separate, so a caller can test for a video without
 * playing it.
 */
#include "platform/suite/training.h"

#include <string>

#include "platform/kits/desktop_opener.h"
#include "platform/kits/file_hand_off.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"

namespace vlt::suite {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTrainingCaption = "Training Video";

}  // namespace

std::optional<fs::path> trainingVideo(std::string_view name) {
  // The name becomes part of a path, so separators and a leading dot are refused to keep it from
  // naming another folder.
  if (name.empty() || name.front() == '.' || name.find_first_of("/\\") != std::string_view::npos) return std::nullopt;
  const fs::path settings = INIPATH();
  if (settings.empty()) return std::nullopt;
  for (const char* extension : {".mp4", ".webm", ".mkv", ".avi", ".wmv"}) {
    const fs::path file = settings / "Training" / (std::string(name) + extension);
    std::error_code ignored;
    // The error_code form does not throw; a path that cannot be examined counts as absent and the
    // next extension is tried.
    if (fs::is_regular_file(file, ignored)) return file;
  }
  return std::nullopt;
}

bool PLAYTRAINING(std::string_view name) {
  const std::optional<fs::path> video = trainingVideo(name);
  if (!video) {
    ui::Message("The training video " + std::string(name) + " is not installed.", kTrainingCaption,
                ui::Icon::Information);
    return false;
  }
  if (kits::documentOpened(kits::giveFileToUser(*video))) return true;
  ui::Message("No program could play the training video " + std::string(name) + ".", kTrainingCaption,
              ui::Icon::Exclamation);
  return false;
}

}  // namespace vlt::suite
