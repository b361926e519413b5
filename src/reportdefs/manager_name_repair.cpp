#include "reportdefs/manager_name_repair.h"

#include <map>
#include <string>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "platform/data/tables/pr.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "reportdefs/analysis_definition.h"
#include "reports/analysis/analysis_batch.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

using EmployeeNumbersByName = std::map<std::string, std::int32_t>;

// Every employee's number by full name; the last of equal names wins.
vlt::Result<EmployeeNumbersByName> employeeNumbersByName() {
  if (PREmp.ensureOpen() != 0) return unreadableTable("PREmp");
  EmployeeNumbersByName byName;
  PREmp.clear();
  if (PREmp.setFileOrder() != 0) return unreadableTable("PREmp");
  int code = 0;
  while ((code = PREmp.next()) == 0) byName[vlt::clip(PRE.FULLNAME.str())] = PRE.EMPLOYEEID;
  if (code != vlt::err::RecordNotAvailable) return unreadableTable("PREmp");
  return byName;
}

bool managerNameNeedsRepair(const vlt::Text<30>& name, std::int32_t id) { return id == 0 && name != "All"; }

// True when it changed the pair.
bool repairManagerPair(vlt::Text<30>& name, std::int32_t& id, const EmployeeNumbersByName& byName) {
  if (!managerNameNeedsRepair(name, id)) return false;
  const auto found = byName.find(vlt::clip(name.str()));
  if (found != byName.end())
    id = found->second;
  else
    name = "All";
  return true;
}

}  // namespace

vlt::Result<int> repairAnalysisManagerNames() {
  if (JCLimits.ensureOpen() != 0) return unreadableTable("JCLimits");
  std::vector<std::int64_t> rows;
  JCLimits.clear();
  if (JCLimits.setFileOrder() != 0) return unreadableTable("JCLimits");
  int code = 0;
  while ((code = JCLimits.next()) == 0)
    if (JCL.REPORT == kAnalysisReport &&
        (managerNameNeedsRepair(JCL.ManagerName, JCL.ManagerID) || managerNameNeedsRepair(JCL.SuperintendentName, JCL.SuperintendentID)))
      rows.push_back(JCLimits.position());
  if (code != vlt::err::RecordNotAvailable) return unreadableTable("JCLimits");
  if (rows.empty()) return 0;

  const vlt::Result<EmployeeNumbersByName> byName = employeeNumbersByName();
  if (!byName) return byName.error();
  int rewritten = 0;
  for (const std::int64_t row : rows) {
    if (const int got = JCLimits.reget(row); got != 0) {
      if (got == vlt::err::RecordNotFound) continue;  // deleted meanwhile: nothing to mend
      return unreadableTable("JCLimits");
    }
    bool changed = repairManagerPair(JCL.ManagerName, JCL.ManagerID, *byName);
    changed = repairManagerPair(JCL.SuperintendentName, JCL.SuperintendentID, *byName) || changed;
    if (!changed) continue;
    if (JCLimits.update() != 0) return vlt::fail(vlt::errorText() + " Updating JCLimits");
    ++rewritten;
  }
  return rewritten;
}

}  // namespace vltjc
