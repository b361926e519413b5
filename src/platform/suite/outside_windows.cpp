/*
 * Answers four window procedures by logging the values their caller handed over and then showing a
 * message. All four go through recordOutsideCall(); outsideCalls() returns a copy of the log and
 * clearOutsideCalls() empties it, both under its mutex.
 */
#include "platform/suite/outside_windows.h"

#include <mutex>

#include "platform/runtime/text.h"
#include "platform/suite/data_globals.h"
#include "platform/ui/message.h"

namespace vlt::suite {

namespace {

struct CallLog {
  std::mutex guard;
  std::vector<OutsideCall> calls;
};

CallLog& callLog() {
  static CallLog log;
  return log;
}

void recordOutsideCall(const char* procedure, const char* caption) {
  {
    // The inner block releases the lock before the message is shown, so an open message does not
    // hold up other sessions' calls.
    CallLog& log = callLog();
    const std::lock_guard lock(log.guard);
    log.calls.push_back({procedure, clip(JobField().str()), clip(REPORTFILTER().str()), GlobalReportLimit()});
  }
  ui::Message(std::string(caption) + " is not part of this installation.", caption, ui::Icon::Information);
}

}  // namespace

std::vector<OutsideCall> outsideCalls() {
  CallLog& log = callLog();
  const std::lock_guard lock(log.guard);
  return log.calls;
}

void clearOutsideCalls() {
  CallLog& log = callLog();
  const std::lock_guard lock(log.guard);
  log.calls.clear();
}

void OvViewJCHeader() { recordOutsideCall("OvViewJCHeader", "The job overview"); }
void BrowseEnvelope() { recordOutsideCall("BrowseEnvelope", "Envelope and label printing"); }
void LimitPrintNotes() { recordOutsideCall("LimitPrintNotes", "Printing of notes"); }
void OVVIEWPO() { recordOutsideCall("OVVIEWPO", "The purchase order overview"); }

}  // namespace vlt::suite
