// Which jobs and budget lines the Cost vs. Revenue (J) and the paid versus
// unpaid invoices (I) analyses print, over the small company of
// analysis_fixture.h with an inactive job J4 (one line, 400 L), J2 in
// department "D2" with customer 77 as its second customer, and "North" in
// J1's user-defined field 12. Both letters apply every test of the family
// but one: the paid versus unpaid analysis prints inactive jobs always.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analysis_fixture.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/datetime.h"
#include "reports/analysis/paid_unpaid.h"
#include "reports/analysis/revenue_analysis.h"
#include "support/builders.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;
using namespace vlt::test;
using vlt::operator""_d;

// Both tests share these edits to the company, made in the constructor so that they are in the
// tables before an analysis prints. Jobs and lines are checked through the printed rows, so a job
// that is selected but never printed counts as left out.
class LetterSelectionTest : public AnalysisTest {
 protected:
  LetterSelectionTest() {
    aJob("J4").named("Delta Idle").with(&JCHeaderRecord::Active, std::uint8_t{0}).insert();
    aBudgetLine("J4", "400", "L", "").withBudget(500_d).insert();
    ensureOpen(JCHeader);
    // JCH is one shared record buffer: it is cleared, given the key, and filled by the fetch
    // before fields change. Without the fetch, the update would not start from the job's stored
    // values. The same steps then serve J1.
    JCHeader.clear();
    JCH.JobID = "J2";
    EXPECT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0);
    JCH.DepartmentID = "D2";
    JCH.CustomerID2 = 77;
    EXPECT_EQ(JCHeader.update(), 0);
    JCHeader.clear();
    JCH.JobID = "J1";
    EXPECT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0);
    JCH.UD12 = "North";
    EXPECT_EQ(JCHeader.update(), 0);
  }

  // The printed jobs and their lines' codes, as "J1:120,121 J2:200".
  std::string printed(char letter, const std::function<void(JCLimitsRecord&)>& limits, bool userField,
                      const std::vector<std::string>& jobList) {
    // The definition is saved first because the user-defined field row below needs its LimitID.
    const JCLimitsRecord d = savedAnalysis(letter, limits);
    // The test on a user-defined field lives in a LIMLIST row, not in the definition: NumericValue
    // 12 picks UD12 and StringValue the text. "NORTH" is expected to find J1's "North", so case
    // must not matter.
    if (userField)
      aRow(LIMLIST)
          .with(&LIMLISTRecord::TableName, std::string("JCLimits"))
          .with(&LIMLISTRecord::LimitID, static_cast<std::int32_t>(d.LimitID))
          .with(&LIMLISTRecord::LimitType, std::string("JCHeaderUD"))
          .with(&LIMLISTRecord::StringValue, std::string("NORTH"))
          .with(&LIMLISTRecord::NumericValue, 12)
          .insert();
    const Printed out =
        print(d, {.jobList = jobList, .body = letter == 'J' ? revenueAnalysisBody : paidUnpaidBody});
    std::string shown;
    for (const std::string& row : out.rows) {
      if (row.size() > 2 && row[0] == 'J' && row.find('\t') == std::string::npos && row.find("  ") == 2)
        shown += (shown.empty() ? "" : " ") + row.substr(0, 2) + ":";
      else if (row.size() > 4 && std::isdigit(static_cast<unsigned char>(row[0])) && row[3] == ' ' &&
               row.find("Subtotal") == std::string::npos)
        shown += (shown.back() == ':' ? "" : ",") + row.substr(0, 3);
    }
    return shown;
  }
};

TEST_F(LetterSelectionTest, BothLettersSelectJobsAndLinesByTheFamilysTests) {
  struct Case {
    const char* name;
    // Empty where the definition stays as savedAnalysis makes it.
    std::function<void(JCLimitsRecord&)> limits;
    const char* revenue;  // J
    const char* paid;     // I
    bool userField = false;
    // Matters only with SELECTEDJOBS 2, where an empty list must print no job at all rather than
    // every job.
    std::vector<std::string> jobList = {};
  } const cases[] = {
      {"everything but closed jobs", {}, "J1:120,121,130 J2:200 J4:400", "J1:120,121,130 J2:200 J4:400"},
      {"inactive jobs left out", [](JCLimitsRecord& d) { d.SKIP = 0; }, "J1:120,121,130 J2:200",
       "J1:120,121,130 J2:200 J4:400"},
      {"closed jobs included", [](JCLimitsRecord& d) { d.PRINTAMOUNTS = 1; }, "J1:120,121,130 J2:200 J3:300 J4:400",
       "J1:120,121,130 J2:200 J3:300 J4:400"},
      {"one department", [](JCLimitsRecord& d) { d.NAMEFROM = "D2"; }, "J2:200", "J2:200"},
      {"the second customer in the range",
       [](JCLimitsRecord& d) {
         d.SELECTEDREF = 1;
         d.REFFROM = d.REFTO = 77;
       },
       "J2:200", "J2:200"},
      {"user-defined field 12", {}, "J1:120,121,130", "J1:120,121,130", true},
      {"a job range open at its end",
       [](JCLimitsRecord& d) {
         // The end of the range stays unset, so J4 is in. J3 also lies within the range but is
         // closed, and stays out because PRINTAMOUNTS is not set here.
         d.SELECTEDJOBS = 1;
         d.JobFrom = "J2";
       },
       "J2:200 J4:400", "J2:200 J4:400"},
      {"a cost-code range open at its end",
       [](JCLimitsRecord& d) {
         d.SELECTEDCOSTCODES = 1;
         d.CostCodeFrom = "130";
       },
       "J1:130 J2:200 J4:400", "J1:130 J2:200 J4:400"},
      {"a cost type left out", [](JCLimitsRecord& d) { d.TYPEM = 0; }, "J1:120,130 J2:200 J4:400",
       "J1:120,130 J2:200 J4:400"},
      {"an empty job list", [](JCLimitsRecord& d) { d.SELECTEDJOBS = 2; }, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(printed('J', c.limits, c.userField, c.jobList), c.revenue) << c.name;
    EXPECT_EQ(printed('I', c.limits, c.userField, c.jobList), c.paid) << c.name;
  }
}

TEST_F(LetterSelectionTest, AnActivityDateKeepsOnlyTheBudgetLinesWithActivitySinceIt) {
  for (const char letter : {'J', 'I'}) {
    const JCLimitsRecord d = savedAnalysis(letter, [](JCLimitsRecord& r) {
      // Takes the jobs from the list, here J1 alone.
      r.SELECTEDJOBS = 2;
      r.ACTIVITYDATE = vlt::date(1, 1, 2024);
    });
    const Printed out = print(d, {.jobList = {"J1"},
                                  .body = letter == 'J' ? revenueAnalysisBody : paidUnpaidBody,
                                  .module = [](AnalysisModule& module) {
                                    // Activity is noted by hand: 121 has some, 120 has none, and
                                    // 130 is not noted at all. Both of the latter must be left
                                    // out.
                                    module.AQ.note(aBudgetLine("J1", "121", "M", "B").record(), true);
                                    module.AQ.note(aBudgetLine("J1", "120", "L", "A").record(), false);
                                  }});
    std::vector<std::string> lines;
    // Only rows with a tab count here, which passes over job titles. The first five characters
    // hold code and type, so "121 M B" becomes "121 M".
    for (const std::string& row : out.rows)
      if (row.size() > 5 && std::isdigit(static_cast<unsigned char>(row[0])) && row.find('\t') != std::string::npos &&
          row.find("Subtotal") == std::string::npos)
        lines.push_back(row.substr(0, 5));
    EXPECT_EQ(lines, std::vector<std::string>{"121 M"}) << letter;
  }
}

}  // namespace
}  // namespace vltjc::testing
