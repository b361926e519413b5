#include "platform/runtime/program.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <utility>

extern char** environ;

namespace vlt {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::size_t kOutputLimit = 64 * 1024;
// How long one look at a silent program lasts before we check whether it has
// ended: what it started may hold its output open after it is gone.
constexpr milliseconds kLook{50};

class Actions {
 public:
  Actions() { posix_spawn_file_actions_init(&actions_); }
  ~Actions() { posix_spawn_file_actions_destroy(&actions_); }
  Actions(const Actions&) = delete;
  Actions& operator=(const Actions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor& operator=(Descriptor&& other) noexcept {
    reset();
    fd_ = other.release();
    return *this;
  }

  int get() const { return fd_; }
  bool open() const { return fd_ >= 0; }
  int release() { return std::exchange(fd_, -1); }
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

// Reads what is there now (the descriptor does not block) into output, up to
// its limit; the rest is read and dropped so the writer never stalls. False
// once the stream has ended.
bool readAvailable(int fd, std::string* output) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
    if (got == 0) return false;
    if (output) {
      const std::size_t room = kOutputLimit - std::min(kOutputLimit, output->size());
      output->append(buffer, std::min(static_cast<std::size_t>(got), room));
    }
  }
}

// Waits up to `look` for output; false once the stream has ended.
bool collect(int fd, std::string* output, milliseconds look) {
  pollfd watched{fd, POLLIN, 0};
  const int ready = ::poll(&watched, 1, static_cast<int>(look.count()));
  if (ready <= 0) return true;  // nothing yet, or interrupted
  return readAvailable(fd, output);
}

// A program left running: its output is drained (so it never blocks on a
// full pipe nor dies writing to a closed one) and it is reaped when it ends.
void leaveRunning(pid_t child, int fd) {
  std::thread([child, fd] {
    bool reaped = false;
    int status = 0;
    if (fd >= 0) {
      while (collect(fd, nullptr, kLook))
        if (!reaped) reaped = ::waitpid(child, &status, WNOHANG) == child;
      ::close(fd);
    }
    while (!reaped && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace

Result<ProgramRun> runProgram(const std::vector<std::string>& arguments, const ProgramOptions& options,
                              int* startError) {
  if (arguments.empty() || arguments.front().empty()) throw std::invalid_argument("runProgram: no program named");
  const std::string& program = arguments.front();
  if (startError) *startError = 0;
  auto cannotStart = [&](int reason) {
    if (startError) *startError = reason;
    return fail("cannot run " + program + ": " + std::strerror(reason));
  };

  Actions actions;
  posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  Descriptor readEnd, writeEnd;
  if (options.collectOutput) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return cannotStart(errno);
    readEnd = Descriptor(ends[0]);
    writeEnd = Descriptor(ends[1]);
    // Only our end: the program's output stream blocks as usual.
    ::fcntl(readEnd.get(), F_SETFL, ::fcntl(readEnd.get(), F_GETFL) | O_NONBLOCK);
    posix_spawn_file_actions_adddup2(actions.get(), writeEnd.get(), STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_adddup2(actions.get(), STDOUT_FILENO, STDERR_FILENO);

  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = ::posix_spawnp(&child, program.c_str(), actions.get(), nullptr, argv.data(), environ);
  writeEnd.reset();
  if (spawned != 0) return cannotStart(spawned);

  std::optional<Clock::time_point> deadline;
  if (options.wait) deadline = Clock::now() + *options.wait;
  ProgramRun run;
  int status = 0;
  for (;;) {
    if (readEnd.open()) {
      milliseconds look = kLook;
      if (deadline)
        look = std::clamp(std::chrono::ceil<milliseconds>(*deadline - Clock::now()), milliseconds(0), kLook);
      if (!collect(readEnd.get(), &run.output, look)) readEnd.reset();
    }
    // Once its output has ended and time does not matter, block until it does.
    const bool block = !readEnd.open() && !deadline;
    const pid_t done = ::waitpid(child, &status, block ? 0 : WNOHANG);
    if (done == child) break;
    if (done < 0 && errno != EINTR) return fail("cannot tell how " + program + " ended: " + std::strerror(errno));
    if (deadline && Clock::now() >= *deadline) {
      leaveRunning(child, readEnd.release());
      run.finished = false;
      return run;
    }
    if (done == 0 && !readEnd.open()) std::this_thread::sleep_for(milliseconds(10));
  }
  // It has ended; what it wrote last may still wait in the pipe.
  if (readEnd.open()) (void)readAvailable(readEnd.get(), &run.output);

  if (WIFSIGNALED(status)) {
    run.signal = WTERMSIG(status);
    run.exitCode = 128 + run.signal;
  } else {
    run.exitCode = WEXITSTATUS(status);
  }
  return run;
}

}  // namespace vlt
