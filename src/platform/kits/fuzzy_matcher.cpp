/*
 * Holds a running flag and two option flags, and reports each change through noteKitCall. Both
 * option methods check the number first, so a bad one throws before anything is changed or noted.
 */
#include "platform/kits/fuzzy_matcher.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "platform/kits/kit_calls.h"

namespace vlt::kits {

namespace {
void checkOption(int option) {
  if (option != 1 && option != 2) throw std::invalid_argument("the fuzzy matcher has no option " + std::to_string(option));
}
}  // namespace

FuzzyMatcher::FuzzyMatcher() { noteKitCall("FuzzyMatcher.Construct"); }

FuzzyMatcher::~FuzzyMatcher() { noteKitCall("FuzzyMatcher.Destruct"); }

void FuzzyMatcher::init() {
  running_ = true;
  noteKitCall("FuzzyMatcher.Init");
}

void FuzzyMatcher::setOption(int option, bool on) {
  // After the check anything but 1 can only be 2.
  checkOption(option);
  (option == 1 ? noCase_ : wordOnly_) = on;
  noteKitCall(fmt::format("FuzzyMatcher.SetOption {} {}", option, on ? "on" : "off"));
}

void FuzzyMatcher::kill() {
  // The options keep their values, so a later init() starts with them.
  running_ = false;
  noteKitCall("FuzzyMatcher.Kill");
}

bool FuzzyMatcher::option(int option) const {
  checkOption(option);
  return option == 1 ? noCase_ : wordOnly_;
}

}  // namespace vlt::kits
