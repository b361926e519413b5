// Printing the detail listing from queues a test fills by hand: a small
// company for what the printer reads itself (budget rows, notes, employees,
// job statuses), the queues, and the pages and export rows the walk makes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "platform/report/page.h"
#include "platform/runtime/decimal.h"
#include "reports/detail/detail_queues.h"
#include "reports/detail/listing_walk.h"
#include "support/temp_company.h"

namespace vltjc::detail_listing::testing {

struct PrintedListing {
  std::vector<vlt::report::Page> pages;
  std::vector<std::vector<std::string>> bodies;  // the rows between page header and footer, per page
  std::vector<std::string> rows;                 // export

  std::vector<std::string> body() const;
  // The body rows that hold `text`.
  int count(std::string_view text) const;
};

// Whether each row of text in a page's body is shaded by a readability bar,
// top to bottom.
std::vector<bool> shadedRows(const vlt::report::Page& page);

class ListingPrintTest : public ::testing::Test {
 protected:
  ListingPrintTest();

  // "D", amounts, billing and profit, every cost type; the caller changes it.
  static vlt::tables::JCLimitsRecord definition(std::string_view format = "D");

  JobRow& job(std::string id, std::string name, const vlt::Decimal& cost);
  CodeRow& code(std::string job, std::string costCode, std::string type, std::string description,
                const vlt::Decimal& amount, const vlt::Decimal& quantity = vlt::Decimal(0), std::string unit = "");
  LineRow& line(std::string job, std::string costCode, std::string type, std::uint32_t recordId,
                const vlt::Decimal& amount, std::string description = "line");
  void receipt(std::string job, std::uint32_t recordId, const vlt::Decimal& amount, std::string code = "4000");

  // Puts the rows into the queues and prints them.
  PrintedListing print(const vlt::tables::JCLimitsRecord& definition, DetailWalkInputs inputs = allRights());
  // The same through the listing by employee.
  PrintedListing printByEmployee(const vlt::tables::JCLimitsRecord& definition, DetailWalkInputs inputs = allRights());
  static DetailWalkInputs allRights();

  DetailListing filled() const;
  static PrintedListing pagesOf(vlt::report::Report& report, std::vector<std::string> rows, int header);

  vlt::test::TempCompany company_;
  std::vector<JobRow> jobs_;
  std::vector<CodeRow> codes_;
  std::vector<LineRow> lines_;
  std::vector<ReceiptLineRow> receipts_;
};

}  // namespace vltjc::detail_listing::testing
