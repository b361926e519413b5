/*
 * Puts a listing definition into words, line by line, in one vector that the helpers for managers,
 * customers and user-defined criteria also receive. The menu path and title are there in each
 * description; the job, date, status and flag lines depend on their options.
 */
#include "changeorders/co_listing_description.h"

#include <string>

#include "changeorders/co_listing_definition.h"
#include "platform/runtime/picture.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/limit_description.h"

namespace vltjc {

using namespace vlt::tables;

namespace {

// A day that has no formatted value becomes an empty string, so its side of " TO " stays blank.
std::string listingDate(std::int32_t day) { return vlt::formatDate(day, "@d01").valueOr(""); }

}  // namespace

std::vector<DescriptionLine> describeChangeOrderListing(const JCLimitsRecord& d, const ManagerRestriction& restriction) {
  std::vector<DescriptionLine> lines;
  const auto add = [&lines](const std::string& line) { lines.emplace_back(line); };
  add("Job Costing > Reports > Change Order Listing");
  add("Report Title: " + d.ReportTitle.str());
  if (d.SELECTEDJOBS == kSelectRange) add("Jobs: " + vlt::clip(d.JobFrom.str()) + " TO " + vlt::clip(d.JobTo.str()));
  if (d.SELECTEDJOBS == kSelectList) {
    std::string line = "Jobs:";
    forEachListRow(d.LimitID, list_type::Jobs, [&line](const LIMLISTRecord& row) { line += " " + row.StringValue.str(); });
    add(line);
  }
  if (d.SELECTEDDATES == 1) add("Dates: " + listingDate(d.DATEFROM) + " TO " + listingDate(d.DATETO));
  std::string statuses;
  // The separator goes before each name but the first: Internal and Pending alone give "Internal,
  // Pending". With no box ticked the text stays empty and the line is left out.
  for (const auto& [chosen, name] : {std::pair{internalStatus(d), "Internal"}, std::pair{approvedStatus(d), "Approved"},
                                     std::pair{pendingStatus(d), "Pending"}, std::pair{rejectedStatus(d), "Rejected"}})
    if (chosen != 0) statuses += (statuses.empty() ? "" : ", ") + std::string(name);
  if (!statuses.empty()) add("Status: " + statuses);
  if (d.PAGINATEJOBS == 1) add("New Page for Each Job");
  describeManagers(d, restriction, lines);
  if (includeInactive(d) != 0) add("Inactive Jobs Included");
  if (includeClosed(d) != 0) add("Closed Jobs Included");
  describeCustomers(d, lines);
  describeUserDefinedFilters(d, lines);
  return lines;
}

}  // namespace vltjc
