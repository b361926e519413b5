/*
 * Shows a menu as a window of buttons and returns the 1-based position of the one picked, or 0
 * when it closes without a pick.
 */
#include "platform/ui/popup.h"

#include <string>
#include <vector>

#include "platform/ui/bar_list.h"
#include "platform/ui/window.h"

namespace vlt::ui {

int popup(std::string_view items, std::initializer_list<std::string_view> icons) {
  Window menu{""};
  menu.setKind("menu");
  std::vector<Button*> choices;
  for (std::string_view listed : barItems(items)) {
    // Separators get neither a button nor a number, while dimmed items keep theirs: in "A|-|~B|C",
    // C answers 3 and takes the third icon.
    if (listed == "-") continue;
    std::string item(listed);
    const bool dimmed = !item.empty() && item[0] == '~';
    if (dimmed) item.erase(0, 1);
    Button& choice = menu.button(item);
    choice.disable(dimmed);
    if (choices.size() < icons.size()) choice.setIcon(std::string(*(icons.begin() + choices.size())));
    choices.push_back(&choice);
  }
  int picked = 0;
  while (auto event = menu.accept()) {
    if (!event->is(EventKind::Accepted)) continue;
    for (std::size_t i = 0; i < choices.size(); ++i) {
      if (event->control == choices[i]) {
        picked = static_cast<int>(i) + 1;
        menu.close();
      }
    }
  }
  return picked;
}

}  // namespace vlt::ui
