// What the host program says to a command line that asks for its version or
// names no command it knows, as a newcomer meets it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/host_program.h"

namespace vltjc::app {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(CommandLine, TheVersionIsGivenAndAnUnknownCommandIsNamedBeforeTheUsage) {
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string startsWith;
    std::string holds;
  };
  const Case cases[] = {
      {{"--version"}, 0, "vltjc ", "."},
      {{"reprot", "demo"}, 2, "vltjc: unknown command \"reprot\"", "usage:"},
      {{"--frobnicate"}, 2, "vltjc: unknown command \"--frobnicate\"", "vltjc --version"},
      {{"help"}, 0, "vltjc - job cost", "vltjc --version"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const vlt::ProgramRun ran = vlt::test::runHost(c.arguments);
    EXPECT_EQ(ran.exitCode, c.exitCode) << ran.output;
    EXPECT_THAT(ran.output, StartsWith(c.startsWith));
    EXPECT_THAT(ran.output, HasSubstr(c.holds));
  }
}

}  // namespace
}  // namespace vltjc::app
