/*
 * Builds the company the job tests run against, signs a user on, and gives tests short ways to
 * drive a window and to read or write tables. A row is written by clearing the file, setting
 * fields in its record buffer (SYS, JCH and so on) and inserting, so a helper leaves its last row
 * in that buffer and later steps may rely on it. Windows run in the driver's session, while the
 * table helpers work on the thread that calls them. A session has to be started with inSession or
 * the driver before finish or control has a window to act on.
 */
#include "jobs_fixture.h"

#include "budget/budget_line.h"
#include "jobs/job_rows.h"
#include "platform/data/tables/jc_schedule.h"
#include "platform/data/tables/po.h"
#include "platform/runtime/file.h"
#include "platform/suite/attachment_store.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/requests.h"

namespace vltjc::test {

using namespace vlt::tables;

namespace {

// The assertions sit in a void function because ASSERT_EQ cannot be used in a constructor. A
// failure leaves this helper only: the caller carries on, and the file name in the message tells
// which table it was.
void insertOrFail(vlt::data::FileBase& file) {
  ASSERT_EQ(file.ensureOpen(), 0) << file.name();
  ASSERT_EQ(file.insert(), 0) << file.name();
}

}  // namespace

JobsCompany::JobsCompany() : company_(allTables()) {
  Systems.clear();
  SYS.NextJobID = "100100";
  SYS.JobIDIncrement = 1;
  SYS.JobIDLength = 6;
  SYS.LogUserActivity = 2;
  SYS.DefaultIncomeAccount = "4000-00";
  SYS.DefaultCertifiedJob = 1;
  SYS.UseDepartments = 1;
  SYS.AccountFormat = 2;
  SYS.AccountDigits1 = 4;
  SYS.AccountDigits2 = 2;
  insertOrFail(Systems);

  for (const auto& [id, access] : {std::pair{"ADM", 1}, std::pair{"RO1", 0}}) {
    USERFILE.clear();
    USR.USERID = id;
    USR.Options = std::string(11, '1');
    USR.JobCostAccess = static_cast<std::uint8_t>(access);
    insertOrFail(USERFILE);
  }
  for (const auto& [id, name] : {std::pair{118u, "Acme Builders"}, std::pair{205u, "Bayside Homes"}}) {
    ARCust.clear();
    ARC.CustomerID = id;
    ARC.CustomerName = name;
    insertOrFail(ARCust);
  }
  GLDep.clear();
  GLD.DepartmentID = "00";
  GLD.Description = "Construction";
  insertOrFail(GLDep);
  ARTCODE.clear();
  ART.TaxCode = "DEN";
  ART.Description = "Denver sales tax";
  insertOrFail(ARTCODE);
  // Signing on comes last, when the company record and the ADM row that the session names are
  // already stored.
  signOn("ADM");
}

void JobsCompany::signOn(const std::string& user) {
  // Ends the old session before the new one is built. Assigning directly would construct the
  // second driver while the first still existed.
  driver_.reset();
  driver_ = std::make_unique<vlt::ui::Driver>(vlt::ui::SessionOptions{.userId = user, .company = company_.folder()});
}

void JobsCompany::inSession(std::function<void()> work) {
  vlt::testing::must(driver_->start(std::move(work)));
  vlt::testing::must(driver_->wait());
}

void JobsCompany::finish(const char* button) {
  vlt::testing::must(driver_->press(button));
  vlt::testing::must(driver_->wait());
}

vlt::ui::ControlSnapshot JobsCompany::control(const char* name) { return vlt::testing::must(driver_->control(name)); }

SystemsRecord JobsCompany::companyRecord() {
  EXPECT_EQ(Systems.ensureOpen(), 0);
  // File order followed by one next() reads the first row, and the constructor stores just one.
  // The row also stays in SYS.
  EXPECT_EQ(Systems.setFileOrder(), 0);
  EXPECT_EQ(Systems.next(), 0);
  return SYS;
}

void JobsCompany::changeCompany(const std::function<void(SystemsRecord&)>& change) {
  // Called for its effect, not its result: it loads the row into SYS, which the change then edits
  // and update() writes back.
  companyRecord();
  change(SYS);
  ASSERT_EQ(Systems.update(), 0);
}

void JobsCompany::addJob(const std::function<void(JCHeaderRecord&)>& fill) {
  JCHeader.clear();
  fill(JCH);
  insertOrFail(JCHeader);
}

JCHeaderRecord JobsCompany::storedJob(const std::string& id) {
  EXPECT_EQ(JCHeader.ensureOpen(), 0);
  JCHeader.clear();
  JCH.JobID = id;
  // A job that is not found gives a blank record instead of a test failure, so a caller can check
  // that a job is absent.
  if (JCHeader.fetch(JCHeaderFile::KEYJOBID) != 0) return JCHeaderRecord{};
  return JCH;
}

std::int64_t JobsCompany::rows(vlt::data::FileBase& file) {
  EXPECT_EQ(file.ensureOpen(), 0);
  return file.records();
}

void JobsCompany::addJobRows(const std::string& job) {
  ownedRows();  // opens every table on this thread
  for (const char* code : {"0100", "0200"}) {
    JCCost.clear();
    JCC.JobID = job;
    JCC.CostCode = code;
    JCC.CostType = "L";
    JCC.EntryMask = std::string(code) + "L";
    // The row ID joins the job part, the code, six blanks and the cost type, so code 0100 ends in
    // "0100      L". The JCPiece row below repeats the ID of the first budget line.
    JCC.RecordID = vlt::left(job, 10) + code + "      L";
    insertOrFail(JCCost);
  }
  JCPiece.clear();
  JCPW.JobID = job;
  JCPW.RecordID = vlt::left(job, 10) + "0100      L";
  JCPW.EmployeeID = 12;
  JCPW.Rate = 1.75;
  insertOrFail(JCPiece);
  Notes.clear();
  NOTE.EntityTable = "JCCost";
  NOTE.EntityID = budgetLineNoteOwner(job, "0100L");
  insertOrFail(Notes);
  Access_JCCOH.clear();
  JCCOH.JobID = job;
  JCCOH.ChangeOrderID = "CO-1";
  JCCOH.Status = "Approved";
  insertOrFail(Access_JCCOH);
  // Read after the insert, since clear() had emptied the buffer and nothing here sets the ID. The
  // note, the attachment and the detail lines link to it.
  const std::uint32_t coid = JCCOH.COID;
  Notes.clear();
  NOTE.EntityTable = "JCCOH";
  NOTE.EntityID = changeOrderNoteID(coid);
  insertOrFail(Notes);
  Images.clear();
  IMG.Type = "JCCOH";
  IMG.NumericID = coid;
  IMG.Caption = "Change order sketch";
  insertOrFail(Images);
  for (int line = 0; line < 3; ++line) {
    Access_JCCOD.clear();
    JCCOD.COID = coid;
    JCCOD.JobID = job;
    JCCOD.CostCode = "0100L";
    insertOrFail(Access_JCCOD);
  }
  JCActCO.clear();
  // JCCOD still holds the last of the three detail lines, so this row belongs to the third one.
  JCAC.CODID = JCCOD.CODID;
  insertOrFail(JCActCO);
  PRUnTabl.clear();
  PRUT.JobID = job;
  PRUT.CertifiedID = "CARP";
  PRUT.Description = "Job carpenters";
  insertOrFail(PRUnTabl);
  PRUnDet.clear();
  PRUD.TableID = PRUT.TableID;
  insertOrFail(PRUnDet);
  JCWage.clear();
  JCW.JobID = job;
  JCW.CertifiedID = "CARP";
  JCW.FringeType = "J";
  insertOrFail(JCWage);
  JCPhase.clear();
  JCP.JobID = job;
  JCP.PhaseNumber = 1;
  insertOrFail(JCPhase);
  JCBillCode.clear();
  JCB.JobID = job;
  JCB.CostCode = "0100L";
  // JCP must still hold the phase inserted just above, because its RecordID is the link.
  JCB.JCPRecordID = JCP.RecordID;
  insertOrFail(JCBillCode);
  JCManager.clear();
  JCM.JobID = job;
  JCM.EmployeeID = 12;
  JCM.Type = "Project Manager";
  insertOrFail(JCManager);
  JCEXCEPT.clear();
  JCE.JOBID = job;
  insertOrFail(JCEXCEPT);
  Notes.clear();
  NOTE.JobID = job;
  NOTE.Heading = "Permit";
  insertOrFail(Notes);
  Images.clear();
  IMG.Type = "JCHeader";
  IMG.StringID = job;
  IMG.Caption = "Site plan";
  const std::filesystem::path plan = vlt::suite::DATAPATH() / ("plan-" + job + ".pdf");
  ASSERT_TRUE(vlt::replaceFile(plan, "%PDF " + job).ok());
  IMG.FileName = plan.string();
  insertOrFail(Images);
  // Takes no argument and so depends on the current IMG row; it has to run before Images is
  // cleared or moved.
  ASSERT_TRUE(vlt::suite::StoreImageFile().ok());
  JCAct.clear();
  JCA.JobID = job;
  insertOrFail(JCAct);
  const std::uint32_t activity = JCA.ActivityID;
  JCActPre.clear();
  JCAP.ActivityID = activity;
  // The activity is its own prerequisite, which lets one JCAct row serve both ends of the link.
  JCAP.PrerequisiteID = activity;
  insertOrFail(JCActPre);
  JCActLnk.clear();
  JCAL.JobID = job;
  JCAL.CostCode = "0100L";
  JCAL.ActivityID = activity;
  insertOrFail(JCActLnk);
}

std::map<std::string, std::int64_t> JobsCompany::ownedRows() {
  std::map<std::string, std::int64_t> counts;
  // Counts cover whole tables, not one job: after addJobRows for two jobs, JCCost gives 4. Notes
  // and Images are listed once although several kinds of row go into them.
  for (vlt::data::FileBase* file : std::initializer_list<vlt::data::FileBase*>{
           &JCCost, &JCPiece, &Access_JCCOH, &Access_JCCOD, &JCActCO, &PRUnTabl, &PRUnDet, &JCWage, &JCPhase, &JCBillCode,
           &JCManager, &JCEXCEPT, &Notes, &Images, &JCAct, &JCActPre, &JCActLnk})
    counts[file->name()] = rows(*file);
  return counts;
}

}  // namespace vltjc::test
