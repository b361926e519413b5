/*
 * Gives a definition its starting values, reads two of its selections and walks the list rows it
 * owns in LIMLIST.
 */
#include "reportdefs/analysis_definition.h"

namespace vltjc {

using vlt::tables::JCLimitsRecord;

// Clears nothing itself: fields not named here, such as a job range, keep their values unless the
// caller clears the record first.
void setAnalysisDefaults(JCLimitsRecord& definition, std::string_view userId) {
  definition.TYPEL = definition.TYPEM = definition.TYPES = 1;
  definition.TYPEE = definition.TYPEG = definition.TYPEB = 1;
  definition.REPORT = kAnalysisReport;
  definition.KindFlag = 'A';
  definition.PRINTORDER = 'N';
  definition.ANALYSISTYPE = 'A';
  definition.DETAILSUMMARY = "D";
  definition.SKIP = 1;
  definition.USERID = userId;
  definition.BarColor = kDefaultBarColor;
}

JCLimitsRecord newAnalysisDefinition(std::string_view userId) {
  JCLimitsRecord definition{};
  setAnalysisDefaults(definition, userId);
  return definition;
}

bool groupsSelected(const JCLimitsRecord& definition) { return definition.SELECTEDGROUPS == "1"; }

bool limitsDepartment(const JCLimitsRecord& definition) {
  return !definition.NAMEFROM.empty() && definition.NAMEFROM != "All";
}

void forEachListRow(std::uint32_t limitId, std::string_view type,
                    const std::function<void(const vlt::tables::LIMLISTRecord&)>& each) {
  using namespace vlt::tables;
  if (LIMLIST.ensureOpen() != 0) return;
  const auto owner = static_cast<std::int32_t>(limitId);
  LIMLIST.clear();
  LL.TableName = kLimitsOwner;
  LL.LimitID = owner;
  LL.LimitType = type;
  if (LIMLIST.setFrom(LIMLISTFile::KEYLIMIT) != 0) return;
  // The key keeps a definition's rows together, by type, so the first row that differs ends the
  // walk. `each` must not move LIMLIST, because next() goes on from its current position.
  while (LIMLIST.next() == 0) {
    if (LL.TableName != kLimitsOwner || LL.LimitID != owner) break;
    if (!type.empty() && LL.LimitType != type) break;
    each(LL);
  }
}

}  // namespace vltjc
