#include "jobs_fixture.h"

#include "platform/ui/requests.h"

namespace vltjc::test {

using namespace vlt::tables;

namespace {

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
  signOn("ADM");
}

void JobsCompany::signOn(const std::string& user) {
  driver_.reset();
  driver_ = std::make_unique<vlt::ui::Driver>(vlt::ui::SessionOptions{.userId = user, .company = company_.folder()});
}

void JobsCompany::inSession(std::function<void()> work) {
  vlt::testing::must(driver_->start(std::move(work)));
  vlt::testing::must(driver_->wait());
}

SystemsRecord JobsCompany::companyRecord() {
  EXPECT_EQ(Systems.ensureOpen(), 0);
  EXPECT_EQ(Systems.setFileOrder(), 0);
  EXPECT_EQ(Systems.next(), 0);
  return SYS;
}

void JobsCompany::changeCompany(const std::function<void(SystemsRecord&)>& change) {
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
  if (JCHeader.fetch(JCHeaderFile::KEYJOBID) != 0) return JCHeaderRecord{};
  return JCH;
}

std::int64_t JobsCompany::rows(vlt::data::FileBase& file) {
  EXPECT_EQ(file.ensureOpen(), 0);
  return file.records();
}

}  // namespace vltjc::test
