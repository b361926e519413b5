// The working order of one job's activities while its schedule window is
// open (JCA:TempSort), and its copy into the stored order (JCA:Sort).
//
// Each step touches the activities of its own job only, so a second window,
// on another job or for another user, never disturbs the order of the
// first. Every step runs in one transaction on JCAct: when that cannot be
// opened within its time-out, the user is told and nothing is written, and
// a write that fails rolls the whole step back, so a move never leaves two
// activities on one number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vltjc {

struct WorkingRow {
  std::uint32_t activity = 0;  // JCA:ActivityID
  std::int32_t number = 0;     // JCA:TempSort
  std::uint32_t stored = 0;    // JCA:Sort
};

// The job's activities by working number (then by activity number);
// nothing when JCAct cannot be read.
std::optional<std::vector<WorkingRow>> readWorkingOrder(const std::string& job);

// Numbers the job's activities 1 to n in their stored order (JCA:Sort, then
// activity number). False when nothing was written.
bool renumberWorkingOrder(const std::string& job);

enum class Move { UpOne, ToTop, DownOne, ToBottom };

// Moves the activity in its job's working order: up or down one swaps it
// with its neighbour, to the top or bottom shifts every activity in between
// by one. True when the order changed; false when there was nowhere to move
// or nothing was written (the user was told why).
bool moveActivity(std::uint32_t activity, Move move);

// Stores the working number of each of the job's activities as its order;
// an activity without a working number keeps the order it has. False when
// nothing was written.
bool storeWorkingOrder(const std::string& job);

}  // namespace vltjc
