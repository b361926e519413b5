// A company for the change-order documents, and a way to print one into
// pages that a test reads back.
//
// Company "Summit Builders", 100 Main St (no second line), Denver, CO 80202,
// phone 303-555-0100; burden costs are named "Overhead".
// Job J1 "Alpha Tower", 1 Tower Rd, Boulder, CO 80301, phone 303-555-0199,
// customer 118 (Acme Builders, 9 Oak Ave, Suite 4, Golden, CO 80401,
// contact Pat Owner, pat@acme.example), current contract 100,000.00.
// Vendors: 7 "Roofing Co;Acme" (5 Ridge Rd, no second line, Lakewood, CO
// 80226, contact Dana Roof, dana@roofing.example) and 8 "Plain Paving".
// Budget lines of J1, in key order:
//   0100 L  "Framing"            40,000.00
//   0200 S  "Roofing"            25,000.00  vendor 7, memo "Tear off|Re-roof"
//   0250 B  "Site overhead"       2,000.00
//   0300 S  "Paving"             12,000.00  vendor 8, memo "Asphalt"
//   0400 S  "Gutters"             3,000.00  vendor 7, memo "Seamless"
//   0450 X  "Allowance"           1,000.00
//   0500 S  "Flashing"            1,500.00  vendor 7, memo "Copper"
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "changeorders/change_order_document.h"
#include "changeorders/change_order_sheet.h"
#include "jobs_fixture.h"
#include "platform/report/page.h"
#include "platform/runtime/decimal.h"

namespace vltjc::test {

class ChangeOrderDocumentTest : public JobsCompany {
 public:
  struct Printed {
    std::string missingTable;  // set when the document stopped
    ChangeOrderSheet sheet;
    std::vector<vlt::report::Page> pages;

    // The text of the run whose top-left corner is at (x, y) of the sheet;
    // "" when there is none.
    std::string at(int x, int y, std::size_t page = 0) const;
    // Rows of the first page between two heights.
    std::vector<std::string> rows(int top, int bottom) const;
    // The body: the rows between the heading band and the page footer.
    std::vector<std::string> body() const;
  };

 protected:
  ChangeOrderDocumentTest();

  // Written on the test's thread.
  static std::uint32_t addOrder(const std::string& id, const std::string& status, const vlt::Decimal& approved,
                                int days = 0, const std::string& memo = "");
  static std::uint32_t addDetail(std::uint32_t coid, const std::string& mask, const vlt::Decimal& amount,
                                 const std::function<void(vlt::tables::JCCODRecord&)>& fill = {});
  static std::string lineID(const std::string& code, const std::string& type);
  // A PNG logo of `pixels` width and height as the company's Images row.
  void addLogo(const std::string& type, int width, int height, std::uint32_t scale, const std::string& placement);
  // The file itself, whatever its format, stored as the logo.
  void addLogoFile(const std::string& type, const std::filesystem::path& file, std::uint32_t scale,
                   const std::string& placement);

  ChangeOrderDocumentTest::Printed print(ChangeOrderDocumentRequest request);
  ChangeOrderDocumentRequest owner(std::uint32_t coid, bool itemise = false) const;
  ChangeOrderDocumentRequest contract(const std::string& code, bool combined = false) const;
  ChangeOrderDocumentRequest subcontract(std::uint32_t codid, const vlt::Decimal& revised) const;

  vlt::tables::JCHeaderRecord job_;
};

// Page coordinates of the values the tests read (the sheet's, not the band's).
namespace sheet_at {
inline constexpr int kChangeX = 6292, kChangeY = 8250 + 115;
inline constexpr int kPreviousY = 8250 + 417;
inline constexpr int kPriceY = 8250 + 552;
inline constexpr int kRevisedY = 8250 + 719;
inline constexpr int kToX = 1333;
inline constexpr int kToNameY = 250 + 2115, kToLine1Y = 250 + 2302, kToLine2Y = 250 + 2500, kToLine3Y = 250 + 2698;
inline constexpr int kJobX = 4781, kJobCityY = 250 + 2500;
inline constexpr int kNumberX = 250 + 4240, kNumberY = 500 + 760;
inline constexpr int kCompanyY = 500 + 312;
// The body ends above the note under it (500 + 7562).
inline constexpr int kBodyTop = 250 + 3450, kBodyBottom = 8000;
}  // namespace sheet_at

}  // namespace vltjc::test
