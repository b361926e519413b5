// Audit rows: the job form's texts and the one writer every action uses.
#include "jobs/audit_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jobs_fixture.h"
#include "platform/runtime/datetime.h"
#include "platform/suite/data_globals.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::operator""_d;

// Compares job records before and after a change to get the audit texts, then writes such texts
// through AuditLog and reads the rows back. The text tests need no session: they change copies of
// this base job and pass both records to changedJobTexts. The writer test runs inside a session,
// because the user on the row and the logging setting come from there. The base job fills just a
// few fields, so the others show as 0, 0.00 or blank on the "from" side of a text.
JCHeaderRecord baseJob() {
  JCHeaderRecord job;
  job.JobID = "J100";
  job.JobName = "Main Street Bank";
  job.Active = 1;
  job.BillingType = "B";
  job.Category = "C";
  return job;
}

// Dates come as the "d1" picture writes them: no date is blank, a month
// below 10 has a leading blank.
TEST(JobAuditTexts, OneRowPerTrackedFieldInTheirOrder) {
  // One change to one field and the single text it must give. The change is a plain function
  // pointer, so its lambda can't capture anything.
  struct Case {
    void (*change)(JCHeaderRecord&);
    const char* text;
  };
  // The order of the entries is part of the test, because the combined check at the end expects
  // the texts in this order. Codes are shown by name: billing type B is "Auto-Job", T is "Time &
  // Material", and the unknown category Q is "None".
  const Case cases[] = {
      {[](JCHeaderRecord& j) { j.JobName = "Bank Annex"; }, "Job J100: Changed Job Name from Main Street Bank to Bank Annex"},
      {[](JCHeaderRecord& j) { j.OriginalContract = -20_d; }, "Job J100: Changed Original Contract from 0.00 to -20.00"},
      {[](JCHeaderRecord& j) { j.CurrentContract = 1234.5_d; }, "Job J100: Changed Current Contract from 0.00 to 1,234.50"},
      {[](JCHeaderRecord& j) { j.Billed = 1_d; }, "Job J100: Changed Amount Billed from 0.00 to 1.00"},
      {[](JCHeaderRecord& j) { j.Received = 1_d; }, "Job J100: Changed Amount Received from 0.00 to 1.00"},
      {[](JCHeaderRecord& j) { j.Retained = 1_d; }, "Job J100: Changed Amount Retained from 0.00 to 1.00"},
      {[](JCHeaderRecord& j) { j.Active = 0; }, "Job J100: Marked Job Inactive"},
      {[](JCHeaderRecord& j) { j.CustomerID = 118; }, "Job J100: Changed Customer ID from 0 to 118"},
      {[](JCHeaderRecord& j) { j.IncomeControl = "4000-00"; }, "Job J100: Changed Income Account from  to 4000-00"},
      {[](JCHeaderRecord& j) { j.Address = "1 Main"; }, "Job J100: Changed Address from  to 1 Main"},
      {[](JCHeaderRecord& j) { j.Address2 = "Suite 2"; }, "Job J100: Changed Address 2 from  to Suite 2"},
      {[](JCHeaderRecord& j) { j.City = "Denver"; }, "Job J100: Changed City from  to Denver"},
      {[](JCHeaderRecord& j) { j.State = "CO"; }, "Job J100: Changed State from  to CO"},
      {[](JCHeaderRecord& j) { j.Zip = "80202"; }, "Job J100: Changed Zip code from  to 80202"},
      {[](JCHeaderRecord& j) { j.BeginConstDate = vlt::date(3, 7, 2025); },
       "Job J100: Changed Construction Start Date from          to  3/07/25"},
      {[](JCHeaderRecord& j) { j.EstimatedCompletionDate = vlt::date(12, 31, 2026); },
       "Job J100: Changed Estimated Completion Date from          to 12/31/26"},
      {[](JCHeaderRecord& j) { j.SubstantialCompletionDate = vlt::date(1, 2, 2026); },
       "Job J100: Changed Substantial Completion Date from          to  1/02/26"},
      {[](JCHeaderRecord& j) { j.CompletionDate = vlt::date(1, 3, 2026); },
       "Job J100: Changed Completion Date from          to  1/03/26"},
      {[](JCHeaderRecord& j) { j.CertifiedJob = 1; }, "Job J100: Set \"Certified Job\" to TRUE"},
      {[](JCHeaderRecord& j) { j.DepartmentID = "00"; }, "Job J100: Changed Department from  to 00"},
      {[](JCHeaderRecord& j) { j.Classification = "Retail"; }, "Job J100: Changed Classification from  to Retail"},
      {[](JCHeaderRecord& j) { j.BillingType = "T"; },
       "Job J100: Changed Billing Type from \"Auto-Job\" to \"Time & Material\""},
      {[](JCHeaderRecord& j) { j.Category = "Q"; }, "Job J100: Changed Category from \"Commercial\" to \"None\""},
  };
  // Collects every change on one record while the loop tests each alone on a fresh copy, so a text
  // that depends on another change shows up in one of the two checks.
  JCHeaderRecord all = baseJob();
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    JCHeaderRecord changed = baseJob();
    c.change(changed);
    EXPECT_EQ(changedJobTexts(baseJob(), changed), std::vector<std::string>{c.text});
    c.change(all);
    expected.push_back(c.text);
  }
  EXPECT_EQ(changedJobTexts(baseJob(), all), expected);
}

// Fax has no text of its own, so its change falls back to one general row; two equal records must
// give an empty list, not that general row.
TEST(JobAuditTexts, UntrackedChangesMakeOneRowAndNoChangeNone) {
  JCHeaderRecord changed = baseJob();
  changed.Fax = "303-555-0100";
  EXPECT_EQ(changedJobTexts(baseJob(), changed), std::vector<std::string>{"Changed job (J100) Main Street Bank"});
  EXPECT_TRUE(changedJobTexts(baseJob(), baseJob()).empty());
  EXPECT_EQ(addedJobText(baseJob()), "Added job (J100) Main Street Bank");
}

using AuditRows = JobsCompany;

TEST_F(AuditRows, OneDateAndTimePerLogTextCutAt100AndNothingUnlessLoggingIsTwo) {
  const std::string longName(50, 'N');
  inSession([&] {
    // Fixes the clock, so the date and time read back from the rows can be compared exactly.
    const vlt::ScopedClock clock(vlt::date(6, 15, 2026), 4500001);
    AuditLog log(kAuditAreaJobSetup);
    // The text is 134 long: 30 before the first name, 50 for it, 4 for " to " and 50 for the
    // second. Cut at 100, it keeps 16 letters of the second name.
    ASSERT_EQ(log.write("Job J1: Changed Job Name from " + longName + " to " + longName), 0);
    ASSERT_EQ(log.write("Added job (J2) Depot"), 0);
  });
  ASSERT_EQ(rows(USERLOG), 2);
  ASSERT_EQ(USERLOG.setFileOrder(), 0);
  ASSERT_EQ(USERLOG.next(), 0);
  EXPECT_EQ(USL.Description.str(), ("Job J1: Changed Job Name from " + longName + " to " + longName).substr(0, 100));
  EXPECT_EQ(USL.UserID.str(), "ADM");
  EXPECT_EQ(USL.Area.str(), "JC Job Setup");
  EXPECT_EQ(static_cast<std::int32_t>(USL.Date), vlt::date(6, 15, 2026));
  EXPECT_EQ(static_cast<std::int32_t>(USL.Time), 4500001);
  // Saved now, as the next read overwrites the record buffer.
  const std::uint32_t firstNumber = USL.RecordID;
  ASSERT_EQ(USERLOG.next(), 0);
  EXPECT_EQ(USL.Description.str(), "Added job (J2) Depot");
  EXPECT_EQ(static_cast<std::int32_t>(USL.Time), 4500001);
  EXPECT_NE(USL.RecordID, firstNumber);

  changeCompany([](SystemsRecord& c) { c.LogUserActivity = 1; });
  signOn("ADM");  // the setting is read once per session
  // With the setting at 1 the write still returns 0, so a caller can't take a skipped row for a
  // failure; just the unchanged row count shows it.
  inSession([] { ASSERT_EQ(AuditLog(kAuditAreaCostCodes).write("Added cost code (010100)"), 0); });
  EXPECT_EQ(rows(USERLOG), 2);
}

}  // namespace
}  // namespace vltjc::test
