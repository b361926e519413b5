// Printing a saved analysis definition: what reaches the servers and the
// reports, by report format.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/report_output.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "reportdefs/analysis_definition.h"
#include "reportdefs/analysis_print_handoff.h"
#include "reportdefs/analysis_reports.h"
#include "reportdefs/report_run.h"
#include "reportdefs/reportdefs_fixture.h"
#include "support/builders.h"
#include "support/driver.h"

namespace vltjc::testing {
namespace {

using vlt::testing::must;
using vlt::tables::JCLimitsRecord;
using vlt::tables::JCLimits;
using vlt::tables::JCL;

// What a report saw of the hand-off.
struct Seen {
  char letter = 0;
  std::string reportFilter;
  std::string filterText;
  std::vector<std::string> jobs{};
  std::vector<std::string> groups{};
  int fieldReports = -1;
  std::int32_t limitId = 0;
  bool selectsONeil = false;
  bool selectsJ1 = false;
  int typeLInBuffer = -1;
};

class PrintHandOff : public ReportDefsTest {
 protected:
  PrintHandOff() { addUser("ABC", 0, userOptions('1', '0')); }

  void fake(std::string_view letters) {
    for (const char letter : letters)
      overrides_.push_back(std::make_unique<ReportOverride>(letter, [this, letter](AnalysisModule&) {
        const ReportRun& run = reportRun();
        Seen s{letter, vlt::suite::REPORTFILTER().str(), run.customFilter.text()};
        for (std::size_t i = 1; i <= run.JOBLISTQ.records(); ++i) s.jobs.push_back(run.JOBLISTQ.get(i)->JobID.str());
        for (std::size_t i = 1; i <= run.GROUPQ.records(); ++i)
          s.groups.push_back(run.GROUPQ.get(i)->GroupCode.str());
        s.fieldReports = run.FIELDRPTPASSER;
        s.limitId = run.JCLIMITID;
        vlt::tables::JCCostRecord line{};
        vlt::tables::JCHeaderRecord job{};
        line.CostType = "S";
        line.JobID = job.JobID = "O'Neil";
        s.selectsONeil = run.customFilter.matches(line, job);
        line.JobID = job.JobID = "J1";
        s.selectsJ1 = run.customFilter.matches(line, job);
        s.typeLInBuffer = vlt::tables::JCL.TYPEL;
        seen_.push_back(s);
      }));
  }

  // A definition selecting two listed jobs, only cost type M, groups A01 and B2.
  static JCLimitsRecord listed(char letter) {
    const JCLimitsRecord d = vlt::test::aDefinition()
                                 .letter(letter)
                                 .with(&JCLimitsRecord::SELECTEDJOBS, kSelectList)
                                 .with(&JCLimitsRecord::SKIP, std::uint8_t{1})
                                 .with(&JCLimitsRecord::PRINTAMOUNTS, std::uint8_t{1})
                                 .with(&JCLimitsRecord::TYPEM, std::uint8_t{1})
                                 .with(&JCLimitsRecord::SELECTEDGROUPS, "1")
                                 .with(&JCLimitsRecord::Groups, "A01,B2")
                                 .with(&JCLimitsRecord::FIELDREPORTSCURRENT, std::uint8_t{1})
                                 .insert();
    addListRow(d.LimitID, "JobID", "O'Neil");
    addListRow(d.LimitID, "JobID", "J1'OR'1'=1");
    return d;
  }

  vlt::Result<void> print(std::uint32_t limitId, int preview = 1) {
    vlt::Result<void> result;
    must(driver_.start([&] {
      reportOutput().GLO.PRINTPREVIEW = static_cast<std::uint8_t>(preview);
      result = printAnalysisDefinition(limitId);
      previewAfter_ = reportOutput().GLO.PRINTPREVIEW;
    }));
    must(driver_.wait());
    return result;
  }

  std::vector<std::unique_ptr<ReportOverride>> overrides_;
  std::vector<Seen> seen_;
  int previewAfter_ = -1;
  vlt::ui::Driver driver_{vlt::ui::SessionOptions{.userId = "ABC", .company = company_.folder(), .unattended = true}};
};

TEST_F(PrintHandOff, FormatPGetsTheFilterItsRenderingAndTheLists) {
  fake("P");
  const JCLimitsRecord d = listed('P');
  ASSERT_TRUE(print(d.LimitID, 0));
  ASSERT_EQ(seen_.size(), 1u);
  const Seen& s = seen_.front();
  EXPECT_EQ(s.reportFilter,
            "(JCC:JobID='O''Neil' OR JCC:JobID='J1''OR''1''=1') AND (JCC:GroupCode='A01' OR JCC:GroupCode='B2') "
            "AND JCC:CostType NOT= 'L' AND JCC:CostType NOT= 'S' AND JCC:CostType NOT= 'E' AND "
            "JCC:CostType NOT= 'G' AND JCC:CostType NOT= 'B'");
  EXPECT_EQ(s.filterText, s.reportFilter);
  EXPECT_EQ(s.jobs, (std::vector<std::string>{"O'Neil", "J1'OR'1'=1"}));
  EXPECT_EQ(s.groups, (std::vector<std::string>{"A01", "B2"}));
  EXPECT_EQ(s.fieldReports, 1);
  EXPECT_EQ(s.limitId, static_cast<std::int32_t>(d.LimitID));
  EXPECT_FALSE(s.selectsONeil) << "cost type S is off";
  EXPECT_EQ(previewAfter_, 1) << "the preview setting is on again after a direct print";
}

TEST_F(PrintHandOff, TheFirstServersOtherLettersReadTheirDefinitionByLimitId) {
  fake("BF");
  const JCLimitsRecord b = listed('B');
  ASSERT_TRUE(print(b.LimitID));
  const JCLimitsRecord f = listed('F');
  ASSERT_TRUE(print(f.LimitID));
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[0].reportFilter, std::to_string(b.LimitID));
  EXPECT_FALSE(seen_[0].filterText.empty()) << "built for the first server's letters";
  EXPECT_EQ(seen_[1].reportFilter, std::to_string(f.LimitID));
  EXPECT_EQ(seen_[1].jobs.size(), 2u);
}

TEST_F(PrintHandOff, NoCostTypeTickedPrintsAllSixWithoutATerm) {
  fake("P");
  const JCLimitsRecord d = vlt::test::aDefinition().letter('P').with(&JCLimitsRecord::SKIP, std::uint8_t{1}).insert();
  ASSERT_TRUE(print(d.LimitID));
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(seen_[0].reportFilter, "~JCH:Closed");
  EXPECT_TRUE(seen_[0].selectsJ1);
  EXPECT_EQ(seen_[0].typeLInBuffer, 1);
  JCLimits.clear();
  JCL.LimitID = d.LimitID;
  ASSERT_EQ(JCLimits.fetch(JCLimits.KEYLIMITID), 0);
  EXPECT_EQ(JCL.TYPEL, 0) << "the stored row keeps them off";
}

TEST_F(PrintHandOff, TwoHundredListedJobsAreAllSelectedThoughTheRenderingIsCut) {
  const JCLimitsRecord d = vlt::test::aDefinition()
                               .letter('P')
                               .with(&JCLimitsRecord::SELECTEDJOBS, kSelectList)
                               .with(&JCLimitsRecord::SKIP, std::uint8_t{1})
                               .with(&JCLimitsRecord::PRINTAMOUNTS, std::uint8_t{1})
                               .insert();
  for (int i = 0; i < 200; ++i) addListRow(d.LimitID, "JobID", "J" + std::to_string(1000 + i));
  bool everyOne = true;
  bool another = true;
  overrides_.push_back(std::make_unique<ReportOverride>('P', [&](AnalysisModule&) {
    const ReportRun& run = reportRun();
    vlt::tables::JCCostRecord line{};
    vlt::tables::JCHeaderRecord job{};
    for (int i = 0; i < 200; ++i) {
      line.JobID = job.JobID = "J" + std::to_string(1000 + i);
      everyOne = everyOne && run.customFilter.matches(line, job);
    }
    line.JobID = job.JobID = "J1200";
    another = run.customFilter.matches(line, job);
    seen_.push_back(Seen{'P', vlt::suite::REPORTFILTER().str(), run.customFilter.text()});
  }));
  ASSERT_TRUE(print(d.LimitID));
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_TRUE(everyOne);
  EXPECT_FALSE(another);
  EXPECT_GT(seen_[0].filterText.size(), 3000u);
  EXPECT_EQ(seen_[0].reportFilter, vlt::clip(seen_[0].filterText.substr(0, 3000))) << "only the rendering is cut";
}

TEST_F(PrintHandOff, AMissingDefinitionPrintsNothing) {
  fake("ABP");
  const vlt::Result<void> result = print(4711);
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().message.find("4711"), std::string::npos);
  EXPECT_TRUE(seen_.empty());
}

}  // namespace
}  // namespace vltjc::testing
