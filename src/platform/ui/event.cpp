/*
 * Gives an event kind its enumerator's spelling as a view of a literal, so the caller may keep it.
 */
#include "platform/ui/event.h"

namespace vlt::ui {

std::string_view eventName(EventKind kind) {
  switch (kind) {
    case EventKind::OpenWindow: return "OpenWindow";
    case EventKind::CloseWindow: return "CloseWindow";
    case EventKind::Accepted: return "Accepted";
    case EventKind::Selected: return "Selected";
    case EventKind::NewSelection: return "NewSelection";
    case EventKind::AlertKey: return "AlertKey";
    case EventKind::Timer: return "Timer";
    case EventKind::Drop: return "Drop";
    case EventKind::Sized: return "Sized";
    case EventKind::MouseDown: return "MouseDown";
    case EventKind::Scrolled: return "Scrolled";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "?";
}

}  // namespace vlt::ui
