/*
 * Sets up a company in a temporary folder and gives the tests ways to write and read its rows. The
 * constructor fills the company, user and lookup tables and ends by signing on, which creates the
 * driver for that folder. Rows pass through one global buffer per table: the add functions clear
 * it, fill it and insert, the stored functions clear it, set the key, fetch and return a copy.
 * Each call therefore replaces what the buffer held before.
 */
#include "budget_fixture.h"

#include "budget/budget_line.h"
#include "platform/data/tables/in.h"
#include "platform/data/tables/pr.h"

namespace vltjc::test {

using namespace vlt::tables;

namespace {

// A failed ASSERT returns from this helper only: the test is marked as failed, but the caller goes
// on.
void insertRow(vlt::data::FileBase& file) {
  ASSERT_EQ(file.ensureOpen(), 0) << file.name();
  ASSERT_EQ(file.insert(), 0) << file.name();
}

}  // namespace

BudgetCompany::BudgetCompany() : company_(allTables()) {
  Systems.clear();
  SYS.LogUserActivity = 2;
  SYS.UseDepartments = 1;
  SYS.AccountFormat = 2;
  SYS.AccountDigits1 = 1;
  SYS.AccountDigits2 = 2;
  SYS.AccountDigits3 = 1;
  SYS.CostCodeLength = 4;
  SYS.UDCostType = "Burden";
  SYS.DefaultControlAccounts1 = "5001";
  SYS.DefaultControlAccounts2 = "5002";
  SYS.DefaultControlAccounts3 = "5003";
  SYS.DefaultControlAccounts4 = "5004";
  SYS.DefaultControlAccounts5 = "5005";
  SYS.DefaultControlAccounts6 = "5006";
  SYS.DefaultBurdenPercents1 = vlt::Decimal(30);
  SYS.DefaultBurdenPercents2 = vlt::Decimal(2);
  SYS.DefaultBurdenPercents3 = vlt::Decimal(3);
  SYS.DefaultBurdenPercents4 = vlt::Decimal(4);
  SYS.DefaultBurdenPercents5 = vlt::Decimal(5);
  SYS.DefaultUnitBurdens1 = vlt::Decimal::parse("1.25").value();
  SYS.DefaultUnitBurdens2 = vlt::Decimal::parse("0.10").value();
  SYS.DefaultUnitBurdens3 = vlt::Decimal(0);
  SYS.DefaultUnitBurdens4 = vlt::Decimal::parse("2.50").value();
  SYS.DefaultUnitBurdens5 = vlt::Decimal(0);
  insertRow(Systems);
  // The two users differ in MayChangeCodes alone; both have job-cost access.
  for (const auto& [id, mayChange] : {std::pair{"ADM", 1}, std::pair{"RO1", 0}}) {
    USERFILE.clear();
    USR.USERID = id;
    USR.JobCostAccess = 1;
    USR.MayChangeCodes = static_cast<std::uint8_t>(mayChange);
    insertRow(USERFILE);
  }
  PRWC.clear();
  PRW.WCID = "5403";
  PRW.Description = "Carpentry";
  insertRow(PRWC);
  PRLIAB.clear();
  PRLB.LBID = "GL01";
  PRLB.Description = "Contractors";
  insertRow(PRLIAB);
  PRCERT.clear();
  PRC.CertifiedID = "CARP";
  PRC.Description = "Carpenter";
  insertRow(PRCERT);
  INMaster.clear();
  INM.ItemID = "PLY-34";
  INM.Description = "Plywood 3/4";
  insertRow(INMaster);
  signOn("ADM");
}

void BudgetCompany::signOn(const std::string& user) {
  // The old session is ended before the new one is made; a plain assignment would build the second
  // driver while the first still exists.
  driver_.reset();
  driver_ = std::make_unique<vlt::ui::Driver>(vlt::ui::SessionOptions{.userId = user, .company = company_.folder()});
}

// Returns after the work has ended, so the work may capture the caller's locals by reference.
void BudgetCompany::inSession(std::function<void()> work) {
  vlt::testing::must(driver_->start(std::move(work)));
  vlt::testing::must(driver_->wait());
}

void BudgetCompany::changeCompany(const std::function<void(SystemsRecord&)>& change) {
  ASSERT_EQ(Systems.ensureOpen(), 0);
  ASSERT_EQ(Systems.setFileOrder(), 0);
  // Reads the first company row into SYS; the change is made in that buffer and then written back.
  ASSERT_EQ(Systems.next(), 0);
  change(SYS);
  ASSERT_EQ(Systems.update(), 0);
}

void BudgetCompany::addJob(const std::string& id, const std::string& department) {
  JCHeader.clear();
  JCH.JobID = id;
  JCH.JobName = "Job " + id;
  JCH.DepartmentID = department;
  JCH.Active = 1;
  insertRow(JCHeader);
}

void BudgetCompany::addCode(const std::function<void(JCCodeRecord&)>& fill) {
  JCCode.clear();
  fill(JCD);
  insertRow(JCCode);
}

void BudgetCompany::addLine(const std::string& job, const std::string& code, const std::string& type,
                            const std::function<void(JCCostRecord&)>& fill) {
  JCCost.clear();
  JCC.JobID = job;
  JCC.CostCode = code;
  JCC.CostType = type;
  if (fill) fill(JCC);
  // The identity is composed after fill has run, so a group code set there becomes part of it:
  // 0100, L and GL give 0100LGL.
  ComposeBudgetLineIDs();
  insertRow(JCCost);
}

// A missing line fails the test but still returns the buffer, because ASSERT cannot be used in a
// function with a result.
JCCostRecord BudgetCompany::storedLine(const std::string& job, const std::string& entryMask) {
  EXPECT_EQ(JCCost.ensureOpen(), 0);
  JCCost.clear();
  JCC.JobID = job;
  JCC.EntryMask = entryMask;
  EXPECT_EQ(JCCost.fetch(JCCostFile::KEYJOBCODETYPE), 0) << job << " " << entryMask;
  return JCC;
}

JCCodeRecord BudgetCompany::storedCode(const std::string& code) {
  EXPECT_EQ(JCCode.ensureOpen(), 0);
  JCCode.clear();
  JCD.CostCode = code;
  // A missing code is an answer here, not a failure: the caller gets an empty record.
  if (JCCode.fetch(JCCodeFile::KEYCOSTCODE) != 0) return JCCodeRecord{};
  return JCD;
}

std::vector<std::string> BudgetCompany::auditTexts() {
  std::vector<std::string> texts;
  EXPECT_EQ(USERLOG.ensureOpen(), 0);
  USERLOG.clear();
  if (USERLOG.set(USERLOGFile::KEYRECORDID) != 0) return texts;
  while (USERLOG.next() == 0) texts.push_back(vlt::clip(USL.Description.str()));
  return texts;
}

}  // namespace vltjc::test
