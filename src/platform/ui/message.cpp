/*
 * Shows a modal box as an ordinary window and runs that window's accept() loop until it ends. Both
 * Message() overloads reduce their buttons to pairs of label and answer, plus one answer for a
 * closed box, and leave the rest to showBox. An unattended session turns off before the window is
 * made and is answered from the same pairs.
 */
#include "platform/ui/message.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/text.h"
#include "platform/ui/bar_list.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/session.h"
#include "platform/ui/session_core.h"
#include "platform/ui/window.h"

namespace vlt::ui {

namespace {

constexpr std::string_view kProgramTitle = "Job Cost";

// A box always says whose it is: one its caller gave no caption takes the
// title of the window it is shown over, or the program's when none is open.
std::string titleFor(std::string_view caption, UserSession* session) {
  if (!caption.empty()) return std::string(caption);
  if (session) {
    detail::SessionCore& core = session->core();
    std::lock_guard lock(core.mutex);
    // Searches from the end of the stack and passes over windows without a title. The lock is held
    // until the returned string has been built.
    for (auto at = core.stack.rbegin(); at != core.stack.rend(); ++at)
      if (!(*at)->title().empty()) return (*at)->title();
  }
  return std::string(kProgramTitle);
}

// With nobody there the box is written to the session's log and answers its
// default button, or its first when it names none.
int answerUnattended(UserSession& session, std::string_view lines, std::string_view caption,
                     const std::vector<std::pair<std::string, int>>& buttons, int defaultAnswer) {
  // front() needs at least one button, which showBox checks before calling. A default of 0 matches
  // no button code or position, so the first button stays chosen.
  const std::pair<std::string, int>* chosen = &buttons.front();
  for (const auto& b : buttons)
    if (b.second == defaultAnswer) chosen = &b;
  session.log(std::string(caption) + ": " + std::string(lines) + " [" + withoutAccessMarks(chosen->first) + "]");
  return chosen->second;
}

// Each button with its answer; `closed` answers a closed box.
int showBox(std::string_view text, std::string_view caption, Icon icon,
            const std::vector<std::pair<std::string, int>>& buttons, int defaultAnswer, int closed) {
  std::string lines(text);
  // Done ahead of the unattended branch, so the log gets the same line breaks as the box.
  std::replace(lines.begin(), lines.end(), '|', '\n');
  UserSession* session = currentSession();
  if (session && session->unattended() && !buttons.empty())
    return answerUnattended(*session, lines, caption, buttons, defaultAnswer);
  // The title is worked out before the box is constructed, so the search cannot come upon the box
  // itself.
  Window box{titleFor(caption, session)};
  box.setKind("message");
  if (icon != Icon::None) box.image(std::string(iconName(icon)));
  box.string(std::move(lines)).setUse("?Text");
  // Buttons are told apart by pointer, so two with the same label still give their own answers.
  std::vector<std::pair<Button*, int>> pressed;
  for (const auto& [label, answer] : buttons) {
    Button& b = box.button(label);
    if (answer == defaultAnswer) {
      b.setDefault();
      box.select(b);
    }
    pressed.emplace_back(&b, answer);
  }
  // Holds the closed answer from the start, so a loop that ends without a press needs no case of
  // its own.
  int answer = closed;
  while (auto event = box.accept()) {
    if (event->is(EventKind::CloseWindow)) continue;  // answers `closed`
    if (!event->is(EventKind::Accepted)) continue;
    for (const auto& [b, value] : pressed) {
      if (event->control == b) {
        answer = value;
        // The loop is not left here; it ends when accept() returns nothing.
        box.close();
      }
    }
  }
  return answer;
}

}  // namespace

std::string_view iconName(Icon icon) {
  switch (icon) {
    case Icon::None: return "";
    case Icon::Exclamation: return "exclamation";
    case Icon::Question: return "question";
    case Icon::Information: return "information";
    case Icon::Hand: return "hand";
    case Icon::Warning: return "warning";
    case Icon::Tick: return "tick";
    case Icon::Cross: return "cross";
  }
  return "";
}

int Message(std::string_view text, std::string_view caption, Icon icon, int buttons, int defaultButton) {
  static const std::pair<int, const char*> kSet[] = {{button::OK, "OK"},         {button::Yes, "&Yes"},
                                                     {button::No, "&No"},        {button::Abort, "&Abort"},
                                                     {button::Retry, "&Retry"},  {button::Ignore, "&Ignore"},
                                                     {button::Cancel, "Cancel"}};
  std::vector<std::pair<std::string, int>> shown;
  // Each code is one bit, so a set is a sum: 6 shows "&Yes" and "&No".
  for (const auto& [code, label] : kSet)
    if (buttons & code) shown.emplace_back(label, code);
  if (shown.empty()) shown.emplace_back("OK", button::OK);
  // Yes with Cancel (66) answers 64 when closed, Yes with No (6) answers 0. A set with no known
  // bit was given OK above and so answers 1.
  int closed = 0;
  if (buttons & button::Cancel) closed = button::Cancel;
  else if (shown.size() == 1 && shown.front().second == button::OK) closed = button::OK;
  return showBox(text, caption, icon, shown, defaultButton, closed);
}

int Message(std::string_view text, std::string_view caption, Icon icon, std::string_view captionList, int defaultButton) {
  std::vector<std::pair<std::string, int>> shown;
  int closed = 0;
  for (std::string_view label : barItems(captionList)) {
    const int position = static_cast<int>(shown.size()) + 1;
    // The caption is compared without its access mark and in any case: closing "&Yes|&No|&Cancel"
    // answers 3, while a list with no such caption answers 0.
    if (compareNoCase(withoutAccessMarks(label), "Cancel") == 0) closed = position;
    shown.emplace_back(label, position);
  }
  return showBox(text, caption, icon, shown, defaultButton, closed);
}

void beep() {
  // Without a current session this does nothing.
  if (UserSession* session = currentSession()) session->beep();
}

}  // namespace vlt::ui
