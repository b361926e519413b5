/*
 * Builds the rows of the two drops from the employee table and turns a picked row back into a name
 * and number. showManagerChoices fills both drops and returns the lists behind them;
 * chooseManagerOf needs those same lists when a control changes. A drop reports only a row
 * position, so a list must keep the order it was shown in, or a pick stores another employee.
 */
#include "reportdefs/manager_choices.h"

#include <algorithm>

#include "platform/data/tables/pr.h"
#include "platform/runtime/text.h"

namespace vltjc {

using namespace vlt::tables;

ManagerChoices managerChoices() {
  ManagerChoices choices;
  choices.managers = choices.superintendents = {ManagerChoice{"All", 0}};
  if (PREmp.setFileOrder() != 0) return choices;
  while (PREmp.next() == 0) {
    if (PRE.STATUS == 0) continue;
    const ManagerChoice choice{vlt::cut(vlt::clip(PRE.FULLNAME.str()), 30), static_cast<std::int32_t>(PRE.EMPLOYEEID)};
    // The flags are tested separately, so an employee with both appears in both lists.
    if (PRE.PROJECTMANAGER != 0) choices.managers.push_back(choice);
    if (PRE.SUPERINTENDENT != 0) choices.superintendents.push_back(choice);
  }
  return choices;
}

void keepStoredManager(std::vector<ManagerChoice>& choices, std::int32_t id, std::string_view name) {
  if (id == 0) return;
  // Compares numbers alone, so a listed employee whose stored name differs gets no second row.
  if (std::any_of(choices.begin(), choices.end(), [id](const ManagerChoice& c) { return c.id == id; })) return;
  choices.push_back(ManagerChoice{vlt::clip(std::string(name)), id});
}

std::vector<vlt::ui::Choice> managerDropChoices(const std::vector<ManagerChoice>& choices) {
  std::vector<vlt::ui::Choice> shown;
  for (const ManagerChoice& choice : choices) shown.emplace_back(choice.name);
  return shown;
}

ManagerChoices showManagerChoices(JCLimitsRecord& definition, vlt::ui::DropList& manager,
                                  vlt::ui::DropList& superintendent) {
  if (vlt::clip(definition.ManagerName.str()).empty()) definition.ManagerName = "All";
  if (vlt::clip(definition.SuperintendentName.str()).empty()) definition.SuperintendentName = "All";
  ManagerChoices choices = managerChoices();
  keepStoredManager(choices.managers, definition.ManagerID, definition.ManagerName.str());
  keepStoredManager(choices.superintendents, definition.SuperintendentID, definition.SuperintendentName.str());
  manager.setChoices(managerDropChoices(choices.managers));
  superintendent.setChoices(managerDropChoices(choices.superintendents));
  return choices;
}

bool chooseManagerOf(const vlt::ui::Control* control, const vlt::ui::DropList* manager,
                     const vlt::ui::DropList* superintendent, const ManagerChoices& choices,
                     JCLimitsRecord& definition) {
  // An absent drop is null too, so a null control would match it and the null drop would be
  // dereferenced.
  if (control == nullptr) return false;
  if (control == manager) {
    chooseManager(*manager, choices.managers, definition.ManagerName, definition.ManagerID);
    // True says the control was one of the drops; with no row selected the definition is
    // unchanged.
    return true;
  }
  if (control == superintendent) {
    chooseManager(*superintendent, choices.superintendents, definition.SuperintendentName, definition.SuperintendentID);
    return true;
  }
  return false;
}

}  // namespace vltjc
