/*
 * Runs a program as a child whose output goes to a temporary file and which talks to the parent
 * over two pipes, one for its reports and one for the parent's word to go on. waitFor() and
 * finish() both take reports through nextStop(), which buffers raw bytes in pending_, files notes
 * in notes_ and hands back stops. A negative exitCode_ means the child has not been reaped yet;
 * kill(), finish() and the destructor all decide by it.
 */
#include "support/fault_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <future>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "platform/runtime/error.h"

extern char** environ;

namespace vlt::test {

namespace {

[[noreturn]] void systemFailure(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

std::filesystem::path makeOutputFile() {
  // mkstemp() replaces the X characters in this buffer, so after the call the string holds the
  // path of the file it created.
  std::string pattern = (std::filesystem::temp_directory_path() / "vlt-child-XXXXXX").string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) systemFailure("mkstemp");
  ::close(fd);
  return pattern;
}

}  // namespace

ChildProgram::ChildProgram(std::vector<std::string> arguments, std::vector<std::string> stops)
    : outputFile_(makeOutputFile()) {
  if (arguments.empty()) throw std::invalid_argument("ChildProgram needs the program to run");
  int report[2];
  int control[2];
  if (::pipe2(report, O_CLOEXEC) != 0) systemFailure("pipe2");
  if (::pipe2(control, O_CLOEXEC) != 0) systemFailure("pipe2");

  std::string stopList;
  for (const std::string& stop : stops) stopList += (stopList.empty() ? "" : ",") + stop;
  // Everything the child needs is made before fork: after it, a child of a
  // threaded test program may only make async-signal-safe calls.
  std::vector<std::string> environment;
  // Inherited VLT_FAULT_ entries are left out, so the child sees only the stops and descriptors
  // set below.
  for (char** entry = environ; *entry; ++entry)
    if (!std::string_view(*entry).starts_with("VLT_FAULT_")) environment.emplace_back(*entry);
  environment.push_back("VLT_FAULT_STOPS=" + stopList);
  environment.push_back(fmt::format("VLT_FAULT_REPORT_FD={}", report[1]));
  environment.push_back(fmt::format("VLT_FAULT_CONTROL_FD={}", control[0]));
  std::vector<char*> envp;
  // The pointers are taken once the vector is full; adding another string afterwards could move
  // the strings and leave them dangling.
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // Close-on-exec applies to this descriptor but not to its dup2() copies, so the program keeps
  // only standard output and error on the file.
  const int out = ::open(outputFile_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (out < 0) systemFailure("open");

  pid_ = ::fork();
  if (pid_ < 0) systemFailure("fork");
  if (pid_ == 0) {
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    ::fcntl(report[1], F_SETFD, 0);
    ::fcntl(control[0], F_SETFD, 0);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(out);
  ::close(report[1]);
  ::close(control[0]);
  // The parent has closed its own copy of the writing end, without which the read in nextStop()
  // would not see the end of the pipe when the child ends.
  reportFd_ = report[0];
  controlFd_ = control[1];
}

ChildProgram::~ChildProgram() {
  if (pid_ > 0 && exitCode_ < 0) kill();
  if (reportFd_ >= 0) ::close(reportFd_);
  if (controlFd_ >= 0) ::close(controlFd_);
  std::error_code ignored;
  std::filesystem::remove(outputFile_, ignored);
}

std::string ChildProgram::nextStop(std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    // Complete lines already buffered are served first, even past the deadline. After "note
    // a\nstop be" the note is stored and "stop be" stays in pending_ until its newline arrives.
    std::size_t end;
    while ((end = pending_.find('\n')) != std::string::npos) {
      const std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      if (line.starts_with("stop ")) return line.substr(5);
      if (line.starts_with("note ")) notes_.push_back(line.substr(5));
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Less than a millisecond left counts as none. The check also keeps a negative timeout from
    // poll(), which would wait without limit.
    if (left.count() <= 0 || reportFd_ < 0) return {};
    pollfd ready{reportFd_, POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
    // Starting over works out the time left again, so signals do not lengthen the wait.
    if (polled < 0 && errno == EINTR) continue;
    if (polled < 0) systemFailure("poll");
    if (polled == 0) return {};
    char buffer[512];
    const ssize_t got = ::read(reportFd_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {  // the child closed its end: it has ended
      ::close(reportFd_);
      // Later calls now return without polling, and the destructor does not close the descriptor a
      // second time.
      reportFd_ = -1;
      return {};
    }
    pending_.append(buffer, static_cast<std::size_t>(got));
  }
}

bool ChildProgram::waitFor(std::string_view stop, std::chrono::milliseconds limit) {
  // The stop that was read is used up even when it is another one, so a second waitFor() does not
  // see it again.
  return nextStop(std::chrono::steady_clock::now() + limit) == stop;
}

void ChildProgram::resume() {
  // The child's stopPoint() blocks on reading one byte and ignores its value, so each byte
  // releases one stop. A byte sent early waits in the pipe and lets the next stop through at once.
  const char word = 'g';
  if (::write(controlFd_, &word, 1) != 1) systemFailure("write to the child");
}

void ChildProgram::reap(int status) {
  // An exit with 3 gives 3; an end by SIGKILL (9) gives 137.
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void ChildProgram::kill() {
  // Once the child is reaped its process ID may belong to another process, so no signal may be
  // sent to it.
  if (exitCode_ >= 0) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0)
    if (errno != EINTR) systemFailure("waitpid");
  reap(status);
}

int ChildProgram::finish(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (exitCode_ < 0) {
    // Reading the reports keeps a chatty child from blocking on a full pipe.
    const std::string stop = nextStop(std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(20)));
    if (!stop.empty()) throw std::logic_error("the child stopped at " + stop + " while the test waited for its end");
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done < 0 && errno != EINTR) systemFailure("waitpid");
    if (done == pid_) {
      reap(status);
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      kill();
      return -1;
    }
    // With the pipe closed nextStop() returns immediately, and without this pause the loop would
    // spin until the child can be reaped.
    if (reportFd_ < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  while (!nextStop(std::chrono::steady_clock::now()).empty()) {
  }
  return exitCode_;
}

std::string ChildProgram::output() const {
  std::ifstream in(outputFile_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// get() blocks until the thread is done, which keeps the captured reference to the company valid,
// and rethrows what the thread threw.
std::vector<std::string> storeProblems(const vlt::data::Company& company) {
  // A thread of its own is bound to nothing, so the check opens a connection
  // of its own, as the next program to open the company would.
  return std::async(std::launch::async, [&company] {
           std::vector<std::string> problems;
           if (const int code = vlt::data::checkStore(company, problems))
             problems.push_back(fmt::format("the check could not run: {} {}", code, vlt::errorText()));
           return problems;
         }).get();
}

}  // namespace vlt::test
