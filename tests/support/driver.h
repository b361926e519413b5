// Test helpers over the window driver.
//
// must() passes a driver result through and fails the running test with the
// driver's message when the action failed (by throwing, so the test stops
// there instead of driving a window that is not there).
//
// closeWindow, listTitles, expectVisibility and addFavouriteTwice(As) are the steps every list
// window of saved definitions shares; cancelForm ends their forms.
//
// WarningRecorder stands in for the library frame's standard warnings while
// it lives: it records each warning the list and form bases raise (number,
// caller texts, and the thread's last error code at that moment) and answers
// with the buttons the test chose for that number (one after another, the
// last one again once they are used up), else the warning's own default
// button.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/result.h"
#include "platform/ui/driver.h"
#include "platform/ui/snapshot.h"

namespace vlt::testing {

class DriverFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void must(const Result<void>& done);

template <class T>
T must(Result<T> done) {
  if (!done) throw DriverFailure("driver: " + done.error().message);
  return std::move(done).value();
}

// The texts of one column (1-based) of a list, top to bottom.
std::vector<std::string> columnTexts(const ui::ControlSnapshot& list, std::size_t column);

// Close pressed, and the session's end.
void closeWindow(ui::Driver& person);

// A definition's form given up: Cancel pressed, its question whether to
// give up the changes answered Yes when it asks, and the session's end.
void cancelForm(ui::Driver& person);

// The first column of the window's list ("?Browse:1"), top to bottom.
std::vector<std::string> listTitles(ui::Driver& person);

// The icon of the message box on top ("exclamation", "information", ...);
// empty when it shows none or no message box is on top.
std::string messageIcon(ui::Driver& person);

// Favorite pressed twice on the selected definition: "Report Added", then
// "Report Already Added", each answered OK; `who` names a failing pass.
void addFavouriteTwice(ui::Driver& person, std::string_view who = {});

// In the top window each of `hidden` is hidden and each of `shown` is
// visible (expectations, each naming its control).
void expectVisibility(ui::Driver& person, std::initializer_list<const char*> hidden,
                      std::initializer_list<const char*> shown);

// Each user in turn opens the list (`open`), adds its selected definition
// to favourites twice and closes it.
void addFavouriteTwiceAs(const std::vector<std::string>& users,
                         const std::function<ui::Driver&(const std::string& user)>& open);

class WarningRecorder {
 public:
  struct Raised {
    int number = 0;
    std::string text1;
    std::string text2;
    int errorCode = 0;
  };

  WarningRecorder();
  ~WarningRecorder();
  WarningRecorder(const WarningRecorder&) = delete;
  WarningRecorder& operator=(const WarningRecorder&) = delete;

  void answer(int number, std::vector<int> buttons);
  void answer(int number, int button) { answer(number, std::vector<int>{button}); }
  std::vector<Raised> raised() const;
  std::vector<int> numbers() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::map<int, std::vector<int>> answers_;
  std::vector<Raised> raised_;
};

}  // namespace vlt::testing
