// The shared window pieces of the saved-definition forms (see
// definition_window.h).
#include "reportdefs/definition_window.h"

#include <utility>
#include <vector>

#include "frame/frame.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/result.h"
#include "platform/ui/key.h"
#include "platform/ui/message.h"
#include "reportdefs/saved_definition_actions.h"

namespace vltjc {

using namespace vlt::tables;
namespace ui = vlt::ui;

namespace {

// Both ownersAndAccess overloads end here, because they differ only in the record type they pass
// to definitionAccess. The access result is computed before the user list is filled, so an error
// in it is shown after the drop already has its choices.
DefinitionAccess ownersAndAccessFrom(ui::DropList& owner, const vlt::Result<DefinitionAccess>& access,
                                     std::string_view caption) {
  std::vector<ui::Choice> users;
  // The walk loads each user through the shared USR record, so a caller must not count on USR
  // keeping its row across this call. If the file order cannot be set, the drop gets an empty list
  // and no message is shown.
  if (USERFILE.setFileOrder() == 0)
    while (USERFILE.next() == 0) users.emplace_back(USR.USERID.str());
  owner.setChoices(std::move(users));
  if (!access) ui::Message(access.error().message, caption, ui::Icon::Exclamation);
  return access ? access.value() : DefinitionAccess{false, true};
}

}  // namespace

// setup is taken by value and emptied member by member, so nothing may read one of its strings
// after it has been moved on.
void setUpDefinitionWindow(ui::FormWindow& form, DefinitionWindow setup) {
  form.setProcedure(std::move(setup.procedure));
  form.setIcon(privateLabelIcon(std::move(setup.icon)));
  form.help(std::move(setup.help));
  form.primeFields = std::move(setup.prime);
  // The caption moves into the closure because the delete runs long after setup is gone.
  // JCL.LimitID is read when the delete happens, not here, so JCL must hold the definition being
  // deleted at that moment.
  form.deleteWith([caption = std::move(setup.caption)] {
    const vlt::Result<void> deleted = deleteDefinition(JCL.LimitID);
    if (!deleted) ui::Message(deleted.error().message, caption, ui::Icon::Exclamation);
    return deleted.ok();
  });
}

DefinitionHead addDefinitionHead(ui::ControlHost& host) {
  DefinitionHead head;
  host.prompt("Report Title");
  head.title = &host.entry(JCL.ReportTitle, "@s40").setUse("?JCL:ReportTitle");
  host.prompt("User");
  head.owner = &host.dropList(JCL.USERID).setUse("?JCL:USERID");
  head.lock = &host.check("Lock", JCL.LOCKED).setUse("?JCL:LOCKED");
  return head;
}

ui::Button& addLoadDefaults(ui::ControlHost& host) { return host.button("Load Defaults").setUse("?LoadDefaults"); }

DefinitionButtons addDefinitionButtons(ui::FormWindow& form, ui::Button* loadDefaults) {
  DefinitionButtons buttons;
  buttons.loadDefaults = loadDefaults != nullptr ? loadDefaults : &addLoadDefaults(form);
  buttons.savePrint = &form.button("Save and &Print").setUse("?SaveAndPrint");
  buttons.ok = &form.button("&OK").setUse("?OK");
  buttons.ok->setDefault();
  form.button("&Cancel").setUse("?Cancel");
  buttons.help = &form.button("&Help").setUse("?Help");
  form.okButton(*buttons.ok);
  return buttons;
}

DefinitionAccess ownersAndAccess(ui::DropList& owner, const JCLimitsRecord& definition, std::string_view caption,
                                 std::string_view user) {
  return ownersAndAccessFrom(owner, definitionAccess(definition, user), caption);
}

DefinitionAccess ownersAndAccess(ui::DropList& owner, const APLimitsRecord& definition, std::string_view caption,
                                 std::string_view user) {
  return ownersAndAccessFrom(owner, definitionAccess(definition, user), caption);
}

// A view that nobody else has locked disables the options, owner and lock but leaves the title
// enabled. Each control is given an explicit true or false, so calling this again after the access
// changes also enables controls. Only head.title may be null; owner and lock are used unchecked.
void applyDefinitionAccess(const DefinitionAccess& access, bool view, const DefinitionHead& head,
                           const std::vector<ui::Control*>& locked) {
  const bool shut = access.lockedByOther || view;
  for (ui::Control* control : locked) control->disable(shut);
  if (head.title != nullptr) head.title->disable(access.lockedByOther);
  head.owner->disable(shut || !access.mayChangeOwnership());
  head.lock->disable(shut || !access.mayChangeOwnership());
}

// False leaves the event for the form's other handling. True is returned whether or not the save
// succeeded, and after a successful save this function does not close the window itself.
bool takeDefinitionOk(ui::FormWindow& form, const ui::Event& event, const ui::Button& ok,
                      const std::function<bool()>& save) {
  if (!event.is(ui::EventKind::Accepted) || event.control != &ok || form.acceptingAll()) return false;
  if (!save()) {
    form.refuse();
    form.close();
  }
  return true;
}

bool takeDefinitionWindowEvent(ui::FormWindow& form, const ui::Event& event, const std::function<void()>& opened) {
  if (event.is(ui::EventKind::OpenWindow)) {
    opened();
    return true;
  }
  if (event.is(ui::EventKind::AlertKey) && event.key == ui::keys::MouseRight) {
    (void)EditContextMenu(form);
    return true;
  }
  return false;
}

}  // namespace vltjc
