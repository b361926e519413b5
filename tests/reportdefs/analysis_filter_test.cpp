// Which budget lines an analysis definition's filter selects, and how it
// renders for the description.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/analysis_filter.h"

namespace vltjc {
namespace {

using vlt::tables::JCCostRecord;
using vlt::tables::JCHeaderRecord;
using vlt::tables::JCLimitsRecord;

// A definition with no limit at all: inactive and closed jobs in, every cost type.
JCLimitsRecord openDefinition() {
  JCLimitsRecord d = newAnalysisDefinition("ABC");
  includeInactiveJobs(d) = 1;
  includeClosedJobs(d) = 1;
  return d;
}

struct Line {
  JCCostRecord line{};
  JCHeaderRecord job{};
};

Line aLine(const std::string& jobId, const std::string& code = "01-100", const std::string& type = "L") {
  Line l;
  l.line.JobID = jobId;
  l.line.CostCode = code;
  l.line.CostType = type;
  l.job.JobID = jobId;
  l.job.Active = 1;
  return l;
}

bool selects(const AnalysisFilter& f, const Line& l) { return f.matches(l.line, l.job); }

TEST(AnalysisFilter, TheTwoWorkedExamplesRenderAndSelect) {
  JCLimitsRecord d = openDefinition();
  jobSelection(d) = kSelectRange;
  d.JobFrom = "100";
  d.JobTo = "200";
  d.TYPEL = 0;
  d.TYPEM = 0;
  includeClosedJobs(d) = 0;
  const AnalysisFilter range = analysisFilter(d, {});
  EXPECT_EQ(range.text(),
            "JCC:JobID>='100' AND JCC:JobID<='200' AND ~JCH:Closed AND JCC:CostType NOT= 'L' AND "
            "JCC:CostType NOT= 'M'");
  EXPECT_TRUE(selects(range, aLine("150", "01", "S")));
  EXPECT_FALSE(selects(range, aLine("150", "01", "L")));
  EXPECT_FALSE(selects(range, aLine("201", "01", "S")));
  Line closed = aLine("150", "01", "S");
  closed.job.Closed = 1;
  EXPECT_FALSE(selects(range, closed));

  JCLimitsRecord listed = openDefinition();
  jobSelection(listed) = kSelectList;
  const AnalysisFilter list = analysisFilter(listed, {.jobs = {"100", "105"}, .customers = {}, .costCodes = {}, .groups = {}});
  EXPECT_EQ(list.text(), "(JCC:JobID='100' OR JCC:JobID='105')");
  EXPECT_TRUE(selects(list, aLine("105")));
  EXPECT_FALSE(selects(list, aLine("101")));
}

TEST(AnalysisFilter, JobListsGiveOneTermOneBracketedOrOrNone) {
  JCLimitsRecord d = openDefinition();
  jobSelection(d) = kSelectList;
  EXPECT_EQ(analysisFilter(d, {.jobs = {"100"}, .customers = {}, .costCodes = {}, .groups = {}}).text(), "JCC:JobID='100'");
  EXPECT_TRUE(analysisFilter(d, {}).empty());
  EXPECT_TRUE(selects(analysisFilter(d, {}), aLine("any")));
  // Range and all ignore the list.
  jobSelection(d) = kSelectAll;
  EXPECT_TRUE(analysisFilter(d, {.jobs = {"100"}, .customers = {}, .costCodes = {}, .groups = {}}).empty());
}

TEST(AnalysisFilter, ValuesAreComparedNeverParsed) {
  JCLimitsRecord d = openDefinition();
  jobSelection(d) = kSelectList;
  // A job ID holds 10 characters: "J1'OR'1'=1" is the longest form of the
  // classic injection that fits; the longer one can name no stored job.
  const AnalysisFilter quoted = analysisFilter(d, {.jobs = {"O'Neil", "J1'OR'1'=1", "J1' OR '1'='1"}, .customers = {}, .costCodes = {}, .groups = {}});
  EXPECT_EQ(quoted.text(), "(JCC:JobID='O''Neil' OR JCC:JobID='J1''OR''1''=1' OR JCC:JobID='J1'' OR ''1''=''1')");
  EXPECT_TRUE(selects(quoted, aLine("O'Neil")));
  EXPECT_TRUE(selects(quoted, aLine("J1'OR'1'=1")));
  for (const char* other : {"J1", "1", "ONeil", "J1' OR '1'", "O'NEIL"})
    EXPECT_FALSE(selects(quoted, aLine(other))) << other;

  JCLimitsRecord byDepartment = openDefinition();
  department(byDepartment) = "A-1";
  const AnalysisFilter dep = analysisFilter(byDepartment, {});
  EXPECT_EQ(dep.text(), "JCH:DepartmentID='A-1'");
  Line inA1 = aLine("7");
  inA1.job.DepartmentID = "A-1";
  Line inA = aLine("8");
  inA.job.DepartmentID = "A";
  EXPECT_TRUE(selects(dep, inA1));
  EXPECT_FALSE(selects(dep, inA));
  department(byDepartment) = "All";
  EXPECT_TRUE(analysisFilter(byDepartment, {}).empty());
}

TEST(AnalysisFilter, EveryOneOfTwoHundredListedJobsIsSelected) {
  JCLimitsRecord d = openDefinition();
  jobSelection(d) = kSelectList;
  AnalysisFilterLists lists;
  for (int i = 0; i < 200; ++i) lists.jobs.push_back("JOB" + std::to_string(i));
  const AnalysisFilter f = analysisFilter(d, lists);
  // Far longer than the 3000 characters a rendering is kept to: the filter
  // itself is never cut.
  EXPECT_GT(f.text().size(), 3000u);
  for (const std::string& id : lists.jobs) EXPECT_TRUE(selects(f, aLine(id))) << id;
  EXPECT_FALSE(selects(f, aLine("JOB200")));
}

TEST(AnalysisFilter, CustomersMatchEitherOfTheJobsTwoCustomers) {
  JCLimitsRecord d = openDefinition();
  customerSelection(d) = kSelectRange;
  firstCustomer(d) = 10;
  lastCustomer(d) = 20;
  const AnalysisFilter range = analysisFilter(d, {});
  EXPECT_EQ(range.text(),
            "((JCH:CustomerID>=10 AND JCH:CustomerID<=20) OR (JCH:CustomerID2>=10 AND JCH:CustomerID2<=20))");
  Line second = aLine("1");
  second.job.CustomerID = 5;
  second.job.CustomerID2 = 15;
  Line neither = aLine("2");
  neither.job.CustomerID = 21;
  neither.job.CustomerID2 = 9;
  EXPECT_TRUE(selects(range, second));
  EXPECT_FALSE(selects(range, neither));
  // A blank "to" is no upper bound.
  lastCustomer(d) = 0;
  EXPECT_TRUE(selects(analysisFilter(d, {}), neither));

  customerSelection(d) = kSelectList;
  const AnalysisFilter one = analysisFilter(d, {.jobs = {}, .customers = {9}, .costCodes = {}, .groups = {}});
  EXPECT_EQ(one.text(), "(JCH:CustomerID=9 OR JCH:CustomerID2=9)");
  EXPECT_TRUE(selects(one, neither));
  EXPECT_FALSE(selects(one, second));
  EXPECT_TRUE(analysisFilter(d, {}).empty());
}

TEST(AnalysisFilter, CostCodesByRangeAndList) {
  JCLimitsRecord d = openDefinition();
  costCodeSelection(d) = kSelectRange;
  d.CostCodeFrom = "02";
  d.CostCodeTo = "03";
  const AnalysisFilter range = analysisFilter(d, {});
  EXPECT_TRUE(selects(range, aLine("1", "02-10")));
  EXPECT_FALSE(selects(range, aLine("1", "04")));
  d.CostCodeTo = "";
  EXPECT_TRUE(selects(analysisFilter(d, {}), aLine("1", "99")));
  EXPECT_FALSE(selects(analysisFilter(d, {}), aLine("1", "01")));

  costCodeSelection(d) = kSelectList;
  // A list row keeps the code with its trailing blanks; it still matches.
  const AnalysisFilter list = analysisFilter(d, {.jobs = {}, .customers = {}, .costCodes = {"01-100                        ", "02"}, .groups = {}});
  EXPECT_TRUE(selects(list, aLine("1", "01-100")));
  EXPECT_TRUE(selects(list, aLine("1", "02")));
  EXPECT_FALSE(selects(list, aLine("1", "01")));
}

TEST(AnalysisFilter, GroupsIncludedOrExcludedOnlyWhenSelectedAndWritten) {
  JCLimitsRecord d = openDefinition();
  d.SELECTEDGROUPS = "1";
  d.Groups = "A01,B2";
  const AnalysisFilterLists groups{.jobs = {}, .customers = {}, .costCodes = {}, .groups = {"A01", "B2"}};
  Line a01 = aLine("1");
  a01.line.GroupCode = "A01";
  Line c03 = aLine("1");
  c03.line.GroupCode = "C03";

  const AnalysisFilter in = analysisFilter(d, groups);
  EXPECT_EQ(in.text(), "(JCC:GroupCode='A01' OR JCC:GroupCode='B2')");
  EXPECT_TRUE(selects(in, a01));
  EXPECT_FALSE(selects(in, c03));

  excludeGroups(d) = 1;
  const AnalysisFilter out = analysisFilter(d, groups);
  EXPECT_EQ(out.text(), "JCC:GroupCode NOT= 'A01' AND JCC:GroupCode NOT= 'B2'");
  EXPECT_FALSE(selects(out, a01));
  EXPECT_TRUE(selects(out, c03));

  d.SELECTEDGROUPS = "0";
  EXPECT_TRUE(analysisFilter(d, groups).empty());
  d.SELECTEDGROUPS = "1";
  d.Groups = "";
  EXPECT_TRUE(analysisFilter(d, {}).empty());
}

TEST(AnalysisFilter, JobStatusByTheTwoSwitches) {
  struct Case {
    int inactive, closed;
    const char* text;
    bool active, inactiveOpen, activeClosed, inactiveClosed;
  };
  const Case cases[] = {
      {0, 0, "JCH:Active AND ~JCH:Closed", true, false, false, false},
      {0, 1, "(JCH:Active OR (~JCH:Active AND JCH:Closed))", true, false, true, true},
      {1, 0, "~JCH:Closed", true, true, false, false},
      {1, 1, "", true, true, true, true},
  };
  for (const Case& c : cases) {
    JCLimitsRecord d = openDefinition();
    includeInactiveJobs(d) = static_cast<std::uint8_t>(c.inactive);
    includeClosedJobs(d) = static_cast<std::uint8_t>(c.closed);
    const AnalysisFilter f = analysisFilter(d, {});
    auto job = [](int active, int closed) {
      Line l = aLine("1");
      l.job.Active = static_cast<std::uint8_t>(active);
      l.job.Closed = static_cast<std::uint8_t>(closed);
      return l;
    };
    SCOPED_TRACE(std::string("inactive ") + std::to_string(c.inactive) + " closed " + std::to_string(c.closed));
    EXPECT_EQ(f.text(), c.text);
    EXPECT_EQ(selects(f, job(1, 0)), c.active);
    EXPECT_EQ(selects(f, job(0, 0)), c.inactiveOpen);
    EXPECT_EQ(selects(f, job(1, 1)), c.activeClosed);
    EXPECT_EQ(selects(f, job(0, 1)), c.inactiveClosed);
  }
}

TEST(AnalysisFilter, CostTypesCostToDateAndJobDates) {
  JCLimitsRecord d = openDefinition();
  EXPECT_TRUE(analysisFilter(d, {}).empty());  // six types ticked: no term
  d.TYPEL = d.TYPEM = d.TYPES = d.TYPEE = d.TYPEG = d.TYPEB = 0;
  EXPECT_TRUE(ticksNoCostType(d));
  EXPECT_TRUE(analysisFilter(d, {}).empty());  // none ticked stands for all

  JCLimitsRecord ctd = openDefinition();
  costToDateExceeds(ctd) = vlt::Decimal::parse("1000.50").value();
  const AnalysisFilter over = analysisFilter(ctd, {});
  EXPECT_EQ(over.text(), "JCC:CostToDate>1000.50");
  Line l = aLine("1");
  l.line.CostToDate = vlt::Decimal::parse("1000.50").value();
  EXPECT_FALSE(selects(over, l));
  l.line.CostToDate = vlt::Decimal::parse("1000.51").value();
  EXPECT_TRUE(selects(over, l));

  JCLimitsRecord dated = openDefinition();
  jobDateKind(dated) = 5;
  firstJobDate(dated) = vlt::Decimal(100);
  lastJobDate(dated) = vlt::Decimal(200);
  const AnalysisFilter completion = analysisFilter(dated, {});
  EXPECT_EQ(completion.text(), "JCH:CompletionDate>=100 AND JCH:CompletionDate<=200");
  Line done = aLine("1");
  done.job.CompletionDate = 150;
  done.job.CreationDate = 999;
  EXPECT_TRUE(selects(completion, done));
  done.job.CompletionDate = 201;
  EXPECT_FALSE(selects(completion, done));
  lastJobDate(dated) = vlt::Decimal(0);  // open above
  EXPECT_TRUE(selects(analysisFilter(dated, {}), done));
  jobDateKind(dated) = 11;  // "Closing Date": not a filter term
  EXPECT_TRUE(analysisFilter(dated, {}).empty());
}

}  // namespace
}  // namespace vltjc
