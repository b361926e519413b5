// PrintChangeOrderListing: the change-order listing of the saved definition
// whose limit ID REPORTFILTER holds as text, from the definitions list, the
// definition form's "Save and Print" or a batch.
//
// The run scans the saved definitions for its own (reportdefs/
// definition_scan.h) and, once found: turns to landscape when the definition
// asks; names the PDF "Change Order Listing.pdf" in the data folder; clears
// the e-mail, export and PDF requests and starts the export with its heading
// rows; decides the manager restriction of the signed-on user (showing its
// notice first when the user has asked for it), describes the definition,
// chooses and orders the change orders (co_listing_selection.h) and prints
// them (co_listing_print.h). It ends in the shared output tail: nothing
// printed tells "Nothing to Print..." with the change orders the limits
// excluded. A restriction that cannot be decided (a table unreadable) stops
// the run with a message rather than run unrestricted.
//
// printChangeOrderListingToPdf runs a saved definition of this kind as the
// host's batch, into `pdf` (reportdefs/report_families.h).
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/runtime/result.h"

namespace vltjc {

void PrintChangeOrderListing();

vlt::Result<std::filesystem::path> printChangeOrderListingToPdf(std::uint32_t limitId,
                                                               const std::filesystem::path& pdf);

}  // namespace vltjc
