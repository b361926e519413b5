// The main-role hand-over and the manager lists the job record keeps.
#include "jobs/job_managers.h"

#include <gtest/gtest.h>

#include "jobs/jobs_module.h"
#include "jobs_fixture.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;

class JobManagers : public JobsCompany {
 protected:
  JobManagers() {
    EXPECT_EQ(PREmp.ensureOpen(), 0);
    EXPECT_EQ(JCManager.ensureOpen(), 0);
    // Two rows flagged main project manager (bad data), a third that the
    // manager form has just saved, a superintendent, another job's main one.
    row("J10001", 12, "Project Manager", 1, "Pat Lee");
    row("J10001", 40, "Project Manager", 1, "Kim Ota");
    third_ = row("J10001", 55, "Project Manager", 1, "Ray Diaz");
    super_ = row("J10001", 7, "Superintendent", 0, "Ann Adams");
    row("J20002", 12, "Project Manager", 1, "");
  }
  static std::uint32_t row(const char* job, std::uint16_t employee, const char* type, std::uint8_t main,
                           const char* name) {
    if (*name) {
      PREmp.clear();
      PRE.EMPLOYEEID = employee;
      PRE.FULLNAME = name;
      EXPECT_EQ(PREmp.insert(), 0);
    }
    JCManager.clear();
    JCM.JobID = job;
    JCM.EmployeeID = employee;
    JCM.Type = type;
    JCM.MainManager = main;
    EXPECT_EQ(JCManager.insert(), 0);
    return JCM.RecordID;
  }
  static std::vector<std::pair<std::uint32_t, int>> mainFlags() {
    std::vector<std::pair<std::uint32_t, int>> flags;
    JCManager.clear();
    EXPECT_EQ(JCManager.setFileOrder(), 0);
    while (JCManager.next() == 0) flags.emplace_back(JCM.EmployeeID, JCM.MainManager);
    return flags;
  }
  std::uint32_t third_ = 0, super_ = 0;
};

TEST_F(JobManagers, TheChosenMainManagerTakesTheRoleFromTheJobsOthers) {
  JCHeaderRecord job{};
  bool handed = false;
  std::uint32_t pendingAfter = 1;
  inSession([&] {
    jobsModule().PendingMainManager = third_;
    jobsModule().PendingMainSuper = 99;  // both pending: only the project manager is handed over
    handed = handOverMainRole("J10001", job);
    pendingAfter = jobsModule().PendingMainManager + jobsModule().PendingMainSuper;
  });
  EXPECT_TRUE(handed);
  EXPECT_EQ(pendingAfter, 0u);
  EXPECT_EQ(job.ProjectManager.str(), "Ray Diaz");
  EXPECT_EQ(job.Superintendent.str(), "");
  EXPECT_EQ(mainFlags(), (std::vector<std::pair<std::uint32_t, int>>{{12, 0}, {40, 0}, {55, 1}, {7, 0}, {12, 1}}));

  // A main superintendent alone: the superintendents' flag and name.
  inSession([&] {
    jobsModule().PendingMainSuper = super_;
    handed = handOverMainRole("J10001", job);
  });
  EXPECT_TRUE(handed);
  EXPECT_EQ(job.Superintendent.str(), "Ann Adams");

  // Nothing pending: nothing happens.
  inSession([&] { handed = handOverMainRole("J10001", job); });
  EXPECT_FALSE(handed);
}

TEST_F(JobManagers, ListsSeparateProjectManagersFromTheOthers) {
  ManagerLists lists;
  inSession([&] { lists = readManagerLists("J10001"); });
  EXPECT_EQ(lists.projectManagers, "*12*40*55*");
  EXPECT_EQ(lists.superintendents, "*7*");
  inSession([&] { lists = readManagerLists("J30003"); });
  EXPECT_EQ(lists.projectManagers, "");
  EXPECT_EQ(lists.superintendents, "");
}

}  // namespace
}  // namespace vltjc::test
