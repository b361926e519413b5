// What a person does to the window that waits for them.
//
// The driver turns each action (type into a field, press a button, pick a
// row...) into a UserInput and queues it for the waiting window; the window
// applies it on the user session's thread, where the controls and their
// variables live, and turns it into the events the procedure sees. `control`
// is a control id of that window (0: the focused control).
#pragma once

#include <string>
#include <vector>

#include "platform/ui/key.h"

namespace vlt::ui {

struct UserInput {
  enum class Action {
    Focus,     // move the focus to the control
    Type,      // type `text` into the control and leave it
    Complete,  // type `text` and take the first completion the auto-entry store offers
    Press,     // click a button, check, radio, tab, region or menu item
    Key,       // press `key` in the control
    Pick,      // pick entry `index` (1-based) of a list, sheet or drop list
    Activate,  // double-click row `index` of a list
    Click,     // mouse down on row `index`, column `column` of a list, with `key` (the button)
    Check,     // set a check box to `on`
    Close,     // the window's close box
    Drop,      // drop `text` (or the files `files`), dragged under the id `dropId`, on the control
    Resize,    // the window's frame dragged to `index` wide and `column` high
    Scroll,    // the wheel over a list: its rows move by `index` (up when negative)
  };

  Action action = Action::Press;
  int control = 0;
  std::string text;
  std::string dropId;
  std::vector<std::string> files;
  int index = 0;
  int column = 0;
  Key key;
  bool on = false;
  // Set once the focus has moved, so an input that first gave the control the
  // focus (and a Selected event) is not held up a second time.
  bool focusDone = false;
};

}  // namespace vlt::ui
