// The pages of report runs held in memory, under the names of their page
// files (page_file.h decides what is held and reads it back).
//
// A run's pages are held in their compact form (page_record.h) while those
// held for its folder stay under a size the engine sets; past it, the run's
// further pages go to their files. A folder's pages are let go with the
// folder (RunFolder), a page when its name is given out again. The store is
// the process's and may be used from any thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace vlt::report::detail {

// What one run folder may hold in memory by default, in bytes of page records.
inline constexpr std::size_t kHeldBytesPerRun = std::size_t{128} << 20;
// Sets what a run folder may hold from now on (0: every page goes to its file).
void setHeldBytesPerRun(std::size_t bytes);

// Holds `record` as the page of `file`, in place of one held there before;
// false (nothing held) when the folder's pages would pass what it may hold.
bool holdPage(const std::filesystem::path& file, std::string record);
// The record held for `file`, or nullptr.
std::shared_ptr<const std::string> heldPage(const std::filesystem::path& file);
void dropHeldPage(const std::filesystem::path& file);
// Lets go of every page held in `folder`.
void dropHeldPages(const std::filesystem::path& folder);

}  // namespace vlt::report::detail
