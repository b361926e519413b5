// The driver: how a person (a test, later a browser) works a user session.
//
// A Driver owns one user session. start() runs a procedure in it; every
// action then waits, within the time limit, until the session is back in a
// window's accept() with nothing left to do (idle) or has no procedure left
// to run, and fails with an error instead of hanging when it is not. Actions
// work the window that waits for input (the top one), on controls named by
// use name ("?OK") or caption ("OK", "&Insert"); an action on a control that
// is hidden or disabled fails with a message saying so, and acts not.
//
// Typing on a list hands it the characters one by one (its locator takes
// them); a click on a list's header is a click on row 0. An action that would
// change a read-only control fails the same way as one on a disabled control.
//
// Reading gives the snapshots the session published when it last went idle
// (snapshot.h): the window stack, the top window, one control, or all as JSON.
//
// Timers fire at once while no input waits, so a report-like loop runs to its
// end during wait(). holdTimers() stops that: the window then waits for input
// like any other, and tick() lets one timer event through.
//
// showRuns() lets a person watch a run and stop it, as a browser's session
// does: a window whose timer fires publishes the screen at most once per the
// given time while it runs, and the driver settles on such a screen too. The
// running window is then the one actions work; it takes them at its next
// tick, before its timer event. screen() says whether the session works
// (runs, or is busy between windows), and awaitScreen() waits for the next
// screen it publishes.
#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/runtime/result.h"
#include "platform/ui/input.h"
#include "platform/ui/session.h"
#include "platform/ui/snapshot.h"

namespace vlt::ui {

class Driver {
 public:
  explicit Driver(SessionOptions options = {}, std::chrono::milliseconds limit = std::chrono::seconds(10));

  UserSession& session() { return session_; }

  Result<void> start(std::function<void()> procedure);
  Result<void> wait();
  // Nothing runs in the session and nothing is left to run.
  bool finished();

  std::vector<WindowSnapshot> windows();
  // The windows and the index of the one that waits for input (-1 for none),
  // read at one moment: what a front end draws.
  struct Screen {
    std::vector<WindowSnapshot> windows;
    int active = -1;
    std::uint64_t serial = 0;  // how many screens the session has published
    bool working = false;      // the session does not wait for a person
  };
  Screen screen();
  std::optional<WindowSnapshot> top();
  Result<ControlSnapshot> control(std::string_view name);
  nlohmann::json snapshot();

  Result<void> focus(std::string_view control);
  Result<void> type(std::string_view control, std::string_view text);
  // Types `prefix` and takes the first completion the field offers.
  Result<void> complete(std::string_view control, std::string_view prefix);
  Result<void> press(std::string_view control);
  // A key in a control, or in the focused control when none is named.
  Result<void> key(std::string_view key, std::string_view control = {});
  Result<void> pick(std::string_view list, int row);
  Result<void> activate(std::string_view list, int row);
  // The wheel over a list: its rows move by `rows` (up when negative), the
  // highlight staying on its record.
  Result<void> scroll(std::string_view list, int rows);
  Result<void> click(std::string_view list, int row, int column, std::string_view button = "MouseLeft");
  Result<void> clickHeader(std::string_view list, int column, std::string_view button = "MouseLeft");
  Result<void> pickTab(std::string_view caption);
  Result<void> pickRadio(std::string_view caption);
  Result<void> choose(std::string_view dropList, std::string_view choice);
  Result<void> check(std::string_view control, bool on);
  Result<void> drop(std::string_view control, std::string_view dragId, std::string_view text);
  // Files from the desktop's file manager (kFileDrop), full paths in order.
  Result<void> dropFiles(std::string_view control, const std::vector<std::string>& paths);
  // A popup menu's item, by its text (its bullet or leading blanks not needed).
  Result<void> pickMenu(std::string_view item);
  // A message box's button, by caption ("Yes", "&No").
  Result<void> answer(std::string_view button);
  Result<void> close();
  // Drags the window's frame to a new size (dialog units).
  Result<void> resize(int width, int height);

  void showRuns(std::chrono::milliseconds every);
  // Waits, within `limit`, until the session publishes a screen after the
  // `serial`-th or settles.
  void awaitScreen(std::uint64_t serial, std::chrono::milliseconds limit);

  void holdTimers();
  void releaseTimers();
  Result<void> tick(int count = 1);

  int beeps();
  std::vector<std::string> helpTopics();

  // What the session's procedure threw (Halt, a fault), or nothing; rethrow it
  // to look at its type.
  std::exception_ptr failure();

  // Ends the session; the result says whether its procedure failed.
  Result<void> end();

 private:
  using MakeInput = std::function<Result<UserInput>(const WindowSnapshot&, const ControlSnapshot*)>;
  Result<void> act(std::string_view control, const MakeInput& make);
  // Waits until the session settles or shows a run on a screen after the
  // `since`-th (kAnyScreen: on the one it has).
  Result<void> settle(std::unique_lock<std::mutex>& lock, std::uint64_t since);
  static constexpr std::uint64_t kAnyScreen = ~std::uint64_t{0};

  UserSession session_;
  std::chrono::milliseconds limit_;
};

}  // namespace vlt::ui
