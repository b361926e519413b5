// User sessions: timers that run a report to its end or let the driver cancel
// it, time limits, per-session state, ending, halting.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include <fmt/format.h>

#include "platform/runtime/halt.h"
#include "platform/ui/driver.h"
#include "platform/ui/message.h"
#include "platform/ui/requests.h"
#include "platform/ui/window.h"
#include "support/driver.h"

namespace vlt::ui {
namespace {

using testing::must;

// A report-like procedure: one item per timer event, a progress bar, Cancel
// asking first.
struct ReportRun {
  int items = 10;
  std::chrono::milliseconds perItem{0};  // the work one item takes
  // Counts finished items. The procedure writes it through the reference it was given, so a test
  // can still read it after the window is gone.
  int processed = 0;
  bool cancelled = false;
};

// Works through the run on timer events, one item for each. The event after the last item closes
// the window, so ten items take eleven Timer events. Cancel is handled in the same loop, so it can
// be noticed between two items but not during one.
void RunReport(ReportRun& run) {
  Window window("Generating Report");
  window.setTimer(1);
  Progress& bar = window.progress();
  std::string percent = "  0% Completed";
  window.display(percent).setUse("?PctText");
  Button& cancel = window.button("Cancel");
  while (auto event = window.accept()) {
    if (event->is(EventKind::Timer)) {
      // Checked before any work, so a run with no items closes at its first timer event and the
      // division below does not see a zero.
      if (run.processed == run.items) {
        window.close();
        // Skips the item's work, which would otherwise push processed past items.
        continue;
      }
      std::this_thread::sleep_for(run.perItem);
      ++run.processed;
      // Multiplies before dividing, because these are integers: 3 * 100 / 10 is 30, while 3 / 10 *
      // 100 would be 0. The result rounds down, so with 1000 items the bar moves once in ten.
      bar.setValue(run.processed * 100 / run.items);
      // The display was given this variable, so assigning to it is enough to change the text on
      // screen. The number is padded to three places, as in " 30% Completed".
      percent = fmt::format("{:3}% Completed", bar.value());
    }
    // The question opens only after Cancel was accepted, since && stops at a false left side.
    // While it is open this loop stands inside Message() and works no further item. An answer of 1
    // is the first button, Yes; with any other answer the loop goes on.
    if (event->accepted(cancel) &&
        Message("Are you sure you want to CANCEL this Report?", "Question", Icon::Question, "&Yes|&No", 2) == 1) {
      run.cancelled = true;
      window.close();
    }
  }
}

// With timers left free, start() comes back after the whole run: no tick, press or wait is needed
// before the checks.
TEST(Timers, ARunGoesToItsEndWithNobodyThere) {
  ReportRun run;
  Driver driver;
  must(driver.start([&] { RunReport(run); }));
  EXPECT_TRUE(driver.finished());
  EXPECT_EQ(run.processed, 10);
  EXPECT_FALSE(run.cancelled);
}

TEST(Timers, HeldTimersLetTheDriverTickAndCancelMidway) {
  ReportRun run;
  Driver driver;
  // Must come before start(); otherwise the run would already have gone to its end when start()
  // returns.
  driver.holdTimers();
  must(driver.start([&] { RunReport(run); }));
  EXPECT_EQ(run.processed, 0);
  // Three timer events work three of ten items, so the bar stands at 30 and the text at " 30%
  // Completed".
  must(driver.tick(3));
  EXPECT_EQ(run.processed, 3);
  EXPECT_EQ(must(driver.control("?Progress")).value, "30");
  EXPECT_EQ(must(driver.control("?PctText")).text, " 30% Completed");

  must(driver.press("Cancel"));
  EXPECT_EQ(driver.top().value().kind, "message");
  EXPECT_FALSE(driver.tick());  // the question has no timer
  must(driver.answer("No"));     // the run goes on
  must(driver.tick());
  EXPECT_EQ(run.processed, 4);

  must(driver.press("Cancel"));
  must(driver.answer("Yes"));
  EXPECT_TRUE(driver.finished());
  // Still 4: the yes closed the window without another item being worked.
  EXPECT_EQ(run.processed, 4);
  EXPECT_TRUE(run.cancelled);
}

TEST(Timers, ReleasedTimersFinishTheRun) {
  ReportRun run;
  Driver driver;
  driver.holdTimers();
  must(driver.start([&] { RunReport(run); }));
  must(driver.tick(2));
  // Two items were ticked by hand. From here the other eight run by themselves, and wait() lets
  // them finish before the checks.
  driver.releaseTimers();
  must(driver.wait());
  EXPECT_TRUE(driver.finished());
  EXPECT_EQ(run.processed, 10);
}

// A shown run (a browser's session): its screen is published while it works,
// the driver answers with it, and its window takes Cancel at its next tick.
TEST(Timers, AShownRunIsSeenWhileItWorksAndTakesCancelAtItsNextTick) {
  // 1000 items at 2 ms or more each make a run of at least two seconds. That is far longer than
  // the 20 ms given to showRuns(), so the test can look at the run and cancel it well before its
  // end.
  ReportRun run;
  run.items = 1000;
  run.perItem = std::chrono::milliseconds(2);
  Driver driver;
  driver.showRuns(std::chrono::milliseconds(20));
  must(driver.start([&] { RunReport(run); }));
  std::vector<std::string> seen;
  // Collects three different percent texts. One text covers ten items, so a screen may repeat the
  // last one, and repeats are not stored. Each round waits and then reads a fresh screen; if the
  // run ended too soon, the first ASSERT would stop the test.
  for (Driver::Screen screen = driver.screen(); seen.size() < 3; must(driver.wait()), screen = driver.screen()) {
    ASSERT_TRUE(screen.working);
    ASSERT_EQ(screen.active, 0) << "the running window does not take input";
    const std::string percent = must(screen.windows[0].find("?PctText"))->text;
    if (seen.empty() || percent != seen.back()) seen.push_back(percent);
  }
  EXPECT_EQ(must(driver.control("?PctText")).use, "?PctText");  // the running window reads as the top one

  must(driver.press("Cancel"));
  ASSERT_EQ(driver.top().value().kind, "message");
  EXPECT_FALSE(driver.screen().working);
  // This count stands still while it is read: the procedure is inside the question and works no
  // item until it is answered.
  EXPECT_LT(run.processed, run.items);
  must(driver.answer("No"));  // the run goes on, shown again
  EXPECT_TRUE(driver.screen().working);
  EXPECT_EQ(driver.top().value().title, "Generating Report");
  must(driver.press("Cancel"));
  must(driver.answer("Yes"));
  must(driver.wait());
  EXPECT_TRUE(driver.finished());
  EXPECT_TRUE(run.cancelled);
  EXPECT_LT(run.processed, run.items);
}

// A run that ends while its procedure still works takes no more input: a
// window that closes leaves the screen at once, one whose timer stops stays
// on it but is no longer the active window.
TEST(Timers, AShownRunThatEndsTakesNoMoreInput) {
  for (const bool closes : {true, false}) {
    SCOPED_TRACE(closes ? "the window closes" : "the timer stops");
    // Holds the procedure at work after its last tick until the test has looked at the screen. It
    // is a shared future because two places in the procedure can wait on it.
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    Driver driver(SessionOptions{}, std::chrono::milliseconds(500));
    driver.showRuns(std::chrono::milliseconds(20));
    int ticks = 0;
    must(driver.start([&] {
      {
        Window window("Generating Report");
        window.setTimer(1);
        window.button("Cancel");
        while (auto event = window.accept()) {
          // Fifty ticks of at least 2 ms last 100 ms or more, past the 20 ms given to showRuns(),
          // so the run is on show before it ends.
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
          // Ticks 1 to 49 go straight back to accept(); the fiftieth ends the run in one of the
          // two ways.
          if (++ticks < 50) continue;
          if (closes) break;  // the window closes as it goes out of scope
          window.setTimer(0);
          gate.wait();  // work with the window open
          return;
        }
      }
      gate.wait();  // work that shows no window
    }));
    Driver::Screen screen = driver.screen();
    // Bounds the loop below, so a window that stays active fails the checks after ten seconds
    // instead of hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (screen.active >= 0 && std::chrono::steady_clock::now() < deadline) {
      driver.awaitScreen(screen.serial, std::chrono::milliseconds(200));
      screen = driver.screen();
    }
    EXPECT_EQ(screen.active, -1);
    EXPECT_TRUE(screen.working);
    EXPECT_EQ(screen.windows.size(), closes ? 0u : 1u);
    // With no active window there is nothing to press, even where the window and its Cancel button
    // are still on the screen.
    EXPECT_FALSE(driver.press("Cancel"));
    // Has to come before wait(), because the procedure cannot return while the gate is shut.
    release.set_value();
    must(driver.wait());
    EXPECT_TRUE(driver.finished());
  }
}

TEST(Driver, AProcedureThatNeverReachesAcceptTimesOutInsteadOfHanging) {
  Driver driver(SessionOptions{}, std::chrono::milliseconds(200));
  // Declared after the driver, so it is destroyed first. If the ASSERT below leaves the test
  // early, the dropped promise still makes the gate ready, and the procedure does not stay blocked
  // while the driver is torn down.
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  // The gate is captured by value, so the procedure keeps its own copy of the shared future
  // however long it runs.
  Result<void> started = driver.start([gate] {
    gate.wait();
    Window window("Late");
    while (auto event = window.accept()) {
    }
  });
  ASSERT_FALSE(started);
  EXPECT_NE(started.error().message.find("did not come back to accept() within 200 ms"), std::string::npos)
      << started.error().message;
  EXPECT_FALSE(driver.press("OK"));
  release.set_value();
  // The time limit failed the call but did not end the procedure: once released it opens its
  // window, and the driver finds it there.
  must(driver.wait());
  EXPECT_EQ(driver.top().value().title, "Late");
}

// Per-session state is asked for by its type. The first state<Visits>() in a session yields a
// count of 0, and later calls give back the same object.
struct Visits {
  int count = 0;
};

TEST(UserSession, TwoSessionsKeepTheirOwnStateAndRequests) {
  // Makes a procedure that adds to the session's count, sets the request and shows both. The inner
  // lambda copies visits, because it runs after this call has returned.
  auto procedure = [](int visits) {
    return [visits] {
      UserSession& session = thisSession();
      for (int i = 0; i < visits; ++i) ++session.state<Visits>().count;
      GLOBALREQUEST() = visits;
      int count = session.state<Visits>().count;
      int request = GLOBALREQUEST();
      Window window("Visits");
      window.display(count).setUse("?Count");
      window.display(request).setUse("?Request");
      while (auto event = window.accept()) {
      }
    };
  };
  Driver first(SessionOptions{.userId = "ABC"});
  Driver second(SessionOptions{.userId = "XYZ"});
  must(first.start(procedure(3)));
  // Both windows are open before anything is checked. If the sessions shared their state, the
  // second count would be 4 rather than 1.
  must(second.start(procedure(1)));
  EXPECT_EQ(must(first.control("?Count")).text, "3");
  EXPECT_EQ(must(second.control("?Count")).text, "1");
  EXPECT_EQ(must(first.control("?Request")).text, "3");
  EXPECT_EQ(must(second.control("?Request")).text, "1");
  EXPECT_NE(first.session().id(), second.session().id());
  EXPECT_EQ(first.session().userId(), "ABC");

  // The state outlives one procedure of the session.
  must(first.close());
  // The same session runs a second procedure, so its count goes on from 3 to 4.
  must(first.start(procedure(1)));
  EXPECT_EQ(must(first.control("?Count")).text, "4");
}

TEST(UserSession, EndingClosesEveryOpenWindowDropsWhatWaitsAndRunsTheHooksOnItsThread) {
  // These stand outside the inner block because the procedure and the hook write to them until the
  // driver is gone.
  std::vector<std::string> seen;
  int answer = -1;
  bool secondRan = false;
  std::thread::id hookThread;
  bool hookInSession = false;
  {
    Driver driver;
    UserSession* session = &driver.session();
    session->onEnd([&] {
      hookThread = std::this_thread::get_id();
      hookInSession = currentSession() == session;
    });
    must(driver.start([&] {
      Window window("Outer");
      while (auto event = window.accept()) {
        seen.push_back(std::string(eventName(event->kind)));
        // Asking from inside the OpenWindow event leaves the outer loop waiting in Message(), so
        // ending the session has two nested windows to close.
        if (event->is(EventKind::OpenWindow)) answer = Message("Nested?", "Q", Icon::Question, button::Yes | button::No);
      }
      seen.push_back("returned");
    }));
    EXPECT_EQ(driver.windows().size(), 2u);
    // The first procedure has not returned, so this one waits its turn, and ending the session
    // drops it unrun.
    session->start([&] { secondRan = true; });
    must(driver.end());
  }
  EXPECT_EQ(answer, 0);  // the question was closed, not answered
  // After the question closes, the outer loop receives CloseWindow, leaves in the ordinary way and
  // runs the code behind it. No exception cuts the procedure short.
  EXPECT_EQ(seen, (std::vector<std::string>{"OpenWindow", "CloseWindow", "returned"}));
  EXPECT_FALSE(secondRan);
  EXPECT_NE(hookThread, std::this_thread::get_id());
  EXPECT_TRUE(hookInSession);
}

TEST(UserSession, AHaltEndsTheSessionAndTheDriverReportsIt) {
  Driver driver;
  bool hookRan = false;
  driver.session().onEnd([&] { hookRan = true; });
  Result<void> started = driver.start([] {
    Window window("Doomed");
    // Puts the window up before the halt, so the empty window list below shows that it was taken
    // down again.
    window.open();
    halt("The JCCost file could not be opened.");
  });
  ASSERT_FALSE(started);
  EXPECT_NE(started.error().message.find("The JCCost file could not be opened."), std::string::npos);
  EXPECT_THROW(std::rethrow_exception(driver.failure()), Halt);
  EXPECT_TRUE(hookRan);
  EXPECT_TRUE(driver.windows().empty());
  // An ended session takes no further procedure, not even an empty one.
  EXPECT_FALSE(driver.start([] {}));
}

TEST(UserSession, SessionThingsNeedASession) {
  // The test's own thread runs no session; the procedures run on a thread of their session.
  EXPECT_EQ(currentSession(), nullptr);
  EXPECT_THROW(GLOBALREQUEST(), std::logic_error);
  EXPECT_THROW(Window("Nowhere"), std::logic_error);
}

TEST(UserSession, ACalledWindowTakesTheRequestAndClearsBoth) {
  Driver driver;
  // Starting at -1 tells "not run" apart from 0, the cleared value.
  int taken = -1, leftRequest = -1, leftResponse = -1;
  must(driver.start([&] {
    GLOBALREQUEST() = SelectRecord;
    GLOBALRESPONSE() = RequestCompleted;
    taken = takeRequest();
    leftRequest = GLOBALREQUEST();
    leftResponse = GLOBALRESPONSE();
  }));
  EXPECT_EQ(taken, SelectRecord);
  EXPECT_EQ(leftRequest, 0);
  EXPECT_EQ(leftResponse, 0);
}

}  // namespace
}  // namespace vlt::ui
