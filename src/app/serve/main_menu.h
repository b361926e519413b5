// The module's main menu as `vltjc serve` opens it for each browser: the
// suite's menu for this module.
//
// Every top-level window of the module is one row of menuEntries(): its
// group ("Jobs", "Reports", "Designed Forms"), its caption and the procedure
// it opens. "Job Cost" draws the rows as buttons in one group box per group,
// each button used as "?" and the procedure's name. A row that changes the
// books needs the right to change jobs: for a user without it the button is
// disabled, as the suite's menu shows it. A designed form's button opens
// the chooser of that form's layouts (designed_forms.h) to print or design
// one. Each entry opens as after a fresh start: the values one window hands
// the next (the job in JobField and its like, the computed schedule) are
// cleared first, so no entry opens as called for an earlier window's job.
// Closing the menu ends the browser's session.
#pragma once

#include <string_view>
#include <vector>

namespace vltjc::serve {

enum class MenuRight { Anyone, ChangeJobs };

struct MenuEntry {
  std::string_view group;
  std::string_view caption;
  std::string_view procedure;
  void (*open)();
  MenuRight right = MenuRight::Anyone;
  // A designed form: the button opens the chooser of its layouts.
  bool designedForm = false;
};

const std::vector<MenuEntry>& menuEntries();

void MainMenu();

}  // namespace vltjc::serve
