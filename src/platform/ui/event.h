// Events: what accept() hands a window procedure.
//
// A window procedure loops on accept() and looks at each event: the window
// opened, a control was accepted (a button pressed, a field left after
// typing), a control got the focus (Selected), a list or tab changed its
// selection, an alerted key was pressed, the window's timer fired, the window
// is asked to close, something was dropped on a control, the window was
// resized, or the mouse went down in a list. Characters typed on a list come
// one by one as alerted keys that carry the character (the list's locator
// reads them). Files dropped from the desktop's file manager come under the
// drag id "~FILE" (kFileDrop) as a list of full paths, one per file, in the
// order they were dragged: a name may hold any character, a comma included.
// `control` is the control the
// event concerns (nullptr for window events); the other members say more for
// the kinds that carry more.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/key.h"

namespace vlt::ui {

class Control;

inline constexpr std::string_view kFileDrop = "~FILE";

enum class EventKind { OpenWindow, CloseWindow, Accepted, Selected, NewSelection, AlertKey, Timer, Drop, Sized, MouseDown, Scrolled };

std::string_view eventName(EventKind kind);

struct Event {
  Event() = default;
  Event(EventKind kind, Control* control = nullptr) : kind(kind), control(control) {}

  EventKind kind = EventKind::OpenWindow;
  Control* control = nullptr;
  Key key;          // AlertKey: the key; MouseDown: the button with its modifiers
  std::string text; // AlertKey from typing on a list: the character as typed
  int row = 0;      // MouseDown in a list: the row (1-based, 0 for the header) and column (1-based)
  int column = 0;
  int rows = 0;     // Scrolled: the rows a list's page moves under the wheel (up when negative)
  std::string dropId;    // Drop: the drag id and the dragged text
  std::string dropText;
  std::vector<std::string> dropFiles;  // Drop of kFileDrop: the files' full paths

  bool is(EventKind k) const { return kind == k; }
  bool is(EventKind k, const Control& c) const { return kind == k && control == &c; }
  bool accepted(const Control& c) const { return is(EventKind::Accepted, c); }
};

}  // namespace vlt::ui
