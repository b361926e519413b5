// The date and time a file was last changed, as the tables store them: the
// run time's day number and its time (hundredths of a second since midnight
// plus one), in local time. Each is 0 when the file cannot be read (gone, no
// right to look) or its time lies outside the calendar; the caller decides
// what stands in for it.
#pragma once

#include <cstdint>
#include <filesystem>

namespace vlt::suite {

std::int32_t GetFileDate(const std::filesystem::path& file);
std::int32_t GetFileTime(const std::filesystem::path& file);

}  // namespace vlt::suite
