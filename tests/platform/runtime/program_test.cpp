/*
 * Runs small commands through runProgram and checks what the returned ProgramRun says about exit
 * code, signal, output and whether the program finished. A program that cannot start is an error
 * result instead. Two tests leave a sleeping process behind and end it themselves.
 */
#include "platform/runtime/program.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>

#include <cerrno>
#include <string>

namespace vlt {
namespace {

using namespace std::chrono_literals;

TEST(Programs, RunWithoutAShellAndTellHowTheyEnded) {
  // The arguments reach the program unchanged: a shell would have replaced $(date).
  Result<ProgramRun> echoed = runProgram({"printf", "%s|%s", "a b", "$(date)"});
  ASSERT_TRUE(echoed.ok());
  EXPECT_TRUE(echoed->finished);
  EXPECT_EQ(echoed->exitCode, 0);
  EXPECT_EQ(echoed->output, "a b|$(date)");

  // What the program writes to standard error lands in output too.
  Result<ProgramRun> failed = runProgram({"sh", "-c", "echo oops >&2; exit 3"});
  ASSERT_TRUE(failed.ok());
  EXPECT_EQ(failed->exitCode, 3);
  EXPECT_EQ(failed->signal, 0);
  EXPECT_EQ(failed->output, "oops\n");

  Result<ProgramRun> killed = runProgram({"sh", "-c", "kill -TERM $$"});
  ASSERT_TRUE(killed.ok());
  EXPECT_EQ(killed->signal, SIGTERM);
  // Same convention as a shell: 128 plus the signal number.
  EXPECT_EQ(killed->exitCode, 128 + SIGTERM);
}

TEST(Programs, AProgramThatCannotStartIsAnErrorWithItsCause) {
  // Starts at -1, a value no errno has, to show that the call set it.
  int cause = -1;
  Result<ProgramRun> missing = runProgram({"no-such-program-anywhere"}, {}, &cause);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(cause, ENOENT);
  EXPECT_NE(missing.error().message.find("cannot run no-such-program-anywhere"), std::string::npos)
      << missing.error().message;

  cause = -1;
  ASSERT_TRUE(runProgram({"true"}, {}, &cause).ok());
  EXPECT_EQ(cause, 0);
  // An empty argument list is a caller's mistake, so it throws instead of returning an error.
  EXPECT_THROW((void)runProgram({}), std::invalid_argument);
}

TEST(Programs, OutputIsCappedAndCanBeSentNowhere) {
  Result<ProgramRun> flood = runProgram({"sh", "-c", "head -c 200000 /dev/zero; echo done >&2; exit 4"});
  ASSERT_TRUE(flood.ok());
  EXPECT_EQ(flood->exitCode, 4);  // it was read to the end, never left blocked on a full pipe
  EXPECT_EQ(flood->output.size(), 64u * 1024);

  Result<ProgramRun> quiet = runProgram({"sh", "-c", "echo out; echo err >&2"}, {.collectOutput = false});
  ASSERT_TRUE(quiet.ok());
  EXPECT_EQ(quiet->exitCode, 0);
  EXPECT_EQ(quiet->output, "");
}

// Something the program started keeps its output open: the run still ends
// with the program, not with what it left behind.
TEST(Programs, EndWithTheProgramNotWithWhatItStarted) {
  // The background sleep inherits the output pipe, so waiting for end of file would take 600
  // seconds.
  Result<ProgramRun> run = runProgram({"sh", "-c", "sleep 600 & echo $!"});
  ASSERT_TRUE(run.ok());
  EXPECT_EQ(run->exitCode, 0);
  const pid_t sleeper = std::stoi(run->output);
  EXPECT_EQ(::kill(sleeper, SIGTERM), 0);
}

TEST(Programs, AWaitLimitLeavesASlowProgramRunning) {
  // exec keeps the process id, so the number echoed is that of the sleep.
  Result<ProgramRun> slow = runProgram({"sh", "-c", "echo $$; exec sleep 600"}, {.wait = 500ms});
  ASSERT_TRUE(slow.ok());
  EXPECT_FALSE(slow->finished);
  ASSERT_FALSE(slow->output.empty());  // what it said before the wait ran out
  EXPECT_EQ(::kill(std::stoi(slow->output), SIGTERM), 0);

  // The wait is an upper limit; a quick program returns at once.
  Result<ProgramRun> quick = runProgram({"sh", "-c", "exit 2"}, {.wait = 60s, .collectOutput = false});
  ASSERT_TRUE(quick.ok());
  EXPECT_TRUE(quick->finished);
  EXPECT_EQ(quick->exitCode, 2);
}

}  // namespace
}  // namespace vlt
