// Files for the session's user: one hand-off for every finished file the
// program opens for the person working (a PDF a report made, an export, a
// list sent to a spreadsheet, an attachment, a training video).
//
// giveFileToUser(file) hands the file to the receiver the user session names
// (receiveFilesIn): a browser session offers it to its browser, for the
// person is there and not at the server. Outside such a session (a desktop,
// a command run) the desktop's opener opens it (desktop_opener.h). The
// answer is openDocument's: above 32 when the file reached the user.
#pragma once

#include <filesystem>
#include <functional>

namespace vlt::ui {
class UserSession;
}

namespace vlt::kits {

// Takes the file for the user; answers as openDocument does.
using FileReceiver = std::function<int(const std::filesystem::path& file)>;

// From now on the session's files go to `receiver`. Set before the session's
// first procedure starts, or on its thread.
void receiveFilesIn(ui::UserSession& session, FileReceiver receiver);

int giveFileToUser(const std::filesystem::path& file);

}  // namespace vlt::kits
