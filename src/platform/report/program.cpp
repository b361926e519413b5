/*
 * Runs a program without a shell, gathers its standard output and error in one string, and waits
 * for it to end. The order is fixed: spawn, close the parent's write end, read to the end, then
 * wait.
 */
#include "platform/report/program.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vlt::report {

namespace {

constexpr std::size_t kOutputLimit = 64 * 1024;

class Actions {
 public:
  Actions() { posix_spawn_file_actions_init(&actions_); }
  ~Actions() { posix_spawn_file_actions_destroy(&actions_); }
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

}  // namespace

Result<ProgramRun> runProgram(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments.front().empty()) throw std::invalid_argument("runProgram: no program named");
  const std::string& program = arguments.front();
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return fail("cannot run " + program + ": " + std::strerror(errno));

  Actions actions;
  posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The pipe's own descriptors close on exec; the copies dup2 makes stay open in the child.
  posix_spawn_file_actions_adddup2(actions.get(), pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(actions.get(), pipeEnds[1], STDERR_FILENO);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  pid_t child = 0;
  int spawned = posix_spawnp(&child, program.c_str(), actions.get(), nullptr, argv.data(), environ);
  ::close(pipeEnds[1]);
  if (spawned != 0) {
    ::close(pipeEnds[0]);
    // posix_spawnp returns its error number instead of setting errno.
    return fail("cannot run " + program + ": " + std::strerror(spawned));
  }

  ProgramRun run;
  char buffer[4096];
  for (;;) {
    // Read gives 0 only when no write end is open, hence the parent's was closed above.
    ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    // Past the limit, output is still read but dropped, so the child never blocks on a full pipe:
    // with 65000 bytes held, a read of 4096 adds 536.
    std::size_t keep = std::min<std::size_t>(static_cast<std::size_t>(got), kOutputLimit - std::min(kOutputLimit, run.output.size()));
    run.output.append(buffer, keep);
  }
  ::close(pipeEnds[0]);

  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return fail("cannot run " + program + ": " + std::strerror(errno));
  // A child ended by signal 9 gives 137, as in a shell.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

}  // namespace vlt::report
