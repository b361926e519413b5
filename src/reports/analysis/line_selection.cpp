/*
 * Decides whether an analysis prints a given budget line. The constructor copies the definition
 * and turns a cost-code list and the run's groups into lookup sets; selects() then requires every
 * test to pass, so their order changes no answer. Both sides of a set lookup go through vlt::clip,
 * which has to stay so for codes to match.
 */
#include "reports/analysis/line_selection.h"

#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"

namespace vltjc {

using namespace vlt::tables;

LineSelection::LineSelection(const JCLimitsRecord& definition, const vlt::Queue<GroupEntry>& groups, LineTests tests)
    : definition_(definition), codes_(costCodeRange(definition)), limitsCostToDate_(tests.costToDate) {
  for (const GroupEntry& group : groups) groups_.insert(vlt::clip(group.GroupCode.str()));
  limitsGroups_ = tests.groups && groupsSelected(definition) && !definition.Groups.empty();
  // Only a list selection reads rows. When the list has none, codeList_ stays empty and byCostCode
  // rejects every line.
  if (costCodeSelection(definition) != kSelectList) return;
  forEachListRow(definition.LimitID, list_type::CostCodes,
                 [this](const LIMLISTRecord& row) { codeList_.insert(vlt::clip(row.StringValue.str())); });
}

bool LineSelection::selects(const JCCostRecord& line) const {
  if (!byCostCode(line) || !byGroup(line)) return false;
  if (excludeInactiveCostCodes(definition_) == 1 && line.Inactive == 1) return false;
  const vlt::Decimal& exception = costToDateExceeds(definition_);
  // An exception of 0 turns the test off. With 500.00, a line at 500.00 is left out and one at
  // 500.01 passes.
  if (limitsCostToDate_ && !exception.isZero() && line.CostToDate.value() <= exception) return false;
  return byCostType(line);
}

bool LineSelection::byCostCode(const JCCostRecord& line) const {
  switch (costCodeSelection(definition_)) {
    case kSelectRange: return codes_.contains(line.CostCode);
    case kSelectList: return codeList_.count(vlt::clip(line.CostCode.str())) != 0;
    default: return true;
  }
}

bool LineSelection::byGroup(const JCCostRecord& line) const {
  if (!limitsGroups_) return true;
  const bool listed = groups_.count(vlt::clip(line.GroupCode.str())) != 0;
  return excludeGroups(definition_) == 0 ? listed : !listed;
}

bool LineSelection::byCostType(const JCCostRecord& line) const {
  const std::string& type = line.CostType.str();
  // An empty or longer type passes whatever the definition includes; the check also keeps type[0]
  // from being read on an empty string.
  if (type.size() != 1) return true;
  switch (type[0]) {
    case 'L': return definition_.TYPEL != 0;
    case 'M': return definition_.TYPEM != 0;
    case 'S': return definition_.TYPES != 0;
    case 'E': return definition_.TYPEE != 0;
    case 'G': return definition_.TYPEG != 0;
    case 'B': return definition_.TYPEB != 0;
    default: return true;
  }
}

}  // namespace vltjc
