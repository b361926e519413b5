#include "app/demo/schedule.h"

#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "platform/runtime/text.h"

namespace vltjc::demo {

namespace {

constexpr const char* kScheduledJob = "100001";
constexpr std::size_t kScheduledDivisions = 4;
constexpr std::uint32_t kDaysPerLine = 5;

}  // namespace

void addSchedule(JobRecords& job, const Directory& directory, Numbering& numbers) {
  if (vlt::clip(job.header.JobID.str()) != kScheduledJob) return;
  // The lines of each division, in code order.
  std::map<std::string, std::vector<std::string>> divisions;
  for (const vlt::tables::JCCostRecord& line : job.lines) {
    if (line.CostType.str() == "B") continue;
    const std::string code = vlt::clip(line.CostCode.str());
    divisions[code.substr(0, 2)].push_back(vlt::clip(line.EntryMask.str()));
  }
  std::uint32_t previous = 0;
  std::uint32_t sort = 0;
  for (const auto& [division, masks] : divisions) {
    if (job.activities.size() == kScheduledDivisions) break;
    vlt::tables::JCActRecord activity;
    activity.ActivityID = ++numbers.activity;
    const CostCode* heading = directory.costCode(division + "0000");
    activity.Description = heading ? heading->description : "Division " + division;
    activity.JobID = job.header.JobID.str();
    activity.OriginalDuration = kDaysPerLine * static_cast<std::uint32_t>(masks.size() + 1);
    activity.CurrentDuration = activity.OriginalDuration;
    activity.Sort = ++sort;
    activity.TempSort = static_cast<std::int32_t>(sort);
    activity.Number = fmt::format("A{:02d}", sort * 10);
    for (const std::string& mask : masks) {
      vlt::tables::JCActLnkRecord link;
      link.RecordID = ++numbers.activityLink;
      link.JobID = activity.JobID;
      link.CostCode = mask;
      link.ActivityID = activity.ActivityID;
      job.activityLinks.push_back(std::move(link));
    }
    if (previous != 0) {
      vlt::tables::JCActPreRecord prerequisite;
      prerequisite.RecordID = ++numbers.activityPrerequisite;
      prerequisite.ActivityID = activity.ActivityID;
      prerequisite.PrerequisiteID = previous;
      job.activityPrerequisites.push_back(prerequisite);
    }
    previous = activity.ActivityID;
    job.activities.push_back(std::move(activity));
  }
}

}  // namespace vltjc::demo
