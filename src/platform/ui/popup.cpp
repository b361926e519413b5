#include "platform/ui/popup.h"

#include <string>
#include <vector>

#include "platform/ui/window.h"

namespace vlt::ui {

int popup(std::string_view items) {
  Window menu{""};
  menu.setKind("menu");
  std::vector<Button*> choices;
  std::size_t start = 0;
  for (bool more = true; more;) {
    std::size_t end = items.find('|', start);
    more = end != std::string_view::npos;
    std::string item(items.substr(start, more ? end - start : std::string_view::npos));
    start = end + 1;
    if (item == "-") continue;
    const bool dimmed = !item.empty() && item[0] == '~';
    if (dimmed) item.erase(0, 1);
    Button& choice = menu.button(item);
    choice.disable(dimmed);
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
