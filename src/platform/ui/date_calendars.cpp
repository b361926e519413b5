/*
 * Pairs date entries with calendar buttons and routes their events to the date dialog. The
 * pointers kept here mean the controls and dates must outlive this object.
 */
#include "platform/ui/date_calendars.h"

#include <optional>

#include "platform/ui/date_dialog.h"
#include "platform/ui/key.h"
#include "platform/ui/window.h"

namespace vlt::ui {

Entry& DateCalendars::add(ControlHost& host, data::DATE& date, const std::string& entryUse,
                          const std::string& buttonUse) {
  Entry& entry = host.entry(date, "@d1b").setUse(entryUse);
  entry.alert(keys::F2);
  Button& button = host.button("...").setUse(buttonUse);
  calendars_.push_back({&entry, &button, &date});
  return entry;
}

// Tests pairs in the order added; the first match claims the event, even when the button is
// unusable or the dialog is cancelled, leaving the date unchanged.
bool DateCalendars::take(const Event& event) {
  for (const Calendar& calendar : calendars_) {
    const bool pressed = event.accepted(*calendar.button);
    const bool f2 = event.is(EventKind::AlertKey) && event.control == calendar.entry && event.key == keys::F2;
    if (!pressed && !f2) continue;
    if (calendar.button->enabled() && !calendar.button->hidden() && !calendar.entry->readOnly())
      if (const std::optional<std::int32_t> chosen = selectDate(*calendar.date)) *calendar.date = *chosen;
    return true;
  }
  return false;
}

}  // namespace vlt::ui
