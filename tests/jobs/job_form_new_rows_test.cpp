// Rows added through the job form's lists, worked through the real windows:
// the job list opens the job form, its Budget tab the real budget-line form,
// its wage list the real wage-rate form. Each new row belongs to the job in
// the form, stored or new, whatever an earlier read left in the buffers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "jobs/job_list.h"
#include "jobs_fixture.h"
#include "platform/ui/requests.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;
using vlt::testing::columnTexts;
using vlt::testing::must;
namespace ui = vlt::ui;

class JobFormNewRows : public JobsCompany {
 protected:
  JobFormNewRows() {
    for (const auto& [id, name] : {std::pair{"100001", "Harbor Bridge"}, std::pair{"100002", "Mill Street"}})
      addJob([&](JCHeaderRecord& j) {
        j.JobID = id;
        j.JobName = name;
        j.Active = 1;
        j.BillingType = "B";
      });
    EXPECT_EQ(JCCode.ensureOpen(), 0);
    JCCode.clear();
    JCD.CostCode = "0100";
    JCD.Description = "Framing lumber";
    JCD.MaterialControl = "5002-00";
    EXPECT_EQ(JCCode.insert(), 0);
    EXPECT_EQ(PRCERT.ensureOpen(), 0);
    PRCERT.clear();
    PRC.CertifiedID = "CARP";
    PRC.Description = "Carpenter";
    EXPECT_EQ(PRCERT.insert(), 0);
  }

  void openList() {
    must(driver_->start([] {
      ui::GLOBALREQUEST() = 0;
      BrowseJCHeader();
    }));
  }
  // The job of the list's row opened with Change.
  void changeJob(int row) {
    must(driver_->pick("?List", row));
    must(driver_->press("?Change"));
    ASSERT_TRUE(title().starts_with("Changing a Job")) << title();
  }

  // From the job form's Budget tab: a material line of code 0100 for 1,500.00.
  void addBudgetLine(const char* code = "0100", const char* budget = "1500") {
    must(driver_->pickTab("?Tab2"));
    must(driver_->press("?INSERT:3"));
    ASSERT_EQ(title(), "Adding a Cost Code Budget");
    must(driver_->type("?JCC:CostCode", code));
    must(driver_->choose("?TEMPTYPE", "Material"));
    must(driver_->type("?JCC:OriginalBudget", budget));
    must(driver_->press("?OK"));
    ASSERT_TRUE(title().starts_with("Adding a Job") || title().starts_with("Changing a Job")) << title();
  }

  struct StoredLine {
    std::string job, code, recordId;
    vlt::Decimal budget;
    friend bool operator==(const StoredLine&, const StoredLine&) = default;
    friend std::ostream& operator<<(std::ostream& out, const StoredLine& line) {
      return out << "{" << line.job << ", " << line.code << ", '" << line.recordId << "', " << line.budget.toString()
                 << "}";
    }
  };
  static std::vector<StoredLine> storedLines() {
    std::vector<StoredLine> lines;
    EXPECT_EQ(JCCost.ensureOpen(), 0);
    EXPECT_EQ(JCCost.setFileOrder(), 0);
    while (JCCost.next() == 0)
      lines.push_back({vlt::clip(JCC.JobID.str()), vlt::clip(JCC.CostCode.str()), vlt::clip(JCC.RecordID.str()),
                       JCC.OriginalBudget.value()});
    return lines;
  }
};

TEST_F(JobFormNewRows, ABudgetLineAddedToAStoredJobIsItsLineInTheListAndTotals) {
  ASSERT_EQ(JCCost.ensureOpen(), 0);
  JCCost.clear();
  JCC.JobID = "100001";
  JCC.CostCode = "0200";
  JCC.CostType = "M";
  JCC.EntryMask = "0200M";
  JCC.RecordID = "100001    0200      M";
  JCC.OriginalBudget = vlt::Decimal(500);
  ASSERT_EQ(JCCost.insert(), 0);
  openList();
  changeJob(1);
  addBudgetLine();
  EXPECT_EQ(columnTexts(control("?BROWSE:2"), 1), (std::vector<std::string>{"0100", "0200"}));
  EXPECT_EQ(text("?TOTALORIGINALBUDGET"), "2,000.00");
  must(driver_->press("?Cancel"));  // the line is stored with its form's OK
  finish("?Close");
  EXPECT_EQ(storedLines(), (std::vector<StoredLine>{{"100001", "0200", "100001    0200      M", vlt::Decimal(500)},
                                                    {"100001", "0100", "100001    0100      M", vlt::Decimal(1500)}}));
}

// Cancel takes the line back with the job and gives the job's ID back; OK
// stores the new job with its line.
TEST_F(JobFormNewRows, ABudgetLineAddedToANewJobGoesWithTheJob) {
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    openList();
    must(driver_->pick("?List", 1));
    must(driver_->press("?Insert"));
    ASSERT_TRUE(title().starts_with("Adding a Job")) << title();
    must(driver_->type("?JCH:JobName", "Canal Lofts"));
    addBudgetLine();
    EXPECT_EQ(columnTexts(control("?BROWSE:2"), 1), std::vector<std::string>{"0100"});
    EXPECT_EQ(text("?TOTALORIGINALBUDGET"), "1,500.00");
    must(driver_->press(ok ? "?OK" : "?Cancel"));
    ASSERT_EQ(title(), "Job Setup");
    finish("?Close");
    if (!ok) {
      EXPECT_TRUE(storedLines().empty());
      EXPECT_EQ(companyRecord().NextJobID.str(), "100100");
      continue;
    }
    EXPECT_EQ(storedJob("100100").JobName.str(), "Canal Lofts");
    EXPECT_EQ(storedLines(), (std::vector<StoredLine>{{"100100", "0100", "100100    0100      M", vlt::Decimal(1500)}}));
  }
}

// A new job under another ID than the one proposed when its form opened
// (typed over it, or typed where the one it would have proposed was taken):
// its lines and its attachments are listed as they are added, under the ID
// the job keeps.
TEST_F(JobFormNewRows, ANewJobsLinesAndAttachmentsAreListedAsTheyAreAddedUnderTheIDTyped) {
  JCCode.clear();
  JCD.CostCode = "0200";
  JCD.Description = "Sheathing";
  JCD.MaterialControl = "5002-00";
  ASSERT_EQ(JCCode.insert(), 0);
  const std::filesystem::path photo = company_.folder() / "Site photo.jpg";
  std::ofstream(photo) << "not really a photo";
  for (const bool proposedTaken : {false, true}) {
    SCOPED_TRACE(proposedTaken ? "the proposed ID was taken" : "another ID typed");
    const std::string id = proposedTaken ? "100300" : "100200";
    if (proposedTaken) {
      const std::string proposed = vlt::clip(companyRecord().NextJobID.str());
      addJob([&proposed](JCHeaderRecord& j) {
        j.JobID = proposed;
        j.JobName = "Taken";
      });
    }
    openList();
    must(driver_->pick("?List", 1));
    must(driver_->press("?Insert"));
    ASSERT_TRUE(title().starts_with("Adding a Job")) << title();
    must(driver_->type("?JCH:JobID", id));
    must(driver_->type("?JCH:JobName", "Canal Lofts"));
    addBudgetLine("0200", "50500");
    addBudgetLine("0100", "18000");
    EXPECT_EQ(text("?TOTALORIGINALBUDGET"), "68,500.00");
    const ui::ControlSnapshot lines = control("?BROWSE:2");
    EXPECT_EQ(columnTexts(lines, 1), (std::vector<std::string>{"0100", "0200"}));
    EXPECT_EQ(columnTexts(lines, 7), (std::vector<std::string>{"18,000.00", "50,500.00"}));

    must(driver_->pickTab("?Tab11"));
    must(driver_->dropFiles("?Tab11", {photo.string()}));
    ASSERT_EQ(title(), "Attach?");
    must(driver_->answer("&Yes"));
    EXPECT_EQ(control("?IMAGELIST").rows.size(), 1u);
    must(driver_->press("?OK"));
    ASSERT_EQ(title(), "Job Setup");
    finish("?Close");
    EXPECT_EQ(storedJob(id).JobName.str(), "Canal Lofts");
    std::vector<std::string> codes;
    for (const StoredLine& line : storedLines())
      if (line.job == id) codes.push_back(line.recordId);
    EXPECT_EQ(codes.size(), 2u);
  }
}

// A row of the first job's list is still in its buffer when the second
// job's form adds one through the same list: the wage rates on the
// Certification tab, the managers on the General tab.
TEST_F(JobFormNewRows, AWageRateOrManagerAddedAfterAnotherJobsFormBelongsToTheJobInTheForm) {
  ASSERT_EQ(PREmp.ensureOpen(), 0);
  PREmp.clear();
  PRE.EMPLOYEEID = 7;
  PRE.LastName = "Moore";
  PRE.FirstName = "Pat";
  PRE.FULLNAME = "Pat Moore";
  PRE.STATUS = 1;
  PRE.PROJECTMANAGER = 1;
  ASSERT_EQ(PREmp.insert(), 0);
  ASSERT_EQ(JCWage.ensureOpen(), 0);
  JCWage.clear();
  JCW.JobID = "100001";
  JCW.CertifiedID = "CARP";
  JCW.FringeType = "T";
  ASSERT_EQ(JCWage.insert(), 0);
  ASSERT_EQ(JCManager.ensureOpen(), 0);
  JCManager.clear();
  JCM.JobID = "100001";
  JCM.EmployeeID = 7;
  JCM.Type = "Project Manager";
  ASSERT_EQ(JCManager.insert(), 0);

  struct Case {
    const char* what;
    const char* tab;
    const char* list;
    const char* insert;
    std::function<void()> fill;
    vlt::data::FileBase& table;
    std::function<std::string()> job;
  };
  const Case cases[] = {
      {"wage rate", "?Tab5", "?LIST:4", "?INSERT:5",
       [this] {
         must(driver_->type("?JCW:CertifiedID", "CARP"));
         must(driver_->type("?JCW:RegularRate", "41.5"));
       },
       JCWage, [] { return vlt::clip(JCW.JobID.str()); }},
      {"manager", "?Tab1", "?LIST:5", "?INSERT:9", [this] { must(driver_->pick("?ProjectManagerList", 2)); },
       JCManager, [] { return vlt::clip(JCM.JobID.str()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openList();
    changeJob(1);
    must(driver_->pickTab(c.tab));
    ASSERT_EQ(control(c.list).rows.size(), 1u);
    must(driver_->press("?Cancel"));
    changeJob(2);
    must(driver_->pickTab(c.tab));
    must(driver_->press(c.insert));
    ASSERT_FALSE(title().starts_with("Changing a Job")) << title();
    c.fill();
    must(driver_->press("?OK"));
    ASSERT_TRUE(title().starts_with("Changing a Job")) << title();
    EXPECT_EQ(control(c.list).rows.size(), 1u);
    must(driver_->press("?Cancel"));
    finish("?Close");
    std::vector<std::string> jobs;
    EXPECT_EQ(c.table.setFileOrder(), 0);
    while (c.table.next() == 0) jobs.push_back(c.job());
    EXPECT_EQ(jobs, (std::vector<std::string>{"100001", "100002"}));
  }
}

}  // namespace
}  // namespace vltjc::test
