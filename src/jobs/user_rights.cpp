/*
 * Answers what the signed-on user may do by fetching the USERFILE record again for each question
 * and testing one flag for nonzero, so the buffer's earlier content is lost.
 */
#include "jobs/user_rights.h"

#include "platform/data/tables/sys.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"

namespace vltjc {

using vlt::tables::USERFILE;
using vlt::tables::USERFILEFile;
using vlt::tables::USR;

bool readSignedOnUser() {
  if (USERFILE.ensureOpen() != 0) return false;
  USERFILE.clear();
  USR.USERID = vlt::suite::USERID().str();
  if (USERFILE.fetch(USERFILEFile::KEYUSERID) == 0) return true;
  // Leaves no user ID from the failed fetch behind in the buffer.
  USERFILE.clear();
  return false;
}

bool mayChangeJobs() { return readSignedOnUser() && USR.JobCostAccess != 0; }

bool mayChangeCodes() { return readSignedOnUser() && USR.MayChangeCodes != 0; }

bool mayChangeEmployees() { return readSignedOnUser() && USR.AllowEmployeeEdit != 0; }

void refuseJobChanges() {
  vlt::ui::beep();
  vlt::ui::Message("Your user access level is insufficient to make changes to Jobs.", "Access Denied",
                   vlt::ui::Icon::Exclamation);
}

}  // namespace vltjc
