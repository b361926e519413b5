// What the runs of the detail listings' printers share around their bands
// and walks (PrintJCDetail, PrintJCEmployee, PrintJCDetailByDay): the tables
// they open, the stamp of the page header, the manager the run is limited
// to, the progress of the walk and the description lines handed to the
// output tail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/report_output_job.h"
#include "platform/data/file.h"
#include "reportdefs/analysis_module.h"
#include "reportdefs/manager_restriction.h"

namespace vltjc::detail_listing {

// The tables every detail listing's printer reads.
std::vector<vlt::data::FileBase*> listingTables();

struct ListingStamp {
  std::string companyName;
  std::string footerMessage;
  std::int32_t runDate = 0;
  std::int32_t runTime = 0;
};
// The company, the footer message and the moment the run starts.
ListingStamp stampListingRun();

// The manager the signed-on user is limited to; nullopt when that cannot be
// decided, after telling the user that nothing is printed (under the
// printer's procedure name).
std::optional<ManagerRestriction> listingRestriction(const std::string& procedure);

// The walk's progress: the window's percentage after every step, and a turn
// of the window (which may cancel) every cycle's worth of steps.
std::function<bool(std::size_t reached, std::size_t total)> listingProgress(ReportJob& job);

// The description lines as the output tail lists them.
std::vector<std::string> descriptionTexts(const LimitDescriptionLines& lines);

}  // namespace vltjc::detail_listing
