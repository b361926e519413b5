// The "Project Manager" and "Superintendent" drop lists of the definition
// forms: "All" (number 0) first, then every active employee flagged for the
// role, in employee-table order, by full name cut to 30 characters.
// Choosing a row stores its name and number in the definition at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "platform/ui/controls.h"

namespace vltjc {

struct ManagerChoice {
  std::string name;
  std::int32_t id = 0;
};

struct ManagerChoices {
  std::vector<ManagerChoice> managers;
  std::vector<ManagerChoice> superintendents;
};

// An employee table that cannot be read gives "All" alone.
ManagerChoices managerChoices();

// A stored employee who is no longer listed (gone, inactive, no longer
// flagged) gets a row of its own, so the definition keeps its limit until the
// user chooses another row.
void keepStoredManager(std::vector<ManagerChoice>& choices, std::int32_t id, std::string_view name);

std::vector<vlt::ui::Choice> managerDropChoices(const std::vector<ManagerChoice>& choices);

// The two drops filled for the definition's manager and superintendent (a
// blank one becomes "All"), each stored one kept; the choices they show.
ManagerChoices showManagerChoices(vlt::tables::JCLimitsRecord& definition, vlt::ui::DropList& manager,
                                  vlt::ui::DropList& superintendent);

// The row chosen in `list` (1-based) into `name` and `id`; nothing for no row.
template <class Name, class Id>
void chooseManager(const vlt::ui::DropList& list, const std::vector<ManagerChoice>& choices, Name& name, Id& id) {
  const int chosen = list.selection();
  if (chosen < 1 || chosen > static_cast<int>(choices.size())) return;
  const ManagerChoice& choice = choices[static_cast<std::size_t>(chosen - 1)];
  name = choice.name;
  id = choice.id;
}

// When `control` is one of the two drops (either may be absent), its chosen
// row into the definition; true then.
bool chooseManagerOf(const vlt::ui::Control* control, const vlt::ui::DropList* manager,
                     const vlt::ui::DropList* superintendent, const ManagerChoices& choices,
                     vlt::tables::JCLimitsRecord& definition);

}  // namespace vltjc
