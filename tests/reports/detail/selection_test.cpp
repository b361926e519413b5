// Which jobs and lines a definition gathers: values compared as stored, quotes
// and all, the manager restriction, the open ends, and the stored definition.
#include <gtest/gtest.h>

#include <algorithm>

#include "gather_fixture.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "reportdefs/analysis_definition.h"
#include "reports/detail/detail_definition.h"

namespace vltjc::detail_listing::testing {
namespace {

using namespace vlt::tables;
using namespace vlt::test;
using vlt::operator""_d;

// GoogleTest builds this fixture anew for each test, so each starts with the same four jobs. Every
// job has one material budget line and one ledger line of 10 whose account number is the job's own
// ID, which lets a limit on accounts be checked through the jobs it gathers. J1 and j1 differ in
// case alone, so a comparison that folds case would show up.
class Selection : public GatherTest {
 protected:
  Selection() {
    for (const char* id : {"J1", "O'Neil", "j1", "0' or 'z'>'"}) {
      aJob(id).insert();
      const BudgetLineBuilder line = aBudgetLine(id, "100", "M");
      line.insert();
      aLedgerLine(line).debit(10_d).with(&GLTransRecord::AccountNumber, std::string(id)).insert();
    }
  }
  // The job queue keeps the order of adding, so the IDs are sorted to make the comparison
  // independent of the order in which records are read. Capitals sort before small letters, and
  // the expected lists must follow that.
  std::vector<std::string> gatheredJobs() const {
    std::vector<std::string> ids;
    for (const JobRow& row : listing_.JQ.rows()) ids.push_back(row.JOBID.str());
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  using Ids = std::vector<std::string>;
};

TEST_F(Selection, ValuesSelectExactlyWhatTheyName) {
  struct Case {
    const char* name;
    std::function<void(JCLimitsRecord&)> limits;
    Ids jobList;
    Ids gathered;
  };
  // SELECTEDJOBS 1 means the range JobFrom to JobTo, and 2 means the list passed to gather. An
  // empty list selects no job, whereas an empty JobTo leaves the range open: from "O" on come
  // "O'Neil" and "j1", while "J1" and the ID starting with "0" lie below. List entries must match
  // whole, so "0'" finds nothing.
  const std::vector<Case> cases = {
      {"listed job with a quote", [](JCLimitsRecord& d) { d.SELECTEDJOBS = 2; }, {"O'Neil"}, {"O'Neil"}},
      {"lower-case range", [](JCLimitsRecord& d) { d.SELECTEDJOBS = 1, d.JobFrom = "j1", d.JobTo = "j1"; }, {}, {"j1"}},
      // A job ID holds 10 characters: the job is stored as "0' or 'z'>".
      {"range of a quoted text", [](JCLimitsRecord& d) { d.SELECTEDJOBS = 1, d.JobFrom = d.JobTo = "0' or 'z'>'"; }, {},
       {"0' or 'z'>"}},
      {"account of a quoted text",
       [](JCLimitsRecord& d) { d.SELECTEDACCOUNTS = 1, d.AccountFrom = d.AccountTo = "0' or 'z'>'"; }, {},
       {"0' or 'z'>"}},
      {"an empty job list", [](JCLimitsRecord& d) { d.SELECTEDJOBS = 2; }, {}, {}},
      {"open last job", [](JCLimitsRecord& d) { d.SELECTEDJOBS = 1, d.JobFrom = "O"; }, {}, {"O'Neil", "j1"}},
      {"a quote is a character", [](JCLimitsRecord& d) { d.SELECTEDJOBS = 2; }, {"O'Neil", "0'"}, {"O'Neil"}},
  };
  for (const Case& c : cases) {
    // A fresh definition for each case keeps the limits of one from reaching the next. The listing
    // is shared, however, so gather must also leave no jobs behind from the round before.
    JCLimitsRecord d = listingDefinition();
    c.limits(d);
    gather(d, 0, c.jobList);
    EXPECT_EQ(gatheredJobs(), c.gathered) << c.name;
  }
}

TEST_F(Selection, ARestrictedUserGetsOnlyHisJobs) {
  // The manager row ties employee 9 to j1. Passing 9 to gather applies the restriction, while the
  // 0 used elsewhere applies none; J1 must stay out although it differs only in case.
  aRow(JCManager).with(&JCManagerRecord::JobID, std::string("j1")).with(&JCManagerRecord::EmployeeID, 9u).insert();
  gather(listingDefinition(), 9);
  EXPECT_EQ(gatheredJobs(), Ids{"j1"});
}

TEST_F(Selection, OpenEndsAreNoUpperBound) {
  const BudgetLineBuilder line = aBudgetLine("J1", "200", "M");
  line.insert();
  // The journal number, period and date lie far above each lower limit below, so a hidden upper
  // bound would lose this line. The fixture's own line on J1 has to fall under the same lower
  // limits.
  aLedgerLine(line).debit(1_d).with(&GLTransRecord::JournalNo, 300u).with(&GLTransRecord::FiscalPeriod, vlt::Decimal(99999))
      .with(&GLTransRecord::TransDate, 2000000).insert();
  struct Case {
    const char* name;
    std::function<void(JCLimitsRecord&)> limits;
  };
  for (const Case& c : std::vector<Case>{
           {"journals", [](JCLimitsRecord& d) { d.SELECTEDJOURNALS = 1, d.JOURNALFROM = vlt::Decimal(200); }},
           {"periods", [](JCLimitsRecord& d) { d.SELECTEDFP = 1, d.FPFROM = vlt::Decimal(5); }},
           {"dates", [](JCLimitsRecord& d) { d.SELECTEDDATES = 1, d.BONDINGSORT = "T", d.DATEFROM = 1000000; }}}) {
    JCLimitsRecord d = listingDefinition();
    c.limits(d);
    gather(d, 0, {});
    // Asserted, not merely expected, because the next line reads the first element.
    ASSERT_EQ(lines("J1").size(), 1u) << c.name;
    EXPECT_EQ(lines("J1")[0].CODETYPEGROUP.str(), "200M") << c.name;
  }
}

TEST_F(Selection, JournalIdsCostTypesAndGroups) {
  const BudgetLineBuilder labour = aBudgetLine("J1", "300", "L", "A1");
  labour.insert();
  // Three different amounts identify the journals in the results: 1 for P/R, 2 for XYZ and 3 for
  // U1.
  aLedgerLine(labour).debit(1_d).inJournal("P/R").insert();
  aLedgerLine(labour).debit(2_d).inJournal("XYZ").insert();
  aLedgerLine(labour).debit(3_d).inJournal("U1").insert();
  struct Case {
    const char* name;
    std::function<void(JCLimitsRecord&)> limits;
    std::vector<vlt::Decimal> amounts;
  };
  // Once journal IDs are selected, a journal with a switch of its own needs that switch set, while
  // one that matches none, such as XYZ, still passes. U1 is recognised through UDJOURNAL1TEXT:
  // naming it without setting UDJOURNAL1 drops its 3, and setting both brings it back. In the last
  // case "A*1" takes "A1" because the star may stand for nothing.
  for (const Case& c : std::vector<Case>{
           {"all journals", [](JCLimitsRecord&) {}, {1_d, 2_d, 3_d}},
           {"payroll off", [](JCLimitsRecord& d) { d.SELECTEDJOURNALIDS = 1, d.APJOURNAL = 1, d.UDJOURNAL1TEXT = "U1"; },
            {2_d}},
           {"user journal on", [](JCLimitsRecord& d) { d.SELECTEDJOURNALIDS = 1, d.UDJOURNAL1 = 1, d.UDJOURNAL1TEXT = "U1"; },
            {2_d, 3_d}},
           {"labour off", [](JCLimitsRecord& d) { d.TYPEL = 0; }, {}},
           {"group excluded", [](JCLimitsRecord& d) { d.SELECTEDGROUPS = "1", d.Groups = "A?", d.CHANGEORDERDETAIL = 1; }, {}},
           {"group included", [](JCLimitsRecord& d) { d.SELECTEDGROUPS = "1", d.Groups = "A*1"; }, {1_d, 2_d, 3_d}}}) {
    JCLimitsRecord d = listingDefinition();
    c.limits(d);
    gather(d, 0, {});
    std::vector<vlt::Decimal> amounts;
    for (const LineRow& row : lines("J1"))
      if (row.CODETYPEGROUP.str() == "300LA1") amounts.push_back(row.AMOUNT.value());
    EXPECT_EQ(amounts, c.amounts) << c.name;
  }
}

TEST_F(Selection, ByEmployeeFormatsGatherLabourOnly) {
  const BudgetLineBuilder labour = aBudgetLine("J1", "300", "L");
  labour.insert();
  aLedgerLine(labour).debit(7_d).insert();
  aLedgerLine(aBudgetLine("J1", "300", "M")).debit(8_d).insert();
  for (const char* format : {"E", "e"}) {
    JCLimitsRecord d = listingDefinition();
    d.DETAILSUMMARY = format;
    // The format must win over the cost type switches: labour is turned off here, yet its 7 is
    // gathered, and the material lines of 8 and 10 are left out.
    d.TYPEL = 0;  // whatever the definition names
    gather(d, 0, {});
    ASSERT_EQ(lines("J1").size(), 1u) << format;
    EXPECT_EQ(lines("J1")[0].AMOUNT.value(), 7_d);
  }
}

// With PAGINATEJOBS set, reading turns "S" into "e", and "D" or "L" into "E". The flag is then
// stored as 0, so that a second reading does not convert the definition again.
TEST_F(Selection, TheEarlierByEmployeeFlagIsConvertedAndSaved) {
  struct Case {
    const char* stored;
    const char* converted;
  };
  for (const Case& c : {Case{"S", "e"}, Case{"D", "E"}, Case{"L", "E"}}) {
    const JCLimitsRecord saved = aDefinition()
                                     .ofKind(std::string(kDetailListing))
                                     .with(&JCLimitsRecord::DETAILSUMMARY, std::string(c.stored))
                                     .with(&JCLimitsRecord::PAGINATEJOBS, std::uint8_t{1})
                                     .insert();
    const auto read = readDetailDefinition(saved.LimitID);
    ASSERT_TRUE(read.ok());
    ASSERT_TRUE(read->has_value());
    EXPECT_EQ((*read)->DETAILSUMMARY.str(), c.converted);
    // Clearing the buffer and fetching by key makes the checks below look at the stored record,
    // not at values left over from the reading.
    JCLimits.clear();
    JCL.LimitID = saved.LimitID;
    ASSERT_EQ(JCLimits.fetch(JCLimits.KEYLIMITID), 0);
    EXPECT_EQ(JCL.DETAILSUMMARY.str(), c.converted);
    EXPECT_EQ(JCL.PAGINATEJOBS, 0);
  }
  // An unknown ID is no error: the result is ok and the optional inside it is empty, so callers
  // must test both.
  const auto missing = readDetailDefinition(9999);
  ASSERT_TRUE(missing.ok());
  EXPECT_FALSE(missing->has_value());
}

}  // namespace
}  // namespace vltjc::detail_listing::testing
