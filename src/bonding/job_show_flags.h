// The show-flag job list: jobs of JCHeader in job ID order, limited by three
// boxes ("Show Active Jobs", "Show Inactive Jobs", "Show Closed Jobs") kept
// between uses in an entry of section "Korrind Veltrane" of "Veltrane.ini"
// in the settings folder ("BondingJobs" for the bonding settings, "CPS Jobs"
// for the scheduling job picker).
//
// The entry holds one digit per box, active, inactive, closed; a box shows
// its kind of job only when its digit is 1. A missing or non-digit
// character reads as 0; an absent or empty entry shows every kind ("111").
// An active job is active and not closed, an inactive one neither, a closed
// one closed whatever its active flag.
//
// The list (showFlagJobList): the filter in code over the row, closed jobs
// in red (light red highlighted), inactive ones dark green (green
// highlighted), every second row on the button face.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/data/tables/jc_job.h"
#include "platform/runtime/result.h"
#include "platform/ui/browse.h"

namespace vltjc {

struct ShowFlags {
  std::uint8_t ShowActive = 1;
  std::uint8_t ShowInactive = 1;
  std::uint8_t ShowClosed = 1;

  bool shows(const vlt::tables::JCHeaderRecord& job) const;
};

// The flags an entry's value gives.
ShowFlags parseShowFlags(std::string_view entry);
// The value stored for the flags: the first character of each flag's
// decimal text.
std::string showFlagsText(const ShowFlags& flags);

// "Veltrane.ini" in the settings folder; empty when no folder is set.
std::filesystem::path showFlagsIni();
ShowFlags readShowFlags(std::string_view entry);
vlt::Result<void> writeShowFlags(std::string_view entry, const ShowFlags& flags);

// Sets up `browse` (over JCHeader) as the show-flag list: the "Job ID" and
// "Job Name" columns, job ID order with its incremental locator, the filter
// on `flags` (read at every reload), the colours and stripes.
void showFlagJobList(vlt::ui::BrowseList& browse, const ShowFlags& flags, vlt::ui::Entry* locator);

}  // namespace vltjc
