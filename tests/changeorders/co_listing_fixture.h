// A small company for the change-order listing's tests, and a way to print a
// definition into page rows and export rows.
//
// Jobs (all of customer 1 unless told):
//   J1 "Alpha Tower"   active, original contract 100,000.00, managed by
//                      employee 9 (project manager "Pat Manager"), job
//                      user-defined field 11 "North" (captioned "Region");
//                      phases (1) "Site Work"
//                      (sort 2) and (2) "Building" (sort 1);
//      budget lines 100L 200M 300S 400E 500G 600B and 700X (a type outside
//      the six); 800L is named by a detail line but has no budget line.
//      001 Internal  Jan 10  "Fence"     approved 1,000 (requested 1,200)
//                    phase 1: 100L 400.00 (10 HRS), 200M 300.00
//      002 Approved  Feb 10  "Footings"  approved 2,500 (requested 3,000)
//                    phase 2: 300S 1,000, 400E 500, 500G 200, 600B 100;
//                    a memo with an empty line, two notes
//      003 Pending   Mar 10  "Roof"      requested 4,000, no phase:
//                    700X 600.00, 800L 250.00 (specs with a tab)
//      004 Rejected  Apr 10  "Paint"     requested 1,500, phase 1, no lines
//      005 "Hold"    Jan 10  "Stairs"    approved 50 (requested 60)
//   J2 "Beta Plaza"    active, customer 3 and second customer 2, original
//                      contract 50,000.00, superintendent employee 12
//                      ("Sam Super"); customer 3's user-defined field 1 "Gold"
//      010 Approved  Feb 10  "Extra"     approved 800: 100L 500.00
//   J3 "Gamma Idle"    inactive: 020 Approved Feb 10, approved 100
//   J4 "Delta Closed"  closed:   030 Approved Feb 10, approved 100
// All dates are in 2026.
//
// By hand, J1: amounts 1,000 / 2,500 / 4,000 / 1,500 / 50; costs 700 /
// 1,800 / 850 / 0 / 0; profits 300 / 700 / 3,150 / 1,500 / 50. Running
// contracts 101,000.00, 103,500.00, 107,500.00.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "changeorders/co_listing_selection.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/report/page.h"
#include "platform/ui/driver.h"
#include "reportdefs/manager_restriction.h"
#include "support/temp_company.h"

namespace vltjc::test {

struct ListingPrint {
  std::vector<vlt::report::Page> pages;
  std::vector<std::vector<std::string>> bodies;  // the rows between page header and footer, per page
  std::vector<std::string> rows;                 // export
  std::vector<std::string> description;          // the description lines kept

  std::vector<std::string> body() const;
};

std::int32_t listingDay(int month, int day);

class ListingCompany : public ::testing::Test {
 protected:
  ListingCompany();

  // A definition as the form's defaults leave it, titled "Test", with the
  // caller's changes, saved.
  vlt::tables::JCLimitsRecord saved(const std::function<void(vlt::tables::JCLimitsRecord&)>& change = {});
  static void addListRow(std::uint32_t limitId, const std::string& type, const std::string& text,
                         std::int32_t number = 0);

  // The change-order IDs the definition chooses, in order.
  std::vector<std::string> chosen(const vlt::tables::JCLimitsRecord& definition, std::int32_t forcedManager = 0);
  ListingPrint print(const vlt::tables::JCLimitsRecord& definition, const ManagerRestriction& restriction = {});

  std::vector<std::string> log_;
  vlt::test::TempCompany company_;
  vlt::ui::Driver driver_;
};

}  // namespace vltjc::test
