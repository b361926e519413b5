// The window pieces every form of a saved report definition shares, whether
// it stands on LimitsFormBase or runs its own loop: the window's set-up, the
// "Report Title", "User" and "Lock" head, the owner drop with the user's
// access (definition_form.h), what that access disables, and the events
// every such form takes first.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/tables/ap.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/ui/controls.h"
#include "platform/ui/event.h"
#include "platform/ui/form.h"
#include "reportdefs/definition_form.h"

namespace vltjc {

struct DefinitionWindow {
  std::string procedure;
  std::string help;             // the window's help topic
  std::string caption;          // the title of a failed delete's message
  std::function<void()> prime;  // a new definition's defaults
  std::string icon = "jc.ico";  // outside the Pellmont edition
};

// Procedure, icon, help topic and the new record's defaults; a delete takes
// the definition with all that belongs to it (JCL), a failure told under the
// caption.
void setUpDefinitionWindow(vlt::ui::FormWindow& form, DefinitionWindow setup);

// "Report Title" (JCL:ReportTitle), "User" (JCL:USERID) and "Lock".
struct DefinitionHead {
  vlt::ui::Entry* title = nullptr;
  vlt::ui::DropList* owner = nullptr;
  vlt::ui::Check* lock = nullptr;
};
DefinitionHead addDefinitionHead(vlt::ui::ControlHost& host);

// "Load Defaults", "Save and &Print", "&OK" (the default and the form's OK
// button), "&Cancel" and "&Help". A form that shows "Load Defaults" beside
// its head (addLoadDefaults) hands that button in and gets the others.
struct DefinitionButtons {
  vlt::ui::Button* loadDefaults = nullptr;
  vlt::ui::Button* savePrint = nullptr;
  vlt::ui::Button* ok = nullptr;
  vlt::ui::Button* help = nullptr;
};
vlt::ui::Button& addLoadDefaults(vlt::ui::ControlHost& host);
DefinitionButtons addDefinitionButtons(vlt::ui::FormWindow& form, vlt::ui::Button* loadDefaults = nullptr);

// The suite's users into the owner drop, and the user's access to the
// definition; access that cannot be read is told under `caption` and taken
// as none: look, print, change nothing.
DefinitionAccess ownersAndAccess(vlt::ui::DropList& owner, const vlt::tables::JCLimitsRecord& definition,
                                 std::string_view caption, std::string_view user);
DefinitionAccess ownersAndAccess(vlt::ui::DropList& owner, const vlt::tables::APLimitsRecord& definition,
                                 std::string_view caption, std::string_view user);

// A view, or a definition locked by another user: `locked` (the option groups,
// "Load Defaults") disabled, and owner and lock for anyone but the owner. The
// title (when the head has one) is disabled only for another user's lock.
void applyDefinitionAccess(const DefinitionAccess& access, bool view, const DefinitionHead& head,
                           const std::vector<vlt::ui::Control*>& locked);

// OK pressed (not while the window accepts every field): `save` says whether
// the definition is saved; when not, the window refuses the save and closes.
// True when the event was OK.
bool takeDefinitionOk(vlt::ui::FormWindow& form, const vlt::ui::Event& event, const vlt::ui::Button& ok,
                      const std::function<bool()>& save);

// The window opening (`opened`) and a right click (the edit menu): true when
// the event was one of them.
bool takeDefinitionWindowEvent(vlt::ui::FormWindow& form, const vlt::ui::Event& event,
                               const std::function<void()>& opened);

}  // namespace vltjc
