/*
 * Builds a schedule for one demo job out of its cost lines: activities, links from lines to
 * activities, prerequisites and change-order delays. addSchedule has plannedActivities group the
 * cost codes into at most fifteen activities ordered by stage and division, and the later steps
 * rely on that order and on an activity's position in it. The job's cost lines and change-order
 * lines must be filled in beforehand, since they are only read here. Record IDs come from the
 * counters in the Numbering passed in, which run on from call to call.
 */
#include "app/demo/schedule.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/demo/random.h"
#include "platform/runtime/text.h"
#include "scheduling/schedule_records.h"

namespace vltjc::demo {

namespace {

constexpr const char* kFirstJob = "100001";
// A job with fewer planned activities than this gets no schedule at all.
constexpr std::size_t kFewestActivities = 8;
constexpr std::size_t kMostActivities = 15;
constexpr std::uint64_t kScheduleStream = 0x5c4ed;

// The stages of a building and the stages each waits for.
enum Stage { Site, Earthwork, Concrete, Structure, Envelope, RoughIn, Finishes, Closeout, kStages };
// Indexed by Stage, so the rows must keep the order of the enumerators. Each row names only stages
// with smaller values, which ends the recursion in stagesBefore and puts prerequisites ahead of
// the activities waiting for them.
const std::vector<Stage> kWaitsFor[kStages] = {
    {}, {Site}, {Earthwork}, {Concrete}, {Structure}, {Structure}, {Envelope, RoughIn}, {Finishes}};

Stage stageOf(const std::string& division) {
  static const std::map<std::string, Stage> stages = {
      {"01", Site},     {"02", Site},     {"31", Earthwork}, {"03", Concrete}, {"04", Structure}, {"05", Structure},
      {"06", Envelope}, {"07", Envelope}, {"08", Envelope},  {"21", RoughIn},  {"22", RoughIn},   {"23", RoughIn},
      {"26", RoughIn},  {"09", Finishes}, {"10", Closeout},  {"32", Closeout}};
  const auto found = stages.find(division);
  return found == stages.end() ? Envelope : found->second;
}

// One activity in the making: the codes it covers, in code order.
struct PlannedActivity {
  Stage stage;
  std::string division;
  std::vector<std::string> codes;
};

// One activity per code, then the codes of the division with the most
// activities taken together two at a time until the job has few enough (the
// activities of the busiest stage, should every division have one).
std::vector<PlannedActivity> plannedActivities(const JobRecords& job) {
  // The key order keeps each division's activities side by side, which the prerequisite pass in
  // addSchedule needs to find a division's first and last activity.
  std::map<std::pair<Stage, std::string>, std::vector<std::string>> codes;  // (stage, division) -> codes
  for (const vlt::tables::JCCostRecord& line : job.lines) {
    if (line.CostType.str() == "B") continue;
    const std::string code = vlt::clip(line.CostCode.str());
    auto& of = codes[{stageOf(code.substr(0, 2)), code.substr(0, 2)}];
    if (std::find(of.begin(), of.end(), code) == of.end()) of.push_back(code);
  }
  std::vector<PlannedActivity> planned;
  for (auto& [where, list] : codes) {
    std::sort(list.begin(), list.end());
    for (const std::string& code : list) planned.push_back({where.first, where.second, {code}});
  }
  // Folds the last activity of the largest group into the one before it in that group, or returns
  // false if no group has two. On a tie the smallest key wins. Sixteen activities with five in the
  // largest division become fifteen, with four there.
  const auto mergeBusiest = [&planned](auto groupOf) {
    std::map<std::string, std::size_t> perGroup;
    for (const PlannedActivity& activity : planned) ++perGroup[groupOf(activity)];
    const auto busiest = std::max_element(perGroup.begin(), perGroup.end(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; });
    if (busiest->second < 2) return false;
    const auto inBusiest = [&](const PlannedActivity& a) { return groupOf(a) == busiest->first; };
    const auto last = std::find_if(planned.rbegin(), planned.rend(), inBusiest);
    const auto before = std::find_if(std::next(last), planned.rend(), inBusiest);
    before->codes.insert(before->codes.end(), last->codes.begin(), last->codes.end());
    // base() of a reverse iterator points one past its element, so stepping on first is what makes
    // this erase `last` itself.
    planned.erase(std::next(last).base());
    return true;
  };
  // Stages are merged only once every division is down to one activity; the joined activity keeps
  // the division of the earlier one.
  while (planned.size() > kMostActivities)
    if (!mergeBusiest([](const PlannedActivity& a) { return a.division; }) &&
        !mergeBusiest([](const PlannedActivity& a) { return std::to_string(a.stage); }))
      break;
  return planned;
}

// The stages whose ends a stage waits for: an empty stage hands over those
// it waits for itself.
std::vector<Stage> stagesBefore(Stage stage, const std::vector<bool>& filled) {
  std::vector<Stage> before;
  for (const Stage waited : kWaitsFor[stage]) {
    if (filled[waited]) {
      before.push_back(waited);
      continue;
    }
    // With Envelope empty but Structure and RoughIn filled, Finishes waits for Structure and
    // RoughIn; with RoughIn empty too, Structure comes up twice and is kept once.
    for (const Stage further : stagesBefore(waited, filled))
      if (std::find(before.begin(), before.end(), further) == before.end()) before.push_back(further);
  }
  return before;
}

}  // namespace

void addSchedule(JobRecords& job, const Directory& directory, Numbering& numbers) {
  const std::string jobId = vlt::clip(job.header.JobID.str());
  const std::vector<PlannedActivity> planned = plannedActivities(job);
  if (planned.size() < kFewestActivities) return;
  // The leading zero lets stoull accept an ID that has no leading digits, giving 0; "100001" gives
  // 100001.
  Random random(std::stoull("0" + jobId.substr(0, jobId.find_first_not_of("0123456789"))), kScheduleStream);

  // The activities and their links.
  std::vector<std::uint32_t> ids;
  std::vector<bool> filled(kStages, false);
  for (std::size_t k = 0; k < planned.size(); ++k) {
    const PlannedActivity& plan = planned[k];
    // Must be complete before stagesBefore reads it, so the prerequisites need a loop of their
    // own.
    filled[plan.stage] = true;
    vlt::tables::JCActRecord activity;
    activity.ActivityID = ++numbers.activity;
    const CostCode* named = directory.costCode(plan.codes.size() == 1 ? plan.codes.front() : plan.division + "0000");
    activity.Description = named ? named->description : "Division " + plan.division;
    activity.JobID = jobId;
    std::uint32_t lines = 0;
    for (const vlt::tables::JCCostRecord& line : job.lines) {
      if (line.CostType.str() == "B") continue;
      const std::string code = vlt::clip(line.CostCode.str());
      if (std::find(plan.codes.begin(), plan.codes.end(), code) == plan.codes.end()) continue;
      ++lines;
      vlt::tables::JCActLnkRecord link;
      link.RecordID = ++numbers.activityLink;
      link.JobID = jobId;
      // Holds the line's entry mask, not the code compared above; the change-order lines are
      // matched against this mask below.
      link.CostCode = vlt::clip(line.EntryMask.str());
      link.ActivityID = activity.ActivityID;
      job.activityLinks.push_back(std::move(link));
    }
    // Four linked lines and a draw of 5 give 3 + 8 + 5 = 16.
    activity.OriginalDuration = 3 + 2 * lines + static_cast<std::uint32_t>(random.between(0, 6));
    if (random.chance(20)) activity.DurationAdjustment = static_cast<std::int32_t>(random.between(-2, 3));
    const auto sort = static_cast<std::uint32_t>(k + 1);
    activity.Sort = sort;
    activity.TempSort = jobId == kFirstJob ? static_cast<std::int32_t>(sort) : 0;
    activity.Number = fmt::format("A{:02d}", sort * 10);
    ids.push_back(activity.ActivityID);
    job.activities.push_back(std::move(activity));
  }

  // Prerequisites: the codes of a division one after another; the first
  // activity of a division after the last of every division of the stages
  // it waits for.
  const auto waitFor = [&](std::size_t activity, std::size_t prerequisite) {
    // Both arguments are positions in `planned`, which `ids` turns into activity IDs.
    vlt::tables::JCActPreRecord row;
    row.RecordID = ++numbers.activityPrerequisite;
    row.ActivityID = ids[activity];
    row.PrerequisiteID = ids[prerequisite];
    job.activityPrerequisites.push_back(row);
  };
  for (std::size_t k = 0; k < planned.size(); ++k) {
    if (k > 0 && planned[k - 1].division == planned[k].division) {
      waitFor(k, k - 1);
      continue;
    }
    for (const Stage stage : stagesBefore(planned[k].stage, filled))
      for (std::size_t last = 0; last < planned.size(); ++last)
        if (planned[last].stage == stage &&
            (last + 1 == planned.size() || planned[last + 1].division != planned[last].division))
          waitFor(k, last);
  }
  // Ties the last activity directly to the first, beside the chains above, unless the whole job
  // lies in one stage.
  if (planned.back().stage != planned.front().stage) waitFor(planned.size() - 1, 0);

  // Delays of the change-order lines on the activities linked to their
  // budget line, and the current durations they give.
  std::map<std::uint32_t, std::int64_t> delays;
  for (const vlt::tables::JCCODRecord& detail : job.changeOrderLines) {
    const std::string mask = vlt::clip(detail.CostCode.str());
    for (const vlt::tables::JCActLnkRecord& link : job.activityLinks) {
      if (vlt::clip(link.CostCode.str()) != mask) continue;
      vlt::tables::JCActCORecord delay;
      delay.RecordID = ++numbers.activityDelay;
      delay.CODID = detail.CODID;
      delay.ActivityID = link.ActivityID;
      delay.Delay = static_cast<std::int32_t>(random.chance(25) ? random.between(-3, -1) : random.between(0, 6));
      // An activity can collect several delays, through several change-order lines or links; their
      // sum goes into its current duration, and one without delays reads 0 from the map.
      delays[link.ActivityID] += delay.Delay;
      job.activityDelays.push_back(delay);
    }
  }
  for (vlt::tables::JCActRecord& activity : job.activities)
    activity.CurrentDuration =
        currentDuration(activity.OriginalDuration, activity.DurationAdjustment, delays[activity.ActivityID]);
}

}  // namespace vltjc::demo
