// Tags: the records a person tagged in a list, by record id.
//
// The ids stay in ascending order (each tag goes to its sorted place), so an
// action over the tagged records can walk them from the last to the first.
// A list's tag helper (browse.h) toggles them; the procedure that acts on the
// tags reads them here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vlt::ui {

class Tags {
 public:
  bool has(std::int64_t id) const;
  // Tags an untagged id and untags a tagged one; true when it is tagged now.
  bool toggle(std::int64_t id);
  void add(std::int64_t id);
  void remove(std::int64_t id);
  void clear() { ids_.clear(); }
  std::size_t count() const { return ids_.size(); }
  const std::vector<std::int64_t>& ids() const { return ids_; }

 private:
  std::vector<std::int64_t> ids_;
};

}  // namespace vlt::ui
