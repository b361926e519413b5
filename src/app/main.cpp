// vltjc: the host program. It stands in for the suite's main program: it
// opens a company's data folder and runs the module's procedures on it.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "app/demo/demo_company.h"
#include "frame/frame.h"
#include "platform/runtime/halt.h"

namespace {

constexpr std::string_view kUsage =
    "vltjc - job cost for construction contractors\n"
    "\n"
    "usage:\n"
    "  vltjc demo DIR [--jobs N] [--seed S]\n"
    "                     create a demo company in the new folder DIR\n"
    "                     (25 jobs and seed 1 unless given)\n"
    "  vltjc help         show this text\n";

int usageError(std::string_view problem) {
  fmt::print(stderr, "vltjc: {}\n\n{}", problem, kUsage);
  return 2;
}

template <class Number>
std::optional<Number> number(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int createDemo(const std::vector<std::string_view>& args) {
  std::optional<std::filesystem::path> folder;
  vltjc::demo::Options options;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--jobs" || arg == "--seed") {
      if (i + 1 == args.size()) return usageError(fmt::format("{} needs a number", arg));
      const std::string_view value = args[++i];
      if (arg == "--jobs") {
        const auto jobs = number<int>(value);
        if (!jobs || *jobs < 1 || *jobs > vltjc::demo::kMaxJobs)
          return usageError(
              fmt::format("--jobs takes a whole number from 1 to {}, not \"{}\"", vltjc::demo::kMaxJobs, value));
        options.jobs = *jobs;
      } else {
        const auto seed = number<std::uint64_t>(value);
        if (!seed) return usageError(fmt::format("--seed takes a whole number, not \"{}\"", value));
        options.seed = *seed;
      }
    } else if (arg.starts_with("-")) {
      return usageError(fmt::format("unknown option {}", arg));
    } else if (folder) {
      return usageError("demo takes one folder");
    } else {
      folder = std::filesystem::path(arg);
    }
  }
  if (!folder) return usageError("demo needs the folder to create the company in");

  const auto started = std::chrono::steady_clock::now();
  const auto made = vltjc::demo::createDemoCompany(*folder, options);
  if (!made) {
    fmt::print(stderr, "vltjc: {}\n", made.error().message);
    return 1;
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  const vltjc::demo::Summary& summary = made.value();
  fmt::print("Demo company: {}\n", summary.folder.string());
  fmt::print("{} jobs, seed {}, made in {:.1f} s. It holds:\n", options.jobs, options.seed, took.count());
  for (const auto& table : summary.tables) fmt::print("  {:<12}{:>10}\n", table.table, table.rows);
  fmt::print("and {} more tables, created empty.\n", summary.emptyTables);
  return 0;
}

int run(const std::vector<std::string_view>& args) {
  if (args.empty() || args[0] == "help" || args[0] == "--help") {
    fmt::print("{}", kUsage);
    return 0;
  }
  if (args[0] == "demo") return createDemo(args);
  fmt::print(stderr, "{}", kUsage);
  return 2;
}

}  // namespace

// Everything the host runs happens with the library loaded and initialised,
// as the suite's main program does; a halt ends the run in order with its
// message.
int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  try {
    vltjc::LoadedLibrary library(vltjc::LibraryOptions{std::vector<std::string>(argv + 1, argv + argc), {}, {}});
    return run(args);
  } catch (const vlt::Halt& halt) {
    fmt::print(stderr, "vltjc: {}\n", halt.message());
    return 3;
  }
}
