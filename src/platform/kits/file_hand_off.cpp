/*
 * Routes a finished file to the receiver kept in the current session's state, or to openDocument
 * when there is no session or it has no receiver.
 */
#include "platform/kits/file_hand_off.h"

#include <utility>

#include "platform/kits/desktop_opener.h"
#include "platform/ui/session.h"

namespace vlt::kits {

namespace {

struct HandOff {
  FileReceiver receiver;
};

}  // namespace

void receiveFilesIn(ui::UserSession& session, FileReceiver receiver) {
  session.state<HandOff>().receiver = std::move(receiver);
}

int giveFileToUser(const std::filesystem::path& file) {
  if (ui::UserSession* session = ui::currentSession()) {
    const FileReceiver& receiver = session->state<HandOff>().receiver;
    // Calling an empty std::function would throw, hence the test.
    if (receiver) return receiver(file);
  }
  return openDocument(file);
}

}  // namespace vlt::kits
