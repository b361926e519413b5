/*
 * Decides whether a line's group code passes the definition's group limit. The limit copies its
 * patterns once when built, then tries them in turn against each group until one matches, and
 * include or exclude mode turns that result into keep or drop.
 */
#include "reports/detail/group_match.h"

#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"

namespace vltjc::detail_listing {

namespace {

// The text as a 3-character field holds it: cut or padded with blanks.
std::string asGroupField(std::string_view text) {
  std::string field(text.substr(0, 3));
  // Padding guarantees that positions 0 to 2 exist, so the rules can index them even for an empty
  // text.
  field.resize(3, ' ');
  return field;
}

char lastNonBlank(std::string_view text) {
  const std::size_t at = text.find_last_not_of(' ');
  return at == std::string_view::npos ? '\0' : text[at];
}

bool endsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

bool groupMatches(std::string_view pattern, std::string_view group) {
  const bool wild = pattern.find_first_of("*?") != std::string_view::npos;
  if (!wild) return vlt::clip(pattern) == vlt::clip(group);
  const std::string p = asGroupField(pattern);
  const std::string g = asGroupField(group);
  const std::string trimmedP = vlt::clip(p);
  if (trimmedP == "*" || p == "???") return true;
  // Trailing blanks are trimmed on both sides first, so "*5" matches "A5" although its padded form
  // ends in a blank.
  if (p[0] == '*') return endsWith(vlt::clip(g), std::string_view(trimmedP).substr(1));
  if (p[1] == '*') return p[0] == g[0] && lastNonBlank(p) == lastNonBlank(g);
  if (p[2] == '*') return p.compare(0, 2, g, 0, 2) == 0;
  if (p[0] == '?' && p[1] == '?') return p[2] == g[2];
  if (p[1] == '?' && p[2] == '?') return p[0] == g[0];
  if (p[0] == '?' && p[2] == '?') return p[1] == g[1];
  if (p[0] == '?') return p.compare(1, 2, g, 1, 2) == 0;
  if (p[1] == '?') return p[0] == g[0] && p[2] == g[2];
  return p.compare(0, 2, g, 0, 2) == 0;  // the third character is "?"
}

GroupLimit::GroupLimit(const vlt::tables::JCLimitsRecord& definition, const vlt::Queue<GroupEntry>& patterns)
    : active_(groupsSelected(definition) && !vlt::clip(definition.Groups.str()).empty()),
      exclude_(definition.CHANGEORDERDETAIL != 0) {
  for (const GroupEntry& entry : patterns) patterns_.push_back(entry.GroupCode.str());
}

bool GroupLimit::passes(std::string_view group) const {
  if (!active_) return true;
  if (!exclude_ && vlt::clip(group).empty()) return false;
  bool matched = false;
  for (const std::string& pattern : patterns_)
    if ((matched = groupMatches(pattern, group))) break;
  // Exclude mode inverts the match. With no patterns in the queue, an active limit therefore drops
  // every line in include mode and keeps every line in exclude mode.
  return matched != exclude_;
}

}  // namespace vltjc::detail_listing
