// File dialogs: ask the user for a file to open or save, or several to open.
//
// The dialog is a window of the model (kind "file"): its title, the filter
// text ("PDF Files|*.pdf|All Files|*.*"), a file-name entry ("?FileName")
// under the prompt "File name:" ("File names (several separated by |):"
// when several may be opened) holding the initial name, and "&Open" or "&Save" with "Cancel". A name typed
// without a folder is taken in the initial name's folder; several names to
// open are separated by "|". Pressing Open or Save with no name beeps and
// keeps the dialog. Every name then passes the session's file boundary
// (platform/runtime/file_boundary.h: read to open, written to save); a
// refused one is told in a message box naming it and the dialog stays. The
// chosen files come back as the boundary admitted them: absolute.
// A save dialog that says what it makes (a PDF, an export) is admitted as a
// write of that kind, and a name that is there already is taken only after
// "<name> already exists. Do you want to replace it?" is answered Yes (No
// keeps the dialog for another name). Cancel, Esc or closing answers nothing, and so does an
// unattended session, which shows no dialog.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/file_boundary.h"

namespace vlt::ui {

struct FileRequest {
  enum class Mode { Open, Save, OpenMany };
  std::string title;
  std::string filter;
  std::filesystem::path initial;  // a folder, or a file name in its folder
  Mode mode = Mode::Open;
  std::optional<FileKind> makes = std::nullopt;  // a save: what the file written is
};

// The chosen files (one unless OpenMany); empty when cancelled.
std::vector<std::filesystem::path> askFiles(const FileRequest& request);
// The chosen file of an Open or Save dialog; nothing when cancelled.
std::optional<std::filesystem::path> askFile(const FileRequest& request);

}  // namespace vlt::ui
