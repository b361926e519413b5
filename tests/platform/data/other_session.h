// Work on a thread of its own bound to the same company, as another user
// session would do it: the thread opens the jobs table, runs the work and
// gives back its result; the session ends with the thread.
#pragma once

#include <gtest/gtest.h>

#include <future>

#include "platform/data/company.h"
#include "test_tables.h"

namespace vlt::test {

template <class Work>
auto asOtherSession(const vlt::data::Company& company, Work work) {
  return std::async(std::launch::async, [&company, work] {
    vlt::data::ThreadCompany bound(company);
    EXPECT_EQ(TJob.open(), 0);
    return work();
  });
}

}  // namespace vlt::test
