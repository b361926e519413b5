// vltjc: the host program. It stands in for the suite's main program: it
// opens a company's data folder and runs the module's procedures on it.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <fmt/format.h>

namespace {

constexpr std::string_view kUsage =
    "vltjc - job cost for construction contractors\n"
    "\n"
    "usage:\n"
    "  vltjc demo DIR     create a company data folder in DIR\n"
    "  vltjc help         show this text\n";

int createCompany(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    fmt::print(stderr, "vltjc: cannot create the company folder {}: {}\n", folder.string(), error.message());
    return 1;
  }
  fmt::print("Company data folder: {}\n", std::filesystem::absolute(folder).string());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "help" || args[0] == "--help") {
    fmt::print("{}", kUsage);
    return 0;
  }
  if (args[0] == "demo" && args.size() == 2) return createCompany(args[1]);
  fmt::print(stderr, "{}", kUsage);
  return 2;
}
