// BrowseJCDetailLimits: the list of the detail listing's saved formats (see
// detail_format_windows.h).
#include <cstdint>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "platform/runtime/error.h"
#include "reportdefs/definition_list.h"
#include "reportdefs/detail_listing_definition.h"
#include "reports/detail/detail_format_print.h"
#include "reports/detail/detail_format_windows.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

// Formats saved before the date basis existed compare no date at all in some
// readers: they get the basis a new format starts with. Every format is
// tried; the last failure is told.
vlt::Result<void> mendDetailDateBasis() {
  if (JCLimits.ensureOpen() != 0) return vlt::fail(vlt::errorText() + " Opening JCLimits");
  std::vector<std::int64_t> blank;
  JCLimits.clear();
  JCL.REPORT = detail_listing::kDetailListing;
  if (JCLimits.setFrom(JCLimits.KEYREPORT) != 0) return vlt::fail(vlt::errorText() + " Reading JCLimits");
  int code = 0;
  while ((code = JCLimits.next()) == 0 && JCL.REPORT == detail_listing::kDetailListing)
    if (JCL.BONDINGSORT.empty()) blank.push_back(JCLimits.position());
  if (code != 0 && code != vlt::err::RecordNotAvailable) return vlt::fail(vlt::errorText() + " Reading JCLimits");
  vlt::Result<void> outcome;
  for (const std::int64_t row : blank) {
    if (JCLimits.reget(row) != 0) continue;  // deleted meanwhile: nothing to mend
    JCL.BONDINGSORT = "T";
    if (JCLimits.update() != 0) outcome = vlt::fail(vlt::errorText() + " Saving JCLimits");
  }
  return outcome;
}

}  // namespace

void BrowseJCDetailLimits() {
  static constexpr DefinitionListKind kDetailFormatList{
      .kind = detail_listing::kDetailListing,
      .title = "Job Cost Detail Listing",
      .procedure = "BrowseJCDetailLimits",
      .helpTopic = "html/JC_Detail_Listing.htm",
      .favouriteCaption = "J/C Detail Listing",
      .form = &UpdateJCDetailLimits,
      .print = nullptr,
      .opening = &mendDetailDateBasis,
      .printDefinition = &detail_listing::printDetailFormat,
      .modifyDateWidth = 57,
      .noticeIcon = vlt::ui::Icon::Exclamation,
  };
  runDefinitionList(kDetailFormatList);
}

}  // namespace vltjc
