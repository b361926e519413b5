/*
 * Works a user session the way a person would, from another thread than the procedure's. Each
 * action goes through act, which waits for the session to settle, finds the control in the
 * published screen, lets a callback check it and build the input, queues that input for the
 * waiting window and waits again. The callbacks refuse what a person could not do, such as typing
 * into a read-only entry. Session state is shared under the core's mutex, and its condition
 * variable carries the news both ways. Queries return copies, so callers hold nothing that the
 * session may change.
 */
#include "platform/ui/driver.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/runtime/text.h"
#include "platform/ui/event.h"
#include "platform/ui/session_core.h"

namespace vlt::ui {

namespace {

using Action = UserInput::Action;

// Control id 0 stands for no particular control, as for closing a window or a key sent without
// naming one.
UserInput inputFor(Action action, const ControlSnapshot* control) {
  UserInput input;
  input.action = action;
  input.control = control ? control->id : 0;
  return input;
}

Error wrongKind(const ControlSnapshot& control, std::string_view what) {
  return fail(fmt::format("{} is a {}: it cannot be {}", control.use, kindName(control.kind), what));
}

bool oneOf(ControlKind kind, std::initializer_list<ControlKind> kinds) {
  for (ControlKind k : kinds)
    if (k == kind) return true;
  return false;
}

// A check or radio (or the option group it sits in) marked read-only.
Result<void> notReadOnly(const WindowSnapshot& window, const ControlSnapshot& control) {
  // A radio is also refused when its group is read-only, so the group is looked up by the radio's
  // parent id. A radio that is itself changeable inside a read-only group therefore fails here.
  bool readOnly = control.readOnly;
  if (control.kind == ControlKind::Radio)
    for (const ControlSnapshot& c : window.controls)
      if (c.id == control.parent && c.readOnly) readOnly = true;
  if (readOnly) return fail(control.use + " is read-only: a person cannot change it");
  return {};
}

// A menu item's text as a person reads it: without its mark or leading blanks.
std::string itemText(std::string_view caption) {
  // The bullet is three bytes in UTF-8, hence the erase of 3, and the trim comes last to drop the
  // blank that follows it: "• Large" becomes "Large".
  std::string text = withoutAccessMarks(caption);
  if (text.rfind("\xE2\x80\xA2", 0) == 0) text.erase(0, 3);
  return trimmed(text);
}

}  // namespace

Driver::Driver(SessionOptions options, std::chrono::milliseconds limit) : session_(std::move(options)), limit_(limit) {}

// The caller must hold the lock. The wait releases it while the session works and takes it again
// before returning, so references into the screen taken earlier may no longer be valid afterwards.
// Running out of time and a failed procedure both come back as errors; the failure is looked at
// only once the wait has succeeded.
Result<void> Driver::settle(std::unique_lock<std::mutex>& lock, std::uint64_t since) {
  detail::SessionCore& core = session_.core();
  if (!core.changed.wait_for(lock, limit_, [&] { return core.settledSince(since); }))
    return fail(fmt::format("the session did not come back to accept() within {} ms", limit_.count()));
  if (core.failure) return fail(core.failureText);
  return {};
}

// The lock covers only the check for an ending session. It must be released before wait, which
// locks the same non-recursive mutex and would otherwise deadlock.
Result<void> Driver::start(std::function<void()> procedure) {
  {
    std::lock_guard lock(session_.core().mutex);
    if (session_.core().ending) return fail("the user session has ended");
  }
  session_.start(std::move(procedure));
  return wait();
}

Result<void> Driver::wait() {
  std::unique_lock lock(session_.core().mutex);
  return settle(lock, session_.core().published);
}

// True before anything is running as well as after the procedure is done, since either a session
// that is not busy or a stopped one counts.
bool Driver::finished() {
  detail::SessionCore& core = session_.core();
  std::lock_guard lock(core.mutex);
  return !core.busy || core.stopped;
}

std::vector<WindowSnapshot> Driver::windows() {
  std::lock_guard lock(session_.core().mutex);
  return session_.core().screen;
}

Driver::Screen Driver::screen() {
  detail::SessionCore& core = session_.core();
  std::lock_guard lock(core.mutex);
  // All four values are read under one lock, so the serial and the active index belong to the
  // screens returned with them. The index is -1 when no window takes input, and the last value is
  // true only while the procedure is running rather than waiting.
  return Screen{core.screen, core.taker() ? core.active : -1, core.published,
                core.busy && !core.stopped && !core.idle()};
}

void Driver::awaitScreen(std::uint64_t serial, std::chrono::milliseconds limit) {
  detail::SessionCore& core = session_.core();
  std::unique_lock lock(core.mutex);
  // Returns on a newer screen, on a settled session or when the limit passes, without telling
  // which. A caller that needs to know compares the serial from screen() afterwards.
  core.changed.wait_for(lock, limit, [&] { return core.published != serial || core.settled(); });
}

std::optional<WindowSnapshot> Driver::top() {
  detail::SessionCore& core = session_.core();
  std::lock_guard lock(core.mutex);
  if (!core.taker() || core.active < 0) return std::nullopt;
  return core.screen[static_cast<std::size_t>(core.active)];
}

Result<ControlSnapshot> Driver::control(std::string_view name) {
  std::optional<WindowSnapshot> window = top();
  if (!window) return fail("no window waits for input");
  Result<const ControlSnapshot*> found = window->find(name);
  if (!found) return found.error();
  // The control is copied out because the pointer found leads into the local window snapshot,
  // which dies on return.
  return **found;
}

nlohmann::json Driver::snapshot() { return toJson(windows()); }

// The callback runs with the mutex held, so it must not call other methods of the driver that lock
// it. An empty name skips the search and the hidden and disabled checks, and hands the callback a
// null control. When the callback returns an error nothing is queued, and the session stays as it
// was.
Result<void> Driver::act(std::string_view name, const MakeInput& make) {
  detail::SessionCore& core = session_.core();
  std::unique_lock lock(core.mutex);
  // Settles first, so the name is looked up in the screen the procedure is now waiting on and not
  // in one that an earlier input is about to replace.
  if (Result<void> settled = settle(lock, kAnyScreen); !settled) return settled;
  Window* taker = core.taker();
  if (!taker || core.active < 0) return fail("no window waits for input: the procedure has returned");
  const WindowSnapshot& window = core.screen[static_cast<std::size_t>(core.active)];
  const ControlSnapshot* control = nullptr;
  if (!name.empty()) {
    Result<const ControlSnapshot*> found = window.find(name);
    if (!found) return found.error();
    control = *found;
    if (!control->visible)
      return fail(fmt::format("{} of \"{}\" is hidden: a person cannot work it", control->use, window.title));
    if (!control->enabled)
      return fail(fmt::format("{} of \"{}\" is disabled: a person cannot work it", control->use, window.title));
  }
  Result<UserInput> input = make(window, control);
  if (!input) return input.error();
  // The input is queued with the window it was checked against. The notify wakes the session, but
  // it can go on only when the settle below releases the lock. An error from that settle does not
  // take the input back.
  core.items.emplace_back(taker, std::move(input).value());
  core.changed.notify_all();
  // The serial is read while the lock is still held, so the wait is measured from the screen the
  // input was aimed at.
  return settle(lock, core.published);
}

Result<void> Driver::focus(std::string_view control) {
  return act(control, [](const WindowSnapshot&, const ControlSnapshot* c) -> Result<UserInput> {
    return inputFor(Action::Focus, c);
  });
}

Result<void> Driver::type(std::string_view control, std::string_view text) {
  return act(control, [&](const WindowSnapshot&, const ControlSnapshot* c) -> Result<UserInput> {
    // Lists are accepted too, unlike in complete, which takes only entries and drop combos.
    if (!oneOf(c->kind, {ControlKind::Entry, ControlKind::Spin, ControlKind::Text, ControlKind::DropCombo, ControlKind::List}))
      return wrongKind(*c, "typed into");
    if (c->readOnly) return fail(c->use + " is read-only: a person cannot type into it");
    UserInput input = inputFor(Action::Type, c);
    input.text = text;
    return input;
  });
}

Result<void> Driver::complete(std::string_view control, std::string_view prefix) {
  return act(control, [&](const WindowSnapshot&, const ControlSnapshot* c) -> Result<UserInput> {
    if (!oneOf(c->kind, {ControlKind::Entry, ControlKind::DropCombo})) return wrongKind(*c, "typed into");
    if (c->readOnly) return fail(c->use + " is read-only: a person cannot type into it");
    UserInput input = inputFor(Action::Complete, c);
    input.text = prefix;
    return input;
  });
}

Result<void> Driver::press(std::string_view control) {
  return act(control, [](const WindowSnapshot& window, const ControlSnapshot* c) -> Result<UserInput> {
    if (!oneOf(c->kind, {ControlKind::Button, ControlKind::Check, ControlKind::Radio, ControlKind::Tab, ControlKind::Region}))
      return wrongKind(*c, "pressed");
    // Only checks and radios hold a value that a press would change, so only they are tested for
    // read-only.
    if (oneOf(c->kind, {ControlKind::Check, ControlKind::Radio}))
      if (Result<void> changeable = notReadOnly(window, *c); !changeable) return changeable.error();
    return inputFor(Action::Press, c);
  });
}

Result<void> Driver::key(std::string_view key, std::string_view control) {
  // Parsed before act, so a bad key name fails at once, without waiting for the session or
  // queueing anything.
  Result<Key> parsed = Key::parse(key);
  if (!parsed) return parsed.error();
  return act(control, [&](const WindowSnapshot&, const ControlSnapshot* c) -> Result<UserInput> {
    UserInput input = inputFor(Action::Key, c);
    input.key = *parsed;
    return input;
  });
}

Result<void> Driver::pick(std::string_view list, int row) {
  return act(list, [&](const WindowSnapshot&, const ControlSnapshot* c) -> Result<UserInput> {
    if (c->kind != ControlKind::List) return wrongKind(*c, "picked from like a list");
    // Rows count from 1 within the rows of the snapshot: with 5 rows, 1 to 5 pass and 0 and 6 are
    // refused. An empty list refuses every row.
    if (row < 1 || row > static_cast<int>(c->rows.size()))
      return fail(fmt::format("{} has {} rows: there is no row {}", c->use, c->rows.size(), row));
    UserInput input = inputFor(Action::Pick, c);
    input.index = row;
    return input;
  });
}

Result<void> Driver::activate(std::string_view list, int row) {
  return act(list, [&](const WindowSnapshot&, const ControlSnapshot* c) -> Result<UserInput> {
    if (c->kind != ControlKind::List) return wrongKind(*c, "double-clicked like a list");
    if (row < 1 || row > static_cast<int>(c->rows.size()))
      return fail(fmt::format("{} has {} rows: there is no row {}", c->use, c->rows.size(), row));
    UserInput input = inputFor(Action::Activate, c);
    input.index = row;
    return input;
  });
}

Result<void> Driver::scroll(std::string_view list, int rows) {
  return act(list, [&](const WindowSnapshot&, const ControlSnapshot* c) -> Result<UserInput> {
    if (c->kind != ControlKind::List) return wrongKind(*c, "scrolled like a list");
    UserInput input = inputFor(Action::Scroll, c);
    // The row count is passed on as given, with no range check here.
    input.index = rows;
    return input;
  });
}

Result<void> Driver::clickHeader(std::string_view list, int column, std::string_view button) {
  Result<Key> parsed = Key::parse(button);
  if (!parsed) return parsed.error();
  return act(list, [&](const WindowSnapshot&, const ControlSnapshot* c) -> Result<UserInput> {
    if (c->kind != ControlKind::List) return wrongKind(*c, "clicked like a list");
    if (column < 1 || column > static_cast<int>(c->columns.size()))
      return fail(fmt::format("{} has no column {}", c->use, column));
    UserInput input = inputFor(Action::Click, c);
    // Row 0 marks the header. click accepts rows from 1 only, so the two can't be confused.
    input.index = 0;
    input.column = column;
    input.key = *parsed;
    return input;
  });
}

Result<void> Driver::click(std::string_view list, int row, int column, std::string_view button) {
  Result<Key> parsed = Key::parse(button);
  if (!parsed) return parsed.error();
  return act(list, [&](const WindowSnapshot&, const ControlSnapshot* c) -> Result<UserInput> {
    if (c->kind != ControlKind::List) return wrongKind(*c, "clicked like a list");
    if (row < 1 || row > static_cast<int>(c->rows.size()) || column < 1 || column > static_cast<int>(c->columns.size()))
      return fail(fmt::format("{} has no cell at row {}, column {}", c->use, row, column));
    UserInput input = inputFor(Action::Click, c);
    input.index = row;
    input.column = column;
    input.key = *parsed;
    return input;
  });
}

Result<void> Driver::pickTab(std::string_view caption) {
  return act(caption, [](const WindowSnapshot& window, const ControlSnapshot* c) -> Result<UserInput> {
    if (c->kind != ControlKind::Tab) return wrongKind(*c, "picked like a tab");
    // The wizard flag sits on the sheet, not on the tab, so it is read through the tab's parent.
    if (const ControlSnapshot* sheet = window.byId(c->parent); sheet && sheet->wizard)
      return fail(c->use + " is a page of a wizard: it has no header to pick");
    return inputFor(Action::Press, c);
  });
}

Result<void> Driver::pickRadio(std::string_view caption) {
  return act(caption, [](const WindowSnapshot& window, const ControlSnapshot* c) -> Result<UserInput> {
    if (c->kind != ControlKind::Radio) return wrongKind(*c, "picked like a radio button");
    if (Result<void> changeable = notReadOnly(window, *c); !changeable) return changeable.error();
    return inputFor(Action::Press, c);
  });
}

Result<void> Driver::choose(std::string_view dropList, std::string_view choice) {
  return act(dropList, [&](const WindowSnapshot&, const ControlSnapshot* c) -> Result<UserInput> {
    if (!oneOf(c->kind, {ControlKind::DropList, ControlKind::DropCombo})) return wrongKind(*c, "dropped down");
    if (c->readOnly) return fail(c->use + " is read-only: a person cannot change it");
    for (std::size_t i = 0; i < c->choices.size(); ++i) {
      // The first choice that matches wins, so of two choices with the same text the later one
      // can't be reached by this call. The index sent counts from 1: a match at i = 2 is sent as
      // 3.
      if (compareNoCase(withoutAccessMarks(c->choices[i]), withoutAccessMarks(choice)) != 0) continue;
      UserInput input = inputFor(Action::Pick, c);
      input.index = static_cast<int>(i) + 1;
      return input;
    }
    return fail(fmt::format("{} offers no \"{}\"", c->use, choice));
  });
}

Result<void> Driver::check(std::string_view control, bool on) {
  return act(control, [&](const WindowSnapshot&, const ControlSnapshot* c) -> Result<UserInput> {
    if (c->kind != ControlKind::Check) return wrongKind(*c, "checked");
    if (c->readOnly) return fail(c->use + " is read-only: a person cannot change it");
    UserInput input = inputFor(Action::Check, c);
    input.on = on;
    return input;
  });
}

Result<void> Driver::drop(std::string_view control, std::string_view dragId, std::string_view text) {
  return act(control, [&](const WindowSnapshot&, const ControlSnapshot* c) -> Result<UserInput> {
    // The drag id must equal one of the control's listed drop ids exactly.
    if (std::find(c->drops.begin(), c->drops.end(), dragId) == c->drops.end())
      return fail(fmt::format("{} takes no drops from \"{}\"", c->use, dragId));
    UserInput input = inputFor(Action::Drop, c);
    input.dropId = dragId;
    input.text = text;
    return input;
  });
}

Result<void> Driver::dropFiles(std::string_view control, const std::vector<std::string>& paths) {
  return act(control, [&](const WindowSnapshot&, const ControlSnapshot* c) -> Result<UserInput> {
    if (std::find(c->drops.begin(), c->drops.end(), kFileDrop) == c->drops.end())
      return fail(fmt::format("{} takes no dropped files", c->use));
    UserInput input = inputFor(Action::Drop, c);
    // Dropped files travel as an ordinary drop under a reserved id, with the paths in files and
    // the text left empty.
    input.dropId = kFileDrop;
    input.files = paths;
    return input;
  });
}

Result<void> Driver::pickMenu(std::string_view item) {
  const std::string wanted = itemText(item);
  // No name is given to act because menu captions need itemText on both sides to compare. The
  // enabled test is therefore repeated here, and the first item with the wanted text decides, even
  // if it is dimmed.
  return act({}, [&](const WindowSnapshot& window, const ControlSnapshot*) -> Result<UserInput> {
    if (window.kind != "menu") return fail("no popup menu is open (the top window is \"" + window.title + "\")");
    for (const ControlSnapshot& c : window.controls) {
      if (c.kind != ControlKind::Button || compareNoCase(itemText(c.text), wanted) != 0) continue;
      if (!c.enabled) return fail("the menu item \"" + wanted + "\" is dimmed");
      return inputFor(Action::Press, &c);
    }
    return fail("the menu has no item \"" + wanted + "\"");
  });
}

Result<void> Driver::answer(std::string_view button) {
  return act({}, [&](const WindowSnapshot& window, const ControlSnapshot*) -> Result<UserInput> {
    if (window.kind != "message") return fail("no message box is open (the top window is \"" + window.title + "\")");
    Result<const ControlSnapshot*> found = window.find(button);
    if (!found) return found.error();
    if ((*found)->kind != ControlKind::Button) return wrongKind(**found, "pressed");
    return inputFor(Action::Press, *found);
  });
}

Result<void> Driver::close() {
  return act({}, [](const WindowSnapshot&, const ControlSnapshot*) -> Result<UserInput> {
    return inputFor(Action::Close, nullptr);
  });
}

Result<void> Driver::resize(int width, int height) {
  return act({}, [width, height](const WindowSnapshot&, const ControlSnapshot*) -> Result<UserInput> {
    if (width <= 0 || height <= 0) return fail(fmt::format("a window cannot be {} by {}", width, height));
    UserInput input = inputFor(Action::Resize, nullptr);
    // A resize borrows the index and column fields: 640 by 480 is sent as index 640 and column
    // 480.
    input.index = width;
    input.column = height;
    return input;
  });
}

void Driver::showRuns(std::chrono::milliseconds every) {
  std::lock_guard lock(session_.core().mutex);
  session_.core().showRunsEvery = every;
}

void Driver::holdTimers() {
  std::lock_guard lock(session_.core().mutex);
  session_.core().timersHeld = true;
}

void Driver::releaseTimers() {
  detail::SessionCore& core = session_.core();
  std::lock_guard lock(core.mutex);
  core.timersHeld = false;
  // Ticks granted but not yet used are dropped, so they don't add to the timer's own firing once
  // it runs freely.
  core.ticks = 0;
  core.changed.notify_all();
}

Result<void> Driver::tick(int count) {
  detail::SessionCore& core = session_.core();
  std::unique_lock lock(core.mutex);
  // One tick is granted per round, and each round first waits for the session to settle. With a
  // count of 3, the second and third ticks check the timer afresh, so the call fails partway if an
  // earlier tick closed the window that had it. A count of 0 only waits.
  for (int i = 0; i < count; ++i) {
    if (Result<void> settled = settle(lock, kAnyScreen); !settled) return settled;
    if (!core.timersHeld) return fail("timers are not held: they fire by themselves");
    if (!core.idle() || core.waitingTimer == 0) return fail("the window that waits for input has no timer");
    ++core.ticks;
    core.changed.notify_all();
  }
  return settle(lock, kAnyScreen);
}

int Driver::beeps() {
  std::lock_guard lock(session_.core().mutex);
  return session_.core().beeps;
}

std::vector<std::string> Driver::helpTopics() {
  std::lock_guard lock(session_.core().mutex);
  return session_.core().helpTopics;
}

std::exception_ptr Driver::failure() {
  std::lock_guard lock(session_.core().mutex);
  return session_.core().failure;
}

Result<void> Driver::end() {
  // Ends the session before taking the lock, then reports a failure of the procedure even if no
  // earlier call did.
  session_.end();
  std::lock_guard lock(session_.core().mutex);
  if (session_.core().failure) return fail(session_.core().failureText);
  return {};
}

}  // namespace vlt::ui
