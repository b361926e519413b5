// The windows of a job's item breakdown.
//
// BrowseJobItems: "Item Breakdown" of the job in the JCHeader buffer, its
// tree of budget lines and components and its list of materials, from which
// the user tags items and creates purchase orders. BrowseJobItemDetail:
// "Detail" of the highlighted material, with the job's order lines of the
// item. BrowseJobItemsGeneratePOs: "Generate Purchase Orders for This Job"
// over the session's order rows; BrowseJobItemsUpdatePOs: the form of its
// current row. All run on the caller's thread, without parameters.
#pragma once

namespace vltjc {

void BrowseJobItems();
void BrowseJobItemDetail();
void BrowseJobItemsGeneratePOs();
void BrowseJobItemsUpdatePOs();

}  // namespace vltjc
