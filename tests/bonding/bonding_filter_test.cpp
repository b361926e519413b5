// Which jobs a bonding definition's filter takes: typed tests on the job
// record, where a value never changes the shape of the test.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bonding/bonding_definition.h"
#include "bonding/bonding_filter.h"
#include "calc/job_filter.h"
#include "reportdefs/analysis_definition.h"

namespace vltjc::testing {
namespace {

using namespace vlt::tables;

// Builds a filter from a bonding definition and a list of job IDs, runs it over one fixed set of
// jobs, and compares the IDs it lets through. Each case starts from a new definition and changes
// only the fields it is about. This helper's jobs are flagged for bonding, active and, being
// zero-initialised, open, unless the change passed in says otherwise. A second test checks the
// drop-list texts and the values a new definition starts with.
JCHeaderRecord bondingJob(const std::string& id, const std::function<void(JCHeaderRecord&)>& change = {}) {
  JCHeaderRecord job{};
  job.JobID = id;
  job.PrintBonding = 1;
  job.Active = 1;
  if (change) change(job);
  return job;
}

// The jobs of `jobs` the filter takes, by ID.
std::vector<std::string> taken(const JobFilter& filter, const std::vector<JCHeaderRecord>& jobs) {
  // The IDs come out in the order of the jobs passed in, so an expected list must follow that
  // order and not the order of the listed IDs.
  std::vector<std::string> ids;
  for (const JCHeaderRecord& job : jobs)
    if (filter.matches(job)) ids.push_back(job.JobID.str());
  return ids;
}

// An empty define leaves the new definition as it is. The listed IDs are passed to the filter
// beside the definition, not stored in it.
struct FilterCase {
  const char* name;
  std::function<void(JCLimitsRecord&)> define;
  std::vector<std::string> listed;
  std::vector<std::string> expected;
};

TEST(BondingFilter, TakesTheJobsOfTheDefinition) {
  // The jobs differ in the fields the cases test. J4 lacks the bonding flag and is expected in
  // none of them, even when closed jobs are included.
  const std::vector<JCHeaderRecord> jobs{
      bondingJob("J1", [](JCHeaderRecord& j) { j.DepartmentID = "9"; }),
      bondingJob("O'NEIL", [](JCHeaderRecord& j) { j.DepartmentID = "10"; }),
      bondingJob("J2", [](JCHeaderRecord& j) { j.DepartmentID = "A"; }),
      bondingJob("J3", [](JCHeaderRecord& j) { j.Closed = 1; }),
      bondingJob("J4", [](JCHeaderRecord& j) { j.PrintBonding = 0; }),
      bondingJob("J5", [](JCHeaderRecord& j) { j.Active = 0; j.DepartmentID = " 12"; }),
      bondingJob("Z9", [](JCHeaderRecord& j) { j.CreationDate = 500; j.BillingType = "U"; j.Category = "C"; }),
  };
  const std::vector<FilterCase> cases{
      {"all: flagged and open jobs", {}, {}, {"J1", "O'NEIL", "J2", "J5", "Z9"}},
      {"list ignoring case", [](JCLimitsRecord& d) { d.SELECTEDJOBS = kSelectList; }, {"j1", "O'Neil"},
       {"J1", "O'NEIL"}},
      {"a quote is a character", [](JCLimitsRecord& d) { d.SELECTEDJOBS = kSelectList; }, {"J1' OR '1'='1"}, {}},
      {"an empty list takes none", [](JCLimitsRecord& d) { d.SELECTEDJOBS = kSelectList; }, {}, {}},
      {"listed closed job stays out", [](JCLimitsRecord& d) { d.SELECTEDJOBS = kSelectList; }, {"J1", "J3"},
       {"J1"}},
      {"range with a quote in an end",
       [](JCLimitsRecord& d) {
         // J1 is a prefix of the lower end and sorts before it, so it falls outside the range and
         // only J2 is taken.
         d.SELECTEDJOBS = kSelectRange;
         JOBFROM(d) = "J1' OR '1'='1";
         JOBTO(d) = "J2";
       },
       {},
       {"J2"}},
      {"range in lower case, open end",
       [](JCLimitsRecord& d) {
         // Case must be ignored here: compared byte by byte, "j2" sorts after every upper-case ID
         // and the range would be empty.
         d.SELECTEDJOBS = kSelectRange;
         JOBFROM(d) = "j2";
       },
       {},
       {"O'NEIL", "J2", "J5", "Z9"}},
      {"closed included", [](JCLimitsRecord& d) { includeClosedBondingJobs(d) = 1; }, {},
       {"J1", "O'NEIL", "J2", "J3", "J5", "Z9"}},
      {"inactive only", [](JCLimitsRecord& d) { d.ACTIVITYSTATUS = "I"; }, {}, {"J5"}},
      {"departments 9 to 10 as numbers",
       [](JCLimitsRecord& d) {
         // As text "9" sorts after "10", and this range would take nothing; as numbers it takes
         // both departments.
         d.SELECTEDJOURNALS = 1;
         d.JOURNALFROM = vlt::Decimal(9);
         d.JOURNALTO = vlt::Decimal(10);
       },
       {},
       {"J1", "O'NEIL"}},
      {"department 10 alone",
       [](JCLimitsRecord& d) {
         d.SELECTEDJOURNALS = 1;
         d.JOURNALFROM = vlt::Decimal(10);
         d.JOURNALTO = vlt::Decimal(10);
       },
       {},
       {"O'NEIL"}},
      {"department open end; A matches none",
       [](JCLimitsRecord& d) {
         // With no upper end set, J5 comes in too: its department " 12" counts as 12 despite the
         // leading space.
         d.SELECTEDJOURNALS = 1;
         d.JOURNALFROM = vlt::Decimal(10);
       },
       {},
       {"O'NEIL", "J5"}},
      {"department named as text", [](JCLimitsRecord& d) { d.NAMEFROM = "A"; }, {}, {"J2"}},
      {"category, billing type, entry date",
       [](JCLimitsRecord& d) {
         // Z9 alone meets these conditions: category C, billing type 3, which takes its "U", and
         // an entry date of 500, on or after 400.
         jobCategory(d) = "C";
         BILLINGTYPE(d) = 3;
         bondingJobDateKind(d) = 1;
         firstBondingJobDate(d) = vlt::Decimal(400);
       },
       {},
       {"Z9"}},
      {"omit jobs entered after the cut-off",
       [](JCLimitsRecord& d) {
         // Z9, entered at 500, is one past the cut-off of 499. The other jobs have an entry date
         // of 0 and stay.
         d.SELECTEDDATES = 1;
         d.DATETO = 499;
         omitJobsAfterCutoff(d) = 1;
       },
       {},
       {"J1", "O'NEIL", "J2", "J5"}},
  };
  for (const FilterCase& c : cases) {
    JCLimitsRecord definition = newBondingDefinition("ABC");
    // Calling an empty std::function throws, so a case without changes must skip the call.
    if (c.define) c.define(definition);
    EXPECT_EQ(taken(BuildBondingJobFilter(definition, c.listed), jobs), c.expected) << c.name;
  }
}

TEST(BondingDefinition, DropListsMapBothWaysAndUnknownValuesShowTheFirstText) {
  EXPECT_EQ(jobDateText(11), "Closing Date");
  EXPECT_EQ(jobDateValue("Loan Date"), 8);
  // 12 is outside the known date kinds and falls back to the first text, as category "X" does
  // below.
  EXPECT_EQ(jobDateText(12), "No Job Date Limit");
  EXPECT_EQ(billingTypeText(4), "T&M Billing");
  EXPECT_EQ(billingTypeValue("Draw Request"), 2);
  EXPECT_EQ(categoryText("N"), "Industrial");
  EXPECT_EQ(categoryText("X"), "All Categories");
  EXPECT_EQ(categoryLetter("All Categories"), "");
  EXPECT_EQ(categoryLetter("Governmental"), "G");
  const JCLimitsRecord fresh = newBondingDefinition("ABC");
  EXPECT_EQ(fresh.REPORT.str(), "Bonding Report");
  // Joining the four codes checks them in one comparison; the second letter, S, is the format.
  EXPECT_EQ(fresh.ACTIVITYSTATUS.str() + fresh.BONDINGFORMAT.str() + fresh.COMPLETEINPROCESS.str() +
                fresh.BONDINGSORT.str(),
            "BSAJ");
  EXPECT_EQ(fresh.USERID.str(), "ABC");
}

}  // namespace
}  // namespace vltjc::testing
