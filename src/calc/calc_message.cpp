/*
 * Sends each engine message to the thread's innermost watch, or to a box when there is none;
 * watches link through outer_, so they must end in reverse order of creation.
 */
#include "calc/calc_message.h"

namespace vltjc {

namespace {
thread_local CalcMessageWatch* watching = nullptr;
}

CalcMessageWatch::CalcMessageWatch() : outer_(watching) { watching = this; }

CalcMessageWatch::~CalcMessageWatch() { watching = outer_; }

void showCalcMessage(std::string_view text, std::string_view caption, vlt::ui::Icon icon) {
  if (watching) {
    watching->shown_.push_back({std::string(text), std::string(caption), icon});
    return;
  }
  vlt::ui::Message(text, caption, icon, vlt::ui::button::OK);
}

}  // namespace vltjc
