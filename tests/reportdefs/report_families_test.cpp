// The report families `vltjc report` prints: each names its kind, its PDF
// and its printer, and no kind is listed twice.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "reportdefs/report_families.h"

namespace vltjc {
namespace {

TEST(ReportFamilies, EachNamesItsKindPdfAndPrinterOnce) {
  std::set<std::string> kinds;
  for (const ReportFamily& family : reportFamilies()) {
    EXPECT_FALSE(family.kind.empty());
    EXPECT_TRUE(family.defaultPdf.ends_with(".pdf")) << family.kind;
    EXPECT_NE(family.printToPdf, nullptr) << family.kind;
    EXPECT_NE(family.letter, nullptr) << family.kind;
    EXPECT_TRUE(kinds.insert(std::string(family.kind)).second) << family.kind;
  }
  EXPECT_EQ(reportFamily(""), nullptr);
  ASSERT_NE(reportFamily("Unit Price Report"), nullptr);
  EXPECT_EQ(reportFamily("Unit Price Report")->printToPdf, reportFamily("Unit Price Report ")->printToPdf);
}

}  // namespace
}  // namespace vltjc
