/*
 * Runs a modal date window over a local copy of the date. The entry and the today button change
 * only that copy; the caller gets a value solely through OK.
 */
#include "platform/ui/date_dialog.h"

#include "platform/runtime/datetime.h"
#include "platform/ui/message.h"
#include "platform/ui/session.h"
#include "platform/ui/window.h"

namespace vlt::ui {

std::optional<std::int32_t> selectDate(std::int32_t current) {
  if (UserSession* session = currentSession(); session && session->unattended()) return std::nullopt;
  std::int32_t date = current != 0 ? current : today();
  Window dialog{"Select a Date"};
  dialog.setKind("calendar");
  Entry& entry = dialog.entry(date, "@d2").setUse("?Date");
  Button& todayButton = dialog.button("&Today");
  Button& ok = dialog.button("&OK").setDefault();
  Button& cancel = dialog.button("Cancel");
  dialog.select(entry);

  std::optional<std::int32_t> chosen;
  while (auto event = dialog.accept()) {
    if (event->accepted(cancel)) dialog.close();
    if (event->accepted(todayButton)) date = today();
    // Any event but OK loops back to accept, so after Cancel the result is still empty; an empty
    // date (0) keeps the window open.
    if (!event->accepted(ok)) continue;
    if (date == 0) {
      beep();
      continue;
    }
    chosen = date;
    dialog.close();
  }
  return chosen;
}

}  // namespace vlt::ui
