// Jobs gathered side by side by helper threads end up in the queues exactly
// as one thread gathers them: every row, field and order the printer reads.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/data/tables/all.h"
#include "platform/data/tables/gl.h"
#include "platform/data/tables/jc_cost.h"
#include "platform/data/tables/jc_job.h"
#include "platform/runtime/in_order.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/driver.h"
#include "reports/detail/detail_build.h"
#include "reports/detail/detail_definition.h"
#include "reports/detail/detail_printers.h"
#include "reports/detail/detail_queues.h"
#include "support/builders.h"
#include "support/driver.h"
#include "support/temp_company.h"

namespace vltjc::detail_listing {
namespace {

using namespace vlt::tables;
using namespace vlt::test;
using vlt::operator""_d;
using vlt::testing::must;

std::mutex dumpMutex;
std::vector<std::string> dumped;

// Every queue as the printer finds it, a line per row in queue order.
void dumpQueues() {
  const DetailListing& listing = detailListing();
  std::vector<std::string> lines;
  for (const JobRow& r : listing.JQ.rows())
    lines.push_back(fmt::format("JQ {} {} {} {} {} {} {} {} {} {}", r.JOBID.str(), r.JOBNAME.str(),
                                r.AMOUNT.value().toString(), r.SUBSIDIARYQUANTITY.value().toString(),
                                r.BILLED.value().toString(), r.COST.value().toString(),
                                r.LABORAMOUNT.value().toString(), r.LABORQUANTITY.value().toString(), r.EQTOTAL,
                                r.CONTRACT.value().toString()));
  for (const CodeRow& r : listing.CCQ.rows())
    lines.push_back(fmt::format("CCQ {} {} {} {} {} {} {} {} {}", r.JOBID.str(), r.CODETYPEGROUP.str(),
                                r.DESCRIPTION.str(), r.AMOUNT.value().toString(),
                                r.SUBSIDIARYQUANTITY.value().toString(), r.EQTOTAL, r.NODETAIL, r.UNIT.str(),
                                r.COSTTODATE.value().toString()));
  for (const LineRow& r : listing.GLQ.rows())
    lines.push_back(fmt::format("GLQ {} {} {} {} {} {} {} {}", r.RECORDID, r.JOBID.view(), r.CODETYPEGROUP.view(),
                                r.TRANSDATE, r.AMOUNT.value().toString(), r.SUBSIDIARYQUANTITY.value().toString(),
                                r.SUBSIDIARYUNIT.view(), r.DESCRIPTION.view()));
  for (const ReceiptJobRow& r : listing.CRJQ.rows())
    lines.push_back(fmt::format("CRJQ {} {}", r.JOBID.str(), r.AMOUNT.value().toString()));
  for (const ReceiptCodeRow& r : listing.CRCCQ.rows())
    lines.push_back(fmt::format("CRCCQ {} {} {}", r.JOBID.str(), r.CODETYPEGROUP.str(), r.AMOUNT.value().toString()));
  for (const ReceiptLineRow& r : listing.CRGLQ.rows())
    lines.push_back(fmt::format("CRGLQ {} {} {}", r.RECORDID, r.JOBID.str(), r.AMOUNT.value().toString()));
  std::lock_guard lock(dumpMutex);
  dumped = lines;
}

class JobHelpersRun : public ::testing::Test, public ::testing::WithParamInterface<const char*> {
 protected:
  JobHelpersRun()
      : company_(allTables()), driver_(vlt::ui::SessionOptions{.userId = "ABC", .company = company_.folder()}) {
    // Jobs of every size, from none of their own lines to many, so helpers
    // finish out of order; some lines have no budget line of their key.
    for (int job = 1; job <= 14; ++job) {
      const std::string id = fmt::format("J{:02}", job);
      aJob(id).named("Job " + id).withContract(vlt::Decimal(job * 1000)).insert();
      if (job % 5 == 0) continue;
      const BudgetLineBuilder material = aBudgetLine(id, "100", "M");
      material.insert();
      const BudgetLineBuilder labour = aBudgetLine(id, "200", "L");
      labour.insert();
      for (int n = 0; n < job * 3; ++n) {
        aLedgerLine(material).debit(vlt::Decimal(n + 1)).units(2_d).on(20240101 + n % 28).insert();
        aLedgerLine(labour)
            .credit(vlt::Decimal(n * 3 + 1))
            .units(vlt::Decimal(n % 4))
            .with(&GLTransRecord::PRAmountOT, vlt::Decimal(n % 2))
            .with(&GLTransRecord::PRQuantityOT, vlt::Decimal(n % 3))
            .on(20240201 + n % 20)
            .insert();
      }
      aLedgerLine(aBudgetLine(id, "300", "S", "G1")).debit(5_d).insert();  // no budget line stored
      anIncomeLine(id).credit(vlt::Decimal(job * 100)).insert();
    }
    registerDetailPrinter(DetailPrinter::Detail, dumpQueues);
  }
  ~JobHelpersRun() override { registerDetailPrinter(DetailPrinter::Detail, nullptr); }

  // The queues the printer found, with the run's thread (and so its
  // helpers' count) on one core or on all of them; cancelled after the
  // window's first slice and printed anyway, when asked.
  std::vector<std::string> gathered(std::uint32_t limitId, bool oneCore, bool cancelAfterOneSlice = false) {
    if (cancelAfterOneSlice) driver_.holdTimers();
    must(driver_.start([limitId, oneCore] {
      cpu_set_t all;
      CPU_ZERO(&all);
      EXPECT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
      if (oneCore) {
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
          if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
          }
        EXPECT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
      }
      vlt::suite::REPORTFILTER() = std::to_string(limitId);
      PRINTJCDETAILBUILD();
      EXPECT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    }));
    must(driver_.wait());
    if (cancelAfterOneSlice) {
      must(driver_.tick());
      must(driver_.press("Cancel"));
      must(driver_.answer("Yes"));
      must(driver_.answer("Yes"));  // print what was gathered
    }
    EXPECT_TRUE(driver_.finished());
    std::lock_guard lock(dumpMutex);
    return std::exchange(dumped, {});
  }

  std::uint32_t definition() const {
    return aDefinition()
        .ofKind(std::string(kDetailListing))
        .with(&JCLimitsRecord::DETAILSUMMARY, std::string(GetParam()))
        .with(&JCLimitsRecord::TYPEM, std::uint8_t{1})
        .with(&JCLimitsRecord::TYPEL, std::uint8_t{1})
        .with(&JCLimitsRecord::TYPES, std::uint8_t{1})
        .with(&JCLimitsRecord::TYPEINCOME, std::uint8_t{1})
        .with(&JCLimitsRecord::CRJOURNAL, std::uint8_t{1})
        .with(&JCLimitsRecord::UNFINISHED, std::uint8_t{1})
        .insert()
        .LimitID;
  }

  TempCompany company_;
  vlt::ui::Driver driver_;
};

TEST_P(JobHelpersRun, HelpersLeaveTheQueuesAsOneThreadDoes) {
  if (vlt::usableCores() < 2) GTEST_SKIP() << "one core: no helpers to compare with";
  const std::uint32_t limitId = definition();
  const std::vector<std::string> alone = gathered(limitId, true);
  ASSERT_GT(alone.size(), 200u);
  EXPECT_EQ(gathered(limitId, false), alone);
}

// Printed after the first slice: the first job and every budget line, as
// one thread leaves them, even when the helper making the queue of budget
// lines has not finished it yet.
TEST_P(JobHelpersRun, ACancelledRunPrintsWhatOneThreadWouldHaveTakenIn) {
  if (vlt::usableCores() < 2) GTEST_SKIP() << "one core: no helpers to compare with";
  const std::uint32_t limitId = definition();
  const std::vector<std::string> alone = gathered(limitId, true, true);
  ASSERT_TRUE(std::ranges::any_of(alone, [](const std::string& row) { return row.starts_with("CCQ J14 "); }));
  ASSERT_FALSE(std::ranges::any_of(alone, [](const std::string& row) { return row.starts_with("JQ J02 "); }));
  EXPECT_EQ(gathered(limitId, false, true), alone);
}

INSTANTIATE_TEST_SUITE_P(DetailAndSummary, JobHelpersRun, ::testing::Values("D", "S"));

}  // namespace
}  // namespace vltjc::detail_listing
