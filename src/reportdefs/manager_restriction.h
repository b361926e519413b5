// The manager restriction: a user of the suite tied to an employee who is a
// project manager or superintendent may be limited to the jobs that employee
// manages.
//
// The rule, at the start of each run: read the signed-on user's USERFILE row;
// when it names an employee (USR.EmployeeID not 0) and character 12 of
// USR.Options is "0", read that employee; when PREmp flags the employee as
// project manager or superintendent, the run takes only the jobs that have a
// JCManager row for that employee. Character 13 "1" asks for the notice
// DisplayForceManagerMessage before such a run. A missing user row, a
// missing employee, or an employee with neither flag leaves the run
// unrestricted.
//
// A table that cannot be read (anything but "not found") is an error: a run
// whose restriction is unknown must not go ahead unrestricted. The error
// names the table; the thread's last error says why. On return the user's
// row is in the thread's USERFILE buffer and, when the run is restricted,
// the employee in its PREmp buffer, where the notice reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/result.h"

namespace vltjc {

struct ManagerRestriction {
  std::int32_t employee = 0;  // the manager's PRE:EMPLOYEEID; 0: not restricted
  std::string employeeName;   // the manager's PRE:FULLNAME, without trailing blanks
  bool notice = false;        // show DisplayForceManagerMessage before the run

  bool restricted() const { return employee != 0; }
};

vlt::Result<ManagerRestriction> decideManagerRestriction(std::string_view userId);

// Whether the company's USERFILE has a row for the user; an error naming
// USERFILE when the table cannot be read. Where a run must act as a known
// user (a batch run named on a command line), an unknown one is refused
// rather than run unrestricted.
vlt::Result<bool> isCompanyUser(std::string_view userId);
// The user's ID as the company's USERFILE holds it, found whatever the case
// of `given` ("adm" finds "ADM"); nothing when no user has that ID. An error
// naming USERFILE when the table cannot be read.
vlt::Result<std::optional<std::string>> companyUserId(std::string_view given);

// Whether the employee manages the job: a JCManager row for the pair (none
// for an employee number of 0 or below); an error naming JCManager when the
// table cannot be read. A restricted user's run of one job (a document of
// the job printed in a batch) goes ahead only when this is true.
vlt::Result<bool> managesJob(std::int64_t employee, std::string_view job);
// Every job the employee manages (a JCManager row for the pair), each once,
// in job-ID order; none for an employee number of 0 or below. An error
// naming JCManager when the table cannot be read. A restricted run over rows
// of many jobs (a designed form, a pick list) asks the store for these jobs'
// rows alone.
vlt::Result<std::vector<std::string>> jobsManagedBy(std::int64_t employee);

// Reads an employee into the thread's PREmp buffer (opening PREmp when it is
// closed): 0 found, 35 not found (a number beyond the employee IDs too), any
// other code an error of the table.
int fetchEmployee(std::uint32_t employee);

// What a restricted run's description says: "Jobs managed by " the name " only".
std::string managedJobsOnly(std::string_view employeeName);

}  // namespace vltjc
