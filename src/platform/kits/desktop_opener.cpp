#include "platform/kits/desktop_opener.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

#include "platform/runtime/program.h"
#include "platform/runtime/text.h"

namespace vlt::kits {

namespace {

constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kNotEnoughMemory = 8;
constexpr int kNoAssociation = 31;
constexpr int kCouldNotRun = 0;
constexpr int kOpenerFailed = 1;
// Long enough for the opener to find the program and start it, short enough
// that a window does not seem to hang.
constexpr std::chrono::seconds kAnswerWait{5};

std::mutex openerLock;

std::optional<OpenerMode>& chosenMode() {
  static std::optional<OpenerMode> mode;
  return mode;
}

std::vector<std::filesystem::path>& recorded() {
  static std::vector<std::filesystem::path> opens;
  return opens;
}

OpenerMode modeFromEnvironment() {
  const char* setting = std::getenv("VLTJC_SHELL_OPEN");
  if (!setting) return OpenerMode::Launch;
  const std::string value = lower(setting);
  return value == "off" || value == "0" || value == "no" || value == "false" ? OpenerMode::Record : OpenerMode::Launch;
}

// xdg-open's exit codes: 0 done, 1 bad command line, 2 no such file, 3 no
// tool to open it with, 4 the action failed (no program takes the type).
int fromExitCode(int code) {
  switch (code) {
    case 0: return kDocumentOpened;
    case 2: return kFileNotFound;
    case 3:
    case 4: return kNoAssociation;
    default: return kOpenerFailed;
  }
}

int fromStartError(int reason) {
  switch (reason) {
    case ENOENT: return kNoAssociation;  // no opener on this desktop
    case ENOMEM:
    case EAGAIN: return kNotEnoughMemory;
    default: return kCouldNotRun;
  }
}

// Its output goes nowhere: the program it starts inherits the streams and
// may write to them long after we stopped listening.
int launch(const std::filesystem::path& file) {
  int startError = 0;
  const Result<ProgramRun> run =
      runProgram({"xdg-open", file.string()}, {.wait = kAnswerWait, .collectOutput = false}, &startError);
  if (!run) return startError != 0 ? fromStartError(startError) : kDocumentOpened;  // reaped elsewhere: it ran
  if (!run->finished) return kDocumentOpened;  // the program it started holds it
  if (run->signal != 0) return kCouldNotRun;
  return fromExitCode(run->exitCode);
}

}  // namespace

OpenerMode openerMode() {
  std::lock_guard guard(openerLock);
  if (!chosenMode()) chosenMode() = modeFromEnvironment();
  return *chosenMode();
}

void setOpenerMode(OpenerMode mode) {
  std::lock_guard guard(openerLock);
  chosenMode() = mode;
}

int openDocument(const std::filesystem::path& file) {
  if (file.empty()) return kFileNotFound;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(file, error).lexically_normal();
  if (error) return kPathNotFound;
  if (!std::filesystem::is_directory(absolute.parent_path(), error)) return kPathNotFound;
  if (!std::filesystem::exists(absolute, error)) return kFileNotFound;
  if (openerMode() == OpenerMode::Record) {
    std::lock_guard guard(openerLock);
    recorded().push_back(absolute);
    return kDocumentOpened;
  }
  return launch(absolute);
}

std::vector<std::filesystem::path> recordedOpens() {
  std::lock_guard guard(openerLock);
  return recorded();
}

void clearRecordedOpens() {
  std::lock_guard guard(openerLock);
  recorded().clear();
}

}  // namespace vlt::kits
