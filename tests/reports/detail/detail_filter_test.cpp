// The view gatherer's line filter: each clause's meaning on joined lines and
// the text the user is shown, values quoted and never read back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gather_fixture.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_job.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/group_codes.h"
#include "reports/detail/detail_filter.h"

namespace vltjc::detail_listing::testing {
namespace {

using namespace vlt::tables;
using vlt::operator""_d;

// Fields not set here stay zero or blank from the value-initialisation, GroupCode and PostingDate
// among them. Subsidiary "J" is the one the tested definition asks for, so a line from here fails
// only on the clause its case sets up.
GLTransRecord line(std::string job, std::string code, std::string type, std::int32_t date = 1000) {
  GLTransRecord l{};
  l.SubsidiaryID = "J";
  l.JobID = job;
  l.CostCode = code;
  l.CostType = type;
  l.TransDate = date;
  l.JournalID = "J/C";
  return l;
}

// Closed stays 0, so this job meets both halves of the open-jobs test, Closed=0 and Active=1. A
// bare JCHeaderRecord{} fails it on Active.
JCHeaderRecord activeJob(std::uint32_t customer = 0) {
  JCHeaderRecord j{};
  j.Active = 1;
  j.CustomerID = customer;
  return j;
}

class LineFilter : public GatherTest {
 protected:
  // Turns plain strings into the queues the filter builder takes. The job queue ends with this
  // call, so the returned filter must carry the jobs itself. Group codes come from the
  // definition's own Groups text.
  DetailLineFilter build(const JCLimitsRecord& d, const std::vector<std::string>& jobs = {},
                         FilterPass pass = FilterPass::Main) {
    vlt::Queue<JobListEntry> list;
    for (const std::string& id : jobs) list.append(JobListEntry{id});
    // The queue belongs to the fixture and one test may build many filters, so the codes of the
    // previous definition are dropped first.
    groups_.free();
    splitGroupCodes(d.Groups.str(), groups_);
    return BuildDetailFilter(d, list, groups_, pass);
  }
  // Stores one member of a limit list under kLimit, the ID the tested definition looks its lists
  // up by. The buffer is cleared first so that nothing of an earlier row carries over. A failed
  // ASSERT leaves only this helper, not the calling test.
  void listRow(std::string_view type, std::string text, std::int32_t number = 0) {
    ASSERT_EQ(LIMLIST.ensureOpen(), 0);
    LIMLIST.clear();
    LL.TableName = kLimitsOwner;
    LL.LimitID = static_cast<std::int32_t>(kLimit);
    LL.LimitType = type;
    LL.StringValue = text;
    LL.NumericValue = number;
    ASSERT_EQ(LIMLIST.insert(), 0);
  }
  vlt::Queue<GroupEntry> groups_;
};

// Compares the whole text, so the order of the clauses is fixed as well as their wording: a limit
// on jobs or fiscal periods comes before the subsidiary, and the tests on the job come after the
// tests on the line's dates.
TEST_F(LineFilter, TextsOfTheDefinitionsShownToTheUser) {
  struct Case {
    const char* name;
    std::function<void(JCLimitsRecord&)> limits;
    std::vector<std::string> jobs;
    FilterPass pass;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"nothing limited", [](JCLimitsRecord&) {}, {}, FilterPass::Main, "GLT:SubsidiaryID='J'"},
      {"nothing limited, income pass", [](JCLimitsRecord&) {}, {}, FilterPass::Income,
       "GLT:SubsidiaryID='J' and GLT:CostCode='0000000000'"},
      {"jobs, dates, open jobs, every type but B",
       [](JCLimitsRecord& d) {
         d.SELECTEDJOBS = 1, d.JobFrom = "100", d.JobTo = "200";
         d.SELECTEDDATES = 1, d.DATEFROM = 80000, d.DATETO = 80100;
         // With both options off the text gains two tests, Closed=0 and Active=1. They are
         // separate options, so a closed inactive job needs both of them on.
         d.PRINTNOTES = d.UNFINISHED = 0;
         // Switching off one type is what brings in the type clause: the five remaining letters
         // are listed, and income joins them as cost code '0000000000', not as a letter. With
         // every type on there is no clause.
         d.TYPEB = 0;
       },
       {}, FilterPass::Main,
       "GLT:JobID>='100' and GLT:JobID<='200' and GLT:SubsidiaryID='J' and GLT:TransDate>=80000 and "
       "GLT:TransDate<=80100 and JCH:Closed=0 and JCH:Active=1 and (GLT:CostType='L' or GLT:CostType='M' or "
       "GLT:CostType='S' or GLT:CostType='E' or GLT:CostType='G' or GLT:CostCode='0000000000')"},
      {"fiscal periods lead when jobs are not limited",
       [](JCLimitsRecord& d) {
         d.SELECTEDFP = 1, d.FPFROM = 3_d, d.FPTO = 5_d;
         // Equal ends shrink to a single "=" test instead of a >= and <= pair.
         d.SELECTEDDATES = 1, d.DATEFROM = d.DATETO = 80000;
       },
       {}, FilterPass::Main,
       "GLT:FiscalPeriod>=3 and GLT:FiscalPeriod<=5 and GLT:SubsidiaryID='J' and GLT:TransDate=80000"},
      {"a list of one job", [](JCLimitsRecord& d) { d.SELECTEDJOBS = 2; }, {"J1"}, FilterPass::Main,
       "GLT:JobID='J1' and GLT:SubsidiaryID='J'"},
      {"a list of two jobs, quotes doubled", [](JCLimitsRecord& d) { d.SELECTEDJOBS = 2; }, {"O'Neil", "j1"},
       FilterPass::Main, "(GLT:JobID='O''Neil' or GLT:JobID='j1') and GLT:SubsidiaryID='J'"},
      {"an empty job list", [](JCLimitsRecord& d) { d.SELECTEDJOBS = 2; }, {}, FilterPass::Main,
       "(no job chosen) and GLT:SubsidiaryID='J'"},
      {"a range of one job", [](JCLimitsRecord& d) { d.SELECTEDJOBS = 1, d.JobFrom = d.JobTo = "0' or 'z'>'"; }, {},
       FilterPass::Main, "GLT:JobID='0'' or ''z''>' and GLT:SubsidiaryID='J'"},
      {"open last job and journal", [](JCLimitsRecord& d) {
         // JobTo and JOURNALTO stay empty, so each range has only its >= test. An empty end means
         // no bound, not "up to blank".
         d.SELECTEDJOBS = 1, d.JobFrom = "5";
         d.SELECTEDJOURNALS = 1, d.JOURNALFROM = 300_d;
       },
       {}, FilterPass::Main, "GLT:JobID>='5' and GLT:SubsidiaryID='J' and GLT:JournalNo>=300"},
      {"journal IDs and groups are left to the main pass",
       [](JCLimitsRecord& d) {
         d.SELECTEDJOURNALIDS = 1, d.APJOURNAL = d.PRJOURNAL = 1;
         // These settings give NOT ... LIKE 'A*B', and the income pass carries that exclusion. The
         // two journals ticked above add no text in this pass.
         d.SELECTEDGROUPS = "1", d.Groups = "A*B";
         d.CHANGEORDERDETAIL = 1;
       },
       {}, FilterPass::Income,
       "GLT:SubsidiaryID='J' and GLT:CostCode='0000000000' and NOT GLT:GroupCode LIKE 'A*B'"},
      {"job tests", [](JCLimitsRecord& d) {
         // The field names differ from what they limit here: COMPLETEINPROCESS is the job's
         // category, AMOUNTFROM and AMOUNTTO are dates whose kind SELECTEDAMOUNTS picks (2 is
         // BeginConstDate), NAMEFROM is the department and REFFROM the customer. BillingType 3 is
         // written as 'U'.
         d.COMPLETEINPROCESS = "C", d.SELECTEDAMOUNTS = 2, d.AMOUNTFROM = 70000_d, d.AMOUNTTO = 70000_d;
         d.BillingType = 3, d.NAMEFROM = "D'1";
         d.SELECTEDREF = 1, d.REFFROM = 7;
       },
       {}, FilterPass::Main,
       "GLT:SubsidiaryID='J' and JCH:CustomerID>=7 and JCH:Category='C' and JCH:BeginConstDate=70000 and "
       "JCH:BillingType='U' and JCH:DepartmentID='D''1'"},
  };
  for (const Case& c : cases) {
    // Each case changes a fresh definition, so no limit leaks into the next one.
    JCLimitsRecord d = listingDefinition();
    c.limits(d);
    EXPECT_EQ(build(d, c.jobs, c.pass).describe(), c.text) << c.name;
  }
}

// Runs the filter on a line and its job together, in the main pass. Cases come mostly in pairs,
// one that passes and a near miss that does not, so a clause that passes or drops too much shows
// up.
TEST_F(LineFilter, ClausesSelectWhatTheyName) {
  using Pick = std::function<void(JCLimitsRecord&)>;
  struct Case {
    const char* name;
    Pick limits;
    std::vector<std::string> jobs;
    GLTransRecord line;
    JCHeaderRecord job;
    bool passes;
  };
  auto withJournal = [](GLTransRecord l, const char* journal) {
    l.JournalID = journal;
    return l;
  };
  auto withGroup = [](GLTransRecord l, const char* group) {
    l.GroupCode = group;
    return l;
  };
  // Active stays 0, so allowing closed jobs alone does not let this one through.
  auto closedInactive = [] {
    JCHeaderRecord j{};
    j.Closed = 1;
    return j;
  };
  const Pick jobList = [](JCLimitsRecord& d) { d.SELECTEDJOBS = 2; };
  // Read as part of an expression, this value would turn the test into JobID='0' or 'z'>'', which
  // is true for any line. Compared as plain text it matches only a job of exactly that name, so
  // "zzz" must fail.
  const Pick injection = [](JCLimitsRecord& d) { d.SELECTEDJOBS = 1, d.JobFrom = d.JobTo = "0' or 'z'>'"; };
  // Leaves TYPEL as the only type on. Income is off too, so a line with code 0000000000 fails, and
  // so does a blank type, which passes only while there is no type clause.
  const Pick labourOnly = [](JCLimitsRecord& d) { d.TYPEM = d.TYPES = d.TYPEE = d.TYPEG = d.TYPEB = d.TYPEINCOME = 0; };
  const Pick apOnly = [](JCLimitsRecord& d) { d.SELECTEDJOURNALIDS = 1, d.APJOURNAL = 1; };
  // The journal filter is on but no box is ticked, which selects no line at all instead of lifting
  // the limit.
  const Pick noJournal = [](JCLimitsRecord& d) { d.SELECTEDJOURNALIDS = 1; };
  const Pick openJobs = [](JCLimitsRecord& d) { d.PRINTNOTES = d.UNFINISHED = 0; };
  // The * stands for any run of characters and both ends must match: A5B is dropped, while A5C and
  // C5B stay.
  const Pick exclude = [](JCLimitsRecord& d) { d.SELECTEDGROUPS = "1", d.Groups = "A*B", d.CHANGEORDERDETAIL = 1; };
  const std::vector<Case> cases = {
      {"listed O'Neil", jobList, {"O'Neil"}, line("O'Neil", "100", "M"), activeJob(), true},
      {"listed O'Neil is not O'NEIL", jobList, {"O'Neil"}, line("O'NEIL", "100", "M"), activeJob(), false},
      {"listed j1 is not J1", jobList, {"j1"}, line("J1", "100", "M"), activeJob(), false},
      {"listed j1", jobList, {"j1"}, line("j1", "100", "M"), activeJob(), true},
      {"quoted range selects itself", injection, {}, line("0' or 'z'>'", "1", "M"), activeJob(), true},
      {"quoted range selects no other job", injection, {}, line("zzz", "1", "M"), activeJob(), false},
      {"empty job list", jobList, {}, line("J1", "100", "M"), activeJob(), false},
      {"another subsidiary", [](JCLimitsRecord&) {}, {}, [] {
         GLTransRecord l = line("J1", "100", "M");
         l.SubsidiaryID = "E";
         return l;
       }(), activeJob(), false},
      {"blank type passes with every type", [](JCLimitsRecord&) {}, {}, line("J1", "100", ""), activeJob(), true},
      {"blank type fails with a type clause", labourOnly, {}, line("J1", "100", ""), activeJob(), false},
      {"labour passes labour only", labourOnly, {}, line("J1", "100", "L"), activeJob(), true},
      {"income fails labour only", labourOnly, {}, line("J1", "0000000000", ""), activeJob(), false},
      {"chosen journal", apOnly, {}, withJournal(line("J1", "100", "M"), "A/P"), activeJob(), true},
      {"journal outside the eight", apOnly, {}, withJournal(line("J1", "100", "M"), "X/Y"), activeJob(), false},
      {"no journal ticked", noJournal, {}, withJournal(line("J1", "100", "M"), "A/P"), activeJob(), false},
      {"inactive job left out", openJobs, {}, line("J1", "100", "M"), JCHeaderRecord{}, false},
      {"closed inactive job needs both options", [](JCLimitsRecord& d) { d.UNFINISHED = 0; }, {},
       line("J1", "100", "M"), closedInactive(), false},
      {"line without a budget line has an empty job", openJobs, {}, line("J1", "0000000000", ""), JCHeaderRecord{},
       false},
      {"exclude A*B drops A5B", exclude, {}, withGroup(line("J1", "1", "M"), "A5B"), activeJob(), false},
      {"exclude A*B keeps A5C", exclude, {}, withGroup(line("J1", "1", "M"), "A5C"), activeJob(), true},
      {"exclude A*B keeps C5B", exclude, {}, withGroup(line("J1", "1", "M"), "C5B"), activeJob(), true},
      {"first customer only", [](JCLimitsRecord& d) { d.SELECTEDREF = 1, d.REFFROM = d.REFTO = 7; }, {},
       line("J1", "1", "M"), [] {
         // The wanted customer 7 stands only in CustomerID2. The clause reads CustomerID, which is
         // 8, so the job is left out.
         JCHeaderRecord j = activeJob(8);
         j.CustomerID2 = 7;
         return j;
       }(), false},
      {"open last customer", [](JCLimitsRecord& d) { d.SELECTEDREF = 1, d.REFFROM = 7; }, {}, line("J1", "1", "M"),
       activeJob(9000), true},
      {"transaction date, whatever the posting date",
       [](JCLimitsRecord& d) { d.SELECTEDDATES = 1, d.DATEFROM = 900, d.DATETO = 1100, d.BONDINGSORT = "P"; }, {},
       [] {
         // TransDate 1000 lies within 900 to 1100 and PostingDate 2000 does not. The line passes
         // although BONDINGSORT is "P", so that setting does not change which date is tested.
         GLTransRecord l = line("J1", "1", "M", 1000);
         l.PostingDate = 2000;
         return l;
       }(), activeJob(), true},
      {"open last date", [](JCLimitsRecord& d) { d.SELECTEDDATES = 1, d.DATEFROM = 900; }, {},
       line("J1", "1", "M", 99999), activeJob(), true},
  };
  for (const Case& c : cases) {
    JCLimitsRecord d = listingDefinition();
    c.limits(d);
    EXPECT_EQ(build(d, c.jobs).passes(c.line, c.job), c.passes) << c.name;
  }
}

// The value 2 in a SELECTED field sends the filter to the stored rows of the definition's LimitID.
// Cost codes are read from StringValue and customers from NumericValue.
TEST_F(LineFilter, StoredListsSelectTheirMembersOnly) {
  listRow(list_type::CostCodes, "O'1");
  listRow(list_type::Customers, "", 7);
  JCLimitsRecord d = listingDefinition();
  d.SELECTEDCOSTCODES = 2;
  d.SELECTEDREF = 2;
  const DetailLineFilter filter = build(d);
  EXPECT_EQ(filter.describe(), "GLT:SubsidiaryID='J' and JCH:CustomerID=7 and GLT:CostCode='O''1'");
  EXPECT_TRUE(filter.passes(line("J1", "O'1", "M"), activeJob(7)));
  EXPECT_FALSE(filter.passes(line("J1", "O'1", "M"), activeJob(8)));
  // Members are compared with case, as listed jobs are: "o'1" is not "O'1".
  EXPECT_FALSE(filter.passes(line("J1", "o'1", "M"), activeJob(7)));

  // An empty list must select nothing. Treating it as no limit would pass this line, which matched
  // before the ID changed.
  d.LimitID = kLimit + 1;  // no rows: the lists choose nothing
  EXPECT_FALSE(build(d).passes(line("J1", "O'1", "M"), activeJob(7)));
}

// Limits are added one by one to the same definition, each outranking the one before: dates, then
// fiscal periods, then jobs. The dates stay limited throughout, so the lead comes from rank and
// not from being the only limit.
TEST_F(LineFilter, TheViewIsLedByTheFirstLimitedField) {
  JCLimitsRecord d = listingDefinition();
  // Jobs is also the lead when nothing is limited, so callers need leadTests() to tell whether it
  // narrows anything.
  EXPECT_EQ(build(d).lead(), ViewLead::Jobs);
  EXPECT_TRUE(build(d).leadTests().empty());
  d.SELECTEDDATES = 1, d.DATEFROM = 10;
  EXPECT_EQ(build(d).lead(), ViewLead::Dates);
  EXPECT_EQ(build(d).leadTests().size(), 1u);  // an open last date bounds nothing
  d.SELECTEDFP = 1, d.FPFROM = 2_d, d.FPTO = 4_d;
  EXPECT_EQ(build(d).lead(), ViewLead::FiscalPeriods);
  EXPECT_EQ(build(d).leadTests().size(), 2u);
  d.SELECTEDJOBS = 2;
  EXPECT_EQ(build(d, {"A", "B"}).lead(), ViewLead::Jobs);
  // Two listed jobs make one test, an "or" over both, whereas the two ends of the period range
  // above count as two.
  EXPECT_EQ(build(d, {"A", "B"}).leadTests().size(), 1u);
}

}  // namespace
}  // namespace vltjc::detail_listing::testing
