// Date entries with their calendar buttons: each "..." button opens the
// calendar ("Select a Date") on its date and stores the date chosen; F2 in
// the entry presses its button.
//
//   DateCalendars dates;
//   dates.add(group, JCCOH.AEDate, "?JCCOH:AEDate", "?CalendarAE");
//   while (auto event = window.accept()) {
//     if (dates.take(*event)) continue;
//     ...
//   }
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/columns.h"
#include "platform/ui/controls.h"
#include "platform/ui/event.h"

namespace vlt::ui {

class DateCalendars {
 public:
  // The entry (picture @d1b) and its button, placed in `host`.
  Entry& add(ControlHost& host, data::DATE& date, const std::string& entryUse, const std::string& buttonUse);
  // True when the event was a calendar's (its button, or F2 in its entry).
  bool take(const Event& event);

 private:
  struct Calendar {
    Entry* entry;
    Button* button;
    data::DATE* date;
  };
  std::vector<Calendar> calendars_;
};

}  // namespace vlt::ui
