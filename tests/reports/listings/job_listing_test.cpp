// The job listing on the summary family's company, its jobs renamed so that
// name order differs from ID order: W1 "Zeta", W2 "Alpha", W3 "Mid" (closed),
// W4 "Beta" (inactive), W5 "Omega". The selection, the description lines,
// the three-across list and the per-job sections with their export rows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/data/tables/ar.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_phase.h"
#include "platform/data/tables/pr.h"
#include "platform/data/tables/sys.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "reportdefs/analysis_definition.h"
#include "reports/listings/address_block.h"
#include "reports/listings/job_listing.h"
#include "recording_listing.h"
#include "support/builders.h"
#include "wip_fixture.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using vlt::operator""_d;

// The blocks have a fixed number of slots, four for the job and five for architect and lender.
// Parts that are present move up and the rest stay empty, so a caller can rely on the row count.
TEST(AddressBlocks, FillFromTheTopWithThePartsThatArePresent) {
  JCHeaderRecord job{};
  job.Address = "1 Main St";
  job.Phone = "555-0100";
  // One number is enough to print both labels, the missing one left blank. With neither, as in the
  // empty record below, the whole line is dropped.
  EXPECT_THAT(jobAddressBlock(job), ElementsAre("1 Main St", "Phone: 555-0100  Fax:", "", ""));
  job = {};
  job.Address = "1 Main St";
  job.Fax = "555-0199";
  EXPECT_THAT(jobAddressBlock(job), ElementsAre("1 Main St", "Phone:   Fax: 555-0199", "", ""));
  EXPECT_THAT(jobAddressBlock(JCHeaderRecord{}), ElementsAre("", "", "", ""));
  job = {};
  // The first address line is blank, so the second takes the top slot.
  job.ArchitectAddress2 = "Suite 4";
  EXPECT_THAT(architectBlock(job), ElementsAre("Suite 4", "", "", "", ""));
  job.BankCity = "Reno";
  job.BankState = "NV";
  job.BankContact = "Lee";
  job.BankPhone = "555-0111";
  // City and state share a line, and the phone comes before the contact. The architect's address
  // still in the record must not show up here.
  EXPECT_THAT(lenderBlock(job), ElementsAre("Reno, NV", "555-0111", "Contact: Lee", "", ""));
}

class JobListingReport : public WipCompany {
 protected:
  // By name the jobs now run W2, W4, W3, W5, W1, which no ordering by ID can give by chance. Only
  // customer 5 has a city and state, and the section test looks for them as "Reno, NV".
  JobListingReport() {
    change("W1", [](JCHeaderRecord& j) { j.JobName = "Zeta"; });
    change("W2", [](JCHeaderRecord& j) { j.JobName = "Alpha"; });
    change("W3", [](JCHeaderRecord& j) { j.JobName = "Mid"; });
    change("W4", [](JCHeaderRecord& j) { j.JobName = "Beta"; });
    change("W5", [](JCHeaderRecord& j) { j.JobName = "Omega"; });
    vlt::test::aRow(ARCust)
        .with(&ARCustRecord::CustomerID, 1u)
        .with(&ARCustRecord::CustomerName, std::string("First Owner"))
        .insert();
    vlt::test::aRow(ARCust)
        .with(&ARCustRecord::CustomerID, 5u)
        .with(&ARCustRecord::CustomerName, std::string("Second Owner"))
        .with(&ARCustRecord::City, std::string("Reno"))
        .with(&ARCustRecord::State, std::string("NV"))
        .insert();
  }
  // Edits a stored job through the shared record JCH: the key is set on a cleared record, the
  // fetch fills it, and the update writes it back. The fetch must come first, or the update would
  // not have the job's other fields. A failed assertion leaves only this helper; the test that
  // called it goes on.
  static void change(const char* id, const std::function<void(JCHeaderRecord&)>& edit) {
    vlt::test::ensureOpen(JCHeader);
    JCHeader.clear();
    JCH.JobID = id;
    ASSERT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0);
    edit(JCH);
    ASSERT_EQ(JCHeader.update(), 0);
  }
  // Orientation 'C' lists by job ID, and the tests switch to 'D' for names. The edit runs last and
  // can replace any of these values.
  JCLimitsRecord definition(const std::function<void(JCLimitsRecord&)>& edit = {}) {
    return saved([&](JCLimitsRecord& d) {
      d.REPORT = std::string(kJobListing);
      d.ORIENTATION = 'C';
      d.JOBLIST = "P";
      if (edit) edit(d);
    });
  }
  // The export rows after the company, the title and the empty row.
  std::vector<std::string> exported(const JCLimitsRecord& d, int idLength = 0) {
    std::vector<std::string> rows;
    const WipPrint out = print(d, [&rows, idLength](std::vector<std::string>&) {
      // The length is a suite global, so it is set inside the run and before the body is created.
      // Zero leaves the suite's own value in place.
      if (idLength != 0) vlt::suite::JOBIDLEN() = idLength;
      RecordingListing body(jobListingBody(), rows);
      runListingReport(body);
    });
    // An empty selection may end without a printout, which passes if no more than the three
    // heading rows were recorded. This listing has no row of column heads, hence three here.
    EXPECT_TRUE(out.made || rows.size() <= 3) << out.error;
    return rows.size() > 3 ? std::vector<std::string>(rows.begin() + 3, rows.end()) : std::vector<std::string>{};
  }
};

TEST_F(JobListingReport, SelectsTheJobsOfTheDefinitionInItsPrintOrder) {
  // One edit prepares W2 for several cases: the closing tag, a customer found only in the second
  // field, and a billing type that counts as draw request.
  change("W2", [](JCHeaderRecord& j) {
    j.TagForClose = 1;
    j.CustomerID = 0;
    j.CustomerID2 = 5;
    j.BillingType = "A";
  });
  change("W3", [](JCHeaderRecord& j) { j.UD11 = "ABC"; });
  struct Case {
    const char* name;
    std::function<void(JCLimitsRecord&)> edit;
    std::vector<std::string> jobs;
    std::vector<std::pair<std::string, std::string>> listRows = {};
  };
  // UNFINISHED drops the closed W3 and SKIP drops the inactive W4. The job list names W5 before W1
  // but expects W1 first, since a list only selects and the print order still decides the
  // sequence.
  const std::vector<Case> cases = {
      {"every job", {}, {"W1", "W2", "W3", "W4", "W5"}},
      {"closed and inactive skipped", [](JCLimitsRecord& d) { d.UNFINISHED = 1; d.SKIP = 1; }, {"W1", "W2", "W5"}},
      {"tagged for closing, the range still limits",
       [](JCLimitsRecord& d) {
         // W2 is the only tagged job and lies before W3, so the two tests together leave nothing.
         d.JCJOURNAL = 1;
         d.SELECTEDJOBS = kSelectRange;
         d.JobFrom = "W3";
       },
       {}},
      {"tagged for closing", [](JCLimitsRecord& d) { d.JCJOURNAL = 1; }, {"W2"}},
      {"range with a blank end", [](JCLimitsRecord& d) {
         d.SELECTEDJOBS = kSelectRange;
         d.JobFrom = "W4";
       }, {"W4", "W5"}},
      {"by name, the names of W4 to W5", [](JCLimitsRecord& d) {
         // When sorting by name, the two IDs stand for their jobs' names, so the range runs from
         // Beta to Omega. Mid lies between them and brings in W3, although its ID is outside W4 to
         // W5.
         d.ORIENTATION = 'D';
         d.SELECTEDJOBS = kSelectRange;
         d.JobFrom = "W4";
         d.JobTo = "W5";
       }, {"W4", "W3", "W5"}},
      {"by name, a missing last job leaves the end open", [](JCLimitsRecord& d) {
         // No job NONE exists to supply a last name, so everything from Beta on is taken, Zeta
         // included.
         d.ORIENTATION = 'D';
         d.SELECTEDJOBS = kSelectRange;
         d.JobFrom = "W4";
         d.JobTo = "NONE";
       }, {"W4", "W3", "W5", "W1"}},
      {"customers from 5 up, either customer", [](JCLimitsRecord& d) {
         // W2's first customer is 0 and its second is 5, so it qualifies by the second alone.
         // REFTO is left at zero, which must read as no upper end.
         d.SELECTEDREF = kSelectRange;
         d.REFFROM = 5;
       }, {"W2"}},
      {"user field 11 in any case", {}, {"W3"}, {{std::string(list_type::JobUserDefined), "abc"}}},
      {"a job list", [](JCLimitsRecord& d) { d.SELECTEDJOBS = kSelectList; }, {"W1", "W5"},
       {{std::string(list_type::Jobs), "W5"}, {std::string(list_type::Jobs), "W1"}}},
      {"an empty job list", [](JCLimitsRecord& d) { d.SELECTEDJOBS = kSelectList; }, {}},
      {"draw request jobs", [](JCLimitsRecord& d) { d.BillingType = 2; }, {"W2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JCLimitsRecord d = definition(c.edit);
    // User field rows carry the number of the field, 11 for the UD11 set above; the other list
    // types use 0.
    for (const auto& [type, value] : c.listRows)
      addListRow(d.LimitID, type, value, type == list_type::JobUserDefined ? 11 : 0);
    std::vector<std::string> jobs;
    // In the name list each job is one row with its ID before the first tab, so the IDs alone show
    // both selection and order.
    for (const std::string& row : exported(d)) jobs.push_back(row.substr(0, row.find('\t')));
    EXPECT_EQ(jobs, c.jobs);
  }
}

TEST_F(JobListingReport, DescribesItsLayoutAsTheDefinitionsFlagsSay) {
  struct Case {
    const char* name;
    std::function<void(JCLimitsRecord&)> edit;
    std::vector<std::string> lines;  // from the third
  };
  // A layout flag does not always get a line of its own. The budget case sets PAGINATEJOBS and
  // expects no mention of it, while the tagged case with TYPEL does expect it. The tagged case
  // also leaves out its job range.
  const std::vector<Case> cases = {
      {"billing phases only: described as the name list", [](JCLimitsRecord& d) { d.SJOURNAL = 1; },
       {"Sort by Job ID", "Multi-Column Job Name and Number Listing"}},
      {"budget only, a new page not described", [](JCLimitsRecord& d) {
         d.SUPPRESSJOBNAME = 1;
         d.PAGINATEJOBS = 1;
       }, {"Sort by Job ID", "Budgeted Cost Code Directory", "Sort Cost Codes by Description"}},
      {"tagged with a range", [](JCLimitsRecord& d) {
         d.JCJOURNAL = 1;
         d.SELECTEDJOBS = kSelectRange;
         d.JobFrom = "W1";
         d.JobTo = "W2";
         d.TYPEL = 1;
         d.PAGINATEJOBS = 1;
         d.UNFINISHED = 1;
       }, {"Jobs Tagged for Closing ONLY", "Sort by Job ID", "New Page for each new Job", "Skip Printing of Closed Jobs"}},
      {"customers to 0 named as given", [](JCLimitsRecord& d) {
         // REFTO stays 0, and the line prints that end as a bare "(0)" without a name, even though
         // a selection treats it as open.
         d.ORIENTATION = 'D';
         d.SELECTEDREF = kSelectRange;
         d.REFFROM = 1;
         d.COMPLETEINPROCESS = "N";
       }, {"Sort by Job Name", "Multi-Column Job Name and Number Listing", "Customers: (1) First Owner to (0)",
           "Industrial Jobs Only"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JCLimitsRecord d = definition(c.edit);
    std::vector<std::string> lines;
    // The description looks up customer names, so it has to run while the company is open in a
    // session.
    inSession([&] {
      for (const DescriptionLine& line : describeJobListing(d, {})) lines.push_back(vlt::clip(line.str()));
    });
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Job Costing > Reports > Job Listing");
    // The second line is left unchecked, which is why the comparison starts at the third. The size
    // assertion above keeps that iterator valid.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), c.lines);
  }
}

// Four jobs in three columns need two rows. The first column takes W1 and W2, then W4 and W5 head
// the other two, so the first row reads W1, W4, W5 and the second holds W2 alone.
TEST_F(JobListingReport, ListsNamesThreeAcrossEachColumnReadingDown) {
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) { d.UNFINISHED = 1; });  // W3 closed: four jobs
  const WipPrint out = print(d, [](std::vector<std::string>&) { PrintJobListing(); });
  ASSERT_TRUE(out.made) << out.error;
  const std::vector<std::string> page = lines(out.text);
  const std::string& first = page[lineAt(page, "Zeta")];
  EXPECT_LT(first.find("W1"), first.find("W4"));
  EXPECT_LT(first.find("W4"), first.find("W5"));
  EXPECT_NE(page[lineAt(page, "Zeta") + 1].find("W2"), std::string::npos);
  EXPECT_EQ(page[lineAt(page, "Zeta") + 1].find("W4"), std::string::npos);
}

// The fixture's five jobs and the 170 added here make 175, one more than the 174 that fill a page
// as 58 rows of three. The added IDs are padded to three digits, W006 to W175, and as text they
// all sort before W2, so W5 comes last.
TEST_F(JobListingReport, PutsThe175thNameAloneOnTheNextPage) {
  for (int i = 6; i <= 175; ++i)
    vlt::test::aJob("W" + std::to_string(i / 100) + std::to_string(i / 10 % 10) + std::to_string(i % 10))
        .named("Job " + std::to_string(i))
        .insert();
  const JCLimitsRecord d = definition();
  std::vector<std::string> rows;
  const WipPrint out = print(d, [](std::vector<std::string>&) { PrintJobListing(); });
  ASSERT_TRUE(out.made) << out.error;
  const auto pages = out.text.find('\f');
  ASSERT_NE(pages, std::string::npos);
  // Everything from the first form feed on, which is the second page. W175 sorts before W2 and
  // must therefore have stayed on the first.
  const std::string second = out.text.substr(pages);
  EXPECT_NE(second.find("W5 "), std::string::npos) << "the last job by ID";
  EXPECT_EQ(second.find("W175"), std::string::npos);
}

TEST_F(JobListingReport, CutsNamesToTheColumnLeftByTheJobIdLength) {
  change("W1", [](JCHeaderRecord& j) { j.JobName = "Zeta Plaza Office Building and Parking Garage"; });
  // A range of one job leaves a single export row. The name is longer than both widths, and the
  // cut falls at the exact character, even inside a word.
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) {
    d.SELECTEDJOBS = kSelectRange;
    d.JobFrom = "W1";
    d.JobTo = "W1";
  });
  EXPECT_THAT(exported(d, 10), ElementsAre("W1\tZeta Plaza Office Building a"));  // 38 - 10 characters
  EXPECT_THAT(exported(d, 6), ElementsAre("W1\tZeta Plaza Office Building and P"));  // 32
}

TEST_F(JobListingReport, PrintsEachJobsSectionsAndItsSeparator) {
  // Table 7 belongs to no job and can be reached only by its number. Table 8 below names W2 and
  // ELEC, so a wage row can find it by job and craft.
  vlt::test::aRow(PRUnTabl)
      .with(&PRUnTablRecord::TableID, std::uint16_t{7})
      .with(&PRUnTablRecord::Description, std::string("Union Local 7"))
      .insert();
  vlt::test::aRow(PRUnTabl)
      .with(&PRUnTablRecord::TableID, std::uint16_t{8})
      .with(&PRUnTablRecord::Description, std::string("Job table"))
      .with(&PRUnTablRecord::JobID, std::string("W2"))
      .with(&PRUnTablRecord::CertifiedID, std::string("ELEC"))
      .insert();
  vlt::test::aRow(PRCERT)
      .with(&PRCERTRecord::CertifiedID, std::string("ELEC"))
      .with(&PRCERTRecord::Description, std::string("Electrician"))
      .insert();
  // The ELEC row has type "J" and table 0, so its table 8 can only come from the lookup by job and
  // craft. The CARP row has type "T" and names table 7. No certification is inserted for CARP, and
  // its description is expected blank.
  for (const auto& [craft, type, table] : {std::tuple{"ELEC", "J", 0}, std::tuple{"CARP", "T", 7}})
    vlt::test::aRow(JCWage)
        .with(&JCWageRecord::JobID, std::string("W2"))
        .with(&JCWageRecord::CertifiedID, std::string(craft))
        .with(&JCWageRecord::RegularRate, 42.5)
        .with(&JCWageRecord::FringeType, std::string(type))
        .with(&JCWageRecord::TableID, static_cast<std::uint16_t>(table))
        .insert();
  // The current contract is 10,000 below the original, and the change orders row expects exactly
  // that difference, -10,000.00. The first customer is cleared so that only the second one's
  // column is filled.
  change("W2", [](JCHeaderRecord& j) {
    j.Address = "9 Elm St";
    j.Phone = "555-0100";
    j.CustomerID = 0;
    j.CustomerID2 = 5;
    j.Foreman = "Fay Foreman";
    j.Estimator = "Eve Estimator";
    j.OriginalContract = 120000_d;
    j.CurrentContract = 110000_d;
  });
  vlt::test::aRow(JCManager)
      .with(&JCManagerRecord::JobID, std::string("W2"))
      .with(&JCManagerRecord::EmployeeID, 14u)
      .with(&JCManagerRecord::Type, std::string("Superintendent"))
      .insert();
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) {
    d.SELECTEDJOBS = kSelectRange;
    d.JobFrom = "W2";
    d.JobTo = "W2";
    // Turns on all the sections this test reads, so that one export holds them together.
    d.TYPEL = d.TYPEM = d.CRJOURNAL = d.TYPEG = d.ECJOURNAL = 1;
  });
  const std::vector<std::string> rows = exported(d);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), "W2\tAlpha");
  // The address block takes four rows straight after the job's own, its empty slots included.
  EXPECT_THAT(std::vector<std::string>(rows.begin() + 1, rows.begin() + 5),
              ElementsAre("9 Elm St", "Phone: 555-0100  Fax:", "", ""));
  // Personnel: the manager (W2's fixture row), the superintendent, then the foreman and estimator.
  EXPECT_THAT(rows, IsSupersetOf({"Project Manager:\tAnn Able", "Superintendent:\tZed Young", "Foreman:\tFay Foreman",
                                  "Estimator:\tEve Estimator"}));
  // Gives the position of a row, or the row count if it is missing. A missing row could therefore
  // still pass as the later one of a pair; the superset check above is what shows that each is
  // present.
  const auto at = [&rows](const std::string& row) { return std::find(rows.begin(), rows.end(), row) - rows.begin(); };
  EXPECT_LT(at("Project Manager:\tAnn Able"), at("Superintendent:\tZed Young"));
  EXPECT_LT(at("Superintendent:\tZed Young"), at("Foreman:\tFay Foreman"));
  EXPECT_LT(at("Foreman:\tFay Foreman"), at("Estimator:\tEve Estimator"));
  // The primary customer blank, the secondary filled.
  EXPECT_THAT(rows, IsSupersetOf({"\t\t\tSecond Owner (5)", "\t\t\tReno, NV", "Phone: \t\t\tPhone: "}));
  // Wage rows: a job table by job and craft, a union table by number.
  EXPECT_THAT(rows, IsSupersetOf({"ELEC\tElectrician\t\t42.500\t\t\t8\tJob table", "CARP\t\t\t42.500\t\t\t7\tUnion Local 7"}));
  EXPECT_THAT(rows, Contains("Change Orders:\t-10,000.00\t\tOnce every 0 Months\t\t\t\tLast BillingDate:\t\t\t"));
  // Each job ends with a rule of 118 underscores and an empty row. The billing phase tests cut
  // exactly these two rows off the end.
  EXPECT_EQ(rows[rows.size() - 2], std::string(118, '_'));
  EXPECT_EQ(rows.back(), "");
}

// W0 sorts before W1 and has no budget lines, yet it must print its own zero totals instead of
// being passed over. The 10 added to W1 shows in its first two totals, 100,010.00.
TEST_F(JobListingReport, BudgetOfAJobWithoutLinesTotalsZero) {
  vlt::test::aJob("W0").named("Aardvark").insert();  // no budget lines
  vlt::test::aBudgetLine("W1", "050", "M").withBudget(10_d).insert();
  const JCLimitsRecord d = definition([](JCLimitsRecord& d) {
    d.SELECTEDJOBS = kSelectRange;
    d.JobFrom = "W0";
    d.JobTo = "W1";
    d.SUPPRESSJOBNAME = 1;
    d.SELECTEDAMOUNTS = 1;
  });
  const std::vector<std::string> rows = exported(d);
  std::vector<std::string> totals;
  // In this export only the totals rows begin with two tabs, so they can be picked out without
  // knowing the cost code rows.
  for (const std::string& row : rows)
    if (row.starts_with("\t\t")) totals.push_back(row);
  EXPECT_THAT(totals, ElementsAre("\t\t0.00\t0.00\t0.00", "\t\t100,010.00\t100,010.00\t60,000.00"));
}

class BillingPhases : public JobListingReport {
 protected:
  // The number serves as phase number, sort position and record ID at once, so a billing code
  // linked to record 1 belongs to phase 1. A nonzero textLine marks the phase as a line of text.
  void phase(std::uint32_t number, const char* text, const vlt::Decimal& amount, std::uint8_t textLine = 0) {
    vlt::test::aRow(JCPhase)
        .with(&JCPhaseRecord::JobID, std::string("W1"))
        .with(&JCPhaseRecord::PhaseNumber, number)
        .with(&JCPhaseRecord::SortID, static_cast<std::uint16_t>(number))
        .with(&JCPhaseRecord::RecordID, number)
        .with(&JCPhaseRecord::Description, std::string(text))
        .with(&JCPhaseRecord::Text, std::string(text))
        .with(&JCPhaseRecord::TextFlag, textLine)
        .with(&JCPhaseRecord::ContractAmount, amount)
        .insert();
  }
  // Stores the billing type in W1, saves a new definition and returns the rows of the phase
  // section only. The type stays in the job until the next call replaces it, while the phases are
  // shared by all the calls.
  std::vector<std::string> billing(const char* type) {
    change("W1", [type](JCHeaderRecord& j) { j.BillingType = type; });
    const JCLimitsRecord d = definition([](JCLimitsRecord& d) {
      d.SELECTEDJOBS = kSelectRange;
      d.JobFrom = "W1";
      d.JobTo = "W1";
      d.SJOURNAL = 1;
      d.PRJOURNAL = 1;
    });
    std::vector<std::string> rows = exported(d);
    // From the section's title to the job's end.
    const auto title = std::find_if(rows.begin(), rows.end(),
                                    [](const std::string& r) { return r.find("Billing Phase Information") != std::string::npos; });
    // The title itself and the closing rule and empty row are left out. Without a title the result
    // is empty, which is how the test sees that a billing type prints no section.
    return title == rows.end() ? std::vector<std::string>{} : std::vector<std::string>(title + 1, rows.end() - 2);
  }
};

TEST_F(BillingPhases, PrintByTheJobsBillingType) {
  phase(1, "Foundations", 1000_d);
  phase(2, "Note: retainage per contract", 0_d, 1);
  // No budget line NOLINE exists for W1, so this link to phase 1 leads nowhere. It checks that the
  // code is printed from the link itself.
  vlt::test::aRow(JCBillCode)
      .with(&JCBillCodeRecord::JobID, std::string("W1"))
      .with(&JCBillCodeRecord::CostCode, std::string("NOLINE"))
      .with(&JCBillCodeRecord::JCPRecordID, 1u)
      .insert();
  const std::string unassigned = "(" + vlt::clip(vlt::test::aBudgetLine("W1", "100", "L").entryMask()) + ")";
  const std::vector<std::string> draw = billing("A");
  ASSERT_GE(draw.size(), 5u);
  // The total counts both phases, 1,000 and 0. The row after this one is not compared.
  EXPECT_EQ(draw[0], "Billing Type: Draw Billing\t\t\tDefault Retainage%: 0\t\t\tTotal All Phases: 1,000.00");
  EXPECT_EQ(draw[2], "\t1\tFoundations\t\t1,000.00\t\t\t0\t");
  EXPECT_EQ(draw[3], "\t\t\t\t\t\t\t\t\t(NOLINE)") << "a link to a missing line still prints";
  EXPECT_EQ(draw[4], "\t\tNote: retainage per contract") << "a text line, no cost codes under it";
  EXPECT_EQ(draw[5], "\tThe following Budgeted Cost Codes have not been assigned to any billing phase");
  EXPECT_TRUE(draw[6].starts_with("\t" + unassigned));

  // The same phase 2 that draw billing printed as bare text now appears with its number and empty
  // amount columns, because this billing type does not treat text lines apart.
  const std::vector<std::string> automatic = billing("B");
  EXPECT_THAT(automatic, Contains("\t2\tNote: retainage per contract\t\t\t\t"));  // every phase a detail line
  const std::vector<std::string> unitPrice = billing("U");
  for (const std::string& row : unitPrice) EXPECT_EQ(row.find("not been assigned"), std::string::npos);
  EXPECT_TRUE(billing("T").empty()) << "time and material prints no phases";
}

}  // namespace
}  // namespace vltjc::test
