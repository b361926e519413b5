// Work made on several threads is used in order, and a failure or an
// exception ends it where a run on one thread would end.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/in_order.h"

namespace vlt {
namespace {

// Later items are made faster, so threads finish them out of order.
Result<std::string> slowFirst(std::size_t i) {
  std::this_thread::sleep_for(std::chrono::microseconds(200 * (i % 7)));
  return "item " + std::to_string(i);
}

TEST(MakeInOrder, HandsOnEveryItemInOrderWhateverTheThreads) {
  for (unsigned threads : {1u, 2u, 8u}) {
    std::vector<std::string> taken;
    Result<void> done = makeInOrder<std::string>(60, threads, 4, slowFirst,
                                                 [&](std::size_t i, const std::string& item) -> Result<void> {
                                                   EXPECT_EQ(item, "item " + std::to_string(i));
                                                   taken.push_back(item);
                                                   return {};
                                                 });
    ASSERT_TRUE(done.ok()) << done.error().message;
    ASSERT_EQ(taken.size(), 60u) << threads << " threads";
    for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(taken[i], "item " + std::to_string(i));
  }
}

TEST(MakeInOrder, AFailureEndsTheWorkAtItsIndex) {
  for (unsigned threads : {1u, 4u}) {
    std::vector<std::size_t> taken;
    auto take = [&](std::size_t i, const std::string&) -> Result<void> {
      taken.push_back(i);
      return i == 9 ? fail("taking 9 failed") : Result<void>{};
    };
    // A failure to make item 5 comes back when 5's turn comes, even though
    // later items were made first.
    auto failAtFive = [](std::size_t i) -> Result<std::string> {
      if (i == 5) return fail("making 5 failed");
      return slowFirst(i);
    };
    Result<void> made = makeInOrder<std::string>(40, threads, 8, failAtFive, take);
    ASSERT_FALSE(made.ok());
    EXPECT_EQ(made.error().message, "making 5 failed");
    EXPECT_EQ(taken, (std::vector<std::size_t>{0, 1, 2, 3, 4})) << threads << " threads";

    taken.clear();
    Result<void> stopped = makeInOrder<std::string>(40, threads, 8, slowFirst, take);
    ASSERT_FALSE(stopped.ok());
    EXPECT_EQ(stopped.error().message, "taking 9 failed");
    EXPECT_EQ(taken.size(), 10u);
  }
}

TEST(MakeInOrder, AnExceptionReachesTheCallerAtItsIndex) {
  for (unsigned threads : {1u, 3u}) {
    std::size_t taken = 0;
    auto throwAtThree = [](std::size_t i) -> Result<std::string> {
      if (i == 3) throw std::runtime_error("no memory for 3");
      return slowFirst(i);
    };
    EXPECT_THROW(
        {
          Result<void> made = makeInOrder<std::string>(
              30, threads, 6, throwAtThree, [&](std::size_t, const std::string&) -> Result<void> {
                ++taken;
                return {};
              });
          (void)made;
        },
        std::runtime_error);
    EXPECT_EQ(taken, 3u) << threads << " threads";
  }
}

}  // namespace
}  // namespace vlt
