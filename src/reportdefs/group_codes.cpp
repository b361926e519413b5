/*
 * Cuts a comma-separated text into queue entries in one pass from left to right, working on views
 * so that the source text stays as it is.
 */
#include "reportdefs/group_codes.h"

#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/text.h"

namespace vltjc {

namespace {

std::string_view trimmed(std::string_view part) {
  const std::size_t first = part.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return part.substr(first, part.find_last_not_of(' ') - first + 1);
}

}  // namespace

void splitGroupCodes(std::string_view groups, vlt::Queue<GroupEntry>& queue) {
  queue.free();
  while (true) {
    const std::size_t comma = groups.find(',');
    const std::string_view part = trimmed(groups.substr(0, comma));
    if (!part.empty()) queue.append(GroupEntry{vlt::Text<3>(part)});
    // Tested after the append, so the part behind the last comma is still taken: "A01, B2" gives
    // A01, then B2.
    if (comma == std::string_view::npos) break;
    groups.remove_prefix(comma + 1);
  }
}

void SplitGroupCodes() { splitGroupCodes(vlt::tables::JCL.Groups.str(), reportRun().GROUPQ); }

}  // namespace vltjc
