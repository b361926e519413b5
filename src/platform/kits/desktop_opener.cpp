/*
 * Checks a file or a web address, then either starts xdg-open on it or, in the Record mode,
 * appends it to a list, and turns the outcome into one answer code. The mode and the two lists are
 * process-wide and are read and written under one mutex. openDocument and openWebAddress ask for
 * the mode only after their checks, so both modes refuse the same input, and they share launch()
 * for the start itself.
 */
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

// Empty until a mode is set or first asked for. The reference is handed out unguarded, so the
// caller must hold openerLock, as for the two lists below.
std::optional<OpenerMode>& chosenMode() {
  static std::optional<OpenerMode> mode;
  return mode;
}

std::vector<std::filesystem::path>& recorded() {
  static std::vector<std::filesystem::path> opens;
  return opens;
}

std::vector<std::string>& recordedAddresses() {
  static std::vector<std::string> opens;
  return opens;
}

bool openableAddress(std::string_view address) {
  constexpr std::string_view kScheme = "https://";
  if (address.size() <= kScheme.size() || lower(address.substr(0, kScheme.size())) != kScheme) return false;
  // Leaves 0x21 to 0x7e, so a UTF-8 letter has to be percent-encoded before it gets here.
  for (const char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f) return false;
  return true;
}

OpenerMode modeFromEnvironment() {
  const char* setting = std::getenv("VLTJC_SHELL_OPEN");
  if (!setting) return OpenerMode::Launch;
  const std::string value = lower(setting);
  // Only these four words, in any letter case, choose Record; any other setting launches.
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
int launch(const std::string& target) {
  // Must begin at 0: when no run comes back, a value still 0 is what tells a started program from
  // a failed start.
  int startError = 0;
  const Result<ProgramRun> run =
      runProgram({"xdg-open", target}, {.wait = kAnswerWait, .collectOutput = false}, &startError);
  if (!run) return startError != 0 ? fromStartError(startError) : kDocumentOpened;  // reaped elsewhere: it ran
  if (!run->finished) return kDocumentOpened;  // the program it started holds it
  // Tested before the exit code, which means nothing for a process ended by a signal.
  if (run->signal != 0) return kCouldNotRun;
  return fromExitCode(run->exitCode);
}

}  // namespace

OpenerMode openerMode() {
  std::lock_guard guard(openerLock);
  // The environment is read at most once, and not at all if setOpenerMode() came first; changing
  // the variable later has no effect.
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
  // The folder is tested before the file so that a missing folder answers 3 and only a missing
  // file in an existing folder answers 2.
  if (!std::filesystem::is_directory(absolute.parent_path(), error)) return kPathNotFound;
  if (!std::filesystem::exists(absolute, error)) return kFileNotFound;
  // openerMode() takes and releases openerLock itself, so the guard below may only start
  // afterwards; the mutex is not recursive.
  if (openerMode() == OpenerMode::Record) {
    std::lock_guard guard(openerLock);
    recorded().push_back(absolute);
    return kDocumentOpened;
  }
  return launch(absolute.string());
}

std::vector<std::filesystem::path> recordedOpens() {
  std::lock_guard guard(openerLock);
  // The copy is made while the guard is still held, so the caller can walk it while other threads
  // add entries.
  return recorded();
}

void clearRecordedOpens() {
  std::lock_guard guard(openerLock);
  recorded().clear();
}

int openWebAddress(std::string_view address) {
  if (!openableAddress(address)) return kOpenerFailed;
  if (openerMode() == OpenerMode::Record) {
    std::lock_guard guard(openerLock);
    recordedAddresses().emplace_back(address);
    return kDocumentOpened;
  }
  return launch(std::string(address));
}

std::vector<std::string> recordedWebOpens() {
  std::lock_guard guard(openerLock);
  return recordedAddresses();
}

void clearRecordedWebOpens() {
  std::lock_guard guard(openerLock);
  recordedAddresses().clear();
}

std::string percentEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // Unsigned, so that the shift below gives an index from 0 to 15. The two bytes of "é", 0xC3
    // and 0xA9, become "%C3%A9".
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '_' || byte == '.' || byte == '~';
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0f];
    }
  }
  return out;
}

}  // namespace vlt::kits
