/*
 * Reads a file's modification time afresh on each call and converts it to local date and time
 * numbers, with 0 for a failure.
 */
#include "platform/suite/file_dates.h"

#include <sys/stat.h>

#include <chrono>

#include "platform/runtime/datetime.h"

namespace vlt::suite {

namespace {

ClockReading changedAt(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return {};
  const auto sinceEpoch = std::chrono::seconds(status.st_mtim.tv_sec) + std::chrono::nanoseconds(status.st_mtim.tv_nsec);
  return localReading(std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch)));
}

}  // namespace

std::int32_t GetFileDate(const std::filesystem::path& file) { return changedAt(file).date; }

std::int32_t GetFileTime(const std::filesystem::path& file) {
  const ClockReading reading = changedAt(file);
  // A zero date marks the whole reading as unusable, so the time becomes 0 whatever it holds; a
  // valid midnight stays 1.
  return reading.date == 0 ? 0 : reading.time;
}

}  // namespace vlt::suite
