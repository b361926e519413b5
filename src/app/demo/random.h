// The demo's source of chance: a small generator whose every output is fixed
// by its seed on every platform and compiler, so one seed always gives the
// same company. (The standard library's distributions may differ between
// implementations; this never does.)
//
// A stream is one seed and one stream number: each job draws from its own
// stream, so adding a job, or changing what one job draws, leaves the others
// as they were.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace vltjc::demo {

class Random {
 public:
  explicit Random(std::uint64_t seed, std::uint64_t stream = 0) {
    std::uint64_t mix = seed ^ (0x9E3779B97F4A7C15ull * (stream + 1));
    for (std::uint64_t& word : state_) word = splitmix(mix);
  }

  // xoshiro256**.
  std::uint64_t next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
  }

  // A whole number from low to high, both included, every one equally likely.
  std::int64_t between(std::int64_t low, std::int64_t high) {
    if (high < low) throw std::logic_error("Random::between: empty range");
    const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
    if (span == 0) return static_cast<std::int64_t>(next());  // the whole 64-bit range
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw;
    do draw = next();
    while (draw >= limit);
    return low + static_cast<std::int64_t>(draw % span);
  }

  // True `percent` times in a hundred.
  bool chance(int percent) { return between(0, 99) < percent; }

  template <class T>
  const T& pick(const std::vector<T>& items) {
    if (items.empty()) throw std::logic_error("Random::pick: nothing to pick from");
    return items[static_cast<std::size_t>(between(0, static_cast<std::int64_t>(items.size()) - 1))];
  }

  // An index into weights, each chosen in proportion to its weight.
  std::size_t weighted(const std::vector<int>& weights) {
    int total = 0;
    for (int weight : weights) total += weight;
    std::int64_t draw = between(0, total - 1);
    for (std::size_t i = 0; i < weights.size(); ++i) {
      if (draw < weights[i]) return i;
      draw -= weights[i];
    }
    throw std::logic_error("Random::weighted: no positive weight");
  }

 private:
  static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  static std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  std::uint64_t state_[4];
};

}  // namespace vltjc::demo
