/*
 * Answers the yes-or-no questions that decide what a worksheet prints. The constructor copies the
 * definition and settles both ranges once, and the tests then only read that state. pastLastJob
 * relies on the caller walking jobs in ascending ID order, because takesJob does not look at the
 * job range itself.
 */
#include "fieldreports/worksheet_selection.h"

#include <initializer_list>

#include "platform/runtime/text.h"
#include "reportdefs/manager_restriction.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

// A position past the end counts as a boundary, so a code that closes the text still matches.
bool boundsGroup(std::string_view text, std::size_t at) {
  return at >= text.size() || text[at] == ' ' || text[at] == ',';
}

}  // namespace

bool groupNamed(std::string_view groups, std::string_view groupCode) {
  const std::string code = vlt::clip(groupCode);
  // Without this, a blank code would be found at position 0 of an empty groups text.
  if (code.empty()) return false;
  if (code.size() >= 3) return groups.find(code) != std::string_view::npos;
  // The search moves on by one character after a rejected hit. With "AB,B" and code "B", the hit
  // at 1 fails because "A" precedes it, and the hit at 3 matches.
  for (std::size_t at = groups.find(code); at != std::string_view::npos; at = groups.find(code, at + 1))
    if ((at == 0 || boundsGroup(groups, at - 1)) && boundsGroup(groups, at + code.size())) return true;
  return false;
}

WorksheetSelection::WorksheetSelection(const JCLimitsRecord& definition, std::int32_t forcedManager)
    : definition_(definition),
      forcedManager_(forcedManager),
      ranges_(definition.SELECTEDJOBS == 1),
      jobs_(jobRange(definition)),
      codes_(costCodeRange(definition)) {
  // Cleared so that firstJob() is blank and the walk starts at the first job.
  if (!ranges_) jobs_ = {};
  // Bounds typed the wrong way round still make a range.
  if (codes_.to && !codes_.from.empty() && vlt::compareText(codes_.from, *codes_.to) > 0)
    codes_ = {vlt::clip(*codes_.to), codes_.from};
}

bool WorksheetSelection::pastLastJob(std::string_view jobId) const {
  return ranges_ && jobs_.to && vlt::compareText(jobId, *jobs_.to) > 0;
}

vlt::Result<bool> WorksheetSelection::takesJob(const JCHeaderRecord& job) const {
  for (const std::int64_t employee : {std::int64_t{forcedManager_}, std::int64_t{definition_.ManagerID},
                                      std::int64_t{definition_.SuperintendentID}}) {
    if (employee == 0) continue;
    // Each given employee must manage the job, and a failed read comes back as an error, not as a
    // refusal.
    const vlt::Result<bool> manages = managesJob(employee, job.JobID.str());
    if (!manages) return manages.error();
    if (!manages.value()) return false;
  }
  const std::string category = vlt::clip(JobCategory(definition_).str());
  if (!category.empty() && category != vlt::clip(job.Category.str())) return false;
  const std::string activity = vlt::clip(definition_.ACTIVITYSTATUS.str());
  if (activity == "A" && job.Active == 0) return false;
  if (activity == "I" && job.Active == 1) return false;
  return true;
}

bool WorksheetSelection::takesLine(const JCCostRecord& line) const {
  if (definition_.SELECTEDGROUPS.str() == "1" && !groupNamed(definition_.Groups.str(), line.GroupCode.str()))
    return false;
  if (ranges_ && !codes_.contains(line.CostCode.str())) return false;
  const std::string type = vlt::clip(line.CostType.str());
  // A blank or unknown cost type ends at 0, so its line is refused.
  const std::uint8_t included = type == "L"   ? definition_.TYPEL
                                : type == "M" ? definition_.TYPEM
                                : type == "S" ? definition_.TYPES
                                : type == "E" ? definition_.TYPEE
                                : type == "G" ? definition_.TYPEG
                                : type == "B" ? definition_.TYPEB
                                              : std::uint8_t{0};
  if (included == 0) return false;
  // With SKIP at 1, a line at 99.9 percent prints and one at 100 does not.
  return definition_.SKIP != 1 || line.PercentComplete < 100.0;
}

}  // namespace vltjc
