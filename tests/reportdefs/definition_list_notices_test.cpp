// The refusals of the definition lists that warn with an icon of their own,
// worked through each real list: "No Report Format Selected" on an empty
// list, "Report Cannot Be Deleted" for another user's lock and "Report
// Already Added" for a second favourite. The analysis and field-report lists
// warn with the exclamation icon; the unit-price list keeps the information
// icon.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "fieldreports/field_report_definition.h"
#include "fieldreports/field_report_windows.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "platform/ui/requests.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/analysis_definition_windows.h"
#include "reportdefs/unit_price_definition.h"
#include "reportdefs_fixture.h"
#include "reports/summary/unit_price_windows.h"
#include "support/builders.h"
#include "support/driver.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using vlt::testing::closeWindow;
using vlt::testing::messageIcon;
using vlt::testing::must;
namespace ui = vlt::ui;

struct NoticeCase {
  const char* name;
  std::string_view kind;
  void (*list)();
  const char* icon;
};
void PrintTo(const NoticeCase& c, std::ostream* out) { *out << c.name; }

const NoticeCase kCases[] = {
    {"Analysis", kAnalysisReport, &BrowseJCAnalysisLimits, "exclamation"},
    {"FieldReport", kFieldReport, &BrowseFieldReportLimits, "exclamation"},
    {"UnitPrice", kUnitPriceReport, &BrowseJCUnitLimits, "information"},
};

class DefinitionListNotices : public ReportDefsTest, public ::testing::WithParamInterface<NoticeCase> {
 protected:
  DefinitionListNotices() {
    addUser("ABC", 0, userOptions('1', '0'));
    addUser("OWN", 0, userOptions('1', '0'));
  }

  ui::Driver& openList() {
    person_ = std::make_unique<ui::Driver>(ui::SessionOptions{.userId = "ABC", .company = company_.folder()});
    void (*list)() = GetParam().list;
    must(person_->start([list] {
      vlt::suite::GlobalReportLimit() = 0;
      ui::GLOBALREQUEST() = 0;
      list();
    }));
    return *person_;
  }
  // The message on top: its title and icon, answered OK.
  std::string notice(ui::Driver& person) {
    const std::string seen = person.top()->title + " / " + messageIcon(person);
    must(person.answer("OK"));
    return seen;
  }

  std::unique_ptr<ui::Driver> person_;
};

TEST_P(DefinitionListNotices, EachRefusalWarnsWithTheListsIcon) {
  const std::string icon = GetParam().icon;
  {
    ui::Driver& person = openList();
    must(person.press("&Print"));
    EXPECT_EQ(notice(person), "No Report Format Selected / " + icon);
    closeWindow(person);
  }
  vlt::test::ensureOpen(JCLimits);
  JCLimits.clear();
  JCL.REPORT = GetParam().kind;
  JCL.ReportTitle = "Locked";
  JCL.USERID = "OWN";
  JCL.LOCKED = 1;
  ASSERT_EQ(JCLimits.insert(), 0);

  ui::Driver& person = openList();
  must(person.press("&Delete"));
  EXPECT_EQ(notice(person), "Report Cannot Be Deleted / " + icon);
  must(person.press("?Favorite"));
  EXPECT_EQ(person.top()->title, "Report Added");
  must(person.answer("OK"));
  must(person.press("?Favorite"));
  EXPECT_EQ(notice(person), "Report Already Added / " + icon);
  closeWindow(person);
}

INSTANTIATE_TEST_SUITE_P(Lists, DefinitionListNotices, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vltjc::testing
