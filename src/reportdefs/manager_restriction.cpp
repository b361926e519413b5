/*
 * Finds a user, the employee tied to that user and the jobs that employee manages, by key reads
 * and scans of USERFILE, PREmp and JCManager. fetchUser and fetchEmployee leave their row in the
 * table's buffer, and the callers take the fields from USR and PRE afterwards, so no other read of
 * that table may come in between. "Not found" is an ordinary answer here, while other failure
 * codes become an error naming the table.
 */
#include "reportdefs/manager_restriction.h"

#include <set>

#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/data/view.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"

namespace vltjc {

namespace {

using namespace vlt::tables;

// 0 found, 35 not found, any other code an error of the table.
int fetchUser(std::string_view userId) {
  if (const int code = USERFILE.ensureOpen()) return code;
  USERFILE.clear();
  // A longer ID would be cut to another user's.
  if (vlt::characterCount(userId) > decltype(USERFILERecord::USERID)::width) return vlt::err::RecordNotFound;
  USR.USERID = userId;
  return USERFILE.fetch(USERFILEFile::KEYUSERID);
}

// Positions count from 1, as in the option rule.
bool optionIs(int position, std::string_view value) { return vlt::sub(USR.Options.padded(), position, 1) == value; }

}  // namespace

int fetchEmployee(std::uint32_t employee) {
  if (const int code = PREmp.ensureOpen()) return code;
  PREmp.clear();
  // Must come before the cast to 16 bits: 65537 would become 1 and fetch another employee.
  if (employee > 0xFFFF) return vlt::err::RecordNotFound;  // no such employee number
  PRE.EMPLOYEEID = static_cast<std::uint16_t>(employee);
  return PREmp.fetch(PREmpFile::KEYEMPLOYEEID);
}

vlt::Result<ManagerRestriction> decideManagerRestriction(std::string_view userId) {
  ManagerRestriction restriction;
  const int user = fetchUser(userId);
  if (user == vlt::err::RecordNotFound) return restriction;
  if (user != 0) return vlt::fail("USERFILE");
  // Only "0" restricts; a blank or any other character leaves the run unrestricted.
  if (USR.EmployeeID == 0 || !optionIs(12, "0")) return restriction;

  const int employee = fetchEmployee(USR.EmployeeID);
  if (employee == vlt::err::RecordNotFound) return restriction;
  if (employee != 0) return vlt::fail("PREmp");
  if (PRE.PROJECTMANAGER == 0 && PRE.SUPERINTENDENT == 0) return restriction;

  // Setting the number is what makes restricted() true, so it waits until every check has passed.
  restriction.employee = PRE.EMPLOYEEID;
  restriction.employeeName = vlt::clip(PRE.FULLNAME.str());
  // Still the row fetchUser read: fetchEmployee uses only the PREmp buffer.
  restriction.notice = optionIs(13, "1");
  return restriction;
}

vlt::Result<bool> isCompanyUser(std::string_view userId) {
  const int code = fetchUser(userId);
  if (code != 0 && code != vlt::err::RecordNotFound) return vlt::fail("USERFILE");
  return code == 0;
}

vlt::Result<std::optional<std::string>> companyUserId(std::string_view given) {
  // A hit by key saves the scan of the whole file below.
  const int exact = fetchUser(given);
  if (exact == 0) return std::optional<std::string>(vlt::clip(USR.USERID.str()));
  if (exact != vlt::err::RecordNotFound) return vlt::fail("USERFILE");
  // An ID too long for the field also gets here; if only trailing blanks made it so, clipping lets
  // it match.
  const std::string wanted = vlt::upper(vlt::clip(given));
  if (USERFILE.setFileOrder() != 0) return vlt::fail("USERFILE");
  while (true) {
    const int code = USERFILE.next();
    if (code == vlt::err::RecordNotAvailable) return std::optional<std::string>();  // the end of the file
    if (code != 0) return vlt::fail("USERFILE");
    std::string stored = vlt::clip(USR.USERID.str());
    if (vlt::upper(stored) == wanted) return std::optional<std::string>(std::move(stored));
  }
}

vlt::Result<bool> managesJob(std::int64_t employee, std::string_view job) {
  // Checked before the cast to 32 bits, where 4294967297 would become 1 and answer for another
  // employee.
  if (employee <= 0 || employee > 0xFFFFFFFF) return false;
  if (JCManager.ensureOpen() != 0) return vlt::fail("JCManager");
  JCManager.clear();
  JCM.JobID = job;
  JCM.EmployeeID = static_cast<std::uint32_t>(employee);
  const int code = JCManager.fetch(JCManagerFile::KEYJOBEMPLOYEE);
  if (code != 0 && code != vlt::err::RecordNotFound) return vlt::fail("JCManager");
  return code == 0;
}

vlt::Result<std::vector<std::string>> jobsManagedBy(std::int64_t employee) {
  if (employee <= 0 || employee > 0xFFFFFFFF) return std::vector<std::string>();
  if (JCManager.ensureOpen() != 0) return vlt::fail("JCManager");
  // The set drops repeated job IDs and sorts them.
  std::set<std::string> jobs;
  vlt::data::View rows(JCManager);
  rows.where(vlt::data::eq(&JCManagerRecord::EmployeeID, static_cast<std::uint32_t>(employee)));
  // A failing set() skips the loop, and its code is judged by the same test as the code that ends
  // the loop.
  int code = rows.set();
  while (code == 0 && (code = rows.next()) == 0) jobs.insert(vlt::clip(JCM.JobID.str()));
  if (code != vlt::err::RecordNotAvailable) return vlt::fail("JCManager");
  return std::vector<std::string>(jobs.begin(), jobs.end());
}

std::string managedJobsOnly(std::string_view employeeName) {
  return "Jobs managed by " + vlt::clip(employeeName) + " only";
}

}  // namespace vltjc
