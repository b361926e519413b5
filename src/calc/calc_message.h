// The engine's message boxes.
//
// Every box the calculation engine shows (a table it cannot open, a mode it
// does not know, a failed read) goes through showCalcMessage. Normally that
// is a box of the window model with an OK button. While a CalcMessageWatch
// lives on the thread the box goes to the watch instead and nothing is
// shown, so code that runs the engine without a window, tests above all,
// can see exactly which boxes a call would have shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/message.h"

namespace vltjc {

struct CalcMessage {
  std::string text;
  std::string caption;
  vlt::ui::Icon icon = vlt::ui::Icon::None;
};

void showCalcMessage(std::string_view text, std::string_view caption, vlt::ui::Icon icon);

class CalcMessageWatch {
 public:
  CalcMessageWatch();
  ~CalcMessageWatch();
  CalcMessageWatch(const CalcMessageWatch&) = delete;
  CalcMessageWatch& operator=(const CalcMessageWatch&) = delete;

  const std::vector<CalcMessage>& shown() const { return shown_; }
  void clear() { shown_.clear(); }

 private:
  friend void showCalcMessage(std::string_view, std::string_view, vlt::ui::Icon);
  std::vector<CalcMessage> shown_;
  CalcMessageWatch* outer_ = nullptr;
};

}  // namespace vltjc
