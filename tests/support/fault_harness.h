// Kill tests and tests of two programs on one company: a program run as a
// child process, stopped at points it marks, and killed there or let go on.
//
// The child marks its points with stopPoint() and its commits with
// CommitWrites (fault_points.h). The test starts it with the stops it wants:
//
//   ChildProgram child({VLT_FAULT_WRITER, "write", folder, "job"}, {"before-commit"});
//   ASSERT_TRUE(child.waitFor("before-commit")) << child.output();
//   child.kill();                                 // SIGKILL, and reaped
//   EXPECT_THAT(storeProblems(company), IsEmpty());
//   ...then the test's own all-or-nothing check of what the write touched.
//
// Stop names are the child's own ("before-commit", "between", "holding");
// "commit:K" stops inside a commit after its K-th block reached the store's
// log, "write:K" after the K-th block the whole run wrote there, and a run
// without stops tells how many blocks a commit and the run write (notes():
// "commit-writes N", "store-writes N"). Two children on one company are two
// ChildPrograms: wait for each at its point, resume() them in the order the
// test needs, then finish() each and read its exit code and output().
//
// A later multi-record write (job deletion, an import, closing) proves
// itself the same way:
//   1. add a command to the fault writer (tests/fault_writer/fault_writer.cpp)
//      that runs the write and ends with noteStoreWrites(); a process of the
//      library needs no marks in its own code, for "write:K" stops it after
//      any block it writes (a write of the test's own can mark its points);
//   2. in a test of tests/faults/, run it once without stops to learn its
//      writes, then kill it at "write:K" for a spread of K, a few times
//      each, each on a fresh company (kill_test.cpp is the model);
//   3. after each kill check that what the write touches is whole or absent,
//      that storeProblems() finds nothing and that the dead program's holds
//      are free for the next user.
// The fault tests get the writer's path as VLT_FAULT_WRITER and the host
// program's as VLTJC_PROGRAM.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/company.h"

namespace vlt::test {

class ChildProgram {
 public:
  // Starts the program (arguments[0] is its path) with the given stops. Its
  // standard output and error are kept for output().
  explicit ChildProgram(std::vector<std::string> arguments, std::vector<std::string> stops = {});
  ~ChildProgram();  // kills a child still running, and reaps it
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  // Waits until the child reports reaching the stop (true); false when it
  // ends, reaches another stop first or the time runs out.
  [[nodiscard]] bool waitFor(std::string_view stop, std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Lets the child go on from the stop it waits at.
  void resume();
  // Ends the child with SIGKILL wherever it is, and reaps it.
  void kill();
  // Waits for the child to end: its exit code, 128 + the signal that ended
  // it, or -1 when it was still running at the limit (it is then killed).
  int finish(std::chrono::milliseconds limit = std::chrono::seconds(10));

  pid_t pid() const { return pid_; }
  // What the child wrote to its standard output and error.
  std::string output() const;
  // The notes the child sent so far, in order ("commit-writes 7").
  const std::vector<std::string>& notes() const { return notes_; }

 private:
  // Reads what the child reported; the next stop line, or "" at its end.
  std::string nextStop(std::chrono::steady_clock::time_point deadline);
  void reap(int status);

  pid_t pid_ = -1;
  int exitCode_ = -1;
  int reportFd_ = -1;
  int controlFd_ = -1;
  std::filesystem::path outputFile_;
  std::string pending_;
  std::vector<std::string> notes_;
};

// Opens the company on a connection of its own, as the next user would, and
// runs the store's integrity check through the data layer: its findings,
// empty when the store is sound (a failure to open or check is a finding).
std::vector<std::string> storeProblems(const vlt::data::Company& company);

}  // namespace vlt::test
