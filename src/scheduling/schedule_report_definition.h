// A saved definition of the schedule report: a JCLimits row of the kind
// "Critical Path". It names the drawing (network diagram or bar chart), the
// paper, the orientation and where the time scale starts; no job: the report
// draws the job the schedule window holds.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/data/tables/jc_limits.h"

namespace vltjc {

inline constexpr std::string_view kCriticalPathReport = "Critical Path";
// The favourite's caption of this kind.
inline constexpr std::string_view kCriticalPathCaption = "J/C Critical Path Scheduling";

// Report types (JCL.ANALYSISTYPE).
namespace schedule_chart_type {
inline constexpr std::uint8_t Network = 'N';
inline constexpr std::uint8_t EarlyStart = 'E';
inline constexpr std::uint8_t LateStart = 'L';
}  // namespace schedule_chart_type

inline constexpr std::uint8_t kLetterPaper = 11;  // JCL.PAGINATEJOBS
inline constexpr std::uint8_t kLegalPaper = 14;

// The defaults of a new definition: owner, kind, today as modify date, a
// network diagram on letter paper in landscape.
vlt::tables::JCLimitsRecord newCriticalPathDefinition(std::string_view userId, std::int32_t today);

// "Load Defaults": everything but the title and the ID is cleared and the
// defaults of a new definition are set again (so the lock, the report start
// date and the previous owner go).
void loadCriticalPathDefaults(vlt::tables::JCLimitsRecord& definition, std::string_view userId, std::int32_t today);

}  // namespace vltjc
