// The windows of the detail listing's saved formats (reportdefs/
// detail_listing_definition.h), exported to the suite's menus:
//
//   BrowseJCDetailLimits  "Job Cost Detail Listing": the definitions list of
//                         every report kind (reportdefs/definition_list.h)
//                         over the kind "Job Detail Listing". Each time it
//                         opens, a definition without a date basis gets
//                         "Limit by Transaction Date" and is saved. Print
//                         (detail_format_print.h) runs the listing of the
//                         definition's format letter.
//   UpdateJCDetailLimits  the form of one format (GLOBALREQUEST 1 insert, 2
//                         change, 3 delete, 6 view; the format in the
//                         JCLimits buffer for all but insert). Opened alone
//                         (a favourite, JCLimits not open on the thread), it
//                         opens the table and fetches the format whose limit
//                         ID REPORTFILTER holds.
#pragma once

namespace vltjc {

void BrowseJCDetailLimits();
void UpdateJCDetailLimits();

}  // namespace vltjc
