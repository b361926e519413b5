// The schedule of one job's activities by the critical-path method: a
// forward pass gives each activity its early start (the latest early finish
// of its prerequisites, 0 without) and the project's finish T (the latest
// early finish); a backward pass its late finish (the earliest late start of
// its followers, T without) and so its total float. Links are finish-to-start
// and carry no lag of their own.
//
// Each activity gets a row of the schedule queue: its early start (QStart),
// the earliest start of its followers or T (QPOC, so QPOC - QStart -
// QDuration is its free float), 'C' when its total float is 0 (every
// critical activity, on every critical path), 'F' when only its free float
// is 0, blank otherwise.
//
// Event nodes label the rows for the chart and the network diagram:
// activities with the same prerequisites start at one node (0: those with
// none); an activity ends at the start node of its earliest follower (the
// first in list order among equal ones) or, without followers, at the final
// node. Nodes are numbered by their time, then by the list position of the
// first activity starting there; the final node is the highest + 1. Two rows
// meet at a node only when one waits for the other.
//
// A prerequisite that names an activity outside the list (gone, or another
// job's) is passed over, and one listed twice counts once. Prerequisites
// that wait for one another in a circle have no schedule: the result names
// one circle and holds each row without times.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vltjc {

struct ScheduleActivity {
  std::uint32_t id = 0;           // JCA:ActivityID
  std::string number;             // JCA:Number, the "Activity ID" users see
  std::string description;        // JCA:Description
  std::uint32_t duration = 0;     // JCA:CurrentDuration, in days
  std::uint32_t sort = 0;         // JCA:TempSort, the list position
};

struct SchedulePrerequisite {
  std::uint32_t activity = 0;      // waits
  std::uint32_t prerequisite = 0;  // is completed first
};

// A row of the schedule queue CPQ. Days count from the start of the project.
struct CPQRow {
  std::uint32_t QActivityID = 0;
  std::string QDescription;  // the first 40 characters of the description
  std::uint32_t QDuration = 0;
  std::int32_t QStart = 0;
  std::int32_t QPOC = 0;  // shown to users as "Activity End Deadline"
  std::uint32_t QNode1 = 0;
  std::uint32_t QNode2 = 0;
  char QLine = ' ';
  std::string QDisplay;  // "description (start node - end node)"
  std::uint32_t QSort = 0;
  std::string QNumber;
};

enum class ScheduleOutcome {
  Computed,
  Circular,  // `circle` names the activities that wait for one another
  TooLong,   // the finish would lie beyond the days a schedule can count
};

struct Schedule {
  ScheduleOutcome outcome = ScheduleOutcome::Computed;
  std::vector<CPQRow> rows;  // one per activity, by QSort (then list order)
  std::int32_t span = 0;     // highest QPOC - lowest QStart; 0 without a schedule
  // In work order, each waiting for the one before it and the first for the
  // last; starting with the one first in the list.
  std::vector<std::uint32_t> circle;
};

// `activities` in list order (the order of QSort among equal ones).
Schedule computeSchedule(const std::vector<ScheduleActivity>& activities,
                         const std::vector<SchedulePrerequisite>& prerequisites);

// "10 Dig, 20 Forms, back to 10 Dig": the circle by Activity ID and
// description, from the rows of the schedule that named it.
std::string circleText(const Schedule& schedule);

}  // namespace vltjc
