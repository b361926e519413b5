// Copying parts of one job into another: the header groups into the buffer,
// budget lines by the budget options, phases and links, wage rates with
// their fringe tables, change orders; and the refusals.
#include "jobs/job_duplicate.h"
#include "jobs/duplicate_job_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "jobs_fixture.h"
#include "platform/data/tables/jc_schedule.h"
#include "platform/data/tables/po.h"
#include "platform/runtime/datetime.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::clip;
using vlt::operator""_d;
using vlt::testing::must;
namespace ui = vlt::ui;

// Exercises the copying of job parts into T1 from S1, both through duplicateIntoCurrentJob
// directly and, further down, through the window built over it. The tables are reached through
// global record buffers, so T1 must be loaded into JCH before a copy: the call takes no target,
// and the header groups land in that buffer. Rows of the other tables are written out and read
// back here by key. Each test adds the rows it needs to this fixture's two jobs, switches on a few
// options and compares the copies with the source.
class JobDuplicate : public JobsCompany {
 protected:
  JobDuplicate() {
    addJob([](JCHeaderRecord& j) {
      j.JobID = "S1";
      j.JobName = "Source";
      j.OriginalContract = 1000_d;
      j.CurrentContract = 1200_d;
      j.City = "Denver";
      j.BankName = "First Bank";
      j.ArchitectName = "Archi";
      j.CustomerID = 118;
      j.CompletionStatus = "C";
      j.BillingType = "A";
    });
    addJob([](JCHeaderRecord& j) {
      j.JobID = "T1";
      j.JobName = "Target";
      j.DepartmentID = "22";
    });
    // Original and current budgets differ on both lines, so a test can tell which of the two a
    // copy took.
    addLine("S1", "0100", "L", 1000_d, 1500_d);
    addLine("S1", "0200", "M", 200_d, 300_d);
  }
  // Inserts a budget line directly. A failed ASSERT leaves only this helper, not the test that
  // called it.
  static void addLine(const std::string& job, const std::string& code, const std::string& type, vlt::Decimal original,
                      vlt::Decimal current) {
    ASSERT_EQ(JCCost.ensureOpen(), 0);
    JCCost.clear();
    JCC.JobID = job;
    JCC.CostCode = code;
    JCC.CostType = type;
    // Code and type run together, as "0100" and "L" give "0100L". Phase links, change order lines
    // and activity links name a budget line by this form.
    JCC.EntryMask = code + type;
    std::string id = job;
    // The record ID has fixed columns: the job and the code are each padded to 10, then come the
    // type and three blanks. S1, 0100 and L give 24 characters with the L at offset 20.
    id.resize(10, ' ');
    std::string padded = code;
    padded.resize(10, ' ');
    JCC.RecordID = id + padded + type + "   ";
    JCC.OriginalBudget = original;
    JCC.CurrentBudget = current;
    // Work already done on the line, there so that a copy carrying it over would show up.
    JCC.CostToDate = 77_d;
    JCC.ControlAccount = "500000123456";
    JCC.Description = "Line " + code;
    ASSERT_EQ(JCCost.insert(), 0);
  }
  // Returns the record by value, since the next call refills the same JCC buffer. A line that is
  // not found comes back as a blank record, so a check for zero amounts alone does not prove that
  // the line exists.
  static JCCostRecord line(const std::string& job, const std::string& mask) {
    EXPECT_EQ(JCCost.ensureOpen(), 0);
    JCCost.clear();
    JCC.JobID = job;
    JCC.EntryMask = mask;
    if (JCCost.fetch(JCCostFile::KEYJOBCODETYPE) != 0) return JCCostRecord{};
    return JCC;
  }
  // Runs the copy into T1 in the session: the result and the header the buffer holds afterwards.
  std::vector<int> percents_;
  Duplication copy(const std::string& source, DuplicateOptions options) {
    // An ASSERT failing inside the lambda leaves only the lambda, so the result starts as Failed
    // and the caller's check then fails too.
    Duplication result = Duplication::Failed;
    inSession([&] {
      ASSERT_EQ(JCHeader.ensureOpen(), 0);
      JCHeader.clear();
      JCH.JobID = "T1";
      // Reading T1 again drops whatever an earlier copy left in the buffer. The test that loops
      // over the header groups depends on this, because those copies are never stored.
      ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      // The options are this function's own copy, so changes made by the duplication do not reach
      // the caller. The percentages add up over several calls until a test clears them.
      result = duplicateIntoCurrentJob(source, options, [this](int percent) { percents_.push_back(percent); });
      header_ = JCH;
      options_ = options;
    });
    return result;
  }
  JCHeaderRecord header_;
  DuplicateOptions options_;
};

TEST_F(JobDuplicate, EachHeaderGroupCopiesItsFieldsOnly) {
  // Each row pairs an option with one field that stands for its group. S1 has a value there that
  // T1 lacks, so the check is false until the group is copied.
  const struct {
    const char* name;
    bool DuplicateOptions::*option;
    std::function<bool(const JCHeaderRecord&)> copied;
  } groups[] = {
      {"contract", &DuplicateOptions::contract, [](auto& h) { return h.CurrentContract.value() == 1200_d; }},
      {"misc", &DuplicateOptions::misc, [](auto& h) { return h.City.str() == "Denver"; }},
      {"bank", &DuplicateOptions::bank, [](auto& h) { return h.BankName.str() == "First Bank"; }},
      {"architect", &DuplicateOptions::architect, [](auto& h) { return h.ArchitectName.str() == "Archi"; }},
      {"customer", &DuplicateOptions::customer, [](auto& h) { return h.CustomerID == 118u; }},
      {"bonding", &DuplicateOptions::bonding, [](auto& h) { return h.CompletionStatus.str() == "C"; }},
      {"phases", &DuplicateOptions::phases, [](auto& h) { return h.BillingType.str() == "A"; }},
  };
  for (const auto& group : groups) {
    DuplicateOptions options;
    // The pointer to member switches on just this row's option in a fresh set where the others
    // keep their defaults.
    options.*group.option = true;
    ASSERT_EQ(copy("S1", options), Duplication::Copied) << group.name;
    // The creation date becomes today and the job keeps its own ID whichever group is chosen.
    EXPECT_EQ(header_.CreationDate, vlt::today());
    EXPECT_EQ(header_.JobID.str(), "T1");
    // Comparing addresses gives true only for the group under test, so its field must have arrived
    // and the six others must not have.
    for (const auto& other : groups) EXPECT_EQ(other.copied(header_), &other == &group) << group.name << " / " << other.name;
  }
  EXPECT_EQ(storedJob("T1").CurrentContract.value(), 0_d);  // the buffer only: the form stores it
}

TEST_F(JobDuplicate, BudgetOptionsCarryTheBudgetsAndTheWorkDoneStartsAtZero) {
  const struct {
    char option;
    bool budgets;
    vlt::Decimal original, current;
  } cases[] = {{'O', true, 1000_d, 1000_d}, {'C', true, 1500_d, 1500_d}, {'S', true, 1000_d, 1500_d},
               {'S', false, 0_d, 0_d}};
  for (const auto& c : cases) {
    ASSERT_EQ(JCCost.ensureOpen(), 0);
    JCCost.clear();
    JCC.JobID = "T1";
    // Empties T1 between the cases, because a line left from the case before would be kept as it
    // is and show the old budgets. The position is set anew after each removal, and the loop ends
    // at the end of the table or at another job's line.
    while (JCCost.setFrom(JCCostFile::KEYJOBID) == 0 && JCCost.next() == 0 && clip(JCC.JobID.str()) == "T1")
      ASSERT_EQ(JCCost.remove(), 0);
    DuplicateOptions options;
    options.costCodes = true;
    options.budgets = c.budgets;
    options.budgetOption = c.option;
    ASSERT_EQ(copy("S1", options), Duplication::Copied);
    const JCCostRecord copied = line("T1", "0100L");
    EXPECT_EQ(copied.OriginalBudget.value(), c.original) << c.option << c.budgets;
    EXPECT_EQ(copied.CurrentBudget.value(), c.current) << c.option << c.budgets;
    EXPECT_EQ(copied.CostToDate.value(), 0_d);
    // The job part is rewritten while the columns stay in place. This also proves that the line
    // exists, which the zero amounts of the last case could not.
    EXPECT_EQ(clip(copied.RecordID.str()), "T1        0100      L");
    EXPECT_EQ(copied.ControlAccount.str(), "500022123456");  // only the department's segment, all 12 kept
    // The copy has a record number of its own rather than the source's.
    EXPECT_NE(copied.PrimaryRecordID, line("S1", "0100L").PrimaryRecordID);
  }
}

TEST_F(JobDuplicate, AnExistingLineIsLeftAloneUnlessOverwrittenAndEachAddedLineIsLogged) {
  addLine("T1", "0100", "L", 5_d, 6_d);
  // Counted before the copy, so that only rows logged by the copy make the difference.
  const std::int64_t logged = rows(USERLOG);
  DuplicateOptions options;
  options.costCodes = options.budgets = true;
  ASSERT_EQ(copy("S1", options), Duplication::Copied);
  // T1's own line keeps its 6.00 although S1 has 1500.00 for the same code; only the missing 0200M
  // is added, hence a single new log row.
  EXPECT_EQ(line("T1", "0100L").CurrentBudget.value(), 6_d);
  EXPECT_EQ(line("T1", "0200M").CurrentBudget.value(), 300_d);
  EXPECT_EQ(rows(USERLOG), logged + 1);
  ASSERT_EQ(USERLOG.setFileOrder(), 0);
  // Reads past the last log row, so that the step back below lands on the newest entry.
  while (USERLOG.next() == 0) {
  }
  ASSERT_EQ(USERLOG.previous(), 0);
  EXPECT_EQ(USL.Description.str(), "Duplicated Budget from Job S1 -  Job: T1, Cost Code: 0200M, Current Budget: 300.00");

  options.overwrite = true;
  ASSERT_EQ(copy("S1", options), Duplication::Copied);
  EXPECT_EQ(line("T1", "0100L").OriginalBudget.value(), 1000_d);
  EXPECT_EQ(line("T1", "0100L").CurrentBudget.value(), 1500_d);
  // Two lines for each job: overwriting replaced T1's lines and did not add second ones.
  EXPECT_EQ(rows(JCCost), 4);
}

TEST_F(JobDuplicate, YesToAllStopsTheQuestionsAndClearsTheOption) {
  DuplicateOptions options;
  options.costCodes = options.budgets = options.confirmEach = true;
  // Started here and not through copy, because the call stops at a question the test has to
  // answer. The options are captured by reference so that the change made to them can be seen, and
  // are read only after the wait.
  must(driver_->start([&] {
    ASSERT_EQ(JCHeader.ensureOpen(), 0);
    JCH.JobID = "T1";
    ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    (void)duplicateIntoCurrentJob("S1", options);
  }));
  EXPECT_EQ(driver_->top()->title, "Confirm Addition of Cost Code");
  EXPECT_EQ(must(driver_->control("?Text")).text,
            "Cost Code: 0100L - Line 0100\nOriginal Budget: 1000.00\nCurrent Budget: 1500.00\n\nDo you wish to include "
            "this cost code?");
  must(driver_->answer("Yes to &All"));
  must(driver_->wait());  // no second question
  EXPECT_FALSE(options.confirmEach);
  // The second line was added without being asked about.
  EXPECT_EQ(line("T1", "0200M").CurrentBudget.value(), 300_d);
}

TEST_F(JobDuplicate, PhasesWithoutChangeOrdersAndLinksOnlyToLinesTheTargetHas) {
  addLine("T1", "0100", "L", 1_d, 1_d);
  ASSERT_EQ(JCPhase.ensureOpen(), 0);
  ASSERT_EQ(JCBillCode.ensureOpen(), 0);
  // Builds two phases, one of them naming a change order, each linked to both budget lines. T1 has
  // only 0100L, so of two phases and four links just one of each should arrive.
  for (const char* co : {"", "CO-1"}) {
    JCPhase.clear();
    JCP.JobID = "S1";
    JCP.Description = *co ? "from a change order" : "plain";
    JCP.ChangeOrderID = co;
    JCP.DrawAmount1 = 10_d;
    ASSERT_EQ(JCPhase.insert(), 0);
    for (const char* mask : {"0100L", "0200M"}) {
      JCBillCode.clear();
      JCB.JobID = "S1";
      JCB.CostCode = mask;
      // The insert fills in the phase's record number, so the links can be written only after it.
      JCB.JCPRecordID = JCP.RecordID;
      ASSERT_EQ(JCBillCode.insert(), 0);
    }
  }
  DuplicateOptions options;
  options.phases = true;
  ASSERT_EQ(copy("S1", options), Duplication::Copied);
  JCPhase.clear();
  JCP.JobID = "T1";
  ASSERT_EQ(JCPhase.setFrom(JCPhaseFile::KEYJOBID), 0);
  // setFrom only positions, and the row next reads may belong to a later job, which is why the job
  // ID is checked afterwards.
  ASSERT_EQ(JCPhase.next(), 0);
  EXPECT_EQ(JCP.JobID.str(), "T1");
  EXPECT_EQ(JCP.Description.str(), "plain");
  // The 10.00 drawn on the source phase is not carried over.
  EXPECT_EQ(JCP.DrawAmount1.value(), 0_d);
  // Kept aside because the next read moves the buffer off this phase.
  const std::uint32_t phase = JCP.RecordID;
  // Either the end of the table or a row of another job shows that no second phase was copied.
  EXPECT_TRUE(JCPhase.next() != 0 || clip(JCP.JobID.str()) != "T1");
  JCBillCode.clear();
  JCB.JCPRecordID = phase;
  ASSERT_EQ(JCBillCode.setFrom(JCBillCodeFile::KEYJCPRECORD), 0);
  ASSERT_EQ(JCBillCode.next(), 0);
  EXPECT_EQ(JCB.CostCode.str(), "0100L");
  EXPECT_EQ(JCB.JobID.str(), "T1");
  // The link to 0200M was dropped, as T1 has no such line.
  EXPECT_TRUE(JCBillCode.next() != 0 || JCB.JCPRecordID != phase);
}

TEST_F(JobDuplicate, FringeTablesGoWithTheirLinesAndTheWageRatesNameTheCopies) {
  ASSERT_EQ(PRUnTabl.ensureOpen(), 0);
  ASSERT_EQ(PRUnDet.ensureOpen(), 0);
  ASSERT_EQ(JCWage.ensureOpen(), 0);
  PRUnTabl.clear();
  PRUT.JobID = "S1";
  PRUT.CertifiedID = "CARP";
  PRUT.Description = "Source carpenters";
  ASSERT_EQ(PRUnTabl.insert(), 0);
  const std::uint16_t table = PRUT.TableID;
  // Two detail lines with rates 1.5 and 2.5, tied to the table by its number.
  for (int l = 0; l < 2; ++l) {
    PRUnDet.clear();
    PRUD.TableID = table;
    PRUD.Rate = 1.5 + l;
    ASSERT_EQ(PRUnDet.insert(), 0);
  }
  JCWage.clear();
  JCW.JobID = "S1";
  JCW.CertifiedID = "CARP";
  JCW.FringeType = "J";
  // The wage rate refers to the fringe table by number, so a plain copy of the row would still
  // point at S1's table.
  JCW.TableID = table;
  ASSERT_EQ(JCWage.insert(), 0);

  DuplicateOptions options;
  options.fringeTables = true;  // alone it is not a part
  // The refusal shows a message that must be answered, so the call is started instead of going
  // through copy.
  must(driver_->start([&] {
    ASSERT_EQ(JCHeader.ensureOpen(), 0);
    JCH.JobID = "T1";
    ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    (void)duplicateIntoCurrentJob("S1", options);
  }));
  EXPECT_EQ(must(driver_->control("?Text")).text, "Please select one or more items to duplicate.");
  must(driver_->answer("OK"));
  must(driver_->wait());
  // The fringe option is still on from above and now takes effect along with the wages.
  options.wages = true;
  ASSERT_EQ(copy("S1", options), Duplication::Copied);
  JCWage.clear();
  JCW.JobID = "T1";
  ASSERT_EQ(JCWage.fetch(JCWageFile::KEYJOBID), 0);
  const std::uint16_t copiedTable = JCW.TableID;
  EXPECT_NE(copiedTable, table);
  PRUnTabl.clear();
  PRUT.TableID = copiedTable;
  ASSERT_EQ(PRUnTabl.fetch(PRUnTablFile::KEYTABLEID), 0);
  // The description is built anew from the target job and the craft, not taken from "Source
  // carpenters".
  EXPECT_EQ(PRUT.Description.str(), "Job T1 Craft CARP");
  EXPECT_EQ(PRUT.JobID.str(), "T1");
  int lines = 0;
  PRUnDet.clear();
  PRUD.TableID = copiedTable;
  ASSERT_EQ(PRUnDet.setFrom(PRUnDetFile::KEYTABLEID), 0);
  while (PRUnDet.next() == 0 && PRUD.TableID == copiedTable) ++lines;
  EXPECT_EQ(lines, 2);
  // Two source lines and two copies: the source table kept its own lines.
  EXPECT_EQ(rows(PRUnDet), 4);
}

TEST_F(JobDuplicate, ChangeOrdersCopyTheirLinesForExistingLinesWithoutBudgetEffect) {
  ASSERT_EQ(Access_JCCOH.ensureOpen(), 0);
  ASSERT_EQ(Access_JCCOD.ensureOpen(), 0);
  Access_JCCOH.clear();
  JCCOH.JobID = "S1";
  JCCOH.ChangeOrderID = "CO-7";
  JCCOH.Status = "Approved";
  JCCOH.ApprovedAmt = 400_d;
  JCCOH.PaymentDescription = "not copied";
  ASSERT_EQ(Access_JCCOH.insert(), 0);
  const std::uint32_t coid = JCCOH.COID;
  for (const char* mask : {"0100L", "0900X"}) {
    Access_JCCOD.clear();
    JCCOD.COID = coid;
    JCCOD.JobID = "S1";
    JCCOD.CostCode = mask;
    JCCOD.BudgetRevisionAmt = 400_d;
    ASSERT_EQ(Access_JCCOD.insert(), 0);
  }
  DuplicateOptions options;
  options.costCodes = options.budgets = options.changeOrders = true;
  ASSERT_EQ(copy("S1", options), Duplication::Copied);
  Access_JCCOH.clear();
  JCCOH.JobID = "T1";
  ASSERT_EQ(Access_JCCOH.fetch(JCCOHFile::KEYJOBID), 0);
  EXPECT_EQ(JCCOH.ChangeOrderID.str(), "CO-7");
  EXPECT_EQ(JCCOH.ApprovedAmt.value(), 400_d);
  EXPECT_EQ(clip(JCCOH.PaymentDescription.str()), "");
  // The copy gets its own number, and its detail lines are looked up by that number, not the
  // source's.
  EXPECT_NE(JCCOH.COID, coid);
  const std::uint32_t copied = JCCOH.COID;
  Access_JCCOD.clear();
  JCCOD.COID = copied;
  ASSERT_EQ(Access_JCCOD.setFrom(JCCODFile::KEYCOID), 0);
  ASSERT_EQ(Access_JCCOD.next(), 0);
  EXPECT_EQ(JCCOD.CostCode.str(), "0100L");
  EXPECT_TRUE(Access_JCCOD.next() != 0 || JCCOD.COID != copied);
  // The 400.00 revision is copied as a row but not posted: the current budget stays at 1500.00 and
  // does not become 1900.00.
  EXPECT_EQ(line("T1", "0100L").ChangeOrders.value(), 0_d);
  EXPECT_EQ(line("T1", "0100L").CurrentBudget.value(), 1500_d);
}

TEST_F(JobDuplicate, PurchaseOrdersAreRenumberedAndTheirDatesShifted) {
  const std::int32_t today = vlt::today();
  ASSERT_EQ(POMaster.ensureOpen(), 0);
  ASSERT_EQ(PODetail.ensureOpen(), 0);
  POMaster.clear();
  POM.JobID = "S1";
  POM.PONumber = "1234";
  // Dates are shifted so that the issue date falls on today. Issued 10 days ago, required 3 days
  // ago and shipped 5 days ago become today, today + 7 and today + 5, which keeps the gaps; the
  // received date is cleared.
  POM.IssueDate = today - 10;
  POM.RequiredDate = today - 3;
  POM.ReceivedDate = today - 1;
  POM.AmountReceived = 50_d;
  ASSERT_EQ(POMaster.insert(), 0);
  PODetail.clear();
  POD.POID = POM.POID;
  POD.JobID = "S1";
  POD.QtyOrdered = 4_d;
  POD.QtyReceived = 2_d;
  POD.ShipDate = today - 5;
  ASSERT_EQ(PODetail.insert(), 0);

  DuplicateOptions options;
  options.purchaseOrders = true;
  // Without automatic numbers the copy keeps the old number with "(Copy)" added; with them it
  // takes the company's next one, 5000.
  for (const bool numbered : {false, true}) {
    changeCompany([numbered](SystemsRecord& c) {
      c.AutoPONumber = numbered ? 1 : 0;
      c.NextPONumber = 5000;
    });
    ASSERT_EQ(copy("S1", options), Duplication::Copied);
    POMaster.clear();
    POM.JobID = "T1";
    ASSERT_EQ(POMaster.setFrom(POMasterFile::KEYJOBID), 0);
    // Runs past T1's last order so that the step back finds it. In the second pass T1 already
    // holds the copy from the first.
    while (POMaster.next() == 0 && clip(POM.JobID.str()) == "T1") {
    }
    ASSERT_EQ(POMaster.previous(), 0);  // the latest copy
    EXPECT_EQ(clip(POM.PONumber.str()), numbered ? "5000" : "1234(Copy)");
    EXPECT_EQ(POM.IssueDate, today);
    EXPECT_EQ(POM.RequiredDate, today + 7);
    EXPECT_EQ(POM.ReceivedDate, 0);
    EXPECT_EQ(POM.AmountReceived.value(), 0_d);
    PODetail.clear();
    POD.POID = POM.POID;
    ASSERT_EQ(PODetail.fetch(PODetailFile::KEYPOID), 0);
    EXPECT_EQ(POD.JobID.str(), "T1");
    EXPECT_EQ(POD.QtyOrdered.value(), 4_d);
    // The ordered quantity is kept, but nothing counts as received on the copy.
    EXPECT_EQ(POD.QtyReceived.value(), 0_d);
    EXPECT_EQ(POD.ShipDate, today + 5);
  }
  // The one automatically numbered order used up 5000.
  EXPECT_EQ(companyRecord().NextPONumber, 5001u);
}

TEST_F(JobDuplicate, ActivitiesKeepTheirPrerequisitesAmongTheCopies) {
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{&JCAct, &JCActPre, &JCActLnk})
    ASSERT_EQ(file->ensureOpen(), 0);
  std::vector<std::uint32_t> ids;
  for (int a = 0; a < 4; ++a) {
    JCAct.clear();
    JCA.JobID = "S1";
    JCA.Number = "A" + std::to_string(a);
    ASSERT_EQ(JCAct.insert(), 0);
    ids.push_back(JCA.ActivityID);
  }
  // Makes A3 wait for A0, A1 and A2, so one activity has several prerequisites to be carried over.
  for (int p = 0; p < 3; ++p) {
    JCActPre.clear();
    JCAP.ActivityID = ids[3];
    JCAP.PrerequisiteID = ids[static_cast<std::size_t>(p)];
    ASSERT_EQ(JCActPre.insert(), 0);
  }
  JCActLnk.clear();
  JCAL.JobID = "S1";
  // T1 gets no budget lines in this test, yet the link is expected there all the same, unlike the
  // links of phases.
  JCAL.CostCode = "0100L";
  JCAL.ActivityID = ids[0];
  ASSERT_EQ(JCActLnk.insert(), 0);

  DuplicateOptions options;
  options.activities = true;
  ASSERT_EQ(copy("S1", options), Duplication::Copied);
  // Copies have new IDs, so they are matched to the source activities by their number.
  std::map<std::string, std::uint32_t> copied;
  JCAct.clear();
  JCA.JobID = "T1";
  ASSERT_EQ(JCAct.setFrom(JCActFile::KEYJOBID), 0);
  while (JCAct.next() == 0 && clip(JCA.JobID.str()) == "T1") copied[clip(JCA.Number.str())] = JCA.ActivityID;
  ASSERT_EQ(copied.size(), 4u);
  std::set<std::uint32_t> prerequisites;
  JCActPre.clear();
  JCAP.ActivityID = copied["A3"];
  ASSERT_EQ(JCActPre.setFrom(JCActPreFile::KEYACTIVITY), 0);
  while (JCActPre.next() == 0 && JCAP.ActivityID == copied["A3"]) prerequisites.insert(JCAP.PrerequisiteID);
  // The prerequisites must be the IDs of the copies; one still naming a source activity would
  // fail. The set makes the order of the rows irrelevant.
  EXPECT_EQ(prerequisites, (std::set<std::uint32_t>{copied["A0"], copied["A1"], copied["A2"]}));
  JCActLnk.clear();
  JCAL.JobID = "T1";
  JCAL.CostCode = "0100L";
  ASSERT_EQ(JCActLnk.fetch(JCActLnkFile::KEYJOBCOSTCODE), 0);
  EXPECT_EQ(JCAL.ActivityID, copied["A0"]);
}

TEST_F(JobDuplicate, ProgressAdvancesByEqualWholeSteps) {
  addLine("S1", "0300", "E", 1_d, 1_d);
  DuplicateOptions options;
  options.costCodes = true;
  ASSERT_EQ(copy("S1", options), Duplication::Copied);
  // 100 divided by three lines gives whole steps of 33, so the last report is 99 and not 100.
  EXPECT_EQ(percents_, (std::vector<int>{0, 33, 66, 99}));  // three lines
  percents_.clear();
  options = DuplicateOptions{};
  options.contract = true;
  ASSERT_EQ(copy("S1", options), Duplication::Copied);
  EXPECT_EQ(percents_, std::vector<int>{0});  // nothing counted: it stays at 0
}

TEST_F(JobDuplicate, TheRefusalsCopyNothing) {
  DuplicateOptions options;
  options.costCodes = true;
  // Taken before the attempts and compared after all three, so a line added by any of them would
  // show.
  const std::int64_t lines = rows(JCCost);
  // The empty source is told by the result, while the next two refusals are recognized by the
  // message they show.
  EXPECT_EQ(copy("", options), Duplication::SourceMissing);
  must(driver_->start([&] {
    ASSERT_EQ(JCHeader.ensureOpen(), 0);
    JCH.JobID = "T1";
    ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    (void)duplicateIntoCurrentJob("T1", options);
  }));
  EXPECT_EQ(must(driver_->control("?Text")).text.substr(0, 32), "A job cannot be copied into itse");
  must(driver_->answer("OK"));
  must(driver_->wait());
  must(driver_->start([&] {
    ASSERT_EQ(JCHeader.ensureOpen(), 0);
    JCH.JobID = "T1";
    ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
    (void)duplicateIntoCurrentJob("NOPE", options);
  }));
  EXPECT_TRUE(must(driver_->control("?Text")).text.ends_with(" Getting JCH1 Record"));
  must(driver_->answer("OK"));
  must(driver_->wait());
  EXPECT_EQ(rows(JCCost), lines);
}

}  // namespace
}  // namespace vltjc::test

namespace vltjc::test {
namespace {

// Adds the window to the same two jobs, S1 and T1, and drives it by its controls while the session
// waits in it.
class DuplicateWindowTest : public JobDuplicate {
 protected:
  // Returns while the window is still open. The header is taken only after DuplicateJob has
  // returned, so a test must close the window and wait before reading it.
  void open() {
    must(driver_->start([this] {
      ASSERT_EQ(JCHeader.ensureOpen(), 0);
      JCHeader.clear();
      JCH.JobID = "T1";
      ASSERT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0);
      DuplicateJob();
      header_ = JCH;
    }));
  }
  // Reads the stored record that keeps the window's choices between openings. It takes the first
  // record from the key on, so it fails if the window has saved nothing and no later record
  // follows.
  static JCLimitsRecord definition() {
    EXPECT_EQ(JCLimits.ensureOpen(), 0);
    JCLimits.clear();
    JCL.REPORT = "Duplicate Existing Job";
    EXPECT_EQ(JCLimits.setFrom(JCLimitsFile::KEYREPORT), 0);
    EXPECT_EQ(JCLimits.next(), 0);
    return JCL;
  }
};

TEST_F(DuplicateWindowTest, TheOptionsDependOnEachOtherAndAreKeptWhenTheWindowCloses) {
  open();
  EXPECT_EQ(driver_->top()->title, "Duplicate an Existing Job");
  EXPECT_FALSE(control("?Budgets").enabled);
  must(driver_->check("?CostCodes", true));
  // Ticking the cost codes enables the budgets and ticks them as well.
  EXPECT_TRUE(control("?Budgets").checked);
  EXPECT_TRUE(control("?Budgets").enabled);
  EXPECT_TRUE(control("?BudgetOptions").enabled);
  must(driver_->check("?Wages", true));
  must(driver_->check("?Fringes", true));
  // Unticking the wages must also clear the fringes, which would otherwise stay chosen without
  // their part.
  must(driver_->check("?Wages", false));
  EXPECT_FALSE(control("?Fringes").checked);
  EXPECT_FALSE(control("?Fringes").enabled);
  must(driver_->check("?ChangeOrders", true));
  must(driver_->type("?SourceJob", "S1"));
  EXPECT_EQ(control("?SourceName").value, "Source");
  // Cancel copies nothing here but still saves the choices.
  must(driver_->press("?Cancel"));
  must(driver_->wait());
  const JCLimitsRecord saved = definition();
  // Cost codes, budgets and change orders are ticked at this point, wages and fringes are not. The
  // record's field names do not match the controls, so go by the values.
  EXPECT_EQ(saved.SELECTEDEQUIPMENT, 1);
  EXPECT_EQ(saved.TYPEB, 1);
  EXPECT_EQ(saved.PRJOURNAL, 0);

  open();  // the session keeps the change orders and the source job
  EXPECT_TRUE(control("?ChangeOrders").checked);
  EXPECT_TRUE(control("?CostCodes").checked);
  EXPECT_EQ(clip(control("?SourceJob").value), "S1");
  must(driver_->press("?Cancel"));
  must(driver_->wait());
}

TEST_F(DuplicateWindowTest, ProceedCopiesIntoTheOpenJobAndYesToAllIsSavedUnticked) {
  open();
  must(driver_->check("?CostCodes", true));
  must(driver_->check("?Confirm", true));
  must(driver_->check("?Contract", true));
  must(driver_->type("?SourceJob", "S1"));
  must(driver_->press("?Proceed"));
  // One answer serves both budget lines, and the next message is already the closing one.
  must(driver_->answer("Yes to &All"));
  EXPECT_EQ(must(driver_->control("?Text")).text, "The selected items have been duplicated.");
  must(driver_->answer("OK"));
  must(driver_->wait());
  EXPECT_EQ(header_.CurrentContract.value(), 1200_d);
  EXPECT_EQ(line("T1", "0200M").CurrentBudget.value(), 300_d);
  // Confirm was ticked by hand, but the answer cleared it before the choices were saved.
  EXPECT_EQ(definition().SKIP, 0);

  open();  // the job copied from is offered as its ID is typed
  must(driver_->complete("?SourceJob", "S"));
  EXPECT_EQ(clip(control("?SourceJob").value), "S1");
  must(driver_->press("?Cancel"));
  must(driver_->wait());
}

TEST_F(DuplicateWindowTest, AReadOnlyUserIsRefused) {
  // The sign-on has to come before the window is opened, as the refusal appears in its place.
  signOn("RO1");
  open();
  EXPECT_EQ(driver_->top()->title, "Access Denied");
  must(driver_->answer("OK"));
  must(driver_->wait());
}

}  // namespace
}  // namespace vltjc::test
