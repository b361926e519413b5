// A small company for the detail-listing gatherer tests and a way to gather a
// definition into queues of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/tables/jc_limits.h"
#include "reports/detail/detail_queues.h"
#include "support/builders.h"
#include "support/temp_company.h"

namespace vltjc::detail_listing::testing {

inline constexpr std::uint32_t kLimit = 50;

// Every cost type and income, closed and inactive jobs printed, nothing else
// limited; the caller's changes on top.
vlt::tables::JCLimitsRecord listingDefinition();

class GatherTest : public ::testing::Test {
 protected:
  GatherTest();

  // Gathers as a run does (code queue, every job, totals) into `listing_`.
  void gather(const vlt::tables::JCLimitsRecord& definition, std::int32_t forcedManager = 0,
              const std::vector<std::string>& jobList = {});

  // Gathers as the view gatherer's run does (code queue, the view's passes,
  // sources and job finishing) into `listing_`; gives the filter's text.
  std::string gatherByView(const vlt::tables::JCLimitsRecord& definition, std::int32_t forcedManager = 0,
                           const std::vector<std::string>& jobList = {});

  // The GLQ rows of a job, in the order added.
  std::vector<LineRow> lines(std::string_view job) const;
  const JobRow* job(std::string_view job) const;
  const CodeRow* code(std::string_view job, std::string_view key) const;

  vlt::test::TempCompany company_;
  DetailListing listing_;
};

}  // namespace vltjc::detail_listing::testing
