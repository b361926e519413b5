// The shared state between a user session's thread and its driver.
//
// Internal to the window model. The session's thread runs the procedure and
// owns the windows; it takes the mutex only to queue or take events and to
// publish its snapshots. It waits for input only inside a window's accept(),
// and only then (`waiting` set, nothing queued for that window, no timer due)
// is the session idle: the driver reads the published snapshots and queues
// input only while the session is idle, holding the mutex, so the two threads
// never touch the same controls at once.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/event.h"
#include "platform/ui/input.h"
#include "platform/ui/snapshot.h"

namespace vlt::ui {

class Window;

namespace detail {

struct QueuedItem {
  Window* target = nullptr;
  std::variant<Event, UserInput> what;
};

struct SessionCore {
  std::mutex mutex;
  std::condition_variable changed;

  std::deque<QueuedItem> items;
  std::vector<Window*> stack;      // open windows, oldest first
  Window* waiting = nullptr;       // the window whose accept() waits for input
  int waitingTimer = 0;            // its timer when it started waiting
  std::deque<std::function<void()>> pending;  // procedures not yet started
  bool busy = false;               // a procedure runs or waits to
  bool ending = false;
  bool stopped = false;            // the thread has finished
  bool timersHeld = false;
  int ticks = 0;                   // timer events granted while timers are held

  std::vector<WindowSnapshot> screen;  // published when the session goes idle
  int active = -1;                     // index in `screen` of the waiting window
  std::exception_ptr failure;          // what ended the session's procedure
  std::string failureText;
  int beeps = 0;
  std::vector<std::string> helpTopics;

  bool hasItemFor(const Window* window) const {
    for (const QueuedItem& item : items)
      if (item.target == window) return true;
    return false;
  }
  bool timerDue(int timer) const { return timer > 0 && (!timersHeld || ticks > 0); }
  bool idle() const { return waiting && !ending && !hasItemFor(waiting) && !timerDue(waitingTimer); }
  // The driver waits for this: the session waits for input, or has nothing to run.
  bool settled() const { return idle() || !busy || stopped; }
};

}  // namespace detail
}  // namespace vlt::ui
