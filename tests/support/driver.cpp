/*
 * Drives windows for tests and records the warnings they raise. The window steps pass their driver
 * results through must(), so a failed action throws and ends the step, while wrong titles or
 * visibility are only reported and the step goes on. WarningRecorder installs a process-side
 * handler whose state is shared with the test through one mutex.
 */
#include "support/driver.h"

#include <optional>

#include <gtest/gtest.h>

#include "platform/runtime/error.h"
#include "platform/ui/message.h"
#include "platform/ui/warnings.h"

namespace vlt::testing {

namespace {

// The default button of each standard warning that asks something.
int defaultAnswer(int number) {
  // Used when the test chose no button for a number; numbers not listed here get OK.
  switch (number) {
    case 2:
    case 29:
    case 37: return ui::button::Yes;
    case 23:
    case 33: return ui::button::No;
    case 16:
    case 18:
    case 25:
    case 27:
    case 32: return ui::button::Cancel;
    default: return ui::button::OK;
  }
}

}  // namespace

void must(const Result<void>& done) {
  if (!done) throw DriverFailure("driver: " + done.error().message);
}

std::vector<std::string> columnTexts(const ui::ControlSnapshot& list, std::size_t column) {
  std::vector<std::string> texts;
  // A missing cell gives an empty text, so the result keeps one entry per row and its indexes
  // match the list's.
  for (const auto& row : list.rows) texts.push_back(column >= 1 && column <= row.size() ? row[column - 1].text : "");
  return texts;
}

void closeWindow(ui::Driver& person) {
  must(person.press("Close"));
  must(person.wait());
}

void cancelForm(ui::Driver& person) {
  must(person.press("?Cancel"));
  // The question does not always come, and no window may be left on top, so both are checked
  // before answering.
  if (person.top() && person.top()->kind == "message") must(person.answer("Yes"));
  must(person.wait());
}

std::vector<std::string> listTitles(ui::Driver& person) { return columnTexts(must(person.control("?Browse:1")), 1); }

std::string messageIcon(ui::Driver& person) {
  // The snapshot is held by value, so its controls stay valid throughout the loop.
  const std::optional<ui::WindowSnapshot> top = person.top();
  if (!top || top->kind != "message") return {};
  for (const ui::ControlSnapshot& control : top->controls)
    if (control.kind == ui::ControlKind::Image) return control.icon;
  return {};
}

void addFavouriteTwice(ui::Driver& person, std::string_view who) {
  must(person.press("?Favorite"));
  EXPECT_EQ(person.top()->title, "Report Added") << who;
  // The message has to be answered before Favorite can be pressed again.
  must(person.answer("OK"));
  must(person.press("?Favorite"));
  EXPECT_EQ(person.top()->title, "Report Already Added") << who;
  must(person.answer("OK"));
}

void expectVisibility(ui::Driver& person, std::initializer_list<const char*> hidden,
                      std::initializer_list<const char*> shown) {
  // A control that cannot be found throws through must(); only a wrong visibility is a plain
  // expectation.
  for (const char* control : hidden) EXPECT_FALSE(must(person.control(control)).visible) << control;
  for (const char* control : shown) EXPECT_TRUE(must(person.control(control)).visible) << control;
}

void addFavouriteTwiceAs(const std::vector<std::string>& users,
                         const std::function<ui::Driver&(const std::string& user)>& open) {
  for (const std::string& user : users) {
    ui::Driver& person = open(user);
    addFavouriteTwice(person, user);
    closeWindow(person);
  }
}

WarningRecorder::WarningRecorder() {
  // The handler captures this, so the recorder must stay at its address and outlive the handler.
  ui::setWarningHandler([this](int number, std::string_view text1, std::string_view text2) {
    std::lock_guard lock(mutex_);
    raised_.push_back(Raised{number, std::string(text1), std::string(text2), vlt::errorCode()});
    auto chosen = answers_.find(number);
    if (chosen == answers_.end() || chosen->second.empty()) return defaultAnswer(number);
    const int button = chosen->second.front();
    // The last button is never removed: answers {Yes, No} give Yes, No, No and so on.
    if (chosen->second.size() > 1) chosen->second.erase(chosen->second.begin());
    return button;
  });
}

// Removes the handler before the members it uses are destroyed.
WarningRecorder::~WarningRecorder() { ui::setWarningHandler(nullptr); }

void WarningRecorder::answer(int number, std::vector<int> buttons) {
  std::lock_guard lock(mutex_);
  // Replaces any buttons still unused for this number; an empty list brings back the default
  // answer.
  answers_[number] = std::move(buttons);
}

std::vector<WarningRecorder::Raised> WarningRecorder::raised() const {
  std::lock_guard lock(mutex_);
  return raised_;
}

std::vector<int> WarningRecorder::numbers() const {
  std::lock_guard lock(mutex_);
  std::vector<int> out;
  for (const Raised& r : raised_) out.push_back(r.number);
  return out;
}

void WarningRecorder::clear() {
  std::lock_guard lock(mutex_);
  // Only the recorded warnings are forgotten; the chosen answers stay in force.
  raised_.clear();
}

}  // namespace vlt::testing
