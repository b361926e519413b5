// The bonding gather on a six-job company: which jobs it takes and the
// figures of each, checked against figures worked by hand.
//
//   J1 "Alpha" Ontario; contract 100,000, billed 40,000, estimate 80,000;
//      100 L budget 50,000 cost 30,000; 200 M budget 30,000 cost 10,000;
//      project manager 9; customer 5 "Acme Paving"
//   J2 "Beta" Ohio; contract 50,000, billed 60,000, no estimate;
//      300 S budget 45,000 cost 45,000
//   J3 "Gamma" no state, status "C"; contract 10,000, billed 2,000,
//      estimate 5,000, prior years 700 / 300 / 400; 400 M budget 5,000
//      cost 1,000
//   J4 not on the report; J5 closed
//   J6 "Zeta" state "ZZ"; contract 20,000; 500 B budget 10,000 cost 0;
//      project manager 9 and superintendent 8; UD11 "abc", UD12 "x"
// The definitions take the budget as projected cost, so a job without an
// estimate is estimated at its budget.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bonding/bonding_definition.h"
#include "bonding/bonding_gather.h"
#include "calc/calc_queue.h"
#include "platform/data/tables/all.h"
#include "platform/runtime/datetime.h"
#include "reportdefs/analysis_definition.h"
#include "support/builders.h"
#include "support/temp_company.h"

namespace vltjc::testing {
namespace {

using namespace vlt::test;
using namespace vlt::tables;
using vlt::Decimal;
using vlt::operator""_d;

// 2024 is a leap year, so the end of February in these tests is the 29th.
std::int32_t day(int month, int dayOfMonth) { return vlt::date(month, dayOfMonth, 2024); }

// The manager and superintendent limits go by these rows and their employee numbers. The sort
// headings use the names kept on the job itself, so a test may need to set up both.
void manages(const char* job, std::uint32_t employee, const char* role) {
  aRow(JCManager)
      .with(&JCManagerRecord::JobID, std::string(job))
      .with(&JCManagerRecord::EmployeeID, employee)
      .with(&JCManagerRecord::Type, std::string(role))
      .insert();
}

// For user-defined limits, NumericValue holds the number of the field to test and StringValue the
// text it must hold.
void listRow(std::uint32_t limitId, const char* type, int number, const char* value) {
  aRow(LIMLIST)
      .with(&LIMLISTRecord::TableName, std::string("JCLimits"))
      .with(&LIMLISTRecord::LimitID, static_cast<std::int32_t>(limitId))
      .with(&LIMLISTRecord::LimitType, std::string(type))
      .with(&LIMLISTRecord::NumericValue, number)
      .with(&LIMLISTRecord::StringValue, std::string(value))
      .insert();
}

// The constructor stores the six jobs, definition() saves a set of limits, gather() runs the
// report's gather on them, and ids() and byId() turn the result into something easy to compare.
// The cut-off tests build on the same company.
class BondingGatherTest : public ::testing::Test {
 protected:
  BondingGatherTest() {
    aJob("J1")
        .named("Alpha")
        .withContract(100000_d)
        .withBilled(40000_d)
        .with(&JCHeaderRecord::EstimatedTotalCost, 80000_d)
        .with(&JCHeaderRecord::State, std::string("ON"))
        .with(&JCHeaderRecord::CustomerID, 5u)
        .with(&JCHeaderRecord::ProjectManager, std::string("Pat Manager"))
        .with(&JCHeaderRecord::PrintBonding, std::uint8_t{1})
        .with(&JCHeaderRecord::Active, std::uint8_t{1})
        .insert();
    // The builder is kept in a member because the cut-off fixture later posts ledger lines against
    // this same budget line.
    labour_ = aBudgetLine("J1", "100", "L").withBudget(50000_d).withCostToDate(30000_d);
    labour_.insert();
    material_ = aBudgetLine("J1", "200", "M").withBudget(30000_d).withCostToDate(10000_d);
    material_.insert();
    manages("J1", 9, "Project Manager");
    aRow(ARCust)
        .with(&ARCustRecord::CustomerID, 5u)
        .with(&ARCustRecord::CustomerName, std::string("Acme Paving"))
        .insert();

    aJob("J2")
        .named("Beta")
        .withContract(50000_d)
        .withBilled(60000_d)
        .with(&JCHeaderRecord::State, std::string("OH"))
        .with(&JCHeaderRecord::PrintBonding, std::uint8_t{1})
        .with(&JCHeaderRecord::Active, std::uint8_t{1})
        .insert();
    // Cost equals budget and the job has no estimate, so J2 comes out complete although nobody
    // marked it so.
    aBudgetLine("J2", "300", "S").withBudget(45000_d).withCostToDate(45000_d).insert();

    aJob("J3")
        .named("Gamma")
        .withContract(10000_d)
        .withBilled(2000_d)
        .with(&JCHeaderRecord::EstimatedTotalCost, 5000_d)
        .with(&JCHeaderRecord::CompletionStatus, std::string("C"))
        .with(&JCHeaderRecord::PriorYearsBillings, 700_d)
        .with(&JCHeaderRecord::PriorYearsCost, 300_d)
        .with(&JCHeaderRecord::PriorYearsProfit, 400_d)
        .with(&JCHeaderRecord::PrintBonding, std::uint8_t{1})
        .with(&JCHeaderRecord::Active, std::uint8_t{1})
        .insert();
    aBudgetLine("J3", "400", "M").withBudget(5000_d).withCostToDate(1000_d).insert();

    // J4 is active but lacks PrintBonding, and J5 is closed. Neither may turn up in a result.
    aJob("J4").withContract(1_d).with(&JCHeaderRecord::Active, std::uint8_t{1}).insert();
    aJob("J5")
        .withContract(1_d)
        .with(&JCHeaderRecord::PrintBonding, std::uint8_t{1})
        .with(&JCHeaderRecord::Closed, std::uint8_t{1})
        .insert();

    aJob("J6")
        .named("Zeta")
        .withContract(20000_d)
        .with(&JCHeaderRecord::State, std::string("ZZ"))
        .with(&JCHeaderRecord::Superintendent, std::string("Sam Super"))
        .with(&JCHeaderRecord::UD11, std::string("abc"))
        .with(&JCHeaderRecord::UD12, std::string("x"))
        .with(&JCHeaderRecord::PrintBonding, std::uint8_t{1})
        .with(&JCHeaderRecord::Active, std::uint8_t{1})
        .insert();
    // A budget without any cost keeps J6 in process.
    aBudgetLine("J6", "500", "B").withBudget(10000_d).insert();
    manages("J6", 9, "Project Manager");
    manages("J6", 8, "Superintendent");
  }

  // A saved definition: the defaults, the budget as projected cost, then `change`.
  JCLimitsRecord definition(const std::function<void(JCLimitsRecord&)>& change = {}) {
    // The change runs last, so a test can override any default, including the projected cost
    // choice made here.
    JCLimitsRecord d = newBondingDefinition("ABC");
    d.UDJOURNAL1TEXT = "1";
    if (change) change(d);
    // The definition is really inserted, because the list rows find it by its LimitID. The record
    // is returned from the table's buffer after the insert and not from the local copy.
    ensureOpen(JCLimits);
    JCLimits.record = d;
    if (JCLimits.insert() != 0) throw std::runtime_error("the test could not save its definition");
    return JCLimits.record;
  }

  // The limits are taken by value, so what the gather writes into them is lost to the caller.
  // Tests that check the resulting DATETO call GatherBondingJobs themselves. Just the project
  // manager's title is replaced, which leaves the superintendent's at its default.
  BondingFigures gather(JCLimitsRecord d, std::int32_t forcedManager = 0) {
    ManagerTitles titles;
    titles.projectManager = "Job Boss";
    return GatherBondingJobs(d, forcedManager, titles);
  }

  // emplace keeps the first job of a number and drops a repeat without a word. Use ids() where
  // duplicates or order matter.
  static std::map<std::string, BondingJob> byId(const BondingFigures& figures) {
    std::map<std::string, BondingJob> jobs;
    for (const BondingJob& job : figures.jobs) jobs.emplace(job.JOBID, job);
    return jobs;
  }

  static std::vector<std::string> ids(const BondingFigures& figures) {
    std::vector<std::string> out;
    for (const BondingJob& job : figures.jobs) out.push_back(job.JOBID);
    return out;
  }

  TempCompany company_{allTables()};
  BudgetLineBuilder labour_ = aBudgetLine("J1", "100", "L");
  BudgetLineBuilder material_ = aBudgetLine("J1", "200", "M");
};

// Sorting by "C" groups the jobs by state, so each SORTID is a state heading and the four jobs
// give four different ones.
TEST_F(BondingGatherTest, WithoutACutoffTheJobsOwnFiguresAndTheBudgetLines) {
  const BondingFigures figures = gather(definition([](JCLimitsRecord& d) { d.BONDINGSORT = "C"; }));
  EXPECT_EQ(ids(figures), (std::vector<std::string>{"J1", "J2", "J3", "J6"}));
  EXPECT_EQ(figures.headings, (std::set<std::string>{"Ontario", "State: Ohio", "No State", "State: ZZ"}));
  // The gather must leave the calculation queue empty behind it.
  EXPECT_TRUE(JCCALCQUEUE().empty());

  auto jobs = byId(figures);
  const BondingJob& j1 = jobs.at("J1");
  EXPECT_EQ(j1.SORTID, "Ontario");
  EXPECT_EQ(vlt::clip(j1.JOBNAME), "Alpha");
  EXPECT_EQ(j1.CONTRACTAMOUNT, 100000_d);
  EXPECT_EQ(j1.TOTALBILLEDTODATE, 40000_d);
  EXPECT_EQ(j1.TOTALBUDGETED, 80000_d);
  // 30,000 on the labour line plus 10,000 on the material line. The split below sends type L to
  // labour and type M to other cost.
  EXPECT_EQ(j1.TOTALCOSTTODATE, 40000_d);
  EXPECT_EQ(j1.ESTTOTALCOST, 80000_d);  // the job's estimate, not the projection
  EXPECT_EQ(j1.LABORCOST, 30000_d);
  EXPECT_EQ(j1.LABOROVERHEAD, 0_d);
  EXPECT_EQ(j1.OTHERCOST, 10000_d);
  // The contract of 100,000 less the budget of 80,000.
  EXPECT_EQ(j1.CONTRACTLESSBUDGET, 20000_d);
  EXPECT_EQ(j1.COMPLETIONSTATUS, "I");
  EXPECT_EQ(j1.CUSTOMER1, "");  // only with "Include Customer Name"

  const BondingJob& j2 = jobs.at("J2");
  EXPECT_EQ(j2.SORTID, "State: Ohio");
  EXPECT_EQ(j2.ESTTOTALCOST, 45000_d);  // the projection: no estimate
  EXPECT_EQ(j2.COMPLETIONSTATUS, "C");  // cost reached a non-zero estimate
  EXPECT_EQ(j2.CONTRACTAMOUNT, 50000_d);

  const BondingJob& j3 = jobs.at("J3");
  EXPECT_EQ(j3.SORTID, "No State");
  EXPECT_EQ(j3.COMPLETIONSTATUS, "C");  // the job says so, below its estimate
  EXPECT_EQ(j3.PRIORYRSBILLINGS, 700_d);
  EXPECT_EQ(j3.TOTALPRIORYRSCOST, 300_d);
  EXPECT_EQ(j3.PRIORYRSPROFIT, 400_d);

  const BondingJob& j6 = jobs.at("J6");
  EXPECT_EQ(j6.SORTID, "State: ZZ");  // never the previous job's heading
  EXPECT_EQ(j6.ESTTOTALCOST, 10000_d);
  EXPECT_EQ(j6.COMPLETIONSTATUS, "I");
}

// The definition is saved on the main thread, and the new thread starts without open tables. The
// gather therefore has to open what it needs, once the thread is bound to the company.
TEST_F(BondingGatherTest, GathersOnAThreadThatHasOpenedNoTable) {
  const JCLimitsRecord d = definition();
  std::vector<std::string> gathered;
  std::thread run([&] {
    // The binding must come before the gather and last until it is done, as it tells this thread
    // which company's tables to use.
    const vlt::data::ThreadCompany bound(company_.company());
    JCLimitsRecord limits = d;
    gathered = ids(GatherBondingJobs(limits, 9, ManagerTitles{}));
  });
  // The join comes before the check, so gathered is no longer being written when it is read.
  run.join();
  EXPECT_EQ(gathered, (std::vector<std::string>{"J1", "J6"}));
}

// The limit is applied to the status the gather works out, not to the one stored on the job. J2
// has no stored "C" but reached its estimate, so it is listed with J3.
TEST_F(BondingGatherTest, CompletionLimitKeepsOnlyJobsOfTheFinalStatus) {
  EXPECT_EQ(ids(gather(definition([](JCLimitsRecord& d) { d.COMPLETEINPROCESS = "I"; }))),
            (std::vector<std::string>{"J1", "J6"}));
  EXPECT_EQ(ids(gather(definition([](JCLimitsRecord& d) { d.COMPLETEINPROCESS = "C"; }))),
            (std::vector<std::string>{"J2", "J3"}));
}

TEST_F(BondingGatherTest, ReplacementsComeBeforeContractLessBudgetAndCustomersAreNamed) {
  const auto jobs = byId(gather(definition([](JCLimitsRecord& d) {
    // With these settings a larger figure takes the place of the smaller one. J2 was billed 60,000
    // on a contract of 50,000 and shows 60,000, and less its budget of 45,000 that leaves 15,000.
    // J1 was billed below its contract and keeps it.
    contractOverBilled(d) = 2;
    costOverProjected(d) = 2;
    includeCustomerName(d) = 1;
  })));
  EXPECT_EQ(jobs.at("J2").CONTRACTAMOUNT, 60000_d);
  EXPECT_EQ(jobs.at("J2").CONTRACTLESSBUDGET, 15000_d);  // the contract shown less the budget
  EXPECT_EQ(jobs.at("J1").CONTRACTAMOUNT, 100000_d);
  // rfind with position 0 tests that the text starts this way, so whatever follows the name is
  // left open.
  EXPECT_EQ(jobs.at("J1").CUSTOMER1.rfind("(5) Acme Paving", 0), 0u);
  EXPECT_EQ(jobs.at("J1").CUSTOMER2, "");
  EXPECT_EQ(jobs.at("J3").ESTTOTALCOST, 5000_d);  // cost 1,000 stays below
}

// Manager 9 has J1 and J6, and superintendent 8 has only J6, so asking for both leaves J6.
// Employee 7 manages nothing, which gives an empty report and not an unlimited one.
TEST_F(BondingGatherTest, ForcedManagerAndSuperintendentMustBothManageTheJob) {
  EXPECT_EQ(ids(gather(definition(), 9)), (std::vector<std::string>{"J1", "J6"}));
  EXPECT_EQ(ids(gather(definition([](JCLimitsRecord& d) { SUPERINTENDENTID(d) = 8; }), 9)),
            (std::vector<std::string>{"J6"}));
  EXPECT_EQ(ids(gather(definition([](JCLimitsRecord& d) { MANAGERID(d) = 7; }))), std::vector<std::string>{});
}

TEST_F(BondingGatherTest, UserDefinedRowsTestFieldsElevenAndTwelveIgnoringCase) {
  struct Case {
    std::vector<std::tuple<int, const char*>> rows;
    std::vector<std::string> expected;
  };
  // Two rows must both hold, as in the second case. "y" fits no job because J6 has "x" in field
  // 12, and a row for field 16 limits nothing, so all four jobs stay.
  const std::vector<Case> cases{
      {{{11, "ABC"}}, {"J6"}},
      {{{11, "abc"}, {12, "X"}}, {"J6"}},
      {{{12, "y"}}, {}},
      {{{16, "anything"}}, {"J1", "J2", "J3", "J6"}},
  };
  for (const Case& c : cases) {
    // Each case saves a definition of its own. The rows of earlier cases stay in the table but
    // belong to other LimitIDs and have no effect.
    const JCLimitsRecord d = definition();
    for (const auto& [field, value] : c.rows) listRow(d.LimitID, "JCHeaderUD", field, value);
    EXPECT_EQ(ids(gather(d)), c.expected) << std::get<1>(c.rows.front());
  }
}

TEST_F(BondingGatherTest, ManagerHeadingsNameTheJobsManagerOrNone) {
  // The heading joins the title given in ManagerTitles to the name on the job, so "Job Boss"
  // replaces the usual wording.
  const auto byManager = byId(gather(definition([](JCLimitsRecord& d) { d.BONDINGSORT = "M"; })));
  EXPECT_EQ(byManager.at("J1").SORTID, "Job Boss: Pat Manager");
  EXPECT_EQ(byManager.at("J2").SORTID, "Job Boss: Not Assighed");
  const auto bySuper = byId(gather(definition([](JCLimitsRecord& d) { d.BONDINGSORT = "S"; })));
  EXPECT_EQ(bySuper.at("J6").SORTID, "Superintendent: Sam Super");
  EXPECT_EQ(bySuper.at("J1").SORTID, "Superintendent: Not Assigned");
  // The default sort is by job, where the heading is the same plain "Job" and does not split the
  // report into groups.
  const auto byNumber = byId(gather(definition()));
  EXPECT_EQ(byNumber.at("J1").SORTID, "Job");
}

// Fiscal periods: January (closed), February, March 2024. A definition of
// periods 1 to 2 is cut off at the end of February; the engine's prior years
// run to the last closed period.
class BondingCutoffTest : public BondingGatherTest {
 protected:
  // This adds three periods, ledger postings and change orders for J1 to the base company, placed
  // on both sides of the end of February so that each rule of the cut-off has a case.
  BondingCutoffTest() {
    for (int period = 1; period <= 3; ++period)
      aRow(GLFISCAL)
          .with(&GLFISCALRecord::FISCALPERIOD, Decimal(period))
          .with(&GLFISCALRecord::PERIODDATE, day(period, 1))
          .with(&GLFISCALRecord::ENDDATE, day(period, vlt::daysInMonth(period, 2024)))
          .with(&GLFISCALRecord::CLOSED, static_cast<std::uint8_t>(period == 1 ? 1 : 0))
          .insert();
    // Both costs fall before the cut-off and give 1,500 to date, but the closed period holds just
    // the 1,000, which is the part that counts as prior years.
    aLedgerLine(labour_).debit(1000_d).on(day(1, 15)).inPeriod(1).inJournal("A/P").insert();
    aLedgerLine(labour_).debit(500_d).on(day(2, 10)).inPeriod(2).inJournal("A/P").insert();
    anIncomeLine("J1").credit(3000_d).on(day(1, 20)).inPeriod(1).insert();
    order(1, "Approved", day(2, 29), 5000_d);  // on the cut-off: stays in the contract
    order(2, "Approved", day(3, 5), 7000_d);   // after it: backed out
    order(3, "Pending", day(3, 6), 1000_d);    // not approved: stays
    detail(1, "100L", 2000_d);                 // its order on the cut-off day: backed out
    detail(3, "200M", 300_d);                  // any status: backed out
    detail(2, "999X", 50_d);                   // no such line
  }

  static void order(std::uint32_t id, const char* status, std::int32_t dated, const Decimal& amount) {
    aRow(Access_JCCOH)
        .with(&JCCOHRecord::COID, id)
        .with(&JCCOHRecord::JobID, std::string("J1"))
        .with(&JCCOHRecord::Status, std::string(status))
        .with(&JCCOHRecord::OriginationDate, dated)
        .with(&JCCOHRecord::ApprovedAmt, amount)
        .insert();
  }
  static void detail(std::uint32_t order, const char* mask, const Decimal& revision) {
    aRow(Access_JCCOD)
        .with(&JCCODRecord::COID, order)
        .with(&JCCODRecord::JobID, std::string("J1"))
        .with(&JCCODRecord::CostCode, std::string(mask))
        .with(&JCCODRecord::BudgetRevisionAmt, revision)
        .insert();
  }

  // The range from J1 to J1 picks the single job that has change orders and postings. The change
  // comes last, so a test can move the periods.
  JCLimitsRecord periods(const std::function<void(JCLimitsRecord&)>& change = {}) {
    return definition([&change](JCLimitsRecord& d) {
      d.SELECTEDJOBS = kSelectRange;
      JOBFROM(d) = "J1";
      JOBTO(d) = "J1";
      d.SELECTEDFP = 1;
      d.FPFROM = Decimal(1);
      d.FPTO = Decimal(2);
      if (change) change(d);
    });
  }
};

TEST_F(BondingCutoffTest, FiscalPeriodsCutOffContractBudgetAndPriorYears) {
  // The gather is called directly here because it writes the last day it worked out back into the
  // limits, and that day is checked below.
  JCLimitsRecord d = periods();
  ManagerTitles titles;
  const BondingFigures figures = GatherBondingJobs(d, 0, titles);
  EXPECT_EQ(d.DATETO, day(2, 29));
  ASSERT_EQ(ids(figures), std::vector<std::string>{"J1"});
  const BondingJob& j1 = figures.jobs.front();
  // 100,000 less the 7,000 order approved after the cut-off.
  EXPECT_EQ(j1.CONTRACTAMOUNT, 93000_d);
  // 80,000 less the revisions of 2,000 and 300. The 50 on "999X" finds no line and changes
  // nothing.
  EXPECT_EQ(j1.TOTALBUDGETED, 77700_d);
  // Once a cut-off applies, the cost comes from the ledger, 1,000 plus 500, and no longer from the
  // 40,000 kept on the budget lines.
  EXPECT_EQ(j1.TOTALCOSTTODATE, 1500_d);
  EXPECT_EQ(j1.TOTALBILLEDTODATE, 3000_d);
  EXPECT_EQ(j1.PRIORYRSBILLINGS, 3000_d);
  EXPECT_EQ(j1.TOTALPRIORYRSCOST, 1000_d);
  // January's income of 3,000 less its cost of 1,000.
  EXPECT_EQ(j1.PRIORYRSPROFIT, 2000_d);
  EXPECT_EQ(j1.CONTRACTLESSBUDGET, 15300_d);
}

TEST_F(BondingCutoffTest, OptionsChooseTheContractAndThePriorYears) {
  // The job is fetched by its key first, so that the update changes these four fields and keeps
  // the rest of the row.
  JCHeader.clear();
  JCH.JobID = "J1";
  ASSERT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0);
  JCH.PriorMonthContract = 88000_d;
  JCH.PriorYearsBillings = 11_d;
  JCH.PriorYearsCost = 22_d;
  JCH.PriorYearsProfit = -11_d;
  ASSERT_EQ(JCHeader.update(), 0);

  // Using the current contract skips the backing out of later orders, so the full 100,000 stays
  // instead of 93,000.
  const auto current = byId(gather(periods([](JCLimitsRecord& d) { useCurrentContract(d) = 1; })));
  EXPECT_EQ(current.at("J1").CONTRACTAMOUNT, 100000_d);
  const auto priorMonth = byId(gather(periods([](JCLimitsRecord& d) { d.USEPRIORMONTHBUDGETS = 1; })));
  EXPECT_EQ(priorMonth.at("J1").CONTRACTAMOUNT, 88000_d);
  // Without dates or periods the prior month option has no effect, and the job's own contract is
  // shown.
  const auto noCutoff = byId(gather(definition([](JCLimitsRecord& d) { d.USEPRIORMONTHBUDGETS = 1; })));
  EXPECT_EQ(noCutoff.at("J1").CONTRACTAMOUNT, 100000_d);
  const auto fromJob = byId(gather(periods([](JCLimitsRecord& d) { priorYearsFromJobs(d) = 1; })));
  EXPECT_EQ(fromJob.at("J1").PRIORYRSBILLINGS, 11_d);
  EXPECT_EQ(fromJob.at("J1").TOTALPRIORYRSCOST, 22_d);
  EXPECT_EQ(fromJob.at("J1").PRIORYRSPROFIT, -11_d);
}

// A From date alone sets no last day, so the March orders and the budget revisions remain in the
// figures.
TEST_F(BondingCutoffTest, DatesWithoutALastDayBackOutNothing) {
  const auto open = byId(gather(definition([](JCLimitsRecord& d) {
    d.SELECTEDJOBS = kSelectRange;
    JOBFROM(d) = "J1";
    JOBTO(d) = "J1";
    d.SELECTEDDATES = 1;
    d.DATEFROM = day(1, 1);
  })));
  EXPECT_EQ(open.at("J1").CONTRACTAMOUNT, 100000_d);
  EXPECT_EQ(open.at("J1").TOTALBUDGETED, 80000_d);
}

TEST_F(BondingCutoffTest, ALastPeriodTheCalendarLacksCutsOffAtTheLatestPeriodsEnd) {
  // The calendar ends with period 3, so a last period of 99999 is cut off at March 31.
  JCLimitsRecord d = periods([](JCLimitsRecord& limits) { limits.FPTO = Decimal(99999); });
  ManagerTitles titles;
  (void)GatherBondingJobs(d, 0, titles);
  EXPECT_EQ(d.DATETO, day(3, 31));
}

// The lookup is case-sensitive: "oh" is not found and is shown as typed after "State: ". Canadian
// names stand without that prefix, and a code of nothing but spaces counts as no state.
TEST(StateSortHeading, UnitedStatesCanadaBlankAndUnknown) {
  EXPECT_EQ(StateSortHeading("OH"), "State: Ohio");
  EXPECT_EQ(StateSortHeading("DC"), "State: District of Columbia");
  EXPECT_EQ(StateSortHeading("ON"), "Ontario");
  EXPECT_EQ(StateSortHeading("NT"), "Northwest Terr.");
  EXPECT_EQ(StateSortHeading("  "), "No State");
  EXPECT_EQ(StateSortHeading("oh"), "State: oh");
}

}  // namespace
}  // namespace vltjc::testing
