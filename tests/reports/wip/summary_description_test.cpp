// The order in which a work-in-progress report describes its definition:
// the family's, and the two reports that depart from it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/data/tables/all.h"
#include "reportdefs/summary_definition.h"
#include "reports/wip/wip_description.h"
#include "support/builders.h"
#include "wip_fixture.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using ::testing::ElementsAreArray;

class SummaryDescriptionOrder : public WipCompany {};

TEST_F(SummaryDescriptionOrder, ReportsPlaceTheirLinesAsTheirLayoutsDo) {
  const JCLimitsRecord d = saved([](JCLimitsRecord& d) {
    summary::selectFiscalPeriods(d) = 1;
    d.FPFROM = 1;
    d.FPTO = 2;
    summary::jobDateKind(d) = 1;
    d.JOURNALFROM = wipDay(1, 1);
    d.JOURNALTO = wipDay(1, 31);
    d.BillingType = 1;
    summary::colorCodingByStatus(d) = 1;
  });
  addListRow(d.LimitID, "JCHeaderUD", "X", 1);
  // Each line by the start of its text: F fiscal periods, J job dates, B
  // billing type, U user-defined filter, C colour coding.
  const auto order = [&](const SummaryDescriptionOptions& options) {
    std::string letters;
    inSession([&] {
      for (const DescriptionLine& line : describeSummaryDefinition(d, ManagerRestriction{}, options)) {
        const std::string text = line.str();
        for (const auto& [start, letter] : std::vector<std::pair<std::string, char>>{
                 {"Fiscal Period", 'F'}, {"Jobs with Job Entry Dates", 'J'}, {"Auto Job Billing", 'B'},
                 {"Job User Defined:", 'U'}, {"Open jobs in Black", 'C'}})
          if (text.rfind(start, 0) == 0) letters += letter;
      }
    });
    return letters;
  };
  EXPECT_EQ(order({}), "FJBUC");
  EXPECT_EQ(order({.colourCodingBeforeUserDefined = true}), "FJBCU");
  EXPECT_EQ(order({.jobDatesBeforePeriods = true, .userDefinedBeforeBillingType = true}), "JFUBC");
}

}  // namespace
}  // namespace vltjc::test
