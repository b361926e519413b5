// The page and the bands of the work-in-progress listings, and the rows of
// figures they share with the export.
//
// The standard listing: portrait letter (landscape when the definition asks,
// stretched across the page), Arial Narrow 8, a body 7.5 inches wide. The
// page header names the company, the run's date and time and "Work in
// Progress Listing" over the column headings; the footer is the family's.
// Each job prints its title with an "Estimate" and an "Actual" row, and with
// month, year and prior figures three more ("Month", "Year", "Prior"); then
// its change orders by status and its notes when asked. Classes open with
// their name and close with their totals; the grand totals end the run.
//
// The last column is one switch: the margin percents under "Percent", or,
// with month and year figures, billed less cost under "Balance". The export
// rows follow the same switch, so every band's export, read as numbers,
// equals what it printed.
//
// The custom listing prints the same rows in its short form: contract or
// billed, received, labour, materials, subcontracts, general, the cost totals
// and the percent; no hours, no period rows, no export.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/tables/sys.h"
#include "platform/report/report.h"
#include "reports/analysis/job_contract.h"
#include "reports/wip/listing_lines.h"
#include "reports/wip/wip_frame.h"

namespace vltjc {

inline constexpr std::string_view kWipListingTitle = "Work in Progress Listing";

enum class ListingRow { Estimate, Actual, Month, Year, Prior };

// The standard listing's twelve figure columns: contract or billed, received,
// labour, hours, materials, subcontracts, equipment, general, burden, cost
// totals, difference, percent. A column a row leaves empty has no value.
inline constexpr std::size_t kListingColumns = 12;
using ListingRowValues = std::array<std::optional<vlt::Decimal>, kListingColumns>;
ListingRowValues listingRowValues(const ListingFigures& figures, ListingRow row);
std::string_view listingRowCaption(ListingRow row);

// What the bands read while a line prints.
struct ListingView {
  const ListingLine* line = nullptr;
  bool balance = false;  // the difference column in place of the percents
  ChangeOrderStatusTotals changeOrders;
  vlt::Decimal originalContract;
  vlt::Decimal currentContract;
  vlt::tables::NotesRecord note;
};

vlt::report::ReportSetup listingReportSetup(std::string title);
void addListingBands(vlt::report::Report& report, const WipRunState& state, const ListingView& view,
                     const std::string& burdenName);
void addCustomListingBands(vlt::report::Report& report, const WipRunState& state, const ListingView& view);
// Shows the difference column in place of the percents ("Balance"), or
// the percents.
void showListingBalance(vlt::report::Report& report, bool balance);
// Turns the listing's bands to a landscape page.
void fitListingLandscape(vlt::report::Report& report);

// The caption of a status's change orders: "Pending Changes:" for none,
// "1 Pending Change:", "3 Pending Changes:".
std::string changeOrderPrompt(int count, std::string_view status);

// Export rows.
void addListingExportHeading(const WipRunState& state, bool balance, const std::string& burdenName,
                             std::vector<std::string>& rows);
std::string listingExportRow(const ListingFigures& figures, ListingRow row, bool balance);
void addChangeOrderExport(const ListingView& view, std::vector<std::string>& rows);
std::string listingNoteExport(const vlt::tables::NotesRecord& note);

}  // namespace vltjc
