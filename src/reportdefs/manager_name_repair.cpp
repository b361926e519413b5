/*
 * Completes a limit stored as a name alone, either with the employee's number or by making it
 * "All". mendManagerNames tests both pairs before it reads the employee table, so a definition
 * that needs nothing costs no read. The name map is finished before either pair is touched, which
 * is why a failed read leaves the record as it was.
 */
#include "reportdefs/manager_name_repair.h"

#include <map>
#include <string>

#include "platform/data/tables/pr.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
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
  // Only the end of the table counts as success: with a partial map, names not yet read would be
  // turned into "All".
  if (code != vlt::err::RecordNotAvailable) return unreadableTable("PREmp");
  return byName;
}

// A blank name limits nothing, as "All" does: the forms show it as "All".
bool keptByNameAlone(const vlt::Text<30>& name, std::int32_t id) {
  return id == 0 && name != "All" && !vlt::clip(name.str()).empty();
}

void mendPair(vlt::Text<30>& name, std::int32_t& id, const EmployeeNumbersByName& byName) {
  // Tested again for each pair, since the caller goes on when just one of the two needs mending.
  if (!keptByNameAlone(name, id)) return;
  const auto found = byName.find(vlt::clip(name.str()));
  if (found != byName.end())
    id = found->second;
  else
    name = "All";
}

}  // namespace

vlt::Result<bool> mendManagerNames(JCLimitsRecord& definition) {
  if (!keptByNameAlone(definition.ManagerName, definition.ManagerID) &&
      !keptByNameAlone(definition.SuperintendentName, definition.SuperintendentID))
    return false;
  const vlt::Result<EmployeeNumbersByName> byName = employeeNumbersByName();
  if (!byName) return byName.error();
  mendPair(definition.ManagerName, definition.ManagerID, *byName);
  mendPair(definition.SuperintendentName, definition.SuperintendentID, *byName);
  return true;
}

}  // namespace vltjc
