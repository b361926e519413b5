/*
 * Fills in the compliance part of a certified job from its wage rows, each matched to a craft of
 * the directory, so the wages must already be in the job.
 */
#include "app/demo/compliance.h"

#include <algorithm>
#include <string>

#include "platform/runtime/text.h"

namespace vltjc::demo {

namespace {

constexpr std::size_t kExceptionsPerJob = 2;

const char* const kExceptionReasons[] = {"Apprentice in approved program", "Fringe paid in cash on payroll",
                                         "Foreman paid journeyman rate"};

}  // namespace

void addComplianceData(JobRecords& job, const Directory& directory) {
  vlt::tables::JCHeaderRecord& header = job.header;
  if (header.CertifiedJob == 0) return;
  header.CertAddress1 = "Labor Compliance Office";
  header.CertifiedRemarks =
      "Payrolls are submitted weekly to the owner's labor compliance office. Apprentices are registered with the "
      "state apprenticeship council; their ratios are shown under Exceptions.";
  // Which reason a craft gets turns with the job, so the demo shows them all.
  const std::string id = vlt::clip(header.JobID.str());
  // The last digit of the job's ID picks the first reason. An ID ending in 4 starts at 4 % 3 = 1,
  // the fringe paid in cash, and its next craft gets reason 2; an empty ID starts at 0.
  std::size_t turn = static_cast<std::size_t>(id.empty() ? 0 : id.back() - '0');
  for (const vlt::tables::JCWageRecord& wage : job.wages) {
    if (job.exceptions.size() == kExceptionsPerJob) break;
    const auto craft = std::find_if(directory.crafts().begin(), directory.crafts().end(),
                                    [&](const Craft& c) { return c.id == vlt::clip(wage.CertifiedID.str()); });
    // A wage row whose craft is not in the directory uses up neither a reason nor one of the job's
    // places.
    if (craft == directory.crafts().end()) continue;
    vlt::tables::JCEXCEPTRecord row;  // numbered as it is written
    row.JOBID = header.JobID;
    row.Exception = craft->description;
    row.Explanation = kExceptionReasons[turn++ % std::size(kExceptionReasons)];
    job.exceptions.push_back(std::move(row));
  }
}

}  // namespace vltjc::demo
