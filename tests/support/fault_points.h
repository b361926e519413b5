// The child's side of a kill test (see fault_harness.h for the parent's).
//
// A program that a test drives marks the moments of its write where the test
// may stop it:
//
//   vlt::test::watchStoreWrites();        // once, before the first table opens
//   ...
//   vlt::test::stopPoint("before-commit");
//   { vlt::test::CommitWrites inside; code = tx.commit(); }
//   vlt::test::stopPoint("between");
//
// Started by ChildProgram with a list of stops, the program tells the parent
// when it reaches one of them and then waits for the parent's word: it is
// killed there, or goes on. A point not in the list, or any point of a
// program started without the harness, costs nothing and does not wait.
//
// Inside a commit: while a CommitWrites lives, each block the store writes to
// its write-ahead log is counted, and after the K-th the point "commit:K" is
// reached, so a parent can kill the program with K blocks of the commit
// written and the rest not. When the scope ends, the child tells the parent
// "commit-writes N" (a note) so a first run can learn how many there are.
//
// Anywhere: every block the program writes to the log reaches the point
// "write:K" (K counted from the program's start), so a process of the
// library, which marks no points of its own, can be killed after any of its
// writes; noteStoreWrites() tells the parent "store-writes N" at the end of a
// run.
#pragma once

#include <string_view>

namespace vlt::test {

// Puts the counting store layer under every connection the program opens
// afterwards. Call before the first connection is opened.
void watchStoreWrites();

// Sends "store-writes N": the blocks written to the log so far.
void noteStoreWrites();

// Reports the point to the parent and waits for its word when the parent
// asked to stop here.
void stopPoint(std::string_view name);

// Sends a line to the parent (nothing when there is none).
void note(std::string_view text);

class CommitWrites {
 public:
  CommitWrites();
  ~CommitWrites();
  CommitWrites(const CommitWrites&) = delete;
  CommitWrites& operator=(const CommitWrites&) = delete;
};

}  // namespace vlt::test
