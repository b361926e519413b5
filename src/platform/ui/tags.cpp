/*
 * Keeps a sorted vector of ids without duplicates. Lookups, insertions and removals all find their
 * place by binary search, and adding a present id or removing an absent one changes nothing.
 */
#include "platform/ui/tags.h"

#include <algorithm>

namespace vlt::ui {

bool Tags::has(std::int64_t id) const { return std::binary_search(ids_.begin(), ids_.end(), id); }

bool Tags::toggle(std::int64_t id) {
  if (has(id)) {
    remove(id);
    return false;
  }
  add(id);
  return true;
}

void Tags::add(std::int64_t id) {
  auto at = std::lower_bound(ids_.begin(), ids_.end(), id);
  if (at == ids_.end() || *at != id) ids_.insert(at, id);
}

void Tags::remove(std::int64_t id) {
  auto at = std::lower_bound(ids_.begin(), ids_.end(), id);
  if (at != ids_.end() && *at == id) ids_.erase(at);
}

}  // namespace vlt::ui
