// The class library's fuzzy matcher, as far as the library uses it.
//
// The library sets one up at load (init, then its options) and ends it at
// unload (kill); nothing in the library matches text with it, so this object
// keeps only what those calls set: whether it is running and its two options
// (1: compare without regard to case, 2: whole words only).
#pragma once

namespace vlt::kits {

class FuzzyMatcher {
 public:
  FuzzyMatcher();
  ~FuzzyMatcher();
  FuzzyMatcher(const FuzzyMatcher&) = delete;
  FuzzyMatcher& operator=(const FuzzyMatcher&) = delete;

  void init();
  // Option 1 or 2; any other number is a programmer error and throws.
  void setOption(int option, bool on);
  void kill();

  bool running() const { return running_; }
  bool option(int option) const;

 private:
  bool running_ = false;
  bool noCase_ = false;
  bool wordOnly_ = false;
};

}  // namespace vlt::kits
