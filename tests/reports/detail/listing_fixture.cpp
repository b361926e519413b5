/*
 * Prints a listing from rows a test adds by hand and hands back its pages and export rows. The
 * test first adds jobs, codes, lines and receipts, which wait in vectors; each print then copies
 * them into fresh queues, sets up a report with its bands, runs the walk and cuts the finished
 * pages down to their body rows. Because the vectors are left as they were, a test can change its
 * definition and print the same rows again. Both listings, by job and by employee, end in the same
 * step and differ there only in the height of their page header.
 */
#include "listing_fixture.h"

#include <algorithm>
#include <stdexcept>
#include <variant>

#include "platform/data/tables/all.h"
#include "platform/report/page_file.h"
#include "reports/detail/employee_walk.h"
#include "reports/detail/listing_bands.h"
#include "reports/detail/listing_export.h"
#include "gather_fixture.h"
#include "support/page_rows.h"

namespace vltjc::detail_listing::testing {

using namespace vlt::tables;
using vlt::Decimal;

namespace {

// The page header ends at 1250 below the top margin; the footer takes 5
// rows of 156 above the bottom margin.
constexpr int kTopMargin = 500;
constexpr int kListingHeader = 1250;
constexpr int kEmployeeHeader = 1040;
// Comes to 1030, measured upwards from the bottom edge of the page.
constexpr int kBelowBody = 250 + 5 * 156;

}  // namespace

// Joins the pages without a mark between them, so a test about page breaks has to look at `bodies`
// instead.
std::vector<std::string> PrintedListing::body() const {
  std::vector<std::string> all;
  for (const auto& page : bodies) all.insert(all.end(), page.begin(), page.end());
  return all;
}

// Counts rows, not occurrences: a row holding the text twice counts once. The export is not
// searched.
int PrintedListing::count(std::string_view text) const {
  int found = 0;
  for (const std::string& row : body())
    if (row.find(text) != std::string::npos) ++found;
  return found;
}

std::vector<bool> shadedRows(const vlt::report::Page& page) {
  std::vector<std::pair<int, int>> fills;
  std::vector<int> rowsAt;
  for (const vlt::report::Item& item : page.items) {
    // Only filled boxes are bars; a box without a fill shades nothing.
    if (const auto* box = std::get_if<vlt::report::BoxItem>(&item); box && box->fill)
      fills.emplace_back(box->y, box->y + box->height);
    // 1750 is the top margin of 500 plus the job listing's header of 1250, so this suits that
    // listing and not the one by employee. Runs at the same height are one row and are recorded
    // once.
    if (const auto* run = std::get_if<vlt::report::TextRun>(&item); run && run->y > 1750 && run->y < 9000)
      if (std::find(rowsAt.begin(), rowsAt.end(), run->y) == rowsAt.end()) rowsAt.push_back(run->y);
  }
  std::sort(rowsAt.begin(), rowsAt.end());
  // A bar covers its top edge but not its bottom one, so a row starting exactly where a bar ends
  // is plain.
  std::vector<bool> shaded;
  for (const int y : rowsAt)
    shaded.push_back(std::any_of(fills.begin(), fills.end(), [y](auto f) { return y >= f.first && y < f.second; }));
  return shaded;
}

ListingPrintTest::ListingPrintTest() : company_(allTables()) {}

JCLimitsRecord ListingPrintTest::definition(std::string_view format) {
  JCLimitsRecord d = listingDefinition();
  d.DETAILSUMMARY = format;
  d.ReportTitle = "Test";
  d.PRINTAMOUNTS = 1;
  d.SKIP = 1;
  d.USEPRIORMONTHBUDGETS = 1;
  return d;
}

// The reference is for setting further fields and holds only until the next job is added, as the
// vector may then move its rows. The same goes for code and line.
JobRow& ListingPrintTest::job(std::string id, std::string name, const Decimal& cost) {
  JobRow row;
  row.JOBID = id;
  row.JOBNAME = name;
  row.COST = cost;
  jobs_.push_back(row);
  return jobs_.back();
}

CodeRow& ListingPrintTest::code(std::string job, std::string costCode, std::string type, std::string description,
                                const Decimal& amount, const Decimal& quantity, std::string unit) {
  CodeRow row;
  row.JOBID = job;
  // Code and type joined, "100" and "M" giving "100M". A line builds the same key, which is how it
  // matches its budget line.
  row.CODETYPEGROUP = costCode + type;
  row.COSTCODE = costCode;
  row.COSTTYPE = type;
  row.DESCRIPTION = description;
  row.AMOUNT = amount;
  row.SUBSIDIARYQUANTITY = quantity;
  row.UNIT = unit;
  codes_.push_back(row);
  return codes_.back();
}

LineRow& ListingPrintTest::line(std::string job, std::string costCode, std::string type, std::uint32_t recordId,
                                const Decimal& amount, std::string description) {
  LineRow row;
  row.JOBID = job;
  row.CODETYPEGROUP = costCode + type;
  row.COSTCODE = costCode;
  row.COSTTYPE = type;
  row.RECORDID = recordId;
  row.AMOUNT = amount;
  row.DESCRIPTION = description;
  lines_.push_back(row);
  return lines_.back();
}

// The group is the income code alone, without a type. The record number goes into the description
// so that a test can look for "Payment 9".
void ListingPrintTest::receipt(std::string job, std::uint32_t recordId, const Decimal& amount, std::string code) {
  ReceiptLineRow row;
  row.JOBID = job;
  row.CODETYPEGROUP = code;
  row.RECORDID = recordId;
  row.AMOUNT = amount;
  row.DESCRIPTION = "Payment " + std::to_string(recordId);
  receipts_.push_back(row);
}

DetailWalkInputs ListingPrintTest::allRights() {
  DetailWalkInputs inputs;
  inputs.rights = {true, true};
  inputs.codeLength = 3;
  return inputs;
}

// Receipts go in through addReceipt, unlike the other rows. Printed order does not come from here:
// a test adds J2 before J1 and still finds J1 on the first page.
DetailListing ListingPrintTest::filled() const {
  DetailListing listing;
  for (const JobRow& row : jobs_) listing.JQ.append(row);
  for (const CodeRow& row : codes_) listing.CCQ.append(row);
  for (const LineRow& row : lines_) listing.GLQ.append(row);
  for (const ReceiptLineRow& row : receipts_) addReceipt(listing, row);
  return listing;
}

PrintedListing ListingPrintTest::pagesOf(vlt::report::Report& report, std::vector<std::string> rows, int header) {
  PrintedListing out;
  out.rows = std::move(rows);
  out.pages = vltjc::testing::finishedPages(report);
  for (const vlt::report::Page& page : out.pages)
    out.bodies.push_back(vltjc::testing::pageRows(page, kTopMargin + header, page.size.height - kBelowBody));
  return out;
}

PrintedListing ListingPrintTest::print(const JCLimitsRecord& definition, DetailWalkInputs inputs) {
  const DetailListing listing = filled();
  vlt::Result<vlt::report::RunFolder> folder = vlt::report::RunFolder::create();
  // Throws because gtest's fatal assertions cannot be used in a function that returns a value.
  if (!folder) throw std::runtime_error(folder.error().message);
  DetailPrintState state;
  state.companyName = "Test Co";
  state.reportTitle = detailListingTitle(definition);
  state.transactionAmount = definition.PRINTAMOUNTS == 1 ? "Transaction Amount" : "";
  // Declared after the folder and the state, so it is destroyed before both.
  vlt::report::Report report(detailListingSetup(), folder->path());
  // The bands must exist before the steps below can fit them to the page or hide parts of them.
  addDetailListingBands(report, state);
  if (definition.ORIENTATION == 'L') {
    fitDetailListingToLandscape(report);
    // Changes this call's own copy, so the caller's inputs keep their width.
    inputs.widthFactor = 12000;
  }
  if (definition.PRINTAMOUNTS == 0) hideDetailAmounts(report);
  if (definition.COMMITTEDCOSTSUMMARY == 1) hideDetailQuantities(report);
  // The head comes first and the walk adds to the same rows, which is why the tests find the
  // column heading at index 3.
  std::vector<std::string> rows = listing_export::headRows(state);
  if (!printDetailListingBody(report, state, definition, listing, &rows, inputs))
    throw std::runtime_error("the listing was cancelled");
  return pagesOf(report, std::move(rows), kListingHeader);
}

PrintedListing ListingPrintTest::printByEmployee(const JCLimitsRecord& definition, DetailWalkInputs inputs) {
  const DetailListing listing = filled();
  vlt::Result<vlt::report::RunFolder> folder = vlt::report::RunFolder::create();
  if (!folder) throw std::runtime_error(folder.error().message);
  EmployeePrintState state;
  state.companyName = "Test Co";
  state.reportTitle = employeeListingTitle(definition);
  vlt::report::Report report(detailListingSetup(), folder->path());
  addEmployeeListingBands(report, state);
  // Starts empty: no head rows are put in here, and the landscape and hiding steps of print are
  // not applied either.
  std::vector<std::string> rows;
  if (!printEmployeeListingBody(report, state, definition, listing, &rows, inputs))
    throw std::runtime_error("the listing was cancelled");
  return pagesOf(report, std::move(rows), kEmployeeHeader);
}

}  // namespace vltjc::detail_listing::testing
