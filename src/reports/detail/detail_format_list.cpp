// BrowseJCDetailLimits: the list of the detail listing's saved formats (see
// detail_format_windows.h).
#include "reportdefs/definition_list.h"
#include "reportdefs/detail_listing_definition.h"
#include "reports/detail/detail_format_print.h"
#include "reports/detail/detail_format_windows.h"

namespace vltjc {

// A format is printed by its limit ID through printDetailFormat, which returns an error text when
// the format cannot be read or saved; the plain print entry therefore stays null.
void BrowseJCDetailLimits() {
  // Static storage keeps the kind alive after this function returns, so a reference to it cannot
  // dangle.
  static constexpr DefinitionListKind kDetailFormatList{
      .kind = detail_listing::kDetailListing,
      .title = "Job Cost Detail Listing",
      .procedure = "BrowseJCDetailLimits",
      .helpTopic = "html/JC_Detail_Listing.htm",
      .favouriteCaption = "J/C Detail Listing",
      .form = &UpdateJCDetailLimits,
      .print = nullptr,
      .printDefinition = &detail_listing::printDetailFormat,
      .modifyDateWidth = 57,
      .noticeIcon = vlt::ui::Icon::Exclamation,
  };
  runDefinitionList(kDetailFormatList);
}

}  // namespace vltjc
