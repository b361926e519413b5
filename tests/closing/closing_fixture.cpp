/*
 * Builds the company the closing tests work in and carries data into and out of ADM's session. A
 * test adds jobs and puts their IDs in tags_; inSession() hands these over with the mode before it
 * runs the work. The stored results are read through the table buffers JCH and NU, which each read
 * overwrites.
 */
#include "closing_fixture.h"

#include "jobs/jobs_module.h"
#include "platform/suite/data_globals.h"
#include "platform/suite/posting.h"

namespace vltjc::test {

using namespace vlt::tables;
using vlt::test::aJob;
using vlt::test::aRow;

ClosingCompany::ClosingCompany() {
  driver_ = std::make_unique<vlt::ui::Driver>(vlt::ui::SessionOptions{.userId = "ADM", .company = company_.folder()});
  aRow(USERFILE).with(&USERFILERecord::USERID, std::string("ADM")).with(&USERFILERecord::FirstName, std::string("Ann"))
      .with(&USERFILERecord::LastName, std::string("Baker")).insert();
  aRow(USERFILE).with(&USERFILERecord::USERID, std::string("BOB")).with(&USERFILERecord::FirstName, std::string("Bob"))
      .with(&USERFILERecord::LastName, std::string("Carter")).insert();
  aRow(Systems).with(&SystemsRecord::CompanyName, std::string("Acme Builders"))
      .with(&SystemsRecord::CURRENTFP, vlt::Decimal(7)).insert();
}

ClosingCompany::~ClosingCompany() {
  // The poster is installed for the whole program, so it is removed or the next test would find
  // it.
  vlt::suite::installPostingControl({});
  driver_.reset();
}

std::uint32_t ClosingCompany::addJob(const std::string& id) {
  return aJob(id)
      .with(&JCHeaderRecord::Active, std::uint8_t{1})
      .with(&JCHeaderRecord::PrintBonding, std::uint8_t{1})
      .insert()
      .RecordID;
}

JCHeaderRecord ClosingCompany::storedJob(const std::string& id) {
  JCHeader.clear();
  JCH.JobID = id;
  // A missing job fails the test but does not stop it.
  EXPECT_EQ(JCHeader.fetch(JCHeaderFile::KEYJOBID), 0) << id;
  return JCH;
}

bool ClosingCompany::jobExists(const std::string& id) {
  JCHeader.clear();
  JCH.JobID = id;
  return JCHeader.fetch(JCHeaderFile::KEYJOBID) == 0;
}

NetUserRecord ClosingCompany::slotRow(const std::string& user) {
  EXPECT_EQ(NetUser.ensureOpen(), 0);
  NetUser.clear();
  NU.UserID = user;
  NU.CompanyID = "ACME";
  // An empty record stands for "no row", so its blank fields read as no claim.
  if (NetUser.fetch(NetUserFile::KEYUSERCOMPANY) != 0) return NetUserRecord{};
  return NU;
}

void ClosingCompany::inSession(const std::function<void()>& work) {
  // Copies, because start() returns once a window opens, while the work goes on.
  const std::vector<std::uint32_t> tags = tags_;
  const std::string mode = mode_;
  vlt::testing::must(driver_->start([tags, mode, work] {
    vlt::suite::COMPANYID() = "ACME";
    jobsModule().CloseType = mode;
    for (const std::uint32_t id : tags) vlt::suite::TAGQUE().add(id);
    work();
  }));
}

std::string ClosingCompany::shown(std::string_view control) {
  const std::string all = text(control);
  const std::size_t first = all.find_first_not_of(' ');
  // For "  7 " both searches stop at index 2, giving "7".
  return first == std::string::npos ? std::string() : all.substr(first, all.find_last_not_of(' ') - first + 1);
}

std::vector<std::int64_t> ClosingCompany::tagsAfter() {
  std::vector<std::int64_t> tags;
  vlt::testing::must(driver_->start([&tags] { tags = vlt::suite::TAGQUE().ids(); }));
  vlt::testing::must(driver_->wait());
  return tags;
}

}  // namespace vltjc::test
