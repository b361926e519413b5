/*
 * Runs a window as an event loop over a queue held in the session's core. accept() takes the next
 * item queued for this window, turns raw input into an event through apply(), and returns it;
 * input that yields no event keeps the loop going. With nothing to deliver, it publishes snapshots
 * of the open windows and waits on the core's condition variable. The queue, window stack and
 * published screen are guarded by core.mutex. Closing takes two calls: one returns CloseWindow,
 * the next closes the window unless stayOpen_ was set.
 */
#include "platform/ui/window.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>

#include "platform/runtime/text.h"
#include "platform/ui/auto_entry.h"
#include "platform/ui/calculator.h"
#include "platform/ui/list.h"
#include "platform/ui/session.h"
#include "platform/ui/session_core.h"
#include "platform/ui/spell.h"
#include "platform/ui/text_case.h"

namespace vlt::ui {

namespace {

// The variable behind a field the history keeps: an entry's, a check box's,
// an option group's or a drop list's; none for other controls.
const Binding* historyValue(const Control* field) {
  // A masked entry yields no variable, so its text is neither saved to the history nor overwritten
  // from it.
  if (const auto* entry = dynamic_cast<const Entry*>(field)) return entry->masked() ? nullptr : &entry->value();
  if (const auto* check = dynamic_cast<const Check*>(field)) return &check->value();
  if (const auto* group = dynamic_cast<const OptionGroup*>(field)) return &group->value();
  if (const auto* drop = dynamic_cast<const DropList*>(field)) return &drop->value();
  return nullptr;
}

// Derives a control's name from its caption, keeping only ASCII letters and digits: "Save As..."
// gives ?SaveAs, and a prompt "Name:" gives ?Name:Prompt. The result need not be unique;
// uniqueUse() and claimUse() add the numbers.
std::string useFromCaption(const Control& control) {
  std::string base = "?";
  for (char c : withoutAccessMarks(control.text())) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) base += c;
  }
  // No usable character in the caption: the kind names the control instead, with its first letter
  // raised. The arithmetic needs a kind name that is not empty and starts with a lower-case ASCII
  // letter.
  if (base.size() == 1) {
    const std::string_view kind = kindName(control.kind());
    base += static_cast<char>(kind[0] - 'a' + 'A');
    base += kind.substr(1);
  } else if (control.kind() == ControlKind::Prompt) {
    base += ":Prompt";
  }
  return base;
}

// Actions left out here, such as Scroll and Drop, reach their control while the focus stays where
// it was. Focus itself is left out because apply() handles it before asking.
bool movesFocus(UserInput::Action action) {
  switch (action) {
    case UserInput::Action::Type:
    case UserInput::Action::Complete:
    case UserInput::Action::Press:
    case UserInput::Action::Key:
    case UserInput::Action::Pick:
    case UserInput::Action::Activate:
    case UserInput::Action::Click:
    case UserInput::Action::Check: return true;
    default: return false;
  }
}

// Publishes the screen: every open window as it stands, `shown` the one a
// person works. The snapshots are made without the lock (rows may come from a
// view), on the session's thread, which alone changes the windows.
void publish(detail::SessionCore& core, std::unique_lock<std::mutex>& lock, Window* shown, bool running) {
  // The caller holds the lock on entry and holds it again on return, but not in between. Other
  // threads can queue items meanwhile, so whatever the caller checked before must be checked again
  // before it waits.
  lock.unlock();
  std::vector<WindowSnapshot> screen;
  // Stays -1 when `shown` is not on the stack; otherwise it is the zero-based position in the
  // screen being built.
  int active = -1;
  for (Window* window : core.stack) {
    if (window == shown) active = static_cast<int>(screen.size());
    screen.push_back(window->snapshot());
  }
  lock.lock();
  core.screen = std::move(screen);
  core.active = active;
  ++core.published;
  core.running = running ? shown : nullptr;
  if (running) core.runShownAt = std::chrono::steady_clock::now();
  core.changed.notify_all();
}

}  // namespace

namespace {
// Atomic because windows may be constructed on several threads. Serials start at 1 and tell two
// windows apart even when one reuses the other's address.
std::atomic<std::uint64_t> windowsMade{0};
}  // namespace

Window::Window(std::string title)
    : ControlHost(*this, nullptr), session_(thisSession()), title_(std::move(title)), serial_(++windowsMade) {}

Window::~Window() { finishClose(); }

Window& Window::setTitle(std::string title) {
  title_ = std::move(title);
  return *this;
}

Window& Window::setProcedure(std::string name) {
  procedure_ = std::move(name);
  return *this;
}

Window& Window::setIcon(std::string icon) {
  icon_ = std::move(icon);
  return *this;
}

Window& Window::setModal(bool modal) {
  modal_ = modal;
  return *this;
}

Window& Window::setFont(std::optional<Font> font) {
  font_ = std::move(font);
  return *this;
}

Window& Window::setSize(int width, int height) {
  // Zero or a negative number leaves that dimension alone: setSize(0, 200) changes only the
  // height.
  if (width > 0) width_ = width;
  if (height > 0) height_ = height;
  return *this;
}

// A negative interval counts as 0, which switches the timer off. If this window is the one
// published as running, that mark is withdrawn at once rather than at the next publish.
Window& Window::setTimer(int hundredths) {
  timer_ = hundredths < 0 ? 0 : hundredths;
  if (timer_ == 0 && opened_ && !closed_) {
    // A run that has stopped takes no input until its window waits for some.
    detail::SessionCore& core = session_.core();
    std::lock_guard lock(core.mutex);
    if (core.running == this) {
      core.running = nullptr;
      core.active = -1;
      ++core.published;
      core.changed.notify_all();
    }
  }
  return *this;
}

Window& Window::alert(Key key) {
  alerts_.push_back(std::move(key));
  return *this;
}

Window& Window::setKind(std::string kind) {
  kind_ = std::move(kind);
  return *this;
}

// The leading question mark is optional and case is ignored, so "ok", "?ok" and "?OK" find the
// same control. Returns null when no name matches.
Control* Window::find(std::string_view use) const {
  const std::string name = (!use.empty() && use[0] == '?') ? std::string(use) : "?" + std::string(use);
  for (const auto& control : controls_)
    if (compareNoCase(control->use(), name) == 0) return control.get();
  return nullptr;
}

std::vector<Control*> Window::controls() const {
  std::vector<Control*> out;
  for (const auto& control : controls_) out.push_back(control.get());
  return out;
}

// Ids are positions counted from 1, as adopt() hands them out, so controls_ must never be
// reordered or have a control removed from the middle. An id of 0 or past the end gives null.
Control* Window::byId(int id) const {
  if (id < 1 || id > static_cast<int>(controls_.size())) return nullptr;
  return controls_[static_cast<std::size_t>(id - 1)].get();
}

bool Window::useTaken(std::string_view use, const Control* except) const {
  for (const auto& control : controls_)
    if (control.get() != except && compareNoCase(control->use(), use) == 0) return true;
  return false;
}

// The first holder keeps the plain name and later ones are numbered from 2: ?Ok, ?Ok:2, ?Ok:3.
std::string Window::uniqueUse(std::string base) const {
  if (!useTaken(base, nullptr)) return base;
  for (int n = 2;; ++n) {
    std::string candidate = base + ":" + std::to_string(n);
    if (!useTaken(candidate, nullptr)) return candidate;
  }
}

// Frees `use` for a control that asks for it by name. A holder whose own name was given explicitly
// makes this throw; one with a derived name is renamed instead. The claimant's own name is not set
// here.
void Window::claimUse(std::string_view use, const Control& claimant) {
  for (const auto& control : controls_) {
    if (control.get() == &claimant || compareNoCase(control->use(), use) != 0) continue;
    if (control->useGiven_) throw std::invalid_argument("the window already has a control " + std::string(use));
    const std::string base = useFromCaption(*control);
    std::string moved = base;
    // The new name must differ from the claimed one as well as from the other controls' names,
    // because the claimant may not carry it yet. If ?Save is claimed from a control captioned
    // "Save", the first candidate fails and the holder becomes ?Save:2.
    for (int n = 2; compareNoCase(moved, use) == 0 || useTaken(moved, control.get()); ++n)
      moved = base + ":" + std::to_string(n);
    control->use_ = std::move(moved);
  }
}

Control& Window::adopt(std::unique_ptr<Control> control) {
  // The id must be taken before the push, while the size is still the count of earlier controls.
  // The name is also made unique before the control joins the list, so it is not compared with
  // itself.
  control->id_ = static_cast<int>(controls_.size()) + 1;
  control->use_ = uniqueUse(useFromCaption(*control));
  controls_.push_back(std::move(control));
  return *controls_.back();
}

// Picks in the order the controls were added. If none can take the focus, focus_ stays as it was,
// so code that uses it has to allow for null.
void Window::focusFirst() {
  for (const auto& control : controls_) {
    if (control->focusable() && control->visible() && control->enabled()) {
      focus_ = control.get();
      return;
    }
  }
}

// Runs once; accept() calls it each time and later calls return at once. A focus chosen before
// opening is kept.
void Window::open() {
  if (opened_) return;
  opened_ = true;
  if (conventions_.userFont && session_.userFont()) font_ = session_.userFont();
  if (!focus_) focusFirst();
  detail::SessionCore& core = session_.core();
  std::lock_guard lock(core.mutex);
  core.stack.push_back(this);
  // OpenWindow comes first, before anything the set-up posted.
  core.items.push_front({this, Event{EventKind::OpenWindow}});
  core.changed.notify_all();
}

// Safe to repeat, since closed_ lets only the first call through; both accept() and the destructor
// rely on that. A window that was never opened is not on the stack, so it leaves the core alone.
void Window::finishClose() {
  if (closed_) return;
  closed_ = true;
  if (!opened_) return;
  detail::SessionCore& core = session_.core();
  std::lock_guard lock(core.mutex);
  std::erase(core.stack, this);
  // Queued items hold a raw pointer to their window. Those aimed at this one must go before it is
  // destroyed, or they would be left dangling.
  std::erase_if(core.items, [this](const detail::QueuedItem& item) { return item.target == this; });
  if (core.running == this) {
    // A run that has ended is not shown as if it still worked.
    core.running = nullptr;
    // core.active indexes the last published screen, not the stack, so it is checked against that
    // screen's size before the entry is dropped.
    if (core.active >= 0 && static_cast<std::size_t>(core.active) < core.screen.size())
      core.screen.erase(core.screen.begin() + core.active);
    core.active = -1;
    ++core.published;
  }
  core.changed.notify_all();
}

void Window::post(EventKind kind, Control* control) { post(Event{kind, control}); }

void Window::post(Event event) {
  detail::SessionCore& core = session_.core();
  std::lock_guard lock(core.mutex);
  core.items.push_back({this, std::move(event)});
  core.changed.notify_all();
}

// Puts input ahead of everything else queued, so an action split into several events is not
// interleaved with later input. No notify is needed when accept() is the one handling input,
// because its next pass searches the queue before waiting.
void Window::pushFront(UserInput input) {
  detail::SessionCore& core = session_.core();
  std::lock_guard lock(core.mutex);
  core.items.push_front({this, std::move(input)});
}

// Takes the control as given, without checking that it is visible, enabled or focusable. The
// counter rises even when the control already had the focus, so a repeated selection still shows
// in the snapshot.
void Window::select(Control& control) {
  focus_ = &control;
  ++selections_;
  post(EventKind::Selected, &control);
}

void Window::pressKey(Key key) {
  UserInput input;
  input.action = UserInput::Action::Key;
  input.key = std::move(key);
  detail::SessionCore& core = session_.core();
  std::lock_guard lock(core.mutex);
  core.items.push_back({this, std::move(input)});
}

// Returns the next event, or nothing once the window has closed, which is how a caller's loop
// ends. The first call also opens the window.
std::optional<Event> Window::accept() {
  if (closed_) return std::nullopt;
  open();
  // The previous call returned CloseWindow, and the caller has had its chance to react. stayOpen_
  // cancels the close once and is then cleared; it has no effect when the session is ending,
  // because endNoticed_ overrides it.
  if (closeDelivered_) {
    closeDelivered_ = false;
    if (!stayOpen_ || endNoticed_) {
      finishClose();
      return std::nullopt;
    }
    stayOpen_ = false;
  }
  detail::SessionCore& core = session_.core();
  for (;;) {
    std::optional<detail::QueuedItem> item;
    bool timerFired = false;
    bool ending = false;
    {
      std::unique_lock lock(core.mutex);
      // Reset for each new wait, so input that gave no event but changed the window, such as a
      // recalled field value, is still published before the thread sleeps.
      bool published = false;
      for (;;) {
        // The order of these checks matters. An ending session wins over queued items, queued
        // items win over the timer, and an unattended window closes only after its queue is empty
        // and no timer is due.
        if (core.ending) {
          ending = true;
          break;
        }
        auto mine = std::find_if(core.items.begin(), core.items.end(),
                                 [this](const detail::QueuedItem& queued) { return queued.target == this; });
        if (mine != core.items.end()) {
          item = std::move(*mine);
          core.items.erase(mine);
          // What a person did to a run shows at its next tick.
          if (core.running == this) core.runShownAt = {};
          break;
        }
        if (core.timerDue(timer_)) {
          // While timers are held, each Timer event uses up one of the ticks granted, so the
          // window cannot run on past them.
          if (core.timersHeld) --core.ticks;
          if (core.runShowDue(this, std::chrono::steady_clock::now())) publish(core, lock, this, true);
          timerFired = true;
          break;
        }
        if (session_.unattended()) {
          // Nobody will answer: close as the person would.
          ending = true;
          break;
        }
        // publish() lets go of the lock, so the checks start over instead of going straight to the
        // wait; otherwise an item queued during the publish could be missed and its notification
        // lost.
        if (!published) {
          publish(core, lock, this, false);
          published = true;
          continue;
        }
        // Tells other threads which window waits and with what timer; the notify lets them see it.
        // The wait may wake for another window or for nothing, and the loop then simply checks
        // again.
        core.waiting = this;
        core.waitingTimer = timer_;
        core.changed.notify_all();
        core.changed.wait(lock);
        core.waiting = nullptr;
      }
    }
    if (ending) {
      // The session ends (or nobody is there): one CloseWindow, then the window closes.
      if (endNoticed_) {
        finishClose();
        return std::nullopt;
      }
      endNoticed_ = true;
      closeDelivered_ = true;
      return Event{EventKind::CloseWindow};
    }
    std::optional<Event> event;
    // A timer tick and a posted event go out as they are; only user input passes through apply(),
    // which may swallow it.
    if (timerFired) event = Event{EventKind::Timer};
    else if (auto* posted = std::get_if<Event>(&item->what)) event = std::move(*posted);
    else event = apply(std::get<UserInput>(std::move(item->what)));
    if (!event) continue;
    remember(*event);
    // Remembers a drop list only when its Accepted is the event returned just now. Any other event
    // clears it, so pressKeyIn() sees whether Enter directly follows a change to the list.
    acceptedDrop_ = event->is(EventKind::Accepted) && dynamic_cast<DropList*>(event->control) ? event->control : nullptr;
    if (event->kind == EventKind::CloseWindow) closeDelivered_ = true;
    return event;
  }
}

// Turns one user input into at most one event, changing the control on the way. An empty result
// means the input was refused or fully dealt with here. A control id of 0 means the focused
// control.
std::optional<Event> Window::apply(UserInput input) {
  heldBy_ = nullptr;
  Control* target = input.control ? byId(input.control) : focus_;
  // The driver checked the control on the snapshot; the live control decides.
  if (input.control && (!target || !target->visible() || !target->enabled())) return std::nullopt;
  if (input.action == UserInput::Action::Close) return Event{EventKind::CloseWindow};
  if (input.action == UserInput::Action::Resize) {
    // For a resize, index carries the width and column the height; both must be positive.
    if (input.index <= 0 || input.column <= 0) return std::nullopt;
    setSize(input.index, input.column);
    return Event{EventKind::Sized};
  }
  if (!target && input.action != UserInput::Action::Key) return std::nullopt;
  if (input.action == UserInput::Action::Focus) {
    if (target == focus_ || !target->focusable()) return std::nullopt;
    focus_ = target;
    return Event{EventKind::Selected, target};
  }
  if (target && target->focusable() && target != focus_ && !input.focusDone && movesFocus(input.action)) {
    // The control gets the focus (and its Selected event) before the action.
    focus_ = target;
    // The marked input goes back to the front of the queue and is applied on the next pass, after
    // the caller has handled Selected. Without the mark, a caller that moves the focus away in
    // response would get Selected again and again. If the caller disabled or hid the control
    // meanwhile, the check at the top drops the input.
    input.focusDone = true;
    pushFront(std::move(input));
    return Event{EventKind::Selected, target};
  }
  switch (input.action) {
    case UserInput::Action::Type:
    case UserInput::Action::Complete: {
      if (target->kind() == ControlKind::List && input.action == UserInput::Action::Type) return typeOnList(std::move(input));
      std::string text = input.text;
      // Complete replaces the typed text with the first entry offered for this field, if there is
      // one; Type keeps the text as entered.
      if (input.action == UserInput::Action::Complete && !conventions_.autoEntrySection.empty()) {
        std::vector<std::string> offered = autoEntryStore(session_).complete(conventions_.autoEntrySection, target->use(), text);
        if (!offered.empty()) text = offered.front();
      }
      if (!target->type(text)) return std::nullopt;
      return Event{EventKind::Accepted, target};
    }
    case UserInput::Action::Press: return press(*target);
    case UserInput::Action::Key: return pressKeyIn(input.key);
    case UserInput::Action::Pick: {
      if (auto* list = dynamic_cast<List*>(target)) {
        if (input.index < 1 || static_cast<std::size_t>(input.index) > list->count()) return std::nullopt;
        list->select(static_cast<std::size_t>(input.index));
        return Event{EventKind::NewSelection, target};
      }
      if (auto* sheet = dynamic_cast<Sheet*>(target)) {
        if (input.index < 1 || input.index > static_cast<int>(sheet->tabs().size())) return std::nullopt;
        // Choosing by number goes through press(), so the current tab and the tabs of a wizard are
        // refused here as well.
        return press(*sheet->tabs()[static_cast<std::size_t>(input.index - 1)]);
      }
      if (auto* drop = dynamic_cast<DropList*>(target)) {
        if (drop->readOnly() || !drop->choose(input.index)) return std::nullopt;
        return Event{EventKind::Accepted, target};
      }
      return std::nullopt;
    }
    case UserInput::Action::Activate: {
      auto* list = dynamic_cast<List*>(target);
      if (!list || input.index < 1 || static_cast<std::size_t>(input.index) > list->count()) return std::nullopt;
      list->select(static_cast<std::size_t>(input.index));
      Event event{EventKind::Accepted, target};
      // The key marks this Accepted as coming from a double click on a row.
      event.key = keys::MouseLeft2;
      return event;
    }
    case UserInput::Action::Scroll: {
      if (target->kind() != ControlKind::List || input.index == 0) return std::nullopt;
      Event event{EventKind::Scrolled, target};
      event.rows = input.index;
      return event;
    }
    case UserInput::Action::Click: {
      Event event{EventKind::MouseDown, target};
      event.key = input.key.empty() ? keys::MouseLeft : input.key;
      event.row = input.index;
      event.column = input.column;
      return event;
    }
    case UserInput::Action::Check: {
      auto* check = dynamic_cast<Check*>(target);
      // set() comes last because it changes the value. Asking for the state the box already has
      // gives no event.
      if (!check || check->readOnly() || check->checked() == input.on || !check->set(input.on)) return std::nullopt;
      return Event{EventKind::Accepted, target};
    }
    case UserInput::Action::Drop: {
      if (!target->acceptsDrop(input.dropId)) return std::nullopt;
      Event event{EventKind::Drop, target};
      event.dropId = input.dropId;
      event.dropText = input.text;
      event.dropFiles = input.files;
      return event;
    }
    default: return std::nullopt;
  }
}

// Each character reaches the list as an alerted key carrying it, one event
// at a time, as if typed one after another.
std::optional<Event> Window::typeOnList(UserInput input) {
  if (input.text.empty()) return std::nullopt;
  // Cuts off one whole character, which may take several bytes. For "ab" this call reports "a" and
  // puts "b" back at the front, to become the next event.
  const std::size_t first = characterBytes(input.text, 1);
  Event event{EventKind::AlertKey, byId(input.control)};
  if (!event.control) event.control = focus_;
  event.text = input.text.substr(0, first);
  event.key = event.text == " " ? keys::Space : Key(event.text);
  if (first < input.text.size()) {
    input.text.erase(0, first);
    pushFront(std::move(input));
  }
  return event;
}

// Acts on a control as a click would. The event may name another control than the one pressed: a
// radio reports its option group and a tab its sheet, since those hold the value. Read-only
// controls, the current tab and wizard tabs give no event.
std::optional<Event> Window::press(Control& control) {
  switch (control.kind()) {
    case ControlKind::Button:
    case ControlKind::Region: return Event{EventKind::Accepted, &control};
    case ControlKind::Check: {
      auto& check = static_cast<Check&>(control);
      if (check.readOnly() || !check.set(!check.checked())) return std::nullopt;
      return Event{EventKind::Accepted, &control};
    }
    case ControlKind::Radio: {
      auto* option = dynamic_cast<OptionGroup*>(control.parent());
      if (!option || option->readOnly() || control.readOnly() || !option->choose(static_cast<Radio&>(control)))
        return std::nullopt;
      return Event{EventKind::Accepted, option};
    }
    case ControlKind::Tab: {
      auto& tab = static_cast<Tab&>(control);
      if (tab.current() || tab.sheet().wizard()) return std::nullopt;
      tab.sheet().choose(tab);
      return Event{EventKind::NewSelection, &tab.sheet()};
    }
    default: return std::nullopt;
  }
}

namespace {

// The choice a key moves a drop list to, as a desktop's closed drop list
// takes the arrows and the page keys; 0 for a key that moves nothing there.
int movedChoice(const DropList& drop, const Key& key) {
  const int count = static_cast<int>(drop.choices().size());
  const int now = drop.selection();
  constexpr int kPage = 8;
  int wanted = 0;
  // With 10 choices and the fifth selected, PgDn asks for 13 and is clamped to 10, while PgUp asks
  // for -3 and gets 1. A selection of 0 means none yet, and both Up and Down then go to the first
  // choice.
  if (key == keys::Down) wanted = now + 1;
  else if (key == keys::Up) wanted = now > 0 ? now - 1 : 1;
  else if (key == keys::PgDn) wanted = now + kPage;
  else if (key == keys::PgUp) wanted = now > 0 ? now - kPage : 1;
  else if (key == keys::Home) wanted = 1;
  else if (key == keys::End) wanted = count;
  else return 0;
  return count == 0 ? 0 : std::clamp(wanted, 1, count);
}

}  // namespace

// Offers the key to one taker after another and stops at the first: the window's conventions, the
// focused control's alerts, a focused drop list, the window's alerts, button shortcuts, then Esc
// and Enter. Changing the order changes who gets a key that several of them want.
std::optional<Event> Window::pressKeyIn(const Key& key) {
  if (handledByConvention(key)) return std::nullopt;
  if (focus_ && focus_->alerted(key)) {
    Event event{EventKind::AlertKey, focus_};
    event.key = key;
    return event;
  }
  auto* drop = dynamic_cast<DropList*>(focus_);
  if (drop && !drop->readOnly()) {
    if (const int wanted = movedChoice(*drop, key); wanted != 0) {
      // A movement key that cannot move further, such as Down on the last choice, is used up here
      // and does not reach the window's alerts or buttons.
      if (wanted == drop->selection() || !drop->choose(wanted)) return std::nullopt;
      return Event{EventKind::Accepted, drop};
    }
    if (key == keys::Enter && !enterAfterDrop_ && acceptedDrop_ == drop) {
      // Enter after a value typed or picked takes it (the event says it came
      // by Enter), then does what Enter does anywhere else.
      enterAfterDrop_ = true;
      UserInput again;
      again.action = UserInput::Action::Key;
      again.key = keys::Enter;
      again.focusDone = true;
      pushFront(std::move(again));
      Event event{EventKind::Accepted, drop};
      event.key = keys::Enter;
      return event;
    }
  }
  // Cleared when the second Enter comes through, so the next value accepted in a drop list gets
  // the same two-step treatment.
  enterAfterDrop_ = false;
  if (std::find(alerts_.begin(), alerts_.end(), key) != alerts_.end()) {
    Event event{EventKind::AlertKey, focus_};
    event.key = key;
    return event;
  }
  // Buttons are tried in the order they were added. A hidden or disabled one is passed over, so a
  // later button with the same key can still answer.
  for (const auto& control : controls_) {
    auto* button = dynamic_cast<Button*>(control.get());
    if (button && button->pressedBy(key) && button->visible() && button->enabled())
      return Event{EventKind::Accepted, button};
  }
  if (key == keys::Esc) return Event{EventKind::CloseWindow};
  if (key == keys::Enter) {
    // A focused button takes Enter ahead of the default button.
    if (focus_ && focus_->kind() == ControlKind::Button) return Event{EventKind::Accepted, focus_};
    for (const auto& control : controls_) {
      auto* button = dynamic_cast<Button*>(control.get());
      if (button && button->isDefault() && button->visible() && button->enabled())
        return Event{EventKind::Accepted, button};
    }
  }
  return std::nullopt;
}

// Returns true when the key is used up, even if nothing changed; pressKeyIn() then gives no event.
// Where a convention alters a field, the caller learns of it from a posted event.
bool Window::handledByConvention(const Key& key) {
  const Conventions& c = conventions_;
  if (c.help && key == keys::F1) {
    const bool own = focus_ && !focus_->helpTopic().empty();
    // The focused control's own topic wins; the window's topic is used when it has none.
    session_.showHelp(own ? focus_->helpTopic() : c.helpTopic);
    return true;
  }
  if (c.spell && key == keys::F7) {
    checkSpelling(*this, focus_);
    return true;
  }
  if (c.calculator && key == *c.calculator) {
    runCalculator(*this, focus_);
    return true;
  }
  // In an option group the focus is on one of its radios; the group is the field.
  Control* field = focus_ && focus_->kind() == ControlKind::Radio ? focus_->parent() : focus_;
  if (!c.historyForm.empty() && key == c.historyKey && field &&
      std::find(c.historyFields.begin(), c.historyFields.end(), field) != c.historyFields.end()) {
    const Binding* value = historyValue(field);
    std::optional<std::string> last = session_.fieldHistory().recall(c.historyForm, field->use());
    // Accepted is queued only if the recalled text was really stored in the variable. A read-only
    // field or an empty history leaves the value alone, yet the key still counts as handled.
    if (value && last && !field->readOnly() && value->setText(*last)) post(EventKind::Accepted, field);
    return true;
  }
  if (!c.caseFields.empty() && key == c.caseTrigger) {
    for (const CaseField& field : c.caseFields) {
      if (field.field != focus_) continue;
      showTextCaseMenu(field);
      // Fields that share a key share one setting, so the case just chosen is copied to all of
      // them. When the focus is on none of the listed fields, the key stays free for other uses.
      for (const CaseField& other : c.caseFields)
        if (other.key == field.key) setTextCase(*other.field, textCaseOf(*field.field));
      return true;
    }
  }
  return false;
}

// Stores the fields' texts only when the chosen accept button is pressed, so abandoned entries are
// not kept. They are filed by section and control name, the same pair apply() looks up for
// Complete; renaming a control therefore cuts it off from what was stored.
void Window::remember(const Event& event) {
  const Conventions& c = conventions_;
  if (event.kind != EventKind::Accepted || !c.autoEntryAccept || event.control != c.autoEntryAccept) return;
  AutoEntryStore& store = autoEntryStore(session_);
  for (Control* field : c.autoEntryFields) {
    if (std::optional<std::string> text = field->editableText(); text && !text->empty())
      store.remember(c.autoEntrySection, field->use(), *text);
  }
}

// Enters text from code as if a person had typed it. Accepted goes to the back of the queue and is
// seen at a later accept(); text the control refuses queues nothing, and the failure is returned.
Result<void> Window::enter(Control& control, std::string_view text) {
  Result<void> typed = control.type(text);
  if (typed) post(EventKind::Accepted, &control);
  return typed;
}

Window& Window::help(std::string topic) {
  conventions_.help = true;
  conventions_.helpTopic = std::move(topic);
  return *this;
}

Window& Window::spellCheck() {
  conventions_.spell = true;
  return *this;
}

Window& Window::calculator(Key key) {
  conventions_.calculator = std::move(key);
  return *this;
}

Window& Window::useUserFont() {
  conventions_.userFont = true;
  // Before opening only the flag is set, and open() picks up the font; on an open window the font
  // changes at once.
  if (opened_ && session_.userFont()) font_ = session_.userFont();
  return *this;
}

Window& Window::autoEntry(std::string section, std::vector<Control*> fields, Control* acceptButton) {
  conventions_.autoEntrySection = std::move(section);
  conventions_.autoEntryFields = std::move(fields);
  conventions_.autoEntryAccept = acceptButton;
  return *this;
}

Window& Window::textCaseMenu(std::vector<CaseField> fields, Key trigger) {
  TextCaseStore& store = textCaseStore(session_);
  for (const CaseField& field : fields) {
    // Cases stored earlier are applied right away, before the list is moved into the conventions.
    if (std::optional<TextCase> stored = store.stored(field.key)) setTextCase(*field.field, *stored);
  }
  conventions_.caseFields = std::move(fields);
  conventions_.caseTrigger = std::move(trigger);
  return *this;
}

Window& Window::fieldHistory(std::string form, std::vector<Control*> fields, Key key) {
  conventions_.historyForm = std::move(form);
  conventions_.historyFields = std::move(fields);
  conventions_.historyKey = std::move(key);
  return *this;
}

// Must be called by the program; accept() does not do it. Values are filed by form and control
// name, as the history key looks them up, and fields without a history value are skipped.
void Window::saveFieldHistory() {
  for (Control* field : conventions_.historyFields) {
    if (const Binding* value = historyValue(field))
      session_.fieldHistory().remember(conventions_.historyForm, field->use(), value->text());
  }
}

// Copies the window's state so that other threads can read it without touching the live controls.
// It must run on the session's thread.
WindowSnapshot Window::snapshot() const {
  WindowSnapshot out;
  out.kind = kind_;
  out.title = title_;
  out.procedure = procedure_;
  out.icon = icon_;
  out.modal = modal_;
  out.font = font_;
  out.help = conventions_.helpTopic;
  out.timer = timer_;
  out.width = width_;
  out.height = height_;
  // Control ids start at 1, so 0 stands for no focused control, and likewise for heldBy.
  out.focus = focus_ ? focus_->id() : 0;
  out.selections = selections_;
  out.heldBy = heldBy_ ? heldBy_->id() : 0;
  out.serial = serial_;
  for (const auto& control : controls_) {
    ControlSnapshot shown;
    control->describe(shown);
    out.controls.push_back(std::move(shown));
  }
  return out;
}

}  // namespace vlt::ui
