// Every report printed from a saved definition reads the company as it stood
// when its printing began: a change another user makes while it prints is
// not mixed into it, and the next run shows it.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "platform/data/company.h"
#include "platform/data/tables/jc_job.h"
#include "platform/data/tables/jc_limits.h"
#include "platform/report/band.h"
#include "platform/runtime/text.h"
#include "reportdefs/definition_report.h"
#include "support/builders.h"
#include "wip_fixture.h"

namespace vltjc::test {
namespace {

using namespace vlt::tables;

std::string jobName(const char* id) {
  JCHeader.clear();
  JCH.JobID = id;
  if (JCHeader.fetch(JCHeader.KEYJOBID) != 0) return "(not found)";
  return vlt::clip(JCH.JobName.str());
}

// A report that reads a job's name, lets another user rename the job, and
// reads the name again, printing both.
class RenamedMeanwhile : public DefinitionReport {
 public:
  explicit RenamedMeanwhile(const vlt::data::Company& company) : company_(company) {}

  std::vector<std::string> seen;

  std::string procedure() const override { return "PrintJobListing"; }
  std::vector<vlt::data::FileBase*> tables() const override { return {&JCLimits, &JCHeader}; }
  vlt::report::ReportSetup setup() const override { return {}; }
  void addBands(vlt::report::Report& report) override {
    vlt::report::Band band("DETAIL", 200);
    band.add(vlt::report::Control::field("NAME", {0, 0, 4000, 200}, [this] { return vlt::report::Value(seen.back()); }));
    report.addBand(std::move(band));
  }
  bool print(ReportJob&, vlt::report::Report& report, const JCLimitsRecord&) override {
    seen.push_back(jobName("W1"));
    report.print("DETAIL");
    std::async(std::launch::async, [this] {
      const vlt::data::ThreadCompany otherUser(company_);
      vlt::test::ensureOpen(JCHeader);
      JCHeader.clear();
      JCH.JobID = "W1";
      ASSERT_EQ(JCHeader.fetch(JCHeader.KEYJOBID), 0);
      JCH.JobName = "Renamed meanwhile";
      ASSERT_EQ(JCHeader.update(), 0);
    }).get();
    seen.push_back(jobName("W1"));
    report.print("DETAIL");
    return true;
  }
  std::int64_t primaryRecords() const override { return 1; }
  std::vector<std::string> description() const override { return {}; }

 private:
  vlt::data::Company company_;
};

TEST_F(WipCompany, AReportFromASavedDefinitionReadsOneStateOfTheCompany) {
  const JCLimitsRecord definition = saved();
  RenamedMeanwhile report(company_.company());
  const WipPrint printed =
      print(definition, [&](std::vector<std::string>&) { runDefinitionReport(kAnalysisFrame, report); });
  ASSERT_TRUE(printed.made) << printed.error << ::testing::PrintToString(log_);
  ASSERT_EQ(report.seen.size(), 2u);
  EXPECT_EQ(report.seen[1], report.seen[0]) << "the rename was mixed into the run";
  EXPECT_EQ(printed.text.find("Renamed meanwhile"), std::string::npos);

  std::string after;
  inSession([&] {
    vlt::test::ensureOpen(JCHeader);
    after = jobName("W1");
  });
  EXPECT_EQ(after, "Renamed meanwhile");
}

}  // namespace
}  // namespace vltjc::test
