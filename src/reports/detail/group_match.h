// The group-code limit of a detail listing, one matcher for every gatherer.
//
// A definition that limits by groups ("Select Groups" and a non-blank
// JCL.Groups) holds codes and patterns in QGroupCode (splitGroupCodes). A
// code without "*" or "?" matches its own group exactly (case and all); a
// pattern matches by the first of these rules that applies, pattern P and
// group G both taken as 3 characters:
//   1. "*" and 2. "???" match every group;
//   3. "*x.." : G's trimmed text ends with P's trimmed text after the "*";
//   4. "x*.." : first characters equal and last non-blank characters equal
//               ("A*" therefore matches only groups that end in "*");
//   5. "xy*"  : the first two characters equal;
//   6. "??x"  : the third characters equal;
//   7. "x??"  : the first characters equal;
//   8. "?x?"  : the second characters equal;
//   9. "?xy"  : characters 2 and 3 equal ("?5" matches two-character groups
//               ending in 5);
//  10. "x?y"  : the first and third characters equal;
//  11. "xy?"  : the first two characters equal.
// Include mode (JCL.CHANGEORDERDETAIL 0) keeps matching lines and drops a
// line without a group at once; exclude mode drops matching lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/queue.h"
#include "reportdefs/report_run.h"

namespace vltjc::detail_listing {

// Whether one code or pattern of QGroupCode matches a line's group.
bool groupMatches(std::string_view pattern, std::string_view group);

class GroupLimit {
 public:
  GroupLimit(const vlt::tables::JCLimitsRecord& definition, const vlt::Queue<GroupEntry>& patterns);

  bool limits() const { return active_; }
  bool passes(std::string_view group) const;

 private:
  bool active_ = false;
  bool exclude_ = false;
  std::vector<std::string> patterns_;
};

}  // namespace vltjc::detail_listing
