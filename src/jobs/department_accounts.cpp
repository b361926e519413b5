/*
 * Decides whether a job's department should be written into its accounts, and rewrites the control
 * accounts of the job's cost lines. The rewrite first collects the positions of the lines, then
 * updates them one by one inside a transaction, and finally puts the shared JCC buffer back.
 */
#include "jobs/department_accounts.h"

#include <chrono>
#include <cstdint>
#include <vector>

#include "frame/frame.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/transaction.h"
#include "platform/runtime/error.h"
#include "platform/runtime/text.h"
#include "platform/ui/message.h"

namespace vltjc {

using namespace vlt::tables;
using vlt::clip;

namespace {

constexpr std::chrono::seconds kControlAccountWait{5};

}  // namespace

bool offersDepartmentSegment(std::string_view incomeAccount, std::string_view department,
                             const DepartmentSegment& segment) {
  const std::string dept = clip(department);
  if (dept.empty() || dept == "CON" || segment.start < 0 || segment.digits <= 0) return false;
  const std::string account(incomeAccount);
  const std::size_t start = static_cast<std::size_t>(segment.start);
  // Positions count from 0: with start 5 and 3 digits, "4000-100" gives "100". An account too
  // short to reach the segment gives an empty text, which differs from the department and so is
  // offered.
  const std::string current = start < account.size() ? account.substr(start, static_cast<std::size_t>(segment.digits)) : "";
  return clip(current) != dept;
}

ControlAccountsRewritten rewriteControlAccounts(const std::string& jobId, const std::string& department,
                                                const DepartmentSegment& segment) {
  ControlAccountsRewritten result;
  const std::string job = clip(jobId);
  if (job.empty() || clip(department).empty() || JCCost.ensureOpen() != 0) return result;
  vlt::data::Transaction transaction(kControlAccountWait, {&JCCost});
  if (transaction.begin() != 0) {
    (void)ShowStandardWarning(34, "Update", "JCCost");
    result.started = false;
    return result;
  }
  // The loops below overwrite JCC, so its contents are kept here and restored at the end.
  const JCCostRecord shown = JCC;
  std::vector<std::int64_t> lines;
  JCCost.clear();
  JCC.JobID = job;
  if (JCCost.setFrom(JCCostFile::KEYJOBID) == 0)
    while (JCCost.next() == 0 && clip(JCC.JobID.str()) == job) lines.push_back(JCCost.position());
  for (const std::int64_t line : lines) {
    if (JCCost.reget(line) == 0) {
      JCC.ControlAccount = accountWithDepartment(JCC.ControlAccount.str(), department, segment.start);
      if (JCCost.update() == 0) {
        ++result.changed;
        continue;
      }
    }
    ++result.failed;
    vlt::ui::Message(vlt::errorText() + " Saving JCCost", "", vlt::ui::Icon::Exclamation);
  }
  if (transaction.commit() != 0) {
    vlt::ui::Message(vlt::errorText() + " Saving JCCost", "", vlt::ui::Icon::Exclamation);
    // Nothing was stored, so lines counted as changed become failures: 3 changed and 1 failed turn
    // into 0 and 4.
    result.failed += result.changed;
    result.changed = 0;
  }
  JCC = shown;
  return result;
}

}  // namespace vltjc
