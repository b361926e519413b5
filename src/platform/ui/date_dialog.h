// The calendar: ask the user for a date.
//
// A window of the model titled "Select a Date" (kind "calendar"): the date
// entry "?Date" (picture @d2, as the forms show dates) starting on the given date (today
// when it is 0), "&Today" to put today's date in it, "&OK" (the default
// button) and "Cancel". OK with no date beeps and keeps the dialog. Cancel,
// Esc or closing answers nothing, and so does an unattended session, which
// shows no dialog.
#pragma once

#include <cstdint>
#include <optional>

namespace vlt::ui {

// The chosen date as a day count; nothing when cancelled.
std::optional<std::int32_t> selectDate(std::int32_t current);

}  // namespace vlt::ui
