// The shared state between a user session's thread and its driver.
//
// Internal to the window model. The session's thread runs the procedure and
// owns the windows; it takes the mutex only to queue or take events and to
// publish its snapshots. It waits for input only inside a window's accept(),
// and only then (`waiting` set, nothing queued for that window, no timer due)
// is the session idle: the driver reads the published snapshots and queues
// input only while the session is idle, holding the mutex, so the two threads
// never touch the same controls at once.
//
// A session may show its runs (showRunsEvery above zero, a browser's): a
// window whose timer fires then publishes the screen at most that often while
// it runs, built by the session's thread at the tick, and becomes `running`.
// While the screen shows it and nothing waits to be taken by it, the driver
// reads that screen and queues input for the running window, which takes it
// at its next tick, before the timer event.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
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
  int active = -1;                     // index in `screen` of the waiting (or running) window
  std::uint64_t published = 0;         // screens published so far

  std::chrono::milliseconds showRunsEvery{0};  // zero: runs go unseen until they wait
  Window* running = nullptr;                   // the running window `screen` shows
  std::chrono::steady_clock::time_point runShownAt{};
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
  bool runTakesInput() const { return running && !ending && !hasItemFor(running); }
  // The window a person works now: the one that waits, or the running one shown.
  Window* taker() const { return idle() ? waiting : runTakesInput() ? running : nullptr; }
  // A run is due to be shown again.
  bool runShowDue(const Window* window, std::chrono::steady_clock::time_point now) const {
    return showRunsEvery.count() > 0 && !timersHeld && (running != window || now - runShownAt >= showRunsEvery);
  }
  // The driver waits for this: the session waits for input, or has nothing to run.
  bool settled() const { return idle() || !busy || stopped; }
  // Or, once a screen newer than the `mark`-th is published, shows a run.
  bool settledSince(std::uint64_t mark) const { return settled() || (runTakesInput() && published != mark); }
};

}  // namespace detail
}  // namespace vlt::ui
