// What the `vltjc serve` benchmarks read of the screens the server sends:
// the top window, its title, and a button's use by its caption (a button
// that is not there stops the benchmark, naming the window).
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace vltjc::bench {

inline const nlohmann::json& topWindow(const nlohmann::json& screen) {
  return screen["windows"][screen["active"].get<int>()];
}

inline std::string topTitle(const nlohmann::json& screen) {
  return screen["active"].get<int>() < 0 ? std::string() : topWindow(screen)["title"].get<std::string>();
}

inline std::string buttonUse(const nlohmann::json& screen, const std::string& caption) {
  for (const nlohmann::json& c : topWindow(screen)["controls"]) {
    std::string text = c["text"];
    std::erase(text, '&');
    if (c["kind"] == "button" && text == caption) return c["use"];
  }
  throw std::runtime_error(fmt::format("\"{}\" has no button \"{}\"", topTitle(screen), caption));
}

}  // namespace vltjc::bench
